/*
 * Shows the report in the library's preview window, either by replaying a page archive or by
 * building the printed report from the database through withPrintedReport. `runPreview` checks the
 * options, then makes the library's application object before `requireDisplay`, which reads that
 * application's platform name. The command returns when the preview's Execute returns.
 */
#include "previewcommand.h"

#include "display.h"
#include "reportcommand.h"
#include "subcommand.h"
#include "usageerror.h"

#include "forms/U_Preview7.h"
#include "platform/report/devices/archive.h"
#include "platform/report/report.h"
#include "platform/ui/libraryapplication.h"
#include "reports/reportlayout.h"

#include <string>

namespace {

// With --archive the database options are not needed and are ignored.
void checkOptions(const ReportOptions &options)
{
    if (options.archive.empty() && (options.server.empty() || options.user.empty()))
        throw UsageError("Informe --server e --user (ou --archive para mostrar um arquivo de páginas).");
}

void showPreview(report::Producer &relatorio)
{
    forms::TCF_Preview7 preview;
    preview.Execute(relatorio);
}

int runPreview(const ReportOptions &options)
{
    checkOptions(options);
    const ui::LibraryApplication application;
    requireDisplay("Não há tela para mostrar a visualização (nem DISPLAY nem WAYLAND_DISPLAY definido). Rode o "
                   "comando numa sessão gráfica, ou produza o relatório sem janela com o comando report, por "
                   "exemplo --format pdf.");
    // The archive wins when both --archive and database options are given.
    if (!options.archive.empty()) {
        // Read with the same layout settings as the printed report.
        report::ArchiveReader archive(QString::fromStdString(options.archive), reports::ppRelatorioSettings());
        showPreview(archive);
        return 0;
    }
    withPrintedReport(options, showPreview);
    return 0;
}

} // namespace

void addPreviewCommand(CLI::App &app, std::function<int()> &run)
{
    const auto [command, options] = addSubcommand(app, run, "preview",
        "Show the deboning synthesis traceability report in the preview window; returns when it is closed.\n"
        "--archive FILE shows a page archive (report --format archive) without the database; otherwise the\n"
        "report is made from the database with the same options and defaults as the report command.\n"
        "Needs a display (DISPLAY or WAYLAND_DISPLAY). Passwords come from SINTESE_DB_PASSWORD (account) and\n"
        "SINTESE_ROLE_PASSWORD or the library settings (role). Bad options exit with status 2, database errors\n"
        "with status 1.",
        runPreview);
    addReportDataOptions(command, options);
    command.add_option("--archive", options.archive, "page archive to show (no database needed)");
}

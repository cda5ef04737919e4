/*
 * Runs the whole report in this process kRounds times and prints how statement time compares with
 * rendering time. Each round runs the report's statements through a fresh ReportRun, then builds
 * the printed report and prints it to a PDF, timing the two phases separately. printRendering
 * takes the median of each phase over the rounds, derives their ratio and the pages per second,
 * and judges the ratio against kMaxRenderingToStatements. runWholeReport sets up the application
 * and session, and turns any exception into exit status 1.
 */
#include "wholereport.h"

#include "benchdatabases.h"
#include "figures.h"
#include "reportparameters.h"
#include "sessionmodule.h"

#include "platform/report/devices/pdfdevice.h"
#include "platform/ui/libraryapplication.h"
#include "reports/printedreport.h"
#include "reports/reportrun.h"
#include "session/serverroutines.h"

#include <QTemporaryDir>

#include <iomanip>
#include <iostream>
#include <vector>

namespace {

constexpr int kRounds = 3;
// The target is that rendering takes no longer than the statements did.
constexpr double kMaxRenderingToStatements = 1;

struct Round {
    double statementsMs;
    double renderingMs;
    int pages;
};

Round runOnce(const reports::ReportFilter &filtro, const QString &pdfFile)
{
    reports::ReportRun relatorio;
    Round round {};
    round.statementsMs = elapsedMs([&] { relatorio.run(filtro); });
    round.renderingMs = elapsedMs([&] {
        reports::PrintedReport impresso(relatorio, filtro, session::LogotipoEmpresa);
        report::PdfDevice pdf(pdfFile);
        // The rendering time covers building the printed report, opening the PDF device and
        // printing; the page count is what print returns.
        round.pages = impresso.ppRelatorio.print(pdf);
    });
    std::cout << "  whole report run: " << relatorio.cds_Relatorio.recordCount() << " synthesis rows, "
              << relatorio.cds_RelEntradas.recordCount() << " entries rows, " << round.pages << " pages" << std::endl;
    return round;
}

void printRendering(const std::vector<Round> &rounds)
{
    std::vector<double> statements;
    std::vector<double> rendering;
    for (const Round &round : rounds) {
        statements.push_back(round.statementsMs);
        rendering.push_back(round.renderingMs);
    }
    const double statementsMs = median(statements);
    const double renderingMs = median(rendering);
    // Example: statements at 200 ms and rendering at 150 ms give 0.75, which meets the target.
    const double ratio = renderingMs / statementsMs;
    std::cout << std::fixed << std::setprecision(1) << "  medians of " << rounds.size()
              << " runs: statements (pre-selection, synthesis, entries) " << statementsMs
              << " ms; pages generated and written to PDF " << renderingMs << " ms, "
              << rounds.front().pages / (renderingMs / 1000) << " pages/s\n"
              << std::setprecision(2) << "  rendering/statements " << ratio
              << "  (target <= " << kMaxRenderingToStatements << ")  " << verdict(ratio <= kMaxRenderingToStatements)
              << '\n';
}

} // namespace

int runWholeReport(const QString &file)
{
    try {
        // Declared before the session module and the rounds, so it is built first and destroyed
        // last.
        const ui::LibraryApplication application;
        SessionModule module(file, accountFromEnvironment());
        QTemporaryDir folder;
        const reports::ReportFilter filtro = everyOrderFilter();
        std::vector<Round> rounds;
        for (int i = 0; i < kRounds; ++i)
            rounds.push_back(runOnce(filtro, folder.filePath(QStringLiteral("relatorio.pdf"))));
        printRendering(rounds);
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "whole report run: " << error.what() << '\n';
        return 1;
    }
}

/*
 * Produces the report without a window in one of three ways: replaying a page archive into a PDF,
 * writing the report's two data sets as CSV files, or printing the report to a PDF or page-archive
 * device. Options are turned into a ReportFilter before any connection, so bad periods, pieces or
 * orders fail with a usage error first. `withReportRun` then opens the session, reads the
 * production lines, fills missing dates from the server clock, resolves the line's description and
 * runs the query. `withPrintedReport` builds the printed report on that run for this command and
 * for preview.
 */
#include "reportcommand.h"

#include "connectionsetup.h"
#include "subcommand.h"
#include "usageerror.h"

#include "platform/report/devices/archive.h"
#include "platform/report/devices/pdfdevice.h"
#include "platform/report/report.h"
#include "platform/sys/convert.h"
#include "platform/sys/datetimeserial.h"
#include "platform/ui/libraryapplication.h"
#include "reports/datasetcsv.h"
#include "reports/printedreport.h"
#include "reports/reportlayout.h"
#include "reports/reportrun.h"
#include "session/U_Global_Library.h"
#include "session/serverroutines.h"

#include <QDate>
#include <QFileInfo>

#include <unistd.h>

#include <iostream>

#include <memory>
#include <optional>
#include <string>

namespace {

// Start and end are kept as written, in the given order.
struct Period {
    QDate start;
    QDate end;
};

// Exactly one colon is required. Text with none or two colons splits into 1 or 3 parts and is
// rejected. Each side must be a valid dd/MM/yyyy day, so a 31st in a 30-day month fails.
Period parsePeriod(const std::string &text, const char *option)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(':'));
    const auto date = [](const QString &part) { return QDate::fromString(part, QStringLiteral("dd/MM/yyyy")); };
    if (parts.size() != 2 || !date(parts[0]).isValid() || !date(parts[1]).isValid())
        throw UsageError(std::string("Período inválido em ") + option + ": '" + text + "'. Use DD/MM/AAAA:DD/MM/AAAA.");
    return { date(parts[0]), date(parts[1]) };
}

// Comma-separated values as memo lines, each kept as typed.
QStringList memoLines(const std::string &text)
{
    if (text.empty())
        return {};
    return QString::fromStdString(text).split(QLatin1Char(','));
}

// Blank entries are skipped. Any other entry that strToInt rejects becomes a UsageError, exit
// status 2.
void checkOrders(const QStringList &orders)
{
    for (const QString &order : orders) {
        if (order.trimmed().isEmpty())
            continue;
        try {
            sys::strToInt(order);
        } catch (const sys::ConvertError &error) {
            throw UsageError(std::string("Ordem de produção inválida em --orders: ") + error.what());
        }
    }
}

// All three pieces are cleared first, so "none" leaves them all off. "ponta,traseiro" turns on
// pontaAgulha and traseiro only. An empty value splits into one empty piece and is rejected as
// unknown.
void setPieces(reports::ReportFilter &filtro, const std::string &text)
{
    filtro.traseiro = filtro.pontaAgulha = filtro.dianteiro = false;
    if (text == "none")
        return;
    for (const QString &piece : QString::fromStdString(text).split(QLatin1Char(','))) {
        if (piece == QLatin1String("traseiro"))
            filtro.traseiro = true;
        else if (piece == QLatin1String("ponta"))
            filtro.pontaAgulha = true;
        else if (piece == QLatin1String("dianteiro"))
            filtro.dianteiro = true;
        else
            throw UsageError("Tipo de peça desconhecido em --pieces: '" + piece.toStdString()
                + "'. Use traseiro, ponta, dianteiro ou none.");
    }
}

// The filters of the options, checked before anything connects. Periods not
// given stay without dates until the server's clock supplies them.
reports::ReportFilter filterFromOptions(const ReportOptions &options)
{
    reports::ReportFilter filtro;
    // 0 selects every line, matching the <Todas> entry that lineText looks for.
    filtro.idLinhaProducao = options.line;
    // Production filtering is on unless --no-production-period is given. Without --production, the
    // dates stay invalid until setDefaultDates fills them.
    filtro.filtrarDataProducao = !options.noProductionPeriod;
    if (!options.production.empty()) {
        const Period production = parsePeriod(options.production, "--production");
        filtro.dataInicio = production.start;
        filtro.dataFim = production.end;
    }
    if (!options.slaughter.empty()) {
        const Period slaughter = parsePeriod(options.slaughter, "--slaughter");
        filtro.dataAbateInicio = slaughter.start;
        filtro.dataAbateFim = slaughter.end;
        // The slaughter filter is turned on only by --slaughter. Its default dates are still
        // filled later but are not applied.
        filtro.filtrarDataAbate = true;
    }
    setPieces(filtro, options.pieces);
    filtro.ordensProducao = memoLines(options.orders);
    // Runs after memoLines, so blank items such as the middle of "1,,2" are tolerated.
    checkOrders(filtro.ordensProducao);
    filtro.destinos = memoLines(options.destinations);
    return filtro;
}

// The dates the report window shows after opening: production today,
// slaughter yesterday, by the server's clock.
void setDefaultDates(reports::ReportFilter &filtro, const QDate &serverToday)
{
    // Only unset periods are filled. parsePeriod always sets both ends together, so checking the
    // start is enough. For server day D, production becomes D..D and slaughter becomes D-1..D-1.
    if (!filtro.dataInicio.isValid())
        filtro.dataInicio = filtro.dataFim = serverToday;
    if (!filtro.dataAbateInicio.isValid())
        filtro.dataAbateInicio = filtro.dataAbateFim = serverToday.addDays(-1);
}

// The session data module for the run, connected as the library connects
// when the host hands it its parameters; released on every path.
class LibrarySession {
public:
    explicit LibrarySession(const ReportOptions &options)
    {
        session::Global_Library = std::make_unique<session::TGlobal_Library>();
        db::Connection &connection = session::Global_Library->DBXConnection;
        setLogin(connection, loginFromEnvironment(options.server, options.user));
        if (options.company)
            connection.setParam(session::kDefaultCompanyParam, QString::number(*options.company));
        connection.open();
    }
    ~LibrarySession() { session::Global_Library.reset(); }
    LibrarySession(const LibrarySession &) = delete;
    LibrarySession &operator=(const LibrarySession &) = delete;
};

// Scans cds_LinhaProducao and compares each key, read as a float, with `line`. Key 0 is found only
// if the data set holds a row for it; no match throws a UsageError after the connection is open.
QString lineText(reports::ReportRun &relatorio, int line)
{
    db::ClientDataSet &lines = relatorio.cds_LinhaProducao;
    for (lines.first(); !lines.eof(); lines.next()) {
        if (lines.field(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat() == line)
            return lines.field(QStringLiteral("DESCRICAO")).asString();
    }
    throw UsageError("Linha de produção desconhecida em --line: " + std::to_string(line)
        + ". Use 0 (<Todas>) ou uma linha ativa de uma empresa permitida.");
}

// Pages generated so far, on standard error when a person watches it.
class PageProgress {
public:
    // Progress is shown only when standard error is a terminal, so redirected logs get no
    // carriage-return lines.
    PageProgress()
        : m_shown(isatty(STDERR_FILENO) != 0)
    {
    }
    ~PageProgress()
    {
        // Ends the rewritten line so later output starts on a fresh line. Nothing is written when
        // no page was generated.
        if (m_shown && m_pages > 0)
            std::cerr << '\n';
    }
    PageProgress(const PageProgress &) = delete;
    PageProgress &operator=(const PageProgress &) = delete;

    void pageGenerated(int page)
    {
        m_pages = page;
        // "\r" rewrites the same terminal line for each page.
        if (m_shown)
            std::cerr << "\rPáginas geradas: " << page << std::flush;
    }

private:
    bool m_shown;
    int m_pages = 0;
};

// Every output is written beside its target and moved into place when
// complete, and never over the database or the archive the command reads.
sys::OutputFileOptions outputOptions(const ReportOptions &options)
{
    sys::OutputFileOptions output;
    // The --server string and the archive path are the inputs an output must not replace.
    for (const std::string &input : { options.server, options.archive }) {
        if (!input.empty())
            output.protectedInputs << QString::fromStdString(input);
    }
    return output;
}

// Any format other than "pdf" gets an archive device. "csv" never reaches here because runReport
// routes it to writeCsvFiles.
std::unique_ptr<report::Device> pageDevice(const ReportOptions &options)
{
    const QString out = QString::fromStdString(options.out);
    if (options.format == "pdf")
        return std::make_unique<report::PdfDevice>(out, outputOptions(options));
    return std::make_unique<report::ArchiveDevice>(out, outputOptions(options));
}

void printReport(report::Report &relatorio, const ReportOptions &options)
{
    const std::unique_ptr<report::Device> device = pageDevice(options);
    PageProgress progress;
    report::Report::PrintOptions printOptions;
    // The callback refers to `progress`, which lives only until print returns.
    printOptions.pageGenerated = [&progress](int page) { progress.pageGenerated(page); };
    relatorio.print(*device, printOptions);
}

// Replays the pages of an archive into a PDF, without the database.
int archiveToPdf(const ReportOptions &options)
{
    const ui::LibraryApplication application;
    report::ArchiveReader archive(QString::fromStdString(options.archive), reports::ppRelatorioSettings());
    report::PdfDevice pdf(QString::fromStdString(options.out), outputOptions(options));
    archive.print(pdf);
    return 0;
}

// The CSV files are named by appending to --out, so a folder there would
// give hidden files such as "PASTA/.sintese.csv".
void checkCsvBaseName(const std::string &out)
{
    // "--out out/" has an empty file name and is rejected, as is an existing folder. "--out rel"
    // writes rel.sintese.csv and rel.entradas.csv.
    const QFileInfo base(QString::fromStdString(out));
    const QString name = base.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || base.isDir())
        throw UsageError("--out " + out
            + " indica uma pasta, mas com --format csv --out é o nome-base dos dois arquivos: use, por exemplo, "
              "--out PASTA/relatorio para gravar PASTA/relatorio.sintese.csv e PASTA/relatorio.entradas.csv.");
}

// Every check here runs before any connection. --archive accepts only pdf; otherwise --server and
// --user are both needed, and csv also needs a usable base name.
void checkOptions(const ReportOptions &options)
{
    if (!options.archive.empty()) {
        if (options.format != "pdf")
            throw UsageError("--archive converte um arquivo de páginas em PDF: use --format pdf.");
        return;
    }
    if (options.server.empty() || options.user.empty())
        throw UsageError("Informe --server e --user (ou --archive para converter um arquivo de páginas).");
    if (options.format == "csv")
        checkCsvBaseName(options.out);
}

void writeCsvFiles(reports::ReportRun &relatorio, const ReportOptions &options)
{
    const QString base = QString::fromStdString(options.out);
    // The result data set and the entries data set are written in one call with the same output
    // options.
    reports::writeDataSetCsvFiles({ { relatorio.cds_Relatorio, base + QStringLiteral(".sintese.csv") },
                                      { relatorio.cds_RelEntradas, base + QStringLiteral(".entradas.csv") } },
        outputOptions(options));
}

// The report's data for the options, read as the library reads it, handed
// to `use` with the filters they stand for; the caller has made the
// library's application object.
void withReportRun(
    const ReportOptions &options, const std::function<void(reports::ReportRun &, const reports::ReportFilter &)> &use)
{
    // Built before the session, so invalid filters never open a connection.
    reports::ReportFilter filtro = filterFromOptions(options);
    const LibrarySession session(options);
    reports::ReportRun relatorio;
    // Must precede lineText, which reads the lines opened here.
    relatorio.openProductionLines();
    // Default dates come from the server's clock, not the local one.
    setDefaultDates(filtro, sys::fromDateTimeSerial(session::DataHoraServidor()).date());
    filtro.linhaProducao = lineText(relatorio, options.line);
    relatorio.run(filtro);
    use(relatorio, filtro);
}

} // namespace

int runReport(const ReportOptions &options)
{
    checkOptions(options);
    // The archive path makes its own application object and never connects.
    if (!options.archive.empty())
        return archiveToPdf(options);
    const ui::LibraryApplication application;
    if (options.format == "csv")
        withReportRun(options, [&options](reports::ReportRun &relatorio, const reports::ReportFilter & /*filtro*/) {
            writeCsvFiles(relatorio, options);
        });
    else
        withPrintedReport(options, [&options](report::Report &relatorio) { printReport(relatorio, options); });
    return 0;
}

void withPrintedReport(const ReportOptions &options, const std::function<void(report::Report &)> &use)
{
    withReportRun(options, [&use](reports::ReportRun &relatorio, const reports::ReportFilter &filtro) {
        // The printed report gets the session's company logo and is handed to `use` only while
        // `impresso` lives.
        reports::PrintedReport impresso(relatorio, filtro, session::LogotipoEmpresa);
        use(impresso.ppRelatorio);
    });
}

void addReportDataOptions(CLI::App &command, ReportOptions &options)
{
    command.add_option("--server", options.server, kServerOptionHelp);
    command.add_option("--user", options.user, "database account");
    command.add_option("--company", options.company, "company code (DEFAULT COMPANY)");
    command.add_option("--line", options.line, "production line key; 0 is every line")->capture_default_str();
    CLI::Option *production
        = command.add_option("--production", options.production, "production period DD/MM/YYYY:DD/MM/YYYY");
    // Giving both --production and --no-production-period is a parse error, exit status 2.
    command.add_flag("--no-production-period", options.noProductionPeriod, "do not filter by production date")
        ->excludes(production);
    command.add_option("--slaughter", options.slaughter, "slaughter period DD/MM/YYYY:DD/MM/YYYY (applied when given)");
    command.add_option("--orders", options.orders, "production orders N,N,... (none: chosen by line and periods)");
    command.add_option(
        "--destinations", options.destinations, "destination codes CODE,... as typed (MI: no sales order)");
    command.add_option("--pieces", options.pieces, "traseiro,ponta,dianteiro (any of them) or none")
        ->capture_default_str();
}

void addReportCommand(CLI::App &app, std::function<int()> &run)
{
    const auto [command, options] = addSubcommand(app, run, "report",
        "Produce the deboning synthesis traceability report without a window.\n"
        "Defaults are those of the report window after it opens: every line (<Todas>), production\n"
        "period today (server clock) applied, slaughter period not applied, all piece types.\n"
        "--format pdf writes the printed report to --out; --format archive writes its pages to --out in the\n"
        "report's own page-archive format; --format csv writes BASE.sintese.csv and BASE.entradas.csv\n"
        "(UTF-8 with BOM, ';', decimal comma). --archive FILE --format pdf turns an archive into a PDF\n"
        "without the database.\n"
        "Passwords come from SINTESE_DB_PASSWORD (account) and SINTESE_ROLE_PASSWORD or the library\n"
        "settings (role). Bad options exit with status 2, database errors with status 1.",
        runReport);
    addReportDataOptions(command, options);
    // --format and --out are required even with --archive, which then accepts only pdf.
    command.add_option("--format", options.format, "output format")
        ->required()
        ->check(CLI::IsMember({ "pdf", "archive", "csv" }));
    command.add_option("--out", options.out, "output file (csv: base name of the two files)")->required();
    command.add_option("--archive", options.archive, "page archive to turn into a PDF (no database needed)");
}

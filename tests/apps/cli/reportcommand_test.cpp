/*
 * Exercises the report command end to end as a child process on a one-day demo database made in
 * SetUp. CSV totals are checked against direct sql queries on the same file, default filters
 * against explicit ones, and refusals against expected exit codes and messages. The helpers read
 * results back: column parses one CSV column as numbers, sqlRow returns the first data row of a
 * query, and fileBytes and pdfText return raw output. Every CSV run writes to the same m_base, so
 * a later run replaces the earlier files; DefaultsToTodayByTheServerClockAndEveryPieceType
 * therefore reads its first result before running again.
 */
#include "cliprocess.h"
#include "odbcdatasource.h"

#include "platform/oradb/administration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The account password can be overridden to test a rejected login, while the role password stays
// fixed.
QProcessEnvironment passwords(const QString &account = QStringLiteral("demo_pw"))
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), account);
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), QStringLiteral("role_pw"));
    return environment;
}

class ReportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ProgramRun made = runProgram(
            { "demo-db", "--out", m_server, "--days", "1", "--head-per-day", "30", "--start", "02/03/2026" },
            passwords());
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }

    // Targets the fixture's database; reportFrom lets a test point --server elsewhere while
    // keeping the same output base and CSV format.
    ProgramRun report(const QStringList &options, const QProcessEnvironment &environment = passwords()) const
    {
        return reportFrom(m_server, options, environment);
    }

    ProgramRun reportFrom(
        const QString &server, const QStringList &options, const QProcessEnvironment &environment = passwords()) const
    {
        // The options go after the fixed ones; the csv format writes m_base plus .sintese.csv and
        // .entradas.csv.
        return runProgram(
            QStringList { "report", "--server", server, "--user", "demo", "--format", "csv", "--out", m_base }
                + options,
            environment);
    }

    // The same file through Debian's SQLite ODBC driver, which runs SQLite's
    // SQL and not the report's Oracle statements.
    QString throughSqliteDriver() const { return sqliteDriverConnection(m_server); }

    // One column of a CSV file as numbers; the file must open as Excel in
    // Brazilian Portuguese reads it.
    QList<double> column(const QString &suffix, const QString &name) const
    {
        QFile file(m_base + suffix);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The three bytes are the UTF-8 byte order mark, which the file must start with.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << suffix.toStdString();
        // Drops the mark and splits rows on CRLF; cells are later split on ';' and the decimal
        // comma becomes a point, so a cell 1234,5 is read as 1234.5.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header row gives the column's index; a missing name gives -1, which the next line
        // reports, and value(-1) then yields empty cells read as 0.
        const int index = lines.value(0).split(QLatin1Char(';')).indexOf(name);
        EXPECT_GE(index, 0) << name.toStdString();
        QList<double> values;
        for (const QString &line : lines.mid(1))
            values << line.split(QLatin1Char(';')).value(index).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return values;
    }

    QStringList sqlRow(const QString &statement) const
    {
        const ProgramRun run = runProgram({ "sql", "--server", m_server, "--user", "demo", "--role", "ORBEX_USER" },
            passwords(), statement + QStringLiteral(";\n"));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Takes the second non-empty line, skipping the header, and splits it on commas; with no
        // output the result is a list holding one empty string.
        return run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1).split(QLatin1Char(','));
    }

    QByteArray fileBytes(const QString &suffix) const
    {
        QFile file(m_base + suffix);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << suffix.toStdString();
        return file.readAll();
    }

    // m_dir comes first so the two paths below can be built from it.
    QTemporaryDir m_dir;
    QString m_server = m_dir.filePath(QStringLiteral("demo.db"));
    QString m_base = m_dir.filePath(QStringLiteral("relatorio"));
};

double sum(const QList<double> &values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}

TEST_F(ReportCommand, CsvOfEveryOrderAddsUpToTheTables)
{
    const ProgramRun run = report({ "--no-production-period", "--pieces", "none" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // One row holds three aggregates: entries[0] is the total weight, entries[1] the row count and
    // entries[2] the quantity; the WHERE clause picks the rows the summary is expected to cover.
    const QStringList entries = sqlRow(
        "SELECT SUM(PESO), COUNT(*), SUM(QUANTIDADE) FROM ORBEX_PCP.LOTE_ENTRADA WHERE ID_TABELA_PCP IS NOT NULL "
        "AND ID_ITEM_LOTE_DEVOLUCAO IS NULL AND ID_ITEM_RECEPCAO_PRODUTO IS NULL");
    EXPECT_NEAR(sum(column(".sintese.csv", "PESO")), entries[0].toDouble(), 1e-6);
    // VOLUME adds up exactly to the row count, so it uses EXPECT_EQ; weights and quantities allow
    // a 1e-6 difference, since decimals may be summed in another order.
    EXPECT_EQ(sum(column(".sintese.csv", "VOLUME")), entries[1].toDouble());
    EXPECT_NEAR(sum(column(".sintese.csv", "QUANTIDADE")), entries[2].toDouble(), 1e-6);

    const QStringList weighings = sqlRow("SELECT SUM(PESO), COUNT(*) FROM ORBEX_PEC.PESAGEM_DESOSSA");
    EXPECT_NEAR(sum(column(".entradas.csv", "PESO")), weighings[0].toDouble(), 1e-6);
    EXPECT_EQ(sum(column(".entradas.csv", "TOTAL")), weighings[1].toDouble());

    QFile sintese(m_base + ".sintese.csv");
    ASSERT_TRUE(sintese.open(QIODevice::ReadOnly));
    const QString firstRow = QString::fromUtf8(sintese.readAll()).split(QStringLiteral("\r\n")).value(1);
    // The first data row must carry a date from the demo's period, with a semicolon on each side
    // of the date.
    EXPECT_TRUE(firstRow.contains(QRegularExpression(";0[23]/03/2026;"))) << firstRow.toStdString();
}

TEST_F(ReportCommand, DefaultsToTodayByTheServerClockAndEveryPieceType)
{
    const QDateTime serverNow(QDate(2026, 3, 3), QTime(12, 0));
    // Shifts the database's clock by the gap between the machine's time and a fixed noon, so the
    // server's "today" is a known day whenever the test runs.
    oradb::Administration::open(m_server).setClockOffsetSeconds(QDateTime::currentDateTime().secsTo(serverNow));

    // A run with no filters at all must give the same bytes as the explicit options below.
    ASSERT_EQ(report({}).exitCode, 0);
    const QByteArray defaults = fileBytes(".sintese.csv") + fileBytes(".entradas.csv");
    const ProgramRun explicitFilters
        = report({ "--line", "0", "--production", "03/03/2026:03/03/2026", "--pieces", "traseiro,ponta,dianteiro" });
    ASSERT_EQ(explicitFilters.exitCode, 0) << explicitFilters.err.toStdString();
    EXPECT_EQ(fileBytes(".sintese.csv") + fileBytes(".entradas.csv"), defaults);

    const QStringList lines = QString::fromUtf8(fileBytes(".sintese.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    // Column 6, counted from 0, of every data row must be the server's day, so the default period
    // followed the shifted clock and not the machine's.
    for (const QString &line : lines.mid(1))
        EXPECT_EQ(line.split(';').value(6), "03/03/2026") << line.toStdString();
}

TEST_F(ReportCommand, RefusesBadRequestsWithoutWritingFiles)
{
    const struct {
        const char *name;
        // Each run happens while the array is being built, one after another and before any check;
        // all of them share m_base, so a stray file from any of them would show at the end.
        ProgramRun run;
        int exitCode;
        const char *message;
    } cases[] = {
        { "unknown line", report({ "--line", "999" }), 2, "Linha de produção desconhecida" },
        { "unparsable date", report({ "--slaughter", "02/03/2026-03/03/2026" }), 2, "Período inválido em --slaughter" },
        { "order not a number", report({ "--orders", "10001,1O002" }), 2, "'1O002' is not a valid integer value" },
        { "unknown piece type", report({ "--pieces", "costela" }), 2, "Tipo de peça desconhecido" },
        { "both production options", report({ "--production", "02/03/2026:03/03/2026", "--no-production-period" }), 2,
            "excludes" },
        { "wrong password", report({}, passwords("errada")), 1, "ORA-01017" },
        { "a driver of another database", reportFrom(throughSqliteDriver(), {}), 1,
            "O banco de dados não aceitou SET ROLE na preparação da sessão: [SQLite]near \"SET\": syntax error" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.run.exitCode, c.exitCode) << c.name << ": " << c.run.err.toStdString();
        EXPECT_TRUE(c.run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << c.run.err.toStdString();
    }
    // No file whose name starts with relatorio may exist after all the refused runs.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({ "relatorio*" }).isEmpty());
}

QString pdfText(const QString &file)
{
    QProcess pdftotext;
    // Extracts the PDF's text with its layout kept, through the pdftotext tool found on the PATH;
    // if the tool does not run, the text is empty and later checks fail.
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext did not run";
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST_F(ReportCommand, PrintsThePdfAndAnArchiveThatBecomesTheSamePdfWithoutTheDatabase)
{
    const QStringList filters { "--server", m_server, "--user", "demo", "--no-production-period" };
    const QString pdf = m_base + QStringLiteral(".pdf");
    const QString archive = m_base + QStringLiteral(".raf");
    const ProgramRun printed
        = runProgram(QStringList { "report", "--format", "pdf", "--out", pdf } + filters, passwords());
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const ProgramRun archived
        = runProgram(QStringList { "report", "--format", "archive", "--out", archive } + filters, passwords());
    ASSERT_EQ(archived.exitCode, 0) << archived.err.toStdString();

    const QString replayed = m_base + QStringLiteral(".replay.pdf");
    const ProgramRun replay
        = runProgram({ "report", "--archive", archive, "--format", "pdf", "--out", replayed }, QProcessEnvironment());
    ASSERT_EQ(replay.exitCode, 0) << replay.err.toStdString();

    const QString text = pdfText(pdf);
    for (const char *expected : { "Rastreabilidade - Síntese de Desossa (Produção)", "Linha de Produção: <Todas>",
             "Desossa/Embalagem:", "Entradas", "Inspetor da Rastreabilidade", "Pag.: 1" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(pdfText(replayed), text);
}

TEST_F(ReportCommand, RefusesAnArchiveThatIsNotOneAndAnArchiveToAnotherFormat)
{
    const QString notAnArchive = m_base + QStringLiteral(".txt");
    QFile file(notAnArchive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("relatório");
    file.close();
    const QString out = m_base + QStringLiteral(".pdf");

    // A plain text file given as --archive must fail with exit 1 and name the file; asking an
    // archive for csv is a usage error with exit 2.
    const ProgramRun foreign
        = runProgram({ "report", "--archive", notAnArchive, "--format", "pdf", "--out", out }, QProcessEnvironment());
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_TRUE(foreign.err.contains(notAnArchive)) << foreign.err.toStdString();
    const ProgramRun csv = runProgram(
        { "report", "--archive", notAnArchive, "--format", "csv", "--out", m_base }, QProcessEnvironment());
    EXPECT_EQ(csv.exitCode, 2);
    // Neither run may leave the PDF behind.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace

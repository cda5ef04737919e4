/*
 * Tests the demo-db command, which writes a demo database either to a file with --out or to an
 * ODBC server with --odbc, taking both passwords from the environment. The file is then queried
 * through the sql command with the account and role, including every example printed by sql
 * --help. Bad requests are rejected with exit code 2 and the folder is left as it was. A server
 * reached through the SQLite ODBC driver stops at the first statement, and the message says where
 * and that nothing was written.
 */
#include "cliprocess.h"
#include "odbcdatasource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Default passwords; a case passes other values to check that they are refused.
QProcessEnvironment passwords(
    const QString &account = QStringLiteral("demo_pw"), const QString &role = QStringLiteral("role_pw"))
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), account);
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), role);
    return environment;
}

ProgramRun makeDemo(
    const QString &path, const QStringList &extra = {}, const QProcessEnvironment &environment = passwords())
{
    // One day of 30 per day keeps the database small; the extra options follow the fixed ones.
    return runProgram(QStringList { QStringLiteral("demo-db"), QStringLiteral("--out"), path, QStringLiteral("--days"),
                          QStringLiteral("1"), QStringLiteral("--head-per-day"), QStringLiteral("30") }
            + extra,
        environment);
}

ProgramRun loadServer(const QString &connection, const QStringList &extra = {})
{
    return runProgram(
        QStringList { QStringLiteral("demo-db"), QStringLiteral("--odbc"), connection, QStringLiteral("--days"),
            QStringLiteral("1"), QStringLiteral("--head-per-day"), QStringLiteral("30") }
            + extra,
        passwords());
}

TEST(DemoDb, MakesADatabaseTheAccountCanQueryWithTheRole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    // The start date is day/month/year, so 02/03/2026 is the second of March.
    const ProgramRun made = makeDemo(path, { QStringLiteral("--start"), QStringLiteral("02/03/2026") });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QLatin1String("ORBEX_PCP.LOTE_ENTRADA"))) << made.out.toStdString();

    const ProgramRun query
        = runProgram({ QStringLiteral("sql"), QStringLiteral("--server"), path, QStringLiteral("--user"),
                         QStringLiteral("demo"), QStringLiteral("--role"), QStringLiteral("ORBEX_USER") },
            passwords(),
            QStringLiteral(
                "SELECT MIN(DATA_PRODUCAO), COUNT(*) FROM ORBEX_PCP.LOTE_ENTRADA WHERE ESPECIE_MOVIMENTO <> 'DEV';\n"));
    ASSERT_EQ(query.exitCode, 0) << query.err.toStdString();
    const QStringList lines = query.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The sql command prints a header line and then one comma-separated row.
    ASSERT_EQ(lines.size(), 2) << query.out.toStdString();
    // Offal is packed on the slaughter day, cuts are deboned on the next.
    const QString firstProduction = lines[1].section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(firstProduction == QLatin1String("02/03/2026 00:00:00")
        || firstProduction == QLatin1String("03/03/2026 00:00:00"))
        << lines[1].toStdString();
    // The second field is the count of rows that are not DEV, which must be positive.
    EXPECT_GT(lines[1].section(QLatin1Char(','), 1).toInt(), 0);
}

// The statements that `sql --help` shows between `echo "` and `" |`.
QStringList helpExamples(const QString &help)
{
    QStringList statements;
    // Each statement starts 6 characters after the start of the echo marker, which is 6 characters
    // long, and runs to the next closing quote and pipe; simplified() folds a multi-line example
    // into one line, e.g. echo "SELECT 1" | becomes SELECT 1.
    for (qsizetype start = help.indexOf(QLatin1String("echo \"")); start >= 0;
         start = help.indexOf(QLatin1String("echo \""), start + 1)) {
        const qsizetype end = help.indexOf(QLatin1String("\" |"), start);
        statements << help.mid(start + 6, end - start - 6).simplified();
    }
    return statements;
}

TEST(DemoDb, AnswersTheExamplesOfTheSqlHelp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_EQ(makeDemo(path).exitCode, 0);
    const ProgramRun help = runProgram({ QStringLiteral("sql"), QStringLiteral("--help") }, passwords());
    const QStringList examples = helpExamples(help.out);
    ASSERT_FALSE(examples.isEmpty()) << help.out.toStdString();
    for (const QString &example : examples) {
        SCOPED_TRACE(example.toStdString());
        const ProgramRun query
            = runProgram({ QStringLiteral("sql"), QStringLiteral("--server"), path, QStringLiteral("--user"),
                             QStringLiteral("demo"), QStringLiteral("--role"), QStringLiteral("ORBEX_USER") },
                passwords(), example + QLatin1Char('\n'));
        EXPECT_EQ(query.exitCode, 0) << query.err.toStdString();
        // At least two line ends: a header and at least one row.
        EXPECT_GE(query.out.count(QLatin1Char('\n')), 2) << query.out.toStdString();
    }
}

TEST(DemoDb, RefusesBadRequestsAndLosesNothing)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.db"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    const QString fresh = dir.filePath(QStringLiteral("fresh.db"));

    // Every run happens while this table is built, before any check, so the cases share one folder
    // one after another.
    const struct {
        const char *name;
        ProgramRun run;
        const char *message;
    } cases[] = {
        { "existing file", makeDemo(existing), "já existe" },
        { "bad start date", makeDemo(fresh, { QStringLiteral("--start"), QStringLiteral("31/02/2026") }),
            "Data inicial inválida" },
        { "days out of range", makeDemo(fresh, { QStringLiteral("--days"), QStringLiteral("0") }), "--days" },
        { "empty account", makeDemo(fresh, { QStringLiteral("--user"), QStringLiteral(" ") }), "--user" },
        { "empty account password", makeDemo(fresh, {}, passwords(QString())), "SINTESE_DB_PASSWORD" },
        // The library quotes the role password in SET ROLE, where these
        // could never be written.
        { "role password with a double quote", makeDemo(fresh, {}, passwords("demo_pw", "pa\"pel")),
            "SINTESE_ROLE_PASSWORD" },
        { "role password with a line break", makeDemo(fresh, {}, passwords("demo_pw", "pa\npel")),
            "SINTESE_ROLE_PASSWORD" },
        { "a file and a server", makeDemo(fresh, { QStringLiteral("--odbc"), QStringLiteral("DSN=ORBEX;") }),
            "--odbc" },
        { "neither a file nor a server", runProgram({ QStringLiteral("demo-db") }, passwords()), "Informe --out" },
        { "a server that is a file", loadServer(fresh), "cadeia de conexão ODBC" },
    };
    for (const auto &c : cases) {
        // Every refused request ends with 2; the server refusal test below expects 1.
        EXPECT_EQ(c.run.exitCode, 2) << c.name;
        EXPECT_TRUE(c.run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << c.run.err.toStdString();
    }
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    // The folder holds only the file made before, so no refused run created fresh.db or any
    // temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("existing.db") });
}

// The SQLite ODBC driver runs no Oracle DDL: the first statement of the
// contract is where it stops, and the message says so.
TEST(DemoDb, StopsWhereAServerRefusesAStatementAndSaysWhere)
{
    QTemporaryDir dir;
    // The server is an SQLite file reached through its ODBC driver.
    const ProgramRun load = loadServer(sqliteDriverConnection(dir.filePath("servidor.db")));
    EXPECT_EQ(load.exitCode, 1);
    // The message must give the statement's number, quote the statement with the driver's own text
    // and say that nothing was written.
    for (const char *expected : { "O servidor recusou o comando 1 de ",
             "(CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (): [SQLite]", "Nada foi gravado no servidor." })
        EXPECT_TRUE(load.err.contains(QString::fromUtf8(expected))) << expected << "\n" << load.err.toStdString();
    // The role password from passwords() must not appear in the error.
    EXPECT_FALSE(load.err.contains(QLatin1String("role_pw"))) << load.err.toStdString();
}

} // namespace

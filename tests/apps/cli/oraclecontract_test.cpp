// The product against a real Oracle server. It runs when
// SINTESE_ORACLE_CONNECTION holds the ODBC connection string of a server
// whose contract schemas (ORBEX, ORBEX_FIS, ORBEX_MAT, ORBEX_PEC, ORBEX_PCP,
// ORBEX_VEN) exist and are empty, with the account in SINTESE_ORACLE_USER
// and the passwords in SINTESE_ORACLE_PASSWORD (the account's) and
// SINTESE_ORACLE_ROLE_PASSWORD (the role's it makes); otherwise it says it is
// skipped. It loads the demo data with demo-db --odbc, builds an embedded
// database from the same seed, and compares what both give: row counts, the
// session's routines, and the report's two data sets byte for byte.
#include "cliprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Both demo-db runs take these same options, so the server and the embedded file are filled from
// one seed over one period; a difference in later output then points at the database, not at the
// data.
const QStringList kSameData = { "--seed", "7", "--start", "02/03/2026", "--days", "2", "--head-per-day", "40" };

// Where to reach the server, and the environment holding both passwords, which is handed unchanged
// to every child run.
struct OracleServer {
    QString connection;
    QString user;
    QProcessEnvironment passwords;
};

OracleServer serverFromEnvironment()
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    // An unset SINTESE_ORACLE_USER falls back to DEMO; an unset connection stays empty, and that
    // empty value is what the setup functions test to skip everything.
    OracleServer server { system.value("SINTESE_ORACLE_CONNECTION"), system.value("SINTESE_ORACLE_USER", "DEMO"), {} };
    // The server's passwords are stored under the variable names the program reads, so one
    // environment serves both demo-db targets and every later command.
    server.passwords.insert("SINTESE_DB_PASSWORD", system.value("SINTESE_ORACLE_PASSWORD"));
    server.passwords.insert("SINTESE_ROLE_PASSWORD", system.value("SINTESE_ORACLE_ROLE_PASSWORD"));
    return server;
}

class OracleContract : public ::testing::Test {
protected:
    // Runs once for the whole suite, because every test compares the same pair of databases;
    // without a connection it returns before starting any child process.
    static void SetUpTestSuite()
    {
        if (s_server.connection.isEmpty())
            return;
        s_embedded = std::make_unique<QTemporaryDir>();
        const ProgramRun server
            = runProgram(QStringList { "demo-db", "--odbc", s_server.connection, "--user", s_server.user } + kSameData,
                s_server.passwords);
        const ProgramRun file
            = runProgram(QStringList { "demo-db", "--out", embeddedFile(), "--user", s_server.user } + kSameData,
                s_server.passwords);
        // Both loads must succeed; the errors of both are kept so that SetUp can report them in
        // each test.
        s_loaded = server.exitCode == 0 && file.exitCode == 0;
        s_loadErrors = server.err + file.err;
    }

    // Deleting the temporary folder removes the embedded file and every report written under it.
    static void TearDownTestSuite() { s_embedded.reset(); }

    // The skip comes before the load check, so a missing connection is reported as a skip, not a
    // failure, even though s_loaded stays false.
    void SetUp() override
    {
        if (s_server.connection.isEmpty())
            GTEST_SKIP() << "SINTESE_ORACLE_CONNECTION is not set: the contract with an Oracle server was not checked.";
        ASSERT_TRUE(s_loaded) << "demo-db failed:\n" << s_loadErrors.toStdString();
    }

    // Valid only after SetUpTestSuite has created s_embedded; without a connection, SetUp skips
    // before any test can call it.
    static QString embeddedFile() { return s_embedded->filePath("embedded.db"); }

    // What `sql` prints for the statements on both databases: the server's first.
    static std::pair<ProgramRun, ProgramRun> sqlOnBoth(const QString &statements)
    {
        // The third argument carries the statements as input to the sql command; --role names the
        // role the session takes before running them.
        auto sql = [&](const QString &server) {
            return runProgram({ "sql", "--server", server, "--user", s_server.user, "--role", "ORBEX_USER" },
                s_server.passwords, statements);
        };
        return { sql(s_server.connection), sql(embeddedFile()) };
    }

    static QByteArray reportCsv(const QString &server, const QStringList &filters)
    {
        // Output names differ per database (oracle.* and embedded.*), so the second run does not
        // meet the first one's files; the embedded target is recognised by comparing with
        // embeddedFile().
        const QString base = s_embedded->filePath(server == embeddedFile() ? "embedded" : "oracle");
        const ProgramRun run = runProgram(
            QStringList { "report", "--server", server, "--user", s_server.user, "--format", "csv", "--out", base }
                + filters,
            s_server.passwords);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QByteArray bytes;
        // The two CSV files are joined in a fixed order, so one byte comparison covers both data
        // sets; a file that fails to open adds nothing and is reported by EXPECT_TRUE.
        for (const char *suffix : { ".sintese.csv", ".entradas.csv" }) {
            QFile file(base + suffix);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << base.toStdString() << suffix;
            bytes += file.readAll();
        }
        return bytes;
    }

    // Read once during static initialisation, before any test, so SetUpTestSuite and SetUp decide
    // on the same values.
    static inline const OracleServer s_server = serverFromEnvironment();
    static inline std::unique_ptr<QTemporaryDir> s_embedded;
    static inline bool s_loaded = false;
    static inline QString s_loadErrors;
};

TEST_F(OracleContract, HoldsTheSameRowsAsTheEmbeddedDatabase)
{
    QString counts;
    // Builds one SELECT per table, each giving the table name and its count as text through
    // TO_CHAR, so the two outputs compare as plain strings.
    for (const char *table : { "ORBEX.USUARIO_EMPRESA", "ORBEX_FIS.EMPRESA", "ORBEX_MAT.MATERIAL",
             "ORBEX_PEC.DESTINO_ABATE", "ORBEX_PEC.LOTE_ABATE", "ORBEX_PEC.REGISTRO_ABATE", "ORBEX_PEC.PESAGEM_DESOSSA",
             "ORBEX_PCP.TABELA_PCP", "ORBEX_PCP.ITEM_TABELA_PCP", "ORBEX_PCP.ORDEM_PRODUCAO", "ORBEX_PCP.LOTE_ENTRADA",
             "ORBEX_PCP.QUARTEIO", "ORBEX_PCP.RECEPCAO_ITEM_RASTREADO" })
        counts += QStringLiteral("SELECT '%1' AS TABELA, TO_CHAR(COUNT(*)) AS LINHAS FROM %1;\n")
                      .arg(QLatin1String(table));
    // Only the server's exit code is asserted; a failing embedded run still shows up as different
    // output.
    const auto [server, file] = sqlOnBoth(counts);
    ASSERT_EQ(server.exitCode, 0) << server.err.toStdString();
    EXPECT_EQ(server.out, file.out);
}

TEST_F(OracleContract, RunsTheSessionRoutinesAsTheEmbeddedDatabaseDoes)
{
    // Each PL/SQL block is closed by a line holding only '/'. The company is set before
    // GET_EMPRESA reads it back, so the first SELECT checks that session state carries across
    // statements.
    const auto [server, file] = sqlOnBoth(
        "BEGIN ORBEX.SET_NLS_PARAMETERS; END;\n/\n"
        "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(1); END;\n/\n"
        "SELECT TO_CHAR(ORBEX.PKG_ORBEX.GET_EMPRESA) AS EMPRESA, TO_CHAR(DATE '2026-03-15') AS DIA FROM DUAL;\n"
        "SELECT ORBEX_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(1, '2543', DATE '2026-03-15') AS C1,\n"
        "       ORBEX_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(1, '77', DATE '2026-03-15') AS C2,\n"
        "       ORBEX_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(1, 'SIF', DATE '2026-03-15') AS C3,\n"
        "       ORBEX_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(1, ' 2543 260315 ') AS C4,\n"
        "       ORBEX_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(1, 'ab-12') AS C5\n"
        "  FROM DUAL;\n");
    ASSERT_EQ(server.exitCode, 0) << server.err.toStdString();
    EXPECT_EQ(server.out, file.out);
}

TEST_F(OracleContract, GivesTheSameReportAsTheEmbeddedDatabase)
{
    // The first set asks for everything, with no production period and no piece types; the second
    // narrows every filter at once, so both an unfiltered and a filtered report are compared.
    const QStringList filterSets[] = {
        { "--no-production-period", "--pieces", "none" },
        { "--production", "03/03/2026:04/03/2026", "--slaughter", "02/03/2026:03/03/2026", "--destinations", "MI,CHN",
            "--pieces", "traseiro,dianteiro" },
    };
    for (const QStringList &filters : filterSets) {
        SCOPED_TRACE(filters.join(' ').toStdString());
        const QByteArray fromServer = reportCsv(s_server.connection, filters);
        // Each of the two files has a header line, which makes two newlines; more than two means
        // at least one data row, so two empty reports cannot pass as equal.
        EXPECT_GT(fromServer.count('\n'), 2);
        EXPECT_EQ(fromServer, reportCsv(embeddedFile(), filters));
    }
}

} // namespace

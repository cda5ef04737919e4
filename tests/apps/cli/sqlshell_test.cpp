/*
 * Runs the command-line program's sql subcommand as a child process against a scratch database
 * built from a one-table schema. Statements go in on standard input, and each test checks standard
 * output, standard error and the exit code. The fixture seeds two rows as owner. run() passes the
 * server path and user as arguments and both passwords through the environment, so each test
 * supplies only the statement text, any extra arguments and, if needed, another password. The
 * cases cover CSV output with a header per result, stopping at the first error, and running a last
 * statement that has no terminating semicolon.
 */
#include "cliprocess.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

// One column each of whole number, text, decimal and date, so the CSV test goes through each kind
// of formatting; the primary key is given as a CONSTRAINT clause.
const QString kSchema = QStringLiteral(R"(
CREATE TABLE ORBEX_PCP.LINHA_PRODUCAO (
  ID_LINHA_PRODUCAO NUMBER(10) NOT NULL,
  DESCRICAO VARCHAR2(60),
  PESO NUMBER(12,3),
  INICIO DATE,
  CONSTRAINT PK_LINHA PRIMARY KEY (ID_LINHA_PRODUCAO)
);
)");

class SqlShell : public ::testing::Test {
protected:
    SqlShell()
    {
        // Row 1 has a comma and double quotes in its text, so CSV quoting is needed. Row 2 has
        // non-ASCII text and NULL weight and date, which must print as empty fields. The rows are
        // inserted as owner because the shell's user reaches the table only through the role, as
        // the first error case shows.
        m_database.runAsOwner(QStringLiteral(R"(
            INSERT INTO "ORBEX_PCP.LINHA_PRODUCAO" VALUES (1, 'Desossa, "A"', 25.5, '2026-03-15 06:30:00');
            INSERT INTO "ORBEX_PCP.LINHA_PRODUCAO" VALUES (2, 'Miúdos', NULL, NULL);)"));
    }

    ProgramRun run(const QString &input, const QStringList &extraArguments = {},
        const QString &password = TestDatabase::kPassword) const
    {
        // A default-constructed QProcessEnvironment is empty, so these two variables are the only
        // ones set here for the child.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), password);
        environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), TestDatabase::kRolePassword);
        return runProgram(QStringList { QStringLiteral("sql"), QStringLiteral("--server"), m_database.path(),
                              QStringLiteral("--user"), TestDatabase::kUser }
                + extraArguments,
            environment, input);
    }

    TestDatabase m_database { kSchema };
};

TEST_F(SqlShell, PrintsEachResultAsCsvWithAHeader)
{
    // The expected output shows several things. Each result set gets its own header. A quoted
    // field doubles its inner quotes: Desossa, "A" becomes "Desossa, ""A""". The weight 25.5
    // prints without trailing zeros, and the date prints day first. NULLs become empty fields.
    // SELECT USER gives APP here, and --role is what makes the table readable.
    const ProgramRun result = run(QStringLiteral("SELECT ID_LINHA_PRODUCAO, DESCRICAO, PESO, INICIO\n"
                                                 "  FROM ORBEX_PCP.LINHA_PRODUCAO ORDER BY 1;\n"
                                                 "SELECT USER FROM DUAL;\n"),
        { QStringLiteral("--role"), TestDatabase::kRole });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(),
        "ID_LINHA_PRODUCAO,DESCRICAO,PESO,INICIO\n"
        "1,\"Desossa, \"\"A\"\"\",25.5,15/03/2026 06:30:00\n"
        "2,Miúdos,,\n"
        "USER\n"
        "APP\n");
}

TEST_F(SqlShell, StopsAtTheFirstErrorWithTheOracleMessage)
{
    // Most inputs follow the failing statement with SELECT 2, so its output must be absent. The
    // NUL is expected at column 10 because SELECT 'a takes nine characters before it. The nesting
    // case is 10000 parentheses deep, far past 255. The last case has no semicolon yet still runs,
    // and fails on 1e400.
    const struct {
        const char *name;
        QString input;
        QStringList arguments;
        QString password;
        const char *message;
    } cases[] = {
        { "object without the role",
            QStringLiteral("SELECT 1 FROM DUAL;\nSELECT * FROM ORBEX_PCP.LINHA_PRODUCAO;\nSELECT 2 FROM DUAL;\n"), {},
            TestDatabase::kPassword, "ORA-00942: table or view does not exist" },
        { "wrong password", QStringLiteral("SELECT 1 FROM DUAL;\n"), {}, QStringLiteral("x"),
            "ORA-01017: invalid username/password; logon denied" },
        { "NUL in a literal",
            QStringLiteral("SELECT 'a") + QChar(0) + QStringLiteral("b' FROM DUAL;\nSELECT 2 FROM DUAL;\n"), {},
            TestDatabase::kPassword, "ORA-00911: invalid character U+0000 at line 1, column 10" },
        { "nesting past the limit",
            QStringLiteral("SELECT %1 FROM DUAL;\nSELECT 2 FROM DUAL;\n")
                .arg(QString(10000, QLatin1Char('(')) + QLatin1Char('1') + QString(10000, QLatin1Char(')'))),
            {}, TestDatabase::kPassword, "ORA-03095: expression level is too deep, maximum 255" },
        { "unterminated last statement", QStringLiteral("SELECT 1e400 FROM DUAL"), {}, TestDatabase::kPassword,
            "ORA-01426: numeric overflow" },
    };
    for (const auto &c : cases) {
        const ProgramRun result = run(c.input, c.arguments, c.password);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.err.trimmed().toStdString(), c.message) << c.name;
        // A SELECT 2 that ran would print its value on a line of its own after the header line, so
        // \n2\n in the output means execution went past the error.
        EXPECT_FALSE(result.out.contains(QLatin1String("\n2\n"))) << c.name;
    }
}

TEST_F(SqlShell, RunsAnUnterminatedLastStatement)
{
    // The second statement ends at end of input without a semicolon and still runs; the aliases X
    // and Y become the headers, and TRUNC with 1e100 places returns 1.5 unchanged.
    const ProgramRun result = run(QStringLiteral("SELECT 1 X FROM DUAL;\nSELECT TRUNC(1.5, 1e100) Y\n  FROM DUAL"));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), "X\n1\nY\n1.5\n");
}

} // namespace

/*
 * Runs the host command as a child process against a TestDatabase built from the session contract
 * DDL, then checks its exit code and standard error. The fixture's run() fixes the server, the
 * user and company 2 on the command line, passes both passwords only through the environment, and
 * points the configuration home at a private temporary folder. The table-driven tests therefore
 * vary only the passwords or the extra options. The password test also checks that neither
 * password shows up in standard output or standard error.
 */
#include "cliprocess.h"
#include "session/databasecontract.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class HostCommand : public ::testing::Test {
protected:
    // Extra options are appended after the fixed ones, so {"--report"} gives host --server <db>
    // --user <user> --company 2 --report; no DISPLAY variable is set here.
    ProgramRun run(const QString &password, const QString &rolePassword, const QStringList &extra = {}) const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), password);
        environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), rolePassword);
        // Each fixture has its own configuration home, so any settings the command reads or writes
        // stay out of the user's real folder and apart from other tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        return runProgram(
            QStringList { QStringLiteral("host"), QStringLiteral("--server"), m_database.path(),
                QStringLiteral("--user"), TestDatabase::kUser, QStringLiteral("--company"), QStringLiteral("2") }
                + extra,
            environment);
    }

    QTemporaryDir m_config;
    // Each test gets a new database made from the session contract's DDL, so the command connects
    // to the schema it expects.
    TestDatabase m_database { session::databaseContractDdl() };
};

TEST_F(HostCommand, ConnectsThroughTheLibraryOrPrintsTheDatabaseError)
{
    // Each case pairs a password couple with the exit code and a server error text expected on
    // standard error; a null message means only the exit code is checked.
    const struct {
        const char *name;
        QString password;
        QString rolePassword;
        int exitCode;
        const char *message; // on standard error
    } cases[] = {
        { "right passwords", TestDatabase::kPassword, TestDatabase::kRolePassword, 0, nullptr },
        { "wrong account password", QStringLiteral("Senha-Errada-1"), TestDatabase::kRolePassword, 1,
            "ORA-01017: invalid username/password; logon denied" },
        { "wrong role password", TestDatabase::kPassword, QStringLiteral("Senha-Errada-2"), 1,
            "ORA-01979: missing or invalid password for role 'ORBEX_USER'" },
    };
    for (const auto &c : cases) {
        const ProgramRun result = run(c.password, c.rolePassword);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err.toStdString();
        if (c.message != nullptr) {
            EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << c.name << ": " << result.err.toStdString();
        }
        // Whatever the outcome, neither password may be echoed in either stream; in the failing
        // cases this also covers the rejected value.
        for (const QString &secret : { c.password, c.rolePassword }) {
            EXPECT_FALSE(result.out.contains(secret)) << c.name;
            EXPECT_FALSE(result.err.contains(secret)) << c.name;
        }
    }
}

TEST_F(HostCommand, HandsOverABlockFileByteForByte)
{
    // Lower-case names, LF line ends and a duplicate: the library reads the
    // block as the ERP writes it.
    QTemporaryDir dir;
    QFile block(dir.filePath(QStringLiteral("bloco.txt")));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    // The block is written as Latin-1 bytes, so the file holds exactly what the library parses;
    // the run can only succeed if the real password is taken and not the second, upper-case
    // PASSWORD line.
    block.write(QStringLiteral("server name=%1\nuser name=%2\npassword=%3\nPASSWORD=outra\n")
                    .arg(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword)
                    .toLatin1());
    block.close();

    // SINTESE_DB_PASSWORD is not set: the account password comes from the block, and only the role
    // password comes from the environment.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), TestDatabase::kRolePassword);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    const ProgramRun result
        = runProgram({ QStringLiteral("host"), QStringLiteral("--block"), block.fileName() }, environment);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
}

// Without a display nobody could see the window or close it: the command
// says so and ends the session as the ERP would; --modeless alone is a
// usage error.
TEST_F(HostCommand, OpensTheReportWindowOnlyOnADisplay)
{
    const struct {
        QStringList options;
        int exitCode;
        const char *message;
    } cases[] = {
        { { "--report" }, 1, "A janela do relatório precisa de uma tela (DISPLAY)." },
        { { "--report", "--modeless" }, 1, "A janela do relatório precisa de uma tela (DISPLAY)." },
        { { "--modeless" }, 2, "--modeless vale apenas com --report." },
    };
    // Every case uses the right passwords, so a failure can only come from the display check or
    // from option parsing: exit 1 means the window was refused, exit 2 means a usage error.
    for (const auto &c : cases) {
        const ProgramRun result = run(TestDatabase::kPassword, TestDatabase::kRolePassword, c.options);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.options.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
}

} // namespace

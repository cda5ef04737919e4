/*
 * Tests the demo command as a user runs it. A first run makes a private folder holding a database
 * and a credentials file with generated passwords, and later runs reuse both. Passwords taken from
 * the environment are never written to disk. MadeDemo builds one demo per test, and its refusal
 * cases must leave the database's SHA-256 unchanged. Folders that cannot be kept private are
 * refused before any password or database is written. Small helpers build environments, read files
 * and parse the credentials file.
 */
#include "cliprocess.h"
#include "foldersnapshot.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Empty passwords count as unset, whatever the environment of the test run holds.
QProcessEnvironment withoutPasswords()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), QString());
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), QString());
    return environment;
}

QProcessEnvironment withPasswords(const QString &account, const QString &role)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), account);
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), role);
    return environment;
}

ProgramRun runDemo(const QStringList &options, const QProcessEnvironment &environment)
{
    // One day of 30 per day keeps each run short; the caller's options follow, so a test can add
    // --folder.
    return runProgram(QStringList { "demo", "--days", "1", "--head-per-day", "30" } + options, environment);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A failed open is reported but not fatal: readAll then returns empty bytes, which the
    // callers' comparisons flag.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray digestOf(const QString &path)
{
    // Compared before and after runs to show that a refused run left the database as it was.
    return QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256);
}

QString lastLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The tests take the last non-empty line of standard output as the path of the report.
    return lines.isEmpty() ? QString() : lines.last();
}

// The passwords of a credentials file, by key.
QMap<QString, QString> storedPasswords(const QString &path)
{
    QMap<QString, QString> passwords;
    // Lines starting with # are skipped; the key is the text before the first '=' and the value is
    // everything after it, so A=b=c gives key A and value b=c.
    for (const QString &line : QString::fromUtf8(bytesOf(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#')))
            passwords.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return passwords;
}

// The report of the demo's last production day: the demo's last slaughter
// day is yesterday, and its cuts are deboned the day after.
void expectTodaysReport(const QString &folder, const QString &printedPath)
{
    const QDate today = QDate::currentDate();
    // The expected path is the folder followed by relatorio- and today's date in ISO form with a
    // .pdf ending.
    EXPECT_EQ(printedPath.toStdString(), (folder + "/relatorio-" + today.toString(Qt::ISODate) + ".pdf").toStdString());
    EXPECT_TRUE(bytesOf(printedPath).startsWith("%PDF-"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the text check is skipped rather than failed; the PDF header check above
    // has already run.
    if (pdftotext.isEmpty())
        return;
    QProcess text;
    text.start(pdftotext, { printedPath, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(60000));
    // The report must show today's date in dd/MM/yyyy form.
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(today.toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST(DemoCommand, FirstRunMakesThePrivateFolderLaterRunsReuseIt)
{
    QTemporaryDir home;
    QProcessEnvironment environment = withoutPasswords();
    // The default folder checked below then lies under the temporary home and not under the user's
    // real data folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    const QString folder = home.filePath(QStringLiteral("sintese-desossa/demo"));
    const QString credentials = folder + "/credentials";

    const ProgramRun first = runDemo({}, environment);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains(QStringLiteral("Criando o banco de demonstração"))) << first.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/demo.db"));
    // Only the owner may read the folder and the passwords file.
    EXPECT_EQ(permissionsOf(folder), 0700u);
    EXPECT_EQ(permissionsOf(credentials), 0600u);
    expectTodaysReport(folder, lastLine(first.out));

    const QMap<QString, QString> passwords = storedPasswords(credentials);
    EXPECT_EQ(passwords.keys(), QStringList({ "SINTESE_DB_PASSWORD", "SINTESE_ROLE_PASSWORD" }));
    for (const QString &password : passwords) {
        // Each generated password has 24 characters and shows in neither output stream.
        EXPECT_EQ(password.size(), 24);
        EXPECT_FALSE(first.out.contains(password) || first.err.contains(password));
    }
    EXPECT_NE(passwords.value("SINTESE_DB_PASSWORD"), passwords.value("SINTESE_ROLE_PASSWORD"));

    // The second run must keep the credentials byte for byte, skip the creation message and print
    // the same report path.
    const QByteArray credentialsBefore = bytesOf(credentials);
    const ProgramRun second = runDemo({}, environment);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains(QStringLiteral("Criando"))) << second.err.toStdString();
    EXPECT_EQ(bytesOf(credentials), credentialsBefore);
    EXPECT_EQ(lastLine(second.out).toStdString(), lastLine(first.out).toStdString());
}

TEST(DemoCommand, PasswordsFromTheEnvironmentMakeTheDatabaseAndAreNeverWrittenDown)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QProcessEnvironment environment = withPasswords(QStringLiteral("conta_pw"), QStringLiteral("papel_pw"));

    const ProgramRun run = runDemo({ "--folder", folder }, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The environment's passwords make the database, but no credentials file is written.
    EXPECT_FALSE(QFile::exists(folder + "/credentials"));

    // A sql run with the same passwords shows that the account and the role were made with them;
    // the row count is the last output line.
    const ProgramRun query
        = runProgram({ "sql", "--server", folder + "/demo.db", "--user", "demo", "--role", "ORBEX_USER" }, environment,
            QStringLiteral("SELECT COUNT(*) FROM ORBEX_PCP.LOTE_ENTRADA;\n"));
    ASSERT_EQ(query.exitCode, 0) << query.err.toStdString();
    EXPECT_GT(lastLine(query.out).toInt(), 0);
}

// A demo made once with generated passwords.
class MadeDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new demo in its own temporary folder, and the credentials' bytes are
        // saved for restoreCredentials.
        const ProgramRun made = runDemo({ "--folder", m_folder }, withoutPasswords());
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        m_credentialsBytes = bytesOf(m_credentials);
    }

    // Passes 0600 along with the saved bytes, undoing a case's change to content or permissions
    // before the next case.
    void restoreCredentials() { writeTestFile(m_credentials, m_credentialsBytes, 0600); }

    QTemporaryDir m_dir;
    // Members are initialised in declaration order, so m_dir exists before m_folder takes its
    // path, and m_folder before the paths built on it.
    QString m_folder = m_dir.filePath(QStringLiteral("demo"));
    QString m_database = m_folder + "/demo.db";
    QString m_credentials = m_folder + "/credentials";
    QByteArray m_credentialsBytes;
};

TEST_F(MadeDemo, RefusesPasswordsItCannotTrustOrUseAndLeavesTheDatabaseAlone)
{
    // The digest and the stored secrets are taken once, before any case, and every case is
    // measured against them.
    const QByteArray database = digestOf(m_database);
    const QStringList storedSecrets = storedPasswords(m_credentials).values();
    // Each case changes the setup, then runs the demo with its own environment and expects its own
    // message.
    const struct {
        const char *name;
        std::function<void()> change;
        QProcessEnvironment environment;
        const char *message;
    } cases[] = {
        { "credentials readable by the group", [&] { ::chmod(QFile::encodeName(m_credentials).constData(), 0640); },
            withoutPasswords(), "pode ser lido ou alterado por outros usuários" },
        { "credentials writable by others", [&] { ::chmod(QFile::encodeName(m_credentials).constData(), 0602); },
            withoutPasswords(), "pode ser lido ou alterado por outros usuários" },
        { "credentials without the role password",
            [&] {
                // Keeps only the bytes before the role password's key, so the file ends without
                // that entry.
                writeTestFile(m_credentials, m_credentialsBytes.left(m_credentialsBytes.indexOf("SINTESE_ROLE")), 0600);
            },
            withoutPasswords(), "está danificado" },
        { "credentials with a stray line", [&] { writeTestFile(m_credentials, m_credentialsBytes + "senha\n", 0600); },
            withoutPasswords(), "está danificado: linha 4" },
        { "credentials missing", [&] { QFile::remove(m_credentials); }, withoutPasswords(),
            "Defina SINTESE_DB_PASSWORD e SINTESE_ROLE_PASSWORD" },
        { "environment passwords of another database", [] {}, withPasswords("outra", "outro"), "ORA-01017" },
    };
    // Every case must fail with exit code 1, its message, empty standard output, no stored
    // password in standard error and the same database digest; the credentials are then restored
    // for the next case.
    for (const auto &c : cases) {
        c.change();
        const ProgramRun run = runDemo({ "--folder", m_folder }, c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name << ": " << run.out.toStdString();
        for (const QString &secret : storedSecrets)
            EXPECT_FALSE(run.err.contains(secret)) << c.name;
        EXPECT_EQ(digestOf(m_database), database) << c.name;
        restoreCredentials();
    }
    // After all cases the restored credentials must work again, so the refusals left nothing
    // broken.
    const ProgramRun restored = runDemo({ "--folder", m_folder }, withoutPasswords());
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
}

TEST_F(MadeDemo, CredentialsLeftWithoutTheirDatabaseMakeItAgain)
{
    // As after a run stopped between writing the passwords and making the database.
    ASSERT_TRUE(QFile::remove(m_database));
    // The existing credentials are reused to make the database again, not replaced with new
    // passwords.
    const ProgramRun run = runDemo({ "--folder", m_folder }, withoutPasswords());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Criando"))) << run.err.toStdString();
    EXPECT_EQ(bytesOf(m_credentials), m_credentialsBytes);
}

// The folder holds the passwords, so it must be the user's alone.
TEST(DemoCommand, FailuresLeaveNoPasswordsWithoutADatabase)
{
    QTemporaryDir dir;
    const QString underAFile = dir.filePath(QStringLiteral("arquivo/demo"));
    writeTestFile(dir.filePath(QStringLiteral("arquivo")), "não é uma pasta", 0600);
    const QString linked = dir.filePath(QStringLiteral("com-link"));
    ASSERT_TRUE(QDir().mkpath(linked));
    // The link points at a file that does not exist; the last check shows the program did not
    // follow it and create that file.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("vitima.db")), linked + "/demo.db"));
    const QString shared = dir.filePath(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QDir().mkpath(shared));
    // 0770 lets the group write and 0703 below lets everyone write; both folders must be refused.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0770), 0);
    const QString othersWrite = dir.filePath(QStringLiteral("aberta"));
    ASSERT_TRUE(QDir().mkpath(othersWrite));
    ASSERT_EQ(::chmod(QFile::encodeName(othersWrite).constData(), 0703), 0);

    struct Case {
        const char *name;
        QString folder;
        const char *message;
    };
    std::vector<Case> cases {
        { "folder under a file", underAFile, "Não foi possível criar a pasta" },
        { "link in place of the database", linked, "é um link simbólico" },
        { "folder the group may write", shared, "Outros usuários podem gravar" },
        { "folder everyone may write", othersWrite, "Outros usuários podem gravar" },
    };
    // Only root can give a folder to another user.
    if (::geteuid() == 0) {
        const QString foreign = dir.filePath(QStringLiteral("alheia"));
        EXPECT_TRUE(QDir().mkpath(foreign));
        EXPECT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        cases.push_back({ "folder of another user", foreign, "pertence a outro usuário" });
    }
    // Every refused folder must end with neither a credentials file nor a database in it.
    for (const auto &c : cases) {
        const ProgramRun run = runDemo({ "--folder", c.folder }, withoutPasswords());
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(c.folder + "/credentials")) << c.name;
        EXPECT_FALSE(QFile::exists(c.folder + "/demo.db")) << c.name;
    }
    // The link's target must still be missing after every case.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vitima.db"))));
}

} // namespace

#include "democommand.h"

#include "connectionsetup.h"
#include "democredentials.h"
#include "demodatabase.h"
#include "hostcommand.h"
#include "reportcommand.h"
#include "subcommand.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "session/sessionsetup.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDemoUser = QStringLiteral("DEMO");
// The demo plant's own company, the one with a logo for the report's header.
constexpr int kDemoCompany = 1;

struct DemoCommandOptions {
    std::string folder;
    // A week of a 1,000-head plant makes the database in a few seconds; the
    // report shows one day, and 30 days took over 15 s in a release build.
    int days = 7;
    int headPerDay = 1000;
    bool window = false;
};

// The files of the demo, all in one folder.
class DemoFolder {
public:
    explicit DemoFolder(const QString &path)
        : m_path(QFileInfo(path).absoluteFilePath())
    {
    }

    const QString &path() const { return m_path; }
    QString database() const { return m_path + QStringLiteral("/demo.db"); }
    QString credentials() const { return m_path + QStringLiteral("/credentials"); }
    QString report(const QDate &day) const
    {
        return m_path + QStringLiteral("/relatorio-") + day.toString(Qt::ISODate) + QStringLiteral(".pdf");
    }

private:
    QString m_path;
};

// The passwords in use and where they came from, for the message of a
// database that refuses them.
struct DemoAccess {
    DemoCredentials credentials;
    QString origin;
};

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/sintese-desossa/demo");
}

// The folder holds the passwords and the database: another user who may
// write in it could take them away or put others in their place.
void checkFolderIsOurs(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        throw std::runtime_error("Não foi possível ler a pasta " + path.toStdString() + ": " + std::strerror(errno));
    if (status.st_uid != ::geteuid())
        throw std::runtime_error("A pasta de demonstração " + path.toStdString()
            + " pertence a outro usuário, e ela guarda as senhas do banco. Use uma pasta sua em --folder.");
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw std::runtime_error("Outros usuários podem gravar na pasta de demonstração " + path.toStdString()
            + ", que guarda as senhas do banco. Retire essa permissão (chmod go-w " + path.toStdString()
            + ") ou use outra pasta em --folder.");
}

// When we make the folder, only its owner may enter.
void makePrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (!folder.isDir()) {
        if (folder.exists())
            throw std::runtime_error(
                "Não foi possível criar a pasta " + path.toStdString() + ": já existe um arquivo com esse nome.");
        const QString parent = folder.absolutePath();
        if (!QDir().mkpath(parent))
            throw std::runtime_error("Não foi possível criar a pasta " + parent.toStdString() + '.');
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error(
                "Não foi possível criar a pasta " + path.toStdString() + ": " + std::strerror(errno));
    }
    checkFolderIsOurs(path);
}

void createDatabase(const QString &path, const DemoCredentials &credentials, const DemoCommandOptions &options)
{
    DemoDatabaseRequest request;
    request.target = path;
    request.password = credentials.accountPassword;
    request.rolePassword = credentials.rolePassword;
    request.data.days = options.days;
    request.data.headPerDay = options.headPerDay;
    // The last slaughter day is yesterday, so its cuts are deboned today.
    request.data.start = QDate::currentDate().addDays(-options.days);
    request.data.user = kDemoUser;

    std::cerr << "Criando o banco de demonstração em " << path.toStdString() << " (uma única vez)..." << std::endl;
    QElapsedTimer timer;
    timer.start();
    createDemoDatabase(request);
    const QString seconds = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(timer.elapsed() / 1000.0, 'f', 1);
    std::cerr << "Banco de demonstração criado em " << seconds.toStdString() << " s." << std::endl;
}

// A credentials file written for a database still to be made. It goes away
// again when the database cannot be made, so that it never describes a
// database that does not exist; after a crash between the two steps it stays
// and the next run makes the database with it.
class NewCredentialsFile {
public:
    NewCredentialsFile(const QString &path, const DemoCredentials &credentials)
        : m_path(path)
    {
        writeCredentialsFile(path, credentials);
    }
    ~NewCredentialsFile()
    {
        if (!m_kept)
            QFile::remove(m_path);
    }
    NewCredentialsFile(const NewCredentialsFile &) = delete;
    NewCredentialsFile &operator=(const NewCredentialsFile &) = delete;

    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

// The passwords of the demo database, making the database first when it is
// missing. Passwords from the environment win and are never written down.
DemoAccess preparedDatabase(const DemoFolder &folder, const DemoCommandOptions &options)
{
    const bool databaseExists = QFileInfo::exists(folder.database());
    if (const std::optional<DemoCredentials> environment = credentialsFromEnvironment()) {
        if (!databaseExists)
            createDatabase(folder.database(), *environment, options);
        return { *environment, QStringLiteral("das variáveis SINTESE_DB_PASSWORD e SINTESE_ROLE_PASSWORD") };
    }
    const QString origin = QStringLiteral("do arquivo ") + folder.credentials();
    if (QFileInfo::exists(folder.credentials())) {
        const DemoCredentials stored = readCredentialsFile(folder.credentials());
        if (!databaseExists)
            createDatabase(folder.database(), stored, options);
        return { stored, origin };
    }
    if (databaseExists)
        throw std::runtime_error("O banco de demonstração " + folder.database().toStdString()
            + " existe, mas o arquivo de senhas " + folder.credentials().toStdString()
            + " não. Defina SINTESE_DB_PASSWORD e SINTESE_ROLE_PASSWORD com as senhas desse banco, ou apague a pasta "
            + folder.path().toStdString() + " para recomeçar com um banco novo.");
    const DemoCredentials generated = generateCredentials();
    NewCredentialsFile file(folder.credentials(), generated);
    createDatabase(folder.database(), generated, options);
    file.keep();
    return { generated, origin };
}

void connectWithRole(db::Connection &connection, const QString &database, const DemoAccess &access)
{
    setLogin(connection, { database, kDemoUser, access.credentials.accountPassword });
    try {
        connection.open();
        session::enableRole(connection, { session::kDefaultRoleName, access.credentials.rolePassword });
    } catch (const std::exception &error) {
        throw std::runtime_error(
            std::string(error.what()) + "\nAs senhas usadas vieram " + access.origin.toStdString() + '.');
    }
}

// The last day with production the report shows: made by a production
// order, neither a returned box nor a received product.
QDate lastProductionDay(const DemoFolder &folder, const DemoAccess &access)
{
    db::Connection connection;
    connectWithRole(connection, folder.database(), access);
    db::Query query(connection);
    query.sql()
        = QStringList { QStringLiteral("SELECT MAX(DATA_PRODUCAO) FROM ORBEX_PCP.LOTE_ENTRADA "
                                       "WHERE ID_TABELA_PCP IS NOT NULL AND ID_ITEM_TABELA_PCP IS NOT NULL "
                                       "AND ID_ITEM_LOTE_DEVOLUCAO IS NULL AND ID_ITEM_RECEPCAO_PRODUTO IS NULL") };
    query.open();
    if (query.field(0).isNull())
        throw std::runtime_error("O banco de demonstração " + folder.database().toStdString()
            + " não tem produção para o relatório. Apague a pasta " + folder.path().toStdString()
            + " para recomeçar com um banco novo.");
    return query.field(0).asDateTime().date();
}

ReportOptions reportOfDay(const DemoFolder &folder, const QDate &day)
{
    const std::string date = day.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    ReportOptions report;
    report.server = folder.database().toStdString();
    report.user = kDemoUser.toStdString();
    report.company = kDemoCompany;
    report.production = date + ':' + date;
    report.format = "pdf";
    report.out = folder.report(day).toStdString();
    return report;
}

// The report window on the demo database, opened as the ERP opens it.
int openReportWindow(const DemoFolder &folder, const DemoAccess &access, const QDate &day)
{
    std::cerr << "Abrindo a janela do relatório; o último dia com produção no banco de demonstração é "
              << day.toString(QStringLiteral("dd/MM/yyyy")).toStdString() << '.' << std::endl;
    HostSession session;
    session.block = parameterBlock({ folder.database(), kDemoUser, access.credentials.accountPassword }, kDemoCompany);
    session.company = kDemoCompany;
    session.report = HostSession::Report::Modal;
    playHost(session);
    return 0;
}

int runDemo(const DemoCommandOptions &options)
{
    const DemoFolder folder(options.folder.empty() ? defaultFolder() : QString::fromStdString(options.folder));
    makePrivateFolder(folder.path());
    const DemoAccess access = preparedDatabase(folder, options);
    const QDate day = lastProductionDay(folder, access);

    exportCredentials(access.credentials);
    // The demo database knows only this role, whatever the user's library
    // settings name.
    qputenv("SINTESE_ROLE_NAME", session::kDefaultRoleName.toUtf8());
    if (options.window)
        return openReportWindow(folder, access, day);
    std::cerr << "Gerando o relatório de " << day.toString(QStringLiteral("dd/MM/yyyy")).toStdString() << "..."
              << std::endl;
    const ReportOptions report = reportOfDay(folder, day);
    if (const int status = runReport(report); status != 0)
        return status;
    std::cout << report.out << std::endl;
    return 0;
}

} // namespace

void addDemoCommand(CLI::App &app, std::function<int()> &run)
{
    const auto [command, options] = addSubcommand(app, run, "demo",
        "Try the product: create the demo database once, produce the report of its last production day\n"
        "as PDF and print the PDF file's path (the last line of the output).\n"
        "The folder is $XDG_DATA_HOME/sintese-desossa/demo, or ~/.local/share/sintese-desossa/demo when\n"
        "XDG_DATA_HOME is unset; it holds demo.db, the reports relatorio-YYYY-MM-DD.pdf and 'credentials',\n"
        "the passwords generated for a new database, readable by its owner only. When SINTESE_DB_PASSWORD\n"
        "and SINTESE_ROLE_PASSWORD are both set they are used instead and nothing is written to 'credentials'.\n"
        "Remove the folder to start over. With --window it opens the report window on the demo database\n"
        "instead, as the ERP does (it needs a display). Bad options exit with status 2, other errors with\n"
        "status 1.",
        runDemo);
    command.add_option("--folder", options.folder, "folder of the demo instead of the default");
    command.add_flag("--window", options.window, "open the report window on the demo database instead of the PDF");
    command.add_option("--days", options.days, "days of slaughter of a new database")
        ->capture_default_str()
        ->check(CLI::Range(1, 3660));
    command.add_option("--head-per-day", options.headPerDay, "head slaughtered per day in a new database")
        ->capture_default_str()
        ->check(CLI::Range(1, 10000));
}

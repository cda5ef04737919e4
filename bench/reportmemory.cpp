#include "reportmemory.h"

#include "benchdatabases.h"
#include "reportparameters.h"

#include "reports/relatoriosintese.h"
#include "session/U_Global_Library.h"
#include "session/librarysettings.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <iostream>
#include <stdexcept>

extern char **environ;

namespace {

// Global_Library for the run's lifetime, as the library holds it between
// its start and LibExit.
class SessionModule {
public:
    SessionModule(const QString &file, const BenchAccount &account)
    {
        const QString rolePassword = account.rolePassword;
        Global_Library = std::make_unique<TGlobal_Library>([rolePassword] {
            LibrarySettings settings;
            settings.RolePassword = rolePassword;
            return settings;
        });
        db::Connection &connection = Global_Library->DBXConnection;
        connection.setParam(QStringLiteral("Database"), file);
        connection.setParam(QStringLiteral("User_Name"), account.user);
        connection.setParam(QStringLiteral("Password"), account.password);
        connection.setParam(QString(kDefaultCompanyParam), QStringLiteral("1"));
        connection.open();
    }
    ~SessionModule() { Global_Library.reset(); }
    SessionModule(const SessionModule &) = delete;
    SessionModule &operator=(const SessionModule &) = delete;
};

} // namespace

int runWholeReport(const QString &file)
{
    try {
        SessionModule module(file, accountFromEnvironment());
        RelatorioSintese relatorio;
        relatorio.executa(everyOrderFilter());
        std::cout << "  whole report run: " << relatorio.cds_Relatorio.recordCount() << " synthesis rows, "
                  << relatorio.cds_RelEntradas.recordCount() << " entries rows in memory\n";
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "whole report run: " << error.what() << '\n';
        return 1;
    }
}

long peakMemoryOfReportRun(const QString &program, const QString &file)
{
    std::cout.flush();
    const QByteArray programPath = program.toLocal8Bit();
    const QByteArray filePath = file.toLocal8Bit();
    std::string argument = kReportRunArgument;
    char *arguments[] = { const_cast<char *>(programPath.constData()), argument.data(),
        const_cast<char *>(filePath.constData()), nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, programPath.constData(), nullptr, nullptr, arguments, environ) != 0)
        throw std::runtime_error("cannot start " + program.toStdString());
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the whole report run failed");
    return usage.ru_maxrss;
}

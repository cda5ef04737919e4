#include "hostcommand.h"

#include "connectionsetup.h"
#include "subcommand.h"
#include "usageerror.h"

#include "platform/sys/windows1252.h"

#include <QByteArray>
#include <QFile>

#include <dlfcn.h>

#include <iostream>
#include <optional>
#include <string>

namespace {

struct HostOptions {
    std::string library = SINTESE_LIBRARY_PATH;
    std::string block;
    std::string server;
    std::string user;
    std::optional<double> company;
};

using DBSyncXEFunction = void (*)(void *, void *, const char *);
using SetEmpresaFunction = void (*)(double);
using LibExitFunction = void (*)();

// The loaded library, unloaded on every path.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string &path)
        : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle == nullptr)
            throw std::runtime_error(std::string("Não foi possível carregar a biblioteca: ") + dlerror());
    }
    ~LoadedLibrary() { dlclose(m_handle); }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    template <typename Function> Function resolve(const char *name) const
    {
        void *symbol = dlsym(m_handle, name);
        if (symbol == nullptr)
            throw std::runtime_error(std::string("A biblioteca não exporta ") + name + ".");
        return reinterpret_cast<Function>(symbol);
    }

private:
    void *m_handle;
};

QByteArray blockFromFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError("Não foi possível ler o bloco de parâmetros " + path + ".");
    return file.readAll();
}

QByteArray blockFromOptions(const HostOptions &options)
{
    const DatabaseLogin login = loginFromEnvironment(options.server, options.user);
    QString block = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                        .arg(login.database, login.user, login.password);
    if (options.company)
        block += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(*options.company);
    return sys::toWindows1252(block);
}

int run(const HostOptions &options)
{
    if (options.block.empty() && (options.server.empty() || options.user.empty()))
        throw UsageError("Informe --block ARQUIVO, ou --server e --user.");
    const QByteArray block = options.block.empty() ? blockFromOptions(options) : blockFromFile(options.block);

    LoadedLibrary library(options.library);
    const auto dbSyncXE = library.resolve<DBSyncXEFunction>("DBSyncXE");
    const auto setEmpresa = library.resolve<SetEmpresaFunction>("SetEmpresa");
    const auto libExit = library.resolve<LibExitFunction>("LibExit");

    // The exception object belongs to the library's code: its message is
    // copied before LibExit and the unloading take that code away.
    try {
        dbSyncXE(nullptr, nullptr, block.constData());
        if (options.company)
            setEmpresa(*options.company);
    } catch (const std::exception &error) {
        const std::string message = error.what();
        libExit();
        throw std::runtime_error(message);
    }
    libExit();
    std::cout << "Sessão aberta e encerrada";
    if (options.company)
        std::cout << "; empresa " << *options.company;
    std::cout << ".\n";
    return 0;
}

} // namespace

void addHostCommand(CLI::App &app, std::function<int()> &runCommand)
{
    const auto [command, options] = addSubcommand(app, runCommand, "host",
        "Play the ERP: load the shared library with the dynamic loader, call DBSyncXE with a parameter\n"
        "block, SetEmpresa when --company is given, then LibExit, and unload it. The block comes from\n"
        "--block FILE exactly as the ERP hands it, or is built from --server, --user, --company and\n"
        "SINTESE_DB_PASSWORD. An error from an export is printed and the exit status is 1.",
        run);
    command.add_option("--library", options.library, "shared library to load")->capture_default_str();
    command.add_option("--block", options.block, "file holding the parameter block (Windows-1252)");
    command.add_option("--server", options.server, "database file (SERVER NAME)");
    command.add_option("--user", options.user, "database account (USER NAME)");
    command.add_option("--company", options.company, "company code, set with SetEmpresa and as DEFAULT COMPANY");
}

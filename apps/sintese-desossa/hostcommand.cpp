/*
 * Stands in for the ERP that hosts the shared library. `run` turns the command-line options into a
 * HostSession, taking the parameter block from a file or building it from the login. `playHost`
 * then loads the library with dlopen, resolves four exports and calls them in a fixed order:
 * DBSyncXE, SetEmpresa, the report export and LibExit. LibExit runs on both the normal path and
 * the exception path, before LoadedLibrary's destructor unloads the library. A modeless report is
 * waited for by polling the visible top-level widgets.
 */
#include "hostcommand.h"

#include "connectionsetup.h"
#include "display.h"
#include "subcommand.h"
#include "usageerror.h"

#include "platform/sys/windows1252.h"

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Raw option values. A non-empty `block` is a file path and wins over server, user and company
// when the block is chosen.
struct HostOptions {
    std::string library = SINTESE_LIBRARY_PATH;
    std::string block;
    std::string server;
    std::string user;
    // When unset, SetEmpresa is not called and the built block has no DEFAULT COMPANY line.
    std::optional<double> company;
    bool report = false;
    bool modeless = false;
};

using DBSyncXEFunction = void (*)(void *, void *, const char *);
using SetEmpresaFunction = void (*)(double);
using LibExitFunction = void (*)();
using ReportExportFunction = void (*)(void *, unsigned char);

// The loaded library, unloaded on every path.
class LoadedLibrary {
public:
    // RTLD_NOW binds every undefined symbol at load, so a missing dependency fails here rather
    // than at a later call. RTLD_LOCAL keeps the library's symbols out of the global lookup scope.
    explicit LoadedLibrary(const std::string &path)
        : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        // Throwing from the constructor means the destructor never runs, so dlclose only ever sees
        // a handle that dlopen returned.
        if (m_handle == nullptr)
            throw std::runtime_error(std::string("Não foi possível carregar a biblioteca: ") + dlerror());
    }
    // Copying is deleted, so each handle is closed exactly once.
    ~LoadedLibrary() { dlclose(m_handle); }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    // Function must match the export's real signature; reinterpret_cast cannot check that.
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

// The bytes are passed on unchanged, so the file must already be in the ERP's code page. A read
// failure becomes a UsageError, which main turns into exit status 2.
QByteArray blockFromFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError("Não foi possível ler o bloco de parâmetros " + path + ".");
    return file.readAll();
}

QByteArray blockFromOptions(const HostOptions &options)
{
    return parameterBlock(loginFromEnvironment(options.server, options.user), options.company);
}

// Hidden top-level widgets count as closed.
bool anyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) { return window->isVisible(); });
}

// What the ERP's own event loop does while modeless report windows are open;
// this one ends when the person has closed the last of them.
void runUntilTheLastWindowCloses()
{
    // Closing the last window ends the loop within about 200 ms. With no window visible at all,
    // the loop ends at the first tick.
    constexpr int kCheckIntervalMs = 200;
    QEventLoop loop;
    QTimer check;
    // The lambda captures `loop` by reference. This holds because `check` and `loop` both live
    // until exec returns.
    QObject::connect(&check, &QTimer::timeout, &loop, [&loop] {
        if (!anyWindowVisible())
            loop.quit();
    });
    check.start(kCheckIntervalMs);
    loop.exec();
}

// Either --block alone is enough, or --server and --user are both needed. For example, --server
// alone is rejected with status 2.
void validate(const HostOptions &options)
{
    if (options.block.empty() && (options.server.empty() || options.user.empty()))
        throw UsageError("Informe --block ARQUIVO, ou --server e --user.");
    if (options.modeless && !options.report)
        throw UsageError("--modeless vale apenas com --report.");
}

} // namespace

// Builds CRLF-separated lines. For database "srv:/x.fdb", user "ANA", password "p" and company 1,
// it gives "SERVER NAME=srv:/x.fdb\r\nUSER NAME=ANA\r\nPASSWORD=p\r\nDEFAULT COMPANY=1\r\n". The
// multi-argument arg fills %1 to %3 in one pass, so a '%' inside a value is not expanded again.
QByteArray parameterBlock(const DatabaseLogin &login, std::optional<double> company)
{
    QString block = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                        .arg(login.database, login.user, login.password);
    if (company)
        block += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(*company);
    return sys::toWindows1252(block);
}

// All four exports are resolved before any call. A missing export therefore throws before
// DBSyncXE, without calling LibExit, and the library is still unloaded.
void playHost(const HostSession &session)
{
    LoadedLibrary library(session.library);
    const auto dbSyncXE = library.resolve<DBSyncXEFunction>("DBSyncXE");
    const auto setEmpresa = library.resolve<SetEmpresaFunction>("SetEmpresa");
    const auto reportExport = library.resolve<ReportExportFunction>("Ex_F_RRastreabilidadeSinteseDesossa");
    const auto libExit = library.resolve<LibExitFunction>("LibExit");

    // The exception object belongs to the library's code: its message is
    // copied before LibExit and the unloading take that code away.
    try {
        // The library has made its application object: only now is it known
        // whether windows reach a screen.
        if (session.report != HostSession::Report::None)
            requireDisplay("A janela do relatório precisa de uma tela (DISPLAY). Sem tela, use o comando report.");
        // Runs after the display check above, so a missing display still goes through the catch
        // and LibExit. QByteArray data is NUL-terminated, which the const char* parameter relies
        // on.
        dbSyncXE(nullptr, nullptr, session.block.constData());
        if (session.company)
            setEmpresa(*session.company);
        // The export's flag is 1 for modal and 0 for modeless.
        if (session.report != HostSession::Report::None)
            reportExport(nullptr, session.report == HostSession::Report::Modal ? 1 : 0);
        if (session.report == HostSession::Report::Modeless)
            runUntilTheLastWindowCloses();
    } catch (const std::exception &error) {
        const std::string message = error.what();
        libExit();
        // Rethrown as std::runtime_error, so main prints the message and exits with status 1.
        throw std::runtime_error(message);
    }
    libExit();
}

namespace {

int run(const HostOptions &options)
{
    validate(options);
    HostSession session;
    session.library = options.library;
    // With both --block and --server given, the file is used and --server is ignored.
    session.block = options.block.empty() ? blockFromOptions(options) : blockFromFile(options.block);
    session.company = options.company;
    if (options.report)
        session.report = options.modeless ? HostSession::Report::Modeless : HostSession::Report::Modal;
    playHost(session);
    // Printed only after playHost returns, so a failed session prints nothing here.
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
        "block, SetEmpresa when --company is given, the report export with --report, then LibExit, and\n"
        "unload it. The block comes from --block FILE exactly as the ERP hands it, or is built from\n"
        "--server, --user, --company and SINTESE_DB_PASSWORD. --report opens the report window modally\n"
        "and goes on when it is closed; with --modeless the export returns at once and the command waits\n"
        "until the last report window is closed. The window needs a display. An error from an export is\n"
        "printed and the exit status is 1.",
        run);
    // capture_default_str shows the built-in library path in the help.
    command.add_option("--library", options.library, "shared library to load")->capture_default_str();
    command.add_option("--block", options.block, "file holding the parameter block (Windows-1252)");
    command.add_option("--server", options.server, kServerOptionHelp);
    command.add_option("--user", options.user, "database account (USER NAME)");
    command.add_option("--company", options.company, "company code, set with SetEmpresa and as DEFAULT COMPANY");
    command.add_flag("--report", options.report, "open the report window (Ex_F_RRastreabilidadeSinteseDesossa)");
    command.add_flag("--modeless", options.modeless, "with --report: open it modeless, as the ERP's menu does");
}

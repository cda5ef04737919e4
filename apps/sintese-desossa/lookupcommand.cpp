/*
 * Opens the library's lookup dialog from the command line. `runLookup` checks the statement,
 * starts the library, requires a display, and logs the library's global connection in from the
 * environment. It then fills the dialog's search parameters and prints each chosen text.
 * RunningLibrary brackets everything between host::startLibrary and host::unloadLibrary, so the
 * connection and dialog taken from the library's globals are used only while it lives.
 */
#include "lookupcommand.h"

#include "connectionsetup.h"
#include "display.h"
#include "subcommand.h"
#include "usageerror.h"

#include "host/librarylifecycle.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "session/U_Global_Library.h"

#include <iostream>
#include <string>

namespace {

// Returned when the dialog is cancelled. main also returns 1 for errors, so the status alone does
// not separate a cancel from a failure.
constexpr int kCancelledExitCode = 1;

struct LookupOptions {
    std::string server;
    std::string user;
    std::string sql;
    bool single = false;
};

// The library as the host has it between loading and unloading: the start
// block's objects, the lookup dialogs among them, released on every path.
class RunningLibrary {
public:
    // If startLibrary throws, the destructor does not run and unloadLibrary is not called.
    RunningLibrary() { host::startLibrary(); }
    ~RunningLibrary() { host::unloadLibrary(); }
    RunningLibrary(const RunningLibrary &) = delete;
    RunningLibrary &operator=(const RunningLibrary &) = delete;
};

int runLookup(const LookupOptions &options)
{
    // --sql is required by the parser, so this catches only an explicitly empty value, before the
    // library starts.
    if (options.sql.empty())
        throw UsageError("Informe a consulta da pesquisa em --sql.");
    const RunningLibrary library;
    requireDisplay("Não há tela para mostrar a pesquisa (nem DISPLAY nem WAYLAND_DISPLAY definido). Rode o "
                   "comando numa sessão gráfica.");
    db::Connection &connection = session::Global_Library->DBXConnection;
    setLogin(connection, loginFromEnvironment(options.server, options.user));
    connection.open();

    lookup::TF_PesquisaGlobal7Report &dialog = *lookup::F_PesquisaGlobal7Report;
    dialog.parametrosPesquisa.Sql = QString::fromStdString(options.sql);
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = !options.single;
    // No value means the dialog was cancelled. An empty list still exits with 0 and prints
    // nothing.
    const std::optional<QStringList> chosen = dialog.Open();
    if (!chosen)
        return kCancelledExitCode;
    for (const QString &text : *chosen)
        std::cout << text.toStdString() << '\n';
    return 0;
}

} // namespace

void addLookupCommand(CLI::App &app, std::function<int()> &run)
{
    const auto [command, options] = addSubcommand(app, run, "lookup",
        "Open the library's lookup dialog on a SELECT statement and print the chosen texts (the first column\n"
        "after SEL), one per line; nothing and exit status 1 when cancelled. In multi-selection mode (the\n"
        "default) the statement's first column must be a constant 0 named SEL; --single picks one row of a\n"
        "statement without it. A statement that mentions ATIVO needs an ATIVO column (1 active, 0 inactive),\n"
        "last. Needs a display. The password comes from SINTESE_DB_PASSWORD (account) and\n"
        "SINTESE_ROLE_PASSWORD or the library settings (role).",
        runLookup);
    command.add_option("--server", options.server, kServerOptionHelp)->required();
    command.add_option("--user", options.user, "database account")->required();
    command.add_option("--sql", options.sql, "the lookup's SELECT statement, without a closing semicolon")->required();
    command.add_flag("--single", options.single, "pick one row instead of ticking several");
}

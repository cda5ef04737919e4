// sintese-desossa: the command-line face of the deboning synthesis report
// library, for people trying the product, administrators and unattended runs.

#include "democommand.h"
#include "demodbcommand.h"
#include "hostcommand.h"
#include "lookupcommand.h"
#include "previewcommand.h"
#include "reportcommand.h"
#include "sqlshell.h"
#include "usageerror.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <functional>
#include <iostream>
#include <new>

namespace {

// Used both for parse errors and for UsageError thrown by a command body.
constexpr int kUsageExitCode = 2;
constexpr int kFailureExitCode = 1;

// Parses the command line and runs the chosen command; its errors reach main.
int runProgram(int argc, char **argv)
{
    CLI::App app { "Deboning synthesis traceability report (Rastreabilidade Sintese da Desossa)." };
    app.name("sintese-desossa");
    app.set_version_flag("--version", SD_VERSION);
    // Zero or one subcommand is allowed. With none, `run` stays empty and the help is printed.
    app.require_subcommand(0, 1);

    // Each add*Command registers a subcommand that assigns its body to `run` when it is chosen.
    std::function<int()> run;
    addDemoCommand(app, run);
    addDemoDbCommand(app, run);
    addHostCommand(app, run);
    addLookupCommand(app, run);
    addPreviewCommand(app, run);
    addReportCommand(app, run);
    addSqlCommand(app, run);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &success) {
        return app.exit(success);
    } catch (const CLI::ParseError &error) {
        // app.exit prints the parse error; status 2 is returned instead of the code it gives.
        app.exit(error);
        return kUsageExitCode;
    }
    if (!run) {
        std::cout << app.help();
        return 0;
    }
    return run();
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return runProgram(argc, argv);
    } catch (const UsageError &error) {
        std::cerr << error.what() << '\n';
        return kUsageExitCode;
    } catch (const std::bad_alloc &) {
        std::cerr << "Não há memória suficiente para concluir o comando. Feche outros programas e tente novamente.\n";
        return kFailureExitCode;
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return kFailureExitCode;
    }
}

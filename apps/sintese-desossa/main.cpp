// sintese-desossa: the command-line face of the deboning synthesis report
// library, for people trying the product, administrators and unattended runs.

#include <CLI/CLI.hpp>

int main(int argc, char **argv)
{
    CLI::App app{"Deboning synthesis traceability report (Rastreabilidade Sintese da Desossa)."};
    app.name("sintese-desossa");
    app.set_version_flag("--version", SD_VERSION);

    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
    }
    return 0;
}

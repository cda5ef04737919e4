#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `preview`: opens the deboning synthesis traceability report in the
// library's preview window, from a page archive or from the database with
// the report command's filters, and returns once the window is closed. Sets
// `run` to the command's body when the subcommand is chosen.
void addPreviewCommand(CLI::App &app, std::function<int()> &run);

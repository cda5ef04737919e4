#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `report`: produces the deboning synthesis traceability report for a set of
// filters without a window, connected as the library connects. Sets `run` to
// the command's body when the subcommand is chosen.
void addReportCommand(CLI::App &app, std::function<int()> &run);

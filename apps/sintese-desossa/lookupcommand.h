#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `lookup`: opens the library's multi-selection lookup dialog on a statement
// and prints the texts it returns, one per line; nothing, and exit status 1,
// when the person cancels. Sets `run` to the command's body when the
// subcommand is chosen.
void addLookupCommand(CLI::App &app, std::function<int()> &run);

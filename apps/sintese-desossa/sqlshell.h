#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `sql`: a small SQL*Plus-like shell on the embedded database. Statements
// come from standard input; every result prints as CSV with a header row.
// Sets `run` to the command's body when the subcommand is chosen.
void addSqlCommand(CLI::App &app, std::function<int()> &run);

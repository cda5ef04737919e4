#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `demo`: the product for a person trying it. Makes the demo database in its
// folder once, then produces the report of the demo's last production day as
// PDF and prints the file's path. Sets `run` to the command's body when the
// subcommand is chosen.
void addDemoCommand(CLI::App &app, std::function<int()> &run);

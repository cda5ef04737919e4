#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `host`: plays the ERP. Loads the shared library with the system's dynamic
// loader and calls its exports in the host's order.
void addHostCommand(CLI::App &app, std::function<int()> &run);

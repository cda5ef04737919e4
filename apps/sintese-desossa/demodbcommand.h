#pragma once

#include <CLI/CLI.hpp>

#include <functional>

// `demo-db`: creates an embedded database with the contract's schema, the
// demo account and role, and generated days of a plant's production.
void addDemoDbCommand(CLI::App &app, std::function<int()> &run);

#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>

// A subcommand of the program and the options its flags fill.
template <typename Options> struct Subcommand {
    CLI::App &command;
    Options &options;
};

// Adds a subcommand whose options live as long as the program's parser;
// choosing it on the command line sets `run` to `body` over those options.
template <typename Options>
Subcommand<Options> addSubcommand(CLI::App &app, std::function<int()> &run, const std::string &name,
    const std::string &description, int (*body)(const Options &))
{
    auto options = std::make_shared<Options>();
    CLI::App *command = app.add_subcommand(name, description);
    command->callback([&run, options, body] { run = [options, body] { return body(*options); }; });
    return { *command, *options };
}

#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace report {
class Report;
}

// The report command's options; `demo` fills them for its own run.
struct ReportOptions {
    std::string server;
    std::string user;
    std::optional<int> company;
    int line = 0;
    std::string production;
    bool noProductionPeriod = false;
    std::string slaughter;
    std::string orders;
    std::string destinations;
    std::string pieces = "traseiro,ponta,dianteiro";
    std::string format;
    std::string out;
    std::string archive;
};

// Produces the report for the options, connected as the library connects;
// passwords come from the environment. Returns the exit status.
int runReport(const ReportOptions &options);

// Adds the options that choose the report's data to a command: the database
// and account (--server, --user, --company) and the filters.
void addReportDataOptions(CLI::App &command, ReportOptions &options);

// The printed report for the options' filters, its data read from the
// database connected as the library connects, handed to `use` while it
// lives. The caller has made the library's application object.
void withPrintedReport(const ReportOptions &options, const std::function<void(report::Report &)> &use);

// `report`: produces the deboning synthesis traceability report for a set of
// filters without a window, connected as the library connects. Sets `run` to
// the command's body when the subcommand is chosen.
void addReportCommand(CLI::App &app, std::function<int()> &run);

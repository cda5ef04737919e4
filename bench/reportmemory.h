#pragma once

#include <QString>

// The whole report run on a database file, in this process, through the
// library's own session data module and report data: the pre-selection
// writes every order under key 1, and the synthesis and entries rows are
// read into their client data sets. Prints the row counts; returns the exit
// status for the process.
int runWholeReport(const QString &file);

// Starts this program again (`program` is its path) to run the whole report
// alone on the file, and returns that process's peak resident memory in
// KiB, as getrusage reports it. Throws when the run fails.
long peakMemoryOfReportRun(const QString &program, const QString &file);

// The argument that makes the program run the whole report and nothing else.
inline constexpr const char *kReportRunArgument = "--whole-report-run";

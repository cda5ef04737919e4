#pragma once

#include <QString>

// Starts this program again (`program` is its path) to run the whole report
// alone on the file, and returns that process's peak resident memory in
// KiB, as getrusage reports it. Throws when the run fails.
long peakMemoryOfReportRun(const QString &program, const QString &file);

// The argument that makes the program run the whole report and nothing else.
inline constexpr const char *kReportRunArgument = "--whole-report-run";

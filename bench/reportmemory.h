#pragma once

#include <QString>

#include <sys/resource.h>

// Starts this program again (`program` is its path) with the argument and the
// file, waits for it, and returns its resource usage. Throws when it fails.
rusage runProgramAgain(const QString &program, const char *argument, const QString &file);

// Starts this program again (`program` is its path) to run the whole report
// alone on the file, and returns that process's peak resident memory in
// KiB, as getrusage reports it. Throws when the run fails.
long peakMemoryOfReportRun(const QString &program, const QString &file);

// The argument that makes the program run the whole report and nothing else.
inline constexpr const char *kReportRunArgument = "--whole-report-run";

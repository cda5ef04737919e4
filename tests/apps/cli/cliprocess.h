#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

// One run of the sintese-desossa program, as a person at a terminal runs it.
struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the program with the arguments, extra environment variables and
// standard input.
ProgramRun runProgram(
    const QStringList &arguments, const QProcessEnvironment &extraEnvironment, const QString &input = {});

// Runs the program once for each list of arguments, all at the same time,
// with no standard input; the runs are returned in the order of the lists.
std::vector<ProgramRun> runProgramsTogether(
    const std::vector<QStringList> &argumentLists, const QProcessEnvironment &extraEnvironment);

// The permission bits of a file or folder the program made; a missing one
// fails the test.
mode_t permissionsOf(const QString &path);

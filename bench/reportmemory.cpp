/*
 * Runs this program again as a child process and returns the child's resource usage. This lets the
 * whole report's peak memory be read apart from the benchmark's own.
 */
#include "reportmemory.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <iostream>
#include <stdexcept>
#include <string>

extern char **environ;

rusage runProgramAgain(const QString &program, const char *argument, const QString &file)
{
    // Flushed first so that what this process already printed appears before anything the child
    // prints.
    std::cout.flush();
    const QByteArray programPath = program.toLocal8Bit();
    const QByteArray filePath = file.toLocal8Bit();
    // Copied because the argument vector needs non-const char pointers.
    std::string argumentText = argument;
    char *arguments[] = { const_cast<char *>(programPath.constData()), argumentText.data(),
        const_cast<char *>(filePath.constData()), nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, programPath.constData(), nullptr, nullptr, arguments, environ) != 0)
        throw std::runtime_error("cannot start " + program.toStdString());
    int status = 0;
    rusage usage {};
    // wait4 also fills in the child's usage. A failed wait, an abnormal exit or a nonzero status
    // all throw.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the run with ") + argument + " failed");
    return usage;
}

long peakMemoryOfReportRun(const QString &program, const QString &file)
{
    return runProgramAgain(program, kReportRunArgument, file).ru_maxrss;
}

/*
 * Runs the program under test as a child process with QProcess, from the path the build defines as
 * SINTESE_DESOSSA_PATH. start() prepares the environment and launches it; finish() waits and
 * collects the exit code and both output streams. runProgram feeds standard input first.
 * runProgramsTogether starts every process before waiting on any, so the runs overlap.
 */
#include "cliprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <memory>
#include <sys/stat.h>

namespace {

void start(QProcess &process, const QStringList &arguments, const QProcessEnvironment &extraEnvironment)
{
    // Extra variables are laid over the inherited ones, so a test can override one, such as an
    // empty password, and keep the rest.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : extraEnvironment.keys())
        environment.insert(name, extraEnvironment.value(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SINTESE_DESOSSA_PATH), arguments);
}

ProgramRun finish(QProcess &process)
{
    process.waitForFinished(120000);
    // After a crash or kill the exit code is reported as -1, because exitCode() means nothing
    // then.
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return { exitCode, QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace

ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &extraEnvironment, const QString &input)
{
    QProcess process;
    start(process, arguments, extraEnvironment);
    process.write(input.toUtf8());
    // Closing the write channel ends the input, so a program that reads standard input to its end
    // can finish.
    process.closeWriteChannel();
    return finish(process);
}

std::vector<ProgramRun> runProgramsTogether(
    const std::vector<QStringList> &argumentLists, const QProcessEnvironment &extraEnvironment)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    processes.reserve(argumentLists.size());
    for (const QStringList &arguments : argumentLists) {
        processes.push_back(std::make_unique<QProcess>());
        start(*processes.back(), arguments, extraEnvironment);
        processes.back()->closeWriteChannel();
    }
    std::vector<ProgramRun> runs;
    runs.reserve(processes.size());
    for (const std::unique_ptr<QProcess> &process : processes)
        runs.push_back(finish(*process));
    return runs;
}

mode_t permissionsOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type, e.g. a
    // folder's 040700 becomes 0700.
    return status.st_mode & 07777;
}

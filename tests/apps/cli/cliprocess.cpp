#include "cliprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &extraEnvironment, const QString &input)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : extraEnvironment.keys())
        environment.insert(name, extraEnvironment.value(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SINTESE_DESOSSA_PATH), arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return { exitCode, QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

mode_t permissionsOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

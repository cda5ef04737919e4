#include "cliprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A run without a login session, in a temp dir of its own, that makes the
// application object and then stops: the archive to convert does not exist.
ProgramRun runWithoutSession(const QTemporaryDir &temp)
{
    QProcessEnvironment environment;
    // Empty counts as unset, for Qt as for the program.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    return runProgram({ "report", "--archive", temp.filePath(QStringLiteral("nenhum.raf")), "--format", "pdf", "--out",
                          temp.filePath(QStringLiteral("nenhum.pdf")) },
        environment);
}

void makeFolder(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::mkdir(native.constData(), mode), 0) << path.toStdString();
    // The umask may have taken bits away.
    ASSERT_EQ(::chmod(native.constData(), mode), 0) << path.toStdString();
}

TEST(RuntimeFolder, IsPrivateToTheOwnerOrLeftToQt)
{
    const struct {
        const char *name;
        mode_t existing; // 0: no folder before the run
        bool warned; // Qt's runtime-folder warning on standard error
        mode_t after;
    } cases[] = {
        { "missing: made for the owner only", 0, false, 0700 },
        { "already private: used as it is", 0700, false, 0700 },
        { "open to others: not adopted", 0755, true, 0755 },
    };
    for (const auto &c : cases) {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("runtime-%1").arg(::geteuid()));
        if (c.existing != 0)
            makeFolder(folder, c.existing);
        const ProgramRun result = runWithoutSession(temp);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.err.toStdString();
        EXPECT_EQ(result.err.contains(QLatin1String("XDG_RUNTIME_DIR")), c.warned)
            << c.name << ": " << result.err.toStdString();
        EXPECT_EQ(permissionsOf(folder), c.after) << c.name;
    }
}

} // namespace

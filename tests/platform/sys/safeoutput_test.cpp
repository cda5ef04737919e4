/*
 * Tests SafeOutputFile, which gathers output in a partial file and puts it at the target only on
 * commit. Construction refuses targets it must not replace, with a message that names the reason
 * and says nothing was written, and it leaves the disk unchanged. Commit refuses again if the
 * target changed in the meantime, and it removes the partial file. The tests also cover the modes
 * of new and replaced files, writers racing for one name, the cleanup of unfinished output, and
 * private-folder staging for a library that creates the file itself.
 */
#include "platform/sys/safeoutput.h"

#include "foldersnapshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <barrier>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using sys::OutputFileError;
using sys::OutputFileOptions;
using sys::SafeOutputFile;

// A user the tests may give files to, when they run as root.
constexpr uid_t kOtherUser = 65534;

// A missing or unreadable file reads as empty, so a target that never existed has empty contents
// before the write.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// umask can only be read by setting it, so it is set to 0 and put back at once.
mode_t umaskNow()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The message of the OutputFileError the action raises, or what went wrong.
std::string errorOf(const std::function<void()> &action)
{
    // Only OutputFileError is caught; any other exception leaves the test. A normal return gives
    // the sentinel text that the race test compares against.
    try {
        action();
    } catch (const OutputFileError &error) {
        return error.what();
    }
    return "(no OutputFileError)";
}

// One full create, write and commit; the output is destroyed on return.
void write(const QString &target, const QByteArray &bytes, const OutputFileOptions &options = {})
{
    SafeOutputFile output(target, options);
    output.device().write(bytes);
    output.commit();
}

// Each test gets a fresh temporary folder, which is removed with the fixture.
class SafeOutput : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(SafeOutput, WritesTheTargetWhenCommittedWithTheRightPermissions)
{
    // newFileMode governs only the files the output creates. With no option a new file gets 0644
    // less the umask, for example 0644 under 022 or 0640 under 027. A replaced file keeps its own
    // mode, even 0666 when a private file was asked for.
    OutputFileOptions privateFile;
    privateFile.newFileMode = 0600;
    const struct {
        const char *name;
        mode_t existingMode; // 0: no file before
        OutputFileOptions options;
        mode_t expectedMode;
    } cases[] = {
        { "new file", 0, {}, static_cast<mode_t>(0644 & ~umaskNow()) },
        { "new private file", 0, privateFile, 0600 },
        { "replaced 0640 file", 0640, {}, 0640 },
        { "replaced 0600 file", 0600, {}, 0600 },
        { "replaced 0666 file asked private", 0666, privateFile, 0666 },
    };
    for (const auto &c : cases) {
        const QString target = path(c.name);
        if (c.existingMode != 0)
            writeTestFile(target, "anterior", c.existingMode);
        // The target must stay as it was until commit, so its old bytes, or none, are kept to
        // compare.
        const QByteArray before = contents(target);
        {
            SafeOutputFile output(target, c.options);
            output.device().write("novo");
            EXPECT_EQ(contents(target), before) << c.name;
            output.commit();
        }
        EXPECT_EQ(contents(target), QByteArray("novo")) << c.name;
        struct stat status { };
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
        EXPECT_EQ(status.st_mode & 07777, c.expectedMode) << c.name;
    }
    // Hidden entries are counted too, so a single partial file left in the folder would break the
    // count of one entry per case.
    EXPECT_EQ(
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), std::size(cases));
}

// Each case prepares a target and then only constructs the output. Construction alone must throw
// with the reason and the nothing-written text, and neither the folder nor the target's entry may
// change.
TEST_F(SafeOutput, RefusesATargetItMustNotReplaceAndDamagesNothing)
{
    const QString input = path("entrada.db");
    writeTestFile(input, "banco");
    OutputFileOptions protectingInput;
    protectingInput.protectedInputs = { input };
    OutputFileOptions newOnly;
    newOnly.replaceExisting = false;

    const struct {
        const char *name;
        std::function<QString()> prepare; // makes the target and returns it
        OutputFileOptions options;
        const char *message;
    } cases[] = {
        { "FIFO",
            [&] {
                EXPECT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
                return path("fifo");
            },
            {}, "não é um arquivo comum: é um FIFO" },
        // A node of its own, not /dev/null, so that a fault could not
        // damage the system's device.
        { "device node",
            [&] {
                // Making a character device needs privilege; when mknod fails, the case targets
                // /dev/null itself.
                if (::mknod(QFile::encodeName(path("nulo")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    return QStringLiteral("/dev/null");
                return path("nulo");
            },
            {}, "não é um arquivo comum: é um dispositivo" },
        { "link to a file",
            [&] {
                writeTestFile(path("vitima"), "não mexa");
                QFile::link(path("vitima"), path("link"));
                return path("link");
            },
            {}, "é um link simbólico" },
        { "dangling link",
            [&] {
                QFile::link(path("inexistente"), path("solto"));
                return path("solto");
            },
            {}, "é um link simbólico" },
        { "folder",
            [&] {
                QDir(m_dir.path()).mkdir(QStringLiteral("pasta"));
                return path("pasta");
            },
            {}, "é uma pasta" },
        { "name of a folder", [&] { return m_dir.path() + QLatin1Char('/'); }, {}, "termina como o de uma pasta" },
        { "read-only file",
            [&] {
                writeTestFile(path("somente-leitura"), "protegido", 0444);
                return path("somente-leitura");
            },
            {}, "protegido contra gravação" },
        { "the input itself", [&] { return path("entrada.db"); }, protectingInput, "é o arquivo de entrada" },
        { "a hard link to the input",
            [&] {
                // A second name for the input's own file must be refused as the input, so the
                // check goes by the file and not by the path.
                EXPECT_EQ(
                    ::link(QFile::encodeName(input).constData(), QFile::encodeName(path("outro-nome")).constData()), 0);
                return path("outro-nome");
            },
            protectingInput, "é o arquivo de entrada" },
        { "existing file when only a new one may be made",
            [&] {
                writeTestFile(path("existente"), "antigo");
                return path("existente");
            },
            newOnly, "já existe" },
        { "missing folder", [&] { return path("falta/arquivo"); }, {}, "a pasta não existe" },
    };
    for (const auto &c : cases) {
        const QString target = c.prepare();
        const QStringList before = folderSnapshot(m_dir.path());
        const QString targetBefore = entrySnapshot(target);
        // Nothing is written or committed, so the error must come from construction.
        const std::string message = errorOf([&] { SafeOutputFile output(target, c.options); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find("Nada foi gravado"), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(folderSnapshot(m_dir.path()), before) << c.name;
        EXPECT_EQ(entrySnapshot(target), targetBefore) << c.name;
    }
}

TEST_F(SafeOutput, RefusesAFileOfAnotherUser)
{
    // chown to another user needs root, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString target = path("alheio");
    writeTestFile(target, "de outro");
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), kOtherUser, kOtherUser), 0);
    const QStringList before = folderSnapshot(m_dir.path());
    EXPECT_NE(errorOf([&] { SafeOutputFile output(target); }).find("pertence a outro usuário"), std::string::npos);
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);
}

TEST_F(SafeOutput, NeverUsesAPartialFileItDidNotCreate)
{
    const QString target = path("relatorio.pdf");
    // Where a predictable partial name would be: links to a victim and a
    // leftover of a run that was killed.
    QFile::link(path("vitima"), target + QStringLiteral(".part"));
    QFile::link(path("vitima"), path(".relatorio.pdf.part"));
    writeTestFile(path(".relatorio.pdf.AAAAAAAAAAAA.part"), "sobra de outra execução");
    // The snapshot holds both links and the leftover. vitima is never created, so a write that
    // followed a link would show up as a new entry.
    const QStringList before = folderSnapshot(m_dir.path());

    write(target, "novo");

    EXPECT_EQ(contents(target), QByteArray("novo"));
    QStringList after = folderSnapshot(m_dir.path());
    // The target's entry snapshot carries the folder path. Cutting the path and the slash gives
    // the form the folder list holds, so removeOne drops exactly the new target.
    after.removeOne(entrySnapshot(target).mid(m_dir.path().size() + 1));
    EXPECT_EQ(after, before);
}

TEST_F(SafeOutput, AWriterThatFindsTheTargetChangedFailsAndLeavesItAlone)
{
    const QString input = path("entrada.db");
    writeTestFile(input, "banco");
    OutputFileOptions protectingInput;
    protectingInput.protectedInputs = { input };
    // A second complete writer that commits to the same name first.
    const auto otherWriter = [](const QString &target) { write(target, "do outro"); };

    const struct {
        const char *name;
        QByteArray existing; // empty: a new file
        OutputFileOptions options;
        std::function<void(const QString &target)> meanwhile;
        const char *message;
    } cases[] = {
        { "new file written by another writer first", {}, {}, otherWriter, "criado ou trocado por outro programa" },
        { "existing file written by another writer first", "antigo", {}, otherWriter,
            "criado ou trocado por outro programa" },
        { "file put in place by hand", "antigo", {},
            [](const QString &target) {
                QFile::remove(target);
                writeTestFile(target, "à mão");
            },
            "criado ou trocado por outro programa" },
        { "replaced by a FIFO", "antigo", {},
            [](const QString &target) {
                QFile::remove(target);
                ::mkfifo(QFile::encodeName(target).constData(), 0644);
            },
            "é um FIFO" },
        { "replaced by a link", {}, {}, [this](const QString &target) { QFile::link(path("vitima"), target); },
            "é um link simbólico" },
        { "linked to the input", {}, protectingInput,
            [&input](const QString &target) {
                ::link(QFile::encodeName(input).constData(), QFile::encodeName(target).constData());
            },
            "é o arquivo de entrada" },
    };
    for (const auto &c : cases) {
        const QString target = path(c.name);
        if (!c.existing.isEmpty())
            writeTestFile(target, c.existing);
        // The output is opened while the target is still as prepared, so construction succeeds and
        // only commit can see the change that meanwhile makes.
        SafeOutputFile output(target, c.options);
        output.device().write("meu");
        c.meanwhile(target);
        // Taken after meanwhile, this snapshot still lists the partial file, which is the one
        // entry the failed commit may remove.
        const QStringList before = folderSnapshot(m_dir.path());
        const std::string message = errorOf([&] { output.commit(); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        // The partial file is gone and nothing else changed.
        EXPECT_EQ(folderSnapshot(m_dir.path()).size(), before.size() - 1) << c.name;
        for (const QString &entry : folderSnapshot(m_dir.path()))
            EXPECT_TRUE(before.contains(entry)) << c.name << ": " << entry.toStdString();
    }
}

// All four outputs are made before any commit, so each one sees no target yet. The barrier then
// releases the commits together, and only one may place its file.
TEST_F(SafeOutput, OfWritersRacingForANewTargetExactlyOneSucceeds)
{
    constexpr int kWriters = 4;
    const QString target = path("disputado");
    std::vector<std::unique_ptr<SafeOutputFile>> outputs;
    for (int i = 0; i < kWriters; ++i) {
        outputs.push_back(std::make_unique<SafeOutputFile>(target));
        outputs.back()->device().write(QByteArray::number(i));
    }
    std::vector<std::string> errors(kWriters);
    std::barrier start(kWriters);
    std::vector<std::thread> threads;
    threads.reserve(kWriters);
    for (int i = 0; i < kWriters; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own slot, so errors needs no lock.
            errors[i] = errorOf([&] { outputs[i]->commit(); });
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // The outputs are destroyed before the folder is listed, so the check sees what remains after
    // every writer is gone.
    outputs.clear();

    std::vector<int> winners;
    for (int i = 0; i < kWriters; ++i) {
        if (errors[i] == "(no OutputFileError)")
            winners.push_back(i);
        else
            EXPECT_NE(errors[i].find("criado ou trocado por outro programa"), std::string::npos) << errors[i];
    }
    ASSERT_EQ(winners.size(), 1u);
    // The target must hold the winner's index, the number that writer put in its partial file.
    EXPECT_EQ(contents(target), QByteArray::number(winners[0]));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("disputado") });
}

// For both staging modes, and for both a new and an existing target, a partial file that is
// written but never committed must go when the output is destroyed; antigo keeps its old bytes.
TEST_F(SafeOutput, AnUnfinishedFileLeavesNothingBehind)
{
    writeTestFile(path("antigo"), "anterior");
    const QStringList before = folderSnapshot(m_dir.path());
    OutputFileOptions privateFolder;
    privateFolder.staging = OutputFileOptions::Staging::PrivateFolder;
    for (const OutputFileOptions &options : { OutputFileOptions {}, privateFolder }) {
        for (const char *name : { "novo", "antigo" }) {
            SafeOutputFile output(path(name), options);
            // The test itself writes whatever is at partialPath, so cleanup is checked on a real
            // file in both modes.
            writeTestFile(output.partialPath(), "parcial");
        }
    }
    {
        // What SQLite leaves beside its file goes with the private folder.
        SafeOutputFile output(path("novo"), privateFolder);
        writeTestFile(output.partialPath() + QStringLiteral("-journal"), "diário");
    }
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);
}

TEST_F(SafeOutput, AnotherLibraryWritesInAPrivateFolderBesideTheTarget)
{
    OutputFileOptions options;
    options.staging = OutputFileOptions::Staging::PrivateFolder;
    options.newFileMode = 0600;
    options.replaceExisting = false;
    const QString target = path("demo.db");
    {
        SafeOutputFile output(target, options);
        const QString partial = output.partialPath();
        // The partial path lies in a folder beside the target, named after the target with a
        // leading dot. The file itself is left for the library to create.
        ASSERT_TRUE(partial.startsWith(m_dir.path() + QStringLiteral("/.demo.db.")));
        EXPECT_FALSE(QFile::exists(partial));
        struct stat folder { };
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(partial).path()).constData(), &folder), 0);
        // Only the owner may enter the private folder.
        EXPECT_EQ(folder.st_mode & 07777, 0700u);

        // Written as 0644 on purpose: the placed file must still end up 0600 from newFileMode.
        writeTestFile(partial, "banco", 0644);
        // A sidecar file such as SQLite makes; it must not reach the target's folder.
        writeTestFile(partial + QStringLiteral("-shm"), "memória");
        output.commit();
    }
    const QStringList after = folderSnapshot(m_dir.path());
    // Only demo.db remains: the sidecar and the private folder went with the commit.
    ASSERT_EQ(after.size(), 1);
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("demo.db 600 file"))) << after[0].toStdString();
    EXPECT_EQ(contents(target), QByteArray("banco"));

    // A commit fails when nothing was created at the partial path. The folder it would have used
    // is already gone while this output is still alive.
    SafeOutputFile missing(path("sem-arquivo.db"), options);
    EXPECT_NE(errorOf([&] { missing.commit(); }).find("não chegou a ser criado"), std::string::npos);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("demo.db") });
}

} // namespace

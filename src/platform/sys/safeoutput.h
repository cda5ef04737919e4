#pragma once

#include "platform/sys/filedescriptor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <sys/types.h>

namespace sys {

// An output file that was not written; the message names the file, says why
// and that nothing was written under its name.
class OutputFileError : public std::runtime_error {
public:
    explicit OutputFileError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

struct OutputFileOptions {
    // Where the content is written while the output is unfinished.
    enum class Staging {
        // A partial file this object creates and opens: write to device().
        OpenFile,
        // A folder only this user may enter, where another library (SQLite)
        // creates the file at partialPath() and closes it before commit().
        PrivateFolder,
    };

    // Permissions of a file that did not exist, less the process's umask; a
    // replaced file keeps its own.
    mode_t newFileMode = 0644;
    // Whether an existing file may be replaced; when not, it is an error and
    // stays as it was.
    bool replaceExisting = true;
    // The command's own inputs: a target that is one of them is refused.
    QStringList protectedInputs;
    Staging staging = Staging::OpenFile;
};

// A file written beside its target under a name nobody can predict, and
// moved over the target only when commit() succeeds, so that a reader never
// finds half a file under the target's name and a failure damages nothing.
//
// The target must be a regular file of this user, or not exist; a device, a
// FIFO, a folder, a symbolic link, a file of another user or one of the
// protected inputs is refused before anything is written, and again just
// before the move. When two writers race for one target, the one that finds
// the target changed since it started fails instead of reporting success.
// Destroyed without a commit, the partial file is removed.
class SafeOutputFile {
public:
    // Raises OutputFileError when the target is refused or the partial file
    // cannot be created.
    explicit SafeOutputFile(const QString &target, const OutputFileOptions &options = {});
    ~SafeOutputFile();

    SafeOutputFile(const SafeOutputFile &) = delete;
    SafeOutputFile &operator=(const SafeOutputFile &) = delete;

    // The partial file, open for writing (Staging::OpenFile only).
    QFile &device() { return m_device; }

    // Where the file is being written (for Staging::PrivateFolder, where the
    // other library creates it).
    QString partialPath() const;

    // Writes the partial file to disk with the target's permissions and moves
    // it over the target. Raises OutputFileError when anything could not be
    // written or the target changed; the partial file is then removed.
    void commit();

private:
    // What tells the target found at the start from any other: a file put
    // in its place may reuse its inode, but never with the same change time.
    struct TargetState {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        time_t changedSeconds = 0;
        long changedNanoseconds = 0;

        bool isSameAs(const TargetState &other) const
        {
            return exists == other.exists && device == other.device && inode == other.inode
                && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
        }
    };

    TargetState inspectTarget() const;
    void checkNotAnInput(const TargetState &target) const;
    void createPartial();
    bool tryCreatePartial(const QByteArray &name);
    void openDevice();
    QString stagingPath() const;
    FileDescriptor openFinishedFile();
    void flushDevice();
    void moveIntoPlace();
    void removePartial() noexcept;
    QString notRegularFile(const QString &kind) const;
    QString changedMeanwhile() const;
    OutputFileError cannotWrite(const QString &reason) const;
    [[noreturn]] void failWithSystemError(int error) const;

    QString m_target;
    OutputFileOptions m_options;
    QString m_folderPath;
    FileDescriptor m_folder;
    // The target's name in its folder, and the partial file's (or, with
    // Staging::PrivateFolder, the private folder's); empty once committed
    // or removed.
    QByteArray m_name;
    QByteArray m_partialName;
    FileDescriptor m_partial;
    QFile m_device;
    TargetState m_before;
};

} // namespace sys

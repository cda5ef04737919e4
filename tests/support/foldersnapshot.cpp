/*
 * Builds comparable text lines for what a folder holds, so tests can check that an operation left
 * its files alone. Each entry is read with lstat, so links are not followed. Its line joins its
 * path, its permission bits in octal, and its kind and content. The folder walk strips the
 * folder's prefix and sorts the lines, so walk order does not matter.
 */
#include "foldersnapshot.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QString kindAndContent(const QString &path, const struct stat &status)
{
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link -> ") + QFile::symLinkTarget(path);
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("character device %1,%2").arg(major(status.st_rdev)).arg(minor(status.st_rdev));
    QFile file(path);
    // Sockets, block devices and files that cannot be opened all read as other, without content.
    if (!S_ISREG(status.st_mode) || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("other");
    // A regular file is known by the SHA-256 of its bytes, so any change in content changes its
    // line.
    return QStringLiteral("file ") + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace

QString entrySnapshot(const QString &path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return path + QStringLiteral(" missing");
    return QStringLiteral("%1 %2 %3")
        .arg(path, QString::number(status.st_mode & 07777, 8), kindAndContent(path, status));
}

QStringList folderSnapshot(const QString &folder)
{
    QStringList entries;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << entrySnapshot(it.next()).mid(folder.size() + 1);
    entries.sort();
    return entries;
}

void writeTestFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    // chmod after writing sets the exact bits, which the umask could have narrowed when the file
    // was created.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

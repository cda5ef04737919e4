#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// What a folder and its subfolders hold, one line per entry: its path in the
// folder, its kind, its permission bits and its content (a file's digest, a
// link's target, a device's numbers). Two snapshots are equal when nothing in
// the folder was added, removed, replaced or changed.
QStringList folderSnapshot(const QString &folder);

// The same line for one entry, to check a file outside a test's folder.
QString entrySnapshot(const QString &path);

// A file with these bytes and permission bits; the test fails when it
// cannot be made.
void writeTestFile(const QString &path, const QByteArray &bytes, mode_t mode = 0644);

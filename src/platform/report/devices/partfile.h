#pragma once

#include <QFile>
#include <QString>

namespace report {

// A file written under "<name>.part" and moved over <name> only when commit()
// succeeds, so that a reader never finds half a report under the final name.
// Destroyed without a commit, the partial file is removed.
class PartFile {
public:
    // Raises ReportError when the partial file cannot be created.
    explicit PartFile(const QString &fileName);
    ~PartFile();

    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    QFile &device() { return m_file; }

    // Closes the partial file and renames it over the target, replacing an
    // existing file. Raises ReportError when anything could not be written.
    void commit();

private:
    [[noreturn]] void fail(const QString &reason) const;

    QString m_fileName;
    QFile m_file;
    bool m_committed = false;
};

} // namespace report

#pragma once

#include "platform/report/device.h"

#include <QDataStream>
#include <QString>

#include <memory>
#include <vector>

namespace report {

class PartFile;

// Keeps generated pages in a file of our own, so that a report can be shown
// or printed again later without the database. The file appears under its
// name only when end() succeeds; a generation that stops before leaves no file.
class ArchiveDevice : public Device {
public:
    explicit ArchiveDevice(const QString &fileName);
    ~ArchiveDevice() override;

    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

private:
    QString m_fileName;
    std::unique_ptr<PartFile> m_file;
    QDataStream m_stream;
    quint32 m_pageCount = 0;
};

// The pages of an archive, all of them or none: a missing, foreign, newer,
// truncated or damaged file raises ReportError naming the file.
std::vector<Page> readArchive(const QString &fileName);

} // namespace report

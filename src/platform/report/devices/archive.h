#pragma once

#include "platform/report/device.h"
#include "platform/report/producer.h"
#include "platform/sys/safeoutput.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <memory>
#include <vector>

namespace report {

// Keeps generated pages in a file of our own, so that a report can be shown
// or printed again later without the database. The file appears under its
// name only when end() succeeds; a generation that stops before leaves no file.
// The file is written as sys::SafeOutputFile writes it, with these options.
class ArchiveDevice : public Device {
public:
    explicit ArchiveDevice(const QString &fileName, const sys::OutputFileOptions &options = {});
    ~ArchiveDevice() override;

    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

private:
    QString m_fileName;
    sys::OutputFileOptions m_options;
    std::unique_ptr<sys::SafeOutputFile> m_file;
    QDataStream m_stream;
    quint32 m_pageCount = 0;
};

// The pages of an archive, all of them or none: a missing, foreign, newer,
// truncated or damaged file raises ReportError naming the file, and so does
// one past the reader's limits (pages, picture sizes, the memory its pictures
// take) or one that memory runs out for. A picture is never left out.
std::vector<Page> readArchive(const QString &fileName);

// The same, from a device open for reading; `fileName` names it in messages.
std::vector<Page> readArchive(QIODevice &device, const QString &fileName);

// An archive as a report to show or print again: read when made (raising
// ReportError as readArchive does), then each print hands its pages to the
// device as they were generated. The settings are those of the report the
// archive was made from.
class ArchiveReader : public Producer {
public:
    ArchiveReader(const QString &fileName, ReportSettings settings);

    const ReportSettings &settings() const override { return m_settings; }
    int print(Device &device, const PrintOptions &options) override;
    using Producer::print;

private:
    std::vector<Page> m_pages;
    ReportSettings m_settings;
};

} // namespace report

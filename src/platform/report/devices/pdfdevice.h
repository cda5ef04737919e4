#pragma once

#include "platform/report/device.h"

#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;

namespace report {

class PartFile;

// Writes the pages to a PDF file at 1200 dpi, each page on its own paper
// without margins, fonts embedded as subsets. The file appears under its name
// only when end() succeeds; a generation that stops before leaves no file.
class PdfDevice : public Device {
public:
    explicit PdfDevice(const QString &fileName);
    ~PdfDevice() override;

    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

private:
    void close();

    QString m_fileName;
    std::unique_ptr<PartFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace report

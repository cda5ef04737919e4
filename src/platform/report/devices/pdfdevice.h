#pragma once

#include "platform/report/device.h"
#include "platform/sys/safeoutput.h"

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;

namespace report {

// Writes the pages to a PDF file at 1200 dpi, each page on its own paper
// without margins, fonts embedded as subsets. The file appears under its name
// only when end() succeeds; a generation that stops before leaves no file.
// The file is written as sys::SafeOutputFile writes it, with these options.
class PdfDevice : public Device {
public:
    explicit PdfDevice(const QString &fileName, const sys::OutputFileOptions &options = {});
    ~PdfDevice() override;

    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

private:
    void withEnoughMemory(const std::function<void()> &work);
    void close() noexcept;

    QString m_fileName;
    sys::OutputFileOptions m_options;
    std::unique_ptr<sys::SafeOutputFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    bool m_engineBroken = false;
};

} // namespace report

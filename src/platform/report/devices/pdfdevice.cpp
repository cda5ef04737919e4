#include "platform/report/devices/pdfdevice.h"

#include "platform/report/devices/pagepainter.h"
#include "platform/report/devices/paperlayout.h"
#include "platform/report/reporterror.h"
#include "platform/report/units.h"

#include <QPainter>
#include <QPdfWriter>

#include <new>
#include <stdexcept>

namespace report {

PdfDevice::PdfDevice(const QString &fileName, const sys::OutputFileOptions &options)
    : m_fileName(fileName)
    , m_options(options)
{
}

PdfDevice::~PdfDevice()
{
    close();
}

void PdfDevice::begin(const QString &documentName)
{
    close();
    m_file = std::make_unique<sys::SafeOutputFile>(m_fileName, m_options);
    m_writer = std::make_unique<QPdfWriter>(&m_file->device());
    m_writer->setResolution(kReferenceDpi);
    m_writer->setTitle(documentName);
    m_writer->setCreator(QStringLiteral("sintese-desossa"));
}

void PdfDevice::page(const Page &page)
{
    if (!m_writer)
        throw std::logic_error("PdfDevice::page called before begin");
    withEnoughMemory([&] {
        m_writer->setPageLayout(paperLayout(page.paper));
        if (!m_painter) {
            m_painter = std::make_unique<QPainter>();
            if (!m_painter->begin(m_writer.get()))
                throw ReportError(QStringLiteral("Não foi possível gravar o arquivo '%1': o PDF não pôde ser iniciado.")
                                      .arg(m_fileName));
        } else {
            m_writer->newPage();
        }
        paintPage(*m_painter, page, m_writer->resolution());
    });
}

void PdfDevice::end()
{
    if (!m_writer)
        throw std::logic_error("PdfDevice::end called before begin");
    withEnoughMemory([&] {
        // A report without pages is still a valid PDF with one blank page.
        if (!m_painter)
            m_painter = std::make_unique<QPainter>(m_writer.get());
        m_painter->end();
    });
    m_file->commit();
    close();
}

// Qt's PDF engine is not written for exceptions: memory running out inside it
// leaves the engine half-way, and ending or destroying its painter would run
// into it again. The command fails with a message the user can act on, and
// close() keeps away from the engine from then on.
void PdfDevice::withEnoughMemory(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::bad_alloc &) {
        m_engineBroken = true;
        throw ReportError(QStringLiteral(
            "Não há memória suficiente para gravar o arquivo '%1'. Feche outros programas e tente novamente.")
                              .arg(m_fileName));
    }
}

// Lets go of the PDF; an unfinished one is dropped with its partial file.
// Ending an active painter still finishes the PDF in memory, which can run
// out of memory too; a painter and writer that cannot be ended are left to
// the process rather than destroyed, since their destructors would end them
// again.
void PdfDevice::close() noexcept
{
    if (m_painter && m_painter->isActive() && !m_engineBroken) {
        try {
            m_painter->end();
        } catch (...) {
            m_engineBroken = true;
        }
    }
    if (m_engineBroken) {
        static_cast<void>(m_painter.release());
        static_cast<void>(m_writer.release());
    }
    m_painter.reset();
    m_writer.reset();
    m_file.reset();
    m_engineBroken = false;
}

} // namespace report

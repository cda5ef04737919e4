#include "platform/report/devices/pdfdevice.h"

#include "platform/report/devices/pagepainter.h"
#include "platform/report/devices/paperlayout.h"
#include "platform/report/reporterror.h"
#include "platform/report/units.h"

#include <QPainter>
#include <QPdfWriter>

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
    m_writer->setPageLayout(paperLayout(page.paper));
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            throw ReportError(
                QStringLiteral("Não foi possível gravar o arquivo '%1': o PDF não pôde ser iniciado.").arg(m_fileName));
    } else {
        m_writer->newPage();
    }
    paintPage(*m_painter, page, m_writer->resolution());
}

void PdfDevice::end()
{
    if (!m_writer)
        throw std::logic_error("PdfDevice::end called before begin");
    // A report without pages is still a valid PDF with one blank page.
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(m_writer.get());
    m_painter->end();
    m_file->commit();
    close();
}

void PdfDevice::close()
{
    m_painter.reset();
    m_writer.reset();
    m_file.reset();
}

} // namespace report

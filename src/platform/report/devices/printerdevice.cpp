/*
 * Adapts a QPrinter to the Device interface. begin resets the page count and names the job, and
 * each page call counts one page and skips it if it falls outside the printer's chosen range.
 * Otherwise page switches the paper if needed and paints the page. The QPainter is only created
 * when the first page is actually printed, so later pages call newPage instead of begin. end
 * closes the painter and turns a printer error into a ReportError. choosePrinter runs whatever
 * function printerChooser holds, by default the system print dialog.
 */
#include "platform/report/devices/printerdevice.h"

#include "platform/report/devices/pagepainter.h"
#include "platform/report/devices/paperlayout.h"
#include "platform/report/reporterror.h"

#include <QDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

// PDF output has no printer name, so messages name the output file instead.
QString printerName(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

} // namespace

PrinterDevice::PrinterDevice(QPrinter &printer)
    : m_printer(printer)
{
}

PrinterDevice::~PrinterDevice()
{
    // A painter still active here means end() was never reached, for example after page() threw,
    // so the job is aborted rather than finished.
    if (m_painter && m_painter->isActive()) {
        m_printer.abort();
        m_painter->end();
    }
}

void PrinterDevice::begin(const QString &documentName)
{
    m_painter.reset();
    m_pageNo = 0;
    m_printer.setDocName(documentName);
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area's.
    m_printer.setFullPage(true);
}

bool PrinterDevice::inChosenRange() const
{
    if (m_printer.printRange() != QPrinter::PageRange)
        return true;
    // A toPage of 0 means no upper bound: with fromPage 3 and toPage 0, page 2 is skipped and
    // pages 3 onward print.
    return m_pageNo >= m_printer.fromPage() && (m_printer.toPage() == 0 || m_pageNo <= m_printer.toPage());
}

void PrinterDevice::page(const Page &page)
{
    // Counted before the range check, so skipped pages still advance the numbering that the range
    // refers to.
    ++m_pageNo;
    if (!inChosenRange())
        return;
    // A printer driver may refuse to change the paper in the middle of a job;
    // the page is then printed on the paper already chosen.
    const QPageLayout layout = paperLayout(page.paper);
    if (!m_printer.pageLayout().isEquivalentTo(layout))
        m_printer.setPageLayout(layout);
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer))
            throw ReportError(
                QStringLiteral("Não foi possível iniciar a impressão em '%1'.").arg(printerName(m_printer)));
    } else if (!m_printer.newPage()) {
        throw ReportError(QStringLiteral("A impressora '%1' recusou uma nova página.").arg(printerName(m_printer)));
    }
    paintPage(*m_painter, page, m_printer.resolution());
}

void PrinterDevice::end()
{
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
    // The state is read only after end(), so failures raised while finishing the job are reported
    // too.
    if (m_printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("A impressão em '%1' falhou.").arg(printerName(m_printer)));
}

bool choosePrinter(QPrinter &printer, QWidget *parent)
{
    return printerChooser()(printer, parent);
}

PrinterChooser &printerChooser()
{
    // Static, so a test can assign another chooser through the returned reference and later calls
    // to choosePrinter use it.
    static PrinterChooser chooser = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return chooser;
}

} // namespace report

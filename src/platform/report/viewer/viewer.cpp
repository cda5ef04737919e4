/*
 * Shows a report's pages in a page view with an optional thumbnail list beside it, and forwards
 * navigation, zoom and printing to them. Pages come from a ScreenGeneration that printToDevices
 * creates; its page cache calls back into the viewer as pages are added or the status changes, and
 * both views read pages from that cache. Before each new generation, and when the report changes
 * or the viewer is destroyed, the current generation is stopped and detached from the views and
 * handlers. Navigation works on page numbers from 1 and clamps them to the pages cached so far.
 */
#include "platform/report/viewer/viewer.h"

#include "platform/report/devices/printerdevice.h"
#include "platform/report/producer.h"
#include "platform/report/reporterror.h"
#include "platform/report/viewer/pageview.h"
#include "platform/report/viewer/screengeneration.h"
#include "platform/report/viewer/thumbnails.h"

#include <QHBoxLayout>
#include <QPrinter>

#include <algorithm>

namespace report {

Viewer::Viewer(QWidget *parent)
    : QWidget(parent)
    , m_thumbnails(new ThumbnailList(this))
    , m_pageView(new PageView(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_thumbnails);
    layout->addWidget(m_pageView, 1);
    m_thumbnails->hide();
    // Thumbnails report 0-based indexes while gotoPage takes numbers from 1, hence the +1.
    connect(m_thumbnails, &ThumbnailList::pageChosen, this, [this](int index) { gotoPage(index + 1); });
}

Viewer::~Viewer()
{
    forgetGeneration();
}

void Viewer::setReport(Producer *report)
{
    // Detaches the views from the old report's pages before the new report is stored.
    forgetGeneration();
    m_report = report;
    // Thumbnails appear only when a report is set and its settings ask for them.
    m_thumbnails->setVisible(report != nullptr && report->settings().viewerThumbnails);
}

bool Viewer::printToDevices()
{
    if (m_report == nullptr)
        return true;
    if (generating())
        throw stillGenerating();
    // Replaces any earlier generation, so both views start from an empty cache and fill in as the
    // run adds pages.
    startGeneration();
    // Held here: the viewer's own reference goes if the viewer is destroyed
    // by the events the generation lets through.
    const std::shared_ptr<ScreenGeneration> generation = m_generation;
    return generation->run(*m_report);
}

void Viewer::cancel()
{
    if (m_generation)
        m_generation->stop();
}

bool Viewer::generating() const
{
    return m_generation && m_generation->running();
}

void Viewer::startGeneration()
{
    forgetGeneration();
    m_generation = std::make_shared<ScreenGeneration>();
    PageCache &pages = m_generation->pages;
    // The handlers capture this; forgetGeneration clears them, so a generation still held by
    // printToDevices' local copy stops calling into a viewer that is gone.
    pages.setPageAddedHandler([this](int index) { pageAdded(index); });
    pages.setStatusChangedHandler([this](const QString & /*status*/) { emit statusChanged(); });
    m_pageView->setPages(&pages);
    m_thumbnails->setPages(&pages);
}

// A generation still running keeps its cache until it has stopped; the
// viewer stops listening to it at once.
void Viewer::forgetGeneration()
{
    if (!m_generation)
        return;
    // The order is stop, clear the handlers, detach both views, then drop the reference, so no
    // view keeps a pointer into a cache that may be destroyed with that last reference.
    m_generation->stop();
    m_generation->pages.setPageAddedHandler({});
    m_generation->pages.setStatusChangedHandler({});
    m_pageView->setPages(nullptr);
    m_thumbnails->setPages(nullptr);
    m_generation.reset();
}

void Viewer::pageAdded(int index)
{
    m_thumbnails->pageAdded(index);
    // Only the first page is shown on its own; later pages reach just the thumbnails, so the page
    // being read stays put while generation goes on.
    if (index == 0) {
        showPage(0);
        emit pageChanged();
    }
}

void Viewer::showPage(int index)
{
    m_pageView->showPage(index);
    m_thumbnails->showCurrent(index);
}

ZoomSetting Viewer::zoomSetting() const
{
    return m_pageView->zoomSetting();
}

void Viewer::setZoomSetting(ZoomSetting setting)
{
    m_pageView->setZoom(setting, zoomPercentage());
}

int Viewer::zoomPercentage() const
{
    return m_pageView->zoomPercentage();
}

void Viewer::setZoomPercentage(int percentage)
{
    m_pageView->setZoom(ZoomSetting::Percentage, percentage);
}

int Viewer::deadSpace() const
{
    return m_pageView->deadSpace();
}

void Viewer::setDeadSpace(int pixels)
{
    m_pageView->setDeadSpace(pixels);
}

void Viewer::firstPage()
{
    gotoPage(1);
}

void Viewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void Viewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void Viewer::lastPage()
{
    gotoPage(pageCount());
}

void Viewer::gotoPage(int pageNo)
{
    // With nothing cached nothing is shown and pageChanged is not raised.
    if (pageCount() == 0)
        return;
    // Out-of-range numbers go to the nearest page: with 5 pages, gotoPage(9) shows index 4, and
    // priorPage on page 1 asks for 0 and shows index 0 again, still raising pageChanged.
    showPage(std::clamp(pageNo, 1, pageCount()) - 1);
    emit pageChanged();
}

int Viewer::absolutePageNo() const
{
    return m_pageView->pageIndex() + 1;
}

int Viewer::pageCount() const
{
    // Zero before any generation, so navigation and print do nothing until printToDevices has run.
    return m_generation ? m_generation->pages.pageCount() : 0;
}

QString Viewer::status() const
{
    return m_generation ? m_generation->pages.statusText() : QString();
}

QAbstractScrollArea *Viewer::scrollBox() const
{
    return m_pageView;
}

void Viewer::print()
{
    if (generating())
        throw ReportError(QStringLiteral("Aguarde o fim da geração do relatório para imprimir."));
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, window()))
        return;
    // Every cached page goes to the device in order, between one begin and one end.
    const PageCache &pages = m_generation->pages;
    PrinterDevice device(printer);
    device.begin(pages.documentName());
    for (int index = 0; index < pageCount(); ++index)
        device.page(pages.page(index));
    device.end();
}

} // namespace report

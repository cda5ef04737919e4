/*
 * Shows one cached page in a scroll area, scaled by the zoom setting. layOut works out the scroll
 * ranges from the page's pixel size plus dead space on every side, and marks the drawn picture
 * stale. paintEvent places the page through pageRect and copies the picture that renderedPage
 * keeps, which is drawn again only after layOut has marked it stale. Scrolling only repaints,
 * since pageRect reads the scroll bar values itself.
 */
#include "platform/report/viewer/pageview.h"

#include "platform/report/devices/pagecache.h"
#include "platform/report/devices/pagepainter.h"
#include "platform/report/units.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// A window made very small still gets a page, however tiny.
constexpr double kSmallestScale = 0.05;

// The range covers only the part of the content that does not fit; content no larger than the view
// gives 0 to 0, so the bar does not scroll.
void setRange(QScrollBar &bar, int content, int view)
{
    bar.setRange(0, std::max(0, content - view));
    bar.setPageStep(view);
    bar.setSingleStep(PageView::kLineIncrement);
}

} // namespace

PageView::PageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Página do relatório"));
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setPages(const PageCache *pages)
{
    m_pages = pages;
    // A new cache shows no page until showPage picks one, because the old index may not exist in
    // it.
    m_index = -1;
    layOut();
}

void PageView::showPage(int index)
{
    m_index = index;
    layOut();
}

void PageView::setZoom(ZoomSetting setting, int percentage)
{
    m_zoomSetting = setting;
    m_zoomPercentage = percentage;
    layOut();
}

void PageView::setDeadSpace(int pixels)
{
    m_deadSpace = pixels;
    layOut();
}

const Page *PageView::currentPage() const
{
    // An index outside the cache, such as a page not generated yet, shows nothing rather than
    // failing.
    if (m_pages == nullptr || m_index < 0 || m_index >= m_pages->pageCount())
        return nullptr;
    return &m_pages->page(m_index);
}

double PageView::pixelsPerMillimetre(const Page &page) const
{
    // room is the viewport left once dead space is taken off both sides; WholePage fits the paper
    // inside it in both directions.
    const QSize room = maximumViewportSize() - QSize(2 * m_deadSpace, 2 * m_deadSpace);
    double scale = 0;
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        scale = widthFittingScale(page);
        break;
    case ZoomSetting::WholePage:
        scale = std::min(room.width() / page.paper.width(), room.height() / page.paper.height());
        break;
    case ZoomSetting::Percentage:
        // Percentage is relative to the screen's logical resolution: at 96 dpi and 100 % a
        // millimetre is about 3.78 pixels.
        scale = dotsPerMillimetre(logicalDpiX()) * m_zoomPercentage / 100.0;
        break;
    }
    // kSmallestScale keeps the scale positive when the box is smaller than its dead space.
    return std::max(scale, kSmallestScale);
}

// A page as wide as the box is taller than it, unless the box is very wide:
// the vertical scroll bar then takes its share of the width.
double PageView::widthFittingScale(const Page &page) const
{
    const QSize box = maximumViewportSize();
    // For example, a 210 mm page in a 600-pixel box with 10 pixels of dead space scales to 580/210
    // ≈ 2.76. Its 297 mm then need about 840 pixels, so in a shorter box the scroll bar's width is
    // taken off first.
    const double scale = (box.width() - 2 * m_deadSpace) / page.paper.width();
    if (page.paper.height() * scale + 2 * m_deadSpace <= box.height())
        return scale;
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    return (box.width() - scrollBar - 2 * m_deadSpace) / page.paper.width();
}

QSize PageView::pagePixels(const Page &page) const
{
    const double scale = pixelsPerMillimetre(page);
    return { int(std::lround(page.paper.width() * scale)), int(std::lround(page.paper.height() * scale)) };
}

QRect PageView::pageRect() const
{
    const Page *page = currentPage();
    if (page == nullptr)
        return {};
    const QSize size = pagePixels(*page);
    const int contentWidth = size.width() + 2 * m_deadSpace;
    // A page narrower than the viewport is centred and ignores the horizontal bar; a wider one
    // starts after the dead space, shifted by the scroll position.
    const int left = contentWidth < viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                        : m_deadSpace - horizontalScrollBar()->value();
    return { QPoint(left, m_deadSpace - verticalScrollBar()->value()), size };
}

const QPixmap &PageView::renderedPage() const
{
    const Page *page = currentPage();
    if (m_renderedCurrent || page == nullptr)
        return m_rendered;
    // The picture holds device pixels so it stays sharp on high-density screens; paintPage gets
    // the scale as dots per inch.
    const qreal ratio = devicePixelRatio();
    const QSize size = pagePixels(*page) * ratio;
    if (m_rendered.size() != size) {
        m_rendered = QPixmap(size);
        m_rendered.setDevicePixelRatio(ratio);
    }
    // The picture is filled with the base colour first, because it may still hold the previous
    // page.
    m_rendered.fill(palette().color(QPalette::Base));
    QPainter painter(&m_rendered);
    paintPage(painter, *page, pixelsPerMillimetre(*page) * kMillimetresPerInch);
    m_renderedCurrent = true;
    return m_rendered;
}

void PageView::paintEvent(QPaintEvent * /*event*/)
{
    const QRect page = pageRect();
    if (page.isEmpty())
        return;
    QPainter painter(viewport());
    painter.drawPixmap(page.topLeft(), renderedPage());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void PageView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
}

void PageView::layOut()
{
    // Every change of page, zoom, size or dead space passes through here, so the next paint draws
    // the page again.
    m_renderedCurrent = false;
    const Page *page = currentPage();
    const QSize content = page != nullptr ? pagePixels(*page) + QSize(2 * m_deadSpace, 2 * m_deadSpace) : QSize();
    setRange(*horizontalScrollBar(), content.width(), viewport()->width());
    setRange(*verticalScrollBar(), content.height(), viewport()->height());
    viewport()->update();
}

} // namespace report

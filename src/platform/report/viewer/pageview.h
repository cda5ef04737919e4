#pragma once

#include "platform/report/viewer/zoom.h"

#include <QAbstractScrollArea>
#include <QPixmap>

namespace report {

class PageCache;
struct Page;

// The viewer's scroll box: one page of a page cache, drawn by the engine's
// page painter at the zoom asked for, on the window colour, with dead space
// around it on the button-shadow colour. The page is centred across when it
// is narrower than the box. One line of the scroll bars is kLineIncrement
// pixels.
class PageView : public QAbstractScrollArea {
public:
    static constexpr int kLineIncrement = 8;

    explicit PageView(QWidget *parent = nullptr);

    // The pages to show from, none at first; the cache must outlive the view
    // or be replaced first.
    void setPages(const PageCache *pages);
    // Shows the page at that index of the cache; -1 shows none.
    void showPage(int index);
    int pageIndex() const { return m_index; }

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    int zoomPercentage() const { return m_zoomPercentage; }
    void setZoom(ZoomSetting setting, int percentage);
    int deadSpace() const { return m_deadSpace; }
    void setDeadSpace(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    const Page *currentPage() const;
    double pixelsPerMillimetre(const Page &page) const;
    double widthFittingScale(const Page &page) const;
    QSize pagePixels(const Page &page) const;
    QRect pageRect() const;
    const QPixmap &renderedPage() const;
    // Scroll ranges and the drawn page after a change of page, zoom or size.
    void layOut();

    const PageCache *m_pages = nullptr;
    int m_index = -1;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    int m_deadSpace = 0;
    // The page drawn at the current zoom; scrolling only copies it. Drawn
    // again when the page or its size on screen changes, into the same
    // picture while the size stays, so that paging does not allocate a
    // page-sized picture for every page.
    mutable QPixmap m_rendered;
    mutable bool m_renderedCurrent = false;
};

} // namespace report

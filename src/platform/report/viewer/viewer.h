#pragma once

#include "platform/report/viewer/zoom.h"

#include <QWidget>

#include <memory>

class QAbstractScrollArea;

namespace report {

class PageView;
class Producer;
class ScreenGeneration;
class ThumbnailList;

// The screen viewer of a report: it has the report generate its pages into
// the viewer's page cache and shows them one at a time in its scroll box,
// with the thumbnails down the side when the report's settings ask for
// them. It never lays a page out itself; the engine's page painter draws
// them.
//
// Page numbers are absolute, from 1; a page asked for outside the pages
// generated so far is the nearest one there is. Every request to go to a
// page raises pageChanged, so that a page box showing a number that was not
// there shows the page that is.
class Viewer : public QWidget {
    Q_OBJECT

public:
    explicit Viewer(QWidget *parent = nullptr);
    ~Viewer() override;

    // The report shown, not owned; it must outlive its time in the viewer.
    Producer *report() const { return m_report; }
    void setReport(Producer *report);

    // Generates the report's pages into the viewer, letting events through
    // after each page (ScreenGeneration). Returns false when the generation
    // was stopped before its end: by cancel(), or because the viewer was
    // destroyed meanwhile, in which case the caller must not touch it again.
    // Raises ReportError when this viewer is generating already, and what
    // the report raises.
    bool printToDevices();
    // Stops a generation after the page in hand.
    void cancel();
    bool generating() const;

    ZoomSetting zoomSetting() const;
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const;
    // Also sets the zoom setting to Percentage.
    void setZoomPercentage(int percentage);
    // Pixels around the page.
    int deadSpace() const;
    void setDeadSpace(int pixels);

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int pageNo);
    // The page shown, from 1; 0 until the first page arrives.
    int absolutePageNo() const;
    int pageCount() const;
    // What the generation is doing, for a status line.
    QString status() const;

    QAbstractScrollArea *scrollBox() const;
    ThumbnailList *thumbnails() const { return m_thumbnails; }

    // Prints the pages shown, on a printer the person chooses in the print
    // dialog (report::choosePrinter), within the page range chosen there.
    // Raises ReportError while the pages are still being generated.
    void print();

signals:
    void pageChanged();
    void statusChanged();

private:
    void startGeneration();
    void forgetGeneration();
    void pageAdded(int index);
    void showPage(int index);

    Producer *m_report = nullptr;
    std::shared_ptr<ScreenGeneration> m_generation;
    ThumbnailList *m_thumbnails;
    PageView *m_pageView;
};

} // namespace report

#include "previewfigures.h"

#include "benchdatabases.h"
#include "figures.h"
#include "reportparameters.h"
#include "sessionmodule.h"

#include "forms/U_Preview7.h"
#include "platform/report/devices/pagecache.h"
#include "platform/report/viewer/thumbnails.h"
#include "platform/report/viewer/viewer.h"
#include "platform/ui/libraryapplication.h"
#include "reports/printedreport.h"
#include "reports/reportrun.h"
#include "session/serverroutines.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <iomanip>
#include <iostream>
#include <vector>

namespace {

constexpr int kRounds = 3;
constexpr int kPaintedPages = 20;
constexpr double kMaxFirstPageToAllPages = 0.05;
constexpr double kMaxPaintToGenerate = 1;

struct Round {
    double generateMs = 0; // the pages alone, into a page cache
    double firstPageMs = 0; // from Execute until the first page is painted
    double allPagesMs = 0; // from Execute until the last page is in the viewer
    double paintPageMs = 0; // one page painted at page width
    int pages = 0;
};

// A page painted from scratch at page width by the viewer's scroll box. A
// repaint paints whatever else of the window waits to be painted too: the
// thumbnails are put away first, since they draw the pages that come into
// view as the list follows, and the zoom set again after the page box has
// been painted drops the page's picture alone.
double paintPageMs(report::Viewer &viewer)
{
    viewer.thumbnails()->hide();
    QWidget &box = *viewer.scrollBox()->viewport();
    const int step = std::max(1, viewer.pageCount() / kPaintedPages);
    std::vector<double> samples;
    for (int pageNo = 1; pageNo <= viewer.pageCount(); pageNo += step) {
        viewer.gotoPage(pageNo);
        QCoreApplication::processEvents();
        viewer.setZoomSetting(report::ZoomSetting::PageWidth);
        samples.push_back(elapsedMs([&] { box.repaint(); }));
    }
    return median(samples);
}

// Opens the preview as the report window does and times it from Execute on;
// the first page counts once it has been painted.
void timePreview(report::Report &relatorio, Round &round)
{
    forms::TCF_Preview7 window;
    report::Viewer &viewer = *window.ppViewer1;
    const auto start = std::chrono::steady_clock::now();
    const auto sinceStart = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    QObject::connect(&viewer, &report::Viewer::pageChanged, &window, [&] {
        if (round.firstPageMs > 0)
            return;
        viewer.scrollBox()->viewport()->repaint();
        round.firstPageMs = sinceStart();
    });
    QObject::connect(&viewer, &report::Viewer::statusChanged, &window, [&] {
        if (round.allPagesMs > 0 || viewer.generating() || viewer.pageCount() == 0)
            return;
        round.allPagesMs = sinceStart();
        round.pages = viewer.pageCount();
        QTimer::singleShot(0, &window, [&] {
            round.paintPageMs = paintPageMs(viewer);
            window.close();
        });
    });
    window.Execute(relatorio);
}

Round runOnce(report::Report &relatorio)
{
    Round round;
    round.generateMs = elapsedMs([&] {
        report::PageCache pages;
        relatorio.print(pages);
    });
    timePreview(relatorio, round);
    std::cout << std::fixed << std::setprecision(1) << "  " << round.pages << " pages: generated alone "
              << round.generateMs << " ms; in the preview, first page on screen " << round.firstPageMs
              << " ms, all pages " << round.allPagesMs << " ms; one page painted at page width " << std::setprecision(2)
              << round.paintPageMs << " ms" << std::endl;
    return round;
}

void printFigures(const std::vector<Round> &rounds)
{
    std::vector<double> firstToAll;
    std::vector<double> paintToGenerate;
    for (const Round &round : rounds) {
        firstToAll.push_back(round.firstPageMs / round.allPagesMs);
        paintToGenerate.push_back(round.paintPageMs / (round.generateMs / round.pages));
    }
    const double firstPage = median(firstToAll);
    const double paint = median(paintToGenerate);
    std::cout << std::fixed << std::setprecision(3) << "  medians of " << rounds.size() << " runs:\n"
              << "  first page on screen / whole generation in the preview " << firstPage
              << "  (target <= " << kMaxFirstPageToAllPages << ")  " << verdict(firstPage <= kMaxFirstPageToAllPages)
              << '\n'
              << "  one page painted at page width / one page generated   " << paint
              << "  (target <= " << kMaxPaintToGenerate << ")  " << verdict(paint <= kMaxPaintToGenerate) << '\n';
}

} // namespace

int runPreviewFigures(const QString &file)
{
    try {
        const ui::LibraryApplication application;
        const SessionModule module(file, accountFromEnvironment());
        const reports::ReportFilter filtro = everyOrderFilter();
        reports::ReportRun relatorio;
        relatorio.run(filtro);
        reports::PrintedReport impresso(relatorio, filtro, session::LogotipoEmpresa);
        std::vector<Round> rounds;
        for (int i = 0; i < kRounds; ++i)
            rounds.push_back(runOnce(impresso.ppRelatorio));
        printFigures(rounds);
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "preview run: " << error.what() << '\n';
        return 1;
    }
}

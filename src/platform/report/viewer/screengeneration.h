#pragma once

#include "platform/report/devices/pagecache.h"
#include "platform/report/producer.h"

namespace report {

// One generation of a report's pages for the screen, into its own cache.
//
// The pages are generated on the user-interface thread, and after each page
// the events waiting are let through: the first page is on screen, and the
// status counts the pages, while the rest are still being generated, and the
// person can page, zoom, or close the window meanwhile. Not on a worker
// thread: a report walks client data sets, and its BeforePrint reads the
// database through the session; all of them belong to this thread and take
// no locks.
//
// The events let through may stop the generation, or destroy the viewer that
// started it (which stops it too); the generation then ends after the page
// in hand. The caller keeps the generation alive while it runs, through a
// shared pointer of its own, so that the cache the report is writing to
// outlives a viewer destroyed meanwhile.
class ScreenGeneration {
public:
    PageCache pages;

    // Generates the producer's pages into `pages`. Returns whether they were
    // all generated, false when stop() ended the generation first. What the
    // producer raises goes on to the caller.
    bool run(Producer &producer);
    void stop() { m_stopRequested = true; }
    // Started, and neither complete nor stopped.
    bool running() const { return m_running && !pages.complete(); }

private:
    void letEventsThrough() const;

    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace report

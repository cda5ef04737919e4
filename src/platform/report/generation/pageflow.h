#pragma once

#include "platform/report/device.h"
#include "platform/report/generation/bandlayout.h"
#include "platform/report/layout.h"

#include <functional>

namespace report {

// The pages of one generation: where the next band goes, when a page is
// full, and handing finished pages to the device. What a page starts and
// ends with (page header, repeated group headers, page footer) is the
// generator's business, through the two hooks.
class PageFlow {
public:
    PageFlow(const PageSetup &page, double footerHeight, Device &device);

    std::function<void()> startPage;
    std::function<void()> finishPage;
    std::function<void(int)> pageDone;

    void open();
    void close();
    void newPage();

    // Marks the page's repeated heads as placed: a page holding only them is
    // still a fresh page, one that a new group does not need to leave.
    void headsPlaced() { m_freshCursor = m_cursor; }
    bool freshPage() const { return m_cursor <= m_freshCursor; }
    bool fits(double height) const;
    // The room below the heads of this page: about what a new page offers.
    double roomOfFreshPage() const { return m_bodyBottom - m_freshCursor; }

    // Places the band at the cursor, `left` millimetres from the paper's
    // edge, and moves the cursor below it.
    void place(PlacedBand band, double left);
    // Places items at a fixed height on the page, leaving the cursor.
    void placeAt(PlacedBand band, QPointF origin);

    int pageNumber() const { return m_page.number; }
    double cursor() const { return m_cursor; }
    double bodyBottom() const { return m_bodyBottom; }

private:
    const PageSetup &m_setup;
    double m_bodyBottom;
    Device &m_device;
    Page m_page;
    double m_cursor = 0;
    double m_freshCursor = 0;
    bool m_open = false;
};

} // namespace report

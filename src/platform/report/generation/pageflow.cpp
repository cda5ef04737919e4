/*
 * Follows one vertical cursor, in millimetres, down the current page. open starts the next
 * numbered page at the top margin and runs startPage; close runs finishPage, hands the page to the
 * device, then reports its number. The body ends above the bottom margin less the page footer's
 * height, which leaves the footer its room.
 */
#include "platform/report/generation/pageflow.h"

namespace report {
namespace {

constexpr double kTolerance = 0.0005;

} // namespace

PageFlow::PageFlow(const PageSetup &page, double footerHeight, Device &device)
    : m_setup(page)
    , m_bodyBottom(page.paper.height() - page.marginBottom - footerHeight)
    , m_device(device)
{
}

void PageFlow::open()
{
    // Each page takes the previous page's number plus one; the first opened is page 1.
    m_page = Page { m_page.number + 1, m_setup.paper, {} };
    m_cursor = m_freshCursor = m_setup.marginTop;
    m_open = true;
    if (startPage)
        startPage();
    // Anything startPage placed counts as heads, so the page is still fresh afterwards.
    headsPlaced();
}

void PageFlow::close()
{
    // Repeated calls are harmless: a closed page is never sent twice.
    if (!m_open)
        return;
    if (finishPage)
        finishPage();
    m_open = false;
    m_device.page(m_page);
    if (pageDone)
        pageDone(m_page.number);
}

void PageFlow::newPage()
{
    close();
    open();
}

bool PageFlow::fits(double height) const
{
    // The tolerance lets a band ending within half a micrometre of the body's bottom still fit.
    return m_cursor + height <= m_bodyBottom + kTolerance;
}

void PageFlow::place(PlacedBand band, double left)
{
    const double height = band.height;
    placeAt(std::move(band), QPointF(left, m_cursor));
    m_cursor += height;
}

void PageFlow::placeAt(PlacedBand band, QPointF origin)
{
    translate(band.items, origin);
    m_page.items.insert(
        m_page.items.end(), std::make_move_iterator(band.items.begin()), std::make_move_iterator(band.items.end()));
}

} // namespace report

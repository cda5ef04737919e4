/*
 * Walks one report's rows and places its bands on a shared PageFlow. Each row first closes and
 * opens groups whose break values changed, then adds to the sums and prints the detail band. Bands
 * that do not fit move to a new page and are laid out again there. A band holding a child report
 * spawns a child Generator that shares the flow and pipelines but keeps its own sums, row and
 * group state. The page head and foot hooks are installed by generatePages only, so pages opened
 * during a child still show the main report's heads.
 */
#include "platform/report/generation/generator.h"

#include "platform/report/reporterror.h"

#include <algorithm>

namespace report {
namespace {

// Fails with a ReportError naming the report and the source when no pipeline was linked under the
// layout's pipeline name.
Pipeline &pipelineOf(const ReportLayout &layout, const Pipelines &pipelines)
{
    Pipeline *pipeline = pipelines.value(layout.pipeline);
    if (pipeline == nullptr)
        throw ReportError(QStringLiteral("O relatório '%1' não tem dados: a fonte de dados '%2' não foi ligada a ele.")
                              .arg(layout.name, layout.pipeline));
    return *pipeline;
}

const Element *childReportOf(const Band &band)
{
    const auto found = std::find_if(band.elements.begin(), band.elements.end(),
        [](const Element &element) { return std::holds_alternative<SubReport>(element.content); });
    return found == band.elements.end() ? nullptr : &*found;
}

// A band counts as empty only with no height and no elements; a zero-height band with elements is
// still printed.
bool isEmpty(const Band &band)
{
    return band.height <= 0 && band.elements.empty();
}

} // namespace

Generator::Generator(const ReportLayout &layout, const Pipelines &pipelines, PageFlow &flow, QDate printDate)
    : m_layout(layout)
    , m_pipelines(pipelines)
    , m_flow(flow)
    , m_printDate(printDate)
    , m_pipeline(&pipelineOf(layout, pipelines))
    , m_left(layout.page.marginLeft)
    , m_width(layout.page.usableWidth())
    , m_sums(layout)
{
}

Generator::Generator(const Generator &parent, const ReportLayout &layout, double left, double width)
    : m_layout(layout)
    , m_pipelines(parent.m_pipelines)
    , m_flow(parent.m_flow)
    , m_printDate(parent.m_printDate)
    , m_pipeline(&pipelineOf(layout, parent.m_pipelines))
    , m_left(left)
    , m_width(width)
    , m_sums(layout)
{
}

void Generator::generatePages()
{
    // The hooks capture this, so the generator must outlive every call to open or close on the
    // flow.
    m_flow.startPage = [this] { printPageHead(); };
    m_flow.finishPage = [this] { printPageFoot(); };
    // The first page's head already shows the first row.
    if (m_pipeline->recordCount() > 0)
        moveTo(0);
    m_flow.open();
    walkRows();
    m_flow.close();
}

void Generator::walkRows()
{
    if (m_layout.title)
        printBand(*m_layout.title);
    const int rows = m_pipeline->recordCount();
    for (int row = 0; row < rows; ++row) {
        moveTo(row);
        breakGroups(row);
        m_sums.add(*m_pipeline);
        printBand(m_layout.detail);
    }
    // An empty pipeline prints only the title: no group footers and no summary.
    if (rows == 0)
        return;
    // The pipeline still sits on the last row here, so the last group footers read that row's
    // values.
    closeGroups(0);
    if (m_layout.summary)
        printBand(*m_layout.summary);
}

void Generator::breakGroups(int row)
{
    const int groups = static_cast<int>(m_layout.groups.size());
    // Row 0 opens every group; later rows reopen from the first level whose break value changed.
    const int level = row == 0 ? 0 : brokenLevel();
    if (row > 0 && level < groups) {
        // The footers belong to the rows that end there.
        moveTo(row - 1);
        closeGroups(level);
        moveTo(row);
        // A new page is taken if any reopened group asks for one, unless the page holds nothing
        // but its heads.
        const bool newPage = std::any_of(
            m_layout.groups.begin() + level, m_layout.groups.end(), [](const Group &group) { return group.newPage; });
        if (newPage && !m_flow.freshPage())
            m_flow.newPage();
    }
    openGroups(level);
    // Kept so that the next row's break values can be compared with this row's.
    m_previousBreak = breakValues();
}

int Generator::brokenLevel() const
{
    const std::vector<oradb::Value> current = breakValues();
    // The mismatch index is the first changed level. With groups [region, city], previous [N, A]
    // and current [N, B] it is 1. If nothing changed it equals the group count, so nothing closes
    // or opens.
    const auto mismatch = std::mismatch(current.begin(), current.end(), m_previousBreak.begin());
    return static_cast<int>(mismatch.first - current.begin());
}

void Generator::closeGroups(int downTo)
{
    // Footers close innermost first, down to and including level downTo.
    for (int level = m_openGroups - 1; level >= downTo; --level) {
        printBand(m_layout.groups[level].footer);
        m_openGroups = level;
    }
}

void Generator::openGroups(int from)
{
    for (int level = from; level < static_cast<int>(m_layout.groups.size()); ++level) {
        const Group &group = m_layout.groups[level];
        // Totals that reset on this group restart before its header prints, so the header and its
        // rows start from zero.
        m_sums.restart(group.name);
        if (group.keepTogether)
            keepGroupTogether(level);
        printBand(group.header);
        m_openGroups = level + 1;
    }
}

// A group longer than a whole page is split anyway; moving it would only
// leave a gap.
void Generator::keepGroupTogether(int level)
{
    const double height = groupHeight(level);
    // A new page is taken only when the group does not fit here, this page already has body
    // content, and a fresh page could hold the group whole.
    if (!m_flow.fits(height) && !m_flow.freshPage() && height <= m_flow.roomOfFreshPage())
        m_flow.newPage();
}

// The group's height from the current row on, from the bands' design
// heights: enough to tell whether it fits in what is left of the page.
double Generator::groupHeight(int level)
{
    // The pipeline is moved ahead to count rows and put back on the first row afterwards, so
    // callers see no change of current row.
    const int first = m_row;
    const std::vector<oradb::Value> values = breakValues();
    int rows = 0;
    for (int row = first; row < m_pipeline->recordCount(); ++row, ++rows) {
        moveTo(row);
        const std::vector<oradb::Value> rowValues = breakValues();
        // A row stays in the group while break values for levels 0 through level match the first
        // row's.
        if (!std::equal(rowValues.begin(), rowValues.begin() + level + 1, values.begin()))
            break;
    }
    moveTo(first);
    // Each header and footer from this level down counts once. Example: 5 rows of a 4 mm detail
    // with 6 mm of header and footer give 26 mm.
    double height = rows * m_layout.detail.height;
    for (auto group = m_layout.groups.begin() + level; group != m_layout.groups.end(); ++group)
        height += group->header.height + group->footer.height;
    return height;
}

void Generator::printPageHead()
{
    if (m_layout.pageHeader)
        m_flow.place(layOut(*m_layout.pageHeader), m_left);
    for (int level = 0; level < m_openGroups; ++level) {
        const Group &group = m_layout.groups[level];
        // Only open groups whose header is marked for reprinting repeat it below the page header.
        if (group.reprintHeader)
            m_flow.place(layOut(group.header), m_left);
    }
}

void Generator::printPageFoot()
{
    if (m_layout.pageFooter)
        m_flow.placeAt(layOut(*m_layout.pageFooter), QPointF(m_left, m_flow.bodyBottom()));
}

void Generator::printBand(const Band &band)
{
    if (isEmpty(band))
        return;
    if (const Element *subReport = childReportOf(band)) {
        printBandWithChild(band, *subReport);
        return;
    }
    placeOnPage([&] { return layOut(band); });
}

// A band laid out again on a new page when it does not fit on this one:
// its texts may read the page number.
void Generator::placeOnPage(const std::function<PlacedBand()> &layOutBand)
{
    PlacedBand placed = layOutBand();
    // A band taller than a fresh page is placed anyway on that page, which keeps this from taking
    // new pages forever.
    if (!m_flow.fits(placed.height) && !m_flow.freshPage()) {
        m_flow.newPage();
        // Laid out again because texts such as the page number may read differently on the new
        // page.
        placed = layOutBand();
    }
    m_flow.place(std::move(placed), m_left);
}

// The band's elements above the child report go first; the child's bands
// then flow down the page and onto the next ones; the band's own height
// below the child's frame follows them.
void Generator::printBandWithChild(const Band &band, const Element &subReport)
{
    const Box &frame = subReport.box;
    placeOnPage([&] { return placeBandAbove(band, frame.top, m_width, textContext()); });

    // A child frame with no width stretches from its left edge to the band's right edge.
    const double childWidth = frame.width > 0 ? frame.width : m_width - frame.left;
    Generator child(*this, *std::get<SubReport>(subReport.content).child, m_left + frame.left, childWidth);
    child.walkRows();

    const double below = band.height - frame.top - frame.height;
    // Empty space below the child's frame advances the cursor only if it fits; otherwise it is
    // dropped.
    if (below > 0 && m_flow.fits(below))
        m_flow.place(PlacedBand { below, {} }, m_left);
}

PlacedBand Generator::layOut(const Band &band) const
{
    return placeBand(band, m_width, textContext());
}

TextContext Generator::textContext() const
{
    // Row -1, or a position past the last row, makes data texts print empty.
    const bool onRow = m_row >= 0 && m_row < m_pipeline->recordCount();
    return { m_pipeline, onRow, &m_sums, m_flow.pageNumber(), m_printDate };
}

void Generator::moveTo(int row)
{
    m_row = row;
    m_pipeline->moveTo(row);
}

std::vector<oradb::Value> Generator::breakValues() const
{
    std::vector<oradb::Value> values;
    values.reserve(m_layout.groups.size());
    for (const Group &group : m_layout.groups)
        values.push_back(m_pipeline->field(group.breakField).value());
    return values;
}

} // namespace report

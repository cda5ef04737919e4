/*
 * Runs Report over in-memory pipelines into a PageCache and inspects the generated pages. The
 * tests cover where groups break pages, where bands land, how sums reset, and how empty input,
 * long captions and wide values are laid out. They also cover how a child report prints and keeps
 * its groups together, and how beforePrint, unbound pipelines and a nested print are handled. Most
 * tests build the 100 by 100 layout of smallReport, feed it groupedRows under the pipeline name
 * linhas and copy the cached pages out with generate.
 */
#include "memorypipeline.h"
#include "pagequery.h"

#include "platform/report/devices/pagecache.h"
#include "platform/report/generation/textmetrics.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The tests expect a comma for decimals and a dot for thousands: 1000.25 shows as 1.000,250 and 21
// as 21,000.
const QString kFormat = QStringLiteral("#,0.000;-#,0.000");
const FontSpec kFont { QStringLiteral("Arial"), 8 };

db::FieldDef textField(const char *name)
{
    return { QString::fromLatin1(name), db::FieldType::String };
}

db::FieldDef numberField(const char *name)
{
    return { QString::fromLatin1(name), db::FieldType::Double };
}

// A box gives left, top and width; the header test shows that left is offset by the page's left
// margin.
Element data(const char *field, Box box, TextAlignment alignment = TextAlignment::Left, const QString &format = {})
{
    return { {}, DataText { QString::fromLatin1(field), format }, box, kFont, alignment };
}

Element caption(const QString &name, const QString &text, Box box)
{
    return { name, Label { text }, box, kFont };
}

// An empty reset group gives a total over every row, which is how the summary uses it.
Element total(const char *field, const char *resetGroup, Box box)
{
    return { {}, Sum { QString::fromLatin1(field), kFormat, QString::fromLatin1(resetGroup) }, box, kFont,
        TextAlignment::Right };
}

// A 100 by 100 paper with margins of 10: the page header takes 10, the
// footer the last 10, so the body runs from 20 to 80.
ReportLayout smallReport()
{
    ReportLayout layout;
    layout.name = QStringLiteral("teste");
    layout.pipeline = QStringLiteral("linhas");
    // The paper size, then four margins of 10.
    layout.page = { { 100, 100 }, 10, 10, 10, 10 };
    layout.pageHeader = Band { QStringLiteral("cabecalho"), 10, true, { data("GRUPO", { 0, 0, 50 }) } };
    // Group G breaks on GRUPO and D on DATA; the tests below expect both to start new pages, and
    // only D's header to repeat on the pages it continues onto.
    layout.groups = {
        { QStringLiteral("G"), QStringLiteral("GRUPO"), true, false, false,
            { QStringLiteral("cabecalhoG"), 5, false, { caption({}, QStringLiteral("Grupo"), { 0, 0 }) } },
            { QStringLiteral("rodapeG"), 0, false, {} } },
        { QStringLiteral("D"), QStringLiteral("DATA"), true, true, false,
            { QStringLiteral("cabecalhoD"), 5, false, { data("DATA", { 0, 0, 30 }) } },
            { QStringLiteral("rodapeD"), 5, false, { total("VALOR", "D", { 40, 0, 20 }) } } },
    };
    // Ten high: after the 5 + 5 of both group headers from 20, details start at 30, so a1 to a5
    // fill 30 to 80 and a6 goes to the next page.
    layout.detail = { QStringLiteral("detalhe"), 10, false,
        { data("ITEM", { 0, 0, 30 }), data("VALOR", { 40, 0, 20 }, TextAlignment::Right, kFormat) } };
    layout.summary = Band { QStringLiteral("resumo"), 5, false, { total("VALOR", "", { 40, 0, 20 }) } };
    // The footer band runs from 80, so its page number, 2 below that, sits at 82.
    layout.pageFooter = Band { QStringLiteral("rodape"), 10, false,
        { { {}, SystemVariable { SystemVariable::Kind::PageNumber }, { 70, 2, 10 }, kFont, TextAlignment::Right } } };
    return layout;
}

std::vector<db::FieldDef> rowFields()
{
    return { textField("GRUPO"), textField("DATA"), textField("ITEM"), numberField("VALOR") };
}

std::vector<oradb::Value> row(const char *group, const char *date, const char *item, double value)
{
    return { QString::fromLatin1(group), QString::fromLatin1(date), QString::fromLatin1(item), value };
}

// Group A, date 1: six items of 1 to 6 (five fill page 1); date 2: one of
// 7.5. Group B, date 1: one of 1,000.25.
MemoryPipeline groupedRows()
{
    return { rowFields(),
        { row("A", "1", "a1", 1), row("A", "1", "a2", 2), row("A", "1", "a3", 3), row("A", "1", "a4", 4),
            row("A", "1", "a5", 5), row("A", "1", "a6", 6), row("A", "2", "a7", 7.5), row("B", "1", "b1", 1000.25) } };
}

std::vector<Page> generate(Report &report)
{
    PageCache cache;
    report.print(cache, { QDate(2026, 12, 15), {} });
    std::vector<Page> pages;
    // Copies the pages out because the cache is local to this call.
    for (int i = 0; i < cache.pageCount(); ++i)
        pages.push_back(cache.page(i));
    return pages;
}

std::vector<Page> generate(ReportLayout layout, Pipeline &rows)
{
    Report report(std::move(layout));
    // This name matches smallReport's pipeline.
    report.setPipeline(QStringLiteral("linhas"), rows);
    return generate(report);
}

TEST(Generation, GroupsStartPagesAndTheDateHeaderRepeatsOnItsFollowingPages)
{
    MemoryPipeline rows = groupedRows();
    const std::vector<Page> pages = generate(smallReport(), rows);
    // Four pages: A's date 1 spills onto a second page, and date 2 and group B each start a page.
    ASSERT_EQ(pages.size(), 4u);

    struct Expected {
        const char *pageHeader;
        bool groupHeader;
        const char *dateHeader;
        QStringList items;
    };
    // Pages 2 and 3 repeat the page header and the date header but not the group header.
    const std::vector<Expected> expected = {
        { "A", true, "1", { "a1", "a2", "a3", "a4", "a5" } },
        { "A", false, "1", { "a6" } },
        { "A", false, "2", { "a7" } },
        { "B", true, "1", { "b1" } },
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Page &page = pages[i];
        EXPECT_EQ(page.number, int(i) + 1);
        const QStringList texts = textOf(page);
        EXPECT_EQ(texts.first(), QString::fromLatin1(expected[i].pageHeader));
        EXPECT_EQ(texts.contains(QStringLiteral("Grupo")), expected[i].groupHeader);
        // With the group caption at index 1 the date header comes next; without it, the date
        // header directly follows the page header.
        EXPECT_EQ(texts.at(expected[i].groupHeader ? 2 : 1), QString::fromLatin1(expected[i].dateHeader));
        for (const QString &item : expected[i].items)
            EXPECT_TRUE(texts.contains(item)) << item.toStdString();
        // The footer is the last band, so its page number is the last text.
        const TextItem pageNumber = textsOf(page).back();
        EXPECT_EQ(pageNumber.text, QString::number(i + 1));
        EXPECT_EQ(pageNumber.box.top(), 82) << "page number in the footer";
    }
}

TEST(Generation, BandsStackFromTheTopMarginAtTheirDesignPositions)
{
    MemoryPipeline rows = groupedRows();
    const Page page = generate(smallReport(), rows).front();
    // Left 0 plus the margin gives 10; the height comes from the font's line height, not from the
    // band's 10.
    EXPECT_EQ(textItem(page, QStringLiteral("A")).box, QRectF(10, 10, 50, TextMetrics::lineHeight(kFont)));
    EXPECT_EQ(textItem(page, QStringLiteral("Grupo")).box.topLeft(), QPointF(10, 20));
    EXPECT_EQ(textItem(page, QStringLiteral("1")).box.topLeft(), QPointF(10, 25));
    EXPECT_EQ(textItem(page, QStringLiteral("a1")).box.topLeft(), QPointF(10, 30));
    EXPECT_EQ(textItem(page, QStringLiteral("a5")).box.topLeft(), QPointF(10, 70));
    // a1's value: box left 40 plus margin 10.
    const TextItem value = textItem(page, QStringLiteral("1,000"));
    EXPECT_EQ(value.box.left(), 50);
    EXPECT_EQ(value.box.width(), 20);
    EXPECT_EQ(value.alignment, TextAlignment::Right);
}

TEST(Generation, SumsRestartAtTheirGroupAndTheSummaryCoversEveryRow)
{
    MemoryPipeline rows = groupedRows();
    const std::vector<Page> pages = generate(smallReport(), rows);
    ASSERT_EQ(pages.size(), 4u);
    // Date 1 of group A ends on page 2, so its footer shows 1 + 2 + 3 + 4 + 5 + 6 = 21.
    EXPECT_TRUE(hasText(pages[1], QStringLiteral("21,000"))) << "date 1 of group A: 1 to 6";
    EXPECT_TRUE(hasText(pages[2], QStringLiteral("7,500")));
    const std::vector<TextItem> last = textsOf(pages[3]);
    ASSERT_GE(last.size(), 2u);
    // b1's detail and its date footer both show 1000.25.
    EXPECT_EQ(textOf(pages[3]).filter(QStringLiteral("1.000,250")).size(), 2) << "the row and its date's total";
    // The summary adds both groups: 21 + 7.5 + 1000.25 = 1028.75.
    EXPECT_TRUE(hasText(pages[3], QStringLiteral("1.028,750"))) << "summary";
}

TEST(Generation, AnEmptyPipelineGivesOnePageWithItsHeadAndFoot)
{
    MemoryPipeline rows(rowFields(), {});
    ReportLayout layout = smallReport();
    layout.pageHeader->elements.push_back(caption({}, QStringLiteral("Filtros"), { 0, 5 }));
    const std::vector<Page> pages = generate(std::move(layout), rows);
    ASSERT_EQ(pages.size(), 1u);
    // Only the added caption and the page number appear: the header's GRUPO field, the group
    // bands, the detail and the summary leave no text.
    EXPECT_EQ(textOf(pages[0]), QStringList({ QStringLiteral("Filtros"), QStringLiteral("1") }));
}

TEST(Generation, ALongCaptionWrapsInAGrowingBandAndPushesTheBandsBelowDown)
{
    MemoryPipeline rows(rowFields(), { row("A", "1", "a1", 1) });
    ReportLayout layout = smallReport();
    // About 180 characters, far wider than the 80 mm usable width, so the caption must wrap.
    const QString orders = QStringLiteral("Ordem Produção: ") + QStringLiteral("123456, ").repeated(20) + "999";
    // At (2, 4) in the header, this puts the first line at x 12 and y 14 on the page.
    layout.pageHeader->elements.push_back(caption(QStringLiteral("ordens"), orders, { 2, 4 }));
    layout.pageHeader->elements.push_back(caption({}, QStringLiteral("abaixo"), { 0, 8 }));
    const Page page = generate(std::move(layout), rows).front();

    const double lineHeight = TextMetrics::lineHeight(kFont);
    std::vector<TextItem> lines;
    for (const TextItem &item : textsOf(page)) {
        // Only the wrapped caption's lines start at x 12.
        if (item.box.left() == 12)
            lines.push_back(item);
    }
    ASSERT_GT(lines.size(), 1u);
    QStringList joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The paper's 100 less the right margin of 10 gives 90; the small excess allows for
        // rounding.
        EXPECT_LE(lines[i].box.right(), 90.0005) << "within the usable width";
        EXPECT_DOUBLE_EQ(lines[i].box.top(), 14 + i * lineHeight);
        joined << lines[i].text;
    }
    // Joining the lines with a space rebuilds the text, so breaks fall only at spaces and nothing
    // is lost.
    EXPECT_EQ(joined.join(QLatin1Char(' ')), orders) << "every order stays on the page";
    const double growth = (lines.size() - 1) * lineHeight;
    // abaixo was designed at 8, page 18; it and the Grupo band are pushed down by one line height
    // per extra line.
    EXPECT_DOUBLE_EQ(textItem(page, QStringLiteral("abaixo")).box.top(), 18 + growth);
    EXPECT_DOUBLE_EQ(textItem(page, QStringLiteral("Grupo")).box.top(), 20 + growth);
}

TEST(Generation, NumbersWiderThanTheirBoxGrowLeftAndOtherDataIsCutAtItsBox)
{
    MemoryPipeline rows(rowFields(), { row("A", "1", "uma descrição longa demais para a coluna", 123456789.5) });
    ReportLayout layout = smallReport();
    // A 10 mm item, and a 5 mm value box ending at 40 + 5 + margin 10 = 55 mm.
    layout.detail.elements = { data("ITEM", { 0, 0, 10 }), data("VALOR", { 40, 0, 5 }, TextAlignment::Right, kFormat) };
    const Page page = generate(std::move(layout), rows).front();

    const TextItem number = textItem(page, QStringLiteral("123.456.789,500"));
    EXPECT_DOUBLE_EQ(number.box.right(), 55);
    EXPECT_LT(number.box.left(), 50);
    // Index 3 comes after the page header, the Grupo caption and the date header.
    const TextItem item = textsOf(page).at(3);
    EXPECT_TRUE(QStringLiteral("uma descrição longa demais para a coluna").startsWith(item.text));
    EXPECT_FALSE(item.text.isEmpty());
    // Cut to a non-empty prefix that fits in 10 mm, with the box kept at 10.
    EXPECT_LE(TextMetrics::width(item.text, kFont), 10);
    EXPECT_EQ(item.box.width(), 10);
}

// ---- Child report ---------------------------------------------------------

// Every band of the child is 3 high.
std::shared_ptr<ReportLayout> entriesChild()
{
    auto child = std::make_shared<ReportLayout>();
    child->name = QStringLiteral("entradas");
    child->pipeline = QStringLiteral("entradas");
    child->title = Band { QStringLiteral("titulo"), 3, false, { caption({}, QStringLiteral("Entradas"), { 0, 0 }) } };
    child->groups = { { QStringLiteral("GE"), QStringLiteral("DESC"), false, false, true,
        { QStringLiteral("cabecalhoGE"), 3, false, { data("DESC", { 0, 0 }) } },
        { QStringLiteral("rodapeGE"), 3, false, { total("QTD", "GE", { 40, 0, 20 }) } } } };
    child->detail
        = { QStringLiteral("detalheE"), 3, false, { data("QTD", { 40, 0, 20 }, TextAlignment::Right, kFormat) } };
    child->summary = Band { QStringLiteral("resumoE"), 3, false, { total("QTD", "", { 40, 0, 20 }) } };
    return child;
}

MemoryPipeline entryRows()
{
    return { { textField("DESC"), numberField("QTD") },
        { { QStringLiteral("boi"), 1.0 }, { QStringLiteral("boi"), 2.0 }, { QStringLiteral("vaca"), 4.0 } } };
}

ReportLayout reportWithEntries()
{
    ReportLayout layout = smallReport();
    // A frame at 5 within the group header, which starts at 20, so the child's first band is at
    // 25.
    layout.groups[0].header.elements.push_back(
        { QStringLiteral("sub"), SubReport { entriesChild() }, { 0, 5, 90, 4 } });
    return layout;
}

TEST(Generation, TheChildReportPrintsAllItsRowsInEveryGroupWithItsOwnSums)
{
    MemoryPipeline rows(rowFields(), { row("A", "1", "a1", 1), row("B", "1", "b1", 2) });
    MemoryPipeline entries = entryRows();
    Report report(reportWithEntries());
    report.setPipeline(QStringLiteral("linhas"), rows);
    report.setPipeline(QStringLiteral("entradas"), entries);
    const std::vector<Page> pages = generate(report);
    // Each group starts a page, so two groups give two pages, and each page runs the whole child.
    ASSERT_EQ(pages.size(), 2u);
    for (const Page &page : pages) {
        SCOPED_TRACE(page.number);
        const QStringList texts = textOf(page);
        EXPECT_EQ(texts.count(QStringLiteral("Entradas")), 1);
        const qsizetype boi = texts.indexOf(QStringLiteral("boi"));
        ASSERT_GE(boi, 0);
        // For each DESC group: its header, each QTD, then its total; then the summary over all
        // three rows, 1 + 2 + 4 = 7.
        EXPECT_EQ(
            texts.mid(boi, 8), QStringList({ "boi", "1,000", "2,000", "3,000", "vaca", "4,000", "4,000", "7,000" }))
            << texts.join(QLatin1Char('|')).toStdString();
        // The child's bands follow the group's own text at the frame's top.
        EXPECT_DOUBLE_EQ(textItem(page, QStringLiteral("Entradas")).box.top(), 25);
        // Nine child bands of 3 (title, two headers, three details, two footers and the summary)
        // end at 52, where the date header follows.
        EXPECT_DOUBLE_EQ(textItem(page, QStringLiteral("1")).box.top(), 25 + 3 * 9) << "date header after the child";
    }
}

TEST(Generation, AGroupKeptTogetherMovesToTheNextPageWhenItWouldBeSplit)
{
    MemoryPipeline rows(rowFields(), { row("A", "1", "a1", 1) });
    // vaca now has three rows, so its group needs five bands of 3.
    MemoryPipeline entries({ textField("DESC"), numberField("QTD") },
        { { QStringLiteral("boi"), 1.0 }, { QStringLiteral("boi"), 2.0 }, { QStringLiteral("vaca"), 4.0 },
            { QStringLiteral("vaca"), 5.0 }, { QStringLiteral("vaca"), 6.0 } });
    ReportLayout layout = reportWithEntries();
    // Room for the title and the first description, not for the second.
    layout.groups[0].header.elements.back().box.top = 33;
    Report report(std::move(layout));
    report.setPipeline(QStringLiteral("linhas"), rows);
    report.setPipeline(QStringLiteral("entradas"), entries);
    const std::vector<Page> pages = generate(report);
    ASSERT_GE(pages.size(), 2u);
    // The frame is at 20 + 33 = 53: the title is at 53 and the boi group runs 56 to 68; the vaca
    // group would run 68 to 83, past the body's end at 80, so it moves to page 2 as a whole.
    EXPECT_TRUE(hasText(pages[0], QStringLiteral("boi")));
    EXPECT_FALSE(hasText(pages[0], QStringLiteral("vaca")));
    // After the page header: vaca, its three rows and 4 + 5 + 6 = 15.
    EXPECT_EQ(textOf(pages[1]).mid(1, 5), QStringList({ "vaca", "4,000", "5,000", "6,000", "15,000" }));
}

TEST(Generation, BeforePrintRunsBeforeEveryGeneration)
{
    MemoryPipeline rows = groupedRows();
    Report report(smallReport());
    report.setPipeline(QStringLiteral("linhas"), rows);
    int prints = 0;
    // Runs at each print and edits the report's own layout, so the second print sees a caption
    // numbered 2.
    report.beforePrint = [&] {
        ++prints;
        report.layout().pageHeader->elements.push_back(
            caption({}, QStringLiteral("impressão %1").arg(prints), { 60, 0 }));
    };
    EXPECT_TRUE(hasText(generate(report).front(), QStringLiteral("impressão 1")));
    EXPECT_TRUE(hasText(generate(report).front(), QStringLiteral("impressão 2")));
}

TEST(Generation, APipelineTheLayoutNamesButNobodyBoundIsAnError)
{
    Report report(smallReport());
    PageCache cache;
    // smallReport names the pipeline linhas, but none is bound here.
    EXPECT_THROW(report.print(cache), ReportError);
}

// A viewer lets events through between pages; a second print of the same
// report that arrives meanwhile would move the pipelines under the first.
TEST(Generation, APrintAskedForWhileTheReportPrintsIsRefusedAndTheReportStaysUsable)
{
    MemoryPipeline rows = groupedRows();
    Report report(smallReport());
    report.setPipeline(QStringLiteral("linhas"), rows);
    QStringList refusals;
    Report::PrintOptions options;
    // Called for each generated page while the outer print is still running; each nested print is
    // expected to throw ReportError.
    options.pageGenerated = [&](int) {
        PageCache second;
        try {
            report.print(second);
        } catch (const ReportError &error) {
            refusals << QString::fromUtf8(error.what());
        }
    };
    PageCache cache;
    // print returns the page count; four pages give four refusals.
    EXPECT_EQ(report.print(cache, options), 4);
    ASSERT_EQ(refusals.size(), 4);
    EXPECT_EQ(
        refusals[0], QStringLiteral("O relatório já está sendo gerado. Aguarde o fim da geração e tente novamente."));
    // The refused prints left nothing behind: a later print matches one from a fresh report, with
    // the same pipeline read again from its start.
    EXPECT_EQ(generate(report), generate(smallReport(), rows));
}

} // namespace

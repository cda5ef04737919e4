/*
 * Checks PageCache as the receiver of begin, page and end calls: it keeps the pages, reports each
 * stored index and each status change through its handlers, and is emptied by the next begin. The
 * status starts with one generating message at begin and adds the next one per page, so two pages
 * give three generating messages and then the count.
 */
#include "platform/report/devices/pagecache.h"

#include "testpages.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace report {
namespace {

TEST(PageCache, KeepsThePagesAndTellsTheViewerAsTheyArrive)
{
    const std::vector<Page> pages = test::samplePages();
    PageCache cache;
    std::vector<int> added;
    QStringList statuses;
    cache.setPageAddedHandler([&](int index) { added.push_back(index); });
    cache.setStatusChangedHandler([&](const QString &status) { statuses << status; });

    cache.begin(QStringLiteral("Síntese"));
    EXPECT_FALSE(cache.complete());
    cache.page(pages[0]);
    // Taken before the second page arrives, so the later address check shows that stored pages
    // stay where they are as more are added.
    const Page &first = cache.page(0);
    cache.page(pages[1]);
    cache.end();

    EXPECT_TRUE(cache.complete());
    EXPECT_EQ(cache.documentName(), QStringLiteral("Síntese"));
    ASSERT_EQ(cache.pageCount(), 2);
    EXPECT_EQ(&first, &cache.page(0)) << "a cached page moved while pages were added";
    EXPECT_EQ(cache.page(0), pages[0]);
    EXPECT_EQ(cache.page(1), pages[1]);
    EXPECT_EQ(added, (std::vector<int> { 0, 1 }));
    // One generating message comes from begin and one from each page, then the final count from
    // end.
    EXPECT_EQ(statuses,
        (QStringList { QStringLiteral("Gerando página 1..."), QStringLiteral("Gerando página 2..."),
            QStringLiteral("Gerando página 3..."), QStringLiteral("2 páginas geradas.") }));
    EXPECT_EQ(cache.statusText(), QStringLiteral("2 páginas geradas."));
    // Indexes past either end throw rather than reach outside the stored pages.
    EXPECT_THROW(cache.page(2), std::out_of_range);
    EXPECT_THROW(cache.page(-1), std::out_of_range);
}

TEST(PageCache, AReportShownAgainIsGeneratedAnew)
{
    PageCache cache;
    cache.begin(QStringLiteral("Síntese"));
    cache.page(test::samplePages()[0]);
    cache.end();

    // A second begin under the same name drops the earlier pages and restarts the status.
    cache.begin(QStringLiteral("Síntese"));
    EXPECT_EQ(cache.pageCount(), 0);
    EXPECT_FALSE(cache.complete());
    // Right after begin, the status already names page 1.
    EXPECT_EQ(cache.statusText(), QStringLiteral("Gerando página 1..."));
    cache.page(test::samplePages()[1]);
    cache.end();
    // The final wording differs for exactly one page and for none.
    EXPECT_EQ(cache.statusText(), QStringLiteral("1 página gerada."));
    cache.begin(QStringLiteral("Síntese"));
    cache.end();
    EXPECT_EQ(cache.statusText(), QStringLiteral("Nenhuma página gerada."));
}

} // namespace
} // namespace report

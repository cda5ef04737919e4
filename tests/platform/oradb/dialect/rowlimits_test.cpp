// ROWNUM and the row limiting clause, run on the slaughterhouse fixture (see
// semantics_test.cpp for its rows).
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

// Gives each test its own TestDatabase: gtest builds a new RowLimits object for every TEST_F, so
// SetUp loads the slaughterhouse rows afresh and no statement here sees another test's state.
class RowLimits : public ::testing::Test {
protected:
    // Runs before each test body. It defines the four LOTE rows and the three ORDEM rows that
    // every expected count below is worked from.
    void SetUp() override { defineSlaughterhouseSchema(database); }
    // Constructed with the fixture object, before SetUp runs, so it is ready both for
    // defineSlaughterhouseSchema and for every statement of the test.
    TestDatabase database;
};

// Oracle SQL Language Reference, "ROWNUM Pseudocolumn": a row is numbered
// once it passes the WHERE conditions, before the block groups or sorts;
// a row that fails a condition on ROWNUM takes no number, so ROWNUM > 1 and
// ROWNUM = 2 are never true.
TEST_F(RowLimits, RowNumNumbersRowsAsTheyPassTheWhereClause)
{
    // Worked: with ROWNUM <> 3, rows 1 and 2 pass, then the third takes number 3 and fails, so the
    // fourth is tried as 3 again and the count stays 2. BETWEEN 2 AND 3 fails the first row at 1,
    // so every row is tried as 1, giving 0. With peso IS NOT NULL applied first, only ids 1, 2 and
    // 4 get numbers. The inner query orders 4, 3, 2, 1 and numbers them 1 to 4, so after the outer
    // sort id 1 shows 4. Refusal columns are 1-based: 37 is where ROWNUM starts after WHERE.
    expectAnswers(database,
        {
            { "ROWNUM <= n counts before aggregating", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM <= 2",
                { { "2" } } },
            { "ROWNUM < n", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM < 3", { { "2" } } },
            { "ROWNUM = 1", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM = 1", { { "1" } } },
            { "ROWNUM > 1 is never true", "SELECT id FROM orbex_pcp.lote WHERE ROWNUM > 1", {} },
            { "ROWNUM = 2 is never true", "SELECT id FROM orbex_pcp.lote WHERE ROWNUM = 2", {} },
            { "ROWNUM >= 1 is always true", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM >= 1", { { "4" } } },
            { "ROWNUM <> 3 stops at the third row", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM <> 3",
                { { "2" } } },
            { "the bound on either side, a fraction, BETWEEN",
                "SELECT (SELECT COUNT(*) FROM orbex_pcp.lote WHERE 2 >= ROWNUM), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM <= 2.5), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM BETWEEN 1 AND 3), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM BETWEEN 2 AND 3) FROM DUAL",
                { { "2", "2", "3", "0" } } },
            { "a bound from a bind", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM <= :n", { { "3" } }, nullptr,
                { { "N", "3" } } },
            { "a NULL bound passes nothing", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE ROWNUM <= NULL", { { "0" } } },
            { "the other conditions are applied first",
                "SELECT id FROM orbex_pcp.lote WHERE peso IS NOT NULL AND ROWNUM <= 10 ORDER BY id",
                { { "1" }, { "2" }, { "4" } } },
            { "in the select list, numbered before the block sorts",
                "SELECT ROWNUM, id FROM (SELECT id FROM orbex_pcp.lote ORDER BY id DESC) ORDER BY id",
                { { "4", "1" }, { "3", "2" }, { "2", "3" }, { "1", "4" } } },
            { "top-n of an ordered subquery",
                "SELECT id, ROWNUM FROM (SELECT id FROM orbex_pcp.lote ORDER BY peso DESC NULLS LAST) WHERE ROWNUM <= "
                "2",
                { { "1", "1" }, { "4", "2" } } },
            { "limited before the block sorts",
                "SELECT id FROM (SELECT id FROM orbex_pcp.lote ORDER BY id DESC) WHERE ROWNUM <= 2 ORDER BY id",
                { { "3" }, { "4" } } },
            { "limited before DISTINCT",
                "SELECT DISTINCT ordem FROM (SELECT ordem FROM orbex_pcp.lote ORDER BY id) WHERE ROWNUM <= 2",
                { { "100" } } },
            { "in a join and a correlated subquery",
                "SELECT l.id, (SELECT COUNT(*) FROM orbex_pcp.lote x WHERE x.ordem = o.id AND ROWNUM = 1) "
                "FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE o.id = l.ordem AND ROWNUM <= 3 ORDER BY l.id",
                { { "1", "1" }, { "2", "1" }, { "4", "1" } } },
            { "beside ANSI and (+) joins",
                "SELECT (SELECT COUNT(*) FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o ON o.id = l.ordem "
                "WHERE ROWNUM <= 1), (SELECT COUNT(*) FROM orbex_pcp.lote l, orbex_pcp.ordem o "
                "WHERE o.id(+) = l.ordem AND ROWNUM <= 3) FROM DUAL",
                { { "1", "3" } } },
            { "in each member of a compound query",
                "SELECT COUNT(*) FROM (SELECT id FROM orbex_pcp.lote WHERE ROWNUM <= 1 UNION ALL "
                "SELECT id FROM orbex_pcp.ordem WHERE ROWNUM <= 2)",
                { { "3" } } },
            { "any other condition on ROWNUM is refused", "SELECT id FROM orbex_pcp.lote WHERE ROWNUM <= 2 OR id = 4",
                {},
                "ORA-03001: unimplemented feature: ROWNUM condition other than a bound on it at line 1, column 37" },
            { "a bound that depends on the row is refused", "SELECT id FROM orbex_pcp.lote WHERE ROWNUM <= id", {},
                "ORA-03001: unimplemented feature: ROWNUM condition other than a bound on it at line 1, column 37" },
            { "ROWNUM in a grouped select list is refused", "SELECT ROWNUM, COUNT(*) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: ROWNUM in the select list of a grouped query at line 1, column 8" },
            { "ROWNUM in ORDER BY is refused", "SELECT id FROM orbex_pcp.lote ORDER BY ROWNUM", {},
                "ORA-03001: unimplemented feature: ROWNUM outside a query's select list and WHERE at line 1, column "
                "40" },
        });
}

// Oracle SQL Language Reference, SELECT, "row_limiting_clause": a negative
// offset is 0, a NULL one skips every row; a negative row count is 0, a NULL
// one fetches nothing; fractions are cut.
TEST_F(RowLimits, OffsetAndFetchLimitTheSortedRows)
{
    // Worked on ids 1 to 4: OFFSET 1 skips id 1, and FETCH NEXT 2 keeps 2 and 3. OFFSET -1 counts
    // as 0 and 1.9 is cut to 1, leaving id 1. The union of ids 1 to 4 with ORDEM's 100, 200 and
    // 300, sorted descending, starts 300, 200. The scalar subquery takes id 4, Maminha. The
    // unimplemented-feature errors carry the column of the refused word (46 is PERCENT, 64 is
    // WITH), while the missing-keyword errors carry no position. A column as the count is reported
    // upper-cased as an invalid identifier.
    expectAnswers(database,
        {
            { "OFFSET and FETCH NEXT", "SELECT id FROM orbex_pcp.lote ORDER BY id OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY",
                { { "2" }, { "3" } } },
            { "FETCH FIRST ROW ONLY", "SELECT id FROM orbex_pcp.lote ORDER BY id DESC FETCH FIRST ROW ONLY",
                { { "4" } } },
            { "OFFSET alone", "SELECT id FROM orbex_pcp.lote ORDER BY id OFFSET 3 ROW", { { "4" } } },
            { "a negative offset and a fractional count",
                "SELECT id FROM orbex_pcp.lote ORDER BY id OFFSET -1 ROWS FETCH FIRST 1.9 ROWS ONLY", { { "1" } } },
            { "no rows for a count of 0, a NULL count or a NULL offset",
                "SELECT (SELECT COUNT(*) FROM (SELECT id FROM orbex_pcp.lote FETCH FIRST 0 ROWS ONLY)), "
                "(SELECT COUNT(*) FROM (SELECT id FROM orbex_pcp.lote FETCH FIRST NULL ROWS ONLY)), "
                "(SELECT COUNT(*) FROM (SELECT id FROM orbex_pcp.lote OFFSET NULL ROWS)) FROM DUAL",
                { { "0", "0", "0" } } },
            { "a count from a bind", "SELECT id FROM orbex_pcp.lote ORDER BY id FETCH FIRST :n ROWS ONLY",
                { { "1" }, { "2" } }, nullptr, { { "N", "2" } } },
            { "of a compound query",
                "SELECT id FROM orbex_pcp.lote UNION ALL SELECT id FROM orbex_pcp.ordem ORDER BY 1 DESC "
                "FETCH FIRST 2 ROWS ONLY",
                { { "300" }, { "200" } } },
            { "in a scalar subquery",
                "SELECT (SELECT nome FROM orbex_pcp.lote ORDER BY id DESC FETCH FIRST 1 ROW ONLY) FROM DUAL",
                { { "Maminha" } } },
            { "PERCENT is refused", "SELECT id FROM orbex_pcp.lote FETCH FIRST 50 PERCENT ROWS ONLY", {},
                "ORA-03001: unimplemented feature: FETCH PERCENT at line 1, column 46" },
            { "WITH TIES is refused", "SELECT id FROM orbex_pcp.lote ORDER BY peso FETCH FIRST 1 ROWS WITH TIES", {},
                "ORA-03001: unimplemented feature: FETCH WITH TIES at line 1, column 64" },
            { "FETCH needs FIRST or NEXT", "SELECT id FROM orbex_pcp.lote FETCH 1 ROWS ONLY", {},
                "ORA-00905: missing keyword" },
            { "OFFSET needs ROWS", "SELECT id FROM orbex_pcp.lote OFFSET 1 FETCH FIRST 1 ROWS ONLY", {},
                "ORA-00905: missing keyword" },
            { "a count may not name a column", "SELECT id FROM orbex_pcp.lote FETCH FIRST id ROWS ONLY", {},
                "ORA-00904: \"ID\": invalid identifier" },
        });
}

} // namespace
} // namespace oradb::dialect::test

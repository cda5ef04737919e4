// Analytic functions, nested aggregates and LISTAGG on the slaughterhouse
// fixture (testdatabase.h):
//   LOTE  ID NOME      PESO  DATA                 ORDEM
//         1  Alcatra   10.5  2026-03-01 08:00:00  100
//         2  NULL      2.25  2026-03-31 10:00:00  100
//         3  picanha   NULL  2026-03-31 00:00:00  NULL
//         4  Maminha   7     NULL                 200
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

// Fixture shared by the four tests. gtest builds a new Analytic object for each TEST_F, so each
// test starts from its own TestDatabase and never sees what another test did. Every case of a test
// goes through expectAnswers on that one database, in the order of its table.
class Analytic : public ::testing::Test {
protected:
    // Runs before the test body. The expected rows below are worked out from the four LOTE rows
    // listed above, so changing that data means recomputing every expected answer.
    void SetUp() override { defineSlaughterhouseSchema(database); }

    // Owned by the fixture and destroyed after each test; SetUp and the test body both reach it
    // through this member.
    TestDatabase database;
};

// Oracle SQL Language Reference, "Analytic Functions", "ROW_NUMBER", "RANK",
// "DENSE_RANK", "LAG", "LEAD"
TEST_F(Analytic, AnalyticFunctionsWindowTheRowsAsOracleDoes)
{
    // Expected values follow from the fixture, with NULL as the largest key. Ascending by peso
    // gives id 2 (2.25), 4 (7), 1 (10.5), 3 (NULL), hence ROW_NUMBER 3,1,4,2 by id. SUM OVER
    // (ORDER BY ordem) takes in every peer of the current key: both ordem 100 rows get 10.5 + 2.25
    // = 12.75, and ordem 200 and the NULL row sorted last both get 12.75 + 7 = 19.75, since SUM
    // skips the NULL peso. RANK by ordem gives 1,1,3,4, the tie skipping 2. The ranking subquery
    // keeps ids 3 and 1 because DESC puts the NULL peso first.
    expectAnswers(database,
        {
            { "numbered within each partition",
                "SELECT id, ROW_NUMBER() OVER (PARTITION BY ordem ORDER BY peso) FROM orbex_pcp.lote ORDER BY id",
                { { "1", "2" }, { "2", "1" }, { "3", "1" }, { "4", "1" } } },
            { "NULL sorts as the greatest value in a window",
                "SELECT id, ROW_NUMBER() OVER (ORDER BY peso), ROW_NUMBER() OVER (ORDER BY peso DESC) "
                "FROM orbex_pcp.lote ORDER BY id",
                { { "1", "3", "2" }, { "2", "1", "4" }, { "3", "4", "1" }, { "4", "2", "3" } } },
            { "ties share a rank",
                "SELECT id, RANK() OVER (ORDER BY ordem), DENSE_RANK() OVER (ORDER BY ordem NULLS FIRST) "
                "FROM orbex_pcp.lote ORDER BY id",
                { { "1", "1", "2" }, { "2", "1", "2" }, { "3", "4", "1" }, { "4", "3", "3" } } },
            { "LAG and LEAD with offset and default",
                "SELECT id, LAG(nome) OVER (ORDER BY id), LEAD(nome, 2, '-') OVER (ORDER BY id) "
                "FROM orbex_pcp.lote ORDER BY id",
                { { "1", "NULL", "picanha" }, { "2", "Alcatra", "Maminha" }, { "3", "NULL", "-" },
                    { "4", "picanha", "-" } } },
            { "an ordered window runs to the current row's last peer",
                "SELECT id, SUM(peso) OVER (ORDER BY ordem) FROM orbex_pcp.lote ORDER BY id",
                { { "1", "12.75" }, { "2", "12.75" }, { "3", "19.75" }, { "4", "19.75" } } },
            { "ROWS and RANGE frames",
                "SELECT id, SUM(peso) OVER (ORDER BY id ROWS BETWEEN 1 PRECEDING AND CURRENT ROW), "
                "SUM(peso) OVER (ORDER BY id RANGE BETWEEN CURRENT ROW AND 1 FOLLOWING), "
                "COUNT(*) OVER (ORDER BY id ROWS UNBOUNDED PRECEDING) FROM orbex_pcp.lote ORDER BY id",
                { { "1", "10.5", "12.75", "1" }, { "2", "12.75", "2.25", "2" }, { "3", "2.25", "7", "3" },
                    { "4", "7", "7", "4" } } },
            { "aggregates over a partition and over everything",
                "SELECT id, COUNT(*) OVER (PARTITION BY ordem), MAX(nome) OVER (), AVG(id) OVER () "
                "FROM orbex_pcp.lote ORDER BY id",
                { { "1", "2", "picanha", "2.5" }, { "2", "2", "picanha", "2.5" }, { "3", "1", "picanha", "2.5" },
                    { "4", "1", "picanha", "2.5" } } },
            { "over the groups of a grouped query",
                "SELECT ordem, SUM(peso), SUM(SUM(peso)) OVER () FROM orbex_pcp.lote GROUP BY ordem ORDER BY ordem",
                { { "100", "12.75", "19.75" }, { "200", "7", "19.75" }, { "NULL", "NULL", "19.75" } } },
            { "inside a scalar function",
                "SELECT id, NVL(LAG(peso) OVER (ORDER BY id), 0) FROM orbex_pcp.lote ORDER BY id",
                { { "1", "0" }, { "2", "10.5" }, { "3", "2.25" }, { "4", "0" } } },
            { "in ORDER BY", "SELECT nome FROM orbex_pcp.lote ORDER BY ROW_NUMBER() OVER (ORDER BY id DESC)",
                { { "Maminha" }, { "picanha" }, { "NULL" }, { "Alcatra" } } },
            { "in a scalar subquery", "SELECT (SELECT COUNT(*) OVER () FROM orbex_pcp.lote WHERE id = 1) FROM DUAL",
                { { "1" } } },
            { "the first rows by a ranking",
                "SELECT id FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY peso DESC) rn FROM orbex_pcp.lote) "
                "WHERE rn <= 2 ORDER BY id",
                { { "1" }, { "3" } } },
            { "not in WHERE", "SELECT id FROM orbex_pcp.lote WHERE ROW_NUMBER() OVER (ORDER BY id) = 1", {},
                "ORA-30483: window functions are not allowed here" },
            { "not in GROUP BY", "SELECT COUNT(*) FROM orbex_pcp.lote GROUP BY RANK() OVER (ORDER BY id)", {},
                "ORA-30483: window functions are not allowed here" },
            { "not in HAVING", "SELECT ordem FROM orbex_pcp.lote GROUP BY ordem HAVING COUNT(*) OVER () > 1", {},
                "ORA-30483: window functions are not allowed here" },
            { "not inside an aggregate", "SELECT SUM(ROW_NUMBER() OVER (ORDER BY id)) FROM orbex_pcp.lote", {},
                "ORA-30483: window functions are not allowed here" },
            { "a ranking function needs OVER", "SELECT ROW_NUMBER() FROM orbex_pcp.lote", {},
                "ORA-30484: missing window specification for this function" },
            { "RANK needs an ordered window", "SELECT RANK() OVER (PARTITION BY ordem) FROM orbex_pcp.lote", {},
                "ORA-30485: missing ORDER BY expression in the window specification" },
            { "a RANGE offset measures one sort key",
                "SELECT SUM(peso) OVER (ORDER BY id, ordem RANGE 1 PRECEDING) FROM orbex_pcp.lote", {},
                "ORA-30486: invalid window aggregation group in the window specification" },
            { "a window of a grouped query reads its groups",
                "SELECT ordem, SUM(peso) OVER (ORDER BY id) FROM orbex_pcp.lote GROUP BY ordem", {},
                "ORA-00979: not a GROUP BY expression" },
            { "DISTINCT in a window is not implemented", "SELECT COUNT(DISTINCT ordem) OVER () FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: DISTINCT in an analytic function at line 1, column 8" },
            { "IGNORE NULLS is not implemented", "SELECT LAG(nome) IGNORE NULLS OVER (ORDER BY id) FROM orbex_pcp.lote",
                {}, "ORA-03001: unimplemented feature: IGNORE NULLS at line 1, column 18" },
            { "KEEP is not implemented", "SELECT MAX(nome) KEEP (DENSE_RANK FIRST ORDER BY id) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: KEEP at line 1, column 18" },
            { "FIRST_VALUE is not implemented", "SELECT FIRST_VALUE(nome) OVER (ORDER BY id) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: function FIRST_VALUE at line 1, column 8" },
            { "a RANGE offset over dates is not implemented",
                "SELECT COUNT(*) OVER (ORDER BY data RANGE 1 PRECEDING) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: RANGE offset over a DATE at line 1, column 32" },
        });
}

// Oracle SQL Language Reference, "Aggregate Functions": nested aggregates
TEST_F(Analytic, NestedAggregatesAggregateTheGroups)
{
    // Each outer aggregate runs over one value per ordem group: 100 has count 2 and sum 12.75, 200
    // has count 1 and sum 7, and the NULL group has count 1 and a NULL sum. So MIN(SUM(peso)) is 7
    // with the NULL sum skipped, COUNT(COUNT(*)) is 3 and SUM(COUNT(*)) + 1 is 5. MIN(ordem +
    // COUNT(*)) compares 102 and 201, because the NULL group gives NULL. With WHERE id > 1 only
    // ids 2, 3 and 4 remain, one per group, so the largest count is 1.
    expectAnswers(database,
        {
            { "the largest group", "SELECT MAX(COUNT(*)) FROM orbex_pcp.lote GROUP BY ordem ORDER BY 1", { { "2" } } },
            { "several, a NULL group value left out",
                "SELECT MAX(SUM(peso)), MIN(SUM(peso)), COUNT(COUNT(*)), SUM(COUNT(*)) + 1 "
                "FROM orbex_pcp.lote GROUP BY ordem",
                { { "12.75", "7", "3", "5" } } },
            { "a GROUP BY expression inside the outer aggregate",
                "SELECT MAX(ordem), MIN(ordem + COUNT(*)) FROM orbex_pcp.lote GROUP BY ordem", { { "200", "102" } } },
            { "after WHERE and HAVING",
                "SELECT MAX(COUNT(*)) FROM orbex_pcp.lote WHERE id > 1 GROUP BY ordem HAVING COUNT(*) > 0",
                { { "1" } } },
            { "as a scalar subquery", "SELECT (SELECT MAX(COUNT(*)) FROM orbex_pcp.lote GROUP BY ordem) FROM DUAL",
                { { "2" } } },
            { "needs GROUP BY", "SELECT MAX(COUNT(*)) FROM orbex_pcp.lote", {},
                "ORA-00978: nested group function without GROUP BY" },
            { "shows no group's own value", "SELECT ordem, MAX(COUNT(*)) FROM orbex_pcp.lote GROUP BY ordem", {},
                "ORA-00937: not a single-group group function" },
            { "reads only group values", "SELECT MAX(COUNT(*)), MAX(nome) FROM orbex_pcp.lote GROUP BY ordem", {},
                "ORA-00979: not a GROUP BY expression" },
            { "in HAVING is not implemented",
                "SELECT ordem FROM orbex_pcp.lote GROUP BY ordem HAVING MAX(COUNT(*)) > 1", {},
                "ORA-03001: unimplemented feature: nested group function in HAVING at line 1, column 56" },
            { "nests once", "SELECT MAX(MAX(COUNT(*))) FROM orbex_pcp.lote GROUP BY ordem", {},
                "ORA-00935: group function is nested too deeply" },
        });
}

// Oracle SQL Language Reference, "LISTAGG"
TEST_F(Analytic, ListaggJoinsInTheOrderOfItsGroup)
{
    // The orderings trace from the fixture. Ascending peso is ids 2, 4, 1 and then 3 with its
    // NULL, giving 2413. Descending puts the NULL first, giving 3142. NULLS FIRST on ordem, then
    // id DESC, gives 3, then 2 and 1 from group 100, then 4. The NULL nome and the NULL data are
    // left out of the joined text, so three names and three dates appear. Four rows of 1500
    // characters need 6000 bytes, over the 4000 allowed, so that case raises ORA-01489 instead of
    // returning text.
    expectAnswers(database,
        {
            { "ordered, NULL values left out",
                "SELECT LISTAGG(nome, ', ') WITHIN GROUP (ORDER BY nome) FROM orbex_pcp.lote",
                { { "Alcatra, Maminha, picanha" } } },
            { "NULL keys sort last, first when descending",
                "SELECT LISTAGG(id) WITHIN GROUP (ORDER BY peso), LISTAGG(id) WITHIN GROUP (ORDER BY peso DESC), "
                "LISTAGG(id) WITHIN GROUP (ORDER BY ordem NULLS FIRST, id DESC) FROM orbex_pcp.lote",
                { { "2413", "3142", "3214" } } },
            { "per group",
                "SELECT ordem, LISTAGG(id, '-') WITHIN GROUP (ORDER BY peso DESC) FROM orbex_pcp.lote "
                "GROUP BY ordem ORDER BY ordem",
                { { "100", "1-2" }, { "200", "4" }, { "NULL", "3" } } },
            { "dates in the session's format",
                "SELECT LISTAGG(data, ';') WITHIN GROUP (ORDER BY data) FROM orbex_pcp.lote",
                { { "01/03/2026;31/03/2026;31/03/2026" } } },
            { "no rows give NULL", "SELECT LISTAGG(nome) WITHIN GROUP (ORDER BY id) FROM orbex_pcp.lote WHERE id > 9",
                { { "NULL" } } },
            { "at most 4000 bytes",
                "SELECT LISTAGG(RPAD('x', 1500, 'x')) WITHIN GROUP (ORDER BY id) FROM orbex_pcp.lote", {},
                "ORA-01489: result of string concatenation is too long" },
            { "ON OVERFLOW is not implemented",
                "SELECT LISTAGG(nome, ',' ON OVERFLOW TRUNCATE) WITHIN GROUP (ORDER BY id) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: ON OVERFLOW at line 1, column 26" },
            { "as an analytic function is not implemented",
                "SELECT LISTAGG(nome) WITHIN GROUP (ORDER BY id) OVER () FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: LISTAGG as an analytic function at line 1, column 8" },
        });
}

// Oracle SQL Language Reference, "SELECT": group_by_clause (ROLLUP, CUBE), "GROUPING"
TEST_F(Analytic, RollupAndCubeAddTheSubtotals)
{
    // ROLLUP(ordem) adds one grand-total row after the three groups. Its ordem is NULL, like the
    // group of the NULL ordem, and GROUPING tells them apart with 1 for the total and 0 for the
    // real group. That is why the rows are ordered by column 3 first. ROLLUP(ordem, id) yields 4
    // (ordem, id) groups, 3 ordem groups and 1 total, 8 rows; CUBE adds the 4 groups by id alone,
    // 12 rows. DISTINCT merges the two NULL rows into one, and HAVING GROUPING(ordem) = 1 keeps
    // only the total, whose COUNT(*) covers all 4 rows.
    expectAnswers(database,
        {
            { "ROLLUP adds the grand total",
                "SELECT ordem, SUM(peso), GROUPING(ordem) FROM orbex_pcp.lote GROUP BY ROLLUP (ordem) ORDER BY 3, 1",
                { { "100", "12.75", "0" }, { "200", "7", "0" }, { "NULL", "NULL", "0" }, { "NULL", "19.75", "1" } } },
            { "with a plain term",
                "SELECT ordem, id, COUNT(*) FROM orbex_pcp.lote WHERE ordem IS NOT NULL GROUP BY ordem, ROLLUP(id) "
                "ORDER BY 1, 2",
                { { "100", "1", "1" }, { "100", "2", "1" }, { "100", "NULL", "2" }, { "200", "4", "1" },
                    { "200", "NULL", "1" } } },
            { "each level of a ROLLUP and every combination of a CUBE",
                "SELECT (SELECT COUNT(*) FROM (SELECT COUNT(*) FROM orbex_pcp.lote GROUP BY ROLLUP(ordem, id))), "
                "(SELECT COUNT(*) FROM (SELECT COUNT(*) FROM orbex_pcp.lote GROUP BY CUBE(ordem, id))) FROM DUAL",
                { { "8", "12" } } },
            { "the grand total is one row, also without aggregates",
                "SELECT ordem FROM orbex_pcp.lote GROUP BY ROLLUP(ordem) ORDER BY 1",
                { { "100" }, { "200" }, { "NULL" }, { "NULL" } } },
            { "DISTINCT over every grouping set",
                "SELECT DISTINCT ordem FROM orbex_pcp.lote GROUP BY ROLLUP(ordem) ORDER BY 1",
                { { "100" }, { "200" }, { "NULL" } } },
            { "GROUPING in HAVING",
                "SELECT ordem, COUNT(*) FROM orbex_pcp.lote GROUP BY ROLLUP(ordem) HAVING GROUPING(ordem) = 1",
                { { "NULL", "4" } } },
            { "GROUPING needs ROLLUP or CUBE", "SELECT GROUPING(ordem) FROM orbex_pcp.lote GROUP BY ordem", {},
                "ORA-30481: GROUPING function only supported with GROUP BY CUBE or ROLLUP" },
            { "the select list reads the GROUP BY expressions",
                "SELECT nome, COUNT(*) FROM orbex_pcp.lote GROUP BY ROLLUP(ordem)", {},
                "ORA-00979: not a GROUP BY expression" },
            { "ORDER BY an expression is not implemented",
                "SELECT ordem FROM orbex_pcp.lote GROUP BY ROLLUP(ordem) ORDER BY GROUPING(ordem)", {},
                "ORA-03001: unimplemented feature: ORDER BY an expression of a query with ROLLUP or CUBE at line 1, "
                "column 66" },
            { "GROUPING SETS is not implemented",
                "SELECT ordem, COUNT(*) FROM orbex_pcp.lote GROUP BY GROUPING SETS ((ordem), ())", {},
                "ORA-03001: unimplemented feature: GROUPING SETS at line 1, column 53" },
        });
}

} // namespace
} // namespace oradb::dialect::test

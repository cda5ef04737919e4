// Subquery factoring (WITH), run on the slaughterhouse fixture (see
// semantics_test.cpp for its rows).
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

class SubqueryFactoring : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }
    TestDatabase database;
};

// Oracle SQL Language Reference, SELECT, "subquery_factoring_clause": a
// name is seen by the subqueries after it and by the query it stands
// before, where it hides a table of the same name; a recursive one has a
// column alias list and joins its anchor member and its recursive member
// with UNION ALL.
TEST_F(SubqueryFactoring, NamedSubqueriesAreReadLikeTables)
{
    expectAnswers(database,
        {
            { "one named subquery",
                "WITH pesados AS (SELECT id, peso FROM orbex_pcp.lote WHERE peso > 5) SELECT id FROM pesados ORDER BY "
                "id",
                { { "1" }, { "4" } } },
            { "a column alias list, a later subquery reading an earlier one",
                "WITH a (n) AS (SELECT id FROM orbex_pcp.lote), b AS (SELECT n * 10 m FROM a WHERE n > 2) "
                "SELECT m FROM b ORDER BY m",
                { { "30" }, { "40" } } },
            { "joined to a table",
                "WITH t AS (SELECT ordem, COUNT(*) n FROM orbex_pcp.lote GROUP BY ordem) "
                "SELECT l.id, t.n FROM orbex_pcp.lote l, t WHERE t.ordem = l.ordem ORDER BY l.id",
                { { "1", "2" }, { "2", "2" }, { "4", "1" } } },
            { "in subqueries",
                "SELECT (WITH t AS (SELECT MAX(id) m FROM orbex_pcp.lote) SELECT m FROM t), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE id IN (WITH t AS (SELECT 1 x FROM DUAL) SELECT x FROM t)) "
                "FROM DUAL",
                { { "4", "1" } } },
            { "hiding a table of the same name",
                "WITH lote AS (SELECT 9 id FROM DUAL) SELECT l.id, (SELECT COUNT(*) FROM orbex_pcp.lote) FROM lote l",
                { { "9", "4" } } },
            { "recursive",
                "WITH n (i) AS (SELECT 1 FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < 4) "
                "SELECT SUM(i), COUNT(*) FROM n",
                { { "10", "4" } } },
            { "recursive over dates",
                "WITH d (dia, n) AS (SELECT DATE '2026-03-01', 1 FROM DUAL UNION ALL "
                "SELECT dia + 1, n + 1 FROM d WHERE n < 3) SELECT MAX(dia) FROM d",
                { { "2026-03-03 00:00:00" } } },
            { "recursive without a column alias list",
                "WITH n AS (SELECT 1 i FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < 4) SELECT * FROM n", {},
                "ORA-32039: recursive WITH clause must have column alias list" },
            { "recursive with UNION",
                "WITH n (i) AS (SELECT 1 FROM DUAL UNION SELECT i + 1 FROM n WHERE i < 4) SELECT * FROM n", {},
                "ORA-32040: recursive WITH clause must use a UNION ALL operation" },
            { "a column alias list of another length", "WITH t (a, b) AS (SELECT 1 FROM DUAL) SELECT * FROM t", {},
                "ORA-32038: number of WITH clause column names does not match number of elements in select list" },
            { "SEARCH is refused",
                "WITH n (i) AS (SELECT 1 FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < 4) "
                "SEARCH DEPTH FIRST BY i SET o SELECT * FROM n",
                {}, "ORA-03001: unimplemented feature: SEARCH clause at line 1, column 78" },
            { "a name out of its scope", "SELECT * FROM (WITH t AS (SELECT 1 x FROM DUAL) SELECT x FROM t), t", {},
                "ORA-00942: table or view does not exist" },
        });
}

} // namespace
} // namespace oradb::dialect::test

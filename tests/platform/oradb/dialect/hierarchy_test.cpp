// Hierarchical queries on the slaughterhouse fixture and a tree of cuts,
// inserted out of order so that only ORDER SIBLINGS BY orders siblings:
//   CORTE  ID PAI   NOME
//          1  NULL  Carcaca
//          2  1     Dianteiro
//          3  1     Traseiro
//          4  3     Picanha
//          5  3     Alcatra
//          6  2     Acem
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

// Adds a parent-child table, CORTE, to the slaughterhouse schema. gtest builds a new fixture per
// test, so the tree is created and filled again before each test.
class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared schema is needed as well, because the join case below queries orbex_pcp.lote
        // beside CORTE.
        defineSlaughterhouseSchema(database);
        // PAI is nullable because the root, Carcaca, has no parent, and START WITH pai IS NULL
        // relies on that to find it.
        database.define(
            QStringLiteral("CREATE TABLE ORBEX_PCP.CORTE (ID NUMBER(10) NOT NULL, PAI NUMBER(10), NOME VARCHAR2(30))"));
        // The rows go in as a raw statement through execSqlite, not through the dialect. In SQLite
        // the double-quoted ORBEX_PCP.CORTE is one identifier, dot included.
        database.execSqlite(R"(
            INSERT INTO "ORBEX_PCP.CORTE" VALUES
                (4, 3, 'Picanha'), (3, 1, 'Traseiro'), (6, 2, 'Acem'), (1, NULL, 'Carcaca'), (5, 3, 'Alcatra'),
                (2, 1, 'Dianteiro');
        )");
    }

    // Each test has its own database; the cases within a test share it and only read from it.
    TestDatabase database;
};

// Oracle SQL Language Reference, "Hierarchical Queries", "LEVEL Pseudocolumn"
TEST_F(Hierarchy, ConnectByWalksTheTreeDepthFirst)
{
    // Traced counts: without START WITH, each of the six rows roots its own walk, and a row is
    // listed once per walk that reaches it. Carcaca's walk gives 6, Traseiro's 3, Dianteiro's 2
    // and each leaf 1, for 14 in all. CONNECT_BY_ROOT id = 2 keeps only Dianteiro's walk, hence
    // the paths -2 and -2-6. From the root, LEVEL <= 2 admits only Carcaca, Dianteiro and
    // Traseiro, giving 3. In the NOCYCLE case the added branch would make 1 a child of 4, and that
    // row is left out, so 1 appears once.
    expectAnswers(database,
        {
            { "a row generator", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 4",
                { { "1" }, { "2" }, { "3" }, { "4" } } },
            { "the days of a period",
                "SELECT TO_CHAR(DATE '2026-03-01' + LEVEL - 1, 'DD/MM') dia FROM DUAL CONNECT BY LEVEL <= 3",
                { { "01/03" }, { "02/03" }, { "03/03" } } },
            { "each row under its parent, siblings in order",
                "SELECT LEVEL, nome FROM orbex_pcp.corte START WITH pai IS NULL CONNECT BY PRIOR id = pai "
                "ORDER SIBLINGS BY nome",
                { { "1", "Carcaca" }, { "2", "Dianteiro" }, { "3", "Acem" }, { "2", "Traseiro" }, { "3", "Alcatra" },
                    { "3", "Picanha" } } },
            { "siblings in descending order",
                "SELECT nome FROM orbex_pcp.corte START WITH pai IS NULL CONNECT BY PRIOR id = pai "
                "ORDER SIBLINGS BY nome DESC",
                { { "Carcaca" }, { "Traseiro" }, { "Picanha" }, { "Alcatra" }, { "Dianteiro" }, { "Acem" } } },
            { "WHERE filters rows without pruning their children",
                "SELECT nome FROM orbex_pcp.corte WHERE nome <> 'Traseiro' START WITH id = 1 "
                "CONNECT BY PRIOR id = pai ORDER SIBLINGS BY nome",
                { { "Carcaca" }, { "Dianteiro" }, { "Acem" }, { "Alcatra" }, { "Picanha" } } },
            { "up the tree, PRIOR on the other side",
                "SELECT nome FROM orbex_pcp.corte START WITH id = 4 CONNECT BY id = PRIOR pai",
                { { "Picanha" }, { "Traseiro" }, { "Carcaca" } } },
            { "the path from the root and the root's value",
                "SELECT LEVEL, SYS_CONNECT_BY_PATH(nome, '/'), CONNECT_BY_ROOT nome FROM orbex_pcp.corte "
                "START WITH id = 3 CONNECT BY PRIOR id = pai ORDER SIBLINGS BY nome",
                { { "1", "/Traseiro", "Traseiro" }, { "2", "/Traseiro/Alcatra", "Traseiro" },
                    { "2", "/Traseiro/Picanha", "Traseiro" } } },
            { "the root's value in WHERE",
                "SELECT nome, SYS_CONNECT_BY_PATH(id, '-') FROM orbex_pcp.corte WHERE CONNECT_BY_ROOT id = 2 "
                "CONNECT BY PRIOR id = pai",
                { { "Dianteiro", "-2" }, { "Acem", "-2-6" } } },
            { "the root's value read by a nested aggregate",
                "SELECT MAX(MIN(CONNECT_BY_ROOT nome)) FROM orbex_pcp.corte START WITH pai IS NULL "
                "CONNECT BY PRIOR id = pai GROUP BY LEVEL",
                { { "Carcaca" } } },
            { "CONNECT BY first, limited by LEVEL",
                "SELECT COUNT(*) FROM orbex_pcp.corte CONNECT BY PRIOR id = pai AND LEVEL <= 2 START WITH pai IS NULL",
                { { "3" } } },
            { "without START WITH every row is a root",
                "SELECT COUNT(*) FROM orbex_pcp.corte CONNECT BY PRIOR id = pai", { { "14" } } },
            { "grouped by LEVEL",
                "SELECT LEVEL, COUNT(*) FROM orbex_pcp.corte START WITH pai IS NULL "
                "CONNECT BY PRIOR id = pai GROUP BY LEVEL ORDER BY LEVEL",
                { { "1", "1" }, { "2", "2" }, { "3", "3" } } },
            { "NOCYCLE leaves out the row that closes a loop",
                "SELECT id FROM orbex_pcp.corte START WITH id = 1 "
                "CONNECT BY NOCYCLE PRIOR id = pai OR (PRIOR id = 4 AND id = 1) ORDER SIBLINGS BY id",
                { { "1" }, { "2" }, { "6" }, { "3" }, { "4" }, { "5" } } },
            { "a loop without NOCYCLE",
                "SELECT id FROM orbex_pcp.corte START WITH id = 1 CONNECT BY PRIOR id = pai OR (PRIOR id = 4 AND id = "
                "1)",
                {}, "ORA-01436: CONNECT BY loop in user data" },
            { "LEVEL needs CONNECT BY", "SELECT LEVEL FROM DUAL", {},
                "ORA-01788: CONNECT BY clause required in this query block" },
            { "START WITH needs CONNECT BY", "SELECT id FROM orbex_pcp.corte START WITH id = 1", {},
                "ORA-01788: CONNECT BY clause required in this query block" },
            { "ORDER SIBLINGS BY needs a hierarchy", "SELECT id FROM orbex_pcp.corte ORDER SIBLINGS BY id", {},
                "ORA-30929: ORDER SIBLINGS BY clause not allowed here" },
            { "over a join is not implemented",
                "SELECT c.id FROM orbex_pcp.corte c, orbex_pcp.lote l WHERE l.id = c.id CONNECT BY PRIOR c.id = c.pai",
                {}, "ORA-03001: unimplemented feature: CONNECT BY over a join at line 1, column 72" },
            { "SYS_CONNECT_BY_PATH needs CONNECT BY", "SELECT SYS_CONNECT_BY_PATH(nome, '/') FROM orbex_pcp.corte", {},
                "ORA-01788: CONNECT BY clause required in this query block" },
            { "SYS_CONNECT_BY_PATH in ORDER BY is not implemented",
                "SELECT id FROM orbex_pcp.corte CONNECT BY PRIOR id = pai ORDER BY SYS_CONNECT_BY_PATH(nome, '/')", {},
                "ORA-03001: unimplemented feature: SYS_CONNECT_BY_PATH outside the select list and WHERE at line 1, "
                "column 67" },
        });
}

} // namespace
} // namespace oradb::dialect::test

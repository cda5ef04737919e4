// ANSI joins, run on the slaughterhouse fixture (see semantics_test.cpp for
// its rows).
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

// The cases rely on these fixture rows, as the results show. lote has ids 1 to 4, and ordem has
// ids 100, 200 and 300. Lots 1 and 2 belong to order 100 and lot 4 to order 200, while lot 3 has
// no order and order 300 has no lot. Destino 1 is order 100's destino and the only destino whose
// id equals a lot's id. gtest builds a fresh fixture for each test.
class AnsiJoins : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }
    // Every case in the test runs against this one database, and all of them are SELECTs, so their
    // order does not change the results.
    TestDatabase database;
};

// Oracle SQL Language Reference, SELECT, "join_clause", and "Joins": ON
// conditions see the items joined so far; a column named in USING (or
// shared under NATURAL) is one column, named without a qualifier; a join
// binds tighter than a comma; (+) may not stand in a block with ANSI joins.
TEST_F(AnsiJoins, JoinAsWritten)
{
    // Traced counts: CROSS JOIN pairs 4 lots with 3 orders, giving 12. In the comma case the RIGHT
    // JOIN binds first and gives 4 rows, three matched lots plus order 300, which the comma
    // crosses with 3 orders for 12. Binding the comma first would give 6 + 3 + 1 = 10 instead. In
    // the ON-versus-WHERE case, lots 1 and 2 find no 'Ordem B' order but stay with NULL until
    // WHERE l.id > 2 drops them. The refusals point at column 43, where the FULL JOIN's right item
    // begins, and at column 15, the opening parenthesis.
    expectAnswers(database,
        {
            { "JOIN ... ON",
                "SELECT l.id, o.descricao FROM orbex_pcp.lote l INNER JOIN orbex_pcp.ordem o ON o.id = l.ordem "
                "ORDER BY l.id",
                { { "1", "Ordem A" }, { "2", "Ordem A" }, { "4", "Ordem B" } } },
            { "LEFT OUTER JOIN, a chain of two",
                "SELECT l.id, o.descricao, d.nome FROM orbex_pcp.lote l LEFT OUTER JOIN orbex_pcp.ordem o "
                "ON o.id = l.ordem LEFT JOIN orbex_pec.destino d ON d.id = o.destino ORDER BY l.id",
                { { "1", "Ordem A", "Mercado interno" }, { "2", "Ordem A", "Mercado interno" }, { "3", "NULL", "NULL" },
                    { "4", "Ordem B", "NULL" } } },
            { "a condition in ON joins, one in WHERE filters",
                "SELECT l.id, o.descricao FROM orbex_pcp.lote l LEFT JOIN orbex_pcp.ordem o "
                "ON o.id = l.ordem AND o.descricao = 'Ordem B' WHERE l.id > 2 ORDER BY l.id",
                { { "3", "NULL" }, { "4", "Ordem B" } } },
            { "RIGHT JOIN",
                "SELECT l.id, o.id FROM orbex_pcp.lote l RIGHT JOIN orbex_pcp.ordem o ON o.id = l.ordem "
                "ORDER BY o.id, l.id",
                { { "1", "100" }, { "2", "100" }, { "4", "200" }, { "NULL", "300" } } },
            { "FULL OUTER JOIN",
                "SELECT l.id, o.id FROM orbex_pcp.lote l FULL OUTER JOIN orbex_pcp.ordem o ON o.id = l.ordem "
                "ORDER BY o.id, l.id",
                { { "1", "100" }, { "2", "100" }, { "4", "200" }, { "NULL", "300" }, { "3", "NULL" } } },
            { "CROSS JOIN", "SELECT COUNT(*) FROM orbex_pcp.lote CROSS JOIN orbex_pcp.ordem", { { "12" } } },
            { "a join binds tighter than a comma",
                "SELECT COUNT(*) FROM orbex_pcp.ordem x, orbex_pcp.lote l RIGHT JOIN orbex_pcp.ordem o "
                "ON o.id = l.ordem",
                { { "12" } } },
            { "USING names one column, unqualified",
                "SELECT id, l.nome, d.nome FROM orbex_pcp.lote l JOIN orbex_pec.destino d USING (id)",
                { { "1", "Alcatra", "Mercado interno" } } },
            { "USING in a RIGHT JOIN takes the right item's value",
                "SELECT id, d.nome FROM orbex_pec.destino d RIGHT JOIN orbex_pcp.lote l USING (id) ORDER BY id",
                { { "1", "Mercado interno" }, { "2", "NULL" }, { "3", "NULL" }, { "4", "NULL" } } },
            { "* shows a USING column once, first",
                "SELECT * FROM orbex_pcp.lote l JOIN orbex_pec.destino d USING (id)",
                { { "1", "Alcatra", "10.5", "2026-03-01 08:00:00", "100", "Mercado interno" } } },
            { "NATURAL JOIN on the columns both items have",
                "SELECT codigo_empresa, descricao, dias_validade FROM orbex_pcp.procedencia "
                "NATURAL JOIN orbex_pec.parametros",
                { { "1", "Fazenda Boa Vista", "30" } } },
            { "(+) in WHERE beside an ANSI join",
                "SELECT 1 FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o ON o.id = l.ordem, orbex_pec.destino d "
                "WHERE d.id(+) = o.destino",
                {}, "ORA-25156: old style outer join (+) cannot be used with ANSI joins" },
            { "(+) in ON", "SELECT 1 FROM orbex_pcp.lote l LEFT JOIN orbex_pcp.ordem o ON o.id(+) = l.ordem", {},
                "ORA-25156: old style outer join (+) cannot be used with ANSI joins" },
            { "a USING column qualified", "SELECT l.id FROM orbex_pcp.lote l JOIN orbex_pec.destino d USING (id)", {},
                "ORA-25154: column part of USING clause cannot have qualifier" },
            { "a USING column the left side lacks",
                "SELECT 1 FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o USING (destino)", {},
                "ORA-00904: \"DESTINO\": invalid identifier" },
            { "ON naming an item joined later",
                "SELECT 1 FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o ON o.id = d.id "
                "JOIN orbex_pec.destino d ON d.id = o.destino",
                {}, "ORA-00904: \"D\".\"ID\": invalid identifier" },
            { "a column of both sides of ON",
                "SELECT id FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o ON o.id = l.ordem", {},
                "ORA-00918: column ambiguously defined" },
            { "JOIN without ON or USING", "SELECT 1 FROM orbex_pcp.lote l JOIN orbex_pcp.ordem o", {},
                "ORA-00905: missing keyword" },
            { "FULL JOIN with USING is refused",
                "SELECT id FROM orbex_pcp.lote l FULL JOIN orbex_pec.destino d USING (id)", {},
                "ORA-03001: unimplemented feature: FULL JOIN with USING or NATURAL at line 1, column 43" },
            { "a join in parentheses is refused",
                "SELECT 1 FROM (orbex_pcp.lote l JOIN orbex_pcp.ordem o ON o.id = l.ordem)", {},
                "ORA-03001: unimplemented feature: join in parentheses at line 1, column 15" },
        });
}

} // namespace
} // namespace oradb::dialect::test

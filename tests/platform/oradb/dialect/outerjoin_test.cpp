// Oracle's (+) outer joins, run on the slaughterhouse fixture (see
// semantics_test.cpp for its rows).
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

// One statement and the rows, in order, it must give. None of these cases expects an error.
struct JoinCase {
    const char *what;
    const char *oracle;
    std::vector<Row> expected;
};

class OuterJoins : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }
    TestDatabase database;
};

TEST_F(OuterJoins, KeepEveryRowOfTheInnerTable)
{
    // Worked rows. In the chain, lot 3 has a NULL ordem, so order and destino are NULL. Lot 4's
    // order B has no matching destino, so only nome is NULL. With the constant `(+)` condition,
    // lots 1 and 2 keep their rows with a NULL descricao, because the condition joins rather than
    // filters.
    const JoinCase cases[] = {
        { "a chain written in any FROM order: D(+) = O, O(+) = L",
            "SELECT l.id, o.descricao, d.nome FROM orbex_pec.destino d, orbex_pcp.ordem o, orbex_pcp.lote l "
            "WHERE o.id(+) = l.ordem AND d.id(+) = o.destino ORDER BY l.id",
            { { "1", "Ordem A", "Mercado interno" }, { "2", "Ordem A", "Mercado interno" }, { "3", "NULL", "NULL" },
                { "4", "Ordem B", "NULL" } } },
        { "the marker on the right-hand side",
            "SELECT l.id, o.descricao FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE l.ordem = o.id (+) AND l.id > 2 "
            "ORDER BY 1",
            { { "3", "NULL" }, { "4", "Ordem B" } } },
        { "a condition without (+) on the outer table filters after the join",
            "SELECT l.id FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE o.id(+) = l.ordem AND o.descricao IS NULL",
            { { "3" } } },
        { "a constant condition with (+) belongs to the join",
            "SELECT l.id, o.descricao FROM orbex_pcp.lote l, orbex_pcp.ordem o "
            "WHERE o.id(+) = l.ordem AND o.descricao(+) = 'Ordem B' ORDER BY l.id",
            { { "1", "NULL" }, { "2", "NULL" }, { "3", "NULL" }, { "4", "Ordem B" } } },
        { "a derived table outer-joined",
            "SELECT l.id, t.total FROM orbex_pcp.lote l, (SELECT ordem, COUNT(*) total FROM orbex_pcp.lote GROUP BY "
            "ordem) t "
            "WHERE t.ordem(+) = l.ordem ORDER BY l.id",
            { { "1", "2" }, { "2", "2" }, { "3", "NULL" }, { "4", "1" } } },
        // Oracle Database SQL Language Reference, "Joins", "Outer Joins": since 12c a
        // table may be outer-joined to several others.
        { "one table outer-joined to two others",
            "SELECT l.id, o.descricao FROM orbex_pcp.lote l, orbex_pcp.ordem o, orbex_pec.destino d "
            "WHERE o.id(+) = l.ordem AND o.destino(+) = d.id ORDER BY l.id",
            { { "1", "Ordem A" }, { "2", "Ordem A" }, { "3", "NULL" }, { "4", "NULL" } } },
        { "an inner join beside an outer one",
            "SELECT o.id, d.nome, l.id FROM orbex_pcp.ordem o, orbex_pec.destino d, orbex_pcp.lote l "
            "WHERE l.ordem = o.id AND d.id(+) = o.destino AND l.id <> 2 ORDER BY o.id",
            { { "100", "Mercado interno", "1" }, { "200", "NULL", "4" } } },
    };
    // An OraError from run is not caught here; Google Test reports it as a failure of the test.
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(database.run(QString::fromUtf8(c.oracle)), c.expected) << c.oracle;
    }
}

TEST_F(OuterJoins, EmitPlainEqualityInTheOnClause)
{
    // Only translated, never run. The outer-joined ordem becomes the right side of a LEFT JOIN
    // even though it is written first. The `(+)` equality goes to ON, and the remaining condition
    // stays in WHERE.
    const Translation translation = database.translate(
        QStringLiteral("SELECT l.id FROM orbex_pcp.ordem o, orbex_pcp.lote l WHERE o.id(+) = l.ordem AND l.id = :id"));
    EXPECT_EQ(translation.sql,
        QStringLiteral(
            "SELECT \"L\".\"ID\" AS \"ID\" FROM \"ORBEX_PCP.LOTE\" AS \"L\" LEFT JOIN \"ORBEX_PCP.ORDEM\" AS \"O\" "
            "ON (\"O\".\"ID\" = \"L\".\"ORDEM\") WHERE (\"L\".\"ID\" = :ID)"));
}

// The aliases pr and PR differ only in case. Each column goes to the one table that owns it:
// descricao to procedencia, dias_validade to parametros.
TEST_F(OuterJoins, ResolveTwoTablesUnderOneAliasByTheColumnTheyOwn)
{
    EXPECT_EQ(database.run(QStringLiteral("SELECT pr.descricao, PR.dias_validade FROM orbex_pcp.procedencia pr, "
                                          "ORBEX_PEC.PARAMETROS PR")),
        (std::vector<Row> { { "Fazenda Boa Vista", "30" } }));
    // codigo_empresa is in both tables, so translation must raise ORA-00918, code 918.
    try {
        database.translate(
            QStringLiteral("SELECT pr.codigo_empresa FROM orbex_pcp.procedencia pr, ORBEX_PEC.PARAMETROS PR"));
        ADD_FAILURE() << "a column both tables own must be ambiguous";
    } catch (const OraError &error) {
        EXPECT_EQ(error.code(), 918);
    }
}

TEST_F(OuterJoins, RefuseWhatOracleRefuses)
{
    struct Case {
        const char *oracle;
        int code;
    };
    // Each shape maps to its code: `(+)` on both sides gives 1468. A `(+)` condition under OR or
    // IN gives 1719. Two tables outer-joined to each other give 1416. `(+)` in the select list
    // gives 30563.
    const Case cases[] = {
        { "SELECT 1 FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE l.ordem(+) = o.id(+)", 1468 },
        { "SELECT 1 FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE o.id(+) = l.ordem OR l.id = 1", 1719 },
        { "SELECT 1 FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE o.id(+) IN (1, 2)", 1719 },
        { "SELECT 1 FROM orbex_pcp.lote l, orbex_pcp.ordem o WHERE o.id(+) = l.ordem AND l.id(+) = o.destino", 1416 },
        { "SELECT l.id(+) FROM orbex_pcp.lote l", 30563 },
    };
    for (const Case &c : cases) {
        try {
            database.translate(QString::fromUtf8(c.oracle));
            // Reached only when translate accepted the statement.
            ADD_FAILURE() << "accepted: " << c.oracle;
        } catch (const OraError &error) {
            EXPECT_EQ(error.code(), c.code) << c.oracle << "\n  " << error.what();
        }
    }
}

} // namespace
} // namespace oradb::dialect::test

// Translated statements must leave SQLite free to use its indexes: bare
// columns in joins and comparisons, conversions on the constant side only.
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oradb::dialect::test {
namespace {

// True when any plan line contains `text` anywhere, since plan lines carry more than the index
// name.
bool mentions(const std::vector<std::string> &plan, const std::string &text)
{
    return std::any_of(
        plan.begin(), plan.end(), [&](const std::string &line) { return line.find(text) != std::string::npos; });
}

TEST(QueryPlans, UseIndexesThroughConversionsAndOuterJoins)
{
    TestDatabase database;
    defineSlaughterhouseSchema(database);
    // The indexes are created after the fixture schema, so only these three can appear in the
    // plans below.
    database.define(QStringLiteral("CREATE INDEX orbex_pcp.ix_lote_data ON orbex_pcp.lote (data)"));
    database.define(QStringLiteral("CREATE UNIQUE INDEX orbex_pcp.ix_ordem_id ON orbex_pcp.ordem (id)"));
    database.define(QStringLiteral("CREATE INDEX orbex_pcp.ix_lote_ordem ON orbex_pcp.lote (ordem)"));

    // The date texts must be converted on the constant side; converting data itself would stop
    // SQLite from using ix_lote_data.
    const std::vector<std::string> byDateText = database.queryPlan(
        QStringLiteral("SELECT id FROM orbex_pcp.lote WHERE data BETWEEN '01/03/2026' AND '31/03/2026'"));
    EXPECT_TRUE(mentions(byDateText, "USING INDEX ORBEX_PCP.IX_LOTE_DATA")) << byDateText.front();

    // Same rule for a NUMBER column compared with text: '100' is converted, and ordem stays bare.
    const std::vector<std::string> byNumberText
        = database.queryPlan(QStringLiteral("SELECT id FROM orbex_pcp.lote WHERE ordem = '100'"));
    EXPECT_TRUE(mentions(byNumberText, "USING INDEX ORBEX_PCP.IX_LOTE_ORDEM")) << byNumberText.front();

    // The outer join must still let lote use its date index and ordem be probed by its unique id
    // index.
    const std::vector<std::string> outerJoin
        = database.queryPlan(QStringLiteral("SELECT l.id, o.descricao FROM orbex_pcp.ordem o, orbex_pcp.lote l WHERE "
                                            "o.id(+) = l.ordem AND l.data >= :inicio"));
    EXPECT_TRUE(mentions(outerJoin, "USING INDEX ORBEX_PCP.IX_ORDEM_ID")) << outerJoin.back();
    EXPECT_TRUE(mentions(outerJoin, "USING INDEX ORBEX_PCP.IX_LOTE_DATA")) << outerJoin.front();
}

// The report's DECODE, CASE and comparisons meet operands of one type: what
// SQLite evaluates on every row gains no conversion.
TEST(EmittedSql, ConvertsOnlyOperandsOfAnotherType)
{
    TestDatabase database;
    defineSlaughterhouseSchema(database);
    const char *const statements[] = {
        "SELECT id FROM orbex_pcp.lote WHERE ordem = DECODE(:linha, 0, ordem, :linha)",
        "SELECT DECODE(nome, 'M', 'a', 'D', 'b'), DECODE(NVL(ordem, 0), 1, DECODE(peso, 1, id, ordem), id) "
        "FROM orbex_pcp.lote",
        "SELECT CASE WHEN nome IS NULL THEN 'x' || nome ELSE nome END FROM orbex_pcp.lote "
        "WHERE NVL(nome, 'X') = 'X' AND data BETWEEN :inicio AND :fim",
    };
    for (const char *statement : statements) {
        const std::string sql = database.translate(QString::fromLatin1(statement)).sql.toStdString();
        // Any of these function names anywhere in the emitted SQL counts as a conversion applied
        // on every row.
        for (const char *conversion : { "ora_to_", "ora_date_to_char", "rtrim" })
            EXPECT_EQ(sql.find(conversion), std::string::npos) << sql;
    }
}

} // namespace
} // namespace oradb::dialect::test

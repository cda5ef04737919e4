// CAST, comparisons with ANY, SOME and ALL, and the alternative quoting of
// text literals, run on the slaughterhouse fixture (see semantics_test.cpp
// for its rows).
#include "casetable.h"

namespace oradb::dialect::test {
namespace {

// gtest builds a new fixture for every test, so SetUp defines the slaughterhouse schema on a fresh
// TestDatabase each time, and no test sees another test's data.
class Expressions : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }
    TestDatabase database;
};

// Oracle SQL Language Reference, "CAST": a NUMBER of a scale is rounded to
// it; text too long for the VARCHAR2 or CHAR it is cast to raises ORA-25137;
// text that is no number raises ORA-01722; a DATE and a NUMBER do not
// convert to each other.
TEST_F(Expressions, CastConvertsAsOracleDoes)
{
    // Traced cases: lot 1's peso of 10.5 becomes 11 as INTEGER, and 2.5 becomes 3 as NUMBER(3), so
    // halves round up. -0.004 at scale 2 comes out as 0, not -0. NUMBER(4,1) leaves three digits
    // before the point, so 1234.5 raises ORA-01438. The session's format writes lot 1's date as
    // 01/03/2026 and drops its 08:00, while a DATE result prints as 2026-03-01 08:00:00. CAST(''
    // ...) is NULL because Oracle takes empty text as NULL. The TIMESTAMP error points at column
    // 19, where the type name starts.
    expectAnswers(database,
        {
            { "to NUMBER, rounded to its scale",
                "SELECT CAST('123.456' AS NUMBER(5,2)), CAST(peso AS INTEGER), CAST(' 7 ' AS NUMBER), "
                "CAST(2.5 AS NUMBER(3)), CAST(-0.004 AS NUMBER(3,2)) FROM orbex_pcp.lote WHERE id = 1",
                { { "123.46", "11", "7", "3", "0" } } },
            { "to VARCHAR2, a DATE in the session's format",
                "SELECT CAST(id AS VARCHAR2(5)) || '|', CAST(data AS VARCHAR2(10)), CAST(0.5 AS VARCHAR2(2)) "
                "FROM orbex_pcp.lote WHERE id = 1",
                { { "1|", "01/03/2026", ".5" } } },
            { "to CHAR, filled with blanks and compared blank-padded",
                "SELECT '[' || CAST('ab' AS CHAR(4)) || ']', CAST('a' AS CHAR) || '|', "
                "CASE WHEN CAST('ab' AS CHAR(4)) = 'ab' THEN 1 ELSE 0 END FROM DUAL",
                { { "[ab  ]", "a|", "1" } } },
            { "to DATE, from text in the session's format and from a bind",
                "SELECT CAST('15/03/2026' AS DATE), CAST(data AS DATE), CAST(:d AS DATE) FROM orbex_pcp.lote "
                "WHERE id = 1",
                { { "2026-03-15 00:00:00", "2026-03-01 08:00:00", "2026-03-20 00:00:00" } }, nullptr,
                { { "D", "20/03/2026" } } },
            { "NULL stays NULL",
                "SELECT CAST(NULL AS NUMBER), CAST('' AS VARCHAR2(3)), CAST(nome AS CHAR(9)) "
                "FROM orbex_pcp.lote WHERE id = 2",
                { { "NULL", "NULL", "NULL" } } },
            { "text that is no number", "SELECT CAST('12a' AS NUMBER) FROM DUAL", {}, "ORA-01722: invalid number" },
            { "text too long for a VARCHAR2", "SELECT CAST(nome AS VARCHAR2(3)) FROM orbex_pcp.lote WHERE id = 1", {},
                "ORA-25137: Data value out of range" },
            { "a number too long for a CHAR", "SELECT CAST(12345 AS CHAR(3)) FROM DUAL", {},
                "ORA-25137: Data value out of range" },
            { "a number past the precision", "SELECT CAST(1234.5 AS NUMBER(4,1)) FROM DUAL", {},
                "ORA-01438: value larger than specified precision allowed for this column" },
            { "a DATE to a NUMBER", "SELECT CAST(data AS NUMBER) FROM orbex_pcp.lote", {},
                "ORA-00932: inconsistent datatypes: expected NUMBER got DATE" },
            { "a NUMBER to a DATE", "SELECT CAST(id AS DATE) FROM orbex_pcp.lote", {},
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "a type Oracle has and this dialect does not", "SELECT CAST(id AS TIMESTAMP) FROM orbex_pcp.lote", {},
                "ORA-03001: unimplemented feature: CAST to data type TIMESTAMP at line 1, column 19" },
            { "no type", "SELECT CAST(id AS xyz) FROM orbex_pcp.lote", {}, "ORA-00902: invalid datatype" },
            { "no AS", "SELECT CAST(id VARCHAR2(3)) FROM orbex_pcp.lote", {}, "ORA-00905: missing keyword" },
        });
}

// Only the declared types of the translation's columns are checked, not rows. INTEGER is declared
// as NUMBER(38,0), and a CAST to CHAR(3) is declared as VARCHAR2(3). CAST(nome AS DATE) gives a
// DATE column although lot names are not dates, since the query is only translated here.
TEST_F(Expressions, CastGivesItsResultTheTypeItNames)
{
    const Translation translation = database.translate(
        QStringLiteral("SELECT CAST(peso AS NUMBER(5,2)) a, CAST(id AS INTEGER) b, CAST(id AS VARCHAR2(7)) c, "
                       "CAST(nome AS CHAR(3)) d, CAST(nome AS DATE) e FROM orbex_pcp.lote"));
    // The types are filled in column order, so the list below matches columns a to e. The vector
    // comparison fails on any type out of place or any extra column.
    std::vector<QString> types;
    for (const ResultColumn &column : translation.columns)
        types.push_back(column.type.declared());
    EXPECT_EQ(types,
        (std::vector<QString> { QStringLiteral("NUMBER(5,2)"), QStringLiteral("NUMBER(38,0)"),
            QStringLiteral("VARCHAR2(7)"), QStringLiteral("VARCHAR2(3)"), QStringLiteral("DATE") }));
}

// Oracle SQL Language Reference, "Group Comparison Conditions": ANY (SOME)
// is true when the comparison is true for some member, ALL when it is true
// for every one, so ALL of an empty subquery is true; a member compared
// with NULL leaves the condition unknown unless another member decides it.
TEST_F(Expressions, AnyAndAllCompareWithEveryMember)
{
    // Traced cases: > ANY (5, 8) holds once peso passes the smaller member, and > ALL only once it
    // passes the larger, giving 2 and 1. An unknown comparison is counted neither by the condition
    // nor by its NOT, so with a NULL member only 0 + 2 of the 4 lots are counted. For id <> ALL
    // (1, NULL), only id 1 meets a false comparison, 1 <> 1, so NOT counts 1. Text members are
    // compared as numbers, so id >= ALL ('4', '10') needs an id of at least 10 and none passes,
    // though as text '4' >= '10' would hold.
    expectAnswers(database,
        {
            { "> ANY and > ALL of a list",
                "SELECT (SELECT COUNT(*) FROM orbex_pcp.lote WHERE peso > ANY (5, 8)), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE peso > ALL (5, 8)) FROM DUAL",
                { { "2", "1" } } },
            { "= SOME of a subquery",
                "SELECT id FROM orbex_pcp.lote WHERE ordem = SOME (SELECT id FROM orbex_pcp.ordem "
                "WHERE destino IS NOT NULL) ORDER BY id",
                { { "1" }, { "2" } } },
            { "text members", "SELECT id FROM orbex_pcp.lote WHERE nome = ANY ('Alcatra', 'Maminha') ORDER BY id",
                { { "1" }, { "4" } } },
            { "ALL of an empty subquery is true",
                "SELECT COUNT(*) FROM orbex_pcp.lote WHERE id > ALL (SELECT id FROM orbex_pcp.lote WHERE id > 10)",
                { { "4" } } },
            { "ANY of an empty subquery is false",
                "SELECT COUNT(*) FROM orbex_pcp.lote WHERE NOT (id = ANY (SELECT id FROM orbex_pcp.lote WHERE id > "
                "10))",
                { { "4" } } },
            { "ALL with a NULL member is false or unknown, never true",
                "SELECT (SELECT COUNT(*) FROM orbex_pcp.lote WHERE id > ALL (SELECT peso FROM orbex_pcp.lote "
                "WHERE id IN (2, 3))), "
                "(SELECT COUNT(*) FROM orbex_pcp.lote WHERE NOT (id > ALL (SELECT peso FROM orbex_pcp.lote "
                "WHERE id IN (2, 3)))) FROM DUAL",
                { { "0", "2" } } },
            { "ANY with a NULL member is true or unknown, never false",
                "SELECT COUNT(*) FROM orbex_pcp.lote WHERE NOT (peso < ANY (SELECT peso FROM orbex_pcp.lote "
                "WHERE id IN (3, 4)))",
                { { "0" } } },
            { "a list with NULL", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE NOT (id <> ALL (1, NULL))", { { "1" } } },
            { "a correlated subquery",
                "SELECT o.id FROM orbex_pcp.ordem o WHERE 5 < ALL (SELECT l.peso FROM orbex_pcp.lote l "
                "WHERE l.ordem = o.id) ORDER BY o.id",
                { { "200" }, { "300" } } },
            { "an aggregate compared in HAVING",
                "SELECT ordem FROM orbex_pcp.lote GROUP BY ordem HAVING COUNT(*) > ALL (SELECT 1 FROM DUAL) "
                "OR SUM(peso) = ANY (SELECT peso FROM orbex_pcp.lote WHERE id = 4) ORDER BY ordem",
                { { "100" }, { "200" } } },
            { "numbers against text members, = ALL and <> ANY",
                "SELECT (SELECT COUNT(*) FROM orbex_pcp.lote WHERE id >= ALL (SELECT '4' FROM DUAL UNION ALL "
                "SELECT '10' FROM DUAL)), (SELECT COUNT(*) FROM orbex_pcp.lote "
                "WHERE ordem = ALL (SELECT ordem FROM orbex_pcp.lote WHERE id < 3)), (SELECT COUNT(*) "
                "FROM orbex_pcp.lote WHERE ordem <> ANY (SELECT ordem FROM orbex_pcp.lote WHERE id < 3)) FROM DUAL",
                { { "0", "2", "1" } } },
            { "a subquery of two columns",
                "SELECT id FROM orbex_pcp.lote WHERE id = ANY (SELECT id, nome FROM orbex_pcp.lote)", {},
                "ORA-00913: too many values" },
            { "members of another type", "SELECT id FROM orbex_pcp.lote WHERE data > ALL (1, 2)", {},
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
        });
}

// Oracle SQL Language Reference, "Text Literals": Q'c...c' quotes text with
// a delimiter of the writer's choice, an opening bracket closing with its
// mate; N'...' is national character text.
TEST_F(Expressions, TextLiteralsTakeAlternativeQuotes)
{
    // Traced cases: with [ as the opener, the literal ends only at ] followed by a quote, so
    // q'[a]b]' keeps the first ] and gives a]b. q'{a}b}' gives a}b the same way. A character that
    // is no bracket, such as ! or #, closes itself. Inside these quotes a lone quote needs no
    // doubling, while plain n'it''s' still doubles it. q'[abc' never reaches ]' and fails with
    // ORA-01756, as does a blank chosen as the delimiter.
    expectAnswers(database,
        {
            { "every kind of delimiter",
                "SELECT q'[it's]', q'{a}b}', Q'(x)', q'<y>', q'!z!', q'#a'b#', q'[a]b]' FROM DUAL",
                { { "it's", "a}b", "x", "y", "z", "a'b", "a]b" } } },
            { "national text", "SELECT N'abc', n'it''s', nq'[x'y]' FROM DUAL", { { "abc", "it's", "x'y" } } },
            { "compared as any literal", "SELECT id FROM orbex_pcp.lote WHERE nome = q'[Alcatra]'", { { "1" } } },
            { "not closed", "SELECT q'[abc' FROM DUAL", {}, "ORA-01756: quoted string not properly terminated" },
            { "a blank delimiter", "SELECT q' x ' FROM DUAL", {}, "ORA-01756: quoted string not properly terminated" },
        });
}

} // namespace
} // namespace oradb::dialect::test

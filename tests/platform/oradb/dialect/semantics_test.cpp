// Oracle answers where SQLite, left to itself, answers differently. Each case
// runs a translated statement on the slaughterhouse fixture:
//   LOTE  ID NOME      PESO  DATA                 ORDEM      ORDEM ID  DESCRICAO DESTINO
//         1  Alcatra   10.5  2026-03-01 08:00:00  100              100 Ordem A   1
//         2  NULL      2.25  2026-03-31 10:00:00  100              200 Ordem B   NULL
//         3  picanha   NULL  2026-03-31 00:00:00  NULL             300 Ordem C   2
//         4  Maminha   7     NULL                 200        DESTINO 1 Mercado interno
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

// One statement, the rows Oracle returns for it and the binds it runs with. binds defaults to
// empty, so most cases list only three fields. Nothing here describes an error: any exception
// while running a case counts as a failure.
struct SemanticsCase {
    // Label given to SCOPED_TRACE, so a failure inside a long list of cases names the case it came
    // from.
    const char *what;
    // Oracle SQL read with QString::fromUtf8, so accented literals such as 'produção' reach the
    // translator intact.
    const char *oracle;
    // Every row of the result in order, each value as text. The cases write a NULL as the text
    // NULL, and write a bare date column in YYYY-MM-DD HH24:MI:SS form.
    std::vector<Row> expected;
    // Name and value pairs. The cases write names in upper case and every value as text, dates
    // included, such as INICIO = 2026-03-31 00:00:00.
    Binds binds = {};
};

// Each TEST_F gets a new OracleSemantics object, so session settings changed in one test, such as
// the date language, do not reach the others.
class OracleSemantics : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }

    // Every case runs even after an earlier one fails, because expectRows reports through
    // EXPECT_EQ and ADD_FAILURE rather than ASSERT.
    void check(const std::vector<SemanticsCase> &cases)
    {
        for (const SemanticsCase &c : cases) {
            // Scoped to one loop pass, so the label appears only on failures of this case.
            SCOPED_TRACE(c.what);
            expectRows(QString::fromUtf8(c.oracle), c.expected, c.binds);
        }
    }

    // Compares the whole result, so row order, column count and each value's text must all match.
    // A statement without ORDER BY therefore relies on rows returning in the order listed. Tests
    // that build their statement text call this directly.
    void expectRows(const QString &oracle, const std::vector<Row> &expected, const Binds &binds = {})
    {
        try {
            // The statement is streamed as std::string so the failure message shows which SQL
            // produced the mismatch.
            EXPECT_EQ(database.run(oracle, binds), expected) << oracle.toStdString();
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what() << "\n  " << oracle.toStdString();
        }
    }

    // Constructed before SetUp, which fills it with the slaughterhouse tables.
    TestDatabase database;
};

TEST_F(OracleSemantics, SortsNullsAsTheGreatestValue)
{
    // PESO orders 2.25 (id 2), 7 (id 4), 10.5 (id 1), with id 3's NULL last ascending and first
    // descending. In the union, ids 1 and 2 give Alcatra and NULL and ORDEM 300 gives Ordem C;
    // sorted descending by position 1, the NULL leads. The quoted alias "Nome" must be matched as
    // written in ORDER BY.
    check({
        { "ascending puts NULL last", "SELECT id FROM orbex_pcp.lote ORDER BY peso",
            { { "2" }, { "4" }, { "1" }, { "3" } } },
        { "descending puts NULL first", "SELECT id FROM orbex_pcp.lote ORDER BY peso DESC",
            { { "3" }, { "1" }, { "4" }, { "2" } } },
        { "explicit NULLS FIRST is kept", "SELECT id FROM orbex_pcp.lote ORDER BY peso NULLS FIRST, id",
            { { "3" }, { "2" }, { "4" }, { "1" } } },
        { "by position and by alias in a union",
            "SELECT nome n FROM orbex_pcp.lote WHERE id < 3 UNION ALL SELECT descricao FROM orbex_pcp.ordem WHERE id = "
            "300 "
            "ORDER BY 1 DESC",
            { { "NULL" }, { "Ordem C" }, { "Alcatra" } } },
        { "quoted alias", "SELECT nome \"Nome\" FROM orbex_pcp.lote WHERE id IN (1, 2) ORDER BY \"Nome\"",
            { { "Alcatra" }, { "NULL" } } },
    });
}

TEST_F(OracleSemantics, TreatsTheEmptyStringAsNull)
{
    // Id 2's NULL name does not satisfy nome = '' either, so the count is 0. REPLACE turns Alcatra
    // into '', which IS NULL accepts, so ids 1 and 2 match. SUBSTR from 5 of a three-character
    // text gives '' and so NULL.
    check({
        { "'' equals nothing", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE nome = ''", { { "0" } } },
        { "'' is null", "SELECT NVL('', 'vazio') FROM DUAL", { { "vazio" } } },
        { "a function result '' is null",
            "SELECT id FROM orbex_pcp.lote WHERE REPLACE(nome, 'Alcatra', '') IS NULL ORDER BY id",
            { { "1" }, { "2" } } },
        { "SUBSTR past the end is null", "SELECT NVL(SUBSTR('abc', 5), 'nada') FROM DUAL", { { "nada" } } },
    });
}

TEST_F(OracleSemantics, ConcatenatesSkippingNullsAndWritingNumbersAsOracle)
{
    // Id 2 has a NULL name, so only '-' and the id remain. Numbers lose a leading zero (0.5 as .5)
    // and empty decimals (peso 7 as 7). A date operand goes through the session's default format,
    // here DD/MM/YYYY, which drops the time of day. The result is NULL only when every operand is
    // NULL.
    check({
        { "NULL is skipped", "SELECT nome || '-' || id FROM orbex_pcp.lote WHERE id = 2", { { "-2" } } },
        { "numbers as TO_CHAR writes them",
            "SELECT 'x' || 0.5 || '/' || 5 || '/' || peso FROM orbex_pcp.lote WHERE id = 4", { { "x.5/5/7" } } },
        { "dates in the session's format", "SELECT 'Data: ' || data FROM orbex_pcp.lote WHERE id = 1",
            { { "Data: 01/03/2026" } } },
        { "all NULL gives NULL", "SELECT nome || NULL FROM orbex_pcp.lote WHERE id = 2", { { "NULL" } } },
    });
}

TEST_F(OracleSemantics, DecodeMatchesNullToNull)
{
    // DECODE matches id 2's NULL name to the NULL search value. A simple CASE, whose WHEN NULL
    // compares with =, never matches. Id 3 has a NULL ordem, so DECODE falls to the default 0 and
    // NULLIF gives NULL. In the CASE-type case, a NULL branch beside a DATE yields a DATE in
    // stored form, and a bind comes back as its text 7.
    check({
        { "NULL search value", "SELECT DECODE(nome, NULL, 'sem nome', nome) FROM orbex_pcp.lote ORDER BY id",
            { { "Alcatra" }, { "sem nome" }, { "picanha" }, { "Maminha" } } },
        { "default and number results", "SELECT DECODE(ordem, 100, 1, 200, 2, 0) FROM orbex_pcp.lote ORDER BY id",
            { { "1" }, { "1" }, { "0" }, { "2" } } },
        { "NVL2 and NULLIF", "SELECT NVL2(nome, 'com', 'sem'), NULLIF(ordem, 100) FROM orbex_pcp.lote ORDER BY id",
            { { "com", "NULL" }, { "sem", "NULL" }, { "com", "NULL" }, { "com", "200" } } },
        { "no default gives NULL", "SELECT DECODE(id, 1, 'um') FROM orbex_pcp.lote WHERE id < 3 ORDER BY id",
            { { "um" }, { "NULL" } } },
        { "CASE does not match NULL with =",
            "SELECT CASE nome WHEN NULL THEN 'nulo' ELSE 'outro' END FROM orbex_pcp.lote WHERE id = 2",
            { { "outro" } } },
        { "searched CASE",
            "SELECT CASE WHEN peso > 5 THEN 'pesado' WHEN peso IS NULL THEN '?' ELSE 'leve' END "
            "FROM orbex_pcp.lote ORDER BY id",
            { { "pesado" }, { "leve" }, { "?" }, { "pesado" } } },
        { "CASE results of one type, or of none",
            "SELECT CASE WHEN id = 1 THEN NULL ELSE data END, CASE id WHEN 1 THEN 'a' ELSE nome END, "
            "CASE WHEN id = 2 THEN :b ELSE 'x' END FROM orbex_pcp.lote WHERE id = 2",
            { { "2026-03-31 10:00:00", "NULL", "7" } }, { { "B", "7" } } },
        { "simple CASE of several WHENs without ELSE",
            "SELECT CASE ordem WHEN 100 THEN 'cem' WHEN 200 THEN 'duzentos' END FROM orbex_pcp.lote ORDER BY id",
            { { "cem" }, { "cem" }, { "NULL" }, { "duzentos" } } },
    });
}

// Oracle SQL Reference, DECODE: the expression and every search value are
// converted to the type of the first search value before they are compared.
TEST_F(OracleSemantics, DecodeComparesInTheFirstSearchValuesType)
{
    // Worked: DECODE(1, '01') compares '1' with '01' as text, giving 'other'. Peso 10.5 becomes
    // '10.5', equal to '10.5' but not to '10.50'. DECODE('1', 1) and DECODE(' 7', peso) convert
    // the text to a number, and id 4's peso is 7. '0200' takes the number type of the first search
    // value 100, so it equals 200. DECODE(5, '5', ..., 5.0) matches the text '5' first. A NULL
    // search value matches a NULL whatever type the first one sets.
    check({
        { "a number against a text search value is compared as text",
            "SELECT DECODE(1, '01', 'one', 'other'), DECODE(peso, '10.50', 'a', 'b'), DECODE(peso, '10.5', 'a', 'b') "
            "FROM orbex_pcp.lote WHERE id = 1",
            { { "other", "b", "a" } } },
        { "a text against a number search value is compared as a number",
            "SELECT DECODE('1', 1, 'one', 'other'), DECODE(' 7', peso, 'sete', 'outro') FROM orbex_pcp.lote "
            "WHERE id = 4",
            { { "one", "sete" } } },
        { "a date against a text search value is compared in the session's format",
            "SELECT DECODE(data, '01/03/2026', 'dia 1', 'outro') FROM orbex_pcp.lote WHERE id = 1", { { "dia 1" } } },
        { "later search values take the first one's type",
            "SELECT DECODE('200', 100, 'cem', '0200', 'duzentos'), DECODE(5, '5', 'a', 5.0, 'b', 'c') FROM DUAL",
            { { "duzentos", "a" } } },
        { "NULL matches NULL whatever the first search value",
            "SELECT DECODE(NULL, 1, 'um', NULL, 'nulo'), DECODE(peso, '1', 'um', NULL, 'nulo') FROM orbex_pcp.lote "
            "WHERE id = 3",
            { { "nulo", "nulo" } } },
    });
}

// Oracle SQL Reference, Blank-Padded and Nonpadded Comparison Semantics: two
// CHAR values (text literals, USER) compare as if the shorter were filled
// with blanks to the longer's length; a VARCHAR2 on either side compares as
// it is, and DECODE always compares as it is.
TEST_F(OracleSemantics, ComparesCharValuesBlankPadded)
{
    // Worked: 'a' > 'a\t' holds because 'a' is padded to 'a ' and a blank sorts after a tab. 'ab'
    // > 'a ' holds because b sorts after a blank. USER and a concatenation of literals keep the
    // padded rule, so USER equals 'ORBEX_USER  '. Against the column nome, NVL of it, or RTRIM's
    // result, trailing blanks count, so none of the four conditions holds and the count is 0.
    check({
        { "two literals",
            "SELECT CASE WHEN 'a ' = 'a' THEN 1 ELSE 0 END, CASE WHEN 'a' <> 'a  ' THEN 1 ELSE 0 END, "
            "CASE WHEN 'ab' > 'a ' THEN 1 ELSE 0 END, CASE WHEN 'a' > 'a\t' THEN 1 ELSE 0 END FROM DUAL",
            { { "1", "0", "1", "1" } } },
        { "USER and a concatenation of literals",
            "SELECT COUNT(*) FROM DUAL WHERE USER = 'ORBEX_USER  ' AND 'a' || ' ' = 'a' AND USER || ' ' = USER",
            { { "1" } } },
        { "IN, BETWEEN and a simple CASE",
            "SELECT CASE WHEN 'a ' IN ('b', 'a') THEN 1 ELSE 0 END, CASE WHEN 'a ' NOT IN ('a') THEN 1 ELSE 0 END, "
            "CASE WHEN 'b ' BETWEEN 'a' AND 'b' THEN 1 ELSE 0 END, CASE 'a ' WHEN 'a' THEN 1 ELSE 0 END FROM DUAL",
            { { "1", "0", "1", "1" } } },
        { "a VARCHAR2 on either side compares as it is",
            "SELECT COUNT(*) FROM orbex_pcp.lote WHERE nome = 'Alcatra ' OR 'a ' = NVL(nome, 'a') "
            "OR 'a ' IN (nome, 'b') OR RTRIM('a ') = 'a '",
            { { "0" } } },
        { "DECODE compares as it is", "SELECT DECODE('a ', 'a', 'igual', 'diferente') FROM DUAL", { { "diferente" } } },
    });
}

// Most functions give NULL as soon as one argument is NULL (or ''); REPLACE
// and || read their NULLs instead.
TEST_F(OracleSemantics, GivesNullForANullArgumentUnlessTheFunctionReadsIt)
{
    // Each listed function gets a NULL or '' argument and must give NULL, including for a bind
    // name given no value. LIKE against NULL is neither true nor false. REPLACE differs: a NULL
    // search leaves 'abc' whole, and a NULL replacement deletes the match, giving 'ac'.
    check({
        { "text functions",
            "SELECT UPPER(NULL), LOWER(''), TRIM(NULL), LTRIM('x', NULL), RTRIM(NULL), SUBSTR('abc', NULL), "
            "SUBSTR('abc', 1, NULL), LENGTH(NULL), INSTR('a', NULL), LPAD(NULL, 3), LPAD('a', 3, NULL), "
            "RPAD('a', NULL) FROM DUAL",
            { { "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL" } } },
        { "number functions",
            "SELECT TO_NUMBER(NULL), ROUND(2.5, NULL), TRUNC(NULL, 1), CEIL(NULL), FLOOR(NULL), MOD(NULL, 2), "
            "MOD(7, NULL), 1 / NULL, TO_CHAR(NULL), TO_CHAR(5, NULL) FROM DUAL",
            { { "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL" } } },
        { "a NULL date",
            "SELECT data + 1, data - data, SYSDATE - data, TO_CHAR(data, 'DD'), TRUNC(data), ROUND(data, 'MM'), "
            "TO_DATE(NULL), TO_DATE('01/03/2026', NULL) FROM orbex_pcp.lote WHERE id = 4",
            { { "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL" } } },
        { "an unbound variable",
            "SELECT :n + 1, 1 - :n, TO_DATE(:n, 'DD/MM/YYYY'), ROUND(:n), TRUNC(:n, 1), TO_CHAR(:n, 'DD') FROM DUAL",
            { { "NULL", "NULL", "NULL", "NULL", "NULL", "NULL" } } },
        { "LIKE matches nothing against NULL",
            "SELECT COUNT(*) FROM DUAL WHERE 'a' LIKE NULL OR 'a' NOT LIKE NULL OR NULL LIKE 'a' "
            "OR 'a' LIKE 'a' ESCAPE NULL",
            { { "0" } } },
        { "REPLACE keeps the text for a NULL search and removes it for a NULL replacement",
            "SELECT REPLACE('abc', NULL), REPLACE('abc', 'b', NULL), REPLACE(NULL, 'a', 'b') FROM DUAL",
            { { "abc", "ac", "NULL" } } },
    });
}

TEST_F(OracleSemantics, TakesWordsThatAreNotReservedAsNames)
{
    // sample, level, rownum and some must be read here as plain column aliases, not as the start
    // of a clause or as the pseudocolumn.
    check({
        { "clause and pseudocolumn words as aliases", "SELECT 1 sample, 2 level, 3 rownum, 4 some FROM DUAL",
            { { "1", "2", "3", "4" } } },
    });
}

TEST_F(OracleSemantics, ComputesNumbersAsOracle)
{
    // Worked: id 2 divided by 4 is .5, written without a leading zero. ROUND works on decimal
    // digits, so 2.675 at two places is 2.68, id 2's peso 2.25 at one place is 2.3, and 1250 at -2
    // is 1300. MOD(-7, 3) keeps the dividend's sign, -1. LEAST(peso, '5') converts '5' to a
    // number. Id 3's NULL peso makes both GREATEST and LEAST NULL.
    check({
        { "division is exact", "SELECT 7/2, 6/3, id/4 FROM orbex_pcp.lote WHERE id = 2", { { "3.5", "2", ".5" } } },
        { "ROUND goes half away from zero on decimal digits",
            "SELECT ROUND(2.5), ROUND(-2.5), ROUND(2.675, 2), ROUND(1250, -2), ROUND(peso, 1) FROM orbex_pcp.lote "
            "WHERE id = 2",
            { { "3", "-3", "2.68", "1300", "2.3" } } },
        { "TRUNC", "SELECT TRUNC(2.79), TRUNC(-2.79, 1) FROM DUAL", { { "2", "-2.7" } } },
        { "text converts to a number", "SELECT id FROM orbex_pcp.lote WHERE ordem = '100' ORDER BY id",
            { { "1" }, { "2" } } },
        { "TO_NUMBER", "SELECT TO_NUMBER(' 12.50 ') + 1 FROM DUAL", { { "13.5" } } },
        { "MOD, ABS, CEIL, FLOOR", "SELECT MOD(7, 3), MOD(-7, 3), ABS(-2), CEIL(1.2), FLOOR(-1.2) FROM DUAL",
            { { "1", "-1", "2", "2", "-2" } } },
        { "GREATEST and LEAST are NULL with any NULL argument",
            "SELECT GREATEST(peso, 5), LEAST(peso, '5') FROM orbex_pcp.lote ORDER BY id",
            { { "10.5", "5" }, { "5", "2.25" }, { "NULL", "NULL" }, { "7", "5" } } },
    });
}

TEST_F(OracleSemantics, FormatsNumbersWithFormatModels)
{
    // fm drops padding and the model's trailing 0s force digits, so 10.5 becomes 10.50 and 7
    // becomes 7.00 before REPLACE swaps the point. 123.4 has three integer digits for a model of
    // two, so the field fills with #. Without fm, '9,990' keeps its full width with room for a
    // sign, so 5 is right-aligned after blanks.
    check({
        { "fm90.90 then a decimal comma",
            "SELECT REPLACE(TO_CHAR(peso, 'fm90.90'), '.', ',') FROM orbex_pcp.lote ORDER BY id",
            { { "10,50" }, { "2,25" }, { "NULL" }, { "7,00" } } },
        { "overflow prints #", "SELECT TO_CHAR(123.4, 'fm90.90'), TO_CHAR(5, '9,990') FROM DUAL",
            { { "######", "     5" } } },
        { "TO_CHAR without a model", "SELECT TO_CHAR(0.25), TO_CHAR(peso) FROM orbex_pcp.lote WHERE id = 1",
            { { ".25", "10.5" } } },
    });
}

TEST_F(OracleSemantics, ReadsDateTextWithTheSessionFormat)
{
    // Worked: '31/03/2026' reads as midnight, so id 2 at 10:00 that day falls outside BETWEEN
    // while id 3 at 00:00 is inside. Id 2 minus 30/03 midnight is 1 day 10 hours, 1 + 10/24 =
    // 1.41666…. The bound 17:45 on 31/03 becomes '31/03/2026' through the session format, so
    // TO_DATE gives midnight and matches TRUNC(data) of ids 2 and 3. :DIA - 0.5 is 12 hours
    // earlier, 05:45. Day 31 rounds to the next month. Month pads to the longest English month
    // name. DDD is 060 for 1 March.
    check({
        { "BETWEEN two day texts keeps Oracle's midnight bound",
            "SELECT id FROM orbex_pcp.lote t WHERE t.Data BETWEEN '01/03/2026' AND '31/03/2026' ORDER BY id",
            { { "1" }, { "3" } } },
        { "TO_CHAR and TO_DATE with a model",
            "SELECT TO_CHAR(data, 'DD/MM/YYYY HH24:MI:SS') FROM orbex_pcp.lote WHERE data = TO_DATE('31/03/2026 "
            "10:00', "
            "'DD/MM/YYYY HH24:MI')",
            { { "31/03/2026 10:00:00" } } },
        { "TRUNC of a date and date arithmetic",
            "SELECT TRUNC(data), data + 1, data - TO_DATE('30/03/2026', 'DD/MM/YYYY') FROM orbex_pcp.lote WHERE id = 2",
            { { "2026-03-31 00:00:00", "2026-04-01 10:00:00", "1.41666666666667" } } },
        { "a bound date arrives in stored form", "SELECT id FROM orbex_pcp.lote WHERE data >= :INICIO ORDER BY id",
            { { "2" }, { "3" } }, { { "INICIO", "2026-03-31 00:00:00" } } },
        { "TO_DATE of a bound date goes through the session's format",
            "SELECT id FROM orbex_pcp.lote WHERE TRUNC(data) = TO_DATE(:DIA, 'DD/MM/YYYY') ORDER BY id",
            { { "2" }, { "3" } }, { { "DIA", "2026-03-31 17:45:00" } } },
        { "a bound date in arithmetic and TRUNC",
            "SELECT :DIA + 1, :DIA - 0.5, :DIA - :DIA, TRUNC(:DIA), :N + 1, ROUND(:DIA, 'MM') FROM DUAL",
            { { "2026-04-01 17:45:00", "2026-03-31 05:45:00", "0", "2026-03-31 00:00:00", "3",
                "2026-04-01 00:00:00" } },
            { { "DIA", "2026-03-31 17:45:00" }, { "N", "2" } } },
        { "TO_CHAR month names", "SELECT TO_CHAR(data, 'DD-MON-YYYY Month') FROM orbex_pcp.lote WHERE id = 1",
            { { "01-MAR-2026 March    " } } },
        { "one model for every row", "SELECT TO_CHAR(data, 'DDD fmDay'), TO_CHAR(data) FROM orbex_pcp.lote ORDER BY id",
            { { "060 Sunday", "01/03/2026" }, { "090 Tuesday", "31/03/2026" }, { "090 Tuesday", "31/03/2026" },
                { "NULL", "NULL" } } },
    });
}

TEST_F(OracleSemantics, WritesAndReadsDatesInTheSessionsLanguage)
{
    // Set on the session before check runs any case. Both the names TO_CHAR writes and the texts
    // compared with data are then in Portuguese with DD-MON-YYYY.
    database.session().dateLanguage = DateLanguage::BrazilianPortuguese;
    database.session().dateFormat = QStringLiteral("DD-MON-YYYY");
    // Worked: 1 March 2026 is a Sunday, Domingo, and fm drops the day's leading zero. Dates after
    // 1 February and before 1 April cover ids 1, 2 and 3; id 4 has none. NEXT_DAY from Sunday 1
    // March finds Monday (segunda-feira) on the 2nd and Saturday (Sáb) on the 7th, keeping 08:00.
    check({
        { "names written",
            "SELECT TO_CHAR(data, 'fmDay, DD \"de\" Month'), data || '' FROM orbex_pcp.lote WHERE id = 1",
            { { "Domingo, 1 de Março", "01-MAR-2026" } } },
        { "names read",
            "SELECT COUNT(*) FROM orbex_pcp.lote WHERE data > '01-FEV-2026' AND data < TO_DATE('1 abril 2026', "
            "'DD MONTH YYYY')",
            { { "3" } } },
        { "NEXT_DAY reads a day's name in the session's language",
            "SELECT NEXT_DAY(data, 'segunda-feira'), NEXT_DAY(data, 'Sáb') FROM orbex_pcp.lote WHERE id = 1",
            { { "2026-03-02 08:00:00", "2026-03-07 08:00:00" } } },
    });
}

// Oracle SQL Reference, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, NEXT_DAY and
// EXTRACT (datetime). Lote 1 is dated Sunday 2026-03-01 08:00, lote 2
// Tuesday 2026-03-31 10:00.
TEST_F(OracleSemantics, CountsCalendarMonthsAndDays)
{
    // Worked: 31 January plus one month ends on 28 February, and 28 February, a last day, moves to
    // 31 March. MONTHS_BETWEEN of 31 March and 28 February, both last days, is 1. 1 March 08:00
    // against 1 February is 1, since the day of month matches. Otherwise the remaining days count
    // over 31: 16 February less 1 January is 1 + 15/31 = 1.4838…, and 2 March 12:00 less 1
    // February is 1 + 1.5/31 = 1.0483…. NEXT_DAY 'sunday' from a Sunday goes a full week ahead, to
    // the 8th.
    check({
        { "ADD_MONTHS keeps a month's last day the last day",
            "SELECT ADD_MONTHS(DATE '2026-01-31', 1), ADD_MONTHS(DATE '2026-02-28', 1), ADD_MONTHS(DATE '2024-02-29', "
            "12), ADD_MONTHS(data, -13), ADD_MONTHS('31/01/2026', '1') FROM orbex_pcp.lote WHERE id = 1",
            { { "2026-02-28 00:00:00", "2026-03-31 00:00:00", "2025-02-28 00:00:00", "2025-02-01 08:00:00",
                "2026-02-28 00:00:00" } } },
        { "LAST_DAY keeps the time of day",
            "SELECT LAST_DAY(data), LAST_DAY(DATE '2024-02-10') FROM orbex_pcp.lote WHERE id = 1",
            { { "2026-03-31 08:00:00", "2024-02-29 00:00:00" } } },
        { "MONTHS_BETWEEN is whole for one day of the month or two last days",
            "SELECT MONTHS_BETWEEN(DATE '2026-03-31', DATE '2026-02-28'), MONTHS_BETWEEN(data, DATE '2026-02-01'), "
            "MONTHS_BETWEEN(DATE '2026-01-15', DATE '2026-03-15') FROM orbex_pcp.lote WHERE id = 1",
            { { "1", "1", "-2" } } },
        { "MONTHS_BETWEEN counts the rest in months of 31 days, times of day included",
            "SELECT MONTHS_BETWEEN(DATE '2026-02-16', DATE '2026-01-01'), "
            "MONTHS_BETWEEN(TO_DATE('02/03/2026 12:00', 'DD/MM/YYYY HH24:MI'), DATE '2026-02-01') FROM DUAL",
            { { "1.48387096774194", "1.04838709677419" } } },
        { "NEXT_DAY is after the date, at its time, and reads a day's abbreviation and what follows it",
            "SELECT NEXT_DAY(data, 'sunday'), NEXT_DAY(data, 'MON'), NEXT_DAY(data, 'Wednesday, please') "
            "FROM orbex_pcp.lote WHERE id = 1",
            { { "2026-03-08 08:00:00", "2026-03-02 08:00:00", "2026-03-04 08:00:00" } } },
        { "EXTRACT of a DATE's year, month and day",
            "SELECT EXTRACT(YEAR FROM data), EXTRACT(MONTH FROM data), EXTRACT(DAY FROM data), EXTRACT(day FROM :d) "
            "FROM orbex_pcp.lote WHERE id = 2",
            { { "2026", "3", "31", "9" } }, { { "D", "2026-03-09 00:00:00" } } },
    });
}

// Oracle SQL Reference, ROUND and TRUNC Date Functions: every format model,
// on Thursday 2026-08-20 15:40:45 and, rounded, Saturday 2026-03-07 09:05:09.
TEST_F(OracleSemantics, TruncatesAndRoundsDatesToEveryUnit)
{
    // One row of the table: formats holds synonymous models separated by blanks, each expected to
    // give the same three dates.
    struct Case {
        const char *formats;
        // TRUNC of a, Thursday 2026-08-20 15:40:45.
        const char *truncated;
        // ROUND of a, which lies late in most units and so mostly rounds up; for MONTH the 20th
        // gives 1 September.
        const char *rounded;
        // ROUND of b, Saturday 2026-03-07 09:05:09, which lies early in most units and so mostly
        // rounds down. Q still gives 1 April because 7 March lies in the quarter's last month.
        const char *roundedEarly;
    };
    // clang-format off
    const Case cases[] = {
        { "CC SCC",                          "2001-01-01 00:00:00", "2001-01-01 00:00:00", "2001-01-01 00:00:00" },
        { "SYYYY YYYY YEAR SYEAR YYY YY Y yyyy", "2026-01-01 00:00:00", "2027-01-01 00:00:00", "2026-01-01 00:00:00" },
        { "IYYY IYY IY I",                   "2025-12-29 00:00:00", "2027-01-04 00:00:00", "2025-12-29 00:00:00" },
        { "Q",                               "2026-07-01 00:00:00", "2026-10-01 00:00:00", "2026-04-01 00:00:00" },
        { "MONTH MON MM RM mon",             "2026-08-01 00:00:00", "2026-09-01 00:00:00", "2026-03-01 00:00:00" },
        { "WW",                              "2026-08-20 00:00:00", "2026-08-20 00:00:00", "2026-03-05 00:00:00" },
        { "IW",                              "2026-08-17 00:00:00", "2026-08-24 00:00:00", "2026-03-09 00:00:00" },
        { "W",                               "2026-08-15 00:00:00", "2026-08-22 00:00:00", "2026-03-08 00:00:00" },
        { "DDD DD J",                        "2026-08-20 00:00:00", "2026-08-21 00:00:00", "2026-03-07 00:00:00" },
        { "DAY DY D",                        "2026-08-16 00:00:00", "2026-08-23 00:00:00", "2026-03-08 00:00:00" },
        { "HH HH12 HH24",                    "2026-08-20 15:00:00", "2026-08-20 16:00:00", "2026-03-07 09:00:00" },
        { "MI",                              "2026-08-20 15:40:00", "2026-08-20 15:41:00", "2026-03-07 09:05:00" },
    };
    // clang-format on
    for (const Case &c : cases) {
        // Splits c.formats on blanks and runs one statement per model, so YYY and Y are each
        // checked against the YEAR expectations. Lower-case yyyy and mon check that models are
        // read in any letter case.
        for (const QString &format : QString::fromLatin1(c.formats).split(QLatin1Char(' '))) {
            // arg replaces all three %1 markers with the same model. a and b use an explicit model
            // so they do not depend on the session's date format.
            const QString statement = QStringLiteral(
                "SELECT TRUNC(a, '%1'), ROUND(a, '%1'), ROUND(b, '%1') FROM (SELECT TO_DATE('2026-08-20 15:40:45', "
                "'YYYY-MM-DD HH24:MI:SS') a, TO_DATE('2026-03-07 09:05:09', 'YYYY-MM-DD HH24:MI:SS') b FROM DUAL)")
                                          .arg(format);
            // One row of three values in stored form, with no binds.
            expectRows(statement, { { c.truncated, c.rounded, c.roundedEarly } });
        }
    }
}

// Oracle SQL Reference, INITCAP, CHR, ASCII, SIGN, REMAINDER, INSTR and TRIM.
TEST_F(OracleSemantics, ComputesTextAndNumberFunctionsAsOracle)
{
    // Worked: INITCAP capitalises after '-' and '_', but '2x' keeps its x small because the digit
    // already started the word. ASCII takes the first character, and ASCII(7) reads '7', 55.
    // REMAINDER subtracts n times the rounded quotient: 11/4 = 2.75 rounds to 3, giving -1; 10/4
    // and 14/4 round to even 2 and 4, giving 2 and -2; 34.5/3 = 11.5 rounds to 12, giving -1.5. In
    // 'CORPORATE FLOOR', OR sits at 2, 5 and 14, so from 3 the second is 14 and backward from -3
    // it is 2.
    check({
        { "INITCAP starts every word, words split by what is neither letter nor digit",
            "SELECT INITCAP('o bOI-gordo 2x vaca_brava'), INITCAP(nome) FROM orbex_pcp.lote WHERE id = 3",
            { { "O Boi-Gordo 2x Vaca_Brava", "Picanha" } } },
        { "CHR and ASCII", "SELECT CHR(65) || CHR(231), ASCII('Ação'), ASCII(7), CHR('66') FROM DUAL",
            { { "Aç", "65", "55", "B" } } },
        { "SIGN", "SELECT SIGN(-2.5), SIGN(0), SIGN(peso), SIGN('-3') FROM orbex_pcp.lote WHERE id = 1",
            { { "-1", "0", "1", "-1" } } },
        { "REMAINDER rounds the quotient half to even where MOD takes its floor",
            "SELECT REMAINDER(11, 4), MOD(11, 4), REMAINDER(-11, 4), REMAINDER(11, -4), REMAINDER(10, 4), "
            "REMAINDER(14, 4), REMAINDER(34.5, 3), REMAINDER(7, -1), REMAINDER(NULL, 2) FROM DUAL",
            { { "-1", "3", "1", "-1", "2", "-2", "-1.5", "0", "NULL" } } },
        { "INSTR from a position, backward from a negative one, and the n-th occurrence",
            "SELECT INSTR('CORPORATE FLOOR', 'OR', 3, 2), INSTR('CORPORATE FLOOR', 'OR', -3, 2), INSTR('AAA', 'AA', 1, "
            "2), INSTR('abc', 'b', 0), INSTR('abc', 'c', -1), INSTR('abc', 'x', 9), INSTR('abc', 'b', NULL) FROM DUAL",
            { { "14", "2", "2", "0", "3", "0", "NULL" } } },
        { "TRIM of a character from either side or both",
            "SELECT TRIM(LEADING '0' FROM '00120'), TRIM(TRAILING '0' FROM '00120'), TRIM(BOTH '0' FROM '00120'), "
            "TRIM('0' FROM '00120'), TRIM(0 FROM 1200), TRIM(LEADING 'x' FROM nome) FROM orbex_pcp.lote WHERE id = 1",
            { { "120", "0012", "12", "12", "12", "Alcatra" } } },
        { "TRIM of blanks",
            "SELECT TRIM(LEADING FROM '  a  ') || '|', '|' || TRIM(TRAILING FROM '  a  '), TRIM(BOTH FROM '  a  ') || "
            "'|', TRIM(NULL FROM 'a') FROM DUAL",
            { { "a  |", "|  a", "a|", "NULL" } } },
    });
}

TEST_F(OracleSemantics, ReadsSessionValues)
{
    // SYSDATE is expected as one fixed moment to the second, so the test database must answer it
    // identically on every run. A package function written without parentheses is read as a value,
    // and the blob comes back as a placeholder text rather than its bytes. ROWID of lote 3 reads
    // 3.
    check({
        { "USER and SYSDATE to the second", "SELECT USER, SYSDATE FROM DUAL",
            { { "ORBEX_USER", "2026-03-15 10:20:30" } } },
        { "package function without parentheses",
            "SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA",
            { { "<blob 4>" } } },
        { "ROWID", "SELECT ROWID, id FROM orbex_pcp.lote WHERE id = 3", { { "3", "3" } } },
    });
}

TEST_F(OracleSemantics, MatchesLikeWithCase)
{
    // 'picanha' is stored in lower case, so LIKE 'P%' finds none while Upper of the quoted column
    // does. In the C++ literal, '\\' is one backslash, the escape that makes _ match only itself.
    check({
        { "LIKE is case-sensitive", "SELECT COUNT(*) FROM orbex_pcp.lote WHERE nome LIKE 'P%'", { { "0" } } },
        { "Upper of a quoted column",
            "SELECT \"Nome\" FROM (SELECT nome \"Nome\" FROM orbex_pcp.lote) WHERE Upper(\"Nome\") LIKE '%PICA%'",
            { { "picanha" } } },
        { "Upper and Lower reach accented letters", "SELECT Upper('produção'), Lower('AÇÃO') FROM DUAL",
            { { "PRODUÇÃO", "ação" } } },
        { "underscore and escape",
            "SELECT COUNT(*) FROM DUAL WHERE 'a_b' LIKE 'a\\_b' ESCAPE '\\' AND 'axb' NOT LIKE 'a\\_b' ESCAPE '\\'",
            { { "1" } } },
    });
}

TEST_F(OracleSemantics, BindsOneValueToEveryOccurrenceOfAName)
{
    // ORDEM = 200 feeds both :ordem and :Ordem: ordem = 200 picks id 4, and id * 100 = 200 picks
    // id 2.
    check({
        { "repeated in other letter case",
            "SELECT id FROM orbex_pcp.lote WHERE ordem = :ordem OR id * 100 = :Ordem ORDER BY id", { { "2" }, { "4" } },
            { { "ORDEM", "200" } } },
    });
    // Only translates. parameters lists each name once, upper-cased, in order of first appearance,
    // so :b, :A, :B, :a give B then A.
    EXPECT_EQ(database.translate(QStringLiteral("SELECT 1 FROM DUAL WHERE :b = 1 AND :A = :B AND :a = 2")).parameters,
        (std::vector<QString> { QStringLiteral("B"), QStringLiteral("A") }));
}

TEST_F(OracleSemantics, QueriesWithSubqueriesGroupsAndSets)
{
    check({
        { "aggregates per group",
            "SELECT ordem, COUNT(*), SUM(peso), COUNT(peso), MAX(data) FROM orbex_pcp.lote "
            "GROUP BY ordem ORDER BY ordem",
            { { "100", "2", "12.75", "2", "2026-03-31 10:00:00" }, { "200", "1", "7", "1", "NULL" },
                { "NULL", "1", "NULL", "0", "2026-03-31 00:00:00" } } },
        { "correlated EXISTS",
            "SELECT id FROM orbex_pcp.lote l WHERE EXISTS (SELECT 1 FROM orbex_pcp.ordem o "
            "WHERE o.id = l.ordem AND o.destino IS NOT NULL) ORDER BY id",
            { { "1" }, { "2" } } },
        { "parenthesised value IN a grouped subquery",
            "SELECT id FROM orbex_pcp.lote op WHERE (op.ordem) IN (SELECT o.id FROM orbex_pcp.ordem o GROUP BY o.id) "
            "ORDER BY id",
            { { "1" }, { "2" }, { "4" } } },
        { "scalar subqueries of one row or none",
            "SELECT l.id, (SELECT o.descricao FROM orbex_pcp.ordem o WHERE o.id = l.ordem), "
            "(SELECT MAX(o.id) FROM orbex_pcp.ordem o WHERE o.destino = 5) FROM orbex_pcp.lote l WHERE l.id IN (1, 3) "
            "ORDER BY 1",
            { { "1", "Ordem A", "NULL" }, { "3", "NULL", "NULL" } } },
        { "NOT IN",
            "SELECT id FROM orbex_pcp.ordem WHERE id NOT IN (SELECT ordem FROM orbex_pcp.lote WHERE ordem IS NOT NULL)",
            { { "300" } } },
        { "GROUP BY a column listed twice, once qualified",
            "SELECT ordem, COUNT(*) FROM orbex_pcp.lote l GROUP BY ordem, l.ordem ORDER BY ordem",
            { { "100", "2" }, { "200", "1" }, { "NULL", "1" } } },
        { "GROUP BY an expression, SUM(1), DISTINCT",
            "SELECT DISTINCT SUBSTR(descricao, 1, 5), SUM(1) FROM orbex_pcp.ordem "
            "GROUP BY SUBSTR(descricao, 1, 5)",
            { { "Ordem", "3" } } },
        { "derived table with star", "SELECT T.*  FROM (SELECT id, nome FROM orbex_pcp.lote WHERE id = 1) T",
            { { "1", "Alcatra" } } },
        { "comments anywhere",
            "SELECT /*PRG#8896 */ id -- o lote\nFROM orbex_pcp.lote\n/* Clausula WHERE */\nWHERE id = 4", { { "4" } } },
    });
}

TEST_F(OracleSemantics, NamesFromItemsByAliasTableOrSchemaAndTable)
{
    // Column and star can be qualified by schema and table together. o.* expands to ORDEM's three
    // columns in table order, with lote 4 joining ordem 200.
    check({
        { "schema and table qualify a column",
            "SELECT orbex_pcp.lote.nome FROM orbex_pcp.lote WHERE orbex_pcp.lote.id = 1", { { "Alcatra" } } },
        { "schema and table qualify a star", "SELECT orbex_pcp.ordem.* FROM orbex_pcp.ordem WHERE id = 100",
            { { "100", "Ordem A", "1" } } },
        { "an alias qualifies a star beside another table",
            "SELECT o.*, l.id FROM orbex_pcp.ordem o, orbex_pcp.lote l WHERE l.id = 4 AND o.id = l.ordem",
            { { "200", "Ordem B", "NULL", "4" } } },
    });
}

// Translates without running and checks each column's name and Oracle type. An unaliased name is
// the expression upper-cased with blanks removed, as in CASEWHENID=1THENDATAEND; a quoted alias
// stays as written, and a bare one is upper-cased. LOTE's columns carry sized types, while SUM,
// the window count and 7/2 give unsized NUMBER.
TEST(ResultColumns, AreNamedAndTypedAsOracleDescribesThem)
{
    TestDatabase database;
    defineSlaughterhouseSchema(database);
    // OVER_ALL is an alias of COUNT(*), not a window clause. GROUP BY lists every plain column so
    // the aggregates can stand beside them.
    const Translation translation = database.translate(QString::fromUtf8(
        "SELECT id, l.peso, nome AS \"Ordem de Produção\", data dt, SYSDATE, COUNT(*) OVER_ALL, SUM(peso), nome || "
        "'x', "
        "NVL(data, SYSDATE), DECODE(id, 1, 10, 'b'), DECODE(id, 1, NULL, 2), DECODE(id, 1, 'a', 'bbb'), MAX(data), "
        "TO_CHAR(peso), "
        "CASE WHEN id = 1 THEN data END, ROWID, 7/2 FROM orbex_pcp.lote l GROUP BY id, l.peso, nome, data, ROWID"));
    // DECODE takes its type from the first result: a number makes NUMBER, a NULL first result
    // gives unsized VARCHAR2, and two text literals give VARCHAR2(3), the length of 'bbb'.
    const std::vector<ResultColumn> expected = {
        { QStringLiteral("ID"), OracleType::number(10, 0) },
        { QStringLiteral("PESO"), OracleType::number(12, 3) },
        { QString::fromUtf8("Ordem de Produção"), OracleType::varchar2(30) },
        { QStringLiteral("DT"), OracleType::date() },
        { QStringLiteral("SYSDATE"), OracleType::date() },
        { QStringLiteral("OVER_ALL"), OracleType::number() },
        { QStringLiteral("SUM(PESO)"), OracleType::number() },
        { QStringLiteral("NOME||'X'"), OracleType::varchar2() },
        { QStringLiteral("NVL(DATA,SYSDATE)"), OracleType::date() },
        { QStringLiteral("DECODE(ID,1,10,'B')"), OracleType::number() },
        { QStringLiteral("DECODE(ID,1,NULL,2)"), OracleType::varchar2() },
        { QStringLiteral("DECODE(ID,1,'A','BBB')"), OracleType::varchar2(3) },
        { QStringLiteral("MAX(DATA)"), OracleType::date() },
        { QStringLiteral("TO_CHAR(PESO)"), OracleType::varchar2() },
        { QStringLiteral("CASEWHENID=1THENDATAEND"), OracleType::date() },
        { QStringLiteral("ROWID"), OracleType::varchar2(18) },
        { QStringLiteral("7/2"), OracleType::number() },
    };
    // ASSERT ends the test on a count mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(translation.columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // i is streamed so a name mismatch shows the column's position.
        EXPECT_EQ(translation.columns[i].name, expected[i].name) << i;
        EXPECT_EQ(translation.columns[i].type, expected[i].type) << translation.columns[i].name.toStdString();
    }
}

TEST(ResultColumns, OfBuiltinsFollowOraclesTypeRules)
{
    TestDatabase database;
    defineSlaughterhouseSchema(database);
    // One expression and the type its lone result column must have.
    struct Case {
        const char *expression;
        OracleType type;
    };
    // Worked rules: UPPER, MIN, NULLIF, TRIM and INITCAP keep nome's VARCHAR2(30), while GREATEST
    // and NVL2 keep peso's NUMBER(12,3). SUBSTR and LPAD of a number or a date give unsized
    // VARCHAR2. A bind in first place makes GREATEST and COALESCE VARCHAR2. NVL2 with a NULL
    // second argument takes its length from 'abc'.
    const Case cases[] = {
        { "UPPER(nome)", OracleType::varchar2(30) },
        { "SUBSTR(peso, 1)", OracleType::varchar2() },
        { "LPAD(data, 12)", OracleType::varchar2() },
        { "LENGTH(nome)", OracleType::number() },
        { "TO_NUMBER(nome)", OracleType::number() },
        { "ABS(peso)", OracleType::number() },
        { "TO_DATE(nome)", OracleType::date() },
        { "ROUND(data)", OracleType::date() },
        { "TRUNC(peso, 1)", OracleType::number() },
        { "ROUND(:b)", OracleType::number() },
        { "MIN(nome)", OracleType::varchar2(30) },
        { "MAX(peso)", OracleType::number() },
        { "COUNT(data)", OracleType::number() },
        { "AVG(peso)", OracleType::number() },
        { "NULLIF(nome, 'x')", OracleType::varchar2(30) },
        { "GREATEST(peso, 1)", OracleType::number(12, 3) },
        { "LEAST(data, SYSDATE)", OracleType::date() },
        { "NVL2(nome, peso, id)", OracleType::number(12, 3) },
        { "NVL2(id, NULL, 'abc')", OracleType::varchar2(3) },
        { "COALESCE(NULL, nome, 'x')", OracleType::varchar2(30) },
        { "COALESCE(:b, :c)", OracleType::varchar2() },
        { "GREATEST(:b, 2)", OracleType::varchar2() },
        { "ADD_MONTHS(data, 1)", OracleType::date() },
        { "NEXT_DAY(nome, 'MON')", OracleType::date() },
        { "MONTHS_BETWEEN(data, :b)", OracleType::number() },
        { "EXTRACT(MONTH FROM data)", OracleType::number() },
        { "TRIM(LEADING 'x' FROM nome)", OracleType::varchar2(30) },
        { "INITCAP(nome)", OracleType::varchar2(30) },
        { "CHR(65)", OracleType::varchar2() },
        { "REMAINDER(peso, 2)", OracleType::number() },
    };
    // Each expression runs in its own SELECT over LOTE, so nome, peso and data resolve to that
    // table's columns.
    for (const Case &c : cases) {
        const Translation translation
            = database.translate(QStringLiteral("SELECT %1 FROM orbex_pcp.lote").arg(QLatin1String(c.expression)));
        // Fatal inside the loop: a case that does not yield exactly one column ends the whole test
        // and skips the later cases.
        ASSERT_EQ(translation.columns.size(), 1u) << c.expression;
        EXPECT_EQ(translation.columns[0].type, c.type) << c.expression;
    }
}

TEST(ResultColumns, OfACompoundQueryHoldEveryBranch)
{
    TestDatabase database;
    defineSlaughterhouseSchema(database);
    // NULL in the first branch and data in the second check that an untyped branch takes the other
    // branch's type.
    const Translation translation = database.translate(
        QStringLiteral("SELECT id, nome, NULL FROM orbex_pcp.lote UNION ALL SELECT peso, descricao, data FROM "
                       "orbex_pcp.lote, orbex_pcp.ordem"));
    // Each column's type must cover both UNION ALL branches.
    ASSERT_EQ(translation.columns.size(), 3u);
    EXPECT_EQ(translation.columns[0].type, OracleType::number()); // NUMBER(10,0) and NUMBER(12,3)
    // nome alone is VARCHAR2(30), so the length 40 is taken from the second branch.
    EXPECT_EQ(translation.columns[1].type, OracleType::varchar2(40));
    // NULL has no type of its own, so the column takes DATE from data.
    EXPECT_EQ(translation.columns[2].type, OracleType::date());
}

} // namespace
} // namespace oradb::dialect::test

/*
 * Checks that statements the engine refuses fail with an OraError whose what() text matches
 * Oracle's message word for word, including the position suffix of unimplemented features. Each
 * test hands a table of statement and message pairs to expectErrors. That helper either only
 * translates each statement or runs it against the slaughterhouse schema, depending on whether the
 * error can be found without data or needs rows and argument values. A case fails when the
 * statement succeeds or when the message differs; result rows are never compared.
 */
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

// One refused statement and the exact error it must raise. Unlike AnswerCase it carries no rows or
// binds, since only the error is checked and run is called without binds.
struct ErrorCase {
    // UTF-8 text, turned into a QString before it is translated or run.
    const char *oracle;
    const char *message; // what() in full
};

// Fixture for the error tables. As in the analytic tests, each TEST_F gets its own database, with
// the schema defined in SetUp.
class Errors : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }

    // When execute is false only translate is called, so the error must arise while the statement
    // is parsed and checked against the schema. When true the statement is run, which the
    // value-dependent errors need, such as the division by zero at id 1.
    void expectErrors(const std::vector<ErrorCase> &cases, bool execute)
    {
        // Cases run in order on one shared database, and every statement in these tables is
        // expected to fail.
        for (const ErrorCase &c : cases) {
            try {
                // The results of run and translate are discarded; only whether and how they throw
                // matters.
                if (execute)
                    database.run(QString::fromUtf8(c.oracle));
                else
                    database.translate(QString::fromUtf8(c.oracle));
                // Reached only when the call returned, that is, when the statement was accepted.
                ADD_FAILURE() << "no error for: " << c.oracle;
            } catch (const OraError &error) {
                // Compares the whole message, so a changed position, quoting or wording fails the
                // case. Only OraError is caught: any other exception leaves the loop, ending the
                // test and skipping the remaining cases.
                EXPECT_STREQ(error.what(), c.message) << c.oracle;
            }
        }
    }

    TestDatabase database;
};

// Quoted names keep their case, so "id" is not the column ID. An alias hides the table name, so
// lote.id fails once the table is called l. The message quotes each part of a qualified name, in
// upper case unless it was quoted. Both lote and ordem expose an id column, so an unqualified id
// over their join, or over a SELECT * of it, is ambiguous.
TEST_F(Errors, NamesAreCheckedWithOraclesWording)
{
    // Translation alone finds all of these, since none depends on data.
    expectErrors(
        {
            { "SELECT * FROM orbex_pcp.nao_existe", "ORA-00942: table or view does not exist" },
            { "DELETE orbex_pcp.nao_existe", "ORA-00942: table or view does not exist" },
            { "SELECT xyz FROM orbex_pcp.lote", "ORA-00904: \"XYZ\": invalid identifier" },
            { "SELECT l.xyz FROM orbex_pcp.lote l", "ORA-00904: \"L\".\"XYZ\": invalid identifier" },
            { "SELECT lote.id FROM orbex_pcp.lote l", "ORA-00904: \"LOTE\".\"ID\": invalid identifier" },
            { "SELECT \"id\" FROM orbex_pcp.lote", "ORA-00904: \"id\": invalid identifier" },
            { "SELECT orbex_pcp.lote.id FROM orbex_pcp.lote l",
                "ORA-00904: \"ORBEX_PCP\".\"LOTE\".\"ID\": invalid identifier" },
            { "SELECT lote.* FROM orbex_pcp.lote l", "ORA-00904: \"LOTE\": invalid identifier" },
            { "SELECT orbex_pec.lote.* FROM orbex_pcp.lote", "ORA-00904: \"ORBEX_PEC\".\"LOTE\": invalid identifier" },
            { "SELECT id FROM orbex_pcp.lote, orbex_pcp.ordem", "ORA-00918: column ambiguously defined" },
            { "SELECT id FROM (SELECT * FROM orbex_pcp.lote, orbex_pcp.ordem)",
                "ORA-00918: column ambiguously defined" },
            { "INSERT INTO orbex_pcp.lote (id, xyz) VALUES (1, 2)", "ORA-00904: \"XYZ\": invalid identifier" },
            { "INSERT INTO orbex_pcp.lote (id, nome) VALUES (1)", "ORA-00947: not enough values" },
            { "INSERT INTO orbex_pcp.lote (id) VALUES (1, 2)", "ORA-00913: too many values" },
            { "SELECT nao_existe(1) FROM DUAL", "ORA-00904: \"NAO_EXISTE\": invalid identifier" },
            { "SELECT NVL(1) FROM DUAL", "ORA-00909: invalid number of arguments" },
            { "SELECT id FROM orbex_pcp.lote WHERE SUM(peso) > 1", "ORA-00934: group function is not allowed here" },
            { "SELECT id FROM orbex_pcp.lote WHERE data = 5",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT CASE data WHEN 5 THEN 1 END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT id FROM orbex_pcp.lote UNION ALL SELECT id, nome FROM orbex_pcp.lote",
                "ORA-01789: query block has incorrect number of result columns" },
            { "SELECT id, COUNT(*) FROM orbex_pcp.lote", "ORA-00937: not a single-group group function" },
            { "SELECT ordem, nome, COUNT(*) FROM orbex_pcp.lote GROUP BY ordem",
                "ORA-00979: not a GROUP BY expression" },
            { "SELECT ordem FROM orbex_pcp.lote GROUP BY ordem ORDER BY id", "ORA-00979: not a GROUP BY expression" },
        },
        false);
}

// Quoting a built-in's name makes it an ordinary identifier, so "UPPER"(nome) is looked up as a
// function that does not exist. Column 20 in the ROUND and TRUNC messages is where the format
// argument begins: SELECT and a space take seven characters, the function name and parenthesis run
// to column 13, data to 17, and the comma and space to 19.
TEST_F(Errors, BuiltinCallsAreCheckedAsOracleChecksThem)
{
    // A nested aggregate without GROUP BY, SUM(SUM(peso)), gives the same ORA-00978 as in the
    // nested aggregate tests.
    expectErrors(
        {
            { "SELECT COUNT() FROM orbex_pcp.lote", "ORA-00909: invalid number of arguments" },
            { "SELECT SUBSTR('a') FROM DUAL", "ORA-00909: invalid number of arguments" },
            { "SELECT INSTR('a', 'b', 1, 1, 1) FROM DUAL", "ORA-00909: invalid number of arguments" },
            { "SELECT TRIM('a', 'b') FROM DUAL", "ORA-00907: missing right parenthesis" },
            { "SELECT GREATEST() FROM DUAL", "ORA-00909: invalid number of arguments" },
            { "SELECT SUM(*) FROM orbex_pcp.lote", "ORA-00936: missing expression" },
            { "SELECT UPPER(DISTINCT nome) FROM orbex_pcp.lote", "ORA-00936: missing expression" },
            { "SELECT SUM(SUM(peso)) FROM orbex_pcp.lote", "ORA-00978: nested group function without GROUP BY" },
            { "SELECT id FROM orbex_pcp.lote GROUP BY COUNT(*)", "ORA-00934: group function is not allowed here" },
            { "SELECT NVL(data, 1) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT NULLIF(peso, data) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected NUMBER got DATE" },
            { "SELECT GREATEST(data, SYSDATE, 1) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT DECODE(data, 1, 2) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT DECODE(nome, 1, 'um', data, 'data') FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected NUMBER got DATE" },
            { "SELECT ROUND(data, nome) FROM orbex_pcp.lote",
                "ORA-03001: unimplemented feature: ROUND of a date with a computed format at line 1, column 20" },
            { "SELECT trunc(data, :unidade) FROM orbex_pcp.lote",
                "ORA-03001: unimplemented feature: TRUNC of a date with a computed format at line 1, column 20" },
            { "SELECT power(peso, 2) FROM orbex_pcp.lote",
                "ORA-03001: unimplemented feature: function POWER at line 1, column 8" },
            { "SELECT \"ADD_MONTHS\"(data, 1) FROM orbex_pcp.lote", "ORA-00904: \"ADD_MONTHS\": invalid identifier" },
            { "SELECT \"UPPER\"(nome) FROM orbex_pcp.lote", "ORA-00904: \"UPPER\": invalid identifier" },
        },
        false);
}

// Oracle SQL Reference, CASE Expressions: the results, and in a simple CASE
// the expression and every comparison value, must all be of one type; CASE
// converts nothing, unlike DECODE and the comparison operators.
TEST_F(Errors, CaseRefusesOperandsOfAnotherType)
{
    // These cases are run rather than only translated. In the second case the NULL branch takes no
    // type of its own, so the mismatch reported is between nome and peso.
    expectErrors(
        {
            { "SELECT CASE WHEN id = 1 THEN 1 ELSE 'um' END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR" },
            { "SELECT CASE WHEN id = 1 THEN nome WHEN id = 2 THEN NULL ELSE peso END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected CHAR got NUMBER" },
            { "SELECT CASE id WHEN 1 THEN data ELSE 0 END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT CASE ordem WHEN 100 THEN 'cem' WHEN '200' THEN 'duzentos' END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR" },
            { "SELECT CASE nome WHEN 'a' THEN 1 WHEN id THEN 2 END FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected CHAR got NUMBER" },
        },
        true);
}

// The built-ins' own errors, by the Oracle SQL Reference entry of each.
TEST_F(Errors, BuiltinsRefuseArgumentsAsOracleDoes)
{
    // These checks need no rows and are found by translation. EXTRACT of HOUR or TIMEZONE_HOUR is
    // refused on a DATE column. A select expression must match a GROUP BY expression in full, so
    // EXTRACT of MONTH does not match EXTRACT of YEAR, and a LEADING TRIM does not match a
    // TRAILING one.
    expectErrors(
        {
            { "SELECT ADD_MONTHS(peso, 1) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT MONTHS_BETWEEN(data, 1) FROM orbex_pcp.lote",
                "ORA-00932: inconsistent datatypes: expected DATE got NUMBER" },
            { "SELECT EXTRACT(HOUR FROM data) FROM orbex_pcp.lote",
                "ORA-30076: invalid extract field for extract source" },
            { "SELECT EXTRACT(TIMEZONE_HOUR FROM data) FROM orbex_pcp.lote",
                "ORA-30076: invalid extract field for extract source" },
            { "SELECT EXTRACT(YEAR FROM nome) FROM orbex_pcp.lote",
                "ORA-30076: invalid extract field for extract source" },
            { "SELECT EXTRACT(MONTH FROM data) FROM orbex_pcp.lote GROUP BY EXTRACT(YEAR FROM data)",
                "ORA-00979: not a GROUP BY expression" },
            { "SELECT TRIM(LEADING 'x' FROM nome) FROM orbex_pcp.lote GROUP BY TRIM(TRAILING 'x' FROM nome)",
                "ORA-00979: not a GROUP BY expression" },
        },
        false);
    // These errors depend on argument values, so the statements are run and limited to the row
    // with id 1, whose data is 2026-03-01 08:00 and peso 10.5; CHR(-1) reads DUAL instead. Twelve
    // times 10000 months is 10000 years, which pushes the year past +9999.
    expectErrors(
        {
            { "SELECT NEXT_DAY(data, 'SEGUNDA') FROM orbex_pcp.lote WHERE id = 1",
                "ORA-01846: not a valid day of the week" },
            { "SELECT TRIM('ab' FROM nome) FROM orbex_pcp.lote WHERE id = 1",
                "ORA-30001: trim set should have only one character" },
            { "SELECT INSTR(nome, 'a', 1, 0) FROM orbex_pcp.lote WHERE id = 1",
                "ORA-01428: argument '0' is out of range" },
            { "SELECT REMAINDER(peso, 0) FROM orbex_pcp.lote WHERE id = 1", "ORA-01476: divisor is equal to zero" },
            { "SELECT CHR(-1) FROM DUAL", "ORA-01722: invalid number" },
            { "SELECT ADD_MONTHS(data, 12 * 10000) FROM orbex_pcp.lote WHERE id = 1",
                "ORA-01841: (full) year must be between -4713 and +9999, and not be 0" },
            { "SELECT TRUNC(data, 'SS') FROM orbex_pcp.lote WHERE id = 1", "ORA-01898: too many precision specifiers" },
        },
        true);
}

// Reported before any name is looked up, so translation is enough. OUTER after a column is not
// taken as an alias, and a trailing semicolon counts as an invalid character rather than the end
// of the statement.
TEST_F(Errors, SyntaxErrorsUseOraclesWording)
{
    // A VARCHAR2 without its length asks for the missing left parenthesis, while an unknown type
    // name gives ORA-00902.
    expectErrors(
        {
            { "SELEC id FROM orbex_pcp.lote", "ORA-00900: invalid SQL statement" },
            { "SELECT id orbex_pcp.lote", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT id outer FROM orbex_pcp.lote", "ORA-00923: FROM keyword not found where expected" },
            { "SELECT id FROM orbex_pcp.lote WHERE", "ORA-00936: missing expression" },
            { "SELECT (id FROM orbex_pcp.lote", "ORA-00907: missing right parenthesis" },
            { "SELECT id FROM orbex_pcp.lote l x", "ORA-00933: SQL command not properly ended" },
            { "SELECT id FROM orbex_pcp.lote;", "ORA-00911: invalid character" },
            { "SELECT 'abc FROM DUAL", "ORA-01756: quoted string not properly terminated" },
            { "SELECT \"abc FROM DUAL", "ORA-01740: missing double quote in identifier" },
            { "INSERT orbex_pcp.lote VALUES (1)", "ORA-00925: missing INTO keyword" },
            { "UPDATE orbex_pcp.lote SET nome 'x'", "ORA-00927: missing equal sign" },
            { "CREATE TABLE orbex.t (a VARCHAR2)", "ORA-00906: missing left parenthesis" },
            { "CREATE TABLE orbex.t (a TEXTO)", "ORA-00902: invalid datatype" },
            { "SELECT TRIM(FROM nome) FROM orbex_pcp.lote", "ORA-00936: missing expression" },
            { "SELECT TRIM(LEADING 'x' nome) FROM orbex_pcp.lote", "ORA-00905: missing keyword" },
            { "SELECT EXTRACT(WEEK FROM data) FROM orbex_pcp.lote", "ORA-00905: missing keyword" },
            { "SELECT EXTRACT(YEAR data) FROM orbex_pcp.lote", "ORA-00905: missing keyword" },
        },
        false);
}

TEST_F(Errors, UnsupportedConstructsAreNamedWithTheirPosition)
{
    expectErrors(
        {
            { "SELECT id\nFROM orbex_pcp.lote\nWHERE id > 0\n    FOR UPDATE",
                "ORA-03001: unimplemented feature: FOR UPDATE at line 4, column 5" },
            { "SELECT TRANSLATE(USER, 'A', 'B') FROM DUAL",
                "ORA-03001: unimplemented feature: function TRANSLATE at line 1, column 8" },
            { "SELECT id FROM orbex_pcp.lote FOR UPDATE",
                "ORA-03001: unimplemented feature: FOR UPDATE at line 1, column 31" },
            { "CREATE GLOBAL TEMPORARY TABLE orbex.t (a DATE) ON COMMIT DELETE ROWS",
                "ORA-03001: unimplemented feature: ON COMMIT DELETE ROWS at line 1, column 58" },
            { "CREATE TABLE orbex.t (a CHAR(1))",
                "ORA-03001: unimplemented feature: data type CHAR at line 1, column 25" },
        },
        false);
}

// Oracle SQL Reference, Datetime Format Elements: an element Oracle has and
// this engine does not implement is refused by name, where the model is
// written when it is a literal, else when it is read.
TEST_F(Errors, DateFormatElementsNotImplementedAreRefusedByName)
{
    // The cases with WHERE id = 0 match no row yet still fail, so a literal format model is
    // checked during translation and its message gives the literal's position. The model built by
    // SUBSTR is only known when it is read at id 1, so that message carries no position.
    expectErrors(
        {
            { "SELECT TO_CHAR(data, 'DD/MM/YYYY DL') FROM orbex_pcp.lote WHERE id = 0",
                "ORA-03001: unimplemented feature: date format element DL at line 1, column 22" },
            { "SELECT TO_DATE(nome, 'DDspth') FROM orbex_pcp.lote WHERE id = 0",
                "ORA-03001: unimplemented feature: date format suffix SPTH at line 1, column 22" },
            { "SELECT TO_CHAR(data, SUBSTR('xTS', 2)) FROM orbex_pcp.lote WHERE id = 1",
                "ORA-03001: unimplemented feature: date format element TS" },
            { "SELECT TO_CHAR(data, 'DD/MM/YYYY HH24:MI:SSXFF') FROM orbex_pcp.lote WHERE id = 1",
                "ORA-03001: unimplemented feature: date format element X at line 1, column 22" },
            { "SELECT TO_CHAR(data, 'HH24:MI:SS.FF') FROM orbex_pcp.lote WHERE id = 1",
                "ORA-01821: date format not recognized" },
        },
        true);
}

// Each place the parser meets a word of a construct it does not implement.
TEST_F(Errors, WordsOfUnimplementedConstructsAreRefusedByName)
{
    // Words are reported in upper case whatever case was written, as the lower-case drop shows.
    // The column is where the word starts: MODEL at 11 sits where a column alias would follow id.
    // TIMESTAMP is refused with one message as a literal prefix and with another as a column type.
    expectErrors(
        {
            { "drop table orbex_pcp.ordem", "ORA-03001: unimplemented feature: DROP at line 1, column 1" },
            { "SELECT id FROM orbex_pcp.lote l SAMPLE (10)",
                "ORA-03001: unimplemented feature: SAMPLE at line 1, column 33" },
            { "SELECT id model FROM orbex_pcp.lote", "ORA-03001: unimplemented feature: MODEL at line 1, column 11" },
            { "CREATE TABLE orbex.t (a NUMBER) TABLESPACE users",
                "ORA-03001: unimplemented feature: TABLESPACE at line 1, column 33" },
            { "SELECT id FROM orbex_pcp.lote WHERE nome LIKEC 'a%'",
                "ORA-03001: unimplemented feature: LIKEC at line 1, column 42" },
            { "SELECT TIMESTAMP '2026-01-01 00:00:00' FROM DUAL",
                "ORA-03001: unimplemented feature: TIMESTAMP literal at line 1, column 8" },
            { "SELECT PRIOR id FROM orbex_pcp.lote", "ORA-03001: unimplemented feature: PRIOR at line 1, column 8" },
            { "SELECT TREAT(nome AS VARCHAR2(10)) FROM orbex_pcp.lote",
                "ORA-03001: unimplemented feature: TREAT at line 1, column 8" },
            { "CREATE TABLE orbex.t (a TIMESTAMP)",
                "ORA-03001: unimplemented feature: data type TIMESTAMP at line 1, column 25" },
            { "CREATE TABLE orbex.t (a VARCHAR2(10 CHAR))",
                "ORA-03001: unimplemented feature: length semantics CHAR at line 1, column 37" },
            { "CREATE TABLE orbex.t (a NUMBER REFERENCES orbex.x)",
                "ORA-03001: unimplemented feature: REFERENCES constraint at line 1, column 32" },
            { "CREATE TABLE orbex.t (a NUMBER, CONSTRAINT c CHECK (a > 0))",
                "ORA-03001: unimplemented feature: CHECK constraint at line 1, column 46" },
            { "CREATE TABLE orbex.t (a NUMBER, FOREIGN KEY (a) REFERENCES orbex.x (a))",
                "ORA-03001: unimplemented feature: FOREIGN constraint at line 1, column 33" },
            { "CREATE OR REPLACE VIEW orbex.v AS SELECT 1 x FROM DUAL",
                "ORA-03001: unimplemented feature: CREATE OR REPLACE at line 1, column 8" },
            { "CREATE SEQUENCE orbex.s", "ORA-03001: unimplemented feature: CREATE SEQUENCE at line 1, column 8" },
            { "SET ROLE ALL", "ORA-03001: unimplemented feature: SET ROLE ALL at line 1, column 10" },
        },
        false);
}

// These need evaluation, so every case is run. 1 / (id - 1) divides by zero at id 1. DISTINCT
// ordem over the fixture yields 100, 200 and NULL, three rows, so the comparison with that
// subquery sees more than one row.
TEST_F(Errors, RuntimeErrorsCarryOraclesCode)
{
    expectErrors(
        {
            { "SELECT TO_NUMBER('12a') FROM DUAL", "ORA-01722: invalid number" },
            { "SELECT id FROM orbex_pcp.lote WHERE nome > 5", "ORA-01722: invalid number" },
            { "SELECT 1 / (id - 1) FROM orbex_pcp.lote", "ORA-01476: divisor is equal to zero" },
            { "SELECT id FROM orbex_pcp.lote WHERE data = '2026-03-01'", "ORA-01843: not a valid month" },
            { "SELECT id FROM orbex_pcp.lote WHERE data = 'ontem'",
                "ORA-01858: a non-numeric character was found where a numeric was expected" },
            { "SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL",
                "ORA-01847: day of month must be between 1 and last day of month" },
            { "SELECT TO_DATE('01/03/2026 x', 'DD/MM/YYYY') FROM DUAL",
                "ORA-01830: date format picture ends before converting entire input string" },
            { "SELECT TO_DATE('01032026', 'DD\"de\"MM') FROM DUAL", "ORA-01861: literal does not match format string" },
            { "SELECT TO_CHAR(1, '99.9.9') FROM DUAL", "ORA-01481: invalid number format model" },
            { "SELECT (SELECT o.id FROM orbex_pcp.ordem o WHERE o.id > l.id) FROM orbex_pcp.lote l",
                "ORA-01427: single-row subquery returns more than one row" },
            { "SELECT id FROM orbex_pcp.lote WHERE ordem = (SELECT DISTINCT ordem FROM orbex_pcp.lote)",
                "ORA-01427: single-row subquery returns more than one row" },
        },
        true);
}

} // namespace
} // namespace oradb::dialect::test

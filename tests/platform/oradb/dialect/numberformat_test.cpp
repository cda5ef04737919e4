// TO_CHAR and TO_NUMBER with number format models and NLS parameters, run
// as statements: each case is an expression selected from DUAL and the text
// it gives, or the error it raises in full.
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

struct ConversionCase {
    const char *expression;
    const char *expected; // the value, or the error's text
};

class Conversions : public ::testing::Test {
protected:
    void check(const std::vector<ConversionCase> &cases)
    {
        for (const ConversionCase &c : cases) {
            const QString statement = QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expression));
            try {
                const std::vector<Row> rows = database.run(statement);
                ASSERT_EQ(rows.size(), 1u) << c.expression;
                EXPECT_EQ(rows[0].at(0), c.expected) << c.expression;
            } catch (const OraError &error) {
                EXPECT_STREQ(error.what(), c.expected) << c.expression;
            }
        }
    }

    TestDatabase database;
};

// Oracle SQL Language Reference, "Number Format Models" (Number Format
// Elements, and the Results of Number Conversions among the Format Model Examples).
TEST_F(Conversions, ToCharWritesNumbersAsTheModelSays)
{
    check({
        // digits, zeros, the point and fill mode
        { "TO_CHAR(0, '99.99')", "   .00" },
        { "TO_CHAR(0.1, '90.99')", "  0.10" },
        { "TO_CHAR(-0.2, '90.99')", " -0.20" },
        { "TO_CHAR(0, '9999')", "    0" },
        { "TO_CHAR(123.456, '999.999')", " 123.456" },
        { "TO_CHAR(-123.456, '999.999')", "-123.456" },
        { "TO_CHAR(123.456, 'FM999.009')", "123.456" },
        { "TO_CHAR(123, 'FM999.009')", "123.00" },
        { "TO_CHAR(12, '0999')", " 0012" },
        // group separators and the dollar
        { "TO_CHAR(1234, '$9,999')", " $1,234" },
        { "TO_CHAR(-1234, '$9,999')", "-$1,234" },
        { "TO_CHAR(1234567.891, 'FM9G999G990D00')", "1,234,567.89" },
        // the sign elements
        { "TO_CHAR(1234567890, '9999999999S')", "1234567890+" },
        { "TO_CHAR(-1234567890, '9999999999S')", "1234567890-" },
        { "TO_CHAR(3040, 'S999999')", "  +3040" },
        { "TO_CHAR(-12345, '999999MI')", " 12345-" },
        { "TO_CHAR(12345, '999999MI')", " 12345 " },
        { "TO_CHAR(12345, 'FM999999MI')", "12345" },
        { "TO_CHAR(-87, '999PR')", " <87>" },
        { "TO_CHAR(87, '999PR')", "  87 " },
        // scientific notation
        { "TO_CHAR(123.456, '9.9EEEE')", "  1.2E+02" },
        { "TO_CHAR(1E+123, '9.9EEEE')", " 1.0E+123" },
        { "TO_CHAR(123.456, 'FM9.9EEEE')", "1.2E+02" },
        { "TO_CHAR(121.976, '99.99EEEE')", "  1.22E+02" },
        { "TO_CHAR(0.00012, 'FM9.9EEEE')", "1.2E-04" },
        { "TO_CHAR(12345, '999999EEEE')", "  1E+04" },
        // hexadecimal
        { "TO_CHAR(255, 'XX')", " FF" },
        { "TO_CHAR(255, 'xx')", " ff" },
        { "TO_CHAR(255, 'FM0XXX')", "00FF" },
        // a value the model cannot hold
        { "TO_CHAR(12345, '9999')", "#####" },
        { "TO_CHAR(256, 'XX')", "###" },
        { "TO_CHAR(-1, 'XX')", "###" },
        { "TO_CHAR(NULL, '999')", "NULL" },
    });
}

// Oracle SQL Language Reference, "TO_CHAR (number)" and "TO_NUMBER": the
// 'nlsparam' argument; without it, the session's NLS_NUMERIC_CHARACTERS
// and NLS_CURRENCY.
TEST_F(Conversions, NlsParametersNameTheSymbols)
{
    check({
        { "TO_CHAR(1234567.891, 'FM9G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''')", "1.234.567,89" },
        { "TO_CHAR(-1234.5, 'FML9G990D00MI', 'NLS_NUMERIC_CHARACTERS = '',.'' NLS_CURRENCY = ''R$''')", "R$1.234,50-" },
        { "TO_CHAR(1234.5, 'FML9G990D00')", "$1,234.50" },
        { "TO_CHAR(1234.5, '9,990.00', 'NLS_NUMERIC_CHARACTERS = '',.''')", " 1,234.50" },
        { "TO_NUMBER('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS = '',.''')", "1234.5" },
        { "TO_NUMBER('R$1.234,5', 'L9G999D9', 'nls_numeric_characters = '',.'' nls_currency = ''R$''')", "1234.5" },
        { "TO_CHAR(1, '9', 'NLS_DATE_LANGUAGE = AMERICAN')",
            "ORA-12702: invalid NLS parameter string used in SQL function" },
        { "TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS = ''..''')",
            "ORA-12702: invalid NLS parameter string used in SQL function" },
        { "TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS = ''1.''')",
            "ORA-12702: invalid NLS parameter string used in SQL function" },
        { "TO_CHAR(1, '9', 'NLS_CURRENCY')", "ORA-12702: invalid NLS parameter string used in SQL function" },
        { "TO_CHAR(1, 'C9', 'NLS_ISO_CURRENCY = BRAZIL')",
            "ORA-03001: unimplemented feature: number format element C at line 1, column 19" },
        { "TO_CHAR(1, '9', 'NLS_ISO_CURRENCY = BRAZIL')", "ORA-03001: unimplemented feature: NLS_ISO_CURRENCY" },
    });
    database.session().numberSymbols = { QLatin1Char(','), QLatin1Char('.'), QStringLiteral("R$") };
    check({
        { "TO_CHAR(1234.5, 'FML9G990D00')", "R$1.234,50" },
        { "TO_CHAR(1234.5, 'FML9G990D00', 'NLS_CURRENCY = ''US$''')", "US$1.234,50" },
        { "TO_NUMBER('1.234,5', '9G999D9')", "1234.5" },
    });
}

// Oracle SQL Language Reference, "TO_NUMBER" and "Number Format Models".
TEST_F(Conversions, ToNumberReadsTextAsTheModelLaysItOut)
{
    check({
        { "TO_NUMBER('1,234.50', '9,999.99')", "1234.5" },
        { "TO_NUMBER('  -12.5 ', '99.9')", "-12.5" },
        { "TO_NUMBER('$1,234', '$9,999')", "1234" },
        { "TO_NUMBER('<12>', '99PR')", "-12" },
        { "TO_NUMBER('12-', '99MI')", "-12" },
        { "TO_NUMBER('+12', 'S99')", "12" },
        { "TO_NUMBER('ff', 'XX')", "255" },
        { "TO_NUMBER('1.5E+03', '9.9EEEE')", "1500" },
        { "TO_NUMBER('12345', '999')", "ORA-01722: invalid number" },
        { "TO_NUMBER('12.345', '99.99')", "ORA-01722: invalid number" },
        { "TO_NUMBER('1,234', '9999')", "ORA-01722: invalid number" },
        { "TO_NUMBER('12', 'S99')", "ORA-01722: invalid number" },
        { "TO_NUMBER('1234', '$9999')", "ORA-01722: invalid number" },
        { "TO_NUMBER('abc', '999')", "ORA-01722: invalid number" },
        { "TO_NUMBER('FFF', 'XX')", "ORA-01722: invalid number" },
    });
}

// Oracle SQL Language Reference, "Number Format Models": the restrictions
// on each element; and the elements this engine does not implement, refused
// by name where the model is written.
TEST_F(Conversions, ModelsOracleRefusesAreRefused)
{
    const char *invalidModel = "ORA-01481: invalid number format model";
    check({
        { "TO_CHAR(1, ',999')", invalidModel },
        { "TO_CHAR(1, '99.9.9')", invalidModel },
        { "TO_CHAR(1, '9D9.9')", invalidModel },
        { "TO_CHAR(1, '9G999.99')", invalidModel },
        { "TO_CHAR(1, '999.9,9')", invalidModel },
        { "TO_CHAR(1, '9MI9')", invalidModel },
        { "TO_CHAR(1, '9S9')", invalidModel },
        { "TO_CHAR(1, 'S999MI')", invalidModel },
        { "TO_CHAR(1, '$$99')", invalidModel },
        { "TO_CHAR(1, '9,9EEEE')", invalidModel },
        { "TO_CHAR(1, '9X')", invalidModel },
        { "TO_CHAR(1, 'XXMI')", invalidModel },
        { "TO_CHAR(1, 'FM')", invalidModel },
        { "TO_CHAR(1, '99A')", invalidModel },
        { "TO_NUMBER('1', '9.9.9')", invalidModel },
        { "TO_CHAR(5, 'RN')", "ORA-03001: unimplemented feature: number format element RN at line 1, column 19" },
        { "TO_CHAR(5, '9999V99')", "ORA-03001: unimplemented feature: number format element V at line 1, column 19" },
        { "TO_NUMBER('5', 'B99')", "ORA-03001: unimplemented feature: number format element B at line 1, column 23" },
    });
}

// Oracle SQL Language Reference, "TO_CHAR (datetime)": NLS_DATE_LANGUAGE
// names the language of month and day names for this call only.
TEST_F(Conversions, DateLanguageOfOneCall)
{
    check({
        { "TO_CHAR(DATE '2026-03-02', 'Day', 'NLS_DATE_LANGUAGE = ''BRAZILIAN PORTUGUESE''')", "Segunda-Feira" },
        { "TO_CHAR(DATE '2026-03-02', 'fmMonth', 'nls_date_language = American')", "March" },
        { "TO_CHAR(DATE '2026-03-02', 'Day', 'NLS_DATE_LANGUAGE = FRENCH')",
            "ORA-03001: unimplemented feature: NLS_DATE_LANGUAGE FRENCH" },
        { "TO_CHAR(DATE '2026-03-02', 'Day', 'NLS_CURRENCY = X')",
            "ORA-12702: invalid NLS parameter string used in SQL function" },
    });
}

} // namespace
} // namespace oradb::dialect::test

// NUMBER is decimal in Oracle: exact sums and products, 38 significant
// digits, comparisons by value. Cases run on the slaughterhouse fixture
// (LOTE: PESO 10.5, 2.25, NULL, 7 for ids 1 to 4; ORDEM 100, 100, NULL, 200).
#include "platform/oradb/dialect/decimalnumber.h"
#include "platform/oradb/dialect/decimalsum.h"
#include "platform/oradb/storedvalue.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <variant>

namespace oradb::dialect::test {
namespace {

// One statement with the rows it must give. When `error` stays nullptr the statement must succeed,
// and its rows must equal `expected`; that list is empty for an INSERT or UPDATE.
struct NumberCase {
    const char *what;
    const char *oracle;
    std::vector<Row> expected; // empty: the statement fails with `error`
    const char *error = nullptr;
};

// Google Test builds a new fixture for each TEST_F, so each test starts from a fresh TestDatabase
// that SetUp fills with the slaughterhouse schema and rows.
class OracleNumbers : public ::testing::Test {
protected:
    void SetUp() override { defineSlaughterhouseSchema(database); }

    // Runs every case in order on the one fixture database, so rows written by an earlier
    // statement are seen by later ones. An OraError is compared with the expected error text. When
    // no error was expected, it is compared with "no error", so the failure shows the engine's
    // message. Any other std::exception is reported with its text.
    void check(const std::vector<NumberCase> &cases)
    {
        for (const NumberCase &c : cases) {
            SCOPED_TRACE(c.what);
            const QString oracle = QString::fromUtf8(c.oracle);
            try {
                const std::vector<Row> rows = database.run(oracle);
                // A statement that was meant to fail but ran fails here. Its rows are still
                // compared below, so both mismatches are reported.
                EXPECT_EQ(c.error, nullptr) << "no error from " << c.oracle;
                EXPECT_EQ(rows, c.expected) << c.oracle;
            } catch (const OraError &error) {
                EXPECT_STREQ(error.what(), c.error ? c.error : "no error") << c.oracle;
            } catch (const std::exception &error) {
                ADD_FAILURE() << error.what() << "\n  " << c.oracle;
            }
        }
    }

    TestDatabase database;
};

// Ten rows: the pairs of lots whose ids add up to 5 at most.
constexpr const char *kTenRows = " FROM orbex_pcp.lote a, orbex_pcp.lote b WHERE a.id + b.id <= 5";

// The cases chain: the self-join in kTenRows yields ten pairs (1,1) (1,2) (1,3) (1,4) (2,1) (2,2)
// (2,3) (3,1) (3,2) (4,1), which is why SUM(0.1) over them is 1.
TEST_F(OracleNumbers, ComputeInDecimal)
{
    // Built as a std::string because kTenRows must be appended. It outlives check(), which holds
    // only its c_str() pointer in the case.
    const std::string tenTenths = std::string("SELECT SUM(0.1), CASE WHEN SUM(0.1) = 1 THEN 'um' END") + kTenRows;
    // Worked numbers. SUM(DISTINCT ordem * 0.5) takes 50, 50, NULL, 100, so the distinct values
    // add to 150. The 20-digit literal summed over four rows is 49382715604938271560. AVG(peso)
    // skips the NULL: 19.75 / 3 = 6.58333…. The window sums peso of a row and the row before it:
    // 10.5, 10.5 + 2.25 = 12.75, 2.25 + NULL = 2.25, NULL + 7 = 7.
    check({
        // Oracle SQL Language Reference, "NUMBER Data Type"
        { "a literal past int64 keeps its digits", "SELECT 12345678901234567890 FROM DUAL",
            { { "12345678901234567890" } } },
        { "and so does arithmetic on it", "SELECT 12345678901234567890 + 1, -(12345678901234567890 + 1) FROM DUAL",
            { { "12345678901234567891", "-12345678901234567891" } } },
        { "int64 overflow goes on in decimal", "SELECT 9223372036854775807 + 1, 3000000000 * 4000000000 FROM DUAL",
            { { "9223372036854775808", "12000000000000000000" } } },
        { "38 digits are kept", "SELECT 99999999999999999999999999999999999999 + 1 FROM DUAL",
            { { "100000000000000000000000000000000000000" } } },
        { "past 1E125 overflows", "SELECT 1E125 * 10 FROM DUAL", {}, "ORA-01426: numeric overflow" },
        { "below 1E-130 is zero", "SELECT 1E-130 / 10 FROM DUAL", { { "0" } } },
        // Oracle SQL Language Reference, "Arithmetic Operators"
        { "0.1 + 0.2 is 0.3", "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' END, 0.1 + 0.2 - 0.3 FROM DUAL",
            { { "igual", "0" } } },
        { "products of decimals", "SELECT 1.1 * 1.1, 3 * 0.1 - 0.3, peso * 3 FROM orbex_pcp.lote WHERE id = 2",
            { { "1.21", "0", "6.75" } } },
        { "division to 38 digits, half away from zero", "SELECT 1/3, -2/3, 10/4, 7/7 FROM DUAL",
            { { ".33333333333333333333333333333333333333", "-.66666666666666666666666666666666666667", "2.5", "1" } } },
        { "division by zero", "SELECT peso / 0 FROM orbex_pcp.lote WHERE id = 1", {},
            "ORA-01476: divisor is equal to zero" },
        { "text converts to an exact number", "SELECT '0.1' + 0.2 - 0.3 FROM DUAL", { { "0" } } },
        { "NULL gives NULL", "SELECT 0.5 + NULL, NULL / 2, peso * 0.1 FROM orbex_pcp.lote WHERE id = 3",
            { { "NULL", "NULL", "NULL" } } },
        // Oracle SQL Language Reference, "Comparison Conditions"
        { "comparisons by value past a double's digits",
            "SELECT COUNT(*) FROM DUAL WHERE 12345678901234567891 < 100000000000000000000 "
            "AND 12345678901234567890 + 1 > 12345678901234567890 AND 1/3 < 0.34",
            { { "1" } } },
        { "a computed column of a derived table compares by value",
            "SELECT COUNT(*) FROM (SELECT 2/3 v FROM DUAL) WHERE v > 0.6 AND v < 1", { { "1" } } },
        { "BETWEEN by value", "SELECT COUNT(*) FROM DUAL WHERE 1/3 BETWEEN 0.3 AND 0.4 AND 2/3 NOT BETWEEN 0 AND 0.5",
            { { "1" } } },
        // Oracle SQL Language Reference, "SELECT", order_by_clause
        { "ordered by value, digits kept or not",
            "SELECT peso / 3 q FROM orbex_pcp.lote WHERE peso IS NOT NULL ORDER BY 1",
            { { ".75" }, { "2.3333333333333333333333333333333333333" }, { "3.5" } } },
        { "by an expression, descending",
            "SELECT id FROM orbex_pcp.lote WHERE peso IS NOT NULL ORDER BY -peso / 3 DESC",
            { { "2" }, { "4" }, { "1" } } },
        { "MIN and MAX compare digits past a double's in decimal",
            "SELECT MIN(peso / 3), MAX(peso / 3), MAX(1/3 + id) FROM orbex_pcp.lote",
            { { ".75", "3.5", "4.3333333333333333333333333333333333333" } } },
        { "SQLite's own ABS is not given them", "SELECT ABS(peso / 3) FROM orbex_pcp.lote", {},
            "ORA-03001: unimplemented feature: ABS of a NUMBER of more than 15 significant digits at line 1, column "
            "8" },
        { "nor is a compound query's order", "SELECT 1/3 FROM DUAL UNION ALL SELECT 1 FROM DUAL ORDER BY 1", {},
            "ORA-03001: unimplemented feature: ORDER BY a compound query's NUMBER of more than 15 significant digits "
            "at line 1, column 60" },
        // Oracle SQL Language Reference, "SUM"
        { "a sum of ten 0.1 is 1", tenTenths.c_str(), { { "1", "um" } } },
        { "sums of decimals and of whole numbers",
            "SELECT SUM(peso), SUM(id), SUM(DISTINCT ordem * 0.5) FROM orbex_pcp.lote", { { "19.75", "10", "150" } } },
        { "a sum past int64", "SELECT SUM(12345678901234567890) FROM orbex_pcp.lote", { { "49382715604938271560" } } },
        { "a sum of NULLs or of no rows is NULL",
            "SELECT SUM(peso), SUM(peso * 2) FROM orbex_pcp.lote WHERE id = 3 OR id > 10", { { "NULL", "NULL" } } },
        { "over a moving window, rows leaving it taken out again",
            "SELECT id, SUM(peso) OVER (ORDER BY id ROWS 1 PRECEDING), AVG(peso) OVER () FROM orbex_pcp.lote ORDER BY "
            "id",
            { { "1", "10.5", "6.5833333333333333333333333333333333333" },
                { "2", "12.75", "6.5833333333333333333333333333333333333" },
                { "3", "2.25", "6.5833333333333333333333333333333333333" },
                { "4", "7", "6.5833333333333333333333333333333333333" } } },
        // Oracle SQL Language Reference, "AVG"
        { "averages to 38 digits", "SELECT AVG(peso), AVG(id) FROM orbex_pcp.lote",
            { { "6.5833333333333333333333333333333333333", "2.5" } } },
        { "an average of NULLs is NULL", "SELECT AVG(peso) FROM orbex_pcp.lote WHERE id = 3", { { "NULL" } } },
    });
}

// SQLite's columns hold an INTEGER or a REAL: a value a double cannot hold
// is refused rather than rounded; one it can is stored exactly.
TEST_F(OracleNumbers, StoreWhatAColumnHolds)
{
    // Order matters here. Id 5 is inserted with 0.3 and is found by the next case. The last case
    // sees five rows summing to 10.5 + 2.25 + 7 + 0.3 = 20.05. That shows the refused INSERTs and
    // UPDATE left no row and kept id 1 at 10.5.
    check({
        { "an exact sum is stored", "INSERT INTO orbex_pcp.lote (id, peso) VALUES (5, 0.1 + 0.2)", {} },
        { "and found by its value", "SELECT id FROM orbex_pcp.lote WHERE peso = 0.3", { { "5" } } },
        { "more digits than a double holds are refused", "INSERT INTO orbex_pcp.lote (id, peso) VALUES (6, 1/3)", {},
            "ORA-03001: unimplemented feature: a NUMBER column holding more than 15 significant digits "
            "(.33333333333333333333333333333333333333)" },
        { "on update too", "UPDATE orbex_pcp.lote SET peso = 2/3 WHERE id = 1", {},
            "ORA-03001: unimplemented feature: a NUMBER column holding more than 15 significant digits "
            "(.66666666666666666666666666666666666667)" },
        { "from a query too",
            "INSERT INTO orbex_pcp.lote (id, peso) SELECT 7, peso / 3 FROM orbex_pcp.lote WHERE id = 4", {},
            "ORA-03001: unimplemented feature: a NUMBER column holding more than 15 significant digits "
            "(2.3333333333333333333333333333333333333)" },
        { "nothing was written", "SELECT COUNT(*), SUM(peso) FROM orbex_pcp.lote", { { "5", "20.05" } } },
    });
}

// The data layer reads a NUMBER as int64 or double: digits past a double's
// come as the nearest double, other values as they are.
TEST(StoredNumbers, ReadAsTheDataLayerTakesThem)
{
    // A NUMBER text of 20 digits, past int64, is read as the nearest double rather than refused.
    const Value wide = typedValue(QStringLiteral("12345678901234567891"), OracleType::number());
    EXPECT_EQ(wide, Value(12345678901234567891.0));
    EXPECT_EQ(
        typedValue(QStringLiteral(".33333333333333333333333333333333333333"), OracleType::number()), Value(1.0 / 3));
    // A whole int64 stays an int64 and is not widened to double.
    EXPECT_EQ(typedValue(std::int64_t(5), OracleType::number()), Value(std::int64_t(5)));
    // Under VARCHAR2 the same kind of digit text stays a QString.
    EXPECT_EQ(typedValue(QStringLiteral("123"), OracleType::varchar2(10)), Value(QStringLiteral("123")));
}

// Dereferences the optional from parse. The tests pass it only texts that parse, or texts such as
// "1E126" for which parse itself throws OraError; the tests rely on that throw passing through
// here.
DecimalNumber decimal(const char *text)
{
    return *DecimalNumber::parse(text);
}

TEST(DecimalNumbers, RoundHalfAwayFromZeroTo38Digits)
{
    using Operation = std::function<DecimalNumber(const DecimalNumber &, const DecimalNumber &)>;
    // Each std functor calls DecimalNumber's own operator. The std::function wrappers give the
    // four one type, so a Case can refer to any of them.
    const Operation plus = std::plus<>();
    const Operation minus = std::minus<>();
    const Operation times = std::multiplies<>();
    const Operation divided = std::divides<>();
    struct Case {
        const char *a;
        // A reference, so the Operation objects above must outlive `cases`.
        const Operation &operation;
        const char *b;
        const char *expected;
    };
    // Worked examples. 1/6 has 38 significant digits, ending …67 because the next digit is 6. 1 +
    // 5E-38 needs a 39th digit of 5, which rounds up, while 4.9E-38 rounds away. The 39-digit sum
    // with 0 ends …789 and becomes …790. The product of two 38-nines numbers is exactly 9…98
    // followed by 37 zeros and a 1, and that 1 is rounded off.
    const Case cases[] = {
        { "1", divided, "6", ".16666666666666666666666666666666666667" },
        { "-2", divided, "3", "-.66666666666666666666666666666666666667" },
        { "99999999999999999999999999999999999999", divided, "7", "14285714285714285714285714285714285714" },
        { "12345678901234567890123", divided, "9876543210987654321", "1249.999988609375000154836562496819168" },
        { "12345678901234567890123456", divided, "98765432109876543210987", "124.99999886093750001423910138620500793" },
        { "1", plus, "5E-38", "1.0000000000000000000000000000000000001" },
        { "1", plus, "4.9E-38", "1" },
        { "1", minus, "1E-40", "1" },
        // Digits far below the 38th still decide how it rounds.
        { "10", minus, "5.0000000000000000000000000000000000001E-38", "9.9999999999999999999999999999999999999" },
        { "10", minus, "5.0000000000000000000000000000000000001E-37", "9.9999999999999999999999999999999999995" },
        { "99999999999999999999999999999999999999", times, "99999999999999999999999999999999999999",
            "9999999999999999999999999999999999999800000000000000000000000000000000000000" },
        { "0.1", plus, "-0.1", "0" },
        { "-0", times, "5", "0" },
        { "123456789012345678901234567890123456789", plus, "0", "123456789012345678901234567890123456790" },
    };
    // Each case is traced with both operands, so a failure names which one broke.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        EXPECT_EQ(c.operation(decimal(c.a), decimal(c.b)).text(), c.expected);
    }
}

TEST(DecimalNumbers, ReadAndWriteTheirForms)
{
    // Per these expectations, fromDouble yields the double's short decimal form. 0.1 gives 0.1,
    // and 0.1 + 0.2 gives .30000000000000004, not the full binary expansion.
    EXPECT_EQ(DecimalNumber::fromDouble(0.1), decimal("0.1"));
    EXPECT_EQ(DecimalNumber::fromDouble(0.1 + 0.2).text(), ".30000000000000004");
    // 1e22 is whole but past int64, so toInteger has no value. It still equals the parsed 1E22.
    EXPECT_EQ(DecimalNumber::fromDouble(1e22).toInteger(), std::nullopt);
    EXPECT_EQ(DecimalNumber::fromDouble(1e22), decimal("1E22"));
    EXPECT_EQ(decimal("-0.0").isNegative(), false);
    // The int64 bounds: the minimum converts, while the maximum plus one does not.
    EXPECT_EQ(decimal("-9223372036854775808").toInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(decimal("9223372036854775808").toInteger(), std::nullopt);
    EXPECT_EQ(decimal("1.5").toInteger(), std::nullopt);
    // Fifteen significant digits round-trip through a double and sixteen may not. This matches the
    // 15-digit limit in the engine's storage and ABS errors.
    EXPECT_TRUE(decimal("123456789012345").roundTripsThroughDouble());
    EXPECT_FALSE(decimal("1234567890123456").roundTripsThroughDouble());
    // 9.99E125 is written with no exponent: 999 and then 123 zeros, 126 characters. 1E126 throws,
    // and values below 1E-130 become zero. Exponents far past int range behave the same way.
    EXPECT_EQ(decimal("9.99E125").text().size(), 126U);
    EXPECT_THROW(decimal("1E126"), OraError);
    EXPECT_EQ(decimal("1E-131"), DecimalNumber());
    EXPECT_THROW(decimal("1e999999999999"), OraError);
    EXPECT_EQ(decimal("1e-999999999999"), DecimalNumber());
    // Incomplete or trailing text, including one trailing space, gives nullopt rather than a
    // throw.
    for (const char *notANumber : { "", ".", "-", "1e", "1x", "1 ", "e5", "1..2" })
        EXPECT_EQ(DecimalNumber::parse(notANumber), std::nullopt) << notANumber;
    EXPECT_LT(decimal("-2"), decimal("-1"));
    EXPECT_LT(decimal("0.99999999999999999999999999999999999999"), decimal("1"));
    EXPECT_GT(decimal("1E100"), decimal("99999999999999999999999999999999999999"));
    // sortKey must order the same way as the values themselves, across signs and around 1E-130, so
    // that comparing keys sorts numbers.
    const char *ascending[] = { "-1E100", "-1.5", "-1", "-.25", "0", "1E-130", ".25", "1", "1.5", "2", "10", "1E100" };
    for (std::size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(decimal(ascending[i - 1]).sortKey(), decimal(ascending[i]).sortKey()) << ascending[i];
}

// Weights are counted in their smallest place; what does not fit that
// count joins the decimal rest, and the total is the same either way.
TEST(DecimalSums, AddExactlyWhicheverWayAValueIsCounted)
{
    using Added = std::variant<std::int64_t, double, DecimalNumber>;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char *what;
        std::vector<Added> values;
        const char *expected;
    };
    // Worked numbers. 2.0, 1.5, 0.25 and 0.125 need one, two and then three places, and total
    // 3.875. After 0.0001, 9e15 would count as 9e19 ten-thousandths, past int64, so it joins the
    // decimal rest. Twice the int64 maximum plus 2 is 2^64 = 18446744073709551616.
    const Case cases[] = {
        { "places grow as values come", { 2.0, 1.5, 0.25, 0.125 }, "3.875" },
        { "ten tenths", std::vector<Added>(10, 0.1), "1" },
        { "a double of many places", { 0.123456, 0.1 }, ".223456" },
        { "a whole number too large for the count's places", { 0.0001, 9e15 }, "9000000000000000.0001" },
        { "a count past int64", { kLargest, kLargest, std::int64_t(2) }, "18446744073709551616" },
        { "digits kept as text", { decimal("12345678901234567890.5"), 0.5 }, "12345678901234567891" },
        { "nothing added", {}, "0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DecimalSum sum;
        for (const Added &value : c.values)
            std::visit([&sum](const auto &number) { sum.add(number); }, value);
        EXPECT_EQ(sum.value().text(), c.expected);
    }
}

// Subtracting exactly what was added, an int64 minimum among it, must cancel with nothing left
// over but .001. An infinite double is refused with OraError.
TEST(DecimalSums, SubtractWhatLeavesAWindow)
{
    DecimalSum sum;
    sum.add(1.5);
    sum.add(std::numeric_limits<std::int64_t>::min());
    sum.add(decimal("0.001"));
    sum.subtract(1.5);
    sum.subtract(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(sum.value().text(), ".001");
    EXPECT_THROW(sum.add(std::numeric_limits<double>::infinity()), OraError);
}

} // namespace
} // namespace oradb::dialect::test

#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/numbertext.h"

#include <gtest/gtest.h>

namespace oradb::dialect {
namespace {

TEST(NumberFormat, FollowsOraclesModels)
{
    struct Case {
        double value;
        const char *model;
        const char *expected;
    };
    const Case cases[] = {
        { 0.5, "fm90.90", "0.50" },
        { 12.5, "fm90.90", "12.50" },
        { 99.999, "fm90.90", "######" },
        { 148.5, "FM999.999", "148.5" },
        { 123.45, "FM999.009", "123.45" },
        { 123.0, "FM999.009", "123.00" },
        { 148.5, "999.999", " 148.500" },
        { 1, "FM999.99", "1." },
        { 0, "99.99", "   .00" },
        { 0, "99", "  0" },
        { -0.2, "90.99", " -0.20" },
        { 1485, "9,999", " 1,485" },
        { 123, "9,999", "   123" },
        { 2.675, "fm0.00", "2.68" },
        { -2.5, "fm90", "-3" },
        { 1234567.891, "FM9G999G990D00", "1,234,567.89" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.model)).toStdString(), c.expected)
            << c.value << " " << c.model;
}

TEST(NumberText, ReadsAndWritesAsToNumberAndToChar)
{
    EXPECT_EQ(numberText(0.5), QStringLiteral(".5"));
    EXPECT_EQ(numberText(-0.05), QStringLiteral("-.05"));
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral(".3"));
    EXPECT_EQ(numberText(std::int64_t(120)), QStringLiteral("120"));
    EXPECT_EQ(numberText(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(parseNumberText(u" -12 "), std::optional<Number>(std::int64_t(-12)));
    EXPECT_EQ(parseNumberText(u"1.5e2"), std::optional<Number>(std::int64_t(150)));
    EXPECT_EQ(parseNumberText(u".25"), std::optional<Number>(0.25));
    for (const char16_t *invalid : { u"", u"1,5", u"12a", u"--1", u"." })
        EXPECT_FALSE(parseNumberText(invalid).has_value()) << QString::fromUtf16(invalid).toStdString();
}

TEST(DateFormat, WritesAndReadsOraclesModels)
{
    const OracleDate moment { 2026, 3, 7, 15, 5, 9 };
    const OracleDate today { 2026, 12, 15, 0, 0, 0 };
    struct Case {
        const char *model;
        const char *text;
    };
    const Case cases[] = {
        { "DD/MM/YYYY HH24:MI:SS", "07/03/2026 15:05:09" },
        { "fmDD/MM/YYYY HH12:MI AM", "7/3/2026 3:5 PM" },
        { "DD-Mon-RR", "07-Mar-26" },
        { "YYYY-MM-DD\"T\"HH24MISS", "2026-03-07T150509" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatDate(moment, QString::fromLatin1(c.model)).toStdString(), c.text) << c.model;
        const OracleDate read = parseDate(QString::fromLatin1(c.text), QString::fromLatin1(c.model), today);
        EXPECT_EQ(formatDate(read, QString::fromLatin1(c.model)).toStdString(), c.text) << c.model;
    }
    EXPECT_EQ(parseDate(u"1/3/2026", u"DD/MM/YYYY HH24:MI:SS", today), (OracleDate { 2026, 3, 1, 0, 0, 0 }));
    EXPECT_EQ(parseDate(u"01-MAR-99", u"DD-MON-RR", today).year, 1999);
    EXPECT_EQ(parseDate(u"01-MAR-49", u"DD-MON-RR", today).year, 2049);
    EXPECT_EQ(roundDate(moment, u"DD"), (OracleDate { 2026, 3, 8, 0, 0, 0 }));
    EXPECT_EQ(truncateDate(moment, u"MM"), (OracleDate { 2026, 3, 1, 0, 0, 0 }));
}

} // namespace
} // namespace oradb::dialect

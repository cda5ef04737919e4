/*
 * Checks the date-time serial in both directions, strict decimal integer parsing with its error
 * message, and float parsing under a chosen decimal separator.
 */
#include "platform/sys/convert.h"
#include "platform/sys/datetimeserial.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeSerial, CountsDaysFromTheEpochWithTheTimeAsFraction)
{
    // Day 0 is 1899-12-30, so 1900-01-01 12:00 is 2 days plus half a day, 2.5. Before the epoch
    // the time moves the value further from zero, so 06:00 on 1899-12-29 is -1.25, not -0.75.
    const struct {
        QDateTime value;
        double serial;
    } cases[] = {
        { QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0 },
        { QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5 },
        { QDateTime(QDate(2026, 3, 15), QTime(6, 0)), 46096.25 },
        { QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25 },
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(sys::toDateTimeSerial(c.value), c.serial) << c.value.toString().toStdString();
        // Each serial must also come back to the exact same QDateTime.
        EXPECT_EQ(sys::fromDateTimeSerial(c.serial), c.value) << c.serial;
    }
}

TEST(StrToInt, AcceptsDecimalIntegersOnly)
{
    EXPECT_EQ(sys::strToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(sys::strToInt(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(sys::strToInt(QStringLiteral("2147483647")), 2147483647);
    // 2147483648 is one past the largest int, so overflow is refused, as are the empty text,
    // trailing letters, a fraction, inner space and hex.
    for (const char *bad : { "", "12a", "1.5", "1 2", "2147483648", "0x10" }) {
        try {
            sys::strToInt(QString::fromLatin1(bad));
            ADD_FAILURE() << '"' << bad << "\" was accepted";
        } catch (const sys::ConvertError &error) {
            EXPECT_EQ(std::string(error.what()), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST(StrToFloat, ReadsTheSettingsDecimalSeparator)
{
    sys::FormatSettings brazil;
    brazil.decimalSeparator = QLatin1Char(',');
    sys::FormatSettings english;
    english.decimalSeparator = QLatin1Char('.');

    EXPECT_DOUBLE_EQ(sys::strToFloat(QStringLiteral("12,5"), brazil), 12.5);
    EXPECT_DOUBLE_EQ(sys::strToFloat(QStringLiteral("12.5"), english), 12.5);
    EXPECT_DOUBLE_EQ(sys::strToFloat(QStringLiteral("12"), brazil), 12.0);
    // With ',' as the separator a point is refused, so grouped text such as 1.234,5 fails too, as
    // does an empty string.
    EXPECT_THROW(sys::strToFloat(QStringLiteral("12.5"), brazil), sys::ConvertError);
    EXPECT_THROW(sys::strToFloat(QStringLiteral("1.234,5"), brazil), sys::ConvertError);
    EXPECT_THROW(sys::strToFloat(QString(), brazil), sys::ConvertError);
}

} // namespace

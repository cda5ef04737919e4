/*
 * Exercises the dialect's number and date conversions directly, with no database.
 * NumberModel::format and numberText write numbers, and parseNumberText reads them. formatDate,
 * parseDate, roundDate and truncateDate work on OracleDate values given as year, month, day, hour,
 * minute and second. parseDate also takes a reference date, called today here, and fills in from
 * it the parts the text leaves out. Errors arrive as OraError exceptions whose what() is the full
 * Oracle message, and most tests loop over a table of cases, streaming the failing case's inputs.
 */
#include "platform/oradb/dialect/datearithmetic.h"
#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/numberformat.h"
#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/oraerror.h"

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
    // Traced cases: 99.999 rounds to 100.00, which fm90.90 has no room for, so the whole field
    // fills with #. Without FM, 999.999 keeps a blank for the sign and the trailing zeros, giving
    // ' 148.500'. FM trims the zeros but keeps the point, so 1 gives '1.'. A 9 writes no leading
    // zero, so 0 in 99.99 is '   .00', while a 0 forces one, as in ' -0.20'. 2.675 gives 2.68
    // although the double lies just below 2.675, so rounding is done on the decimal value. -2.5
    // rounds away from zero to -3.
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
        EXPECT_EQ(NumberModel(QString::fromLatin1(c.model)).format(Decimal::of(c.value), {}).toStdString(), c.expected)
            << c.value << " " << c.model;
}

TEST(NumberText, ReadsAndWritesAsToNumberAndToChar)
{
    // numberText drops the zero before the point, as in .5 and -.05. The sum 0.1 + 0.2, a double
    // just above 0.3, still comes out as .3. 1e20 is written in full rather than with an exponent.
    EXPECT_EQ(numberText(0.5), QStringLiteral(".5"));
    EXPECT_EQ(numberText(-0.05), QStringLiteral("-.05"));
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral(".3"));
    EXPECT_EQ(numberText(std::int64_t(120)), QStringLiteral("120"));
    EXPECT_EQ(numberText(1e20), QStringLiteral("100000000000000000000"));
    // Blanks around the number and an exponent are accepted. A whole result, even one reached
    // through 1.5e2, compares equal to an int64 Number, and a fraction compares equal to a double.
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
        // The date read back is written again and compared as text, not compared to moment. A
        // model such as HH12:MI keeps no seconds, so reading cannot restore the 9, and only what
        // the model holds can match.
        const OracleDate read = parseDate(QString::fromLatin1(c.text), QString::fromLatin1(c.model), today);
        EXPECT_EQ(formatDate(read, QString::fromLatin1(c.model)).toStdString(), c.text) << c.model;
    }
    EXPECT_EQ(parseDate(u"1/3/2026", u"DD/MM/YYYY HH24:MI:SS", today), (OracleDate { 2026, 3, 1, 0, 0, 0 }));
    // RR picks the century from today's year, 2026, so 99 reads as 1999 and 49 as 2049.
    EXPECT_EQ(parseDate(u"01-MAR-99", u"DD-MON-RR", today).year, 1999);
    EXPECT_EQ(parseDate(u"01-MAR-49", u"DD-MON-RR", today).year, 2049);
    // At 15:05 the day is past noon, so rounding to the day gives March 8. Truncating to the month
    // gives March 1 at midnight.
    EXPECT_EQ(roundDate(moment, DateUnit::Day), (OracleDate { 2026, 3, 8, 0, 0, 0 }));
    EXPECT_EQ(truncateDate(moment, DateUnit::Month), (OracleDate { 2026, 3, 1, 0, 0, 0 }));
}

// Oracle SQL Reference, Datetime Format Elements: what TO_CHAR writes for
// each element, on Saturday 2026-03-07 15:05:09 (day 66, ISO week 10).
TEST(DateFormat, WritesEveryElementOfOraclesTable)
{
    // Traced values: SSSSS is 15 × 3600 + 5 × 60 + 9 = 54309. W is 1 because day 7 falls in the
    // month's first seven days, and WW is (66 − 1) / 7 + 1 = 10. SYYYY and SCC leave a blank where
    // a minus would go. RM and DAY pad to fixed widths, 'III ' and 'SATURDAY ', and fm drops that
    // padding. In the last model a second FM turns fill mode off again, so DDD is written as 66
    // and then as 066.
    const OracleDate moment { 2026, 3, 7, 15, 5, 9 };
    struct Case {
        const char *model;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        // years
        { "YYYY|SYYYY|YYY|YY|Y",        "2026| 2026|026|26|6" },
        { "Y,YYY|RRRR|RR",              "2,026|2026|26" },
        { "IYYY|IYY|IY|I",              "2026|026|26|6" },
        { "YEAR|Year|year",             "TWENTY TWENTY-SIX|Twenty Twenty-Six|twenty twenty-six" },
        { "SYEAR|fmSYEAR",              " TWENTY TWENTY-SIX|TWENTY TWENTY-SIX" },
        { "CC|SCC|fmSCC",               "21| 21|21" },
        { "AD|A.D.|bc|b.c.",            "AD|A.D.|ad|a.d." },
        // parts of the year
        { "Q|MM|RM|rm|fmRM",            "1|03|III |iii |III" },
        { "WW|IW|W",                    "10|10|1" },
        // days
        { "DDD|DD|D|J",                 "066|07|7|2461107" },
        { "DAY|Dy|fmDay",               "SATURDAY |Sat|Saturday" },
        // time of day
        { "HH|HH12|HH24|MI|SS|SSSSS",   "03|03|15|05|09|54309" },
        { "AM|p.m.",                    "PM|p.m." },
        // fill mode and exact mode
        { "fmDDD/MM FMDDD FXDD",        "66/3 066 07" },
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(formatDate(moment, QString::fromLatin1(c.model)).toStdString(), c.text) << c.model;
    // CC puts a year ending in 00 in the century it closes: 2000 gives 20 and 1900, below, gives
    // 19.
    EXPECT_EQ(formatDate({ 2000, 1, 1, 0, 0, 0 }, u"YEAR CC J"), QStringLiteral("TWO THOUSAND 20 2451545"));
    // On December 31, day 365, WW is (365 − 1) / 7 + 1 = 53, while the ISO week is still 52 of
    // 1999.
    EXPECT_EQ(
        formatDate({ 1999, 12, 31, 0, 0, 0 }, u"YEAR|IYYY-IW|WW"), QStringLiteral("NINETEEN NINETY-NINE|1999-52|53"));
    // January 2, 2027 falls in ISO week 53 of 2026, so every ISO year element takes 2026, not the
    // calendar year.
    EXPECT_EQ(formatDate({ 2027, 1, 2, 0, 0, 0 }, u"IYYY-IW I IY IYY"), QStringLiteral("2026-53 6 26 026"));
    EXPECT_EQ(formatDate({ 1900, 6, 1, 0, 0, 0 }, u"Year CC"), QStringLiteral("Nineteen Hundred 19"));
}

// Oracle SQL Reference, Datetime Format Elements and String-to-Date Conversion
// Rules: what TO_DATE reads, on 2026-12-15.
TEST(DateFormat, ReadsTheElementsToDateTakes)
{
    // Text read with -SYYYY as '-2026' takes today's month and the first day, giving 2026-12-01. A
    // single Y digit, 9, replaces the last digit of 2026, giving 2029, and a YYY of 999 replaces
    // the last three digits, giving 2999.
    const OracleDate today { 2026, 12, 15, 0, 0, 0 };
    struct Case {
        const char *text;
        const char *model;
        OracleDate date;
    };
    // clang-format off
    const Case cases[] = {
        { "066 2026",              "DDD YYYY",              { 2026, 3, 7, 0, 0, 0 } },
        { "2461107",               "J",                     { 2026, 3, 7, 0, 0, 0 } },
        { "07/03/2026 54309",      "DD/MM/YYYY SSSSS",      { 2026, 3, 7, 15, 5, 9 } },
        { "07-iii-2026",           "DD-RM-YYYY",            { 2026, 3, 7, 0, 0, 0 } },
        { "2,026 03 07",           "Y,YYY MM DD",           { 2026, 3, 7, 0, 0, 0 } },
        { "-2026",                 "-SYYYY",                { 2026, 12, 1, 0, 0, 0 } },
        { "7 3 9",                 "DD MM Y",               { 2029, 3, 7, 0, 0, 0 } },
        { "7 3 999",               "DD MM YYY",             { 2999, 3, 7, 0, 0, 0 } },
        { "Saturday 07/03/2026",   "Day DD/MM/YYYY",        { 2026, 3, 7, 0, 0, 0 } },
        { "7 07/03/2026",          "D DD/MM/YYYY",          { 2026, 3, 7, 0, 0, 0 } },
        { "07/03/2026 AD 3 PM",    "DD/MM/YYYY BC HH AM",   { 2026, 3, 7, 15, 0, 0 } },
        // YY and RR take four digits; MM a name; MON the full name; MONTH the abbreviation.
        { "07/03/2026",            "DD/MM/YY",              { 2026, 3, 7, 0, 0, 0 } },
        { "07/03/1926",            "DD/MM/RR",              { 1926, 3, 7, 0, 0, 0 } },
        { "07-MAR-2026",           "DD-MM-YYYY",            { 2026, 3, 7, 0, 0, 0 } },
        { "07 march 2026",         "DD MON YYYY",           { 2026, 3, 7, 0, 0, 0 } },
        { "07 Mar 2026",           "DD MONTH YYYY",         { 2026, 3, 7, 0, 0, 0 } },
        // FX reads the model exactly, FM lets a number be shorter in it.
        { "07/03/2026",            "FXDD/MM/YYYY",          { 2026, 3, 7, 0, 0, 0 } },
        { "7/3/2026",              "FXFMDD/MM/YYYY",        { 2026, 3, 7, 0, 0, 0 } },
    };
    // clang-format on
    for (const Case &c : cases) {
        // A case that throws is recorded as a failure and the loop goes on, so the remaining cases
        // still run.
        try {
            EXPECT_EQ(parseDate(QString::fromLatin1(c.text), QString::fromLatin1(c.model), today), c.date)
                << c.text << " " << c.model;
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what() << ": " << c.text << " " << c.model;
        }
    }
}

TEST(DateFormat, RefusesWhatItDoesNotReadWithOraclesErrors)
{
    const OracleDate today { 2026, 12, 15, 0, 0, 0 };
    // Traced refusals: 2026 is no leap year, so day 366 fails just as 367 does. Julian day 2461107
    // lies in 2026, which clashes with 2025. 3600 seconds is 01:00, which clashes with hour 02.
    // March 7, 2026 is a Saturday, not a Monday.
    struct Case {
        const char *text; // nullptr: the model is for TO_CHAR
        const char *model;
        const char *error;
    };
    // clang-format off
    const Case cases[] = {
        // Known to Oracle, not implemented: refused by name, never read as other elements.
        { nullptr,        "DL",                "ORA-03001: unimplemented feature: date format element DL" },
        { nullptr,        "DD/MM/YYYY TS",     "ORA-03001: unimplemented feature: date format element TS" },
        { nullptr,        "DDTH",              "ORA-03001: unimplemented feature: date format suffix TH" },
        { nullptr,        "fmDdspth",          "ORA-03001: unimplemented feature: date format suffix SPTH" },
        { "07",           "EE",                "ORA-03001: unimplemented feature: date format element EE" },
        // Not elements of a DATE's model at all.
        { nullptr,        "HH24:MI:SS.FF",     "ORA-01821: date format not recognized" },
        { nullptr,        "TZH",               "ORA-01821: date format not recognized" },
        { nullptr,        "DD2",               "ORA-01821: date format not recognized" },
        // TO_DATE's own rules.
        { "10 2026",      "IW YYYY",           "ORA-01820: format code cannot appear in date input format" },
        { "2026",         "YEAR",              "ORA-01820: format code cannot appear in date input format" },
        { "07 07",        "DD DD",             "ORA-01810: format code appears twice" },
        { "7/3/2026",     "FXDD/MM/YYYY",      "ORA-01862: the numeric value does not match the length of the format item" },
        { "07-03-2026",   "FXDD/MM/YYYY",      "ORA-01861: literal does not match format string" },
        { "Monday 07/03/2026", "Day DD/MM/YYYY", "ORA-01835: day of week conflicts with Julian date" },
        { "Lundi",        "Day",               "ORA-01846: not a valid day of the week" },
        { "367 2026",     "DDD YYYY",          "ORA-01848: day of year must be between 1 and 365 (366 for leap year)" },
        { "366 2026",     "DDD YYYY",          "ORA-01848: day of year must be between 1 and 365 (366 for leap year)" },
        { "2461107 2025", "J YYYY",            "ORA-01831: year conflicts with Julian date" },
        { "90000",        "SSSSS",             "ORA-01853: seconds in day must be between 0 and 86399" },
        { "3600 02",      "SSSSS HH24",        "ORA-01836: hour conflicts with seconds in day" },
        { "07/03/2026 BC", "DD/MM/YYYY AD",    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0" },
        { "07/03/2026 X", "DD/MM/YYYY AD",     "ORA-01856: BC/B.C. or AD/A.D. required" },
        { "MC",           "RM",                "ORA-01843: not a valid month" },
    };
    // clang-format on
    for (const Case &c : cases) {
        // A case without text is tried through formatDate, and reaching ADD_FAILURE means nothing
        // was thrown. Only OraError is caught, so any other exception fails the test as an
        // uncaught error.
        try {
            if (c.text)
                parseDate(QString::fromLatin1(c.text), QString::fromLatin1(c.model), today);
            else
                formatDate(today, QString::fromLatin1(c.model));
            ADD_FAILURE() << "no error for " << c.model;
        } catch (const OraError &error) {
            EXPECT_STREQ(error.what(), c.error) << c.model;
        }
    }
}

// NLS_DATE_LANGUAGE shapes the names TO_CHAR writes and TO_DATE reads.
TEST(DateFormat, WritesAndReadsNamesInTheSessionsLanguage)
{
    const OracleDate moment { 2026, 3, 2, 9, 0, 0 }; // a Monday
    const DateLanguage portuguese = DateLanguage::BrazilianPortuguese;
    // DAY pads to 13 characters, the length of SEGUNDA-FEIRA, so SÁBADO below gets seven blanks.
    // Month pads Março to nine characters, the length of Fevereiro, and fm drops that padding.
    EXPECT_EQ(formatDate(moment, u"Day|DY|MON|Month|fmMONTH", portuguese),
        QString::fromUtf8("Segunda-Feira|SEG|MAR|Março    |MARÇO"));
    EXPECT_EQ(formatDate({ 2026, 3, 7, 0, 0, 0 }, u"DAY|", portuguese), QString::fromUtf8("SÁBADO       |"));
    // Reading ignores case, and the day name must agree with the date: February 2, 2026 is a
    // Monday, 28 days before moment.
    EXPECT_EQ(parseDate(QString::fromUtf8("segunda-feira, 2 de fevereiro de 2026"), u"DAY, DD \"de\" MONTH \"de\" YYYY",
                  moment, portuguese),
        (OracleDate { 2026, 2, 2, 0, 0, 0 }));
    EXPECT_EQ(parseDate(u"02 DEZ 2026", u"DD MON YYYY", moment, portuguese), (OracleDate { 2026, 12, 2, 0, 0, 0 }));
    // With Portuguese set, only DEZ is a month abbreviation, so the English DEC is refused.
    EXPECT_THROW(parseDate(u"02 DEC 2026", u"DD MON YYYY", moment, portuguese), OraError);
}

} // namespace
} // namespace oradb::dialect

/*
 * Oracle's date arithmetic for ROUND, TRUNC, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN and NEXT_DAY on
 * OracleDate values, done through QDate and QDateTime. dateUnit maps a format model to a DateUnit,
 * and truncateDate moves a date back to the start of that unit. roundDate either truncates the
 * date half a fixed-length unit later or, for calendar units, keeps the truncated start or steps
 * to the next one. Days built through atMidnight, addDays or addMonths are checked against years 1
 * to 9999 and raise ORA-01841 outside them.
 */
#include "platform/oradb/dialect/datearithmetic.h"

#include "platform/oradb/oraerror.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace oradb::dialect {
namespace {

OracleDate inStoredRange(const OracleDate &date)
{
    if (date.year < 1 || date.year > 9999)
        throwYearOutOfRange();
    return date;
}

// Turns a computed day into that day at 00:00:00. The range check still matters because QDate
// holds years past 9999: rounding a date of 9999 up by a year or a century lands in 10000 or later
// and raises ORA-01841 here.
OracleDate atMidnight(const QDate &day)
{
    if (!day.isValid())
        throwYearOutOfRange(); // before the year 1
    return inStoredRange({ day.year(), day.month(), day.day(), 0, 0, 0 });
}

struct UnitName {
    const char *name;
    DateUnit unit;
};

// clang-format off
constexpr UnitName kUnits[] = {
    { "CC",    DateUnit::Century },     { "SCC",   DateUnit::Century },
    { "SYYYY", DateUnit::Year },        { "YYYY",  DateUnit::Year },        { "YEAR", DateUnit::Year },
    { "SYEAR", DateUnit::Year },        { "YYY",   DateUnit::Year },        { "YY",   DateUnit::Year },
    { "Y",     DateUnit::Year },        { "RRRR",  DateUnit::Year },        { "RR",   DateUnit::Year },
    { "IYYY",  DateUnit::IsoYear },     { "IYY",   DateUnit::IsoYear },     { "IY",   DateUnit::IsoYear },
    { "I",     DateUnit::IsoYear },
    { "Q",     DateUnit::Quarter },
    { "MONTH", DateUnit::Month },       { "MON",   DateUnit::Month },       { "MM",   DateUnit::Month },
    { "RM",    DateUnit::Month },
    { "WW",    DateUnit::WeekOfYear },  { "IW",    DateUnit::IsoWeek },     { "W",    DateUnit::WeekOfMonth },
    { "DDD",   DateUnit::Day },         { "DD",    DateUnit::Day },         { "J",    DateUnit::Day },
    { "DAY",   DateUnit::Week },        { "DY",    DateUnit::Week },        { "D",    DateUnit::Week },
    { "HH",    DateUnit::Hour },        { "HH12",  DateUnit::Hour },        { "HH24", DateUnit::Hour },
    { "MI",    DateUnit::Minute },
};
// clang-format on

QDate isoYearStart(int isoYear)
{
    const QDate fourth(isoYear, 1, 4); // ISO week 1 holds January 4
    // Steps back to that week's Monday. For 2026, January 4 is a Sunday (dayOfWeek 7), so the ISO
    // year starts 6 days earlier, on 2025-12-29.
    return fourth.addDays(1 - fourth.dayOfWeek());
}

int isoYearOf(const QDate &day)
{
    int year = 0;
    day.weekNumber(&year);
    return year;
}

// Half of the units of a fixed length, in seconds: ROUND to them is TRUNC of
// the date half a unit later.
std::optional<double> halfUnitSeconds(DateUnit unit)
{
    // Example for Day: 2024-03-05 12:00:00 plus 43200 seconds is 2024-03-06 00:00:00, which
    // truncates to March 6. A time of exactly half a unit therefore rounds up, while 11:59:59
    // stays on March 5.
    switch (unit) {
    case DateUnit::WeekOfYear:
    case DateUnit::IsoWeek:
    case DateUnit::WeekOfMonth:
    case DateUnit::Week:
        return 3.5 * 86400;
    case DateUnit::Day:
        return 43200;
    case DateUnit::Hour:
        return 1800;
    case DateUnit::Minute:
        return 30;
    default:
        return std::nullopt;
    }
}

// The units of calendar length: whether the date is past the point Oracle
// rounds up from (the year's July 1, the month's 16th, the 16th of a
// quarter's second month, a century's 51st year).
bool roundsUp(const OracleDate &date, DateUnit unit)
{
    switch (unit) {
    case DateUnit::Century:
        // Years count from 01 within a century. 2050 gives 49 and stays, while 2051 gives 50 and
        // rounds up to 2101.
        return (date.year - 1) % 100 >= 50;
    case DateUnit::Year:
        return date.month >= 7;
    case DateUnit::IsoYear:
        return date.calendarDay() >= QDate(isoYearOf(date.calendarDay()), 7, 1);
    case DateUnit::Quarter: {
        // Gives 0, 1 or 2 for a quarter's first, second or third month. May is 1, so May 16 rounds
        // up to July 1 while May 15 stays at April 1.
        const int monthOfQuarter = (date.month - 1) % 3;
        return monthOfQuarter == 2 || (monthOfQuarter == 1 && date.day >= 16);
    }
    default:
        // Only Month reaches this case from roundDate: the 16th and later round up to the next
        // month.
        return date.day >= 16;
    }
}

// The start of the unit after the one that starts at `start`.
OracleDate nextUnitStart(const OracleDate &start, DateUnit unit)
{
    const QDate day = start.calendarDay();
    switch (unit) {
    case DateUnit::Century:
        return atMidnight(day.addYears(100));
    case DateUnit::Year:
        return atMidnight(day.addYears(1));
    case DateUnit::IsoYear:
        return atMidnight(isoYearStart(isoYearOf(day) + 1));
    case DateUnit::Quarter:
        return atMidnight(day.addMonths(3));
    default:
        return atMidnight(day.addMonths(1));
    }
}

std::int64_t monthNumber(const OracleDate &date)
{
    return std::int64_t(date.year) * 12 + date.month - 1;
}

bool isLastDayOfMonth(const OracleDate &date)
{
    return date.day == date.calendarDay().daysInMonth();
}

} // namespace

DateUnit dateUnit(QStringView format)
{
    const QStringView name = format.trimmed();
    for (const UnitName &unit : kUnits) {
        if (name.compare(QLatin1StringView(unit.name), Qt::CaseInsensitive) == 0)
            return unit.unit;
    }
    throw OraError(1898, QStringLiteral("too many precision specifiers"));
}

OracleDate truncateDate(const OracleDate &date, DateUnit unit)
{
    const QDate day = date.calendarDay();
    switch (unit) {
    case DateUnit::Century:
        // Centuries start in years ending in 01: 2000 goes to 1901-01-01 and 2001 to 2001-01-01.
        return atMidnight(QDate((date.year - 1) / 100 * 100 + 1, 1, 1));
    case DateUnit::Year:
        return atMidnight(QDate(date.year, 1, 1));
    case DateUnit::IsoYear:
        return atMidnight(isoYearStart(isoYearOf(day)));
    case DateUnit::Quarter:
        return atMidnight(QDate(date.year, (date.month - 1) / 3 * 3 + 1, 1));
    case DateUnit::Month:
        return atMidnight(QDate(date.year, date.month, 1));
    case DateUnit::WeekOfYear:
        // WW weeks start on January 1 and every seventh day after it. Day of year 10 steps back 2
        // days to January 8.
        return atMidnight(day.addDays(-((day.dayOfYear() - 1) % 7)));
    case DateUnit::IsoWeek:
        return atMidnight(day.addDays(1 - day.dayOfWeek()));
    case DateUnit::WeekOfMonth:
        return atMidnight(day.addDays(-((date.day - 1) % 7)));
    case DateUnit::Day:
        return atMidnight(day);
    case DateUnit::Week:
        // Sunday (dayOfWeek 7) steps back 0 days, Monday 1 and Saturday 6.
        return atMidnight(day.addDays(-(day.dayOfWeek() % 7)));
    case DateUnit::Hour:
        return { date.year, date.month, date.day, date.hour, 0, 0 };
    case DateUnit::Minute:
        return { date.year, date.month, date.day, date.hour, date.minute, 0 };
    }
    return date;
}

OracleDate roundDate(const OracleDate &date, DateUnit unit)
{
    if (const std::optional<double> half = halfUnitSeconds(unit))
        return truncateDate(addDays(date, *half / 86400), unit);
    const OracleDate start = truncateDate(date, unit);
    // Calendar units have no fixed length, so the truncated start either stays or moves to the
    // next unit's start.
    return roundsUp(date, unit) ? nextUnitStart(start, unit) : start;
}

OracleDate addDays(const OracleDate &date, double days)
{
    // No two dates of the years 1 to 9999 are further apart: a longer step
    // leaves them from any start, and its seconds would not fit an integer.
    constexpr double kMostDays = 3652059;
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    if (!(std::fabs(days) <= kMostDays))
        throwYearOutOfRange();
    // llround rounds to the nearest second, halves away from zero. The UTC QDateTime counts every
    // day as exactly 86400 seconds.
    return inStoredRange(OracleDate::fromDateTime(date.toDateTime().addSecs(std::llround(days * 86400.0))));
}

OracleDate addMonths(const OracleDate &date, std::int64_t months)
{
    constexpr std::int64_t kMonthsOfTheRange = std::int64_t(9999) * 12;
    if (std::llabs(months) > kMonthsOfTheRange)
        throwYearOutOfRange();
    const std::int64_t target = monthNumber(date) + months;
    OracleDate result = date;
    result.year = int(target / 12);
    result.month = int(target % 12) + 1;
    if (result.year < 1 || result.year > 9999)
        throwYearOutOfRange();
    const int lastDay = QDate(result.year, result.month, 1).daysInMonth();
    // January 31 plus one month gives February 29 in 2024 through the min. February 29, 2024 is a
    // last day, so plus one month it gives March 31. The time of day is copied from `date`.
    result.day = isLastDayOfMonth(date) ? lastDay : std::min(date.day, lastDay);
    return result;
}

OracleDate lastDayOfMonth(const OracleDate &date)
{
    OracleDate result = date;
    result.day = date.calendarDay().daysInMonth();
    return result;
}

double monthsBetween(const OracleDate &later, const OracleDate &earlier)
{
    const auto months = double(monthNumber(later) - monthNumber(earlier));
    if (later.day == earlier.day || (isLastDayOfMonth(later) && isLastDayOfMonth(earlier)))
        return months;
    // The rest counts days and times in 31-day months. Later 2024-03-15 and earlier 2024-01-31
    // give 2 months and -16 days: 2 - 16/31, about 1.4839.
    const double days = later.day - earlier.day + (later.secondOfDay() - earlier.secondOfDay()) / 86400.0;
    return months + days / 31;
}

OracleDate nextWeekday(const OracleDate &date, int weekday)
{
    // Both sides count Monday as 1. From a Wednesday (3) to Monday (1) is (1 - 3 + 7) % 7 = 5
    // days; the same weekday gives 0, which becomes a full week below.
    const int ahead = (weekday - date.calendarDay().dayOfWeek() + 7) % 7;
    return addDays(date, ahead == 0 ? 7 : ahead);
}

} // namespace oradb::dialect

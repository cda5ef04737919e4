#pragma once

#include "platform/oradb/dialect/dateformat.h"

#include <QStringView>

#include <cstdint>

namespace oradb::dialect {

// What ROUND(date, fmt) and TRUNC(date, fmt) round to, by Oracle's table of
// their format models.
enum class DateUnit {
    Century, // CC SCC
    Year, // SYYYY YYYY YEAR SYEAR YYY YY Y (and RRRR RR, which Oracle takes too)
    IsoYear, // IYYY IYY IY I
    Quarter, // Q
    Month, // MONTH MON MM RM
    WeekOfYear, // WW: weeks starting on the weekday of January 1
    IsoWeek, // IW: weeks starting on Monday
    WeekOfMonth, // W: weeks starting on the weekday of the month's first day
    Day, // DDD DD J
    Week, // DAY DY D: weeks starting on Sunday, the first day of the American territory's week
    Hour, // HH HH12 HH24
    Minute, // MI
};

// The unit a format names, in any letter case; ORA-01898 for one that names none.
DateUnit dateUnit(QStringView format);

// ORA-01841 when a result leaves the years 1 to 9999, all the stored form holds.
OracleDate truncateDate(const OracleDate &date, DateUnit unit);
OracleDate roundDate(const OracleDate &date, DateUnit unit);

// date + days, to the nearest second.
OracleDate addDays(const OracleDate &date, double days);

// ADD_MONTHS: the same day and time `months` later. The last day of a month
// gives the last day of the other, as does a day that month lacks.
OracleDate addMonths(const OracleDate &date, std::int64_t months);
// LAST_DAY: the month's last day, at the same time.
OracleDate lastDayOfMonth(const OracleDate &date);
// MONTHS_BETWEEN: whole months when both dates are the same day of their
// months or both the last day; otherwise the rest counted in months of 31
// days, times of day included. Negative when `later` is earlier.
double monthsBetween(const OracleDate &later, const OracleDate &earlier);
// NEXT_DAY: the first `weekday` (1 = Monday) after the date, at its time.
OracleDate nextWeekday(const OracleDate &date, int weekday);

} // namespace oradb::dialect

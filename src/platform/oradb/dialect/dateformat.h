#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace oradb::dialect {

// An Oracle DATE: a calendar day and a time of day to the second.
struct OracleDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static OracleDate fromDateTime(const QDateTime &moment);
    QDateTime toDateTime() const; // UTC, so arithmetic never meets a daylight-saving gap
    bool operator==(const OracleDate &) const = default;
};

// The stored form of a DATE: 'YYYY-MM-DD HH:MM:SS' ('YYYY-MM-DD' also read).
std::optional<OracleDate> parseStoredDate(QStringView text);
QString storedDateText(const OracleDate &date);

// TO_CHAR(date, model) and TO_DATE(text, model) for the elements YYYY RRRR YY
// RR MM MON MONTH DD D DY DAY HH HH12 HH24 MI SS AM PM FM, punctuation and
// "quoted text". `today` gives the year and month TO_DATE assumes when the
// text leaves them out. Throw OraError with Oracle's codes (ORA-01821,
// ORA-01858, ORA-01861, ORA-01843, ORA-01847, ORA-01830...).
QString formatDate(const OracleDate &date, QStringView model);
OracleDate parseDate(QStringView text, QStringView model, const OracleDate &today);

// TRUNC(date, unit) and ROUND(date, unit) for the units DD, MM, YYYY, HH and MI
// and their synonyms.
OracleDate truncateDate(const OracleDate &date, QStringView unit);
OracleDate roundDate(const OracleDate &date, QStringView unit);

// date + days, to the nearest second. ORA-01841 when the result leaves the
// years 1 to 9999, which is all the stored form holds.
OracleDate addDays(const OracleDate &date, double days);

} // namespace oradb::dialect

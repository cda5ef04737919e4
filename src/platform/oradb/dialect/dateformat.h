#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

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
    QDate calendarDay() const { return QDate(year, month, day); }
    int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
    bool operator==(const OracleDate &) const = default;
};

// ORA-01841, for a year outside 1 to 9999: all the stored form holds.
[[noreturn]] void throwYearOutOfRange();

// The stored form of a DATE: 'YYYY-MM-DD HH:MM:SS' ('YYYY-MM-DD' also read).
std::optional<OracleDate> parseStoredDate(QStringView text);
QString storedDateText(const OracleDate &date);

// NLS_DATE_LANGUAGE: the names of months and days that TO_CHAR writes and
// TO_DATE and NEXT_DAY read.
enum class DateLanguage { American, BrazilianPortuguese };

// A date format model, read once for any number of dates: TO_CHAR(date,
// model) and TO_DATE(text, model) with Oracle's datetime format elements,
// punctuation and "quoted text". Every element of Oracle's table is either
// implemented or refused by name, never read as another one.
class DateModel {
public:
    // ORA-01821 for a model Oracle does not know; ORA-03001 naming the first
    // element (or suffix) Oracle knows and this engine does not implement.
    explicit DateModel(QStringView model);

    QString format(const OracleDate &date, DateLanguage language) const;
    // `today` gives the year and month when the text leaves them out. Oracle's
    // codes for text that does not fit (ORA-01858, ORA-01861, ORA-01843,
    // ORA-01847, ORA-01830...); ORA-01820 for an element only TO_CHAR takes.
    OracleDate read(QStringView text, const OracleDate &today, DateLanguage language) const;

    enum class Element : std::uint8_t;
    struct Piece {
        Element element;
        qsizetype start; // into the model: the element as written, or a literal's text
        qsizetype length;
    };

private:
    QString m_model;
    std::vector<Piece> m_pieces;
    int m_inputError = 0; // the ORA code TO_DATE gives for the model itself
};

QString formatDate(const OracleDate &date, QStringView model, DateLanguage language = DateLanguage::American);
OracleDate parseDate(
    QStringView text, QStringView model, const OracleDate &today, DateLanguage language = DateLanguage::American);

// What ORA-03001 calls the first element of `model` that Oracle knows and this
// engine does not implement ("date format element DL"), or nothing; a model
// that is wrong otherwise is left for its conversion to refuse.
std::optional<QString> unimplementedDateElement(QStringView model);

// The day of the week (1 = Monday) that `name` starts with in `language`:
// its full name or its abbreviation, and anything after the abbreviation.
std::optional<int> weekdayNamed(QStringView name, DateLanguage language);

// INITCAP's rule, which also shapes the names a model writes as 'Month': the
// first letter of every word upper case, the others lower case; words are
// separated by any character that is neither a letter nor a digit.
QString initialCapitals(QStringView text);

} // namespace oradb::dialect

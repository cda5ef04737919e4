#include "platform/oradb/dialect/dateformat.h"

#include "platform/oradb/oraerror.h"

#include <QDate>

#include <cmath>
#include <vector>

namespace oradb::dialect {
namespace {

const char *const kMonthNames[] = { "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST",
    "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" };
const char *const kDayNames[] = { "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY" };

[[noreturn]] void fail(int code, const char *message)
{
    throw OraError(code, QString::fromLatin1(message));
}

[[noreturn]] void yearOutOfRange()
{
    fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

// The stored form holds the years 1 to 9999; arithmetic leaving them fails.
OracleDate inStoredRange(const OracleDate &date)
{
    if (date.year < 1 || date.year > 9999)
        yearOutOfRange();
    return date;
}

enum class Element {
    Literal,
    Year4,
    Year2,
    RoundYear4,
    RoundYear2,
    Month,
    MonthAbbreviation,
    MonthName,
    Day,
    DayOfWeek,
    DayAbbreviation,
    DayName,
    Hour12,
    Hour24,
    Minute,
    Second,
    Meridian,
    FillMode,
};

struct Piece {
    Element element;
    QString text; // literal text, or the element as written (its letter case shapes names)
};

struct ElementName {
    const char *name;
    Element element;
};

// Longest names first, so HH24 wins over HH and MONTH over MON and MM.
const ElementName kElements[] = {
    { "HH24", Element::Hour24 },
    { "HH12", Element::Hour12 },
    { "YYYY", Element::Year4 },
    { "RRRR", Element::RoundYear4 },
    { "MONTH", Element::MonthName },
    { "MON", Element::MonthAbbreviation },
    { "A.M.", Element::Meridian },
    { "P.M.", Element::Meridian },
    { "DAY", Element::DayName },
    { "HH", Element::Hour12 },
    { "MI", Element::Minute },
    { "SS", Element::Second },
    { "YY", Element::Year2 },
    { "RR", Element::RoundYear2 },
    { "MM", Element::Month },
    { "DD", Element::Day },
    { "DY", Element::DayAbbreviation },
    { "AM", Element::Meridian },
    { "PM", Element::Meridian },
    { "FM", Element::FillMode },
    { "D", Element::DayOfWeek },
};

std::vector<Piece> parseModel(QStringView model)
{
    std::vector<Piece> pieces;
    qsizetype at = 0;
    while (at < model.size()) {
        const QChar c = model[at];
        if (c == QLatin1Char('"')) {
            const qsizetype end = model.indexOf(QLatin1Char('"'), at + 1);
            if (end < 0)
                fail(1821, "date format not recognized");
            pieces.push_back({ Element::Literal, model.sliced(at + 1, end - at - 1).toString() });
            at = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            if (c.isDigit())
                fail(1821, "date format not recognized");
            pieces.push_back({ Element::Literal, QString(c) });
            ++at;
            continue;
        }
        bool matched = false;
        for (const ElementName &element : kElements) {
            const QLatin1StringView name(element.name);
            if (model.sliced(at).startsWith(name, Qt::CaseInsensitive)) {
                pieces.push_back({ element.element, model.sliced(at, name.size()).toString() });
                at += name.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            fail(1821, "date format not recognized");
    }
    return pieces;
}

// MON gives JAN, Mon gives Jan, mon gives jan.
QString inCaseOf(const QString &written, const QString &upperName)
{
    if (written.size() >= 2 && written[0].isUpper() && written[1].isLower())
        return upperName.left(1) + upperName.mid(1).toLower();
    if (written[0].isLower())
        return upperName.toLower();
    return upperName;
}

QString number(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QString::number(value).rightJustified(width, QLatin1Char('0'));
}

int dayOfWeek(const OracleDate &date)
{
    return QDate(date.year, date.month, date.day).dayOfWeek(); // 1 = Monday
}

} // namespace

OracleDate OracleDate::fromDateTime(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return { d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() };
}

QDateTime OracleDate::toDateTime() const
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

std::optional<OracleDate> parseStoredDate(QStringView text)
{
    auto digits = [&](qsizetype at, qsizetype count, int &value) {
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (i >= text.size() || !text[i].isDigit())
                return false;
            value = value * 10 + text[i].digitValue();
        }
        return true;
    };
    OracleDate date;
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (!digits(0, 4, date.year) || text[4] != QLatin1Char('-') || !digits(5, 2, date.month)
        || text[7] != QLatin1Char('-') || !digits(8, 2, date.day))
        return std::nullopt;
    if (text.size() == 19
        && (text[10] != QLatin1Char(' ') || !digits(11, 2, date.hour) || text[13] != QLatin1Char(':')
            || !digits(14, 2, date.minute) || text[16] != QLatin1Char(':') || !digits(17, 2, date.second)))
        return std::nullopt;
    return date;
}

QString storedDateText(const OracleDate &date)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(date.hour, 2, 10, QLatin1Char('0'))
        .arg(date.minute, 2, 10, QLatin1Char('0'))
        .arg(date.second, 2, 10, QLatin1Char('0'));
}

QString formatDate(const OracleDate &date, QStringView model)
{
    QString text;
    bool fill = false;
    for (const Piece &piece : parseModel(model)) {
        switch (piece.element) {
        case Element::Literal:
            text += piece.text;
            break;
        case Element::FillMode:
            fill = !fill;
            break;
        case Element::Year4:
        case Element::RoundYear4:
            text += number(date.year, 4, fill);
            break;
        case Element::Year2:
        case Element::RoundYear2:
            text += number(date.year % 100, 2, fill);
            break;
        case Element::Month:
            text += number(date.month, 2, fill);
            break;
        case Element::MonthAbbreviation:
            text += inCaseOf(piece.text, QString::fromLatin1(kMonthNames[date.month - 1]).left(3));
            break;
        case Element::MonthName: {
            const QString name = inCaseOf(piece.text, QString::fromLatin1(kMonthNames[date.month - 1]));
            text += fill ? name : name.leftJustified(9);
            break;
        }
        case Element::Day:
            text += number(date.day, 2, fill);
            break;
        case Element::DayOfWeek:
            text += QString::number(dayOfWeek(date) % 7 + 1); // Sunday is 1 in the American territory
            break;
        case Element::DayAbbreviation:
            text += inCaseOf(piece.text, QString::fromLatin1(kDayNames[dayOfWeek(date) - 1]).left(3));
            break;
        case Element::DayName: {
            const QString name = inCaseOf(piece.text, QString::fromLatin1(kDayNames[dayOfWeek(date) - 1]));
            text += fill ? name : name.leftJustified(9);
            break;
        }
        case Element::Hour12:
            text += number(date.hour % 12 == 0 ? 12 : date.hour % 12, 2, fill);
            break;
        case Element::Hour24:
            text += number(date.hour, 2, fill);
            break;
        case Element::Minute:
            text += number(date.minute, 2, fill);
            break;
        case Element::Second:
            text += number(date.second, 2, fill);
            break;
        case Element::Meridian: {
            const bool dotted = piece.text.contains(QLatin1Char('.'));
            const QString word = date.hour < 12 ? (dotted ? QStringLiteral("A.M.") : QStringLiteral("AM"))
                                                : (dotted ? QStringLiteral("P.M.") : QStringLiteral("PM"));
            text += piece.text[0].isLower() ? word.toLower() : word;
            break;
        }
        }
    }
    return text;
}

namespace {

class DateReader {
public:
    DateReader(QStringView text, const OracleDate &today)
        : m_text(text)
        , m_today(today)
    {
        m_date.year = today.year;
        m_date.month = today.month;
    }

    OracleDate read(const std::vector<Piece> &pieces)
    {
        for (const Piece &piece : pieces) {
            if (atEnd())
                break;
            readPiece(piece);
        }
        skipSpaces();
        if (!atEnd())
            fail(1830, "date format picture ends before converting entire input string");
        return finish();
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    void skipSpaces()
    {
        while (!atEnd() && m_text[m_at].isSpace())
            ++m_at;
    }

    int readNumber(int maxDigits)
    {
        skipSpaces();
        if (atEnd() || !m_text[m_at].isDigit())
            fail(1858, "a non-numeric character was found where a numeric was expected");
        int value = 0;
        for (int i = 0; i < maxDigits && !atEnd() && m_text[m_at].isDigit(); ++i)
            value = value * 10 + m_text[m_at++].digitValue();
        return value;
    }

    QString readWord()
    {
        skipSpaces();
        const qsizetype start = m_at;
        while (!atEnd() && (m_text[m_at].isLetter() || m_text[m_at] == QLatin1Char('.')))
            ++m_at;
        return m_text.sliced(start, m_at - start).toString().toUpper();
    }

    int readMonthName(bool abbreviated)
    {
        const QString word = readWord();
        for (int i = 0; i < 12; ++i) {
            const QString name = QString::fromLatin1(kMonthNames[i]);
            if (word == name.left(3) || (!abbreviated && word == name))
                return i + 1;
        }
        fail(1843, "not a valid month");
    }

    void readLiteral(const QString &literal)
    {
        if (literal.size() == 1 && !literal[0].isLetterOrNumber()) {
            // Punctuation in the model matches any punctuation or blank in the text.
            if (!atEnd() && !m_text[m_at].isLetterOrNumber())
                ++m_at;
            return;
        }
        if (!m_text.sliced(m_at).startsWith(literal, Qt::CaseInsensitive))
            fail(1861, "literal does not match format string");
        m_at += literal.size();
    }

    int fullYear(int twoDigits, bool rounding) const
    {
        const int century = m_today.year / 100 * 100;
        if (!rounding)
            return century + twoDigits;
        const int current = m_today.year % 100;
        if (twoDigits < 50)
            return current < 50 ? century + twoDigits : century + 100 + twoDigits;
        return current < 50 ? century - 100 + twoDigits : century + twoDigits;
    }

    void readPiece(const Piece &piece)
    {
        switch (piece.element) {
        case Element::Literal:
            readLiteral(piece.text);
            break;
        case Element::FillMode:
            break;
        case Element::Year4:
            m_date.year = readNumber(4);
            break;
        case Element::RoundYear4: {
            const qsizetype start = m_at;
            const int year = readNumber(4);
            m_date.year = m_at - start <= 2 ? fullYear(year, true) : year;
            break;
        }
        case Element::Year2:
            m_date.year = fullYear(readNumber(2), false);
            break;
        case Element::RoundYear2:
            m_date.year = fullYear(readNumber(2), true);
            break;
        case Element::Month:
            m_date.month = readNumber(2);
            if (m_date.month < 1 || m_date.month > 12)
                fail(1843, "not a valid month");
            break;
        case Element::MonthAbbreviation:
        case Element::MonthName:
            m_date.month = readMonthName(piece.element == Element::MonthAbbreviation);
            break;
        case Element::Day:
            m_date.day = readNumber(2);
            m_dayGiven = true;
            break;
        case Element::DayOfWeek:
            readNumber(1);
            break;
        case Element::DayAbbreviation:
        case Element::DayName:
            readWord();
            break;
        case Element::Hour12:
            m_twelveHour = readNumber(2);
            if (m_twelveHour < 1 || m_twelveHour > 12)
                fail(1849, "hour must be between 1 and 12");
            break;
        case Element::Hour24:
            m_date.hour = readNumber(2);
            if (m_date.hour > 23)
                fail(1850, "hour must be between 0 and 23");
            break;
        case Element::Minute:
            m_date.minute = readNumber(2);
            if (m_date.minute > 59)
                fail(1851, "minutes must be between 0 and 59");
            break;
        case Element::Second:
            m_date.second = readNumber(2);
            if (m_date.second > 59)
                fail(1852, "seconds must be between 0 and 59");
            break;
        case Element::Meridian: {
            const QString word = readWord();
            if (word != QLatin1String("AM") && word != QLatin1String("PM") && word != QLatin1String("A.M.")
                && word != QLatin1String("P.M."))
                fail(1855, "AM/A.M. or PM/P.M. required");
            m_afternoon = word.startsWith(QLatin1Char('P'));
            break;
        }
        }
    }

    OracleDate finish()
    {
        if (m_twelveHour)
            m_date.hour = m_twelveHour % 12 + (m_afternoon ? 12 : 0);
        if (m_date.year == 0)
            yearOutOfRange();
        if (m_dayGiven && (m_date.day < 1 || !QDate(m_date.year, m_date.month, m_date.day).isValid()))
            fail(1847, "day of month must be between 1 and last day of month");
        return m_date;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    OracleDate m_today;
    OracleDate m_date;
    bool m_dayGiven = false;
    int m_twelveHour = 0;
    bool m_afternoon = false;
};

enum class Unit { Year, Month, Day, Hour, Minute };

Unit unitOf(QStringView text)
{
    const QString unit = text.trimmed().toString().toUpper();
    static const char *const years[] = { "YYYY", "YYY", "YY", "Y", "YEAR", "SYYYY", "RR", "RRRR" };
    static const char *const months[] = { "MM", "MON", "MONTH", "RM" };
    static const char *const days[] = { "DD", "DDD", "J" };
    static const char *const hours[] = { "HH", "HH12", "HH24" };
    for (const char *name : years) {
        if (unit == QLatin1String(name))
            return Unit::Year;
    }
    for (const char *name : months) {
        if (unit == QLatin1String(name))
            return Unit::Month;
    }
    for (const char *name : days) {
        if (unit == QLatin1String(name))
            return Unit::Day;
    }
    for (const char *name : hours) {
        if (unit == QLatin1String(name))
            return Unit::Hour;
    }
    if (unit == QLatin1String("MI"))
        return Unit::Minute;
    fail(1898, "too many precision specifiers");
}

} // namespace

OracleDate parseDate(QStringView text, QStringView model, const OracleDate &today)
{
    return DateReader(text, today).read(parseModel(model));
}

OracleDate truncateDate(const OracleDate &date, QStringView unit)
{
    OracleDate result = date;
    switch (unitOf(unit)) {
    case Unit::Year:
        result.month = 1;
        [[fallthrough]];
    case Unit::Month:
        result.day = 1;
        [[fallthrough]];
    case Unit::Day:
        result.hour = 0;
        [[fallthrough]];
    case Unit::Hour:
        result.minute = 0;
        [[fallthrough]];
    case Unit::Minute:
        result.second = 0;
        break;
    }
    return result;
}

OracleDate roundDate(const OracleDate &date, QStringView unit)
{
    const OracleDate down = truncateDate(date, unit);
    QDateTime up = down.toDateTime();
    bool roundUp = false;
    switch (unitOf(unit)) {
    case Unit::Year:
        roundUp = date.month >= 7;
        up = up.addYears(1);
        break;
    case Unit::Month:
        roundUp = date.day >= 16;
        up = up.addMonths(1);
        break;
    case Unit::Day:
        roundUp = date.hour >= 12;
        up = up.addDays(1);
        break;
    case Unit::Hour:
        roundUp = date.minute >= 30;
        up = up.addSecs(3600);
        break;
    case Unit::Minute:
        roundUp = date.second >= 30;
        up = up.addSecs(60);
        break;
    }
    return roundUp ? inStoredRange(OracleDate::fromDateTime(up)) : down;
}

OracleDate addDays(const OracleDate &date, double days)
{
    // No two dates of the years 1 to 9999 are further apart: a longer step
    // leaves them from any start, and its seconds would not fit an integer.
    constexpr double kMostDays = 3652059;
    if (!(std::fabs(days) <= kMostDays))
        yearOutOfRange();
    return inStoredRange(OracleDate::fromDateTime(date.toDateTime().addSecs(std::llround(days * 86400.0))));
}

} // namespace oradb::dialect

/*
 * Converts between OracleDate values and text by Oracle's DATE format models, and between
 * OracleDate and the stored text form. scanModel splits a model into pieces, each a literal or an
 * element with its position in the model text. The DateModel constructor rejects unknown or
 * unimplemented models, keeps the pieces, and defers errors that only reading raises. format walks
 * the pieces with a DateWriter. read walks them with a DateReader, which consumes the input text,
 * fills the date on top of today's year and month, and in finish reconciles J, DDD, SSSSS, the
 * 12-hour clock and the weekday with the fields read.
 */
#include "platform/oradb/dialect/dateformat.h"

#include "platform/oradb/oraerror.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>

namespace oradb::dialect {

using Element = DateModel::Element;
using Piece = DateModel::Piece;

// The kinds of piece are: a literal, the FM and FX switches, an element Oracle knows but this
// engine refuses, and the elements that stand for a value. Both the writer and the reader dispatch
// on these.
enum class DateModel::Element : std::uint8_t {
    Literal,
    FillMode,
    ExactMode,
    Unimplemented,
    // Years.
    Year4,
    SignedYear4,
    Year3,
    Year2,
    Year1,
    YearWithComma,
    RoundYear4,
    RoundYear2,
    IsoYear4,
    IsoYear3,
    IsoYear2,
    IsoYear1,
    YearName,
    SignedYearName,
    Century,
    SignedCentury,
    Era,
    // Parts of a year.
    Quarter,
    Month,
    MonthAbbreviation,
    MonthName,
    RomanMonth,
    WeekOfYear,
    IsoWeek,
    WeekOfMonth,
    // Days.
    DayOfYear,
    Day,
    DayOfWeek,
    DayAbbreviation,
    DayName,
    JulianDay,
    // Time of day.
    Hour12,
    Hour24,
    Minute,
    Second,
    SecondOfDay,
    Meridian,
};

namespace {

[[noreturn]] void fail(int code, const char *message)
{
    // Every Oracle error in this file is thrown as an OraError from here. Because it is
    // [[noreturn]], no caller code after it runs.
    throw OraError(code, QString::fromLatin1(message));
}

// ---- names ---------------------------------------------------------------

struct LanguageNames {
    // Months are indexed by month - 1 and days by QDate::dayOfWeek() - 1, which is why the day
    // lists start on Monday.
    std::array<QStringView, 12> months;
    std::array<QStringView, 12> monthAbbreviations;
    std::array<QStringView, 7> days; // Monday first
    std::array<QStringView, 7> dayAbbreviations;
};

// clang-format off
constexpr LanguageNames kAmerican {
    { u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE", u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER",
      u"NOVEMBER", u"DECEMBER" },
    { u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC" },
    { u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY" },
    { u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN" },
};

constexpr LanguageNames kBrazilianPortuguese {
    { u"JANEIRO", u"FEVEREIRO", u"MARÇO", u"ABRIL", u"MAIO", u"JUNHO", u"JULHO", u"AGOSTO", u"SETEMBRO", u"OUTUBRO",
      u"NOVEMBRO", u"DEZEMBRO" },
    { u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN", u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ" },
    { u"SEGUNDA-FEIRA", u"TERÇA-FEIRA", u"QUARTA-FEIRA", u"QUINTA-FEIRA", u"SEXTA-FEIRA", u"SÁBADO", u"DOMINGO" },
    { u"SEG", u"TER", u"QUA", u"QUI", u"SEX", u"SÁB", u"DOM" },
};

constexpr std::array<QStringView, 12> kRomanMonths
    = { u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII" };
// clang-format on

const LanguageNames &namesOf(DateLanguage language)
{
    // Any language other than BrazilianPortuguese gets the American names.
    return language == DateLanguage::BrazilianPortuguese ? kBrazilianPortuguese : kAmerican;
}

// DAY and MONTH are padded to the widest name of their language.
template <std::size_t count> qsizetype widest(const std::array<QStringView, count> &names)
{
    // For the American names the width is 9 (SEPTEMBER, WEDNESDAY), so outside FM the month MAY is
    // written with six trailing blanks.
    qsizetype width = 0;
    for (QStringView name : names)
        width = std::max(width, name.size());
    return width;
}

// The index of the longest of `names` that `text` starts with, and its length.
template <std::size_t count>
std::optional<std::pair<int, qsizetype>> longestNameAt(QStringView text, const std::array<QStringView, count> &names)
{
    std::optional<std::pair<int, qsizetype>> found;
    for (std::size_t i = 0; i < count; ++i) {
        const QStringView name = names[i];
        // Strict > keeps the earlier of two names of equal length, and letter case is ignored. For
        // the Roman months, the text VIII matches V, VI, VII and VIII; VIII wins as index 7, which
        // is month 8.
        if ((!found || name.size() > found->second) && text.startsWith(name, Qt::CaseInsensitive))
            found = std::pair<int, qsizetype>(int(i), name.size());
    }
    return found;
}

// ---- the model's elements --------------------------------------------------

struct ElementName {
    const char *name; // upper case, as Oracle's table lists it
    Element element;
    bool read; // TO_DATE takes it; Oracle refuses the others in an input model
};

// Every element of Oracle's table of datetime format elements that a DATE
// takes. FF and the time-zone elements are for timestamps only: Oracle does
// not recognise them in a DATE's model, and neither does this table.
// clang-format off
constexpr ElementName kElements[] = {
    // name      element                      TO_DATE
    { "SYYYY",   Element::SignedYear4,        true },
    { "YYYY",    Element::Year4,              true },
    { "YYY",     Element::Year3,              true },
    { "YY",      Element::Year2,              true },
    { "Y",       Element::Year1,              true },
    { "Y,YYY",   Element::YearWithComma,      true },
    { "RRRR",    Element::RoundYear4,         true },
    { "RR",      Element::RoundYear2,         true },
    { "IYYY",    Element::IsoYear4,           false },
    { "IYY",     Element::IsoYear3,           false },
    { "IY",      Element::IsoYear2,           false },
    { "I",       Element::IsoYear1,           false },
    { "YEAR",    Element::YearName,           false },
    { "SYEAR",   Element::SignedYearName,     false },
    { "CC",      Element::Century,            false },
    { "SCC",     Element::SignedCentury,      false },
    { "AD",      Element::Era,                true },
    { "A.D.",    Element::Era,                true },
    { "BC",      Element::Era,                true },
    { "B.C.",    Element::Era,                true },
    { "Q",       Element::Quarter,            false },
    { "MM",      Element::Month,              true },
    { "MON",     Element::MonthAbbreviation,  true },
    { "MONTH",   Element::MonthName,          true },
    { "RM",      Element::RomanMonth,         true },
    { "WW",      Element::WeekOfYear,         false },
    { "IW",      Element::IsoWeek,            false },
    { "W",       Element::WeekOfMonth,        false },
    { "DDD",     Element::DayOfYear,          true },
    { "DD",      Element::Day,                true },
    { "D",       Element::DayOfWeek,          true },
    { "DY",      Element::DayAbbreviation,    true },
    { "DAY",     Element::DayName,            true },
    { "J",       Element::JulianDay,          true },
    { "HH",      Element::Hour12,             true },
    { "HH12",    Element::Hour12,             true },
    { "HH24",    Element::Hour24,             true },
    { "MI",      Element::Minute,             true },
    { "SS",      Element::Second,             true },
    { "SSSSS",   Element::SecondOfDay,        true },
    { "AM",      Element::Meridian,           true },
    { "A.M.",    Element::Meridian,           true },
    { "PM",      Element::Meridian,           true },
    { "P.M.",    Element::Meridian,           true },
    { "FM",      Element::FillMode,           true },
    { "FX",      Element::ExactMode,          true },
    // Known to Oracle, not implemented: the locale's long and short formats,
    // the eras of other calendars, the radix character.
    { "DL",      Element::Unimplemented,      true },
    { "DS",      Element::Unimplemented,      true },
    { "TS",      Element::Unimplemented,      true },
    { "E",       Element::Unimplemented,      false },
    { "EE",      Element::Unimplemented,      false },
    { "X",       Element::Unimplemented,      true },
};
// clang-format on

// The suffixes Oracle puts after an element to spell or order its number.
constexpr const char *kUnimplementedSuffixes[] = { "SPTH", "THSP", "SP", "TH" };

bool startsWithAt(QStringView model, qsizetype at, const char *name)
{
    return model.sliced(at).startsWith(QLatin1StringView(name), Qt::CaseInsensitive);
}

// The longest element written at `at`: DDD is one element, not DD and D.
const ElementName *elementAt(QStringView model, qsizetype at)
{
    const ElementName *found = nullptr;
    std::size_t foundLength = 0;
    // The caller keeps `at` inside the model. Only rows with the same first letter are tried, and
    // the longest match wins whatever the table order: MONTH matches both MON and MONTH, and HH24
    // matches both HH and HH24.
    const QChar first = model[at].toUpper();
    for (const ElementName &row : kElements) {
        const std::size_t length = std::strlen(row.name);
        if (QLatin1Char(row.name[0]) == first && length > foundLength && startsWithAt(model, at, row.name)) {
            found = &row;
            foundLength = length;
        }
    }
    return found;
}

const char *suffixAt(QStringView model, qsizetype at)
{
    // The first matching suffix is returned. SPTH and THSP are therefore listed ahead of SP and
    // TH, which they begin with.
    for (const char *suffix : kUnimplementedSuffixes) {
        if (startsWithAt(model, at, suffix))
            return suffix;
    }
    return nullptr;
}

bool isElementWithValue(Element element)
{
    // Unimplemented counts here as having a value, but scanModel stops before such an element
    // becomes a piece.
    return element != Element::Literal && element != Element::FillMode && element != Element::ExactMode;
}

struct ModelScan {
    std::vector<Piece> pieces;
    std::optional<QString> unimplemented; // the first element or suffix this engine does not implement
    bool unknown = false; // something Oracle does not know either
    bool writeOnly = false; // an element TO_DATE does not take
    bool repeated = false; // an element written twice, which TO_DATE refuses
};

void noteForInput(ModelScan &scan, const ElementName &row)
{
    // FM, FX and literals may repeat and are allowed in any input model.
    if (!isElementWithValue(row.element))
        return;
    scan.writeOnly = scan.writeOnly || !row.read;
    const auto same = [&](const Piece &piece) { return piece.element == row.element; };
    // This runs before the element's own piece is pushed, so it finds only earlier pieces. The
    // test is by Element: AD with BC, or HH with HH12, count as repeated, while MON with MONTH do
    // not.
    scan.repeated = scan.repeated || std::any_of(scan.pieces.begin(), scan.pieces.end(), same);
}

ModelScan scanModel(QStringView model)
{
    ModelScan scan;
    qsizetype at = 0;
    // The scan stops at the first unknown or unimplemented thing. So `unimplemented` holds only
    // the first one, and anything Oracle does not know ahead of it hides it.
    while (at < model.size() && !scan.unknown && !scan.unimplemented) {
        const QChar c = model[at];
        if (c == QLatin1Char('"')) {
            // A quoted run becomes one literal piece without its quotes. With no closing quote,
            // `end` is -1, the model is unknown, and the loop ends.
            const qsizetype end = model.indexOf(QLatin1Char('"'), at + 1);
            scan.unknown = end < 0;
            scan.pieces.push_back({ Element::Literal, at + 1, end - at - 1 });
            at = end + 1;
        } else if (!c.isLetter()) {
            // Each blank or punctuation character is its own one-character literal. A digit
            // outside quotes makes the model unknown.
            scan.unknown = c.isDigit();
            scan.pieces.push_back({ Element::Literal, at++, 1 });
        } else if (const ElementName *row = elementAt(model, at); !row) {
            // A letter that begins no element, such as a lone T, makes the model unknown.
            scan.unknown = true;
        } else if (row->element == Element::Unimplemented) {
            scan.unimplemented = QStringLiteral("date format element %1").arg(QLatin1StringView(row->name));
        } else {
            const auto length = qsizetype(std::strlen(row->name));
            noteForInput(scan, *row);
            scan.pieces.push_back({ row->element, at, length });
            at += length;
            // A suffix counts only right after an element with a value. DDTH records TH as
            // unimplemented, and the scan stops there.
            if (const char *suffix = isElementWithValue(row->element) ? suffixAt(model, at) : nullptr)
                scan.unimplemented = QStringLiteral("date format suffix %1").arg(QLatin1StringView(suffix));
        }
    }
    return scan;
}

// ---- writing ----------------------------------------------------------------

enum class LetterCase { Upper, Capitalized, Lower };

// MONTH gives MARCH, Month gives March, month gives march.
LetterCase letterCaseOf(QStringView written)
{
    // Only the first two letters decide: Mon is Capitalized, mon and mON are Lower, MON and MOn
    // are Upper.
    if (written.size() >= 2 && written[0].isUpper() && written[1].isLower())
        return LetterCase::Capitalized;
    return written[0].isLower() ? LetterCase::Lower : LetterCase::Upper;
}

QString inLetterCase(QStringView upperText, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Capitalized:
        // SEGUNDA-FEIRA becomes Segunda-Feira, since the hyphen starts a new word.
        return initialCapitals(upperText);
    case LetterCase::Lower:
        return upperText.toString().toLower();
    case LetterCase::Upper:
        break;
    }
    return upperText.toString();
}

QString padded(const QString &text, qsizetype width, bool fill)
{
    // Pads with trailing blanks up to `width` and never cuts a longer word. FM writes the word at
    // its own length.
    return fill ? text : text.leftJustified(width);
}

QString spelledBelowHundred(int number)
{
    static const char *const ones[] = { "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
        "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN" };
    static const char *const tens[]
        = { "", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY" };
    // `number` must be 0 to 99: 45 gives FORTY-FIVE and 40 gives FORTY.
    if (number < 20)
        return QString::fromLatin1(ones[number]);
    const QString ten = QString::fromLatin1(tens[number / 10]);
    return number % 10 == 0 ? ten : ten + QLatin1Char('-') + QString::fromLatin1(ones[number % 10]);
}

QString spelledNumber(int number)
{
    // Adds thousands, hundreds and the rest, each only when present: 1905 gives ONE THOUSAND NINE
    // HUNDRED FIVE, and 0 gives ZERO. The thousands must stay below 100.
    QStringList parts;
    if (number >= 1000)
        parts << spelledBelowHundred(number / 1000) + QStringLiteral(" THOUSAND");
    if (number % 1000 >= 100)
        parts << spelledBelowHundred(number % 1000 / 100) + QStringLiteral(" HUNDRED");
    if (number % 100 != 0 || number == 0)
        parts << spelledBelowHundred(number % 100);
    return parts.join(QLatin1Char(' '));
}

// A year as it is said: NINETEEN NINETY-NINE, NINETEEN HUNDRED, TWENTY
// TWENTY-SIX; the years of a round thousand and the nine after it in full
// (TWO THOUSAND, TWO THOUSAND EIGHT).
QString spelledYear(int year)
{
    const int high = year / 100;
    const int low = year % 100;
    // This test takes years below 100 and the years 1000 to 1009, 2000 to 2009 and so on; 1005
    // gives ONE THOUSAND FIVE. Other years are said in two halves, so 2010 gives TWENTY TEN.
    if (high == 0 || (high % 10 == 0 && low < 10))
        return spelledNumber(year);
    if (low == 0)
        return spelledBelowHundred(high) + QStringLiteral(" HUNDRED");
    return spelledBelowHundred(high) + QLatin1Char(' ') + spelledBelowHundred(low);
}

int isoYear(const OracleDate &date)
{
    int year = 0;
    // weekNumber stores the ISO year of the date's week. That year differs from the calendar year
    // in the first or last days of some years.
    date.calendarDay().weekNumber(&year);
    return year;
}

struct Digits {
    qint64 value;
    int width; // zero-padded to it outside fill mode
};

// The numeric elements' values.
std::optional<Digits> digitsOf(Element element, const OracleDate &date)
{
    // Builds the QDate only when an element needs weekdays, day of year or Julian days.
    const auto day = [&date] { return date.calendarDay(); }; // for the few elements that need the calendar
    switch (element) {
    case Element::Year4:
    // RRRR writes like YYYY, and RR like YY.
    case Element::RoundYear4:
        return Digits { date.year, 4 };
    case Element::Year3:
        // The last three digits, zero-padded to three: 2024 gives 024.
        return Digits { date.year % 1000, 3 };
    case Element::Year2:
    case Element::RoundYear2:
        return Digits { date.year % 100, 2 };
    case Element::Year1:
        return Digits { date.year % 10, 1 };
    case Element::IsoYear4:
        return Digits { isoYear(date), 4 };
    case Element::IsoYear3:
        return Digits { isoYear(date) % 1000, 3 };
    case Element::IsoYear2:
        return Digits { isoYear(date) % 100, 2 };
    case Element::IsoYear1:
        return Digits { isoYear(date) % 10, 1 };
    case Element::Century:
        // The century counted from its year 01: 2000 gives 20 and 2001 gives 21.
        return Digits { (date.year + 99) / 100, 2 };
    case Element::Quarter:
        // May (5) gives 7 / 3 = 2.
        return Digits { (date.month + 2) / 3, 1 };
    case Element::Month:
        return Digits { date.month, 2 };
    case Element::WeekOfYear:
        // WW counts seven-day blocks from January 1, so day of year 8 is in week 2.
        return Digits { (day().dayOfYear() - 1) / 7 + 1, 2 };
    case Element::IsoWeek:
        return Digits { day().weekNumber(), 2 };
    case Element::WeekOfMonth:
        return Digits { (date.day - 1) / 7 + 1, 1 };
    case Element::DayOfYear:
        return Digits { day().dayOfYear(), 3 };
    case Element::Day:
        return Digits { date.day, 2 };
    case Element::DayOfWeek:
        return Digits { day().dayOfWeek() % 7 + 1, 1 }; // Sunday is 1 in the American territory
    case Element::JulianDay:
        return Digits { day().toJulianDay(), 7 };
    case Element::Hour12:
        // Midnight and noon give 12, and 13:00 gives 1.
        return Digits { date.hour % 12 == 0 ? 12 : date.hour % 12, 2 };
    case Element::Hour24:
        return Digits { date.hour, 2 };
    case Element::Minute:
        return Digits { date.minute, 2 };
    case Element::Second:
        return Digits { date.second, 2 };
    case Element::SecondOfDay:
        return Digits { date.secondOfDay(), 5 };
    default:
        // Signed years, spelled years, Y,YYY and names are written by DateWriter::word instead.
        return std::nullopt;
    }
}

QString digitsText(const Digits &digits, bool fill)
{
    const QString text = QString::number(digits.value);
    // The width only pads with leading zeros and never cuts. On the 5th, FMDD writes 5 and DD
    // writes 05.
    return fill ? text : text.rightJustified(digits.width, QLatin1Char('0'));
}

// AM and A.M., AD and A.D.: the word in the form and letter case written.
QString indicator(QStringView written, const char *plain, const char *dotted)
{
    // Only the dots and the case of the first letter written matter. A model's AM writes PM in the
    // afternoon, and a.m. writes p.m.
    const bool withDots = written.contains(QLatin1Char('.'));
    const QString word = QString::fromLatin1(withDots ? dotted : plain);
    return written[0].isLower() ? word.toLower() : word;
}

// Writes the pieces in order into one string. It holds views and references to the model, the date
// and the static name tables rather than copies, so it lives only for one format call. Fill mode
// is its only state.
class DateWriter {
public:
    DateWriter(QStringView model, const OracleDate &date, DateLanguage language)
        : m_model(model)
        , m_date(date)
        , m_names(namesOf(language))
    {
    }

    QString write(const std::vector<Piece> &pieces)
    {
        QString text;
        for (const Piece &piece : pieces) {
            // Pieces index into the same text scanModel read, so this slice is what the model
            // wrote, without quotes.
            const QStringView written = m_model.sliced(piece.start, piece.length);
            if (piece.element == Element::Literal)
                text += written;
            else if (piece.element == Element::FillMode)
                m_fill = !m_fill;
            else if (piece.element == Element::ExactMode)
                continue; // it shapes reading only
            else if (const std::optional<Digits> digits = digitsOf(piece.element, m_date))
                text += digitsText(*digits, m_fill);
            else
                text += word(piece.element, written);
        }
        return text;
    }

private:
    // The elements written as words or signed numbers.
    QString word(Element element, QStringView written) const
    {
        // Indexes the Monday-first tables, Monday 0 through Sunday 6.
        const auto weekday = [this] { return m_date.calendarDay().dayOfWeek() - 1; };
        // The sign is only ever this blank, and FM drops it. SYYYY of 2024 writes a blank followed
        // by 2024, while FMSYYYY writes just 2024.
        const QString sign = m_fill ? QString() : QStringLiteral(" "); // S: a blank for years after Christ
        switch (element) {
        case Element::SignedYear4:
            return sign + digitsText({ m_date.year, 4 }, m_fill);
        case Element::SignedCentury:
            return sign + digitsText({ (m_date.year + 99) / 100, 2 }, m_fill);
        case Element::YearWithComma:
            // Y,YYY ignores FM: 2024 gives 2,024 and 987 gives 0,987.
            return QStringLiteral("%1,%2").arg(m_date.year / 1000).arg(m_date.year % 1000, 3, 10, QLatin1Char('0'));
        case Element::YearName:
            return inLetterCase(spelledYear(m_date.year), letterCaseOf(written));
        case Element::SignedYearName:
            return sign + inLetterCase(spelledYear(m_date.year), letterCaseOf(written));
        case Element::Era:
            // Only AD is written, in the form and letter case the model uses.
            return indicator(written, "AD", "A.D.");
        case Element::Meridian:
            return m_date.hour < 12 ? indicator(written, "AM", "A.M.") : indicator(written, "PM", "P.M.");
        case Element::MonthAbbreviation:
            return inLetterCase(m_names.monthAbbreviations[m_date.month - 1], letterCaseOf(written));
        case Element::MonthName:
            return padded(
                inLetterCase(m_names.months[m_date.month - 1], letterCaseOf(written)), widest(m_names.months), m_fill);
        case Element::RomanMonth:
            // Roman months pad to 4, the length of VIII.
            return padded(inLetterCase(kRomanMonths[m_date.month - 1], letterCaseOf(written)), 4, m_fill);
        case Element::DayAbbreviation:
            return inLetterCase(m_names.dayAbbreviations[weekday()], letterCaseOf(written));
        case Element::DayName:
            return padded(inLetterCase(m_names.days[weekday()], letterCaseOf(written)), widest(m_names.days), m_fill);
        default:
            return QString();
        }
    }

    QStringView m_model;
    const OracleDate &m_date;
    const LanguageNames &m_names;
    bool m_fill = false;
};

// ---- reading ----------------------------------------------------------------

// Which fields the text gave, for the elements that fill several at once.
struct GivenFields {
    bool year = false;
    bool month = false;
    bool day = false;
    bool hour = false;
    bool minute = false;
    bool second = false;
};

// Reads the text left to right from m_at, one piece at a time, into m_date. Values that fill
// several fields at once wait in optionals until finish.
class DateReader {
public:
    DateReader(QStringView model, QStringView text, const OracleDate &today, DateLanguage language)
        : m_model(model)
        , m_text(text)
        , m_today(today)
        , m_names(namesOf(language))
    {
        // The text's missing year and month are today's; the other fields keep OracleDate's
        // defaults.
        m_date.year = today.year;
        m_date.month = today.month;
    }

    OracleDate read(const std::vector<Piece> &pieces)
    {
        for (const Piece &piece : pieces) {
            // Text shorter than the model is allowed. With YYYY-MM-DD, the text 2024 sets only the
            // year, and the month stays today's.
            if (atEnd())
                break; // what the text leaves out keeps its default
            readPiece(piece);
        }
        if (!m_exact)
            skipSpaces();
        // Text left over after the last piece is refused: DD against 05X raises ORA-01830.
        if (!atEnd())
            fail(1830, "date format picture ends before converting entire input string");
        return finish();
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    QStringView rest() const { return m_text.sliced(m_at); }
    void skipSpaces()
    {
        while (!atEnd() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Up to `width` digits; in FX mode (outside FM) exactly `width`.
    int readNumber(int width)
    {
        if (!m_exact)
            skipSpaces();
        // At least one digit is required.
        if (atEnd() || !m_text[m_at].isDigit())
            fail(1858, "a non-numeric character was found where a numeric was expected");
        int value = 0;
        int digits = 0;
        // Reads digits up to `width` and stops at the first non-digit. DDMMYYYY therefore reads
        // 05122024 as day 5, month 12, year 2024.
        for (; digits < width && !atEnd() && m_text[m_at].isDigit(); ++digits)
            value = value * 10 + m_text[m_at++].digitValue();
        // FX without FM wants every digit: under FX, DD refuses 5 with ORA-01862.
        if (m_exact && !m_fill && digits < width)
            fail(1862, "the numeric value does not match the length of the format item");
        return value;
    }

    int readBounded(int width, int low, int high, int code, const char *message)
    {
        const int value = readNumber(width);
        if (value < low || value > high)
            fail(code, message);
        return value;
    }

    QString readWord()
    {
        if (!m_exact)
            skipSpaces();
        const qsizetype start = m_at;
        // Takes letters and periods, so AM, A.M. and p.m. are each consumed whole.
        while (!atEnd() && (m_text[m_at].isLetter() || m_text[m_at] == QLatin1Char('.')))
            ++m_at;
        return m_text.sliced(start, m_at - start).toString().toUpper();
    }

    void readPiece(const Piece &piece)
    {
        switch (piece.element) {
        case Element::Literal:
            readLiteral(m_model.sliced(piece.start, piece.length));
            return;
        case Element::FillMode:
            m_fill = !m_fill;
            return;
        case Element::ExactMode:
            m_exact = !m_exact;
            return;
        case Element::Era:
            m_beforeChrist = readIndicator("AD", "BC", 1856, "BC/B.C. or AD/A.D. required");
            return;
        case Element::Meridian:
            m_afternoon = readIndicator("AM", "PM", 1855, "AM/A.M. or PM/P.M. required");
            return;
        default:
            break;
        }
        // Each reader returns false for an element that is not its own, and readTime ignores
        // whatever is left. Write-only elements never arrive, because read refuses such a model
        // first.
        if (!readYear(piece.element) && !readMonth(piece.element) && !readDay(piece.element))
            readTime(piece.element);
    }

    void readLiteral(QStringView literal)
    {
        // Outside FX, a single punctuation or blank in the model consumes one punctuation or blank
        // in the text if one is there, and nothing otherwise. YYYY-MM-DD reads 2024/01/05 and
        // 20240105 alike.
        if (!m_exact && literal.size() == 1 && !literal[0].isLetterOrNumber()) {
            // Punctuation in the model matches any punctuation or blank in the text.
            if (!atEnd() && !m_text[m_at].isLetterOrNumber())
                ++m_at;
            return;
        }
        // Quoted text, and every literal under FX, must appear as written, in any letter case
        // outside FX; otherwise ORA-01861 is raised.
        if (!rest().startsWith(literal, m_exact ? Qt::CaseSensitive : Qt::CaseInsensitive))
            fail(1861, "literal does not match format string");
        m_at += literal.size();
    }

    // Today in 2026 gives 2000.
    int currentCentury() const { return m_today.year / 100 * 100; }

    int roundedYear(int twoDigits) const
    {
        const int current = m_today.year % 100;
        // With today in 2026, 49 gives 2049 and 50 gives 1950. With today in 2075, 10 gives 2110
        // and 90 gives 2090.
        if (twoDigits < 50)
            return current < 50 ? currentCentury() + twoDigits : currentCentury() + 100 + twoDigits;
        return current < 50 ? currentCentury() - 100 + twoDigits : currentCentury() + twoDigits;
    }

    bool readYear(Element element)
    {
        switch (element) {
        case Element::Year4:
            m_date.year = readNumber(4);
            break;
        case Element::SignedYear4:
            readSignedYear();
            break;
        case Element::Year3:
            // YYY and Y take the missing leading digits from today. With today in 2026, YYY 024
            // gives 2024 and Y 7 gives 2027.
            m_date.year = m_today.year / 1000 * 1000 + readNumber(3);
            break;
        case Element::Year1:
            m_date.year = m_today.year / 10 * 10 + readNumber(1);
            break;
        case Element::YearWithComma:
            // Reads one digit, then a comma matched like any literal (so outside FX any
            // punctuation or none), then three digits: 2,024 gives 2024.
            m_date.year = readNumber(1) * 1000;
            readLiteral(u",");
            m_date.year += readNumber(3);
            break;
        case Element::Year2:
        case Element::RoundYear2:
        case Element::RoundYear4:
            readTwoDigitYear(element);
            break;
        default:
            return false;
        }
        m_given.year = true;
        return true;
    }

    void readSignedYear()
    {
        if (!m_exact)
            skipSpaces();
        if (!atEnd() && (m_text[m_at] == QLatin1Char('-') || m_text[m_at] == QLatin1Char('+')))
            m_beforeChrist = m_text[m_at++] == QLatin1Char('-');
        m_date.year = readNumber(4);
    }

    // RR, RRRR and YY: two digits take the century from today (RR and RRRR
    // by Oracle's rule of fifty years); more digits are the year itself.
    void readTwoDigitYear(Element element)
    {
        if (!m_exact)
            skipSpaces();
        const qsizetype start = m_at;
        // Outside FX, and always for RRRR, up to four digits are read. Under FX, YY and RR take
        // exactly two unless FM is on.
        const int value = readNumber(element == Element::RoundYear4 || !m_exact ? 4 : 2);
        // More than two digits are the year as written. With today in 2026, RR 1995 gives 1995, RR
        // 95 also gives 1995, and YY 95 gives 2095.
        if (m_at - start > 2)
            m_date.year = value;
        else if (element == Element::Year2)
            m_date.year = currentCentury() + value;
        else
            m_date.year = roundedYear(value);
    }

    bool readMonth(Element element)
    {
        switch (element) {
        case Element::Month:
            // Outside FX, MM also takes a name such as JAN. Otherwise it needs two digits from 1
            // to 12, or ORA-01843 is raised.
            m_date.month = atMonthName() ? readMonthName() : readBounded(2, 1, 12, 1843, "not a valid month");
            break;
        case Element::MonthAbbreviation:
        case Element::MonthName:
            m_date.month = readMonthName();
            break;
        case Element::RomanMonth:
            m_date.month = readName(kRomanMonths, kRomanMonths, 1843, "not a valid month");
            break;
        default:
            return false;
        }
        m_given.month = true;
        return true;
    }

    // MM takes a month's name too, unless FX asks for the model exactly.
    bool atMonthName()
    {
        if (m_exact)
            return false;
        skipSpaces();
        return !atEnd() && m_text[m_at].isLetter();
    }

    // MON and MONTH each take the full name or the abbreviation.
    int readMonthName() { return readName(m_names.months, m_names.monthAbbreviations, 1843, "not a valid month"); }

    // The longest full name the text goes on with, else the longest abbreviation: its number from 1.
    template <std::size_t count>
    int readName(const std::array<QStringView, count> &names, const std::array<QStringView, count> &abbreviations,
        int code, const char *message)
    {
        if (!m_exact)
            skipSpaces();
        // Full names are tried before abbreviations, and only the length matched is consumed. SEPT
        // against MON matches SEP and leaves T for the next piece.
        const auto full = longestNameAt(rest(), names);
        const auto found = full ? full : longestNameAt(rest(), abbreviations);
        if (!found)
            fail(code, message);
        m_at += found->second;
        // A number from 1 in the table's order: a month, or a weekday with Monday as 1.
        return found->first + 1;
    }

    bool readDay(Element element)
    {
        switch (element) {
        case Element::Day:
            // The day is not bounded here; finish checks it against the month with ORA-01847.
            m_date.day = readNumber(2);
            m_given.day = true;
            break;
        case Element::DayOfYear:
            // 366 passes here, but applyDayOfYear refuses it for a year of 365 days.
            m_dayOfYear = readBounded(3, 1, 366, 1848, "day of year must be between 1 and 365 (366 for leap year)");
            break;
        case Element::JulianDay:
            m_julianDay = readBounded(7, 1, 5373484, 1854, "julian date must be between 1 and 5373484");
            break;
        case Element::DayOfWeek: // Sunday is 1
            // Oracle's D counts Sunday as 1. (d + 5) % 7 + 1 turns 1 into 7 and 2 into 1, QDate's
            // numbers.
            m_weekday = (readBounded(1, 1, 7, 1846, "not a valid day of the week") + 5) % 7 + 1;
            break;
        case Element::DayAbbreviation:
        case Element::DayName:
            m_weekday = readName(m_names.days, m_names.dayAbbreviations, 1846, "not a valid day of the week");
            break;
        default:
            return false;
        }
        return true;
    }

    void readTime(Element element)
    {
        switch (element) {
        case Element::Hour12:
            // Kept apart from the hour until finish, which needs AM or PM, and that may come later
            // in the model.
            m_twelveHour = readBounded(2, 1, 12, 1849, "hour must be between 1 and 12");
            m_given.hour = true;
            break;
        case Element::Hour24:
            m_date.hour = readBounded(2, 0, 23, 1850, "hour must be between 0 and 23");
            m_given.hour = true;
            break;
        case Element::Minute:
            m_date.minute = readBounded(2, 0, 59, 1851, "minutes must be between 0 and 59");
            m_given.minute = true;
            break;
        case Element::Second:
            m_date.second = readBounded(2, 0, 59, 1852, "seconds must be between 0 and 59");
            m_given.second = true;
            break;
        case Element::SecondOfDay:
            m_secondOfDay = readBounded(5, 0, 86399, 1853, "seconds in day must be between 0 and 86399");
            break;
        default:
            break;
        }
    }

    // AM or PM, AD or BC, with or without periods: whether the text gives the second.
    bool readIndicator(const char *first, const char *second, int code, const char *message)
    {
        // Periods are dropped and readWord has upper-cased the word, so am, A.M. and A.M all
        // match; anything else raises `code`.
        const QString word = readWord().remove(QLatin1Char('.'));
        if (word != QLatin1String(first) && word != QLatin1String(second))
            fail(code, message);
        return word == QLatin1String(second);
    }

    // J sets the whole day; a year, month or day also written must agree.
    void applyJulianDay()
    {
        const QDate day = QDate::fromJulianDay(*m_julianDay);
        // Julian days before 0001-01-01 give a year below 1 and raise ORA-01841.
        if (day.year() < 1)
            throwYearOutOfRange();
        if (m_dayOfYear)
            fail(1811, "Julian date precludes use of day of year");
        if (m_given.year && m_date.year != day.year())
            fail(1831, "year conflicts with Julian date");
        setDay(day);
    }

    // DDD sets the month and day of the year read (or the current one).
    void applyDayOfYear()
    {
        const QDate first(m_date.year, 1, 1);
        // DDD 366 fails in 2023. DDD 60 gives February 29 in 2024 and March 1 in 2023.
        if (*m_dayOfYear > first.daysInYear())
            fail(1848, "day of year must be between 1 and 365 (366 for leap year)");
        setDay(first.addDays(*m_dayOfYear - 1));
    }

    void setDay(const QDate &day)
    {
        // Serves DDD as well as J, with the same error codes. A month or day read explicitly must
        // agree with the computed day.
        if (m_given.month && m_date.month != day.month())
            fail(1833, "month conflicts with Julian date");
        if (m_given.day && m_date.day != day.day())
            fail(1834, "day of month conflicts with Julian date");
        m_date.year = day.year();
        m_date.month = day.month();
        m_date.day = day.day();
    }

    void applySecondOfDay()
    {
        // 45296 seconds give 12:34:56. An HH, MI or SS also read must match these parts.
        const int seconds = *m_secondOfDay;
        if (m_given.hour && m_date.hour != seconds / 3600)
            fail(1836, "hour conflicts with seconds in day");
        if (m_given.minute && m_date.minute != seconds / 60 % 60)
            fail(1837, "minutes of hour conflicts with seconds in day");
        if (m_given.second && m_date.second != seconds % 60)
            fail(1838, "seconds of minute conflicts with seconds in day");
        m_date.hour = seconds / 3600;
        m_date.minute = seconds / 60 % 60;
        m_date.second = seconds % 60;
    }

    OracleDate finish()
    {
        // Years before Christ are outside what a DATE is stored as here.
        if (m_beforeChrist || m_date.year == 0)
            throwYearOutOfRange();
        // Checked against m_date's month, which may be today's: 31 with no month given fails in a
        // 30-day month.
        if (m_given.day && (m_date.day < 1 || !m_date.calendarDay().isValid()))
            fail(1847, "day of month must be between 1 and last day of month");
        // J takes precedence over DDD, and applyJulianDay refuses the two together.
        if (m_julianDay)
            applyJulianDay();
        else if (m_dayOfYear)
            applyDayOfYear();
        if (m_twelveHour)
            m_date.hour = m_twelveHour % 12 + (m_afternoon ? 12 : 0);
        // Runs after the 12-hour conversion, so SSSSS is compared with the 24-hour hour.
        if (m_secondOfDay)
            applySecondOfDay();
        // The weekday is checked against the final date, after J or DDD have set it.
        if (m_weekday && *m_weekday != m_date.calendarDay().dayOfWeek())
            fail(1835, "day of week conflicts with Julian date");
        return m_date;
    }

    QStringView m_model;
    QStringView m_text;
    qsizetype m_at = 0;
    OracleDate m_today;
    const LanguageNames &m_names;
    OracleDate m_date;
    GivenFields m_given;
    bool m_exact = false;
    bool m_fill = false;
    bool m_beforeChrist = false;
    // Stays 0 when HH or HH12 was not read, since a read value is 1 to 12.
    int m_twelveHour = 0;
    bool m_afternoon = false;
    std::optional<int> m_dayOfYear;
    std::optional<int> m_julianDay;
    std::optional<int> m_secondOfDay;
    std::optional<int> m_weekday; // 1 = Monday
};

} // namespace

// ---- the date ----------------------------------------------------------------

void throwYearOutOfRange()
{
    // Always throws ORA-01841 for a year outside 1 to 9999.
    fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

OracleDate OracleDate::fromDateTime(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Milliseconds are dropped, and the QDateTime's own date and time are taken with no time-zone
    // conversion.
    return { d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() };
}

QDateTime OracleDate::toDateTime() const
{
    // UTC has no daylight-saving shifts, so addSecs on it moves the clock by exactly the seconds
    // asked.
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
    // Only YYYY-MM-DD and YYYY-MM-DD HH:MM:SS are accepted, each part digits of its exact width.
    // The shorter form leaves the time fields at OracleDate's defaults.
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
    // Always the 19-character form, zero-padded, such as 2024-03-05 07:08:09, which
    // parseStoredDate reads back.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(date.hour, 2, 10, QLatin1Char('0'))
        .arg(date.minute, 2, 10, QLatin1Char('0'))
        .arg(date.second, 2, 10, QLatin1Char('0'));
}

// ---- the model -----------------------------------------------------------------

DateModel::DateModel(QStringView model)
    : m_model(model.toString())
{
    // m_model is a copy and the pieces index into it, so they stay valid after the caller's view
    // is gone.
    ModelScan scan = scanModel(m_model);
    if (scan.unknown)
        fail(1821, "date format not recognized");
    if (scan.unimplemented)
        throw OraError(3001, QStringLiteral("unimplemented feature: %1").arg(*scan.unimplemented));
    m_pieces = std::move(scan.pieces);
    // Errors that only an input model raises are kept for read, so a model such as Q or CC still
    // formats. A write-only element takes precedence over a repeated one.
    m_inputError = scan.writeOnly ? 1820 : scan.repeated ? 1810 : 0;
}

QString DateModel::format(const OracleDate &date, DateLanguage language) const
{
    return DateWriter(m_model, date, language).write(m_pieces);
}

OracleDate DateModel::read(QStringView text, const OracleDate &today, DateLanguage language) const
{
    // Raises the error deferred by the constructor; 0 lets the read go on.
    if (m_inputError == 1820)
        fail(1820, "format code cannot appear in date input format");
    if (m_inputError == 1810)
        fail(1810, "format code appears twice");
    return DateReader(m_model, text, today, language).read(m_pieces);
}

QString formatDate(const OracleDate &date, QStringView model, DateLanguage language)
{
    // The model is scanned again on every call.
    return DateModel(model).format(date, language);
}

OracleDate parseDate(QStringView text, QStringView model, const OracleDate &today, DateLanguage language)
{
    return DateModel(model).read(text, today, language);
}

std::optional<QString> unimplementedDateElement(QStringView model)
{
    // Reports only the first unimplemented element, and none when something unknown comes before
    // it; it never raises.
    return scanModel(model).unimplemented;
}

std::optional<int> weekdayNamed(QStringView name, DateLanguage language)
{
    const LanguageNames &names = namesOf(language);
    // Matches by abbreviation prefix, in Monday-first order, so MONDAY, Mon and MON all give 1. In
    // Brazilian Portuguese, SEX gives 5.
    for (std::size_t i = 0; i < names.dayAbbreviations.size(); ++i) {
        if (name.startsWith(names.dayAbbreviations[i], Qt::CaseInsensitive))
            return int(i) + 1;
    }
    return std::nullopt;
}

QString initialCapitals(QStringView text)
{
    QString result = text.toString();
    bool inWord = false;
    for (QChar &c : result) {
        c = inWord ? c.toLower() : c.toUpper();
        // A letter or digit continues a word, and anything else starts a new one: A.D. stays A.D.,
        // and MONDAY becomes Monday.
        inWord = c.isLetterOrNumber();
    }
    return result;
}

} // namespace oradb::dialect

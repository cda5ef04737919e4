#include "platform/oradb/dialect/functions.h"

#include "platform/oradb/dialect/datearithmetic.h"
#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/decimalnumber.h"
#include "platform/oradb/dialect/decimalsum.h"
#include "platform/oradb/dialect/listagg.h"
#include "platform/oradb/dialect/nlsparameters.h"
#include "platform/oradb/dialect/numberformat.h"
#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/dialect/userenv.h"
#include "platform/oradb/oraerror.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace oradb::dialect {
namespace {

[[noreturn]] void fail(int code, const char *message)
{
    throw OraError(code, QString::fromLatin1(message));
}

[[noreturn]] void invalidNumber()
{
    fail(1722, "invalid number");
}

} // namespace

void textTooLong()
{
    fail(1489, "result of string concatenation is too long");
}

namespace {

// A double as a whole number, its fraction cut; past int64's range it stands
// for that range's end, as converting it would be undefined.
std::int64_t clampedInteger(double value)
{
    constexpr double kEnd = 9.2e18; // just inside 2^63
    return std::int64_t(std::trunc(std::clamp(value, -kEnd, kEnd)));
}

// A NUMBER result in the form the engine keeps it: INTEGER when whole and in
// int64's range, REAL when a double gives back every digit, and otherwise
// the digits as Oracle writes them, as text, so that none is lost.
void setStoredDecimal(sqlite3_context *context, const DecimalNumber &value)
{
    if (const std::optional<std::int64_t> whole = value.toInteger()) {
        sqlite3_result_int64(context, *whole);
    } else if (value.roundTripsThroughDouble()) {
        sqlite3_result_double(context, value.toDouble());
    } else {
        const std::string digits = value.text();
        sqlite3_result_text(context, digits.data(), int(digits.size()), SQLITE_TRANSIENT);
    }
}

// One call of an SQL function: its arguments read with Oracle's implicit
// conversions, and its result written back in the storage forms.
class Call {
public:
    Call(sqlite3_context *context, int count, sqlite3_value **values)
        : m_context(context)
        , m_count(count)
        , m_values(values)
    {
    }

    int count() const { return m_count; }
    const SessionEnvironment &session() const
    {
        return *static_cast<const SessionEnvironment *>(sqlite3_user_data(m_context));
    }

    bool isText(int i) const
    {
        const int type = sqlite3_value_type(m_values[i]);
        return type == SQLITE_TEXT || type == SQLITE_BLOB;
    }
    bool isNull(int i) const { return sqlite3_value_type(m_values[i]) == SQLITE_NULL || (isText(i) && bytes(i) == 0); }

    // A bind holding a DATE: text in the full stored form, which no number has.
    std::optional<OracleDate> boundDate(int i) const
    {
        if (sqlite3_value_type(m_values[i]) != SQLITE_TEXT || bytes(i) != 19)
            return std::nullopt;
        return parseStoredDate(rawText(i));
    }

    std::optional<Number> number(int i) const
    {
        switch (sqlite3_value_type(m_values[i])) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return std::int64_t(sqlite3_value_int64(m_values[i]));
        case SQLITE_FLOAT:
            return finiteOrOverflow(sqlite3_value_double(m_values[i]));
        default:
            break;
        }
        if (bytes(i) == 0)
            return std::nullopt;
        const std::optional<Number> parsed = parseNumberText(rawText(i));
        if (!parsed)
            invalidNumber();
        return parsed;
    }

    // The argument as the exact decimal it stands for: a REAL by its
    // shortest decimal, text as Oracle converts it to a NUMBER.
    std::optional<DecimalNumber> decimal(int i) const
    {
        switch (sqlite3_value_type(m_values[i])) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return DecimalNumber::fromInteger(sqlite3_value_int64(m_values[i]));
        case SQLITE_FLOAT:
            return DecimalNumber::fromDouble(sqlite3_value_double(m_values[i]));
        default:
            break;
        }
        if (bytes(i) == 0)
            return std::nullopt;
        const QByteArray trimmed
            = QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(m_values[i])), bytes(i)).trimmed();
        const std::optional<DecimalNumber> parsed = DecimalNumber::parse(std::string_view(trimmed));
        if (!parsed)
            invalidNumber();
        return parsed;
    }

    std::optional<QString> text(int i) const
    {
        switch (sqlite3_value_type(m_values[i])) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return numberText(*number(i));
        default:
            break;
        }
        if (bytes(i) == 0)
            return std::nullopt;
        return rawText(i);
    }

    // Appends the argument as || writes it, in UTF-8; a NULL adds nothing.
    void appendText(int i, QByteArray &into) const
    {
        switch (sqlite3_value_type(m_values[i])) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            into += numberText(*number(i)).toUtf8();
            return;
        default:
            into.append(reinterpret_cast<const char *>(sqlite3_value_text(m_values[i])), bytes(i));
        }
    }

    // A DATE in its stored form; other text is read with the session's date format.
    std::optional<OracleDate> date(int i) const
    {
        if (isNull(i))
            return std::nullopt;
        if (!isText(i))
            throw OraError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
        const QString value = rawText(i);
        if (const std::optional<OracleDate> stored = parseStoredDate(value))
            return stored;
        return sessionDateModel().read(value, today(), session().dateLanguage);
    }

    DateModel sessionDateModel() const { return DateModel(session().dateFormat); }

    // What a constant argument (a format model, a unit) reads as, built on
    // the first row and kept by SQLite with the statement for the others.
    template <class T, class Build> std::shared_ptr<const T> constant(int i, Build build) const
    {
        if (const auto *kept = static_cast<const std::shared_ptr<const T> *>(sqlite3_get_auxdata(m_context, i)))
            return *kept;
        auto value = std::make_shared<const T>(build());
        sqlite3_set_auxdata(m_context, i, new std::shared_ptr<const T>(value), deleteKept<T>);
        return value;
    }

    // Calls `use` with the date format model of argument i, or the session's when there is none.
    template <class Use> auto withDateModel(int i, Use use) const
    {
        if (i >= m_count)
            return use(sessionDateModel());
        return use(*constant<DateModel>(i, [&] { return DateModel(*text(i)); }));
    }

    // The number format model of argument i, read on the first row.
    const NumberModel &numberModel(int i) const
    {
        return *constant<NumberModel>(i, [&] { return NumberModel(*text(i)); });
    }
    // The symbols of a number conversion: the session's, or those argument i sets.
    NumberSymbols numberSymbols(int i) const
    {
        return i < m_count ? dialect::numberSymbols(*text(i), session().numberSymbols) : session().numberSymbols;
    }
    DateLanguage dateLanguage(int i) const
    {
        return i < m_count ? dialect::dateLanguage(*text(i)) : session().dateLanguage;
    }

    std::int64_t integer(int i) const
    {
        const Number value = *number(i);
        if (const auto *whole = std::get_if<std::int64_t>(&value))
            return *whole;
        return clampedInteger(std::get<double>(value));
    }

    OracleDate today() const { return OracleDate::fromDateTime(now()); }
    QDateTime now() const
    {
        const SessionEnvironment &environment = session();
        return environment.clock ? environment.clock() : QDateTime::currentDateTime();
    }

    void setNull() { sqlite3_result_null(m_context); }
    void set(const Number &value)
    {
        if (const auto *whole = std::get_if<std::int64_t>(&value))
            sqlite3_result_int64(m_context, *whole);
        else
            sqlite3_result_double(m_context, finiteOrOverflow(std::get<double>(value)));
    }
    void set(const DecimalNumber &value) { setStoredDecimal(m_context, value); }
    void set(const std::optional<QString> &value)
    {
        if (!value || value->isEmpty()) {
            setNull(); // Oracle has no empty string
            return;
        }
        const QByteArray utf8 = value->toUtf8();
        sqlite3_result_text(m_context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void set(const OracleDate &value) { set(std::optional<QString>(storedDateText(value))); }
    // A text that may have grown past what a VARCHAR2 holds.
    void setGrownText(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        if (utf8.size() > kMaxTextBytes)
            textTooLong();
        setUtf8(utf8);
    }
    void setUtf8(const QByteArray &value)
    {
        if (value.isEmpty()) {
            setNull();
            return;
        }
        sqlite3_result_text(m_context, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    void setBytes(const std::string &value)
    {
        sqlite3_result_blob(m_context, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    void setBoolean(bool value) { sqlite3_result_int(m_context, value ? 1 : 0); }

private:
    template <class T> static void deleteKept(void *kept) { delete static_cast<std::shared_ptr<const T> *>(kept); }

    int bytes(int i) const { return sqlite3_value_bytes(m_values[i]); }
    QString rawText(int i) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(m_values[i]));
        return QString::fromUtf8(data, sqlite3_value_bytes(m_values[i]));
    }

    sqlite3_context *m_context;
    int m_count;
    sqlite3_value **m_values;
};

// ---- session -----------------------------------------------------------

void sysdate(Call &call)
{
    call.set(OracleDate::fromDateTime(call.now()));
}

void user(Call &call)
{
    call.set(std::optional<QString>(call.session().userName));
}

// SYS_CONTEXT(namespace, parameter [, length]): a length outside 1 to 4000 is Oracle's default 256.
void sysContext(Call &call)
{
    constexpr std::int64_t kDefaultLength = 256;
    std::optional<QString> value = userContextValue(call.session(), *call.text(0), *call.text(1));
    const std::int64_t length = call.count() > 2 ? call.integer(2) : kDefaultLength;
    if (value)
        value->truncate(qsizetype(length >= 1 && length <= kMaxTextBytes ? length : kDefaultLength));
    call.set(value);
}

// ---- numbers -----------------------------------------------------------

void toNumber(Call &call)
{
    if (call.count() == 1)
        call.set(*call.number(0));
    else
        call.set(call.numberModel(1).read(*call.text(0), call.numberSymbols(2)));
}

// A result stored as NUMBER values are: INTEGER when whole and in range.
Number stored(double value)
{
    const bool whole = std::trunc(value) == value && std::fabs(value) < 9.2e18;
    return whole ? Number(std::int64_t(value)) : Number(value);
}

double asDouble(const Number &number)
{
    const auto *whole = std::get_if<std::int64_t>(&number);
    return whole ? double(*whole) : std::get<double>(number);
}

using Operation = void (*)(Call &, const Number &, const Number &);

// MOD and REMAINDER read both operands before they give NULL, as division
// does: a text that is no number fails beside a NULL too.
template <Operation operation> void withBothOperands(Call &call)
{
    const std::optional<Number> left = call.number(0);
    const std::optional<Number> right = call.number(1);
    if (left && right)
        operation(call, *left, *right);
    else
        call.setNull();
}

void divide(Call &call)
{
    const std::optional<DecimalNumber> dividend = call.decimal(0);
    const std::optional<DecimalNumber> divisor = call.decimal(1);
    if (dividend && divisor)
        call.set(*dividend / *divisor);
    else
        call.setNull();
}

void multiply(Call &call)
{
    call.set(*call.decimal(0) * *call.decimal(1));
}

// -1, 0 or 1 as the first number is below, equal to or above the second:
// how values that SQLite would not order as numbers are compared.
void compare(Call &call)
{
    const std::strong_ordering order = *call.decimal(0) <=> *call.decimal(1);
    call.set(std::int64_t(order < 0 ? -1 : order > 0 ? 1 : 0));
}

// What ORDER BY sorts a number by when it may be kept as its digits: SQLite
// would order such text after every INTEGER and REAL.
void sortNumber(Call &call)
{
    call.setBytes(call.decimal(0)->sortKey());
}

// A value bound for a NUMBER column. SQLite's columns hold an INTEGER or a
// REAL; the digits of a value that neither holds are refused rather than
// rounded away.
void columnNumber(Call &call)
{
    const DecimalNumber value = *call.decimal(0);
    if (!value.toInteger() && !value.roundTripsThroughDouble())
        throw OraError(3001,
            QStringLiteral("unimplemented feature: a NUMBER column holding more than 15 significant digits (%1)")
                .arg(QString::fromStdString(value.text())));
    call.set(value);
}

void modulo(Call &call, const Number &m, const Number &n)
{
    const auto *a = std::get_if<std::int64_t>(&m);
    const auto *b = std::get_if<std::int64_t>(&n);
    if (a && b) {
        call.set(*b == 0 || *b == -1 ? (*b == 0 ? *a : std::int64_t(0)) : *a % *b);
        return;
    }
    const double x = asDouble(m);
    const double y = asDouble(n);
    call.set(y == 0 ? x : std::fmod(x, y));
}

template <double (*direction)(double)> void roundToWhole(Call &call)
{
    const Number value = *call.number(0);
    if (std::holds_alternative<std::int64_t>(value)) {
        call.set(value);
        return;
    }
    call.set(stored(direction(std::get<double>(value))));
}

void sign(Call &call)
{
    const double value = asDouble(*call.number(0));
    call.set(std::int64_t(value > 0 ? 1 : value < 0 ? -1 : 0));
}

// m - n * N where N is m / n rounded to the nearest whole number, an even
// one from a half: REMAINDER(11, 4) is -1 where MOD(11, 4) is 3.
std::int64_t wholeRemainder(std::int64_t m, std::int64_t n)
{
    const std::int64_t quotient = m / n;
    const std::int64_t rest = m % n; // the sign of m
    const std::uint64_t restSize = rest < 0 ? 0 - std::uint64_t(rest) : std::uint64_t(rest);
    const std::uint64_t divisorSize = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    const std::uint64_t beyondHalf = divisorSize - restSize;
    const bool awayFromZero = restSize > beyondHalf || (restSize == beyondHalf && quotient % 2 != 0);
    if (!awayFromZero)
        return rest;
    return (rest < 0) == (n < 0) ? rest - n : rest + n;
}

void remainder(Call &call, const Number &m, const Number &n)
{
    if (asDouble(n) == 0)
        fail(1476, "divisor is equal to zero");
    const auto *a = std::get_if<std::int64_t>(&m);
    const auto *b = std::get_if<std::int64_t>(&n);
    if (a && b)
        call.set(*b == -1 ? std::int64_t(0) : wholeRemainder(*a, *b));
    else
        call.set(stored(std::remainder(asDouble(m), asDouble(n))));
}

// CAST to NUMBER(p, s): rounded to s places; ORA-01438 when more than
// p - s digits remain before the point.
void castNumber(Call &call)
{
    const Decimal value = Decimal::of(*call.number(0)).rounded(int(call.integer(2)));
    if (!value.isZero() && value.exponent > call.integer(1) - call.integer(2))
        fail(1438, "value larger than specified precision allowed for this column");
    call.set(value.toNumber());
}

// CAST to VARCHAR2(n) or CHAR(n): ORA-25137 for a longer text; a CHAR is
// filled with blanks to its length.
void castText(Call &call)
{
    QString text = *call.text(0);
    const std::int64_t length = call.integer(1);
    if (text.size() > length)
        fail(25137, "Data value out of range");
    if (call.integer(2) != 0)
        text = text.leftJustified(qsizetype(length));
    call.set(std::optional<QString>(text));
}

// ---- row limits --------------------------------------------------------

constexpr std::int64_t kEveryRow = std::numeric_limits<std::int64_t>::max();

// FETCH's row count: NULL fetches nothing, a negative count is 0, a fraction is cut.
void fetchCount(Call &call)
{
    call.set(call.isNull(0) ? std::int64_t(0) : std::max<std::int64_t>(0, call.integer(0)));
}

// OFFSET's row count: NULL skips every row, a negative count is 0, a fraction is cut.
void offsetCount(Call &call)
{
    call.set(call.isNull(0) ? kEveryRow : std::max<std::int64_t>(0, call.integer(0)));
}

// How many rows pass "ROWNUM op value". A row that fails takes no number,
// so every later row is tested with the same ROWNUM and fails as well: the
// rows pass up to the first ROWNUM that fails, and ROWNUM > 1 passes none.
void rowNumLimit(Call &call)
{
    if (call.isNull(1)) {
        call.set(std::int64_t(0));
        return;
    }
    const QString op = *call.text(0);
    const double value = asDouble(*call.number(1));
    std::int64_t rows = 0;
    if (op == QLatin1String("<="))
        rows = value < 1 ? 0 : clampedInteger(std::floor(value));
    else if (op == QLatin1String("<"))
        rows = value <= 1 ? 0 : clampedInteger(std::ceil(value)) - 1;
    else if (op == QLatin1String("="))
        rows = value == 1 ? 1 : 0;
    else if (op == QLatin1String(">="))
        rows = value <= 1 ? kEveryRow : 0;
    else if (op == QLatin1String(">"))
        rows = value < 1 ? kEveryRow : 0;
    else
        rows = value >= 1 && std::trunc(value) == value ? clampedInteger(value) - 1 : kEveryRow; // <>
    call.set(rows);
}

template <bool rounding> void roundDateValue(Call &call);

// The places of ROUND(n, places) and TRUNC(n, places). Past int's range every
// count means the same: no digit kept, or every digit.
int placesArgument(const Call &call)
{
    if (call.count() < 2)
        return 0;
    constexpr std::int64_t kFewest = std::numeric_limits<int>::min();
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    return int(std::clamp(call.integer(1), kFewest, kMost));
}

template <bool rounding> void roundNumber(Call &call)
{
    if (call.boundDate(0)) {
        roundDateValue<rounding>(call); // ROUND or TRUNC of a bind holding a DATE
        return;
    }
    const int places = placesArgument(call);
    const Decimal value = Decimal::of(*call.number(0));
    call.set((rounding ? value.rounded(places) : value.truncated(places)).toNumber());
}

void toChar(Call &call)
{
    if (call.count() == 1) {
        call.set(call.text(0));
        return;
    }
    const Decimal value = Decimal::of(*call.number(0));
    call.set(std::optional<QString>(call.numberModel(1).format(value, call.numberSymbols(2))));
}

// ---- dates -------------------------------------------------------------

void dateToChar(Call &call)
{
    const DateLanguage language = call.dateLanguage(2);
    call.set(call.withDateModel(1, [&](const DateModel &model) { return model.format(*call.date(0), language); }));
}

void toDate(Call &call)
{
    const DateLanguage language = call.session().dateLanguage;
    call.set(call.withDateModel(
        1, [&](const DateModel &model) { return model.read(*call.text(0), call.today(), language); }));
}

// TO_DATE of a bind variable. A DATE bind arrives in stored form; Oracle
// would first write it with the session's date format, then read that text
// with the model. Any other bound text is read as TO_DATE reads text.
void boundToDate(Call &call)
{
    const DateLanguage language = call.session().dateLanguage;
    QString text = *call.text(0);
    if (const std::optional<OracleDate> stored = parseStoredDate(text); stored && text.size() == 19)
        text = call.sessionDateModel().format(*stored, language);
    call.set(call.withDateModel(1, [&](const DateModel &model) { return model.read(text, call.today(), language); }));
}

void addMonthsTo(Call &call)
{
    call.set(addMonths(*call.date(0), call.integer(1)));
}

void lastDay(Call &call)
{
    call.set(lastDayOfMonth(*call.date(0)));
}

void monthsBetweenDates(Call &call)
{
    call.set(stored(monthsBetween(*call.date(0), *call.date(1))));
}

void nextDay(Call &call)
{
    const std::optional<int> weekday = weekdayNamed(*call.text(1), call.session().dateLanguage);
    if (!weekday)
        fail(1846, "not a valid day of the week");
    call.set(nextWeekday(*call.date(0), *weekday));
}

// EXTRACT(YEAR | MONTH | DAY FROM date).
template <int OracleDate::*field> void extractField(Call &call)
{
    call.set(std::int64_t((*call.date(0)).*field));
}

void dateDifference(Call &call)
{
    const qint64 seconds = call.date(1)->toDateTime().secsTo(call.date(0)->toDateTime());
    if (seconds % 86400 == 0)
        call.set(std::int64_t(seconds / 86400));
    else
        call.set(double(seconds) / 86400.0);
}

void setDatePlusDays(Call &call, const OracleDate &date, const Number &days)
{
    call.set(addDays(date, asDouble(days)));
}

void dateAdd(Call &call)
{
    setDatePlusDays(call, *call.date(0), *call.number(1));
}

Number negated(const Number &number)
{
    if (const auto *whole = std::get_if<std::int64_t>(&number);
        whole && *whole != std::numeric_limits<std::int64_t>::min())
        return -*whole;
    return -asDouble(number);
}

// + and - with an operand of no static type (a bind variable), which may
// hold a DATE: date + days, date - days, date - date, else numbers.
template <bool subtract> void addOrSubtract(Call &call)
{
    const std::optional<OracleDate> leftDate = call.boundDate(0);
    const std::optional<OracleDate> rightDate = call.boundDate(1);
    if (leftDate && rightDate && subtract) {
        dateDifference(call);
        return;
    }
    if (leftDate && rightDate)
        fail(975, "date + date not allowed");
    if (rightDate && subtract)
        throw OraError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    if (leftDate || rightDate) {
        const Number days = *call.number(leftDate ? 1 : 0);
        setDatePlusDays(call, leftDate ? *leftDate : *rightDate, subtract ? negated(days) : days);
        return;
    }
    const DecimalNumber left = *call.decimal(0);
    const DecimalNumber right = *call.decimal(1);
    call.set(subtract ? left - right : left + right);
}

template <bool rounding> void roundDateValue(Call &call)
{
    const DateUnit unit
        = call.count() > 1 ? *call.constant<DateUnit>(1, [&] { return dateUnit(*call.text(1)); }) : DateUnit::Day;
    call.set(rounding ? roundDate(*call.date(0), unit) : truncateDate(*call.date(0), unit));
}

// ---- text --------------------------------------------------------------

// Texts pass through as UTF-8 bytes: a report concatenates on every row, and
// decoding to UTF-16 and back would cost more than the join.
void concatenate(Call &call)
{
    QByteArray result;
    for (int i = 0; i < call.count(); ++i) {
        call.appendText(i, result);
        if (result.size() > kMaxTextBytes)
            textTooLong();
    }
    call.setUtf8(result);
}

void upper(Call &call)
{
    call.set(std::optional<QString>(call.text(0)->toUpper()));
}

void lower(Call &call)
{
    call.set(std::optional<QString>(call.text(0)->toLower()));
}

QString trimmedFrom(const QString &text, const QString &set, bool leading, bool trailing)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (leading && start < end && set.contains(text[start]))
        ++start;
    while (trailing && end > start && set.contains(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

template <bool leading, bool trailing> void trim(Call &call)
{
    const QString set = call.count() > 1 ? *call.text(1) : QStringLiteral(" ");
    call.set(std::optional<QString>(trimmedFrom(*call.text(0), set, leading, trailing)));
}

// TRIM([LEADING | TRAILING | BOTH] character FROM text): one character, not a set.
template <bool leading, bool trailing> void trimCharacter(Call &call)
{
    if (call.text(1)->size() != 1)
        fail(30001, "trim set should have only one character");
    trim<leading, trailing>(call);
}

void initcap(Call &call)
{
    call.set(std::optional<QString>(initialCapitals(*call.text(0))));
}

// CHR and ASCII read characters by their Unicode code points, which are the
// codes of the ISO 8859-1 character set up to 255.
void chr(Call &call)
{
    const std::int64_t code = call.integer(0);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < 0 || code > 0x10FFFF || surrogate)
        invalidNumber();
    const auto character = char32_t(code);
    call.set(std::optional<QString>(QString::fromUcs4(&character, 1)));
}

void ascii(Call &call)
{
    const QString text = *call.text(0);
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    call.set(std::int64_t(pair ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode()));
}

void substring(Call &call)
{
    const QString text = *call.text(0);
    std::int64_t position = call.integer(1);
    const qsizetype size = text.size();
    if (position == 0)
        position = 1;
    if (position < 0)
        position = size + position + 1;
    if (position < 1 || position > size) {
        call.setNull();
        return;
    }
    std::int64_t length = size - position + 1;
    if (call.count() > 2)
        length = std::min(length, call.integer(2));
    if (length < 1) {
        call.setNull();
        return;
    }
    call.set(std::optional<QString>(text.sliced(qsizetype(position - 1), qsizetype(length))));
}

void length(Call &call)
{
    call.set(std::int64_t(call.text(0)->size()));
}

// Where the occurrence-th match of `search` starts, from 1; 0 for none.
// From a negative position the search counts from the end and goes back.
// Matches may overlap: the next search starts a character further on.
qsizetype matchPosition(const QString &text, const QString &search, std::int64_t position, std::int64_t occurrence)
{
    if (position == 0 || position > text.size() || -position > text.size())
        return 0;
    const bool backward = position < 0;
    qsizetype at = backward ? qsizetype(text.size() + position) : qsizetype(position - 1);
    for (;;) {
        at = backward ? text.lastIndexOf(search, at) : text.indexOf(search, at);
        if (at < 0)
            return 0;
        if (--occurrence == 0)
            return at + 1;
        at += backward ? -1 : 1;
        if (at < 0)
            return 0;
    }
}

void instr(Call &call)
{
    const std::int64_t position = call.count() > 2 ? call.integer(2) : 1;
    const std::int64_t occurrence = call.count() > 3 ? call.integer(3) : 1;
    if (occurrence < 1)
        throw OraError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    call.set(std::int64_t(matchPosition(*call.text(0), *call.text(1), position, occurrence)));
}

template <bool left> void pad(Call &call)
{
    const QString text = *call.text(0);
    const std::int64_t width = call.integer(1);
    const QString filler = call.count() > 2 ? *call.text(2) : QStringLiteral(" ");
    if (width < 1) {
        call.setNull();
        return;
    }
    // Every character takes a byte at least.
    if (width > kMaxTextBytes)
        textTooLong();
    if (text.size() >= width) {
        call.set(std::optional<QString>(text.left(qsizetype(width))));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size())
        padding += filler;
    padding.truncate(qsizetype(width - text.size()));
    call.setGrownText(left ? padding + text : text + padding);
}

// How many times REPLACE finds `search`: its matches do not overlap.
qsizetype occurrences(const QString &text, const QString &search)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(search); at >= 0; at = text.indexOf(search, at + search.size()))
        ++count;
    return count;
}

void replace(Call &call)
{
    const std::optional<QString> text = call.text(0);
    if (!text) {
        call.setNull();
        return;
    }
    const std::optional<QString> search = call.text(1);
    if (!search) {
        call.set(text);
        return;
    }
    const QString replacement = call.count() > 2 ? call.text(2).value_or(QString()) : QString();
    // Every character takes a byte at least.
    const qsizetype growth = replacement.size() - search->size();
    if (growth > 0 && text->size() + occurrences(*text, *search) * growth > kMaxTextBytes)
        textTooLong();
    QString result = *text;
    call.setGrownText(result.replace(*search, replacement));
}

// LIKE as Oracle's: case-sensitive, % any run, _ one character.
bool likeMatches(QStringView text, QStringView pattern, QChar escape)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar c = pattern[p];
            if (c == QLatin1Char('%') && c != escape) {
                starPattern = ++p;
                starText = t;
                continue;
            }
            const bool escaped = !escape.isNull() && c == escape && p + 1 < pattern.size();
            const QChar literal = escaped ? pattern[p + 1] : c;
            if ((!escaped && c == QLatin1Char('_')) || literal == text[t]) {
                p += escaped ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starPattern < 0)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('%') && pattern[p] != escape)
        ++p;
    return p == pattern.size();
}

void like(Call &call)
{
    QChar escape;
    if (call.count() > 2) {
        const QString escapeText = *call.text(2);
        if (escapeText.size() != 1)
            fail(1425, "escape character must be character string of length 1");
        escape = escapeText[0];
    }
    call.setBoolean(likeMatches(*call.text(1), *call.text(0), escape));
}

// Deeper than this, a CONNECT BY is taken to never end.
constexpr double kMaxConnectByLevel = 1e6;

// (ancestor repeated, level): true, or the error that ends the walk of a
// CONNECT BY, as Oracle's ends it.
void checkConnectBy(Call &call)
{
    if (asDouble(*call.number(0)) != 0)
        fail(1436, "CONNECT BY loop in user data");
    if (asDouble(*call.number(1)) > kMaxConnectByLevel)
        fail(30009, "Not enough memory for CONNECT BY operation");
    call.setBoolean(true);
}

// ---- aggregates ----------------------------------------------------------

struct SingleRow {
    sqlite3_value *value;
    int rows;
};

void singleRowStep(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *state = static_cast<SingleRow *>(sqlite3_aggregate_context(context, sizeof(SingleRow)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (++state->rows > 1) {
        sqlite3_result_error(context, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    state->value = sqlite3_value_dup(values[0]);
}

void singleRowFinal(sqlite3_context *context)
{
    auto *state = static_cast<SingleRow *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    if (state->rows == 1)
        sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
}

// SUM and AVG in decimal: a sum of weights in grams stays exact however many
// rows it adds. SQLite allocates the state zeroed and aligned to 8 bytes,
// less than a 128-bit coefficient asks, so the total is copied in and out.
static_assert(std::is_trivially_copyable_v<DecimalSum>);
struct DecimalTotal {
    unsigned char total[sizeof(DecimalSum)];
    std::int64_t rows;

    DecimalSum sum() const
    {
        DecimalSum sum;
        if (rows != 0)
            std::memcpy(&sum, total, sizeof sum);
        return sum;
    }
    // Rows leaving a moving window, SUM(x) OVER (... ROWS n PRECEDING), are
    // subtracted.
    template <bool leaving> void change(const Call &call)
    {
        DecimalSum sum = this->sum();
        if (!changeSum<leaving>(sum, call))
            return;
        std::memcpy(total, &sum, sizeof sum);
        rows += leaving ? -1 : 1;
    }
    // A stored INTEGER or REAL is added as it is, text as the number it reads as.
    template <bool leaving> static bool changeSum(DecimalSum &sum, const Call &call)
    {
        const auto change = [&sum](const auto &value) { leaving ? sum.subtract(value) : sum.add(value); };
        if (!call.isText(0)) {
            std::visit(change, *call.number(0));
            return true;
        }
        const std::optional<DecimalNumber> value = call.decimal(0);
        if (value)
            change(*value);
        return value.has_value();
    }
};

template <bool leaving> void totalStep(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        return;
    auto *state = static_cast<DecimalTotal *>(sqlite3_aggregate_context(context, sizeof(DecimalTotal)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    try {
        state->change<leaving>(Call(context, 1, values));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

template <bool average> void totalFinal(sqlite3_context *context)
{
    const auto *state = static_cast<DecimalTotal *>(sqlite3_aggregate_context(context, 0));
    if (!state || state->rows == 0) {
        sqlite3_result_null(context);
        return;
    }
    try {
        setStoredDecimal(
            context, average ? state->sum().value() / DecimalNumber::fromInteger(state->rows) : state->sum().value());
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// MIN and MAX of numbers that may be kept as their digits, which SQLite's
// own would order as text after every INTEGER and REAL.
struct DecimalExtreme {
    unsigned char extreme[sizeof(DecimalNumber)];
    bool found;

    DecimalNumber value() const
    {
        DecimalNumber number;
        std::memcpy(&number, extreme, sizeof number);
        return number;
    }
    template <bool greatest> void offer(const DecimalNumber &number)
    {
        if (found && (greatest ? number <= value() : number >= value()))
            return;
        std::memcpy(extreme, &number, sizeof number);
        found = true;
    }
};

template <bool greatest> void extremeStep(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        return;
    auto *state = static_cast<DecimalExtreme *>(sqlite3_aggregate_context(context, sizeof(DecimalExtreme)));
    if (!state) {
        sqlite3_result_error_nomem(context);
        return;
    }
    try {
        if (const std::optional<DecimalNumber> value = Call(context, 1, values).decimal(0))
            state->offer<greatest>(*value);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void extremeFinal(sqlite3_context *context)
{
    const auto *state = static_cast<DecimalExtreme *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->found) {
        sqlite3_result_null(context);
        return;
    }
    try {
        setStoredDecimal(context, state->value());
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

using Body = void (*)(Call &);

enum class Nulls {
    GiveNull, // a NULL (or '') argument makes the result NULL; the body never sees one
    Read, // the body reads NULL arguments itself
};

// One SQL function as SQLite calls it.
struct SqlFunction {
    const char *name;
    int minArguments;
    int maxArguments; // -1: any number
    Nulls nulls;
    Body body;
};

// clang-format off
constexpr SqlFunction kFunctions[] = {
    // name                arguments  NULL in          body
    { "ora_sysdate",       0, 0,      Nulls::GiveNull, sysdate },
    { "ora_user",          0, 0,      Nulls::GiveNull, user },
    { "ora_sys_context",   2, 3,      Nulls::GiveNull, sysContext },
    { "ora_to_number",     1, 3,      Nulls::GiveNull, toNumber },
    { "ora_div",           2, 2,      Nulls::Read,     divide },
    { "ora_multiply",      2, 2,      Nulls::GiveNull, multiply },
    { "ora_compare",       2, 2,      Nulls::GiveNull, compare },
    { "ora_column_number", 1, 1,      Nulls::GiveNull, columnNumber },
    { "ora_sort_number",   1, 1,      Nulls::GiveNull, sortNumber },
    { "ora_mod",           2, 2,      Nulls::Read,     withBothOperands<modulo> },
    { "ora_remainder",     2, 2,      Nulls::Read,     withBothOperands<remainder> },
    { "ora_sign",          1, 1,      Nulls::GiveNull, sign },
    { "ora_round",         1, 2,      Nulls::GiveNull, roundNumber<true> },
    { "ora_trunc",         1, 2,      Nulls::GiveNull, roundNumber<false> },
    { "ora_ceil",          1, 1,      Nulls::GiveNull, roundToWhole<std::ceil> },
    { "ora_floor",         1, 1,      Nulls::GiveNull, roundToWhole<std::floor> },
    { "ora_cast_number",   3, 3,      Nulls::GiveNull, castNumber },
    { "ora_cast_text",     3, 3,      Nulls::GiveNull, castText },
    { "ora_fetch_count",   1, 1,      Nulls::Read,     fetchCount },
    { "ora_offset_count",  1, 1,      Nulls::Read,     offsetCount },
    { "ora_rownum_limit",  2, 2,      Nulls::Read,     rowNumLimit },
    { "ora_to_char",       1, 3,      Nulls::GiveNull, toChar },
    { "ora_date_to_char",  1, 3,      Nulls::GiveNull, dateToChar },
    { "ora_to_date",       1, 2,      Nulls::GiveNull, toDate },
    { "ora_bound_to_date", 1, 2,      Nulls::GiveNull, boundToDate },
    { "ora_date_add",      2, 2,      Nulls::GiveNull, dateAdd },
    { "ora_date_diff",     2, 2,      Nulls::GiveNull, dateDifference },
    { "ora_add",           2, 2,      Nulls::GiveNull, addOrSubtract<false> },
    { "ora_subtract",      2, 2,      Nulls::GiveNull, addOrSubtract<true> },
    { "ora_round_date",    1, 2,      Nulls::GiveNull, roundDateValue<true> },
    { "ora_trunc_date",    1, 2,      Nulls::GiveNull, roundDateValue<false> },
    { "ora_add_months",    2, 2,      Nulls::GiveNull, addMonthsTo },
    { "ora_last_day",      1, 1,      Nulls::GiveNull, lastDay },
    { "ora_months_between",2, 2,      Nulls::GiveNull, monthsBetweenDates },
    { "ora_next_day",      2, 2,      Nulls::GiveNull, nextDay },
    { "ora_extract_year",  1, 1,      Nulls::GiveNull, extractField<&OracleDate::year> },
    { "ora_extract_month", 1, 1,      Nulls::GiveNull, extractField<&OracleDate::month> },
    { "ora_extract_day",   1, 1,      Nulls::GiveNull, extractField<&OracleDate::day> },
    { "ora_concat",        1, -1,     Nulls::Read,     concatenate },
    { "ora_upper",         1, 1,      Nulls::GiveNull, upper },
    { "ora_lower",         1, 1,      Nulls::GiveNull, lower },
    { "ora_trim",          1, 1,      Nulls::GiveNull, trim<true, true> },
    { "ora_ltrim",         1, 2,      Nulls::GiveNull, trim<true, false> },
    { "ora_rtrim",         1, 2,      Nulls::GiveNull, trim<false, true> },
    { "ora_trim_both",     2, 2,      Nulls::GiveNull, trimCharacter<true, true> },
    { "ora_trim_leading",  2, 2,      Nulls::GiveNull, trimCharacter<true, false> },
    { "ora_trim_trailing", 2, 2,      Nulls::GiveNull, trimCharacter<false, true> },
    { "ora_initcap",       1, 1,      Nulls::GiveNull, initcap },
    { "ora_substr",        2, 3,      Nulls::GiveNull, substring },
    { "ora_length",        1, 1,      Nulls::GiveNull, length },
    { "ora_instr",         2, 4,      Nulls::GiveNull, instr },
    { "ora_chr",           1, 1,      Nulls::GiveNull, chr },
    { "ora_ascii",         1, 1,      Nulls::GiveNull, ascii },
    { "ora_lpad",          2, 3,      Nulls::GiveNull, pad<true> },
    { "ora_rpad",          2, 3,      Nulls::GiveNull, pad<false> },
    { "ora_replace",       2, 3,      Nulls::Read,     replace },
    { "like",              2, 3,      Nulls::GiveNull, like },
    { "ora_connect_by_check", 2, 2,   Nulls::GiveNull, checkConnectBy },
};
// clang-format on

bool anyNull(const Call &call)
{
    for (int i = 0; i < call.count(); ++i) {
        if (call.isNull(i))
            return true;
    }
    return false;
}

// What SQLite calls: the body and the NULL rule are template arguments, so a
// call costs no look-up.
template <Body body, Nulls nulls> void entry(sqlite3_context *context, int count, sqlite3_value **values)
{
    try {
        Call call(context, count, values);
        if constexpr (nulls == Nulls::GiveNull) {
            if (anyNull(call)) {
                call.setNull();
                return;
            }
        }
        body(call);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

using Entry = void (*)(sqlite3_context *, int, sqlite3_value **);

template <std::size_t... row> constexpr std::array<Entry, sizeof...(row)> entriesOf(std::index_sequence<row...>)
{
    return { entry<kFunctions[row].body, kFunctions[row].nulls>... };
}

// kEntries[i] is what SQLite calls for kFunctions[i].
constexpr auto kEntries = entriesOf(std::make_index_sequence<std::size(kFunctions)>());

} // namespace

void registerFunctions(sqlite3 *db, const SessionEnvironment &environment)
{
    // Deterministic: SQLite may then evaluate a call with constant arguments
    // once per statement, which is also when Oracle reads SYSDATE.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    void *session = const_cast<SessionEnvironment *>(&environment);
    auto check = [db](int status, const char *name) {
        if (status != SQLITE_OK)
            throw std::runtime_error(
                std::string("cannot register the SQL function ") + name + ": " + sqlite3_errmsg(db));
    };
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        const SqlFunction &function = kFunctions[i];
        if (function.maxArguments < 0) {
            check(sqlite3_create_function_v2(
                      db, function.name, -1, flags, session, kEntries[i], nullptr, nullptr, nullptr),
                function.name);
            continue;
        }
        for (int count = function.minArguments; count <= function.maxArguments; ++count)
            check(sqlite3_create_function_v2(
                      db, function.name, count, flags, session, kEntries[i], nullptr, nullptr, nullptr),
                function.name);
    }
    check(sqlite3_create_function_v2(
              db, "ora_single_row", 1, flags, nullptr, nullptr, singleRowStep, singleRowFinal, nullptr),
        "ora_single_row");
    check(registerListagg(db), "ora_listagg");
    check(sqlite3_create_function_v2(
              db, "ora_min", 1, flags, nullptr, nullptr, extremeStep<false>, extremeFinal, nullptr),
        "ora_min");
    check(
        sqlite3_create_function_v2(db, "ora_max", 1, flags, nullptr, nullptr, extremeStep<true>, extremeFinal, nullptr),
        "ora_max");
    check(sqlite3_create_window_function(db, "ora_sum", 1, flags, nullptr, totalStep<false>, totalFinal<false>,
              totalFinal<false>, totalStep<true>, nullptr),
        "ora_sum");
    check(sqlite3_create_window_function(db, "ora_avg", 1, flags, nullptr, totalStep<false>, totalFinal<true>,
              totalFinal<true>, totalStep<true>, nullptr),
        "ora_avg");
}

int oraErrorCode(const char *sqliteMessage)
{
    if (!sqliteMessage || std::strncmp(sqliteMessage, "ORA-", 4) != 0)
        return 0;
    return std::atoi(sqliteMessage + 4);
}

} // namespace oradb::dialect

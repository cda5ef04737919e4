#include "platform/oradb/storedvalue.h"

#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/decimalnumber.h"
#include "platform/oradb/dialect/numbertext.h"

#include <QHash>

#include <mutex>

namespace oradb {
namespace {

constexpr QLatin1StringView kDateFormat { "yyyy-MM-dd HH:mm:ss" };

int bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    if (text.isEmpty())
        return sqlite3_bind_null(statement, index);
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text64(
        statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Making a local-time QDateTime asks the C library for the time zone, which
// rereads /etc/localtime every time when TZ is unset. A report reads the
// same few dates thousands of times, so the conversions are remembered.
// Not per thread: a thread-local object with a destructor keeps the dynamic
// loader from unloading the library while the host's thread lives.
QDateTime localDateTime(const dialect::OracleDate &date)
{
    constexpr qsizetype kMostRemembered = 4096;
    static QHash<qint64, QDateTime> remembered;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    const qint64 key
        = ((((qint64 { date.year } * 13 + date.month) * 32 + date.day) * 24 + date.hour) * 60 + date.minute) * 60
        + date.second;
    if (const auto found = remembered.constFind(key); found != remembered.constEnd())
        return found.value();
    if (remembered.size() >= kMostRemembered)
        remembered.clear();
    QDateTime value(QDate(date.year, date.month, date.day), QTime(date.hour, date.minute, date.second));
    remembered.insert(key, value);
    return value;
}

} // namespace

QString storedDate(const QDateTime &value)
{
    return value.toString(kDateFormat);
}

std::optional<QDateTime> parseStoredDate(QStringView text)
{
    const std::optional<dialect::OracleDate> date = dialect::parseStoredDate(text);
    if (!date)
        return std::nullopt;
    return localDateTime(*date);
}

int bindStoredValue(sqlite3_stmt *statement, int index, const Value &value)
{
    struct Binder {
        sqlite3_stmt *statement;
        int index;
        int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
        int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
        int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
        int operator()(const QString &text) const { return bindText(statement, index, text); }
        int operator()(const QDateTime &date) const
        {
            return date.isValid() ? bindText(statement, index, storedDate(date)) : sqlite3_bind_null(statement, index);
        }
        int operator()(const QByteArray &bytes) const
        {
            return sqlite3_bind_blob64(
                statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        }
    };
    return std::visit(Binder { statement, index }, value);
}

Value storedValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        // SQLite's own arithmetic goes past a double's range to infinity.
        return dialect::finiteOrOverflow(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement, column));
    }
    default:
        return std::monostate {};
    }
}

Value typedValue(Value stored, const OracleType &type)
{
    // A NUMBER whose digits a double cannot hold is kept as their text; the
    // program's fields hold numbers as int64 or double, so it reads the
    // nearest double.
    if (type.kind == OracleType::Kind::Number) {
        if (const auto *text = std::get_if<QString>(&stored)) {
            const QByteArray digits = text->toLatin1();
            if (const auto number = dialect::DecimalNumber::parse(std::string_view(digits)))
                return number->toDouble();
        }
    }
    if (type.kind == OracleType::Kind::Date) {
        if (const auto *text = std::get_if<QString>(&stored)) {
            if (auto date = parseStoredDate(*text))
                return *date;
        }
    }
    return stored;
}

} // namespace oradb

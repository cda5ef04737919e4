/*
 * Binds a statement's positional markers. The constructor walks the marker names in order and
 * finds each name's value among the binds, ignoring case. Binder copies that value into the
 * marker's own Parameter and returns its C type, SQL type and buffer. SQLBindParameter then
 * records the buffer and indicator addresses, which must stay valid while the statement runs. The
 * vector is sized once, before any binding, so no Parameter moves after the driver holds its
 * address; moving the whole object moves the vector without moving its elements.
 */
#include "platform/db/odbc/parameterbinder.h"

#include "platform/db/odbc/diagnostics.h"
#include "platform/db/odbc/wide.h"
#include "platform/oradb/oraerror.h"

#include <sqlext.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <algorithm>

namespace db::odbc {

struct BoundParameters::Parameter {
    // The length in bytes of the bound value, or SQL_NULL_DATA for a NULL.
    SQLLEN indicator = 0;
    SQLBIGINT whole = 0;
    double number = 0;
    SQL_TIMESTAMP_STRUCT stamp {};
    QString text;
    QByteArray bytes;
};

namespace {

using Parameter = BoundParameters::Parameter;

// How one value goes to the driver: its C type, the SQL type the server
// receives, and where its bytes are.
struct Binding {
    // The defaults describe a NULL: a one-character VARCHAR with no buffer, as the monostate case
    // returns it.
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN columnSize = 1;
    SQLPOINTER buffer = nullptr;
    SQLLEN bufferLength = 0;
};

const oradb::Value &valueOf(const oradb::Binds &binds, const QString &name)
{
    // A linear search ignoring case, so a marker named ID finds a value bound as "Id"; the first
    // match wins.
    for (const auto &[bindName, value] : binds) {
        if (bindName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    throw oradb::OraError(1008, QStringLiteral("not all variables bound"));
}

SQLULEN atLeastOne(qsizetype size)
{
    // An empty text or byte array would give a column size of 0, so it is raised to 1.
    return static_cast<SQLULEN>(std::max<qsizetype>(size, 1));
}

// The visitor fills the parameter's buffer for the value's type. Texts go
// as UTF-16, so the client's character set never touches them, but as the
// SQL type VARCHAR, so that Oracle compares them as VARCHAR2 and keeps using
// the columns' indexes. Dates go as timestamps to the second, as DATE
// holds them.
struct Binder {
    // Values are written into the marker's own Parameter, so the addresses returned stay valid
    // after the visit ends.
    Parameter &parameter;

    Binding operator()(std::monostate) const
    {
        parameter.indicator = SQL_NULL_DATA;
        return {};
    }
    Binding operator()(std::int64_t whole) const
    {
        parameter.whole = whole;
        parameter.indicator = sizeof parameter.whole;
        // 19 is the number of digits in the largest 64-bit signed integer.
        return { SQL_C_SBIGINT, SQL_BIGINT, 19, &parameter.whole, sizeof parameter.whole };
    }
    Binding operator()(double number) const
    {
        parameter.number = number;
        parameter.indicator = sizeof parameter.number;
        // 15 is the number of decimal digits a double holds without loss.
        return { SQL_C_DOUBLE, SQL_DOUBLE, 15, &parameter.number, sizeof parameter.number };
    }
    Binding operator()(const QString &text) const
    {
        // The text is copied into the parameter first, so the driver is given a pointer into this
        // marker's own string and not into the caller's.
        parameter.text = text;
        // The length counts bytes without a terminator: "abc" gives 3 × 2 = 6.
        const auto bytes = static_cast<SQLLEN>(text.size() * sizeof(SQLWCHAR));
        parameter.indicator = bytes;
        return { SQL_C_WCHAR, SQL_VARCHAR, atLeastOne(text.size()), const_cast<SQLWCHAR *>(toWide(parameter.text)),
            bytes };
    }
    Binding operator()(const QDateTime &date) const
    {
        // An invalid date and time is bound as NULL.
        if (!date.isValid())
            return (*this)(std::monostate {});
        const QDate day = date.date();
        const QTime time = date.time();
        // The fraction field is 0, so 12:34:56.789 is sent as 12:34:56.
        parameter.stamp = { static_cast<SQLSMALLINT>(day.year()), static_cast<SQLUSMALLINT>(day.month()),
            static_cast<SQLUSMALLINT>(day.day()), static_cast<SQLUSMALLINT>(time.hour()),
            static_cast<SQLUSMALLINT>(time.minute()), static_cast<SQLUSMALLINT>(time.second()), 0 };
        parameter.indicator = sizeof parameter.stamp;
        constexpr SQLULEN kTimestampToTheSecond = 19; // "yyyy-mm-dd hh:mm:ss"
        return { SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, kTimestampToTheSecond, &parameter.stamp,
            sizeof parameter.stamp };
    }
    Binding operator()(const QByteArray &bytes) const
    {
        // Copied for the same reason as texts; the indicator and the buffer length are both the
        // byte count.
        parameter.bytes = bytes;
        parameter.indicator = static_cast<SQLLEN>(bytes.size());
        return { SQL_C_BINARY, SQL_LONGVARBINARY, atLeastOne(bytes.size()), parameter.bytes.data(),
            static_cast<SQLLEN>(bytes.size()) };
    }
};

} // namespace

BoundParameters::BoundParameters(SQLHSTMT statement, const QStringList &names, const oradb::Binds &binds)
    : m_parameters(static_cast<std::size_t>(names.size()))
{
    for (qsizetype index = 0; index < names.size(); ++index) {
        Parameter &parameter = m_parameters[static_cast<std::size_t>(index)];
        const Binding binding = std::visit(Binder { parameter }, valueOf(binds, names[index]));
        // Markers are numbered from 1; the decimal digits are 0 for every type, which matches
        // timestamps to the second.
        check(SQLBindParameter(statement, static_cast<SQLUSMALLINT>(index + 1), SQL_PARAM_INPUT, binding.cType,
                  binding.sqlType, binding.columnSize, 0, binding.buffer, binding.bufferLength, &parameter.indicator),
            SQL_HANDLE_STMT, statement);
    }
}

BoundParameters::~BoundParameters() = default;
BoundParameters::BoundParameters(BoundParameters &&) noexcept = default;
BoundParameters &BoundParameters::operator=(BoundParameters &&) noexcept = default;

} // namespace db::odbc

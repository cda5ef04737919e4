#include "platform/db/odbc/columnreader.h"

#include "platform/db/odbc/diagnostics.h"
#include "platform/db/odbc/wide.h"

#include <sqlext.h>

#include <QByteArray>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace db::odbc {
namespace {

// Doubles hold every whole number up to 2^53 exactly; a column that
// declares more digits than that is read as a 64-bit integer instead.
constexpr int kDigitsThatADoubleHolds = 15;
constexpr double kLargestExactWhole = 9007199254740992.0;

// A fixed-size value: a warning here would mean a truncated value (a
// fraction dropped, a number out of range), which is refused rather than
// handed on.
template <typename T> bool readFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T &value)
{
    SQLLEN indicator = 0;
    const SQLRETURN result = SQLGetData(statement, column, cType, &value, sizeof value, &indicator);
    if (result != SQL_SUCCESS)
        throwDiagnostics(SQL_HANDLE_STMT, statement, result);
    return indicator != SQL_NULL_DATA;
}

// A value of any length, read in parts until the driver has no more. A
// text part ends with a terminator that the driver adds; bytes have none.
template <typename Unit, SQLSMALLINT kCType, std::size_t kTerminator>
bool readParts(SQLHSTMT statement, SQLUSMALLINT column, std::vector<Unit> &value)
{
    constexpr std::size_t kPartUnits = 4096;
    std::vector<Unit> part(kPartUnits);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(
            statement, column, kCType, part.data(), static_cast<SQLLEN>(part.size() * sizeof(Unit)), &indicator);
        if (result == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(result))
            throwDiagnostics(SQL_HANDLE_STMT, statement, result);
        if (indicator == SQL_NULL_DATA)
            return false;
        const bool last = result == SQL_SUCCESS;
        const std::size_t units = last ? std::min(static_cast<std::size_t>(indicator) / sizeof(Unit), kPartUnits)
                                       : kPartUnits - kTerminator;
        value.insert(value.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(units));
        if (last)
            return true;
    }
}

oradb::Value readNumber(SQLHSTMT statement, SQLUSMALLINT column, const oradb::OracleType &type)
{
    if (type.scale == 0 && type.precision > kDigitsThatADoubleHolds) {
        SQLBIGINT whole = 0;
        if (!readFixed(statement, column, SQL_C_SBIGINT, whole))
            return {};
        return std::int64_t { whole };
    }
    double number = 0;
    if (!readFixed(statement, column, SQL_C_DOUBLE, number))
        return {};
    if (std::trunc(number) == number && std::fabs(number) <= kLargestExactWhole)
        return static_cast<std::int64_t>(number);
    return number;
}

oradb::Value readDate(SQLHSTMT statement, SQLUSMALLINT column)
{
    SQL_TIMESTAMP_STRUCT stamp {};
    if (!readFixed(statement, column, SQL_C_TYPE_TIMESTAMP, stamp))
        return {};
    constexpr SQLUINTEGER kNanosecondsPerMillisecond = 1000000;
    return QDateTime(QDate(stamp.year, stamp.month, stamp.day),
        QTime(stamp.hour, stamp.minute, stamp.second, static_cast<int>(stamp.fraction / kNanosecondsPerMillisecond)));
}

oradb::Value readText(SQLHSTMT statement, SQLUSMALLINT column)
{
    std::vector<SQLWCHAR> text;
    if (!readParts<SQLWCHAR, SQL_C_WCHAR, 1>(statement, column, text))
        return {};
    return fromWide(text.data(), static_cast<qsizetype>(text.size()));
}

oradb::Value readBytes(SQLHSTMT statement, SQLUSMALLINT column)
{
    std::vector<char> bytes;
    if (!readParts<char, SQL_C_BINARY, 0>(statement, column, bytes))
        return {};
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

oradb::Value readColumn(SQLHSTMT statement, SQLUSMALLINT column, const oradb::OracleType &type)
{
    using Kind = oradb::OracleType::Kind;
    switch (type.kind) {
    case Kind::Number:
        return readNumber(statement, column, type);
    case Kind::Date:
        return readDate(statement, column);
    case Kind::Blob:
        return readBytes(statement, column);
    case Kind::Varchar2:
    case Kind::Unknown:
        break;
    }
    return readText(statement, column);
}

} // namespace db::odbc

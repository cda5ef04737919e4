/*
 * Translates the SQL type that an ODBC driver reports for a result column into the Oracle type
 * that the field mapping rules read.
 */
#include "platform/db/odbc/columntype.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>

namespace db::odbc {
namespace {

int clamped(SQLULEN size)
{
    // Caps the unsigned driver size at the largest int, so a huge reported length does not wrap to
    // a negative value.
    return static_cast<int>(std::min<SQLULEN>(size, std::numeric_limits<int>::max()));
}

oradb::OracleType exactNumber(const ColumnDescription &column)
{
    // A size of zero means no known precision, which becomes the floating NUMBER and so a Double
    // field.
    if (column.size == 0)
        return oradb::OracleType::number();
    return oradb::OracleType::number(clamped(column.size), column.decimalDigits);
}

} // namespace

oradb::OracleType oracleType(const ColumnDescription &column)
{
    switch (column.dataType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return exactNumber(column);
    case SQL_BIT:
        // A bit is NUMBER(1,0), which the mapping rules turn into SByte; an SQL_INTEGER of size 10
        // instead gives NUMBER(10,0), which stays Bcd.
        return oradb::OracleType::number(1, 0);
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return oradb::OracleType::number();
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return oradb::OracleType::date();
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return oradb::OracleType::varchar2(clamped(column.size));
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return oradb::OracleType::blob();
    default:
        return {};
    }
}

} // namespace db::odbc

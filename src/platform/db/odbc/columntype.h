#pragma once

#include "platform/oradb/oracletype.h"

#include <sql.h>

namespace db::odbc {

// A result column as the driver describes it (SQLDescribeCol).
struct ColumnDescription {
    SQLSMALLINT dataType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0; // precision of a number, length of a text
    SQLSMALLINT decimalDigits = 0; // scale of a number
};

// The Oracle type that the data layer's type-mapping rules read: exact
// numbers keep their precision and scale (a number of unknown precision is
// Oracle's floating NUMBER, as approximate numbers are), dates and
// timestamps are DATE, texts VARCHAR2 and binary data BLOB. Anything else is
// Unknown and is read as text.
oradb::OracleType oracleType(const ColumnDescription &column);

} // namespace db::odbc

#pragma once

#include "platform/oradb/oracletype.h"
#include "platform/oradb/value.h"

#include <sql.h>

namespace db::odbc {

// Reads a column of the current row in the form its Oracle type asks for,
// as the embedded database hands values over: a NUMBER holding a whole
// number as int64, any other as double; a DATE as a local QDateTime; texts
// and unknown types as UTF-16 text; a BLOB as bytes; NULL as monostate.
// Columns are read in order, each once.
oradb::Value readColumn(SQLHSTMT statement, SQLUSMALLINT column, const oradb::OracleType &type);

} // namespace db::odbc

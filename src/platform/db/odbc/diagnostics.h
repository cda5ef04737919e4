#pragma once

#include <sql.h>

#include <QString>

namespace db::odbc {

// Raises the error that a handle's diagnostic records describe. An Oracle
// server's "ORA-nnnnn: ..." becomes oradb::OraError with the server's text
// unchanged; anything else is OdbcError with the driver's own text. Password
// attributes are masked in either.
[[noreturn]] void throwDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN result);

// Raises the handle's error unless the call succeeded.
void check(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle);

// Raises a failed connect's error. The driver manager's own errors (no such
// data source, a driver that cannot be loaded) are worded for the
// administrator who has to install or configure something.
[[noreturn]] void throwConnectFailure(SQLHDBC connection, SQLRETURN result, const QString &connectionString);

} // namespace db::odbc

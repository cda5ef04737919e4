#pragma once

#include "platform/oradb/value.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <memory>

namespace oradb {

// Owners of SQLite's handles, so that every path releases them.
struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// A prepared SQLite statement. Failures raise OraError with the text SQLite
// gave, translated to Oracle's code where there is one.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql);

    // Named parameter (":NAME"); false when the statement has no such parameter.
    bool bind(const QString &name, const Value &value);
    void bind(int index, const Value &value);  // 1-based

    // One step: true when a row is ready.
    bool step();
    // Runs the statement to its end, ignoring rows.
    void run();
    void reset();

    // The stored value: NULL, INTEGER, REAL, TEXT or BLOB as SQLite holds it.
    Value column(int column) const;

    sqlite3_stmt *handle() const { return m_statement.get(); }

private:
    sqlite3 *m_db;
    std::unique_ptr<sqlite3_stmt, SqliteFinalizer> m_statement;
};

// Runs one or more statements without parameters.
void execute(sqlite3 *db, const QString &sql);

// Raises the current error of the connection as an OraError.
[[noreturn]] void raiseSqliteError(sqlite3 *db);

} // namespace oradb

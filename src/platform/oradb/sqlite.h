#pragma once

#include "platform/oradb/value.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <unordered_map>

namespace oradb {

// Owners of SQLite's handles, so that every path releases them.
struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

using SqliteStatementHandle = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

class StatementCache;

// Releases a statement: back to its place in the cache it came from while
// that cache lives, else finalised.
struct StatementRelease {
    std::weak_ptr<StatementCache> cache;
    SqliteStatementHandle *slot = nullptr; // the cache's idle statement for the same text
    void operator()(sqlite3_stmt *statement) const;
};

// A prepared SQLite statement. Failures raise OraError with the text SQLite
// gave, translated to Oracle's code where there is one.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    // Takes over a prepared statement; `release` says where it goes when done.
    SqliteStatement(sqlite3 *db, sqlite3_stmt *statement, StatementRelease release);

    // Named parameter (":NAME"); false when the statement has no such parameter.
    bool bind(const QString &name, const Value &value);
    void bind(int index, const Value &value); // 1-based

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
    std::unique_ptr<sqlite3_stmt, StatementRelease> m_statement;
};

// Prepared statements kept by their SQL text for the next execution:
// preparing a report's statement costs as much as running it on a small
// database, and a session runs the same few statements over and over (one
// INSERT per order of the IN-list, for instance). A statement is lent to one
// user at a time; asked for again while lent, the cache prepares another and
// keeps one of the two. Lent statements may outlive the cache.
class StatementCache : public std::enable_shared_from_this<StatementCache> {
public:
    SqliteStatement statement(sqlite3 *db, const QString &sql);

private:
    friend struct StatementRelease;
    static void keep(SqliteStatementHandle &slot, sqlite3_stmt *statement);

    // One slot per text, holding its idle statement or null while it is lent.
    // Slots are never removed, and the nodes of an unordered_map never move,
    // so a lent statement goes back to its slot without looking the text up
    // again.
    std::unordered_map<QString, SqliteStatementHandle> m_idle;
};

// Runs one or more statements without parameters.
void execute(sqlite3 *db, const QString &sql);

// Raises the current error of the connection as an OraError. A statement
// too large for SQLite (nested past its parser's stack, a call of more than
// 127 arguments, an integer sum past 64 bits) gets Oracle's nearest error:
// ORA-03095, ORA-00939, ORA-01426.
[[noreturn]] void raiseSqliteError(sqlite3 *db);

} // namespace oradb

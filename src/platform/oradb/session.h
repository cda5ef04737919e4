#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/sqlite.h"
#include "platform/oradb/value.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace oradb {

// Bind values by parameter name (without the colon, any letter case).
using Binds = std::vector<std::pair<QString, Value>>;

// The rows of an open query, read forward. It uses its session's connection
// and must not outlive the session.
class Cursor {
public:
    // `columns` is shared with the statement's translation, which outlives
    // the session's translation cache when needed.
    Cursor(SqliteStatement statement, std::shared_ptr<const std::vector<ColumnInfo>> columns);

    // Column names as Oracle reports them, with their Oracle types.
    const std::vector<ColumnInfo> &columns() const { return *m_columns; }
    // Moves to the next row; false when there is none.
    bool next();
    // A value of the current row, in its column's type (DATE as QDateTime).
    Value value(int column) const;

private:
    SqliteStatement m_statement;
    std::shared_ptr<const std::vector<ColumnInfo>> m_columns;
};

// One session on an embedded database: the account, the roles enabled, the
// national-language settings, the company of the host schema and the rows of
// the global temporary tables belong to it. Every statement commits on its own.
class Session {
public:
    // Opens a session on the database file `serverName`. Fails with
    // ORA-12154 for a missing file and ORA-01017 for a wrong account.
    static std::unique_ptr<Session> connect(const QString &serverName, const QString &user, const QString &password);
    ~Session();

    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Runs one Oracle statement or anonymous PL/SQL block; a query gives its
    // cursor, anything else null.
    std::unique_ptr<Cursor> execute(const QString &statement, const Binds &binds = {});
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 rowsAffected() const { return m_rowsAffected; }

    const QString &user() const;

private:
    struct State;
    explicit Session(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
    qint64 m_rowsAffected = 0;
};

} // namespace oradb

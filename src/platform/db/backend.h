#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/session.h"
#include "platform/oradb/value.h"

#include <QString>

#include <memory>
#include <vector>

namespace db {

// The rows of a query, read forward. It reads through its backend's session
// and must not outlive it.
class Cursor {
public:
    virtual ~Cursor() = default;

    // Column names with the Oracle types that the type-mapping rules read.
    virtual const std::vector<oradb::ColumnInfo> &columns() const = 0;
    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    // A value of the current row (NUMBER whole as int64, DATE as QDateTime).
    virtual oradb::Value value(int column) const = 0;
};

// One open database session, embedded or reached through ODBC. Every
// statement commits on its own; errors keep the database's own text.
class Backend {
public:
    virtual ~Backend() = default;

    // Runs one statement with :name parameters bound by name; a query gives
    // its cursor, anything else null.
    virtual std::unique_ptr<Cursor> execute(const QString &statement, const oradb::Binds &binds) = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual qint64 rowsAffected() const = 0;
};

struct Login {
    // An ODBC connection string ("DSN=...;" or "Driver=...;") or the
    // embedded database's file.
    QString serverName;
    QString user;
    QString password;
};

// Opens a session on the path that the server name asks for.
std::unique_ptr<Backend> connectBackend(const Login &login);

} // namespace db

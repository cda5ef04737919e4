#pragma once

#include "platform/oradb/passwordhash.h"
#include "platform/oradb/sqlite.h"

#include <QString>
#include <QStringList>

namespace oradb {

// The database owner's tools: creating a database file with its dictionary,
// its schema (Oracle DDL), accounts and roles, and loading data in bulk.
// Sessions cannot do any of this.
class Administration {
public:
    // Creates a new database file; fails when the file exists.
    static Administration create(const QString &path);
    // Opens an existing database file of ours.
    static Administration open(const QString &path);

    // Runs a script of CREATE TABLE / GLOBAL TEMPORARY TABLE / INDEX / VIEW
    // statements, all or nothing.
    void runScript(const QString &oracleDdl);

    void createUser(const QString &name, const QString &password, HashCost cost);
    // A password-protected role that opens the given schemas to its sessions.
    void createRole(const QString &name, const QString &password, HashCost cost, const QStringList &schemas);
    void grantRole(const QString &user, const QString &role);
    // Shifts SYSDATE from the machine's clock, as a server in another time zone would be.
    void setClockOffsetSeconds(qint64 seconds);

    // Gathers the planner's statistics, as a DBA does after a bulk load: without
    // them SQLite may start a report from an index that matches nearly every
    // row instead of from the few orders the report is about.
    void gatherStatistics();

    // The connection, for loading rows with prepared statements inside a Transaction.
    sqlite3 *handle() const { return m_db.get(); }

private:
    explicit Administration(SqliteHandle db);

    SqliteHandle m_db;
};

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3 *db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    sqlite3 *m_db;
    bool m_open = true;
};

} // namespace oradb

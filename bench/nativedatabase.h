#pragma once

#include "inlistrow.h"
#include "resultset.h"

#include "platform/oradb/session.h"
#include "platform/oradb/sqlite.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

// A plain SQLite connection on a database file, with its own copy of a
// session's IN-list rows in a temporary table, on which the hand-written
// SQLite statements run.
class NativeDatabase {
public:
    explicit NativeDatabase(const QString &file);

    // Fills this connection's temp.clausula_in with the rows.
    void copyInList(const std::vector<InListRow> &rows);

    // Runs a query with its named parameters (the same names and values as
    // the Oracle statement's binds; DATEs bound as the file stores them) and
    // reads every value of every row, keeping the rows in `into` when it is
    // given. Returns the number of rows.
    qint64 read(const QString &sql, const oradb::Binds &binds, ResultSet *into = nullptr);

    sqlite3 *handle() const { return m_db.get(); }

private:
    struct Closer {
        void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> m_db;
    // Prepared once per text, as the embedded session keeps them, so that
    // both sides are timed without preparing.
    std::shared_ptr<oradb::StatementCache> m_statements = std::make_shared<oradb::StatementCache>();
};

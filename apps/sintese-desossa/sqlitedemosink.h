#pragma once

#include "demodata/demosink.h"
#include "platform/oradb/sqlite.h"

#include <memory>

// Writes generated rows into the embedded database's tables with one
// prepared INSERT per table; the caller holds the transaction.
class SqliteDemoSink : public demodata::DemoSink {
public:
    explicit SqliteDemoSink(sqlite3 *db)
        : m_db(db)
    {
    }

    void beginTable(const QString &table, const QStringList &columns) override;
    void row(const std::vector<oradb::Value> &values) override;

private:
    sqlite3 *m_db;
    std::unique_ptr<oradb::SqliteStatement> m_insert;
};

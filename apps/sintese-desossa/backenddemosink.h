#pragma once

#include "demodata/demosink.h"

#include <QString>
#include <QStringList>

namespace db {
class Backend;
}

// Writes generated rows through a database session with one INSERT of named
// parameters per row, each committed on its own as every statement of the
// session is. It knows where the load stands, for a message when it stops.
class BackendDemoSink : public demodata::DemoSink {
public:
    explicit BackendDemoSink(db::Backend &backend)
        : m_backend(backend)
    {
    }

    void beginTable(const QString &table, const QStringList &columns) override;
    void row(const std::vector<oradb::Value> &values) override;

    const QString &table() const { return m_table; }
    qint64 rowsOfTable() const { return m_rows; }

private:
    db::Backend &m_backend;
    QString m_table;
    QStringList m_columns;
    QString m_insert;
    qint64 m_rows = 0;
};

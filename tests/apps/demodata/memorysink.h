#pragma once

#include "demodata/demosink.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Keeps every generated row in memory, by table, for the tests to query.
class MemorySink : public demodata::DemoSink {
public:
    struct Table {
        QStringList columns;
        std::vector<std::vector<oradb::Value>> rows;

        // Index of a column; fails the test run when it does not exist.
        int column(const QString &name) const;
        std::vector<oradb::Value> values(const QString &columnName) const;
    };

    void beginTable(const QString &table, const QStringList &columns) override;
    void row(const std::vector<oradb::Value> &values) override;

    const Table &table(const QString &name) const;
    const QStringList &tableNames() const { return m_order; }
    int timesBegun(const QString &name) const { return m_begun.value(name); }

    bool operator==(const MemorySink &other) const;

private:
    QHash<QString, Table> m_tables;
    QHash<QString, int> m_begun;
    QStringList m_order;
    Table *m_current = nullptr;
};

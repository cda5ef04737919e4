#pragma once

#include "platform/oradb/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace demodata {

// Where generated rows go. Each table arrives once: beginTable, then all of
// its rows, each holding one value per column in the announced order.
class DemoSink {
public:
    virtual ~DemoSink() = default;
    // table is "SCHEMA.NAME" and columns are upper case, as in the database.
    virtual void beginTable(const QString &table, const QStringList &columns) = 0;
    virtual void row(const std::vector<oradb::Value> &values) = 0;
};

} // namespace demodata

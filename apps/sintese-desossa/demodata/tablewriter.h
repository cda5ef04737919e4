#pragma once

#include "demodata.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace demodata {

// Announces one table to the sink and hands it rows through one reused
// buffer, counting them in the summary.
class TableWriter {
public:
    TableWriter(DemoSink &sink, DemoSummary &summary, const QString &table, const QStringList &columns);

    void row(std::initializer_list<oradb::Value> values);

private:
    DemoSink &m_sink;
    DemoSummary &m_summary;
    std::size_t m_table;
    qsizetype m_columns;
    std::vector<oradb::Value> m_row;
};

} // namespace demodata

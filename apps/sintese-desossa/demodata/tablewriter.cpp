/*
 * Wraps one table's output: the constructor records the table in the summary and announces it to
 * the sink, and each row is checked against the column count before being forwarded and counted.
 */
#include "tablewriter.h"

#include <stdexcept>

namespace demodata {

TableWriter::TableWriter(DemoSink &sink, DemoSummary &summary, const QString &table, const QStringList &columns)
    : m_sink(sink)
    , m_summary(summary)
    , m_table(summary.tables.size())
    , m_columns(columns.size())
{
    m_summary.tables.push_back({ table, 0 });
    m_row.reserve(std::size_t(m_columns));
    m_sink.beginTable(table, columns);
}

void TableWriter::row(std::initializer_list<oradb::Value> values)
{
    if (qsizetype(values.size()) != m_columns)
        throw std::logic_error(
            "demo row of " + m_summary.tables[m_table].table.toStdString() + " does not match its columns");
    m_row.assign(values);
    m_sink.row(m_row);
    ++m_summary.tables[m_table].rows;
}

} // namespace demodata

/*
 * Turns each announced table into one named-parameter INSERT, run once per row with each value
 * bound to the column at its position, counting rows per table.
 */
#include "backenddemosink.h"

#include "platform/db/backend.h"

void BackendDemoSink::beginTable(const QString &table, const QStringList &columns)
{
    m_table = table;
    m_columns = columns;
    m_rows = 0;
    // Columns A, B give INSERT INTO T (A, B) VALUES (:A, :B).
    m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

void BackendDemoSink::row(const std::vector<oradb::Value> &values)
{
    oradb::Binds binds;
    binds.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        binds.emplace_back(m_columns.at(qsizetype(i)), values[i]);
    m_backend.execute(m_insert, binds);
    ++m_rows;
}

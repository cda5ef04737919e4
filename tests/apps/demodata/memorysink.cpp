/*
 * Records the tables and rows that a demo-data generator writes, so that tests can query and
 * compare them. beginTable makes a table current, creating it on first use, remembering the order
 * in which names first appear and counting how often each is begun. row appends to the current
 * table after checking its width. table, column and values read the data back by name, and throw
 * std::out_of_range on an unknown name.
 */
#include "memorysink.h"

#include <stdexcept>

int MemorySink::Table::column(const QString &name) const
{
    const int index = int(columns.indexOf(name));
    if (index < 0)
        throw std::out_of_range("no column " + name.toStdString());
    return index;
}

std::vector<oradb::Value> MemorySink::Table::values(const QString &columnName) const
{
    const std::size_t index = std::size_t(column(columnName));
    std::vector<oradb::Value> out;
    out.reserve(rows.size());
    for (const auto &row : rows)
        out.push_back(row[index]);
    return out;
}

void MemorySink::beginTable(const QString &table, const QStringList &columns)
{
    // Only a name not seen before is appended, so m_order keeps first-appearance order and never
    // holds a duplicate.
    if (!m_tables.contains(table))
        m_order.append(table);
    ++m_begun[table];
    m_current = &m_tables[table];
    // Beginning a known table again replaces its column list but keeps the rows it already has.
    m_current->columns = columns;
}

void MemorySink::row(const std::vector<oradb::Value> &values)
{
    if (!m_current)
        throw std::logic_error("row before any table");
    if (values.size() != std::size_t(m_current->columns.size()))
        throw std::logic_error("row width differs from the table's columns");
    m_current->rows.push_back(values);
}

const MemorySink::Table &MemorySink::table(const QString &name) const
{
    const auto found = m_tables.constFind(name);
    if (found == m_tables.cend())
        throw std::out_of_range("no table " + name.toStdString());
    return *found;
}

// Tables are compared in first-seen order, so the same data begun in another order counts as
// different; timesBegun counts are not compared.
bool MemorySink::operator==(const MemorySink &other) const
{
    if (m_order != other.m_order)
        return false;
    for (const QString &name : m_order) {
        const Table &mine = table(name);
        const Table &theirs = other.table(name);
        if (mine.columns != theirs.columns || mine.rows != theirs.rows)
            return false;
    }
    return true;
}

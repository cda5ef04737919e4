/*
 * Keeps a query's rows in memory with a current-row position. Open copies field definitions and
 * rows from the provider once, navigation moves an index over them, and field readers hand out
 * views into the stored rows, which close discards.
 */
#include "platform/db/clientdataset.h"

#include <stdexcept>
#include <utility>

namespace db {

void ClientDataSet::open()
{
    // A second open keeps the rows already loaded, including any in-memory edits.
    if (m_active)
        return;
    Records records = m_provider.records();
    setFieldDefs(std::move(records.fieldDefs));
    m_rows = std::move(records.rows);
    m_current = 0;
    m_active = true;
}

void ClientDataSet::close()
{
    setFieldDefs({});
    m_rows.clear();
    m_current = 0;
    m_active = false;
}

void ClientDataSet::next()
{
    if (!eof())
        ++m_current;
}

void ClientDataSet::moveTo(int row)
{
    if (row < 0 || row >= recordCount())
        throw std::out_of_range("row out of range");
    m_current = row;
}

Field ClientDataSet::field(const QString &name) const
{
    return field(requireField(fieldDefs(), name));
}

Field ClientDataSet::field(int index) const
{
    // A static empty value, the same one a NULL column reads as, so a field read past the last row
    // still points at something that outlives this call.
    static const oradb::Value kNoRow;
    const auto position = static_cast<std::size_t>(index);
    const FieldDef &def = fieldDefs().at(position);
    return Field(def, eof() ? kNoRow : m_rows[static_cast<std::size_t>(m_current)].at(position));
}

Field ClientDataSet::fieldAt(int row, int index) const
{
    const auto position = static_cast<std::size_t>(index);
    return Field(fieldDefs().at(position), m_rows.at(static_cast<std::size_t>(row)).at(position));
}

void ClientDataSet::setValue(const QString &fieldName, const oradb::Value &value)
{
    const auto index = static_cast<std::size_t>(requireField(fieldDefs(), fieldName));
    currentRow().at(index) = toFieldValue(value, fieldDefs()[index].type);
}

std::vector<oradb::Value> &ClientDataSet::currentRow()
{
    if (eof())
        throw std::out_of_range("no current row");
    return m_rows[static_cast<std::size_t>(m_current)];
}

} // namespace db

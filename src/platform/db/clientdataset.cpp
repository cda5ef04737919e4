#include "platform/db/clientdataset.h"

#include <stdexcept>

namespace db {

void ClientDataSet::open()
{
    if (m_active)
        return;
    m_records = m_provider.records();
    m_current = 0;
    m_active = true;
}

void ClientDataSet::close()
{
    m_records = {};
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

int ClientDataSet::fieldIndex(const QString &name) const
{
    return indexOfField(m_records.fieldDefs, name);
}

Field ClientDataSet::field(const QString &name) const
{
    return field(requireField(m_records.fieldDefs, name));
}

Field ClientDataSet::field(int index) const
{
    static const oradb::Value kNoRow;
    const auto position = static_cast<std::size_t>(index);
    const FieldDef &def = m_records.fieldDefs.at(position);
    return Field(def, eof() ? kNoRow : m_records.rows[static_cast<std::size_t>(m_current)].at(position));
}

void ClientDataSet::setValue(const QString &fieldName, const oradb::Value &value)
{
    const auto index = static_cast<std::size_t>(requireField(m_records.fieldDefs, fieldName));
    currentRow().at(index) = toFieldValue(value, m_records.fieldDefs[index].type);
}

std::vector<oradb::Value> &ClientDataSet::currentRow()
{
    if (eof())
        throw std::out_of_range("no current row");
    return m_records.rows[static_cast<std::size_t>(m_current)];
}

} // namespace db

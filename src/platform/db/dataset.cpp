/*
 * Finds fields by name in any letter case, as a position or as a changeable definition.
 */
#include "platform/db/dataset.h"

namespace db {

int DataSet::fieldIndex(const QString &name) const
{
    return indexOfField(m_fieldDefs, name);
}

FieldDef &DataSet::fieldDef(const QString &name)
{
    return m_fieldDefs[static_cast<std::size_t>(requireField(m_fieldDefs, name))];
}

} // namespace db

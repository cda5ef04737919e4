#pragma once

#include "platform/db/field.h"

#include <QString>

#include <span>
#include <utility>
#include <vector>

namespace db {

// What queries and client data sets share: their fields' definitions, in
// column order, made when the data set opens. A window that saves through a
// provider adjusts the fields' provider flags and required marks here.
class DataSet {
public:
    const std::vector<FieldDef> &fieldDefs() const { return m_fieldDefs; }
    // Position of the named field (any letter case), or -1.
    int fieldIndex(const QString &name) const;

    // The named field (any letter case), open to changes of its flags and
    // required mark; a name the data set does not have raises FieldNotFound.
    FieldDef &fieldDef(const QString &name);
    // Every field, in column order, open to the same changes.
    std::span<FieldDef> changeableFieldDefs() { return m_fieldDefs; }

protected:
    DataSet() = default;
    ~DataSet() = default;
    DataSet(const DataSet &) = default;
    DataSet &operator=(const DataSet &) = default;

    void setFieldDefs(std::vector<FieldDef> defs) { m_fieldDefs = std::move(defs); }

private:
    std::vector<FieldDef> m_fieldDefs;
};

} // namespace db

#pragma once

#include "platform/db/dataset.h"
#include "platform/db/datasetprovider.h"
#include "platform/db/field.h"

#include <QString>

namespace db {

// Rows held in memory, filled from a provider when opened. Rows can be
// edited in memory (the lookup dialogs tick their selection column); nothing
// goes back to the database.
class ClientDataSet : public DataSet {
public:
    explicit ClientDataSet(DataSetProvider &provider)
        : m_provider(provider)
    {
    }

    void open();
    void close();
    bool active() const { return m_active; }

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool eof() const { return m_current >= recordCount(); }
    void first() { m_current = 0; }
    void next();
    void moveTo(int row);

    Field field(const QString &name) const;
    Field field(int index) const;
    // A field of any row, leaving the current row where it is; grids read
    // their cells through it.
    Field fieldAt(int row, int index) const;

    // Changes a value of the current row in memory.
    void setValue(const QString &fieldName, const oradb::Value &value);

private:
    std::vector<oradb::Value> &currentRow();

    DataSetProvider &m_provider;
    std::vector<std::vector<oradb::Value>> m_rows;
    int m_current = 0;
    bool m_active = false;
};

} // namespace db

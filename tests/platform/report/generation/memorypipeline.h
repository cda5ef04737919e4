/*
 * Serves rows built in a test as a report pipeline: recordCount is the row count, moveTo sets the
 * current row, and field pairs a column's definition with that row's value.
 */
#pragma once

#include "platform/report/pipeline.h"

#include <vector>

// Rows written in a test, walked as a report walks a data set.
class MemoryPipeline : public report::Pipeline {
public:
    MemoryPipeline(std::vector<db::FieldDef> fields, std::vector<std::vector<oradb::Value>> rows)
        : m_fields(std::move(fields))
        , m_rows(std::move(rows))
    {
    }

    int recordCount() const override { return static_cast<int>(m_rows.size()); }
    void moveTo(int record) override { m_current = record; }
    db::Field field(const QString &name) const override
    {
        const int index = db::requireField(m_fields, name);
        // at() throws std::out_of_range when moveTo left the cursor past the last row.
        return db::Field(m_fields[index], m_rows.at(m_current)[index]);
    }

private:
    std::vector<db::FieldDef> m_fields;
    std::vector<std::vector<oradb::Value>> m_rows;
    int m_current = 0;
};

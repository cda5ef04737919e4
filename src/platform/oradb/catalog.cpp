/*
 * Finds a column by name, ignoring letter case, in declared order; the first match wins, and no
 * match gives nullptr.
 */
#include "platform/oradb/catalog.h"

namespace oradb {

const ColumnInfo *TableInfo::column(QStringView columnName) const
{
    for (const ColumnInfo &column : columns) {
        if (QStringView(column.name).compare(columnName, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace oradb

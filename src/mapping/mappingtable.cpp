/*
 * Keeps the entries in a vector in insertion order; find scans it linearly and returns a pointer
 * that the table still owns.
 */
#include "mapping/mappingtable.h"

#include <algorithm>

void MappingTable::append(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_items.push_back({ key, std::move(entry) });
}

const TDeDadosParaJSON *MappingTable::find(QStringView key) const
{
    const auto match = std::find_if(m_items.begin(), m_items.end(),
        [key](const Item &item) { return QStringView(item.key).compare(key, Qt::CaseInsensitive) == 0; });
    return match == m_items.end() ? nullptr : match->entry.get();
}

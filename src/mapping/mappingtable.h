#pragma once

#include "mapping/UDeDadosParaJSON.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// A list of mapping entries in insertion order, each under a key (the
// entry's dataset column). Keys need not be unique; a lookup compares them
// without regard to letter case and returns the first match.
class MappingTable {
public:
    struct Item {
        QString key;
        std::unique_ptr<TDeDadosParaJSON> entry;
    };

    void append(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry);

    // The first entry whose key equals `key` ignoring case, or null.
    const TDeDadosParaJSON *find(QStringView key) const;

    qsizetype count() const { return static_cast<qsizetype>(m_items.size()); }
    const Item &operator[](qsizetype index) const { return m_items.at(static_cast<std::size_t>(index)); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    std::vector<Item> m_items;
};

#pragma once

#include <QHash>
#include <QString>

#include <vector>

// The tables and columns that the database contract's DDL declares, read
// just well enough to check the generator against it.
struct ContractColumn {
    QString name;
    bool notNull = false;
    bool hasDefault = false;
};

struct ContractTable {
    std::vector<ContractColumn> columns;

    const ContractColumn *column(const QString &name) const;
};

// Keys are "SCHEMA.NAME" in upper case; views are left out.
QHash<QString, ContractTable> readContractTables(const QString &ddl);

#pragma once

#include "platform/oradb/oracletype.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace oradb {

struct ColumnInfo {
    QString name; // upper case
    OracleType type;
    bool nullable = true; // false for NOT NULL and primary-key columns
};

// A table or view of the database as statements name it: SCHEMA.NAME.
//
// Storage convention: the object is the SQLite table or view whose name is
// "SCHEMA.NAME" (one identifier, upper case, with the dot inside), its columns
// are upper case and declared with their Oracle types. DATE values are stored
// as text 'YYYY-MM-DD HH:MM:SS'; NUMBER values as INTEGER when whole, else
// REAL; VARCHAR2 as TEXT and never empty (NULL instead); BLOB as BLOB.
struct TableInfo {
    QString schema; // upper case, e.g. ORBEX_PCP
    QString name; // upper case, e.g. LOTE_ENTRADA
    std::vector<ColumnInfo> columns;
    // Like an Oracle global temporary table with rows preserved on commit:
    // every session has its own rows (stored in the session's temp schema).
    bool sessionPrivate = false;
    bool isView = false;
    // One of the data dictionary's views (USER_TABLES...): its rows are what
    // the session reading it may see, written for it when it reads them.
    bool isDictionaryView = false;

    QString storageName() const { return schema + QLatin1Char('.') + name; }
    const ColumnInfo *column(QStringView columnName) const;
};

// A stored function or procedure of the host schema ("ORBEX.PKG_ORBEX.GET_EMPRESA"),
// which the session implements in C++ and registers under an SQLite name.
struct RoutineInfo {
    QString qualifiedName; // upper case, as statements name it
    QString sqliteName; // the SQLite function (functions) or the session's handler key (procedures)
    int arity = 0;
    bool isProcedure = false;
    OracleType resultType; // functions only
};

// What a statement can see of the database: tables, views and routines by
// their (upper-cased) names. A null result means the object does not exist
// or the session may not reach it (ORA-00942, ORA-06550/PLS-00201).
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual const TableInfo *findTable(QStringView schema, QStringView name) const = 0;
    virtual const RoutineInfo *findRoutine(QStringView qualifiedName) const = 0;
};

} // namespace oradb

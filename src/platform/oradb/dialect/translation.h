#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/hostvariables.h"
#include "platform/oradb/oracletype.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace oradb::dialect {

enum class StatementKind { Query, Insert, Update, Delete, CreateTable, CreateIndex, CreateView, SetRole };

// A result column as Oracle describes it: unquoted aliases and columns
// upper-cased, quoted ones as written. The same type as a table's columns,
// so that a query's cursor hands out its translation's columns as they are.
using ResultColumn = ColumnInfo;

struct Translation {
    StatementKind kind = StatementKind::Query;
    // SQLite text for Query, Insert, Update, Delete and Create*. Bind
    // variables are written :NAME in upper case, so one bound value serves
    // every occurrence of a name whatever its letter case.
    QString sql;
    std::vector<QString> parameters; // distinct upper-case bind names, first occurrence first
    std::vector<ResultColumn> columns; // Query only
    QString role; // SetRole only
    QString rolePassword;
    // A GLOBAL TEMPORARY table, or an index on one: every session makes its own.
    bool sessionPrivate = false;
    // The statement names a data dictionary view, whose rows the session
    // writes before the statement reads them.
    bool readsDictionary = false;
};

// Translates one Oracle statement for SQLite against what the catalog shows.
// Pure: the same text and catalog give the same translation, so callers may
// cache it by text. Throws OraError with Oracle's code and wording; a
// construct outside the dialect is refused with ORA-03001 naming it and its
// line and column. A statement of a PL/SQL block may name the block's
// `variables`: their parameters are among the translation's.
Translation translate(QStringView oracleText, const Catalog &catalog, const HostVariables *variables = nullptr);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/ast.h"

#include <QString>

namespace oradb::dialect {

// SQLite DDL for Oracle definitions. Tables and indexes are named by the
// storage convention ("SCHEMA.NAME"); columns keep their Oracle type text as
// the declared type, so PRAGMA table_info reports NUMBER(12,3).
QString createTableSql(const CreateTableStatement &statement);
QString createIndexSql(const CreateIndexStatement &statement, const Catalog &catalog);
QString createViewSql(const CreateViewStatement &statement, const QString &querySql);

} // namespace oradb::dialect

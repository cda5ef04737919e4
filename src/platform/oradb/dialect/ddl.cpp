/*
 * Turns parsed Oracle CREATE TABLE, CREATE INDEX and CREATE VIEW statements into SQLite DDL text.
 * Every object name must carry a schema, and storageName joins schema and name with a dot before
 * quoteIdentifier is applied. Global temporary tables, and indexes on tables the catalog marks
 * session-private, get the temp. prefix. Bad input throws: OraError codes for duplicate or unknown
 * columns, and throwUnsupported for constructs that have no translation.
 */
#include "platform/oradb/dialect/ddl.h"

#include "platform/oradb/dialect/emitter.h"
#include "platform/oradb/dialect/errors.h"

#include <QSet>
#include <QStringList>

namespace oradb::dialect {
namespace {

// An unqualified object name has no schema to store it under.
QString storageName(const TableName &name)
{
    // There is no fallback schema: an empty schema throws. For example, schema HR with name EMP
    // gives "HR.EMP" before quoting.
    if (name.schema.isEmpty())
        throwUnsupported(QStringLiteral("object name without a schema"), name.position);
    return name.schema + QLatin1Char('.') + name.name;
}

QString columnList(const std::vector<Identifier> &columns)
{
    QStringList names;
    for (const Identifier &column : columns)
        names << quoteIdentifier(column.name);
    return names.join(QStringLiteral(", "));
}

// DEFAULT takes literals and SYSDATE, whose meaning does not depend on the
// session's settings.
QString defaultValue(const Expr &expr)
{
    // Any case that does not return falls through to the throw at the end.
    switch (expr.kind) {
    case ExprKind::Name:
        // Only a single-part, unquoted SYSDATE counts, so a quoted or qualified SYSDATE is
        // refused.
        if (expr.name.size() == 1 && !expr.name[0].quoted && expr.name[0].name == QLatin1String("SYSDATE"))
            return QStringLiteral("(ora_sysdate())");
        break;
    case ExprKind::Number:
        return expr.text;
    case ExprKind::Text:
    case ExprKind::DateLiteral:
        return quoteText(expr.text);
    case ExprKind::Null:
        return QStringLiteral("NULL");
    case ExprKind::Negate:
        // Only a negated number literal is accepted: -5 becomes "-5", while -(x) is refused.
        if (expr.operands[0]->kind == ExprKind::Number)
            return QLatin1Char('-') + expr.operands[0]->text;
        break;
    default:
        break;
    }
    throwUnsupported(QStringLiteral("DEFAULT other than a literal or SYSDATE"), expr.position);
}

QString columnDefinition(const ColumnDefinition &column)
{
    QString sql = quoteIdentifier(column.name.name) + QLatin1Char(' ') + column.declaredType;
    if (column.defaultValue)
        sql += QStringLiteral(" DEFAULT ") + defaultValue(*column.defaultValue);
    // A primary key also writes NOT NULL, because SQLite otherwise lets NULL into a primary key
    // that is not an integer key.
    if (column.notNull || column.primaryKey)
        sql += QStringLiteral(" NOT NULL");
    if (column.primaryKey)
        sql += QStringLiteral(" PRIMARY KEY");
    if (column.unique)
        sql += QStringLiteral(" UNIQUE");
    return sql;
}

void checkColumnsExist(const CreateTableStatement &statement, const std::vector<Identifier> &columns)
{
    // Each constraint column is found by a linear scan, using an exact name comparison against the
    // statement's own columns.
    for (const Identifier &name : columns) {
        const bool found = std::any_of(statement.columns.begin(), statement.columns.end(),
            [&](const ColumnDefinition &column) { return column.name.name == name.name; });
        if (!found)
            throwInvalidIdentifier(quoteName(name.name));
    }
}

} // namespace

QString createTableSql(const CreateTableStatement &statement)
{
    QStringList parts;
    QSet<QString> names;
    // A repeated column name stops the build with ORA-00957 before any SQL is returned.
    for (const ColumnDefinition &column : statement.columns) {
        if (names.contains(column.name.name))
            throw OraError(957, QStringLiteral("duplicate column name"));
        names.insert(column.name.name);
        parts << columnDefinition(column);
    }
    for (const TableConstraint &constraint : statement.constraints) {
        // A constraint may name only columns declared in this statement; an unknown one throws
        // through throwInvalidIdentifier.
        checkColumnsExist(statement, constraint.columns);
        QString sql = constraint.name
            ? QStringLiteral("CONSTRAINT ") + quoteIdentifier(constraint.name->name) + QLatin1Char(' ')
            : QString();
        sql += constraint.primaryKey ? QStringLiteral("PRIMARY KEY (") : QStringLiteral("UNIQUE (");
        parts << sql + columnList(constraint.columns) + QLatin1Char(')');
    }
    const QString name = quoteIdentifier(storageName(statement.table));
    // A global temporary table goes into SQLite's temp schema.
    return QStringLiteral("CREATE TABLE ") + (statement.globalTemporary ? QStringLiteral("temp.") : QString()) + name
        + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString createIndexSql(const CreateIndexStatement &statement, const Catalog &catalog)
{
    if (statement.index.schema.isEmpty())
        throwUnsupported(QStringLiteral("object name without a schema"), statement.index.position);
    // If the catalog does not know the table, the column check is skipped and the index is not
    // treated as session-private.
    const TableInfo *table = catalog.findTable(statement.table.schema, statement.table.name);
    const bool sessionPrivate = table && table->sessionPrivate;
    QStringList columns;
    for (const IndexColumn &column : statement.columns) {
        if (table && !table->column(column.name.name))
            throwInvalidIdentifier(quoteName(column.name.name));
        columns << quoteIdentifier(column.name.name) + (column.descending ? QStringLiteral(" DESC") : QString());
    }
    // SQLite puts an index in the schema of its table, named before ON.
    return QStringLiteral("CREATE ") + (statement.unique ? QStringLiteral("UNIQUE ") : QString())
        + QStringLiteral("INDEX ") + (sessionPrivate ? QStringLiteral("temp.") : QString())
        + quoteIdentifier(storageName(statement.index)) + QStringLiteral(" ON ")
        + quoteIdentifier(storageName(statement.table)) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QLatin1Char(')');
}

QString createViewSql(const CreateViewStatement &statement, const QString &querySql)
{
    // querySql is inserted as given, and a view never gets the temp. prefix.
    return QStringLiteral("CREATE VIEW ") + quoteIdentifier(storageName(statement.view)) + QStringLiteral(" AS ")
        + querySql;
}

} // namespace oradb::dialect

/*
 * Builds Oracle-style data dictionary views for one session. Each definition with an own-schema
 * name yields two catalog views: the ALL_ one and a USER_ one without the OWNER column.
 * dictionaryView lets the catalog resolve a view name to its description. writeDictionaryViews
 * materialises every view's rows for a DictionaryScope into same-named tables of the connection's
 * temp schema, so it must run again whenever the scope changes if the views are to show current
 * rows. Row sources turn the scope's tables, routines, roles and settings into rows whose value
 * order matches the definition's column list.
 */
#include "platform/oradb/dictionaryviews.h"

#include "platform/oradb/administration.h"
#include "platform/oradb/sqlite.h"

#include <QSet>

#include <algorithm>

namespace oradb {
namespace {

using Row = std::vector<Value>;
using Rows = std::vector<Row>;
using RowSource = Rows (*)(const DictionaryScope &);

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

QString yesOrNo(bool yes)
{
    return text(yes ? "Y" : "N");
}

// Oracle's description of a declared type in DATA_TYPE, DATA_LENGTH (bytes of
// storage: 22 for any NUMBER, 7 for a DATE), DATA_PRECISION and DATA_SCALE.
Row describeType(const OracleType &type)
{
    // A default-constructed Value is the NULL that the unset columns show.
    const Value none;
    switch (type.kind) {
    case OracleType::Kind::Number:
        // Precision 0 and scale -1 mean not declared and show as NULL. NUMBER(12,3) gives NUMBER,
        // 22, 12, 3, and a bare NUMBER gives NUMBER, 22, NULL, NULL.
        return { text("NUMBER"), std::int64_t { 22 },
            type.precision > 0 ? Value(std::int64_t { type.precision }) : none,
            type.scale >= 0 ? Value(std::int64_t { type.scale }) : none };
    case OracleType::Kind::Varchar2:
        return { text("VARCHAR2"), std::int64_t { type.length }, none, none };
    case OracleType::Kind::Date:
        return { text("DATE"), std::int64_t { 7 }, none, none };
    case OracleType::Kind::Blob:
        return { text("BLOB"), std::int64_t { 4000 }, none, none };
    case OracleType::Kind::Unknown:
        break;
    }
    // Kind::Unknown falls out of the switch and gives four NULLs, so the row keeps its width.
    return { none, none, none, none };
}

Rows allTables(const DictionaryScope &scope)
{
    Rows rows;
    for (const TableInfo *table : scope.tables) {
        // Session-private tables are reported with TEMPORARY = Y.
        if (!table->isView)
            rows.push_back({ table->schema, table->name, yesOrNo(table->sessionPrivate) });
    }
    return rows;
}

Rows allViews(const DictionaryScope &scope)
{
    Rows rows;
    for (const TableInfo *table : scope.tables) {
        if (table->isView)
            rows.push_back({ table->schema, table->name });
    }
    return rows;
}

Rows allTabColumns(const DictionaryScope &scope)
{
    Rows rows;
    for (const TableInfo *table : scope.tables) {
        // COLUMN_ID counts from 1 within each table and restarts for the next table.
        std::int64_t columnId = 0;
        for (const ColumnInfo &column : table->columns) {
            Row row { table->schema, table->name, column.name };
            const Row type = describeType(column.type);
            // Three name columns, four type columns, NULLABLE and COLUMN_ID make up the nine
            // columns ALL_TAB_COLUMNS declares.
            row.insert(row.end(), type.begin(), type.end());
            row.push_back(yesOrNo(column.nullable));
            row.push_back(++columnId);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// A host routine "OWNER.PACKAGE.ROUTINE" is its package's object; one of two
// parts is a standalone function or procedure.
Row routineObject(const RoutineInfo &routine)
{
    // "OWNER.PKG.F" splits into three parts and gives OWNER, PKG, PACKAGE. "OWNER.P" gives OWNER,
    // P and PROCEDURE or FUNCTION according to isProcedure. The name needs at least two parts,
    // since parts.at(1) is read.
    const QStringList parts = routine.qualifiedName.split(QLatin1Char('.'));
    const char *type = parts.size() > 2 ? "PACKAGE" : routine.isProcedure ? "PROCEDURE" : "FUNCTION";
    return { parts.front(), parts.at(1), text(type), text("VALID"), text("N") };
}

Rows allObjects(const DictionaryScope &scope)
{
    Rows rows;
    for (const TableInfo *table : scope.tables) {
        rows.push_back({ table->schema, table->name, text(table->isView ? "VIEW" : "TABLE"), text("VALID"),
            yesOrNo(table->sessionPrivate) });
    }
    // Several routines of one package map to the same owner.name key, so only the first of them
    // adds the package's row.
    QSet<QString> packagesListed;
    for (const RoutineInfo *routine : scope.routines) {
        Row object = routineObject(*routine);
        const QString key = std::get<QString>(object[0]) + QLatin1Char('.') + std::get<QString>(object[1]);
        if (!packagesListed.contains(key)) {
            packagesListed.insert(key);
            rows.push_back(std::move(object));
        }
    }
    return rows;
}

Rows sessionRoles(const DictionaryScope &scope)
{
    Rows rows;
    for (const QString &role : scope.enabledRoles)
        rows.push_back({ role });
    return rows;
}

Rows nlsSessionParameters(const DictionaryScope &scope)
{
    Rows rows;
    for (const auto &[name, value] : scope.nlsParameters)
        rows.push_back({ name, value });
    return rows;
}

// Each view with its columns as Oracle's reference lists them (those that
// matter here). An ALL_ view whose first column is OWNER also gives its
// USER_ view: the rows of the session's own schema, without that column.
struct ViewDefinition {
    const char *name;
    const char *ownSchemaView; // null when there is none
    std::vector<const char *> columns; // "NAME TYPE"
    RowSource rows;
};

const std::vector<ViewDefinition> &definitions()
{
    static const std::vector<ViewDefinition> views {
        { "ALL_TABLES", "USER_TABLES", { "OWNER VARCHAR2(128)", "TABLE_NAME VARCHAR2(128)", "TEMPORARY VARCHAR2(1)" },
            allTables },
        { "ALL_VIEWS", "USER_VIEWS", { "OWNER VARCHAR2(128)", "VIEW_NAME VARCHAR2(128)" }, allViews },
        { "ALL_TAB_COLUMNS", "USER_TAB_COLUMNS",
            { "OWNER VARCHAR2(128)", "TABLE_NAME VARCHAR2(128)", "COLUMN_NAME VARCHAR2(128)", "DATA_TYPE VARCHAR2(128)",
                "DATA_LENGTH NUMBER", "DATA_PRECISION NUMBER", "DATA_SCALE NUMBER", "NULLABLE VARCHAR2(1)",
                "COLUMN_ID NUMBER" },
            allTabColumns },
        { "ALL_OBJECTS", "USER_OBJECTS",
            { "OWNER VARCHAR2(128)", "OBJECT_NAME VARCHAR2(128)", "OBJECT_TYPE VARCHAR2(23)", "STATUS VARCHAR2(7)",
                "TEMPORARY VARCHAR2(1)" },
            allObjects },
        { "SESSION_ROLES", nullptr, { "ROLE VARCHAR2(128)" }, sessionRoles },
        { "NLS_SESSION_PARAMETERS", nullptr, { "PARAMETER VARCHAR2(30)", "VALUE VARCHAR2(64)" }, nlsSessionParameters },
    };
    return views;
}

// A view as the catalog describes it, with the rows it shows.
struct View {
    TableInfo table;
    RowSource rows;
    bool ownSchemaOnly = false;
};

TableInfo viewTable(const char *name, const std::vector<const char *> &columns)
{
    TableInfo table;
    table.schema = text("SYS");
    table.name = text(name);
    table.isView = true;
    table.isDictionaryView = true;
    for (const char *column : columns) {
        const QString nameAndType = text(column);
        // section splits at the first space: "DATA_LENGTH NUMBER" gives the name DATA_LENGTH and
        // the type text NUMBER, which OracleType::parse reads.
        table.columns.push_back({ nameAndType.section(QLatin1Char(' '), 0, 0),
            OracleType::parse(nameAndType.section(QLatin1Char(' '), 1)) });
    }
    return table;
}

const std::vector<View> &views()
{
    // Built once, in definition order, with each USER_ view right after its ALL_ view. The
    // pointers dictionaryView returns point into this function-local static.
    static const std::vector<View> all = [] {
        std::vector<View> views;
        for (const ViewDefinition &definition : definitions()) {
            views.push_back({ viewTable(definition.name, definition.columns), definition.rows });
            if (definition.ownSchemaView) {
                // Drops the first declared column, OWNER. rowsFor drops the same first value from
                // each row, so columns and values stay aligned.
                const std::vector<const char *> withoutOwner(definition.columns.begin() + 1, definition.columns.end());
                views.push_back({ viewTable(definition.ownSchemaView, withoutOwner), definition.rows, true });
            }
        }
        return views;
    }();
    return all;
}

Rows rowsFor(const View &view, const DictionaryScope &scope)
{
    Rows rows = view.rows(scope);
    if (!view.ownSchemaOnly)
        return rows;
    Rows own;
    for (Row &row : rows) {
        // The owner is compared exactly, so it must match scope.user's letter case for the row to
        // appear in the USER_ view.
        if (std::get<QString>(row.front()) == scope.user)
            own.emplace_back(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
    }
    return own;
}

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

void writeView(sqlite3 *db, const View &view, const Rows &rows)
{
    // The temp schema belongs to this connection alone, so each session sees its own rows under
    // the same view name.
    const QString table = QStringLiteral("temp.") + quoted(view.table.storageName());
    QStringList columns;
    QStringList markers;
    for (const ColumnInfo &column : view.table.columns) {
        columns << quoted(column.name) + QLatin1Char(' ') + column.type.declared();
        markers << QStringLiteral("?");
    }
    // The table is created on the first write and emptied on later ones, so rewriting the views
    // replaces their rows instead of adding to them.
    execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    execute(db, QStringLiteral("DELETE FROM %1").arg(table));
    SqliteStatement insert(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, markers.join(QLatin1Char(','))));
    for (const Row &row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            insert.bind(static_cast<int>(column) + 1, row[column]);
        insert.run();
        // Reset lets the one prepared INSERT run again for the next row. The new bindings replace
        // the old ones, since each row fills every column.
        insert.reset();
    }
}

} // namespace

const TableInfo *dictionaryView(QStringView name)
{
    for (const View &view : views()) {
        // Any letter case matches, so user_tables finds USER_TABLES.
        if (name.compare(view.table.name, Qt::CaseInsensitive) == 0)
            return &view.table;
    }
    return nullptr;
}

void writeDictionaryViews(sqlite3 *db, const DictionaryScope &scope)
{
    // Every view is rewritten inside one transaction, and commit happens only after the last view
    // is written.
    Transaction transaction(db);
    for (const View &view : views())
        writeView(db, view, rowsFor(view, scope));
    transaction.commit();
}

} // namespace oradb

/*
 * Builds the view of one database that a session resolves names against. load reads every
 * schema-qualified table and view from SQLite's main and temp schemas. findTable and findRoutine
 * then answer lookups, each gated by isVisible. Unqualified or SYS names try the dictionary's
 * views first, and routines come from hostRoutines rather than from the database.
 */
#include "platform/oradb/sessioncatalog.h"

#include "platform/oradb/dictionaryviews.h"
#include "platform/oradb/hostroutines.h"
#include "platform/oradb/sqlite.h"

#include <algorithm>

namespace oradb {
namespace {

// The engine's dictionary is no object that statements may name.
constexpr QLatin1StringView kDictionarySchema { "SYS" };

std::vector<ColumnInfo> columnsOf(sqlite3 *db, const QString &storageSchema, const QString &table)
{
    SqliteStatement pragma(db, QStringLiteral("SELECT name, type, \"notnull\" OR pk > 0 FROM pragma_table_info(?, ?)"));
    pragma.bind(1, table);
    pragma.bind(2, storageSchema);
    std::vector<ColumnInfo> columns;
    while (pragma.step()) {
        const Value declared = pragma.column(1);
        const QString type = isNull(declared) ? QString() : std::get<QString>(declared);
        const bool notNull = std::get<std::int64_t>(pragma.column(2)) != 0;
        columns.push_back({ std::get<QString>(pragma.column(0)).toUpper(), OracleType::parse(type), !notNull });
    }
    return columns;
}

} // namespace

// The map is rebuilt from scratch. Temp is read after main and QHash::insert replaces, so a
// session's temporary table shadows a permanent one of the same name.
void SessionCatalog::load(sqlite3 *db)
{
    m_tables.clear();
    for (const char *storageSchema : { "main", "temp" }) {
        SqliteStatement objects(db,
            QStringLiteral("SELECT name, type = 'view' FROM %1.sqlite_schema WHERE type IN ('table', 'view')")
                .arg(QLatin1String(storageSchema)));
        while (objects.step()) {
            const QString storageName = std::get<QString>(objects.column(0));
            const qsizetype dot = storageName.indexOf(QLatin1Char('.'));
            // A name with no dot, or starting with one, has no schema and is skipped;
            // "acme.orders" gives schema ACME and name ORDERS.
            if (dot <= 0)
                continue;
            TableInfo table;
            table.schema = storageName.left(dot).toUpper();
            table.name = storageName.mid(dot + 1).toUpper();
            if (table.schema == kDictionarySchema)
                continue;
            table.sessionPrivate = QLatin1String(storageSchema) == QLatin1String("temp");
            table.isView = std::get<std::int64_t>(objects.column(1)) != 0;
            table.columns = columnsOf(db, QString::fromLatin1(storageSchema), storageName);
            m_tables.insert(table.storageName(), table);
        }
    }
}

const TableInfo *SessionCatalog::findTable(QStringView schema, QStringView name) const
{
    // The dictionary's views are public synonyms of SYS's: every session
    // reads them, by their own name or SYS's.
    if (schema.isEmpty() || schema.compare(kDictionarySchema, Qt::CaseInsensitive) == 0) {
        if (const TableInfo *view = dictionaryView(name))
            return view;
    }
    // An empty schema that names no dictionary view finds nothing, since no loaded key starts with
    // a dot.
    if (!isVisible(schema))
        return nullptr;
    const auto found = m_tables.constFind(schema.toString().toUpper() + QLatin1Char('.') + name.toString().toUpper());
    return found == m_tables.constEnd() ? nullptr : &found.value();
}

const RoutineInfo *SessionCatalog::findRoutine(QStringView qualifiedName) const
{
    const QString name = qualifiedName.toString().toUpper();
    // The schema is the text before the first dot, so a routine of a hidden schema is refused
    // before the list is searched.
    if (!isVisible(QStringView(name).left(name.indexOf(QLatin1Char('.')))))
        return nullptr;
    for (const RoutineInfo &routine : hostRoutines()) {
        if (routine.qualifiedName == name)
            return &routine;
    }
    return nullptr;
}

std::vector<const TableInfo *> SessionCatalog::visibleTables() const
{
    std::vector<const TableInfo *> tables;
    for (const TableInfo &table : m_tables) {
        if (isVisible(table.schema))
            tables.push_back(&table);
    }
    // QHash order is arbitrary, so the list is sorted by schema, then name.
    std::sort(tables.begin(), tables.end(), [](const TableInfo *a, const TableInfo *b) {
        return std::pair(a->schema, a->name) < std::pair(b->schema, b->name);
    });
    return tables;
}

std::vector<const RoutineInfo *> SessionCatalog::visibleRoutines() const
{
    std::vector<const RoutineInfo *> routines;
    for (const RoutineInfo &routine : hostRoutines()) {
        // Going through findRoutine applies the same visibility test; the result keeps
        // hostRoutines' order.
        if (findRoutine(routine.qualifiedName))
            routines.push_back(&routine);
    }
    return routines;
}

bool SessionCatalog::isVisible(QStringView schema) const
{
    // The argument is upper-cased before the lookup, so the set must hold upper-case names to
    // match.
    return m_allVisible || m_visibleSchemas.contains(schema.toString().toUpper());
}

} // namespace oradb

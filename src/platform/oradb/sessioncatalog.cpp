#include "platform/oradb/sessioncatalog.h"

#include "platform/oradb/hostroutines.h"
#include "platform/oradb/sqlite.h"

namespace oradb {
namespace {

// The engine's dictionary is no object that statements may name.
constexpr QLatin1StringView kDictionarySchema { "SYS" };

std::vector<ColumnInfo> columnsOf(sqlite3 *db, const QString &storageSchema, const QString &table)
{
    SqliteStatement pragma(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"));
    pragma.bind(1, table);
    pragma.bind(2, storageSchema);
    std::vector<ColumnInfo> columns;
    while (pragma.step()) {
        const Value declared = pragma.column(1);
        const QString type = isNull(declared) ? QString() : std::get<QString>(declared);
        columns.push_back({ std::get<QString>(pragma.column(0)).toUpper(), OracleType::parse(type) });
    }
    return columns;
}

} // namespace

void SessionCatalog::load(sqlite3 *db)
{
    m_tables.clear();
    for (const char *storageSchema : { "main", "temp" }) {
        SqliteStatement objects(db,
            QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type IN ('table', 'view')")
                .arg(QLatin1String(storageSchema)));
        while (objects.step()) {
            const QString storageName = std::get<QString>(objects.column(0));
            const qsizetype dot = storageName.indexOf(QLatin1Char('.'));
            if (dot <= 0)
                continue;
            TableInfo table;
            table.schema = storageName.left(dot).toUpper();
            table.name = storageName.mid(dot + 1).toUpper();
            if (table.schema == kDictionarySchema)
                continue;
            table.sessionPrivate = QLatin1String(storageSchema) == QLatin1String("temp");
            table.columns = columnsOf(db, QString::fromLatin1(storageSchema), storageName);
            m_tables.insert(table.storageName(), table);
        }
    }
}

const TableInfo *SessionCatalog::findTable(QStringView schema, QStringView name) const
{
    if (!isVisible(schema))
        return nullptr;
    const auto found = m_tables.constFind(schema.toString().toUpper() + QLatin1Char('.') + name.toString().toUpper());
    return found == m_tables.constEnd() ? nullptr : &found.value();
}

const RoutineInfo *SessionCatalog::findRoutine(QStringView qualifiedName) const
{
    const QString name = qualifiedName.toString().toUpper();
    if (!isVisible(QStringView(name).left(name.indexOf(QLatin1Char('.')))))
        return nullptr;
    for (const RoutineInfo &routine : hostRoutines()) {
        if (routine.qualifiedName == name)
            return &routine;
    }
    return nullptr;
}

bool SessionCatalog::isVisible(QStringView schema) const
{
    return m_allVisible || m_visibleSchemas.contains(schema.toString().toUpper());
}

} // namespace oradb

#pragma once

#include "platform/oradb/catalog.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <sqlite3.h>

#include <vector>

namespace oradb {

// The objects of one database as one session sees them: every table and view
// stored under a "SCHEMA.NAME" name (the session's own temporary tables
// included), restricted to the schemas that the session's enabled roles open.
class SessionCatalog : public Catalog {
public:
    // Reads the tables, views and their declared column types.
    void load(sqlite3 *db);
    void setVisibleSchemas(const QSet<QString> &schemas) { m_visibleSchemas = schemas; }
    // For the database's owner, who reaches every schema.
    void showAllSchemas() { m_allVisible = true; }

    const TableInfo *findTable(QStringView schema, QStringView name) const override;
    const RoutineInfo *findRoutine(QStringView qualifiedName) const override;

    // What the dictionary's views list for this session, by schema and name.
    std::vector<const TableInfo *> visibleTables() const;
    std::vector<const RoutineInfo *> visibleRoutines() const;

private:
    bool isVisible(QStringView schema) const;

    QHash<QString, TableInfo> m_tables; // by "SCHEMA.NAME", upper case
    QSet<QString> m_visibleSchemas;
    bool m_allVisible = false;
};

} // namespace oradb

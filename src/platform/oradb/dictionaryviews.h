#pragma once

#include "platform/oradb/catalog.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace oradb {

// What the data dictionary's views show one session: the objects its
// enabled roles open and its own settings. The engine's own tables (the
// accounts, their password hashes, the roles' schemas) are never among them.
struct DictionaryScope {
    QString user; // the session's own schema, upper case
    std::vector<const TableInfo *> tables; // tables and views the session may read
    std::vector<const RoutineInfo *> routines; // stored routines it may call
    QStringList enabledRoles;
    std::vector<std::pair<QString, QString>> nlsParameters; // name, value
};

// The dictionary view called `name` (USER_TABLES, ALL_TAB_COLUMNS...), any
// letter case, or null.
const TableInfo *dictionaryView(QStringView name);

// Writes every view's rows for `scope` into the connection's temp schema,
// where the statements that name the views read them.
void writeDictionaryViews(sqlite3 *db, const DictionaryScope &scope);

} // namespace oradb

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <optional>

// The engine's own data dictionary: accounts, password-protected roles, the
// schemas each role opens, the global temporary tables that every session
// creates for itself, and per-database settings. It lives in tables named
// "SYS.*", which no statement can reach.
namespace oradb::dictionary {

void create(sqlite3 *db);

void addUser(sqlite3 *db, const QString &name, const QByteArray &passwordHash);
void addRole(sqlite3 *db, const QString &name, const QByteArray &passwordHash);
void grantRole(sqlite3 *db, const QString &user, const QString &role);
void openSchemaToRole(sqlite3 *db, const QString &role, const QString &schema);
void addSessionTable(sqlite3 *db, const QString &sqliteDdl);
void setClockOffsetSeconds(sqlite3 *db, qint64 seconds);

std::optional<QByteArray> userPasswordHash(sqlite3 *db, const QString &name);
std::optional<QByteArray> rolePasswordHash(sqlite3 *db, const QString &name);
bool isRoleGranted(sqlite3 *db, const QString &user, const QString &role);
QStringList schemasOfRole(sqlite3 *db, const QString &role);
QStringList sessionTables(sqlite3 *db);
qint64 clockOffsetSeconds(sqlite3 *db);

} // namespace oradb::dictionary

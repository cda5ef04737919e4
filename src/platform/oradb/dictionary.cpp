/*
 * Keeps the engine's accounts, roles, grants, session-table DDL and settings in SQLite tables
 * whose quoted names, such as "SYS.USERS", are single identifiers containing a dot. Every name is
 * upper-cased both when stored and when looked up, so callers may pass any letter case. Writes go
 * through prepare and write, and reads go through readOne or readTexts, each binding its values
 * positionally. create must run on a database before any other call, since the others assume the
 * tables exist.
 */
#include "platform/oradb/dictionary.h"

#include "platform/oradb/sqlite.h"

namespace oradb::dictionary {
namespace {

const char *const kSchema = R"(
CREATE TABLE "SYS.USERS" (NAME TEXT PRIMARY KEY, PASSWORD_HASH TEXT NOT NULL);
CREATE TABLE "SYS.ROLES" (NAME TEXT PRIMARY KEY, PASSWORD_HASH TEXT NOT NULL);
CREATE TABLE "SYS.ROLE_GRANTS" (GRANTEE TEXT NOT NULL, ROLE TEXT NOT NULL, PRIMARY KEY (GRANTEE, ROLE));
CREATE TABLE "SYS.ROLE_SCHEMAS" (ROLE TEXT NOT NULL, SCHEMA_NAME TEXT NOT NULL, PRIMARY KEY (ROLE, SCHEMA_NAME));
CREATE TABLE "SYS.SESSION_TABLES" (SEQUENCE INTEGER PRIMARY KEY, DDL TEXT NOT NULL);
CREATE TABLE "SYS.SETTINGS" (NAME TEXT PRIMARY KEY, VALUE TEXT);
)";

// Binds the values in order to the 1-based placeholders: the first value fills the first ?.
SqliteStatement prepare(sqlite3 *db, const QString &sql, std::initializer_list<Value> values)
{
    SqliteStatement statement(db, sql);
    int index = 1;
    for (const Value &value : values)
        statement.bind(index++, value);
    return statement;
}

void write(sqlite3 *db, const QString &sql, std::initializer_list<Value> values)
{
    prepare(db, sql, values).run();
}

// Only the first column of the first row is read. No row at all gives nullopt, which callers treat
// as absent.
std::optional<Value> readOne(sqlite3 *db, const QString &sql, std::initializer_list<Value> values)
{
    SqliteStatement statement = prepare(db, sql, values);
    if (!statement.step())
        return std::nullopt;
    return statement.column(0);
}

QStringList readTexts(sqlite3 *db, const QString &sql, std::initializer_list<Value> values)
{
    SqliteStatement statement = prepare(db, sql, values);
    QStringList texts;
    while (statement.step())
        texts.append(std::get<QString>(statement.column(0)));
    return texts;
}

std::optional<QByteArray> hashFrom(const std::optional<Value> &value)
{
    if (!value)
        return std::nullopt;
    // Hashes are stored as text decoded from UTF-8 and are turned back into bytes here.
    return std::get<QString>(*value).toUtf8();
}

} // namespace

void create(sqlite3 *db)
{
    execute(db, QString::fromLatin1(kSchema));
}

void addUser(sqlite3 *db, const QString &name, const QByteArray &passwordHash)
{
    // A plain INSERT: a second user with the same upper-cased name violates the primary key
    // instead of replacing the first.
    write(db, QStringLiteral(R"(INSERT INTO "SYS.USERS" VALUES (?, ?))"),
        { name.toUpper(), QString::fromUtf8(passwordHash) });
}

void addRole(sqlite3 *db, const QString &name, const QByteArray &passwordHash)
{
    write(db, QStringLiteral(R"(INSERT INTO "SYS.ROLES" VALUES (?, ?))"),
        { name.toUpper(), QString::fromUtf8(passwordHash) });
}

void grantRole(sqlite3 *db, const QString &user, const QString &role)
{
    // OR IGNORE makes a repeated grant a no-op, since (GRANTEE, ROLE) is the primary key.
    write(db, QStringLiteral(R"(INSERT OR IGNORE INTO "SYS.ROLE_GRANTS" VALUES (?, ?))"),
        { user.toUpper(), role.toUpper() });
}

void openSchemaToRole(sqlite3 *db, const QString &role, const QString &schema)
{
    write(db, QStringLiteral(R"(INSERT OR IGNORE INTO "SYS.ROLE_SCHEMAS" VALUES (?, ?))"),
        { role.toUpper(), schema.toUpper() });
}

void addSessionTable(sqlite3 *db, const QString &sqliteDdl)
{
    // SEQUENCE is an INTEGER PRIMARY KEY and so gets the next row id. sessionTables orders by it
    // to replay the DDL in the order it was added.
    write(db, QStringLiteral(R"(INSERT INTO "SYS.SESSION_TABLES" (DDL) VALUES (?))"), { sqliteDdl });
}

void setClockOffsetSeconds(sqlite3 *db, qint64 seconds)
{
    // OR REPLACE keeps a single row under that name, and the offset is stored as decimal text.
    write(db, QStringLiteral(R"(INSERT OR REPLACE INTO "SYS.SETTINGS" VALUES ('CLOCK_OFFSET_SECONDS', ?))"),
        { QString::number(seconds) });
}

std::optional<QByteArray> userPasswordHash(sqlite3 *db, const QString &name)
{
    return hashFrom(
        readOne(db, QStringLiteral(R"(SELECT PASSWORD_HASH FROM "SYS.USERS" WHERE NAME = ?)"), { name.toUpper() }));
}

std::optional<QByteArray> rolePasswordHash(sqlite3 *db, const QString &name)
{
    return hashFrom(
        readOne(db, QStringLiteral(R"(SELECT PASSWORD_HASH FROM "SYS.ROLES" WHERE NAME = ?)"), { name.toUpper() }));
}

bool isRoleGranted(sqlite3 *db, const QString &user, const QString &role)
{
    // Any matching row counts; the selected 1 is never read.
    return readOne(db, QStringLiteral(R"(SELECT 1 FROM "SYS.ROLE_GRANTS" WHERE GRANTEE = ? AND ROLE = ?)"),
        { user.toUpper(), role.toUpper() })
        .has_value();
}

QStringList schemasOfRole(sqlite3 *db, const QString &role)
{
    return readTexts(
        db, QStringLiteral(R"(SELECT SCHEMA_NAME FROM "SYS.ROLE_SCHEMAS" WHERE ROLE = ?)"), { role.toUpper() });
}

QStringList sessionTables(sqlite3 *db)
{
    return readTexts(db, QStringLiteral(R"(SELECT DDL FROM "SYS.SESSION_TABLES" ORDER BY SEQUENCE)"), {});
}

qint64 clockOffsetSeconds(sqlite3 *db)
{
    const auto value
        = readOne(db, QStringLiteral(R"(SELECT VALUE FROM "SYS.SETTINGS" WHERE NAME = 'CLOCK_OFFSET_SECONDS')"), {});
    // No row gives 0, and stored text that does not parse as an integer also gives 0 through
    // toLongLong.
    return value ? std::get<QString>(*value).toLongLong() : 0;
}

} // namespace oradb::dictionary

/*
 * Opens or creates the SQLite file behind the Oracle dialect and gives its owner the tools to set
 * it up. Every Administration registers the dialect's functions on its connection with an owner
 * environment, so owner-run DDL can call USER and SYSDATE. runScript splits an Oracle DDL script,
 * translates each statement against a catalog reloaded before it, and runs them all in one
 * Transaction. Transaction begins on construction and rolls back on destruction unless commit
 * succeeded, so any throw inside a guarded block undoes the whole block.
 */
#include "platform/oradb/administration.h"

#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/scriptreader.h"
#include "platform/oradb/sessioncatalog.h"

#include <QFileInfo>

namespace oradb {
namespace {

SqliteHandle openFile(const QString &path, int flags)
{
    sqlite3 *raw = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    // The handle is wrapped before the result is checked, so a connection that sqlite3_open_v2
    // returns even on failure has an owner when raiseSqliteError throws.
    SqliteHandle db(raw);
    if (result != SQLITE_OK)
        raiseSqliteError(db.get());
    // A locked file is retried for up to 5000 ms before a statement fails busy.
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

} // namespace

namespace {

// Views that call Oracle's built-ins (USER, SYSDATE) are compiled when the
// owner reads the schema, so the owner's connection has the functions too.
const dialect::SessionEnvironment &ownerEnvironment()
{
    // Built once on first use and shared by every Administration; the clock lambda reads the
    // machine's time at each call, not at construction.
    static const dialect::SessionEnvironment environment { QStringLiteral("SYS"),
        [] { return QDateTime::currentDateTime(); }, QStringLiteral("DD/MM/YYYY") };
    return environment;
}

} // namespace

Administration::Administration(SqliteHandle db)
    : m_db(std::move(db))
{
    dialect::registerFunctions(m_db.get(), ownerEnvironment());
}

Administration Administration::create(const QString &path)
{
    // Checked first because SQLITE_OPEN_CREATE would otherwise open an existing file instead of
    // failing.
    if (QFileInfo::exists(path))
        throw OraError(1119, QStringLiteral("error in creating database file '%1': the file exists").arg(path));
    SqliteHandle db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Readers and the one writer of a session do not block each other.
    execute(db.get(), QStringLiteral("PRAGMA journal_mode = WAL"));
    // The WAL switch above runs before BEGIN, since SQLite refuses to change the journal mode
    // inside a transaction. The dictionary is then built in one transaction, so a failure leaves
    // no partial dictionary in the file.
    Transaction transaction(db.get());
    dictionary::create(db.get());
    transaction.commit();
    return Administration(std::move(db));
}

Administration Administration::open(const QString &path)
{
    // Refuses missing paths and directories with the Oracle-style error before SQLite is asked.
    if (!QFileInfo(path).isFile())
        throw OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    return Administration(openFile(path, SQLITE_OPEN_READWRITE));
}

void Administration::runScript(const QString &oracleDdl)
{
    // A throw from any statement rolls back the statements before it as well.
    Transaction transaction(handle());
    // The owner sees every schema; each statement sees the objects made before it.
    SessionCatalog catalog;
    catalog.showAllSchemas();
    for (const QString &statement : ScriptReader::split(oracleDdl)) {
        catalog.load(handle());
        const dialect::Translation translation = dialect::translate(statement, catalog);
        execute(handle(), translation.sql);
        // Session-private tables are also recorded in the dictionary with their translated SQL.
        if (translation.sessionPrivate)
            dictionary::addSessionTable(handle(), translation.sql);
    }
    transaction.commit();
}

void Administration::createUser(const QString &name, const QString &password, HashCost cost)
{
    dictionary::addUser(handle(), name, hashPassword(password, cost));
}

void Administration::createRole(const QString &name, const QString &password, HashCost cost, const QStringList &schemas)
{
    // The role and its schema grants are written together or not at all.
    Transaction transaction(handle());
    dictionary::addRole(handle(), name, hashPassword(password, cost));
    for (const QString &schema : schemas)
        dictionary::openSchemaToRole(handle(), name, schema);
    transaction.commit();
}

void Administration::grantRole(const QString &user, const QString &role)
{
    dictionary::grantRole(handle(), user, role);
}

void Administration::setClockOffsetSeconds(qint64 seconds)
{
    dictionary::setClockOffsetSeconds(handle(), seconds);
}

void Administration::gatherStatistics()
{
    execute(handle(), QStringLiteral("ANALYZE"));
}

Transaction::Transaction(sqlite3 *db)
    : m_db(db)
{
    execute(m_db, QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // A destructor must not throw, so the rollback's result is ignored.
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    execute(m_db, QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeds, so a failed COMMIT is still rolled back by the
    // destructor.
    m_open = false;
}

} // namespace oradb

#include "platform/oradb/sqlite.h"

#include "platform/oradb/oraerror.h"
#include "platform/oradb/storedvalue.h"

#include <QRegularExpression>

namespace oradb {
namespace {

// What SQLite refuses as too large for it, by the start of its message, and
// Oracle's nearest error. A statement nested less deeply than the translator
// allows may still overflow SQLite's parser, whose stack is shallower.
struct SqliteRefusal {
    const char *messageStart;
    int code;
    const char *oracleText;
};

const SqliteRefusal kRefusals[] = {
    { "parser stack overflow", 3095, "expression level is too deep" },
    { "Expression tree is too large", 3095, "expression level is too deep" },
    { "too many arguments on function", 939, "too many arguments for function" },
    { "integer overflow", 1426, "numeric overflow" },
};

// Errors raised inside our SQL functions already carry Oracle's text
// ("ORA-01722: invalid number"); SQLite's own errors get the nearest code.
OraError oracleErrorFor(int sqliteCode, const QString &message)
{
    static const QRegularExpression oraText(
        QStringLiteral(R"(^ORA-(\d{5}): (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = oraText.match(message);
    if (match.hasMatch())
        return OraError(match.captured(1).toInt(), match.captured(2));
    for (const SqliteRefusal &refusal : kRefusals) {
        if (message.startsWith(QLatin1String(refusal.messageStart)))
            return OraError(refusal.code, QStringLiteral("%1 (%2)").arg(QLatin1String(refusal.oracleText), message));
    }
    switch (sqliteCode & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (sqliteCode == SQLITE_CONSTRAINT_NOTNULL)
            return OraError(1400, QStringLiteral("cannot insert NULL (%1)").arg(message));
        return OraError(1, QStringLiteral("unique constraint violated (%1)").arg(message));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OraError(54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return OraError(1115, QStringLiteral("IO error reading block from file (%1)").arg(message));
    default:
        return OraError(600, QStringLiteral("internal error code, arguments: [%1]").arg(message));
    }
}

} // namespace

void raiseSqliteError(sqlite3 *db)
{
    throw oracleErrorFor(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

namespace {

sqlite3_stmt *prepared(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
        raiseSqliteError(db);
    return statement;
}

} // namespace

void StatementRelease::operator()(sqlite3_stmt *statement) const
{
    // The slot lives as long as its cache; holding the cache keeps it.
    if (const std::shared_ptr<StatementCache> owner = cache.lock())
        StatementCache::keep(*slot, statement);
    else
        sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql)
    : SqliteStatement(db, prepared(db, sql), {})
{
}

SqliteStatement::SqliteStatement(sqlite3 *db, sqlite3_stmt *statement, StatementRelease release)
    : m_db(db)
    , m_statement(statement, std::move(release))
{
}

bool SqliteStatement::bind(const QString &name, const Value &value)
{
    const int index = sqlite3_bind_parameter_index(handle(), (QLatin1Char(':') + name).toUtf8().constData());
    if (index == 0)
        return false;
    bind(index, value);
    return true;
}

void SqliteStatement::bind(int index, const Value &value)
{
    if (bindStoredValue(handle(), index, value) != SQLITE_OK)
        raiseSqliteError(m_db);
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(handle());
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    raiseSqliteError(m_db);
}

void SqliteStatement::run()
{
    while (step()) { }
}

void SqliteStatement::reset()
{
    sqlite3_reset(handle());
}

Value SqliteStatement::column(int column) const
{
    return storedValue(handle(), column);
}

SqliteStatement StatementCache::statement(sqlite3 *db, const QString &sql)
{
    auto entry = m_idle.find(sql);
    const bool idle = entry != m_idle.end() && entry->second;
    SqliteStatementHandle statement(idle ? entry->second.release() : prepared(db, sql));
    // Only a text that prepares gets a slot.
    if (entry == m_idle.end())
        entry = m_idle.emplace(sql, nullptr).first;
    return SqliteStatement(db, statement.release(), { weak_from_this(), &entry->second });
}

// A statement comes back as new: not running and with no values bound, so
// that nothing of its last use reaches the next. When the text was lent
// twice at once, the first one back is kept.
void StatementCache::keep(SqliteStatementHandle &slot, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (slot)
        sqlite3_finalize(statement);
    else
        slot.reset(statement);
}

void execute(sqlite3 *db, const QString &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw oracleErrorFor(sqlite3_extended_errcode(db), text);
    }
}

} // namespace oradb

/*
 * Keeps a case-insensitive parameter list, turns it into a backend session on demand, and tracks
 * the queries that read through that session. Changing a login parameter closes the session. Open
 * checks the driver, connects with Database, User_Name and Password, then runs the after-connect
 * hook. Close shuts every attached query before dropping the session.
 */
#include "platform/db/connection.h"

#include "platform/db/backend.h"
#include "platform/db/query.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>

namespace db {
namespace {

constexpr QLatin1StringView kDriverId { "DriverID" };
constexpr QLatin1StringView kDatabase { "Database" };
constexpr QLatin1StringView kUserName { "User_Name" };
constexpr QLatin1StringView kPassword { "Password" };
constexpr QLatin1StringView kEmbeddedOracleDriver { "Ora" };

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The entry named `name`, in a const or a mutable parameter list.
template <typename Params> auto findParam(Params &params, const QString &name)
{
    // The iterator type follows the container, so a const list gives a const iterator and a
    // mutable one gives an iterator that setParam can write through.
    return std::find_if(params.begin(), params.end(), [&](const auto &entry) { return sameName(entry.first, name); });
}

bool isLoginParam(const QString &name)
{
    return sameName(name, kDatabase) || sameName(name, kUserName) || sameName(name, kPassword);
}

} // namespace

Connection::Connection()
{
    setParam(kDriverId, kEmbeddedOracleDriver);
}

Connection::~Connection() = default;

QString Connection::param(const QString &name) const
{
    const auto found = findParam(m_params, name);
    return found == m_params.end() ? QString() : found->second;
}

void Connection::setParam(const QString &name, const QString &value)
{
    // Closing first means the next statement reconnects with the new login instead of running on
    // the old session.
    if (isLoginParam(name))
        close();
    const auto found = findParam(m_params, name);
    if (found == m_params.end())
        m_params.emplace_back(name, value);
    else
        found->second = value;
}

void Connection::removeParam(const QString &name)
{
    if (isLoginParam(name))
        close();
    const auto found = findParam(m_params, name);
    if (found != m_params.end())
        m_params.erase(found);
}

void Connection::open()
{
    if (connected())
        return;
    // Only the Ora driver is accepted; any other DriverID fails as an Oracle could-not-resolve
    // error before a connection is tried.
    if (!sameName(param(kDriverId), kEmbeddedOracleDriver))
        throw oradb::OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    m_backend = connectBackend({ param(kDatabase), param(kUserName), param(kPassword) });
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    for (Query *query : m_queries)
        query->close();
    m_backend.reset();
}

Backend &Connection::backend()
{
    open();
    return *m_backend;
}

} // namespace db

/*
 * Answers SYS_CONTEXT for the USERENV namespace from one table of Oracle's parameter names, each
 * paired with a reader or with null. Both entry points first test the namespace case-insensitively
 * and leave any other namespace alone, then look the parameter up upper-cased, and a name not in
 * the table raises ORA-02003 in both. A row with a reader is answered from the session or the host
 * machine. A row without one is refused: with ORA-03001 when a value is asked for, and through
 * throwUnsupported at the statement's position when literal arguments are checked.
 */
#include "platform/oradb/dialect/userenv.h"

#include "platform/oradb/dialect/errors.h"

#include <QSysInfo>

namespace oradb::dialect {
namespace {

// Reads the value of the parameter the row names.
using Reader = QString (*)(const SessionEnvironment &, QLatin1StringView parameter);

// One row per parameter name Oracle accepts. The names are upper case because the lookup
// upper-cases its input before comparing.
struct UserenvParameter {
    const char *name;
    Reader value; // nullptr: known to Oracle, not answered here
};

QString user(const SessionEnvironment &session, QLatin1StringView)
{
    return session.userName;
}

// The engine runs inside the client: its host and its operating-system
// user are the client's.
QString host(const SessionEnvironment &, QLatin1StringView)
{
    return QSysInfo::machineHostName();
}

QString osUser(const SessionEnvironment &, QLatin1StringView)
{
    // USER is the variable Unix-like systems set and USERNAME the one Windows sets. An empty or
    // unset USER falls back to USERNAME, and the result is empty when neither is set.
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

QString databaseName(const SessionEnvironment &session, QLatin1StringView)
{
    return session.databaseName;
}

// The national-language settings as NLS_SESSION_PARAMETERS lists them.
QString nlsSetting(const SessionEnvironment &session, QLatin1StringView parameter)
{
    // The reader gets the row's own upper-case name, so NLS_SORT is matched exactly against the
    // names the session lists. A name the session does not list gives an empty string.
    for (const auto &[name, value] : session.nlsParameters()) {
        if (name == parameter)
            return value;
    }
    return QString();
}

// Each text gives a distinct instantiation with the Reader signature, so a constant answer sits in
// the table like any other reader. The argument must be a char array with static storage, as the k
// constants below are.
template <const char *text> QString fixed(const SessionEnvironment &, QLatin1StringView)
{
    return QString::fromLatin1(text);
}

// Messages are in American English and text is stored as UTF-8; the
// territory's conventions are AMERICA's, which the session never changes.
constexpr char kLanguage[] = "AMERICAN_AMERICA.AL32UTF8";
constexpr char kLang[] = "US";
constexpr char kPassword[] = "PASSWORD";
constexpr char kFalse[] = "FALSE";

// clang-format off
constexpr UserenvParameter kParameters[] = {
    { "SESSION_USER",              user },
    { "CURRENT_USER",              user },
    { "CURRENT_SCHEMA",            user },
    { "AUTHENTICATED_IDENTITY",    user },
    { "AUTHENTICATION_METHOD",     fixed<kPassword> },
    { "ISDBA",                     fixed<kFalse> },
    { "DB_NAME",                   databaseName },
    { "HOST",                      host },
    { "SERVER_HOST",               host },
    { "OS_USER",                   osUser },
    { "LANGUAGE",                  fixed<kLanguage> },
    { "LANG",                      fixed<kLang> },
    { "NLS_TERRITORY",             nlsSetting },
    { "NLS_CALENDAR",              nlsSetting },
    { "NLS_SORT",                  nlsSetting },
    { "NLS_CURRENCY",              nlsSetting },
    { "NLS_DATE_FORMAT",           nlsSetting },
    { "NLS_DATE_LANGUAGE",         nlsSetting },
    // Known to Oracle, not answered: refused by name rather than as unknown.
    { "ACTION",                    nullptr },
    { "AUDITED_CURSORID",          nullptr },
    { "AUTHENTICATION_DATA",       nullptr },
    { "BG_JOB_ID",                 nullptr },
    { "CDB_NAME",                  nullptr },
    { "CLIENT_IDENTIFIER",         nullptr },
    { "CLIENT_INFO",               nullptr },
    { "CLIENT_PROGRAM_NAME",       nullptr },
    { "CON_ID",                    nullptr },
    { "CON_NAME",                  nullptr },
    { "CURRENT_BIND",              nullptr },
    { "CURRENT_EDITION_ID",        nullptr },
    { "CURRENT_EDITION_NAME",      nullptr },
    { "CURRENT_SCHEMAID",          nullptr },
    { "CURRENT_SQL",               nullptr },
    { "CURRENT_SQL_LENGTH",        nullptr },
    { "CURRENT_USERID",            nullptr },
    { "DATABASE_ROLE",             nullptr },
    { "DB_DOMAIN",                 nullptr },
    { "DB_UNIQUE_NAME",            nullptr },
    { "DBLINK_INFO",               nullptr },
    { "ENTERPRISE_IDENTITY",       nullptr },
    { "ENTRYID",                   nullptr },
    { "FG_JOB_ID",                 nullptr },
    { "GLOBAL_CONTEXT_MEMORY",     nullptr },
    { "GLOBAL_UID",                nullptr },
    { "IDENTIFICATION_TYPE",       nullptr },
    { "INSTANCE",                  nullptr },
    { "INSTANCE_NAME",             nullptr },
    { "IP_ADDRESS",                nullptr },
    { "MODULE",                    nullptr },
    { "NETWORK_PROTOCOL",          nullptr },
    { "ORACLE_HOME",               nullptr },
    { "PLATFORM_SLASH",            nullptr },
    { "POLICY_INVOKER",            nullptr },
    { "PROXY_ENTERPRISE_IDENTITY", nullptr },
    { "PROXY_USER",                nullptr },
    { "PROXY_USERID",              nullptr },
    { "SERVICE_NAME",              nullptr },
    { "SESSION_EDITION_ID",        nullptr },
    { "SESSION_EDITION_NAME",      nullptr },
    { "SESSION_USERID",            nullptr },
    { "SESSIONID",                 nullptr },
    { "SID",                       nullptr },
    { "STATEMENTID",               nullptr },
    { "TERMINAL",                  nullptr },
    { "UNIFIED_AUDIT_SESSIONID",   nullptr },
};
// clang-format on

bool isUserenv(const QString &nameSpace)
{
    return nameSpace.compare(QLatin1String("USERENV"), Qt::CaseInsensitive) == 0;
}

// The parameter's row; ORA-02003 when Oracle has none.
const UserenvParameter &userenvParameter(const QString &parameter)
{
    // Upper-casing makes the lookup case-insensitive: 'session_user' and 'Session_User' both find
    // the SESSION_USER row. The scan walks the table in order and stops at the first match.
    const QString name = parameter.toUpper();
    for (const UserenvParameter &row : kParameters) {
        if (name == QLatin1String(row.name))
            return row;
    }
    throw OraError(2003, QStringLiteral("invalid USERENV parameter"));
}

} // namespace

std::optional<QString> userContextValue(
    const SessionEnvironment &session, const QString &nameSpace, const QString &parameter)
{
    if (!isUserenv(nameSpace))
        return std::nullopt;
    const UserenvParameter &row = userenvParameter(parameter);
    // A known but unanswered parameter is refused by name. For example,
    // SYS_CONTEXT('USERENV','sid') reaches the SID row and raises ORA-03001 naming SID.
    if (!row.value)
        throw OraError(
            3001, QStringLiteral("unimplemented feature: USERENV parameter %1").arg(QLatin1StringView(row.name)));
    // The row's canonical name is passed rather than the caller's spelling, which is what lets
    // nlsSetting find the session's entry.
    return row.value(session, QLatin1StringView(row.name));
}

void checkUserContext(const QString &nameSpace, const QString &parameter, SourcePosition position)
{
    if (!isUserenv(nameSpace))
        return;
    // Shares the ORA-02003 lookup with userContextValue, so a misspelt literal fails the same way
    // at check time as at run time.
    const UserenvParameter &row = userenvParameter(parameter);
    if (!row.value)
        throwUnsupported(QStringLiteral("USERENV parameter %1").arg(QLatin1StringView(row.name)), position);
}

} // namespace oradb::dialect

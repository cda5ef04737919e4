#include "session/sessionsetup.h"

#include "platform/db/odbc/odbcerror.h"
#include "platform/db/query.h"

#include <stdexcept>

namespace session {

namespace {

// The message names what is wrong, never the value: it may be a password.
QString quotedIdentifier(const QString &value, const char *invalidMessage)
{
    const bool unsafe = value.isEmpty() || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\r')) || value.contains(QChar(0));
    if (unsafe)
        throw std::invalid_argument(invalidMessage);
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString roleWithPassword(const RoleCredentials &role)
{
    return QStringLiteral("%1 IDENTIFIED BY %2")
        .arg(quotedRoleName(role.name),
            quotedIdentifier(role.password,
                "Senha do papel do banco de dados inválida: vazia, com aspas, "
                "quebra de linha ou caractere nulo."));
}

// A server that is no Oracle one (an ODBC driver of another database)
// refuses the set-up with its own words; the message says which step and
// what the library needs. Oracle's own errors pass unchanged.
void runStep(db::Query &query, const char *step)
{
    try {
        query.execSQL();
    } catch (const db::odbc::OdbcError &error) {
        throw db::odbc::OdbcError(error.sqlState(),
            QStringLiteral("O banco de dados não aceitou %1 na preparação da sessão: %2\nA biblioteca precisa de um "
                           "servidor Oracle com o esquema e as rotinas do ERP.")
                .arg(QLatin1String(step), QString::fromUtf8(error.what())));
    }
}

void run(db::Connection &connection, const QString &statement, const char *step)
{
    db::Query query(connection);
    query.sql().append(statement);
    runStep(query, step);
}

} // namespace

// An unquoted name is upper case in Oracle; quoting keeps the case exactly,
// so the name is upper-cased first.
QString quotedName(const QString &name, const char *invalidMessage)
{
    return quotedIdentifier(name.toUpper(), invalidMessage);
}

QString quotedRoleName(const QString &name)
{
    return quotedName(
        name, "Nome do papel do banco de dados inválido: vazio, com aspas, quebra de linha ou caractere nulo.");
}

QString setRoleStatement(const RoleCredentials &role)
{
    return QStringLiteral("SET ROLE ") + roleWithPassword(role);
}

QString createRoleStatement(const RoleCredentials &role)
{
    return QStringLiteral("CREATE ROLE ") + roleWithPassword(role);
}

void enableRole(db::Connection &connection, const RoleCredentials &role)
{
    run(connection, setRoleStatement(role), "SET ROLE");
}

void setNlsParameters(db::Connection &connection)
{
    run(connection, QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"), "ORBEX.SET_NLS_PARAMETERS");
}

void setCompany(db::Connection &connection, double company)
{
    db::Query query(connection);
    query.sql().append(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"));
    query.setFloat(QStringLiteral("empresa"), company);
    runStep(query, "ORBEX.PKG_ORBEX.SET_EMPRESA");
}

} // namespace session

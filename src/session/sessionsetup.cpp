#include "session/sessionsetup.h"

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

void run(db::Connection &connection, const QString &statement)
{
    db::Query query(connection);
    query.sql().append(statement);
    query.execSQL();
}

} // namespace

QString setRoleStatement(const RoleCredentials &role)
{
    // An unquoted role name is upper case in Oracle; quoting keeps the case
    // exactly, so the name is upper-cased first.
    return QStringLiteral("SET ROLE %1 IDENTIFIED BY %2")
        .arg(quotedIdentifier(role.name.toUpper(),
                 "Nome do papel do banco de dados inválido: vazio, com aspas, "
                 "quebra de linha ou caractere nulo."),
            quotedIdentifier(role.password,
                "Senha do papel do banco de dados inválida: vazia, com aspas, "
                "quebra de linha ou caractere nulo."));
}

void enableRole(db::Connection &connection, const RoleCredentials &role)
{
    run(connection, setRoleStatement(role));
}

void setNlsParameters(db::Connection &connection)
{
    run(connection, QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"));
}

void setCompany(db::Connection &connection, double company)
{
    db::Query query(connection);
    query.sql().append(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"));
    query.setFloat(QStringLiteral("empresa"), company);
    query.execSQL();
}

} // namespace session

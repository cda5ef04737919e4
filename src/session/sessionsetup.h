#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace session {

// The statements that prepare every new database session of the library.

// The role that opens the contract's schemas, unless the settings name another.
inline const QString kDefaultRoleName = QStringLiteral("ORBEX_USER");

struct RoleCredentials {
    QString name;
    QString password;
};

// Builds "SET ROLE ... IDENTIFIED BY ..." with both values as quoted
// identifiers, so that no value can change the statement. Oracle has no
// escape for a double quote inside a quoted identifier: such a value, or one
// with a line break or NUL, raises an error instead of reaching the database.
QString setRoleStatement(const RoleCredentials &role);

// "CREATE ROLE ... IDENTIFIED BY ...", quoted as setRoleStatement() quotes.
QString createRoleStatement(const RoleCredentials &role);

// A name as a quoted identifier, upper-cased as Oracle reads it unquoted;
// std::invalid_argument with `invalidMessage` when quoting cannot hold it.
QString quotedName(const QString &name, const char *invalidMessage);
// The role's name so quoted, with the message that names the role.
QString quotedRoleName(const QString &name);

// Enables the role on the connection's session.
void enableRole(db::Connection &connection, const RoleCredentials &role);

// "BEGIN ORBEX.SET_NLS_PARAMETERS; END;": the session's date and number conventions.
void setNlsParameters(db::Connection &connection);

// "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;": the session's company.
void setCompany(db::Connection &connection, double company);

} // namespace session

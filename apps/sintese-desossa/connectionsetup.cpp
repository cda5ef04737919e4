/*
 * Builds a login from the command's server and user with the password taken from the environment,
 * and copies a login onto a connection as its Database, User_Name and Password parameters.
 */
#include "connectionsetup.h"

#include "secrets.h"

#include "platform/db/connection.h"

const char *const kServerOptionHelp = "SERVER NAME: the embedded database's file, or an ODBC\n"
                                      "connection string such as 'DSN=ORBEX;' or 'Driver=...;'\n"
                                      "(the account comes from --user and SINTESE_DB_PASSWORD,\n"
                                      "never from the string)";

DatabaseLogin loginFromEnvironment(const std::string &server, const std::string &user)
{
    return { QString::fromStdString(server), QString::fromStdString(user),
        secretFromEnvironment(kDatabasePasswordVariable) };
}

void setLogin(db::Connection &connection, const DatabaseLogin &login)
{
    // The server string goes in whole as Database, whether it is a file path or an ODBC connection
    // string.
    connection.setParam(QStringLiteral("Database"), login.database);
    connection.setParam(QStringLiteral("User_Name"), login.user);
    connection.setParam(QStringLiteral("Password"), login.password);
}

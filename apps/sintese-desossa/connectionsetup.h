#pragma once

#include <QString>

#include <string>

namespace db {
class Connection;
}

// How a command logs on to the database: the embedded database's file or an
// ODBC connection string (the server's name), the account and the account's
// password.
struct DatabaseLogin {
    QString database;
    QString user;
    QString password;
};

// What --help says of --server, for every command that takes it.
extern const char *const kServerOptionHelp;

// The login for --server and --user; the password comes from
// SINTESE_DB_PASSWORD, never from the command line.
DatabaseLogin loginFromEnvironment(const std::string &server, const std::string &user);

// Gives the connection the login's parameters, under the names the library's
// own connection reads. A changed login closes an open connection.
void setLogin(db::Connection &connection, const DatabaseLogin &login);

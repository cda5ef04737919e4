#pragma once

#include "platform/db/backend.h"

#include <QString>
#include <QStringView>

namespace db::odbc {

// Whether a server name is an ODBC connection string: a list of key=value
// attributes of which one is DSN or Driver. A database file's path is none.
bool isConnectionString(QStringView serverName);

// The value of one attribute (any letter case, braces taken off), or a null
// string when the connection string lacks it.
QString attribute(QStringView connectionString, QStringView key);

// The connection string with the login appended as UID and PWD, each in
// braces so that no user name or password can add an attribute of its own.
// The login belongs in the connection's parameters, so a server name that
// carries UID or PWD itself is refused, as is a value that braces cannot
// hold ('}' or NUL); the messages never show the values.
QString withLogin(const Login &login);

// The text with every password attribute's value masked, for any message
// that shows a connection string.
QString scrubbed(const QString &text);

} // namespace db::odbc

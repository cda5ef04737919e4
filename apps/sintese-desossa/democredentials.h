#pragma once

#include <QString>

#include <optional>

// The two passwords of the demo database: the account's and the role
// ORBEX_USER's. Neither ever appears in a message.
struct DemoCredentials {
    QString accountPassword;
    QString rolePassword;
};

// SINTESE_DB_PASSWORD and SINTESE_ROLE_PASSWORD when both are set and not
// empty; nothing otherwise.
std::optional<DemoCredentials> credentialsFromEnvironment();

// Two new passwords from the system's secure random source, of characters
// that cannot be mistaken for one another when read aloud or copied.
DemoCredentials generateCredentials();

// Creates the file as "SINTESE_DB_PASSWORD=..." and "SINTESE_ROLE_PASSWORD=..."
// lines, readable and writable by its owner only from the moment it exists.
// An existing file (or a link in its place) is an error and stays as it was.
void writeCredentialsFile(const QString &path, const DemoCredentials &credentials);

// Reads a file written by writeCredentialsFile. A file of another user, one
// that others may read or write, or one without both passwords is refused;
// the message tells how to start over.
DemoCredentials readCredentialsFile(const QString &path);

// Hands the passwords to the report run, which reads them from the
// environment as the library does.
void exportCredentials(const DemoCredentials &credentials);

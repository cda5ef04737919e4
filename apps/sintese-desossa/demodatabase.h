#pragma once

#include "demodata/demodata.h"

#include <QString>

struct DemoDatabaseRequest {
    QString target; // the database file, or a server's ODBC connection string
    QString password; // of the account data.user
    QString rolePassword; // of the role ORBEX_USER
    demodata::DemoOptions data;
};

// Passwords the database would take but the library could never log on or
// enable its role with raise UsageError; the messages never show them.
void checkDemoPasswords(const QString &user, const QString &password, const QString &rolePassword);

// Creates the database file `target` with the contract's schema, the
// account, the role and the generated data, readable by its owner only.
// Nothing is left at `target` unless all of it succeeded: the file is built
// beside it and moved into place at the end, never over an existing file. Passwords the library
// could not use raise UsageError before anything is made.
demodata::DemoSummary createDemoDatabase(const DemoDatabaseRequest &request);

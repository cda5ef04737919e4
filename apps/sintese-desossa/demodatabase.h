#pragma once

#include "demodata/demodata.h"

#include <QString>

struct DemoDatabaseRequest {
    QString path;
    QString password; // of the account options.user
    QString rolePassword; // of the role ORBEX_USER
    demodata::DemoOptions data;
};

// Creates the database file with the contract's schema, the account, the
// role and the generated data, readable by its owner only. Nothing is left
// at `path` unless all of it succeeded: the file is built beside it and moved
// into place at the end, never over an existing file. Passwords the library
// could not use raise UsageError before anything is made.
demodata::DemoSummary createDemoDatabase(const DemoDatabaseRequest &request);

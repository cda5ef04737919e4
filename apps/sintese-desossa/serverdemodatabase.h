#pragma once

#include "demodatabase.h"

// Readies the Oracle server whose ODBC connection string is `target`, its
// contract schemas existing and empty, as the account data.user, which must
// exist: the contract's objects, the host routines, the role ORBEX_USER
// granted to the account, then the generated data. The server commits every
// statement, so when one fails what came before stays there, and the error
// says where it stopped. UsageError for a connection string that is no ODBC
// one and for passwords the library could not use, before the server is
// reached.
demodata::DemoSummary loadDemoServer(const DemoDatabaseRequest &request);

#pragma once

#include <QString>
#include <QStringList>

namespace session {

// The host ERP's schema objects that the library reads and writes, as Oracle
// DDL (databasecontract.sql). The embedded database is built from it.
QString databaseContractDdl();

// The host's stored routines that the library calls (hostroutines.sql),
// as Oracle PL/SQL for a test server that lacks them; the embedded database
// has its own.
QString hostRoutinesPlsql();

// The schemas of the contract, which the library's database role opens.
QStringList databaseContractSchemas();

} // namespace session

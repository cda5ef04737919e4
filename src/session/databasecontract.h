#pragma once

#include <QString>
#include <QStringList>

namespace session {

// The host ERP's schema objects that the library reads and writes, as Oracle
// DDL (databasecontract.sql). The embedded database is built from it.
QString databaseContractDdl();

// The schemas of the contract, which the library's database role opens.
QStringList databaseContractSchemas();

} // namespace session

/*
 * Builds a database file per test from the given Oracle-style DDL, with an account and a role that
 * opens the ORBEX schemas. The file is reopened as its owner for fixture rows, clock changes and
 * further accounts.
 */
#include "testdatabase.h"

#include "platform/oradb/administration.h"

namespace {

const QStringList kOrbexSchemas = { QStringLiteral("ORBEX"), QStringLiteral("ORBEX_PCP"), QStringLiteral("ORBEX_PEC"),
    QStringLiteral("ORBEX_VEN"), QStringLiteral("ORBEX_FIS"), QStringLiteral("ORBEX_MAT") };

} // namespace

TestDatabase::TestDatabase(const QString &oracleDdl)
    : m_path(m_dir.filePath(QStringLiteral("test.db")))
{
    oradb::Administration admin = oradb::Administration::create(m_path);
    admin.runScript(oracleDdl);
    admin.createUser(kUser, kPassword, oradb::HashCost::Minimum);
    admin.createRole(kRole, kRolePassword, oradb::HashCost::Minimum, kOrbexSchemas);
    admin.grantRole(kUser, kRole);
}

void TestDatabase::runAsOwner(const QString &sqliteStatements) const
{
    // Each call opens its own owner handle on the file.
    oradb::Administration admin = oradb::Administration::open(m_path);
    oradb::execute(admin.handle(), sqliteStatements);
}

void TestDatabase::setClockOffsetSeconds(qint64 seconds) const
{
    oradb::Administration::open(m_path).setClockOffsetSeconds(seconds);
}

void TestDatabase::addUser(const QString &name, const QString &password) const
{
    oradb::Administration admin = oradb::Administration::open(m_path);
    admin.createUser(name, password, oradb::HashCost::Minimum);
    // The new account gets the same role as the default account.
    admin.grantRole(name, kRole);
}

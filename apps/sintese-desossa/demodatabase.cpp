/*
 * Builds a demo database: passwords are checked first, then an empty embedded database is made in
 * a staging file, given the contract's schema, account, role and generated data, and only then
 * moved to the target.
 */
#include "demodatabase.h"

#include "sqlitedemosink.h"
#include "usageerror.h"

#include "platform/oradb/administration.h"
#include "platform/sys/safeoutput.h"
#include "session/databasecontract.h"
#include "session/sessionsetup.h"

#include <QFileInfo>

#include <stdexcept>
#include <string>

void checkDemoPasswords(const QString &user, const QString &password, const QString &rolePassword)
{
    // An empty account password is refused before the role password is tested.
    if (password.isEmpty())
        throw UsageError("A senha da conta " + user.toStdString()
            + " está vazia: defina em SINTESE_DB_PASSWORD a senha que a conta deve ter.");
    try {
        // The library's session set-up refuses a role password it cannot
        // quote; a database made with one could never open the schemas.
        session::setRoleStatement({ session::kDefaultRoleName, rolePassword });
    } catch (const std::invalid_argument &error) {
        throw UsageError(std::string(error.what()) + " O papel " + session::kDefaultRoleName.toStdString()
            + " não poderia ser ativado com ela: defina em SINTESE_ROLE_PASSWORD outra senha, sem aspas duplas nem "
              "quebras de linha.");
    }
}

demodata::DemoSummary createDemoDatabase(const DemoDatabaseRequest &request)
{
    // Checked before any work so an existing file is reported at once; the staging options below
    // also refuse to replace it.
    if (QFileInfo::exists(request.target))
        throw UsageError("O arquivo " + request.target.toStdString() + " já existe; escolha outro nome ou apague-o.");
    checkDemoPasswords(request.data.user, request.password, request.rolePassword);

    // SQLite makes the file itself, in a folder of ours beside the target.
    // The file holds password hashes: only its owner may read it.
    sys::OutputFileOptions options;
    options.newFileMode = 0600;
    options.replaceExisting = false;
    options.staging = sys::OutputFileOptions::Staging::PrivateFolder;
    sys::SafeOutputFile output(request.target, options);
    demodata::DemoSummary summary;
    {
        // Order matters: the role is created over the contract's schemas, so the DDL runs first,
        // and the grant needs both the user and the role.
        oradb::Administration admin = oradb::Administration::create(output.partialPath());
        admin.runScript(session::databaseContractDdl());
        admin.createUser(request.data.user, request.password, oradb::HashCost::Interactive);
        admin.createRole(session::kDefaultRoleName, request.rolePassword, oradb::HashCost::Interactive,
            session::databaseContractSchemas());
        admin.grantRole(request.data.user, session::kDefaultRoleName);

        // All generated rows go in one transaction, committed before statistics are gathered.
        oradb::Transaction transaction(admin.handle());
        SqliteDemoSink sink(admin.handle());
        summary = demodata::generateDemoData(request.data, sink);
        transaction.commit();
        admin.gatherStatistics();
    }
    // The block above ends the transaction, the sink and admin before the staged file is moved
    // into place.
    output.commit();
    return summary;
}

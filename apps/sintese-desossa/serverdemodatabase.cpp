/*
 * Puts the demo data on an Oracle server reached over ODBC. The request is checked first, then the
 * provisioning statements are built, then they run one at a time on a new connection, and the
 * generated rows follow through a BackendDemoSink on that same connection. Usage faults come out
 * before connectBackend, so the server is not touched: a target that is no connection string, the
 * password check, or an account name the provisioning refuses. Later failures are rethrown as
 * runtime_error, naming the step, or the table and row count where loading stopped, and whether
 * earlier work stays.
 */
#include "serverdemodatabase.h"

#include "backenddemosink.h"
#include "usageerror.h"

#include "platform/db/backend.h"
#include "platform/db/odbc/connectionstring.h"
#include "session/serverprovisioning.h"

#include <stdexcept>
#include <string>

namespace {

// The server commits every statement: the message says what it kept.
std::string whatStays(bool anythingWritten)
{
    // anythingWritten is false only when the first provisioning step fails; every later step and
    // the whole data load pass true.
    return anythingWritten ? "O que veio antes ficou gravado no servidor: apague os objetos dos esquemas ORBEX antes "
                             "de tentar de novo."
                           : "Nada foi gravado no servidor.";
}

void provision(db::Backend &server, const std::vector<session::ProvisioningStep> &steps)
{
    // Steps run in order with no binds; i + 1 gives a one-based position, so the third of ten
    // fails as "comando 3 de 10".
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            server.execute(steps[i].statement, {});
        } catch (const std::exception &error) {
            // The step's `shown` text goes into the message, not the statement that was run.
            throw std::runtime_error("O servidor recusou o comando " + std::to_string(i + 1) + " de "
                + std::to_string(steps.size()) + " da preparação do esquema (" + steps[i].shown.toStdString()
                + "): " + error.what() + '\n' + whatStays(i > 0));
        }
    }
}

// serverProvisioning's invalid_argument about the account name is recast as UsageError, pointing
// at --user.
std::vector<session::ProvisioningStep> provisioningSteps(const DemoDatabaseRequest &request)
{
    try {
        return session::serverProvisioning({ session::kDefaultRoleName, request.rolePassword }, request.data.user);
    } catch (const std::invalid_argument &error) {
        throw UsageError(std::string(error.what()) + " Escolha outro nome de conta em --user.");
    }
}

} // namespace

demodata::DemoSummary loadDemoServer(const DemoDatabaseRequest &request)
{
    // This is the first check, so a file path given here gets the --out hint before any password
    // is looked at.
    if (!db::odbc::isConnectionString(request.target))
        throw UsageError("--odbc espera uma cadeia de conexão ODBC, como 'DSN=ORBEX;' ou 'Driver=...;'. Para criar "
                         "um banco embutido num arquivo, use --out.");
    checkDemoPasswords(request.data.user, request.password, request.rolePassword);
    // Steps are built before connecting, so a refused account name fails without opening a
    // connection.
    const std::vector<session::ProvisioningStep> steps = provisioningSteps(request);

    const std::unique_ptr<db::Backend> server
        = db::connectBackend({ request.target, request.data.user, request.password });
    // Provisioning runs before the sink is made; the rows go to the objects these steps create.
    provision(*server, steps);
    BackendDemoSink sink(*server);
    try {
        return demodata::generateDemoData(request.data, sink);
    } catch (const std::exception &error) {
        // sink.table() and rowsOfTable() are the sink's position when the exception left, e.g. the
        // table being loaded and the 500 rows it had taken; provisioning is already committed,
        // hence whatStays(true).
        throw std::runtime_error("A carga dos dados de demonstração parou na tabela " + sink.table().toStdString()
            + ", depois de " + std::to_string(sink.rowsOfTable()) + " linhas: " + error.what() + '\n'
            + whatStays(true));
    }
}

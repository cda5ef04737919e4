/*
 * Chooses a backend from the login's server name: an ODBC connection string goes to ODBC, anything
 * else to the embedded backend.
 */
#include "platform/db/backend.h"

#include "platform/db/embeddedbackend.h"
#include "platform/db/odbc/connectionstring.h"
#include "platform/db/odbc/odbcbackend.h"

namespace db {

std::unique_ptr<Backend> connectBackend(const Login &login)
{
    if (odbc::isConnectionString(login.serverName))
        return odbc::connect(login);
    return connectEmbedded(login);
}

} // namespace db

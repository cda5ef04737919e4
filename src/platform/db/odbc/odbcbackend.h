#pragma once

#include "platform/db/backend.h"

namespace db::odbc {

// A session reached through unixODBC on the connection string in the
// login's server name, with the user and password added as its attributes.
// Statements go to the server as written, their :name parameters bound as
// positional markers; every statement commits on its own.
std::unique_ptr<Backend> connect(const Login &login);

} // namespace db::odbc

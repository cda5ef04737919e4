#pragma once

#include "platform/db/backend.h"

namespace db {

// A session on the embedded Oracle-dialect database file.
std::unique_ptr<Backend> connectEmbedded(const Login &login);

} // namespace db

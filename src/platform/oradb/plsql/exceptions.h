#pragma once

#include <QString>

namespace oradb::plsql {

// One of PL/SQL's predefined exceptions: the name a handler or RAISE gives
// it, and the error it stands for.
struct PredefinedException {
    const char *name;
    int code;
    const char *message;
};

// The predefined exception `name` (upper case) names, or nullptr.
const PredefinedException *findException(const QString &name);

} // namespace oradb::plsql

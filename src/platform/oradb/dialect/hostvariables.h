#pragma once

#include "platform/oradb/oracletype.h"

#include <QHash>
#include <QString>

namespace oradb::dialect {

// A PL/SQL variable as the SQL statements of its block see it: a bind
// parameter that holds its value, of the variable's type.
struct HostVariable {
    QString parameter; // upper case, without the colon
    OracleType type;
};

// A block's variables by name (upper case). In a statement, a name that is no
// column of its tables is the variable: Oracle gives columns precedence.
using HostVariables = QHash<QString, HostVariable>;

} // namespace oradb::dialect

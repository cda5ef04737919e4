/*
 * Holds PL/SQL's predefined exceptions, each with the ORA code and message it stands for. The
 * block parser looks a name up here to accept it in a WHEN handler or a named RAISE, and keeps the
 * code for handlers. findException scans the fixed table in order and returns a pointer into it,
 * or null when the name is absent.
 */
#include "platform/oradb/plsql/exceptions.h"

namespace oradb::plsql {
namespace {

// PL/SQL's predefined exceptions (package STANDARD). Those of cursors,
// collections and objects never arise here, but a handler may still name
// them and RAISE raise them.
// clang-format off
constexpr PredefinedException kExceptions[] = {
    { "NO_DATA_FOUND",           1403,  "no data found" },
    { "TOO_MANY_ROWS",           1422,  "exact fetch returns more than requested number of rows" },
    { "DUP_VAL_ON_INDEX",        1,     "unique constraint violated" },
    { "ZERO_DIVIDE",             1476,  "divisor is equal to zero" },
    { "INVALID_NUMBER",          1722,  "invalid number" },
    { "VALUE_ERROR",             6502,  "PL/SQL: numeric or value error" },
    { "TIMEOUT_ON_RESOURCE",     51,    "timeout occurred while waiting for a resource" },
    { "INVALID_CURSOR",          1001,  "invalid cursor" },
    { "NOT_LOGGED_ON",           1012,  "not logged on" },
    { "LOGIN_DENIED",            1017,  "invalid username/password; logon denied" },
    { "SYS_INVALID_ROWID",       1410,  "invalid ROWID" },
    { "STORAGE_ERROR",           6500,  "PL/SQL: storage error" },
    { "PROGRAM_ERROR",           6501,  "PL/SQL: program error" },
    { "ROWTYPE_MISMATCH",        6504,  "PL/SQL: Return types of Result Set variables or query do not match" },
    { "CURSOR_ALREADY_OPEN",     6511,  "PL/SQL: cursor already open" },
    { "ACCESS_INTO_NULL",        6530,  "Reference to uninitialized composite" },
    { "COLLECTION_IS_NULL",      6531,  "Reference to uninitialized collection" },
    { "SUBSCRIPT_OUTSIDE_LIMIT", 6532,  "Subscript outside of limit" },
    { "SUBSCRIPT_BEYOND_COUNT",  6533,  "Subscript beyond count" },
    { "CASE_NOT_FOUND",          6592,  "CASE not found while executing CASE statement" },
    { "SELF_IS_NULL",            30625, "method dispatch on NULL SELF argument is disallowed" },
};
// clang-format on

} // namespace

// Names are compared exactly, case included, so only the upper-case spelling in the table matches.
// The pointer refers to static storage and stays valid for the program's life.
const PredefinedException *findException(const QString &name)
{
    for (const PredefinedException &exception : kExceptions) {
        if (name == QLatin1String(exception.name))
            return &exception;
    }
    // An unknown name, including an empty one, yields null; callers turn that into PLS-00201.
    return nullptr;
}

} // namespace oradb::plsql

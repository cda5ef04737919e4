#pragma once

struct sqlite3;

namespace oradb::dialect {

// How ora_listagg sorts by a key: the flags written after it.
constexpr int listaggSortFlags(bool descending, bool nullsFirst)
{
    return (descending ? 1 : 0) | (nullsFirst ? 2 : 0);
}

// Installs ora_listagg(value, delimiter, [key, flags]...): LISTAGG ... WITHIN
// GROUP (ORDER BY ...), the values joined in the order of their keys, which
// SQLite's group_concat cannot take. Returns SQLite's status.
int registerListagg(sqlite3 *db);

} // namespace oradb::dialect

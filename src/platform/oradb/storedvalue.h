#pragma once

#include "platform/oradb/oracletype.h"
#include "platform/oradb/value.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <optional>

namespace oradb {

// How values are kept in SQLite: dates as 'YYYY-MM-DD HH:MM:SS' text,
// whole numbers as INTEGER, others as REAL, texts never empty. A computed
// NUMBER with more significant digits than a REAL holds (1/3, 10^20 + 1) is
// its digits as text, as Oracle writes them; table columns never hold one.

QString storedDate(const QDateTime &value);
// Reads the stored text of a DATE; nullopt when the text is no stored date.
std::optional<QDateTime> parseStoredDate(QStringView text);

// Binds a value in its stored form; an empty text binds NULL.
int bindStoredValue(sqlite3_stmt *statement, int index, const Value &value);

// The column's stored value, as SQLite holds it; ORA-01426 for an infinite REAL.
Value storedValue(sqlite3_stmt *statement, int column);

// The stored value read as the column's Oracle type: DATE text becomes a
// QDateTime, a whole REAL in a NUMBER stays a double, and a NUMBER kept as
// its digits (more than a double holds) becomes the nearest double.
Value typedValue(Value stored, const OracleType &type);

} // namespace oradb

#pragma once

#include "benchdatabases.h"

#include <QString>

#include <ostream>

// The synthesis data set read through the data layer's ODBC path against
// the same rows read through the embedded database, on one file, in turns.
// ODBC goes through unixODBC and Debian's SQLite ODBC driver, which runs
// SQLite's SQL: that side runs the hand-written statement over its own copy
// of the IN-list, the embedded side the report's Oracle statement. Both
// read every value of every row. Prints the medians and their ratio.
void printOdbcFetch(const QString &file, const BenchAccount &account, int repetitions, std::ostream &out);

#pragma once

#include "statementbench.h"

#include <QString>

#include <ostream>
#include <vector>

// Prints, for each statement, SQLite's query plan for the text that the
// embedded database's dialect makes of the Oracle text and for the
// hand-written statement, on the database file; with `withText`, both texts
// too.
void printQueryPlans(
    const QString &file, const std::vector<BenchStatement> &statements, bool withText, std::ostream &out);

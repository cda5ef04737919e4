#pragma once

#include <QString>

// The whole report run on a database file, in this process, as the library
// runs it: through its session data module, the pre-selection writing every
// order under key 1, the synthesis and entries rows read into their client
// data sets, then the pages generated and written to a PDF. Done a few
// times; prints the median time of the statements and of the rendering,
// their ratio against the target and the pages per second. Returns the exit
// status for the process.
int runWholeReport(const QString &file);

#pragma once

#include <QString>

// The lookup dialog on a database file, in this process, as the report
// window uses it: opening it on the destination lookup (up to the window
// shown with its first search done) and a search on the order lookup, each
// timed a few times side by side with its wrapped statement run alone into a
// client data set. Prints the ratios against the target. Returns the exit
// status for the process.
int runLookupFigures(const QString &file);

// The argument that makes the program measure the lookup dialog and nothing else.
inline constexpr const char *kLookupRunArgument = "--lookup-run";

#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace lookup {

// A lookup's statement is a list of lines in which two comment lines mark
// where the search's filter and the sort go. Being comments, they leave the
// statement's meaning alone wherever they stand.
inline constexpr QLatin1StringView kWhereMarker { "/* Clausula WHERE */" };
inline constexpr QLatin1StringView kOrderByMarker { "/* Clausula ORDER BY */" };

// Position of the last line that contains `marker`, or 0 when none does.
qsizetype lastLineWith(const QStringList &lines, QLatin1StringView marker);

// Puts `whereLine` in place of the filter: the WHERE marker and what follows
// it up to the ORDER BY marker go, the marker and the new line come in.
// What follows the ORDER BY marker (a sort) stays.
void replaceFilter(QStringList &lines, const QString &whereLine);

// Puts `orderLine` in place of the ORDER BY marker and everything after it;
// the filter before the marker stays.
void replaceSort(QStringList &lines, const QString &orderLine);

} // namespace lookup

/*
 * Edits a statement held as lines by finding its two marker comments from the end: the filter goes
 * right after the WHERE marker and the sort after the ORDER BY marker.
 */
#include "lookup/statementlines.h"

namespace lookup {

qsizetype lastLineWith(const QStringList &lines, QLatin1StringView marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].contains(marker))
            return i;
    }
    return 0;
}

void replaceFilter(QStringList &lines, const QString &whereLine)
{
    const qsizetype start = lastLineWith(lines, kWhereMarker);
    const qsizetype end = lastLineWith(lines, kOrderByMarker);
    if (end > start)
        lines.remove(start, end - start);
    lines.insert(start, kWhereMarker);
    lines.insert(start + 1, whereLine);
}

void replaceSort(QStringList &lines, const QString &orderLine)
{
    lines.resize(lastLineWith(lines, kOrderByMarker));
    lines << kOrderByMarker << orderLine;
}

} // namespace lookup

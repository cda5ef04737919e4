/*
 * Compares two query answers without regard to row order, and summarises one of them. Every cell
 * is rendered to text and each row is joined into one string. The rows are sorted, and a sorted
 * set difference finds rows present on only one side. Numeric columns are also summed on each side
 * and compared with a relative tolerance. differences collects every disagreement as a line of
 * text; summary gives the row count and the column sums.
 */
#include "resultset.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Twelve significant digits keep every value the demo data carries (weights
// to the gram, sums of a month) while hiding the last bits in which two sums
// of the same doubles added in another order may differ.
QString rendered(const Cell &cell)
{
    // Example: 0.1 + 0.2 stored as 0.30000000000000004 renders as "0.3".
    if (const auto *number = std::get_if<double>(&cell))
        return QString::number(*number, 'g', 12);
    if (const auto *text = std::get_if<QString>(&cell))
        return QLatin1Char('"') + *text + QLatin1Char('"');
    return QStringLiteral("NULL");
}

QString rendered(const Row &row)
{
    QStringList cells;
    for (const Cell &cell : row)
        cells << rendered(cell);
    return cells.join(QLatin1Char('|'));
}

QStringList sortedRows(const ResultSet &result)
{
    QStringList rows;
    for (const Row &row : result.rows)
        rows << rendered(row);
    // Sorting makes row order irrelevant; missingRows depends on both lists being sorted the same
    // way.
    rows.sort();
    return rows;
}

// A column counts as numeric when any row holds a double in it. NULL and text cells in such a
// column add nothing to its sum.
bool isNumericColumn(const ResultSet &result, std::size_t column)
{
    return std::any_of(result.rows.begin(), result.rows.end(),
        [column](const Row &row) { return std::holds_alternative<double>(row.at(column)); });
}

std::map<std::size_t, double> columnSums(const ResultSet &result)
{
    std::map<std::size_t, double> sums;
    // row.at throws if a row is shorter than the column list.
    const std::size_t width = static_cast<std::size_t>(result.columns.size());
    for (std::size_t column = 0; column < width; ++column) {
        if (!isNumericColumn(result, column))
            continue;
        double sum = 0;
        for (const Row &row : result.rows) {
            if (const auto *number = std::get_if<double>(&row.at(column)))
                sum += *number;
        }
        sums[column] = sum;
    }
    return sums;
}

bool nearlyEqual(double a, double b)
{
    // The tolerance is relative, with a floor of 1. Example: 1000000 against 1000000.0005 differ
    // by 5e-4, within 1e-9 × 1e6 = 1e-3, so they count as equal. Near zero, values must agree
    // within 1e-9.
    return std::abs(a - b) <= 1e-9 * std::max({ 1.0, std::abs(a), std::abs(b) });
}

QStringList sumDifferences(const ResultSet &expected, const ResultSet &actual)
{
    QStringList found;
    const std::map<std::size_t, double> expectedSums = columnSums(expected);
    const std::map<std::size_t, double> actualSums = columnSums(actual);
    // Only columns numeric in the expected answer are checked. A column numeric only in the actual
    // answer is not reported here.
    for (const auto &[column, sum] : expectedSums) {
        const auto other = actualSums.find(column);
        const QString name = expected.columns.at(static_cast<qsizetype>(column));
        if (other == actualSums.end())
            found << QStringLiteral("column %1 is not numeric in the second answer").arg(name);
        else if (!nearlyEqual(sum, other->second))
            found << QStringLiteral("sum of %1: %2 against %3")
                         .arg(name)
                         .arg(sum, 0, 'f', 6)
                         .arg(other->second, 0, 'f', 6);
    }
    return found;
}

// Rows of `from` missing in `in`, both sorted.
QStringList missingRows(const QStringList &from, const QStringList &in, const QString &label)
{
    QStringList missing;
    // The difference keeps duplicates. A row twice in from and once in in is reported missing
    // once.
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(missing));
    for (QString &row : missing)
        row.prepend(label);
    return missing;
}

} // namespace

QStringList differences(const ResultSet &expected, const ResultSet &actual)
{
    QStringList found;
    // Returns at once, because the sums and rows are compared by column position and assume equal
    // widths.
    if (expected.columns.size() != actual.columns.size())
        return { QStringLiteral("%1 columns against %2").arg(expected.columns.size()).arg(actual.columns.size()) };
    // A row-count mismatch is noted but checking continues, so the missing rows are listed too.
    if (expected.rows.size() != actual.rows.size())
        found << QStringLiteral("%1 rows against %2").arg(expected.rows.size()).arg(actual.rows.size());
    found << sumDifferences(expected, actual);
    const QStringList expectedRows = sortedRows(expected);
    const QStringList actualRows = sortedRows(actual);
    found << missingRows(expectedRows, actualRows, QStringLiteral("only in the first:  "));
    found << missingRows(actualRows, expectedRows, QStringLiteral("only in the second: "));
    return found;
}

QString summary(const ResultSet &result)
{
    QStringList sums;
    for (const auto &[column, sum] : columnSums(result))
        sums << QStringLiteral("%1=%2").arg(result.columns.at(static_cast<qsizetype>(column))).arg(sum, 0, 'f', 3);
    // Example: "12 rows; sums PESO=1234.500", with sums shown to three decimals.
    return QStringLiteral("%1 rows; sums %2").arg(result.rows.size()).arg(sums.join(QLatin1Char(' ')));
}

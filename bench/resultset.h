#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// One value of a result row in a form that both databases' answers reduce
// to: NULL, a number, or text (dates as "YYYY-MM-DD HH:MM:SS", the form the
// database file stores them in).
using Cell = std::variant<std::monostate, double, QString>;
using Row = std::vector<Cell>;

struct ResultSet {
    QStringList columns;
    std::vector<Row> rows;
};

// What two answers to the same question disagree on: the row count, the sum
// of a numeric column, or rows that one has and the other lacks once both are
// sorted. Empty when they agree.
QStringList differences(const ResultSet &expected, const ResultSet &actual);

// "12 rows; sums QUANTIDADE=1234.5 PESO=..." for the report.
QString summary(const ResultSet &result);

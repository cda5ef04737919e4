#pragma once

#include "platform/db/clientdataset.h"

#include <QStringList>

#include <ostream>

// The chosen columns of every row, each row as "value|value|...": numbers
// with up to 15 digits, dates as yyyy-MM-dd, NULL as "<null>".
QStringList dataSetRows(db::ClientDataSet &dataSet, const QStringList &columns);

// Failed comparisons show texts, not code units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

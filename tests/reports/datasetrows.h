#pragma once

#include "platform/db/clientdataset.h"
#include "qstringprinting.h"

#include <QStringList>

// The chosen columns of every row, each row as "value|value|...": numbers
// with up to 15 digits, dates as yyyy-MM-dd, NULL as "<null>".
QStringList dataSetRows(db::ClientDataSet &dataSet, const QStringList &columns);

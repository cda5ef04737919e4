#pragma once

#include "platform/db/clientdataset.h"

#include <QByteArray>
#include <QString>

namespace reports {

// A data set as Excel in Brazilian Portuguese opens it: UTF-8 with a byte
// order mark, a header row with the column names, semicolons between values,
// decimal commas, dates as DD/MM/YYYY and lines ending in CR LF.
QByteArray dataSetCsv(db::ClientDataSet &dataSet);

// Writes the data set's CSV under a temporary name and renames it to `path`
// once complete, so that a failure leaves no partial file. Errors raise
// std::runtime_error naming the file.
void writeDataSetCsv(db::ClientDataSet &dataSet, const QString &path);

} // namespace reports

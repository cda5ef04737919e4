#pragma once

#include "platform/db/clientdataset.h"
#include "platform/sys/safeoutput.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace reports {

// A data set as Excel in Brazilian Portuguese opens it: UTF-8 with a byte
// order mark, a header row with the column names, semicolons between values,
// decimal commas, dates as DD/MM/YYYY and lines ending in CR LF. A text
// that a spreadsheet would take for a formula is written as text.
QByteArray dataSetCsv(db::ClientDataSet &dataSet);

struct CsvFile {
    db::ClientDataSet &dataSet;
    QString path;
};

// Writes each data set's CSV to its file. Every file is written in full
// before any of them takes its name, so that a failure while writing leaves
// no file of the run. Errors raise sys::OutputFileError naming the file.
void writeDataSetCsvFiles(const std::vector<CsvFile> &files, const sys::OutputFileOptions &options);

} // namespace reports

#pragma once

#include "demosink.h"

#include <QDate>
#include <QString>

#include <vector>

namespace demodata {

struct DemoOptions {
    int days = 30; // slaughter days; each is deboned the day after
    int headPerDay = 1000; // animals slaughtered per day
    quint32 seed = 1;
    QDate start; // first slaughter day
    QString user; // database user who may see both demo companies
};

struct TableCount {
    QString table;
    qsizetype rows = 0;
};

struct DemoSummary {
    std::vector<TableCount> tables; // in the order they were written
    qsizetype totalRows() const;
};

// Writes a slaughterhouse's master data and the given days of slaughter,
// deboning and offal production to the sink. The same options give the same
// rows. Throws std::invalid_argument for options it cannot honour.
DemoSummary generateDemoData(const DemoOptions &options, DemoSink &sink);

} // namespace demodata

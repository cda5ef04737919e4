#pragma once

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "reports/reportheader.h"
#include "reports/reportrun.h"

namespace reports {

// The printed report over the data of a report run: `ppRelatorio` with its
// two pipelines on the run's client data sets and its BeforePrint reading
// the filter state. The run and the filter must outlive it; the logo is read
// at the first print of this object only.
class PrintedReport {
public:
    PrintedReport(ReportRun &dados, const ReportFilter &filtro, LogoLoader logotipo);
    PrintedReport(const PrintedReport &) = delete;
    PrintedReport &operator=(const PrintedReport &) = delete;

    report::DataSetPipeline PipelineRelatorio;
    report::DataSetPipeline ppBDEPipeline1;
    report::Report ppRelatorio;
};

} // namespace reports

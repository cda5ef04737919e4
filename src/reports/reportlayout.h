#pragma once

#include "platform/report/layout.h"
#include "platform/report/reportsettings.h"

namespace reports {

// The printed deboning synthesis report `ppRelatorio`: per process and
// production date the products made, their totals, the entries that went
// into the orders, and the signature footer.
report::ReportLayout ppRelatorioLayout();
report::ReportSettings ppRelatorioSettings();

// Pipeline names the layout reads: the synthesis rows and the entries rows.
inline const QString kPipelineRelatorio = QStringLiteral("PipelineRelatorio");
inline const QString kPipelineEntradas = QStringLiteral("ppBDEPipeline1");

} // namespace reports

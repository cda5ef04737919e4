#pragma once

#include "platform/report/layout.h"
#include "reports/reportfilter.h"

#include <QImage>

#include <functional>
#include <optional>

namespace reports {

// Reads the company logo; nothing when there is none.
using LogoLoader = std::function<std::optional<QImage>()>;

// The report's BeforePrint: writes the five filter texts of the page header
// from the filter state, rebuilt from the start on every print, and loads
// the logo into `ppImage1` the first time only (its tag marks the attempt,
// so a logo that cannot be read is not tried again).
void ppRelatorioBeforePrint(report::ReportLayout &layout, const ReportFilter &filtro, const LogoLoader &logotipo);

} // namespace reports

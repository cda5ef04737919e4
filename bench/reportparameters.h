#pragma once

#include "platform/oradb/session.h"
#include "reports/reportfilter.h"

// The report run that the benchmark measures: line "<Todas>" (key 0), both
// periods and the piece-type and destination filters off, no order typed, so
// that the pre-selection lists every production order with production
// entries and the report covers all of them.
reports::ReportFilter everyOrderFilter();

// The nine parameters of the synthesis and entries statements, bound as the
// report binds them for everyOrderFilter().
oradb::Binds everyOrderBinds();

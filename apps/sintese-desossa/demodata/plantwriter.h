#pragma once

#include "demodata.h"
#include "plantmodel.h"

namespace demodata {

// Writes every table of the plant to the sink, master data first; day 0 of
// the plant is firstDay. Dates carry no time of day.
DemoSummary writePlant(const DemoPlant &plant, QDate firstDay, int days, DemoSink &sink);

} // namespace demodata

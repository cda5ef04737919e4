#pragma once

#include "receptions.h"

namespace demodata {

// The day after a slaughter day: the chilled quarters are weighed into
// deboning orders, the offal into offal orders, and both come out as
// labelled boxes. Appends the new boxes' ids to producedBoxes.
void produce(
    DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, SlaughterDay &chamber, std::vector<Id> &producedBoxes);

} // namespace demodata

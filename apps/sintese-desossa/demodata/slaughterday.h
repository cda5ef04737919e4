#pragma once

#include "demorandom.h"
#include "masterdata.h"

#include <array>
#include <vector>

namespace demodata {

// A quarter (or received quarter) waiting in the chamber to be deboned.
struct ChilledQuarter {
    Id loteEntrada, registro, procedencia;
    double peso;
};

struct SlaughterDay {
    int day = 0;
    std::array<std::vector<ChilledQuarter>, 3> quarters; // hindquarters, plates, forequarters
    std::vector<Id> lots;
};

// One day on the slaughter floor: lots of animals from the farms, one
// record per animal, and the six labelled quarters of each carcass.
SlaughterDay slaughter(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int day, int heads);

} // namespace demodata

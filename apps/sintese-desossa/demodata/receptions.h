#pragma once

#include "slaughterday.h"

namespace demodata {

// A tracked reception from another plant: the invoice, its traceability
// record and the slaughter class the sender declared.
struct Reception {
    Id recepcao = 0, rastreado = 0, destino = 0;
    QString sif;
    int diaAbate = 0;
};

// On some days hindquarters arrive from another plant. Each is labelled
// and quartered on arrival and joins the chamber's hindquarters.
Reception receiveHindquarters(
    DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int day, std::vector<ChilledQuarter> &hindquarters);

// A few boxes of the item's product arrive with the same invoice and are
// booked against the item's production order.
void receiveBoxes(DemoPlant &plant, DemoRandom &random, const Reception &reception, Id item, int day);

// Customers send back a few boxes made earlier; each return is a new entry
// pointing at the box it brings back.
void returnBoxes(DemoPlant &plant, DemoRandom &random, const std::vector<Id> &producedBoxes);

} // namespace demodata

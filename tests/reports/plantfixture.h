#pragma once

#include "sessionfixture.h"

// A small plant where each rule of the report's statements changes a result.
//
// Lines: 10 deboning ("D") with its own SIF and site; 20 offal ("M") with a
// site but no SIF; 30 deboning, inactive, with a SIF but no site.
// Orders: 500 (line 10, family of reference 1), 600 (line 20, family without
// reference), 700 (line 30, family of reference 3).
// Production entries of 500: two boxes of Contrafile (built traceability
// code, sold to "EU") on 15/03, one box of Acem (stored code reformatted, no
// sales order: "MI") on 16/03, a returned lot and a reception entry that never
// count. 600: Figado on 15/03 (code "X": built from the entry's SIF), sold to
// "CN", and a "DEV" movement on 20/03 that the synthesis counts but that never
// chooses the order for the entries. 700: Acem on 20/03 sold to "EU".
// Weighings of 500: two of one slaughter record (one lot quartered in two
// bands), one of another record whose destination comes from the record, an
// older one, and one of a received lot whose tracked reception gives the SIF
// and the classification; of 600: one without slaughter record nor quartering;
// of 700: one quartered and one not.
class PlantFixture : public SessionFixture {
protected:
    PlantFixture();
};

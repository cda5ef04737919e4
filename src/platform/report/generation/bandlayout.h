#pragma once

#include "platform/report/generation/elementtext.h"
#include "platform/report/layout.h"
#include "platform/report/pagemodel.h"

#include <vector>

namespace report {

// A band's elements as page items, measured from the band's top-left
// corner, and the height the band takes once its texts have wrapped.
struct PlacedBand {
    double height = 0;
    std::vector<PageItem> items;
};

// Places every element of the band except child reports. `width` is the
// room the band has across the page; in a band that grows, auto-width texts
// wider than the room left of them wrap, and the elements below a wrapped
// text move down by the lines it gained.
PlacedBand placeBand(const Band &band, double width, const TextContext &context);

// The same for the elements that start above `bottom`, in a band cut at
// that height (the part of a band above its child report).
PlacedBand placeBandAbove(const Band &band, double bottom, double width, const TextContext &context);

// Moves every item of the band by the offset.
void translate(std::vector<PageItem> &items, QPointF offset);

} // namespace report

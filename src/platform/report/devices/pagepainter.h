#pragma once

#include "platform/report/pagemodel.h"

#include <QPointF>

class QPainter;

namespace report {

// Paints a page with its paper's top-left corner at `origin` (in device
// units) on a painter whose device shows `dpi` device units per inch along
// both axes. A printer or a PDF passes its own resolution; a screen viewer
// passes its logical dpi times the zoom. Fonts are set by point size scaled by
// dpi / the device's own dpi, so the device's resolution gives them their
// physical size and a zoom enlarges them with everything else.
void paintPage(QPainter &painter, const Page &page, double dpi, QPointF origin = {});

} // namespace report

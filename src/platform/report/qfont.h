#pragma once

#include "platform/report/pagemodel.h"

#include <QFont>

namespace report {

// The Qt font of a page model's font, its point size multiplied by
// `sizeFactor` (a device that paints at another resolution than its own
// scales the size so the text keeps its physical size).
QFont qFontOf(const FontSpec &font, double sizeFactor = 1);

} // namespace report

#pragma once

namespace report {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// Printers and the PDF writer work at 1,200 dots per inch. Text is measured
// at the same resolution, so that the widths the page model is laid out with
// are the widths those devices print, unbent by a 96-dpi screen's hinting.
constexpr int kReferenceDpi = 1200;

constexpr double dotsPerMillimetre(double dpi)
{
    return dpi / kMillimetresPerInch;
}

} // namespace report

#pragma once

namespace report {

// How the viewer sizes the page: as wide as the view, whole in the view, or
// at a percentage of its printed size.
enum class ZoomSetting { PageWidth, WholePage, Percentage };

} // namespace report

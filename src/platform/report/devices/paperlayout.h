#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace report {

// The layout of a page's paper (width and height in millimetres) without
// margins, since the page model places everything from the paper's corner.
QPageLayout paperLayout(QSizeF paper);

} // namespace report

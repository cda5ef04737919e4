#include "platform/report/devices/paperlayout.h"

#include <QMarginsF>
#include <QPageSize>

namespace report {

QPageLayout paperLayout(QSizeF paper)
{
    // QPageSize names sizes in portrait; a wider than tall paper is the same
    // size turned.
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace report

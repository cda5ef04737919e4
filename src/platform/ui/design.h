#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

namespace ui {

// The window designs give sizes and positions in pixels at 96 dots per inch;
// on a denser screen (or with larger fonts) they grow in step with the text.
int fromDesign(int pixels);
QSize fromDesign(QSize size);
QRect fromDesign(QRect rect);

// The designs' font, "MS Sans Serif", at a size in points. Where it is
// missing, a metric-compatible sans serif stands in for it.
QFont designFont(int points, QFont::Weight weight = QFont::Normal);

// The navy of the designs' command captions and highlighted labels.
inline QColor navy()
{
    return QColor(0x00, 0x00, 0x80);
}

} // namespace ui

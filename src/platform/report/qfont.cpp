#include "platform/report/qfont.h"

namespace report {

QFont qFontOf(const FontSpec &font, double sizeFactor)
{
    // A copy on the heap: Qt's font cache outlives the library, and a family
    // name written as a literal in a layout would go with it when the host
    // unloads the library.
    QFont qFont(QString(font.family.constData(), font.family.size()));
    qFont.setPointSizeF(font.pointSize * sizeFactor);
    qFont.setBold(font.bold);
    qFont.setItalic(font.italic);
    return qFont;
}

} // namespace report

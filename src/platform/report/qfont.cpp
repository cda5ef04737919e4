#include "platform/report/qfont.h"

namespace report {

QFont qFontOf(const FontSpec &font, double sizeFactor)
{
    QFont qFont(font.family);
    qFont.setPointSizeF(font.pointSize * sizeFactor);
    qFont.setBold(font.bold);
    qFont.setItalic(font.italic);
    return qFont;
}

} // namespace report

#pragma once

#include "platform/report/pagemodel.h"

#include <QString>
#include <QStringList>

namespace report {

// Text sizes in millimetres, measured once per font on a fixed reference
// resolution so that the page model does not depend on the screen the
// report is generated on. Needs a QGuiApplication.
class TextMetrics {
public:
    static double width(const QString &text, const FontSpec &font);
    static double lineHeight(const FontSpec &font);

    // The longest beginning of the text no wider than maxWidth (empty when
    // not even one character fits).
    static QString fittingPrefix(const QString &text, const FontSpec &font, double maxWidth);

    // The text in lines no wider than maxWidth, broken after blanks; a word
    // wider than maxWidth is broken where it no longer fits.
    static QStringList wrap(const QString &text, const FontSpec &font, double maxWidth);
};

} // namespace report

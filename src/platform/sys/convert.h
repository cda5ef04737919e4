#pragma once

#include "platform/sys/formatsettings.h"

#include <QString>

#include <stdexcept>

namespace sys {

// A text that is not the number or date it should be, with the run time's
// message ("'12a' is not a valid integer value").
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString &message);
};

// A 32-bit integer written in decimal (an optional sign, digits, blanks
// around them); anything else raises ConvertError.
qint32 strToInt(const QString &text);

// A number written with the settings' decimal separator and no thousands
// separators; anything else raises ConvertError.
double strToFloat(const QString &text, const FormatSettings &settings);

// A number as the run time writes it by default: up to 15 significant
// digits, the settings' decimal separator, no exponent for ordinary sizes.
QString floatToStr(double value, const FormatSettings &settings);

} // namespace sys

#pragma once

#include "platform/sys/formatsettings.h"

#include <QString>
#include <QStringView>

namespace sys {

// Writes a number through a display format, as the run time's FormatFloat:
//   up to three sections separated by ';': positive (and default), negative, zero.
//     A negative section writes the absolute value (it carries its own sign as text);
//     without one, the first section is used with a leading '-'.
//   0  digit, always written       #  digit, written only when significant
//   .  decimal point (the first)   ,  among the integer digits: group thousands
//   'text' or "text"  copied as is; any other character is copied unchanged.
// The value is rounded half away from zero on its decimal digits (at most 15
// significant ones), and one that rounds to zero is written as zero, without a
// sign. An empty format writes the number as floatToStr does.
QString formatFloat(QStringView format, double value, const FormatSettings &settings);

} // namespace sys

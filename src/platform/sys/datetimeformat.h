#pragma once

#include "platform/sys/formatsettings.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace sys {

// Renders a date-time with the run time's pattern letters:
//   d dd  day          m mm  month (minutes right after an hour)
//   yy yyyy  year      h hh  hour (24-hour clock)
//   n nn  minutes      s ss  seconds      z zzz  milliseconds
//   /  date separator  :  time separator  'text' or "text"  copied as is
// Any other character is copied unchanged.
QString formatDateTime(QStringView pattern, const QDateTime &value, const FormatSettings &settings);

} // namespace sys

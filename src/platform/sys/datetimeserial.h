#pragma once

#include <QDateTime>

namespace sys {

// Date-times as the run time keeps them: days since 30 December 1899 as a
// double, the fraction being the time of day.
double toDateTimeSerial(const QDateTime &value);
QDateTime fromDateTimeSerial(double serial);

} // namespace sys

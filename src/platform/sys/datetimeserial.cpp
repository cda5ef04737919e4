#include "platform/sys/datetimeserial.h"

#include <cmath>

namespace sys {
namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

double toDateTimeSerial(const QDateTime &value)
{
    const double days = static_cast<double>(kEpoch.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    // Before the epoch the whole part counts backwards but the fraction still
    // adds the time of day: -1.25 is 29/12/1899 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDateTimeSerial(double serial)
{
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    const auto milliseconds = static_cast<int>(std::llround(fraction * kMillisecondsPerDay));
    return QDateTime(kEpoch.addDays(static_cast<qint64>(days)), QTime::fromMSecsSinceStartOfDay(0))
        .addMSecs(milliseconds);
}

} // namespace sys

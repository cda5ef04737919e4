/*
 * now() calls the function stored in workstationClock(), which by default returns the system's
 * local date and time.
 */
#include "platform/ui/clock.h"

namespace ui {

std::function<QDateTime()> &workstationClock()
{
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

QDateTime now()
{
    return workstationClock()();
}

} // namespace ui

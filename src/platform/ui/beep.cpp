/*
 * beep() calls whatever beeper() holds, which by default is QApplication::beep().
 */
#include "platform/ui/beep.h"

#include <QApplication>

namespace ui {

std::function<void()> &beeper()
{
    static std::function<void()> sound = [] { QApplication::beep(); };
    return sound;
}

void beep()
{
    beeper()();
}

} // namespace ui

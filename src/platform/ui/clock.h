#pragma once

#include <QDateTime>

#include <functional>

namespace ui {

// The workstation's date and time, wherever a window reads "now".
QDateTime now();

// Where now() reads the time: the system clock, or a test's own.
std::function<QDateTime()> &workstationClock();

} // namespace ui

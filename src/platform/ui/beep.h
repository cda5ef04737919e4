#pragma once

#include <functional>

namespace ui {

// The system's default beep, with which edit controls refuse a key or a value.
void beep();

// What beep() sounds; tests count the beeps through it.
std::function<void()> &beeper();

} // namespace ui

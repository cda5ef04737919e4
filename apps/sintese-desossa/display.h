#pragma once

// Refuses to open a window without a display: the library then draws off
// screen, where nobody would see the window or could close it. `message`
// says what could not be shown and what to do instead.
void requireDisplay(const char *message);

#pragma once

#include <QChar>

class QKeyEvent;

namespace ui {

// Control characters that keys type, as the designs' key-press events see them.
inline constexpr char16_t kCtrlC = 3;
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kLineFeed = 10;
inline constexpr char16_t kEnter = 13;
inline constexpr char16_t kCtrlV = 22;
inline constexpr char16_t kCtrlX = 24;
inline constexpr char16_t kEscape = 27;
inline constexpr char16_t kDelete = 127;

// The character a key press types, as a window's key preview and the edit
// controls' key filters see it: its printable text, or a control character
// for Enter (13; 10 with Ctrl), Backspace (8; 127 with Ctrl), Escape (27) and
// Ctrl with a letter (1 for A to 26 for Z). Shift changes none of these.
// Keys that type nothing (arrows, Delete, Tab, function keys, Alt
// combinations) give a null character.
QChar typedCharacter(const QKeyEvent &event);

} // namespace ui

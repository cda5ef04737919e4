#pragma once

#include <QChar>
#include <QObject>

#include <functional>

namespace ui {

// The event handlers of the window designs, bound to a control at run time.
// Each receives the object that raised the event.

// Something happened to the sender (a click, the focus entering or leaving).
using NotifyEvent = std::function<void(QObject *sender)>;
// A key went down; setting `key` (a Qt::Key) to 0 keeps it from the control.
using KeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers modifiers)>;
// A character is about to be typed; the handler may replace it, or set it to
// null to keep it from being typed.
using KeyPressEvent = std::function<void(QObject *sender, QChar &key)>;

} // namespace ui

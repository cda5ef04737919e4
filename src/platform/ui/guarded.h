#pragma once

#include "platform/ui/events.h"

#include <functional>

class QAbstractButton;
class QAction;
class QFocusEvent;
class QWidget;

namespace ui {

// Runs an event handler at the boundary between Qt and the library's code,
// where exceptions must stop because Qt's event loop does not carry them: a
// silent abort (Abort) ends the action without a word, any other error is
// shown in the standard error box over `window`, which stays usable.
// Returns whether the handler ran to its end.
bool guarded(QWidget *window, const std::function<void()> &handler);

// Binds a button's click to a guarded handler that receives the button as
// sender, as the designs' click events do.
void onClick(QAbstractButton *button, NotifyEvent handler);
// Binds a menu item to a guarded handler that receives the item as sender;
// errors are shown over `window`, since the menu is gone by then.
void onTrigger(QAction *action, QWidget *window, NotifyEvent handler);

// Whether losing the focus is leaving the control for another one of its
// window, as the designs' exit events mean it; the window losing activation
// or a pop-up opening over it is not.
bool leavesTheControl(const QFocusEvent &event);

// Binds the control's exit (see leavesTheControl) to a guarded handler that
// receives the control as sender.
void onExit(QWidget *control, NotifyEvent handler);
// Binds the keys going down in the control to a guarded handler; the key
// then reaches the control, unless the handler set it to 0.
void onKeyDown(QWidget *control, KeyEvent handler);

} // namespace ui

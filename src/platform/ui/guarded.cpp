/*
 * Stops exceptions where Qt calls the library's event handlers, and binds buttons, actions and
 * control events to such guarded handlers. guarded() runs a handler, silently ends an Abort, and
 * shows any other error in the standard box. Clicks and triggers go through Qt connections.
 * Focus-out and key events go through a ControlEventHook, an event filter owned by the control as
 * its child.
 */
#include "platform/ui/guarded.h"

#include "platform/ui/abort.h"
#include "platform/ui/errorbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <new>
#include <utility>

namespace ui {
namespace {

// Hands one kind of event of a control to a handler; it lives as long as
// the control, as its child.
class ControlEventHook : public QObject {
public:
    using Hook = std::function<bool(QWidget &control, QEvent &event)>;

    ControlEventHook(QWidget *control, Hook hook)
        : QObject(control)
        , m_control(control)
        , m_hook(std::move(hook))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the control's own events reach the hook. Events that the hook does not stop go on
        // as usual.
        return watched == m_control && m_hook(*m_control, *event);
    }

private:
    QWidget *m_control;
    Hook m_hook;
};

} // namespace

// The message is kept in a variable so that the box is shown only after the catch block ends.
bool guarded(QWidget *window, const std::function<void()> &handler)
{
    QString message;
    try {
        handler();
        return true;
    } catch (const Abort &) {
        return false;
    } catch (const std::bad_alloc &) {
        message = QStringLiteral(
            "Não há memória suficiente para concluir a operação. Feche outros programas e tente novamente.");
    } catch (const std::exception &error) {
        // The message is taken as UTF-8, as OutputFileError stores its QString.
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Ocorreu um erro inesperado.");
    }
    // Shown once the exception is gone: the box runs its own event loop.
    showErrorBox(window, message);
    return false;
}

void onClick(QAbstractButton *button, NotifyEvent handler)
{
    // The button is the connection's context object, so the connection ends when the button is
    // destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button,
        [button, handler = std::move(handler)] { guarded(button->window(), [&] { handler(button); }); });
}

void onTrigger(QAction *action, QWidget *window, NotifyEvent handler)
{
    QObject::connect(action, &QAction::triggered, action,
        [action, window = QPointer<QWidget>(window), handler = std::move(handler)] {
            guarded(window, [&] { handler(action); });
        });
}

bool leavesTheControl(const QFocusEvent &event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

void onExit(QWidget *control, NotifyEvent handler)
{
    // The hook is the control's child, so Qt deletes it together with the control.
    new ControlEventHook(control, [handler = std::move(handler)](QWidget &watched, QEvent &event) {
        if (event.type() == QEvent::FocusOut && leavesTheControl(static_cast<QFocusEvent &>(event)))
            guarded(watched.window(), [&] { handler(&watched); });
        // Returning false lets the control still receive its focus-out.
        return false;
    });
}

void onKeyDown(QWidget *control, KeyEvent handler)
{
    new ControlEventHook(control, [handler = std::move(handler)](QWidget &watched, QEvent &event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        auto &keyEvent = static_cast<QKeyEvent &>(event);
        int key = keyEvent.key();
        // A handler that aborted or failed swallows the key. Otherwise the key is stopped only
        // when the handler set it to 0.
        if (!guarded(watched.window(), [&] { handler(&watched, key, keyEvent.modifiers()); }))
            return true;
        return key == 0;
    });
}

} // namespace ui

#include "platform/ui/guarded.h"

#include "platform/ui/abort.h"
#include "platform/ui/errorbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

#include <exception>
#include <new>
#include <utility>

namespace ui {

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

} // namespace ui

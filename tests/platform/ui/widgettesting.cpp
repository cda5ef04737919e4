/*
 * Swaps the beep and error-box hooks for recording lambdas, which QScopedValueRollback undoes when
 * the recorder is destroyed, and shows a window, then waits for it to become active.
 */
#include "widgettesting.h"

#include <QTest>
#include <QWidget>

namespace test {

BeepCounter::BeepCounter()
    : m_sound(ui::beeper(), [this] { ++m_count; })
{
}

ErrorBoxRecorder::ErrorBoxRecorder()
    : m_box(ui::errorBox(), [this](QWidget *parent, const QString &caption, const QString &message) {
        m_shown.push_back({ parent, caption, message });
    })
{
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace test

#pragma once

#include "platform/ui/beep.h"
#include "platform/ui/errorbox.h"
#include "qstringprinting.h"

#include <QScopedValueRollback>
#include <QString>

#include <functional>

#include <vector>

class QWidget;

namespace test {

// Counts the beeps sounded while it lives, instead of sounding them.
class BeepCounter {
public:
    BeepCounter();
    int count() const { return m_count; }

private:
    int m_count = 0;
    QScopedValueRollback<std::function<void()>> m_sound;
};

struct ShownError {
    QWidget *parent;
    QString caption;
    QString message;
};

// Records the error boxes shown while it lives, instead of showing them.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder();
    const std::vector<ShownError> &shown() const { return m_shown; }

private:
    std::vector<ShownError> m_shown;
    QScopedValueRollback<ui::ErrorBox> m_box;
};

// Shows the window and waits until it is the active one, so that the focus
// and the keys reach it as they reach a person's window.
bool showActive(QWidget &window);

} // namespace test

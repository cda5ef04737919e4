#include "platform/ui/typedcharacter.h"

#include <QKeyEvent>

namespace ui {
namespace {

// Enter, Backspace and Escape type control characters whatever Shift does;
// Tab moves the focus and never reaches a key-press event.
QChar editingKeyCharacter(int key, bool control)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(control ? kLineFeed : kEnter);
    case Qt::Key_Backspace:
        return QChar(control ? kDelete : kBackspace);
    case Qt::Key_Escape:
        return QChar(kEscape);
    default:
        return {};
    }
}

} // namespace

QChar typedCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier);
    const int key = event.key();
    if (const QChar editing = editingKeyCharacter(key, control); !editing.isNull())
        return alt ? QChar() : editing;
    if (control && !alt)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(char16_t(key - Qt::Key_A + 1)) : QChar();
    // Ctrl with Alt is AltGr on some keyboards, which types text.
    if (alt && !control)
        return {};
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() ? text.front() : QChar();
}

} // namespace ui

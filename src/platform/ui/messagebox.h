#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// What a message box tells the person: its caption and its icon.
enum class MessageKind {
    Information, // "Informação"
    Warning, // "Aviso"
};

// A modal box over `parent` that tells the person something and offers only
// an OK button.
void showMessage(QWidget *parent, MessageKind kind, const QString &message);

// What shows the box; tests put a recorder in its place.
using MessageBox = std::function<void(QWidget *parent, MessageKind kind, const QString &message)>;
MessageBox &messageBox();

} // namespace ui

/*
 * Shows modal OK-only boxes through a replaceable function object: showMessage always calls
 * whatever messageBox() holds now, which starts as the real QMessageBox and can be swapped for a
 * recorder.
 */
#include "platform/ui/messagebox.h"

#include <QMessageBox>

namespace ui {
namespace {

void showMessageBox(QWidget *parent, MessageKind kind, const QString &message)
{
    const bool warning = kind == MessageKind::Warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information,
        warning ? QStringLiteral("Aviso") : QStringLiteral("Informação"), message, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

MessageBox &messageBox()
{
    static MessageBox box = showMessageBox;
    return box;
}

void showMessage(QWidget *parent, MessageKind kind, const QString &message)
{
    messageBox()(parent, kind, message);
}

} // namespace ui

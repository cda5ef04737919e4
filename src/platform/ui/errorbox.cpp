#include "platform/ui/errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace ui {
namespace {

// Qt falls back to the program's file name when the host set no display
// name; that name means nothing to a person, so the box then says "Erro".
QString errorCaption()
{
    QString title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty() || title == QCoreApplication::applicationName())
        return QStringLiteral("Erro");
    return title;
}

void showCriticalBox(QWidget *parent, const QString &caption, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

ErrorBox &errorBox()
{
    static ErrorBox box = showCriticalBox;
    return box;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    errorBox()(parent, errorCaption(), message);
}

} // namespace ui

/*
 * showInformation() passes the message to the function stored in informationBox(), which by
 * default shows a modal box titled "Informação" with a single OK button.
 */
#include "platform/ui/informationbox.h"

#include <QMessageBox>

namespace ui {
namespace {

void showInformationBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informação"), message, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

InformationBox &informationBox()
{
    static InformationBox box = showInformationBox;
    return box;
}

void showInformation(QWidget *parent, const QString &message)
{
    informationBox()(parent, message);
}

} // namespace ui

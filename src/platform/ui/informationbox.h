#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// A modal box over `parent` that tells the person something and offers only
// an OK button, captioned "Informação".
void showInformation(QWidget *parent, const QString &message);

// What shows the box; tests put a recorder in its place.
using InformationBox = std::function<void(QWidget *parent, const QString &message)>;
InformationBox &informationBox();

} // namespace ui

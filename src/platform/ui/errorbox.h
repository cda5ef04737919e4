#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The library's standard error box: a modal box over `parent` with the
// application's title ("Erro" when the host gave it none) and the message,
// which the person can only acknowledge.
void showErrorBox(QWidget *parent, const QString &message);

// What shows the box; tests put a recorder in its place to see what a person
// would be told.
using ErrorBox = std::function<void(QWidget *parent, const QString &caption, const QString &message)>;
ErrorBox &errorBox();

} // namespace ui

/*
 * Pushes Qt's wait-cursor override for the object's life; nested objects stack their overrides.
 */
#include "platform/ui/waitcursor.h"

#include <QApplication>

namespace ui {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace ui

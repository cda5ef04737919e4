/*
 * Two plain widgets for the designs: Panel fills itself with one colour through its palette, and
 * Bevel paints an etched line on its own bottom two rows.
 */
#include "platform/ui/panel.h"

#include <QPainter>

namespace ui {

Panel::Panel(const QColor &colour, QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    // Without this the Window colour set above is never painted behind the frame.
    setAutoFillBackground(true);
}

Bevel::Bevel(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Linha divisória"));
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom, width() - 1, bottom);
}

} // namespace ui

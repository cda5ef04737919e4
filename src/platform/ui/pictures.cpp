/*
 * Makes command-button icons that are drawn as vector paths rather than loaded from images.
 * picture() wraps a PictureEngine, and Qt calls its paint or pixmap with whatever size and mode it
 * needs. paint centres a square of the smaller side, scales the 16-unit grid into it, picks
 * colours for the mode and hands off to drawPicture, which dispatches to one drawing helper per
 * picture. The helpers draw in grid units and rely on paint's transform and antialiasing.
 */
#include "platform/ui/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {
namespace {

// Pictures are drawn on a 16 × 16 grid, scaled to the size asked for.
constexpr qreal kGrid = 16;

struct Colours {
    QColor outline;
    QColor paper;
    QColor body;
    QColor glass;
    QColor accent;
    QColor wood;
};

// Disabled pictures use one grey for outlines and accents and one light grey for every fill;
// Normal, Active and Selected all share the coloured set.
Colours coloursFor(QIcon::Mode mode)
{
    if (mode == QIcon::Disabled) {
        const QColor grey(0xa0, 0xa0, 0xa0);
        const QColor light(0xe4, 0xe4, 0xe4);
        return { grey, light, light, light, grey, light };
    }
    return { QColor(0x30, 0x30, 0x40), Qt::white, QColor(0xb8, 0xbc, 0xc4), QColor(0xcf, 0xe6, 0xfa),
        QColor(0x00, 0x00, 0x80), QColor(0xb0, 0x70, 0x38) };
}

void drawSheet(QPainter &painter, const Colours &colours, const QRectF &sheet)
{
    // Coordinates ending in .5 put a one-unit pen on pixel centres when the grid maps to 16
    // pixels, which keeps outlines sharp.
    painter.setPen(QPen(colours.outline, 1));
    painter.setBrush(colours.paper);
    painter.drawRect(sheet);
    painter.setPen(QPen(colours.body, 1));
    // Rule lines are drawn every 2 units, from 2.5 below the top, while above the bottom minus 1:
    // the printer's upper sheet (top 1.5, bottom 6.5) gets a single line at y 4, since 6 is not
    // below 5.5.
    for (qreal y = sheet.top() + 2.5; y < sheet.bottom() - 1; y += 2)
        painter.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
}

void drawMagnifier(QPainter &painter, const Colours &colours, QPointF centre, qreal radius)
{
    // The handle starts at 0.7 of the radius along the diagonal, just inside the rim, and is drawn
    // first so the filled glass covers its inner end.
    const QPointF handleStart = centre + QPointF(radius * 0.7, radius * 0.7);
    painter.setPen(QPen(colours.outline, radius * 0.55, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleStart, handleStart + QPointF(radius * 0.9, radius * 0.9));
    painter.setPen(QPen(colours.outline, 1.2));
    painter.setBrush(colours.glass);
    painter.drawEllipse(centre, radius, radius);
}

void drawPrinter(QPainter &painter, const Colours &colours)
{
    drawSheet(painter, colours, QRectF(4.5, 1.5, 7, 5));
    painter.setPen(QPen(colours.outline, 1));
    painter.setBrush(colours.body);
    // The body is drawn after the upper sheet and before the lower one, so the printed sheet
    // overlaps the body's bottom edge.
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    drawSheet(painter, colours, QRectF(4.5, 10.5, 7, 4.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accent);
    painter.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
}

void drawPreview(QPainter &painter, const Colours &colours)
{
    drawSheet(painter, colours, QRectF(1.5, 0.5, 9, 13));
    drawMagnifier(painter, colours, QPointF(9.5, 9), 3.6);
}

void drawSearch(QPainter &painter, const Colours &colours)
{
    drawMagnifier(painter, colours, QPointF(6.5, 6.5), 4.8);
}

void drawExit(QPainter &painter, const Colours &colours)
{
    painter.setPen(QPen(colours.outline, 1));
    painter.setBrush(colours.paper);
    painter.drawRect(QRectF(2.5, 1.5, 8, 13));
    // The door stands open towards the person.
    QPainterPath door;
    door.moveTo(2.5, 1.5);
    door.lineTo(7, 3);
    door.lineTo(7, 15.5);
    door.lineTo(2.5, 14.5);
    door.closeSubpath();
    painter.setBrush(colours.wood);
    painter.drawPath(door);
    painter.setPen(QPen(colours.accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(9, 8), QPointF(15, 8));
    painter.drawPolyline(QPolygonF({ QPointF(12.5, 5.5), QPointF(15, 8), QPointF(12.5, 10.5) }));
}

// An arrowhead pointing left or right, with a bar before it for the first and
// last pages.
void drawPageArrow(QPainter &painter, const Colours &colours, bool forward, bool toTheEnd)
{
    // Backward arrows reuse the forward coordinates mirrored about x 8 (translate by 16, flip x);
    // restore undoes that for later drawing.
    painter.save();
    if (!forward) {
        painter.translate(kGrid, 0);
        painter.scale(-1, 1);
    }
    painter.setPen(QPen(colours.accent, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(colours.accent);
    // With an end bar the tip moves one unit left, so the bar from 12.5 to 14 sits just beyond it.
    const qreal tip = toTheEnd ? 11.5 : 12.5;
    painter.drawPolygon(QPolygonF({ QPointF(tip - 7, 2.5), QPointF(tip, 8), QPointF(tip - 7, 13.5) }));
    if (toTheEnd)
        painter.drawRect(QRectF(12.5, 2.5, 1.5, 11));
    painter.restore();
}

void drawTickBox(QPainter &painter, const Colours &colours, QPointF corner, bool ticked)
{
    painter.setPen(QPen(colours.outline, 1));
    painter.setBrush(colours.paper);
    painter.drawRect(QRectF(corner, QSizeF(7, 7)));
    if (!ticked)
        return;
    painter.setPen(QPen(colours.accent, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({ corner + QPointF(1.5, 3.5), corner + QPointF(3, 5.5), corner + QPointF(6, 1.5) }));
}

// Two boxes of a list, one above the other and shifted right.
void drawTickBoxes(QPainter &painter, const Colours &colours, bool upperTicked, bool lowerTicked)
{
    drawTickBox(painter, colours, QPointF(1.5, 1.5), upperTicked);
    // The lower box starts one unit before the upper one ends, so their corners overlap and the
    // lower box, drawn last, covers the upper box's corner.
    drawTickBox(painter, colours, QPointF(7.5, 7.5), lowerTicked);
}

void drawPicture(QPainter &painter, Picture which, const Colours &colours)
{
    // Every enumerator has a case; a value outside the enum falls through and draws nothing.
    switch (which) {
    case Picture::Printer:
        return drawPrinter(painter, colours);
    case Picture::Preview:
        return drawPreview(painter, colours);
    case Picture::Search:
        return drawSearch(painter, colours);
    case Picture::Exit:
        return drawExit(painter, colours);
    case Picture::FirstPage:
        return drawPageArrow(painter, colours, false, true);
    case Picture::PriorPage:
        return drawPageArrow(painter, colours, false, false);
    case Picture::NextPage:
        return drawPageArrow(painter, colours, true, false);
    case Picture::LastPage:
        return drawPageArrow(painter, colours, true, true);
    case Picture::TickAll:
        return drawTickBoxes(painter, colours, true, true);
    case Picture::ClearAll:
        return drawTickBoxes(painter, colours, false, false);
    case Picture::InvertTicks:
        return drawTickBoxes(painter, colours, true, false);
    }
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Picture which)
        : m_which(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect);
        // For a 24 by 16 rect the side is 16, the origin moves to (4, 0) and the scale is 1, so
        // the picture stays square and centred.
        const qreal side = qMin(area.width(), area.height());
        painter->translate(area.center() - QPointF(side / 2, side / 2));
        painter->scale(side / kGrid, side / kGrid);
        drawPicture(*painter, m_which, coloursFor(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // The transparent fill leaves the area outside the square clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // Qt calls this when it needs its own copy of the engine; the picture is the only state to
    // carry over.
    QIconEngine *clone() const override { return new PictureEngine(m_which); }

private:
    Picture m_which;
};

} // namespace

QIcon picture(Picture which)
{
    return QIcon(new PictureEngine(which));
}

} // namespace ui

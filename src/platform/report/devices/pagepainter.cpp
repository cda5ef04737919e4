/*
 * Paints a page's items in their stored order onto a QPainter. A single ItemPainter visits each
 * item, turning millimetre positions into device units from the given dpi and origin, and point
 * sizes into device units. paintPage saves the painter's state before painting and restores it
 * afterwards, so the pens, brushes, fonts and hints that items set stay inside the call.
 */
#include "platform/report/devices/pagepainter.h"

#include "platform/report/qfont.h"
#include "platform/report/units.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace report {

namespace {

class ItemPainter {
public:
    // Font sizes scale by dpi over the device's own logical dpi. A screen at 96 logical dpi shown
    // at 200% passes 192, which gives a scale of 2.
    ItemPainter(QPainter &painter, double dpi, QPointF origin)
        : m_painter(painter)
        , m_dotsPerMm(dotsPerMillimetre(dpi))
        , m_dotsPerPoint(dpi / kPointsPerInch)
        , m_fontScale(dpi / painter.device()->logicalDpiY())
        , m_origin(origin)
    {
    }

    void operator()(const TextItem &item) const
    {
        useFont(item.font);
        // Without Qt::TextDontClip, drawText clips the text to its box. It takes
        // the alignment and the text flags together as one int.
        const int flags = static_cast<int>(Qt::AlignTop | horizontal(item.alignment)) | Qt::TextSingleLine;
        m_painter.drawText(toDevice(item.box), flags, item.text);
    }

    void operator()(const LineItem &item) const
    {
        // The pen width is the line's weight in points turned into device units.
        m_painter.setPen(QPen(Qt::black, item.weightPt * m_dotsPerPoint, Qt::SolidLine, Qt::SquareCap));
        m_painter.drawLine(toDevice(item.from), toDevice(item.to));
    }

    void operator()(const RectItem &item) const
    {
        const QRectF box = toDevice(item.box);
        // An invalid colour means an outline without a fill.
        if (item.fill.isValid())
            m_painter.fillRect(box, item.fill);
        if (item.outline) {
            // Outlines are always one point wide, whatever the zoom or resolution.
            m_painter.setPen(QPen(Qt::black, m_dotsPerPoint, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(box);
        }
    }

    void operator()(const ImageItem &item) const { m_painter.drawImage(toDevice(item.box), item.image); }

private:
    // Pages repeat few fonts; setting one only when it changes keeps the
    // PDF writer from looking the font up again for every text.
    void useFont(const FontSpec &font) const
    {
        // Text is drawn in the current pen's colour. That pen is set back to black whenever the
        // font changes.
        if (m_font == font)
            return;
        m_painter.setFont(qFontOf(font, m_fontScale));
        m_painter.setPen(QPen(Qt::black));
        m_font = font;
    }

    static Qt::Alignment horizontal(TextAlignment alignment)
    {
        switch (alignment) {
        case TextAlignment::Left:
            return Qt::AlignLeft;
        case TextAlignment::Center:
            return Qt::AlignHCenter;
        case TextAlignment::Right:
            return Qt::AlignRight;
        }
        // Reached only for a value outside the enumeration.
        return Qt::AlignLeft;
    }

    QPointF toDevice(QPointF millimetres) const { return m_origin + millimetres * m_dotsPerMm; }

    QRectF toDevice(const QRectF &millimetres) const
    {
        // Only the corner moves by the origin; the size is only scaled.
        return QRectF(toDevice(millimetres.topLeft()), millimetres.size() * m_dotsPerMm);
    }

    QPainter &m_painter;
    double m_dotsPerMm;
    double m_dotsPerPoint;
    double m_fontScale;
    QPointF m_origin;
    // This is mutable because std::visit calls the const operators. Each paintPage call makes a
    // new painter with no font remembered, so the first text of every page sets its font.
    mutable std::optional<FontSpec> m_font;
};

} // namespace

void paintPage(QPainter &painter, const Page &page, double dpi, QPointF origin)
{
    painter.save();
    // Set after save(), so restore() gives the caller back its own hints.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const ItemPainter itemPainter(painter, dpi, origin);
    for (const PageItem &item : page.items)
        std::visit(itemPainter, item);
    painter.restore();
}

} // namespace report

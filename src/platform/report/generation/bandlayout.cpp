#include "platform/report/generation/bandlayout.h"

#include "platform/report/generation/textmetrics.h"

#include <algorithm>
#include <limits>

namespace report {
namespace {

// Lengths closer than this are the same: positions come from designs
// rounded to thousandths of a millimetre.
constexpr double kTolerance = 0.0005;

// A text that gained lines pushes down what starts below where it ended.
struct Growth {
    double naturalBottom;
    double extra;
};

class BandPlacer {
public:
    BandPlacer(const Band &band, double width, const TextContext &context)
        : m_band(band)
        , m_width(width)
        , m_context(context)
    {
    }

    PlacedBand place(double height, double bottomLimit)
    {
        std::vector<const Element *> elements;
        for (const Element &element : m_band.elements) {
            if (!std::holds_alternative<SubReport>(element.content) && element.box.top < bottomLimit - kTolerance)
                elements.push_back(&element);
        }
        std::stable_sort(elements.begin(), elements.end(),
            [](const Element *a, const Element *b) { return a->box.top < b->box.top; });
        for (const Element *element : elements)
            placeElement(*element);
        m_placed.height = height + shiftAt(height);
        return std::move(m_placed);
    }

private:
    double shiftAt(double top) const
    {
        double shift = 0;
        for (const Growth &growth : m_growths) {
            if (growth.naturalBottom <= top + kTolerance)
                shift += growth.extra;
        }
        return shift;
    }

    void placeElement(const Element &element)
    {
        const double top = element.box.top + shiftAt(element.box.top);
        const QRectF box(element.box.left, top, element.box.width, element.box.height);
        if (const std::optional<QString> text = elementText(element, m_context)) {
            placeText(element, *text, box);
            return;
        }
        if (const auto *shape = std::get_if<Shape>(&element.content)) {
            add(RectItem { box, shape->fill, shape->outline });
        } else if (const auto *line = std::get_if<Line>(&element.content)) {
            add(LineItem { box.topLeft(), box.topRight(), line->weightPt });
        } else if (const auto *image = std::get_if<Image>(&element.content)) {
            if (image->visible && !image->picture.isNull())
                add(ImageItem { box, image->picture });
        }
    }

    // The item is built in its place in the list rather than moved there as
    // a whole variant: moving a variant made on the spot has GCC's optimiser
    // warn that the strings of the alternatives it does not hold may be
    // uninitialised.
    template <typename Item> void add(Item item)
    {
        m_placed.items.emplace_back(std::in_place_type<Item>, std::move(item));
    }

    void placeText(const Element &element, const QString &text, const QRectF &box)
    {
        if (text.isEmpty())
            return;
        const double lineHeight = TextMetrics::lineHeight(element.font);
        const double boxHeight = box.height() > 0 ? box.height() : lineHeight;
        const bool autoWidth = element.box.width <= 0;
        const QStringList lines = autoWidth && m_band.grows
            ? TextMetrics::wrap(text, element.font, m_width - element.box.left)
            : QStringList { text };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF lineBox(box.left(), box.top() + i * lineHeight, box.width(), boxHeight);
            add(fittedText(element, lines[i], lineBox));
        }
        if (lines.size() > 1)
            m_growths.push_back({ element.box.top + boxHeight, (lines.size() - 1) * lineHeight });
    }

    // The page shows what fits in the box: an auto-width text takes the width
    // it needs; a right-aligned one (every number of the report) grows to
    // the left rather than lose digits; a caption, fixed by the design, is
    // written whole, its box widened about its alignment; only a data text
    // of another alignment is cut where its box ends, so that it never runs
    // into the next column.
    static TextItem fittedText(const Element &element, const QString &text, QRectF box)
    {
        const double needed = TextMetrics::width(text, element.font);
        TextItem whole { widened(box, needed, element), text, element.font, element.alignment };
        if (element.box.width <= 0 || needed <= box.width() || element.alignment == TextAlignment::Right
            || std::holds_alternative<Label>(element.content))
            return whole;
        return { box, TextMetrics::fittingPrefix(text, element.font, box.width()), element.font, element.alignment };
    }

    static QRectF widened(QRectF box, double needed, const Element &element)
    {
        if (element.box.width <= 0) {
            box.setWidth(needed);
            return box;
        }
        const double extra = std::max(0.0, needed - box.width());
        switch (element.alignment) {
        case TextAlignment::Left:
            box.setRight(box.right() + extra);
            break;
        case TextAlignment::Center:
            box.adjust(-extra / 2, 0, extra / 2, 0);
            break;
        case TextAlignment::Right:
            box.setLeft(box.left() - extra);
            break;
        }
        return box;
    }

    const Band &m_band;
    double m_width;
    const TextContext &m_context;
    std::vector<Growth> m_growths;
    PlacedBand m_placed;
};

} // namespace

PlacedBand placeBand(const Band &band, double width, const TextContext &context)
{
    return BandPlacer(band, width, context).place(band.height, std::numeric_limits<double>::infinity());
}

PlacedBand placeBandAbove(const Band &band, double bottom, double width, const TextContext &context)
{
    return BandPlacer(band, width, context).place(bottom, bottom);
}

void translate(std::vector<PageItem> &items, QPointF offset)
{
    for (PageItem &item : items) {
        std::visit(
            [offset](auto &placed) {
                if constexpr (std::is_same_v<std::decay_t<decltype(placed)>, LineItem>) {
                    placed.from += offset;
                    placed.to += offset;
                } else {
                    placed.box.translate(offset);
                }
            },
            item);
    }
}

} // namespace report

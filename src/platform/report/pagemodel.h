#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <variant>
#include <vector>

namespace report {

// Every length of the page model is in millimetres, measured from the
// top-left corner of the paper; devices scale it to their own resolution.

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

enum class TextAlignment { Left, Center, Right };

// One line of text inside its box, vertically at the top of the box. Text
// wider than the box is clipped to it.
struct TextItem {
    QRectF box;
    QString text;
    FontSpec font;
    TextAlignment alignment = TextAlignment::Left;

    friend bool operator==(const TextItem &, const TextItem &) = default;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double weightPt = 1; // pen width in points

    friend bool operator==(const LineItem &, const LineItem &) = default;
};

struct RectItem {
    QRectF box;
    QColor fill;
    bool outline = false;

    friend bool operator==(const RectItem &, const RectItem &) = default;
};

// A picture stretched to fill its box.
struct ImageItem {
    QRectF box;
    QImage image;

    friend bool operator==(const ImageItem &, const ImageItem &) = default;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct Page {
    int number = 0; // from 1
    QSizeF paper; // width and height
    std::vector<PageItem> items;

    friend bool operator==(const Page &, const Page &) = default;
};

} // namespace report

/*
 * Paints pages with paintPage onto white in-memory images and measures the result in pixels. Text
 * must land inside its millimetre box, at its alignment and at its physical size, whatever the
 * image's own resolution. Rectangles, lines and stretched images must appear at the expected
 * spots. whitePaper makes the canvas, painted runs one page onto it, and inkBounds finds where the
 * dark pixels ended up.
 */
#include "platform/report/devices/pagepainter.h"

#include "testpages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace report {
namespace {

constexpr double mmPerInch = 25.4;

QImage whitePaper(QSize size, double dpi)
{
    QImage image(size, QImage::Format_RGB32);
    // Dots per metre from dpi: 254 / 25.4 * 1000 = 10000, so ten pixels to the millimetre.
    image.setDotsPerMeterX(qRound(dpi / mmPerInch * 1000));
    image.setDotsPerMeterY(qRound(dpi / mmPerInch * 1000));
    image.fill(Qt::white);
    return image;
}

QImage painted(const Page &page, QImage image, double dpi, QPointF origin)
{
    QPainter painter(&image);
    paintPage(painter, page, dpi, origin);
    // Ends the painter before the image is returned, so painting has finished when the copy
    // leaves.
    painter.end();
    return image;
}

// The smallest rectangle holding every dark pixel.
QRect inkBounds(const QImage &image)
{
    // Starts empty and grows by uniting each dark pixel; a blank image leaves it empty, which the
    // text test asserts against. Pixels lighter than mid-grey, such as faint antialiasing, are not
    // counted.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

struct TextCase {
    const char *name;
    TextAlignment alignment;
    const char *text;
    double deviceDpi; // the image's own resolution
    double dpi; // the resolution the page is painted at (a zoom when larger)
    QPointF origin;
};

// The zoomed case paints a 96-dpi image at 192 dpi with an offset, so positions and size must
// follow the dpi argument and the origin, not the image's resolution; the long case passes only if
// the text beyond the 40 mm box is clipped.
const TextCase textCases[] = {
    { "left", TextAlignment::Left, "Descrição", 254, 254, {} },
    { "center", TextAlignment::Center, "Descrição", 254, 254, {} },
    { "right", TextAlignment::Right, "Descrição", 254, 254, {} },
    { "right zoomed with offset", TextAlignment::Right, "Descrição", 96, 192, { 40, 25 } },
    { "too long is clipped", TextAlignment::Left, "Descrição da peça desossada com um texto bem mais largo que a caixa",
        254, 254, {} },
};

class TextPaintingTest : public ::testing::TestWithParam<TextCase> { };

// A 10-point text in a 40 mm box at (10 mm, 10 mm): its ink stays in the box,
// starts near the box's top, lines up with the alignment and is about as tall
// as a 10-point "Dç" on paper.
TEST_P(TextPaintingTest, LandsInItsBoxAtItsPhysicalSize)
{
    const TextCase &c = GetParam();
    const QRectF boxMm(10, 10, 40, 8);
    Page page { 1, test::a4Portrait, { TextItem { boxMm, QString::fromUtf8(c.text), FontSpec {}, c.alignment } } };
    // Pixels per millimetre at the painting dpi: 10 at 254, about 7.56 at 192.
    const double perMm = c.dpi / mmPerInch;
    const QImage image = painted(page, whitePaper(QSize(600, 300), c.deviceDpi), c.dpi, c.origin);

    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // The box in pixels: 40 by 8 mm at (10, 10) becomes (100, 100, 400, 80) at 254 dpi, shifted by
    // the origin when one is given.
    const QRectF box(c.origin + boxMm.topLeft() * perMm, boxMm.size() * perMm);
    // Holds pixels, not millimetres; one is added because QRect's right and bottom are the last
    // pixel, not one past it.
    const QRectF inkMm(QPointF(ink.left(), ink.top()), QPointF(ink.right() + 1, ink.bottom() + 1));
    // One pixel of slack on each side for antialiased edges.
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(inkMm)) << "ink outside the box";
    EXPECT_LT((inkMm.top() - box.top()) / perMm, 1.5) << "text not at the top of its box";
    const double heightMm = inkMm.height() / perMm;
    // Ten points is 10/72 inch, about 3.5 mm; the range allows for how far a capital and a cedilla
    // actually reach.
    EXPECT_GT(heightMm, 2.5);
    EXPECT_LT(heightMm, 4.0);
    switch (c.alignment) {
    case TextAlignment::Left:
        // Half a millimetre of tolerance, converted to pixels.
        EXPECT_NEAR(inkMm.left(), box.left(), 0.5 * perMm);
        break;
    case TextAlignment::Center:
        EXPECT_NEAR(inkMm.center().x(), box.center().x(), 0.5 * perMm);
        break;
    case TextAlignment::Right:
        EXPECT_NEAR(inkMm.right(), box.right(), 0.5 * perMm);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPaintingTest, ::testing::ValuesIn(textCases), [](const auto &info) {
    // gtest accepts only letters, digits and underscores in parameter names, so spaces become
    // underscores.
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(PagePainter, FillsOutlinesDrawsLinesAndStretchesImages)
{
    // A 2 by 2 image with a distinct pure colour in each pixel, so each quarter of the stretched
    // result can be told apart.
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 0));
    Page page { 1, test::a4Portrait, {} };
    page.items.push_back(RectItem { QRectF(10, 10, 20, 10), QColor(238, 238, 238), false });
    page.items.push_back(RectItem { QRectF(40, 10, 20, 10), QColor(238, 238, 238), true });
    page.items.push_back(LineItem { QPointF(10, 30), QPointF(60, 30), 2 });
    page.items.push_back(ImageItem { QRectF(10, 40, 40, 10), quarters });

    // 254 dpi: ten pixels to the millimetre.
    const QImage image = painted(page, whitePaper(QSize(700, 600), 254), 254, {});
    // Samples a point given in millimetres, at ten pixels each.
    const auto at = [&](double xMm, double yMm) { return QColor(image.pixel(qRound(xMm * 10), qRound(yMm * 10))); };

    EXPECT_EQ(at(20, 15), QColor(238, 238, 238));
    // Two pixels inside the left edge of the first rectangle: still fill colour, since that
    // rectangle asked for no outline.
    EXPECT_EQ(at(10.2, 15), QColor(238, 238, 238)) << "outline drawn where none was asked";
    EXPECT_EQ(at(50, 15), QColor(238, 238, 238));
    // Exactly on the left edge of the outlined rectangle, where the black outline is.
    EXPECT_EQ(at(40, 15), QColor(Qt::black)) << "no outline";
    // A 2-point line is 0.7 mm wide.
    EXPECT_EQ(at(35, 30), QColor(Qt::black));
    EXPECT_EQ(at(35, 29.5), QColor(Qt::white));
    EXPECT_EQ(at(35, 30.5), QColor(Qt::white));
    // Smooth scaling leaves the middle of each quarter within a few units.
    const auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) <= 4 && std::abs(actual.green() - expected.green()) <= 4
            && std::abs(actual.blue() - expected.blue()) <= 4;
    };
    // The image is stretched over x 10 to 50 and y 40 to 50 mm, so each source pixel covers 20 by
    // 5 mm and these points are the centres of the four quarters.
    EXPECT_TRUE(near(at(20, 42.5), QColor(255, 0, 0))) << qPrintable(at(20, 42.5).name());
    EXPECT_TRUE(near(at(40, 42.5), QColor(0, 255, 0))) << qPrintable(at(40, 42.5).name());
    EXPECT_TRUE(near(at(20, 47.5), QColor(0, 0, 255))) << qPrintable(at(20, 47.5).name());
    EXPECT_TRUE(near(at(40, 47.5), QColor(255, 255, 0))) << qPrintable(at(40, 47.5).name());
}

} // namespace
} // namespace report

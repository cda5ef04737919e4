/*
 * Builds the shared data of the device tests: a small partly transparent image, two A4 pages that
 * use every item kind, and a helper that runs an external tool and returns what it printed.
 */
#include "testpages.h"

#include <QProcess>

namespace report::test {

QImage sampleImage()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    // Column 0 is fully transparent; red, green and blue vary with x, with y and with their
    // product.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 50, 200 - x * y, x == 0 ? 0 : 255));
    return image;
}

std::vector<Page> samplePages()
{
    Page first { 1, a4Portrait, {} };
    // Bold 14 pt and centred, spanning 10 to 200 mm, the A4 width less 10 mm on each side.
    first.items.push_back(TextItem { QRectF(10, 10, 190, 8), QStringLiteral("Síntese da Desossa — Rastreabilidade"),
        FontSpec { QStringLiteral("Arial"), 14, true, false }, TextAlignment::Center });
    first.items.push_back(
        TextItem { QRectF(10, 20, 60, 5), QStringLiteral("Descrição"), FontSpec {}, TextAlignment::Left });
    // Italic 9 pt and right-aligned, so its last word ends at 140 + 60 = 200 mm.
    first.items.push_back(TextItem { QRectF(140, 20, 60, 5), QStringLiteral("Peças: 1.234,50 kg"),
        FontSpec { QStringLiteral("Arial"), 9, false, true }, TextAlignment::Right });
    first.items.push_back(RectItem { QRectF(10, 30, 190, 6), QColor(238, 238, 238), false });
    first.items.push_back(RectItem { QRectF(10, 40, 190, 6), QColor(238, 238, 238), true });
    first.items.push_back(LineItem { QPointF(10, 50), QPointF(200, 50), 0.5 });
    first.items.push_back(LineItem { QPointF(10, 55), QPointF(200, 55), 2 });
    first.items.push_back(ImageItem { QRectF(10, 60, 35, 25), sampleImage() });

    Page second { 2, a4Portrait, {} };
    // The second page holds only a footer line at 280 mm.
    second.items.push_back(
        TextItem { QRectF(10, 280, 190, 5), QStringLiteral("Página 2 de 2"), FontSpec {}, TextAlignment::Right });
    return { first, second };
}

QString runPoppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A thirty-second limit; a timeout, a crash or a non-zero exit each give an empty string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace report::test

#include "platform/ui/design.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {
namespace {

constexpr qreal kDesignDotsPerInch = 96;

qreal designScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / kDesignDotsPerInch : 1;
}

} // namespace

int fromDesign(int pixels)
{
    return qRound(pixels * designScale());
}

QSize fromDesign(QSize size)
{
    return { fromDesign(size.width()), fromDesign(size.height()) };
}

QRect fromDesign(QRect rect)
{
    return { fromDesign(rect.x()), fromDesign(rect.y()), fromDesign(rect.width()), fromDesign(rect.height()) };
}

QFont designFont(int points, QFont::Weight weight)
{
    QFont font;
    // Windows has the first two; Liberation Sans is the Arial-metric face the
    // setup installs elsewhere.
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("Arial") });
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

} // namespace ui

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
    // setup installs elsewhere. The names are copied to the heap: Qt's font
    // cache outlives the library, and a literal's text would go with it when
    // the host unloads the library.
    font.setFamilies({ QString::fromLatin1("MS Sans Serif"), QString::fromLatin1("Microsoft Sans Serif"),
        QString::fromLatin1("Liberation Sans"), QString::fromLatin1("Arial") });
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

} // namespace ui

#include "platform/report/generation/textmetrics.h"

#include "platform/report/qfont.h"
#include "platform/report/units.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <memory>

namespace report {

// Found by QHash through the key's namespace.
size_t qHash(const FontSpec &font, size_t seed = 0);
size_t qHash(const FontSpec &font, size_t seed)
{
    return qHashMulti(seed, font.family, font.pointSize, font.bold, font.italic);
}

namespace {

const QImage &referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(dotsPerMillimetre(kReferenceDpi) * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// A report writes the same captions, codes and descriptions on every page;
// shaping each text once per font keeps measuring off the generation's
// path. The widths are forgotten when there are many, so that a long-lived
// process does not keep every text it ever measured.
struct FontMeasures {
    explicit FontMeasures(const FontSpec &font)
        : metrics(qFontOf(font), &referenceDevice())
    {
    }

    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

constexpr qsizetype kWidthsKept = 100000;

FontMeasures &measuresOf(const FontSpec &font)
{
    static QHash<FontSpec, std::shared_ptr<FontMeasures>> cache;
    std::shared_ptr<FontMeasures> &measures = cache[font];
    if (!measures)
        measures = std::make_shared<FontMeasures>(font);
    return *measures;
}

double toMillimetres(double dots)
{
    return dots * kMillimetresPerInch / kReferenceDpi;
}

} // namespace

double TextMetrics::width(const QString &text, const FontSpec &font)
{
    FontMeasures &measures = measuresOf(font);
    const auto known = measures.widths.constFind(text);
    if (known != measures.widths.constEnd())
        return *known;
    if (measures.widths.size() >= kWidthsKept)
        measures.widths.clear();
    const double width = toMillimetres(measures.metrics.horizontalAdvance(text));
    measures.widths.insert(text, width);
    return width;
}

double TextMetrics::lineHeight(const FontSpec &font)
{
    return toMillimetres(measuresOf(font).metrics.height());
}

QString TextMetrics::fittingPrefix(const QString &text, const FontSpec &font, double maxWidth)
{
    // Widths grow with length, so the longest fitting beginning is found by
    // halving.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        if (width(text.first(middle), font) <= maxWidth)
            fitting = middle;
        else
            tooLong = middle;
    }
    return text.first(fitting);
}

QStringList TextMetrics::wrap(const QString &text, const FontSpec &font, double maxWidth)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &candidate) { return width(candidate, font) <= maxWidth; };
    for (QString word : text.split(QLatin1Char(' '))) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined) || (line.isEmpty() && word.isEmpty())) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        while (!fits(word)) {
            // At least one character per line, however narrow the room.
            const qsizetype length = std::max<qsizetype>(1, fittingPrefix(word, font, maxWidth).size());
            lines << word.first(length);
            word = word.mid(length);
        }
        line = word;
    }
    lines << line;
    return lines;
}

} // namespace report

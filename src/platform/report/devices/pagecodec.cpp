#include "platform/report/devices/pagecodec.h"

#include "platform/report/reporterror.h"
#include "platform/report/units.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>

#include <cmath>
#include <new>

namespace report {

namespace {

// Stored kinds of item; the numbers are part of the file format.
enum class ItemKind : quint8 { Text = 1, Line = 2, Rect = 3, Image = 4 };

QByteArray encodeImage(const QImage &image)
{
    QByteArray png;
    if (image.isNull())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw ReportError(QStringLiteral("Não foi possível converter uma imagem do relatório em PNG."));
    return png;
}

// Colours are written field by field in the layout of QColor's own stream
// operator (kind, alpha, red, green, blue, padding), so that files written
// with it read as before, and read back the same way: QColor's reader stores
// whatever kind byte it finds, and a value outside its enumeration is
// undefined behaviour in every later use.
constexpr qint8 kInvalidColour = 0;
constexpr qint8 kRgbColour = 1;

void writeColour(QDataStream &stream, const QColor &colour)
{
    const QRgba64 rgba = colour.rgba64();
    stream << (colour.isValid() ? kRgbColour : kInvalidColour) << rgba.alpha() << rgba.red() << rgba.green()
           << rgba.blue() << quint16(0);
}

std::optional<QColor> readColour(QDataStream &stream)
{
    qint8 kind = 0;
    quint16 alpha = 0;
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
    quint16 padding = 0;
    stream >> kind >> alpha >> red >> green >> blue >> padding;
    if (padding != 0)
        return std::nullopt;
    if (kind == kInvalidColour)
        return QColor();
    if (kind == kRgbColour)
        return QColor::fromRgba64(red, green, blue, alpha);
    return std::nullopt;
}

class ItemWriter {
public:
    explicit ItemWriter(QDataStream &stream)
        : m_stream(stream)
    {
    }

    void operator()(const TextItem &item) const
    {
        m_stream << quint8(ItemKind::Text) << item.box << item.text << item.font.family << item.font.pointSize
                 << item.font.bold << item.font.italic << quint8(item.alignment);
    }

    void operator()(const LineItem &item) const
    {
        m_stream << quint8(ItemKind::Line) << item.from << item.to << item.weightPt;
    }

    void operator()(const RectItem &item) const
    {
        m_stream << quint8(ItemKind::Rect) << item.box;
        writeColour(m_stream, item.fill);
        m_stream << item.outline;
    }

    void operator()(const ImageItem &item) const
    {
        m_stream << quint8(ItemKind::Image) << item.box << encodeImage(item.image) << quint32(item.image.format());
    }

private:
    QDataStream &m_stream;
};

std::optional<TextAlignment> toAlignment(quint8 stored)
{
    switch (stored) {
    case quint8(TextAlignment::Left):
    case quint8(TextAlignment::Center):
    case quint8(TextAlignment::Right):
        return TextAlignment(stored);
    }
    return std::nullopt;
}

// Limits on the values a page hands to Qt. Anything past them comes from a
// damaged or forged file, never from the report engine.
//
// Lengths, in millimetres. Captions are written whole, so a page header
// listing thousands of chosen orders has a box metres wide; 100 m is past
// any of them, and at 1,200 dpi (4.7 million dots) still far inside the
// 32-bit fixed-point range that Qt paints in.
constexpr double kMaxLengthMm = 100000;
// Paper sides: the largest page a PDF holds is 200 inches (14,400 points).
constexpr double kMaxPaperMm = 200 * kMillimetresPerInch;
// Font sizes and pen widths, in points: the report's are 0.5 to 20; 1,000
// points is a letter 35 cm tall.
constexpr double kMaxPoints = 1000;

bool isLength(double value)
{
    return std::isfinite(value) && std::abs(value) <= kMaxLengthMm;
}

bool isPlaced(const QPointF &point)
{
    return isLength(point.x()) && isLength(point.y());
}

bool isPlaced(const QRectF &box)
{
    return isPlaced(box.topLeft()) && isLength(box.width()) && isLength(box.height());
}

bool isPaper(const QSizeF &paper)
{
    const auto isSide = [](double side) { return std::isfinite(side) && side > 0 && side <= kMaxPaperMm; };
    return isSide(paper.width()) && isSide(paper.height());
}

bool isPoints(double value)
{
    return std::isfinite(value) && value >= 0 && value <= kMaxPoints;
}

// Each reader returns nothing when the stream ran short or held a value no
// writer produces; the caller checks the stream's status once at the end.
std::optional<PageItem> readText(QDataStream &stream)
{
    TextItem item;
    quint8 alignment = 0;
    stream >> item.box >> item.text >> item.font.family >> item.font.pointSize >> item.font.bold >> item.font.italic
        >> alignment;
    const std::optional<TextAlignment> known = toAlignment(alignment);
    if (!known || !isPlaced(item.box) || !isPoints(item.font.pointSize) || item.font.pointSize == 0)
        return std::nullopt;
    item.alignment = *known;
    return item;
}

std::optional<PageItem> readLine(QDataStream &stream)
{
    LineItem item;
    stream >> item.from >> item.to >> item.weightPt;
    if (!isPlaced(item.from) || !isPlaced(item.to) || !isPoints(item.weightPt))
        return std::nullopt;
    return item;
}

std::optional<PageItem> readRect(QDataStream &stream)
{
    RectItem item;
    stream >> item.box;
    const std::optional<QColor> fill = readColour(stream);
    stream >> item.outline;
    if (!fill || !isPlaced(item.box))
        return std::nullopt;
    item.fill = *fill;
    return item;
}

std::optional<PageItem> readImage(QDataStream &stream, PictureDecoder &pictures)
{
    ImageItem item;
    QByteArray png;
    quint32 format = 0;
    stream >> item.box >> png >> format;
    if (stream.status() != QDataStream::Ok || !isPlaced(item.box))
        return std::nullopt;
    std::optional<QImage> image = pictures.decode(png, format);
    if (!image)
        return std::nullopt;
    item.image = std::move(*image);
    return item;
}

std::optional<PageItem> readItem(QDataStream &stream, PictureDecoder &pictures)
{
    quint8 kind = 0;
    stream >> kind;
    switch (ItemKind(kind)) {
    case ItemKind::Text:
        return readText(stream);
    case ItemKind::Line:
        return readLine(stream);
    case ItemKind::Rect:
        return readRect(stream);
    case ItemKind::Image:
        return readImage(stream, pictures);
    }
    return std::nullopt;
}

// The bytes QImage holds for a picture: whole 32-bit words per line.
qint64 imageBytes(QSize size, QImage::Format format)
{
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (size.width() * bitsPerPixel + 31) / 32 * 4;
    return bytesPerLine * size.height();
}

// Qt fails alike on damaged bytes and on memory it could not have; a picture
// that could not be allocated must not pass for a damaged one, nor the
// other way round.
QImage unlessOutOfMemory(QSize size, QImage::Format format)
{
    if (QImage(size, format).isNull())
        throw std::bad_alloc();
    return QImage();
}

} // namespace

QByteArray encodePage(const Page &page)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kArchiveStreamVersion);
    stream << qint32(page.number) << page.paper << quint32(page.items.size());
    const ItemWriter writer(stream);
    for (const PageItem &item : page.items)
        std::visit(writer, item);
    return bytes;
}

std::optional<QImage> PictureDecoder::decode(const QByteArray &png, quint32 format)
{
    if (png.isEmpty())
        return format == QImage::Format_Invalid ? std::optional(QImage()) : std::nullopt;
    if (format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        return std::nullopt;
    const QPair<QByteArray, quint32> key(png, format);
    if (const auto decoded = m_decoded.constFind(key); decoded != m_decoded.constEnd())
        return decoded.value();
    QImage image = decodeNew(png, QImage::Format(format));
    if (image.isNull())
        return std::nullopt;
    m_decoded.insert(key, image);
    return image;
}

QImage PictureDecoder::decodeNew(const QByteArray &png, QImage::Format format)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(int(kMaxDecodedMegabytes));
    const QSize size = reader.size();
    if (size.isEmpty())
        return QImage();
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        throw PictureRefused(PictureRefused::Reason::TooLarge, size);
    // The PNG is decoded in a format of its own and then converted; both
    // count, as both are allocated. A format the header does not tell is
    // taken at the widest a PNG decodes to.
    const QImage::Format decodedFormat
        = reader.imageFormat() == QImage::Format_Invalid ? QImage::Format_RGBA64 : reader.imageFormat();
    const qint64 bytes = imageBytes(size, decodedFormat) + (decodedFormat == format ? 0 : imageBytes(size, format));
    if (bytes > kMaxDecodedBytes - m_decodedBytes)
        throw PictureRefused(PictureRefused::Reason::OverBudget, size);
    QImage image;
    if (!reader.read(&image))
        return unlessOutOfMemory(size, decodedFormat);
    if (image.size() != size)
        return QImage();
    image.convertTo(format);
    if (image.isNull() || image.format() != format)
        return unlessOutOfMemory(size, format);
    m_decodedBytes += bytes;
    return image;
}

std::optional<Page> decodePage(const QByteArray &bytes, PictureDecoder &pictures)
{
    QDataStream stream(bytes);
    stream.setVersion(kArchiveStreamVersion);
    Page page;
    qint32 number = 0;
    quint32 itemCount = 0;
    stream >> number >> page.paper >> itemCount;
    if (number < 1 || !isPaper(page.paper))
        return std::nullopt;
    page.number = number;
    // The count is not trusted for a reservation: a damaged one would ask for
    // any amount of memory.
    for (quint32 i = 0; i < itemCount && stream.status() == QDataStream::Ok; ++i) {
        std::optional<PageItem> item = readItem(stream, pictures);
        if (!item)
            return std::nullopt;
        page.items.push_back(std::move(*item));
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return page;
}

} // namespace report

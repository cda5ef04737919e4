#include "platform/report/devices/pagecodec.h"

#include "platform/report/reporterror.h"

#include <QBuffer>
#include <QDataStream>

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
        m_stream << quint8(ItemKind::Rect) << item.box << item.fill << item.outline;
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

std::optional<QImage> decodeImage(const QByteArray &png, quint32 format)
{
    if (png.isEmpty())
        return format == QImage::Format_Invalid ? std::optional(QImage()) : std::nullopt;
    if (format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return std::nullopt;
    image.convertTo(QImage::Format(format));
    return image;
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
    if (!known)
        return std::nullopt;
    item.alignment = *known;
    return item;
}

std::optional<PageItem> readLine(QDataStream &stream)
{
    LineItem item;
    stream >> item.from >> item.to >> item.weightPt;
    return item;
}

std::optional<PageItem> readRect(QDataStream &stream)
{
    RectItem item;
    stream >> item.box >> item.fill >> item.outline;
    return item;
}

std::optional<PageItem> readImage(QDataStream &stream)
{
    ImageItem item;
    QByteArray png;
    quint32 format = 0;
    stream >> item.box >> png >> format;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    std::optional<QImage> image = decodeImage(png, format);
    if (!image)
        return std::nullopt;
    item.image = std::move(*image);
    return item;
}

std::optional<PageItem> readItem(QDataStream &stream)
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
        return readImage(stream);
    }
    return std::nullopt;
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

std::optional<Page> decodePage(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(kArchiveStreamVersion);
    Page page;
    qint32 number = 0;
    quint32 itemCount = 0;
    stream >> number >> page.paper >> itemCount;
    page.number = number;
    // The count is not trusted for a reservation: a damaged one would ask for
    // any amount of memory.
    for (quint32 i = 0; i < itemCount && stream.status() == QDataStream::Ok; ++i) {
        std::optional<PageItem> item = readItem(stream);
        if (!item)
            return std::nullopt;
        page.items.push_back(std::move(*item));
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return page;
}

} // namespace report

// Reads each input as a page archive and paints the pages it gives on a
// small picture, as the PDF writer would at 1,200 dpi. An input that starts
// with the archive's magic is a whole file; any other is taken as the bytes of
// one page and framed as a valid one-page archive (its record's checksum
// included), so that mutations reach the page decoder rather than stopping at
// the checksum.

#include "qtmessages.h"

#include "platform/report/devices/archive.h"
#include "platform/report/devices/pagecodec.h"
#include "platform/report/devices/pagepainter.h"
#include "platform/report/reporterror.h"
#include "platform/report/units.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>

namespace {

const QByteArray kMagic("SDPG");

QByteArray asOnePageArchive(const QByteArray &pageBytes)
{
    QByteArray archive;
    QDataStream stream(&archive, QIODevice::WriteOnly);
    stream.setVersion(report::kArchiveStreamVersion);
    constexpr quint16 formatVersion = 1;
    constexpr quint8 pageRecord = 1;
    constexpr quint8 endRecord = 2;
    stream.writeRawData(kMagic.constData(), int(kMagic.size()));
    stream << formatVersion << pageRecord << pageBytes << qChecksum(pageBytes) << endRecord << quint32(1);
    return archive;
}

void paint(const std::vector<report::Page> &pages)
{
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (const report::Page &page : pages) {
        QPainter painter(&picture);
        report::paintPage(painter, page, report::kReferenceDpi);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts and painting need the application object for the whole run.
    silenceQtMessages();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!bytes.startsWith(kMagic))
        bytes = asOnePageArchive(bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        paint(report::readArchive(buffer, QStringLiteral("fuzz.raf")));
    } catch (const report::ReportError &) {
    }
    return 0;
}

/*
 * Checks the report archive: pages written through ArchiveDevice must come back equal from
 * readArchive. Damaged, forged or oversized input must instead be refused, with a message naming
 * the file, as no page, or as a PictureRefused. Bad-archive cases start from the bytes of a good
 * archive and alter them, while forged-page cases encode a single page with encodePage and decode
 * it with decodePage. Picture cases share one PictureDecoder across pages, so its memory limit
 * spans the whole archive.
 */
#include "platform/report/devices/archive.h"
#include "platform/report/devices/pagecodec.h"
#include "platform/report/reporterror.h"

#include "testpages.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace report {
namespace {

// Returns the whole file; when the file cannot be opened it records a test failure and returns an
// empty array.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Writes the pages as one report run: begin with a title, one page call per page, then end, after
// which the archive is complete under its name.
void writeArchive(const QString &fileName, const std::vector<Page> &pages)
{
    ArchiveDevice device(fileName);
    device.begin(QStringLiteral("Síntese da Desossa"));
    for (const Page &page : pages)
        device.page(page);
    device.end();
}

// Returns the text of the ReportError that action throws, or a marker string when none is thrown,
// so a missing error shows up as a message mismatch.
std::string messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ReportError &error) {
        return error.what();
    }
    return "(no ReportError)";
}

TEST(Archive, ReadsBackThePagesItWrote)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("relatório.sdp"));
    const std::vector<Page> pages = test::samplePages();

    writeArchive(fileName, pages);

    EXPECT_EQ(readArchive(fileName), pages);
    // Writing must leave only the archive in the folder, its accented name kept.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("relatório.sdp") });
}

TEST(Archive, KeepsImagesInTheirPixelFormat)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("imagens.sdp"));
    Page page { 1, test::a4Portrait, {} };
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
             QImage::Format_Mono, QImage::Format_RGB888 })
        page.items.push_back(ImageItem { QRectF(0, 0, 10, 10), test::sampleImage().convertToFormat(format) });
    // Five pixel formats and a null image must all round-trip unchanged.
    page.items.push_back(ImageItem { QRectF(0, 0, 10, 10), QImage() });

    writeArchive(fileName, { page });

    EXPECT_EQ(readArchive(fileName), std::vector<Page> { page });
}

TEST(Archive, WithoutPagesReadsBackEmpty)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("vazio.sdp"));
    writeArchive(fileName, {});
    EXPECT_TRUE(readArchive(fileName).empty());
}

// Each case makes a damaged file from a good archive of the sample pages;
// nothing means the file is not there at all.
struct BadArchive {
    const char *name;
    std::function<std::optional<QByteArray>(const QByteArray &good)> make;
    const char *message; // %1 is the file name
};

// Writes the 32-bit value and then the version as QDataStream does, big-endian by default. Version
// 2 gives the 'newer' case, and version 1 alone gives the 'header only' case.
QByteArray withVersion(quint16 version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(0x53445047) << version;
    return bytes;
}

// Cases run from no file and non-archive content, through a newer format, to a good archive that
// is cut at several points, altered in one byte, given a wrong page count or extended by one byte.
// Every damage past the header gets the same incomplete-or-corrupt message.
const BadArchive badArchives[] = {
    { "missing", [](const QByteArray &) { return std::nullopt; }, "O arquivo '%1' não existe." },
    { "empty", [](const QByteArray &) { return QByteArray(); },
        "O arquivo '%1' não é um arquivo de páginas de relatório. Escolha um arquivo gravado pelo relatório (formato "
        "de arquivo de páginas)." },
    { "text", [](const QByteArray &) { return QByteArray("Linha;Quantidade\n1;2\n"); },
        "O arquivo '%1' não é um arquivo de páginas de relatório. Escolha um arquivo gravado pelo relatório (formato "
        "de arquivo de páginas)." },
    { "newer", [](const QByteArray &) { return withVersion(2) + QByteArray(40, 'x'); },
        "O arquivo '%1' foi gravado por uma versão mais nova do programa (formato 2; esta versão lê até o formato 1). "
        "Atualize o programa para abri-lo." },
    { "header only", [](const QByteArray &) { return withVersion(1); },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "cut inside a page", [](const QByteArray &good) { return good.first(good.size() / 2); },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "cut before the end record", [](const QByteArray &good) { return good.first(good.size() - 5); },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "cut inside the page count", [](const QByteArray &good) { return good.first(good.size() - 1); },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "changed byte",
        [](const QByteArray &good) {
            QByteArray bytes = good;
            // Flipping one bit a third of the way in must be caught rather than read as other
            // data.
            bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x10);
            return bytes;
        },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "wrong page count",
        [](const QByteArray &good) {
            QByteArray bytes = good;
            // The last byte belongs to the page count, as the 'cut inside the page count' case
            // shows by dropping it, so a 7 there claims a count the pages do not match.
            bytes[bytes.size() - 1] = 7;
            return bytes;
        },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "trailing bytes", [](const QByteArray &good) { return good + QByteArray("x"); },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
};

class BadArchiveTest : public ::testing::TestWithParam<BadArchive> { };

TEST_P(BadArchiveTest, IsRefusedWithAMessageNamingTheFile)
{
    QTemporaryDir dir;
    const QString goodName = dir.filePath(QStringLiteral("bom.sdp"));
    writeArchive(goodName, test::samplePages());
    const QString fileName = dir.filePath(QStringLiteral("ruim.sdp"));
    // When make gives no bytes nothing is written, which is the missing-file case.
    if (const std::optional<QByteArray> bytes = GetParam().make(readBytes(goodName)))
        writeBytes(fileName, *bytes);

    EXPECT_EQ(
        messageOf([&] { readArchive(fileName); }), QString::fromUtf8(GetParam().message).arg(fileName).toStdString());
}

// Test names come from case names with spaces turned into underscores, since gtest names cannot
// hold spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BadArchiveTest, ::testing::ValuesIn(badArchives), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(Archive, AFolderIsRefusedWithTheSystemsReason)
{
    QTemporaryDir dir;
    // Reading a folder fails in the system's own read, so only the start of the message is fixed
    // and the system's reason follows it.
    const std::string message = messageOf([&] { readArchive(dir.path()); });
    EXPECT_TRUE(
        message.starts_with(QStringLiteral("Não foi possível ler o arquivo '%1': ").arg(dir.path()).toStdString()))
        << message;
}

TEST(Archive, RefusesMorePagesThanAReportHas)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("paginas.sdp"));
    // Exactly 100,000 pages still read back; one more page makes the reader refuse the file with
    // the page-limit message.
    std::vector<Page> pages(100000, Page { 1, test::a4Portrait, {} });
    writeArchive(fileName, pages);
    EXPECT_EQ(readArchive(fileName).size(), pages.size());

    pages.push_back(pages.back());
    writeArchive(fileName, pages);
    EXPECT_EQ(messageOf([&] { readArchive(fileName); }),
        QStringLiteral("O arquivo '%1' tem mais de 100.000 páginas, mais do que um relatório gera. Gere o relatório em "
                       "partes menores, por períodos mais curtos.")
            .arg(fileName)
            .toStdString());
}

// A page holding one item, encoded as the archive stores it.
QByteArray encodedPageWith(const PageItem &item)
{
    return encodePage(Page { 1, test::a4Portrait, { item } });
}

// The encoded page with the byte at `offset` replaced: values that the page
// model cannot even hold.
QByteArray withByte(QByteArray bytes, qsizetype offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// Where the first item's fields begin: page number, paper, item count, kind.
constexpr qsizetype kFirstItemFields = 4 + 16 + 4 + 1;
// A rectangle's four doubles take 32 bytes, so the colour starts at 25 + 32 = 57. QDataStream
// writes the colour as a one-byte spec and then five 16-bit values, so kColourSpec + 10 is the low
// byte of the last one, the padding.
constexpr qsizetype kColourSpec = kFirstItemFields + 32;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

struct ForgedPage {
    const char *name;
    std::function<QByteArray()> bytes;
};

// Each forged page either comes from encodePage given values the page model must not accept, or is
// patched afterwards at a known byte; decodePage must answer nullopt for every one.
const ForgedPage kForgedPages[] = {
    { "page number zero",
        [] {
            return encodePage(Page { 0, test::a4Portrait, {} });
        } },
    { "paper without width",
        [] {
            return encodePage(Page { 1, QSizeF(0, 297), {} });
        } },
    { "paper past what a PDF holds",
        [] {
            return encodePage(Page { 1, QSizeF(210, 5081), {} });
        } },
    { "paper of no number",
        [] {
            return encodePage(Page { 1, QSizeF(kNaN, 297), {} });
        } },
    { "text box at infinity",
        [] {
            return encodedPageWith(TextItem { QRectF(kInfinity, 0, 10, 5), QStringLiteral("x"), FontSpec {} });
        } },
    { "text box a kilometre wide",
        [] {
            return encodedPageWith(TextItem { QRectF(0, 0, 1e6, 5), QStringLiteral("x"), FontSpec {} });
        } },
    { "font of size zero",
        [] {
            return encodedPageWith(TextItem { QRectF(0, 0, 10, 5), QStringLiteral("x"), FontSpec { "Arial", 0 } });
        } },
    { "font taller than a page",
        [] {
            return encodedPageWith(TextItem { QRectF(0, 0, 10, 5), QStringLiteral("x"), FontSpec { "Arial", 5000 } });
        } },
    { "line to nowhere",
        [] {
            return encodedPageWith(LineItem { QPointF(0, 0), QPointF(kNaN, 0), 1 });
        } },
    { "line of negative width",
        [] {
            return encodedPageWith(LineItem { QPointF(0, 0), QPointF(10, 0), -1 });
        } },
    { "rectangle of no size",
        [] {
            return encodedPageWith(RectItem { QRectF(0, 0, kNaN, kNaN), QColor(238, 238, 238), false });
        } },
    { "image box at minus infinity",
        [] {
            return encodedPageWith(ImageItem { QRectF(-kInfinity, 0, 1, 1), {} });
        } },
    { "colour of an unknown kind",
        [] {
            return withByte(encodedPageWith(RectItem { QRectF(0, 0, 1, 1), QColor(1, 2, 3), false }), kColourSpec, 9);
        } },
    { "colour in HSV",
        [] {
            return withByte(encodedPageWith(RectItem { QRectF(0, 0, 1, 1), QColor(1, 2, 3), false }), kColourSpec, 2);
        } },
    { "colour with padding",
        [] {
            return withByte(
                encodedPageWith(RectItem { QRectF(0, 0, 1, 1), QColor(1, 2, 3), false }), kColourSpec + 10, 1);
        } },
    { "text aligned nowhere",
        [] {
            QByteArray bytes = encodedPageWith(TextItem { QRectF(0, 0, 10, 5), QStringLiteral("x"), FontSpec {} });
            // The case relies on a text item's alignment being its last stored field, so a 7 in
            // the final byte matches no alignment.
            return withByte(bytes, bytes.size() - 1, 7);
        } },
};

class ForgedPageTest : public ::testing::TestWithParam<ForgedPage> { };

TEST_P(ForgedPageTest, IsNoPage)
{
    // A fresh decoder per case, so no picture budget carries over from another case.
    PictureDecoder pictures;
    EXPECT_EQ(decodePage(GetParam().bytes(), pictures), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForgedPageTest, ::testing::ValuesIn(kForgedPages), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A page whose one picture is `image` stored as `storedFormat`: what a forged
// file claims, for pictures too large to make in a test.
QByteArray pageWithPicture(const QImage &image, QImage::Format storedFormat)
{
    // Encodes the page with the real image, then overwrites its last four bytes, the stored pixel
    // format, with storedFormat, written big-endian into the same array.
    QByteArray bytes = encodedPageWith(ImageItem { QRectF(0, 0, 10, 10), image });
    QDataStream format(&bytes, QIODevice::WriteOnly);
    format.device()->seek(bytes.size() - 4);
    format << quint32(storedFormat);
    return bytes;
}

QImage blank(int width, int height, uint colour = 0)
{
    // A Mono image stays small once encoded even at large sizes, so the tests can claim wide pixel
    // formats cheaply.
    QImage image(width, height, QImage::Format_Mono);
    image.fill(colour);
    return image;
}

// Returns the PictureRefused that decoding throws, or nullopt when decoding returns, whether or
// not that return is a page.
std::optional<PictureRefused> refusalOf(const QByteArray &page, PictureDecoder &pictures)
{
    try {
        decodePage(page, pictures);
    } catch (const PictureRefused &refused) {
        return refused;
    }
    return std::nullopt;
}

TEST(ArchivePictures, ASideLongerThanTheLimitIsRefusedBeforeDecoding)
{
    // 20001 on either side is refused as TooLarge and reports the claimed size, while 20000 still
    // decodes.
    for (const QSize size : { QSize(20001, 1), QSize(1, 20001) }) {
        PictureDecoder pictures;
        const std::optional<PictureRefused> refused
            = refusalOf(pageWithPicture(blank(size.width(), size.height()), QImage::Format_Mono), pictures);
        ASSERT_TRUE(refused) << size.width();
        EXPECT_EQ(refused->reason(), PictureRefused::Reason::TooLarge);
        EXPECT_EQ(refused->size(), size);
    }
    PictureDecoder pictures;
    EXPECT_TRUE(decodePage(pageWithPicture(blank(20000, 1), QImage::Format_Mono), pictures));
}

// 4,100 × 4,100 pixels at 8 bytes each are over 128 MB: one such picture on
// every page stays within the 256 MB of an archive, two different ones do not.
TEST(ArchivePictures, ThePicturesOfAnArchiveShareOneMemoryLimit)
{
    PictureDecoder pictures;
    // The same logo on three pages stays within the shared budget. A second, differently filled
    // picture of the same size adds another 4100 × 4100 × 8 = 134,480,000 bytes, for 268,960,000
    // in all, and is refused as OverBudget.
    const QByteArray logo = pageWithPicture(blank(4100, 4100), QImage::Format_RGBA64);
    for (int page = 0; page < 3; ++page) {
        const std::optional<Page> decoded = decodePage(logo, pictures);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::get<ImageItem>(decoded->items[0]).image.format(), QImage::Format_RGBA64);
    }

    const std::optional<PictureRefused> refused
        = refusalOf(pageWithPicture(blank(4100, 4100, 1), QImage::Format_RGBA64), pictures);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason(), PictureRefused::Reason::OverBudget);
    EXPECT_EQ(refused->size(), QSize(4100, 4100));
}

TEST(ArchivePictures, APictureThatDoesNotDecodeIsNoPage)
{
    QImage image = test::sampleImage();
    const QByteArray page = encodedPageWith(ImageItem { QRectF(0, 0, 10, 10), image });
    // The PNG's pixel data ends 12 bytes before the page's last four (the
    // pixel format): its IEND chunk. Spoiling the bytes before it spoils the
    // compressed pixels while the header still gives the size.
    PictureDecoder pictures;
    // Counting from the end: 4 bytes of pixel format, 12 of IEND, then the two bytes just before
    // IEND are set to 0x55.
    EXPECT_EQ(
        decodePage(withByte(withByte(page, page.size() - 4 - 12 - 8, 0x55), page.size() - 4 - 12 - 9, 0x55), pictures),
        std::nullopt);
}

} // namespace
} // namespace report

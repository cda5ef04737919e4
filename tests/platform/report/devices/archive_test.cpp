#include "platform/report/devices/archive.h"
#include "platform/report/reporterror.h"

#include "testpages.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace report {
namespace {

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

void writeArchive(const QString &fileName, const std::vector<Page> &pages)
{
    ArchiveDevice device(fileName);
    device.begin(QStringLiteral("Síntese da Desossa"));
    for (const Page &page : pages)
        device.page(page);
    device.end();
}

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

QByteArray withVersion(quint16 version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(0x53445047) << version;
    return bytes;
}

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
            bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x10);
            return bytes;
        },
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório." },
    { "wrong page count",
        [](const QByteArray &good) {
            QByteArray bytes = good;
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
    if (const std::optional<QByteArray> bytes = GetParam().make(readBytes(goodName)))
        writeBytes(fileName, *bytes);

    EXPECT_EQ(
        messageOf([&] { readArchive(fileName); }), QString::fromUtf8(GetParam().message).arg(fileName).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArchiveTest, ::testing::ValuesIn(badArchives), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(Archive, AFolderIsRefusedWithTheSystemsReason)
{
    QTemporaryDir dir;
    const std::string message = messageOf([&] { readArchive(dir.path()); });
    EXPECT_TRUE(
        message.starts_with(QStringLiteral("Não foi possível ler o arquivo '%1': ").arg(dir.path()).toStdString()))
        << message;
}

} // namespace
} // namespace report

/*
 * Writes the two sample pages through PdfDevice into a temporary file during the fixture's setup,
 * then reads the PDF back with command-line tools to check its text, metadata, page size and
 * embedded fonts. Each test gets its own fixture, so the file is written again for every test.
 */
#include "platform/report/devices/pdfdevice.h"

#include "testpages.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

class PdfDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PdfDevice device(m_fileName);
        device.begin(QStringLiteral("Rastreabilidade — Síntese da Desossa"));
        for (const Page &page : test::samplePages())
            device.page(page);
        device.end();
    }

    QTemporaryDir m_dir;
    // Declared after m_dir, which is therefore built first and can supply the path.
    QString m_fileName = m_dir.filePath(QStringLiteral("síntese.pdf"));
};

TEST_F(PdfDeviceTest, CarriesTheTextsOfEveryPage)
{
    // The "-" argument sends the text to standard output, which runPoppler returns.
    const QString text = test::runPoppler(QStringLiteral("pdftotext"), { m_fileName, QStringLiteral("-") });
    // An empty result means the tool could not run.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext did not run";
    for (const char *expected :
        { "Síntese da Desossa — Rastreabilidade", "Descrição", "Peças: 1.234,50 kg", "Página 2 de 2" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
}

TEST_F(PdfDeviceTest, HasTheDocumentsTitleCreatorAndA4Pages)
{
    const QString info = test::runPoppler(QStringLiteral("pdfinfo"), { m_fileName });
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo did not run";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Rastreabilidade — Síntese da Desossa\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +sintese-desossa\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    // A4 is 210 by 297 mm, that is 595.28 by 841.89 points; the pattern accepts either rounding of
    // the height.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
}

// Qt embeds only the glyphs used but does not mark the font names with the
// "ABCDEF+" tag of a subset, so pdffonts says "sub no"; the size shows it.
TEST_F(PdfDeviceTest, EmbedsEveryFontAsASubset)
{
    const QString fonts = test::runPoppler(QStringLiteral("pdffonts"), { m_fileName });
    ASSERT_FALSE(fonts.isEmpty()) << "pdffonts did not run";
    // After the two heading lines, one line per font ending in
    // "emb sub uni object generation".
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The sample pages use a plain, a bold and an italic style.
    ASSERT_EQ(lines.size(), 3) << "regular, bold and italic expected:\n" << fonts.toStdString();
    for (const QString &line : lines) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << line.toStdString();
        // Counted from the end because the name and type columns can contain spaces; five from the
        // end is the emb column.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "not embedded: " << line.toStdString();
        EXPECT_TRUE(columns[0].contains(QStringLiteral("LiberationSans"))) << line.toStdString();
    }

    // fc-match prints the path of the font file it picks for Arial, which is the full font the PDF
    // is compared against.
    const QString fullFont = test::runPoppler(
        QStringLiteral("fc-match"), { QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("Arial") });
    ASSERT_FALSE(fullFont.isEmpty()) << "fc-match did not run";
    // The whole PDF, with its three fonts, must stay under a quarter of that single font file.
    EXPECT_LT(QFileInfo(m_fileName).size(), QFileInfo(fullFont).size() / 4) << "whole fonts embedded";
}

} // namespace
} // namespace report

/*
 * Prints the sample pages through PrinterDevice onto a QPrinter set to write a PDF, then reads the
 * file back with pdftotext and pdfinfo. Besides the text, page count and title, it compares word
 * boxes in points with the item positions in millimetres, so placement is checked against the
 * paper's corner.
 */
#include "platform/report/devices/printerdevice.h"

#include "testpages.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

// 72 points per inch divided by 25.4 mm per inch gives about 2.835 points per millimetre.
constexpr double pointsPerMm = 72 / 25.4;

// The box pdftotext -bbox gives for the first occurrence of `word`, in points.
QRectF wordBox(const QString &bboxHtml, const QString &word)
{
    // Matches one word element of the -bbox output and captures its four coordinates; the word is
    // escaped so that its characters match literally.
    const QRegularExpression pattern(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch match = pattern.match(bboxHtml);
    // No match gives a null rectangle, which the callers assert against.
    if (!match.hasMatch())
        return {};
    return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
        QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
}

TEST(PrinterDevice, PrintsEveryPageMeasuredFromThePapersCorner)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("impressão.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);

    PrinterDevice device(printer);
    device.begin(QStringLiteral("Síntese da Desossa"));
    for (const Page &page : test::samplePages())
        device.page(page);
    device.end();

    const QString text = test::runPoppler(QStringLiteral("pdftotext"), { fileName, QStringLiteral("-") });
    ASSERT_FALSE(text.isEmpty()) << "pdftotext did not run";
    EXPECT_TRUE(text.contains(QStringLiteral("Descrição"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Página 2 de 2"))) << text.toStdString();

    const QString info = test::runPoppler(QStringLiteral("pdfinfo"), { fileName });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Síntese da Desossa\n"))))
        << info.toStdString();

    // "Descrição" sits at the left of its box at 10 mm, 20 mm; "kg" ends
    // "Peças: 1.234,50 kg", right-aligned to 200 mm.
    const QString boxes
        = test::runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), fileName, QStringLiteral("-") });
    const QRectF descricao = wordBox(boxes, QStringLiteral("Descrição"));
    ASSERT_FALSE(descricao.isNull()) << boxes.toStdString();
    // 10 mm is about 28.35 pt; 1.5 pt is roughly half a millimetre.
    EXPECT_NEAR(descricao.left(), 10 * pointsPerMm, 1.5);
    EXPECT_NEAR(descricao.top(), 20 * pointsPerMm, 1.5);
    const QRectF kg = wordBox(boxes, QStringLiteral("kg"));
    ASSERT_FALSE(kg.isNull()) << boxes.toStdString();
    // The box ends at 140 + 60 = 200 mm, about 566.9 pt.
    EXPECT_NEAR(kg.right(), 200 * pointsPerMm, 1.5);
}

} // namespace
} // namespace report

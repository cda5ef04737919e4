/*
 * Runs the command-line program on report archive files and checks the PDF it makes or refuses to
 * make. Hostile archives come from the folder given by the SD_HOSTILE_ARCHIVES macro. The other
 * archives are built at test time through report::ArchiveDevice, with pageWithPicture putting one
 * image on each A4 page. A parameterised test pairs each refused archive with the exact error
 * text, then checks for exit code 1 and an output folder left empty. A second test writes three
 * pages that share one logo and uses pdfimages to see an image on every PDF page.
 */
#include "cliprocess.h"

#include "platform/report/devices/archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Archives turned into a PDF as a person would: `report --archive FILE
// --format pdf --out X.pdf`. The hostile files are kept in archives/; the
// others are written here by the report's own archive writer.

const QString kPictureBomb = QStringLiteral(
    "As imagens do arquivo '%1' ocupariam mais de 256 MB de memória: a imagem de 5.700 × 5.700 pixels da página 1 "
    "passa desse limite. Gere o arquivo de páginas novamente a partir do relatório, com imagens menores.");
// Each message takes the archive's path as %1, filled in with QString::arg by the test, and must
// equal the program's trimmed standard error word for word.
const QString kDamaged = QStringLiteral(
    "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório.");
// The numbers here match archiveWithAWidePicture: the second page's picture is 20001 × 8, one
// pixel over a limit of 20000 per side.
const QString kPictureTooLarge = QStringLiteral(
    "O arquivo '%1' tem na página 2 uma imagem de 20.001 × 8 pixels, maior que o limite de 20.000 pixels por lado. "
    "Gere o arquivo de páginas novamente a partir do relatório, com uma imagem menor.");

// The size given to every page the tests build.
const QSizeF kA4(210, 297);

QString hostileArchive(const QString &name)
{
    // SD_HOSTILE_ARCHIVES must be defined by the build as a string; the file name follows a slash.
    return QStringLiteral(SD_HOSTILE_ARCHIVES) + QLatin1Char('/') + name;
}

void writeArchive(const QString &fileName, const std::vector<report::Page> &pages)
{
    // The pages are written in vector order between begin() and end(), under a fixed title.
    report::ArchiveDevice device(fileName);
    device.begin(QStringLiteral("Síntese da Desossa"));
    for (const report::Page &page : pages)
        device.page(page);
    device.end();
}

report::Page pageWithPicture(int number, const QImage &picture)
{
    // The item's rectangle is fixed at 10,10 with size 40×20 whatever the picture's pixel size, so
    // the picture is the only thing that varies between pages and tests.
    return { number, kA4, { report::ImageItem { QRectF(10, 10, 40, 20), picture } } };
}

// A picture one pixel wider than the reader takes, tiny as a file: one bit
// per pixel, all of them white.
QString archiveWithAWidePicture(const QString &folder)
{
    // Format_Mono stores one bit per pixel with lines padded to 32 bits: 20001 bits take 626
    // words, that is 2504 bytes a line, times 8 lines gives about 20 KB.
    QImage wide(20001, 8, QImage::Format_Mono);
    // fill(0) clears every bit, so no uninitialised bytes go into the archive.
    wide.fill(0);
    const QString fileName = folder + QStringLiteral("/larga.raf");
    // An ordinary first page, so the refusal must point at page 2, as kPictureTooLarge expects.
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 50));
    writeArchive(fileName, { pageWithPicture(1, logo), pageWithPicture(2, wide) });
    return fileName;
}

// One refused case: a name for the test, a function that gives the archive's path for a temporary
// folder (the hostile cases ignore the folder), and the expected message.
struct RefusedArchive {
    const char *name;
    std::function<QString(const QString &folder)> archive;
    const QString &message; // %1 is the archive's path
};

// Both bomb archives expect the same message, which names page 1.
const RefusedArchive kRefusedArchives[] = {
    { "picture bomb of 690 MB", [](const QString &) { return hostileArchive("archive-image-bomb-4KB-to-690MB.raf"); },
        kPictureBomb },
    { "eight picture bombs of 520 MB",
        [](const QString &) { return hostileArchive("archive-image-bomb-32KB-to-4GB.raf"); }, kPictureBomb },
    { "colour of an unknown kind",
        [](const QString &) { return hostileArchive("archive-colour-of-unknown-kind-9.raf"); }, kDamaged },
    { "picture wider than the limit", archiveWithAWidePicture, kPictureTooLarge },
};

class RefusedArchiveTest : public ::testing::TestWithParam<RefusedArchive> { };

TEST_P(RefusedArchiveTest, FailsWithTheReasonAndWritesNothing)
{
    QTemporaryDir folder;
    // The case's archive is made inside the temporary folder before the empty output folder is
    // created beside it.
    const QString archive = GetParam().archive(folder.path());
    const QString out = folder.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkdir(out));

    const ProgramRun run = runProgram(
        { "report", "--archive", archive, "--format", "pdf", "--out", out + QStringLiteral("/relatorio.pdf") }, {});

    // Exit code 1 is the refusal; a crash would show as -1 through runProgram.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed(), GetParam().message.arg(archive));
    // Hidden entries are listed too, so a partial or temporary PDF left behind fails the test.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// GoogleTest accepts only letters, digits and underscores in these names, so spaces become
// underscores, e.g. "picture bomb of 690 MB" becomes picture_bomb_of_690_MB.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedArchiveTest, ::testing::ValuesIn(kRefusedArchives), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// The company's logo heads every page: each page of the PDF shows it, however
// many pages share it.
TEST(ArchiveInput, EveryPageKeepsItsPicture)
{
    QTemporaryDir folder;
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(QColor(218, 165, 32));
    std::vector<report::Page> pages;
    for (int number = 1; number <= 3; ++number)
        pages.push_back(pageWithPicture(number, logo));
    const QString archive = folder.filePath(QStringLiteral("logotipo.raf"));
    writeArchive(archive, pages);
    const QString pdf = folder.filePath(QStringLiteral("logotipo.pdf"));

    const ProgramRun run = runProgram({ "report", "--archive", archive, "--format", "pdf", "--out", pdf }, {});
    // On failure the program's standard error is printed, so the reason shows in the test log.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QProcess images;
    images.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
    ASSERT_TRUE(images.waitForFinished(30000));
    // pdfimages -list prints two header lines and then one line per image whose first column is
    // the page number; mid(2) skips the headers.
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList pagesWithAPicture;
    for (const QString &line : lines.mid(2))
        pagesWithAPicture << line.simplified().section(QLatin1Char(' '), 0, 0);
    // Several images on one page would repeat its number; removing duplicates leaves one entry per
    // page, e.g. 1,1,2,3 becomes 1,2,3.
    pagesWithAPicture.removeDuplicates();
    EXPECT_EQ(pagesWithAPicture, (QStringList { "1", "2", "3" })) << lines.join('\n').toStdString();
}

} // namespace

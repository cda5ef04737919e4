// What the file devices share: the report appears under its name only when
// complete, and a failure leaves neither a partial file nor a damaged old one.

#include "platform/report/devices/archive.h"
#include "platform/report/devices/pdfdevice.h"
#include "platform/sys/safeoutput.h"

#include "testpages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace report {
namespace {

// One device kind under test: a name for the test suffix and a factory for a device writing to the
// given file.
struct FileDeviceKind {
    const char *name;
    std::function<std::unique_ptr<Device>(const QString &fileName)> make;
};

const FileDeviceKind fileDeviceKinds[] = {
    { "Pdf", [](const QString &fileName) { return std::make_unique<PdfDevice>(fileName); } },
    { "Archive", [](const QString &fileName) { return std::make_unique<ArchiveDevice>(fileName); } },
};

class FileDeviceTest : public ::testing::TestWithParam<FileDeviceKind> {
protected:
    QStringList filesInDir() const
    {
        // Hidden entries and folders are listed too, so any leftover temporary or partial file
        // would show up.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void writeOldReport(const QString &fileName)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("relatório anterior");
    }

    static QByteArray contents(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_P(FileDeviceTest, ReplacesAnOldFileOnlyWhenComplete)
{
    const QString fileName = m_dir.filePath(QStringLiteral("relatório"));
    writeOldReport(fileName);
    const std::vector<Page> pages = test::samplePages();
    std::unique_ptr<Device> device = GetParam().make(fileName);

    device->begin(QStringLiteral("Síntese"));
    device->page(pages[0]);
    // Mid-run, after the first page, the old file must still hold its old content.
    EXPECT_EQ(contents(fileName), QByteArray("relatório anterior"));
    device->page(pages[1]);
    device->end();

    EXPECT_NE(contents(fileName), QByteArray("relatório anterior"));
    // After end the new content has replaced the old, and no other file remains beside it.
    EXPECT_EQ(filesInDir(), QStringList { QStringLiteral("relatório") });
}

TEST_P(FileDeviceTest, AGenerationThatStopsLeavesNoFileAndTheOldOneIntact)
{
    const QString newName = m_dir.filePath(QStringLiteral("novo"));
    const QString oldName = m_dir.filePath(QStringLiteral("antigo"));
    writeOldReport(oldName);
    {
        std::unique_ptr<Device> fresh = GetParam().make(newName);
        std::unique_ptr<Device> replacing = GetParam().make(oldName);
        for (Device *device : { fresh.get(), replacing.get() }) {
            device->begin(QStringLiteral("Síntese"));
            device->page(test::samplePages()[0]);
        }
    }
    EXPECT_EQ(filesInDir(), QStringList { QStringLiteral("antigo") });
    EXPECT_EQ(contents(oldName), QByteArray("relatório anterior"));
}

TEST_P(FileDeviceTest, AFileInAMissingFolderIsRefusedAtBegin)
{
    // The folder 'falta' does not exist, so begin must throw before anything is written, with a
    // message naming the file.
    const QString fileName = m_dir.filePath(QStringLiteral("falta/relatório"));
    std::unique_ptr<Device> device = GetParam().make(fileName);
    try {
        device->begin(QStringLiteral("Síntese"));
        FAIL() << "no OutputFileError";
    } catch (const sys::OutputFileError &error) {
        EXPECT_STREQ(error.what(),
            QStringLiteral("Não foi possível gravar o arquivo '%1': a pasta não existe; crie a pasta ou escolha "
                           "outra. Nada foi gravado.")
                .arg(fileName)
                .toUtf8()
                .constData());
    }
    EXPECT_TRUE(filesInDir().isEmpty());
}

TEST_P(FileDeviceTest, ATargetThatAppearsDuringTheGenerationIsLeftAloneAtEnd)
{
    const QString fileName = m_dir.filePath(QStringLiteral("pasta"));
    std::unique_ptr<Device> device = GetParam().make(fileName);
    device->begin(QStringLiteral("Síntese"));
    device->page(test::samplePages()[0]);
    // A folder appears at the target's name while pages are being written; end must throw and
    // leave that folder as the only entry.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("pasta")));
    try {
        device->end();
        FAIL() << "no OutputFileError";
    } catch (const sys::OutputFileError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("é uma pasta"))) << error.what();
    }
    EXPECT_EQ(filesInDir(), QStringList { QStringLiteral("pasta") });
}

// The suffixes Pdf and Archive name the two instantiations.
INSTANTIATE_TEST_SUITE_P(Devices, FileDeviceTest, ::testing::ValuesIn(fileDeviceKinds),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace report

// Memory running out while a PDF is written. This program replaces the global
// operator new so that one chosen allocation fails; it is a program of its own
// so that no other test runs under that allocator.
#include "platform/report/devices/pdfdevice.h"

#include "testpages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Allocations still allowed before the one that fails; negative: none fails.
long allocationsBeforeFailure = -1;

} // namespace

void *operator new(std::size_t size)
{
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

namespace report {
namespace {

// A PDF engine that ran out of memory cannot be ended or destroyed safely, so
// the device leaves its painter and writer to the process on purpose; the
// leak checker is told to ignore what is allocated meanwhile.
class IntendedLeaks {
public:
#if defined(__SANITIZE_ADDRESS__)
    IntendedLeaks()
    {
        __lsan_disable();
    }
    ~IntendedLeaks()
    {
        __lsan_enable();
    }
#else
    IntendedLeaks() = default;
#endif
    IntendedLeaks(const IntendedLeaks &) = delete;
    IntendedLeaks &operator=(const IntendedLeaks &) = delete;
};

enum class Stage { PaintingAPage, FinishingTheFile };

// Writes the two sample pages, with the n-th allocation of the chosen stage
// failing. Returns whether the PDF was written.
bool writeWithFailingAllocation(const QString &fileName, Stage stage, long n)
{
    const std::vector<Page> pages = test::samplePages();
    try {
        PdfDevice device(fileName);
        device.begin(QStringLiteral("Síntese"));
        device.page(pages[0]);
        if (stage == Stage::PaintingAPage)
            allocationsBeforeFailure = n;
        device.page(pages[1]);
        if (stage == Stage::FinishingTheFile)
            allocationsBeforeFailure = n;
        device.end();
        const bool failed = allocationsBeforeFailure < 0;
        allocationsBeforeFailure = -1;
        return !failed;
    } catch (const std::exception &error) {
        allocationsBeforeFailure = -1;
        EXPECT_TRUE(dynamic_cast<const std::bad_alloc *>(&error)
            || QString::fromUtf8(error.what())
                   .startsWith(QStringLiteral("Não há memória suficiente para gravar o arquivo")))
            << error.what();
        return false;
    }
}

// Every allocation of the stage is made to fail in turn, until the stage needs
// fewer than that: the command fails cleanly and leaves no file, or succeeds.
TEST(PdfDeviceOutOfMemory, FailsWithoutCrashingAndLeavesNoFile)
{
    [[maybe_unused]] const IntendedLeaks intended;
    for (const Stage stage : { Stage::PaintingAPage, Stage::FinishingTheFile }) {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("síntese.pdf"));
        long n = 0;
        while (!writeWithFailingAllocation(fileName, stage, n)) {
            EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                << "stage " << int(stage) << ", allocation " << n;
            ++n;
        }
        EXPECT_GT(n, 0) << "no allocation failed in stage " << int(stage);
        EXPECT_TRUE(QFile::exists(fileName));
    }
}

} // namespace
} // namespace report

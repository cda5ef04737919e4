/*
 * Tests the report preview window TCF_Preview7 end to end: it opens, navigates pages and zoom,
 * prints, names its controls and thumbnails, and stops when closed or destroyed while pages are
 * still being generated. onePagePerRow and RowsWithHook supply a report whose page count equals
 * its row count, with a hook that lets a test act in the middle of generation. PagedReport binds
 * them to a report::Report that counts its renderings through beforePrint. The Preview fixture
 * opens the window without a modal loop and waits for all pages before each test; the standalone
 * tests call Execute and act from timers inside its loop.
 */
#include "forms/C_Print_Form7.h"
#include "forms/U_Preview7.h"
#include "memorypipeline.h"
#include "widgettesting.h"

#include "platform/report/devices/pagecache.h"
#include "platform/report/devices/printerdevice.h"
#include "platform/report/report.h"
#include "platform/report/viewer/thumbnails.h"
#include "platform/report/viewer/viewer.h"
#include "platform/ui/design.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace forms {
namespace {

// Upper bound in milliseconds for every wait on generation or drawing, so a stuck run fails
// instead of hanging.
constexpr int kWaitMs = 20000;

// One A4 page per row: each row's ITEM starts a new page.
report::ReportLayout onePagePerRow()
{
    const report::FontSpec font { QStringLiteral("Arial"), 12 };
    report::ReportLayout layout;
    layout.name = QStringLiteral("paginas");
    layout.pipeline = QStringLiteral("linhas");
    layout.page = { { 210, 297 }, 10, 10, 10, 10 };
    // The group breaks on ITEM with its first flag set, and every row's ITEM differs ("Item 1",
    // "Item 2" and so on), so a report of n rows has n pages, which every page count below depends
    // on.
    layout.groups = { { QStringLiteral("G"), QStringLiteral("ITEM"), true, false, false,
        { QStringLiteral("cabecalhoG"), 0, false, {} }, { QStringLiteral("rodapeG"), 0, false, {} } } };
    layout.detail = { QStringLiteral("detalhe"), 20, false,
        { { {}, report::DataText { QStringLiteral("ITEM"), {} }, { 0, 0, 80 }, font } } };
    return layout;
}

// Rows walked by the report, with a hook run once when the generation first
// reaches a chosen row: what a person does while the pages are coming.
class RowsWithHook : public MemoryPipeline {
public:
    explicit RowsWithHook(int count)
        : MemoryPipeline({ { QStringLiteral("ITEM"), db::FieldType::String } }, rows(count))
    {
    }

    // The generation calls moveTo as it walks the rows; the hook fires after the move to hookRow,
    // so the row is current when the test acts.
    void moveTo(int record) override
    {
        MemoryPipeline::moveTo(record);
        if (record == hookRow && hook)
            std::exchange(hook, nullptr)();
    }

    int hookRow = 0;
    // An empty hook makes moveTo behave as plain MemoryPipeline.
    std::function<void()> hook;

private:
    static std::vector<std::vector<oradb::Value>> rows(int count)
    {
        std::vector<std::vector<oradb::Value>> values;
        // Values are numbered from 1 and all differ, which gives one page per row.
        for (int i = 1; i <= count; ++i)
            values.push_back({ QStringLiteral("Item %1").arg(i) });
        return values;
    }
};

// A report of known page count that counts its renderings.
struct PagedReport {
    // rows is declared before report, so the pipeline exists when setPipeline binds it and
    // outlives the report on destruction.
    explicit PagedReport(int pages, bool thumbnails = false)
        : rows(pages)
        , report(onePagePerRow(), settings(thumbnails))
    {
        report.setPipeline(QStringLiteral("linhas"), rows);
        // One count per generation, so tests can tell pages reused from pages generated again.
        report.beforePrint = [this] { ++renders; };
    }

    static report::ReportSettings settings(bool thumbnails)
    {
        report::ReportSettings settings;
        settings.documentName = QStringLiteral("Síntese");
        settings.viewerThumbnails = thumbnails;
        return settings;
    }

    RowsWithHook rows;
    report::Report report;
    int renders = 0;
};

bool waitForPages(const TCF_Preview7 &window, int pages)
{
    // Waits for the generation to finish with exactly the expected count; returns false after
    // kWaitMs.
    return QTest::qWaitFor(
        [&] { return !window.ppViewer1->generating() && window.ppViewer1->pageCount() == pages; }, kWaitMs);
}

// Shows the window as Execute does, without its modal loop.
bool open(TCF_Preview7 &window, report::Report &report)
{
    // The report is set before the window is shown, so the tests only have to wait for the pages
    // afterwards.
    window.ppViewer1->setReport(&report);
    return test::showActive(window);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to whatever has the focus, as a person's would, so the window's own key routing is
    // what gets tested.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class Preview : public ::testing::Test {
protected:
    static constexpr int kPages = 5;

    void SetUp() override
    {
        ASSERT_TRUE(open(window, paged.report));
        // Every fixture test starts with all five pages generated.
        ASSERT_TRUE(waitForPages(window, kPages));
    }

    // Its value and maximum tell scrolling within a page apart from changing pages.
    QScrollBar &vertical() const { return *window.ppViewer1->scrollBox()->verticalScrollBar(); }

    // Opens the zoom list and picks the item with the keys, as a person does.
    void chooseZoom(int item)
    {
        // Ctrl+Z moves the focus to the zoom list, F4 opens it, Home goes to its first item, and
        // Down is pressed item times before Return picks it.
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QComboBox *list = window.AdrockComboBox1;
        QTest::keyClick(list, Qt::Key_F4);
        QAbstractItemView *items = list->view();
        QTest::keyClick(items, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(items, Qt::Key_Down);
        QTest::keyClick(items, Qt::Key_Return);
    }

    // Declared before window, so the window is destroyed while the report it shows still exists.
    PagedReport paged { kPages };
    TCF_Preview7 window;
    test::ErrorBoxRecorder errors;
    test::BeepCounter beeps;
};

TEST_F(Preview, OpensOnTheFirstPageAtPageWidthWithTheStatusAndTheFocusInThePageBox)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(window.NumEdit1->Value(), 1);
    EXPECT_TRUE(window.NumEdit1->hasFocus());
    EXPECT_EQ(window.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(window.ppViewer1->zoomSetting(), report::ZoomSetting::PageWidth);
    // The gap around pages is 30 design units, converted through ui::fromDesign.
    EXPECT_EQ(window.ppViewer1->deadSpace(), ui::fromDesign(30));
    EXPECT_EQ(window.L_Status->text(), QStringLiteral("5 páginas geradas."));
    EXPECT_TRUE(window.Executed);
    // A single rendering shows that opening generated the report only once.
    EXPECT_EQ(paged.renders, 1);
    // As wide as the box: nothing to scroll across, a page to scroll down.
    EXPECT_EQ(window.ppViewer1->scrollBox()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(vertical().maximum(), 0);
    EXPECT_TRUE(errors.shown().empty());
}

TEST_F(Preview, NamesEveryControlForScreenReaders)
{
    const struct {
        QWidget *control;
        const char *name;
    } cases[] = {
        { window.NumEdit1, "Página" },
        { window.B_Sair, "Sair" },
        { window.B_Imprime, "Imprime" },
        { window.SpeedButton3, "Primeira página" },
        { window.SpeedButton4, "Página anterior" },
        { window.SpeedButton5, "Próxima página" },
        { window.SpeedButton6, "Última página" },
        { window.ppViewer1->thumbnails(), "Miniaturas" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.control)->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    const auto zoomLabels
        = QAccessible::queryAccessibleInterface(window.AdrockComboBox1)->relations(QAccessible::Label);
    ASSERT_EQ(zoomLabels.size(), 1);
    EXPECT_EQ(zoomLabels[0].first->text(QAccessible::Name), QStringLiteral("Zoom"));
    // Every control shown and able to take the focus must have a non-empty accessible name; the
    // class name in the message identifies any that does not.
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&window) || control->focusPolicy() == Qt::NoFocus)
            continue;
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
            << control->metaObject()->className();
    }
}

// Enter keeps the focus in the page box while Tab moves it on to the zoom list; both must first go
// to the typed page 3.
TEST_F(Preview, GoesToTheTypedPageOnEnterOrOnLeavingTheBox)
{
    const struct {
        Qt::Key key;
        QWidget *focusAfter;
    } cases[] = { { Qt::Key_Return, window.NumEdit1 }, { Qt::Key_Tab, window.AdrockComboBox1 } };
    for (const auto &c : cases) {
        window.NumEdit1->setFocus();
        pressKey(Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(window.NumEdit1, QStringLiteral("3"));
        pressKey(c.key);
        EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3) << c.key;
        EXPECT_EQ(window.NumEdit1->Value(), 3) << c.key;
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter) << c.key;
    }
}

TEST_F(Preview, CtrlEndAndCtrlHomeGoToTheLastAndTheFirstPageWithCtrlAlone)
{
    pressKey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), kPages);
    EXPECT_EQ(window.NumEdit1->Value(), kPages);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(window.NumEdit1->Value(), 1);

    // With Shift too they only scroll the page.
    pressKey(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(vertical().value(), vertical().maximum());
    pressKey(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(vertical().value(), 0);
}

TEST_F(Preview, PageKeysCrossToTheNextOrPreviousPageOnlyAtTheEdgesOfAPage)
{
    pressKey(Qt::Key_End);
    ASSERT_EQ(vertical().value(), vertical().maximum());
    // PageDown at the bottom of page 1 crosses to the top of page 2, and PageUp at that top
    // returns to the bottom of page 1.
    pressKey(Qt::Key_PageDown);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 2);
    EXPECT_EQ(window.NumEdit1->Value(), 2);
    EXPECT_EQ(vertical().value(), 0);

    pressKey(Qt::Key_PageUp);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(vertical().value(), vertical().maximum());

    // In the middle of a page they scroll by ten lines.
    pressKey(Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down);
    const int line = vertical().singleStep();
    ASSERT_EQ(vertical().value(), 3 * line);
    ASSERT_GT(vertical().maximum(), 13 * line);
    pressKey(Qt::Key_PageDown);
    EXPECT_EQ(vertical().value(), 13 * line);
    pressKey(Qt::Key_PageUp);
    EXPECT_EQ(vertical().value(), 3 * line);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
}

TEST_F(Preview, EachZoomItemZoomsTheViewerAndGivesTheFocusBackToThePageBox)
{
    const struct {
        const char *caption;
        report::ZoomSetting setting;
        int percentage;
    } cases[] = {
        { "Página Inteira", report::ZoomSetting::WholePage, 100 },
        { "Tamanho Normal", report::ZoomSetting::Percentage, 100 },
        { "10%", report::ZoomSetting::Percentage, 10 },
        { "25%", report::ZoomSetting::Percentage, 25 },
        { "50%", report::ZoomSetting::Percentage, 50 },
        { "75%", report::ZoomSetting::Percentage, 75 },
        { "100%", report::ZoomSetting::Percentage, 100 },
        { "150%", report::ZoomSetting::Percentage, 150 },
        { "Largura da Página", report::ZoomSetting::PageWidth, 150 },
    };
    for (const auto &c : cases) {
        // findText gives the item's index, which chooseZoom walks to with Down keys.
        chooseZoom(window.AdrockComboBox1->findText(QString::fromUtf8(c.caption)));
        EXPECT_EQ(window.AdrockComboBox1->currentText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(window.ppViewer1->zoomSetting(), c.setting) << c.caption;
        EXPECT_EQ(window.ppViewer1->zoomPercentage(), c.percentage) << c.caption;
        EXPECT_TRUE(window.NumEdit1->hasFocus()) << c.caption;
    }
    // The whole page fits the box; at 150% it is wider than the box.
    chooseZoom(1);
    EXPECT_EQ(vertical().maximum(), 0);
    chooseZoom(8);
    EXPECT_GT(window.ppViewer1->scrollBox()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Preview, MenuKeysWorkWhereverTheFocusIs)
{
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.AdrockComboBox1->hasFocus());
    pressKey(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(window.NumEdit1->hasFocus());
    window.ppViewer1->scrollBox()->setFocus();
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window.AdrockComboBox1->hasFocus());

    int printDialogs = 0;
    // QScopedValueRollback puts a counting chooser in place of the global printer chooser and
    // restores the old one at the end of the test; returning false cancels the print.
    const QScopedValueRollback<report::PrinterChooser> chooser(report::printerChooser(), [&](QPrinter &, QWidget *) {
        ++printDialogs;
        return false;
    });
    pressKey(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialogs, 1);

    // Escape closes the window even with the focus in the scroll box, where the last Ctrl+Z left
    // it.
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(errors.shown().empty());
}

TEST_F(Preview, ImprimePrintsThePagesShownOnThePrinterChosen)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("impresso.pdf"));
    // The chooser sends the print to a PDF file in a temporary folder, so the pages can be counted
    // without a printer.
    const QScopedValueRollback<report::PrinterChooser> chooser(
        report::printerChooser(), [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(fileName);
            return true;
        });
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);

    QFile printed(fileName);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(printed.readAll());
    // \b keeps "/Pages" from matching, so only page objects are counted.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), kPages);
    EXPECT_EQ(paged.renders, 1) << "the pages shown are printed, not generated again";
}

TEST_F(Preview, ShowingTheWindowAgainRendersAgainOnTheFirstFocusOfThePageBox)
{
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    pressKey(Qt::Key_G, Qt::ControlModifier);
    // The wait lets queued events run, to show that refocusing the page box in a window still
    // shown renders nothing.
    QTest::qWait(50);
    EXPECT_EQ(paged.renders, 1);

    pressKey(Qt::Key_Escape);
    ASSERT_FALSE(window.isVisible());
    // Hiding and showing again generates a second time and returns to page 1.
    ASSERT_TRUE(test::showActive(window));
    ASSERT_TRUE(waitForPages(window, kPages));
    EXPECT_EQ(paged.renders, 2);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
}

TEST_F(Preview, APageNumberTooLargeForAnIntegerIsShownAsAnErrorAndTheWindowStays)
{
    pressKey(Qt::Key_End, Qt::ControlModifier);
    // 3e9 is beyond a 32-bit int, whose maximum is 2147483647, so Enter must report it in an error
    // box and leave page 5 shown.
    window.NumEdit1->SetValue(3e9);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(errors.shown().size(), 1U);
    EXPECT_EQ(errors.shown()[0].message, QStringLiteral("'3000000000' não é um número de página válido."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), kPages);
}

TEST(PreviewThumbnails, DrawOnlyThoseInViewAndGoToThePageClicked)
{
    constexpr int kPages = 60;
    PagedReport paged(kPages, true);
    TCF_Preview7 window;
    ASSERT_TRUE(open(window, paged.report));
    ASSERT_TRUE(waitForPages(window, kPages));
    report::ThumbnailList &thumbnails = *window.ppViewer1->thumbnails();
    ASSERT_TRUE(thumbnails.isVisible());
    // After a short wait only the thumbnails in view are drawn: the first one, not the sixtieth.
    QTest::qWait(50);
    EXPECT_TRUE(thumbnails.drawn(0));
    EXPECT_FALSE(thumbnails.drawn(kPages - 1));

    const QRect third = thumbnails.visualRect(thumbnails.model()->index(2, 0));
    // Clicking the centre of row 2, the third thumbnail, goes to page 3.
    QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(window.NumEdit1->Value(), 3);

    // The list follows the page shown, and draws what comes into view.
    window.NumEdit1->setFocus();
    pressKey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(thumbnails.currentIndex().row(), kPages - 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnails.drawn(kPages - 1); }, kWaitMs));
}

TEST(PreviewGenerating, ShowsTheFirstPagesAtOnceAndStopsWhenClosed)
{
    constexpr int kPages = 200;
    PagedReport paged(kPages);
    TCF_Preview7 window;
    test::ErrorBoxRecorder errors;
    int printDialogs = 0;
    const QScopedValueRollback<report::PrinterChooser> chooser(report::printerChooser(), [&](QPrinter &, QWidget *) {
        ++printDialogs;
        return false;
    });
    // At row 20 the hook queues a timer that runs inside Execute's modal loop while generation is
    // still going. It checks that page 1 is shown, that the status reports generation and that
    // Imprime is disabled. It then sends Ctrl+P, which must open no print dialog, calls Execute
    // again on the busy report, which must throw, and presses Escape to close.
    paged.rows.hookRow = 20;
    paged.rows.hook = [&] {
        // A zero timer defers the checks to the event loop, so they run between generation steps
        // rather than inside moveTo.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);
            EXPECT_TRUE(window.L_Status->text().startsWith(QStringLiteral("Gerando página")));
            EXPECT_FALSE(window.B_Imprime->isEnabled());
            pressKey(Qt::Key_P, Qt::ControlModifier);
            EXPECT_THROW(window.Execute(paged.report), std::logic_error);
            pressKey(Qt::Key_Escape);
        });
    };
    window.Execute(paged.report);

    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.ppViewer1->generating());
    // Fewer than 200 pages show that closing stopped the generation.
    EXPECT_LT(window.ppViewer1->pageCount(), kPages);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(errors.shown().empty());

    // The report is free again: the next showing generates it whole.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(waitForPages(window, kPages));
        EXPECT_TRUE(window.B_Imprime->isEnabled());
        window.close();
    });
    window.Execute(paged.report);
    EXPECT_EQ(paged.renders, 2);
}

TEST(PreviewGenerating, AWindowDestroyedMeanwhileEndsTheGenerationAndExecute)
{
    PagedReport paged(200);
    QPointer<TCF_Preview7> window = new TCF_Preview7;
    paged.rows.hookRow = 20;
    bool destroyedWhileGenerating = false;
    paged.rows.hook = [&] {
        // No context object is given, since the window is the very thing the timer deletes.
        QTimer::singleShot(0, [&] {
            destroyedWhileGenerating = window->ppViewer1->generating();
            delete window.data();
        });
    };
    window->Execute(paged.report);
    // The QPointer becomes null once the window is deleted, and Execute still returns.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(destroyedWhileGenerating);

    report::PageCache pages;
    // A full 200-page print afterwards shows that the deleted viewer no longer holds the report.
    EXPECT_EQ(paged.report.print(pages), 200) << "the report is left free to print";
}

TEST(PreviewFromTheReportWindow, PreviewOpensThePreviewWindowAndReturnsWhenItCloses)
{
    PagedReport paged(3);
    TCF_Print_Form7 form;
    QPointer<TCF_Preview7> shown;
    // Preview blocks in the preview's modal loop, so the timer finds the active modal widget,
    // waits for all 3 pages and closes it with Escape.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = qobject_cast<TCF_Preview7 *>(QApplication::activeModalWidget());
                return shown && shown->ppViewer1->pageCount() == 3;
            },
            kWaitMs));
        pressKey(Qt::Key_Escape);
    });
    form.Preview(&form, paged.report);
    // A null pointer after Preview returns shows that the preview window was deleted, not just
    // hidden.
    EXPECT_TRUE(shown.isNull()) << "the preview window is released";
    EXPECT_EQ(paged.renders, 1);
}

} // namespace
} // namespace forms

/*
 * Tests TNumEdit, a number box that uses a comma as its decimal separator. The box is tested
 * through real key presses and mouse clicks, and through its Value, SetValue, text-without-focus
 * and range-check members. The NumEditWindow fixture lays the box above a second line edit so that
 * Tab has somewhere to go, shows the window active, puts the focus in the box and counts beeps as
 * the sign of a rejected key. Ink and inkOf measure where text is painted in a grab of the widget,
 * to check alignment and the disabled colour.
 */
#include "forms/NumEdit.h"
#include "widgettesting.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace forms {
namespace {

// A plain window, not the base window: Enter reaches the box's key filter.
class NumEditWindow : public ::testing::Test {
protected:
    NumEditWindow()
    {
        // The box is added before next, so Tab from the box reaches next and Backtab comes back.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&box);
        layout->addWidget(&next);
        window.resize(200, 80);
    }

    void SetUp() override
    {
        ASSERT_TRUE(test::showActive(window));
        // Every test starts with the focus in the box.
        box.setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    TNumEdit box { &window };
    QLineEdit next { &window };
    test::BeepCounter beeps;
};

// One key press with optional modifiers, for the case tables.
struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

// Each case sets decimals, text and caret (or a full selection), presses one key and checks text,
// caret, value and beeps. For example, with 2 decimals, a comma at caret 1 in "1234" gives "1,23":
// digits past two decimals are dropped and the caret lands after the comma at 2. A second point or
// comma only moves the caret after the existing comma; at caret 0 in "12,34" that gives 3.
TEST_F(NumEditWindow, FiltersEveryKeyByTheNumbersRules)
{
    const struct {
        const char *name;
        int decimals;
        QString text;
        int caret;
        bool selectAll;
        Keystroke key;
        QString result;
        int caretAfter;
        double value;
        int beeps;
    } cases[] = {
        { "digit", 2, "12", 2, false, { Qt::Key_3 }, "123", 3, 123, 0 },
        { "full decimals at the end", 2, "12,34", 5, false, { Qt::Key_5 }, "12,34", 5, 12.34, 1 },
        { "full decimals inside", 2, "12,34", 4, false, { Qt::Key_9 }, "12,39", 5, 12.39, 0 },
        { "full decimals after the comma", 2, "12,34", 3, false, { Qt::Key_9 }, "12,93", 4, 12.93, 0 },
        { "backspace in full decimals", 2, "12,34", 4, false, { Qt::Key_Backspace }, "12,4", 3, 12.4, 0 },
        { "backspace at the end", 2, "12,34", 5, false, { Qt::Key_Backspace }, "12,3", 4, 12.3, 0 },
        { "comma keeps the decimals' count", 2, "1234", 1, false, { Qt::Key_Comma }, "1,23", 2, 1.23, 0 },
        { "point types the comma", 2, "12", 2, false, { Qt::Key_Period }, "12,", 3, 12, 0 },
        { "second point only moves the caret", 2, "12,34", 0, false, { Qt::Key_Period }, "12,34", 3, 12.34, 0 },
        { "second comma only moves the caret", 2, "12,34", 5, false, { Qt::Key_Comma }, "12,34", 3, 12.34, 0 },
        { "comma over the whole text", 2, "12,34", 0, true, { Qt::Key_Comma }, ",", 1, 0, 0 },
        { "comma in a whole number", 0, "12", 2, false, { Qt::Key_Comma }, "12", 2, 12, 1 },
        { "minus turns positive negative", 2, "5", 1, false, { Qt::Key_Minus }, "-5", 2, -5, 0 },
        { "minus turns negative positive", 2, "-5", 2, false, { Qt::Key_Minus }, "5", 1, 5, 0 },
        { "minus at the start of a negative", 2, "-5", 0, false, { Qt::Key_Minus }, "5", 0, 5, 0 },
        { "minus on zero", 2, "0", 1, false, { Qt::Key_Minus }, "0", 1, 0, 0 },
        { "minus over the whole text", 2, "12,34", 0, true, { Qt::Key_Minus }, "-", 1, 0, 0 },
        { "digit in front of a minus", 2, "-5", 0, false, { Qt::Key_1 }, "-5", 0, -5, 1 },
        { "digit over a selected negative", 2, "-5", 0, true, { Qt::Key_1 }, "1", 1, 1, 0 },
        { "letter", 2, "12", 2, false, { Qt::Key_A }, "12", 2, 12, 1 },
        { "space", 2, "12", 2, false, { Qt::Key_Space }, "12", 2, 12, 1 },
        { "Enter", 2, "12", 2, false, { Qt::Key_Return }, "12", 2, 12, 1 },
        { "Escape", 2, "12", 2, false, { Qt::Key_Escape }, "12", 2, 12, 1 },
        { "Ctrl+A", 2, "12", 2, false, { Qt::Key_A, Qt::ControlModifier }, "12", 2, 12, 1 },
        { "copying loses no decimal", 2, "12,34", 4, false, { Qt::Key_C, Qt::ControlModifier }, "12,34", 4, 12.34, 0 },
        { "Delete types nothing and is not filtered", 2, "12,34", 2, false, { Qt::Key_Delete }, "1234", 2, 1234, 0 },
    };
    for (const auto &c : cases) {
        // All cases share one box, so each case resets decimals, text and caret or selection
        // before its key.
        box.SetDecimals(quint8(c.decimals));
        box.setText(c.text);
        if (c.selectAll)
            box.selectAll();
        else
            box.setCursorPosition(c.caret);
        // The counter runs for the whole test, so each case's beeps are taken as a difference.
        const int beepsBefore = beeps.count();
        QTest::keyClick(&box, c.key.key, c.key.modifiers);
        EXPECT_EQ(box.text(), c.result) << c.name;
        EXPECT_EQ(box.cursorPosition(), c.caretAfter) << c.name;
        EXPECT_DOUBLE_EQ(box.Value(), c.value) << c.name;
        EXPECT_EQ(beeps.count() - beepsBefore, c.beeps) << c.name;
    }
}

// Pasting bypasses the key filter, so the letters stay in the text. Value skips letters and the
// period and takes the comma as the decimal separator: "ab1.2,3x" reads as 12.3.
TEST_F(NumEditWindow, PastesTheClipboardUnfilteredAndReadsOnlyItsNumber)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("ab1.2,3x"));
    box.setText(QString());
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("ab1.2,3x"));
    EXPECT_DOUBLE_EQ(box.Value(), 12.3);
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(NumEditWindow, TakesNoMoreCharactersThanItCanShow)
{
    // At 60 pixels wide the box accepts more than 3 of the 20 digits typed but not all of them,
    // and what it keeps is always their leading part.
    box.setFixedWidth(60);
    box.setText(QString());
    QTest::keyClicks(&box, QStringLiteral("12345678901234567890"));
    EXPECT_GT(box.text().length(), 3);
    EXPECT_LT(box.text().length(), 20);
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(box.text()));
}

// Periods and letters are skipped and only the first comma separates decimals: "12,3,4" reads
// 12.34 and "1.234,5" reads 1234.5. A lone "-" is plain 0, while "-0,00" gives a negative zero,
// which signbit tells apart.
TEST(NumEditValue, ReadsTheDigitsAndTheFirstSeparatorOfAnyText)
{
    const struct {
        QString text;
        double value;
        bool negative;
    } cases[] = {
        { "-", 0, false },
        { "-0,00", 0, true },
        { "1.234,5", 1234.5, false },
        { "12,3,4", 12.34, false },
        { "-12,5", -12.5, true },
        { "5,", 5, false },
        { ",5", 0.5, false },
        { "abc", 0, false },
        { "", 0, false },
    };
    TNumEdit box;
    for (const auto &c : cases) {
        box.setText(c.text);
        EXPECT_DOUBLE_EQ(box.Value(), c.value) << c.text.toStdString();
        EXPECT_EQ(std::signbit(box.Value()), c.negative) << c.text.toStdString();
    }
}

// SetValue writes the plain text padded to the set decimals; the text shown without focus adds
// period thousands grouping only when the separator is on. For example, -1234.5 with 3 decimals
// gives "-1234,500", shown as "-1.234,500".
TEST(NumEditValue, ShowsTheValueWithoutFocusInTheLibrarysFormat)
{
    const struct {
        int decimals;
        bool showSeparator;
        double value;
        QString text;
        QString shown;
    } cases[] = {
        { 2, true, 1234.5, "1234,50", "1.234,50" },
        { 2, false, 1234.5, "1234,50", "1234,50" },
        { 0, true, 1234567, "1234567", "1.234.567" },
        { 3, true, -1234.5, "-1234,500", "-1.234,500" },
    };
    TNumEdit box;
    for (const auto &c : cases) {
        box.SetDecimals(quint8(c.decimals));
        box.SetShowSeparator(c.showSeparator);
        box.SetValue(c.value);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.textWithoutFocus(), c.shown);
    }
}

TEST_F(NumEditWindow, ShowsThePlainNumberAllSelectedWhenTheFocusComesBack)
{
    // On leaving, "1234" is shown grouped and padded to the box's decimals, two here as the
    // expected text shows; on return the plain "1234,00" comes back fully selected.
    box.setText(QString());
    QTest::keyClicks(&box, QStringLiteral("1234"));
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_TRUE(next.hasFocus());
    EXPECT_EQ(box.textWithoutFocus(), QStringLiteral("1.234,00"));

    QTest::keyClick(&next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.text(), QStringLiteral("1234,00"));
    EXPECT_EQ(box.selectedText(), box.text());
}

TEST_F(NumEditWindow, SelectsEverythingOnTheClickThatBringsTheFocus)
{
    box.SetValue(1234.5);
    next.setFocus(Qt::TabFocusReason);
    // The click that brings the focus selects all of the text; a second click on the focused box
    // just places the caret and clears the selection.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, box.height() / 2));
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.selectedText(), QStringLiteral("1234,50"));

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, box.height() / 2));
    EXPECT_FALSE(box.hasSelectedText());
}

// A value outside MinValue..MaxValue keeps the focus in the box, selects its text and calls
// OnOutOfRange with the box as sender, or beeps when there is no handler. Both ends are allowed,
// OnExit runs only when the box is really left, and a range of 0..0 means no check, so 1e6 leaves.
TEST_F(NumEditWindow, KeepsTheFocusWhileTheValueIsOutOfRange)
{
    const struct {
        const char *name;
        double minValue;
        double maxValue;
        double value;
        bool handler;
        bool leaves;
        int beeps;
    } cases[] = {
        { "above the range", 1, 10, 11, true, false, 0 },
        { "above the range, no handler", 1, 10, 11, false, false, 1 },
        { "below the range", 1, 10, 0.5, true, false, 0 },
        { "upper end", 1, 10, 10, true, true, 0 },
        { "lower end", 1, 10, 1, true, true, 0 },
        { "no range", 0, 0, 1e6, true, true, 0 },
    };
    for (const auto &c : cases) {
        int outOfRange = 0;
        int exits = 0;
        box.MinValue = c.minValue;
        box.MaxValue = c.maxValue;
        // The handler captures the counters by reference; setting nullptr instead tests the beep
        // path.
        box.OnOutOfRange = c.handler ? ui::NotifyEvent([&](QObject *sender) {
            EXPECT_EQ(sender, &box);
            ++outOfRange;
        })
                                     : nullptr;
        box.OnExit = [&](QObject *) { ++exits; };
        box.setFocus(Qt::TabFocusReason);
        box.SetValue(c.value);
        const int beepsBefore = beeps.count();
        QTest::keyClick(&box, Qt::Key_Tab);
        EXPECT_EQ(next.hasFocus(), c.leaves) << c.name;
        EXPECT_EQ(box.hasFocus(), !c.leaves) << c.name;
        EXPECT_EQ(exits, c.leaves ? 1 : 0) << c.name;
        EXPECT_EQ(outOfRange, !c.leaves && c.handler ? 1 : 0) << c.name;
        EXPECT_EQ(beeps.count() - beepsBefore, c.beeps) << c.name;
        if (!c.leaves) {
            EXPECT_EQ(box.selectedText(), box.text()) << c.name;
        }
        // The range is cleared before the focus is moved, so the out-of-range value left by the
        // case cannot hold the box for the next case.
        box.MinValue = box.MaxValue = 0;
        next.setFocus(Qt::TabFocusReason);
    }
}

// The horizontal extent of the painted text: columns with ink darker than
// `threshold`, inside the frame.
struct Ink {
    // Left and right stay -1 until some column has ink; darkest starts at 255, the highest
    // lightness, so any pixel lowers it.
    int left = -1;
    int right = -1;
    int darkest = 255;
};

Ink inkOf(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    Ink ink;
    // A 3-pixel border is skipped so that the frame is not counted as ink.
    for (int x = 3; x < image.width() - 3; ++x) {
        for (int y = 3; y < image.height() - 3; ++y) {
            const int lightness = image.pixelColor(x, y).lightness();
            ink.darkest = std::min(ink.darkest, lightness);
            // Lightness below 200 counts as ink: left is set once, at the first such column, and
            // right moves to the last one.
            if (lightness < 200) {
                ink.left = ink.left < 0 ? x : ink.left;
                ink.right = x;
            }
        }
    }
    return ink;
}

TEST_F(NumEditWindow, PaintsTheValueAlignedWithoutFocus)
{
    box.SetValue(7);
    // The focus is moved away first because alignment is checked in the text painted without
    // focus.
    next.setFocus(Qt::TabFocusReason);
    const struct {
        const char *name;
        Qt::Alignment alignment;
    } cases[] = { { "left", Qt::AlignLeft }, { "centre", Qt::AlignHCenter }, { "right", Qt::AlignRight } };
    std::vector<Ink> inks;
    for (const auto &c : cases) {
        box.SetAlignment(c.alignment);
        inks.push_back(inkOf(box));
        // Stops at once if nothing was painted, since the checks below need all three
        // measurements.
        ASSERT_GE(inks.back().left, 0) << c.name;
    }
    const int width = box.width();
    EXPECT_LT(inks[0].left, width / 4);
    // A centred value has its ink midpoint near half the width, so left plus right should be about
    // the width, within 4 pixels.
    EXPECT_NEAR(inks[1].left + inks[1].right, width, 4);
    EXPECT_GT(inks[2].right, width * 3 / 4);
}

TEST_F(NumEditWindow, PaintsADisabledValueInTheGreyTextColour)
{
    box.SetValue(1234);
    next.setFocus(Qt::TabFocusReason);
    const Ink enabled = inkOf(box);
    box.setEnabled(false);
    const Ink disabled = inkOf(box);
    // The disabled value's darkest pixel must come within 12 of the palette's disabled text
    // lightness, while enabled text is darker than 60.
    const int grey = box.palette().color(QPalette::Disabled, QPalette::Text).lightness();
    EXPECT_LT(enabled.darkest, 60);
    EXPECT_NEAR(disabled.darkest, grey, 12);
}

} // namespace
} // namespace forms

/*
 * Tests the UI helpers: guarded as the barrier that turns a handler's exception into an error box,
 * the caption of that box, the character a key event types, the pictures drawn in normal and
 * disabled state, and the face that stands in for the design font.
 */
#include "platform/ui/abort.h"
#include "platform/ui/design.h"
#include "platform/ui/guarded.h"
#include "platform/ui/pictures.h"
#include "platform/ui/typedcharacter.h"
#include "widgettesting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>

namespace {

// guarded returns true only when the handler returns. ui::Abort ends it with no box. Every other
// exception shows exactly one box, parented to the window, with what() or with a fixed text for a
// non-standard or out-of-memory throw.
TEST(Guarded, StopsEveryExceptionAtTheHandlerAndShowsAllButTheSilentAbort)
{
    const struct {
        const char *name;
        std::function<void()> handler;
        bool ranToItsEnd;
        std::optional<QString> shown;
    } cases[] = {
        { "returns", [] {}, true, std::nullopt },
        { "silent abort", [] { throw ui::Abort(); }, false, std::nullopt },
        { "error", [] { throw std::runtime_error("Tipo de dado inválido!"); }, false,
            QStringLiteral("Tipo de dado inválido!") },
        { "not an std::exception", [] { throw 42; }, false, QStringLiteral("Ocorreu um erro inesperado.") },
        { "out of memory", [] { throw std::bad_alloc(); }, false,
            QStringLiteral(
                "Não há memória suficiente para concluir a operação. Feche outros programas e tente novamente.") },
    };
    QWidget window;
    for (const auto &c : cases) {
        // A new recorder for each case, so shown() holds only this case's boxes.
        test::ErrorBoxRecorder errors;
        EXPECT_EQ(ui::guarded(&window, c.handler), c.ranToItsEnd) << c.name;
        if (!c.shown) {
            EXPECT_TRUE(errors.shown().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(errors.shown().size(), 1U) << c.name;
        EXPECT_EQ(errors.shown()[0].message, *c.shown) << c.name;
        EXPECT_EQ(errors.shown()[0].parent, &window) << c.name;
    }
}

TEST(Guarded, CaptionsTheErrorBoxWithTheHostsTitleOrErro)
{
    const struct {
        QString displayName;
        QString caption;
    } cases[] = {
        { QString(), QStringLiteral("Erro") },
        { QStringLiteral("ERP Frigorífico"), QStringLiteral("ERP Frigorífico") },
    };
    for (const auto &c : cases) {
        // No display name of its own makes Qt fall back to the program's name.
        QGuiApplication::setApplicationDisplayName(
            c.displayName.isEmpty() ? QCoreApplication::applicationName() : c.displayName);
        // Setting the display name to the program's own name is the no-title case, and the box
        // then falls back to Erro; a distinct name becomes the caption.
        test::ErrorBoxRecorder errors;
        ui::guarded(nullptr, [] { throw std::runtime_error("falhou"); });
        ASSERT_EQ(errors.shown().size(), 1U);
        EXPECT_EQ(errors.shown()[0].caption, c.caption) << c.displayName.toStdString();
    }
    // The display name is shared by the whole process, so it is reset for the tests that follow.
    QGuiApplication::setApplicationDisplayName(QCoreApplication::applicationName());
}

TEST(TypedCharacter, GivesWhatTheKeyTypesAsKeyPressEventsSeeIt)
{
    // A default-constructed flag set, meaning no modifier.
    const Qt::KeyboardModifiers none;
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        char16_t typed;
    } cases[] = {
        { "Enter", Qt::Key_Return, none, QStringLiteral("\r"), ui::kEnter },
        { "Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"), ui::kEnter },
        { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), ui::kEnter },
        { "Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, QString(), ui::kLineFeed },
        { "Alt+Enter", Qt::Key_Return, Qt::AltModifier, QString(), 0 },
        { "Backspace", Qt::Key_Backspace, none, QStringLiteral("\b"), ui::kBackspace },
        { "Escape", Qt::Key_Escape, none, QStringLiteral("\x1b"), ui::kEscape },
        { "Ctrl+C", Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"), ui::kCtrlC },
        { "Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("V"), ui::kCtrlV },
        { "Ctrl+A", Qt::Key_A, Qt::ControlModifier, QString(), 1 },
        { "letter", Qt::Key_A, none, QStringLiteral("a"), u'a' },
        { "comma", Qt::Key_Comma, none, QStringLiteral(","), u',' },
        { "AltGr as Ctrl+Alt", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€"), u'€' },
        { "Alt+letter", Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), 0 },
        { "arrow", Qt::Key_Left, none, QString(), 0 },
        { "Tab", Qt::Key_Tab, none, QStringLiteral("\t"), 0 },
        { "Delete", Qt::Key_Delete, none, QStringLiteral("\x7f"), 0 },
    };
    for (const auto &c : cases) {
        // The event carries the text Qt would attach, which typedCharacter must sometimes ignore.
        // Tab, Delete and Alt+A have text yet type nothing (0). Ctrl+Enter and Ctrl+A have no text
        // yet give a line feed and 1. Ctrl+Alt keeps its text, as AltGr does.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(ui::typedCharacter(event).unicode(), c.typed) << c.name;
    }
}

// Whether any pixel of the image is drawn, and whether every drawn pixel is
// a shade of grey.
struct Drawn {
    bool anything = false;
    bool onlyGrey = true;
};

// Fully transparent pixels are skipped. onlyGrey starts true and stays true only while each drawn
// pixel's HSL saturation is under 16 of 255, so a blank image also counts as grey; that is why
// anything is checked as well.
Drawn drawnPixels(const QImage &image)
{
    Drawn drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            drawn.anything = true;
            drawn.onlyGrey = drawn.onlyGrey && pixel.hslSaturation() < 16;
        }
    }
    return drawn;
}

TEST(Pictures, DrawEveryPictureAtAnySizeAndInGreyWhenDisabled)
{
    const ui::Picture pictures[] = { ui::Picture::Printer, ui::Picture::Preview, ui::Picture::Search, ui::Picture::Exit,
        ui::Picture::FirstPage, ui::Picture::PriorPage, ui::Picture::NextPage, ui::Picture::LastPage };
    // Every listed picture, at 16 and 32 pixels, must draw something in colour when normal and
    // only grey when disabled.
    for (const ui::Picture which : pictures) {
        const QIcon icon = ui::picture(which);
        for (const int side : { 16, 32 }) {
            const Drawn normal = drawnPixels(icon.pixmap(side, side, QIcon::Normal).toImage());
            const Drawn disabled = drawnPixels(icon.pixmap(side, side, QIcon::Disabled).toImage());
            EXPECT_TRUE(normal.anything && !normal.onlyGrey) << int(which) << " at " << side;
            EXPECT_TRUE(disabled.anything && disabled.onlyGrey) << int(which) << " at " << side;
        }
    }
}

TEST(DesignFont, StandsInAMetricCompatibleFaceWhereMsSansSerifIsMissing)
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("MS Sans Serif")) || !families.contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "needs Liberation Sans without MS Sans Serif";
    // QFontInfo gives the face actually resolved, not the family that was requested.
    EXPECT_EQ(QFontInfo(ui::designFont(8)).family(), QStringLiteral("Liberation Sans"));
}

} // namespace

/*
 * Tests the print-report form through a subclass that logs, in order, the edit box's exit handler
 * and the report handler, and records each handler's Sender. The fixture shows the form active and
 * puts the focus in the edit box, so every click starts from a state where exit handling is still
 * due. An error box recorder and a beep counter capture what the form reports. The tests cover the
 * toolbar layout, accessible names, the focus and command order, dropping a second command while
 * one is running, showing a thrown error, menu items routed through buttons, and the unattached
 * menu.
 */
#include "forms/C_Print_Form7.h"
#include "forms/NumEdit.h"
#include "widgettesting.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace forms {
namespace {

// A report window as the library's report window is built: both buttons run
// one handler, which tells them apart by Sender, and an edit box whose exit
// handling the report relies on.
class ReportForm : public TCF_Print_Form7 {
public:
    // Places the label and the edit box at y 60, below the toolbar row at y 2 to 28. The buddy
    // link is what gives the edit box its accessible name, the label text without the ampersand.
    ReportForm()
    {
        amountLabel.setGeometry(10, 60, 80, 24);
        amountLabel.setBuddy(&amount);
        amount.setGeometry(100, 60, 120, 24);
        // The log entry lets a test check that exit handling ran before the report handler and not
        // after it.
        amount.OnExit = [this](QObject *) { log << QStringLiteral("saída"); };
        // Routes EventoImprimeFilho into the same handler, so anything invoked through that hook
        // is logged and recorded like a button click.
        EventoImprimeFilho = [this](QObject *Sender) { B_VisualizaClick(Sender); };
    }

    // Runs the base handler first, then logs and records Sender, and only then runs work. A test
    // can therefore click again, or throw, while the command is still inside the handler.
    void B_VisualizaClick(QObject *Sender) override
    {
        TCF_Print_Form7::B_VisualizaClick(Sender);
        log << QStringLiteral("relatório");
        senders.push_back(Sender);
        if (work)
            work();
    }

    QLabel amountLabel { QStringLiteral("&Quantidade"), this };
    TNumEdit amount { this };
    QStringList log;
    // Holds one entry per handler run, in order, so that comparing it with a list of buttons shows
    // both which commands ran and which were dropped.
    std::vector<QObject *> senders;
    // What the report run does, as a test needs it.
    std::function<void()> work;
};

class PrintForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp ends the test early if the window cannot be made active, because focus
        // and click checks would be meaningless without that.
        ASSERT_TRUE(test::showActive(form));
        // With the focus in the edit box, a command click has to take the focus away and so fire
        // OnExit.
        form.amount.setFocus(Qt::TabFocusReason);
    }

    ReportForm form;
    test::ErrorBoxRecorder errors;
    test::BeepCounter beeps;
};

TEST_F(PrintForm, PutsTheThreeCommandsInTheToolBarAsDesigned)
{
    const struct {
        QWidget *item;
        QString caption;
        QString hint;
        QRect geometry;
    } cases[] = {
        { form.B_Visualiza, QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"),
            QRect(5, 2, 65, 26) },
        { form.B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), QRect(70, 2, 65, 26) },
        { form.Template_Separator2, QString(), QString(), QRect(135, 4, 8, 22) },
        { form.B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), QRect(143, 2, 65, 26) },
    };
    // The buttons are 65 wide and sit side by side: 5+65=70 and 70+65=135. The 8-wide separator
    // then fills 135 to 143, where Sair begins. The separator is not a QToolButton, so only its
    // geometry is checked.
    for (const auto &c : cases) {
        EXPECT_EQ(c.item->geometry(), c.geometry) << c.caption.toStdString();
        if (auto *button = qobject_cast<QToolButton *>(c.item)) {
            EXPECT_EQ(button->text(), c.caption);
            EXPECT_EQ(button->toolTip(), c.hint);
        }
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.size(), QSize(481, 199));
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(PrintForm, NamesEveryControlForScreenReaders)
{
    // Every child widget, the label and the toolbar buttons included, must expose a non-empty
    // name. ASSERT stops the loop at the first widget that has no accessible interface.
    for (QWidget *control : form.findChildren<QWidget *>()) {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(&form.amount)->text(QAccessible::Name), QStringLiteral("Quantidade"));
}

TEST_F(PrintForm, TakesTheFocusOffBeforeTheCommandSoThatExitHandlingRunsFirst)
{
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form.log, QStringList({ QStringLiteral("saída"), QStringLiteral("relatório") }));
    EXPECT_FALSE(form.amount.hasFocus());
}

TEST_F(PrintForm, DropsASecondCommandWhileOneIsRunningWithoutAWord)
{
    // work clears itself first, so a nested run that got through would not nest again. Both nested
    // clicks must be dropped without an error box, which leaves senders holding only B_Visualiza.
    form.work = [this] {
        form.work = nullptr;
        QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
        QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    };
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form.senders, std::vector<QObject *>({ form.B_Visualiza }));
    EXPECT_TRUE(errors.shown().empty());

    // Once the first command has returned, a new click runs normally.
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form.senders, std::vector<QObject *>({ form.B_Visualiza, form.B_Imprime }));
}

TEST_F(PrintForm, ShowsACommandsErrorAndRunsTheNextCommandNormally)
{
    // A throw from the handler must produce exactly one error box, parented to the form and
    // carrying the exception's message.
    form.work = [] { throw std::runtime_error("'12a' is not a valid integer value"); };
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    ASSERT_EQ(errors.shown().size(), 1U);
    EXPECT_EQ(errors.shown()[0].message, QStringLiteral("'12a' is not a valid integer value"));
    EXPECT_EQ(errors.shown()[0].parent, &form);

    form.work = nullptr;
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    // The next click runs again, adds no error box and leaves the form open.
    EXPECT_EQ(form.senders.size(), 2U);
    EXPECT_EQ(errors.shown().size(), 1U);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PrintForm, MenuItemsClickTheirButtonsSoHandlersSeeTheButton)
{
    const struct {
        QAction *item;
        QObject *sender;
    } cases[] = { { form.Visualiza1, form.B_Visualiza }, { form.Imprime1, form.B_Imprime } };
    for (const auto &c : cases) {
        form.senders.clear();
        // Triggering the action must reach the handler with the button, not the action, as Sender.
        c.item->trigger();
        EXPECT_EQ(form.senders, std::vector<QObject *>({ c.sender })) << c.item->text().toStdString();
    }
    form.Sair1->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PrintForm, LeavesItsMenuUnattachedSoNeitherShortcutsNorRightClicksReachIt)
{
    // Ctrl+I, Ctrl+P and a right-click inside the form must neither run a command nor open a
    // popup.
    QTest::keyClick(&form.amount, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(&form.amount, Qt::Key_P, Qt::ControlModifier);
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(300, 120));
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(PrintFormWithoutWork, DoesNothingForTheReportCommandsAndClosesOnSair)
{
    // The bare base form has no report handler, so its report buttons must do nothing and show no
    // error, while Sair still closes it.
    TCF_Print_Form7 form;
    test::ErrorBoxRecorder errors;
    ASSERT_TRUE(test::showActive(form));
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(errors.shown().empty());
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace forms

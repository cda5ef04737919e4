/*
 * Builds the report filter window on top of the base window. The constructor adds three tool-bar
 * commands and a shortcut menu, and FormCreate sends the two report buttons through
 * runGuardedCommand to whatever EventoVisualizaFilho and EventoImprimeFilho hold. The menu items
 * only click their buttons. BotaoClicado is the state the guard shares across clicks: it is set
 * while a command runs and restored when that command returns or throws. The printer dialog is
 * made on first use, and Preview hands the report to whatever reportPreview holds at that moment.
 */
#include "forms/C_Print_Form7.h"

#include "forms/U_Preview7.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/guarded.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>

namespace forms {
namespace {

constexpr int kClientWidth = 481;
constexpr int kClientHeight = 199;
constexpr QSize kButtonSize(65, 26);
constexpr int kDividerWidth = 8;

ui::SpeedButton *makeCommand(ui::ToolBar *toolBar, const QString &caption, const QString &hint)
{
    auto *button = new ui::SpeedButton(caption, hint, kButtonSize, toolBar);
    toolBar->addItem(button);
    return button;
}

QAction *makeMenuItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setShortcut(shortcut);
    return item;
}

QMenu *makePrintMenu(QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setAccessibleName(QStringLiteral("Menu do relatório"));
    return menu;
}

} // namespace

// The function-local static is built once, on the first call. Handing out a reference lets a
// caller assign another function, and every later Preview call then uses that function.
ReportPreview &reportPreview()
{
    // A window made for this report and released when it has been closed.
    static ReportPreview preview = [](report::Report &report) { TCF_Preview7().Execute(report); };
    return preview;
}

// Members are initialized in declaration order, and each makeCommand adds its button to ToolBar1
// as it is made. That declaration order therefore fixes the tool-bar order: Visualiza, Imprime,
// divider, Sair.
TCF_Print_Form7::TCF_Print_Form7(QWidget *parent)
    : TCF_Global_Form7(parent)
    , B_Visualiza(makeCommand(ToolBar1, QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo")))
    , B_Imprime(makeCommand(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório")))
    , Template_Separator2(ToolBar1->addDivider(kDividerWidth))
    , B_Sair(makeCommand(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela")))
    , Print_PopupMenu(makePrintMenu(this))
    , Visualiza1(makeMenuItem(Print_PopupMenu, QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_I)))
    , Imprime1(makeMenuItem(Print_PopupMenu, QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P)))
    , N2(Print_PopupMenu->addSeparator())
    , Sair1(makeMenuItem(Print_PopupMenu, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4)))
{
    setWindowTitle(QStringLiteral("Relatorio"));
    // The same flags as the base window, less the minimize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    setClientSize(kClientWidth, kClientHeight);

    // B_Visualiza and B_Imprime are bound in FormCreate, not here, because their clicks must go
    // through the guard.
    ui::onClick(B_Sair, [this](QObject *Sender) { B_SairClick(Sender); });
    ui::onTrigger(Visualiza1, this, [this](QObject *Sender) { Visualiza1Click(Sender); });
    ui::onTrigger(Imprime1, this, [this](QObject *Sender) { Imprime1Click(Sender); });
    ui::onTrigger(Sair1, this, [this](QObject *Sender) { Sair1Click(Sender); });
    // This runs last, so a descendant's constructor, which runs afterwards, can still replace the
    // two Evento handlers.
    FormCreate();
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

void TCF_Print_Form7::B_VisualizaClick(QObject * /*Sender*/)
{
}

void TCF_Print_Form7::B_ImprimeClick(QObject * /*Sender*/)
{
}

void TCF_Print_Form7::B_SairClick(QObject * /*Sender*/)
{
    close();
}

void TCF_Print_Form7::Visualiza1Click(QObject * /*Sender*/)
{
    // A shortcut takes the same path as the button, including the guard.
    B_Visualiza->click();
}

void TCF_Print_Form7::Imprime1Click(QObject * /*Sender*/)
{
    B_Imprime->click();
}

void TCF_Print_Form7::Sair1Click(QObject * /*Sender*/)
{
    B_Sair->click();
}

void TCF_Print_Form7::B_ConfiguraClick(QObject * /*Sender*/)
{
    // Built on the first call only; later calls reopen the same dialog on the same printer.
    if (!PrintDialog1) {
        m_printer = std::make_unique<QPrinter>();
        PrintDialog1 = std::make_unique<QPrintDialog>(m_printer.get(), this);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange);
    }
    PrintDialog1->exec();
}

void TCF_Print_Form7::ToolButton6Click(QObject * /*Sender*/)
{
    close();
}

void TCF_Print_Form7::Preview(QObject * /*Sender*/, report::Report &Report)
{
    reportPreview()(Report);
}

// The buttons run their commands through the guard; what each command is
// stays open to the descendant until it is clicked.
void TCF_Print_Form7::FormCreate()
{
    // The lambdas call the virtual hooks at click time, not here, so a descendant's overrides are
    // reached even though the descendant is not yet constructed.
    EventoVisualizaFilho = [this](QObject *Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject *Sender) { B_ImprimeClick(Sender); };
    ui::onClick(B_Visualiza, [this](QObject *Sender) { ChamaVisualizaFilho(Sender); });
    ui::onClick(B_Imprime, [this](QObject *Sender) { ChamaImprimeFilho(Sender); });
}

void TCF_Print_Form7::ChamaVisualizaFilho(QObject *Sender)
{
    runGuardedCommand(EventoVisualizaFilho, Sender);
}

void TCF_Print_Form7::ChamaImprimeFilho(QObject *Sender)
{
    runGuardedCommand(EventoImprimeFilho, Sender);
}

// The focused control loses the focus first, so that its exit handling has
// run before the command reads it. A click that arrives while a command is
// still running (it let events through) ends silently.
void TCF_Print_Form7::runGuardedCommand(const ui::NotifyEvent &command, QObject *Sender)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (BotaoClicado)
        throw ui::Abort();
    // The rollback restores false when the command returns or throws. Without it, one failing
    // command would leave the guard set, and every later click would abort.
    const QScopedValueRollback<bool> running(BotaoClicado, true);
    // A handler a descendant has emptied runs nothing, but the focus has still been cleared.
    if (command)
        command(Sender);
}

} // namespace forms

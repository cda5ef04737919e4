/*
 * Builds and runs a modal report preview. Factory functions in the anonymous namespace make each
 * control from design-unit sizes. The constructor stacks the tool bar, a bevel line, the viewer
 * and the status panel in a vertical layout, and bindHandlers ties the buttons, menu items, page
 * box, zoom list and viewer signals to the handlers. Execute attaches a report and runs the
 * dialog; showEvent calls FormShow, whose focus on the page box queues renderReport once per show,
 * as Executed records. The viewer's page and status signals update the page box, status label and
 * print button, and done cancels generation and drops the focus.
 */
#include "forms/U_Preview7.h"

#include "platform/report/viewer/viewer.h"
#include "platform/sys/convert.h"
#include "platform/ui/design.h"
#include "platform/ui/guarded.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace forms {
namespace {

// Sizes and positions in design units. Those passed to ui::fromDesign are scaled there;
// kCommandSize, kPageButtonSize, the picture sizes and kDividerWidth go to SpeedButton, setPicture
// and addDivider as they stand.
constexpr QSize kDesignSize(941, 658);
constexpr int kToolBarHeight = 55;
constexpr int kToolBarLineHeight = 2;
constexpr QSize kCommandSize(65, 50);
constexpr int kCommandPicture = 24;
constexpr int kDividerWidth = 8;
constexpr QSize kPanel4Size(543, 50);
constexpr QRect kPanel2Rect(0, 0, 155, 49);
constexpr QRect kPanel3Rect(158, 0, 138, 49);
constexpr QPoint kLabel2Position(53, 2);
constexpr QPoint kLabel3Position(51, 3);
constexpr QSize kPageButtonSize(25, 25);
constexpr int kPageButtonTop = 20;
constexpr int kPagePicture = 16;
constexpr QRect kNumEdit1Rect(61, 19, 34, 24);
constexpr QPoint kZoomListPosition(7, 21);
constexpr int kZoomListWidth = 124;
constexpr int kStatusHeight = 15;
constexpr QPoint kStatusPosition(11, 2);
constexpr int kDeadSpace = 30;
// Page Up and Page Down inside a page scroll by this many lines.
constexpr int kLinesPerPageKey = 10;

// One choice of the zoom list. The caption is both what the list shows and the key
// AdrockComboBox1Change matches the chosen text against, so captions must stay distinct;
// percentage counts only when setting is Percentage.
struct ZoomItem {
    const char16_t *caption;
    report::ZoomSetting setting;
    int percentage;
};

// clang-format off
constexpr ZoomItem kZoomItems[] = {
    { u"Largura da Página", report::ZoomSetting::PageWidth,  0 },
    { u"Página Inteira",    report::ZoomSetting::WholePage,  0 },
    { u"Tamanho Normal",    report::ZoomSetting::Percentage, 100 },
    { u"10%",               report::ZoomSetting::Percentage, 10 },
    { u"25%",               report::ZoomSetting::Percentage, 25 },
    { u"50%",               report::ZoomSetting::Percentage, 50 },
    { u"75%",               report::ZoomSetting::Percentage, 75 },
    { u"100%",              report::ZoomSetting::Percentage, 100 },
    { u"150%",              report::ZoomSetting::Percentage, 150 },
};
// clang-format on

QColor buttonFace()
{
    // The application palette's button colour, used as the background of the tool bar and of every
    // panel made here.
    return QApplication::palette().color(QPalette::Button);
}

ui::ToolBar *makeToolBar(QWidget *window)
{
    auto *toolBar = new ui::ToolBar(window);
    toolBar->setFixedHeight(ui::fromDesign(kToolBarHeight));
    QPalette colours = toolBar->palette();
    // Only the Window role changes; the other roles keep the palette the tool bar already had.
    colours.setColor(QPalette::Window, buttonFace());
    toolBar->setPalette(colours);
    return toolBar;
}

ui::SpeedButton *makeCommand(ui::ToolBar *toolBar, const QString &caption, const QString &hint, ui::Picture picture)
{
    auto *button = new ui::SpeedButton(caption, hint, kCommandSize, toolBar);
    button->setPicture(picture, kCommandPicture);
    // Items sit on the tool bar in the order addItem is called, which is the order of the
    // constructor's initialisers: Sair, Imprime, the divider, then Panel4.
    toolBar->addItem(button);
    return button;
}

QWidget *makeDivider(ui::ToolBar *toolBar)
{
    QWidget *divider = toolBar->addDivider(kDividerWidth);
    // Matched to the command buttons' height so the divider runs their full height.
    divider->setFixedHeight(ui::fromDesign(kCommandSize.height()));
    return divider;
}

ui::Panel *makePanel4(ui::ToolBar *toolBar)
{
    auto *panel = new ui::Panel(buttonFace(), toolBar);
    panel->setAccessibleName(QStringLiteral("Paginação e zoom"));
    // Fixed size, because Panel2 and Panel3 sit inside it at absolute rectangles rather than in a
    // layout.
    panel->setFixedSize(ui::fromDesign(kPanel4Size));
    toolBar->addItem(panel);
    return panel;
}

ui::Panel *makeLoweredPanel(QWidget *parent, const QRect &designRect, const QString &name)
{
    auto *panel = new ui::Panel(buttonFace(), parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Absolute geometry inside the parent: Panel2 spans 0 to 155 and Panel3 158 to 296, leaving a
    // three-unit gap inside Panel4's width of 543.
    panel->setGeometry(ui::fromDesign(designRect));
    panel->setAccessibleName(name);
    return panel;
}

QLabel *makeNavyLabel(QWidget *parent, const QString &caption, QPoint designPosition)
{
    auto *label = new QLabel(caption, parent);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ui::navy());
    label->setPalette(colours);
    // Sized to its caption first, so the move only places it.
    label->adjustSize();
    label->move(ui::fromDesign(designPosition.x()), ui::fromDesign(designPosition.y()));
    return label;
}

ui::SpeedButton *makePageButton(QWidget *parent, const QString &hint, ui::Picture picture, int designLeft)
{
    auto *button = new ui::SpeedButton(QString(), hint, kPageButtonSize, parent);
    button->setPicture(picture, kPagePicture);
    // All page buttons share one top. With lefts 7, 34, 98 and 125 and a width of 25, the first
    // two end at 32 and 59 and the third starts at 98, leaving room for the page box at 61 to 95.
    button->move(ui::fromDesign(designLeft), ui::fromDesign(kPageButtonTop));
    return button;
}

TNumEdit *makePageBox(QWidget *parent)
{
    auto *box = new TNumEdit(parent);
    box->setGeometry(ui::fromDesign(kNumEdit1Rect));
    box->SetAlignment(Qt::AlignHCenter);
    // No decimals, so the box holds whole page numbers, which NumEdit1Exit needs for its integer
    // parse.
    box->SetDecimals(0);
    box->SetShowSeparator(true);
    box->setFont(ui::designFont(10, QFont::Bold));
    // Page 1 until the viewer's first page change rewrites it.
    box->SetValue(1);
    box->setToolTip(QStringLiteral("Ir para a página ..."));
    box->setAccessibleName(QStringLiteral("Página"));
    return box;
}

QComboBox *makeZoomList(QWidget *parent, QLabel *label)
{
    auto *list = new QComboBox(parent);
    for (const ZoomItem &item : kZoomItems)
        list->addItem(QString::fromUtf16(item.caption));
    // Room for all nine captions, so the drop-down does not scroll.
    list->setMaxVisibleItems(int(std::size(kZoomItems)));
    list->move(ui::fromDesign(kZoomListPosition.x()), ui::fromDesign(kZoomListPosition.y()));
    list->setFixedWidth(ui::fromDesign(kZoomListWidth));
    list->setToolTip(QStringLiteral("Zoom"));
    // Where screen readers read a list's chosen item as its name, the label
    // names it through the buddy relation.
    label->setBuddy(list);
    // The name is copied from the label's text at build time; renaming the label later does not
    // change it.
    list->setAccessibleName(label->text());
    return list;
}

report::Viewer *makeViewer(QWidget *window)
{
    auto *viewer = new report::Viewer(window);
    viewer->setAccessibleName(QStringLiteral("Visualização do relatório"));
    viewer->setDeadSpace(ui::fromDesign(kDeadSpace));
    // Page width matches the list's first item, the one FormShow selects.
    viewer->setZoomSetting(report::ZoomSetting::PageWidth);
    return viewer;
}

ui::Panel *makeStatusPanel(QWidget *window)
{
    auto *panel = new ui::Panel(buttonFace(), window);
    panel->setAccessibleName(QStringLiteral("Situação"));
    panel->setFixedHeight(ui::fromDesign(kStatusHeight));
    return panel;
}

QLabel *makeStatusLabel(QWidget *panel)
{
    // Placeholder until the viewer's first status change.
    auto *label = new QLabel(QStringLiteral("..."), panel);
    label->setFont(ui::designFont(8, QFont::Bold));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->move(ui::fromDesign(kStatusPosition.x()), ui::fromDesign(kStatusPosition.y()));
    return label;
}

QMenu *makeMenu(QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setAccessibleName(QStringLiteral("Menu da visualização"));
    return menu;
}

QAction *makeMenuItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    // A shortcut fires only while its action sits on a visible widget, which the constructor
    // arranges by adding the menu's actions to the window.
    item->setShortcut(shortcut);
    return item;
}

} // namespace

// Members are initialised in their declaration order in the class, which matches this list. Each
// factory takes pointers set above it (ToolBar1 before the commands, Panel2 before its children,
// Label3 before the zoom list, PopupMenu1 before its items), so reordering the declarations would
// hand a factory a pointer not yet set.
TCF_Preview7::TCF_Preview7(QWidget *parent)
    : QDialog(parent)
    , ToolBar1(makeToolBar(this))
    , B_Sair(makeCommand(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ui::Picture::Exit))
    , B_Imprime(makeCommand(
          ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), ui::Picture::Printer))
    , ToolButton7(makeDivider(ToolBar1))
    , Panel4(makePanel4(ToolBar1))
    , Panel2(makeLoweredPanel(Panel4, kPanel2Rect, QStringLiteral("Paginação")))
    , Label2(makeNavyLabel(Panel2, QStringLiteral("Paginação"), kLabel2Position))
    , SpeedButton3(makePageButton(Panel2, QStringLiteral("Primeira página"), ui::Picture::FirstPage, 7))
    , SpeedButton4(makePageButton(Panel2, QStringLiteral("Página anterior"), ui::Picture::PriorPage, 34))
    , NumEdit1(makePageBox(Panel2))
    , SpeedButton5(makePageButton(Panel2, QStringLiteral("Próxima página"), ui::Picture::NextPage, 98))
    , SpeedButton6(makePageButton(Panel2, QStringLiteral("Última página"), ui::Picture::LastPage, 125))
    , Panel3(makeLoweredPanel(Panel4, kPanel3Rect, QStringLiteral("Zoom")))
    , Label3(makeNavyLabel(Panel3, QStringLiteral("Zoom"), kLabel3Position))
    , AdrockComboBox1(makeZoomList(Panel3, Label3))
    , ppViewer1(makeViewer(this))
    , Panel1(makeStatusPanel(this))
    , L_Status(makeStatusLabel(Panel1))
    , PopupMenu1(makeMenu(this))
    , Imprime1(makeMenuItem(PopupMenu1, QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P)))
    , N1(PopupMenu1->addSeparator())
    , Irparapgina1(makeMenuItem(PopupMenu1, QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G)))
    , Zoom1(makeMenuItem(PopupMenu1, QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z)))
    , N3(PopupMenu1->addSeparator())
    , Sair1(makeMenuItem(PopupMenu1, QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape)))
{
    setWindowTitle(QStringLiteral("Visualização"));
    // Closing this window cannot end the application's event loop even when it is the last window
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::designFont(8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The size the window takes when restored from maximised.
    resize(ui::fromDesign(kDesignSize));
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    auto *toolBarLine = new ui::Bevel(this);
    toolBarLine->setFixedHeight(ui::fromDesign(kToolBarLineHeight));
    layout->addWidget(toolBarLine);
    // Stretch 1 gives the viewer all the height the tool bar, line and status panel leave.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    // The window carries the menu's actions so their shortcuts work while the menu is closed.
    addActions(PopupMenu1->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in window coordinates and popup needs global ones, so the menu opens
    // where the right click happened.
    connect(this, &QWidget::customContextMenuRequested, PopupMenu1,
        [this](QPoint position) { PopupMenu1->popup(mapToGlobal(position)); });
    bindHandlers();
    // The menu's keys are looked at before the focused control sees them.
    qApp->installEventFilter(this);
}

TCF_Preview7::~TCF_Preview7() = default;

void TCF_Preview7::bindHandlers()
{
    ui::onClick(B_Sair, [this](QObject *Sender) { B_SairClick(Sender); });
    ui::onClick(B_Imprime, [this](QObject *Sender) { B_ImprimeClick(Sender); });
    ui::onClick(SpeedButton3, [this](QObject *Sender) { SpeedButton3Click(Sender); });
    ui::onClick(SpeedButton4, [this](QObject *Sender) { SpeedButton4Click(Sender); });
    ui::onClick(SpeedButton5, [this](QObject *Sender) { SpeedButton5Click(Sender); });
    ui::onClick(SpeedButton6, [this](QObject *Sender) { SpeedButton6Click(Sender); });
    ui::onTrigger(Imprime1, this, [this](QObject *Sender) { Imprime1Click(Sender); });
    ui::onTrigger(Irparapgina1, this, [this](QObject *Sender) { Irparapgina1Click(Sender); });
    ui::onTrigger(Zoom1, this, [this](QObject *Sender) { Zoom1Click(Sender); });
    ui::onTrigger(Sair1, this, [this](QObject *Sender) { Sair1Click(Sender); });
    NumEdit1->OnEnter = [this](QObject *Sender) { NumEdit1Enter(Sender); };
    NumEdit1->OnExit = [this](QObject *Sender) { NumEdit1Exit(Sender); };
    NumEdit1->OnKeyDown
        = [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) { NumEdit1KeyDown(Sender, Key, Shift); };
    // Bound to activated rather than to an index change, so choosing the current item again still
    // applies it, and FormShow's reset of the item does not.
    connect(AdrockComboBox1, &QComboBox::activated, this,
        [this] { ui::guarded(this, [this] { AdrockComboBox1Change(AdrockComboBox1); }); });
    // Page changes from any source (buttons, keys or gotoPage) come back here to rewrite the page
    // box.
    connect(ppViewer1, &report::Viewer::pageChanged, this,
        [this] { ui::guarded(this, [this] { ppViewer1PageChange(ppViewer1); }); });
    connect(ppViewer1, &report::Viewer::statusChanged, this,
        [this] { ui::guarded(this, [this] { ppViewer1StatusChange(ppViewer1); }); });
}

void TCF_Preview7::Execute(report::Producer &Report)
{
    // The check stops a second call, for example from a handler run inside the modal loop, from
    // swapping the viewer's report under the open window.
    if (isVisible())
        throw std::logic_error("A janela de visualização já está aberta.");
    ppViewer1->setReport(&Report);
    // Blocks in the dialog's own event loop; showEvent runs FormShow from inside this call.
    exec();
}

void TCF_Preview7::FormShow(QObject * /*Sender*/)
{
    // Cleared on each show so the page box's next entry renders the report again.
    Executed = false;
    // Setting the item raises no change: the viewer is set to match.
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
    // The page box's enter event raised by this focus is what starts the rendering.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::NumEdit1Enter(QObject * /*Sender*/)
{
    if (Executed)
        return;
    // Queued, so generation starts only after this focus handler and FormShow have returned.
    QMetaObject::invokeMethod(
        this, [this] { renderReport(); }, Qt::QueuedConnection);
    // Set at once, not when rendering ends, so another entry before the queued call runs queues
    // nothing more.
    Executed = true;
}

// Runs from the event loop, not from the focus handler that asked for it:
// the generation lets events through, which may close or destroy this window,
// and then no code of the window may be waiting on the stack beneath.
void TCF_Preview7::renderReport()
{
    // The window may have closed between the queueing and now; then nothing is generated.
    if (!isVisible())
        return;
    // When the generation stops, the window may be gone: nothing after this.
    ui::guarded(this, [this] { ppViewer1->printToDevices(); });
}

void TCF_Preview7::NumEdit1Exit(QObject * /*Sender*/)
{
    // With no decimals, page 12 reads back as 12.0 and formats as "12", which parses. A value with
    // a fraction formats with a decimal separator and fails the integer parse.
    const QString typed = sys::floatToStr(NumEdit1->Value(), sys::libraryFormatSettings());
    qint32 page = 0;
    try {
        page = sys::strToInt(typed);
    } catch (const sys::ConvertError &) {
        // The conversion error is replaced by one that names the formatted text as an invalid page
        // number.
        throw sys::ConvertError(QStringLiteral("'%1' não é um número de página válido.").arg(typed));
    }
    ppViewer1->gotoPage(page);
}

void TCF_Preview7::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar &vertical = *ppViewer1->scrollBox()->verticalScrollBar();
    QScrollBar &horizontal = *ppViewer1->scrollBox()->horizontalScrollBar();
    // A key of the number pad carries a modifier of its own, which is no
    // modifier a person holds.
    const bool onlyCtrl = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter jumps to the typed page without the focus leaving the box.
        return NumEdit1Exit(Sender);
    case Qt::Key_PageUp:
        return pageUp(vertical);
    case Qt::Key_PageDown:
        return pageDown(vertical);
    case Qt::Key_Home:
        // Ctrl+Home goes to the first page and Home alone to the top of the current page;
        // Ctrl+Shift+Home is not only Ctrl, so it scrolls to the top.
        return onlyCtrl ? ppViewer1->firstPage() : vertical.setValue(0);
    case Qt::Key_End:
        return onlyCtrl ? ppViewer1->lastPage() : vertical.setValue(vertical.maximum());
    case Qt::Key_Left:
        // The arrows move the matching scroll bar by one single step; setValue stops at either
        // end.
        return horizontal.setValue(horizontal.value() - horizontal.singleStep());
    case Qt::Key_Right:
        return horizontal.setValue(horizontal.value() + horizontal.singleStep());
    case Qt::Key_Up:
        return vertical.setValue(vertical.value() - vertical.singleStep());
    case Qt::Key_Down:
        return vertical.setValue(vertical.value() + vertical.singleStep());
    default:
        return;
    }
}

// At the top of a page, the bottom of the previous one; else up a stretch.
void TCF_Preview7::pageUp(QScrollBar &vertical)
{
    // Example: value 100 and single step 20 give 100 - 10 * 20 = -100, which setValue clamps to 0.
    // The next Page Up finds the minimum, turns to the prior page and lands at its bottom.
    if (vertical.value() == vertical.minimum()) {
        ppViewer1->priorPage();
        vertical.setValue(vertical.maximum());
    } else {
        vertical.setValue(vertical.value() - kLinesPerPageKey * vertical.singleStep());
    }
}

// At the bottom of a page, the top of the next one; else down a stretch.
void TCF_Preview7::pageDown(QScrollBar &vertical)
{
    // At the maximum, the next page is shown from its top; otherwise the bar moves ten single
    // steps down, clamped at the maximum.
    if (vertical.value() == vertical.maximum()) {
        ppViewer1->nextPage();
        vertical.setValue(vertical.minimum());
    } else {
        vertical.setValue(vertical.value() + kLinesPerPageKey * vertical.singleStep());
    }
}

void TCF_Preview7::ppViewer1PageChange(QObject * /*Sender*/)
{
    // absolutePageNo counts pages across the whole report.
    NumEdit1->SetValue(ppViewer1->absolutePageNo());
}

// The pages are printed as shown, so Imprime waits for the last of them.
void TCF_Preview7::ppViewer1StatusChange(QObject * /*Sender*/)
{
    L_Status->setText(ppViewer1->status());
    // The label is in no layout, so it is resized to each new text; otherwise a longer status
    // would be cut.
    L_Status->adjustSize();
    B_Imprime->setEnabled(!ppViewer1->generating());
}

void TCF_Preview7::AdrockComboBox1Change(QObject * /*Sender*/)
{
    const QString chosen = AdrockComboBox1->currentText();
    // The chosen text is matched against the captions: "50%" gives percentage 50 and "Página
    // Inteira" the whole-page setting. Text with no match leaves the zoom as it was.
    for (const ZoomItem &item : kZoomItems) {
        if (chosen != QString::fromUtf16(item.caption))
            continue;
        if (item.setting == report::ZoomSetting::Percentage)
            ppViewer1->setZoomPercentage(item.percentage);
        else
            ppViewer1->setZoomSetting(item.setting);
        break;
    }
    // The focus returns to the page box so the paging keys drive the viewer; Executed is already
    // set, so its enter handler does nothing.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::SpeedButton3Click(QObject * /*Sender*/)
{
    // The page buttons only move the viewer; the page box follows through pageChanged.
    ppViewer1->firstPage();
}

void TCF_Preview7::SpeedButton4Click(QObject * /*Sender*/)
{
    ppViewer1->priorPage();
}

void TCF_Preview7::SpeedButton5Click(QObject * /*Sender*/)
{
    ppViewer1->nextPage();
}

void TCF_Preview7::SpeedButton6Click(QObject * /*Sender*/)
{
    ppViewer1->lastPage();
}

void TCF_Preview7::B_ImprimeClick(QObject * /*Sender*/)
{
    ppViewer1->print();
}

void TCF_Preview7::B_SairClick(QObject * /*Sender*/)
{
    // QDialog rejects a visible dialog on its close event, which leads to done, so closing also
    // cancels generation.
    close();
}

void TCF_Preview7::Imprime1Click(QObject * /*Sender*/)
{
    B_Imprime->click();
}

void TCF_Preview7::Irparapgina1Click(QObject * /*Sender*/)
{
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Zoom1Click(QObject * /*Sender*/)
{
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Sair1Click(QObject * /*Sender*/)
{
    B_Sair->click();
}

void TCF_Preview7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring from minimised; only
    // the show made by the program runs FormShow and its reset.
    if (!event->spontaneous())
        ui::guarded(this, [this] { FormShow(this); });
}

// The generation stops with the window, and the page box's entry ends, so
// that the next show enters it anew and renders the report again.
void TCF_Preview7::done(int result)
{
    // Cancelled before the dialog's loop ends, so generation does not go on into a hidden window.
    ppViewer1->cancel();
    // The focused control may be the page box, the zoom list or nothing.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QDialog::done(result);
}

// A control that would keep one of the menu's keys for itself (the page box
// takes Ctrl+Z to undo) leaves it to the menu.
bool TCF_Preview7::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every event of the application, and it takes only the override aimed at this
    // window's focused control. Returning true keeps that control from seeing the override, so it
    // cannot claim the key, and the menu item's shortcut fires.
    if (event->type() == QEvent::ShortcutOverride && watched == focusWidget()
        && isMenuShortcut(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TCF_Preview7::isMenuShortcut(const QKeyEvent &event) const
{
    // Only exact combinations match: Ctrl+Z matches Zoom1, but Ctrl+Shift+Z matches nothing, so
    // the focused control keeps it. Separators have empty shortcuts and are skipped.
    const QKeySequence pressed(event.keyCombination());
    const QList<QAction *> items = PopupMenu1->actions();
    return std::any_of(items.begin(), items.end(),
        [&](const QAction *item) { return !item->shortcut().isEmpty() && item->shortcut() == pressed; });
}

} // namespace forms

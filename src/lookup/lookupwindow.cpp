/*
 * Builds the dialog that both lookups share and wires it. The constructor creates the tool bar,
 * search bar, menus and the query → provider → client data set chain in member order, then puts
 * the grid over a sort proxy that reads the model's sort role. Handlers are bound last, and the
 * menu entries forward to the button handlers. An event filter sends Enter in the search box to
 * the search and double clicks on the grid to the dialog. reopenMain and closeMain change the rows
 * only through the model's changeRows.
 */
#include "lookup/lookupwindow.h"

#include "lookup/datasetgridmodel.h"
#include "platform/ui/abort.h"
#include "platform/ui/design.h"
#include "platform/ui/guarded.h"
#include "session/U_Global_Library.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <stdexcept>

namespace lookup {
namespace {

constexpr QSize kCommandSize(65, 26);
constexpr int kDividerWidth = 8;
constexpr int kColumnListWidth = 145;
constexpr int kOperatorListWidth = 81;
constexpr int kSearchBoxWidth = 196;
constexpr int kFieldHeight = 21;
constexpr int kSearchBarMargin = 4;

// Called from the initialiser of query, so a window built before the session library exists fails
// with a logic_error instead of following a null pointer.
db::Connection &mainConnection()
{
    if (!session::Global_Library)
        throw std::logic_error("A janela de pesquisa precisa da sessão da biblioteca, que ainda não existe.");
    return session::Global_Library->DBXConnection;
}

// The button is parented to the tool bar and handed to it at once; the initialisers call this for
// OK, Cancela and Localizar, and add the divider between the last two.
ui::SpeedButton *makeCommand(ui::ToolBar *toolBar, const QString &caption, const QString &hint)
{
    auto *button = new ui::SpeedButton(caption, hint, kCommandSize, toolBar);
    toolBar->addItem(button);
    return button;
}

// Shortcuts are a list so that OK1 and Localizar1 answer both the main Return key and the keypad's
// Enter.
QAction *makeMenuItem(QMenu *menu, const QString &caption, const QList<QKeySequence> &shortcuts)
{
    QAction *item = menu->addAction(caption);
    item->setShortcuts(shortcuts);
    return item;
}

QMenu *makeMenu(QWidget *owner, const QString &name)
{
    auto *menu = new QMenu(owner);
    menu->setAccessibleName(name);
    return menu;
}

// The width is in design units and the height is the shared field height, both scaled by
// ui::fromDesign; the column list comes out at 145 by 21 design units.
QComboBox *makeList(QWidget *parent, int designWidth, const QString &name)
{
    auto *list = new QComboBox(parent);
    list->setAccessibleName(name);
    list->setFixedSize(ui::fromDesign(QSize(designWidth, kFieldHeight)));
    return list;
}

QRadioButton *makeCaseMode(QWidget *parent, const QString &caption)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setFont(ui::designFont(7, QFont::Bold));
    return radio;
}

// Made when asked for: the library's start block may build a window before
// this file's constants would have been initialised.
QList<QKeySequence> enterKeys()
{
    return { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) };
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Members are initialised in declaration order, and each initialiser uses only members declared
// before it: the buttons need Panel_ToolBar, the menu items need their menus, and m_model needs
// cdsMain. Reordering the header's members would hand them unbuilt objects.
LookupWindow::LookupWindow(int designWidth, int designHeight, int searchBarHeight)
    : Panel_ToolBar(new ui::ToolBarStrip(this))
    , B_OK(makeCommand(Panel_ToolBar->toolBar(), QStringLiteral("&OK"), QStringLiteral("Confirmar a escolha")))
    , B_Cancela(
          makeCommand(Panel_ToolBar->toolBar(), QStringLiteral("&Cancela"), QStringLiteral("Desistir da pesquisa")))
    , Divider(Panel_ToolBar->toolBar()->addDivider(kDividerWidth))
    , B_Localiza(
          makeCommand(Panel_ToolBar->toolBar(), QStringLiteral("&Localizar"), QStringLiteral("Pesquisar o texto")))
    , Panel1(new ui::Panel(palette().color(QPalette::Window), this))
    , ComboBox1(makeList(Panel1, kColumnListWidth, QStringLiteral("Coluna da pesquisa")))
    , ComboBox2(makeList(Panel1, kOperatorListWidth, QStringLiteral("Operador da pesquisa")))
    , Word_Search(new QLineEdit(Panel1))
    , RadioMaiuscula(makeCaseMode(Panel1, QStringLiteral("&Maiúsculas")))
    , RadioMinuscula(makeCaseMode(Panel1, QStringLiteral("Mi&núsculas")))
    , RadioIdentico(makeCaseMode(Panel1, QStringLiteral("&Idêntico")))
    , PopupMenu1(makeMenu(this, QStringLiteral("Menu da pesquisa")))
    , Pesquisar1(makeMenuItem(PopupMenu1, QStringLiteral("&Localizar"), { QKeySequence(Qt::Key_F3) }))
    , N1(PopupMenu1->addSeparator())
    , OK1(makeMenuItem(PopupMenu1, QStringLiteral("OK"), enterKeys()))
    , Cancela1(makeMenuItem(PopupMenu1, QStringLiteral("Cancela"), { QKeySequence(Qt::Key_Escape) }))
    , PopupMenu2(makeMenu(Word_Search, QStringLiteral("Menu do texto da pesquisa")))
    , Localizar1(makeMenuItem(PopupMenu2, QStringLiteral("Localizar"), enterKeys()))
    , query(mainConnection())
    , m_windowColumn(new QVBoxLayout(this))
    , m_grid(new QTableView(this))
    , m_model(new DataSetGridModel(cdsMain, this))
    , m_displayOrder(new QSortFilterProxyModel(this))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    // Closing this dialog, even as the last visible window, does not make the application quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::designFont(8));
    resize(ui::fromDesign(QSize(designWidth, designHeight)));
    m_windowColumn->setContentsMargins(0, 0, 0, 0);
    m_windowColumn->setSpacing(0);
    m_windowColumn->addWidget(Panel_ToolBar);
    // Runs after the tool bar is added and before the grid, so the window column stacks the tool
    // bar, the search bar and then the grid.
    buildSearchBar(searchBarHeight);

    // The grid sees the proxy, which sorts by the model's typed kSortRole value rather than by its
    // text; grid rows must be mapped back to model rows, which are the data set's rows.
    m_displayOrder->setSourceModel(m_model);
    m_displayOrder->setSortRole(DataSetGridModel::kSortRole);
    m_grid->setModel(m_displayOrder);
    m_grid->setAccessibleName(QStringLiteral("Resultado da pesquisa"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setDefaultSectionSize(ui::fromDesign(18));
    m_windowColumn->addWidget(m_grid, 1);

    // Added to the window, these actions' shortcuts (F3, Enter, Esc) work while the focus is
    // anywhere in the window.
    addActions({ Pesquisar1, N1, OK1, Cancela1 });
    // The search box's Enter is handled by its key filter (eventFilter); the
    // entry's shortcut lives only while its menu is up.
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the window opens its menu at the pointer, mapped from window coordinates to
    // screen coordinates.
    connect(
        this, &QWidget::customContextMenuRequested, this, [this](QPoint at) { PopupMenu1->popup(mapToGlobal(at)); });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
        [this](QPoint at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
    Word_Search->installEventFilter(this);
    // A table view gets its mouse events on its viewport, so the double-click filter must sit
    // there.
    m_grid->viewport()->installEventFilter(this);
    // Runs last because the grid's selection model, which bindHandlers connects to, exists only
    // after setModel has run.
    bindHandlers();
}

// Qt deletes the child grid and model in the QDialog destructor, which runs after the members
// cdsMain, dspMain and query are already gone.
LookupWindow::~LookupWindow()
{
    // The grid lets go of the rows before the data set goes.
    m_grid->setModel(nullptr);
}

void LookupWindow::buildSearchBar(int searchBarHeight)
{
    Panel1->setFixedHeight(ui::fromDesign(searchBarHeight));
    Panel1->setAccessibleName(QStringLiteral("Barra de pesquisa"));
    Word_Search->setAccessibleName(QStringLiteral("Texto da pesquisa"));
    Word_Search->setFixedSize(ui::fromDesign(QSize(kSearchBoxWidth, kFieldHeight)));
    // The operator list is filled from searchOperators, so every choice it offers passes
    // predicate's check.
    ComboBox2->addItems(searchOperators());
    RadioMaiuscula->setChecked(true);

    auto *fields = new QHBoxLayout;
    fields->setSpacing(ui::fromDesign(2));
    fields->addWidget(ComboBox1);
    fields->addWidget(ComboBox2);
    fields->addWidget(Word_Search);
    m_searchFieldsColumn = new QVBoxLayout;
    m_searchFieldsColumn->setSpacing(ui::fromDesign(3));
    m_searchFieldsColumn->addLayout(fields);
    m_searchFieldsColumn->addStretch();
    auto *caseModes = new QVBoxLayout;
    caseModes->setSpacing(0);
    for (QRadioButton *radio : { RadioMaiuscula, RadioMinuscula, RadioIdentico })
        caseModes->addWidget(radio);
    auto *bar = new QHBoxLayout(Panel1);
    const int margin = ui::fromDesign(kSearchBarMargin);
    bar->setContentsMargins(margin, margin, margin, ui::fromDesign(1));
    bar->addLayout(m_searchFieldsColumn);
    bar->addStretch();
    bar->addLayout(caseModes);
    m_windowColumn->addWidget(Panel1);
}

void LookupWindow::bindHandlers()
{
    ui::onClick(B_OK, [this](QObject *Sender) { B_OKClick(Sender); });
    ui::onClick(B_Cancela, [this](QObject *Sender) { B_CancelaClick(Sender); });
    ui::onClick(B_Localiza, [this](QObject *Sender) { B_LocalizaClick(Sender); });
    ui::onTrigger(Pesquisar1, this, [this](QObject *Sender) { Pesquisar1Click(Sender); });
    ui::onTrigger(OK1, this, [this](QObject *Sender) { OK1Click(Sender); });
    ui::onTrigger(Cancela1, this, [this](QObject *Sender) { Cancela1Click(Sender); });
    ui::onTrigger(Localizar1, this, [this](QObject *Sender) { Localizar1Click(Sender); });
    // Text changes run under ui::guarded and keep B_Localiza enabled only while the box holds
    // text.
    connect(Word_Search, &QLineEdit::textChanged, this,
        [this] { ui::guarded(this, [this] { Word_SearchChange(Word_Search); }); });
    connect(
        m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
            // The current index is a proxy row, so it is mapped to the model row before the data
            // set's cursor moves. An invalid index, as when the grid has no current row, leaves
            // the cursor where it is.
            if (current.isValid())
                cdsMain.moveTo(m_displayOrder->mapToSource(current).row());
        });
    // Starts disabled because the box starts empty; the menu entries still run the search, since
    // they call B_LocalizaClick directly.
    B_Localiza->setEnabled(false);
}

void LookupWindow::B_OKClick(QObject * /*Sender*/)
{
    done(Accepted);
}

void LookupWindow::B_CancelaClick(QObject * /*Sender*/)
{
    done(Rejected);
}

void LookupWindow::Pesquisar1Click(QObject * /*Sender*/)
{
    B_LocalizaClick(B_Localiza);
}

void LookupWindow::OK1Click(QObject * /*Sender*/)
{
    B_OKClick(B_OK);
}

void LookupWindow::Cancela1Click(QObject * /*Sender*/)
{
    B_CancelaClick(B_Cancela);
}

void LookupWindow::Localizar1Click(QObject * /*Sender*/)
{
    B_LocalizaClick(B_Localiza);
    // Reached only when the search returns; an exception such as settleOnResult's Abort skips this
    // and leaves the focus where it was.
    m_grid->setFocus(Qt::OtherFocusReason);
}

void LookupWindow::Word_SearchChange(QObject * /*Sender*/)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void LookupWindow::Word_SearchKeyDown(QObject * /*Sender*/, int &Key, Qt::KeyboardModifiers /*Shift*/)
{
    if (!isEnter(Key))
        return;
    // Zeroing Key tells the caller that the key was used.
    Key = 0;
    // Triggering the action runs Localizar1Click through its handler, so Enter searches and moves
    // the focus just as the menu entry does.
    Localizar1->trigger();
}

CaseMode LookupWindow::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    return CaseMode::Maiusculas;
}

void LookupWindow::reopenMain()
{
    // Closing and opening inside changeRows makes the grid drop the old rows before they go; the
    // first row is selected only when the new result has any rows.
    m_model->changeRows([this] {
        cdsMain.close();
        cdsMain.open();
    });
    if (cdsMain.recordCount() > 0)
        selectRecord(0);
}

void LookupWindow::closeMain()
{
    m_model->changeRows([this] { cdsMain.close(); });
}

void LookupWindow::selectRecord(int row)
{
    m_grid->setCurrentIndex(m_displayOrder->mapFromSource(m_model->index(row, 0)));
    // setCurrentIndex moves the cursor only when the grid's current row changes, so this explicit
    // move also covers reselecting the row that is already current.
    cdsMain.moveTo(row);
}

void LookupWindow::focusAsTagSays()
{
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
}

QString LookupWindow::searchLine() const
{
    return whereLine(ComboBox1->currentText(), caseMode(), ComboBox2->currentText(), Word_Search->text());
}

void LookupWindow::settleOnResult(SingleRow single)
{
    if (cdsMain.recordCount() == 0)
        return;
    selectRecord(0);
    if (cdsMain.recordCount() > 1)
        throw ui::Abort();
    if (single == SingleRow::Accept)
        B_OK->click();
}

void LookupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window brought back by the window system is not shown anew.
    if (!event->spontaneous())
        ui::guarded(this, [this] { FormShow(this); });
}

// Enter belongs to the search box while it has the focus: the window's OK
// shortcut must not see it, and the box's own menu entry runs the search.
bool LookupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the view still handle the double click after the dialog's handler has
    // run.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ui::guarded(this, [this] { gridDoubleClicked(); });
        return false;
    }
    if (watched == Word_Search && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key->key())) {
            event->accept();
            // Accepting the ShortcutOverride claims Enter for the search box, so the window's OK1
            // shortcut does not fire; the key press that follows is then handled here.
            if (event->type() == QEvent::ShortcutOverride)
                return false;
            // A copy is passed because Word_SearchKeyDown takes the key by reference; returning
            // true keeps the line edit from seeing Enter.
            int pressed = key->key();
            ui::guarded(this, [&] { Word_SearchKeyDown(Word_Search, pressed, key->modifiers()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lookup

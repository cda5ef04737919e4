#include "forms/C_Global_Form7.h"

#include "platform/ui/design.h"
#include "platform/ui/guarded.h"
#include "platform/ui/typedcharacter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>

namespace forms {
namespace {

constexpr int kClientWidth = 615;
constexpr int kClientHeight = 335;
constexpr int kTemplateSeparatorWidth = 4;
constexpr QSize kPanelSeparatorSize(1, 26);

ui::Panel *makePanelSeparator(QWidget *parent)
{
    auto *separator = new ui::Panel(Qt::white, parent);
    separator->setAccessibleName(QStringLiteral("Separador"));
    separator->setFixedSize(ui::fromDesign(kPanelSeparatorSize));
    return separator;
}

// The data grid selects the next column of its current row, and wraps to the
// first after the last; a grid without rows has no cell to select.
void advanceGridColumn(QAbstractItemView &grid)
{
    const QAbstractItemModel *model = grid.model();
    if (model == nullptr || model->rowCount(grid.rootIndex()) == 0)
        return;
    const QModelIndex current = grid.currentIndex();
    const int lastColumn = model->columnCount(grid.rootIndex()) - 1;
    const int column = current.column() < lastColumn ? current.column() + 1 : 0;
    grid.setCurrentIndex(model->index(current.isValid() ? current.row() : 0, column, grid.rootIndex()));
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget *parent)
    : QDialog(parent)
    , Template_Separator1(ToolBar1->addSeparator(kTemplateSeparatorWidth))
    , Panel_Separator_1(makePanelSeparator(ToolBar1))
{
    ToolBar1->addItem(Panel_Separator_1);
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::designFont(8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setClientSize(kClientWidth, kClientHeight);
    // Key preview: the application hands every key press to this window
    // before the focused control sees it.
    qApp->installEventFilter(this);
}

void TCF_Global_Form7::FormKeyPress(QObject * /*Sender*/, QChar &Key)
{
    if (Key != ui::kEnter)
        return;
    if (auto *grid = qobject_cast<QTableView *>(focusWidget())) {
        advanceGridColumn(*grid);
        return;
    }
    Key = QChar();
    focusNextChild();
}

void TCF_Global_Form7::SetFlagField(db::DataSet &DataSet, const QStringList &Field, db::ProviderFlags Flags)
{
    for (const QString &name : Field) {
        db::FieldDef &field = DataSet.fieldDef(name);
        field.providerFlags = Flags;
        field.required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(db::DataSet &DataSet, const QStringList &Keys)
{
    if (Keys.isEmpty())
        return;
    for (db::FieldDef &field : DataSet.changeableFieldDefs()) {
        if (Keys.contains(field.name, Qt::CaseSensitive))
            field.providerFlags = { db::pfInUpdate, db::pfInWhere, db::pfInKey };
        else
            field.providerFlags.setFlag(db::pfInWhere, false);
    }
}

void TCF_Global_Form7::setVisible(bool visible)
{
    if (visible && !isVisible())
        centreOnScreen();
    QDialog::setVisible(visible);
}

void TCF_Global_Form7::setClientSize(int designWidth, int designHeight)
{
    setFixedSize(ui::fromDesign(QSize(designWidth, designHeight)));
}

bool TCF_Global_Form7::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first delivery, to the focused control: a key the control
    // leaves alone travels on to its parents.
    if (event->type() == QEvent::KeyPress && watched == focusWidget()
        && previewKeyPress(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Whether the window kept the key from the control.
bool TCF_Global_Form7::previewKeyPress(const QKeyEvent &event)
{
    QChar key = ui::typedCharacter(event);
    if (key.isNull())
        return false;
    ui::guarded(this, [&] { FormKeyPress(this, key); });
    return key.isNull();
}

// Escape does not close the window, and Enter presses no default button: the
// designs leave both keys to the controls and to the Enter rule.
void TCF_Global_Form7::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TCF_Global_Form7::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Panel_ToolBar->setGeometry(0, 0, width(), Panel_ToolBar->height());
}

void TCF_Global_Form7::centreOnScreen()
{
    const QScreen *shownOn = screen();
    if (shownOn == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(shownOn->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace forms

/*
 * Runs the report lookup, in which one or several rows are chosen. Open calls prepare, which
 * shapes the bars and grid for the statement, runs it once unfiltered to learn its field names and
 * fills the search list; the window then runs modally, and FormShow resets the status boxes and
 * runs the first search. Every search rebuilds the statement from baseLines, adding the search
 * line and, with the status bar shown, the active-flag clause. LimpaParametros resets
 * parametrosPesquisa after OK in Open, through done and FormCloseQuery for any other result, and
 * in Open's catch block.
 */
#include "lookup/C_PesquisaGlobal7Report.h"

#include "lookup/datasetgridmodel.h"
#include "lookup/statementlines.h"
#include "platform/ui/design.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <stdexcept>

namespace lookup {

std::unique_ptr<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

namespace {

constexpr int kClientWidth = 526;
constexpr int kClientHeight = 380;
constexpr int kSearchBarHeight = 57;
constexpr int kSelectionBarHeight = 25;
constexpr QSize kTickButtonSize(25, 23);
constexpr int kTickColumnWidth = 41;
constexpr int kFirstDataColumnMinimum = 50;
// Data columns run from 1 to 9; column 10 holds the active flag.
constexpr int kLastDataColumn = 9;
// With more search-list entries than this, fitColumns sizes columns by their contents instead of
// stretching them.
constexpr int kFitLimit = 3;

constexpr QLatin1StringView kAtivo("ATIVO");
constexpr QLatin1StringView kSel("SEL");

ui::Panel *makeBar(QWidget *parent, const QString &name)
{
    auto *bar = new ui::Panel(parent->palette().color(QPalette::Window), parent);
    bar->setAccessibleName(name);
    return bar;
}

QCheckBox *makeStatusBox(ui::Panel *bar, const QString &caption)
{
    auto *box = new QCheckBox(caption, bar);
    bar->layout()->addWidget(box);
    return box;
}

ui::SpeedButton *makeTickButton(ui::Panel *bar, const QString &hint, ui::Picture picture)
{
    auto *button = new ui::SpeedButton(QString(), hint, kTickButtonSize, bar);
    button->setPicture(picture, 16);
    bar->layout()->addWidget(button);
    return button;
}

// Also while the grid has no focus, so that the chosen row stays in sight.
void showSelectedRowInDarkBlue(QTableView &grid)
{
    QPalette colours = grid.palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        colours.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    grid.setPalette(colours);
}

ui::Panel *makeRowOfControls(QWidget *parent, const QString &name)
{
    ui::Panel *bar = makeBar(parent, name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ui::fromDesign(2), 0, 0, 0);
    row->setSpacing(ui::fromDesign(8));
    return bar;
}

} // namespace

// Each initializer uses a member declared before it (the boxes sit in pnlAtivo, the buttons in
// pnlMultiplasSelecao), so the member order in the class must stay as it is.
TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report()
    : LookupWindow(kClientWidth, kClientHeight, kSearchBarHeight)
    , pnlAtivo(makeRowOfControls(Panel1, QStringLiteral("Situação")))
    , chkAtivos(makeStatusBox(pnlAtivo, QStringLiteral("Ativos")))
    , chkInativos(makeStatusBox(pnlAtivo, QStringLiteral("Inativos")))
    , cxGrid1DBTableView1(grid())
    , pnlMultiplasSelecao(makeRowOfControls(this, QStringLiteral("Seleção")))
    , b_SelecionarTodos(makeTickButton(pnlMultiplasSelecao, QStringLiteral("Selecionar Todos"), ui::Picture::TickAll))
    , b_DesmarcarTodos(makeTickButton(pnlMultiplasSelecao, QStringLiteral("Desmarcar Todos"), ui::Picture::ClearAll))
    , b_InverterSelecao(
          makeTickButton(pnlMultiplasSelecao, QStringLiteral("Inverter Seleção"), ui::Picture::InvertTicks))
{
    // The stretch after the controls keeps them packed at the bar's left.
    qobject_cast<QHBoxLayout *>(pnlAtivo->layout())->addStretch();
    qobject_cast<QHBoxLayout *>(pnlMultiplasSelecao->layout())->addStretch();
    // The status row joins the search bar's column of fields at position 1.
    searchFieldsColumn()->insertWidget(1, pnlAtivo);
    pnlMultiplasSelecao->setFixedHeight(ui::fromDesign(kSelectionBarHeight));
    windowColumn()->addWidget(pnlMultiplasSelecao);
    gridModel().resetColumns(kGridColumns);
    gridModel().setCheckColumn(kGrdColunSelecionado);
    cxGrid1DBTableView1->setSortingEnabled(true);
    // Column -1 leaves the rows in the statement's order until the person clicks a title.
    cxGrid1DBTableView1->sortByColumn(-1, Qt::AscendingOrder);
    // The active flag's column only colours the rows, through setActiveMarkColumn in
    // prepareStatusFilter, and is never shown.
    cxGrid1DBTableView1->setColumnHidden(kGrdAtivo, true);
    showSelectedRowInDarkBlue(*cxGrid1DBTableView1);
    cxGrid1DBTableView1->verticalHeader()->hide();

    connect(chkAtivos, &QCheckBox::clicked, this, [this] { ui::guarded(this, [this] { chkAtivosClick(chkAtivos); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
        [this] { ui::guarded(this, [this] { chkInativosClick(chkInativos); }); });
    ui::onClick(b_SelecionarTodos, [this](QObject *Sender) { b_SelecionarTodosClick(Sender); });
    ui::onClick(b_DesmarcarTodos, [this](QObject *Sender) { b_DesmarcarTodosClick(Sender); });
    ui::onClick(b_InverterSelecao, [this](QObject *Sender) { b_InverterSelecaoClick(Sender); });
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    try {
        prepare();
        std::optional<QStringList> chosen;
        if (exec() == Accepted) {
            // The values are read before LimpaParametros, since chosenValues depends on the
            // multi-selection flag that the reset clears.
            chosen = chosenValues();
            LimpaParametros();
        }
        closeMain();
        return chosen;
    } catch (...) {
        LimpaParametros();
        throw;
    }
}

QString TF_PesquisaGlobal7Report::Predicado(const QString &operador, const QString &valor) const
{
    return predicate(operador, valor);
}

// Everything up to the modal phase: the bars and columns for the statement's
// shape, one run without filter for its field names, the search bar's lists.
void TF_PesquisaGlobal7Report::prepare()
{
    // In single mode the tick buttons are hidden and the check column stays hidden and unbound.
    pnlMultiplasSelecao->setVisible(multiSelection());
    cxGrid1DBTableView1->setColumnHidden(kGrdColunSelecionado, !multiSelection());
    // Drops the previous use's column bindings.
    gridModel().resetColumns(kGridColumns);
    // Comes before bindGridColumns, which compares field names against the active-flag name set
    // here.
    prepareStatusFilter();
    // The unfiltered run supplies the field names for the search list and the grid.
    AbreConsultaBase();
    Panel1->show();
    B_Localiza->show();
    Pesquisar1->setEnabled(true);
    ComboBox1->clear();
    for (const db::FieldDef &field : cdsMain.fieldDefs())
        ComboBox1->addItem(field.name);
    bindGridColumns();
    // Counts positions after bindGridColumns has removed SEL and the active flag: fields SEL,
    // CODIGO, NOME, ATIVO with DefaultField 2 choose NOME.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);
    Tag = 1;
}

void TF_PesquisaGlobal7Report::prepareStatusFilter()
{
    QString &ativo = parametrosPesquisa.nomeCampoAtivo;
    // A statement that mentions only INATIVO also turns the status bar on, as its letters contain
    // ATIVO.
    if (ativo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(kAtivo))
        ativo = kAtivo;
    pnlAtivo->setHidden(ativo.isEmpty());
    // -1 turns the red colouring of inactive rows off.
    gridModel().setActiveMarkColumn(ativo.isEmpty() ? -1 : kGrdAtivo);
    if (!ativo.isEmpty())
        gridModel().bindColumn(kGrdAtivo, ativo);
}

// The statement's columns go to the grid in order (after the check-box
// column in single mode); the search list keeps the searchable ones.
void TF_PesquisaGlobal7Report::bindGridColumns()
{
    // The check boxes write 0 and 1 into the first column of the rows.
    if (multiSelection() && (ComboBox1->count() == 0 || ComboBox1->itemText(0).toUpper() != kSel))
        throw std::invalid_argument("Na pesquisa com seleção múltipla a primeira coluna da consulta deve ser SEL, "
                                    "com 0 em todas as linhas.");
    int activePosition = -1;
    int selectionPosition = -1;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const QString name = ComboBox1->itemText(i);
        if (name.toUpper() == parametrosPesquisa.nomeCampoAtivo)
            activePosition = i;
        if (multiSelection() && name.toUpper() == kSel)
            selectionPosition = i;
        // Multi mode binds field i to column i, with SEL on the check column; single mode shifts
        // one past the check column. More than eleven fields in multi mode, or ten in single mode,
        // make bindColumn throw.
        gridModel().bindColumn(multiSelection() ? i : i + 1, name);
    }
    if (activePosition >= 0)
        ComboBox1->removeItem(activePosition);
    // Example: multi mode with SEL, CODIGO, NOME, ATIVO binds columns 0 to 3; with ATIVO out of
    // the list the count is 3, so columns 3 to 9 are hidden, ATIVO's among them, which is why the
    // active flag comes last.
    showDataColumns(multiSelection() ? ComboBox1->count() : ComboBox1->count() + 1);
    // Runs while SEL is still in the search list, so in multi mode SEL counts toward the
    // three-column limit.
    fitColumns();
    if (selectionPosition >= 0)
        ComboBox1->removeItem(selectionPosition);
}

void TF_PesquisaGlobal7Report::showDataColumns(int count)
{
    // Column 10 is left as the constructor hid it.
    for (int column = 1; column <= kLastDataColumn; ++column)
        cxGrid1DBTableView1->setColumnHidden(column, column >= count);
}

// Up to three columns share the grid's width; more are each as wide as
// their contents, and the grid scrolls.
void TF_PesquisaGlobal7Report::fitColumns()
{
    QHeaderView &header = *cxGrid1DBTableView1->horizontalHeader();
    if (ComboBox1->count() > kFitLimit) {
        header.setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->resizeColumnsToContents();
    } else {
        header.setSectionResizeMode(QHeaderView::Stretch);
    }
    // The check column keeps a fixed width whatever mode the others use.
    header.setSectionResizeMode(kGrdColunSelecionado, QHeaderView::Fixed);
    header.resizeSection(kGrdColunSelecionado, ui::fromDesign(kTickColumnWidth));
    if (header.sectionSize(1) < ui::fromDesign(kFirstDataColumnMinimum))
        header.resizeSection(1, ui::fromDesign(kFirstDataColumnMinimum));
}

QStringList TF_PesquisaGlobal7Report::chosenValues() const
{
    QStringList chosen;
    if (!multiSelection()) {
        // Single mode reads ResultField in the current row, with no SEL offset.
        chosen << resultText(-1, ResultField);
        return chosen;
    }
    const int rows = cdsMain.recordCount();
    for (int row = 0; row < rows; ++row) {
        // An only row counts as chosen even unticked; otherwise rows go in the data set's order,
        // not the grid's sorted order, and ResultField + 1 steps over SEL, so ResultField 0 reads
        // field 1.
        if (rows == 1 || gridModel().ticked(row))
            chosen << resultText(row, ResultField + 1);
    }
    return chosen;
}

// A value's ordinary text, empty for null; row -1 is the current row.
QString TF_PesquisaGlobal7Report::resultText(int row, int position) const
{
    // The message counts from 1: field position 4 is reported as 5.
    if (position < 0 || position >= static_cast<int>(cdsMain.fieldDefs().size()))
        throw std::out_of_range(QStringLiteral("A consulta da pesquisa não tem a coluna de resultado (posição %1).")
                                    .arg(position + 1)
                                    .toStdString());
    return row < 0 ? cdsMain.field(position).asString() : cdsMain.fieldAt(row, position).asString();
}

void TF_PesquisaGlobal7Report::FormShow(QObject * /*Sender*/)
{
    // Clears a flag that a failed status search may have left set.
    vAtualizandoCheck = false;
    // Each showing starts with active rows only.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    focusAsTagSays();
    // A single row found here is shown, not accepted: the person has not
    // seen the window yet.
    search(SingleRow::Keep);
}

void TF_PesquisaGlobal7Report::B_LocalizaClick(QObject * /*Sender*/)
{
    search(SingleRow::Accept);
}

void TF_PesquisaGlobal7Report::search(SingleRow single)
{
    // With the status bar shown and both boxes cleared, the search is refused and the rows stay as
    // they were.
    if (statusBarShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(this, ui::MessageKind::Information,
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        const ui::WaitCursor hourglass;
        QStringList &lines = query.sql();
        // Starting from baseLines drops the previous search and status lines, so they never pile
        // up.
        lines = baseLines();
        replaceFilter(lines, searchLine());
        if (statusBarShown())
            lines << statusClause();
        reopenMain();
    }
    // A status box's search skips settleOnResult, so a single remaining row is neither accepted
    // nor ends the window.
    if (!vAtualizandoCheck)
        settleOnResult(single);
}

// It follows the ORDER BY marker, a comment, and so continues the WHERE line.
QString TF_PesquisaGlobal7Report::statusClause() const
{
    const QString &ativo = parametrosPesquisa.nomeCampoAtivo;
    // Example: only Ativos ticked with ATIVO as the flag gives " AND ATIVO = 1 ".
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return QStringLiteral(" AND ") + ativo + QStringLiteral(" = 1 ");
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return QStringLiteral(" AND ") + ativo + QStringLiteral(" = 0 ");
    // Both ticked gives no clause, so active and inactive rows are listed together; neither ticked
    // never reaches here, as search refuses it.
    return QString();
}

void TF_PesquisaGlobal7Report::chkAtivosClick(QObject * /*Sender*/)
{
    runStatusSearch();
}

void TF_PesquisaGlobal7Report::chkInativosClick(QObject * /*Sender*/)
{
    runStatusSearch();
}

// Left set when the search fails, until the window shows again.
void TF_PesquisaGlobal7Report::runStatusSearch()
{
    vAtualizandoCheck = true;
    search(SingleRow::Keep);
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick(QObject * /*Sender*/)
{
    // An empty grid ignores the double click.
    if (cdsMain.recordCount() == 0)
        return;
    if (multiSelection())
        gridModel().setTicked(cxGrid1DBTableView1->currentIndex().isValid()
                ? displayOrder().mapToSource(cxGrid1DBTableView1->currentIndex()).row()
                : 0,
            true);
    // In multi mode the other ticks stay as they were when OK runs.
    B_OK->click();
}

void TF_PesquisaGlobal7Report::gridDoubleClicked()
{
    cxGrid1DBTableView1DblClick(cxGrid1DBTableView1);
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick(QObject * /*Sender*/)
{
    setEveryTick([](bool) { return true; });
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick(QObject * /*Sender*/)
{
    setEveryTick([](bool) { return false; });
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick(QObject * /*Sender*/)
{
    setEveryTick([](bool ticked) { return !ticked; });
}

// Row by row in the grid's display order (the sort the person chose), then
// back to the row that was current. The order is taken first, so that a grid
// sorted by its check boxes does not move rows under the walk.
void TF_PesquisaGlobal7Report::setEveryTick(const std::function<bool(bool)> &tick)
{
    if (cdsMain.recordCount() == 0)
        return;
    const QModelIndex current = cxGrid1DBTableView1->currentIndex();
    // Kept as a data-set row, so it still names the same record after ticks re-sort the grid.
    const int remembered = current.isValid() ? displayOrder().mapToSource(current).row() : 0;
    std::vector<int> rows;
    for (int shown = 0; shown < displayOrder().rowCount(); ++shown)
        rows.push_back(displayOrder().mapToSource(displayOrder().index(shown, 0)).row());
    for (const int row : rows)
        gridModel().setTicked(row, tick(gridModel().ticked(row)));
    selectRecord(remembered);
}

void TF_PesquisaGlobal7Report::FormCloseQuery(QObject * /*Sender*/, bool &CanClose)
{
    // Reads the result that done set just before.
    if (result() != Accepted)
        LimpaParametros();
    CanClose = true;
}

void TF_PesquisaGlobal7Report::done(int result)
{
    // Set first, as FormCloseQuery reads result().
    setResult(result);
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose)
        LookupWindow::done(result);
}

void TF_PesquisaGlobal7Report::AbreConsultaBase()
{
    // Closes any earlier opening before the lines change.
    closeMain();
    query.sql() = baseLines();
    reopenMain();
}

QStringList TF_PesquisaGlobal7Report::baseLines() const
{
    // The caller's statement is nested under the alias T, with the two marker lines after the
    // subquery and before anything a search appends.
    return { QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kWhereMarker,
        kOrderByMarker };
}

void TF_PesquisaGlobal7Report::LimpaParametros()
{
    // A default-constructed struct puts every field back to its initial value, Sql and the flag
    // name empty and multi-selection off.
    parametrosPesquisa = TParametrosPesquisa();
}

} // namespace lookup

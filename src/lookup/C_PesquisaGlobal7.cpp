/*
 * Runs the single-selection lookup: Open wraps the caller's statement in an outer SELECT followed
 * by two marker lines, reopens it, sets the search bar for the style and runs the window modally.
 * A search and a title click each rewrite the statement's lines through replaceFilter or
 * replaceSort and reopen, and every reopening rebinds the grid's columns to the fields it
 * returned.
 */
#include "lookup/C_PesquisaGlobal7.h"

#include "lookup/datasetgridmodel.h"
#include "lookup/statementlines.h"
#include "platform/db/sqltext.h"
#include "platform/ui/guarded.h"
#include "platform/ui/waitcursor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace lookup {

std::unique_ptr<TF_PesquisaGlobal7> F_PesquisaGlobal7;

namespace {

constexpr int kClientWidth = 506;
constexpr int kClientHeight = 360;
constexpr int kSearchBarHeight = 54;
constexpr QLatin1StringView kRowid("ROWID");

QString orderByLine(const QString &column)
{
    return QStringLiteral("ORDER BY ") + db::quotedIdentifier(column);
}

} // namespace

// The header is made clickable so that title clicks reach DBGrid1TitleClick through ui::guarded.
TF_PesquisaGlobal7::TF_PesquisaGlobal7()
    : LookupWindow(kClientWidth, kClientHeight, kSearchBarHeight)
    , DBGrid1(grid())
{
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { ui::guarded(this, [&] { DBGrid1TitleClick(column); }); });
}

db::Variant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const QString &OrderField)
{
    closeMain();
    // Example: SQL "SELECT CODIGO, NOME FROM T" with OrderField " NOME " gives these five lines
    // and a sixth, ORDER BY with the trimmed name NOME in its quoted-identifier form.
    QStringList lines { QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhereMarker, kOrderByMarker };
    if (!OrderField.trimmed().isEmpty())
        lines << orderByLine(OrderField.trimmed());
    query.sql() = lines;
    reopen();
    if (Style == pgWordSearch)
        offerSearch(DefaultField, DefaultOperator);
    else
        offerBrowsingOnly();
    db::Variant value = exec() == Accepted ? currentValue(ResultField) : db::Variant::null();
    // The data set is closed only after currentValue has read its current row.
    closeMain();
    return value;
}

// The search list holds every column but ROWID; the preselected position
// counts ROWID, and removing it keeps the same column chosen.
void TF_PesquisaGlobal7::offerSearch(int DefaultField, int DefaultOperator)
{
    Panel1->show();
    B_Localiza->show();
    Pesquisar1->setEnabled(true);
    ComboBox1->clear();
    int rowid = -1;
    for (const db::FieldDef &field : cdsMain.fieldDefs()) {
        if (field.name.toUpper() == kRowid)
            rowid = ComboBox1->count();
        ComboBox1->addItem(field.name);
    }
    // Example: fields CODIGO, ROWID, NOME with DefaultField 3 choose NOME at index 2; removing
    // ROWID at index 1 leaves NOME chosen, now at index 1.
    ComboBox1->setCurrentIndex(DefaultField - 1);
    if (rowid >= 0)
        ComboBox1->removeItem(rowid);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
    Tag = 1;
}

void TF_PesquisaGlobal7::offerBrowsingOnly()
{
    Panel1->hide();
    B_Localiza->hide();
    Pesquisar1->setEnabled(false);
    Tag = 0;
}

db::Variant TF_PesquisaGlobal7::currentValue(int ResultField) const
{
    const int position = ResultField - 1;
    // ResultField 0 or beyond the field count gives null, as does a data set past its last row.
    if (cdsMain.eof() || position < 0 || position >= static_cast<int>(cdsMain.fieldDefs().size()))
        return db::Variant::null();
    return cdsMain.field(position).asVariant();
}

QString TF_PesquisaGlobal7::Predicado(const QString &operador, const QString &valor) const
{
    return predicate(operador, valor);
}

void TF_PesquisaGlobal7::FormShow(QObject * /*Sender*/)
{
    focusAsTagSays();
}

void TF_PesquisaGlobal7::B_LocalizaClick(QObject * /*Sender*/)
{
    {
        // The wait cursor covers only the rewrite and the reopening; settleOnResult runs after it
        // has gone.
        const ui::WaitCursor hourglass;
        replaceFilter(query.sql(), searchLine());
        reopen();
    }
    settleOnResult(SingleRow::Accept);
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int Column)
{
    const ui::WaitCursor hourglass;
    // Sorts by the field name bound to the clicked column, which cdsMainAfterOpen set for every
    // column.
    replaceSort(query.sql(), orderByLine(gridModel().boundField(Column)));
    reopen();
}

void TF_PesquisaGlobal7::DBGrid1DblClick(QObject * /*Sender*/)
{
    // Goes through the OK button, so the window ends as after a click on OK.
    B_OK->click();
}

void TF_PesquisaGlobal7::gridDoubleClicked()
{
    DBGrid1DblClick(DBGrid1);
}

void TF_PesquisaGlobal7::reopen()
{
    reopenMain();
    // Runs after every reopening, since a new statement may return other fields.
    cdsMainAfterOpen();
}

// The grid's columns are the fields of every opening.
void TF_PesquisaGlobal7::cdsMainAfterOpen()
{
    const std::vector<db::FieldDef> &fields = cdsMain.fieldDefs();
    // Clearing and rebinding keeps no column of an earlier statement; ROWID is matched in any
    // letter case.
    gridModel().resetColumns(static_cast<int>(fields.size()));
    for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
        gridModel().bindColumn(column, fields[static_cast<std::size_t>(column)].name);
        DBGrid1->setColumnHidden(column, fields[static_cast<std::size_t>(column)].name.toUpper() == kRowid);
    }
    // Texts whole where they fit; the last column takes what is left.
    DBGrid1->resizeColumnsToContents();
    // With rows, the first becomes current; an empty result selects nothing.
    if (cdsMain.recordCount() > 0)
        selectRecord(0);
}

} // namespace lookup

/*
 * Builds and runs a report form filtered by production line, production and slaughter date ranges,
 * piece kinds, and lists of orders and destinations. The constructor creates the controls, places
 * them from design pixels and binds their handlers. The first requested show loads the production
 * lines and default dates. A run copies the controls into filtro, runs dados with it, then
 * previews or prints impresso. The lookup buttons open a multi-select search dialog whose picks
 * are appended to the memos.
 */
#include "reports/U_RRastreabilidadeSinteseDesossa.h"

#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/report/devices/printerdevice.h"
#include "platform/sys/datetimeserial.h"
#include "platform/ui/design.h"
#include "platform/ui/guarded.h"
#include "reports/reportstatements.h"
#include "session/serverroutines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScopeGuard>

#include <cmath>

namespace reports {
namespace {

constexpr int kClientWidth = 507;
constexpr int kClientHeight = 329;

// The captions the memos' labels take when the person leaves a memo.
const QString kTodos = QStringLiteral("< Todos >");

// Where the design puts each control, in its pixels.
struct Placement {
    QWidget *control;
    QRect designRect;
};

// Captions sit right-aligned and vertically centred against their control by default.
QLabel *makeCaption(const QString &caption, QWidget *parent, Qt::Alignment alignment = Qt::AlignRight)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The navy, bold label beside a lookup button that says what the memo
// holds when it holds nothing.
QLabel *makeHighlight(const QString &caption, QWidget *parent)
{
    auto *label = makeCaption(caption, parent, Qt::AlignLeft);
    label->setFont(ui::designFont(8, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::navy());
    label->setPalette(palette);
    return label;
}

QDateEdit *makeDateEdit(const QString &accessibleName, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    edit->setAccessibleName(accessibleName);
    edit->setAutoFillBackground(true);
    return edit;
}

QCheckBox *makeCheckBox(const QString &caption, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setAccessibleName(accessibleName);
    return box;
}

// Tab leaves the memo instead of typing a tab, which the form's tab order needs; no wrapping keeps
// one entry per line.
QPlainTextEdit *makeMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    return memo;
}

// Square picture buttons with no caption, so screen readers know them by the hint.
ui::SpeedButton *makeLookupButton(const QString &hint, QWidget *parent)
{
    auto *button = new ui::SpeedButton(QString(), hint, QSize(23, 22), parent);
    button->setPicture(ui::Picture::Search, 12);
    return button;
}

// Each line is one entry because the memos do not wrap; an empty memo gives a list of one empty
// string, and a trailing newline adds an empty last entry.
QStringList memoLines(const QPlainTextEdit &memo)
{
    return memo.toPlainText().split(QLatin1Char('\n'));
}

bool memoIsBlank(const QPlainTextEdit &memo)
{
    // Whitespace-only text counts as blank.
    return memo.toPlainText().trimmed().isEmpty();
}

QDate serverDate()
{
    // The serial's fraction is dropped before conversion, so only the server's date is used.
    return sys::fromDateTimeSerial(std::trunc(session::DataHoraServidor())).date();
}

// Enabled edits are white; disabled ones take the colour of the window's
// buttons, so that a period that does not apply is seen at a glance.
void enableDateEdit(QDateEdit &edit, bool enabled)
{
    edit.setEnabled(enabled);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : edit.palette().color(QPalette::Button));
    edit.setPalette(palette);
}

} // namespace

QPointer<TF_RRastreabilidadeSinteseDesossa> F_RRastreabilidadeSinteseDesossa;

// A static function object returned by reference, so callers may replace it. The default sets the
// shared dialog's SQL and multi-select flag on every call and returns what Open gives; callers
// treat an empty optional as no pick.
MultiSelectionLookup &multiSelectionLookup()
{
    static MultiSelectionLookup lookup = [](const QString &sql) {
        lookup::TF_PesquisaGlobal7Report &dialog = *lookup::F_PesquisaGlobal7Report;
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        return dialog.Open();
    };
    return lookup;
}

TF_RRastreabilidadeSinteseDesossa::TF_RRastreabilidadeSinteseDesossa(QWidget *parent)
    : TCF_Print_Form7(parent)
    , Label1(makeCaption(QStringLiteral("Linha Produção"), this))
    , dblLinhaProducao(new forms::DBLookupComboBox(this))
    , Label2(makeCaption(QStringLiteral("Data Produção"), this))
    , dtDataInicio(makeDateEdit(QStringLiteral("Data Produção"), this))
    , dtDataFim(makeDateEdit(QStringLiteral("Data Produção final"), this))
    , cbFiltrarDataProducao(makeCheckBox(QString(), QStringLiteral("Filtrar pela Data Produção"), this))
    , lblDataAbate(makeCaption(QStringLiteral("Data Abate"), this))
    , dtDataAbateInicio(makeDateEdit(QStringLiteral("Data Abate"), this))
    , dtDataAbateFim(makeDateEdit(QStringLiteral("Data Abate final"), this))
    , cbFiltrarDataAbate(makeCheckBox(QString(), QStringLiteral("Filtrar pela Data Abate"), this))
    , Label4(makeCaption(QStringLiteral("Tipo Peça"), this))
    , cbTraseiro(makeCheckBox(QStringLiteral("Traseiro"), QStringLiteral("Traseiro"), this))
    , cbPontaAgulha(makeCheckBox(QStringLiteral("Ponta de Agulha"), QStringLiteral("Ponta de Agulha"), this))
    , cbDianteiro(makeCheckBox(QStringLiteral("Dianteiro"), QStringLiteral("Dianteiro"), this))
    , Label3(makeCaption(QStringLiteral("Ordem de Produção"), this))
    , edtOrdemProducao(makeMemo(this))
    , btnOrdemProducao(makeLookupButton(QStringLiteral("Pesquisar ordens de produção (F3)"), this))
    , lblOrdemProducao(makeHighlight(QStringLiteral("<Todas>"), this))
    , lblDestino(makeCaption(QStringLiteral("Destino"), this))
    , edtDestinos(makeMemo(this))
    , b_pesquisaDestino(makeLookupButton(QStringLiteral("Pesquisar destinos (F3)"), this))
    , lblDestinos(makeHighlight(QStringLiteral("<Todos>"), this))
    , impresso(dados, filtro, session::LogotipoEmpresa)
{
    setObjectName(QStringLiteral("F_RRastreabilidadeSinteseDesossa"));
    setWindowTitle(QStringLiteral("Rastreabilidade Sintese da Desossa"));
    // The client area is 507 by 329 design pixels; layOutControls places every control inside it.
    setClientSize(kClientWidth, kClientHeight);
    Label1->setBuddy(dblLinhaProducao);
    Label2->setBuddy(dtDataInicio);
    lblDataAbate->setBuddy(dtDataAbateInicio);
    Label3->setBuddy(edtOrdemProducao);
    lblDestino->setBuddy(edtDestinos);
    // Screen readers get the caption texts for controls that have no caption of their own.
    dblLinhaProducao->setAccessibleName(Label1->text());
    edtOrdemProducao->setAccessibleName(Label3->text());
    edtDestinos->setAccessibleName(lblDestino->text());
    // The production date filter and all three piece kinds start ticked; the slaughter date filter
    // starts clear, so FormShow greys its dates.
    cbFiltrarDataProducao->setChecked(true);
    cbTraseiro->setChecked(true);
    cbPontaAgulha->setChecked(true);
    cbDianteiro->setChecked(true);
    layOutControls();
    bindHandlers();
}

void TF_RRastreabilidadeSinteseDesossa::layOutControls()
{
    const Placement placements[] = {
        { Label1, { 4, 52, 112, 21 } },
        { dblLinhaProducao, { 120, 52, 289, 21 } },
        { Label2, { 4, 80, 112, 21 } },
        { dtDataInicio, { 120, 80, 97, 21 } },
        { dtDataFim, { 223, 80, 97, 21 } },
        { cbFiltrarDataProducao, { 326, 82, 17, 17 } },
        { lblDataAbate, { 4, 108, 112, 21 } },
        { dtDataAbateInicio, { 120, 108, 97, 21 } },
        { dtDataAbateFim, { 223, 108, 97, 21 } },
        { cbFiltrarDataAbate, { 326, 110, 17, 17 } },
        { Label4, { 4, 136, 112, 21 } },
        { cbTraseiro, { 120, 138, 80, 17 } },
        { cbPontaAgulha, { 202, 138, 118, 17 } },
        { cbDianteiro, { 326, 138, 90, 17 } },
        { Label3, { 4, 162, 112, 21 } },
        { edtOrdemProducao, { 120, 162, 200, 72 } },
        { btnOrdemProducao, { 323, 162, 23, 22 } },
        { lblOrdemProducao, { 350, 162, 150, 21 } },
        { lblDestino, { 4, 242, 112, 21 } },
        { edtDestinos, { 120, 242, 200, 72 } },
        { b_pesquisaDestino, { 323, 242, 23, 22 } },
        { lblDestinos, { 350, 242, 150, 21 } },
    };
    for (const Placement &placement : placements)
        placement.control->setGeometry(ui::fromDesign(placement.designRect));

    QWidget *const tabOrder[]
        = { dblLinhaProducao, dtDataInicio, dtDataFim, edtOrdemProducao, dtDataAbateInicio, dtDataAbateFim, edtDestinos,
              cbTraseiro, cbPontaAgulha, cbDianteiro, cbFiltrarDataAbate, cbFiltrarDataProducao };
    // Neighbours are chained pairwise, so 12 widgets give 11 setTabOrder calls. The order runs
    // production dates, order memo, slaughter dates, destinations and piece kinds, and ends on the
    // two filter boxes. The lookup buttons never take focus and stay out of the chain.
    for (std::size_t next = 1; next < std::size(tabOrder); ++next)
        setTabOrder(tabOrder[next - 1], tabOrder[next]);
}

void TF_RRastreabilidadeSinteseDesossa::bindHandlers()
{
    // Hooks the form's own run-and-output step into the print base through EventoImprimeFilho.
    EventoImprimeFilho = [this](QObject *Sender) { B_VisualizaClick(Sender); };
    ui::onClick(cbFiltrarDataProducao, [this](QObject *Sender) { cbFiltrarDataProducaoClick(Sender); });
    ui::onClick(cbFiltrarDataAbate, [this](QObject *Sender) { cbFiltrarDataAbateClick(Sender); });
    ui::onClick(btnOrdemProducao, [this](QObject *Sender) { btnOrdemProducaoClick(Sender); });
    ui::onClick(b_pesquisaDestino, [this](QObject *Sender) { b_pesquisaDestinoClick(Sender); });
    // The exit handlers refresh the highlight labels when focus leaves a memo; the key handlers
    // map F3 to the lookup buttons.
    ui::onExit(edtOrdemProducao, [this](QObject *Sender) { edtOrdemProducaoExit(Sender); });
    ui::onExit(edtDestinos, [this](QObject *Sender) { edtDestinosExit(Sender); });
    ui::onKeyDown(edtOrdemProducao, [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
        edtOrdemProducaoKeyDown(Sender, Key, Shift);
    });
    ui::onKeyDown(edtDestinos,
        [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) { edtDestinosKeyDown(Sender, Key, Shift); });
}

void TF_RRastreabilidadeSinteseDesossa::showEvent(QShowEvent *event)
{
    TCF_Print_Form7::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only a show the program asks for reloads the lines and resets the defaults, and FormShow
    // runs inside ui::guarded.
    if (!event->spontaneous())
        ui::guarded(this, [this] { FormShow(); });
}

void TF_RRastreabilidadeSinteseDesossa::FormShow()
{
    dados.openProductionLines();
    dblLinhaProducao->setList(
        dados.cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
    // Resets the session's list under kChaveOrdemProducao before the new session.
    session::LimpaClausulaIn(kChaveOrdemProducao);
    dblLinhaProducao->setKeyValue(0);
    dtDataInicio->setDate(serverDate());
    dtDataFim->setDate(serverDate());
    // The slaughter dates default to the day before the production date.
    dtDataAbateInicio->setDate(serverDate().addDays(-1));
    dtDataAbateFim->setDate(serverDate().addDays(-1));
    // These calls pass no Sender and only apply the checkbox states to the date edits: with the
    // constructor's defaults, the production dates end up enabled and white and the slaughter
    // dates disabled and grey.
    cbFiltrarDataAbateClick(nullptr);
    cbFiltrarDataProducaoClick(nullptr);
}

void TF_RRastreabilidadeSinteseDesossa::B_VisualizaClick(QObject *Sender)
{
    // The base step runs first; then the controls are read into filtro, and dados runs with it
    // before either output.
    TCF_Print_Form7::B_VisualizaClick(Sender);
    readChoices();
    dados.run(filtro);
    // Imprime sends the report to a chosen printer; any other sender, such as Visualiza, opens the
    // preview.
    if (Sender == B_Imprime)
        printReport();
    else
        showReport();
}

// What the report run and the printed header read, as the controls stand.
void TF_RRastreabilidadeSinteseDesossa::readChoices()
{
    // Both the line's key and its shown text are kept.
    filtro.idLinhaProducao = dblLinhaProducao->keyValue();
    filtro.linhaProducao = dblLinhaProducao->currentText();
    filtro.dataInicio = dtDataInicio->date();
    filtro.dataFim = dtDataFim->date();
    filtro.filtrarDataProducao = cbFiltrarDataProducao->isChecked();
    filtro.dataAbateInicio = dtDataAbateInicio->date();
    filtro.dataAbateFim = dtDataAbateFim->date();
    filtro.filtrarDataAbate = cbFiltrarDataAbate->isChecked();
    filtro.traseiro = cbTraseiro->isChecked();
    filtro.pontaAgulha = cbPontaAgulha->isChecked();
    filtro.dianteiro = cbDianteiro->isChecked();
    filtro.ordensProducao = memoLines(*edtOrdemProducao);
    // The label texts are copied too, so filtro carries kTodos or an empty text for each memo.
    filtro.lblOrdemProducao = lblOrdemProducao->text();
    filtro.destinos = memoLines(*edtDestinos);
    filtro.lblDestinos = lblDestinos->text();
}

// The preview is modal and returns when the person closes it; however it
// ends, the synthesis statement's cursor is released.
void TF_RRastreabilidadeSinteseDesossa::showReport()
{
    const auto closeQuery = qScopeGuard([this] { dados.Q_Relatorio.close(); });
    Preview(B_Visualiza, impresso.ppRelatorio);
}

void TF_RRastreabilidadeSinteseDesossa::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer choice returns without printing.
    if (!report::choosePrinter(printer, this))
        return;
    report::PrinterDevice device(printer);
    impresso.ppRelatorio.print(device);
}

void TF_RRastreabilidadeSinteseDesossa::btnOrdemProducaoClick(QObject * /*Sender*/)
{
    // The memo's current lines go to dados before the lookup statement is built; the statement
    // takes the production dates as displayed text, plus the chosen line's key.
    InsereOrdemProducao();
    edtOrdemProducao->setFocus();
    const std::optional<QStringList> ordens = multiSelectionLookup()(
        orderLookupStatement(dtDataInicio->text(), dtDataFim->text(), dblLinhaProducao->keyValue()));
    // No pick leaves the memo and its label as they are.
    if (!ordens)
        return;
    // Each chosen order becomes a new memo line, after whatever is already there.
    for (const QString &ordem : *ordens)
        edtOrdemProducao->appendPlainText(ordem);
    edtOrdemProducao->setFocus();
    // Focus stays in the memo, so no exit event fires; the handler is called directly to refresh
    // the label.
    edtOrdemProducaoExit(edtOrdemProducao);
}

void TF_RRastreabilidadeSinteseDesossa::InsereOrdemProducao()
{
    dados.InsereOrdemProducao(memoLines(*edtOrdemProducao));
}

void TF_RRastreabilidadeSinteseDesossa::edtOrdemProducaoExit(QObject * /*Sender*/)
{
    // A blank memo shows kTodos; any text empties the label.
    lblOrdemProducao->setText(memoIsBlank(*edtOrdemProducao) ? kTodos : QString());
}

void TF_RRastreabilidadeSinteseDesossa::edtOrdemProducaoKeyDown(
    QObject * /*Sender*/, int &Key, Qt::KeyboardModifiers /*Shift*/)
{
    // F3 clicks the lookup button, the shortcut named in its hint.
    if (Key == Qt::Key_F3)
        btnOrdemProducao->click();
}

void TF_RRastreabilidadeSinteseDesossa::cbFiltrarDataProducaoClick(QObject * /*Sender*/)
{
    HabilitaDataProducao(cbFiltrarDataProducao->isChecked());
}

void TF_RRastreabilidadeSinteseDesossa::cbFiltrarDataAbateClick(QObject * /*Sender*/)
{
    HabilitaDataAbate(cbFiltrarDataAbate->isChecked());
}

void TF_RRastreabilidadeSinteseDesossa::b_pesquisaDestinoClick(QObject * /*Sender*/)
{
    // The destination lookup statement takes no filter from the form.
    const std::optional<QStringList> destinos = multiSelectionLookup()(destinationLookupStatement());
    if (!destinos)
        return;
    // A destination picked here is left out of the next lookup until a run
    // writes key 3 again from the memo.
    for (const QString &destino : *destinos) {
        edtDestinos->appendPlainText(destino);
        // Each pick is also stored in the session under kChaveDestino.
        session::InsereClausulaIn(kChaveDestino, db::Variant::string(destino));
    }
    edtDestinos->setFocus();
    edtDestinosExit(edtDestinos);
}

void TF_RRastreabilidadeSinteseDesossa::edtDestinosExit(QObject * /*Sender*/)
{
    lblDestinos->setText(memoIsBlank(*edtDestinos) ? kTodos : QString());
}

void TF_RRastreabilidadeSinteseDesossa::edtDestinosKeyDown(
    QObject * /*Sender*/, int &Key, Qt::KeyboardModifiers /*Shift*/)
{
    if (Key == Qt::Key_F3)
        b_pesquisaDestino->click();
}

void TF_RRastreabilidadeSinteseDesossa::HabilitaDataProducao(bool Habilita)
{
    enableDateEdit(*dtDataInicio, Habilita);
    enableDateEdit(*dtDataFim, Habilita);
    // filtrarDataProducao mirrors the box as 1 or 0.
    filtrarDataProducao = Habilita ? 1 : 0;
}

void TF_RRastreabilidadeSinteseDesossa::HabilitaDataAbate(bool Habilita)
{
    enableDateEdit(*dtDataAbateInicio, Habilita);
    enableDateEdit(*dtDataAbateFim, Habilita);
    // The same 1-or-0 flag, for the slaughter dates.
    filtrarDataAbate = Habilita ? 1 : 0;
}

} // namespace reports

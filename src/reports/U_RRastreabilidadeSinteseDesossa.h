#pragma once

#include "forms/C_Print_Form7.h"
#include "forms/DBLookupComboBox.h"
#include "reports/printedreport.h"
#include "reports/reportfilter.h"
#include "reports/reportrun.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;

namespace reports {

// Lets the person pick rows of a lookup statement in the shared
// multi-selection dialog: the texts of the chosen rows, nothing when they
// cancelled. Tests put their own choice here.
using MultiSelectionLookup = std::function<std::optional<QStringList>(const QString &sql)>;
MultiSelectionLookup &multiSelectionLookup();

// The window through which a person asks for the deboning synthesis
// traceability report: production line, the production and slaughter
// periods (each applied only while its box is ticked), the piece types, and
// the production orders and destinations, typed or picked in the lookup
// dialog, one per line. Visualiza shows the report in the preview window,
// Imprime sends it to a printer chosen in the print dialog. The report's
// data, its IN-list keys and its printed layout are the report run's and
// the printed report's; the window reads its controls into them.
class TF_RRastreabilidadeSinteseDesossa : public forms::TCF_Print_Form7 {
    Q_OBJECT

public:
    explicit TF_RRastreabilidadeSinteseDesossa(QWidget *parent = nullptr);

    QLabel *const Label1;
    forms::DBLookupComboBox *const dblLinhaProducao;
    QLabel *const Label2;
    QDateEdit *const dtDataInicio;
    QDateEdit *const dtDataFim;
    QCheckBox *const cbFiltrarDataProducao;
    QLabel *const lblDataAbate;
    QDateEdit *const dtDataAbateInicio;
    QDateEdit *const dtDataAbateFim;
    QCheckBox *const cbFiltrarDataAbate;
    QLabel *const Label4;
    QCheckBox *const cbTraseiro;
    QCheckBox *const cbPontaAgulha;
    QCheckBox *const cbDianteiro;
    QLabel *const Label3;
    QPlainTextEdit *const edtOrdemProducao;
    ui::SpeedButton *const btnOrdemProducao;
    QLabel *const lblOrdemProducao;
    QLabel *const lblDestino;
    QPlainTextEdit *const edtDestinos;
    ui::SpeedButton *const b_pesquisaDestino;
    QLabel *const lblDestinos;

    // The report's data (the production lines, the run that writes the IN-list
    // keys and reads the rows) and the filter flags it keeps.
    ReportRun dados;
    qint16 &filtrarDestino = dados.filtrarDestino;
    qint16 &filtrarOrdemProducao = dados.filtrarOrdemProducao;
    qint16 &filtrarDataAbate = dados.filtrarDataAbate;
    qint16 &filtrarDataProducao = dados.filtrarDataProducao;
    qint16 &filtrarTipoPeca = dados.filtrarTipoPeca;

    // The printed report over that data, whose header reads `filtro`.
    ReportFilter filtro;
    PrintedReport impresso;

    // Loads the production lines, empties key 1 and sets the dates from the
    // server's clock: production today, slaughter yesterday and not applied.
    void FormShow();
    // Both tool-bar buttons run it: the choices go into the IN-list keys,
    // the data sets open, and the report goes to the preview window or,
    // when Sender is B_Imprime, to the printer.
    void B_VisualizaClick(QObject *Sender) override;
    void btnOrdemProducaoClick(QObject *Sender);
    // Key 1 from the orders in the memo; a line that is not a whole number
    // stops it with the conversion error.
    void InsereOrdemProducao();
    void edtOrdemProducaoExit(QObject *Sender);
    void edtOrdemProducaoKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void cbFiltrarDataProducaoClick(QObject *Sender);
    void cbFiltrarDataAbateClick(QObject *Sender);
    void b_pesquisaDestinoClick(QObject *Sender);
    void edtDestinosExit(QObject *Sender);
    void edtDestinosKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void HabilitaDataProducao(bool Habilita);
    void HabilitaDataAbate(bool Habilita);

    void layOutControls();
    void bindHandlers();
    void readChoices();
    void showReport();
    void printReport();
};

// The report window the export made last. Defined in one file: an inline
// variable would be a unique symbol, which keeps the dynamic loader from
// ever unloading the library.
extern QPointer<TF_RRastreabilidadeSinteseDesossa> F_RRastreabilidadeSinteseDesossa;

} // namespace reports

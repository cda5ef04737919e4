#pragma once

#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/lookupwindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;

namespace lookup {

// What a caller hands the multi-selection lookup for one use. Open puts these
// values back after every use, however it ends.
struct TParametrosPesquisa {
    // The SELECT statement, without a closing semicolon: it is nested as a
    // subquery. In multi-selection mode its first column is SEL, 0 on every
    // row; an active-flag column, when there is one, comes last.
    QString Sql;
    // Not read: the window's ResultField chooses the result column.
    int ResultField = 1;
    // 1-based positions of the preselected search column and operator.
    int DefaultField = 2;
    int DefaultOperator = 3;
    // The active-flag column's name in upper case; empty: "ATIVO" when the
    // statement mentions those letters anywhere.
    QString nomeCampoAtivo;
    // Not read: this dialog always offers the search bar.
    pgStyle Style = pgWordSearch;
    // Several rows ticked in a check-box column, or one row.
    bool utilizaMultiplasSelecao = false;
};

// The search window through which a report's filter window lets the person
// pick one or several rows of a lookup list (production orders,
// destinations) by typing part of a code or a description. The statement is
// wrapped in an outer query that the search filters on one column and, where
// the rows carry an active flag, on active or inactive rows. One instance
// serves every use: the search text and the case mode stay as the person
// left them.
class TF_PesquisaGlobal7Report : public LookupWindow {
public:
    // The grid's fixed columns: the check box bound to SEL, nine data
    // columns, and the hidden active flag.
    static constexpr int kGrdColunSelecionado = 0;
    static constexpr int kGrdAtivo = 10;
    static constexpr int kGridColumns = 11;

    TF_PesquisaGlobal7Report();

    ui::Panel *const pnlAtivo;
    QCheckBox *const chkAtivos;
    QCheckBox *const chkInativos;
    QTableView *const cxGrid1DBTableView1;
    ui::Panel *const pnlMultiplasSelecao;
    ui::SpeedButton *const b_SelecionarTodos;
    ui::SpeedButton *const b_DesmarcarTodos;
    ui::SpeedButton *const b_InverterSelecao;

    // Set while a status box runs the search: that search neither accepts a
    // single row nor ends the action early.
    bool vAtualizandoCheck = false;
    // Zero-based position of the result column among the data columns (SEL
    // not counted in multi-selection mode).
    int ResultField = 0;
    TParametrosPesquisa parametrosPesquisa;

    // Shows the dialog modally for parametrosPesquisa. After OK: the result
    // column's texts (multi-selection: of the ticked rows in the statement's
    // order, or of the only row; otherwise of the current row); none after
    // any other way of closing. A failure before or after the modal phase
    // leaves as an exception; the parameters are reset either way.
    std::optional<QStringList> Open();
    // The comparison written after the search column.
    QString Predicado(const QString &operador, const QString &valor) const;

    void B_LocalizaClick(QObject *Sender) override;
    void chkAtivosClick(QObject *Sender);
    void chkInativosClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    // Closing in any way but OK resets the parameters; closing is allowed.
    void FormCloseQuery(QObject *Sender, bool &CanClose);

    void done(int result) override;

protected:
    void FormShow(QObject *Sender) override;
    void gridDoubleClicked() override;

private:
    void AbreConsultaBase();
    void LimpaParametros();

    QStringList baseLines() const;
    bool multiSelection() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    bool statusBarShown() const { return !pnlAtivo->isHidden(); }
    void prepare();
    void prepareStatusFilter();
    void bindGridColumns();
    void showDataColumns(int count);
    void fitColumns();
    QStringList chosenValues() const;
    QString resultText(int row, int position) const;
    void search(SingleRow single);
    QString statusClause() const;
    void runStatusSearch();
    void setEveryTick(const std::function<bool(bool)> &tick);
};

// The one instance, from the library's start until LibExit.
extern std::unique_ptr<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

} // namespace lookup

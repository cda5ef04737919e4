#pragma once

#include "lookup/searchpredicate.h"
#include "platform/db/clientdataset.h"
#include "platform/db/datasetprovider.h"
#include "platform/db/query.h"
#include "platform/ui/panel.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;

namespace lookup {

class DataSetGridModel;

// What the two lookup dialogs share: the tool bar with OK, Cancela and
// Localizar; the search bar with the column list, the operator list, the
// search box and the case modes; the window's menu (F3 searches, Enter
// accepts, Esc cancels) and the search box's (Enter searches); the data chain
// from the query on the main connection to the rows in memory; and the grid
// over those rows, whose current row is the data set's. Each dialog brings
// its search and what it shows. The window never ends the host's event loop.
class LookupWindow : public QDialog {
public:
    ~LookupWindow() override;

    ui::ToolBarStrip *const Panel_ToolBar;
    ui::SpeedButton *const B_OK;
    ui::SpeedButton *const B_Cancela;
    QWidget *const Divider;
    ui::SpeedButton *const B_Localiza;

    ui::Panel *const Panel1;
    QComboBox *const ComboBox1;
    QComboBox *const ComboBox2;
    QLineEdit *const Word_Search;
    QRadioButton *const RadioMaiuscula;
    QRadioButton *const RadioMinuscula;
    QRadioButton *const RadioIdentico;

    QMenu *const PopupMenu1;
    QAction *const Pesquisar1;
    QAction *const N1;
    QAction *const OK1;
    QAction *const Cancela1;
    QMenu *const PopupMenu2;
    QAction *const Localizar1;

    // On the main connection, found through the session data module, which
    // therefore exists before any lookup dialog.
    db::Query query;
    db::DataSetProvider dspMain { query };
    db::ClientDataSet cdsMain { dspMain };

    // 1: the search box gets the focus when the window shows; 0: the grid.
    int Tag = 0;

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    // The search.
    virtual void B_LocalizaClick(QObject *Sender) = 0;
    // The menu entries run the buttons' handlers, whatever the buttons' state.
    void Pesquisar1Click(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);
    // Searches, then puts the focus on the grid unless the search ended the
    // action (two rows or more keep the focus in the search box).
    void Localizar1Click(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    // Enter in the search box runs Localizar1, whose shortcut it is.
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // The search bar's case mode.
    CaseMode caseMode() const;

protected:
    LookupWindow(int designWidth, int designHeight, int searchBarHeight);

    // Runs once each time the window is shown, under the handler guard.
    virtual void FormShow(QObject *Sender) = 0;
    // A double click anywhere on the grid, rows or not.
    virtual void gridDoubleClicked() = 0;

    QTableView *grid() const { return m_grid; }
    DataSetGridModel &gridModel() const { return *m_model; }
    // The grid's rows in display order.
    QSortFilterProxyModel &displayOrder() const { return *m_displayOrder; }
    // The column of the search bar under the search fields, and the window's
    // column of bars, for what a dialog adds.
    QVBoxLayout *searchFieldsColumn() const { return m_searchFieldsColumn; }
    QVBoxLayout *windowColumn() const { return m_windowColumn; }

    // The statement runs again; the grid shows its rows on the first one.
    void reopenMain();
    void closeMain();
    // Makes a data set row the grid's current row.
    void selectRecord(int row);
    // The search box with its text selected when Tag is 1, the grid otherwise.
    void focusAsTagSays();
    // The filter line for what the search bar holds.
    QString searchLine() const;

    // What a search does with its result: none leaves the grid empty; two or
    // more end the action on the first row, silently (Abort); exactly one is
    // accepted when `single` says so, as if OK were clicked.
    enum class SingleRow { Accept, Keep };
    void settleOnResult(SingleRow single);

    void showEvent(QShowEvent *event) override;

private:
    void buildSearchBar(int searchBarHeight);
    void bindHandlers();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QVBoxLayout *m_windowColumn;
    QVBoxLayout *m_searchFieldsColumn = nullptr;
    QTableView *m_grid;
    DataSetGridModel *m_model;
    QSortFilterProxyModel *m_displayOrder;
};

} // namespace lookup

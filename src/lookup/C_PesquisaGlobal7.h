#pragma once

#include "lookup/lookupwindow.h"
#include "platform/db/variant.h"

#include <memory>

namespace lookup {

// What the single-selection lookup offers: browsing only, or the search bar.
enum pgStyle { pgSingle, pgWordSearch };

// The general search window for picking one row of any SELECT statement: the
// rows in a plain grid, sorted by a click on a column title, filtered on one
// column in the word-search style, and the value of one column of the row
// the person accepts. A sort keeps the search and a search keeps the sort. A
// ROWID column is neither shown nor offered for searching. One instance
// serves every use: the search text and the case mode stay.
class TF_PesquisaGlobal7 : public LookupWindow {
public:
    TF_PesquisaGlobal7();

    QTableView *const DBGrid1;

    // Shows the rows of SQL modally. ResultField is the 1-based position of
    // the returned column, DefaultField that of the preselected search column
    // (ROWID counted), DefaultOperator that of the operator; OrderField sorts
    // the rows at opening when not empty. Returns the current row's value
    // after OK, null otherwise and for a null value or an empty result.
    // Failures reach the caller.
    db::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        const QString &OrderField);
    QString Predicado(const QString &operador, const QString &valor) const;

    void B_LocalizaClick(QObject *Sender) override;
    void DBGrid1DblClick(QObject *Sender);
    // Sorts the rows by the clicked column, keeping the search.
    void DBGrid1TitleClick(int Column);
    // Hides a ROWID column.
    void cdsMainAfterOpen();

protected:
    void FormShow(QObject *Sender) override;
    void gridDoubleClicked() override;

private:
    void reopen();
    void offerSearch(int DefaultField, int DefaultOperator);
    void offerBrowsingOnly();
    db::Variant currentValue(int ResultField) const;
};

// The one instance, from the library's start until LibExit.
extern std::unique_ptr<TF_PesquisaGlobal7> F_PesquisaGlobal7;

} // namespace lookup

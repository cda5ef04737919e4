#pragma once

#include "sessionfixture.h"
#include "widgettesting.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QTableView;

// The contract database with destinations chosen so that each search rule
// changes a result, and the session data module connected to it.
//
// Kind "D" (sorted by code): CN "China", EU "União Europeia",
// MI "Mercado Interno" (inactive), US "Estados Unidos". Kind "T": texts
// that would change a statement if they were pasted into it.
class LookupFixture : public SessionFixture {
protected:
    LookupFixture();

    // Runs `steps` once the dialog's modal loop runs and its window is
    // active, as a person would act on it. A dialog that the steps leave open
    // is a failure, and is cancelled so that the test goes on.
    static void whenShown(QDialog &dialog, std::function<void()> steps);

    // The texts of a grid column, in display order.
    static QStringList shownColumn(const QTableView &grid, int column);

    test::ErrorBoxRecorder errors;
};

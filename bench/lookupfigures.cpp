/*
 * Compares the lookup dialog's times with the time of its own statement. Each round opens the
 * dialog twice: once on the destination lookup, and once on the order lookup with a search typed.
 * A zero-delay timer fires inside the dialog's event loop, takes the time, copies the lines the
 * dialog's query ran, and rejects the dialog so Open returns. Those lines then run alone into a
 * ClientDataSet on the global connection, so each dialog time has a matching statement time.
 * Medians are printed against the target.
 */
#include "lookupfigures.h"

#include "benchdatabases.h"
#include "figures.h"
#include "sessionmodule.h"

#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/db/clientdataset.h"
#include "platform/db/datasetprovider.h"
#include "platform/db/query.h"
#include "platform/ui/libraryapplication.h"
#include "reports/reportstatements.h"
#include "session/U_Global_Library.h"

#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <iomanip>
#include <iostream>
#include <vector>

namespace {

constexpr int kRounds = 5;
// A dialog may take at most 1.5 times as long as its statement alone.
constexpr double kMaxDialogToStatement = 1.5;
// Every offal order of the 30 days: many rows, so the search keeps the window open.
const char *const kOrderSearchText = "miúdos";

// dialogMs and statementMs grow in pairs, index i of each from the same round; rows keeps the
// count from the latest statement run.
struct Figure {
    std::vector<double> dialogMs;
    std::vector<double> statementMs;
    int rows = 0;
};

// The statement as the dialog ran it for its search, run alone.
void timeStatementAlone(const QStringList &lines, Figure &figure)
{
    // The statement runs on the same global connection the dialog uses.
    db::Query query(session::Global_Library->DBXConnection);
    db::DataSetProvider provider(query);
    db::ClientDataSet rows(provider);
    query.sql() = lines;
    // Only the open is timed, not building the query, provider and data set.
    figure.statementMs.push_back(elapsedMs([&] { rows.open(); }));
    figure.rows = rows.recordCount();
}

// From Open until the window is up with its first search done.
double openingMs(lookup::TF_PesquisaGlobal7Report &dialog, QStringList &ranLines)
{
    dialog.parametrosPesquisa.Sql = reports::destinationLookupStatement();
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.Word_Search->clear();
    const auto start = std::chrono::steady_clock::now();
    double shownMs = 0;
    // The zero-delay timer runs once Open's event loop starts, so shownMs spans from before Open
    // to that moment.
    QTimer::singleShot(0, &dialog, [&] {
        shownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ranLines = dialog.query.lines();
        // reject ends the dialog's loop, letting Open return with shownMs set.
        dialog.reject();
    });
    dialog.Open();
    return shownMs;
}

// One search typed into the open order lookup.
double searchMs(lookup::TF_PesquisaGlobal7Report &dialog, QStringList &ranLines)
{
    // The date range is wide enough to cover every demo order.
    dialog.parametrosPesquisa.Sql
        = reports::orderLookupStatement(QStringLiteral("01/01/1900"), QStringLiteral("31/12/2999"), 0);
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.Word_Search->clear();
    double ms = 0;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.Word_Search->setText(QString::fromUtf8(kOrderSearchText));
        // Only the click is timed, i.e. the search it runs; ranLines is copied afterwards.
        ms = elapsedMs([&] { dialog.B_Localiza->click(); });
        ranLines = dialog.query.lines();
        dialog.reject();
    });
    dialog.Open();
    return ms;
}

void printFigure(const char *label, const Figure &figure)
{
    std::vector<double> ratios;
    // Ratios are taken per round and their median is reported, not the ratio of medians: rounds at
    // 1.2, 1.4 and 1.6 report 1.4.
    for (std::size_t i = 0; i < figure.dialogMs.size(); ++i)
        ratios.push_back(figure.dialogMs[i] / figure.statementMs[i]);
    const double ratio = median(ratios);
    std::cout << std::fixed << std::setprecision(2) << "  " << label << ": " << median(figure.dialogMs)
              << " ms in the dialog, " << median(figure.statementMs) << " ms for its statement alone (" << figure.rows
              << " rows); ratio " << ratio << "  (target <= " << kMaxDialogToStatement << ")  "
              << verdict(ratio <= kMaxDialogToStatement) << '\n';
}

} // namespace

int runLookupFigures(const QString &file)
{
    try {
        // The application object is made before the session module and the dialog, and outlives
        // them.
        const ui::LibraryApplication application;
        const SessionModule module(file, accountFromEnvironment());
        lookup::TF_PesquisaGlobal7Report dialog;
        Figure opening;
        Figure search;
        QStringList lines;
        // Opening and search alternate within each round, so changes in machine load touch both
        // figures.
        for (int i = 0; i < kRounds; ++i) {
            opening.dialogMs.push_back(openingMs(dialog, lines));
            timeStatementAlone(lines, opening);
            search.dialogMs.push_back(searchMs(dialog, lines));
            timeStatementAlone(lines, search);
        }
        std::cout << "  medians of " << kRounds << " runs, taken in turns:\n";
        printFigure("opening the destination lookup", opening);
        printFigure("a search on the order lookup  ", search);
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "lookup run: " << error.what() << '\n';
        return 1;
    }
}

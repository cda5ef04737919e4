/*
 * Tests the multi-selection lookup dialog against the contract database. Each open sets the
 * statement and the mode, queues keyboard and mouse steps with whenShown, and then blocks in Open.
 * Open returns the ticked codes, or nothing when the dialog is cancelled. The dialog resets its
 * parameters after every use, so each open sets Sql and the mode anew. The fixture captures
 * information boxes for the life of each test, and the inherited error recorder counts the
 * database errors that are shown.
 */
#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/datasetgridmodel.h"
#include "lookupfixture.h"
#include "platform/db/query.h"
#include "platform/ui/messagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lookup {
namespace {

// Kind "D" sorted by code gives CN, EU, MI, US. The leading SEL column is the one the check box
// writes into.
const QString kDestinos = QStringLiteral(
    R"(select 0 SEL, sigla "Destino", descricao "Descrição" from orbex_pec.destino_abate where tipo_destino = 'D' order by sigla)");
// The same rows plus the ATIVO column, which the status filter bar needs.
const QString kDestinosComAtivo = QStringLiteral(
    R"(select 0 SEL, sigla "Destino", descricao "Descrição", ativo from orbex_pec.destino_abate where tipo_destino = 'D' order by sigla)");
// Kind "T" rows, whose descriptions hold characters that have a meaning in SQL.
const QString kTextos = QStringLiteral(
    R"(select 0 SEL, sigla "Destino", descricao "Descrição" from orbex_pec.destino_abate where tipo_destino = 'T' order by sigla)");

using Choice = std::optional<QStringList>;

class MultiSelection : public LookupFixture {
protected:
    // The rollback puts the previous message box back when the fixture is destroyed, so captured
    // information messages stay within one test.
    MultiSelection()
        : informations(
            ui::messageBox(), [this](QWidget *, ui::MessageKind, const QString &message) { informed << message; })
    {
    }

    // Opens the dialog on a statement, multi-selection unless told.
    Choice open(const QString &sql, std::function<void()> steps, bool multi = true)
    {
        // This is set on every open because Open resets the parameters whatever the outcome, as
        // expectParametersReset checks.
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        // This must come before Open, which blocks in the modal loop until the steps close the
        // dialog.
        whenShown(dialog, std::move(steps));
        return dialog.Open();
    }

    // Column 1 holds the code ("Destino"); column 0 is the check box.
    QStringList shownCodes() const { return shownColumn(*dialog.cxGrid1DBTableView1, 1); }

    // Ticks the box of the row showing `code`, with the keyboard.
    void tick(const QString &code)
    {
        QTableView &grid = *dialog.cxGrid1DBTableView1;
        // The row is looked up among the displayed texts, so ticking follows any sort the steps
        // applied. A code that is not shown gives -1 and fails the assertion.
        const int row = static_cast<int>(shownCodes().indexOf(code));
        ASSERT_GE(row, 0) << code.toStdString();
        // The space key toggles the check box of the current cell, so the current index is placed
        // on the selection column.
        grid.setCurrentIndex(grid.model()->index(row, TF_PesquisaGlobal7Report::kGrdColunSelecionado));
        QTest::keyClick(&grid, Qt::Key_Space);
    }

    void search(const QString &operador, CaseMode mode, const QString &text)
    {
        dialog.ComboBox2->setCurrentText(operador);
        // This is indexed by the CaseMode value, so the array order must follow the enumerator
        // values: Maiusculas, Minusculas, Identico.
        QRadioButton *radios[] = { dialog.RadioMaiuscula, dialog.RadioMinuscula, dialog.RadioIdentico };
        radios[static_cast<int>(mode)]->setChecked(true);
        dialog.Word_Search->setText(text);
        dialog.B_Localiza->click();
    }

    void expectParametersReset() const
    {
        // The values a reset leaves: result field 1, default field 2, default operator 3, no
        // active-field name, word-search style and single selection.
        const TParametrosPesquisa &parametros = dialog.parametrosPesquisa;
        EXPECT_TRUE(parametros.Sql.isEmpty());
        EXPECT_EQ(parametros.ResultField, 1);
        EXPECT_EQ(parametros.DefaultField, 2);
        EXPECT_EQ(parametros.DefaultOperator, 3);
        EXPECT_TRUE(parametros.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(parametros.Style, pgWordSearch);
        EXPECT_FALSE(parametros.utilizaMultiplasSelecao);
    }

    TF_PesquisaGlobal7Report dialog;
    QStringList informed;
    QScopedValueRollback<ui::MessageBox> informations;
};

TEST_F(MultiSelection, ReturnsTheTickedRowsInTheStatementsOrderWhateverTheGridShows)
{
    const struct {
        const char *name;
        QString sql;
        QStringList ticks;
        QStringList chosen;
    } cases[] = {
        { "none ticked", kDestinos, {}, {} },
        { "several ticked", kDestinos, { "US", "CN", "MI" }, { "CN", "MI", "US" } },
        { "the only row, unticked", QString(kDestinos).replace("order by", "and sigla = 'EU' order by"), {}, { "EU" } },
    };
    for (const auto &c : cases) {
        const Choice chosen = open(c.sql, [&] {
            // The view is sorted by code descending before ticking, yet ticks US, CN, MI come back
            // as CN, MI, US. The statement's order wins. A single-row result is returned even when
            // nothing is ticked.
            dialog.cxGrid1DBTableView1->sortByColumn(1, Qt::DescendingOrder);
            for (const QString &code : c.ticks)
                tick(code);
            dialog.B_OK->click();
        });
        ASSERT_TRUE(chosen.has_value()) << c.name;
        EXPECT_EQ(*chosen, c.chosen) << c.name;
        expectParametersReset();
    }
}

TEST_F(MultiSelection, CancellingInAnyWayReturnsNothingAndResetsTheParameters)
{
    const struct {
        const char *name;
        std::function<void(TF_PesquisaGlobal7Report &)> close;
    } cases[] = {
        { "Cancela", [](TF_PesquisaGlobal7Report &d) { QTest::mouseClick(d.B_Cancela, Qt::LeftButton); } },
        { "Esc", [](TF_PesquisaGlobal7Report &d) { QTest::keyClick(d.cxGrid1DBTableView1, Qt::Key_Escape); } },
        { "close box", [](TF_PesquisaGlobal7Report &d) { d.close(); } },
    };
    for (const auto &c : cases) {
        // Non-default field and operator show that the reset after a cancel also covers them. CN
        // is ticked first, so the cancel must discard a tick.
        dialog.parametrosPesquisa.DefaultField = 1;
        dialog.parametrosPesquisa.DefaultOperator = 1;
        const Choice chosen = open(kDestinos, [&] {
            tick(QStringLiteral("CN"));
            c.close(dialog);
        });
        EXPECT_FALSE(chosen.has_value()) << c.name;
        expectParametersReset();
        // The dataset is closed after the dialog ends, however it was closed.
        EXPECT_FALSE(dialog.cdsMain.active()) << c.name;
    }
}

TEST_F(MultiSelection, ASearchFromTheWindowThatFindsOneRowAcceptsIt)
{
    const struct {
        const char *name;
        std::function<void(TF_PesquisaGlobal7Report &)> search;
    } cases[] = {
        { "Localizar", [](TF_PesquisaGlobal7Report &d) { QTest::mouseClick(d.B_Localiza, Qt::LeftButton); } },
        { "F3", [](TF_PesquisaGlobal7Report &d) { QTest::keyClick(d.cxGrid1DBTableView1, Qt::Key_F3); } },
        { "Enter in the search box",
            [](TF_PesquisaGlobal7Report &d) { QTest::keyClick(d.Word_Search, Qt::Key_Return); } },
    };
    for (const auto &c : cases) {
        const Choice chosen = open(kDestinos, [&] {
            // The surrounding spaces are trimmed before comparing. "chin" then matches only China,
            // and a search that finds one row accepts it without OK.
            dialog.Word_Search->setText(QStringLiteral(" chin "));
            c.search(dialog);
        });
        EXPECT_EQ(chosen, Choice(QStringList { "CN" })) << c.name;
    }
    // No database error may be shown by any of the three ways of searching.
    EXPECT_TRUE(errors.shown().empty());
}

TEST_F(MultiSelection, TheSearchOnShowingKeepsTheWindowOpenOnItsOnlyRow)
{
    // Text set before Open is searched as the window shows. A single row found at that point
    // leaves the window open, with the text selected in the focused search box.
    dialog.Word_Search->setText(QStringLiteral("chin"));
    const Choice chosen = open(kDestinos, [&] {
        EXPECT_EQ(shownCodes(), QStringList { "CN" });
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        EXPECT_EQ(dialog.Word_Search->selectedText(), QStringLiteral("chin"));
        dialog.B_Cancela->click();
    });
    EXPECT_FALSE(chosen.has_value());
}

TEST_F(MultiSelection, EnterInTheSearchBoxLeavesTheFocusThereOnSeveralRowsAndMovesItToTheGridOnNone)
{
    const struct {
        QString text;
        QStringList shown;
        bool focusInSearchBox;
    } cases[] = {
        { "u", { "EU", "US" }, true },
        { "nada disso", {}, false },
    };
    // "u" matches União Europeia and Estados Unidos, so focus stays in the search box. "nada
    // disso" matches nothing, so focus moves to the grid.
    for (const auto &c : cases) {
        open(kDestinos, [&] {
            dialog.Word_Search->setText(c.text);
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            EXPECT_EQ(shownCodes(), c.shown) << c.text.toStdString();
            EXPECT_EQ(dialog.Word_Search->hasFocus(), c.focusInSearchBox) << c.text.toStdString();
            EXPECT_EQ(dialog.cxGrid1DBTableView1->hasFocus(), !c.focusInSearchBox) << c.text.toStdString();
            if (!c.shown.isEmpty()) {
                // The dataset's current record follows the first row shown after the search.
                EXPECT_EQ(dialog.cdsMain.field(1).asString(), c.shown.first());
            }
            dialog.B_Cancela->click();
        });
    }
    // The busy cursor set during the searches must be gone afterwards.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Every row of kind "D" whose description, compared as the case mode says,
// passes the operator.
TEST_F(MultiSelection, FiltersByEachOperatorInEachCaseMode)
{
    // Worked cases: "Contendo", "in" in Maiusculas compares CHINA and MERCADO INTERNO, giving CN,
    // MI. In Identico only "China" holds a lowercase "in". "<" with "D" upper-cased keeps only
    // CHINA. ">" with "MERCADO" keeps MERCADO INTERNO and UNIÃO EUROPEIA.
    const struct {
        QString operador;
        CaseMode mode;
        QString text;
        QStringList found;
    } cases[] = {
        { "Contendo", CaseMode::Maiusculas, "in", { "CN", "MI" } },
        { "Contendo", CaseMode::Minusculas, "IN", { "CN", "MI" } },
        { "Contendo", CaseMode::Identico, "in", { "CN" } },
        { "Contendo", CaseMode::Maiusculas, "  ropeia  ", { "EU" } },
        { "Iniciado", CaseMode::Maiusculas, "est", { "US" } },
        { "Iniciado", CaseMode::Identico, "est", {} },
        { "Finalizado", CaseMode::Identico, "a", { "CN", "EU" } },
        { "Finalizado", CaseMode::Minusculas, "NO", { "MI" } },
        { "=", CaseMode::Identico, "China", { "CN" } },
        { "=", CaseMode::Maiusculas, "união europeia", { "EU" } },
        { "<", CaseMode::Maiusculas, "D", { "CN" } },
        { "<=", CaseMode::Maiusculas, "estados unidos", { "CN", "US" } },
        { ">", CaseMode::Maiusculas, "MERCADO", { "EU", "MI" } },
        { ">=", CaseMode::Identico, "União Europeia", { "EU" } },
        { "<>", CaseMode::Minusculas, "CHINA", { "EU", "MI", "US" } },
    };
    for (const auto &c : cases) {
        const Choice chosen = open(kDestinos, [&] {
            search(c.operador, c.mode, c.text);
            // A search that finds exactly one row has already accepted it and closed the dialog,
            // so tick-all and OK run only when the dialog stayed open. With no rows found, OK
            // returns an empty list.
            if (dialog.isVisible()) {
                dialog.b_SelecionarTodos->click();
                dialog.B_OK->click();
            }
        });
        EXPECT_EQ(chosen, Choice(c.found)) << c.operador.toStdString() << " " << c.text.toStdString();
    }
    EXPECT_TRUE(errors.shown().empty());
}

// Every text must be compared as literal characters. The quote, comment marks, semicolon and line
// break each find their own row. The texts that would change a pasted statement find nothing.
TEST_F(MultiSelection, TheUsersTextIsOnlyEverComparedWith)
{
    const struct {
        QString text;
        QString found;
    } cases[] = {
        { "d'Ouro", "Q1" },
        { "o -- s", "Q2" },
        { "/* gr", "Q3" },
        { "m; F", "Q4" },
        { "um\nLinha", "Q5" },
        { "' or '1'='1", "" },
        { "'); delete orbex_pec.destino_abate; --", "" },
    };
    for (const auto &c : cases) {
        const Choice chosen = open(kTextos, [&] {
            search(QStringLiteral("Contendo"), CaseMode::Identico, c.text);
            // A text that finds one row closes the dialog by itself. The others are cancelled,
            // which returns nothing.
            if (dialog.isVisible())
                dialog.B_Cancela->click();
        });
        EXPECT_EQ(chosen, c.found.isEmpty() ? Choice() : Choice(QStringList { c.found })) << c.text.toStdString();
    }
    EXPECT_TRUE(errors.shown().empty());
    // The table still holds all eleven inserted rows, which shows that no search text ran as part
    // of a statement.
    db::Query remaining(session::Global_Library->DBXConnection);
    remaining.sql() << QStringLiteral("select count(*) from orbex_pec.destino_abate");
    remaining.open();
    EXPECT_EQ(remaining.field(0).asInteger(), 11);
}

// Anywhere means anywhere: a comment that mentions inactive rows turns the
// filter on too, and the statement then needs its ATIVO column.
TEST_F(MultiSelection, TheLettersAtivoTurnTheStatusFilterOn)
{
    // The statement is searched for the letters "ativo" anywhere. In the third case they appear
    // only in the comment "inativos", so the status bar shows, filtering on the missing ATIVO
    // column shows one error, and the grid stays empty. By default Ativos is ticked and Inativos
    // is not, which hides MI.
    const struct {
        QString sql;
        bool statusBar;
        QStringList shown;
        std::size_t errors;
    } cases[] = {
        { kDestinos, false, { "CN", "EU", "MI", "US" }, 0 },
        { kDestinosComAtivo, true, { "CN", "EU", "US" }, 0 },
        { QString(kDestinos).replace("select", "select /* inativos também */"), true, {}, 1 },
    };
    for (const auto &c : cases) {
        // Errors accumulate in the fixture's recorder across cases, so each case counts only the
        // errors it added.
        const std::size_t errorsBefore = errors.shown().size();
        open(c.sql, [&] {
            EXPECT_EQ(dialog.pnlAtivo->isVisible(), c.statusBar) << c.sql.toStdString();
            EXPECT_EQ(shownCodes(), c.shown) << c.sql.toStdString();
            EXPECT_TRUE(dialog.chkAtivos->isChecked());
            EXPECT_FALSE(dialog.chkInativos->isChecked());
            dialog.B_Cancela->click();
        });
        EXPECT_EQ(errors.shown().size() - errorsBefore, c.errors) << c.sql.toStdString();
    }
}

TEST_F(MultiSelection, TheStatusBoxesFilterWithoutClosingAndBothClearAsksForOne)
{
    // Ticking Inativos as well shows all four rows. Clearing Ativos then leaves only MI, drawn in
    // red. Clearing both would leave no status, so the dialog informs the user and keeps the last
    // filter.
    open(kDestinosComAtivo, [&] {
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(shownCodes(), QStringList({ "CN", "EU", "MI", "US" }));
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(shownCodes(), QStringList { "MI" });
        EXPECT_TRUE(dialog.isVisible());
        // The flag guarding the check boxes' own updates must be back to false once a change is
        // done.
        EXPECT_FALSE(dialog.vAtualizandoCheck);
        // Column 2 is the description, and row 0 is MI, the only row shown.
        const QModelIndex inactive = dialog.cxGrid1DBTableView1->model()->index(0, 2);
        EXPECT_EQ(inactive.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(informed, QStringList { "Informe uma das situações, \"Ativo\" ou \"Inativo\" !" });
        EXPECT_EQ(shownCodes(), QStringList { "MI" });
        dialog.B_Cancela->click();
    });
}

TEST_F(MultiSelection, RowsAreBlackWithoutTheStatusBarAndTheSelectedRowWhiteOnDarkBlue)
{
    open(kDestinos, [&] {
        const QAbstractItemModel &rows = *dialog.cxGrid1DBTableView1->model();
        for (int row = 0; row < rows.rowCount(); ++row)
            EXPECT_EQ(rows.index(row, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        const QPalette colours = dialog.cxGrid1DBTableView1->palette();
        // The highlight must not change when the window loses activation.
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            EXPECT_EQ(colours.color(group, QPalette::Highlight), QColor(10, 36, 106));
            EXPECT_EQ(colours.color(group, QPalette::HighlightedText), QColor(Qt::white));
        }
        dialog.B_Cancela->click();
    });
}

TEST_F(MultiSelection, TheTickButtonsWorkOnASortedGridAndDoNothingOnAnEmptyOne)
{
    const auto shownTicks = [this] {
        QStringList ticked;
        const QAbstractItemModel &rows = *dialog.cxGrid1DBTableView1->model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked)
                ticked << rows.index(row, 1).data().toString();
        }
        return ticked;
    };
    const Choice chosen = open(kDestinos, [&] {
        QTableView &grid = *dialog.cxGrid1DBTableView1;
        // Sorting by description ascending (China, Estados Unidos, Mercado Interno, União
        // Europeia) gives CN, US, MI, EU. Inverting after ticking MI ticks the other three.
        grid.sortByColumn(2, Qt::AscendingOrder);
        ASSERT_EQ(shownCodes(), QStringList({ "CN", "US", "MI", "EU" }));
        tick(QStringLiteral("MI"));
        grid.setCurrentIndex(grid.model()->index(1, 1));
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(shownTicks(), QStringList({ "CN", "US", "EU" }));
        // Inverting keeps the dataset's current record on the grid's current row, row 1, which is
        // US.
        EXPECT_EQ(dialog.cdsMain.field(1).asString(), QStringLiteral("US"));
        dialog.b_DesmarcarTodos->click();
        EXPECT_EQ(shownTicks(), QStringList());
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(shownTicks(), QStringList({ "CN", "US", "MI", "EU" }));

        dialog.Word_Search->setText(QStringLiteral("nada disso"));
        dialog.B_Localiza->click();
        // With an empty grid the three buttons must change nothing and show no error. OK then
        // returns an empty list.
        for (ui::SpeedButton *button : { dialog.b_SelecionarTodos, dialog.b_DesmarcarTodos, dialog.b_InverterSelecao })
            button->click();
        dialog.B_OK->click();
    });
    EXPECT_EQ(chosen, Choice(QStringList()));
    EXPECT_TRUE(errors.shown().empty());
}

TEST_F(MultiSelection, ADoubleClickTicksTheRowAndAcceptsButNotOnAnEmptyGrid)
{
    const Choice chosen = open(kDestinos, [&] {
        QTableView &grid = *dialog.cxGrid1DBTableView1;
        tick(QStringLiteral("CN"));
        // Row 3 is US in code order. The single click makes it current, and the double click ticks
        // it and accepts, so CN and US come back in statement order.
        const QPoint usRow = grid.visualRect(grid.model()->index(3, 2)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, usRow);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, usRow);
    });
    EXPECT_EQ(chosen, Choice(QStringList { "CN", "US" }));

    const Choice none = open(kDestinos, [&] {
        dialog.Word_Search->setText(QStringLiteral("nada disso"));
        dialog.B_Localiza->click();
        // A double click on an empty grid must neither tick nor accept.
        QTest::mouseDClick(dialog.cxGrid1DBTableView1->viewport(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        dialog.B_Cancela->click();
    });
    EXPECT_FALSE(none.has_value());
}

TEST_F(MultiSelection, SingleModeReturnsTheCurrentRowAndHidesTheTicks)
{
    // This rebuilds the statement without its "0 SEL, " column: the text from "sigla" onward, with
    // "select " put back. Single mode hides the check-box column and the multi-selection bar, and
    // Enter on row 2 returns MI.
    const Choice chosen = open(
        kDestinos.mid(kDestinos.indexOf(QStringLiteral("sigla"))).prepend(QStringLiteral("select ")),
        [&] {
            EXPECT_TRUE(dialog.cxGrid1DBTableView1->isColumnHidden(TF_PesquisaGlobal7Report::kGrdColunSelecionado));
            EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
            QTableView &grid = *dialog.cxGrid1DBTableView1;
            grid.setFocus();
            grid.setCurrentIndex(grid.model()->index(2, 1));
            QTest::keyClick(&grid, Qt::Key_Return);
        },
        false);
    EXPECT_EQ(chosen, Choice(QStringList { "MI" }));
}

// The grid has eleven columns: the check box and ten more in multi-selection
// mode, the hidden check box and ten in single mode; the check box writes
// into the first column, which must be SEL.
TEST_F(MultiSelection, RefusesAStatementTheGridCannotShow)
{
    // Builds a statement with `count` columns: `first`, then count - 1 copies of sigla named c1,
    // c2 and so on. For example, columns(3) gives "select 0 SEL, sigla c1, sigla c2 from …".
    const auto columns = [](int count, const QString &first = QStringLiteral("0 SEL")) {
        QStringList list { first };
        for (int i = 1; i < count; ++i)
            list << QStringLiteral("sigla c%1").arg(i);
        return QStringLiteral("select %1 from orbex_pec.destino_abate where tipo_destino = 'D'").arg(list.join(", "));
    };
    const struct {
        QString sql;
        bool multi;
        const char *error;
    } cases[] = {
        { columns(11), true, nullptr },
        { columns(12), true, "colunas demais" },
        { columns(10), false, nullptr },
        { columns(11), false, "colunas demais" },
        { columns(3, QStringLiteral("0 marcado")), true, "deve ser SEL" },
    };
    for (const auto &c : cases) {
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        if (c.error == nullptr) {
            // An accepted statement shows the dialog, which is cancelled so that Open returns
            // nothing.
            whenShown(dialog, [&] { dialog.B_Cancela->click(); });
            EXPECT_FALSE(dialog.Open().has_value()) << c.sql.toStdString();
            continue;
        }
        // A refused statement makes Open throw std::logic_error without showing the dialog. The
        // message must contain the case's text, and the parameters are still reset.
        try {
            dialog.Open();
            ADD_FAILURE() << c.sql.toStdString() << " was shown";
        } catch (const std::logic_error &error) {
            EXPECT_NE(QString::fromUtf8(error.what()).indexOf(c.error), -1) << error.what();
        }
        EXPECT_FALSE(dialog.isVisible());
        expectParametersReset();
    }
}

TEST_F(MultiSelection, KeepsTheSearchTextAndCaseModeFromOneUseToTheNext)
{
    open(kDestinos, [&] {
        dialog.RadioIdentico->setChecked(true);
        dialog.Word_Search->setText(QStringLiteral("U"));
        dialog.B_Localiza->click();
        dialog.B_Cancela->click();
    });
    // The kept text "U" and Identico are searched again as the dialog shows. Only "União Europeia"
    // and "Estados Unidos" hold an uppercase U, so EU and US are shown. The field and operator
    // combos are back at Descrição and Contendo.
    open(kDestinos, [&] {
        EXPECT_EQ(dialog.Word_Search->text(), QStringLiteral("U"));
        EXPECT_TRUE(dialog.RadioIdentico->isChecked());
        EXPECT_EQ(shownCodes(), QStringList({ "EU", "US" }));
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        dialog.B_Cancela->click();
    });
}

TEST_F(MultiSelection, ADatabaseErrorInASearchIsShownAndTheWindowStaysUsable)
{
    open(kDestinos, [&] {
        dialog.ComboBox2->setCurrentText(QStringLiteral("<"));
        // Item 0 is Destino. Renaming it to a column the statement lacks makes the database reject
        // the search. The message is shown once, the grid empties, the busy cursor goes and the
        // dialog stays open.
        dialog.ComboBox1->setCurrentText(QStringLiteral("Destino"));
        dialog.ComboBox1->setItemText(0, QStringLiteral("Sem coluna"));
        dialog.Word_Search->setText(QStringLiteral("x"));
        dialog.B_Localiza->click();
        ASSERT_EQ(errors.shown().size(), 1U);
        EXPECT_TRUE(errors.shown()[0].message.startsWith(QStringLiteral("ORA-00904")))
            << errors.shown()[0].message.toStdString();
        EXPECT_EQ(shownCodes(), QStringList());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        dialog.B_Cancela->click();
    });
}

TEST_F(MultiSelection, NamesEveryControlForScreenReaders)
{
    // The statement with ATIVO makes the status boxes visible, so they are checked too. Only
    // controls visible in the dialog are checked.
    open(kDestinosComAtivo, [&] {
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            // The grid's own parts (viewport, headers, scroll bars) are read
            // through the grid's table interface, cell by cell.
            if (!control->isVisibleTo(&dialog) || dialog.cxGrid1DBTableView1->isAncestorOf(control))
                continue;
            const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
        }
        dialog.B_Cancela->click();
    });
}

} // namespace
} // namespace lookup

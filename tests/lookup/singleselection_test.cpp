/*
 * Tests the single-selection lookup dialog, whose Open takes the statement, result and default
 * field positions, operator, style and order field, and returns the accepted row's value or null.
 * The dialog wraps the statement in "SELECT * FROM (" and ")", then appends commented WHERE and
 * ORDER BY lines. The tests read these lines back from query to check that a search and a sort are
 * kept together.
 */
#include "lookup/C_PesquisaGlobal7.h"
#include "lookupfixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace lookup {
namespace {

const QString kDestinos = QStringLiteral(
    R"(select sigla "Destino", descricao "Descrição" from orbex_pec.destino_abate where tipo_destino = 'D')");
const QString kComRowid = QStringLiteral(
    R"(select rowid, sigla "Destino", descricao "Descrição" from orbex_pec.destino_abate where tipo_destino = 'D')");

class SingleSelection : public LookupFixture {
protected:
    // Positions are one-based and count a hidden rowid. Operator 3 is passed on every open.
    db::Variant open(const QString &sql, std::function<void()> steps, pgStyle style = pgWordSearch,
        const QString &orderField = QString(), int resultField = 1, int defaultField = 2)
    {
        whenShown(dialog, std::move(steps));
        return dialog.Open(sql, resultField, defaultField, 3, style, orderField);
    }

    // When rowid is the hidden column 0, the code is in column 1.
    QStringList shownCodes() const { return shownColumn(*dialog.DBGrid1, dialog.DBGrid1->isColumnHidden(0) ? 1 : 0); }
    QStringList filterAndSort() const { return dialog.query.lines().mid(3); }

    static QString text(const db::Variant &value)
    {
        const oradb::Value held = value.toValue();
        // A null value is turned into "<null>" so it can be compared. Any other value is read as a
        // string.
        return oradb::isNull(held) ? QStringLiteral("<null>") : std::get<QString>(held);
    }

    TF_PesquisaGlobal7 dialog;
};

TEST_F(SingleSelection, ASortKeepsTheSearchAndASearchKeepsTheSort)
{
    open(kDestinos, [&] {
        EXPECT_EQ(dialog.query.lines().mid(0, 3), QStringList({ "SELECT * FROM (", kDestinos, ")" }));
        // Clicking the description header sorts by it, giving CN, US, MI, EU. The search "u" is
        // upper-cased and wrapped in % on the default column, Descrição, which leaves US and EU in
        // the sorted order.
        dialog.DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(shownCodes(), QStringList({ "CN", "US", "MI", "EU" }));
        dialog.Word_Search->setText(QStringLiteral("u"));
        dialog.B_Localiza->click();
        EXPECT_EQ(filterAndSort(),
            QStringList({ "/* Clausula WHERE */", R"(WHERE Upper("Descrição") LIKE '%U%' )", "/* Clausula ORDER BY */",
                R"(ORDER BY "Descrição")" }));
        EXPECT_EQ(shownCodes(), QStringList({ "US", "EU" }));
        dialog.DBGrid1->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(filterAndSort(),
            QStringList({ "/* Clausula WHERE */", R"(WHERE Upper("Descrição") LIKE '%U%' )", "/* Clausula ORDER BY */",
                R"(ORDER BY "Destino")" }));
        EXPECT_EQ(shownCodes(), QStringList({ "EU", "US" }));
        // A new search keeps the ORDER BY set by the last header click.
        dialog.Word_Search->setText(QStringLiteral("es"));
        dialog.B_Localiza->click();
        EXPECT_EQ(filterAndSort(),
            QStringList({ "/* Clausula WHERE */", R"(WHERE Upper("Descrição") LIKE '%ES%' )", "/* Clausula ORDER BY */",
                R"(ORDER BY "Destino")" }));
    });
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SingleSelection, AcceptsTheOnlyRowASearchFindsAndReturnsItsValue)
{
    // Enter after a search that leaves one row accepts that row. Result field 1 is the code.
    const db::Variant value = open(kDestinos, [&] {
        EXPECT_EQ(shownCodes().size(), 4);
        dialog.Word_Search->setText(QStringLiteral("chin"));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(text(value), QStringLiteral("CN"));
}

TEST_F(SingleSelection, ReturnsNullUnlessARowIsAccepted)
{
    const struct {
        const char *name;
        std::function<void(TF_PesquisaGlobal7 &)> close;
    } cases[] = {
        { "Cancela", [](TF_PesquisaGlobal7 &d) { d.B_Cancela->click(); } },
        { "Esc", [](TF_PesquisaGlobal7 &d) { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); } },
        { "close box", [](TF_PesquisaGlobal7 &d) { d.close(); } },
        { "OK on an empty result",
            [](TF_PesquisaGlobal7 &d) {
                d.Word_Search->setText(QStringLiteral("nada disso"));
                d.B_Localiza->click();
                QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton);
            } },
    };
    for (const auto &c : cases) {
        // Every way of ending without accepting returns null, including a double click on an empty
        // grid. Each way also closes the dataset.
        EXPECT_EQ(text(open(kDestinos, [&] { c.close(dialog); })), QStringLiteral("<null>")) << c.name;
        EXPECT_FALSE(dialog.cdsMain.active()) << c.name;
    }
}

TEST_F(SingleSelection, HidesRowidButCountsItInThePositions)
{
    // With rowid first, position 3 is the description. The combo offers only the visible columns,
    // and the order field " Destino ", spaces included, still selects Destino. Grid row 1 holds EU
    // here.
    const db::Variant value = open(
        kComRowid,
        [&] {
            EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
            QStringList offered;
            for (int i = 0; i < dialog.ComboBox1->count(); ++i)
                offered << dialog.ComboBox1->itemText(i);
            EXPECT_EQ(offered, QStringList({ "Destino", "Descrição" }));
            EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Destino"));
            dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(1, 1));
            dialog.B_OK->click();
        },
        pgWordSearch, QStringLiteral(" Destino "), 3, 2);
    EXPECT_EQ(text(value), QStringLiteral("União Europeia"));
}

TEST_F(SingleSelection, BrowsingOnlyShowsTheToolBarAndTheGrid)
{
    // pgSingle hides the search panel and button and focuses the grid. F3 then leaves the query
    // unchanged.
    open(
        kDestinos,
        [&] {
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_FALSE(dialog.B_Localiza->isVisible());
            EXPECT_TRUE(dialog.DBGrid1->hasFocus());
            const QStringList before = dialog.query.lines();
            QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(dialog.query.lines(), before);
            dialog.B_Cancela->click();
        },
        pgSingle);
}

TEST_F(SingleSelection, SortsByATitleHoldingADoubleQuote)
{
    // The title's doubled quote stays doubled in the ORDER BY, so the quoted name still matches
    // the column.
    open(QStringLiteral(R"(select sigla "Sigla ""SIF""" from orbex_pec.destino_abate where tipo_destino = 'D')"), [&] {
        dialog.DBGrid1->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(dialog.query.lines().last(), QStringLiteral(R"(ORDER BY "Sigla ""SIF""")"));
        EXPECT_EQ(shownCodes(), QStringList({ "CN", "EU", "MI", "US" }));
        dialog.B_Cancela->click();
    });
    EXPECT_TRUE(errors.shown().empty());
}

} // namespace
} // namespace lookup

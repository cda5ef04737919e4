// The report window as a person uses it, on the small plant, with the
// server's clock on 16/03/2026 10:00. The preview, the lookup dialog and the
// printer dialog are stand-ins that record what the window hands them.

#include "inlistrows.h"
#include "plantfixture.h"
#include "widgettesting.h"

#include "forms/U_Preview7.h"
#include "platform/db/query.h"
#include "platform/report/devices/printerdevice.h"
#include "platform/report/report.h"
#include "reports/U_RRastreabilidadeSinteseDesossa.h"
#include "session/serverroutines.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace reports {
namespace {

// Fixed dates every expectation is built on: the server's day, and the day before it, which is
// where the slaughter dates open.
const QDateTime kServerNow(QDate(2026, 3, 16), QTime(10, 0));
const QDate k15Mar(2026, 3, 15);
const QDate k16Mar(2026, 3, 16);

// The five filter flags in their order of declaration.
QList<int> flagsOf(const TF_RRastreabilidadeSinteseDesossa &window)
{
    return { window.filtrarDestino, window.filtrarOrdemProducao, window.filtrarDataAbate, window.filtrarDataProducao,
        window.filtrarTipoPeca };
}

// A date edit counts as disabled only when it is both off and painted with the button colour as
// its base, so the window's own recolouring is checked as well as the enabled flag.
bool looksDisabled(const QDateEdit &edit)
{
    return !edit.isEnabled() && edit.palette().color(QPalette::Base) == edit.palette().color(QPalette::Button);
}

// The enabled look requires a white base as well as the enabled flag.
bool looksEnabled(const QDateEdit &edit)
{
    return edit.isEnabled() && edit.palette().color(QPalette::Base) == QColor(Qt::white);
}

class ReportWindow : public PlantFixture {
protected:
    // The offset is measured once, when the fixture is built, so the window sees 16/03/2026 10:00
    // plus only the few seconds the test itself takes.
    ReportWindow() { m_database.setClockOffsetSeconds(QDateTime::currentDateTime().secsTo(kServerNow)); }

    // Also called again by the table-driven test, where make_unique replaces and destroys the
    // previous window.
    void SetUp() override
    {
        window = std::make_unique<TF_RRastreabilidadeSinteseDesossa>();
        ASSERT_TRUE(test::showActive(*window));
        // The streamed message is evaluated only when the assertion fails, so front() is never
        // called on an empty list.
        ASSERT_TRUE(errors.shown().empty()) << errors.shown().front().message.toStdString();
    }

    void clickVisualiza() { QTest::mouseClick(window->B_Visualiza, Qt::LeftButton); }

    // Focus is set before the key so the control handles it as it would a person's key, and later
    // checks of where focus ends up have a known starting point.
    void pressIn(QWidget *control, Qt::Key key)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(control, key);
    }

    // What the preview got: the number of synthesis rows at the time.
    std::vector<int> previews;
    // Extra work a test can run inside the preview, for example throwing to simulate a failed
    // preview; it runs after the row count is recorded.
    std::function<void()> previewWork;
    // Replaces the global preview hook for the fixture's lifetime and restores the previous hook
    // when the fixture is destroyed. The lambda reads window only when it is called, so it does
    // not matter that window is declared later.
    QScopedValueRollback<forms::ReportPreview> preview { forms::reportPreview(), [this](report::Report &) {
                                                            previews.push_back(
                                                                window->dados.cds_Relatorio.recordCount());
                                                            if (previewWork)
                                                                previewWork();
                                                        } };

    // The statements handed to the lookup, and what the person picks there.
    QStringList lookups;
    // By default the person cancels the lookup; a test assigns its own answer before pressing F3.
    std::function<std::optional<QStringList>(const QString &sql)> lookupAnswer
        = [](const QString &) { return std::nullopt; };
    // Each statement is recorded before the answer is asked for, so a test can inspect what the
    // window handed the lookup even when the person cancels.
    QScopedValueRollback<MultiSelectionLookup> lookup { multiSelectionLookup(), [this](const QString &sql) {
                                                           lookups << sql;
                                                           return lookupAnswer(sql);
                                                       } };

    test::ErrorBoxRecorder errors;
    std::unique_ptr<TF_RRastreabilidadeSinteseDesossa> window;
};

TEST_F(ReportWindow, OpensOnEveryLineTheServersDatesAndEveryPieceType)
{
    EXPECT_EQ(window->windowTitle(), "Rastreabilidade Sintese da Desossa");
    EXPECT_EQ(window->dblLinhaProducao->currentText(), "<Todas>");
    // The count includes the "<Todas>" entry.
    EXPECT_EQ(window->dblLinhaProducao->count(), 3);
    EXPECT_EQ(window->dtDataInicio->date(), k16Mar);
    EXPECT_EQ(window->dtDataFim->date(), k16Mar);
    EXPECT_EQ(window->dtDataAbateInicio->date(), k15Mar);
    EXPECT_EQ(window->dtDataAbateFim->date(), k15Mar);
    EXPECT_TRUE(looksEnabled(*window->dtDataInicio) && looksEnabled(*window->dtDataFim));
    EXPECT_TRUE(looksDisabled(*window->dtDataAbateInicio) && looksDisabled(*window->dtDataAbateFim));
    EXPECT_TRUE(
        window->cbTraseiro->isChecked() && window->cbPontaAgulha->isChecked() && window->cbDianteiro->isChecked());
    // At first only the production date filter is on.
    EXPECT_EQ(flagsOf(*window), QList<int>({ 0, 0, 0, 1, 0 }));
    EXPECT_EQ(window->lblOrdemProducao->text(), "<Todas>");
    EXPECT_EQ(window->lblDestinos->text(), "<Todos>");
}

TEST_F(ReportWindow, EmptiesKeyOneEachTimeItIsShown)
{
    // Key one is filled and the date changed while the window is hidden, so showing it again must
    // clear the key and reset the date to the server's day.
    session::InsereClausulaIn(kChaveOrdemProducao, db::Variant::integer(500));
    window->hide();
    window->dtDataInicio->setDate(k15Mar);
    ASSERT_TRUE(test::showActive(*window));
    EXPECT_EQ(clausulaIn(kChaveOrdemProducao, "NUMERO"), QStringList());
    EXPECT_EQ(window->dtDataInicio->date(), k16Mar);
}

TEST_F(ReportWindow, NamesEveryControlForScreenReaders)
{
    const std::pair<QWidget *, QString> controls[] = {
        { window->dblLinhaProducao, "Linha Produção" },
        { window->dtDataInicio, "Data Produção" },
        { window->dtDataFim, "Data Produção final" },
        { window->cbFiltrarDataProducao, "Filtrar pela Data Produção" },
        { window->dtDataAbateInicio, "Data Abate" },
        { window->dtDataAbateFim, "Data Abate final" },
        { window->cbFiltrarDataAbate, "Filtrar pela Data Abate" },
        { window->cbTraseiro, "Traseiro" },
        { window->cbPontaAgulha, "Ponta de Agulha" },
        { window->cbDianteiro, "Dianteiro" },
        { window->edtOrdemProducao, "Ordem de Produção" },
        { window->btnOrdemProducao, "Pesquisar ordens de produção (F3)" },
        { window->edtDestinos, "Destino" },
        { window->b_pesquisaDestino, "Pesquisar destinos (F3)" },
    };
    // On Linux a combo box's accessible name is its current text, and the
    // label reaches screen readers as a relation: the control's own name is
    // what the library sets.
    for (const auto &[control, name] : controls)
        EXPECT_EQ(control->accessibleName(), name);
}

// Enter moves on as Tab does, in the design's order, past the disabled
// slaughter dates.
TEST_F(ReportWindow, EnterWalksTheControlsInTheDesignsOrder)
{
    window->dblLinhaProducao->setFocus(Qt::OtherFocusReason);
    std::vector<QWidget *> visited;
    // Eleven presses go once round the ten reachable controls and back to the first date, which
    // proves the order wraps.
    for (int step = 0; step < 11; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected { window->dtDataInicio, window->dtDataFim, window->edtOrdemProducao,
        window->edtDestinos, window->cbTraseiro, window->cbPontaAgulha, window->cbDianteiro, window->cbFiltrarDataAbate,
        window->cbFiltrarDataProducao, window->dblLinhaProducao, window->dtDataInicio };
    ASSERT_EQ(visited.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        // Focus may land on an inner child of a compound control, so its parent also counts as the
        // expected control.
        EXPECT_TRUE(visited[index] == expected[index] || visited[index]->parentWidget() == expected[index])
            << "step " << index + 1;
    }
}

TEST_F(ReportWindow, PeriodBoxesEnableTheirDatesAndSetTheirFlags)
{
    // Each box toggles: the slaughter box turns its period on and the production box turns its
    // period off, swapping which pair of dates is editable.
    QTest::mouseClick(window->cbFiltrarDataAbate, Qt::LeftButton);
    QTest::mouseClick(window->cbFiltrarDataProducao, Qt::LeftButton);
    EXPECT_TRUE(looksEnabled(*window->dtDataAbateInicio) && looksEnabled(*window->dtDataAbateFim));
    EXPECT_TRUE(looksDisabled(*window->dtDataInicio) && looksDisabled(*window->dtDataFim));
    EXPECT_EQ(window->filtrarDataAbate, 1);
    EXPECT_EQ(window->filtrarDataProducao, 0);
}

// What a run writes for the choices a person makes.
struct RunCase {
    // Label shown by SCOPED_TRACE, so a failure names its case.
    const char *name;
    // Text typed into the orders memo, one order per line.
    QString ordens;
    QString destinos;
    std::function<void(TF_RRastreabilidadeSinteseDesossa &)> choose;
    // Expected contents of the order, piece type and destination keys, followed by the expected
    // flags in the order flagsOf uses.
    QStringList chave1;
    QStringList chave2;
    QStringList chave3;
    QList<int> flags;
};

// Widens production to 15–16 March; the end date stays on the server's day.
void productionOn15And16(TF_RRastreabilidadeSinteseDesossa &window)
{
    window.dtDataInicio->setDate(k15Mar);
}

TEST_F(ReportWindow, RunWritesTheKeysAndFlagsOfTheChoices)
{
    // All three piece boxes are ticked by default, so the piece key holds the numbers of all
    // three.
    const QStringList everyPiece { "1", "2", "3" };
    const RunCase cases[] = {
        { "typed orders, blank lines skipped", "500\n\n 700 ", "", productionOn15And16, { "500", "700" }, everyPiece,
            {}, { 0, 1, 0, 1, 1 } },
        { "a lone 0 names no order: the line and period choose them", " 0 ", "", productionOn15And16, { "500", "600" },
            everyPiece, {}, { 0, 1, 0, 1, 1 } },
        { "blank lines name no order either; one line chosen", "\n \n", "",
            [](TF_RRastreabilidadeSinteseDesossa &window) {
                productionOn15And16(window);
                window.dblLinhaProducao->setKeyValue(20);
            },
            { "600" }, everyPiece, {}, { 0, 1, 0, 1, 1 } },
        { "destinations keep their blanks", "500", " EU\n\nCN", productionOn15And16, { "500" }, everyPiece,
            { " EU", "CN" }, { 1, 1, 0, 1, 1 } },
        { "no piece type ticked: no piece filter", "500", "",
            [](TF_RRastreabilidadeSinteseDesossa &window) {
                window.cbTraseiro->setChecked(false);
                window.cbPontaAgulha->setChecked(false);
                window.cbDianteiro->setChecked(false);
            },
            { "500" }, {}, {}, { 0, 1, 0, 1, 0 } },
        { "only the slaughter period applies", "", "",
            [](TF_RRastreabilidadeSinteseDesossa &window) {
                window.cbFiltrarDataAbate->click();
                window.cbFiltrarDataProducao->click();
                window.dtDataAbateInicio->setDate(QDate(2026, 3, 12));
                window.cbDianteiro->setChecked(false);
            },
            { "500", "600" }, { "1", "2" }, {}, { 0, 1, 1, 0, 1 } },
    };
    // Each case gets a fresh window from SetUp. previews is cleared at the end of the case, so the
    // non-empty check reflects only that case's run.
    for (const RunCase &run : cases) {
        SCOPED_TRACE(run.name);
        SetUp();
        window->edtOrdemProducao->setPlainText(run.ordens);
        window->edtDestinos->setPlainText(run.destinos);
        run.choose(*window);
        clickVisualiza();
        ASSERT_TRUE(errors.shown().empty()) << errors.shown().front().message.toStdString();
        EXPECT_EQ(clausulaIn(kChaveOrdemProducao, "NUMERO"), run.chave1);
        EXPECT_EQ(clausulaIn(kChaveTipoPeca, "NUMERO"), run.chave2);
        EXPECT_EQ(clausulaIn(kChaveDestino, "CARACTER"), run.chave3);
        EXPECT_EQ(flagsOf(*window), run.flags);
        EXPECT_FALSE(previews.empty());
        previews.clear();
    }
}

TEST_F(ReportWindow, AnOrderThatIsNoNumberStopsTheRunAndTheWindowStaysUsable)
{
    window->edtOrdemProducao->setPlainText("500\nabc");
    clickVisualiza();
    ASSERT_EQ(errors.shown().size(), 1u);
    // The error box carries the conversion message for the bad line. No preview runs, and the
    // window stays open.
    EXPECT_EQ(errors.shown().front().message, "'abc' is not a valid integer value");
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(window->isVisible());

    window->edtOrdemProducao->setPlainText("500");
    clickVisualiza();
    // With only 500 on the server's day, the preview sees exactly one synthesis row.
    EXPECT_EQ(previews, std::vector<int>({ 1 }));
}

TEST_F(ReportWindow, LeavingAMemoSaysWhetherItNamesAll)
{
    const std::pair<QPlainTextEdit *, QLabel *> memos[] = {
        { window->edtOrdemProducao, window->lblOrdemProducao },
        { window->edtDestinos, window->lblDestinos },
    };
    for (const auto &[memo, label] : memos) {
        memo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(memo, "500");
        // Return leaves the memo as Tab does instead of adding a line, so the text stays "500". A
        // memo that names something clears its label.
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), memo);
        EXPECT_EQ(memo->toPlainText(), "500");
        EXPECT_EQ(label->text(), "");

        memo->setFocus(Qt::OtherFocusReason);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClicks(memo, "  ");
        QTest::keyClick(memo, Qt::Key_Tab);
        EXPECT_EQ(label->text(), "< Todos >");
    }
}

TEST_F(ReportWindow, F3InTheOrdersLooksThemUpWithKeyOneFromTheMemo)
{
    QStringList keyOneDuringLookup;
    // The answer records key one as it stood while the lookup was open, to show the memo's orders
    // were written to it before the lookup ran.
    lookupAnswer = [&](const QString &) {
        keyOneDuringLookup = clausulaIn(kChaveOrdemProducao, "NUMERO");
        return std::optional<QStringList>(QStringList { "500", "700" });
    };
    window->edtOrdemProducao->setPlainText("600");
    pressIn(window->edtOrdemProducao, Qt::Key_F3);

    ASSERT_EQ(lookups.size(), 1);
    // The statement is built with the production date in dd/MM/yyyy form.
    EXPECT_TRUE(lookups.front().contains("16/03/2026")) << lookups.front().toStdString();
    EXPECT_EQ(keyOneDuringLookup, QStringList({ "600" }));
    // Picks are appended after the existing lines, and focus returns to the memo.
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), "600\n500\n700");
    EXPECT_EQ(window->lblOrdemProducao->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), window->edtOrdemProducao);

    // A cancelled lookup leaves the memo untouched.
    lookupAnswer = [](const QString &) { return std::nullopt; };
    pressIn(window->edtOrdemProducao, Qt::Key_F3);
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), "600\n500\n700");
}

// The destinations offered by the statement the window hands the lookup.
QStringList offeredDestinations(const QString &sql)
{
    // Runs the statement the window built against the session's own connection and collects its
    // Destino column, so the test checks what a person would actually be offered.
    db::Query query(session::Global_Library->DBXConnection);
    query.sql() << sql;
    QStringList siglas;
    for (query.open(); !query.eof(); query.next())
        siglas << query.field(QStringLiteral("Destino")).asString();
    return siglas;
}

TEST_F(ReportWindow, APickedDestinationLeavesTheLookupUntilARunRewritesKeyThree)
{
    // Adds two active destinations so both can appear as offers.
    m_database.runAsOwner(R"sql(
        INSERT INTO "ORBEX_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO)
        VALUES (91, 'AR', 'Argentina', 'D', 1), (92, 'BR', 'Brasil', 'D', 1);
    )sql");
    QStringList offered;
    lookupAnswer = [&](const QString &sql) {
        offered = offeredDestinations(sql);
        return std::optional<QStringList>(QStringList { "AR" });
    };
    pressIn(window->edtDestinos, Qt::Key_F3);
    EXPECT_TRUE(offered.contains("AR") && offered.contains("BR")) << offered.join(',').toStdString();
    EXPECT_EQ(window->edtDestinos->toPlainText(), "AR");
    EXPECT_EQ(window->lblDestinos->text(), "");

    // The pick is still held in key three, so a second lookup with an empty memo leaves AR out.
    window->edtDestinos->clear();
    pressIn(window->edtDestinos, Qt::Key_F3);
    EXPECT_FALSE(offered.contains("AR"));

    window->edtDestinos->clear();
    // A run with an empty memo rewrites key three as empty and turns the destination filter off,
    // after which AR is offered again.
    clickVisualiza();
    EXPECT_EQ(clausulaIn(kChaveDestino, "CARACTER"), QStringList());
    EXPECT_EQ(window->filtrarDestino, 0);
    pressIn(window->edtDestinos, Qt::Key_F3);
    EXPECT_TRUE(offered.contains("AR"));
}

TEST_F(ReportWindow, APreviewThatFailsIsReportedAndTheWindowRunsAgain)
{
    // The hook records the row count before running this work, so the failed run still counts as a
    // preview.
    previewWork = [] { throw std::runtime_error("Falha na visualização."); };
    clickVisualiza();
    ASSERT_EQ(errors.shown().size(), 1u);
    EXPECT_EQ(errors.shown().front().message, "Falha na visualização.");
    // The report query is closed after the failure, so the next run can reopen it.
    EXPECT_FALSE(window->dados.Q_Relatorio.active());

    previewWork = nullptr;
    clickVisualiza();
    EXPECT_EQ(previews.size(), 2u);
}

TEST_F(ReportWindow, TheRealPreviewShowsThePagesAndIsReleasedWhenClosed)
{
    // Uses the real preview dialog for this test only; the fixture's recording hook comes back
    // when this rollback goes out of scope.
    const QScopedValueRollback<forms::ReportPreview> realPreview(
        forms::reportPreview(), [](report::Report &report) { forms::TCF_Preview7().Execute(report); });
    bool sawPreview = false;
    // A zero-delay timer fires once the modal preview's event loop is running. The ASSERT inside
    // it only returns from the lambda, which is why sawPreview is checked afterwards.
    QTimer::singleShot(0, window.get(), [&] {
        auto *shown = qobject_cast<forms::TCF_Preview7 *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        sawPreview = true;
        shown->close();
    });
    window->dtDataInicio->setDate(k15Mar);
    clickVisualiza();
    EXPECT_TRUE(sawPreview);
    EXPECT_TRUE(errors.shown().empty());
    // No preview may survive as a top-level widget once it has been closed.
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<forms::TCF_Preview7 *>(topLevel), nullptr);
}

TEST_F(ReportWindow, ImprimeAsksForThePrinterFirst)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("impresso.pdf");
    bool confirm = false;
    // The printer choice is redirected to a PDF in the temporary folder, and its return value
    // decides whether printing goes ahead.
    const QScopedValueRollback<report::PrinterChooser> chooser(
        report::printerChooser(), [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirm;
        });
    window->dtDataInicio->setDate(k15Mar);

    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    // Declining the printer dialog prints nothing.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    confirm = true;
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // Printing goes straight to the printer without calling the preview hook.
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(errors.shown().empty());
}

} // namespace
} // namespace reports

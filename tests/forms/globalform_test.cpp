/*
 * Tests the base form TCF_Global_Form7: how it routes Enter and Escape, its fixed design geometry,
 * and its two static helpers that rewrite a data set's provider flags. FilterForm puts one control
 * of each kind in the form's body, and the GlobalForm fixture shows it active before each test and
 * counts beeps. Each keyboard test then clicks keys and checks where the focus lands and that
 * nothing beeped. The SetFlagKey and SetFlagField tests build a fresh Fields data set for each
 * case and compare its flags and required marks with expected vectors.
 */
#include "forms/C_Global_Form7.h"
#include "forms/NumEdit.h"
#include "widgettesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace forms {
namespace {

// A descendant with one control of each kind in tab order, placed in the
// body as the designs place them.
class FilterForm : public TCF_Global_Form7 {
public:
    // Distinct vertical places keep the controls from overlapping in the shown form, so each one
    // can take the focus and be clicked.
    FilterForm()
    {
        orders.setGeometry(10, 50, 200, 24);
        amount.setGeometry(10, 80, 200, 24);
        memo.setGeometry(10, 110, 200, 60);
        allTypes.setGeometry(10, 180, 200, 24);
        grid.setGeometry(10, 210, 300, 80);
        destinations.setGeometry(10, 300, 200, 24);
        // Two rows of three columns give the grid test a row 1 whose columns 0 to 2 it can walk
        // across.
        grid.setModel(&rows);
        for (int row = 0; row < 2; ++row)
            rows.appendRow({ new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("2")),
                new QStandardItem(QStringLiteral("3")) });
    }

    // Declared before grid, so the model is built before grid and destroyed after it, while grid
    // keeps a pointer to it from setModel.
    QStandardItemModel rows;
    // Members are built in declaration order, which by Qt's default is also the tab order: orders,
    // amount, memo, allTypes, grid, destinations.
    QLineEdit orders { this };
    TNumEdit amount { this };
    QPlainTextEdit memo { this };
    QCheckBox allTypes { QStringLiteral("Todos"), this };
    QTableView grid { this };
    QLineEdit destinations { this };
};

class GlobalForm : public ::testing::Test {
protected:
    // Key clicks need an active window with the focus in it, so the test stops here if the form
    // cannot be shown that way.
    void SetUp() override { ASSERT_TRUE(test::showActive(form)); }

    FilterForm form;
    // Beeps are counted for the whole test; a control rejecting a key would show up as a beep.
    test::BeepCounter beeps;
};

TEST_F(GlobalForm, EnterMovesToTheNextControlInTabOrderAsTabDoes)
{
    const struct {
        const char *name;
        QWidget *from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
    } cases[] = {
        { "Enter", &form.orders, Qt::Key_Return, {}, &form.amount },
        { "Shift+Enter still forward", &form.orders, Qt::Key_Return, Qt::ShiftModifier, &form.amount },
        { "keypad Enter", &form.orders, Qt::Key_Enter, Qt::KeypadModifier, &form.amount },
        { "numeric box, which would beep at Enter", &form.amount, Qt::Key_Return, {}, &form.memo },
        { "memo, which would start a new line", &form.memo, Qt::Key_Return, {}, &form.allTypes },
        { "check box", &form.allTypes, Qt::Key_Return, {}, &form.grid },
        { "last control wraps to the first", &form.destinations, Qt::Key_Return, {}, &form.orders },
        { "Ctrl+Enter types no Enter", &form.orders, Qt::Key_Return, Qt::ControlModifier, &form.orders },
    };
    for (const auto &c : cases) {
        c.from->setFocus(Qt::TabFocusReason);
        // Only orders is watched, so the check below can only fail for the cases that start in
        // orders.
        const QSignalSpy returnPressed(&form.orders, &QLineEdit::returnPressed);
        QTest::keyClick(c.from, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.name;
        // In the Ctrl+Enter case the focus stays put and the line edit may still see the key, so
        // no count is required there.
        if (c.to != c.from) {
            EXPECT_EQ(returnPressed.count(), 0) << c.name << ": the control saw the Enter";
        }
    }
    // An empty memo shows that Enter there inserted no new line, and zero beeps shows that the
    // numeric box did not reject it.
    EXPECT_TRUE(form.memo.toPlainText().isEmpty());
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(GlobalForm, EnterInTheGridSelectsTheNextColumnOfTheRowAndWrapsToTheFirst)
{
    const struct {
        int column;
        int next;
    } cases[] = { { 0, 1 }, { 1, 2 }, { 2, 0 } };
    for (const auto &c : cases) {
        form.grid.setFocus(Qt::TabFocusReason);
        form.grid.setCurrentIndex(form.rows.index(1, c.column));
        // A fresh spy for each case makes a count of 1 mean exactly this Enter.
        QSignalSpy activated(&form.grid, &QAbstractItemView::activated);
        QTest::keyClick(&form.grid, Qt::Key_Return);
        EXPECT_EQ(form.grid.currentIndex(), form.rows.index(1, c.next)) << "from column " << c.column;
        EXPECT_EQ(QApplication::focusWidget(), &form.grid);
        // The grid still handled the Enter itself.
        ASSERT_EQ(activated.count(), 1);
        // activated carries the index reached after the move, not the one Enter was pressed on.
        EXPECT_EQ(activated[0][0].value<QModelIndex>(), form.rows.index(1, c.next));
    }
}

TEST_F(GlobalForm, EscapeLeavesTheWindowOpen)
{
    form.orders.setFocus(Qt::TabFocusReason);
    // The first Escape goes to the line edit and the second straight to the form; neither may
    // close it.
    QTest::keyClick(&form.orders, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(GlobalForm, KeepsTheDesignsLookWithoutLettingThePersonResizeIt)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form.size(), QSize(615, 335));
    // Equal minimum and maximum sizes are what stop the window from being resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // The toolbar panel's 37 pixels hold the 5-pixel top panel, the 30-pixel toolbar from y 5, and
    // the 3-pixel bevel from y 34.
    EXPECT_EQ(form.Panel_ToolBar->geometry(), QRect(0, 0, 615, 37));
    EXPECT_EQ(form.Panel_TopToolBar->geometry(), QRect(0, 0, 615, 5));
    EXPECT_EQ(form.ToolBar1->geometry(), QRect(0, 5, 615, 30));
    EXPECT_EQ(form.Bevel_Panel->geometry(), QRect(0, 34, 615, 3));
    EXPECT_EQ(form.Template_Separator1->geometry().left(), 0);
    EXPECT_EQ(form.Panel_Separator_1->geometry(), QRect(4, 2, 1, 26));
}

// Three fields whose flags and required marks differ before each case.
class Fields : public db::DataSet {
public:
    // Three required fields: CODIGO in update and where, EMPRESA the same plus hidden, and
    // DESCRICAO as a string in the key only.
    Fields()
    {
        setFieldDefs({
            { QStringLiteral("CODIGO"), db::FieldType::Int32, { db::pfInUpdate, db::pfInWhere }, true },
            { QStringLiteral("EMPRESA"), db::FieldType::Int32, { db::pfInUpdate, db::pfInWhere, db::pfHidden }, true },
            { QStringLiteral("DESCRICAO"), db::FieldType::String, { db::pfInKey }, true },
        });
    }

    // Read in definition order, so index 0 is CODIGO, 1 is EMPRESA and 2 is DESCRICAO in every
    // expected vector.
    std::vector<db::ProviderFlags> flags() const
    {
        std::vector<db::ProviderFlags> all;
        for (const db::FieldDef &def : fieldDefs())
            all.push_back(def.providerFlags);
        return all;
    }

    std::vector<bool> required() const
    {
        std::vector<bool> all;
        for (const db::FieldDef &def : fieldDefs())
            all.push_back(def.required);
        return all;
    }
};

// The exact flag set that a field named as a key ends up with, whatever flags it had before,
// including losing pfHidden.
const db::ProviderFlags kKey { db::pfInUpdate, db::pfInWhere, db::pfInKey };

// With an empty list nothing changes; with any other list every field loses pfInWhere and each
// exactly matching name gets kKey. For example, naming EMPRESA leaves CODIGO with pfInUpdate and
// DESCRICAO with pfInKey. Unknown names and names in another letter case match nothing and throw
// nothing.
TEST(SetFlagKey, LeavesOnlyTheKeyFieldsLocatingRows)
{
    const struct {
        const char *name;
        QStringList keys;
        std::vector<db::ProviderFlags> flags;
    } cases[] = {
        { "no keys change nothing", {}, Fields().flags() },
        { "one key", { QStringLiteral("EMPRESA") }, { db::pfInUpdate, kKey, db::pfInKey } },
        { "two keys in any order", { QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO") },
            { kKey, { db::pfInUpdate, db::pfHidden }, kKey } },
        { "unknown name marks no key", { QStringLiteral("PESO") },
            { db::pfInUpdate, { db::pfInUpdate, db::pfHidden }, db::pfInKey } },
        { "names compare with their letter case", { QStringLiteral("codigo") },
            { db::pfInUpdate, { db::pfInUpdate, db::pfHidden }, db::pfInKey } },
    };
    for (const auto &c : cases) {
        // A new Fields for each case keeps one case's changes out of the next.
        Fields fields;
        TCF_Global_Form7::SetFlagKey(fields, c.keys);
        EXPECT_EQ(fields.flags(), c.flags) << c.name;
        // Key marking never touches the required marks.
        EXPECT_EQ(fields.required(), Fields().required()) << c.name;
    }
}

// Each named field, matched in any letter case, gets exactly the given flags in place of its own
// and loses its required mark; unnamed fields keep both.
TEST(SetFlagField, GivesTheNamedFieldsExactlyTheFlagsAndNoRequiredMark)
{
    const struct {
        const char *name;
        QStringList fields;
        std::vector<db::ProviderFlags> flags;
        std::vector<bool> required;
    } cases[] = {
        { "no names change nothing", {}, Fields().flags(), { true, true, true } },
        { "two fields", { QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO") },
            { db::pfHidden, { db::pfInUpdate, db::pfInWhere, db::pfHidden }, db::pfHidden }, { false, true, false } },
        { "found in any letter case", { QStringLiteral("empresa") },
            { { db::pfInUpdate, db::pfInWhere }, db::pfHidden, db::pfInKey }, { true, false, true } },
    };
    for (const auto &c : cases) {
        Fields fields;
        TCF_Global_Form7::SetFlagField(fields, c.fields, db::pfHidden);
        EXPECT_EQ(fields.flags(), c.flags) << c.name;
        EXPECT_EQ(fields.required(), c.required) << c.name;
    }
}

// Names are applied in list order, so CODIGO is already changed when PESO throws FieldNotFound,
// and DESCRICAO, which comes after PESO, is left as it was.
TEST(SetFlagField, StopsAtAnUnknownNameKeepingTheFieldsBeforeIt)
{
    Fields fields;
    EXPECT_THROW(TCF_Global_Form7::SetFlagField(fields,
                     { QStringLiteral("CODIGO"), QStringLiteral("PESO"), QStringLiteral("DESCRICAO") }, db::pfHidden),
        db::FieldNotFound);
    EXPECT_EQ(fields.flags(),
        (std::vector<db::ProviderFlags> {
            db::pfHidden, { db::pfInUpdate, db::pfInWhere, db::pfHidden }, db::pfInKey }));
    EXPECT_EQ(fields.required(), (std::vector<bool> { false, true, true }));
}

} // namespace
} // namespace forms

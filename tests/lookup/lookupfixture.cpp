/*
 * Fills the contract database with the destination rows that the lookup tests search, and drives a
 * dialog from inside its own modal loop. The steps are queued on the event loop before the test
 * makes its blocking open call.
 */
#include "lookupfixture.h"

#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

const char *const kDestinations = R"sql(
INSERT INTO "ORBEX_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, ATIVO)
VALUES (1, 'EU', 'União Europeia', 'D', 1),
       (2, 'CN', 'China', 'D', 1),
       (3, 'MI', 'Mercado Interno', 'D', 0),
       (4, 'US', 'Estados Unidos', 'D', 1),
       (5, 'XX', 'Exportação', 'E', 1),
       (11, 'Q1', 'Corte d''Ouro', 'T', 1),
       (12, 'Q2', 'Peito -- sem osso', 'T', 1),
       (13, 'Q3', 'Costela /* grande', 'T', 1),
       (14, 'Q4', 'Acém; Fraldinha', 'T', 1),
       (15, 'Q5', 'Linha um
Linha dois', 'T', 1),
       (16, 'Q6', 'Corte comum', 'T', 1);
)sql";

} // namespace

LookupFixture::LookupFixture()
{
    // The kind "T" descriptions hold a doubled quote, comment marks, a semicolon and a line break,
    // all of which a search must match as plain text.
    m_database.runAsOwner(QString::fromUtf8(kDestinations));
}

void LookupFixture::whenShown(QDialog &dialog, std::function<void()> steps)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the modal loop that
    // Open starts. Using the dialog as the context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &dialog, [&dialog, steps = std::move(steps)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        steps();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            // Rejecting ends the modal loop, so Open returns and the test goes on.
            dialog.reject();
        }
    });
}

QStringList LookupFixture::shownColumn(const QTableView &grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, column).data().toString();
    return texts;
}

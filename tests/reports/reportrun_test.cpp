/*
 * Exercises ReportRun against the plant fixture: the list of production lines, the synthesis rows
 * of cds_Relatorio and the entries rows of cds_RelEntradas under each filter, the IN-list keys and
 * flags a run writes, a conversion failure, the order pre-selection, and the lookup statements for
 * orders and destinations. Rows are compared as the pipe-joined texts of dataSetRows, and the
 * IN-list is read back with clausulaIn. One ReportRun serves each test's cases in turn, so each
 * run must replace the rows, keys and flags of the run before.
 */
#include "datasetrows.h"
#include "inlistrows.h"
#include "plantfixture.h"

#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "platform/sys/convert.h"
#include "reports/reportrun.h"
#include "reports/reportstatements.h"
#include "session/serverroutines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The plant's dates; 10/03 falls before every production entry, so it can show that dates are
// ignored when their period is off.
const QDate k10Mar { 2026, 3, 10 };
const QDate k13Mar { 2026, 3, 13 };
const QDate k15Mar { 2026, 3, 15 };
const QDate k16Mar { 2026, 3, 16 };
const QDate k20Mar { 2026, 3, 20 };

// Every line, both periods off, no piece type: nothing but key 1 filters.
reports::ReportFilter semFiltros()
{
    // The dates are filled in but never used, because both period flags are off.
    reports::ReportFilter filtro;
    filtro.dataInicio = filtro.dataFim = k15Mar;
    filtro.dataAbateInicio = filtro.dataAbateFim = k13Mar;
    filtro.filtrarDataProducao = false;
    filtro.filtrarDataAbate = false;
    filtro.traseiro = filtro.pontaAgulha = filtro.dianteiro = false;
    return filtro;
}

// All three piece types on; the cases show that this drops order 600, whose family has no
// reference.
reports::ReportFilter todasAsPecas()
{
    reports::ReportFilter filtro = semFiltros();
    filtro.traseiro = filtro.pontaAgulha = filtro.dianteiro = true;
    return filtro;
}

// Runs raw SQL on the global connection and returns one named column as text, in the statement's
// row order.
QStringList lookupRows(const QString &sql, const QString &column)
{
    db::Query query(session::Global_Library->DBXConnection);
    query.sql() << sql;
    QStringList values;
    for (query.open(); !query.eof(); query.next())
        values << query.field(column).asString();
    return values;
}

// The order of the fields joined in the synthesis key texts below.
const QStringList kSinteseKeys { "OP", "DATA_PRODUCAO", "CODIGO_PRODUTO", "QUANTIDADE", "VOLUME", "PESO" };
const QStringList kEntradasColumns { "DESCRICAO", "ORDEM", "TIPO", "SIF", "DATA_ABATE", "PROCEDENCIA",
    "CLASSIFICADO_ABATE", "CLASSIFICACAO_RASTREABILIDADE", "OP", "TOTAL", "PESO" };

// The synthesis rows of the plant, by their keys.
const QString kContrafile500 = "500|2026-03-15|101|15|2|150.75";
const QString kAcem500 = "500|2026-03-16|202|3|1|31";
const QString kAcem700 = "700|2026-03-20|202|3|1|40";
const QString kFigado600 = "600|2026-03-15|303|8|1|14";
const QString kFigado600Dev = "600|2026-03-20|303|3|1|4";

// The entries rows of the plant.
const QString kEntradaFigado = "0303 - Figado|1|China|4444|2026-03-12|Fazenda Boa Vista|0|ASIA|600|1|5";
const QString kEntradaAcem700 = "0202 - Acem|1|Europa|1111|2026-03-17|Fazenda Boa Vista|1|EXPORTACAO|700|1|30";
const QString kEntradaDianteiro = "DIANTEIRO|1|Europa|1111|2026-03-17|Fazenda Boa Vista|1|EXPORTACAO|700|1|70";
const QString kEntradaRecebida = "TRASEIRO|1|Europa|5555|2026-03-09|Fazenda Boa Vista|0|ASIA|500|1|60";
const QString kEntradaChina = "TRASEIRO|1|China|1111|2026-03-14|Fazenda Boa Vista|0|ASIA|500|1|100";
const QString kEntradaEuropa13 = "TRASEIRO|1|Europa|1111|2026-03-13|Fazenda Boa Vista|1|EXPORTACAO|500|2|200";
const QString kEntradaEuropa11 = "TRASEIRO|1|Europa|1111|2026-03-11|Fazenda Boa Vista|1|EXPORTACAO|500|1|90";

class RelatorioSinteseTest : public PlantFixture {
protected:
    reports::ReportRun relatorio;
};

TEST_F(RelatorioSinteseTest, ListsTheActiveLinesAfterTodas)
{
    relatorio.openProductionLines();
    EXPECT_EQ(dataSetRows(relatorio.cds_LinhaProducao, { "ID_LINHA_PRODUCAO", "DESCRICAO" }),
        QStringList({ "0|<Todas>", "10|10 - Desossa", "20|20 - Miudos" }));
}

TEST_F(RelatorioSinteseTest, SynthesisRowsCarryEveryColumnAsPrinted)
{
    // MEDIA_VOLUME is PESO over VOLUME (150.75 / 2 = 75.375). MEDIA_PECAS is PESO over QUANTIDADE,
    // already a text with a decimal comma and two places (150.75 / 15 = 10,05; 31 / 3 = 10,33; 14
    // / 8 = 1,75). Rows without a sales order show '-' and MI for conservation and destination.
    relatorio.run(semFiltros());
    const QStringList columns { "SIF", "CODIGO_RASTREABILIDADE", "QUANTIDADE", "VOLUME", "PESO", "MEDIA_VOLUME",
        "MEDIA_PECAS", "DATA_PRODUCAO", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CONSERVACAO", "DESTINO",
        "TIPO_PROCESSO", "PROCESSO", "NOME_USUARIO", "OP" };
    const QString desossa = "D|Rastreabilidade - Síntese de Desossa (Produção)|APP";
    EXPECT_EQ(dataSetRows(relatorio.cds_Relatorio, columns),
        QStringList({
            "Serviço de Inspeção Federal - SIF 2222 - Barretos|2222-260315|15|2|150.75|75.375|10,05|2026-03-15|101|"
            "Contrafile|Resfriado|Europa|"
                + desossa + "|500",
            "Serviço de Inspeção Federal - SIF 2222 - Barretos|2543-260315|3|1|31|31|10,33|2026-03-16|202|"
            "Acem|-|MI|"
                + desossa + "|500",
            "Serviço de Inspeção Federal - SIF 1111 - Lins-SP|3333-260320|3|1|40|40|13,33|2026-03-20|202|"
            "Acem|-|Europa|"
                + desossa + "|700",
            "Serviço de Inspeção Federal - SIF 1111 - Lins Norte|4444-260315|8|1|14|14|1,75|2026-03-15|303|"
            "Figado|Resfriado|China|M|Rastreabilidade - Síntese de Miúdo (Produção)|APP|600",
            "Serviço de Inspeção Federal - SIF 1111 - Lins Norte|4444-260320|3|1|4|4|1,33|2026-03-20|303|"
            "Figado|Resfriado|China|M|Rastreabilidade - Síntese de Miúdo (Produção)|APP|600",
        }));
}

TEST_F(RelatorioSinteseTest, EntriesCountEachWeighingOnceLatestSlaughterFirst)
{
    // The entries come from the same run and are checked against every entries column.
    relatorio.run(semFiltros());
    // The two TRASEIRO Europa rows of SIF 1111 list 13/03 before 11/03. The two quartered bands of
    // one slaughter record make the single row with TOTAL 2 and PESO 200.
    EXPECT_EQ(dataSetRows(relatorio.cds_RelEntradas, kEntradasColumns),
        QStringList({ kEntradaAcem700, kEntradaFigado, kEntradaDianteiro, kEntradaChina, kEntradaRecebida,
            kEntradaEuropa13, kEntradaEuropa11 }));
}

struct FilterCase {
    const char *name;
    reports::ReportFilter filtro;
    QStringList sintese;
    QStringList entradas;
};

// Takes the filter by value and returns the changed copy, so the base filter stays untouched.
reports::ReportFilter with(reports::ReportFilter filtro, const std::function<void(reports::ReportFilter &)> &change)
{
    change(filtro);
    return filtro;
}

TEST_F(RelatorioSinteseTest, EachFilterChangesTheRows)
{
    // The entries of the orders that the filters keep, in the report's order.
    const QStringList traseiros { kEntradaChina, kEntradaRecebida, kEntradaEuropa13, kEntradaEuropa11 };
    const QStringList de700 { kEntradaAcem700, kEntradaDianteiro };
    const QStringList de500e600 = QStringList { kEntradaFigado } + traseiros;
    const QStringList de500e700 = de700 + traseiros;
    const QStringList de600e700 { kEntradaAcem700, kEntradaFigado, kEntradaDianteiro };
    const QStringList todas = de600e700 + traseiros;
    // Entries follow the orders chosen, not the dates or destinations: production on 15/03 keeps
    // orders 500 and 600 with all their entries, and destination MI keeps order 500 with its
    // TRASEIRO entries. Order 600's DEV movement shows in the 16 to 20/03 synthesis without
    // bringing in its entries. Destinations are matched as typed, so ' EU' matches nothing, while
    // orders are trimmed and deduplicated, and a lone 0 filters nothing.
    const FilterCase cases[] = {
        { "no filter", semFiltros(), { kContrafile500, kAcem500, kAcem700, kFigado600, kFigado600Dev }, todas },
        { "all piece types leave out families without reference", todasAsPecas(),
            { kContrafile500, kAcem500, kAcem700 }, de500e700 },
        { "hindquarter only", with(semFiltros(), [](auto &f) { f.traseiro = true; }), { kContrafile500 }, traseiros },
        { "forequarter only", with(semFiltros(), [](auto &f) { f.dianteiro = true; }), { kAcem500, kAcem700 },
            de500e700 },
        { "plate only", with(semFiltros(), [](auto &f) { f.pontaAgulha = true; }), {}, {} },
        { "line 10", with(semFiltros(), [](auto &f) { f.idLinhaProducao = 10; }), { kContrafile500, kAcem500 },
            traseiros },
        { "inactive line 30", with(semFiltros(), [](auto &f) { f.idLinhaProducao = 30; }), { kAcem700 }, de700 },
        { "line 20", with(semFiltros(), [](auto &f) { f.idLinhaProducao = 20; }), { kFigado600, kFigado600Dev },
            { kEntradaFigado } },
        { "production on 15/03", with(semFiltros(), [](auto &f) { f.filtrarDataProducao = true; }),
            { kContrafile500, kFigado600 }, de500e600 },
        { "production from 16/03 to 20/03",
            with(semFiltros(),
                [](auto &f) {
                    f.filtrarDataProducao = true;
                    f.dataInicio = k16Mar;
                    f.dataFim = k20Mar;
                }),
            { kAcem500, kAcem700, kFigado600Dev }, de500e700 },
        { "production period dates unused when off",
            with(semFiltros(), [](auto &f) { f.dataInicio = f.dataFim = k10Mar; }),
            { kContrafile500, kAcem500, kAcem700, kFigado600, kFigado600Dev }, todas },
        { "slaughter on 13/03", with(semFiltros(), [](auto &f) { f.filtrarDataAbate = true; }),
            { kContrafile500, kFigado600 }, de500e600 },
        { "destination MI for items without sales order", with(semFiltros(), [](auto &f) { f.destinos = { "MI" }; }),
            { kAcem500 }, traseiros },
        { "destinations EU and CN, blank line skipped",
            with(semFiltros(),
                [](auto &f) {
                    f.destinos = { "EU", "  ", "CN" };
                }),
            { kContrafile500, kAcem700, kFigado600, kFigado600Dev }, todas },
        { "destination typed with blanks matches no code", with(semFiltros(), [](auto &f) { f.destinos = { " EU" }; }),
            {}, {} },
        { "typed order", with(semFiltros(), [](auto &f) { f.ordensProducao = { "600" }; }),
            { kFigado600, kFigado600Dev }, { kEntradaFigado } },
        { "typed orders with blanks and a blank line",
            with(semFiltros(),
                [](auto &f) {
                    f.ordensProducao = { " 700 ", "", "600" };
                }),
            { kAcem700, kFigado600, kFigado600Dev }, de600e700 },
        { "a lone 0 names no order", with(semFiltros(), [](auto &f) { f.ordensProducao = { " 0 " }; }),
            { kContrafile500, kAcem500, kAcem700, kFigado600, kFigado600Dev }, todas },
        { "typed order outside the line",
            with(semFiltros(),
                [](auto &f) {
                    f.ordensProducao = { "600" };
                    f.idLinhaProducao = 10;
                }),
            {}, {} },
        { "typed order and production period",
            with(semFiltros(),
                [](auto &f) {
                    f.ordensProducao = { "500" };
                    f.filtrarDataProducao = true;
                }),
            { kContrafile500 }, traseiros },
        { "an order typed twice counts once",
            with(semFiltros(),
                [](auto &f) {
                    f.ordensProducao = { "500", " 500", "500 " };
                }),
            { kContrafile500, kAcem500 }, traseiros },
    };
    for (const FilterCase &c : cases) {
        relatorio.run(c.filtro);
        EXPECT_EQ(dataSetRows(relatorio.cds_Relatorio, kSinteseKeys), c.sintese) << c.name;
        EXPECT_EQ(dataSetRows(relatorio.cds_RelEntradas, kEntradasColumns), c.entradas) << c.name;
    }
}

TEST_F(RelatorioSinteseTest, WritesTheKeysAndFlagsOfTheRun)
{
    reports::ReportFilter filtro = todasAsPecas();
    // Orders come out of order and twice; destinations come with blanks and a blank line.
    filtro.ordensProducao = { "600", "500", "600" };
    filtro.destinos = { " EU ", "", "MI" };
    relatorio.run(filtro);
    // Key 1 holds each order once; key 2 gets 1, 2 and 3 for the three piece types; key 3 keeps
    // the destinations untrimmed but drops the blank line.
    EXPECT_EQ(clausulaIn(1, "NUMERO"), QStringList({ "500", "600" }));
    EXPECT_EQ(clausulaIn(2, "NUMERO"), QStringList({ "1", "2", "3" }));
    EXPECT_EQ(clausulaIn(3, "CARACTER"), QStringList({ " EU ", "MI" }));
    EXPECT_EQ(relatorio.filtrarOrdemProducao, 1);
    EXPECT_EQ(relatorio.filtrarTipoPeca, 1);
    EXPECT_EQ(relatorio.filtrarDestino, 1);

    // A run with no piece type and no destination empties keys 2 and 3 and clears both flags.
    relatorio.run(semFiltros());
    EXPECT_EQ(clausulaIn(2, "NUMERO"), QStringList());
    EXPECT_EQ(clausulaIn(3, "CARACTER"), QStringList());
    EXPECT_EQ(relatorio.filtrarTipoPeca, 0);
    EXPECT_EQ(relatorio.filtrarDestino, 0);
}

TEST_F(RelatorioSinteseTest, ANonIntegerOrderStopsTheRunBeforeAnyReportStatement)
{
    reports::ReportFilter filtro = semFiltros();
    filtro.ordensProducao = { "500", "12a", "600" };
    // Orders convert one at a time: 500 is stored under key 1 before '12a' throws, and the run
    // ends there with neither data set active.
    try {
        relatorio.run(filtro);
        FAIL() << "no error";
    } catch (const sys::ConvertError &error) {
        EXPECT_STREQ(error.what(), "'12a' is not a valid integer value");
    }
    EXPECT_FALSE(relatorio.cds_Relatorio.active());
    EXPECT_FALSE(relatorio.cds_RelEntradas.active());
    EXPECT_EQ(clausulaIn(1, "NUMERO"), QStringList({ "500" }));
}

TEST_F(RelatorioSinteseTest, PreSelectsTheOrdersOfTheLineAndPeriods)
{
    struct Case {
        const char *name;
        reports::ReportFilter filtro;
        QStringList ordens;
    };
    const Case cases[] = {
        { "every order with entries", semFiltros(), { "500", "600", "700" } },
        { "line 10", with(semFiltros(), [](auto &f) { f.idLinhaProducao = 10; }), { "500" } },
        { "production on 20/03",
            with(semFiltros(),
                [](auto &f) {
                    f.filtrarDataProducao = true;
                    f.dataInicio = f.dataFim = k20Mar;
                }),
            { "600", "700" } },
        { "slaughter on 13/03", with(semFiltros(), [](auto &f) { f.filtrarDataAbate = true; }), { "500", "600" } },
        { "line 20 and both periods",
            with(semFiltros(),
                [](auto &f) {
                    f.idLinhaProducao = 20;
                    f.filtrarDataProducao = true;
                    f.filtrarDataAbate = true;
                }),
            { "600" } },
    };
    for (const Case &c : cases) {
        // Reset first, so that the call itself is what sets the flag to 1.
        relatorio.filtrarOrdemProducao = 0;
        relatorio.InsereOrdemProducaoPeriodo(c.filtro);
        EXPECT_EQ(clausulaIn(1, "NUMERO"), c.ordens) << c.name;
        EXPECT_EQ(relatorio.filtrarOrdemProducao, 1) << c.name;
    }
}

TEST_F(RelatorioSinteseTest, OrderLookupListsProgrammedOrdersNotYetChosen)
{
    const QString column = QStringLiteral("Ordem de Produção");
    EXPECT_EQ(lookupRows(reports::orderLookupStatement("10/03/2026", "10/03/2026", 0), column),
        QStringList({ "500", "600" }));
    EXPECT_EQ(
        lookupRows(reports::orderLookupStatement("10/03/2026", "11/03/2026", 10), column), QStringList({ "500" }));
    // Once 500 is stored under key 1, the lookup leaves it out, and the wider period brings in
    // 700.
    session::InsereClausulaIn(1, db::Variant::integer(500));
    EXPECT_EQ(lookupRows(reports::orderLookupStatement("10/03/2026", "11/03/2026", 0), column),
        QStringList({ "600", "700" }));
}

TEST_F(RelatorioSinteseTest, LookupValuesAreQuotedLiterals)
{
    // Each quote is doubled and the whole is wrapped in quotes: O'Neil'' becomes 'O''Neil'''''.
    EXPECT_EQ(db::quotedLiteral("O'Neil''"), "'O''Neil'''''");
    // The quote in the typed start date is doubled, so the whole text stays one literal; the line
    // id is quoted too, and running the statement throws.
    const QString sql = reports::orderLookupStatement("10/03/2026' or '1'='1", "11/03/2026", 10);
    EXPECT_TRUE(sql.contains("between '10/03/2026'' or ''1''=''1' and '11/03/2026'   and t.id_linha_producao = '10"
                             "'    and t.Id_Tabela_Pcp not in"))
        << qPrintable(sql);
    EXPECT_ANY_THROW(lookupRows(sql, "Ordem de Produção"));
}

TEST_F(RelatorioSinteseTest, DestinationLookupLeavesOutCodesAlreadyChosen)
{
    // Lists CN and EU; once EU is stored under key 3, only CN remains.
    EXPECT_EQ(lookupRows(reports::destinationLookupStatement(), "Destino"), QStringList({ "CN", "EU" }));
    session::InsereClausulaIn(3, db::Variant::string("EU"));
    EXPECT_EQ(lookupRows(reports::destinationLookupStatement(), "Destino"), QStringList({ "CN" }));
}

} // namespace

/*
 * Runs the synthesis report's queries on the session's main connection. run stores the 0/1 filter
 * flags, fills the session's IN-list keys (orders, destinations, piece types) and then reopens the
 * two client data sets with freshly bound parameters, so the statements read those keys. The order
 * inside run matters: InsereOrdemProducao sets filtrarOrdemProducao before
 * InsereOrdemProducaoPeriodo reads it. Orders are pre-selected from the line and periods only when
 * none was typed.
 */
#include "reports/reportrun.h"

#include "platform/sys/convert.h"
#include "reports/reportstatements.h"
#include "session/U_Global_Library.h"
#include "session/serverroutines.h"

#include <QSet>

#include <cstdint>
#include <utility>
#include <vector>

namespace reports {

namespace {

db::Connection &mainConnection()
{
    return session::Global_Library->DBXConnection;
}

QString memoText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// An empty memo or a lone "0" names no order: the orders then come from the
// line and the periods.
bool nomeiaOrdens(const QStringList &ordens)
{
    const QString text = memoText(ordens).trimmed();
    // For example, a memo holding just "0" followed by a blank line trims to "0" and counts as
    // naming no order.
    return !text.isEmpty() && text != QLatin1String("0");
}

std::vector<double> ordensDoPeriodo(const ReportFilter &filtro)
{
    db::Query query(mainConnection());
    // The date parameters are bound only when their flags add the matching conditions to the
    // pre-selection text. Their names differ from the report statements' date parameters.
    query.sql()
        = orderPreselectionStatement(filtro.idLinhaProducao, filtro.filtrarDataProducao, filtro.filtrarDataAbate);
    if (filtro.filtrarDataProducao) {
        query.setDate(QStringLiteral("data_producao_inicial"), filtro.dataInicio);
        query.setDate(QStringLiteral("data_producao_final"), filtro.dataFim);
    }
    if (filtro.filtrarDataAbate) {
        query.setDate(QStringLiteral("data_abate_inicial"), filtro.dataAbateInicio);
        query.setDate(QStringLiteral("data_abate_final"), filtro.dataAbateFim);
    }
    std::vector<double> ordens;
    for (query.open(); !query.eof(); query.next())
        ordens.push_back(query.field(0).asFloat());
    return ordens;
}

} // namespace

ReportRun::ReportRun()
    : Q_LinhaProducao(mainConnection())
    , Q_Relatorio(mainConnection())
    , Q_RelEntradas(mainConnection())
{
    Q_LinhaProducao.sql() = productionLinesStatement();
    Q_Relatorio.sql() = synthesisStatement();
    Q_RelEntradas.sql() = entriesStatement();
}

void ReportRun::openProductionLines()
{
    cds_LinhaProducao.close();
    cds_LinhaProducao.open();
}

void ReportRun::run(const ReportFilter &filtro)
{
    // The flags are kept as 0/1 integers because the statements compare each bound flag with 1 or
    // 0.
    filtrarDataProducao = filtro.filtrarDataProducao ? 1 : 0;
    filtrarDataAbate = filtro.filtrarDataAbate ? 1 : 0;
    if (nomeiaOrdens(filtro.ordensProducao)) {
        InsereOrdemProducao(filtro.ordensProducao);
        filtrarOrdemProducao = 1;
    } else {
        // Key 1 is cleared here; InsereOrdemProducaoPeriodo then refills it from the line and
        // periods.
        session::LimpaClausulaIn(kChaveOrdemProducao);
        filtrarOrdemProducao = 0;
    }
    InsereOrdemProducaoPeriodo(filtro);
    InsereDestinos(filtro.destinos);
    InsereTipoPeca(filtro);
    open(cds_Relatorio, Q_Relatorio, filtro);
    open(cds_RelEntradas, Q_RelEntradas, filtro);
}

void ReportRun::InsereOrdemProducao(const QStringList &ordens)
{
    session::LimpaClausulaIn(kChaveOrdemProducao);
    if (memoText(ordens).trimmed().isEmpty())
        return;
    // Both report statements join key 1 row by row: an order written twice
    // would count its pieces, boxes, weight and weighings twice.
    QSet<qint32> escritas;
    for (const QString &linha : ordens) {
        if (linha.trimmed().isEmpty())
            continue;
        const qint32 ordem = sys::strToInt(linha);
        if (escritas.contains(ordem))
            continue;
        session::InsereClausulaIn(kChaveOrdemProducao, db::Variant::integer(ordem));
        escritas.insert(ordem);
    }
}

void ReportRun::InsereDestinos(const QStringList &destinos)
{
    session::LimpaClausulaIn(kChaveDestino);
    // filtrarDestino stays 0 unless at least one non-blank line is written, so an empty memo
    // leaves the destination condition off.
    filtrarDestino = 0;
    for (const QString &linha : destinos) {
        if (linha.trimmed().isEmpty())
            continue;
        session::InsereClausulaIn(kChaveDestino, db::Variant::string(linha));
        filtrarDestino = 1;
    }
}

void ReportRun::InsereTipoPeca(const ReportFilter &filtro)
{
    session::LimpaClausulaIn(kChaveTipoPeca);
    filtrarTipoPeca = 0;
    // These codes match the family references the entries statement decodes as TRASEIRO (1), PONTA
    // DE AGULHA (2) and DIANTEIRO (3).
    const std::pair<bool, std::uint8_t> tipos[] = {
        { filtro.traseiro, 1 },
        { filtro.pontaAgulha, 2 },
        { filtro.dianteiro, 3 },
    };
    for (const auto &[marcado, tipo] : tipos) {
        if (!marcado)
            continue;
        session::InsereClausulaIn(kChaveTipoPeca, db::Variant::byte(tipo));
        filtrarTipoPeca = 1;
    }
}

void ReportRun::InsereOrdemProducaoPeriodo(const ReportFilter &filtro)
{
    // When orders were typed, key 1 already holds them. Otherwise the flag is set and key 1 is
    // replaced by the pre-selected orders. If none are found, key 1 stays empty and both
    // statements, which join it, return no rows.
    if (filtrarOrdemProducao == 1)
        return;
    filtrarOrdemProducao = 1;
    const std::vector<double> ordens = ordensDoPeriodo(filtro);
    session::LimpaClausulaIn(kChaveOrdemProducao);
    for (double ordem : ordens)
        session::InsereClausulaIn(kChaveOrdemProducao, db::Variant::real(ordem));
}

void ReportRun::bindParameters(db::Query &query, const ReportFilter &filtro) const
{
    // Both date ranges are always bound, because the statements reference them unconditionally and
    // ignore each range while its flag is 0.
    query.setDate(QStringLiteral("DATA_INICIAL"), filtro.dataInicio);
    query.setDate(QStringLiteral("DATA_FINAL"), filtro.dataFim);
    query.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), filtro.idLinhaProducao);
    query.setInteger(QStringLiteral("filtrar_data_producao"), filtrarDataProducao);
    query.setDate(QStringLiteral("data_abate_inicial"), filtro.dataAbateInicio);
    query.setDate(QStringLiteral("data_abate_final"), filtro.dataAbateFim);
    query.setInteger(QStringLiteral("filtrar_tipo_peca"), filtrarTipoPeca);
    query.setInteger(QStringLiteral("filtrar_destino"), filtrarDestino);
    query.setInteger(QStringLiteral("filtrar_data_abate"), filtrarDataAbate);
}

void ReportRun::open(db::ClientDataSet &dataSet, db::Query &query, const ReportFilter &filtro)
{
    // Closing first makes the following open read the query again with the new parameter values
    // rather than keep the previous rows.
    dataSet.close();
    bindParameters(query, filtro);
    dataSet.open();
}

} // namespace reports

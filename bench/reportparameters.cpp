/*
 * Builds the filter for the benchmarked report run, and the binds that the report's statements
 * receive for it. This keeps the embedded and hand-written sides on identical values.
 */
#include "reportparameters.h"

namespace {

// The dates are bound whether or not their filter is on; with the filters
// off they decide nothing.
const QDate kPeriodStart(2026, 3, 1);
const QDate kPeriodEnd(2026, 3, 31);

} // namespace

reports::ReportFilter everyOrderFilter()
{
    reports::ReportFilter filtro;
    filtro.idLinhaProducao = 0;
    filtro.dataInicio = kPeriodStart;
    filtro.dataFim = kPeriodEnd;
    filtro.filtrarDataProducao = false;
    filtro.dataAbateInicio = kPeriodStart;
    filtro.dataAbateFim = kPeriodEnd;
    filtro.filtrarDataAbate = false;
    filtro.traseiro = false;
    filtro.pontaAgulha = false;
    filtro.dianteiro = false;
    return filtro;
}

oradb::Binds everyOrderBinds()
{
    const reports::ReportFilter filtro = everyOrderFilter();
    // Flags are bound as the integers 1 or 0, not as booleans.
    const auto flag = [](bool on) { return oradb::Value { std::int64_t { on ? 1 : 0 } }; };
    // Dates are bound at the start of their day, so the end date 31 March binds midnight opening
    // that day. The piece-type flag is 0 because all three types are off. The destination flag is
    // 0 while destinos is left empty.
    return {
        { QStringLiteral("DATA_INICIAL"), filtro.dataInicio.startOfDay() },
        { QStringLiteral("DATA_FINAL"), filtro.dataFim.startOfDay() },
        { QStringLiteral("ID_LINHA_PRODUCAO"), filtro.idLinhaProducao },
        { QStringLiteral("filtrar_data_producao"), flag(filtro.filtrarDataProducao) },
        { QStringLiteral("data_abate_inicial"), filtro.dataAbateInicio.startOfDay() },
        { QStringLiteral("data_abate_final"), filtro.dataAbateFim.startOfDay() },
        { QStringLiteral("filtrar_tipo_peca"), flag(filtro.traseiro || filtro.pontaAgulha || filtro.dianteiro) },
        { QStringLiteral("filtrar_destino"), flag(!filtro.destinos.isEmpty()) },
        { QStringLiteral("filtrar_data_abate"), flag(filtro.filtrarDataAbate) },
    };
}

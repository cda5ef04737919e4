/*
 * Builds the printed report over a synthesis run's two client data sets, registering both
 * pipelines under the layout's names, with a BeforePrint hook reading the filter by reference.
 */
#include "reports/relatorioimpresso.h"

#include "reports/layoutrelatorio.h"

RelatorioImpresso::RelatorioImpresso(RelatorioSintese &dados, const FiltroRelatorio &filtro, LogoLoader logotipo)
    : PipelineRelatorio(dados.cds_Relatorio)
    , ppBDEPipeline1(dados.cds_RelEntradas)
    , ppRelatorio(ppRelatorioLayout(), ppRelatorioSettings())
{
    ppRelatorio.setPipeline(kPipelineRelatorio, PipelineRelatorio);
    ppRelatorio.setPipeline(kPipelineEntradas, ppBDEPipeline1);
    ppRelatorio.beforePrint = [this, &filtro, logotipo = std::move(logotipo)] {
        ppRelatorioBeforePrint(ppRelatorio.layout(), filtro, logotipo);
    };
}

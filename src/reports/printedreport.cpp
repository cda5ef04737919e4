/*
 * Ties the printed report to a run's two client data sets, registering each pipeline under the
 * name the layout expects, and installs the BeforePrint hook.
 */
#include "reports/printedreport.h"

#include "reports/reportlayout.h"

namespace reports {

PrintedReport::PrintedReport(ReportRun &dados, const ReportFilter &filtro, LogoLoader logotipo)
    : PipelineRelatorio(dados.cds_Relatorio)
    , ppBDEPipeline1(dados.cds_RelEntradas)
    , ppRelatorio(ppRelatorioLayout(), ppRelatorioSettings())
{
    ppRelatorio.setPipeline(kPipelineRelatorio, PipelineRelatorio);
    ppRelatorio.setPipeline(kPipelineEntradas, ppBDEPipeline1);
    // The hook keeps the filter by reference and owns the moved logo loader.
    ppRelatorio.beforePrint = [this, &filtro, logotipo = std::move(logotipo)] {
        ppRelatorioBeforePrint(ppRelatorio.layout(), filtro, logotipo);
    };
}

} // namespace reports

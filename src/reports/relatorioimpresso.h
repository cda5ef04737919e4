#pragma once

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "reports/cabecalhorelatorio.h"
#include "reports/relatoriosintese.h"

// The printed report over the data of a report run: `ppRelatorio` with its
// two pipelines on the run's client data sets and its BeforePrint reading
// the filter state. The run and the filter must outlive it; the logo is read
// at the first print of this object only.
class RelatorioImpresso {
public:
    RelatorioImpresso(RelatorioSintese &dados, const FiltroRelatorio &filtro, LogoLoader logotipo);
    RelatorioImpresso(const RelatorioImpresso &) = delete;
    RelatorioImpresso &operator=(const RelatorioImpresso &) = delete;

    report::DataSetPipeline PipelineRelatorio;
    report::DataSetPipeline ppBDEPipeline1;
    report::Report ppRelatorio;
};

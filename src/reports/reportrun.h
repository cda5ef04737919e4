#pragma once

#include "platform/db/clientdataset.h"
#include "platform/db/datasetprovider.h"
#include "platform/db/query.h"
#include "reports/reportfilter.h"

#include <QtGlobal>

namespace reports {

// The IN-list keys of the report's choices.
constexpr qint32 kChaveOrdemProducao = 1;
constexpr qint32 kChaveTipoPeca = 2;
constexpr qint32 kChaveDestino = 3;

// The data of the deboning synthesis traceability report, on the session data
// module's main connection: the production-line list, and the run that writes
// the user's choices into the IN-list keys (1 production orders, 2 piece
// types, 3 destinations), binds the filters and reads the synthesis and the
// entries rows into memory. The report window and the command line both use
// it; Global_Library must outlive it.
class ReportRun {
public:
    ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    // Reads the production lines, "<Todas>" (key 0) first.
    void openProductionLines();

    // Writes keys 1, 2 and 3 from the filter, pre-selecting the orders when
    // none was typed, and opens cds_Relatorio and cds_RelEntradas. A typed
    // order that is not a whole number stops the run before any report
    // statement runs.
    void run(const ReportFilter &filtro);

    // Key 1 from the typed orders, each order once.
    void InsereOrdemProducao(const QStringList &ordens);
    // Key 3 from the destination lines, blanks kept.
    void InsereDestinos(const QStringList &destinos);
    // Key 2 from the ticked piece-type boxes.
    void InsereTipoPeca(const ReportFilter &filtro);
    // Key 1 from the orders with production in the line and periods, when
    // the user named none.
    void InsereOrdemProducaoPeriodo(const ReportFilter &filtro);

    qint16 filtrarDestino = 0;
    qint16 filtrarOrdemProducao = 0;
    qint16 filtrarDataAbate = 0;
    qint16 filtrarDataProducao = 0;
    qint16 filtrarTipoPeca = 0;

    db::Query Q_LinhaProducao;
    db::DataSetProvider dsp_LinhaProducao { Q_LinhaProducao };
    db::ClientDataSet cds_LinhaProducao { dsp_LinhaProducao };

    db::Query Q_Relatorio;
    db::DataSetProvider dsp_Relatorio { Q_Relatorio };
    db::ClientDataSet cds_Relatorio { dsp_Relatorio };

    db::Query Q_RelEntradas;
    db::DataSetProvider dsp_Q_RelEntradas { Q_RelEntradas };
    db::ClientDataSet cds_RelEntradas { dsp_Q_RelEntradas };

private:
    void bindParameters(db::Query &query, const ReportFilter &filtro) const;
    void open(db::ClientDataSet &dataSet, db::Query &query, const ReportFilter &filtro);
};

} // namespace reports

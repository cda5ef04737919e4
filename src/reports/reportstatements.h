#pragma once

#include <QString>
#include <QStringList>

namespace reports {

// The statements of the deboning synthesis traceability report, as the report
// runs them. Values that must go into a statement's text are written as
// single-quoted literals with every quote doubled.

// The production-line list: key 0 "<Todas>" first, then the active lines of
// the allowed companies.
QStringList productionLinesStatement();

// The synthesis rows: production entries of the orders under IN-list key 1.
QStringList synthesisStatement();

// The entries rows: deboning weighings of the orders under IN-list key 1.
QStringList entriesStatement();

// The order pre-selection: the orders with production entries, optionally of
// one line (key not 0) and in the production and slaughter periods, whose
// dates are then bound as :data_producao_inicial/:data_producao_final and
// :data_abate_inicial/:data_abate_final.
QStringList orderPreselectionStatement(double idLinhaProducao, bool filtrarDataProducao, bool filtrarDataAbate);

// The production-order lookup: orders programmed between the two date texts
// (as the date edits show them), of the line when its key is not 0, leaving
// out those under key 1.
QString orderLookupStatement(const QString &dataInicio, const QString &dataFim, double idLinhaProducao);

// The destination lookup: destinations of kind "D" not yet under key 3.
QString destinationLookupStatement();

} // namespace reports

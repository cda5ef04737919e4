#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/value.h"

#include <QString>

#include <sqlite3.h>

#include <vector>

namespace oradb {

// What the host schema's routines keep per session.
struct HostSessionState {
    Value company = std::int64_t { 0 }; // ORBEX.PKG_ORBEX: 0 until SET_EMPRESA
    bool nlsParametersSet = false; // ORBEX.SET_NLS_PARAMETERS has run
};

// The stored routines of the host schema, implemented here in C++:
//   ORBEX.SET_NLS_PARAMETERS                 session dates as DD/MM/YYYY, decimal comma
//   ORBEX.PKG_ORBEX.SET_EMPRESA(n)           the session's current company
//   ORBEX.PKG_ORBEX.GET_EMPRESA              that company, 0 until set
//   ORBEX_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(empresa, sif, data)
//   ORBEX_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(empresa, codigo)
//
// Traceability codes are printed on box labels as the producing plant's SIF
// number (four digits) and the production date: "2543-260315" for SIF 2543
// on 15/03/2026. The company argument is part of the host's signature; every
// company of the plant follows the same rule here. REFORMATA normalises a
// stored code: blanks removed, letters upper-cased, and a bare ten-digit code
// gets its dash.
const std::vector<RoutineInfo> &hostRoutines();

// Registers the functions on a session's connection; `state` must outlive it.
void registerHostFunctions(sqlite3 *db, HostSessionState *state);

// Runs a procedure of hostRoutines() with its argument values.
void callHostProcedure(const RoutineInfo &procedure, const std::vector<Value> &arguments, HostSessionState &state);

QString formatTraceabilityCode(const Value &sif, const dialect::OracleDate &date);
QString reformatTraceabilityCode(const QString &stored);

} // namespace oradb

#pragma once

#include "mapping/mappingtable.h"

#include <memory>

// The mappings between the library's result-set columns and the record fields
// of the ECOTRACE traceability platform. They are built when the library is
// loaded and released when it is unloaded; outside that time they are empty.
extern std::unique_ptr<MappingTable> MapaLoteAbate;
extern std::unique_ptr<MappingTable> MapaNotaFiscalProdutor;
extern std::unique_ptr<MappingTable> MapaClassificacaoCarcaca;
extern std::unique_ptr<MappingTable> MapaPesagemLote;
extern std::unique_ptr<MappingTable> MapaPesagem;
extern std::unique_ptr<MappingTable> MapaBandaLote;
extern std::unique_ptr<MappingTable> MapaFornecedorLote;
extern std::unique_ptr<MappingTable> MapaLadoLote;

// Builds the eight tables in order. The library's load hook runs it.
void buildMappingTables();

// Frees every entry and empties the eight references. The library's unload
// hook runs it; running it again does nothing.
void releaseMappingTables();

#pragma once

#include "mapping/mappingtable.h"

// The mappings between the library's result-set columns and the record fields
// of the ECOTRACE traceability platform. They are built when the library is
// loaded and released when it is unloaded; outside that time they are null.
// They are plain pointers, owned by the build and release below: an owning
// global would be destroyed by the run time at unload, in no fixed order
// with the release.
extern MappingTable *MapaLoteAbate;
extern MappingTable *MapaNotaFiscalProdutor;
extern MappingTable *MapaClassificacaoCarcaca;
extern MappingTable *MapaPesagemLote;
extern MappingTable *MapaPesagem;
extern MappingTable *MapaBandaLote;
extern MappingTable *MapaFornecedorLote;
extern MappingTable *MapaLadoLote;

// Builds the eight tables in order. The library's load hook runs it.
void buildMappingTables();

// Frees every entry and empties the eight references. The library's unload
// hook runs it; running it again does nothing.
void releaseMappingTables();

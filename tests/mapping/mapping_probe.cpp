// Loaded by the mapping tests with the dynamic loader: tells how many entries
// each table holds while loaded, and records whether the unload hook emptied
// the tables.

#include "mapping/UMapeamentoDadosParaJSON.h"

#include <array>

namespace {

std::array<MappingTable **, 8> tables()
{
    return { &MapaLoteAbate, &MapaNotaFiscalProdutor, &MapaClassificacaoCarcaca, &MapaPesagemLote, &MapaPesagem,
        &MapaBandaLote, &MapaFornecedorLote, &MapaLadoLote };
}

int *g_emptyAfterUnload = nullptr;

// Destructors with a lower priority run later: this one after the tables'
// release (priority 200).
[[gnu::destructor(101)]] void recordAfterUnload()
{
    if (g_emptyAfterUnload == nullptr)
        return;
    *g_emptyAfterUnload = 0;
    for (const auto *table : tables())
        *g_emptyAfterUnload += *table ? 0 : 1;
}

} // namespace

extern "C" [[gnu::visibility("default")]] int mappingProbeCount(int table)
{
    const MappingTable *reference = *tables().at(static_cast<std::size_t>(table));
    return reference ? static_cast<int>(reference->count()) : -1;
}

extern "C" [[gnu::visibility("default")]] void mappingProbeWatchUnload(int *emptyTables)
{
    g_emptyAfterUnload = emptyTables;
}

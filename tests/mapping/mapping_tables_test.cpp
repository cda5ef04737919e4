/*
 * Tests the eight mapping tables that pair dataset column names with API field names and JSON
 * kinds. It checks row counts, entries at fixed positions, case-insensitive lookup, and release.
 * It also checks the build and release done by the library's load and unload hooks, through a
 * probe module opened with dlopen.
 */
#include "mapping/UMapeamentoDadosParaJSON.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>

namespace {

using enum TJSONTipoCampo;

struct TableCount {
    // This points at the global pointer rather than the table, so it is read after SetUp rebuilds
    // the tables.
    MappingTable *const *table;
    const char *name;
    qsizetype rows;
};

// The probe numbers its tables in this same order, since the module test compares count(table)
// with kCounts[table]. The rows add up to 87.
const TableCount kCounts[] = {
    { &MapaLoteAbate, "MapaLoteAbate", 36 },
    { &MapaNotaFiscalProdutor, "MapaNotaFiscalProdutor", 3 },
    { &MapaClassificacaoCarcaca, "MapaClassificacaoCarcaca", 23 },
    { &MapaPesagemLote, "MapaPesagemLote", 5 },
    { &MapaPesagem, "MapaPesagem", 4 },
    { &MapaBandaLote, "MapaBandaLote", 4 },
    { &MapaFornecedorLote, "MapaFornecedorLote", 8 },
    { &MapaLadoLote, "MapaLadoLote", 4 },
};

struct SampleRow {
    MappingTable *const *table;
    qsizetype index; // zero-based
    const char *column;
    TJSONTipoCampo kind;
    const char *api;
};

// A key of one space marks an unnamed column, so rows 6 and 34 of MapaLoteAbate share a key.
const SampleRow kSamples[] = {
    { &MapaLoteAbate, 0, "NUMERO_ORDEM_PRODUCAO", tpString, "nr_op" },
    { &MapaLoteAbate, 6, " ", tpString, "faz_num_lar_lau" },
    { &MapaLoteAbate, 20, "QUANTIDADE", tpInteger, "qtde" },
    { &MapaLoteAbate, 28, "DATA_NASCIMENTO_FORNECEDOR", tpDate, "prod_dt_nascimento" },
    { &MapaLoteAbate, 34, " ", tpDate, "dt_alteracao_escala" },
    { &MapaLoteAbate, 35, "NUMERO_MONITORAMENTO_TAC", tpString, "id_monitoramento" },
    { &MapaNotaFiscalProdutor, 1, "NUMERO_NOTA_FISCAL_PRODUTOR", tpString, "numero" },
    { &MapaClassificacaoCarcaca, 2, "id_contusao", tpInteger, "in_flag_contusao" },
    { &MapaClassificacaoCarcaca, 5, "id_destino_mercado", tpNumeric, "in_id_destino_mercado" },
    { &MapaClassificacaoCarcaca, 22, "cod_barra_ind", tpString, "in_cod_barra_ind" },
    { &MapaPesagemLote, 4, "ID_LOTE_ECOTRACE", tpString, "in_nr_lote_abate" },
    { &MapaPesagem, 3, "PESO", tpNumeric, "in_peso" },
    { &MapaBandaLote, 2, "CARCACA", tpInteger, "in_nr_banda" },
    { &MapaFornecedorLote, 3, "forn_nfs", tpString, "v_forn_nfes" },
    { &MapaFornecedorLote, 7, "id_escala_abate", tpInteger, "v_nr_escala_abate" },
    { &MapaLadoLote, 3, "nr_lado", tpInteger, "in_nr_lado" },
};

struct Lookup {
    MappingTable *const *table;
    const char *key;
    const char *api; // null: no entry
};

// Lookup ignores case, so "numero_ordem_producao" finds NUMERO_ORDEM_PRODUCAO, and returns the
// first row with the key, so " " gives row 6. Empty and two-space keys match nothing, and a key
// that belongs only to another table gives null.
const Lookup kLookups[] = {
    { &MapaLoteAbate, " ", "faz_num_lar_lau" }, // first of five
    { &MapaLoteAbate, "numero_ordem_producao", "nr_op" },
    { &MapaClassificacaoCarcaca, "DATA_ABATE", "in_dt_abate" },
    { &MapaLadoLote, "Nr_Lado", "in_nr_lado" },
    { &MapaPesagem, "ID_LOTE_ECOTRACE", nullptr },
    { &MapaLoteAbate, "", nullptr },
    { &MapaLoteAbate, "  ", nullptr },
};

// Each test starts from freshly built tables, whatever the last one did.
class MappingTables : public ::testing::Test {
protected:
    void SetUp() override { buildMappingTables(); }
};

TEST_F(MappingTables, HoldEveryRowOfEachTable)
{
    qsizetype total = 0;
    for (const TableCount &c : kCounts) {
        ASSERT_TRUE(*c.table) << c.name;
        EXPECT_EQ((*c.table)->count(), c.rows) << c.name;
        total += (*c.table)->count();
    }
    EXPECT_EQ(total, 87);
}

TEST_F(MappingTables, KeepRowsInOrderWithTheColumnAsKey)
{
    for (const SampleRow &s : kSamples) {
        // The index is zero-based and follows insertion order.
        const MappingTable::Item &item = (**s.table)[s.index];
        EXPECT_EQ(item.key, QString::fromLatin1(s.column)) << s.api;
        EXPECT_EQ(item.entry->NomeColunaDataSet(), QString::fromLatin1(s.column)) << s.api;
        EXPECT_EQ(item.entry->NomeColunaAPI(), QString::fromLatin1(s.api));
        EXPECT_EQ(item.entry->TipoDoCampoJSON(), s.kind) << s.api;
    }
}

TEST_F(MappingTables, FindTheFirstKeyIgnoringCase)
{
    for (const Lookup &l : kLookups) {
        const TDeDadosParaJSON *entry = (*l.table)->find(QString::fromLatin1(l.key));
        if (l.api == nullptr) {
            EXPECT_EQ(entry, nullptr) << '"' << l.key << '"';
        } else {
            ASSERT_NE(entry, nullptr) << '"' << l.key << '"';
            EXPECT_EQ(entry->NomeColunaAPI(), QString::fromLatin1(l.api));
        }
    }
}

TEST_F(MappingTables, TableOneHasFiveUnnamedColumns)
{
    int unnamed = 0;
    for (const MappingTable::Item &item : *MapaLoteAbate)
        unnamed += item.key == QLatin1String(" ") ? 1 : 0;
    EXPECT_EQ(unnamed, 5);
}

TEST_F(MappingTables, AreEmptyAfterReleaseAndReleaseTwiceIsHarmless)
{
    // Release leaves every global pointer null, and a second release on null tables must not fail.
    releaseMappingTables();
    for (const TableCount &c : kCounts)
        EXPECT_FALSE(*c.table) << c.name;
    releaseMappingTables();
    EXPECT_FALSE(MapaPesagem);
}

// The library's own hooks: loading the module builds the tables, unloading
// it empties all eight.
TEST(MappingTablesModule, AreBuiltAtLoadAndReleasedAtUnload)
{
    // Opening the probe runs the library's load hook, which builds the tables without a call to
    // buildMappingTables.
    void *module = dlopen(MAPPING_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto count = reinterpret_cast<int (*)(int)>(dlsym(module, "mappingProbeCount"));
    auto watchUnload = reinterpret_cast<void (*)(int *)>(dlsym(module, "mappingProbeWatchUnload"));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(watchUnload, nullptr);

    for (int table = 0; table < 8; ++table)
        EXPECT_EQ(count(table), kCounts[table].rows) << kCounts[table].name;

    // This stays -1 unless the probe's destructor runs at dlclose. The destructor runs after the
    // release hook and writes how many of the eight tables are null.
    int emptyAfterUnload = -1;
    watchUnload(&emptyAfterUnload);
    ASSERT_EQ(dlclose(module), 0);
    EXPECT_EQ(emptyAfterUnload, 8);
}

} // namespace

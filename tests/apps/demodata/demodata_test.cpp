/*
 * Tests the demo-data generator by running it into an in-memory sink and checking the rows it
 * wrote. The checks cover determinism by seed, refusal of bad options, the summary against what
 * the sink received, references between tables, the cases the report tells apart, plant-like
 * proportions, and agreement with the contract DDL. The DemoPlant fixture generates one plant of
 * three days at 1000 head a day once per suite and shares it through a static pointer, so its
 * tests only read it. Helpers turn oradb::Value variants into ids, numbers, text and dates. Index
 * maps a key column to row positions so a test can follow a reference into another table.
 */
#include "contractddl.h"
#include "memorysink.h"

#include "demodata/demodata.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSet>

#include <map>
#include <stdexcept>

using demodata::DemoOptions;
using oradb::Value;

namespace {

// The deboning test puts weighings one day after this slaughter day.
const QDate kFirstSlaughterDay(2026, 3, 2);

// Fields in DemoOptions order: days, head per day, seed, first day, user. The lower-case "demo"
// passed here is expected back as DEMO in USUARIO_EMPRESA.
DemoOptions options(int days, int headPerDay, quint32 seed)
{
    return { days, headPerDay, seed, kFirstSlaughterDay, QStringLiteral("demo") };
}

MemorySink generate(const DemoOptions &o)
{
    MemorySink sink;
    demodata::generateDemoData(o, sink);
    return sink;
}

// NULL maps to 0, which the tests read as "no reference". Any other value must hold an int64, or
// std::get throws std::bad_variant_access.
std::int64_t asId(const Value &v)
{
    return oradb::isNull(v) ? 0 : std::get<std::int64_t>(v);
}

// Whole numbers may arrive as int64, so both kinds are accepted; NULL or text throws.
double asNumber(const Value &v)
{
    if (const auto *whole = std::get_if<std::int64_t>(&v))
        return double(*whole);
    return std::get<double>(v);
}

QString asText(const Value &v)
{
    return oradb::isNull(v) ? QString() : std::get<QString>(v);
}

// Keeps only the date part; a value that is not a QDateTime, NULL included, throws.
QDate asDate(const Value &v)
{
    return std::get<QDateTime>(v).date();
}

// Row of a table by its key column, for following references.
class Index {
public:
    // Builds the key-to-row map once. Keys pass through asId, so a NULL key is stored as 0.
    // emplace does not overwrite, so a duplicate key keeps its first row. The table is held by
    // reference and must outlive the Index.
    Index(const MemorySink::Table &table, const QString &keyColumn)
        : m_table(table)
    {
        const std::size_t key = std::size_t(table.column(keyColumn));
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            m_rows.emplace(asId(table.rows[r][key]), r);
    }

    bool contains(std::int64_t key) const { return m_rows.count(key) != 0; }

    // An unknown key makes the map throw std::out_of_range, which fails the test instead of
    // reading a wrong row.
    const Value &at(std::int64_t key, const QString &column) const
    {
        return m_table.rows.at(m_rows.at(key))[std::size_t(m_table.column(column))];
    }

private:
    const MemorySink::Table &m_table;
    std::map<std::int64_t, std::size_t> m_rows;
};

// One plant of three days at the default size, generated once for the tests
// that look at its contents.
class DemoPlant : public ::testing::Test {
protected:
    // Seed 20260302, 3 days, 1000 head a day. Later tests hard-code these sizes: three days and
    // 3000 animals.
    static void SetUpTestSuite() { s_sink = new MemorySink(generate(options(3, 1000, 20260302))); }
    static void TearDownTestSuite()
    {
        delete s_sink;
        s_sink = nullptr;
    }

    static const MemorySink::Table &table(const char *name) { return s_sink->table(QString::fromLatin1(name)); }

    static MemorySink *s_sink;
};

MemorySink *DemoPlant::s_sink = nullptr;

// Whole sinks are compared, so every table, column and value must match for the same seed and
// differ somewhere for seed 8.
TEST(DemoData, SameSeedGivesTheSameRowsAndAnotherSeedOthers)
{
    const MemorySink first = generate(options(2, 60, 7));
    EXPECT_TRUE(first == generate(options(2, 60, 7)));
    EXPECT_FALSE(first == generate(options(2, 60, 8)));
}

TEST(DemoData, RefusesOptionsItCannotHonour)
{
    // Each case breaks one option: non-positive days, no head, more head than any plant takes, a
    // null first day, or a user of spaces only. The sink must then hold no tables, so refusal has
    // to come before anything is written.
    const struct {
        const char *what;
        DemoOptions options;
    } cases[] = {
        { "no days", { 0, 1000, 1, kFirstSlaughterDay, QStringLiteral("DEMO") } },
        { "negative days", { -3, 1000, 1, kFirstSlaughterDay, QStringLiteral("DEMO") } },
        { "no animals", { 30, 0, 1, kFirstSlaughterDay, QStringLiteral("DEMO") } },
        { "more animals than any plant", { 30, 100000, 1, kFirstSlaughterDay, QStringLiteral("DEMO") } },
        { "no first day", { 30, 1000, 1, QDate(), QStringLiteral("DEMO") } },
        { "no user", { 30, 1000, 1, kFirstSlaughterDay, QStringLiteral("  ") } },
    };
    for (const auto &c : cases) {
        MemorySink sink;
        EXPECT_THROW(demodata::generateDemoData(c.options, sink), std::invalid_argument) << c.what;
        EXPECT_TRUE(sink.tableNames().isEmpty()) << c.what;
    }
}

TEST(DemoData, SummaryCountsWhatTheSinkReceivedEachTableOnce)
{
    MemorySink sink;
    const demodata::DemoSummary summary = demodata::generateDemoData(options(1, 40, 3), sink);
    // With equal sizes, each summary entry must be begun exactly once in the sink, and its row
    // count must equal the rows received; totalRows() must then be the plain sum.
    ASSERT_EQ(summary.tables.size(), std::size_t(sink.tableNames().size()));
    qsizetype total = 0;
    for (const demodata::TableCount &t : summary.tables) {
        EXPECT_EQ(sink.timesBegun(t.table), 1) << t.table.toStdString();
        EXPECT_EQ(t.rows, qsizetype(sink.table(t.table).rows.size())) << t.table.toStdString();
        total += t.rows;
    }
    EXPECT_EQ(summary.totalRows(), total);
}

// True only for an empty string or a date-time whose time is not midnight; other value types never
// count.
bool emptyTextOrTimeOfDay(const Value &v)
{
    if (const auto *text = std::get_if<QString>(&v))
        return text->isEmpty();
    if (const auto *date = std::get_if<QDateTime>(&v))
        return date->time() != QTime(0, 0);
    return false;
}

TEST_F(DemoPlant, TextsAreNeverEmptyAndDatesHaveNoTimeOfDay)
{
    // Offenders are collected as TABLE.COLUMN so that one failure message lists them all.
    QSet<QString> offending;
    for (const QString &name : s_sink->tableNames()) {
        const MemorySink::Table &t = s_sink->table(name);
        for (const auto &row : t.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (emptyTextOrTimeOfDay(row[c]))
                    offending.insert(name + QLatin1Char('.') + t.columns[qsizetype(c)]);
            }
        }
    }
    EXPECT_TRUE(offending.isEmpty()) << offending.values().join(QStringLiteral(", ")).toStdString();
}

// The joins of the report's statements, and the references the plant's own
// data carries.
struct Reference {
    // A source table and column, then the table and key column in which each of its non-NULL
    // values must be found.
    const char *table, *column, *target, *targetKey;
};

// clang-format off
const Reference kReferences[] = {
    {"ORBEX.USUARIO_EMPRESA",             "CODIGO_EMPRESA",             "ORBEX_FIS.EMPRESA",                 "CODIGO_EMPRESA"},
    {"ORBEX_PEC.PARAMETROS",              "CODIGO_EMPRESA",             "ORBEX_FIS.EMPRESA",                 "CODIGO_EMPRESA"},
    {"ORBEX_PCP.LINHA_PRODUCAO",          "CODIGO_EMPRESA",             "ORBEX_FIS.EMPRESA",                 "CODIGO_EMPRESA"},
    {"ORBEX_PCP.GRUPO",                   "ID_FAMILIA",                 "ORBEX_PCP.FAMILIA",                 "ID_FAMILIA"},
    {"ORBEX_VEN.PRODUTO",                 "ID_GRUPO",                   "ORBEX_PCP.GRUPO",                   "ID_GRUPO"},
    {"ORBEX_VEN.PRODUTO",                 "ID_TIPO_CONSERVACAO",        "ORBEX_VEN.TIPO_CONSERVACAO",        "ID_TIPO_CONSERVACAO"},
    {"ORBEX_VEN.PRODUTO",                 "CODIGO_MATERIAL",            "ORBEX_MAT.MATERIAL",                "CODIGO_MATERIAL"},
    {"ORBEX_PCP.TABELA_PCP",              "ID_LINHA_PRODUCAO",          "ORBEX_PCP.LINHA_PRODUCAO",          "ID_LINHA_PRODUCAO"},
    {"ORBEX_PCP.TABELA_PCP",              "ID_FAMILIA",                 "ORBEX_PCP.FAMILIA",                 "ID_FAMILIA"},
    {"ORBEX_PCP.ITEM_TABELA_PCP",         "ID_TABELA_PCP",              "ORBEX_PCP.TABELA_PCP",              "ID_TABELA_PCP"},
    {"ORBEX_PCP.ITEM_TABELA_PCP",         "CODIGO_EMPRESA",             "ORBEX_FIS.EMPRESA",                 "CODIGO_EMPRESA"},
    {"ORBEX_PCP.ITEM_TABELA_PCP",         "SEQUENCIAL_PRODUTO",         "ORBEX_VEN.PRODUTO",                 "SEQUENCIAL_PRODUTO"},
    {"ORBEX_PCP.ITEM_TABELA_PCP",         "ID_ORDEM_VENDA",             "ORBEX_VEN.ORDEM_VENDA",             "ID_ORDEM_VENDA"},
    {"ORBEX_VEN.ORDEM_VENDA",             "ID_DESTINO_ABATE",           "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PCP.ORDEM_PRODUCAO",          "ID_TABELA_PCP",              "ORBEX_PCP.TABELA_PCP",              "ID_TABELA_PCP"},
    {"ORBEX_PCP.ORDEM_PRODUCAO",          "ID_PROCEDENCIA",             "ORBEX_PCP.PROCEDENCIA",             "ID_PROCEDENCIA"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "SEQUENCIAL_PRODUTO",         "ORBEX_VEN.PRODUTO",                 "SEQUENCIAL_PRODUTO"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "ID_LINHA_PRODUCAO",          "ORBEX_PCP.LINHA_PRODUCAO",          "ID_LINHA_PRODUCAO"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "ID_TABELA_PCP",              "ORBEX_PCP.TABELA_PCP",              "ID_TABELA_PCP"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "ID_ITEM_TABELA_PCP",         "ORBEX_PCP.ITEM_TABELA_PCP",         "ID_ITEM_TABELA_PCP"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "PROCEDENCIA",                "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "ID_ITEM_LOTE_DEVOLUCAO",     "ORBEX_PCP.LOTE_ENTRADA",            "ID_LOTE_ENTRADA"},
    {"ORBEX_PCP.LOTE_ENTRADA",            "ID_ITEM_RECEPCAO_PRODUTO",   "ORBEX_VEN.ITEM_RECEPCAO_PRODUTO",   "ID_ITEM_RECEPCAO_PRODUTO"},
    {"ORBEX_PCP.QUARTEIO",                "ID_LOTE_ENTRADA",            "ORBEX_PCP.LOTE_ENTRADA",            "ID_LOTE_ENTRADA"},
    {"ORBEX_PCP.QUARTEIO",                "ID_REGISTRO_ABATE",          "ORBEX_PEC.REGISTRO_ABATE",          "ID_REGISTRO_ABATE"},
    {"ORBEX_PCP.QUARTEIO",                "SEQUENCIAL_PRODUTO",         "ORBEX_VEN.PRODUTO",                 "SEQUENCIAL_PRODUTO"},
    {"ORBEX_PEC.PESAGEM_DESOSSA",         "ID_ORDEM_PRODUCAO",          "ORBEX_PCP.ORDEM_PRODUCAO",          "ID_ORDEM_PRODUCAO"},
    {"ORBEX_PEC.PESAGEM_DESOSSA",         "ID_LOTE_ENTRADA",            "ORBEX_PCP.LOTE_ENTRADA",            "ID_LOTE_ENTRADA"},
    {"ORBEX_PEC.PESAGEM_DESOSSA",         "SEQUENCIAL_PRODUTO",         "ORBEX_VEN.PRODUTO",                 "SEQUENCIAL_PRODUTO"},
    {"ORBEX_PEC.PESAGEM_DESOSSA",         "ID_REGISTRO_ABATE",          "ORBEX_PEC.REGISTRO_ABATE",          "ID_REGISTRO_ABATE"},
    {"ORBEX_PEC.REGISTRO_ABATE",          "ID_LOTE_ABATE",              "ORBEX_PEC.LOTE_ABATE",              "ID_LOTE_ABATE"},
    {"ORBEX_PEC.REGISTRO_ABATE",          "PROCEDENCIA_FINAL",          "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PEC.REGISTRO_ABATE",          "PROCEDENCIA_FINAL_B",        "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PEC.LOTE_ABATE",              "ID_DESTINO_ABATE",           "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PEC.LOTE_ABATE",              "ID_PROCEDENCIA",             "ORBEX_PCP.PROCEDENCIA",             "ID_PROCEDENCIA"},
    {"ORBEX_VEN.RECEPCAO_PRODUTO",        "ID_DESTINO_ABATE",           "ORBEX_PEC.DESTINO_ABATE",           "ID_DESTINO_ABATE"},
    {"ORBEX_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_PRODUTO",        "ORBEX_VEN.RECEPCAO_PRODUTO",        "ID_RECEPCAO_PRODUTO"},
    {"ORBEX_VEN.ITEM_RECEPCAO_PRODUTO",   "ID_RECEPCAO_PRODUTO",        "ORBEX_VEN.RECEPCAO_PRODUTO",        "ID_RECEPCAO_PRODUTO"},
    {"ORBEX_VEN.ITEM_RECEPCAO_PRODUTO",   "ID_RECEPCAO_ITEM_RASTREADO", "ORBEX_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO"},
    {"ORBEX_VEN.ITEM_RECEPCAO_PRODUTO",   "SEQUENCIAL_PRODUTO",         "ORBEX_VEN.PRODUTO",                 "SEQUENCIAL_PRODUTO"},
};
// clang-format on

TEST_F(DemoPlant, EveryReferenceResolves)
{
    // A fresh Index is built for each entry, even when the target repeats. NULL values are
    // allowed. A non-NULL value counts as dangling when the target has no row with that key, and
    // the self-reference from LOTE_ENTRADA to LOTE_ENTRADA is checked the same way.
    for (const Reference &r : kReferences) {
        const Index target(table(r.target), QString::fromLatin1(r.targetKey));
        int dangling = 0;
        for (const Value &v : table(r.table).values(QString::fromLatin1(r.column)))
            dangling += !oradb::isNull(v) && !target.contains(asId(v)) ? 1 : 0;
        EXPECT_EQ(dangling, 0) << r.table << '.' << r.column;
    }
}

// Columns the report joins without an outer join, although the tables allow
// NULL there.
TEST_F(DemoPlant, InnerJoinColumnsAreAlwaysSet)
{
    const struct {
        const char *table, *column;
    } required[] = {
        { "ORBEX_VEN.PRODUTO", "ID_TIPO_CONSERVACAO" }, // synthesis rows
        { "ORBEX_PCP.TABELA_PCP", "ID_FAMILIA" }, // order lookup
    };
    // ASSERT inside the loop stops the test at the first NULL found.
    for (const auto &r : required) {
        for (const Value &v : table(r.table).values(QString::fromLatin1(r.column)))
            ASSERT_FALSE(oradb::isNull(v)) << r.table << '.' << r.column;
    }
}

// A production entry's item belongs to the entry's order and product, and
// its pieces can divide its weight.
TEST_F(DemoPlant, ProductionEntriesAgreeWithTheirItems)
{
    const MemorySink::Table &entries = table("ORBEX_PCP.LOTE_ENTRADA");
    const Index items(table("ORBEX_PCP.ITEM_TABELA_PCP"), QStringLiteral("ID_ITEM_TABELA_PCP"));
    const int order = entries.column(QStringLiteral("ID_TABELA_PCP"));
    const int item = entries.column(QStringLiteral("ID_ITEM_TABELA_PCP"));
    const int product = entries.column(QStringLiteral("SEQUENCIAL_PRODUTO"));
    const int pieces = entries.column(QStringLiteral("QUANTIDADE"));
    // Every entry needs a positive QUANTIDADE. Entries with a NULL order skip the item check,
    // since they have no item to agree with.
    for (const auto &row : entries.rows) {
        ASSERT_GT(asNumber(row[std::size_t(pieces)]), 0);
        if (oradb::isNull(row[std::size_t(order)]))
            continue;
        const std::int64_t i = asId(row[std::size_t(item)]);
        // items.at throws if the entry's item is missing, and the exception fails the test.
        ASSERT_EQ(asId(items.at(i, QStringLiteral("ID_TABELA_PCP"))), asId(row[std::size_t(order)]));
        ASSERT_EQ(asId(items.at(i, QStringLiteral("SEQUENCIAL_PRODUTO"))), asId(row[std::size_t(product)]));
    }
}

// The entries statement finds each weighing's slaughter class in the
// entry, else in the animal's side, else in its lot; one of them is set.
TEST_F(DemoPlant, EveryWeighingHasASlaughterClass)
{
    const Index entries(table("ORBEX_PCP.LOTE_ENTRADA"), QStringLiteral("ID_LOTE_ENTRADA"));
    const Index animals(table("ORBEX_PEC.REGISTRO_ABATE"), QStringLiteral("ID_REGISTRO_ABATE"));
    const Index lots(table("ORBEX_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE"));
    const MemorySink::Table &weighings = table("ORBEX_PEC.PESAGEM_DESOSSA");
    const int entry = weighings.column(QStringLiteral("ID_LOTE_ENTRADA"));
    const int animal = weighings.column(QStringLiteral("ID_REGISTRO_ABATE"));
    for (const auto &row : weighings.rows) {
        const bool fromEntry = !oradb::isNull(entries.at(asId(row[std::size_t(entry)]), QStringLiteral("PROCEDENCIA")));
        const std::int64_t a = asId(row[std::size_t(animal)]);
        // An animal id of 0 comes from a NULL ID_REGISTRO_ABATE, and then only the entry can
        // supply the class; otherwise the lot is reached through the animal's ID_LOTE_ABATE.
        const bool fromLot = a != 0
            && !oradb::isNull(
                lots.at(asId(animals.at(a, QStringLiteral("ID_LOTE_ABATE"))), QStringLiteral("ID_DESTINO_ABATE")));
        ASSERT_TRUE(fromEntry || fromLot);
    }
}

// Per production day of the deboning lines.
struct DeboningDay {
    // Heads and carcassKg come from slaughter records, weighedKg from weighings, and boxedKg and
    // boxes from production entries, all keyed by slaughter day.
    double heads = 0, carcassKg = 0, weighedKg = 0, boxedKg = 0, boxes = 0;
    QSet<std::int64_t> orders, products;
};

// Selects the ids of production tables whose line has TIPO_PROCESSO equal to process; the tests
// use "D" for deboning and "M" for offal. lines.at throws if an order names an unknown line.
QSet<std::int64_t> ordersOfProcess(const MemorySink::Table &orders, const Index &lines, const QString &process)
{
    QSet<std::int64_t> out;
    for (const auto &row : orders.rows) {
        if (asText(lines.at(asId(row[std::size_t(orders.column(QStringLiteral("ID_LINHA_PRODUCAO")))]),
                QStringLiteral("TIPO_PROCESSO")))
            == process)
            out.insert(asId(row[std::size_t(orders.column(QStringLiteral("ID_TABELA_PCP")))]));
    }
    return out;
}

TEST_F(DemoPlant, DeboningFollowsTheProportionsOfABrazilianPlant)
{
    const Index lines(table("ORBEX_PCP.LINHA_PRODUCAO"), QStringLiteral("ID_LINHA_PRODUCAO"));
    const Index parts(table("ORBEX_PCP.ORDEM_PRODUCAO"), QStringLiteral("ID_ORDEM_PRODUCAO"));
    const QSet<std::int64_t> deboning = ordersOfProcess(table("ORBEX_PCP.TABELA_PCP"), lines, QStringLiteral("D"));
    std::map<QDate, DeboningDay> days; // by slaughter day

    const MemorySink::Table &animals = table("ORBEX_PEC.REGISTRO_ABATE");
    for (const auto &row : animals.rows) {
        DeboningDay &d = days[asDate(row[std::size_t(animals.column(QStringLiteral("DATA_ABATE")))])];
        d.heads += 1;
        d.carcassKg += asNumber(row[std::size_t(animals.column(QStringLiteral("PESO_CARCACA")))]);
    }
    const MemorySink::Table &weighings = table("ORBEX_PEC.PESAGEM_DESOSSA");
    for (const auto &row : weighings.rows) {
        // A weighing reaches its production table through its production order, and only weighings
        // of deboning tables are summed.
        const std::int64_t order
            = asId(parts.at(asId(row[std::size_t(weighings.column(QStringLiteral("ID_ORDEM_PRODUCAO")))]),
                QStringLiteral("ID_TABELA_PCP")));
        if (!deboning.contains(order))
            continue;
        // Weighings are dated the day after slaughter, so one day is taken off to put them with
        // their animals' day.
        const QDate slaughterDay
            = asDate(row[std::size_t(weighings.column(QStringLiteral("DATA_PESAGEM")))]).addDays(-1);
        days[slaughterDay].weighedKg += asNumber(row[std::size_t(weighings.column(QStringLiteral("PESO")))]);
    }
    const MemorySink::Table &entries = table("ORBEX_PCP.LOTE_ENTRADA");
    for (const auto &row : entries.rows) {
        const std::int64_t order = asId(row[std::size_t(entries.column(QStringLiteral("ID_TABELA_PCP")))]);
        // Only PRO entries of deboning tables count as boxes, and each box must weigh 18 to 30 kg.
        if (asText(row[std::size_t(entries.column(QStringLiteral("ESPECIE_MOVIMENTO")))]) != QLatin1String("PRO")
            || !deboning.contains(order))
            continue;
        const double kg = asNumber(row[std::size_t(entries.column(QStringLiteral("PESO")))]);
        ASSERT_GE(kg, 18.0);
        ASSERT_LE(kg, 30.0);
        DeboningDay &d = days[asDate(row[std::size_t(entries.column(QStringLiteral("DATA_ABATE")))])];
        d.boxedKg += kg;
        d.boxes += 1;
        d.orders.insert(order);
    }

    // Every map entry is created by operator[] from some date, so exactly three means that nothing
    // fell outside the three slaughter days.
    ASSERT_EQ(days.size(), 3u);
    for (const auto &[day, d] : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(d.heads, 1000);
        EXPECT_NEAR(d.carcassKg / d.heads, 265.0, 8.0);
        // At 1000 head, 8 ± 0.6 boxes per head allows 7400 to 8600 boxes a day; boxed weight must
        // be 76.5% to 79.5% of weighed weight.
        EXPECT_NEAR(d.boxes / d.heads, 8.0, 0.6);
        EXPECT_NEAR(d.boxedKg / d.weighedKg, 0.78, 0.015);
        EXPECT_GE(d.orders.size(), 8);
        EXPECT_LE(d.orders.size(), 40);
    }
}

TEST_F(DemoPlant, EachCarcassGivesTwoOfEachQuarterInTheirShares)
{
    const Index products(table("ORBEX_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"));
    const MemorySink::Table &quarters = table("ORBEX_PCP.QUARTEIO");
    std::map<QString, double> kgByQuarter;
    std::map<QString, int> countByQuarter;
    double total = 0;
    for (const auto &row : quarters.rows) {
        if (oradb::isNull(row[std::size_t(quarters.column(QStringLiteral("ID_REGISTRO_ABATE")))]))
            continue; // received from another plant
        const QString name
            = asText(products.at(asId(row[std::size_t(quarters.column(QStringLiteral("SEQUENCIAL_PRODUTO")))]),
                QStringLiteral("DESCRICAO")));
        const double kg = asNumber(row[std::size_t(quarters.column(QStringLiteral("PESO")))]);
        kgByQuarter[name] += kg;
        countByQuarter[name] += 1;
        total += kg;
    }
    const struct {
        const char16_t *quarter;
        double share;
    } expected[] = {
        { u"QUARTO TRASEIRO RESF.", 0.48 },
        { u"QUARTO DIANTEIRO RESF.", 0.38 },
        { u"PONTA DE AGULHA RESF.", 0.14 },
    };
    // Own-plant quarters use exactly three products, the ones listed below.
    ASSERT_EQ(kgByQuarter.size(), std::size(expected));
    for (const auto &e : expected) {
        const QString quarter = QString::fromUtf16(e.quarter);
        // Each of the 3000 animals (3 days × 1000 head) gives two of each quarter, and the three
        // shares of 48, 38 and 14 percent sum to the whole within half a point each.
        EXPECT_EQ(countByQuarter[quarter], 2 * 3000) << quarter.toStdString();
        EXPECT_NEAR(kgByQuarter[quarter] / total, e.share, 0.005) << quarter.toStdString();
    }
}

TEST_F(DemoPlant, EachDayMakesTheUsualRangeOfProductsAndOrders)
{
    const Index lines(table("ORBEX_PCP.LINHA_PRODUCAO"), QStringLiteral("ID_LINHA_PRODUCAO"));
    const MemorySink::Table &orders = table("ORBEX_PCP.TABELA_PCP");
    const QSet<std::int64_t> offal = ordersOfProcess(orders, lines, QStringLiteral("M"));
    const Index orderRows(orders, QStringLiteral("ID_TABELA_PCP"));
    std::map<QDate, QSet<std::int64_t>> deboningProducts, offalProducts, ordersOfDay;
    const MemorySink::Table &items = table("ORBEX_PCP.ITEM_TABELA_PCP");
    for (const auto &row : items.rows) {
        const std::int64_t order = asId(row[std::size_t(items.column(QStringLiteral("ID_TABELA_PCP")))]);
        const QDate day = asDate(orderRows.at(order, QStringLiteral("DATA_PROGRAMACAO")));
        const std::int64_t product = asId(row[std::size_t(items.column(QStringLiteral("SEQUENCIAL_PRODUTO")))]);
        (offal.contains(order) ? offalProducts : deboningProducts)[day].insert(product);
        ordersOfDay[day].insert(order);
    }
    // The day comes from the table's DATA_PROGRAMACAO, so three keys means the items span exactly
    // three programmed days.
    ASSERT_EQ(ordersOfDay.size(), 3u);
    for (const auto &[day, dayOrders] : ordersOfDay) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_GE(dayOrders.size(), 10);
        EXPECT_LE(dayOrders.size(), 40);
        EXPECT_GE(deboningProducts[day].size(), 40);
        EXPECT_LE(deboningProducts[day].size(), 80);
        EXPECT_GE(offalProducts[day].size(), 15);
        EXPECT_LE(offalProducts[day].size(), 30);
    }
}

// Orders of both processes have boxes (the synthesis rows) and weighings
// (the entries rows).
TEST_F(DemoPlant, BothProcessesHaveBoxesAndWeighings)
{
    const Index lines(table("ORBEX_PCP.LINHA_PRODUCAO"), QStringLiteral("ID_LINHA_PRODUCAO"));
    const Index parts(table("ORBEX_PCP.ORDEM_PRODUCAO"), QStringLiteral("ID_ORDEM_PRODUCAO"));
    const MemorySink::Table &entries = table("ORBEX_PCP.LOTE_ENTRADA");
    const MemorySink::Table &weighings = table("ORBEX_PEC.PESAGEM_DESOSSA");
    QSet<std::int64_t> boxed, weighed;
    // A table counts as boxed when some PRO entry names it, and as weighed when some weighing's
    // production order belongs to it.
    for (const auto &row : entries.rows) {
        if (asText(row[std::size_t(entries.column(QStringLiteral("ESPECIE_MOVIMENTO")))]) == QLatin1String("PRO"))
            boxed.insert(asId(row[std::size_t(entries.column(QStringLiteral("ID_TABELA_PCP")))]));
    }
    for (const auto &row : weighings.rows) {
        weighed.insert(asId(parts.at(asId(row[std::size_t(weighings.column(QStringLiteral("ID_ORDEM_PRODUCAO")))]),
            QStringLiteral("ID_TABELA_PCP"))));
    }
    for (const char *process : { "D", "M" }) {
        const QSet<std::int64_t> orders
            = ordersOfProcess(table("ORBEX_PCP.TABELA_PCP"), lines, QString::fromLatin1(process));
        EXPECT_TRUE(orders.intersects(boxed)) << process;
        EXPECT_TRUE(orders.intersects(weighed)) << process;
    }
}

// Copies each matching row. Values compare as whole variants, so type matters: an int64 1 is not
// equal to a double 1.0.
std::vector<std::vector<Value>> rowsWhere(const MemorySink::Table &t, const char *column, const Value &value)
{
    std::vector<std::vector<Value>> out;
    const std::size_t c = std::size_t(t.column(QString::fromLatin1(column)));
    for (const auto &row : t.rows) {
        if (row[c] == value)
            out.push_back(row);
    }
    return out;
}

// The report leaves returns and reception entries out and tells quarters
// with and without a quartering, items with and without a sales order,
// families with and without a quarter reference apart.
TEST_F(DemoPlant, ContainsTheCasesTheReportTellsApart)
{
    const MemorySink::Table &entries = table("ORBEX_PCP.LOTE_ENTRADA");
    // Each DEV entry must point, through ID_ITEM_LOTE_DEVOLUCAO, at an existing entry of kind PRO.
    const auto returns = rowsWhere(entries, "ESPECIE_MOVIMENTO", Value { QStringLiteral("DEV") });
    ASSERT_FALSE(returns.empty());
    const Index entryRows(entries, QStringLiteral("ID_LOTE_ENTRADA"));
    for (const auto &row : returns) {
        const std::int64_t returned = asId(row[std::size_t(entries.column(QStringLiteral("ID_ITEM_LOTE_DEVOLUCAO")))]);
        ASSERT_NE(returned, 0);
        EXPECT_EQ(asText(entryRows.at(returned, QStringLiteral("ESPECIE_MOVIMENTO"))), QLatin1String("PRO"));
    }

    const auto received = rowsWhere(entries, "ESPECIE_MOVIMENTO", Value { QStringLiteral("REC") });
    int receivedBoxes = 0;
    // All received entries need a reception item. Some also have a table (received boxes) and some
    // do not (received quarters), so both counts must be non-zero.
    for (const auto &row : received) {
        EXPECT_NE(asId(row[std::size_t(entries.column(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")))]), 0);
        receivedBoxes += oradb::isNull(row[std::size_t(entries.column(QStringLiteral("ID_TABELA_PCP")))]) ? 0 : 1;
    }
    EXPECT_GT(receivedBoxes, 0);
    EXPECT_GT(int(received.size()), receivedBoxes) << "received quarters";

    const MemorySink::Table &quarters = table("ORBEX_PCP.QUARTEIO");
    EXPECT_FALSE(rowsWhere(quarters, "ID_REGISTRO_ABATE", Value {}).empty()) << "received quarters are quartered";
    EXPECT_FALSE(rowsWhere(table("ORBEX_PEC.PESAGEM_DESOSSA"), "ID_REGISTRO_ABATE", Value {}).empty());

    EXPECT_FALSE(rowsWhere(table("ORBEX_PCP.ITEM_TABELA_PCP"), "ID_ORDEM_VENDA", Value {}).empty());
    EXPECT_FALSE(rowsWhere(table("ORBEX_PCP.FAMILIA"), "REFERENCIA_RASTREABILIDADE", Value {}).empty());
    // References 1, 2 and 3 must each be used by exactly one family, besides the families with
    // none.
    for (std::int64_t reference : { 1, 2, 3 })
        EXPECT_EQ(rowsWhere(table("ORBEX_PCP.FAMILIA"), "REFERENCIA_RASTREABILIDADE", Value { reference }).size(), 1u);
    EXPECT_FALSE(rowsWhere(table("ORBEX_PCP.LINHA_PRODUCAO"), "ATIVA", Value { std::int64_t(0) }).empty());
    // Takes the key of the destination whose SIGLA is AMI from column 0 of its first row, and
    // expects some animal side to have it as PROCEDENCIA_FINAL_B; .at(0) throws if no such
    // destination exists.
    EXPECT_FALSE(rowsWhere(table("ORBEX_PEC.REGISTRO_ABATE"), "PROCEDENCIA_FINAL_B",
        Value { asId(rowsWhere(table("ORBEX_PEC.DESTINO_ABATE"), "SIGLA", Value { QStringLiteral("AMI") }).at(0)[0]) })
                     .empty())
        << "downgraded sides";
    // The fixture's user "demo" must appear as DEMO, linked to both companies.
    EXPECT_EQ(rowsWhere(table("ORBEX.USUARIO_EMPRESA"), "USUARIO", Value { QStringLiteral("DEMO") }).size(), 2u);
}

TEST_F(DemoPlant, OneCompanyHasAReadableBitmapLogoAndTheOtherNone)
{
    const std::vector<Value> logos = table("ORBEX_FIS.EMPRESA").values(QStringLiteral("LOGOTIPO"));
    // Rows are read in the order the sink received them: the first company's logo must be a
    // decodable BMP, and the second's must be NULL.
    ASSERT_EQ(logos.size(), 2u);
    const QByteArray bmp = std::get<QByteArray>(logos[0]);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_FALSE(QImage::fromData(bmp, "BMP").isNull());
    EXPECT_TRUE(oradb::isNull(logos[1]));
}

QString contractDdl()
{
    // The macro is pasted next to a string literal in the message below, so it must expand to a
    // string literal itself.
    QFile file(QStringLiteral(SD_DATABASE_CONTRACT_SQL));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " SD_DATABASE_CONTRACT_SQL);
    return QString::fromUtf8(file.readAll());
}

// Every written table must be declared and every written column must exist in it. Each NOT NULL
// column without a DEFAULT must be written and never hold NULL.
TEST_F(DemoPlant, WritesOnlyWhatTheContractDeclaresAndAllItRequires)
{
    const QHash<QString, ContractTable> contract = readContractTables(contractDdl());
    for (const QString &name : s_sink->tableNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(contract.contains(name));
        const MemorySink::Table &written = s_sink->table(name);
        for (const QString &column : written.columns)
            EXPECT_NE(contract[name].column(column), nullptr) << column.toStdString();
        for (const ContractColumn &c : contract[name].columns) {
            if (!c.notNull || c.hasDefault)
                continue;
            ASSERT_TRUE(written.columns.contains(c.name)) << c.name.toStdString();
            for (const Value &v : written.values(c.name))
                ASSERT_FALSE(oradb::isNull(v)) << c.name.toStdString();
        }
    }
}

// The entries statement gives both tables the alias pr and tells them apart
// by which one owns the column.
TEST(ContractDdl, OriginAndParametersShareNoColumn)
{
    // Both tables must be declared, and no column name of PROCEDENCIA may also appear in
    // PARAMETROS.
    const QHash<QString, ContractTable> contract = readContractTables(contractDdl());
    ASSERT_TRUE(contract.contains(QStringLiteral("ORBEX_PCP.PROCEDENCIA")));
    ASSERT_TRUE(contract.contains(QStringLiteral("ORBEX_PEC.PARAMETROS")));
    for (const ContractColumn &c : contract[QStringLiteral("ORBEX_PCP.PROCEDENCIA")].columns)
        EXPECT_EQ(contract[QStringLiteral("ORBEX_PEC.PARAMETROS")].column(c.name), nullptr) << c.name.toStdString();
}

} // namespace

#include "productionday.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace demodata {

namespace {

constexpr double kChillShrinkMin = 0.012; // weight lost in the chamber before deboning
constexpr double kChillShrinkMax = 0.020;
// Aimed a little above 78%: now and then the rest of a product is too small
// for a box and is not boxed.
constexpr double kDeboningYieldMin = 0.772;
constexpr double kDeboningYieldMax = 0.792;
constexpr double kMeatBoxMinKg = 18.0;
constexpr double kMeatBoxMaxKg = 30.0;
constexpr double kOffalBoxMinKg = 10.0;
constexpr double kOffalBoxMaxKg = 20.0;
constexpr double kOffalTubKgPerHead = 29.0;
constexpr double kWithoutSalesOrderChance = 0.35;

struct BoxRange {
    double minKg, maxKg;
};

// What the day works with: its sales orders and the products it makes.
struct DayPlan {
    int day = 0;
    int slaughterDay = 0;
    std::vector<Id> salesOrders;
    std::vector<Id> deboningProducts;
    std::vector<Id> offalProducts;
};

// A production order being filled, with one part per origin of its raw material.
class OrderInProgress {
public:
    OrderInProgress(DemoPlant &plant, Id tabela)
        : m_plant(plant)
        , m_tabela(tabela)
    {
    }

    Id tabela() const { return m_tabela; }

    Id partFor(Id procedencia)
    {
        for (const auto &[origin, part] : m_parts) {
            if (origin == procedencia)
                return part;
        }
        const Id part = append(m_plant.ordens, OrdemProducao { m_tabela, procedencia });
        m_parts.emplace_back(procedencia, part);
        return part;
    }

private:
    DemoPlant &m_plant;
    Id m_tabela;
    std::vector<std::pair<Id, Id>> m_parts;
};

std::vector<Id> pick(DemoRandom &random, const std::vector<Id> &catalogue, int count)
{
    std::vector<Id> chosen = catalogue;
    random.shuffle(chosen);
    chosen.resize(std::size_t(std::min<int>(count, int(chosen.size()))));
    return chosen;
}

bool hasKind(const DemoPlant &plant, const std::vector<Id> &products, CutKind kind)
{
    return std::any_of(products.begin(), products.end(), [&](Id p) { return rowOf(plant.produtos, p).kind == kind; });
}

// 40 to 80 deboning products a day, at least one per kind of quarter.
std::vector<Id> pickDeboningProducts(const DemoPlant &plant, DemoRandom &random, const PlantRefs &refs)
{
    std::vector<Id> chosen = pick(random, refs.deboningProducts, random.between(40, 80));
    for (CutKind kind : { CutKind::Hindquarter, CutKind::Plate, CutKind::Forequarter }) {
        if (hasKind(plant, chosen, kind))
            continue;
        for (Id p : refs.deboningProducts) {
            if (rowOf(plant.produtos, p).kind == kind) {
                chosen.push_back(p);
                break;
            }
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

DayPlan planDay(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int slaughterDay)
{
    DayPlan plan;
    plan.slaughterDay = slaughterDay;
    plan.day = slaughterDay + 1;
    const int salesOrders = random.between(4, 10);
    for (int s = 0; s < salesOrders; ++s) {
        const Id market = refs.markets[random.weighted(refs.marketWeights)];
        plan.salesOrders.push_back(
            append(plant.ordensVenda, OrdemVenda { refs.company, market, plan.day - random.between(3, 20) }));
    }
    plan.deboningProducts = pickDeboningProducts(plant, random, refs);
    plan.offalProducts = pick(random, refs.offalProducts, random.between(15, 30));
    std::sort(plan.offalProducts.begin(), plan.offalProducts.end());
    return plan;
}

// Most items have no code of their own (NULL or 'X': the label's code is
// used); some carry one fixed when the order was planned.
QString plannedTraceabilityCode(DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, const Produto &p)
{
    const double draw = random.unit();
    if (draw < 0.5)
        return QString();
    if (draw < 0.8)
        return QStringLiteral("X");
    return QStringLiteral("%1%2%3").arg(refs.sif).arg(plan.slaughterDay + 1, 4, 10, QLatin1Char('0')).arg(p.codigo);
}

Id planItem(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, Id tabela, Id produto)
{
    const Id salesOrder = random.chance(kWithoutSalesOrderChance) ? 0 : random.element(plan.salesOrders);
    const QString code = plannedTraceabilityCode(random, refs, plan, rowOf(plant.produtos, produto));
    return append(plant.itens, ItemTabelaPcp { tabela, refs.company, produto, salesOrder, code, plan.slaughterDay });
}

// The next box out of what is left of a product: heavier boxes are more
// common, and a box never leaves a rest too small for a box of its own
// unless no split works, when that small rest goes to trimmings.
double nextBoxKg(DemoRandom &random, double remaining, BoxRange range)
{
    if (remaining <= range.maxKg)
        return remaining;
    if (remaining < 2 * range.minKg)
        return range.maxKg;
    const double heaviest = std::min(range.maxKg, remaining - range.minKg);
    return range.minKg + (heaviest - range.minKg) * std::sqrt(random.unit());
}

void packBoxes(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, Id item,
    double targetKg, BoxRange range, std::vector<Id> &producedBoxes)
{
    const ItemTabelaPcp &planned = rowOf(plant.itens, item);
    const Id tabela = planned.tabela;
    const Id produtoId = planned.produto;
    const double pieceKg = rowOf(plant.produtos, produtoId).pecaKg;
    const Id linha = orderOf(plant, tabela).linha;
    double remaining = targetKg;
    while (remaining >= range.minKg) {
        const double box = nextBoxKg(random, remaining, range);
        remaining -= box;
        const double peso = roundedKg(box);
        const int pieces = std::max(1, int(std::lround(peso / (pieceKg * random.between(0.85, 1.15)))));
        producedBoxes.push_back(append(plant.lotesEntrada,
            LoteEntrada { Especie::Producao, produtoId, linha, tabela, item, pieces, peso, plan.day, plan.slaughterDay,
                refs.sif, 0, 0, 0 }));
    }
}

// Splits an order's boxed meat over its products by their shares; returns
// the order's first item.
Id makeDeboningOutput(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, Id tabela,
    CutKind kind, double meatKg, std::vector<Id> &producedBoxes)
{
    std::vector<Id> products;
    double totalShare = 0;
    for (Id p : plan.deboningProducts) {
        const Produto &produto = rowOf(plant.produtos, p);
        if (produto.kind == kind || produto.kind == CutKind::Trimming) {
            products.push_back(p);
            totalShare += produto.share;
        }
    }
    Id firstItem = 0;
    for (Id p : products) {
        const double share = rowOf(plant.produtos, p).share / totalShare;
        const Id item = planItem(plant, random, refs, plan, tabela, p);
        packBoxes(plant, random, refs, plan, item, meatKg * share, { kMeatBoxMinKg, kMeatBoxMaxKg }, producedBoxes);
        if (firstItem == 0)
            firstItem = item;
    }
    return firstItem;
}

// Each kind of quarter gets orders in proportion to its part of the carcass,
// at least one; hindquarters take the rest.
int ordersOfKind(int deboningOrders, std::size_t kind)
{
    const auto proportional
        = [&](std::size_t k) { return std::max(1, int(std::lround(deboningOrders * rawMaterials()[k].share))); };
    return kind == 0 ? deboningOrders - proportional(1) - proportional(2) : proportional(kind);
}

// Each order of a kind takes the next run of quarters in slaughter order.
// Returns the first item of the first order.
Id deboneQuarters(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, std::size_t kind,
    int orders, const std::vector<ChilledQuarter> &quarters, std::vector<Id> &producedBoxes)
{
    Id firstItem = 0;
    const std::size_t total = quarters.size();
    for (int o = 0; o < orders; ++o) {
        const Id linha = refs.deboningLines[std::size_t(o % 2)];
        const Id familia = Id(familyFor(CutKind(kind))) + 1;
        const QString descricao
            = QStringLiteral("DESOSSA %1 %2/%3").arg(rowOf(plant.familias, familia).descricao).arg(o + 1).arg(orders);
        OrderInProgress order(plant, appendOrder(plant, TabelaPcp { linha, familia, descricao, plan.day }));
        double weighedKg = 0;
        for (std::size_t q = total * std::size_t(o) / std::size_t(orders);
             q < total * std::size_t(o + 1) / std::size_t(orders); ++q) {
            const ChilledQuarter &quarter = quarters[q];
            const double peso = roundedKg(quarter.peso * (1.0 - random.between(kChillShrinkMin, kChillShrinkMax)));
            append(plant.pesagens,
                PesagemDesossa { order.partFor(quarter.procedencia), quarter.loteEntrada, refs.quarterProducts[kind],
                    quarter.registro, peso, plan.day });
            weighedKg += peso;
        }
        const double yield = random.between(kDeboningYieldMin, kDeboningYieldMax);
        const Id item = makeDeboningOutput(
            plant, random, refs, plan, order.tabela(), CutKind(kind), weighedKg * yield, producedBoxes);
        if (firstItem == 0)
            firstItem = item;
    }
    return firstItem;
}

// Two conservations of one offal item share its kilograms per head.
double offalVariantShare(const DemoPlant &plant, const DayPlan &plan, const Produto &produto)
{
    int variants = 0;
    for (Id p : plan.offalProducts)
        variants += rowOf(plant.produtos, p).corte == produto.corte ? 1 : 0;
    return produto.share / variants;
}

// Offal orders take whole slaughter lots: one tub of raw offal per lot.
void processOffal(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, const DayPlan &plan, int orders,
    const std::vector<Id> &lots, std::vector<Id> &producedBoxes)
{
    for (int o = 0; o < orders; ++o) {
        const QString descricao = QStringLiteral("PROCESSAMENTO DE MIÚDOS %1/%2").arg(o + 1).arg(orders);
        OrderInProgress order(plant,
            appendOrder(plant, TabelaPcp { refs.offalLine, Id(familyFor(CutKind::Offal) + 1), descricao, plan.day }));
        int heads = 0;
        for (std::size_t l = std::size_t(o); l < lots.size(); l += std::size_t(orders)) {
            const LoteAbate &lot = rowOf(plant.lotesAbate, lots[l]);
            const double peso = roundedKg(lot.animais * kOffalTubKgPerHead * random.between(0.95, 1.05));
            const Id tub = append(plant.lotesEntrada,
                LoteEntrada { Especie::Abate, refs.rawOffalProduct, 0, 0, 0, lot.animais, peso, plan.slaughterDay,
                    plan.slaughterDay, refs.sif, lot.destino, 0, 0 });
            append(plant.pesagens,
                PesagemDesossa { order.partFor(lot.procedencia), tub, refs.rawOffalProduct, 0, peso, plan.day });
            heads += lot.animais;
        }
        for (Id p : plan.offalProducts) {
            const double kg = heads * offalVariantShare(plant, plan, rowOf(plant.produtos, p));
            const Id item = planItem(plant, random, refs, plan, order.tabela(), p);
            packBoxes(plant, random, refs, plan, item, kg * random.between(0.9, 1.1),
                { kOffalBoxMinKg, kOffalBoxMaxKg }, producedBoxes);
        }
    }
}

} // namespace

void produce(
    DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, SlaughterDay &chamber, std::vector<Id> &producedBoxes)
{
    const DayPlan plan = planDay(plant, random, refs, chamber.day);
    const Reception reception = receiveHindquarters(plant, random, refs, plan.day, chamber.quarters[0]);
    const int orders = random.between(10, 40);
    const int offalOrders = 1 + orders / 12;
    const int deboningOrders = orders - offalOrders;
    Id firstHindItem = 0;
    for (std::size_t kind = 0; kind < chamber.quarters.size(); ++kind) {
        const Id first = deboneQuarters(
            plant, random, refs, plan, kind, ordersOfKind(deboningOrders, kind), chamber.quarters[kind], producedBoxes);
        if (kind == 0)
            firstHindItem = first;
    }
    processOffal(plant, random, refs, plan, offalOrders, chamber.lots, producedBoxes);
    if (reception.recepcao != 0 && firstHindItem != 0)
        receiveBoxes(plant, random, reception, firstHindItem, plan.day);
    returnBoxes(plant, random, producedBoxes);
}

} // namespace demodata

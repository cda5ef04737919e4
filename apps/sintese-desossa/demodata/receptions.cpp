/*
 * Adds a day's arrivals and returns to the plant: receiveHindquarters may open a reception and
 * push received hindquarters into the chamber, receiveBoxes adds boxes under that same reception
 * to a planned item's order, and returnBoxes re-enters some produced boxes. Each item row's weight
 * is filled in only after its lots are made.
 */
#include "receptions.h"

#include <algorithm>
#include <cmath>

namespace demodata {

namespace {

constexpr double kReceptionChance = 0.6;
constexpr double kPartnerSenderChance = 0.7;
// diaAbate is set this many days before the reception day.
constexpr int kDaysInTransit = 2;
constexpr double kMeanHindquarterKg = 63.6;
constexpr double kBoxMinKg = 18.0;
constexpr double kBoxMaxKg = 30.0;

Reception openReception(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int day)
{
    Reception r;
    r.sif = random.chance(kPartnerSenderChance) ? refs.partnerSif : QString::fromUtf16(kOutsideSif);
    r.destino = refs.slaughterClasses[random.weighted(refs.slaughterClassWeights)];
    r.diaAbate = day - kDaysInTransit;
    // The count is taken before this reception is appended: the first reception gets 350001, the
    // second 350008.
    r.recepcao = append(
        plant.recepcoes, RecepcaoProduto { refs.company, r.destino, int(plant.recepcoes.size()) * 7 + 350001, day });
    r.rastreado = append(plant.rastreados, RecepcaoItemRastreado { r.recepcao, r.sif, r.diaAbate });
    return r;
}

} // namespace

Reception receiveHindquarters(
    DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int day, std::vector<ChilledQuarter> &hindquarters)
{
    // Roughly 40% of calls return a default Reception with recepcao 0, which produce treats as no
    // reception.
    if (!random.chance(kReceptionChance))
        return {};
    Reception r = openReception(plant, random, refs, day);
    const Id produto = refs.quarterProducts[0];
    const int count = random.between(6, 16);
    const Id item = append(plant.itensRecepcao, ItemRecepcaoProduto { r.recepcao, r.rastreado, produto, count, 0.0 });
    double total = 0;
    for (int q = 0; q < count; ++q) {
        const double peso = roundedKg(random.normal(kMeanHindquarterKg, 4.0));
        const Id lote = append(plant.lotesEntrada,
            LoteEntrada {
                Especie::Recepcao, produto, 0, 0, 0, 1, peso, r.diaAbate, r.diaAbate, r.sif, r.destino, 0, item });
        // Bands alternate 1, 2, 1, ... and no slaughter record is attached (0).
        append(plant.quarteios, Quarteio { lote, 0, produto, 1 + q % 2, peso });
        hindquarters.push_back({ lote, 0, refs.transferOrigin, peso });
        total += peso;
    }
    // The item is still the last row of itensRecepcao, since the loop appends only lots and
    // quarterings; its weight is the rounded sum of the rounded lot weights.
    plant.itensRecepcao.back().peso = roundedKg(total);
    return r;
}

void receiveBoxes(DemoPlant &plant, DemoRandom &random, const Reception &reception, Id item, int day)
{
    const ItemTabelaPcp &planned = rowOf(plant.itens, item);
    const Produto &produto = rowOf(plant.produtos, planned.produto);
    const Id linha = orderOf(plant, planned.tabela).linha;
    const int count = random.between(2, 5);
    const Id received = append(plant.itensRecepcao,
        ItemRecepcaoProduto { reception.recepcao, reception.rastreado, planned.produto, count, 0.0 });
    double total = 0;
    for (int b = 0; b < count; ++b) {
        const double peso = roundedKg(random.between(kBoxMinKg, kBoxMaxKg));
        const int pieces = std::max(1, static_cast<int>(std::lround(peso / produto.pecaKg)));
        append(plant.lotesEntrada,
            LoteEntrada { Especie::Recepcao, planned.produto, linha, planned.tabela, item, pieces, peso, day,
                reception.diaAbate, reception.sif, reception.destino, 0, received });
        total += peso;
    }
    plant.itensRecepcao.back().peso = roundedKg(total);
}

void returnBoxes(DemoPlant &plant, DemoRandom &random, const std::vector<Id> &producedBoxes)
{
    if (producedBoxes.empty())
        return;
    const int count = random.between(0, 2);
    for (int r = 0; r < count; ++r) {
        // Nothing removes a drawn box, so one box can be returned twice in a day.
        const Id box = random.element(producedBoxes);
        // A copy of the box row: the return keeps its product, weight and dates, and only its kind
        // and its link back change.
        LoteEntrada back = rowOf(plant.lotesEntrada, box);
        back.especie = Especie::Devolucao;
        back.devolucao = box;
        append(plant.lotesEntrada, std::move(back));
    }
}

} // namespace demodata

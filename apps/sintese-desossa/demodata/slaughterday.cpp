/*
 * Simulates a slaughter day: animals are grouped into lots from random farms, each animal gets a
 * slaughter record with a clamped carcass weight and possibly downgraded side classes, and each of
 * its two sides is split into one labelled quarter per kind, filling the chamber lists of
 * SlaughterDay.
 */
#include "slaughterday.h"

#include <algorithm>

namespace demodata {

namespace {

constexpr double kMeanCarcassKg = 265.0;
constexpr double kCarcassDeviationKg = 28.0;
constexpr double kSideDowngradeChance = 0.03;
constexpr double kCarcassDowngradeChance = 0.01;

struct FinalClasses {
    Id sideA = 0, sideB = 0;
};

// Inspection sometimes sends one side, or the whole carcass, of an animal
// slaughtered for an export class to the internal market.
FinalClasses downgrade(DemoRandom &random, const PlantRefs &refs, Id lotClass)
{
    // Domestic lots get no final classes: both sides stay 0.
    if (lotClass == refs.domesticClass)
        return {};
    const double draw = random.unit();
    // One draw covers both cases: below 0.03 one side, chosen evenly, goes domestic; from 0.03 to
    // 0.04 both sides do; otherwise neither.
    if (draw < kSideDowngradeChance)
        return random.chance(0.5) ? FinalClasses { refs.domesticClass, lotClass }
                                  : FinalClasses { lotClass, refs.domesticClass };
    if (draw < kSideDowngradeChance + kCarcassDowngradeChance)
        return { refs.domesticClass, refs.domesticClass };
    return {};
}

void quarterSide(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, SlaughterDay &out, Id registro,
    Id procedencia, int banda, double sideKg)
{
    const std::span<const CutRow> raws = rawMaterials();
    for (std::size_t kind = 0; kind < out.quarters.size(); ++kind) {
        // With the ±3% noise, the quarters of a side need not add up to its weight.
        const double peso = roundedKg(sideKg * raws[kind].share * random.between(0.97, 1.03));
        const Id produto = refs.quarterProducts[kind];
        const Id lote = append(plant.lotesEntrada,
            LoteEntrada { Especie::Abate, produto, 0, 0, 0, 1, peso, out.day, out.day, refs.sif, 0, 0, 0 });
        append(plant.quarteios, Quarteio { lote, registro, produto, banda, peso });
        out.quarters[kind].push_back({ lote, registro, procedencia, peso });
    }
}

void slaughterAnimal(
    DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, SlaughterDay &out, Id lot, int sequence)
{
    const LoteAbate &lote = rowOf(plant.lotesAbate, lot);
    const double carcass = std::clamp(random.normal(kMeanCarcassKg, kCarcassDeviationKg), 170.0, 380.0);
    const FinalClasses finals = downgrade(random, refs, lote.destino);
    const Id registro = append(
        plant.registros, RegistroAbate { lot, sequence, out.day, roundedKg(carcass), finals.sideA, finals.sideB });
    // A 265 kg carcass gives side A between 129.85 and 135.15 kg; side B takes the rest, so the
    // two sides always sum to the carcass.
    const double sideA = carcass * random.between(0.49, 0.51);
    quarterSide(plant, random, refs, out, registro, lote.procedencia, 1, sideA);
    quarterSide(plant, random, refs, out, registro, lote.procedencia, 2, carcass - sideA);
}

} // namespace

SlaughterDay slaughter(DemoPlant &plant, DemoRandom &random, const PlantRefs &refs, int day, int heads)
{
    SlaughterDay out;
    out.day = day;
    for (auto &kind : out.quarters)
        kind.reserve(std::size_t(heads) * 2 + 32);
    int sequence = 0;
    while (sequence < heads) {
        // The last lot takes whatever heads are left, so it can be smaller than 18; sequence
        // numbers run from 1 across all lots of the day.
        const int animals = std::min(heads - sequence, random.between(18, 40));
        const Id farm = random.element(refs.farms);
        const Id slaughterClass = refs.slaughterClasses[random.weighted(refs.slaughterClassWeights)];
        // Lot numbers count every lot already in the plant, so they continue across days; the
        // first lot ever gets 1.
        const Id lot = append(plant.lotesAbate,
            LoteAbate { refs.company, int(plant.lotesAbate.size()) + 1, day, farm, slaughterClass, animals });
        out.lots.push_back(lot);
        for (int a = 0; a < animals; ++a)
            slaughterAnimal(plant, random, refs, out, lot, ++sequence);
    }
    return out;
}

} // namespace demodata

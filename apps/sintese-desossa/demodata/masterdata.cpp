/*
 * Fills a DemoPlant with the fixed catalogue and gathers in a PlantRefs the ids that later demo
 * data points to. Each step appends to plant tables whose ids are 1-based positions, so the call
 * order in addMasterData fixes every id. Product ids, for instance, run through deboning cuts,
 * then offal, then raw materials. Catalogue rows refer to each other by 0-based index, which
 * becomes an id by adding one.
 */
#include "masterdata.h"

#include "bmplogo.h"

namespace demodata {

namespace {

// A nullptr catalogue string, used for absent values such as a line's SIF, becomes a null QString.
QString text(const char16_t *value)
{
    return value ? QString::fromUtf16(value) : QString();
}

void addCompanies(DemoPlant &plant, const QString &user)
{
    // Each company gets one user row and one parameter flag, in company order, so
    // desclassificaBanda[i] belongs to company id i + 1.
    for (const CompanyRow &c : companies()) {
        const Id id = append(plant.empresas,
            Empresa { text(c.name), text(c.cnpj), text(c.sif), text(c.city), text(c.uf),
                c.hasLogo ? makeLogoBitmap() : QByteArray() });
        plant.usuarios.push_back({ user, id });
        plant.desclassificaBanda.push_back(c.downgradesBySide);
    }
}

void addLines(DemoPlant &plant, PlantRefs &refs)
{
    for (const LineRow &l : lines()) {
        const Id id = append(plant.linhas,
            LinhaProducao {
                Id(l.company + 1), text(l.description), l.processType, l.active, text(l.sif), text(l.site) });
        // Only the first company's active lines are kept. With the shipped rows, DESOSSA 1 and
        // DESOSSA 2 (ids 1 and 2) fill deboningLines and MIÚDOS (id 3) becomes offalLine. Any type
        // but 'M' counts as deboning, and a third such line would replace the second.
        if (l.company != 0 || !l.active)
            continue;
        if (l.processType == 'M')
            refs.offalLine = id;
        else if (refs.deboningLines[0] == 0)
            refs.deboningLines[0] = id;
        else
            refs.deboningLines[1] = id;
    }
}

void addFamiliesAndGroups(DemoPlant &plant)
{
    for (const FamilyRow &f : families())
        append(plant.familias, Familia { text(f.name), f.traceabilityReference });
    for (const GroupRow &g : groups())
        append(plant.grupos, Grupo { Id(g.family + 1), text(g.name) });
    for (const ConservationRow &c : conservations())
        plant.conservacoes.push_back(text(c.name));
}

Id addProduct(DemoPlant &plant, int code, std::span<const CutRow> cuts, int cut, int conservation)
{
    // corte is the cut's row in the span it came from, and the description ends with the
    // conservation abbreviation, e.g. "PICANHA RESF.".
    const CutRow &row = cuts[std::size_t(cut)];
    const ConservationRow &c = conservations()[std::size_t(conservation)];
    return append(plant.produtos,
        Produto { QString::number(code), text(row.name) + QLatin1Char(' ') + text(c.abbreviation), Id(row.group + 1),
            Id(conservation + 1), row.kind, cut, row.share, row.pieceKg });
}

// Every cut in each conservation it is sold in, numbered from firstCode.
std::vector<Id> addProducts(DemoPlant &plant, std::span<const CutRow> cuts, int firstCode)
{
    std::vector<Id> ids;
    int code = firstCode;
    // Codes run on across cuts. The 27 deboning cuts in 3 conservations give codes 1001 to 1081,
    // and the 17 offal items in 2 conservations give 2001 to 2034.
    for (int cut = 0; cut < int(cuts.size()); ++cut) {
        for (int c = 0; c < conservationsFor(cuts[std::size_t(cut)].kind); ++c)
            ids.push_back(addProduct(plant, code++, cuts, cut, c));
    }
    return ids;
}

void addRawMaterials(DemoPlant &plant, PlantRefs &refs)
{
    const std::span<const CutRow> raws = rawMaterials();
    for (int raw = 0; raw < int(raws.size()); ++raw) {
        // Raw materials take only the first conservation. quarterProducts is indexed by the
        // CutKind value, so each raw row must be a quarter kind or Offal.
        const Id id = addProduct(plant, 9001 + raw, raws, raw, 0);
        const CutKind kind = raws[std::size_t(raw)].kind;
        if (kind == CutKind::Offal)
            refs.rawOffalProduct = id;
        else
            refs.quarterProducts[std::size_t(kind)] = id;
    }
}

void addDestinations(DemoPlant &plant, PlantRefs &refs)
{
    for (const DestinationRow &d : destinations()) {
        const Id id = append(plant.destinos,
            DestinoAbate { text(d.sigla), text(d.description), d.kind, d.active, d.classifiedAtSlaughter,
                text(d.traceabilityClass) });
        // Rows without a positive weight, such as the inactive RUS, are still written but left out
        // of the refs lists. A row that is not 'D' counts as a slaughter class, and the class not
        // classified at slaughter (AMI here) becomes domesticClass.
        if (d.weight <= 0)
            continue;
        if (d.kind == 'D') {
            refs.markets.push_back(id);
            refs.marketWeights.push_back(d.weight);
        } else {
            refs.slaughterClasses.push_back(id);
            refs.slaughterClassWeights.push_back(d.weight);
            if (!d.classifiedAtSlaughter)
                refs.domesticClass = id;
        }
    }
}

void addOrigins(DemoPlant &plant, PlantRefs &refs)
{
    for (const OriginRow &o : farms())
        refs.farms.push_back(append(plant.procedencias, Procedencia { text(o.description), text(o.uf) }));
    // It is appended after the 16 farms, so it gets id 17.
    refs.transferOrigin = append(plant.procedencias, Procedencia { text(kTransferOrigin), QString() });
}

} // namespace

PlantRefs addMasterData(DemoPlant &plant, const QString &user)
{
    PlantRefs refs;
    addCompanies(plant, user);
    refs.company = 1;
    // The catalogue must hold at least two companies: the first slaughters, and the second
    // supplies the partner SIF.
    refs.sif = plant.empresas[0].sif;
    refs.partnerSif = plant.empresas[1].sif;
    addLines(plant, refs);
    addFamiliesAndGroups(plant);
    refs.deboningProducts = addProducts(plant, deboningCuts(), 1001);
    refs.offalProducts = addProducts(plant, offalCuts(), 2001);
    addRawMaterials(plant, refs);
    addDestinations(plant, refs);
    addOrigins(plant, refs);
    return refs;
}

} // namespace demodata

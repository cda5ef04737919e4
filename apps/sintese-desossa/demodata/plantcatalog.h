#pragma once

#include <span>

namespace demodata {

// What a product is cut from, which decides the production orders that make it.
enum class CutKind { Hindquarter, Plate, Forequarter, Trimming, Offal };

struct FamilyRow {
    const char16_t *name;
    int traceabilityReference; // 0: none
};

struct GroupRow {
    const char16_t *name;
    int family; // index into families()
};

// A cut, offal item or raw material of the plant. For deboning cuts share is
// the cut's part of the boxed meat of its quarter (relative weights); for
// offal the kilograms one animal gives; for quarters their part of the carcass.
struct CutRow {
    const char16_t *name;
    CutKind kind;
    int group; // index into groups()
    double share;
    double pieceKg; // average weight of one piece
};

struct ConservationRow {
    const char16_t *name;
    const char16_t *abbreviation; // as product descriptions carry it
};

struct DestinationRow {
    const char16_t *sigla;
    const char16_t *description;
    char kind; // 'D' market of a sales order, 'A' slaughter class
    bool active;
    bool classifiedAtSlaughter;
    const char16_t *traceabilityClass; // nullptr: none
    double weight; // how often sales orders (markets) or lots (classes) get it
};

struct OriginRow {
    const char16_t *description;
    const char16_t *uf;
};

struct CompanyRow {
    const char16_t *name;
    const char16_t *cnpj;
    const char16_t *sif;
    const char16_t *city;
    const char16_t *uf;
    bool hasLogo;
    bool downgradesBySide; // a carcass side can leave its slaughter class on its own
};

struct LineRow {
    int company; // index into companies()
    const char16_t *description;
    char processType; // 'D' deboning, 'M' offal
    bool active;
    const char16_t *sif; // nullptr: the company's
    const char16_t *site; // nullptr: none
};

std::span<const FamilyRow> families();
std::span<const GroupRow> groups();
std::span<const CutRow> deboningCuts();
std::span<const CutRow> offalCuts();
std::span<const CutRow> rawMaterials();
std::span<const ConservationRow> conservations();
std::span<const DestinationRow> destinations();
std::span<const OriginRow> farms();
std::span<const CompanyRow> companies();
std::span<const LineRow> lines();

// Conservations a product kind comes in (the first n of conservations()).
int conservationsFor(CutKind kind);

// The family whose production orders work a kind of raw material.
int familyFor(CutKind kind);

// Sender of transferred raw material, outside the demo companies.
inline constexpr const char16_t *kOutsideSif = u"1899";
inline constexpr const char16_t *kTransferOrigin = u"TRANSFERÊNCIA ENTRE UNIDADES";

} // namespace demodata

/*
 * Holds the demo plant's catalogue as constant tables and hands each one out as a span, together
 * with two small mappings from a cut kind to its conservations and its family. Rows point into
 * other tables by 0-based index: a group's family, a cut's group, a line's company. Row order
 * matters, because addMasterData turns positions into ids, so reordering a table renumbers its ids
 * and shifts every index that refers to it. Strings are null-terminated UTF-16, with nullptr for
 * an absent value.
 */
#include "plantcatalog.h"

namespace demodata {

namespace {

using enum CutKind;

// clang-format off
constexpr FamilyRow kFamilies[] = {
    // name                   traceability reference
    {u"TRASEIRO",             1},
    {u"PONTA DE AGULHA",      2},
    {u"DIANTEIRO",            3},
    {u"MIÚDOS",               0},
    {u"APARAS E RETALHOS",    9},
    {u"CARCAÇAS E QUARTOS",   0},
};
// clang-format on

// clang-format off
constexpr GroupRow kGroups[] = {
    // name                          family
    {u"CORTES NOBRES DO TRASEIRO",   0},
    {u"CORTES DO TRASEIRO",          0},
    {u"CORTES DA PONTA DE AGULHA",   1},
    {u"CORTES DO DIANTEIRO",         2},
    {u"MIÚDOS VERMELHOS",            3},
    {u"MIÚDOS BRANCOS",              3},
    {u"APARAS",                      4},
    {u"QUARTOS",                     5},
};
// clang-format on

// Official Brazilian names of the cuts; share is relative within a quarter.
// clang-format off
constexpr CutRow kDeboningCuts[] = {
    // name                       kind          group  share  piece kg
    {u"PICANHA",                  Hindquarter,  0,      3.5,   1.3},
    {u"FILÉ MIGNON",              Hindquarter,  0,      4.5,   2.0},
    {u"CONTRAFILÉ",               Hindquarter,  0,     12.0,   5.0},
    {u"ALCATRA",                  Hindquarter,  0,      7.0,   4.0},
    {u"MAMINHA",                  Hindquarter,  0,      2.5,   1.2},
    {u"CAPA DE FILÉ",             Hindquarter,  1,      3.0,   2.0},
    {u"COXÃO MOLE",               Hindquarter,  1,     14.0,   9.0},
    {u"COXÃO DURO",               Hindquarter,  1,     10.0,   7.0},
    {u"PATINHO",                  Hindquarter,  1,     10.0,   5.5},
    {u"LAGARTO",                  Hindquarter,  1,      5.0,   2.5},
    {u"MÚSCULO TRASEIRO",         Hindquarter,  1,      6.0,   3.5},
    {u"COSTELA",                  Plate,        2,     40.0,   6.0},
    {u"COSTELA JANELA",           Plate,        2,     15.0,   5.0},
    {u"FRALDINHA",                Plate,        2,     12.0,   1.1},
    {u"MATAMBRE",                 Plate,        2,     13.0,   2.5},
    {u"VAZIO",                    Plate,        2,     15.0,   2.0},
    {u"ACÉM",                     Forequarter,  3,     25.0,   6.0},
    {u"PALETA",                   Forequarter,  3,     18.0,   7.0},
    {u"MIOLO DA PALETA",          Forequarter,  3,      6.0,   3.0},
    {u"PEITO",                    Forequarter,  3,     14.0,   5.0},
    {u"CUPIM",                    Forequarter,  3,      4.0,   2.5},
    {u"MÚSCULO DIANTEIRO",        Forequarter,  3,      8.0,   3.5},
    {u"PESCOÇO",                  Forequarter,  3,     12.0,   6.0},
    {u"COSTELA DO DIANTEIRO",     Forequarter,  3,     10.0,   6.0},
    {u"CARNE INDUSTRIAL 90 VL",   Trimming,     6,      5.0,  25.0},
    {u"RETALHO BOVINO",           Trimming,     6,      4.0,  25.0},
    {u"APARA DE GORDURA",         Trimming,     6,      2.0,  25.0},
};
// clang-format on

// share: kilograms per animal.
// clang-format off
constexpr CutRow kOffalCuts[] = {
    // name                  kind   group  kg/head  piece kg
    {u"FÍGADO",              Offal, 4,     5.00,    5.00},
    {u"CORAÇÃO",             Offal, 4,     1.60,    1.60},
    {u"LÍNGUA",              Offal, 4,     1.30,    1.30},
    {u"RABADA",              Offal, 4,     1.00,    1.00},
    {u"RIM",                 Offal, 4,     0.90,    0.45},
    {u"MIOLO",               Offal, 4,     0.35,    0.35},
    {u"CARNE DE CABEÇA",     Offal, 4,     2.00,    2.00},
    {u"DIAFRAGMA",           Offal, 4,     1.20,    0.60},
    {u"LÁBIO",               Offal, 4,     0.40,    0.20},
    {u"PULMÃO",              Offal, 4,     3.00,    3.00},
    {u"BAÇO",                Offal, 4,     0.90,    0.90},
    {u"BUCHO",               Offal, 5,     5.50,    5.50},
    {u"OMASO",               Offal, 5,     2.00,    2.00},
    {u"TENDÃO",              Offal, 5,     0.80,    0.20},
    {u"MOCOTÓ",              Offal, 5,     2.50,    0.60},
    {u"VERGALHO",            Offal, 5,     0.25,    0.25},
    {u"TRAQUEIA",            Offal, 5,     0.60,    0.60},
};
// clang-format on

// share: part of the carcass (both sides); the offal tub holds one lot's offal.
// clang-format off
constexpr CutRow kRawMaterials[] = {
    // name                  kind          group  share  piece kg
    {u"QUARTO TRASEIRO",     Hindquarter,  7,     0.48,  63.6},
    {u"PONTA DE AGULHA",     Plate,        7,     0.14,  18.6},
    {u"QUARTO DIANTEIRO",    Forequarter,  7,     0.38,  50.4},
    {u"MIÚDOS IN NATURA",    Offal,        4,     0.00,  29.0},
};
// clang-format on

// clang-format off
constexpr ConservationRow kConservations[] = {
    {u"RESFRIADO", u"RESF."},
    {u"CONGELADO", u"CONG."},
    {u"MATURADO",  u"MAT."},
};
// clang-format on

// clang-format off
constexpr DestinationRow kDestinations[] = {
    // sigla  description                          kind  active classified class            weight
    {u"MI",  u"MERCADO INTERNO",                   'D',  true,  false, nullptr,           20},
    {u"CHN", u"CHINA",                             'D',  true,  false, nullptr,           30},
    {u"EUA", u"ESTADOS UNIDOS",                    'D',  true,  false, nullptr,           10},
    {u"UE",  u"UNIÃO EUROPEIA",                    'D',  true,  false, nullptr,           10},
    {u"HKG", u"HONG KONG",                         'D',  true,  false, nullptr,           10},
    {u"CHL", u"CHILE",                             'D',  true,  false, nullptr,            8},
    {u"EGI", u"EGITO",                             'D',  true,  false, nullptr,            5},
    {u"ARS", u"ARÁBIA SAUDITA",                    'D',  true,  false, nullptr,            4},
    {u"ISR", u"ISRAEL",                            'D',  true,  false, nullptr,            3},
    {u"RUS", u"RÚSSIA",                            'D',  false, false, nullptr,            0},
    {u"AMI", u"ABATE MERCADO INTERNO",             'A',  true,  false, u"NÃO RASTREADO",  40},
    {u"AGE", u"ABATE LISTA GERAL",                 'A',  true,  true,  u"LISTA GERAL",    25},
    {u"ACH", u"ABATE HABILITADO CHINA",            'A',  true,  true,  u"CHINA",          20},
    {u"AUE", u"ABATE HABILITADO UNIÃO EUROPEIA",   'A',  true,  true,  u"RASTREADO UE",   10},
    {u"AHI", u"ABATE COTA HILTON",                 'A',  true,  true,  u"COTA HILTON",     5},
};
// clang-format on

// clang-format off
constexpr OriginRow kFarms[] = {
    {u"FAZENDA BOA VISTA - ÁGUA BOA",            u"MT"},
    {u"FAZENDA SÃO JOÃO - BARRA DO GARÇAS",      u"MT"},
    {u"FAZENDA SANTA RITA - NOVA XAVANTINA",     u"MT"},
    {u"FAZENDA ESPERANÇA - CANARANA",            u"MT"},
    {u"FAZENDA TRÊS IRMÃOS - QUERÊNCIA",         u"MT"},
    {u"FAZENDA RIO VERDE - RIO VERDE",           u"GO"},
    {u"FAZENDA PARAÍSO - JATAÍ",                 u"GO"},
    {u"FAZENDA SANTA LUZIA - MINEIROS",          u"GO"},
    {u"FAZENDA BELA VISTA - ARAGARÇAS",          u"GO"},
    {u"FAZENDA ÁGUA LIMPA - COXIM",              u"MS"},
    {u"FAZENDA SÃO FRANCISCO - RIBAS DO RIO PARDO", u"MS"},
    {u"FAZENDA MODELO - CONFRESA",               u"MT"},
    {u"FAZENDA RECANTO - PARAGOMINAS",           u"PA"},
    {u"FAZENDA PRIMAVERA - ARAGUAÍNA",           u"TO"},
    {u"FAZENDA SERRA DOURADA - GOIÁS",           u"GO"},
    {u"FAZENDA LAGOA AZUL - COCALINHO",          u"MT"},
};
// clang-format on

// clang-format off
constexpr CompanyRow kCompanies[] = {
    // name                                    CNPJ               SIF      city                UF     logo   by side
    {u"FRIGORÍFICO VALE DO ARAGUAIA S.A.",     u"11222333000181", u"4507", u"BARRA DO GARÇAS", u"MT", true,  true},
    {u"FRIGORÍFICO SERRA AZUL LTDA",           u"44555666000172", u"3312", u"CAMPO GRANDE",    u"MS", false, false},
};
// clang-format on

// clang-format off
constexpr LineRow kLines[] = {
    // company  description               process active  SIF      site
    {0,         u"DESOSSA 1",             'D',    true,   u"4507", u"BARRA DO GARÇAS-MT"},
    {0,         u"DESOSSA 2",             'D',    true,   nullptr, nullptr},
    {0,         u"MIÚDOS",                'M',    true,   nullptr, u"SALA DE MIÚDOS"},
    {0,         u"DESOSSA 3 (DESATIVADA)", 'D',   false,  nullptr, nullptr},
    {1,         u"DESOSSA",               'D',    true,   u"3312", u"CAMPO GRANDE-MS"},
    {1,         u"MIÚDOS",                'M',    true,   nullptr, nullptr},
};
// clang-format on

} // namespace

// There are six families, and groups refer to them by index, so TRASEIRO becomes family id 1. A
// traceability reference of 0, as for MIÚDOS and CARCAÇAS E QUARTOS, is written as NULL.
std::span<const FamilyRow> families()
{
    return kFamilies;
}
// There are eight groups: 0 to 3 hold deboning cuts, 4 and 5 red and white offal, 6 trimmings and
// 7 the quarters, matching the group indices used in the cut tables.
std::span<const GroupRow> groups()
{
    return kGroups;
}
// Shares are relative within a quarter and need not sum to 100. The eleven hindquarter rows total
// 77.5, so PICANHA's 3.5 is about 4.5% of that quarter's boxed meat; plate rows total 95 and
// forequarter rows 97. Trimming rows sit in group 6 and, like the quarter cuts, come in all three
// conservations.
std::span<const CutRow> deboningCuts()
{
    return kDeboningCuts;
}
// Shares here are kilograms per head, 29.3 kg in all over the 17 items. The first 11 items are in
// group 4 and the last 6 in group 5, and each comes in two conservations.
std::span<const CutRow> offalCuts()
{
    return kOffalCuts;
}
// The three quarter shares add to 1.00 of a carcass, and their piece weights add to 132.6 kg.
// addRawMaterials files each row under its kind, so a second row of the same kind would replace
// the first in the refs. The single Offal row is the tub of one lot's raw offal.
std::span<const CutRow> rawMaterials()
{
    return kRawMaterials;
}
// Order matters here: conservationsFor takes the first n rows, so offal comes only as RESFRIADO or
// CONGELADO, and raw materials use row 0. The abbreviation ends each product description.
std::span<const ConservationRow> conservations()
{
    return kConservations;
}
// Market weights (the 'D' rows) add to 100, and so do slaughter-class weights (the 'A' rows), so
// each weight reads as a percentage, e.g. CHN has 30 of every 100 market weight. RUS is inactive
// with weight 0. AMI is the only class not classified at slaughter, and markets carry no
// traceability class.
std::span<const DestinationRow> destinations()
{
    return kDestinations;
}
// Sixteen farms give ids 1 to 16, and the transfer origin is added after them.
std::span<const OriginRow> farms()
{
    return kFarms;
}
// Row 0 is the slaughtering company, with a logo and downgrades by side; row 1 is the partner.
// addMasterData reads both rows, so at least two are needed.
std::span<const CompanyRow> companies()
{
    return kCompanies;
}
// Company 0 has two active deboning lines, one offal line and one inactive line, and only its
// active lines become refs. DESOSSA 1 and company 1's DESOSSA set a SIF equal to their company's,
// while the rest leave it null.
std::span<const LineRow> lines()
{
    return kLines;
}

// Offal comes in the first two conservations; every other kind, trimmings included, comes in all
// three.
int conservationsFor(CutKind kind)
{
    switch (kind) {
    case Offal:
        return 2;
    default:
        return 3;
    }
}

// The result is an index into families(). Each quarter maps to its own family (TRASEIRO, PONTA DE
// AGULHA, DIANTEIRO), while Trimming and Offal both fall to 3, MIÚDOS.
int familyFor(CutKind kind)
{
    switch (kind) {
    case Hindquarter:
        return 0;
    case Plate:
        return 1;
    case Forequarter:
        return 2;
    default:
        return 3;
    }
}

} // namespace demodata

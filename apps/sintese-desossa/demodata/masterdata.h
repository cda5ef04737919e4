#pragma once

#include "plantmodel.h"

#include <QString>

#include <array>
#include <vector>

namespace demodata {

// The ids of the master data that the daily work refers to.
struct PlantRefs {
    Id company = 0; // the slaughtering company
    QString sif;
    QString partnerSif; // the other demo company, which transfers quarters
    std::array<Id, 2> deboningLines {};
    Id offalLine = 0;
    std::vector<Id> deboningProducts;
    std::vector<Id> offalProducts;
    std::array<Id, 3> quarterProducts {}; // hindquarter, plate, forequarter
    Id rawOffalProduct = 0;
    std::vector<Id> markets;
    std::vector<double> marketWeights;
    std::vector<Id> slaughterClasses;
    std::vector<double> slaughterClassWeights;
    Id domesticClass = 0;
    std::vector<Id> farms;
    Id transferOrigin = 0;
};

// Companies, users, lines, product catalogue, destinations and origins.
PlantRefs addMasterData(DemoPlant &plant, const QString &user);

} // namespace demodata

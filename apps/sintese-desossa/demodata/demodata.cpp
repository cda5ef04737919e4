/*
 * Checks the demo options, then builds the whole plant in memory, master data first and then one
 * slaughter and one production step per day, and only then writes it to the sink, returning the
 * per-table row counts.
 */
#include "demodata.h"

#include "masterdata.h"
#include "plantwriter.h"
#include "productionday.h"

#include <stdexcept>

namespace demodata {

namespace {

// Beyond this a "demo" database stops being one: years of daily production
// of the largest Brazilian plants.
constexpr int kMaxDays = 3660;
constexpr int kMaxHeadPerDay = 10000;

void checkOptions(const DemoOptions &options)
{
    if (options.days < 1 || options.days > kMaxDays)
        throw std::invalid_argument("demo data: days must be between 1 and " + std::to_string(kMaxDays) + ", not "
            + std::to_string(options.days));
    if (options.headPerDay < 1 || options.headPerDay > kMaxHeadPerDay)
        throw std::invalid_argument("demo data: head per day must be between 1 and " + std::to_string(kMaxHeadPerDay)
            + ", not " + std::to_string(options.headPerDay));
    if (!options.start.isValid())
        throw std::invalid_argument("demo data: the first slaughter day is missing or not a valid date");
    // A user of only spaces is refused here because it is trimmed and upper-cased before use.
    if (options.user.trimmed().isEmpty())
        throw std::invalid_argument("demo data: the database user who may see the demo companies is missing");
}

} // namespace

qsizetype DemoSummary::totalRows() const
{
    qsizetype total = 0;
    for (const TableCount &t : tables)
        total += t.rows;
    return total;
}

DemoSummary generateDemoData(const DemoOptions &options, DemoSink &sink)
{
    checkOptions(options);
    // All draws come from this one seeded generator in a fixed order, so the same options give the
    // same rows; reordering the calls below changes them.
    DemoRandom random(options.seed);
    DemoPlant plant;
    // Oracle's USER is upper case, and EMPRESAS_PERMITIDAS compares with it.
    const PlantRefs refs = addMasterData(plant, options.user.trimmed().toUpper());
    // One list shared by every day's produce call.
    std::vector<Id> producedBoxes;
    for (int day = 0; day < options.days; ++day) {
        SlaughterDay chamber = slaughter(plant, random, refs, day, options.headPerDay);
        produce(plant, random, refs, chamber, producedBoxes);
    }
    return writePlant(plant, options.start, options.days, sink);
}

} // namespace demodata

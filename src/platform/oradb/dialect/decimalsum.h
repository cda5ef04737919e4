#pragma once

#include "platform/oradb/dialect/decimalnumber.h"

#include <cstdint>

namespace oradb::dialect {

// The running total of SUM and AVG, exact as DecimalNumber's sums are.
// The values a report adds are weights and quantities with a few decimals:
// those are counted as whole numbers of their smallest place, which costs
// an integer addition, and only the rest go through decimal arithmetic.
class DecimalSum {
public:
    void add(std::int64_t value);
    void add(double value); // ORA-01426 for an infinite or undefined double
    void add(const DecimalNumber &value);
    // A row leaving a moving window: SUM(x) OVER (... ROWS n PRECEDING).
    void subtract(std::int64_t value);
    void subtract(double value);
    void subtract(const DecimalNumber &value);

    DecimalNumber value() const;

private:
    void addScaled(std::int64_t digits, int places);
    void foldCountedIntoRest();

    std::int64_t m_counted = 0; // in units of 10^-m_places
    int m_places = 0;
    DecimalNumber m_rest;
};

} // namespace oradb::dialect

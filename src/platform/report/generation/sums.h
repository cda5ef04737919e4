#pragma once

#include "platform/report/layout.h"
#include "platform/report/pipeline.h"

#include <vector>

namespace report {

// The running totals of one report's sum elements.
class Sums {
public:
    explicit Sums(const ReportLayout &layout);

    // Adds the current row's fields to every total.
    void add(const Pipeline &pipeline);
    // Starts again the totals that reset at a new value of the group.
    void restart(const QString &group);
    double value(const Element &element) const;

private:
    struct Total {
        const Element *element;
        const Sum *sum;
        double value = 0;
    };
    std::vector<Total> m_totals;
};

} // namespace report

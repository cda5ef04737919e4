/*
 * Keeps one running total for each Sum element found in the layout, wherever its band is. add runs
 * once per row, restart clears the totals tied to a group when that group opens, and value reads a
 * total. Totals are matched by element address, so lookups must use elements of the same layout
 * object.
 */
#include "platform/report/generation/sums.h"

#include <algorithm>

namespace report {
namespace {

void collect(const Band &band, std::vector<const Element *> &into)
{
    for (const Element &element : band.elements) {
        if (std::holds_alternative<Sum>(element.content))
            into.push_back(&element);
    }
}

std::vector<const Element *> sumElements(const ReportLayout &layout)
{
    std::vector<const Element *> elements;
    for (const Group &group : layout.groups) {
        collect(group.header, elements);
        collect(group.footer, elements);
    }
    collect(layout.detail, elements);
    // Bands the layout leaves out are skipped; those present are searched like the others.
    for (const std::optional<Band> *band : { &layout.title, &layout.pageHeader, &layout.summary, &layout.pageFooter }) {
        if (*band)
            collect(**band, elements);
    }
    return elements;
}

} // namespace

Sums::Sums(const ReportLayout &layout)
{
    for (const Element *element : sumElements(layout))
        m_totals.push_back({ element, &std::get<Sum>(element->content) });
}

void Sums::add(const Pipeline &pipeline)
{
    for (Total &total : m_totals) {
        const db::Field field = pipeline.field(total.sum->field);
        // NULL fields leave the total unchanged rather than counting as zero.
        if (!field.isNull())
            total.value += field.asFloat();
    }
}

void Sums::restart(const QString &group)
{
    for (Total &total : m_totals) {
        // Only totals whose reset group has this exact name restart; others keep running across
        // groups.
        if (total.sum->resetGroup == group)
            total.value = 0;
    }
}

double Sums::value(const Element &element) const
{
    const auto found
        = std::find_if(m_totals.begin(), m_totals.end(), [&](const Total &total) { return total.element == &element; });
    // An element with no total, such as one from another layout, reads 0.
    return found == m_totals.end() ? 0 : found->value;
}

} // namespace report

/*
 * Looks up named elements in a report layout so that code can change them before printing. bandsOf
 * lists the layout's bands in a fixed order, and searchElement walks their elements depth first,
 * going into each child report's own layout. findElement and elementContent turn a missing name or
 * the wrong kind of content into a ReportError. Only the Label and Image forms of elementContent
 * are instantiated here.
 */
#include "platform/report/layout.h"

#include "platform/report/reporterror.h"

namespace report {
namespace {

std::vector<Band *> bandsOf(ReportLayout &layout)
{
    std::vector<Band *> bands;
    // Missing optional bands are skipped; the detail band and each group's header and footer are
    // always listed.
    const auto add = [&bands](std::optional<Band> &band) {
        if (band)
            bands.push_back(&*band);
    };
    add(layout.title);
    add(layout.pageHeader);
    for (Group &group : layout.groups) {
        bands.push_back(&group.header);
        bands.push_back(&group.footer);
    }
    bands.push_back(&layout.detail);
    add(layout.summary);
    add(layout.pageFooter);
    return bands;
}

Element *searchElement(ReportLayout &layout, const QString &name)
{
    for (Band *band : bandsOf(layout)) {
        for (Element &element : band->elements) {
            if (element.name == name)
                return &element;
            // A name used twice yields the first in band order, and a child report's elements come
            // before the elements that follow its sub-report.
            if (auto *subReport = std::get_if<SubReport>(&element.content)) {
                if (Element *inChild = searchElement(*subReport->child, name))
                    return inChild;
            }
        }
    }
    return nullptr;
}

} // namespace

Element &findElement(ReportLayout &layout, const QString &name)
{
    if (Element *element = searchElement(layout, name))
        return *element;
    throw ReportError(QStringLiteral("O relatório '%1' não tem o elemento '%2'.").arg(layout.name, name));
}

template <typename Content> Content &elementContent(ReportLayout &layout, const QString &name)
{
    if (auto *content = std::get_if<Content>(&findElement(layout, name).content))
        return *content;
    throw ReportError(
        QStringLiteral("O elemento '%1' do relatório '%2' não é do tipo esperado.").arg(name, layout.name));
}

template Label &elementContent<Label>(ReportLayout &, const QString &);
template Image &elementContent<Image>(ReportLayout &, const QString &);

} // namespace report

/*
 * Runs one print of a report. A guard flag refuses re-entry, BeforePrint runs, and then a PageFlow
 * sized by the page footer carries the Generator's pages to the device between its begin and end,
 * counting them through the page callback.
 */
#include "platform/report/report.h"

#include "platform/report/generation/generator.h"
#include "platform/report/reporterror.h"

#include <QScopedValueRollback>

namespace report {

Report::Report(ReportLayout layout, ReportSettings settings)
    : m_layout(std::move(layout))
    , m_settings(std::move(settings))
{
}

void Report::setPipeline(const QString &name, Pipeline &pipeline)
{
    m_pipelines.insert(name, &pipeline);
}

int Report::print(Device &device, const PrintOptions &options)
{
    if (m_printing)
        throw stillGenerating();
    // The rollback clears the flag again even when BeforePrint or the generation throws.
    const QScopedValueRollback<bool> printing(m_printing, true);
    if (beforePrint)
        beforePrint();
    const double footerHeight = m_layout.pageFooter ? m_layout.pageFooter->height : 0;
    PageFlow flow(m_layout.page, footerHeight, device);
    int pages = 0;
    // The count is the last page number reported, and stays 0 when no page reached the device.
    flow.pageDone = [&pages, &options](int pageNumber) {
        pages = pageNumber;
        if (options.pageGenerated)
            options.pageGenerated(pageNumber);
    };
    device.begin(m_settings.documentName);
    Generator(m_layout, m_pipelines, flow, options.printDate).generatePages();
    device.end();
    return pages;
}

} // namespace report

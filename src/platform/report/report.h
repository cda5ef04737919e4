#pragma once

#include "platform/report/layout.h"
#include "platform/report/pipeline.h"
#include "platform/report/producer.h"

#include <QHash>

namespace report {

// A report ready to print: its layout, which the report's own code may
// change before each print (captions, pictures), the pipelines its layouts
// name, and the BeforePrint handler.
class Report : public Producer {
public:
    explicit Report(ReportLayout layout, ReportSettings settings = {});

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    const ReportSettings &settings() const override { return m_settings; }

    // The pipeline that layouts naming it read; it must outlive the prints.
    void setPipeline(const QString &name, Pipeline &pipeline);

    // Runs before every generation of the pages.
    std::function<void()> beforePrint;

    // Runs BeforePrint, generates the pages and hands them to the device.
    // Returns the number of pages. A print asked for while this report is
    // still printing (from the page callback, or from events a viewer lets
    // through meanwhile) raises ReportError: the generation walks the
    // report's pipelines, which one generation at a time can move.
    int print(Device &device, const PrintOptions &options) override;
    using Producer::print;

private:
    ReportLayout m_layout;
    ReportSettings m_settings;
    QHash<QString, Pipeline *> m_pipelines;
    bool m_printing = false;
};

} // namespace report

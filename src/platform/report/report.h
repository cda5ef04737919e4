#pragma once

#include "platform/report/device.h"
#include "platform/report/layout.h"
#include "platform/report/pipeline.h"
#include "platform/report/reportsettings.h"

#include <QDate>
#include <QHash>

#include <functional>

namespace report {

// A report ready to print: its layout, which the report's own code may
// change before each print (captions, pictures), the pipelines its layouts
// name, and the BeforePrint handler.
class Report {
public:
    explicit Report(ReportLayout layout, ReportSettings settings = {});

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    const ReportSettings &settings() const { return m_settings; }

    // The pipeline that layouts naming it read; it must outlive the prints.
    void setPipeline(const QString &name, Pipeline &pipeline);

    // Runs before every generation of the pages.
    std::function<void()> beforePrint;

    struct PrintOptions {
        QDate printDate = QDate::currentDate();
        std::function<void(int pageNumber)> pageGenerated;
    };

    // Runs BeforePrint, generates the pages and hands them to the device.
    // Returns the number of pages.
    int print(Device &device, const PrintOptions &options);
    int print(Device &device) { return print(device, PrintOptions {}); }

private:
    ReportLayout m_layout;
    ReportSettings m_settings;
    QHash<QString, Pipeline *> m_pipelines;
};

} // namespace report

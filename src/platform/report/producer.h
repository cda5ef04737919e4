#pragma once

#include "platform/report/device.h"
#include "platform/report/reportsettings.h"

#include <QDate>

#include <functional>

namespace report {

// What hands pages to a device: a report generating them, or an archive
// giving back pages generated earlier. A viewer shows either.
class Producer {
public:
    virtual ~Producer() = default;

    virtual const ReportSettings &settings() const = 0;

    struct PrintOptions {
        QDate printDate = QDate::currentDate();
        // Called after each page has reached the device.
        std::function<void(int pageNumber)> pageGenerated;
    };

    // Hands every page to the device, between its begin and end. Returns the
    // number of pages.
    virtual int print(Device &device, const PrintOptions &options) = 0;
    int print(Device &device) { return print(device, PrintOptions {}); }
};

} // namespace report

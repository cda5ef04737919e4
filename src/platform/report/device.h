#pragma once

#include "platform/report/pagemodel.h"

namespace report {

// Where generated pages go. A generation calls begin once, page for every
// page in order, then end; a device that fails raises an exception and the
// generation stops there.
class Device {
public:
    virtual ~Device() = default;

    virtual void begin(const QString &documentName) { static_cast<void>(documentName); }
    virtual void page(const Page &page) = 0;
    virtual void end() { }
};

} // namespace report

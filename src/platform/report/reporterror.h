#pragma once

#include <QString>

#include <stdexcept>

namespace report {

// A failure of the report engine or of a device, with a message for the
// user in Portuguese.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace report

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

// A print asked for while the same report, or the same viewer, is still
// generating its pages.
inline ReportError stillGenerating()
{
    return ReportError(QStringLiteral("O relatório já está sendo gerado. Aguarde o fim da geração e tente novamente."));
}

} // namespace report

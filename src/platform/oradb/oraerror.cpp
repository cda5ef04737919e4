/*
 * Formats the what() text of OraError and keeps the numeric code beside it.
 */
#include "platform/oradb/oraerror.h"

namespace oradb {
namespace {

std::string describe(int code, const QString &message)
{
    // Width five, base ten, zero fill: code 1 reads ORA-00001, while 30625 stays ORA-30625.
    return QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(message).toStdString();
}

} // namespace

OraError::OraError(int code, const QString &message)
    : std::runtime_error(describe(code, message))
    , m_code(code)
{
}

} // namespace oradb

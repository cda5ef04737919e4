/*
 * Builds each InOutError's message from the errno value, putting the number before the generic
 * category's text for it, and keeps the number for errorCode().
 */
#include "platform/sys/inouterror.h"

#include <string>
#include <system_error>

namespace sys {
namespace {

std::string describe(int errorCode)
{
    return "Erro de E/S " + std::to_string(errorCode) + ": " + std::generic_category().message(errorCode);
}

} // namespace

InOutError::InOutError(int errorCode)
    : std::runtime_error(describe(errorCode))
    , m_errorCode(errorCode)
{
}

} // namespace sys

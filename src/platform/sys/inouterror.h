#pragma once

#include <stdexcept>

namespace sys {

// A failed file operation, carrying the system's error number (errno) and its
// message, in the run time's wording: "Erro de E/S 13: Permission denied".
class InOutError : public std::runtime_error {
public:
    explicit InOutError(int errorCode);

    int errorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

} // namespace sys

#pragma once

#include <QString>

#include <stdexcept>

namespace oradb {

// An error as Oracle reports it: the code and its wording, for example
// OraError(1017, "invalid username/password; logon denied") whose what() is
// "ORA-01017: invalid username/password; logon denied".
class OraError : public std::runtime_error {
public:
    OraError(int code, const QString &message);

    int code() const noexcept { return m_code; }

private:
    int m_code;
};

} // namespace oradb

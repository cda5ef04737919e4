#pragma once

#include <QString>

#include <stdexcept>

namespace db::odbc {

// An error that an ODBC driver or the driver manager reports, with the
// SQLSTATE of its first diagnostic record. An Oracle server's error comes as
// oradb::OraError instead, as on the embedded path.
class OdbcError : public std::runtime_error {
public:
    OdbcError(const QString &sqlState, const QString &message);

    const QString &sqlState() const noexcept { return m_sqlState; }

private:
    QString m_sqlState;
};

} // namespace db::odbc

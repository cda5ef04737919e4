/*
 * Keeps the SQLSTATE beside the message, which std::runtime_error holds as UTF-8.
 */
#include "platform/db/odbc/odbcerror.h"

namespace db::odbc {

OdbcError::OdbcError(const QString &sqlState, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_sqlState(sqlState)
{
}

} // namespace db::odbc

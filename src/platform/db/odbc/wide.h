#pragma once

#include <sqltypes.h>

#include <QString>

namespace db::odbc {

// unixODBC's wide characters are UTF-16 code units, as QString's are, so
// texts cross without conversion and whatever the client's character set.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must be built with 2-byte SQLWCHAR");

inline QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

inline const SQLWCHAR *toWide(const QString &text)
{
    return reinterpret_cast<const SQLWCHAR *>(text.utf16());
}

} // namespace db::odbc

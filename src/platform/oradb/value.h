#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace oradb {

// One SQL value as the embedded database hands it over. Oracle has no empty
// string: an empty text is NULL on the way in and never comes out.
//   monostate  NULL
//   int64_t    NUMBER holding a whole number
//   double     NUMBER with a fraction
//   QString    VARCHAR2
//   QDateTime  DATE (local time, to the second)
//   QByteArray BLOB
using Value = std::variant<std::monostate, std::int64_t, double, QString, QDateTime, QByteArray>;

inline bool isNull(const Value &value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace oradb

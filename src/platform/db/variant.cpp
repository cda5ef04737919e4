/*
 * Builds tagged values that pair a VarType code with a payload, and converts them to the
 * database's value form. Each factory widens its input to one of a few payload kinds. All whole
 * numbers become int64 and both float widths become double, so toValue needs one branch per
 * payload kind rather than one per type code. A value keeps its type code for isNumber, isDate and
 * isText, while toValue looks only at the payload.
 */
#include "platform/db/variant.h"

#include "platform/sys/windows1252.h"

#include <stdexcept>

namespace db {

Variant::Variant(VarType type, Payload payload)
    : m_type(type)
    , m_payload(std::move(payload))
{
}

Variant Variant::null()
{
    return { varNull, std::monostate {} };
}
Variant Variant::smallint(std::int16_t value)
{
    // The narrower integer types (16, 8 and 32 bits, signed or not) all fit in int64 without loss.
    return { varSmallint, std::int64_t { value } };
}
Variant Variant::integer(std::int32_t value)
{
    return { varInteger, std::int64_t { value } };
}
Variant Variant::single(float value)
{
    return { varSingle, double { value } };
}
Variant Variant::real(double value)
{
    return { varDouble, value };
}
Variant Variant::currency(std::int64_t tenThousandths)
{
    // The fixed-point count is turned into a plain number here, so 12345 ten-thousandths is stored
    // as 1.2345.
    return { varCurrency, static_cast<double>(tenThousandths) / 10000.0 };
}
Variant Variant::date(const QDateTime &value)
{
    return { varDate, value };
}
Variant Variant::boolean(bool value)
{
    return { varBoolean, value };
}
Variant Variant::shortInt(std::int8_t value)
{
    return { varShortInt, std::int64_t { value } };
}
Variant Variant::byte(std::uint8_t value)
{
    return { varByte, std::int64_t { value } };
}
Variant Variant::word(std::uint16_t value)
{
    return { varWord, std::int64_t { value } };
}
Variant Variant::longWord(std::uint32_t value)
{
    return { varLongWord, std::int64_t { value } };
}
Variant Variant::int64(std::int64_t value)
{
    return { varInt64, value };
}
Variant Variant::uint64(std::uint64_t value)
{
    return { varUInt64, value };
}
Variant Variant::ansiString(const QByteArray &windows1252)
{
    return { varString, windows1252 };
}
Variant Variant::string(const QString &value)
{
    return { varUString, value };
}
Variant Variant::oleString(const QString &value)
{
    return { varOleStr, value };
}
Variant Variant::ofType(VarType type)
{
    return { type, std::monostate {} };
}

// Booleans and dates are not counted as numbers, even though both have numeric forms elsewhere.
bool Variant::isNumber() const
{
    switch (m_type) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
        return true;
    default:
        return false;
    }
}

oradb::Value Variant::toValue() const
{
    // The type is checked first, so empty and null give NULL whatever the payload holds.
    if (m_type == varEmpty || m_type == varNull)
        return std::monostate {};
    if (const auto *whole = std::get_if<std::int64_t>(&m_payload))
        return *whole;
    // Values up to INT64_MAX stay whole; 2^63 and above become a double, since int64 cannot hold
    // them.
    if (const auto *unsignedWhole = std::get_if<std::uint64_t>(&m_payload))
        return *unsignedWhole <= static_cast<std::uint64_t>(INT64_MAX)
            ? oradb::Value(static_cast<std::int64_t>(*unsignedWhole))
            : oradb::Value(static_cast<double>(*unsignedWhole));
    if (const auto *number = std::get_if<double>(&m_payload))
        return *number;
    if (const auto *date = std::get_if<QDateTime>(&m_payload))
        return *date;
    if (const auto *text = std::get_if<QString>(&m_payload))
        return *text;
    // An 8-bit string is passed through sys::fromWindows1252 before it is handed over.
    if (const auto *bytes = std::get_if<QByteArray>(&m_payload))
        return sys::fromWindows1252(*bytes);
    // Payloads with none of these forms reach this throw, such as a boolean's or an ofType value's
    // monostate under a type other than empty or null.
    throw std::invalid_argument("tagged value of type " + std::to_string(m_type) + " has no database form");
}

} // namespace db

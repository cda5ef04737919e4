#pragma once

#include "platform/oradb/value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace db {

// The type codes of a tagged value, as the OLE variant numbers them, plus the
// run time's own two string kinds.
enum VarType : std::uint16_t {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2, // 16-bit signed
    varInteger = 3, // 32-bit signed
    varSingle = 4, // 32-bit float
    varDouble = 5, // 64-bit float
    varCurrency = 6, // 64-bit fixed point, 4 decimals
    varDate = 7, // date-time serial
    varOleStr = 8,
    varDispatch = 9,
    varError = 10,
    varBoolean = 11,
    varVariant = 12,
    varUnknown = 13,
    varShortInt = 16, // 8-bit signed
    varByte = 17, // 8-bit unsigned
    varWord = 18, // 16-bit unsigned
    varLongWord = 19, // 32-bit unsigned
    varInt64 = 20,
    varUInt64 = 21,
    varString = 256, // 8-bit string (Windows-1252)
    varUString = 258, // UTF-16 string
    varArray = 0x2000,
    varByRef = 0x4000,
};

// A value in its own type: what a caller hands over when the routine that
// receives it decides by the type what to do with it.
class Variant {
public:
    Variant() = default; // varEmpty

    static Variant null();
    static Variant smallint(std::int16_t value);
    static Variant integer(std::int32_t value);
    static Variant single(float value);
    static Variant real(double value);
    static Variant currency(std::int64_t tenThousandths);
    static Variant date(const QDateTime &value);
    static Variant boolean(bool value);
    static Variant shortInt(std::int8_t value);
    static Variant byte(std::uint8_t value);
    static Variant word(std::uint16_t value);
    static Variant longWord(std::uint32_t value);
    static Variant int64(std::int64_t value);
    static Variant uint64(std::uint64_t value);
    static Variant ansiString(const QByteArray &windows1252);
    static Variant string(const QString &value);
    static Variant oleString(const QString &value);
    // A tagged value of a kind the library never builds itself (arrays, references...).
    static Variant ofType(VarType type);

    VarType type() const { return m_type; }
    bool isNumber() const;
    bool isDate() const { return m_type == varDate; }
    bool isText() const { return m_type == varString || m_type == varUString || m_type == varOleStr; }

    // The value as the database takes it: whole numbers, floats (currency
    // included), dates and texts; empty and null give NULL. Other kinds
    // throw std::invalid_argument.
    oradb::Value toValue() const;

private:
    using Payload
        = std::variant<std::monostate, std::int64_t, std::uint64_t, double, QDateTime, QString, QByteArray, bool>;
    Variant(VarType type, Payload payload);

    VarType m_type = varEmpty;
    Payload m_payload;
};

} // namespace db

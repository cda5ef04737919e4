#include "platform/db/fieldtype.h"

namespace db {
namespace {

using Kind = oradb::OracleType::Kind;

FieldType mapNumber(const oradb::OracleType &type)
{
    // A NUMBER declared without precision is Oracle's floating decimal,
    // which the driver reports with a fractional scale.
    if (type.scale < 0 || type.scale >= 1)
        return FieldType::Double;
    if (type.precision <= 2)
        return FieldType::SByte;
    if (type.precision <= 4)
        return FieldType::Int16;
    if (type.precision <= 8)
        return FieldType::Int32;
    return FieldType::Bcd;
}

} // namespace

FieldType mapFieldType(const oradb::OracleType &type)
{
    switch (type.kind) {
    case Kind::Number:
        return mapNumber(type);
    case Kind::Date:
        return FieldType::DateTimeStamp;
    case Kind::Blob:
        return FieldType::Blob;
    case Kind::Varchar2:
    case Kind::Unknown:
        break;
    }
    return FieldType::String;
}

} // namespace db

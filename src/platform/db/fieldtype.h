#pragma once

#include "platform/oradb/oracletype.h"

namespace db {

// The type in which a result column reaches the program.
enum class FieldType {
    SByte, // 8-bit signed integer
    Int16,
    Int32,
    Bcd, // an exact number that no mapping rule narrows (NUMBER(10), NUMBER(12,3) kept whole)
    Double,
    DateTimeStamp,
    String,
    Blob,
};

// The connection's type-mapping rules, tried in order on the column's
// declared Oracle type:
//   NUMBER with a scale of 1 to 38, or with no precision at all  -> Double
//   NUMBER(0..2, 0)  -> SByte
//   NUMBER(3..4, 0)  -> Int16
//   NUMBER(5..8, 0)  -> Int32
//   DATE             -> DateTimeStamp
// Any other NUMBER stays Bcd; VARCHAR2 is String and BLOB is Blob.
FieldType mapFieldType(const oradb::OracleType &type);

} // namespace db

#pragma once

#include <QString>
#include <QStringView>

namespace oradb {

// An Oracle data type as a column declares it. The embedded database keeps
// the declared text ("NUMBER(12,3)", "VARCHAR2(60)", "DATE", "BLOB") as the
// column's type in storage, so that the data-access layer can map result
// columns by precision and scale as it would for Oracle.
struct OracleType {
    enum class Kind { Unknown, Number, Varchar2, Date, Blob };

    Kind kind = Kind::Unknown;
    int precision = 0; // NUMBER: total digits, 0 when not declared (NUMBER alone)
    int scale = 0; // NUMBER: digits after the point; -1 when not declared (NUMBER alone: floating)
    int length = 0; // VARCHAR2: maximum length in characters

    static OracleType number(int precision = 0, int scale = -1) { return { Kind::Number, precision, scale, 0 }; }
    static OracleType varchar2(int length = 4000) { return { Kind::Varchar2, 0, 0, length }; }
    static OracleType date() { return { Kind::Date, 0, 0, 0 }; }
    static OracleType blob() { return { Kind::Blob, 0, 0, 0 }; }

    // Reads a declared type; unknown texts give Kind::Unknown.
    static OracleType parse(QStringView declared);
    // The declared text, as parse() reads it back.
    QString declared() const;

    bool operator==(const OracleType &) const = default;
};

} // namespace oradb

/*
 * Converts between OracleType values and their declared text, so a column's Oracle type can be
 * kept as text and read back.
 */
#include "platform/oradb/oracletype.h"

#include <QRegularExpression>

namespace oradb {

OracleType OracleType::parse(QStringView declared)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(NUMBER|VARCHAR2|DATE|BLOB)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(declared);
    if (!match.hasMatch())
        return {};
    const QString name = match.captured(1).toUpper();
    const bool hasSize = match.hasCaptured(2);
    if (name == QLatin1String("NUMBER")) {
        if (!hasSize)
            return number();
        // NUMBER(12) gets scale 0, a fixed integer type, while a bare NUMBER keeps scale -1.
        // NUMBER(12,3) gives precision 12 and scale 3.
        return number(match.captured(2).toInt(), match.hasCaptured(3) ? match.captured(3).toInt() : 0);
    }
    // VARCHAR2 without a length, and DATE or BLOB with one, read as Kind::Unknown.
    if (name == QLatin1String("VARCHAR2"))
        return hasSize ? varchar2(match.captured(2).toInt()) : OracleType {};
    if (hasSize)
        return {};
    return name == QLatin1String("DATE") ? date() : blob();
}

QString OracleType::declared() const
{
    switch (kind) {
    case Kind::Number:
        // A NUMBER with a non-negative scale prints both parts, so NUMBER(12) comes back as
        // NUMBER(12,0).
        if (scale < 0)
            return QStringLiteral("NUMBER");
        return QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
    case Kind::Varchar2:
        return QStringLiteral("VARCHAR2(%1)").arg(length);
    case Kind::Date:
        return QStringLiteral("DATE");
    case Kind::Blob:
        return QStringLiteral("BLOB");
    case Kind::Unknown:
        break;
    }
    return QString();
}

} // namespace oradb

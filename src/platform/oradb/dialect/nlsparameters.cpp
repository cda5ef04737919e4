#include "platform/oradb/dialect/functions.h"

namespace oradb::dialect {

// Besides the date format and language, the engine compares and sorts text
// by its characters' codes, writes numbers with a decimal point and knows
// only the Gregorian calendar: Oracle's defaults for an American session.
std::vector<std::pair<QString, QString>> SessionEnvironment::nlsParameters() const
{
    const QString language = dateLanguage == DateLanguage::BrazilianPortuguese ? QStringLiteral("BRAZILIAN PORTUGUESE")
                                                                               : QStringLiteral("AMERICAN");
    return {
        { QStringLiteral("NLS_LANGUAGE"), QStringLiteral("AMERICAN") },
        { QStringLiteral("NLS_TERRITORY"), QStringLiteral("AMERICA") },
        { QStringLiteral("NLS_CURRENCY"), QStringLiteral("$") },
        { QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,") },
        { QStringLiteral("NLS_CALENDAR"), QStringLiteral("GREGORIAN") },
        { QStringLiteral("NLS_DATE_FORMAT"), dateFormat },
        { QStringLiteral("NLS_DATE_LANGUAGE"), language },
        { QStringLiteral("NLS_SORT"), QStringLiteral("BINARY") },
        { QStringLiteral("NLS_COMP"), QStringLiteral("BINARY") },
        { QStringLiteral("NLS_LENGTH_SEMANTICS"), QStringLiteral("CHAR") },
    };
}

} // namespace oradb::dialect

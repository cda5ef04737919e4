/*
 * Throws Oracle's error codes with Oracle's wording for statements the dialect cannot run or
 * resolve, and wraps names in double quotes for those messages.
 */
#include "platform/oradb/dialect/errors.h"

namespace oradb::dialect {

void throwUnsupported(const QString &construct, SourcePosition position)
{
    throw OraError(3001,
        QStringLiteral("unimplemented feature: %1 at line %2, column %3")
            .arg(construct)
            .arg(position.line)
            .arg(position.column));
}

// The name goes into the message exactly as passed, so callers quote it first, for example with
// quoteName.
void throwInvalidIdentifier(const QString &quotedName)
{
    throw OraError(904, QStringLiteral("%1: invalid identifier").arg(quotedName));
}

void throwAmbiguousColumn()
{
    throw OraError(918, QStringLiteral("column ambiguously defined"));
}

void throwTableNotFound()
{
    throw OraError(942, QStringLiteral("table or view does not exist"));
}

QString quoteName(const QString &name)
{
    // Inner quotes or dots are not escaped.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace oradb::dialect

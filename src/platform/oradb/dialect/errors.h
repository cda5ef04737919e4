#pragma once

#include "platform/oradb/dialect/lexer.h"
#include "platform/oradb/oraerror.h"

#include <QString>

namespace oradb::dialect {

// Oracle's errors for statements, with Oracle's wording.
[[noreturn]] void throwUnsupported(const QString &construct, SourcePosition position);
[[noreturn]] void throwInvalidIdentifier(const QString &quotedName);
[[noreturn]] void throwAmbiguousColumn();
[[noreturn]] void throwTableNotFound();

// "X" or "A"."B" as Oracle quotes names in messages.
QString quoteName(const QString &name);

} // namespace oradb::dialect

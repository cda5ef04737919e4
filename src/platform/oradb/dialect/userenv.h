#pragma once

#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/lexer.h"

#include <QString>

#include <optional>

namespace oradb::dialect {

// SYS_CONTEXT(namespace, parameter): the session's USERENV parameters, each
// one this engine answers truthfully; any other namespace is an application
// context, and none is ever set here, so it gives NULL. ORA-02003 for a
// parameter Oracle does not know; ORA-03001 naming one it knows and this
// engine cannot answer.
std::optional<QString> userContextValue(
    const SessionEnvironment &session, const QString &nameSpace, const QString &parameter);

// The same refusals for literal arguments, where the statement writes them.
void checkUserContext(const QString &nameSpace, const QString &parameter, SourcePosition position);

} // namespace oradb::dialect

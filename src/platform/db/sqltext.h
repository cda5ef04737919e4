#pragma once

#include <QString>

namespace db {

// Values and names that must be written into a statement's text. Each is
// enclosed in its quotes with every such quote inside it doubled, so that
// nothing it holds can end it and change what the statement does.

// A text as a single-quoted literal.
QString quotedLiteral(const QString &value);

// A name as a double-quoted identifier.
QString quotedIdentifier(const QString &name);

} // namespace db

#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/lexer.h"
#include "platform/oradb/plsql/block.h"

#include <QStringView>

#include <vector>

namespace oradb::plsql {

// Whether a statement's tokens (tokenize(text, Language::PlSql)) open an
// anonymous block: DECLARE or BEGIN.
bool isBlock(const std::vector<dialect::Token> &tokens);

// Reads an anonymous block and checks it as PL/SQL compiles one, before any
// of it runs: ORA-06550 with the PLS error, line and column for what PL/SQL
// refuses (a name never declared, a constant assigned, a procedure called
// with the wrong arguments, EXIT outside a loop, RAISE; outside a handler);
// ORA-03001 naming a construct this engine does not implement.
Block parseBlock(QStringView text, const std::vector<dialect::Token> &tokens, const Catalog &catalog);

} // namespace oradb::plsql

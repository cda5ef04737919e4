#pragma once

#include "platform/oradb/dialect/ast.h"
#include "platform/oradb/dialect/lexer.h"

#include <QStringView>

#include <memory>
#include <variant>
#include <vector>

namespace oradb::dialect {

using Statement = std::variant<std::unique_ptr<Query>, InsertStatement, UpdateStatement, DeleteStatement,
    CreateTableStatement, CreateIndexStatement, CreateViewStatement, SetRoleStatement>;

// Builds the syntax tree of one Oracle statement (tokens from tokenize(text)).
// Throws OraError with Oracle's syntax errors, ORA-03095 for a statement
// nested deeper than the stages after the parser can walk (nesting.h), or
// ORA-03001 naming a construct this dialect does not implement and where it
// starts.
Statement parseStatement(QStringView text, const std::vector<Token> &tokens);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/lexer.h"

#include <QString>

namespace oradb::dialect {

// Where the parser (or, for a name alone, the resolver) reads a word for what
// it says rather than as a name.
enum class WordPlace {
    Anywhere, // a keyword of the grammar, listed for being reserved
    Statement, // the first word of a statement
    Clause, // where a clause may start
    Condition, // in place of LIKE
    Quantifier, // after a comparison operator
    Literal, // before a text literal
    SpecialFunction, // a function name with syntax of its own, before its '('
    TrimOption, // first inside TRIM's parentheses
    DatetimeField, // first inside EXTRACT's parentheses
    DataType, // a column's data type
    LengthSemantics, // after a VARCHAR2's length
    ColumnConstraint, // among a column's options
    TableConstraint, // after CONSTRAINT name in a table's definition
    CreateOption, // right after CREATE
    RoleOption, // right after SET ROLE
    Pseudocolumn, // a name alone in an expression
    FetchOption, // in FETCH FIRST, after the row count or after ROWS
    CastType, // the type after CAST's AS
    FactoringOption, // after a WITH subquery's parentheses
    PlsqlStatement, // the first word of a statement in a PL/SQL block
    PlsqlDeclaration, // the first word of a declaration in a PL/SQL block
    VariableType, // a PL/SQL variable's data type
    DeclarationAttribute, // after '%' in a variable's declaration
    CursorAttribute, // after SQL% in a PL/SQL expression
    GroupingExtension, // a GROUP BY term followed by '(' or SETS
};

struct Keyword {
    const char *word;
    bool reserved; // never an identifier unless quoted
    WordPlace place;
    const char *unsupportedConstruct; // named in ORA-03001 when the word is met there; nullptr: implemented
};

// Whether an unquoted identifier (upper case) is a reserved word.
bool isReservedWord(const QString &word);
// The keyword `word` is at `place`, or nullptr.
const Keyword *findKeyword(const QString &word, WordPlace place);
// Throws ORA-03001 naming the construct when `word`, at `position`, starts one
// this dialect does not implement there.
void refuseUnsupported(const QString &word, WordPlace place, SourcePosition position);

} // namespace oradb::dialect

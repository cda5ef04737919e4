#pragma once

#include "platform/oradb/dialect/lexer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oradb::plsql {

using dialect::SourcePosition;

// An expression, condition or SQL statement of a block as the SQL engine
// reads it: the block's variables stay names for the resolver to bind, while
// BOOLEAN variables, TRUE and FALSE, SQL%attributes, SQLCODE and SQLERRM are
// already rewritten with the names of the interpreter's own values.
struct Fragment {
    QString sql;
    SourcePosition position;
};

// The interpreter's values are named with a character no bind variable can
// hold, so they never meet the caller's binds: a variable's parameter is the
// mark and a number; SQL%ROWCOUNT, SQLCODE and SQLERRM the mark and a word,
// written in a fragment as a quoted identifier.
inline const QString kParameterMark = QStringLiteral("PLSQL\u00B7");
inline const QString kRowCountParameter = kParameterMark + QStringLiteral("ROWCOUNT");
inline const QString kSqlCodeParameter = kParameterMark + QStringLiteral("SQLCODE");
inline const QString kSqlErrmParameter = kParameterMark + QStringLiteral("SQLERRM");

struct VariableType {
    enum class Kind { Number, Varchar2, Date, Boolean };
    Kind kind = Kind::Number;
    int length = 0; // VARCHAR2: the most characters it holds
    std::optional<int> precision; // NUMBER(p, s): significant digits
    std::optional<int> scale; // places after the point; INTEGER has 0
};

struct Declaration {
    QString name; // upper case unless quoted
    QString parameter; // the one holding its value
    SourcePosition position;
    VariableType type;
    bool constant = false;
    bool notNull = false;
    std::optional<Fragment> initial;
};

struct Statement;
using Statements = std::vector<Statement>;

// IF cond THEN ... / ELSIF cond THEN ... / ELSE ... (no condition).
struct Branch {
    std::optional<Fragment> condition;
    Statements body;
};

// WHEN name [OR name ...] THEN, or WHEN OTHERS THEN.
struct Handler {
    std::vector<int> codes; // the ORA codes of the named exceptions
    bool others = false;
    Statements body;
};

// BEGIN statements [EXCEPTION handlers] END
struct Body {
    Statements statements;
    std::vector<Handler> handlers;
};

enum class StatementKind {
    Null,
    Assign, // name := value
    If, // branches
    ForLoop, // FOR name IN [REVERSE] value .. upper LOOP body
    WhileLoop, // WHILE value LOOP body
    Loop, // LOOP body
    Exit, // EXIT [WHEN value]
    Sql, // INSERT, UPDATE or DELETE: value
    SelectInto, // value (the query without INTO), into
    Raise, // RAISE [name]: without a name, the exception being handled again
    RaiseApplicationError, // arguments
    Call, // name (arguments)
    Block, // block
};

struct Statement {
    StatementKind kind = StatementKind::Null;
    SourcePosition position;
    QString name;
    QString parameter; // ForLoop: the loop variable's
    std::optional<Fragment> value;
    std::optional<Fragment> upper;
    bool reverse = false;
    std::vector<Branch> branches;
    Statements body;
    std::vector<QString> into;
    std::vector<Fragment> arguments;
    std::shared_ptr<const Body> block;
};

// An anonymous block: [DECLARE declarations] BEGIN ... END;
struct Block {
    std::vector<Declaration> declarations;
    Body body;
};

} // namespace oradb::plsql

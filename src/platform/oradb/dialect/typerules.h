#pragma once

#include "platform/oradb/dialect/ast.h"

namespace oradb::dialect {

// Oracle's typing of expressions, apart from binding their names: each
// function gives an expression whose operands are already typed its Oracle
// type, or throws the error Oracle gives for operands that do not go together
// (ORA-00932, ORA-00975). A name takes the type of what it is bound to.

// Literals, operators, conditions and CASE.
void typeExpression(Expr &expr);
// A call of a built-in, by its row's result-type rule.
void typeBuiltinCall(Expr &call);

// The type of a compound query's column once one more branch joins it: a
// NUMBER of another precision makes a plain NUMBER, text takes the widest
// length. ORA-01790 when the branch holds another kind of value.
OracleType compoundColumnType(const OracleType &column, const OracleType &branch);
// How a result column is described: one that only ever holds NULL is VARCHAR2.
OracleType describedType(const OracleType &type);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/ast.h"
#include "platform/oradb/dialect/decimalnumber.h"

#include <optional>

namespace oradb::dialect {

// What a NUMBER expression's static type tells about the form its values
// take in SQLite, so that the emitter leaves to SQLite what it computes
// exactly and sends the rest through the decimal functions.

// A numeric literal's value. Nothing for one past NUMBER's range that a
// double still holds (1e300): it stays that double, as it always read.
std::optional<DecimalNumber> literalValue(const Expr &literal);

// The largest magnitude a whole-number expression can reach, when that is
// within int64's range: whole literals, NUMBER(p) columns and + - * of
// them, which SQLite computes exactly. Anything else gives nothing.
std::optional<double> wholeBound(const Expr &expr);

// A SUM of whole numbers, which SQLite's own sum adds exactly (and fails
// rather than overflow); other sums and averages are computed in decimal.
bool sumsWholeNumbers(const Expr &call);

// Whether the expression may give a value that neither an INTEGER nor a
// REAL holds exactly, which the engine then keeps as text (its digits). Such
// a value must not meet SQLite's own comparisons, which order text after
// every number.
bool mayNeedDigits(const Expr &expr);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/ast.h"

#include <QString>

#include <vector>

namespace oradb::dialect {

// One bound a WHERE condition puts on ROWNUM: ROWNUM <op> value.
struct RowNumBound {
    QString op; // = <> < > <= >=
    const Expr *value;
};

// Whether ROWNUM stands in the expression, subqueries aside (they number
// their own rows).
bool mentionsRowNum(const Expr &expr);

// The bounds a WHERE conjunct that mentions ROWNUM puts on it: ROWNUM op v,
// v op ROWNUM or ROWNUM BETWEEN a AND b, where v, a and b are the same for
// every row (literals, binds and what is computed from them). Oracle numbers
// a row only once it passes, so such a condition passes a first run of rows
// and no row after it; any other condition on ROWNUM is refused as
// unsupported.
std::vector<RowNumBound> rowNumBounds(const Expr &conjunct);

} // namespace oradb::dialect

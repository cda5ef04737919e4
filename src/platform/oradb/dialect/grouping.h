#pragma once

#include "platform/oradb/dialect/ast.h"

#include <vector>

namespace oradb::dialect {

// Oracle refuses a grouped query that shows a column outside its GROUP BY
// expressions and aggregates (ORA-00979, or ORA-00937 without GROUP BY);
// SQLite would answer with a value from an arbitrary row. `orderBy` is the
// block's ORDER BY when it has one.
void checkGrouping(const QueryBlock &block, const std::vector<OrderItem> *orderBy);

bool isAggregate(const Expr &expr);
// Whether the expression aggregates, not counting subqueries.
bool containsAggregate(const Expr &expr);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/ast.h"

#include <utility>
#include <vector>

namespace oradb::dialect {

// Oracle refuses a grouped query that shows a column outside its GROUP BY
// expressions and aggregates (ORA-00979, or ORA-00937 without GROUP BY);
// SQLite would answer with a value from an arbitrary row. `orderBy` is the
// block's ORDER BY when it has one.
void checkGrouping(const QueryBlock &block, const std::vector<OrderItem> *orderBy);

// An aggregate call; with OVER (...) it is an analytic function instead.
bool isAggregate(const Expr &expr);
// Whether the expression aggregates, not counting subqueries.
bool containsAggregate(const Expr &expr);
bool sameExpression(const Expr &a, const Expr &b);
// Whether the expression holds an analytic function, not counting subqueries.
bool containsAnalytic(const Expr &expr);

// Whether the block aggregates its groups again: SELECT MAX(COUNT(*)) ... GROUP BY.
bool aggregatesGroups(const QueryBlock &block);
// The GROUP BY expressions each grouping set of ROLLUP and CUBE keeps, by
// their index in the block's groupBy; the plain terms are in every set. The
// first set keeps them all, the last the fewest.
using GroupingSet = std::vector<bool>;
std::vector<GroupingSet> groupingSets(const QueryBlock &block);
// What a grouping set makes of the block's select list and HAVING outside
// aggregates: a GROUP BY expression it rolls up is NULL, GROUPING of one 1,
// and GROUPING of one it keeps 0.
std::vector<std::pair<const Expr *, const char *>> rolledUpValues(const QueryBlock &block, const GroupingSet &set);

// What the outer aggregates of such a block's select list read of each
// group: the inner aggregates and the GROUP BY expressions.
std::vector<const Expr *> groupValues(const QueryBlock &block);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/ast.h"
#include "platform/oradb/dialect/rowlimit.h"

#include <vector>

namespace oradb::dialect {

enum class JoinKind {
    Listed, // in the leading comma-separated list; of ANSI joins, the first item after a comma
    Left, // LEFT JOIN ... ON the (+) conditions, or as written
    Inner, // JOIN ... ON conditions that name outer-joined tables, or as written
    Right, // as written, as the kinds below
    Full,
    Cross,
};

struct JoinStep {
    const FromItem *item = nullptr;
    JoinKind kind = JoinKind::Listed;
    std::vector<const Expr *> on;
};

// A query block's comma-separated FROM list and WHERE conjuncts rearranged
// for SQLite: the inner tables first, each (+) outer-joined table as a LEFT
// JOIN after the tables it is joined to (several since Oracle 12c), its (+)
// conditions in the ON clause.
// Conditions without (+) stay in WHERE, so they filter after the join as
// Oracle's do. An inner table joined only through conditions that name
// outer-joined tables comes last, as JOIN ... ON those conditions (the same
// filter after the outer joins): listed first, SQLite would pair each of its
// rows with every row of the joins and filter only at the end.
// Conditions on ROWNUM leave WHERE as the bounds they put on it.
struct JoinPlan {
    std::vector<JoinStep> steps;
    std::vector<const Expr *> where;
    std::vector<RowNumBound> rowNumBounds;
};

// A block with ANSI joins keeps them as written, WHERE filtering after them.
// Throws OraError for the outer joins Oracle refuses (ORA-01416, ORA-01468,
// ORA-01719, ORA-25156 for (+) beside ANSI joins), and ORA-03001 for a
// condition on ROWNUM that is not a bound.
JoinPlan planJoins(const QueryBlock &block);

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/ast.h"

#include <vector>

namespace oradb::dialect {

enum class JoinKind {
    Listed, // in the leading comma-separated list
    Left, // LEFT JOIN ... ON the (+) conditions
    Inner, // JOIN ... ON conditions that name outer-joined tables
};

struct JoinStep {
    const FromItem *item = nullptr;
    JoinKind kind = JoinKind::Listed;
    std::vector<const Expr *> on;
};

// A query block's comma-separated FROM list and WHERE conjuncts rearranged
// for SQLite: the inner tables first, each (+) outer-joined table as a LEFT
// JOIN after the table it is joined to, its (+) conditions in the ON clause.
// Conditions without (+) stay in WHERE, so they filter after the join as
// Oracle's do. An inner table joined only through conditions that name
// outer-joined tables comes last, as JOIN ... ON those conditions (the same
// filter after the outer joins): listed first, SQLite would pair each of its
// rows with every row of the joins and filter only at the end.
struct JoinPlan {
    std::vector<JoinStep> steps;
    std::vector<const Expr *> where;
};

// Throws OraError for the outer joins Oracle refuses (ORA-01417, ORA-01416,
// ORA-01468, ORA-01719).
JoinPlan planJoins(const QueryBlock &block);

} // namespace oradb::dialect

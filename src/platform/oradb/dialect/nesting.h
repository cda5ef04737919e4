#pragma once

#include "platform/oradb/dialect/parser.h"

namespace oradb::dialect {

// How deep a statement may nest: parentheses, operators, function calls,
// CASE, subqueries and chains such as a + b + ... + z, which are as deep as
// they are long. Every stage after the parser walks the syntax tree by
// recursion, so a deeper statement is refused before any of them sees it.
// Oracle refuses 255 levels of nested subqueries; the same bound keeps the
// walks far from the end of a thread's stack: at this depth they take under
// 1.5 MB of the usual 8 MB in a sanitizer build, whose frames are the
// largest, and a small fraction of that otherwise. SQLite's own parser takes
// less nesting still (about 90 open parentheses, 30 nested calls, 18 nested
// CASEs or subqueries), and refuses the rest itself (sqlite.h).
constexpr int kMaxNestingDepth = 255;

// ORA-03095 with the limit.
[[noreturn]] void throwNestedTooDeep();

// Counts the levels a recursive-descent parser is inside, one per guard alive.
class NestingGuard {
public:
    explicit NestingGuard(int &depth);
    ~NestingGuard();
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    int &m_depth;
};

// Refuses a syntax tree deeper than kMaxNestingDepth. It walks the tree with
// a stack of its own, not by recursion: that is what it guards against.
void checkNestingDepth(const Statement &statement);

} // namespace oradb::dialect

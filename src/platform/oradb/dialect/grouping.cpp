/*
 * Checks a parsed query block against Oracle's grouping rules and expands ROLLUP and CUBE into
 * grouping sets. sameExpression decides when two expressions are the same, and GroupingChecker
 * uses it to tell whether an expression matches a GROUP BY item. checkGrouping runs the checks in
 * order: GROUPING calls, nesting outside the select list, the count of grouping sets, and then
 * either the checks for a block whose select list aggregates its groups again or the ordinary
 * single-level checks. groupingSets gives one mask over groupBy for each set. For one mask,
 * rolledUpValues says which expressions become NULL and what each GROUPING call gives. groupValues
 * lists what the inner level of a nested aggregate reads from each group.
 */
#include "platform/oradb/dialect/grouping.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>

namespace oradb::dialect {
namespace {

// The operands of an expression and, for an analytic call, its window.
std::vector<const Expr *> parts(const Expr &expr)
{
    // Window expressions are included, so every recursive walk over parts also descends into an
    // analytic call's partition and order.
    std::vector<const Expr *> result = windowExpressions(expr);
    for (const ExprPtr &operand : expr.operands)
        result.push_back(operand.get());
    return result;
}

[[noreturn]] void throwNotSingleGroup()
{
    throw OraError(937, QStringLiteral("not a single-group group function"));
}

[[noreturn]] void throwNotGroupExpression()
{
    throw OraError(979, QStringLiteral("not a GROUP BY expression"));
}

} // namespace

// Analytic calls, WITHIN GROUP calls and subqueries never compare equal, so they can never match a
// GROUP BY item. For a name, the resolved reference, source and column decide; its text is
// ignored.
bool sameExpression(const Expr &a, const Expr &b)
{
    if (a.over || b.over || a.withinGroup || b.withinGroup)
        return false;
    if (a.kind != b.kind || a.reference != b.reference || a.from != b.from || a.column != b.column
        || a.builtin != b.builtin || a.routine != b.routine || a.distinct != b.distinct || a.negated != b.negated
        || a.hasSubject != b.hasSubject || a.hasElse != b.hasElse || a.universal != b.universal
        || a.operands.size() != b.operands.size() || a.query || b.query)
        return false;
    const bool textMatters = a.kind != ExprKind::Name; // a call's: TRIM's side, EXTRACT's field
    if (textMatters && a.text != b.text)
        return false;
    for (std::size_t i = 0; i < a.operands.size(); ++i) {
        if (!sameExpression(*a.operands[i], *b.operands[i]))
            return false;
    }
    return true;
}

namespace {

// Only a column whose FromItem belongs to this block counts as a violation. Columns of enclosing
// blocks pass as if they were constants.
class GroupingChecker {
public:
    explicit GroupingChecker(const QueryBlock &block)
        : m_block(block)
    {
    }

    // An aggregate or a match with a GROUP BY item stops the descent, so columns inside them are
    // allowed. A bare column gives ORA-00937 when there is no GROUP BY and ORA-00979 otherwise.
    // For example, SELECT deptno, COUNT(*) FROM emp gives 937, and adding GROUP BY job gives 979.
    void check(const Expr &expr) const
    {
        if (isAggregate(expr) || isGroupExpression(expr))
            return;
        if (isColumnOfBlock(expr)) {
            if (m_block.groupBy.empty())
                throwNotSingleGroup();
            throwNotGroupExpression();
        }
        for (const Expr *part : parts(expr))
            check(*part);
    }

    // In a block that aggregates its groups again, what stands outside the
    // outer aggregates is one value for all the groups, and what an outer
    // aggregate reads is a value of each group.
    void checkAcrossGroups(const Expr &expr) const
    {
        // Only the operands of the outer aggregate are read for each group. In MAX(SUM(sal)) GROUP
        // BY deptno, SUM(sal) is accepted, but a bare sal inside MAX raises ORA-00979.
        if (isAggregate(expr)) {
            for (const ExprPtr &operand : expr.operands)
                checkWithinGroup(*operand);
            return;
        }
        // Even a GROUP BY item is refused here, because only one row is produced. SELECT deptno,
        // MAX(SUM(sal)) ... GROUP BY deptno raises ORA-00937.
        if (isColumnOfBlock(expr) || isGroupExpression(expr))
            throwNotSingleGroup();
        for (const Expr *part : parts(expr))
            checkAcrossGroups(*part);
    }

    bool isGroupExpression(const Expr &expr) const
    {
        return std::any_of(m_block.groupBy.begin(), m_block.groupBy.end(),
            [&](const ExprPtr &group) { return sameExpression(*group, expr); });
    }

private:
    void checkWithinGroup(const Expr &expr) const
    {
        if (isAggregate(expr) || isGroupExpression(expr))
            return;
        if (isColumnOfBlock(expr))
            throwNotGroupExpression();
        for (const Expr *part : parts(expr))
            checkWithinGroup(*part);
    }

    bool isColumnOfBlock(const Expr &expr) const
    {
        // ROWID is treated like a column, since it also varies from row to row.
        return (expr.reference == Reference::Column || expr.reference == Reference::RowId) && ownsSource(expr.from);
    }

    bool ownsSource(const FromItem *item) const
    {
        return std::any_of(m_block.from.begin(), m_block.from.end(),
            [&](const std::unique_ptr<FromItem> &from) { return from.get() == item; });
    }

    const QueryBlock &m_block;
};

} // namespace

bool isAggregate(const Expr &expr)
{
    // An aggregate builtin used with OVER is an analytic call, not a group aggregate.
    return expr.kind == ExprKind::Call && expr.builtin && expr.builtin->isAggregate() && !expr.over;
}

bool containsAggregate(const Expr &expr)
{
    if (isAggregate(expr))
        return true;
    const std::vector<const Expr *> all = parts(expr);
    return std::any_of(all.begin(), all.end(), [](const Expr *part) { return containsAggregate(*part); });
}

bool containsAnalytic(const Expr &expr)
{
    if (expr.over)
        return true;
    const std::vector<const Expr *> all = parts(expr);
    return std::any_of(all.begin(), all.end(), [](const Expr *part) { return containsAnalytic(*part); });
}

bool containsNestedAggregate(const Expr &expr)
{
    // Only the outermost aggregate is tested. Any aggregate among its operands makes the
    // expression nested.
    if (isAggregate(expr)) {
        return std::any_of(expr.operands.begin(), expr.operands.end(),
            [](const ExprPtr &operand) { return containsAggregate(*operand); });
    }
    const std::vector<const Expr *> all = parts(expr);
    return std::any_of(all.begin(), all.end(), [](const Expr *part) { return containsNestedAggregate(*part); });
}

bool aggregatesGroups(const QueryBlock &block)
{
    return std::any_of(block.items.begin(), block.items.end(),
        [](const SelectItem &item) { return containsNestedAggregate(*item.expr); });
}

namespace {

void collectGroupValues(const Expr &expr, const GroupingChecker &groups, std::vector<const Expr *> &values)
{
    // The walk stops at an aggregate or a GROUP BY match. Each one found is a value the inner
    // level must compute for every group.
    if (isAggregate(expr) || groups.isGroupExpression(expr)) {
        values.push_back(&expr);
        return;
    }
    for (const Expr *part : parts(expr))
        collectGroupValues(*part, groups, values);
}

// Collects only inside outer aggregates. What stands outside them is computed from these collected
// values, so it is not listed.
void collectOuterAggregateValues(const Expr &expr, const GroupingChecker &groups, std::vector<const Expr *> &values)
{
    if (!isAggregate(expr)) {
        for (const Expr *part : parts(expr))
            collectOuterAggregateValues(*part, groups, values);
        return;
    }
    for (const ExprPtr &operand : expr.operands)
        collectGroupValues(*operand, groups, values);
}

// Oracle's checks of a block that aggregates its groups again: it needs
// groups to aggregate, and shows one row.
void checkAggregatesOfGroups(const QueryBlock &block, const std::vector<OrderItem> *orderBy)
{
    // ORA-00978: nesting needs GROUP BY to form the groups.
    if (block.groupBy.empty())
        throw OraError(978, QStringLiteral("nested group function without GROUP BY"));
    const GroupingChecker checker(block);
    for (const SelectItem &item : block.items)
        checker.checkAcrossGroups(*item.expr);
    if (block.having)
        checker.check(*block.having);
    if (orderBy) {
        for (const OrderItem &item : *orderBy) {
            // A positional ORDER BY item refers to a select item that has already been checked.
            if (!item.outputPosition)
                checker.checkAcrossGroups(*item.expr);
        }
    }
}

} // namespace

// For SELECT MAX(SUM(sal)) + 1 FROM emp GROUP BY deptno, this gives [SUM(sal)].
std::vector<const Expr *> groupValues(const QueryBlock &block)
{
    const GroupingChecker groups(block);
    std::vector<const Expr *> values;
    for (const SelectItem &item : block.items)
        collectOuterAggregateValues(*item.expr, groups, values);
    return values;
}

namespace {

// CUBE's sets are every subset, ROLLUP's the leading ones; each from the
// largest down.
std::vector<GroupingSet> extensionSets(const GroupingExtension &extension, std::size_t width)
{
    std::vector<GroupingSet> sets;
    // CUBE has 2^count sets and ROLLUP has count+1, so with count 3 these are 8 and 4.
    const std::size_t count = extension.cube ? std::size_t(1) << extension.count : extension.count + 1;
    for (std::size_t n = 0; n < count; ++n) {
        GroupingSet set(width, false);
        for (std::size_t i = 0; i < extension.count; ++i) {
            // For ROLLUP(a, b), n = 0, 1, 2 keeps {a,b}, then {a}, then {}. For CUBE the first
            // column is the highest bit. With count 2, n = 1 keeps a and drops b, and n = 3 keeps
            // neither.
            const bool kept = extension.cube ? ((n >> (extension.count - 1 - i)) & 1U) == 0 : i < extension.count - n;
            set[extension.first + i] = kept;
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

// A statement that would need more grouping sets than a compound query may
// have members is refused before they are made.
constexpr std::size_t kMaxGroupingSets = 500;

bool isGroupingCall(const Expr &expr)
{
    return expr.kind == ExprKind::Call && expr.builtin && expr.builtin->emission == Emission::Grouping;
}

bool containsGroupingCall(const Expr &expr)
{
    if (isGroupingCall(expr))
        return true;
    const std::vector<const Expr *> all = parts(expr);
    return std::any_of(all.begin(), all.end(), [](const Expr *part) { return containsGroupingCall(*part); });
}

void checkGroupingCalls(const QueryBlock &block)
{
    // GROUPING is accepted only with an extension, and only the select list and HAVING are
    // searched for it.
    if (!block.groupingExtensions.empty())
        return;
    const bool used = std::any_of(block.items.begin(), block.items.end(), [](const SelectItem &item) {
        return containsGroupingCall(*item.expr);
    }) || (block.having && containsGroupingCall(*block.having));
    if (used)
        throw OraError(30481, QStringLiteral("GROUPING function only supported with GROUP BY CUBE or ROLLUP"));
}

// For one grouping set, maps expressions to SQL literal text. A GROUPING call becomes '1' or '0',
// and a rolled-up GROUP BY expression becomes 'NULL'. Aggregates are skipped, because their
// arguments are read per row and are never rolled up.
class RolledUpValues {
public:
    RolledUpValues(const QueryBlock &block, const GroupingSet &set)
        : m_block(block)
        , m_set(set)
    {
    }

    void collect(const Expr &expr)
    {
        if (isGroupingCall(expr)) {
            m_values.emplace_back(&expr, isRolledUp(*expr.operands.front()) ? "1" : "0");
            return;
        }
        if (isAggregate(expr))
            return;
        if (isRolledUp(expr)) {
            m_values.emplace_back(&expr, "NULL");
            return;
        }
        for (const Expr *part : parts(expr))
            collect(*part);
    }

    std::vector<std::pair<const Expr *, const char *>> take() { return std::move(m_values); }

private:
    // Rolled up unless an expression the set keeps is the same.
    bool isRolledUp(const Expr &expr) const
    {
        // The same expression may be listed more than once in GROUP BY, and it stays if any
        // position holding it is kept. With GROUP BY a, ROLLUP(a), a is never NULL. An expression
        // that matches no item gives false.
        bool group = false;
        for (std::size_t i = 0; i < m_block.groupBy.size(); ++i) {
            if (!sameExpression(*m_block.groupBy[i], expr))
                continue;
            if (m_set[i])
                return false;
            group = true;
        }
        return group;
    }

    const QueryBlock &m_block;
    const GroupingSet &m_set;
    std::vector<std::pair<const Expr *, const char *>> m_values;
};

} // namespace

std::vector<GroupingSet> groupingSets(const QueryBlock &block)
{
    // Plain GROUP BY items are always kept. With no extensions, the result is this single all-true
    // set.
    std::vector<GroupingSet> sets { GroupingSet(block.groupBy.size(), true) };
    for (const GroupingExtension &extension : block.groupingExtensions) {
        std::vector<GroupingSet> combined;
        for (const GroupingSet &set : sets) {
            // Each extension multiplies the set count and overwrites only its own positions, so
            // extension.first + count must lie within groupBy. GROUP BY a, ROLLUP(b, c) gives
            // {a,b,c}, {a,b}, {a}.
            for (const GroupingSet &own : extensionSets(extension, block.groupBy.size())) {
                GroupingSet both = set;
                for (std::size_t i = 0; i < extension.count; ++i)
                    both[extension.first + i] = own[extension.first + i];
                combined.push_back(std::move(both));
            }
        }
        sets = std::move(combined);
    }
    return sets;
}

std::vector<std::pair<const Expr *, const char *>> rolledUpValues(const QueryBlock &block, const GroupingSet &set)
{
    RolledUpValues values(block, set);
    for (const SelectItem &item : block.items)
        values.collect(*item.expr);
    // HAVING is rewritten too, since its GROUPING calls and rolled-up columns change from set to
    // set.
    if (block.having)
        values.collect(*block.having);
    return values.take();
}

namespace {

// Outside the select list, only the groups a nested aggregate reads could
// give its value, and they are not kept.
void checkNestingOutsideSelectList(const QueryBlock &block, const std::vector<OrderItem> *orderBy)
{
    // A nested aggregate in HAVING is always refused. In ORDER BY it is refused only when the
    // select list does not already aggregate groups, because in that case checkAggregatesOfGroups
    // handles ORDER BY.
    if (block.having && containsNestedAggregate(*block.having))
        throwUnsupported(QStringLiteral("nested group function in HAVING"), block.having->position);
    if (!orderBy || aggregatesGroups(block))
        return;
    for (const OrderItem &item : *orderBy) {
        if (!item.outputPosition && containsNestedAggregate(*item.expr))
            throwUnsupported(QStringLiteral("nested group function in ORDER BY"), item.expr->position);
    }
}

} // namespace

void checkGrouping(const QueryBlock &block, const std::vector<OrderItem> *orderBy)
{
    checkGroupingCalls(block);
    checkNestingOutsideSelectList(block, orderBy);
    if (!block.groupingExtensions.empty()) {
        std::size_t sets = 1;
        for (const GroupingExtension &extension : block.groupingExtensions) {
            // The shift is capped at 10 so it cannot overflow, and 2^10 already exceeds 500, so
            // the cap never changes the outcome. Testing after each factor keeps the product
            // bounded.
            sets *= extension.cube ? std::size_t(1) << std::min<std::size_t>(extension.count, 10) : extension.count + 1;
            if (sets > kMaxGroupingSets)
                throwUnsupported(
                    QStringLiteral("more than %1 grouping sets").arg(kMaxGroupingSets), extension.position);
        }
        if (aggregatesGroups(block))
            throwUnsupported(
                QStringLiteral("nested group function with ROLLUP or CUBE"), block.groupingExtensions.front().position);
    }
    // This path returns early, so the single-level checks below never run for such a block.
    if (aggregatesGroups(block)) {
        checkAggregatesOfGroups(block, orderBy);
        return;
    }
    // Without GROUP BY, HAVING or any aggregate in the select list or ORDER BY, rows are not
    // grouped, and any column may appear.
    bool grouped = !block.groupBy.empty() || block.having;
    for (const SelectItem &item : block.items)
        grouped = grouped || containsAggregate(*item.expr);
    if (orderBy) {
        for (const OrderItem &item : *orderBy)
            grouped = grouped || (!item.outputPosition && containsAggregate(*item.expr));
    }
    if (!grouped)
        return;
    const GroupingChecker checker(block);
    for (const SelectItem &item : block.items)
        checker.check(*item.expr);
    if (block.having)
        checker.check(*block.having);
    if (orderBy) {
        for (const OrderItem &item : *orderBy) {
            if (!item.outputPosition)
                checker.check(*item.expr);
        }
    }
}

} // namespace oradb::dialect

#include "platform/oradb/dialect/grouping.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>

namespace oradb::dialect {
namespace {

bool sameExpression(const Expr &a, const Expr &b)
{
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

class GroupingChecker {
public:
    explicit GroupingChecker(const QueryBlock &block)
        : m_block(block)
    {
    }

    void check(const Expr &expr) const
    {
        if (isAggregate(expr) || isGroupExpression(expr))
            return;
        if ((expr.reference == Reference::Column || expr.reference == Reference::RowId) && ownsSource(expr.from)) {
            if (m_block.groupBy.empty())
                throw OraError(937, QStringLiteral("not a single-group group function"));
            throw OraError(979, QStringLiteral("not a GROUP BY expression"));
        }
        for (const ExprPtr &operand : expr.operands)
            check(*operand);
    }

private:
    bool isGroupExpression(const Expr &expr) const
    {
        return std::any_of(m_block.groupBy.begin(), m_block.groupBy.end(),
            [&](const ExprPtr &group) { return sameExpression(*group, expr); });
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
    return expr.kind == ExprKind::Call && expr.builtin && expr.builtin->isAggregate();
}

bool containsAggregate(const Expr &expr)
{
    if (isAggregate(expr))
        return true;
    return std::any_of(
        expr.operands.begin(), expr.operands.end(), [](const ExprPtr &operand) { return containsAggregate(*operand); });
}

void checkGrouping(const QueryBlock &block, const std::vector<OrderItem> *orderBy)
{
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

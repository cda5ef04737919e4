/*
 * Releases expression trees without recursion, and gathers the expressions that a call's analytic
 * window and WITHIN GROUP ordering hold.
 */
#include "platform/oradb/dialect/ast.h"

namespace oradb::dialect {

Expr::~Expr()
{
    std::vector<ExprPtr> pending = std::move(operands);
    while (!pending.empty()) {
        ExprPtr next = std::move(pending.back());
        pending.pop_back();
        // Children move onto the explicit stack before their parent dies, so each nested
        // destructor finds its operands empty and never recurses.
        for (ExprPtr &operand : next->operands)
            pending.push_back(std::move(operand));
        next->operands.clear();
    }
}

std::vector<const Expr *> windowExpressions(const Expr &call)
{
    std::vector<const Expr *> expressions;
    // Gathers OVER first, then WITHIN GROUP; within each it takes partitions, then orderings, then
    // frame offsets, start bound before end.
    for (const Window *window : { call.over.get(), call.withinGroup.get() }) {
        if (!window)
            continue;
        for (const ExprPtr &expr : window->partitionBy)
            expressions.push_back(expr.get());
        for (const OrderItem &item : window->orderBy)
            expressions.push_back(item.expr.get());
        if (window->frame) {
            for (const FrameBound *bound : { &window->frame->start, &window->frame->end }) {
                if (bound->offset)
                    expressions.push_back(bound->offset.get());
            }
        }
    }
    return expressions;
}

} // namespace oradb::dialect

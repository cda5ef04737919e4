#include "platform/oradb/dialect/ast.h"

namespace oradb::dialect {

Expr::~Expr()
{
    std::vector<ExprPtr> pending = std::move(operands);
    while (!pending.empty()) {
        ExprPtr next = std::move(pending.back());
        pending.pop_back();
        for (ExprPtr &operand : next->operands)
            pending.push_back(std::move(operand));
        next->operands.clear();
    }
}

} // namespace oradb::dialect

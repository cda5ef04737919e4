/*
 * Enforces kMaxNestingDepth twice. The parser counts its own recursion with NestingGuard objects
 * on a shared counter. checkNestingDepth walks a finished syntax tree with an explicit stack of
 * pending nodes, each carrying its depth. StatementRoots pushes the top-level expressions and
 * queries of whichever statement the variant holds at depth 1. DepthCheck::run then pops nodes and
 * pushes their children one level deeper, throwing ORA-03095 as soon as a child would pass the
 * limit.
 */
#include "platform/oradb/dialect/nesting.h"

#include "platform/oradb/oraerror.h"

#include <variant>
#include <vector>

namespace oradb::dialect {

void throwNestedTooDeep()
{
    throw OraError(3095, QStringLiteral("expression level is too deep, maximum %1").arg(kMaxNestingDepth));
}

NestingGuard::NestingGuard(int &depth)
    : m_depth(depth)
{
    // The check comes before the increment, so at most kMaxNestingDepth guards are alive at once.
    // The guard that would be the 256th throws from its constructor, so its destructor never runs
    // and the counter is not decremented for it.
    if (m_depth == kMaxNestingDepth)
        throwNestedTooDeep();
    ++m_depth;
}

// Each guard undoes only its own increment, so the counter is restored level by level as a throw
// unwinds the parser.
NestingGuard::~NestingGuard()
{
    --m_depth;
}

namespace {

class DepthCheck {
public:
    void add(const Expr *expr) { push(expr, 1); }
    void add(const Query *query) { push(query, 1); }

    // Popping from the back makes the walk depth-first. The pending nodes live in a heap vector,
    // so no call frames accumulate however deep the tree is.
    void run()
    {
        while (!m_pending.empty()) {
            // The entry is copied before pop_back destroys it.
            const Pending next = m_pending.back();
            m_pending.pop_back();
            if (const auto *expr = std::get_if<const Expr *>(&next.node))
                expand(**expr, next.depth + 1);
            else
                expand(*std::get<const Query *>(next.node), next.depth + 1);
        }
    }

private:
    struct Pending {
        std::variant<const Expr *, const Query *> node;
        int depth;
    };

    // Null children, such as an absent WHERE or OFFSET, are skipped. The limit is checked when a
    // node is pushed rather than when it is expanded. Roots sit at depth 1, so the child of a node
    // at 255 is refused before it is visited.
    template <typename Node> void push(const Node *node, int depth)
    {
        if (!node)
            return;
        if (depth > kMaxNestingDepth)
            throwNestedTooDeep();
        m_pending.push_back({ node, depth });
    }

    void expand(const Expr &expr, int depth)
    {
        for (const ExprPtr &operand : expr.operands)
            push(operand.get(), depth);
        // Expressions from a call's window specification count one level below the call, the same
        // as its operands.
        for (const Expr *windowed : windowExpressions(expr))
            push(windowed, depth);
        push(expr.query.get(), depth);
    }

    void expand(const Query &query, int depth)
    {
        for (const CommonTable &table : query.with)
            push(table.query.get(), depth);
        for (const QueryBlock &block : query.blocks) {
            for (const SelectItem &item : block.items)
                push(item.expr.get(), depth);
            // A FROM item's derived table and its ON condition are both children at the query
            // block's level.
            for (const auto &from : block.from) {
                push(from->derived.get(), depth);
                push(from->on.get(), depth);
            }
            push(block.where.get(), depth);
            if (block.hierarchy) {
                push(block.hierarchy->startWith.get(), depth);
                push(block.hierarchy->connectBy.get(), depth);
            }
            for (const ExprPtr &group : block.groupBy)
                push(group.get(), depth);
            push(block.having.get(), depth);
            push(block.parenthesized.get(), depth);
        }
        for (const OrderItem &item : query.orderBy)
            push(item.expr.get(), depth);
        push(query.offset.get(), depth);
        push(query.fetchCount.get(), depth);
    }

    std::vector<Pending> m_pending;
};

// The roots of each kind of statement.
struct StatementRoots {
    DepthCheck &check;

    // One overload per alternative of Statement. std::visit does not compile if an alternative has
    // no matching overload. The index and role statements have no expressions to walk.
    void operator()(const std::unique_ptr<Query> &query) const { check.add(query.get()); }
    void operator()(const InsertStatement &statement) const
    {
        for (const ExprPtr &value : statement.values)
            check.add(value.get());
        check.add(statement.query.get());
    }
    void operator()(const UpdateStatement &statement) const
    {
        for (const Assignment &assignment : statement.assignments)
            check.add(assignment.value.get());
        check.add(statement.where.get());
    }
    void operator()(const DeleteStatement &statement) const { check.add(statement.where.get()); }
    void operator()(const CreateTableStatement &statement) const
    {
        for (const ColumnDefinition &column : statement.columns)
            check.add(column.defaultValue.get());
    }
    void operator()(const CreateViewStatement &statement) const { check.add(statement.query.get()); }
    void operator()(const CreateIndexStatement &) const { }
    void operator()(const SetRoleStatement &) const { }
};

} // namespace

void checkNestingDepth(const Statement &statement)
{
    // Roots are pushed before run, which returns at once on an empty stack.
    DepthCheck check;
    std::visit(StatementRoots { check }, statement);
    check.run();
}

} // namespace oradb::dialect

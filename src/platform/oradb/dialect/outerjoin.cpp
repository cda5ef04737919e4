/*
 * Turns the FROM list and WHERE clause of one query block into a JoinPlan: join steps in order,
 * the conditions left to filter with, and the ROWNUM bounds. planJoins splits WHERE into its
 * AND-conjuncts, moves those that mention ROWNUM into rowNumBounds, and hands a block with any
 * ANSI join to planAnsiJoins, which keeps the FROM order. For a comma list, ReferenceCollector
 * finds which FROM items each conjunct names and which it marks with (+); each marked table
 * becomes a left join on its marked conjuncts, placed after every table it depends on.
 * lateInnerTables picks the inner tables reached only through outer-joined tables, which join last
 * as inner joins.
 */
#include "platform/oradb/dialect/outerjoin.h"

#include "platform/oradb/dialect/errors.h"

#include <algorithm>
#include <map>
#include <set>

namespace oradb::dialect {
namespace {

// Flattens nested ANDs in left-to-right order: (a AND b) AND c gives a, b and c, while an OR stays
// one conjunct.
void collectConjuncts(const Expr *expr, std::vector<const Expr *> &conjuncts)
{
    if (expr->kind == ExprKind::Binary && expr->text == QLatin1String("AND")) {
        collectConjuncts(expr->operands[0].get(), conjuncts);
        collectConjuncts(expr->operands[1].get(), conjuncts);
    } else {
        conjuncts.push_back(expr);
    }
}

// The FROM items of one block that a condition refers to, and those it
// marks with (+).
struct References {
    std::set<const FromItem *> marked;
    std::set<const FromItem *> plain;
};

// One collector serves every conjunct of a block; collect clears its result first. Columns of FROM
// items outside this block are ignored.
class ReferenceCollector {
public:
    explicit ReferenceCollector(const QueryBlock &block)
    {
        for (const auto &item : block.from)
            m_items.insert(item.get());
    }

    References collect(const Expr &condition)
    {
        m_references = {};
        visit(condition, false, true);
        return m_references;
    }

private:
    // underOrOrIn stays set for every operand beneath an OR, IN or quantified comparison.
    // sameBlock is false inside subqueries, where a (+) on one of this block's columns counts as a
    // plain reference rather than as a mark.
    void visit(const Expr &expr, bool underOrOrIn, bool sameBlock)
    {
        if ((expr.reference == Reference::Column || expr.reference == Reference::RowId) && m_items.count(expr.from)) {
            if (expr.outerJoinMarker && sameBlock) {
                if (underOrOrIn)
                    throw OraError(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
                m_references.marked.insert(expr.from);
            } else {
                m_references.plain.insert(expr.from);
            }
        }
        const bool orOrIn = underOrOrIn || (expr.kind == ExprKind::Binary && expr.text == QLatin1String("OR"))
            || expr.kind == ExprKind::InList || expr.kind == ExprKind::InQuery || expr.kind == ExprKind::Quantified;
        for (const ExprPtr &operand : expr.operands)
            visit(*operand, orOrIn, sameBlock);
        if (expr.query)
            visitQuery(*expr.query);
    }

    // Walks every clause of a subquery, its set-operation branches and derived tables, so
    // references to this block's tables are found at any depth; all of them count as plain.
    void visitQuery(const Query &query)
    {
        for (const QueryBlock &block : query.blocks) {
            if (block.parenthesized) {
                visitQuery(*block.parenthesized);
                continue;
            }
            for (const SelectItem &item : block.items)
                visit(*item.expr, false, false);
            for (const auto &from : block.from) {
                if (from->derived)
                    visitQuery(*from->derived);
                if (from->on)
                    visit(*from->on, false, false);
            }
            if (block.where)
                visit(*block.where, false, false);
            for (const ExprPtr &expr : block.groupBy)
                visit(*expr, false, false);
            if (block.having)
                visit(*block.having, false, false);
        }
        for (const OrderItem &item : query.orderBy)
            visit(*item.expr, false, false);
    }

    std::set<const FromItem *> m_items;
    References m_references;
};

// conditions are the conjuncts carrying this table's (+); joinedTo holds the other tables they
// name, all of which must be placed before it.
struct OuterTable {
    std::vector<const Expr *> conditions;
    std::set<const FromItem *> joinedTo;
};

// A WHERE condition that joins tables, with the tables it names.
struct JoinCondition {
    const Expr *condition;
    std::set<const FromItem *> tables;
};

bool namesOuterTable(const JoinCondition &join, const std::map<const FromItem *, OuterTable> &outerTables)
{
    return std::any_of(
        join.tables.begin(), join.tables.end(), [&](const FromItem *table) { return outerTables.count(table) != 0; });
}

// The inner tables to join last, each with the conditions that join it: it
// is joined by at least one condition, every such condition names an
// outer-joined table and no other table joined last, and no outer join
// depends on it. At least one inner table stays at the head of the list.
std::map<const FromItem *, std::vector<const Expr *>> lateInnerTables(const QueryBlock &block,
    const std::vector<JoinCondition> &joins, const std::map<const FromItem *, OuterTable> &outerTables)
{
    // Tables that some outer join depends on must be placed before it, so none of them can be
    // late.
    std::set<const FromItem *> needed;
    for (const auto &[table, outer] : outerTables)
        needed.insert(outer.joinedTo.begin(), outer.joinedTo.end());

    std::map<const FromItem *, std::vector<const Expr *>> candidates;
    for (const auto &item : block.from) {
        const FromItem *table = item.get();
        if (outerTables.count(table) || needed.count(table))
            continue;
        std::vector<const Expr *> conditions;
        // A table joined by even one condition that names no outer table stays an ordinary listed
        // table.
        bool onlyThroughOuterTables = true;
        for (const JoinCondition &join : joins) {
            if (!join.tables.count(table))
                continue;
            conditions.push_back(join.condition);
            onlyThroughOuterTables = onlyThroughOuterTables && namesOuterTable(join, outerTables);
        }
        if (!conditions.empty() && onlyThroughOuterTables)
            candidates.emplace(table, std::move(conditions));
    }

    std::map<const FromItem *, std::vector<const Expr *>> late;
    for (const auto &candidate : candidates) {
        // Named, not a structured binding: the lambdas below capture it.
        const FromItem *table = candidate.first;
        // Two candidates joined to each other are both dropped, so neither moves past the outer
        // joins.
        const bool namesAnotherCandidate = std::any_of(joins.begin(), joins.end(), [&](const JoinCondition &join) {
            return join.tables.count(table)
                && std::any_of(join.tables.begin(), join.tables.end(),
                    [&](const FromItem *other) { return other != table && candidates.count(other); });
        });
        if (!namesAnotherCandidate)
            late.emplace(table, candidate.second);
    }
    // If every table without (+) would be late, none is, so at least one listed table still starts
    // the plan.
    const std::size_t innerTables = block.from.size() - outerTables.size();
    if (late.size() >= innerTables)
        return {};
    return late;
}

bool hasOuterJoinMarker(const Expr &expr)
{
    return expr.outerJoinMarker || std::any_of(expr.operands.begin(), expr.operands.end(), [](const ExprPtr &operand) {
        return hasOuterJoinMarker(*operand);
    });
}

bool hasAnsiJoin(const QueryBlock &block)
{
    return std::any_of(block.from.begin(), block.from.end(),
        [](const std::unique_ptr<FromItem> &item) { return item->join != JoinType::Comma; });
}

JoinKind joinKind(JoinType type)
{
    switch (type) {
    case JoinType::Inner:
        return JoinKind::Inner;
    case JoinType::Left:
        return JoinKind::Left;
    case JoinType::Right:
        return JoinKind::Right;
    case JoinType::Full:
        return JoinKind::Full;
    case JoinType::Cross:
        return JoinKind::Cross;
    case JoinType::Comma:
        break;
    }
    return JoinKind::Listed;
}

// Any (+) in an ON clause, or in WHERE outside subqueries, raises ORA-25156; otherwise each FROM
// item becomes a step in FROM order with its own ON, and joinKind makes a comma-listed item a
// Listed step.
void planAnsiJoins(const QueryBlock &block, const std::vector<const Expr *> &conjuncts, JoinPlan &plan)
{
    const auto marked = [](const Expr *condition) { return condition && hasOuterJoinMarker(*condition); };
    const bool markedOn = std::any_of(block.from.begin(), block.from.end(),
        [&](const std::unique_ptr<FromItem> &item) { return marked(item->on.get()); });
    if (markedOn || std::any_of(conjuncts.begin(), conjuncts.end(), marked))
        throw OraError(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"));
    for (const auto &item : block.from) {
        JoinStep step { item.get(), joinKind(item->join), {} };
        if (item->on)
            step.on.push_back(item->on.get());
        plan.steps.push_back(std::move(step));
    }
    plan.where = conjuncts;
}

} // namespace

JoinPlan planJoins(const QueryBlock &block)
{
    JoinPlan plan;
    std::vector<const Expr *> conjuncts;
    if (block.where)
        collectConjuncts(block.where.get(), conjuncts);
    // ROWNUM conjuncts leave the list before any join planning, so they never become join or
    // outer-join conditions; only their bounds are kept.
    std::erase_if(conjuncts, [&](const Expr *conjunct) {
        if (!mentionsRowNum(*conjunct))
            return false;
        const std::vector<RowNumBound> bounds = rowNumBounds(*conjunct);
        plan.rowNumBounds.insert(plan.rowNumBounds.end(), bounds.begin(), bounds.end());
        return true;
    });
    if (hasAnsiJoin(block)) {
        planAnsiJoins(block, conjuncts, plan);
        return plan;
    }

    ReferenceCollector collector(block);
    std::map<const FromItem *, OuterTable> outerTables;
    std::vector<JoinCondition> joins;
    for (const Expr *conjunct : conjuncts) {
        References references = collector.collect(*conjunct);
        // An unmarked conjunct stays a WHERE filter; one naming two or more tables is also
        // recorded as a JoinCondition for lateInnerTables.
        if (references.marked.empty()) {
            plan.where.push_back(conjunct);
            if (references.plain.size() > 1)
                joins.push_back({ conjunct, references.plain });
            continue;
        }
        if (references.marked.size() > 1)
            throw OraError(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
        const FromItem *outer = *references.marked.begin();
        // The outer table's own unmarked columns are dropped, so joinedTo holds only the tables it
        // depends on; b.x(+) = b.y leaves it empty.
        references.plain.erase(outer);
        OuterTable &table = outerTables[outer];
        table.conditions.push_back(conjunct);
        table.joinedTo.insert(references.plain.begin(), references.plain.end());
    }

    // For FROM a, b, c WHERE a.id = b.id(+) AND b.k = c.k: b is outer with joinedTo {a}, and c is
    // joined only through b, so the plan lists a, left-joins b on a.id = b.id(+), then inner-joins
    // c on b.k = c.k.
    const std::map<const FromItem *, std::vector<const Expr *>> late = lateInnerTables(block, joins, outerTables);
    std::set<const FromItem *> placed;
    for (const auto &item : block.from) {
        if (!outerTables.count(item.get()) && !late.count(item.get())) {
            plan.steps.push_back(JoinStep { item.get(), JoinKind::Listed, {} });
            placed.insert(item.get());
        }
    }
    const bool joinedInCircle = std::any_of(
        outerTables.begin(), outerTables.end(), [](const auto &entry) { return !entry.second.joinedTo.empty(); });
    // With no listed table, every FROM item carries (+): if one depends on another they are
    // outer-joined to each other, and if none does, the query is refused as unsupported.
    if (plan.steps.empty() && joinedInCircle)
        throw OraError(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
    if (plan.steps.empty())
        throwUnsupported(QStringLiteral("outer join of every table of the FROM list"), block.from.front()->position);
    // Each pass places, in FROM order, every outer table whose joinedTo is all placed; a pass that
    // places nothing while tables remain means a cycle such as a.x(+) = b.x AND b.y(+) = a.y,
    // raised as ORA-01416.
    while (placed.size() + late.size() < block.from.size()) {
        bool progressed = false;
        for (const auto &item : block.from) {
            const auto found = outerTables.find(item.get());
            if (placed.count(item.get()) || found == outerTables.end())
                continue;
            const std::set<const FromItem *> &joinedTo = found->second.joinedTo;
            if (!std::all_of(
                    joinedTo.begin(), joinedTo.end(), [&](const FromItem *other) { return placed.count(other); }))
                continue;
            plan.steps.push_back(JoinStep { item.get(), JoinKind::Left, found->second.conditions });
            placed.insert(item.get());
            progressed = true;
        }
        if (!progressed && placed.size() + late.size() < block.from.size())
            throw OraError(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
        if (!progressed)
            break;
    }
    // Late tables come last as inner joins whose ON holds their conditions; those conditions are
    // then removed from plan.where, which had taken every unmarked conjunct.
    for (const auto &item : block.from) {
        const auto found = late.find(item.get());
        if (found == late.end())
            continue;
        plan.steps.push_back(JoinStep { item.get(), JoinKind::Inner, found->second });
        std::erase_if(plan.where, [&](const Expr *condition) {
            return std::find(found->second.begin(), found->second.end(), condition) != found->second.end();
        });
    }
    return plan;
}

} // namespace oradb::dialect

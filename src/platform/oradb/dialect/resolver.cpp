#include "platform/oradb/dialect/resolver.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/grouping.h"
#include "platform/oradb/dialect/keywords.h"
#include "platform/oradb/dialect/typerules.h"

#include <QStringList>

#include <algorithm>

namespace oradb::dialect {

struct Resolver::Scope {
    std::vector<FromItem *> items;
    const Scope *outer = nullptr;
    const FromItem *hierarchical = nullptr; // the FROM item that CONNECT BY walks
};

namespace {

const ColumnInfo *findColumn(const FromItem &item, const QString &name)
{
    for (const ColumnInfo &column : item.columns) {
        if (column.name == name)
            return &column;
    }
    return nullptr;
}

// Whether a qualifier names a FROM item: "t" (of t.col or t.*) is its alias,
// or its table name when it has none; "s.t" names an item without an alias by
// schema and table. No qualifier names every item.
bool isNamedBy(const FromItem &item, const std::vector<Identifier> &qualifier)
{
    switch (qualifier.size()) {
    case 0:
        return true;
    case 1:
        return item.visibleName() == qualifier[0].name;
    case 2: {
        const QString &schema = qualifier[0].name;
        const bool schemaMatches = item.schema == schema || (item.table && item.table->schema == schema);
        return !item.alias && item.name == qualifier[1].name && schemaMatches;
    }
    default:
        return false;
    }
}

QString joinedName(const std::vector<Identifier> &parts)
{
    QStringList names;
    for (const Identifier &part : parts)
        names << part.name;
    return names.join(QLatin1Char('.'));
}

QString quotedParts(const std::vector<Identifier> &parts)
{
    QStringList names;
    for (const Identifier &part : parts)
        names << quoteName(part.name);
    return names.join(QLatin1Char('.'));
}

// The heading Oracle gives an expression without an alias: its text,
// upper-cased and without blanks outside quoted identifiers.
QString headingOf(const QString &written)
{
    QString heading;
    bool quoted = false;
    for (const QChar c : written) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            heading += c;
        else if (!c.isSpace())
            heading += c.toUpper();
    }
    heading.remove(QLatin1Char('"'));
    return heading;
}

} // namespace

const TableInfo &Resolver::table(const TableName &name) const
{
    const TableInfo *table = m_catalog.findTable(name.schema, name.name);
    if (!table)
        throwTableNotFound();
    return *table;
}

// The base itself, then base_2, base_3... Each base goes on from the last
// alias it gave, as the ones before are all taken: a statement naming DUAL
// ten thousand times costs ten thousand looks, not fifty million.
QString Resolver::uniqueAlias(const QString &base)
{
    int &tried = m_aliasesTried[base];
    auto candidate = [&] { return tried == 0 ? base : base + QLatin1Char('_') + QString::number(tried + 1); };
    while (m_usedAliases.contains(candidate()))
        ++tried;
    QString alias = candidate();
    ++tried;
    m_usedAliases.insert(alias);
    return alias;
}

void Resolver::resolve(Query &query)
{
    resolveQuery(query, nullptr);
}

void Resolver::resolveQuery(Query &query, const Scope *outer)
{
    for (QueryBlock &block : query.blocks)
        resolveBlock(block, outer);
    auto columnsOf = [](const QueryBlock &block) {
        if (block.parenthesized)
            return block.parenthesized->columns;
        std::vector<ResultColumnInfo> columns;
        for (const SelectItem &item : block.items)
            columns.push_back({ item.resultName, item.expr->type });
        return columns;
    };
    query.columns = columnsOf(query.blocks.front());
    for (std::size_t i = 1; i < query.blocks.size(); ++i) {
        const std::vector<ResultColumnInfo> columns = columnsOf(query.blocks[i]);
        if (columns.size() != query.columns.size())
            throw OraError(1789, QStringLiteral("query block has incorrect number of result columns"));
        for (std::size_t c = 0; c < columns.size(); ++c)
            query.columns[c].type = compoundColumnType(query.columns[c].type, columns[c].type);
    }
    for (ResultColumnInfo &column : query.columns)
        column.type = describedType(column.type);
    if (query.blocks.size() == 1 && !query.blocks.front().parenthesized) {
        Scope scope;
        for (auto &item : query.blocks.front().from)
            scope.items.push_back(item.get());
        scope.outer = outer;
        if (query.blocks.front().hierarchy)
            scope.hierarchical = scope.items.front();
        resolveOrderBy(query, &scope);
        checkGrouping(query.blocks.front(), &query.orderBy);
        checkGroupingSetsOrder(query);
        moveSiblingsOrder(query);
        return;
    }
    moveSiblingsOrder(query);
    resolveOrderBy(query, nullptr);
    for (const QueryBlock &block : query.blocks) {
        if (!block.parenthesized)
            checkGrouping(block, nullptr);
    }
}

void Resolver::resolveOrderBy(Query &query, const Scope *blockScope)
{
    for (OrderItem &item : query.orderBy) {
        Expr &expr = *item.expr;
        if (expr.kind == ExprKind::Number) {
            bool whole = false;
            const int position = expr.text.toInt(&whole);
            if (!whole || position < 1 || position > int(query.columns.size()))
                throw OraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
            item.outputPosition = position;
            continue;
        }
        if (expr.kind == ExprKind::Name && expr.name.size() == 1) {
            for (std::size_t c = 0; c < query.columns.size(); ++c) {
                if (query.columns[c].name == expr.name.front().name) {
                    item.outputPosition = int(c) + 1;
                    break;
                }
            }
            if (item.outputPosition)
                continue;
        }
        if (!blockScope)
            throw OraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
        resolveExpr(expr, *blockScope, Context { false, true, true });
    }
}

// CONNECT BY carries a root's value and a path down the tree as columns of
// its rows, for the select list and WHERE of the hierarchical block.
void Resolver::checkTreeValue(const QString &name, const Expr &expr, const Scope &scope, Context context)
{
    if (!scope.hierarchical)
        throw OraError(1788, QStringLiteral("CONNECT BY clause required in this query block"));
    if (!context.treeValuesAllowed)
        throwUnsupported(name + QStringLiteral(" outside the select list and WHERE"), expr.position);
}

// The grouping sets are a compound query, which SQLite sorts only by its
// result columns.
void Resolver::checkGroupingSetsOrder(const Query &query)
{
    if (query.blocks.front().groupingExtensions.empty())
        return;
    for (const OrderItem &item : query.orderBy) {
        if (!item.outputPosition)
            throwUnsupported(
                QStringLiteral("ORDER BY an expression of a query with ROLLUP or CUBE"), item.expr->position);
    }
}

// ORDER SIBLINGS BY orders the children of each row, not the result.
void Resolver::moveSiblingsOrder(Query &query)
{
    if (!query.orderSiblings)
        return;
    QueryBlock &block = query.blocks.front();
    if (query.blocks.size() != 1 || !block.hierarchy)
        throw OraError(30929, QStringLiteral("ORDER SIBLINGS BY clause not allowed here"));
    block.hierarchy->siblingsOrder = std::move(query.orderBy);
    query.orderBy.clear();
}

void Resolver::resolveHierarchy(QueryBlock &block, Scope &scope)
{
    Hierarchy &hierarchy = *block.hierarchy;
    if (block.from.size() != 1)
        throwUnsupported(QStringLiteral("CONNECT BY over a join"), hierarchy.position);
    scope.hierarchical = block.from.front().get();
    if (hierarchy.startWith)
        resolveExpr(*hierarchy.startWith, scope, Context {});
    Context connecting;
    connecting.priorAllowed = true;
    resolveExpr(*hierarchy.connectBy, scope, connecting);
}

void Resolver::resolveFromItem(FromItem &item, const Scope *outer)
{
    if (item.derived) {
        resolveQuery(*item.derived, outer);
        for (const ResultColumnInfo &column : item.derived->columns)
            item.columns.push_back({ column.name, column.type });
    } else if (item.name == QLatin1String("DUAL") && (item.schema.isEmpty() || item.schema == QLatin1String("SYS"))) {
        item.dual = true;
        item.columns.push_back({ QStringLiteral("DUMMY"), OracleType::varchar2(1) });
    } else {
        item.table = &table(TableName { item.schema, item.name, item.position });
        item.columns = item.table->columns;
    }
    const QString name = item.visibleName();
    item.sqlAlias = uniqueAlias(name.isEmpty() ? QStringLiteral("SUBQUERY") : name);
}

void Resolver::resolveBlock(QueryBlock &block, const Scope *outer)
{
    if (block.parenthesized) {
        resolveQuery(*block.parenthesized, outer);
        return;
    }
    Scope scope;
    scope.outer = outer;
    for (auto &item : block.from) {
        resolveFromItem(*item, outer);
        scope.items.push_back(item.get());
    }
    expandStars(block);
    if (block.hierarchy)
        resolveHierarchy(block, scope);
    for (SelectItem &item : block.items) {
        resolveExpr(*item.expr, scope, Context { false, true, true, 0, false, true });
        if (item.alias)
            item.resultName = item.alias->name;
        else if (item.expr->kind == ExprKind::Name && item.expr->reference != Reference::Routine)
            item.resultName = item.expr->name.back().name;
        else
            item.resultName = headingOf(item.writtenText);
    }
    if (block.where)
        resolveExpr(*block.where, scope, Context { true, false, false, 0, false, true });
    for (ExprPtr &expr : block.groupBy)
        resolveExpr(*expr, scope, Context { false, false });
    if (block.having)
        resolveExpr(*block.having, scope, Context { false, true });
}

void Resolver::expandStars(QueryBlock &block)
{
    std::vector<SelectItem> expanded;
    for (SelectItem &item : block.items) {
        if (item.expr) {
            expanded.push_back(std::move(item));
            continue;
        }
        std::vector<const FromItem *> sources;
        for (const auto &from : block.from) {
            if (isNamedBy(*from, item.starPrefix))
                sources.push_back(from.get());
        }
        if (sources.empty())
            throwInvalidIdentifier(quotedParts(item.starPrefix));
        for (const FromItem *source : sources) {
            for (const ColumnInfo &column : source->columns) {
                SelectItem columnItem;
                columnItem.position = item.position;
                columnItem.expr = std::make_unique<Expr>(ExprKind::Name, item.position);
                columnItem.expr->name.push_back(Identifier { column.name, true, item.position });
                columnItem.expr->reference = Reference::Column;
                columnItem.expr->from = source;
                columnItem.expr->column = column.name;
                columnItem.expr->type = column.type;
                columnItem.alias = Identifier { column.name, true, item.position };
                expanded.push_back(std::move(columnItem));
            }
        }
    }
    block.items = std::move(expanded);
}

void Resolver::resolveExpr(Expr &expr, const Scope &scope, Context context)
{
    if (expr.reference != Reference::None)
        return; // expanded from a star
    switch (expr.kind) {
    case ExprKind::Name:
        resolveName(expr, scope, context);
        return;
    case ExprKind::Call:
        resolveCall(expr, scope, context);
        return;
    case ExprKind::Star:
        throw OraError(936, QStringLiteral("missing expression"));
    case ExprKind::ScalarQuery:
    case ExprKind::Exists:
        resolveQuery(*expr.query, &scope);
        if (expr.kind == ExprKind::ScalarQuery) {
            checkSubqueryWidth(expr, 1);
            expr.type = expr.query->columns.front().type;
        }
        return;
    case ExprKind::InQuery: {
        Expr &value = *expr.operands.front();
        const bool row = value.kind == ExprKind::Row;
        for (ExprPtr &element : row ? value.operands : expr.operands)
            resolveExpr(*element, scope, context);
        resolveQuery(*expr.query, &scope);
        checkSubqueryWidth(expr, row ? value.operands.size() : 1);
        return;
    }
    case ExprKind::Row:
        // (a, b) only stands before IN (subquery).
        throw OraError(920, QStringLiteral("invalid relational operator"));
    case ExprKind::Prior:
        if (!context.priorAllowed)
            throwUnsupported(QStringLiteral("PRIOR"), expr.position);
        resolveExpr(*expr.operands.front(), scope, context);
        expr.type = expr.operands.front()->type;
        return;
    case ExprKind::ConnectByRoot:
        checkTreeValue(QStringLiteral("CONNECT_BY_ROOT"), expr, scope, context);
        resolveExpr(*expr.operands.front(), scope, Context {});
        expr.type = expr.operands.front()->type;
        return;
    case ExprKind::InList:
        if (expr.operands.front()->kind == ExprKind::Row)
            throwUnsupported(QStringLiteral("IN list of rows"), expr.position);
        break;
    default:
        break;
    }
    for (ExprPtr &operand : expr.operands)
        resolveExpr(*operand, scope, context);
    typeExpression(expr);
}

void Resolver::checkSubqueryWidth(const Expr &expr, std::size_t expected)
{
    const std::size_t width = expr.query->columns.size();
    if (width > expected)
        throw OraError(913, QStringLiteral("too many values"));
    if (width < expected)
        throw OraError(947, QStringLiteral("not enough values"));
}

bool Resolver::bindRoutineWithoutArguments(Expr &expr)
{
    const RoutineInfo *routine = m_catalog.findRoutine(joinedName(expr.name));
    if (!routine || routine->isProcedure || routine->arity != 0)
        return false;
    expr.reference = Reference::Routine;
    expr.routine = routine;
    expr.type = routine->resultType;
    return true;
}

// SYSDATE, USER and LEVEL; a pseudocolumn this dialect does not implement is
// refused by name.
bool Resolver::bindWord(Expr &expr, const Scope &scope)
{
    const QString &word = expr.name.front().name;
    if (word == QLatin1String("SYSDATE")) {
        expr.reference = Reference::Sysdate;
        expr.type = OracleType::date();
        return true;
    }
    if (word == QLatin1String("USER")) {
        expr.reference = Reference::User;
        expr.type = OracleType::varchar2(30);
        return true;
    }
    if (word == QLatin1String("LEVEL")) {
        if (!scope.hierarchical)
            throw OraError(1788, QStringLiteral("CONNECT BY clause required in this query block"));
        expr.reference = Reference::Level;
        expr.from = scope.hierarchical;
        expr.type = OracleType::number();
        return true;
    }
    refuseUnsupported(word, WordPlace::Pseudocolumn, expr.position);
    return false;
}

void Resolver::resolveName(Expr &expr, const Scope &scope, Context context)
{
    if (expr.outerJoinMarker && !context.outerJoinAllowed)
        throw OraError(30563, QStringLiteral("outer join operator (+) is not allowed here"));
    const std::vector<Identifier> &parts = expr.name;
    if (parts.size() == 1 && !parts[0].quoted && bindWord(expr, scope))
        return;
    const Identifier &last = parts.back();
    const bool rowId = !last.quoted && last.name == QLatin1String("ROWID");
    const std::vector<Identifier> qualifier(parts.begin(), parts.end() - 1);
    for (const Scope *level = &scope; level; level = level->outer) {
        std::vector<FromItem *> candidates;
        for (FromItem *item : level->items) {
            if (isNamedBy(*item, qualifier))
                candidates.push_back(item);
        }
        if (!qualifier.empty() && candidates.empty())
            continue;
        if (rowId) {
            std::vector<FromItem *> tables;
            for (FromItem *item : candidates) {
                if (item->table)
                    tables.push_back(item);
            }
            if (tables.size() > 1)
                throwAmbiguousColumn();
            if (tables.size() == 1 && tables.front() == level->hierarchical)
                throwUnsupported(QStringLiteral("ROWID in a hierarchical query"), expr.position);
            if (tables.size() == 1) {
                expr.reference = Reference::RowId;
                expr.from = tables.front();
                expr.type = OracleType::varchar2(18);
                return;
            }
            if (!qualifier.empty())
                throwUnsupported(QStringLiteral("ROWID of a view or derived table"), expr.position);
            continue;
        }
        std::vector<FromItem *> owners;
        for (FromItem *item : candidates) {
            const auto named = [&](const ColumnInfo &column) { return column.name == last.name; };
            const auto count = std::count_if(item->columns.begin(), item->columns.end(), named);
            if (count > 1)
                throwAmbiguousColumn(); // a derived table showing two columns of that name
            if (count == 1)
                owners.push_back(item);
        }
        if (owners.size() > 1)
            throwAmbiguousColumn();
        if (owners.size() == 1) {
            expr.reference = Reference::Column;
            expr.from = owners.front();
            expr.column = last.name;
            expr.type = findColumn(*owners.front(), last.name)->type;
            return;
        }
        if (!qualifier.empty())
            throwInvalidIdentifier(quotedParts(parts));
    }
    if (!expr.outerJoinMarker && bindRoutineWithoutArguments(expr))
        return;
    throwInvalidIdentifier(quotedParts(parts));
}

void Resolver::resolveCall(Expr &expr, const Scope &scope, Context context)
{
    const bool plainName = expr.name.size() == 1 && !expr.name[0].quoted;
    const BuiltinFunction *builtin = plainName ? findBuiltin(expr.name[0].name) : nullptr;
    if (builtin && builtin->isTranslated()) {
        resolveBuiltinCall(expr, *builtin, scope, context);
        return;
    }
    const RoutineInfo *routine = m_catalog.findRoutine(joinedName(expr.name));
    if (!routine) {
        if (builtin)
            throwUnsupported(QStringLiteral("function %1").arg(expr.name[0].name), expr.position);
        throwInvalidIdentifier(quotedParts(expr.name));
    }
    if (routine->isProcedure)
        throw OraError(
            6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(expr.name.back().name));
    if (routine->arity != int(expr.operands.size()))
        throw OraError(6553,
            QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(expr.name.back().name));
    for (ExprPtr &operand : expr.operands)
        resolveExpr(*operand, scope, context);
    expr.reference = Reference::Routine;
    expr.routine = routine;
    expr.type = routine->resultType;
}

void Resolver::resolveBuiltinCall(Expr &expr, const BuiltinFunction &builtin, const Scope &scope, Context context)
{
    if (expr.withinGroup && builtin.emission != Emission::Listagg)
        throwUnsupported(QStringLiteral("WITHIN GROUP of %1").arg(builtin.name), expr.position);
    const int count = int(expr.operands.size());
    if (count < builtin.minArguments || (builtin.maxArguments != kAnyNumber && count > builtin.maxArguments))
        throw OraError(909, QStringLiteral("invalid number of arguments"));
    const bool star = count == 1 && expr.operands[0]->kind == ExprKind::Star;
    if (star && builtin.kind != FunctionKind::AggregateTakingStar)
        throw OraError(936, QStringLiteral("missing expression"));
    if (expr.distinct && !builtin.isAggregate())
        throw OraError(936, QStringLiteral("missing expression"));
    if (expr.over) {
        resolveAnalyticCall(expr, builtin, scope, context);
        return;
    }
    if (builtin.isAnalytic())
        throw OraError(30484, QStringLiteral("missing window specification for this function"));
    if (builtin.isAggregate() && !context.aggregatesAllowed)
        throw OraError(934, QStringLiteral("group function is not allowed here"));
    if (builtin.isAggregate() && context.enclosingAggregates == 2)
        throw OraError(935, QStringLiteral("group function is nested too deeply"));
    if (builtin.emission == Emission::ConnectByPath) {
        checkTreeValue(QStringLiteral("SYS_CONNECT_BY_PATH"), expr, scope, context);
        context = Context {};
    }
    if (expr.distinct && builtin.emission == Emission::Listagg)
        throwUnsupported(QStringLiteral("LISTAGG (DISTINCT ...)"), expr.position);
    Context inner = context;
    if (builtin.isAggregate()) {
        inner.windowsAllowed = false;
        ++inner.enclosingAggregates;
    }
    if (!star) {
        for (ExprPtr &operand : expr.operands)
            resolveExpr(*operand, scope, inner);
    }
    if (expr.withinGroup)
        resolveWindow(*expr.withinGroup, builtin, scope, inner);
    expr.reference = Reference::Builtin;
    expr.builtin = &builtin;
    typeBuiltinCall(expr);
}

void Resolver::resolveAnalyticCall(Expr &expr, const BuiltinFunction &builtin, const Scope &scope, Context context)
{
    if (!builtin.isAnalytic() && !builtin.isAggregate())
        throw OraError(923, QStringLiteral("FROM keyword not found where expected"));
    if (!context.windowsAllowed)
        throw OraError(30483, QStringLiteral("window functions are not allowed here"));
    if (expr.withinGroup)
        throwUnsupported(QStringLiteral("LISTAGG as an analytic function"), expr.position);
    if (expr.distinct)
        throwUnsupported(QStringLiteral("DISTINCT in an analytic function"), expr.position);
    const Context inner { false, context.aggregatesAllowed, false, context.enclosingAggregates };
    const bool star = expr.operands.size() == 1 && expr.operands[0]->kind == ExprKind::Star;
    if (!star) {
        for (ExprPtr &operand : expr.operands)
            resolveExpr(*operand, scope, inner);
    }
    resolveWindow(*expr.over, builtin, scope, inner);
    expr.reference = Reference::Builtin;
    expr.builtin = &builtin;
    typeBuiltinCall(expr);
}

void Resolver::resolveWindow(Window &window, const BuiltinFunction &builtin, const Scope &scope, Context context)
{
    for (ExprPtr &expr : window.partitionBy)
        resolveExpr(*expr, scope, context);
    for (OrderItem &item : window.orderBy)
        resolveExpr(*item.expr, scope, context);
    if (builtin.kind == FunctionKind::OrderedAnalytic && window.orderBy.empty())
        throw OraError(30485, QStringLiteral("missing ORDER BY expression in the window specification"));
    if (!window.frame)
        return;
    if (builtin.isAnalytic())
        throw OraError(907, QStringLiteral("missing right parenthesis")); // ranking, LAG and LEAD take no frame
    bool offset = false;
    for (FrameBound *bound : { &window.frame->start, &window.frame->end }) {
        if (!bound->offset)
            continue;
        offset = true;
        resolveExpr(*bound->offset, scope, context);
    }
    if (!offset || window.frame->unit != FrameUnit::Range)
        return;
    // A RANGE offset measures from the current row's single sort key.
    if (window.orderBy.size() != 1)
        throw OraError(30486, QStringLiteral("invalid window aggregation group in the window specification"));
    const Expr &key = *window.orderBy.front().expr;
    if (key.type.kind == OracleType::Kind::Date)
        throwUnsupported(QStringLiteral("RANGE offset over a DATE"), key.position);
    if (key.type.kind != OracleType::Kind::Number)
        throw OraError(30486, QStringLiteral("invalid window aggregation group in the window specification"));
}

std::unique_ptr<FromItem> Resolver::targetItem(const TableName &name, const std::optional<Identifier> &alias)
{
    auto item = std::make_unique<FromItem>();
    item->position = name.position;
    item->schema = name.schema;
    item->name = name.name;
    item->alias = alias;
    resolveFromItem(*item, nullptr);
    if (item->dual)
        throw OraError(1031, QStringLiteral("insufficient privileges"));
    return item;
}

void Resolver::resolve(InsertStatement &statement)
{
    const TableInfo &target = table(statement.table);
    statement.target = &target;
    if (statement.columns.empty()) {
        statement.targetColumns = target.columns;
    } else {
        QSet<QString> seen;
        for (const Identifier &column : statement.columns) {
            const ColumnInfo *info = target.column(column.name);
            if (!info || (column.quoted && info->name != column.name))
                throwInvalidIdentifier(quoteName(column.name));
            if (seen.contains(info->name))
                throw OraError(957, QStringLiteral("duplicate column name"));
            seen.insert(info->name);
            statement.targetColumns.push_back(*info);
        }
    }
    std::size_t given = statement.values.size();
    if (statement.query) {
        resolveQuery(*statement.query, nullptr);
        given = statement.query->columns.size();
    } else {
        const Scope empty;
        for (ExprPtr &value : statement.values)
            resolveExpr(*value, empty, Context {});
    }
    if (given > statement.targetColumns.size())
        throw OraError(913, QStringLiteral("too many values"));
    if (given < statement.targetColumns.size())
        throw OraError(947, QStringLiteral("not enough values"));
}

void Resolver::resolve(UpdateStatement &statement)
{
    statement.target = targetItem(statement.table, statement.alias);
    Scope scope;
    scope.items.push_back(statement.target.get());
    for (Assignment &assignment : statement.assignments) {
        const ColumnInfo *column = findColumn(*statement.target, assignment.column.name);
        if (!column)
            throwInvalidIdentifier(quoteName(assignment.column.name));
        assignment.columnType = column->type;
        resolveExpr(*assignment.value, scope, Context {});
    }
    if (statement.where)
        resolveExpr(*statement.where, scope, Context {});
}

void Resolver::resolve(DeleteStatement &statement)
{
    statement.target = targetItem(statement.table, statement.alias);
    Scope scope;
    scope.items.push_back(statement.target.get());
    if (statement.where)
        resolveExpr(*statement.where, scope, Context {});
}

void Resolver::resolve(CreateViewStatement &statement)
{
    resolveQuery(*statement.query, nullptr);
    if (!statement.columns.empty()) {
        if (statement.columns.size() != statement.query->columns.size())
            throw OraError(1730, QStringLiteral("invalid number of column names specified"));
        for (std::size_t i = 0; i < statement.columns.size(); ++i)
            statement.query->columns[i].name = statement.columns[i].name;
    }
}

} // namespace oradb::dialect

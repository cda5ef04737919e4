/*
 * Binds each name of a parsed Oracle statement to a FROM item's column, a pseudocolumn, a host
 * variable, a catalog routine or a built-in function, and gives expressions and result columns
 * their Oracle types. It raises Oracle's error codes where Oracle would, and refuses as
 * unsupported what the later translation cannot express. A query resolves its WITH tables first,
 * then each block, then finishQuery, which combines the compound's column types and binds ORDER
 * BY. Scopes chain a block's visible items to the enclosing block so that correlated subqueries
 * search outward, and a Context of flags says what the current clause allows. The resolver keeps
 * state across a statement: the stack of WITH tables in scope, the SQL aliases handed out, and the
 * host-variable parameters used.
 */
#include "platform/oradb/dialect/resolver.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/grouping.h"
#include "platform/oradb/dialect/keywords.h"
#include "platform/oradb/dialect/typerules.h"

#include <QStringList>

#include <algorithm>

namespace oradb::dialect {

// A block's frame for name lookup: resolveName searches items, then each outer scope in turn, so a
// subquery sees its own items before those of its enclosing blocks.
struct Resolver::Scope {
    std::vector<FromItem *> items;
    const Scope *outer = nullptr;
    QueryBlock *block = nullptr; // whose rows ROWNUM numbers
    const FromItem *hierarchical = nullptr; // the FROM item that CONNECT BY walks
};

namespace {

// Exact, case-sensitive match on the stored column name; the pointer is into item.columns, so it
// stays valid only while that vector is unchanged.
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
        // The schema may be on the FROM item itself or, when not written there, match the schema
        // of the catalog table the item was bound to.
        const bool schemaMatches = item.schema == schema || (item.table && item.table->schema == schema);
        // An alias hides the table name, so s.t never reaches an aliased item.
        return !item.alias && item.name == qualifier[1].name && schemaMatches;
    }
    default:
        return false;
    }
}

// The USING column an item holds on either side of a join: its own on the
// right, or the one a later item names on its left.
bool isUsingColumn(const FromItem &item, const QString &name, const std::vector<FromItem *> &items)
{
    const auto named = [&](const UsingColumn &column) { return column.name == name; };
    if (std::any_of(item.usingColumns.begin(), item.usingColumns.end(), named))
        return true;
    // Example: in a JOIN b USING (id), b holds {id, left a}, so id counts as a USING column of
    // both a and b.
    return std::any_of(items.begin(), items.end(), [&](const FromItem *other) {
        return std::any_of(other->usingColumns.begin(), other->usingColumns.end(),
            [&](const UsingColumn &column) { return column.name == name && column.left == &item; });
    });
}

// A USING column is one column however many items hold it: the left item's,
// or after a RIGHT JOIN the right one's.
void dropJoinedTwins(std::vector<FromItem *> &owners, const QString &name)
{
    // An owner whose USING entry points at another owner duplicates it; the copy dropped is that
    // owner, or after a RIGHT JOIN the left item it points at. Example: a JOIN b USING (id) JOIN c
    // USING (id) gives owners [a, b] for c; b's entry {id, left a} marks b, which leaves [a].
    std::vector<const FromItem *> twins;
    for (const FromItem *owner : owners) {
        for (const UsingColumn &column : owner->usingColumns) {
            // std::count of the left item serves as a membership test: a twin is marked only when
            // both sides of the USING pair are among the owners.
            const bool joined = column.name == name && std::count(owners.begin(), owners.end(), column.left);
            if (joined)
                twins.push_back(owner->join == JoinType::Right ? column.left : owner);
        }
    }
    std::erase_if(owners, [&](const FromItem *owner) { return std::count(twins.begin(), twins.end(), owner); });
}

// Builds a name already bound to one column of item, for USING equalities and star expansion;
// resolveExpr skips it because its reference is set. The column must exist in item, as
// findColumn's result is dereferenced.
ExprPtr boundColumn(const FromItem &item, const QString &name, SourcePosition position)
{
    auto expr = std::make_unique<Expr>(ExprKind::Name, position);
    expr->name.push_back(Identifier { name, true, position });
    expr->reference = Reference::Column;
    expr->from = &item;
    expr->column = name;
    expr->type = findColumn(item, name)->type;
    return expr;
}

// The dotted name as written, without quotes; it is the key for catalog routine lookups.
QString joinedName(const std::vector<Identifier> &parts)
{
    QStringList names;
    for (const Identifier &part : parts)
        names << part.name;
    return names.join(QLatin1Char('.'));
}

// The dotted name with each part passed through quoteName, for the text of invalid-identifier
// errors.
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
    // Example: nvl(a, "b c") keeps the blank inside the quotes and yields NVL(A,b c); the quote
    // marks are copied while toggling and removed at the end.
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

// A grouped block numbers its rows before grouping them, which SQLite's
// row numbering, done after, cannot show.
void refuseRowNumOfGroups(const QueryBlock &block)
{
    if (!block.usesRowNum)
        return;
    // A block counts as grouped by GROUP BY, HAVING, or an aggregate anywhere in a select item.
    const bool grouped = !block.groupBy.empty() || block.having
        || std::any_of(block.items.begin(), block.items.end(),
            [](const SelectItem &item) { return containsAggregate(*item.expr); });
    if (grouped)
        throwUnsupported(QStringLiteral("ROWNUM in the select list of a grouped query"), block.items.front().position);
}

} // namespace

// Looks the name up in the catalog; a missing table raises the table-not-found error instead of
// returning null.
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
    // tried is kept per base for the whole statement. Example: base T gives T (tried 1), then T_2,
    // then T_3; if T_2 was already taken by another base, the second call skips to T_3 without
    // looking at T again.
    int &tried = m_aliasesTried[base];
    auto candidate = [&] { return tried == 0 ? base : base + QLatin1Char('_') + QString::number(tried + 1); };
    while (m_usedAliases.contains(candidate()))
        ++tried;
    QString alias = candidate();
    ++tried;
    // Recorded so that no other base can hand out the same alias.
    m_usedAliases.insert(alias);
    return alias;
}

void Resolver::resolve(Query &query)
{
    resolveQuery(query, nullptr);
}

void Resolver::resolveQuery(Query &query, const Scope *outer)
{
    // Remembers how many WITH tables were in scope; the resize at the end drops this query's own,
    // so they stay hidden from sibling and outer queries while nested queries still see the
    // enclosing ones.
    const std::size_t enclosing = m_commonTables.size();
    // Each WITH table is pushed only after it is resolved, so a later one can read an earlier one
    // but not the reverse.
    for (CommonTable &table : query.with)
        resolveCommonTable(table, outer);
    for (QueryBlock &block : query.blocks)
        resolveBlock(block, outer);
    finishQuery(query, outer);
    m_commonTables.resize(enclosing);
}

// Oracle reads a WITH subquery whose query names it as recursive: an anchor
// member, UNION ALL, and a member that reads the rows found so far.
void Resolver::resolveCommonTable(CommonTable &table, const Scope *outer)
{
    // Only unqualified, non-derived FROM items directly in one of the query's blocks count as a
    // self-reference.
    const auto namesTable = [&](const QueryBlock &block) {
        return std::any_of(block.from.begin(), block.from.end(), [&](const std::unique_ptr<FromItem> &item) {
            return !item->derived && item->schema.isEmpty() && item->name == table.name.name;
        });
    };
    table.recursive = std::any_of(table.query->blocks.begin(), table.query->blocks.end(), namesTable);
    if (table.recursive) {
        resolveRecursiveQuery(table, outer);
        return;
    }
    // A non-recursive table is pushed only after its query is resolved, so that query cannot see
    // its own name.
    resolveQuery(*table.query, outer);
    setCommonTableColumns(table, table.query->columns);
    m_commonTables.push_back(&table);
}

void Resolver::resolveRecursiveQuery(CommonTable &table, const Scope *outer)
{
    Query &query = *table.query;
    // The alias list names the columns that setCommonTableColumns gives the table from the anchor.
    if (table.columns.empty())
        throw OraError(32039, QStringLiteral("recursive WITH clause must have column alias list"));
    const bool unionAll = std::all_of(
        query.operators.begin(), query.operators.end(), [](SetOperator op) { return op == SetOperator::UnionAll; });
    if (query.blocks.size() < 2 || !unionAll)
        throw OraError(32040, QStringLiteral("recursive WITH clause must use a UNION ALL operation"));
    // Only the shape anchor UNION ALL member is translated: a third block, a nested WITH or a
    // parenthesized anchor is refused.
    if (query.blocks.size() > 2 || !query.with.empty() || query.blocks.front().parenthesized)
        throwUnsupported(
            QStringLiteral("recursive WITH other than an anchor and a recursive member"), table.name.position);
    QueryBlock &anchor = query.blocks.front();
    // The anchor is resolved before the table is pushed, so it cannot read the table, while the
    // recursive member resolved next sees columns typed from the anchor's select list.
    resolveBlock(anchor, outer);
    std::vector<ResultColumnInfo> anchorColumns;
    for (const SelectItem &item : anchor.items)
        anchorColumns.push_back({ item.resultName, describedType(item.expr->type) });
    setCommonTableColumns(table, anchorColumns);
    m_commonTables.push_back(&table);
    resolveBlock(query.blocks.back(), outer);
    finishQuery(query, outer);
}

// The columns a WITH subquery shows: its alias list, else its query's names.
void Resolver::setCommonTableColumns(CommonTable &table, const std::vector<ResultColumnInfo> &columns)
{
    // Example: WITH t (a, b) AS (SELECT 1 FROM DUAL) has two names for one column and raises
    // ORA-32038; an empty alias list takes the query's own names.
    if (!table.columns.empty() && table.columns.size() != columns.size())
        throw OraError(32038,
            QStringLiteral("number of WITH clause column names does not match number of elements in select list"));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QString name = table.columns.empty() ? columns[i].name : table.columns[i].name;
        table.resultColumns.push_back({ name, columns[i].type });
    }
}

const CommonTable *Resolver::findCommonTable(const FromItem &item) const
{
    // A schema-qualified name always refers to the catalog. The search runs from the newest entry,
    // so an inner WITH table hides an outer one of the same name.
    if (!item.schema.isEmpty())
        return nullptr;
    const auto found = std::find_if(m_commonTables.rbegin(), m_commonTables.rend(),
        [&](const CommonTable *table) { return table->name.name == item.name; });
    return found == m_commonTables.rend() ? nullptr : *found;
}

void Resolver::finishQuery(Query &query, const Scope *outer)
{
    auto columnsOf = [](const QueryBlock &block) {
        // A parenthesized block supplies the columns its inner query already computed when that
        // query finished.
        if (block.parenthesized)
            return block.parenthesized->columns;
        std::vector<ResultColumnInfo> columns;
        for (const SelectItem &item : block.items)
            columns.push_back({ item.resultName, item.expr->type });
        return columns;
    };
    // The first block names the result columns; later blocks only combine their types with them
    // through compoundColumnType.
    query.columns = columnsOf(query.blocks.front());
    for (std::size_t i = 1; i < query.blocks.size(); ++i) {
        const std::vector<ResultColumnInfo> columns = columnsOf(query.blocks[i]);
        // Example: SELECT a, b FROM t UNION SELECT c FROM u has 2 and 1 columns and raises
        // ORA-01789.
        if (columns.size() != query.columns.size())
            throw OraError(1789, QStringLiteral("query block has incorrect number of result columns"));
        for (std::size_t c = 0; c < columns.size(); ++c)
            query.columns[c].type = compoundColumnType(query.columns[c].type, columns[c].type);
    }
    // describedType is applied only after every block's types are combined.
    for (ResultColumnInfo &column : query.columns)
        column.type = describedType(column.type);
    resolveRowLimit(query);
    // Only a single plain block lets ORDER BY reach columns outside the select list: its FROM
    // items form a scope chained to the outer one. That scope has no block, so ROWNUM in ORDER BY
    // is refused by resolveRowNum.
    if (query.blocks.size() == 1 && !query.blocks.front().parenthesized) {
        Scope scope;
        for (auto &item : query.blocks.front().from)
            scope.items.push_back(item.get());
        scope.outer = outer;
        // The hierarchical item is the first FROM item, since resolveHierarchy allows only one.
        if (query.blocks.front().hierarchy)
            scope.hierarchical = scope.items.front();
        // ORDER BY is resolved before the grouping checks read it and before ORDER SIBLINGS BY
        // hands its items over to the hierarchy.
        resolveOrderBy(query, &scope);
        checkGrouping(query.blocks.front(), &query.orderBy);
        checkGroupingSetsOrder(query);
        moveSiblingsOrder(query);
        return;
    }
    // For a compound or parenthesized query the SIBLINGS check runs first, so a compound with
    // SIBLINGS fails with ORA-30929 before ORDER BY is looked at; ORDER BY there may only name
    // result columns.
    moveSiblingsOrder(query);
    resolveOrderBy(query, nullptr);
    // Each plain block is checked without ORDER BY; parenthesized ones were checked when their own
    // query finished.
    for (const QueryBlock &block : query.blocks) {
        if (!block.parenthesized)
            checkGrouping(block, nullptr);
    }
}

void Resolver::resolveOrderBy(Query &query, const Scope *blockScope)
{
    for (OrderItem &item : query.orderBy) {
        Expr &expr = *item.expr;
        // Example: with two result columns, ORDER BY 2 sets outputPosition 2, while ORDER BY 3, 0
        // or 1.5 raises ORA-01785, as toInt fails on a fraction.
        if (expr.kind == ExprKind::Number) {
            bool whole = false;
            const int position = expr.text.toInt(&whole);
            if (!whole || position < 1 || position > int(query.columns.size()))
                throw OraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
            item.outputPosition = position;
            continue;
        }
        // An unqualified name equal to a result column's name (alias, column name or heading)
        // binds to the first such column before any FROM column is tried.
        if (expr.kind == ExprKind::Name && expr.name.size() == 1) {
            for (std::size_t c = 0; c < query.columns.size(); ++c) {
                if (query.columns[c].name == expr.name.front().name) {
                    item.outputPosition = int(c) + 1;
                    break;
                }
            }
            // outputPosition stays unset when no result column matched, so the name falls through
            // to the block scope.
            if (item.outputPosition)
                continue;
        }
        if (!blockScope)
            throw OraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
        // Any other expression is bound against the block's FROM items with aggregates and window
        // functions allowed, as in a select list.
        resolveExpr(expr, *blockScope, Context { .aggregatesAllowed = true, .windowsAllowed = true });
    }
}

// The counts of OFFSET and FETCH are the same for every row: they may not
// name a column.
void Resolver::resolveRowLimit(Query &query)
{
    // An empty scope with no outer link: a column name finds no item and can bind only to a host
    // variable or a routine without arguments.
    const Scope none;
    for (ExprPtr *count : { &query.offset, &query.fetchCount }) {
        if (*count)
            resolveExpr(**count, none, Context {});
    }
}

// CONNECT BY carries a root's value and a path down the tree as columns of
// its rows, for the select list and WHERE of the hierarchical block.
void Resolver::checkTreeValue(const QString &name, const Expr &expr, const Scope &scope, Context context)
{
    // CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH outside a CONNECT BY block raise ORA-01788; inside
    // one, only contexts with treeValuesAllowed (the select list and WHERE) accept them.
    if (!scope.hierarchical)
        throw OraError(1788, QStringLiteral("CONNECT BY clause required in this query block"));
    if (!context.treeValuesAllowed)
        throwUnsupported(name + QStringLiteral(" outside the select list and WHERE"), expr.position);
}

// The grouping sets are a compound query, which SQLite sorts only by its
// result columns.
void Resolver::checkGroupingSetsOrder(const Query &query)
{
    // Only blocks with ROLLUP or CUBE are affected; each ORDER BY item must then have matched a
    // result column by position or name.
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
    // Only a single block with CONNECT BY may use SIBLINGS; a compound query raises ORA-30929.
    if (query.blocks.size() != 1 || !block.hierarchy)
        throw OraError(30929, QStringLiteral("ORDER SIBLINGS BY clause not allowed here"));
    block.hierarchy->siblingsOrder = std::move(query.orderBy);
    // Clearing leaves the moved-from vector empty, so the result itself is no longer sorted by
    // these items.
    query.orderBy.clear();
}

void Resolver::resolveHierarchy(QueryBlock &block, Scope &scope)
{
    Hierarchy &hierarchy = *block.hierarchy;
    // One FROM item only, so scope.hierarchical names the single item the tree is built over.
    if (block.from.size() != 1)
        throwUnsupported(QStringLiteral("CONNECT BY over a join"), hierarchy.position);
    // Set here, before the select list and WHERE are resolved, which is what lets LEVEL and
    // CONNECT_BY_ROOT bind there.
    scope.hierarchical = block.from.front().get();
    // START WITH is resolved without priorAllowed, so PRIOR is refused there; CONNECT BY is the
    // only clause that sets it.
    if (hierarchy.startWith)
        resolveExpr(*hierarchy.startWith, scope, Context {});
    Context connecting;
    connecting.priorAllowed = true;
    resolveExpr(*hierarchy.connectBy, scope, connecting);
}

void Resolver::resolveFromItem(FromItem &item, const Scope *outer)
{
    // Derived tables are resolved with the block's outer scope, not its sibling FROM items, so a
    // derived table cannot read an earlier item of the same FROM.
    if (item.derived) {
        resolveQuery(*item.derived, outer);
        for (const ResultColumnInfo &column : item.derived->columns)
            item.columns.push_back({ column.name, column.type });
    } else if (const CommonTable *common = findCommonTable(item)) {
        item.common = common;
        item.columns = common->resultColumns;
    } else if (item.name == QLatin1String("DUAL") && (item.schema.isEmpty() || item.schema == QLatin1String("SYS"))) {
        item.dual = true;
        item.columns.push_back({ QStringLiteral("DUMMY"), OracleType::varchar2(1) });
    } else {
        item.table = &table(TableName { item.schema, item.name, item.position });
        item.columns = item.table->columns;
    }
    const QString name = item.visibleName();
    // Each item gets a statement-wide unique SQL alias; an item without a visible name is based on
    // SUBQUERY.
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
    scope.block = &block;
    // Every item is resolved and pushed before any of the block's own expressions, so the select
    // list and WHERE see all of them.
    for (auto &item : block.from) {
        resolveFromItem(*item, outer);
        scope.items.push_back(item.get());
    }
    // resolveJoins must run before expandStars, as it records the USING columns that a plain *
    // shows once.
    resolveJoins(block, outer);
    expandStars(block);
    // The hierarchy is resolved before the select list so LEVEL, CONNECT_BY_ROOT and
    // SYS_CONNECT_BY_PATH there find scope.hierarchical.
    if (block.hierarchy)
        resolveHierarchy(block, scope);
    for (SelectItem &item : block.items) {
        resolveExpr(*item.expr, scope,
            Context {
                .aggregatesAllowed = true, .rowNumAllowed = true, .windowsAllowed = true, .treeValuesAllowed = true });
        // Result name: the alias, else the last part of a name bound to a column or pseudocolumn,
        // else the heading of the written text; calls, routines without arguments and host
        // variables (now parameters) take the heading.
        if (item.alias)
            item.resultName = item.alias->name;
        else if (item.expr->kind == ExprKind::Name && item.expr->reference != Reference::Routine)
            item.resultName = item.expr->name.back().name;
        else
            item.resultName = headingOf(item.writtenText);
    }
    // usesRowNum has been set by the select list alone at this point, as WHERE is resolved later;
    // ROWNUM only in WHERE of a grouped block passes.
    refuseRowNumOfGroups(block);
    // WHERE accepts (+), ROWNUM and tree values, but not aggregates or window functions.
    if (block.where)
        resolveExpr(*block.where, scope,
            Context { .outerJoinAllowed = true, .rowNumAllowed = true, .treeValuesAllowed = true });
    // GROUP BY and HAVING accept neither ROWNUM nor window functions; only HAVING accepts
    // aggregates.
    for (ExprPtr &expr : block.groupBy)
        resolveExpr(*expr, scope, Context {});
    if (block.having)
        resolveExpr(*block.having, scope, Context { .aggregatesAllowed = true });
}

// An ANSI join's condition sees the items of its join up to its own; a
// comma starts another join. USING and NATURAL become the equalities they
// stand for.
void Resolver::resolveJoins(QueryBlock &block, const Scope *outer)
{
    // joined holds the items of the current join chain; its outer link lets ON conditions
    // correlate to enclosing blocks.
    Scope joined;
    joined.outer = outer;
    joined.block = &block;
    for (auto &item : block.from) {
        // A comma ends the chain, so a later ON cannot name an item before the comma.
        if (item->join == JoinType::Comma)
            joined.items.clear();
        if (item->natural) {
            std::vector<Identifier> common;
            // NATURAL joins on every column of the right item that some item of the chain also
            // has, in the right item's column order.
            for (const ColumnInfo &column : item->columns) {
                const bool shared = std::any_of(joined.items.begin(), joined.items.end(),
                    [&](const FromItem *left) { return findColumn(*left, column.name) != nullptr; });
                if (shared)
                    common.push_back(Identifier { column.name, true, item->position });
            }
            joinOnColumns(*item, joined.items, common);
        } else if (!item->usingNames.empty()) {
            joinOnColumns(*item, joined.items, item->usingNames);
        }
        // The item is pushed before its ON is resolved, so ON can name the item itself and those
        // before it, but no later one.
        joined.items.push_back(item.get());
        if (item->on)
            resolveExpr(*item->on, joined, Context { .outerJoinAllowed = true });
    }
}

void Resolver::joinOnColumns(FromItem &item, const std::vector<FromItem *> &left, const std::vector<Identifier> &names)
{
    // A NATURAL FULL JOIN with no shared columns passes, as names is then empty.
    if (item.join == JoinType::Full && !names.empty())
        throwUnsupported(QStringLiteral("FULL JOIN with USING or NATURAL"), item.position);
    for (const Identifier &name : names) {
        // Owners are the chain's items left of this one that have the column; dropJoinedTwins then
        // collapses earlier USING pairs to one owner.
        std::vector<FromItem *> owners;
        for (FromItem *candidate : left) {
            if (findColumn(*candidate, name.name))
                owners.push_back(candidate);
        }
        dropJoinedTwins(owners, name.name);
        // Example: a JOIN b ON ... JOIN c USING (id), with id in both a and b, leaves two owners
        // and the column is ambiguous.
        if (owners.size() > 1)
            throwAmbiguousColumn();
        // The name must exist on both sides, else invalid identifier with the quoted name.
        if (owners.empty() || !findColumn(item, name.name))
            throwInvalidIdentifier(quoteName(name.name));
        // The left owner is recorded so later name lookups and star expansion treat the two
        // columns as one.
        item.usingColumns.push_back({ name.name, owners.front() });
        // Builds left.col = right.col with both sides already bound and ANDs it after any existing
        // ON; with several names, the equalities are appended in list order.
        ExprPtr equal = std::make_unique<Expr>(ExprKind::Binary, name.position);
        equal->text = QStringLiteral("=");
        equal->operands.push_back(boundColumn(*owners.front(), name.name, name.position));
        equal->operands.push_back(boundColumn(item, name.name, name.position));
        if (item.on) {
            ExprPtr both = std::make_unique<Expr>(ExprKind::Binary, name.position);
            both->text = QStringLiteral("AND");
            both->operands.push_back(std::move(item.on));
            both->operands.push_back(std::move(equal));
            item.on = std::move(both);
        } else {
            item.on = std::move(equal);
        }
    }
}

void Resolver::resolveRowNum(Expr &expr, const Scope &scope, Context context)
{
    // ROWNUM needs both the flag and a block: the ORDER BY scope of finishQuery and the scopes of
    // UPDATE and DELETE have no block.
    if (!context.rowNumAllowed || !scope.block)
        throwUnsupported(QStringLiteral("ROWNUM outside a query's select list and WHERE"), expr.position);
    if (scope.hierarchical)
        throwUnsupported(QStringLiteral("ROWNUM in a hierarchical query"), expr.position);
    expr.reference = Reference::RowNum;
    expr.type = OracleType::number();
    // The flag is what refuseRowNumOfGroups reads.
    scope.block->usesRowNum = true;
}

// Select items with no expression are stars; each is replaced in place by one bound column per
// column shown, keeping the select order.
void Resolver::expandStars(QueryBlock &block)
{
    std::vector<SelectItem> expanded;
    for (SelectItem &item : block.items) {
        if (item.expr) {
            expanded.push_back(std::move(item));
            continue;
        }
        std::vector<FromItem *> sources;
        for (const auto &from : block.from) {
            // The star prefix picks items through isNamedBy; an empty prefix picks every item of
            // the block.
            if (isNamedBy(*from, item.starPrefix))
                sources.push_back(from.get());
        }
        if (sources.empty())
            throwInvalidIdentifier(quotedParts(item.starPrefix));
        auto add = [&](const FromItem &source, const QString &column) {
            SelectItem columnItem;
            columnItem.position = item.position;
            columnItem.expr = boundColumn(source, column, item.position);
            // Each column gets its own name as alias, so its result name is the column name.
            columnItem.alias = Identifier { column, true, item.position };
            expanded.push_back(std::move(columnItem));
        };
        // A plain * shows each USING column once, first, then the other columns.
        const bool plain = item.starPrefix.empty();
        for (const FromItem *source : sources) {
            // A plain * takes each USING column from the left item, or from the right one after a
            // RIGHT JOIN, as dropJoinedTwins does; t.* does not collapse them.
            for (const UsingColumn &column : plain ? source->usingColumns : std::vector<UsingColumn>())
                add(source->join == JoinType::Right ? *source : *column.left, column.name);
        }
        for (const FromItem *source : sources) {
            for (const ColumnInfo &column : source->columns) {
                // Example: SELECT * FROM a JOIN b USING (id) shows id once, taken from a, then a's
                // other columns, then b's.
                if (!plain || !isUsingColumn(*source, column.name, sources))
                    add(*source, column.name);
            }
        }
    }
    block.items = std::move(expanded);
}

void Resolver::resolveExpr(Expr &expr, const Scope &scope, Context context)
{
    // The same return lets resolveJoins' USING equalities pass through, as their operands were
    // bound when built.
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
        // The subquery's outer scope is this one, so it can correlate to every enclosing block;
        // its own clauses set their own contexts.
        resolveQuery(*expr.query, &scope);
        if (expr.kind == ExprKind::ScalarQuery) {
            // A scalar subquery must show exactly one column, and takes that column's type.
            checkSubqueryWidth(expr, 1);
            expr.type = expr.query->columns.front().type;
        }
        return;
    case ExprKind::InQuery: {
        Expr &value = *expr.operands.front();
        // (a, b) IN (SELECT x, y ...) resolves each element and needs as many subquery columns as
        // elements; a single value needs one.
        const bool row = value.kind == ExprKind::Row;
        for (ExprPtr &element : row ? value.operands : expr.operands)
            resolveExpr(*element, scope, context);
        resolveQuery(*expr.query, &scope);
        checkSubqueryWidth(expr, row ? value.operands.size() : 1);
        return;
    }
    case ExprKind::Quantified:
        if (expr.operands.front()->kind == ExprKind::Row)
            throwUnsupported(QStringLiteral("ANY or ALL comparison of rows"), expr.position);
        // ANY or ALL with a subquery resolves the left value and a one-column subquery; with a
        // list it falls through to the generic operand loop.
        if (expr.query) {
            resolveExpr(*expr.operands.front(), scope, context);
            resolveQuery(*expr.query, &scope);
            checkSubqueryWidth(expr, 1);
            typeExpression(expr);
            return;
        }
        break;
    case ExprKind::Row:
        // (a, b) only stands before IN (subquery).
        throw OraError(920, QStringLiteral("invalid relational operator"));
    case ExprKind::Prior:
        // PRIOR is accepted only where priorAllowed is set; its operand keeps the same context and
        // gives PRIOR its type.
        if (!context.priorAllowed)
            throwUnsupported(QStringLiteral("PRIOR"), expr.position);
        resolveExpr(*expr.operands.front(), scope, context);
        expr.type = expr.operands.front()->type;
        return;
    case ExprKind::ConnectByRoot:
        checkTreeValue(QStringLiteral("CONNECT_BY_ROOT"), expr, scope, context);
        // The operand is resolved with a default Context, so the flags of the enclosing clause do
        // not reach it.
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
    // Every other kind resolves its operands in the same context, then typeExpression derives its
    // type from theirs.
    for (ExprPtr &operand : expr.operands)
        resolveExpr(*operand, scope, context);
    typeExpression(expr);
}

void Resolver::checkSubqueryWidth(const Expr &expr, std::size_t expected)
{
    const std::size_t width = expr.query->columns.size();
    // Example: a two-column scalar subquery raises ORA-00913; a three-element row IN a two-column
    // subquery raises ORA-00947.
    if (width > expected)
        throw OraError(913, QStringLiteral("too many values"));
    if (width < expected)
        throw OraError(947, QStringLiteral("not enough values"));
}

bool Resolver::bindRoutineWithoutArguments(Expr &expr)
{
    // Only a function taking no arguments qualifies; procedures and functions with parameters are
    // left for the invalid-identifier error.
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
bool Resolver::bindWord(Expr &expr, const Scope &scope, Context context)
{
    // Only an unquoted single-part name reaches here, so a column named like one of these words
    // must be quoted or qualified to be read as a column.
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
        // LEVEL outside a CONNECT BY block raises ORA-01788; otherwise it records the hierarchical
        // item.
        if (!scope.hierarchical)
            throw OraError(1788, QStringLiteral("CONNECT BY clause required in this query block"));
        expr.reference = Reference::Level;
        expr.from = scope.hierarchical;
        expr.type = OracleType::number();
        return true;
    }
    if (word == QLatin1String("ROWNUM")) {
        resolveRowNum(expr, scope, context);
        return true;
    }
    // Any other word, unless refuseUnsupported refuses it, returns false and is looked up as a
    // column.
    refuseUnsupported(word, WordPlace::Pseudocolumn, expr.position);
    return false;
}

void Resolver::resolveName(Expr &expr, const Scope &scope, Context context)
{
    // The (+) marker is accepted only in contexts with outerJoinAllowed: WHERE and ON.
    if (expr.outerJoinMarker && !context.outerJoinAllowed)
        throw OraError(30563, QStringLiteral("outer join operator (+) is not allowed here"));
    const std::vector<Identifier> &parts = expr.name;
    if (parts.size() == 1 && !parts[0].quoted && bindWord(expr, scope, context))
        return;
    const Identifier &last = parts.back();
    const bool rowId = !last.quoted && last.name == QLatin1String("ROWID");
    // The qualifier is every part but the last; it is empty for a bare name.
    const std::vector<Identifier> qualifier(parts.begin(), parts.end() - 1);
    // Levels are searched from the innermost scope outward; the first level that binds the name
    // wins, so an inner column hides an outer one of the same name.
    for (const Scope *level = &scope; level; level = level->outer) {
        std::vector<FromItem *> candidates;
        for (FromItem *item : level->items) {
            if (isNamedBy(*item, qualifier))
                candidates.push_back(item);
        }
        // A qualifier naming no item at this level sends the search outward.
        if (!qualifier.empty() && candidates.empty())
            continue;
        // ROWID binds only to catalog tables; DUAL, WITH tables and derived tables are not
        // counted.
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
            // An unqualified ROWID with no table here continues outward; a qualified one that
            // named only non-table items is refused.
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
        // Unqualified names collapse USING pairs to one owner; a qualified name may not point at a
        // USING column. Example: in a JOIN b USING (id), id binds to a, while a.id and b.id raise
        // ORA-25154.
        if (qualifier.empty())
            dropJoinedTwins(owners, last.name);
        else if (owners.size() == 1 && isUsingColumn(*owners.front(), last.name, level->items))
            throw OraError(25154, QStringLiteral("column part of USING clause cannot have qualifier"));
        if (owners.size() > 1)
            throwAmbiguousColumn();
        if (owners.size() == 1) {
            expr.reference = Reference::Column;
            expr.from = owners.front();
            expr.column = last.name;
            expr.type = findColumn(*owners.front(), last.name)->type;
            return;
        }
        // A qualifier that named an item lacking the column fails here without searching outward;
        // a bare name missing at this level goes on to the outer scope.
        if (!qualifier.empty())
            throwInvalidIdentifier(quotedParts(parts));
    }
    // After every scope: a host variable, then a routine without arguments; names marked (+)
    // cannot take either.
    if (!expr.outerJoinMarker && (bindHostVariable(expr) || bindRoutineWithoutArguments(expr)))
        return;
    throwInvalidIdentifier(quotedParts(parts));
}

// A PL/SQL variable becomes the parameter that holds its value.
bool Resolver::bindHostVariable(Expr &expr)
{
    // With no variables map, or for a qualified name, the name is left to the routine lookup.
    if (!m_variables || expr.name.size() != 1)
        return false;
    const auto found = m_variables->constFind(expr.name[0].name);
    if (found == m_variables->constEnd())
        return false;
    // The expression turns into a parameter whose text is the variable's parameter name.
    expr.kind = ExprKind::Parameter;
    expr.text = found->parameter;
    expr.type = found->type;
    // Each parameter is listed once, in the order of first use.
    if (std::find(m_variableParameters.begin(), m_variableParameters.end(), found->parameter)
        == m_variableParameters.end())
        m_variableParameters.push_back(found->parameter);
    return true;
}

void Resolver::resolveCall(Expr &expr, const Scope &scope, Context context)
{
    // Quoted or qualified names skip the built-ins and go straight to the catalog.
    const bool plainName = expr.name.size() == 1 && !expr.name[0].quoted;
    const BuiltinFunction *builtin = plainName ? findBuiltin(expr.name[0].name) : nullptr;
    // A translated built-in wins over a catalog routine of the same name.
    if (builtin && builtin->isTranslated()) {
        resolveBuiltinCall(expr, *builtin, scope, context);
        return;
    }
    const RoutineInfo *routine = m_catalog.findRoutine(joinedName(expr.name));
    if (!routine) {
        // A known built-in without translation and with no routine of its name is refused as
        // unsupported; any other unknown name raises invalid identifier.
        if (builtin)
            throwUnsupported(QStringLiteral("function %1").arg(expr.name[0].name), expr.position);
        throwInvalidIdentifier(quotedParts(expr.name));
    }
    if (routine->isProcedure)
        throw OraError(
            6553, QStringLiteral("PLS-221: '%1' is not a procedure or is undefined").arg(expr.name.back().name));
    // The count is checked against the routine's fixed arity before any argument is resolved.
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
    // kAnyNumber lifts the upper bound for built-ins taking any number of arguments.
    if (count < builtin.minArguments || (builtin.maxArguments != kAnyNumber && count > builtin.maxArguments))
        throw OraError(909, QStringLiteral("invalid number of arguments"));
    // Star stands only as the sole argument, and only for the AggregateTakingStar kind.
    const bool star = count == 1 && expr.operands[0]->kind == ExprKind::Star;
    if (star && builtin.kind != FunctionKind::AggregateTakingStar)
        throw OraError(936, QStringLiteral("missing expression"));
    if (expr.distinct && !builtin.isAggregate())
        throw OraError(936, QStringLiteral("missing expression"));
    // With OVER the call is analytic and checked by resolveAnalyticCall instead.
    if (expr.over) {
        resolveAnalyticCall(expr, builtin, scope, context);
        return;
    }
    if (builtin.isAnalytic())
        throw OraError(30484, QStringLiteral("missing window specification for this function"));
    if (builtin.isAggregate() && !context.aggregatesAllowed)
        throw OraError(934, QStringLiteral("group function is not allowed here"));
    // Example: MAX(COUNT(x)) passes, as COUNT sees one enclosing aggregate; MAX(MAX(COUNT(x)))
    // raises ORA-00935 when COUNT sees two.
    if (builtin.isAggregate() && context.enclosingAggregates == 2)
        throw OraError(935, QStringLiteral("group function is nested too deeply"));
    // SYS_CONNECT_BY_PATH's arguments are resolved with a default Context, dropping the clause's
    // flags.
    if (builtin.emission == Emission::ConnectByPath) {
        checkTreeValue(QStringLiteral("SYS_CONNECT_BY_PATH"), expr, scope, context);
        context = Context {};
    }
    if (expr.distinct && builtin.emission == Emission::Listagg)
        throwUnsupported(QStringLiteral("LISTAGG (DISTINCT ...)"), expr.position);
    Context inner = context;
    // Inside an aggregate no window function may appear, and the nesting count rises for the
    // arguments and the WITHIN GROUP order.
    if (builtin.isAggregate()) {
        inner.windowsAllowed = false;
        ++inner.enclosingAggregates;
    }
    // A star argument has nothing to resolve.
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
    // OVER on a function that is neither analytic nor aggregate raises ORA-00923.
    if (!builtin.isAnalytic() && !builtin.isAggregate())
        throw OraError(923, QStringLiteral("FROM keyword not found where expected"));
    if (!context.windowsAllowed)
        throw OraError(30483, QStringLiteral("window functions are not allowed here"));
    if (expr.withinGroup)
        throwUnsupported(QStringLiteral("LISTAGG as an analytic function"), expr.position);
    if (expr.distinct)
        throwUnsupported(QStringLiteral("DISTINCT in an analytic function"), expr.position);
    // Arguments and window keep the aggregate and ROWNUM permissions and the nesting count;
    // windowsAllowed, (+), PRIOR and tree values are not carried over, so a nested window function
    // raises ORA-30483.
    const Context inner { .aggregatesAllowed = context.aggregatesAllowed,
        .rowNumAllowed = context.rowNumAllowed,
        .enclosingAggregates = context.enclosingAggregates };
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
    // PARTITION BY and ORDER BY are resolved first, so the sort key's type is known for the RANGE
    // check below.
    for (ExprPtr &expr : window.partitionBy)
        resolveExpr(*expr, scope, context);
    for (OrderItem &item : window.orderBy)
        resolveExpr(*item.expr, scope, context);
    // An OrderedAnalytic built-in without a window ORDER BY raises ORA-30485.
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
    // A frame without offsets, or a ROWS frame, needs no sort-key check.
    if (!offset || window.frame->unit != FrameUnit::Range)
        return;
    // A RANGE offset measures from the current row's single sort key.
    if (window.orderBy.size() != 1)
        throw OraError(30486, QStringLiteral("invalid window aggregation group in the window specification"));
    const Expr &key = *window.orderBy.front().expr;
    // Example: RANGE BETWEEN 1 PRECEDING AND CURRENT ROW over one NUMBER key passes; over a DATE
    // key it is refused as unsupported; over any other type it raises ORA-30486.
    if (key.type.kind == OracleType::Kind::Date)
        throwUnsupported(QStringLiteral("RANGE offset over a DATE"), key.position);
    if (key.type.kind != OracleType::Kind::Number)
        throw OraError(30486, QStringLiteral("invalid window aggregation group in the window specification"));
}

std::unique_ptr<FromItem> Resolver::targetItem(const TableName &name, const std::optional<Identifier> &alias)
{
    // Builds a one-item FROM for UPDATE and DELETE and resolves it like any FROM item, so it gets
    // a unique SQL alias; DUAL as target raises ORA-01031.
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
    // INSERT reads the catalog directly, without a FROM item or SQL alias.
    const TableInfo &target = table(statement.table);
    statement.target = &target;
    // No column list means every column of the table, in table order.
    if (statement.columns.empty()) {
        statement.targetColumns = target.columns;
    } else {
        QSet<QString> seen;
        for (const Identifier &column : statement.columns) {
            const ColumnInfo *info = target.column(column.name);
            // A quoted column must match the catalog name exactly; a column named twice raises
            // ORA-00957.
            if (!info || (column.quoted && info->name != column.name))
                throwInvalidIdentifier(quoteName(column.name));
            if (seen.contains(info->name))
                throw OraError(957, QStringLiteral("duplicate column name"));
            seen.insert(info->name);
            statement.targetColumns.push_back(*info);
        }
    }
    // given counts the VALUES expressions, or the subquery's result columns.
    std::size_t given = statement.values.size();
    if (statement.query) {
        resolveQuery(*statement.query, nullptr);
        given = statement.query->columns.size();
    } else {
        // VALUES are resolved in an empty scope, so a name can bind only to a host variable or a
        // routine without arguments.
        const Scope empty;
        for (ExprPtr &value : statement.values)
            resolveExpr(*value, empty, Context {});
    }
    // Example: three target columns and two values raise ORA-00947; four values raise ORA-00913.
    if (given > statement.targetColumns.size())
        throw OraError(913, QStringLiteral("too many values"));
    if (given < statement.targetColumns.size())
        throw OraError(947, QStringLiteral("not enough values"));
}

void Resolver::resolve(UpdateStatement &statement)
{
    // The target is the scope's only item, so SET values and WHERE can name its columns and
    // correlated subqueries can reach them.
    statement.target = targetItem(statement.table, statement.alias);
    Scope scope;
    scope.items.push_back(statement.target.get());
    for (Assignment &assignment : statement.assignments) {
        // Each assigned column must exist on the target; its type is kept on the assignment.
        const ColumnInfo *column = findColumn(*statement.target, assignment.column.name);
        if (!column)
            throwInvalidIdentifier(quoteName(assignment.column.name));
        assignment.columnType = column->type;
        // Values and WHERE get a default Context, and the scope has no block, so ROWNUM is refused
        // here too.
        resolveExpr(*assignment.value, scope, Context {});
    }
    if (statement.where)
        resolveExpr(*statement.where, scope, Context {});
}

void Resolver::resolve(DeleteStatement &statement)
{
    // Same scope as UPDATE: WHERE sees only the target.
    statement.target = targetItem(statement.table, statement.alias);
    Scope scope;
    scope.items.push_back(statement.target.get());
    if (statement.where)
        resolveExpr(*statement.where, scope, Context {});
}

void Resolver::resolve(CreateViewStatement &statement)
{
    resolveQuery(*statement.query, nullptr);
    // A column list renames the query's result columns one for one, keeping their types; a count
    // mismatch raises ORA-01730.
    if (!statement.columns.empty()) {
        if (statement.columns.size() != statement.query->columns.size())
            throw OraError(1730, QStringLiteral("invalid number of column names specified"));
        for (std::size_t i = 0; i < statement.columns.size(); ++i)
            statement.query->columns[i].name = statement.columns[i].name;
    }
}

} // namespace oradb::dialect

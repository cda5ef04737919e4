#include "platform/oradb/dialect/emitter.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/grouping.h"
#include "platform/oradb/dialect/listagg.h"
#include "platform/oradb/dialect/numberform.h"
#include "platform/oradb/dialect/numbertext.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace oradb::dialect {

QString quoteIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quoteText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString tableReference(const TableInfo &table)
{
    const QString name = quoteIdentifier(table.storageName());
    return table.sessionPrivate ? QStringLiteral("temp.") + name : name;
}

namespace {

using Kind = OracleType::Kind;

bool isKind(const Expr &expr, Kind kind)
{
    return expr.type.kind == kind;
}

QString functionCall(const char *name, const QStringList &arguments)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A number in its stored form: whole and in int64's range as an INTEGER,
// with few enough digits for a double as a REAL, else its digits as text.
QString decimalLiteral(const DecimalNumber &value)
{
    if (const std::optional<std::int64_t> whole = value.toInteger())
        return QString::number(*whole);
    if (value.roundTripsThroughDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return quoteText(QString::fromStdString(value.text()));
}

QString numberLiteral(const Number &number)
{
    if (const auto *whole = std::get_if<std::int64_t>(&number))
        return QString::number(*whole);
    return QString::number(std::get<double>(number), 'g', QLocale::FloatingPointShortest);
}

// Oracle's CHAR values, which compare blank-padded: text literals, USER, and
// the concatenations of them. Every other text is a VARCHAR2.
bool isCharValue(const Expr &expr)
{
    switch (expr.kind) {
    case ExprKind::Text:
        return true;
    case ExprKind::Name:
        return expr.reference == Reference::User;
    case ExprKind::Call:
        return expr.builtin && expr.builtin->emission == Emission::Cast && expr.text.startsWith(QLatin1String("CHAR"));
    case ExprKind::Binary:
        return expr.text == QLatin1String("||") && isCharValue(*expr.operands[0]) && isCharValue(*expr.operands[1]);
    default:
        return false;
    }
}

bool isBlankPadded(const Expr &left, const Expr &right)
{
    return isCharValue(left) && isCharValue(right);
}

// A format model that reads as a date one (TO_CHAR of a value without a
// static type, such as a bind variable).
bool looksLikeDateModel(const QString &model)
{
    static const QRegularExpression dateElements(
        QStringLiteral("(DD|MM|YY|RR|HH|MI|SS|MON|DAY|DY)"), QRegularExpression::CaseInsensitiveOption);
    return model.contains(dateElements) && !model.contains(QLatin1Char('9')) && !model.contains(QLatin1Char('0'));
}

// ora_concat over any number of texts. SQLite takes at most 127 arguments
// in a call, so a longer chain is joined in groups and the groups joined in
// turn; NULL parts add nothing either way.
QString concatenationCall(QStringList arguments)
{
    constexpr qsizetype kGroup = 100;
    while (arguments.size() > kGroup) {
        QStringList groups;
        for (qsizetype at = 0; at < arguments.size(); at += kGroup)
            groups << functionCall("ora_concat", arguments.mid(at, kGroup));
        arguments = std::move(groups);
    }
    return functionCall("ora_concat", arguments);
}

void flattenConcatenation(const Expr &expr, std::vector<const Expr *> &parts)
{
    if (expr.kind == ExprKind::Binary && expr.text == QLatin1String("||")) {
        flattenConcatenation(*expr.operands[0], parts);
        flattenConcatenation(*expr.operands[1], parts);
    } else {
        parts.push_back(&expr);
    }
}

bool columnMayNeedDigits(const QueryBlock &block, std::size_t index)
{
    return block.parenthesized || index >= block.items.size() || !block.items[index].expr
        || mayNeedDigits(*block.items[index].expr);
}

// A number that may be kept as its digits sorts by its key. A compound
// query sorts only by its columns as they are, in SQLite's order, which puts
// such digits after every other number: it is refused.
bool sortsByNumberKey(const Query &query, const OrderItem &item)
{
    if (!item.outputPosition)
        return mayNeedDigits(*item.expr);
    const auto index = std::size_t(item.outputPosition - 1);
    if (query.blocks.size() == 1)
        return columnMayNeedDigits(query.blocks.front(), index);
    const bool digits = query.columns[index].type.kind == Kind::Number
        && std::any_of(query.blocks.begin(), query.blocks.end(),
            [&](const QueryBlock &block) { return columnMayNeedDigits(block, index); });
    if (digits)
        throwUnsupported(QStringLiteral("ORDER BY a compound query's NUMBER of more than 15 significant digits"),
            item.expr->position);
    return false;
}

// SQLite's own min, max and abs, which order or negate text as text.
bool ordersNumbersNatively(const BuiltinFunction &function)
{
    static constexpr const char *kNativeFunctions[] = { "min", "max", "abs" };
    return function.sqliteFunction
        && std::any_of(std::begin(kNativeFunctions), std::end(kNativeFunctions),
            [&](const char *name) { return std::strcmp(function.sqliteFunction, name) == 0; });
}

bool anyOperandNeedsDigits(const Expr &call)
{
    return std::any_of(call.operands.begin(), call.operands.end(),
        [](const ExprPtr &operand) { return operand->kind != ExprKind::Star && mayNeedDigits(*operand); });
}

// MIN and MAX of numbers that may be kept as their digits are the decimal
// aggregates; as analytic functions, which would need to take rows out of
// their window again, they are not.
const char *decimalExtreme(const Expr &call)
{
    if (call.over || !anyOperandNeedsDigits(call))
        return nullptr;
    const char *function = call.builtin->sqliteFunction;
    if (std::strcmp(function, "min") == 0)
        return "ora_min";
    if (std::strcmp(function, "max") == 0)
        return "ora_max";
    return nullptr;
}

} // namespace

// ---- statements ------------------------------------------------------------

QString Emitter::query(const Query &query)
{
    QString sql = commonTables(query.with);
    for (std::size_t i = 0; i < query.blocks.size(); ++i) {
        if (i > 0) {
            static const char *const operators[] = { " UNION ALL ", " UNION ", " EXCEPT ", " INTERSECT " };
            sql += QLatin1String(operators[int(query.operators[i - 1])]);
        }
        sql += block(query.blocks[i], i == 0 ? &query.columns : nullptr);
    }
    // A block that aggregates its groups again gives one row: nothing to sort.
    const bool oneRow
        = query.blocks.size() == 1 && !query.blocks.front().parenthesized && aggregatesGroups(query.blocks.front());
    if (!query.orderBy.empty() && !oneRow) {
        QStringList items;
        for (const OrderItem &item : query.orderBy)
            items << orderItem(query, item);
        sql += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }
    return sql + rowLimit(query);
}

// SQLite's LIMIT takes a negative count for no limit and fails on NULL: the
// counts go through functions that read them as Oracle does.
QString Emitter::rowLimit(const Query &query)
{
    if (!query.fetchCount && !query.offset)
        return QString();
    QString sql = QStringLiteral(" LIMIT ")
        + (query.fetchCount ? functionCall("ora_fetch_count", { asNumber(*query.fetchCount) }) : QStringLiteral("-1"));
    if (query.offset)
        sql += QStringLiteral(" OFFSET ") + functionCall("ora_offset_count", { asNumber(*query.offset) });
    return sql;
}

QString Emitter::commonTables(const std::vector<CommonTable> &tables)
{
    if (tables.empty())
        return QString();
    const bool recursive
        = std::any_of(tables.begin(), tables.end(), [](const CommonTable &table) { return table.recursive; });
    QStringList definitions;
    for (const CommonTable &table : tables) {
        QStringList columns;
        for (const ColumnInfo &column : table.resultColumns)
            columns << quoteIdentifier(column.name);
        definitions << quoteIdentifier(table.name.name) + QLatin1Char('(') + columns.join(QStringLiteral(", "))
                + QStringLiteral(") AS (") + this->query(*table.query) + QLatin1Char(')');
    }
    return (recursive ? QStringLiteral("WITH RECURSIVE ") : QStringLiteral("WITH "))
        + definitions.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

QString Emitter::orderItem(const OrderItem &item)
{
    return orderTerm(item.outputPosition ? QString::number(item.outputPosition) : expression(*item.expr), item);
}

// A query's sort term: a number that may be kept as its digits is sorted by
// its key, as SQLite would order such text after every INTEGER and REAL.
QString Emitter::orderItem(const Query &query, const OrderItem &item)
{
    QString sql = item.outputPosition ? QString::number(item.outputPosition) : expression(*item.expr);
    if (sortsByNumberKey(query, item)) {
        const QString value
            = item.outputPosition ? quoteIdentifier(query.columns[std::size_t(item.outputPosition - 1)].name) : sql;
        sql = functionCall("ora_sort_number", { value });
    }
    return orderTerm(sql, item);
}

QString Emitter::orderTerm(QString sql, const OrderItem &item)
{
    if (item.descending)
        sql += QStringLiteral(" DESC");
    // Oracle sorts NULL as the greatest value; SQLite as the least.
    const bool nullsFirst = item.nullsFirst.value_or(item.descending);
    sql += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    return sql;
}

// Oracle fails a scalar subquery that finds two rows (ORA-01427) where
// SQLite takes the first: its value goes through the ora_single_row
// aggregate, in the subquery itself when it is a plain one.
QString Emitter::scalarSubquery(const Query &query)
{
    const QueryBlock &first = query.blocks.front();
    const bool plain = query.with.empty() && query.blocks.size() == 1 && !first.parenthesized && first.groupBy.empty()
        && !first.having && !first.distinct && !first.usesRowNum && !query.fetchCount && !query.offset
        && !containsAnalytic(*first.items.front().expr);
    if (plain && containsAggregate(*first.items.front().expr))
        return QLatin1Char('(') + this->query(query) + QLatin1Char(')');
    if (plain)
        return QLatin1Char('(') + block(first, &query.columns, true) + QLatin1Char(')');
    return QStringLiteral("(SELECT ora_single_row(") + quoteIdentifier(query.columns.front().name)
        + QStringLiteral(") FROM (") + this->query(query) + QStringLiteral("))");
}

QString Emitter::block(const QueryBlock &block, const std::vector<ResultColumnInfo> *names, bool singleRowItems)
{
    if (block.parenthesized)
        return QStringLiteral("SELECT * FROM (") + query(*block.parenthesized) + QLatin1Char(')');
    if (aggregatesGroups(block))
        return aggregatedGroups(block, names);
    if (!block.groupingExtensions.empty())
        return groupingSetsUnion(block, names);
    const QString source = blockSource(block); // first: it names the values a hierarchy carries
    return selectList(block, names, singleRowItems) + source;
}

QString Emitter::selectList(const QueryBlock &block, const std::vector<ResultColumnInfo> *names, bool singleRowItems)
{
    QStringList items;
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        const QString &name = names ? (*names)[i].name : block.items[i].resultName;
        const QString value = expression(*block.items[i].expr);
        items << (singleRowItems ? functionCall("ora_single_row", { value }) : value) + QStringLiteral(" AS ")
                + quoteIdentifier(name);
    }
    QString sql = QStringLiteral("SELECT ");
    if (block.distinct)
        sql += QStringLiteral("DISTINCT ");
    return sql + items.join(QStringLiteral(", "));
}

// SQLite has neither ROLLUP nor CUBE: a query per grouping set, joined by
// UNION ALL, in which what the set rolls up is NULL. DISTINCT applies to
// them all.
QString Emitter::groupingSetsUnion(const QueryBlock &block, const std::vector<ResultColumnInfo> *names)
{
    const QHash<const Expr *, QString> outer = m_readAs;
    QStringList members;
    for (const GroupingSet &set : groupingSets(block)) {
        for (const auto &[expr, value] : rolledUpValues(block, set))
            m_readAs.insert(expr, QString::fromLatin1(value));
        const QString source = blockSource(block, &set);
        members << selectList(block, names, false) + source;
        m_readAs = outer;
    }
    return (block.distinct ? QStringLiteral("SELECT DISTINCT * FROM (") : QStringLiteral("SELECT * FROM ("))
        + members.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

// FROM, WHERE, GROUP BY (the expressions of the grouping set, when there is
// one) and HAVING.
QString Emitter::blockSource(const QueryBlock &block, const std::vector<bool> *groupingSet)
{
    QString where;
    QString sql = QStringLiteral(" FROM ");
    if (block.hierarchy) {
        sql += hierarchySource(block);
        where = block.where ? expression(*block.where) : QString(); // filters the tree's rows, not its walk
    } else {
        sql += fromClause(block, where);
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QStringList groups;
    for (std::size_t i = 0; i < block.groupBy.size(); ++i) {
        if (!groupingSet || (*groupingSet)[i])
            groups << expression(*block.groupBy[i]);
    }
    // A term listed twice groups nothing more, but SQLite would carry and
    // compare it twice in every row it sorts.
    groups.removeDuplicates();
    if (groupingSet && groups.isEmpty())
        groups << QStringLiteral("NULL"); // the grand total: one group of every row, if there are rows
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    if (block.having)
        sql += QStringLiteral(" HAVING ") + expression(*block.having);
    return sql;
}

namespace {

bool isTreeValue(const Expr &expr)
{
    return expr.kind == ExprKind::ConnectByRoot
        || (expr.reference == Reference::Builtin && expr.builtin->emission == Emission::ConnectByPath);
}

void collectTreeValues(const Expr &expr, std::vector<const Expr *> &values)
{
    if (isTreeValue(expr)) {
        values.push_back(&expr);
        return;
    }
    for (const ExprPtr &operand : expr.operands)
        collectTreeValues(*operand, values);
    for (const Expr *windowed : windowExpressions(expr))
        collectTreeValues(*windowed, values);
}

QString carriedColumn(std::size_t index)
{
    return QStringLiteral("\"ora_c") + QString::number(index + 1) + QLatin1Char('"');
}

void collectPriors(const Expr &expr, std::vector<const Expr *> &priors)
{
    if (expr.kind == ExprKind::Prior)
        priors.push_back(expr.operands.front().get());
    for (const ExprPtr &operand : expr.operands)
        collectPriors(*operand, priors);
}

} // namespace

// CONNECT BY as a recursive common table expression over the FROM item's
// rows, each numbered in ORDER SIBLINGS BY order. Its queue takes the
// deepest row first and siblings by their number, so the rows come out in
// Oracle's depth-first order, each with its LEVEL.
QString Emitter::hierarchySource(const QueryBlock &block)
{
    const Hierarchy &hierarchy = *block.hierarchy;
    const FromItem &item = *block.from.front();
    const QString alias = quoteIdentifier(item.sqlAlias);
    QStringList siblings;
    for (const OrderItem &order : hierarchy.siblingsOrder) {
        const Expr &key = order.outputPosition ? *block.items[order.outputPosition - 1].expr : *order.expr;
        siblings << orderTerm(expression(key), order);
    }
    const QString numbering
        = siblings.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + siblings.join(QStringLiteral(", "));
    const QString rows = QStringLiteral("SELECT ") + alias + QStringLiteral(".*, ROW_NUMBER() OVER (") + numbering
        + QStringLiteral(") AS \"ora_rank\" FROM ") + source(item);
    const QString key = rowKey(hierarchy);
    std::vector<const Expr *> carried;
    for (const SelectItem &selected : block.items)
        collectTreeValues(*selected.expr, carried);
    if (block.where)
        collectTreeValues(*block.where, carried);
    m_treeItem = &item;
    const QString roots = treeRoots(hierarchy, alias, key, carried);
    const QString children = treeChildren(hierarchy, alias, key, carried);
    m_treeItem = nullptr;
    for (std::size_t i = 0; i < carried.size(); ++i)
        m_readAs.insert(carried[i], alias + QLatin1Char('.') + carriedColumn(i));
    return QStringLiteral("(WITH RECURSIVE \"ora_rows\" AS (") + rows + QStringLiteral("), \"ora_tree\" AS (") + roots
        + QStringLiteral(" UNION ALL ") + children + QStringLiteral(") SELECT * FROM \"ora_tree\") AS ") + alias;
}

// What PRIOR reads of a row, as text: a row whose key an ancestor has closes
// a loop. Without PRIOR there is no key, and no loop.
QString Emitter::rowKey(const Hierarchy &hierarchy)
{
    std::vector<const Expr *> priors;
    collectPriors(*hierarchy.connectBy, priors);
    QStringList parts;
    for (const Expr *operand : priors)
        parts << functionCall("quote", { expression(*operand) });
    return parts.isEmpty()
        ? QString()
        : QStringLiteral("char(31) || ") + parts.join(QStringLiteral(" || ',' || ")) + QStringLiteral(" || char(31)");
}

QString Emitter::treeRoots(
    const Hierarchy &hierarchy, const QString &alias, const QString &key, const std::vector<const Expr *> &carried)
{
    m_treePart = TreePart::Roots;
    QString sql = QStringLiteral("SELECT ") + alias + QStringLiteral(".*, 1 AS \"ora_level\"");
    if (!key.isEmpty())
        sql += QStringLiteral(", ") + key + QStringLiteral(" AS \"ora_keys\"");
    for (std::size_t i = 0; i < carried.size(); ++i)
        sql += QStringLiteral(", ") + treeValueAtRoot(*carried[i]) + QStringLiteral(" AS ") + carriedColumn(i);
    sql += QStringLiteral(" FROM \"ora_rows\" AS ") + alias;
    if (hierarchy.startWith)
        sql += QStringLiteral(" WHERE ") + expression(*hierarchy.startWith);
    m_treePart = TreePart::Outside;
    return sql;
}

// A child is joined to its parent by CONNECT BY, written once as a term
// SQLite may look rows up by, and once guarding the check that raises
// Oracle's error for a loop (unless NOCYCLE leaves the row out) and for a
// walk that never ends: the check must only see rows that join.
QString Emitter::treeChildren(
    const Hierarchy &hierarchy, const QString &alias, const QString &key, const std::vector<const Expr *> &carried)
{
    m_treePart = TreePart::Children;
    QString condition = expression(*hierarchy.connectBy);
    const QString repeated = key.isEmpty()
        ? QStringLiteral("0")
        : functionCall("instr", { QStringLiteral("\"ora_prior\".\"ora_keys\""), key });
    if (hierarchy.noCycle && !key.isEmpty())
        condition = QLatin1Char('(') + condition + QStringLiteral(" AND ") + repeated + QStringLiteral(" = 0)");
    const QString level = QStringLiteral("\"ora_prior\".\"ora_level\" + 1");
    const QString check
        = functionCall("ora_connect_by_check", { hierarchy.noCycle ? QStringLiteral("0") : repeated, level });
    QString sql
        = QStringLiteral("SELECT ") + alias + QStringLiteral(".*, ") + level + QStringLiteral(" AS \"ora_level\"");
    if (!key.isEmpty())
        sql += QStringLiteral(", substr(\"ora_prior\".\"ora_keys\", 1, length(\"ora_prior\".\"ora_keys\") - 1) || ")
            + key;
    for (std::size_t i = 0; i < carried.size(); ++i)
        sql += QStringLiteral(", ") + treeValueBelow(*carried[i], QStringLiteral("\"ora_prior\".") + carriedColumn(i));
    sql += QStringLiteral(" FROM \"ora_tree\" AS \"ora_prior\" JOIN \"ora_rows\" AS ") + alias + QStringLiteral(" ON ")
        + condition + QStringLiteral(" AND CASE WHEN ") + condition + QStringLiteral(" THEN ") + check
        + QStringLiteral(" ELSE 0 END ORDER BY \"ora_level\" DESC, \"ora_rank\"");
    m_treePart = TreePart::Outside;
    return sql;
}

// CONNECT_BY_ROOT's operand, or SYS_CONNECT_BY_PATH's first step.
QString Emitter::treeValueAtRoot(const Expr &expr)
{
    if (expr.kind == ExprKind::ConnectByRoot)
        return expression(*expr.operands.front());
    return functionCall("ora_concat", { expression(*expr.operands[1]), textArgument(*expr.operands[0]) });
}

// A root's value goes down unchanged; a path grows by a step a level.
QString Emitter::treeValueBelow(const Expr &expr, const QString &parentValue)
{
    if (expr.kind == ExprKind::ConnectByRoot)
        return parentValue;
    return functionCall("ora_concat", { parentValue, expression(*expr.operands[1]), textArgument(*expr.operands[0]) });
}

QString Emitter::prior(const Expr &expr)
{
    const FromItem *outer = m_priorItem;
    m_priorItem = m_treeItem;
    QString sql = expression(*expr.operands.front());
    m_priorItem = outer;
    return sql;
}

// SQLite nests no aggregates: the groups become a derived table of the values
// the outer aggregates read, and the outer aggregates read it as one group.
QString Emitter::aggregatedGroups(const QueryBlock &block, const std::vector<ResultColumnInfo> *names)
{
    const std::vector<const Expr *> values = groupValues(block);
    const QString source = blockSource(block); // first: it names the values a hierarchy carries
    QStringList groupColumns;
    for (std::size_t i = 0; i < values.size(); ++i)
        groupColumns << expression(*values[i]) + QStringLiteral(" AS \"v") + QString::number(i + 1) + QLatin1Char('"');
    const QString groups = QStringLiteral("(SELECT ") + groupColumns.join(QStringLiteral(", ")) + source
        + QStringLiteral(") AS \"ora_groups\"");
    const QHash<const Expr *, QString> outer = m_readAs;
    for (std::size_t i = 0; i < values.size(); ++i)
        m_readAs.insert(values[i], QStringLiteral("\"ora_groups\".\"v") + QString::number(i + 1) + QLatin1Char('"'));
    QStringList items;
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        const QString &name = names ? (*names)[i].name : block.items[i].resultName;
        items << expression(*block.items[i].expr) + QStringLiteral(" AS ") + quoteIdentifier(name);
    }
    m_readAs = outer;
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + groups;
}

// The block's FROM items joined and its WHERE conditions (in `where`); a
// block limited by ROWNUM reads the rows that pass its bounds.
QString Emitter::fromClause(const QueryBlock &block, QString &where)
{
    const JoinPlan plan = planJoins(block);
    QString from = fromClause(plan);
    QStringList filters;
    for (const Expr *condition : plan.where)
        filters << expression(*condition);
    where = filters.join(QStringLiteral(" AND "));
    if (!plan.rowNumBounds.empty()) {
        from = limitedRows(block, from, where, plan.rowNumBounds);
        where.clear();
    }
    return from;
}

// Items after a comma are joined to all before them, and ANSI joins bind
// tighter than commas: a join after a comma is parenthesized, so that a
// RIGHT or FULL join keeps to its own items (SQLite reads commas and joins
// from the left, at one level).
QString Emitter::fromClause(const JoinPlan &plan)
{
    static const char *const operators[]
        = { ", ", " LEFT JOIN ", " JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN " };
    const bool ansi = std::any_of(plan.steps.begin(), plan.steps.end(),
        [](const JoinStep &step) { return step.kind == JoinKind::Right || step.kind == JoinKind::Full; });
    QStringList lists;
    std::vector<bool> joins; // whether each list holds a join
    for (const JoinStep &step : plan.steps) {
        if (step.kind == JoinKind::Listed) {
            lists << source(*step.item);
            joins.push_back(false);
            continue;
        }
        joins.back() = true;
        QStringList conditions;
        for (const Expr *condition : step.on)
            conditions << expression(*condition);
        QString &joined = lists.back();
        joined += QLatin1String(operators[int(step.kind)]) + source(*step.item);
        if (!conditions.isEmpty())
            joined += QStringLiteral(" ON ") + conditions.join(QStringLiteral(" AND "));
    }
    for (qsizetype i = 0; ansi && lists.size() > 1 && i < lists.size(); ++i) {
        if (joins[std::size_t(i)])
            lists[i] = QLatin1Char('(') + lists[i] + QLatin1Char(')');
    }
    return lists.join(QStringLiteral(", "));
}

// Oracle numbers a block's rows as they pass its WHERE, before it groups,
// removes duplicates or sorts them: the rows that pass ROWNUM's bounds are
// taken first, with LIMIT, in a derived table that the rest of the block
// reads. The block's columns are read from it from then on.
QString Emitter::limitedRows(
    const QueryBlock &block, const QString &from, const QString &where, const std::vector<RowNumBound> &bounds)
{
    const QString alias = QStringLiteral("ora_rows_%1").arg(++m_limitedBlocks);
    QStringList columns;
    for (const auto &item : block.from) {
        for (const ColumnInfo &column : item->columns)
            columns << columnOf(*item, column.name) + QStringLiteral(" AS ")
                    + quoteIdentifier(item->sqlAlias + QLatin1Char('.') + column.name);
        if (item->table)
            columns << quoteIdentifier(item->sqlAlias) + QStringLiteral(".rowid AS ")
                    + quoteIdentifier(item->sqlAlias + QStringLiteral(".rowid"));
    }
    QStringList limits;
    for (const RowNumBound &bound : bounds)
        limits << functionCall("ora_rownum_limit", { quoteText(bound.op), asNumber(*bound.value) });
    QString sql = QStringLiteral("(SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // OFFSET 0 keeps SQLite from flattening the derived table into the block
    // (its flattener leaves a subquery with an OFFSET alone), which would
    // lose the order of an ordered subquery it reads from.
    sql += QStringLiteral(" LIMIT ") + (limits.size() == 1 ? limits.front() : functionCall("min", limits))
        + QStringLiteral(" OFFSET 0) AS ") + quoteIdentifier(alias);
    for (const auto &item : block.from)
        m_limitedSources[item.get()] = alias;
    return sql;
}

QString Emitter::columnOf(const FromItem &item, const QString &column) const
{
    const auto limited = m_limitedSources.find(&item);
    if (limited == m_limitedSources.end())
        return quoteIdentifier(item.sqlAlias) + QLatin1Char('.') + quoteIdentifier(column);
    return quoteIdentifier(limited->second) + QLatin1Char('.')
        + quoteIdentifier(item.sqlAlias + QLatin1Char('.') + column);
}

QString Emitter::source(const FromItem &item)
{
    const QString alias = QStringLiteral(" AS ") + quoteIdentifier(item.sqlAlias);
    if (item.dual)
        return QStringLiteral("(SELECT 'X' AS \"DUMMY\")") + alias;
    if (item.derived)
        return QLatin1Char('(') + query(*item.derived) + QLatin1Char(')') + alias;
    if (item.common)
        return quoteIdentifier(item.common->name.name) + alias;
    return tableReference(*item.table) + alias;
}

QString Emitter::insert(const InsertStatement &statement)
{
    QStringList columns;
    for (const ColumnInfo &column : statement.targetColumns)
        columns << quoteIdentifier(column.name);
    QString sql = QStringLiteral("INSERT INTO ") + tableReference(*statement.target) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (statement.query)
        return sql + insertedRows(statement);
    QStringList values;
    for (std::size_t i = 0; i < statement.values.size(); ++i)
        values << columnValue(*statement.values[i], statement.targetColumns[i].type);
    return sql + QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The rows of INSERT ... SELECT, each NUMBER whose digits a column could not
// hold refused as columnValue refuses it. The query's columns are read by
// position, through a common table expression that names them.
QString Emitter::insertedRows(const InsertStatement &statement)
{
    const Query &rows = *statement.query;
    QStringList names;
    QStringList values;
    bool checked = false;
    for (std::size_t i = 0; i < statement.targetColumns.size(); ++i) {
        const QString name = QStringLiteral("\"c%1\"").arg(i + 1);
        const bool digits = statement.targetColumns[i].type.kind == Kind::Number
            && std::any_of(rows.blocks.begin(), rows.blocks.end(),
                [i](const QueryBlock &block) { return columnMayNeedDigits(block, i); });
        names << name;
        values << (digits ? functionCall("ora_column_number", { name }) : name);
        checked = checked || digits;
    }
    if (!checked)
        return query(rows);
    return QStringLiteral("WITH \"ora_inserted\"(") + names.join(QStringLiteral(", ")) + QStringLiteral(") AS (")
        + query(rows) + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", "))
        + QStringLiteral(" FROM \"ora_inserted\"");
}

QString Emitter::update(const UpdateStatement &statement)
{
    QStringList assignments;
    for (const Assignment &assignment : statement.assignments) {
        assignments << quoteIdentifier(assignment.column.name) + QStringLiteral(" = ")
                + columnValue(*assignment.value, assignment.columnType);
    }
    QString sql = QStringLiteral("UPDATE ") + source(*statement.target) + QStringLiteral(" SET ")
        + assignments.join(QStringLiteral(", "));
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + expression(*statement.where);
    return sql;
}

QString Emitter::deleteStatement(const DeleteStatement &statement)
{
    QString sql = QStringLiteral("DELETE FROM ") + source(*statement.target);
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + expression(*statement.where);
    return sql;
}

// ---- expressions -----------------------------------------------------------

// A dispatcher only: its frame is on the stack once per level of the
// expression, so the work, and its temporaries, are in the functions it calls.
QString Emitter::expression(const Expr &expr)
{
    if (const auto groupValue = m_readAs.constFind(&expr); groupValue != m_readAs.constEnd())
        return *groupValue;
    switch (expr.kind) {
    case ExprKind::Number:
    case ExprKind::Text:
    case ExprKind::DateLiteral:
    case ExprKind::Null:
    case ExprKind::Parameter:
    case ExprKind::Star:
        return literal(expr);
    case ExprKind::Name:
        return name(expr);
    case ExprKind::Call:
        return call(expr);
    case ExprKind::Negate:
    case ExprKind::Not:
    case ExprKind::IsNull:
        return unaryOperation(expr);
    case ExprKind::Binary:
        return binary(expr);
    case ExprKind::Between:
        return between(expr);
    case ExprKind::InList:
        return inList(expr);
    case ExprKind::InQuery:
    case ExprKind::Exists:
        return subqueryCondition(expr);
    case ExprKind::Quantified:
        return quantified(expr);
    case ExprKind::Like:
        return like(expr);
    case ExprKind::Case:
        return caseExpression(expr);
    case ExprKind::ScalarQuery:
        return scalarSubquery(*expr.query);
    case ExprKind::Row:
        return row(expr);
    case ExprKind::Prior:
        return prior(expr);
    case ExprKind::ConnectByRoot:
        return treeValueAtRoot(expr);
    }
    return QString();
}

QString Emitter::literal(const Expr &expr)
{
    switch (expr.kind) {
    case ExprKind::Number:
        // A whole literal stays INTEGER however it is written (5., 1e3), as NUMBER values are stored.
        if (const std::optional<DecimalNumber> value = literalValue(expr))
            return decimalLiteral(*value);
        return numberLiteral(parseNumberText(expr.text).value_or(Number(0.0)));
    case ExprKind::Null:
        return QStringLiteral("NULL");
    case ExprKind::Parameter:
        return QLatin1Char(':') + expr.text;
    case ExprKind::Star:
        return QStringLiteral("*");
    default:
        return quoteText(expr.text);
    }
}

QString Emitter::unaryOperation(const Expr &expr)
{
    const Expr &operand = *expr.operands[0];
    if (expr.kind == ExprKind::Negate && mayNeedDigits(operand))
        return functionCall("ora_subtract", { QStringLiteral("0"), expression(operand) });
    if (expr.kind == ExprKind::Negate)
        return QStringLiteral("(-") + asNumber(operand) + QLatin1Char(')');
    if (expr.kind == ExprKind::Not)
        return QStringLiteral("(NOT ") + expression(operand) + QLatin1Char(')');
    return QLatin1Char('(') + expression(operand)
        + (expr.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
}

QString Emitter::between(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    if (isBlankPadded(value, *expr.operands[1]) || isBlankPadded(value, *expr.operands[2])) {
        // Each bound pads the value to its own width: two comparisons.
        const QString range = QLatin1Char('(') + comparisonText(value, ">=", *expr.operands[1])
            + QStringLiteral(" AND ") + comparisonText(value, "<=", *expr.operands[2]) + QLatin1Char(')');
        return expr.negated ? QStringLiteral("(NOT ") + range + QLatin1Char(')') : range;
    }
    const auto [valueSql, low] = comparable(value, *expr.operands[1]);
    const QString high = comparable(value, *expr.operands[2]).second;
    if (std::any_of(
            expr.operands.begin(), expr.operands.end(), [](const ExprPtr &bound) { return mayNeedDigits(*bound); })) {
        const QString range = QStringLiteral("(ora_compare(") + valueSql + QStringLiteral(", ") + low
            + QStringLiteral(") >= 0 AND ora_compare(") + valueSql + QStringLiteral(", ") + high
            + QStringLiteral(") <= 0)");
        return expr.negated ? QStringLiteral("(NOT ") + range + QLatin1Char(')') : range;
    }
    return QLatin1Char('(') + valueSql + (expr.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
        + low + QStringLiteral(" AND ") + high + QLatin1Char(')');
}

QString Emitter::subqueryCondition(const Expr &expr)
{
    if (expr.kind == ExprKind::Exists)
        return QStringLiteral("(EXISTS (") + query(*expr.query) + QStringLiteral("))");
    return QLatin1Char('(') + expression(*expr.operands[0])
        + (expr.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + query(*expr.query)
        + QStringLiteral("))");
}

// x op ANY (a, b) is (x op a) OR (x op b); x op ALL (a, b) the same with
// AND: Oracle's three-valued logic follows from SQLite's.
QString Emitter::quantified(const Expr &expr)
{
    if (expr.query)
        return quantifiedQuery(expr);
    const QByteArray op = expr.text.toLatin1();
    QStringList comparisons;
    for (std::size_t i = 1; i < expr.operands.size(); ++i)
        comparisons << comparisonText(*expr.operands[0], op.constData(), *expr.operands[i]);
    const QString connective = expr.universal ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    return QLatin1Char('(') + comparisons.join(connective) + QLatin1Char(')');
}

// Against a subquery, the value is compared outside it (an aggregate in
// HAVING would belong to the subquery inside it): = ANY is IN, <> ALL is
// NOT IN; the others compare with the least or greatest member. ANY is true
// when some member compares true, ALL false when some member compares
// false; else either is unknown when a member is NULL, and ANY of no member
// is false, ALL of none true.
QString Emitter::quantifiedQuery(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    const OracleType &memberType = expr.query->columns.front().type;
    QString member = quoteIdentifier(QStringLiteral("ora_quantified")) + QLatin1Char('.')
        + quoteIdentifier(expr.query->columns.front().name);
    QString tested = expression(value);
    const bool textMember = memberType.kind == Kind::Varchar2;
    if (textMember && isKind(value, Kind::Number))
        member = functionCall("ora_to_number", { member });
    else if (textMember && isKind(value, Kind::Date))
        member = functionCall("ora_to_date", { member });
    else if (isKind(value, Kind::Varchar2) && (memberType.kind == Kind::Number || memberType.kind == Kind::Date))
        tested = coerced(value, memberType);
    const QString members = QStringLiteral(" FROM (") + query(*expr.query) + QStringLiteral(") AS ")
        + quoteIdentifier(QStringLiteral("ora_quantified")) + QLatin1Char(')');
    const QString &op = expr.text;
    if ((op == QLatin1String("=") && !expr.universal) || (op == QLatin1String("<>") && expr.universal))
        return QLatin1Char('(') + tested
            + (expr.universal ? QStringLiteral(" NOT IN (SELECT ") : QStringLiteral(" IN (SELECT ")) + member + members
            + QLatin1Char(')');
    const auto aggregate = [&](const char *function) {
        return QStringLiteral("(SELECT ") + functionCall(function, { member }) + members;
    };
    QString decisive; // some member compares true (ANY) or false (ALL)
    if (op == QLatin1String("=") || op == QLatin1String("<>")) {
        decisive = QLatin1Char('(') + tested + QStringLiteral(" <> ") + aggregate("min") + QStringLiteral(" OR ")
            + tested + QStringLiteral(" <> ") + aggregate("max") + QLatin1Char(')');
    } else {
        const bool greater = op.startsWith(QLatin1Char('>'));
        const QString bound = aggregate(greater == expr.universal ? "max" : "min");
        const QString comparison
            = QLatin1Char('(') + tested + QLatin1Char(' ') + op + QLatin1Char(' ') + bound + QLatin1Char(')');
        decisive = expr.universal ? QStringLiteral("NOT ") + comparison : comparison;
    }
    const QString decided = expr.universal ? QStringLiteral("0") : QStringLiteral("1");
    const QString otherwise = expr.universal ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("(CASE WHEN (SELECT count(*)") + members + QStringLiteral(" = 0 THEN ") + otherwise
        + QStringLiteral(" WHEN ") + tested + QStringLiteral(" IS NULL THEN NULL WHEN ") + decisive
        + QStringLiteral(" THEN ") + decided + QStringLiteral(" WHEN (SELECT count(*) - ")
        + functionCall("count", { member }) + members + QStringLiteral(" > 0 THEN NULL ELSE ") + otherwise
        + QStringLiteral(" END)");
}

QString Emitter::like(const Expr &expr)
{
    QString sql = QLatin1Char('(') + textArgument(*expr.operands[0])
        + (expr.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + expression(*expr.operands[1]);
    if (expr.operands.size() == 3)
        sql += QStringLiteral(" ESCAPE ") + expression(*expr.operands[2]);
    return sql + QLatin1Char(')');
}

QString Emitter::row(const Expr &expr)
{
    QStringList parts;
    for (const ExprPtr &operand : expr.operands)
        parts << expression(*operand);
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Emitter::name(const Expr &expr)
{
    switch (expr.reference) {
    case Reference::Column:
        if (expr.from == m_priorItem)
            return QStringLiteral("\"ora_prior\".") + quoteIdentifier(expr.column);
        return columnOf(*expr.from, expr.column);
    case Reference::Level:
        return level(expr);
    case Reference::RowId:
        if (m_limitedSources.count(expr.from))
            return columnOf(*expr.from, QStringLiteral("rowid"));
        return quoteIdentifier(expr.from->sqlAlias) + QStringLiteral(".rowid");
    case Reference::RowNum:
        return QStringLiteral("row_number() OVER ()");
    case Reference::Sysdate:
        return QStringLiteral("ora_sysdate()");
    case Reference::User:
        return QStringLiteral("ora_user()");
    case Reference::Routine:
        return quoteIdentifier(expr.routine->sqliteName) + QStringLiteral("()");
    case Reference::Builtin:
    case Reference::None:
        break;
    }
    return QString();
}

QString Emitter::level(const Expr &expr)
{
    switch (m_treePart) {
    case TreePart::Roots:
        return QStringLiteral("1");
    case TreePart::Children:
        return QStringLiteral("(\"ora_prior\".\"ora_level\" + 1)");
    case TreePart::Outside:
        break;
    }
    return quoteIdentifier(expr.from->sqlAlias) + QStringLiteral(".\"ora_level\"");
}

QString Emitter::call(const Expr &expr)
{
    if (expr.reference == Reference::Builtin && expr.over)
        return builtin(expr) + QStringLiteral(" OVER ") + window(*expr.over);
    if (expr.reference == Reference::Builtin)
        return builtin(expr);
    return quoteIdentifier(expr.routine->sqliteName) + QLatin1Char('(') + arguments(expr) + QLatin1Char(')');
}

QString Emitter::arguments(const Expr &expr)
{
    QStringList parts;
    for (const ExprPtr &operand : expr.operands)
        parts << expression(*operand);
    return parts.join(QStringLiteral(", "));
}

// Text functions see a DATE as Oracle shows it: in the session's date format.
QString Emitter::textArgument(const Expr &expr)
{
    if (isKind(expr, Kind::Date))
        return functionCall("ora_date_to_char", { expression(expr) });
    return expression(expr);
}

// A dispatcher only, as expression() is: a call inside a call has its frame on the stack.
QString Emitter::builtin(const Expr &expr)
{
    const BuiltinFunction &function = *expr.builtin;
    if (ordersNumbersNatively(function) && anyOperandNeedsDigits(expr) && !decimalExtreme(expr))
        throwUnsupported(
            QString::fromLatin1(function.name) + QStringLiteral(" of a NUMBER of more than 15 significant digits"),
            expr.position);
    switch (function.emission) {
    case Emission::TextArguments:
        return textFunction(expr, function.sqliteFunction);
    case Emission::NumberArguments:
        return numberFunction(expr, function.sqliteFunction);
    case Emission::ResultTypeArguments:
        return resultTypeFunction(expr, function.sqliteFunction);
    case Emission::ComparedArguments:
        return comparedFunction(expr, function.sqliteFunction);
    case Emission::Aggregate:
    case Emission::NumberAggregate:
        return aggregate(expr, function);
    case Emission::DateOrNumber:
        return dateOrNumberFunction(expr, function);
    case Emission::AsWritten:
        return functionCall(function.sqliteFunction, { arguments(expr) });
    case Emission::Decode:
        return decode(expr);
    case Emission::Nvl2:
        return nvl2(expr);
    case Emission::ToChar:
        return toChar(expr);
    case Emission::ToDate:
        return toDate(expr);
    case Emission::Trim:
        return trim(expr);
    case Emission::Extract:
        return extract(expr);
    case Emission::Cast:
        return cast(expr);
    case Emission::Listagg:
        return listagg(expr);
    case Emission::ConnectByPath:
        return treeValueAtRoot(expr);
    case Emission::Grouping:
        return QStringLiteral("0"); // in a grouping set that keeps the argument
    case Emission::None:
        break;
    }
    return QString();
}

// The first argument read as text: Oracle converts it to VARCHAR2 before the call.
QString Emitter::textFunction(const Expr &expr, const char *function)
{
    QStringList parts { textArgument(*expr.operands[0]) };
    for (std::size_t i = 1; i < expr.operands.size(); ++i)
        parts << expression(*expr.operands[i]);
    return functionCall(function, parts);
}

QString Emitter::numberFunction(const Expr &expr, const char *function)
{
    QStringList parts;
    for (const ExprPtr &operand : expr.operands)
        parts << asNumber(*operand);
    return functionCall(function, parts);
}

QString Emitter::resultTypeFunction(const Expr &expr, const char *function)
{
    const QStringList parts = coercedOperands(expr);
    return parts.size() == 1 ? parts.front() : functionCall(function, parts);
}

QString Emitter::comparedFunction(const Expr &expr, const char *function)
{
    const auto [left, right] = comparable(*expr.operands[0], *expr.operands[1]);
    return functionCall(function, { left, right });
}

QString Emitter::dateOrNumberFunction(const Expr &expr, const BuiltinFunction &function)
{
    const bool date = isKind(*expr.operands[0], Kind::Date);
    return functionCall(date ? function.dateFunction : function.sqliteFunction, { arguments(expr) });
}

QString Emitter::aggregate(const Expr &expr, const BuiltinFunction &function)
{
    const Expr &operand = *expr.operands[0];
    QString argument = operand.kind == ExprKind::Star ? QStringLiteral("*") : expression(operand);
    const char *sqliteFunction = function.sqliteFunction;
    if (const char *extreme = decimalExtreme(expr))
        sqliteFunction = extreme;
    if (function.emission == Emission::NumberAggregate) {
        argument = asNumber(operand); // Oracle sums text by converting it; SQLite would count it as 0
        if (sumsWholeNumbers(expr))
            sqliteFunction = "sum";
    }
    const QString distinct = expr.distinct ? QStringLiteral("DISTINCT ") : QString();
    return QString::fromLatin1(sqliteFunction) + QLatin1Char('(') + distinct + argument + QLatin1Char(')');
}

// Oracle's window and SQLite's read alike once NULLs are placed explicitly;
// a frame of one bound ends at the current row in both.
QString Emitter::window(const Window &window)
{
    QStringList clauses;
    QStringList partition;
    for (const ExprPtr &expr : window.partitionBy)
        partition << expression(*expr);
    if (!partition.isEmpty())
        clauses << QStringLiteral("PARTITION BY ") + partition.join(QStringLiteral(", "));
    QStringList order;
    for (const OrderItem &item : window.orderBy)
        order << orderItem(item);
    if (!order.isEmpty())
        clauses << QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
    if (const std::optional<WindowFrame> &frame = window.frame) {
        clauses << (frame->unit == FrameUnit::Rows ? QStringLiteral("ROWS") : QStringLiteral("RANGE"))
                + QStringLiteral(" BETWEEN ") + frameBound(frame->start) + QStringLiteral(" AND ")
                + frameBound(frame->end);
    }
    return QLatin1Char('(') + clauses.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString Emitter::frameBound(const FrameBound &bound)
{
    static const char *const words[]
        = { "UNBOUNDED PRECEDING", "PRECEDING", "CURRENT ROW", "FOLLOWING", "UNBOUNDED FOLLOWING" };
    const QString word = QLatin1String(words[int(bound.kind)]);
    return bound.offset ? asNumber(*bound.offset) + QLatin1Char(' ') + word : word;
}

// ora_listagg(value, delimiter, then each sort key and how it sorts): SQLite's
// group_concat takes no ordering.
QString Emitter::listagg(const Expr &expr)
{
    QStringList parts { textArgument(*expr.operands[0]),
        expr.operands.size() > 1 ? textArgument(*expr.operands[1]) : QStringLiteral("NULL") };
    if (expr.withinGroup) {
        for (const OrderItem &item : expr.withinGroup->orderBy) {
            const bool nullsFirst = item.nullsFirst.value_or(item.descending);
            parts << expression(*item.expr) << QString::number(listaggSortFlags(item.descending, nullsFirst));
        }
    }
    return functionCall(expr.builtin->sqliteFunction, parts);
}

QStringList Emitter::coercedOperands(const Expr &expr)
{
    QStringList parts;
    for (const ExprPtr &operand : expr.operands)
        parts << coerced(*operand, expr.type);
    return parts;
}

QString Emitter::nvl2(const Expr &expr)
{
    const auto &operands = expr.operands;
    return QStringLiteral("CASE WHEN (") + expression(*operands[0]) + QStringLiteral(" IS NOT NULL) THEN ")
        + coerced(*operands[1], expr.type) + QStringLiteral(" ELSE ") + coerced(*operands[2], expr.type)
        + QStringLiteral(" END");
}

// A DATE stays as it is; a bind variable may hold one in stored form.
QString Emitter::toDate(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    if (expr.operands.size() == 1 && isKind(value, Kind::Date))
        return expression(value);
    return textFunction(expr, value.kind == ExprKind::Parameter ? "ora_bound_to_date" : "ora_to_date");
}

// TRIM(s) and TRIM(LEADING FROM s) are TRIM and LTRIM of blanks; a
// character named (TRIM('x' FROM s)) must be a single one.
QString Emitter::trim(const Expr &expr)
{
    const bool leading = expr.text != QLatin1String("TRAILING");
    const bool trailing = expr.text != QLatin1String("LEADING");
    if (expr.operands.size() == 1)
        return textFunction(expr, leading && trailing ? "ora_trim" : leading ? "ora_ltrim" : "ora_rtrim");
    return textFunction(expr,
        leading && trailing ? "ora_trim_both"
            : leading       ? "ora_trim_leading"
                            : "ora_trim_trailing");
}

QString Emitter::extract(const Expr &expr)
{
    const char *function = expr.text == QLatin1String("YEAR") ? "ora_extract_year"
        : expr.text == QLatin1String("MONTH")                 ? "ora_extract_month"
                                                              : "ora_extract_day";
    return functionCall(function, { expression(*expr.operands[0]) });
}

// A NUMBER of a given scale is rounded to it and checked against its
// precision; text is checked against its length, a CHAR filled with blanks
// to it; a DATE is read from text in the session's date format.
QString Emitter::cast(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    switch (expr.type.kind) {
    case Kind::Number:
        if (expr.type.scale < 0)
            return asNumber(value);
        return functionCall("ora_cast_number",
            { asNumber(value), QString::number(expr.type.precision), QString::number(expr.type.scale) });
    case Kind::Date:
        if (value.kind == ExprKind::Parameter)
            return functionCall("ora_bound_to_date", { expression(value) });
        return asDate(value);
    case Kind::Varchar2: {
        const bool blankPadded = expr.text.startsWith(QLatin1String("CHAR"));
        return functionCall("ora_cast_text",
            { textArgument(value), QString::number(expr.type.length),
                blankPadded ? QStringLiteral("1") : QStringLiteral("0") });
    }
    case Kind::Blob:
    case Kind::Unknown:
        break;
    }
    return expression(value);
}

QString Emitter::toChar(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    const bool hasModel = expr.operands.size() >= 2;
    QStringList modelAndSettings;
    for (std::size_t i = 1; i < expr.operands.size(); ++i)
        modelAndSettings << expression(*expr.operands[i]);
    auto withModel = [&](const char *function, const QString &argument) {
        return functionCall(function, QStringList { argument } + modelAndSettings);
    };
    bool dateValue = isKind(value, Kind::Date);
    if (value.type.kind == Kind::Unknown && hasModel && expr.operands[1]->kind == ExprKind::Text)
        dateValue = looksLikeDateModel(expr.operands[1]->text);
    if (dateValue)
        return withModel("ora_date_to_char", expression(value));
    if (isKind(value, Kind::Varchar2))
        return hasModel ? withModel("ora_to_char", asNumber(value)) : expression(value);
    return withModel("ora_to_char", expression(value));
}

namespace {

// The operators SQLite applies itself, writing (a op b): AND and OR, and
// + - * of whole numbers that stay within int64, which SQLite computes
// exactly. Any other number goes through the decimal functions: SQLite's
// REAL arithmetic is binary (0.1 + 0.2 is not 0.3 there).
bool isNativeOperation(const Expr &expr)
{
    if (expr.kind != ExprKind::Binary)
        return false;
    const QString &op = expr.text;
    if (op == QLatin1String("AND") || op == QLatin1String("OR"))
        return true;
    return wholeBound(expr).has_value();
}

bool samePrecedence(const QString &a, const QString &b)
{
    const auto additive = [](const QString &op) { return op == QLatin1String("+") || op == QLatin1String("-"); };
    return a == b || (additive(a) && additive(b));
}

// The left operand of a native operation. One that continues a chain at the
// same precedence (a + b - c, a AND b AND c) loses its parentheses: SQLite
// groups it from the left as Oracle does, and its parser, whose stack holds
// one level per open parenthesis, would refuse a chain of a hundred terms.
QString chainedLeft(const Expr &expr, const QString &leftSql)
{
    const Expr &left = *expr.operands[0];
    if (!isNativeOperation(left) || !samePrecedence(left.text, expr.text))
        return leftSql;
    return leftSql.sliced(1, leftSql.size() - 2);
}

} // namespace

QString Emitter::binary(const Expr &expr)
{
    const QString &op = expr.text;
    if (op == QLatin1String("AND") || op == QLatin1String("OR"))
        return logical(expr);
    if (op == QLatin1String("||"))
        return concatenation(expr);
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") || op == QLatin1String("/"))
        return arithmetic(expr);
    return comparison(expr);
}

QString Emitter::logical(const Expr &expr)
{
    return QLatin1Char('(') + chainedLeft(expr, expression(*expr.operands[0])) + QLatin1Char(' ') + expr.text
        + QLatin1Char(' ') + expression(*expr.operands[1]) + QLatin1Char(')');
}

QString Emitter::comparison(const Expr &expr)
{
    const auto [left, right] = compared(*expr.operands[0], *expr.operands[1]);
    if (mayNeedDigits(*expr.operands[0]) || mayNeedDigits(*expr.operands[1]))
        return QStringLiteral("(ora_compare(") + left + QStringLiteral(", ") + right + QStringLiteral(") ") + expr.text
            + QStringLiteral(" 0)");
    return QLatin1Char('(') + left + QLatin1Char(' ') + expr.text + QLatin1Char(' ') + right + QLatin1Char(')');
}

QString Emitter::comparisonText(const Expr &left, const char *op, const Expr &right)
{
    const auto [leftSql, rightSql] = compared(left, right);
    return QLatin1Char('(') + leftSql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + rightSql
        + QLatin1Char(')');
}

QString Emitter::arithmetic(const Expr &expr)
{
    const Expr &left = *expr.operands[0];
    const Expr &right = *expr.operands[1];
    if (isKind(left, Kind::Date) || isKind(right, Kind::Date))
        return dateArithmetic(expr);
    if (!isNativeOperation(expr))
        return arithmeticFunction(expr);
    return QLatin1Char('(') + chainedLeft(expr, asNumber(left)) + QLatin1Char(' ') + expr.text + QLatin1Char(' ')
        + asNumber(right) + QLatin1Char(')');
}

QString Emitter::dateArithmetic(const Expr &expr)
{
    const Expr &left = *expr.operands[0];
    const Expr &right = *expr.operands[1];
    const bool subtract = expr.text == QLatin1String("-");
    if (isKind(right, Kind::Date) && subtract)
        return functionCall("ora_date_diff", { expression(left), expression(right) });
    if (isKind(left, Kind::Date)) {
        const QString days = asNumber(right);
        return functionCall(
            "ora_date_add", { expression(left), subtract ? QStringLiteral("-(") + days + QLatin1Char(')') : days });
    }
    return functionCall("ora_date_add", { expression(right), asNumber(left) });
}

// Arithmetic in decimal; ora_add and ora_subtract also take an operand of
// no static type that holds a DATE. SQLite would divide integers by
// truncation and give NULL for a zero divisor.
QString Emitter::arithmeticFunction(const Expr &expr)
{
    const char *function = expr.text == QLatin1String("+") ? "ora_add"
        : expr.text == QLatin1String("-")                  ? "ora_subtract"
        : expr.text == QLatin1String("*")                  ? "ora_multiply"
                                                           : "ora_div";
    return functionCall(function, { asNumber(*expr.operands[0]), asNumber(*expr.operands[1]) });
}

QString Emitter::concatenation(const Expr &expr)
{
    std::vector<const Expr *> parts;
    flattenConcatenation(expr, parts);
    QStringList arguments;
    for (const Expr *part : parts)
        arguments << textArgument(*part);
    return concatenationCall(std::move(arguments));
}

QString Emitter::caseExpression(const Expr &expr)
{
    const CaseParts parts = caseParts(expr);
    QString sql = QStringLiteral("CASE");
    for (const CaseWhen &when : parts.whens) {
        QString condition;
        if (parts.subject) {
            const auto [subject, value] = compared(*parts.subject, *when.condition);
            condition = QLatin1Char('(') + subject + QStringLiteral(" = ") + value + QLatin1Char(')');
        } else {
            condition = expression(*when.condition);
        }
        sql += QStringLiteral(" WHEN ") + condition + QStringLiteral(" THEN ") + coerced(*when.result, expr.type);
    }
    if (parts.otherwise)
        sql += QStringLiteral(" ELSE ") + coerced(*parts.otherwise, expr.type);
    return sql + QStringLiteral(" END");
}

// DECODE matches a NULL search value to a NULL expression, as = does not: IS does.
QString Emitter::decode(const Expr &expr)
{
    const auto &operands = expr.operands;
    QString sql = QStringLiteral("CASE");
    std::size_t i = 1;
    for (; i + 1 < operands.size(); i += 2) {
        const auto [subject, search] = decodeComparable(*operands[0], *operands[i], operands[1]->type);
        sql += QStringLiteral(" WHEN (") + subject + QStringLiteral(" IS ") + search + QStringLiteral(") THEN ")
            + coerced(*operands[i + 1], expr.type);
    }
    if (i < operands.size())
        sql += QStringLiteral(" ELSE ") + coerced(*operands[i], expr.type);
    return sql + QStringLiteral(" END");
}

QString Emitter::inList(const Expr &expr)
{
    const Expr &tested = *expr.operands[0];
    const auto padded = [&](const ExprPtr &element) { return isBlankPadded(tested, *element); };
    if (std::any_of(expr.operands.begin() + 1, expr.operands.end(), padded))
        return paddedInList(expr);
    QString value;
    QStringList elements;
    for (std::size_t i = 1; i < expr.operands.size(); ++i) {
        const auto [left, right] = comparable(*expr.operands[0], *expr.operands[i]);
        value = left;
        elements << right;
    }
    return QLatin1Char('(') + value + (expr.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
        + elements.join(QStringLiteral(", ")) + QStringLiteral("))");
}

// Each element pads the value to its own width: a comparison each, which
// keeps IN's NULL rule (x NOT IN (y, NULL) is never true).
QString Emitter::paddedInList(const Expr &expr)
{
    QStringList comparisons;
    for (std::size_t i = 1; i < expr.operands.size(); ++i)
        comparisons << comparisonText(*expr.operands[0], "=", *expr.operands[i]);
    const QString any = QLatin1Char('(') + comparisons.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return expr.negated ? QStringLiteral("(NOT ") + any + QLatin1Char(')') : any;
}

// Two CHAR values compare as if the shorter were filled with blanks to the
// longer's length. Two literals are filled here, which orders them as Oracle
// does; anything else loses its trailing blanks on both sides, which is the
// same for equality and differs in order only before a character below the
// blank.
std::pair<QString, QString> Emitter::compared(const Expr &left, const Expr &right)
{
    if (!isBlankPadded(left, right))
        return comparable(left, right);
    if (left.kind == ExprKind::Text && right.kind == ExprKind::Text) {
        const qsizetype width = std::max(left.text.size(), right.text.size());
        return { quoteText(left.text.leftJustified(width)), quoteText(right.text.leftJustified(width)) };
    }
    return { withoutTrailingBlanks(left), withoutTrailingBlanks(right) };
}

QString Emitter::withoutTrailingBlanks(const Expr &expr)
{
    if (expr.kind != ExprKind::Text)
        return functionCall("rtrim", { expression(expr), QStringLiteral("' '") });
    qsizetype end = expr.text.size();
    while (end > 0 && expr.text[end - 1] == QLatin1Char(' '))
        --end;
    return quoteText(expr.text.left(end));
}

// DECODE converts its expression and every search value to the type of the
// first search value, whichever way that goes: a NUMBER meeting a text search
// value is compared as text. A first search value of no type (NULL, a bind)
// leaves the usual comparison. Operands already of that type stay as written.
std::pair<QString, QString> Emitter::decodeComparable(
    const Expr &subject, const Expr &search, const OracleType &firstSearchType)
{
    if (firstSearchType.kind == Kind::Unknown)
        return comparable(subject, search);
    return { coerced(subject, firstSearchType), coerced(search, firstSearchType) };
}

// Oracle compares a DATE or NUMBER with text by converting the text; the
// other side keeps its form, so an indexed column stays a bare column.
std::pair<QString, QString> Emitter::comparable(const Expr &left, const Expr &right)
{
    if (isKind(right, Kind::Varchar2) && (isKind(left, Kind::Date) || isKind(left, Kind::Number)))
        return { expression(left), coerced(right, left.type) };
    if (isKind(left, Kind::Varchar2) && (isKind(right, Kind::Date) || isKind(right, Kind::Number)))
        return { coerced(left, right.type), expression(right) };
    return { expression(left), expression(right) };
}

// A value written into a column. SQLite would round a NUMBER's digits past
// a double's into a REAL without a word; they are refused instead.
QString Emitter::columnValue(const Expr &expr, const OracleType &columnType)
{
    QString value = coerced(expr, columnType);
    if (columnType.kind == Kind::Number && mayNeedDigits(expr))
        return functionCall("ora_column_number", { value });
    return value;
}

QString Emitter::coerced(const Expr &expr, const OracleType &target)
{
    switch (target.kind) {
    case Kind::Number:
        return isKind(expr, Kind::Varchar2) ? asNumber(expr) : expression(expr);
    case Kind::Date:
        return isKind(expr, Kind::Varchar2) ? asDate(expr) : expression(expr);
    case Kind::Varchar2:
        if (isKind(expr, Kind::Number))
            return functionCall("ora_to_char", { expression(expr) });
        if (isKind(expr, Kind::Date))
            return functionCall("ora_date_to_char", { expression(expr) });
        return expression(expr);
    case Kind::Blob:
    case Kind::Unknown:
        break;
    }
    return expression(expr);
}

QString Emitter::asDate(const Expr &expr)
{
    if (!isKind(expr, Kind::Varchar2))
        return expression(expr);
    return functionCall("ora_to_date", { expression(expr) });
}

QString Emitter::asNumber(const Expr &expr)
{
    if (!isKind(expr, Kind::Varchar2))
        return expression(expr);
    if (expr.kind == ExprKind::Text) {
        if (const std::optional<Number> number = parseNumberText(expr.text))
            return numberLiteral(*number);
    }
    return functionCall("ora_to_number", { expression(expr) });
}

} // namespace oradb::dialect

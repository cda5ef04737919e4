#include "platform/oradb/dialect/emitter.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/grouping.h"
#include "platform/oradb/dialect/numberform.h"
#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/dialect/outerjoin.h"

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

} // namespace

// ---- statements ------------------------------------------------------------

QString Emitter::query(const Query &query)
{
    QString sql;
    for (std::size_t i = 0; i < query.blocks.size(); ++i) {
        if (i > 0) {
            static const char *const operators[] = { " UNION ALL ", " UNION ", " EXCEPT ", " INTERSECT " };
            sql += QLatin1String(operators[int(query.operators[i - 1])]);
        }
        sql += block(query.blocks[i], i == 0 ? &query.columns : nullptr);
    }
    if (!query.orderBy.empty()) {
        QStringList items;
        for (const OrderItem &item : query.orderBy)
            items << orderItem(query, item);
        sql += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }
    return sql;
}

QString Emitter::orderItem(const Query &query, const OrderItem &item)
{
    QString sql = item.outputPosition ? QString::number(item.outputPosition) : expression(*item.expr);
    if (sortsByNumberKey(query, item)) {
        const QString value
            = item.outputPosition ? quoteIdentifier(query.columns[std::size_t(item.outputPosition - 1)].name) : sql;
        sql = functionCall("ora_sort_number", { value });
    }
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
    const bool plain
        = query.blocks.size() == 1 && !first.parenthesized && first.groupBy.empty() && !first.having && !first.distinct;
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
    sql += items.join(QStringLiteral(", "));
    QString where;
    sql += QStringLiteral(" FROM ") + fromClause(block, where);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!block.groupBy.empty()) {
        QStringList groups;
        for (const ExprPtr &expr : block.groupBy)
            groups << expression(*expr);
        // A term listed twice groups nothing more, but SQLite would carry and
        // compare it twice in every row it sorts.
        groups.removeDuplicates();
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (block.having)
        sql += QStringLiteral(" HAVING ") + expression(*block.having);
    return sql;
}

QString Emitter::fromClause(const QueryBlock &block, QString &where)
{
    const JoinPlan plan = planJoins(block);
    QString sql;
    for (const JoinStep &step : plan.steps) {
        if (step.kind == JoinKind::Listed) {
            if (!sql.isEmpty())
                sql += QStringLiteral(", ");
            sql += source(*step.item);
            continue;
        }
        QStringList conditions;
        for (const Expr *condition : step.on)
            conditions << expression(*condition);
        sql += (step.kind == JoinKind::Left ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN "))
            + source(*step.item) + QStringLiteral(" ON ") + conditions.join(QStringLiteral(" AND "));
    }
    QStringList filters;
    for (const Expr *condition : plan.where)
        filters << expression(*condition);
    where = filters.join(QStringLiteral(" AND "));
    return sql;
}

QString Emitter::source(const FromItem &item)
{
    const QString alias = QStringLiteral(" AS ") + quoteIdentifier(item.sqlAlias);
    if (item.dual)
        return QStringLiteral("(SELECT 'X' AS \"DUMMY\")") + alias;
    if (item.derived)
        return QLatin1Char('(') + query(*item.derived) + QLatin1Char(')') + alias;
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
        return sql + query(*statement.query);
    QStringList values;
    for (std::size_t i = 0; i < statement.values.size(); ++i)
        values << columnValue(*statement.values[i], statement.targetColumns[i].type);
    return sql + QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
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
    case ExprKind::Like:
        return like(expr);
    case ExprKind::Case:
        return caseExpression(expr);
    case ExprKind::ScalarQuery:
        return scalarSubquery(*expr.query);
    case ExprKind::Row:
        return row(expr);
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
        return quoteIdentifier(expr.from->sqlAlias) + QLatin1Char('.') + quoteIdentifier(expr.column);
    case Reference::RowId:
        return quoteIdentifier(expr.from->sqlAlias) + QStringLiteral(".rowid");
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

QString Emitter::call(const Expr &expr)
{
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
    if (ordersNumbersNatively(function) && anyOperandNeedsDigits(expr))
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
    if (function.emission == Emission::NumberAggregate) {
        argument = asNumber(operand); // Oracle sums text by converting it; SQLite would count it as 0
        if (sumsWholeNumbers(expr))
            sqliteFunction = "sum";
    }
    const QString distinct = expr.distinct ? QStringLiteral("DISTINCT ") : QString();
    return QString::fromLatin1(sqliteFunction) + QLatin1Char('(') + distinct + argument + QLatin1Char(')');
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

QString Emitter::toChar(const Expr &expr)
{
    const Expr &value = *expr.operands[0];
    const bool hasModel = expr.operands.size() == 2;
    const QString model = hasModel ? expression(*expr.operands[1]) : QString();
    auto withModel = [&](const char *function, const QString &argument) {
        return hasModel ? functionCall(function, { argument, model }) : functionCall(function, { argument });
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

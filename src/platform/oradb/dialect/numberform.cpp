/*
 * Decides from static types which NUMBER expressions SQLite computes exactly and which must go
 * through the decimal functions. wholeBound follows literals, NUMBER(p) columns, negation and + -
 * * to bound a whole-number result below int64's range. mayNeedDigits recurses through the
 * expression tree. It uses wholeBound for arithmetic and sums, and looks through derived tables
 * and scalar subqueries to where a value comes from. A derived column or a subquery it cannot
 * trace answers true.
 */
#include "platform/oradb/dialect/numberform.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oradb::dialect {
namespace {

// Below int64's largest value by more than a double's rounding of the bounds.
constexpr double kInt64Bound = 9.0e18;

using Kind = OracleType::Kind;

// Every bound passes through here, so a sum or product of bounds reaching 9e18 stops counting as a
// whole-number expression.
std::optional<double> withinInt64(double bound)
{
    return bound < kInt64Bound ? std::optional<double>(bound) : std::nullopt;
}

std::optional<double> wholeLiteralBound(const Expr &literal)
{
    const std::optional<DecimalNumber> value = literalValue(literal);
    const std::optional<std::int64_t> whole = value ? value->toInteger() : std::nullopt;
    // A whole literal such as 42 gives a bound of 42. Its magnitude is taken, so the sign never
    // matters.
    return whole ? withinInt64(std::fabs(double(*whole))) : std::nullopt;
}

std::optional<double> wholeColumnBound(const Expr &column)
{
    const OracleType &type = column.type;
    const bool whole = type.kind == Kind::Number && type.precision > 0 && type.scale == 0;
    // NUMBER(p) with scale 0 holds magnitudes below 10^p, so NUMBER(5) gives 100000. A precision
    // of 0 or less, or any nonzero scale, gives nothing.
    return whole ? withinInt64(std::pow(10.0, type.precision)) : std::nullopt;
}

std::optional<double> wholeOperationBound(const Expr &operation)
{
    const QString &op = operation.text;
    const bool additive = op == QLatin1String("+") || op == QLatin1String("-");
    if (!additive && op != QLatin1String("*"))
        return std::nullopt;
    const std::optional<double> left = wholeBound(*operation.operands[0]);
    const std::optional<double> right = wholeBound(*operation.operands[1]);
    if (!left || !right)
        return std::nullopt;
    // Bounds add for + and - and multiply for *, so NUMBER(3) * NUMBER(4) gives 1000 * 10000 =
    // 1e7. Every other operator gives nothing.
    return withinInt64(additive ? *left + *right : *left * *right);
}

bool anyOperandNeedsDigits(const Expr &expr)
{
    return std::any_of(expr.operands.begin(), expr.operands.end(),
        [](const ExprPtr &operand) { return operand && mayNeedDigits(*operand); });
}

// The built-ins that compute in decimal, and those that pass an argument through.
bool callMayNeedDigits(const Expr &call)
{
    // Only built-in calls are judged. Any other call answers false.
    if (call.reference != Reference::Builtin || !call.builtin)
        return false;
    const BuiltinFunction &function = *call.builtin;
    // A number aggregate needs digits unless it is a SUM whose argument has a whole-number bound.
    if (function.emission == Emission::NumberAggregate)
        return !sumsWholeNumbers(call);
    switch (function.result) {
    case TypeRule::FirstWithPlainNumber:
    case TypeRule::FirstCompared:
    case TypeRule::FirstKnown:
    case TypeRule::FirstKnownCompared:
    case TypeRule::Nvl2:
    case TypeRule::Decode:
        // These result rules give back one of the arguments, so the call needs digits when any
        // operand does.
        return anyOperandNeedsDigits(call);
    default:
        return false;
    }
}

// A column of a derived table takes its values from the select items
// under it; a table's own columns never hold more digits than a double's
// (the engine refuses them on the way in).
bool columnMayNeedDigits(const Expr &column)
{
    const Query *derived = column.from ? column.from->derived.get() : nullptr;
    if (!derived)
        return false;
    const auto &columns = derived->columns;
    const auto found = std::find_if(
        columns.begin(), columns.end(), [&](const ResultColumnInfo &info) { return info.name == column.column; });
    // A name that is not among the derived table's columns cannot be traced, so it is assumed to
    // need digits.
    if (found == columns.end())
        return true;
    const auto index = std::size_t(found - columns.begin());
    // The column's position selects the item at that index in every block of the derived query. A
    // parenthesized block, a missing item, or any block whose item needs digits answers true.
    return std::any_of(derived->blocks.begin(), derived->blocks.end(), [&](const QueryBlock &block) {
        return block.parenthesized || index >= block.items.size() || !block.items[index].expr
            || mayNeedDigits(*block.items[index].expr);
    });
}

} // namespace

std::optional<DecimalNumber> literalValue(const Expr &literal)
{
    const QByteArray text = literal.text.toLatin1();
    try {
        return DecimalNumber::parse(std::string_view(text));
    } catch (const OraError &) {
        return std::nullopt;
    }
}

bool sumsWholeNumbers(const Expr &call)
{
    // Expects a built-in call with at least one operand. SUM over a NUMBER(9) column qualifies.
    // SUM over NUMBER(9,2) does not, because its scale is not 0.
    return std::strcmp(call.builtin->name, "SUM") == 0 && wholeBound(*call.operands[0]).has_value();
}

std::optional<double> wholeBound(const Expr &expr)
{
    // A negation has its operand's magnitude. Every other kind, calls and CASE included, has no
    // bound.
    switch (expr.kind) {
    case ExprKind::Number:
        return wholeLiteralBound(expr);
    case ExprKind::Name:
        return expr.reference == Reference::Column ? wholeColumnBound(expr) : std::nullopt;
    case ExprKind::Negate:
        return wholeBound(*expr.operands[0]);
    case ExprKind::Binary:
        return wholeOperationBound(expr);
    default:
        return std::nullopt;
    }
}

bool mayNeedDigits(const Expr &expr)
{
    if (expr.type.kind != Kind::Number && expr.type.kind != Kind::Unknown)
        return false;
    switch (expr.kind) {
    case ExprKind::Number: {
        const std::optional<DecimalNumber> value = literalValue(expr);
        // A literal needs digits only when it is not whole and its decimal value does not survive
        // a round trip through a double. A literal that literalValue cannot read answers false.
        return value && !value->toInteger() && !value->roundTripsThroughDouble();
    }
    case ExprKind::Name:
        return expr.reference == Reference::Column && columnMayNeedDigits(expr);
    case ExprKind::Negate:
        return mayNeedDigits(*expr.operands[0]);
    case ExprKind::Binary:
        // Arithmetic needs digits unless wholeBound bounds it. Arithmetic whose type is Unknown
        // answers false.
        return expr.type.kind == Kind::Number && !wholeBound(expr);
    case ExprKind::Call:
        return callMayNeedDigits(expr);
    case ExprKind::Case:
        return anyOperandNeedsDigits(expr);
    case ExprKind::ScalarQuery: {
        const QueryBlock &first = expr.query->blocks.front();
        // A scalar subquery with more than one block, or a parenthesized first block, answers
        // true. Otherwise its first block's first item decides, which requires that block to have
        // an item.
        return expr.query->blocks.size() > 1 || first.parenthesized || mayNeedDigits(*first.items.front().expr);
    }
    default:
        return false;
    }
}

} // namespace oradb::dialect

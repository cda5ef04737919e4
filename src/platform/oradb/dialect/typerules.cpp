#include "platform/oradb/dialect/typerules.h"

#include "platform/oradb/dialect/builtins.h"
#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/numberformat.h"
#include "platform/oradb/dialect/userenv.h"

#include <algorithm>

namespace oradb::dialect {
namespace {

using Kind = OracleType::Kind;

QString typeWord(const OracleType &type)
{
    switch (type.kind) {
    case Kind::Number:
        return QStringLiteral("NUMBER");
    case Kind::Date:
        return QStringLiteral("DATE");
    case Kind::Varchar2:
        return QStringLiteral("CHAR");
    case Kind::Blob:
        return QStringLiteral("BLOB");
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("-");
}

[[noreturn]] void throwInconsistentTypes(const OracleType &expected, const OracleType &got)
{
    throw OraError(
        932, QStringLiteral("inconsistent datatypes: expected %1 got %2").arg(typeWord(expected), typeWord(got)));
}

bool isDate(const Expr &expr)
{
    return expr.type.kind == Kind::Date;
}

bool isNumber(const Expr &expr)
{
    return expr.type.kind == Kind::Number;
}

// Comparing a DATE with a NUMBER has no implicit conversion in Oracle.
void checkComparableTypes(const OracleType &left, const OracleType &right)
{
    const auto dateAndNumber
        = [](const OracleType &a, const OracleType &b) { return a.kind == Kind::Date && b.kind == Kind::Number; };
    if (dateAndNumber(left, right) || dateAndNumber(right, left))
        throwInconsistentTypes(left, right);
    if (left.kind == Kind::Blob || right.kind == Kind::Blob)
        throwInconsistentTypes(OracleType::number(), OracleType::blob());
}

void checkComparable(const Expr &left, const Expr &right)
{
    checkComparableTypes(left.type, right.type);
}

// Oracle converts every other argument to the type of the first.
void checkComparedWithFirst(const Expr &call)
{
    for (std::size_t i = 1; i < call.operands.size(); ++i)
        checkComparable(*call.operands[0], *call.operands[i]);
}

std::vector<const Expr *> operandsFrom(const Expr &expr, std::size_t first)
{
    std::vector<const Expr *> operands;
    for (std::size_t i = first; i < expr.operands.size(); ++i)
        operands.push_back(expr.operands[i].get());
    return operands;
}

// A text result is as wide as its widest branch, so no branch is cut short
// by a reader that sizes its buffers by the declared length.
OracleType widened(OracleType type, const std::vector<const Expr *> &branches)
{
    if (type.kind != Kind::Varchar2)
        return type;
    for (const Expr *branch : branches) {
        const OracleType &other = branch->type;
        if (other.kind == Kind::Varchar2)
            type.length = std::max(type.length, other.length);
        else if (other.kind != Kind::Unknown)
            type = OracleType::varchar2();
    }
    return type;
}

// The type of the first branch that has one: Oracle's rule for NVL, CASE and the like.
OracleType firstKnownType(const std::vector<const Expr *> &branches)
{
    for (const Expr *branch : branches) {
        if (branch->type.kind != Kind::Unknown)
            return widened(branch->type, branches);
    }
    return OracleType::varchar2();
}

bool isSameKind(const OracleType &a, const OracleType &b)
{
    return a.kind == Kind::Unknown || b.kind == Kind::Unknown || a.kind == b.kind;
}

void typeBinary(Expr &expr)
{
    const QString &op = expr.text;
    const Expr &left = *expr.operands[0];
    const Expr &right = *expr.operands[1];
    if (op == QLatin1String("||")) {
        expr.type = OracleType::varchar2();
    } else if (op == QLatin1String("+") || op == QLatin1String("-")) {
        if (isDate(left) && isDate(right) && op == QLatin1String("+"))
            throw OraError(975, QStringLiteral("date + date not allowed"));
        if (isDate(right) && op == QLatin1String("-")) {
            // Only a date (or a bind holding one) may stand before "- date".
            if (isNumber(left))
                throwInconsistentTypes(OracleType::date(), OracleType::number());
            expr.type = OracleType::number();
        } else if (isDate(left) || isDate(right)) {
            expr.type = OracleType::date();
        } else {
            expr.type = OracleType::number();
        }
    } else if (op == QLatin1String("*") || op == QLatin1String("/")) {
        if (isDate(left) || isDate(right))
            throwInconsistentTypes(OracleType::number(), OracleType::date());
        expr.type = OracleType::number();
    } else if (op != QLatin1String("AND") && op != QLatin1String("OR")) {
        checkComparable(left, right);
    }
}

// CASE converts nothing, unlike DECODE and the comparison operators: the
// operands it gathers must all be of the first typed one's kind.
void checkOneKind(const std::vector<const Expr *> &operands)
{
    const Expr *first = nullptr;
    for (const Expr *operand : operands) {
        if (operand->type.kind == Kind::Unknown)
            continue;
        if (!first)
            first = operand;
        else if (operand->type.kind != first->type.kind)
            throwInconsistentTypes(first->type, operand->type);
    }
}

void typeCase(Expr &expr)
{
    const CaseParts parts = caseParts(expr);
    std::vector<const Expr *> compared;
    std::vector<const Expr *> results;
    if (parts.subject)
        compared.push_back(parts.subject);
    for (const CaseWhen &when : parts.whens) {
        if (parts.subject) {
            checkComparable(*parts.subject, *when.condition);
            compared.push_back(when.condition);
        }
        results.push_back(when.result);
    }
    if (parts.otherwise)
        results.push_back(parts.otherwise);
    checkOneKind(compared);
    checkOneKind(results);
    expr.type = firstKnownType(results);
}

void typeDecode(Expr &call)
{
    std::vector<const Expr *> results;
    for (std::size_t i = 2; i < call.operands.size(); i += 2)
        results.push_back(call.operands[i].get());
    if (call.operands.size() % 2 == 0)
        results.push_back(call.operands.back().get());
    // Every search value, and the expression, become the first search value's type.
    for (std::size_t i = 1; i + 1 < call.operands.size(); i += 2) {
        checkComparable(*call.operands[0], *call.operands[i]);
        checkComparable(*call.operands[1], *call.operands[i]);
    }
    // Oracle types DECODE by its first result; a NULL first result makes it text.
    const Expr &first = *call.operands[2];
    call.type = first.type.kind == Kind::Unknown ? OracleType::varchar2() : widened(first.type, results);
}

// ROUND and TRUNC. The unit of a DATE picks the runtime function's work, so
// it must be known when the statement is translated.
void typeDateOrNumber(Expr &call)
{
    call.type = isDate(*call.operands[0]) ? OracleType::date() : OracleType::number();
    if (call.type.kind == Kind::Date && call.operands.size() == 2 && call.operands[1]->kind != ExprKind::Text)
        throwUnsupported(
            QStringLiteral("%1 of a date with a computed format").arg(call.name[0].name), call.operands[1]->position);
}

// A DATE argument, or one Oracle converts to a DATE: text, a bind, NULL.
void checkConvertsToDate(const Expr &argument)
{
    if (argument.type.kind == Kind::Number || argument.type.kind == Kind::Blob)
        throwInconsistentTypes(OracleType::date(), argument.type);
}

// EXTRACT takes a DATE as the ANSI DATE it is, without a time of day: of
// it only the year, month and day.
void typeExtract(Expr &call)
{
    const Expr &source = *call.operands[0];
    const bool dateField = call.text == QLatin1String("YEAR") || call.text == QLatin1String("MONTH")
        || call.text == QLatin1String("DAY");
    const bool dateSource = isDate(source) || source.type.kind == Kind::Unknown;
    if (!dateField || !dateSource)
        throw OraError(30076, QStringLiteral("invalid extract field for extract source"));
    call.type = OracleType::number();
}

// A literal date format model using an element this engine does not
// implement is refused where it is written, before any row is converted.
void checkDateModel(const Expr &call)
{
    if (call.operands.size() < 2 || call.operands[1]->kind != ExprKind::Text)
        return;
    if (const std::optional<QString> element = unimplementedDateElement(call.operands[1]->text))
        throwUnsupported(*element, call.operands[1]->position);
}

// CAST converts text to any of its types, and a value to text; a DATE and a
// NUMBER do not convert to each other. A CHAR(n) is typed as the VARCHAR2(n)
// it holds, its padding aside.
void typeCast(Expr &call)
{
    const QString &target = call.text;
    const bool blankPadded = target.startsWith(QLatin1String("CHAR"));
    const OracleType type
        = OracleType::parse(blankPadded ? QStringLiteral("VARCHAR2") + target.sliced(4) : QStringView(target));
    const OracleType &source = call.operands[0]->type;
    const bool dateAndNumber = (type.kind == Kind::Date && isNumber(*call.operands[0]))
        || (type.kind == Kind::Number && isDate(*call.operands[0]));
    if (dateAndNumber || source.kind == Kind::Blob)
        throwInconsistentTypes(type, source);
    call.type = type;
}

// A literal number format model likewise.
void checkNumberModel(const Expr &call)
{
    if (call.operands.size() < 2 || call.operands[1]->kind != ExprKind::Text)
        return;
    if (const std::optional<QString> element = unimplementedNumberElement(call.operands[1]->text))
        throwUnsupported(*element, call.operands[1]->position);
}

// SYS_CONTEXT('USERENV', 'TERMINAL') is refused where the parameter is written.
void checkLiteralUserContext(const Expr &call)
{
    const Expr &nameSpace = *call.operands[0];
    const Expr &parameter = *call.operands[1];
    if (nameSpace.kind == ExprKind::Text && parameter.kind == ExprKind::Text)
        checkUserContext(nameSpace.text, parameter.text, parameter.position);
}

} // namespace

void typeExpression(Expr &expr)
{
    switch (expr.kind) {
    case ExprKind::Number:
    case ExprKind::Negate:
        expr.type = OracleType::number();
        break;
    case ExprKind::Text:
        expr.type = OracleType::varchar2(int(expr.text.size()));
        break;
    case ExprKind::DateLiteral:
        expr.type = OracleType::date();
        break;
    case ExprKind::Binary:
        typeBinary(expr);
        break;
    case ExprKind::Between:
        checkComparable(*expr.operands[0], *expr.operands[1]);
        checkComparable(*expr.operands[0], *expr.operands[2]);
        break;
    case ExprKind::InList:
        checkComparedWithFirst(expr);
        break;
    case ExprKind::Quantified:
        if (expr.query)
            checkComparableTypes(expr.operands[0]->type, expr.query->columns.front().type);
        else
            checkComparedWithFirst(expr);
        break;
    case ExprKind::Case:
        typeCase(expr);
        break;
    default:
        break;
    }
}

void typeBuiltinCall(Expr &call)
{
    const OracleType first = call.operands.empty() ? OracleType() : call.operands[0]->type;
    switch (call.builtin->result) {
    case TypeRule::Number:
        call.type = OracleType::number();
        break;
    case TypeRule::NumberOfText:
        call.type = OracleType::number();
        checkNumberModel(call);
        break;
    case TypeRule::UserContext:
        call.type = OracleType::varchar2();
        checkLiteralUserContext(call);
        break;
    case TypeRule::Text:
        call.type = OracleType::varchar2();
        break;
    case TypeRule::Date:
        call.type = OracleType::date();
        break;
    case TypeRule::DateText:
        call.type = OracleType::varchar2();
        if (isDate(*call.operands[0]))
            checkDateModel(call);
        else if (first.kind != Kind::Unknown)
            checkNumberModel(call);
        break;
    case TypeRule::DateOfText:
        call.type = OracleType::date();
        checkDateModel(call);
        break;
    case TypeRule::DateOfDate:
        checkConvertsToDate(*call.operands[0]);
        call.type = OracleType::date();
        break;
    case TypeRule::NumberOfDates:
        for (const ExprPtr &argument : call.operands)
            checkConvertsToDate(*argument);
        call.type = OracleType::number();
        break;
    case TypeRule::Extract:
        typeExtract(call);
        break;
    case TypeRule::TextOfFirst:
        call.type = first.kind == Kind::Varchar2 ? first : OracleType::varchar2();
        break;
    case TypeRule::DateOrNumber:
        typeDateOrNumber(call);
        break;
    case TypeRule::FirstWithPlainNumber:
        call.type = first.kind == Kind::Number ? OracleType::number() : first;
        break;
    case TypeRule::FirstCompared:
        checkComparedWithFirst(call);
        call.type = first;
        break;
    case TypeRule::FirstKnown:
    case TypeRule::FirstKnownCompared:
        call.type = firstKnownType(operandsFrom(call, 0));
        if (call.builtin->result == TypeRule::FirstKnownCompared)
            checkComparable(*call.operands[0], *call.operands[1]);
        break;
    case TypeRule::Nvl2:
        call.type = firstKnownType(operandsFrom(call, 1));
        break;
    case TypeRule::Decode:
        typeDecode(call);
        break;
    case TypeRule::Cast:
        typeCast(call);
        break;
    case TypeRule::None:
        break;
    }
}

OracleType compoundColumnType(const OracleType &column, const OracleType &branch)
{
    if (!isSameKind(column, branch))
        throw OraError(1790, QStringLiteral("expression must have same datatype as corresponding expression"));
    if (column.kind == Kind::Unknown)
        return branch;
    if (column.kind == Kind::Number && branch.kind == Kind::Number && column != branch)
        return OracleType::number();
    if (column.kind == Kind::Varchar2 && branch.kind == Kind::Varchar2)
        return OracleType::varchar2(std::max(column.length, branch.length));
    return column;
}

OracleType describedType(const OracleType &type)
{
    return type.kind == Kind::Unknown ? OracleType::varchar2() : type;
}

} // namespace oradb::dialect

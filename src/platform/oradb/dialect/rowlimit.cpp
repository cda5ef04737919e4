/*
 * Turns a WHERE conjunct that mentions ROWNUM into bounds of the form ROWNUM op value, where the
 * value is the same for every row. A comparison with ROWNUM on the right is rewritten with ROWNUM
 * on the left by mirroring the operator. A BETWEEN becomes two bounds. Any other condition on
 * ROWNUM is refused, and the error points at its leftmost ROWNUM.
 */
#include "platform/oradb/dialect/rowlimit.h"

#include "platform/oradb/dialect/errors.h"

#include <QStringList>

#include <algorithm>

namespace oradb::dialect {
namespace {

bool isRowNum(const Expr &expr)
{
    return expr.kind == ExprKind::Name && expr.reference == Reference::RowNum;
}

// The same for every row of the block: no column, ROWID, ROWNUM or subquery.
bool isRowIndependent(const Expr &expr)
{
    // A subquery anywhere in the tree makes the expression row dependent, as does a column, ROWID
    // or ROWNUM. Otherwise every operand is checked recursively.
    if (expr.reference == Reference::Column || expr.reference == Reference::RowId || isRowNum(expr) || expr.query)
        return false;
    return std::all_of(
        expr.operands.begin(), expr.operands.end(), [](const ExprPtr &operand) { return isRowIndependent(*operand); });
}

bool isComparison(const Expr &expr)
{
    static const QStringList operators = { QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=") };
    return expr.kind == ExprKind::Binary && operators.contains(expr.text);
}

// a op b read from b's side: 3 > ROWNUM is ROWNUM < 3.
QString mirrored(const QString &op)
{
    // "<>" begins with '<' but mirrors to itself, so it is let through unchanged. "<=" becomes
    // ">=" and ">" becomes "<": 3 > ROWNUM gives "<".
    if (op.startsWith(QLatin1Char('<')) && op != QLatin1String("<>"))
        return QLatin1Char('>') + op.sliced(1);
    if (op.startsWith(QLatin1Char('>')))
        return QLatin1Char('<') + op.sliced(1);
    return op;
}

// Descends into the first operand that mentions ROWNUM, so the error position is the leftmost
// ROWNUM. If none is found, the expression itself is returned.
const Expr &firstRowNum(const Expr &expr)
{
    if (isRowNum(expr))
        return expr;
    for (const ExprPtr &operand : expr.operands) {
        if (mentionsRowNum(*operand))
            return firstRowNum(*operand);
    }
    return expr;
}

[[noreturn]] void refuseCondition(const Expr &conjunct)
{
    throwUnsupported(QStringLiteral("ROWNUM condition other than a bound on it"), firstRowNum(conjunct).position);
}

} // namespace

bool mentionsRowNum(const Expr &expr)
{
    return isRowNum(expr) || std::any_of(expr.operands.begin(), expr.operands.end(), [](const ExprPtr &operand) {
        return mentionsRowNum(*operand);
    });
}

std::vector<RowNumBound> rowNumBounds(const Expr &conjunct)
{
    const auto &operands = conjunct.operands;
    // ROWNUM = ROWNUM is refused here, because ROWNUM is not row independent. ROWNUM <= 10 gives
    // {"<=", 10}.
    if (isComparison(conjunct)) {
        if (isRowNum(*operands[0]) && isRowIndependent(*operands[1]))
            return { { conjunct.text, operands[1].get() } };
        if (isRowNum(*operands[1]) && isRowIndependent(*operands[0]))
            return { { mirrored(conjunct.text), operands[0].get() } };
    }
    // NOT BETWEEN is refused. ROWNUM BETWEEN 1 AND 5 gives {">=", 1} and {"<=", 5}.
    if (conjunct.kind == ExprKind::Between && !conjunct.negated && isRowNum(*operands[0])
        && isRowIndependent(*operands[1]) && isRowIndependent(*operands[2]))
        return { { QStringLiteral(">="), operands[1].get() }, { QStringLiteral("<="), operands[2].get() } };
    // Never returns, so control cannot fall off the end without a value.
    refuseCondition(conjunct);
}

} // namespace oradb::dialect

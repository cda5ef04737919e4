#pragma once

#include "platform/oradb/dialect/ast.h"

#include <QString>

#include <utility>

namespace oradb::dialect {

// Writes resolved statements as SQLite text. Oracle's semantics that SQLite
// lacks are kept by explicit SQL (NULLS LAST, LEFT JOIN order) or by calls
// to the ora_* functions that registerFunctions() installs.
class Emitter {
public:
    QString query(const Query &query);
    QString insert(const InsertStatement &statement);
    QString update(const UpdateStatement &statement);
    QString deleteStatement(const DeleteStatement &statement);
    QString expression(const Expr &expr);

private:
    QString block(const QueryBlock &block, const std::vector<ResultColumnInfo> *names, bool singleRowItems = false);
    QString scalarSubquery(const Query &query);
    QString fromClause(const QueryBlock &block, QString &where);
    QString source(const FromItem &item);
    QString orderItem(const Query &query, const OrderItem &item);

    QString literal(const Expr &expr);
    QString unaryOperation(const Expr &expr);
    QString between(const Expr &expr);
    QString subqueryCondition(const Expr &expr);
    QString like(const Expr &expr);
    QString row(const Expr &expr);
    QString name(const Expr &expr);
    QString call(const Expr &expr);
    QString builtin(const Expr &expr);
    QString textFunction(const Expr &expr, const char *function);
    QString numberFunction(const Expr &expr, const char *function);
    QString resultTypeFunction(const Expr &expr, const char *function);
    QString comparedFunction(const Expr &expr, const char *function);
    QString dateOrNumberFunction(const Expr &expr, const BuiltinFunction &function);
    QString aggregate(const Expr &expr, const BuiltinFunction &function);
    QStringList coercedOperands(const Expr &expr);
    QString binary(const Expr &expr);
    QString logical(const Expr &expr);
    QString comparison(const Expr &expr);
    QString comparisonText(const Expr &left, const char *op, const Expr &right);
    QString arithmetic(const Expr &expr);
    QString dateArithmetic(const Expr &expr);
    QString arithmeticFunction(const Expr &expr);
    QString concatenation(const Expr &expr);
    QString caseExpression(const Expr &expr);
    QString decode(const Expr &expr);
    QString nvl2(const Expr &expr);
    QString inList(const Expr &expr);
    QString paddedInList(const Expr &expr);
    QString toChar(const Expr &expr);
    QString toDate(const Expr &expr);
    QString trim(const Expr &expr);
    QString extract(const Expr &expr);
    QString arguments(const Expr &expr);
    QString textArgument(const Expr &expr);

    std::pair<QString, QString> compared(const Expr &left, const Expr &right);
    std::pair<QString, QString> comparable(const Expr &left, const Expr &right);
    std::pair<QString, QString> decodeComparable(
        const Expr &subject, const Expr &search, const OracleType &firstSearchType);
    QString coerced(const Expr &expr, const OracleType &target);
    QString columnValue(const Expr &expr, const OracleType &columnType);
    QString withoutTrailingBlanks(const Expr &expr);
    QString asDate(const Expr &expr);
    QString asNumber(const Expr &expr);
};

QString quoteIdentifier(const QString &name);
QString quoteText(const QString &text);
QString tableReference(const TableInfo &table);

} // namespace oradb::dialect

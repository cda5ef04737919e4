#pragma once

#include "platform/oradb/dialect/ast.h"
#include "platform/oradb/dialect/outerjoin.h"

#include <QHash>
#include <QString>

#include <map>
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
    QString selectList(const QueryBlock &block, const std::vector<ResultColumnInfo> *names, bool singleRowItems);
    QString blockSource(const QueryBlock &block, const std::vector<bool> *groupingSet = nullptr);
    QString groupingSetsUnion(const QueryBlock &block, const std::vector<ResultColumnInfo> *names);
    QString hierarchySource(const QueryBlock &block);
    QString treeRoots(
        const Hierarchy &hierarchy, const QString &alias, const QString &key, const std::vector<const Expr *> &carried);
    QString treeChildren(
        const Hierarchy &hierarchy, const QString &alias, const QString &key, const std::vector<const Expr *> &carried);
    QString treeValueAtRoot(const Expr &expr);
    QString treeValueBelow(const Expr &expr, const QString &parentValue);
    QString rowKey(const Hierarchy &hierarchy);
    QString prior(const Expr &expr);
    QString aggregatedGroups(const QueryBlock &block, const std::vector<ResultColumnInfo> *names);
    QString window(const Window &window);
    QString frameBound(const FrameBound &bound);
    QString listagg(const Expr &expr);
    QString scalarSubquery(const Query &query);
    QString fromClause(const QueryBlock &block, QString &where);
    QString fromClause(const JoinPlan &plan);
    QString limitedRows(
        const QueryBlock &block, const QString &from, const QString &where, const std::vector<RowNumBound> &bounds);
    QString rowLimit(const Query &query);
    QString source(const FromItem &item);
    QString orderItem(const OrderItem &item);
    QString commonTables(const std::vector<CommonTable> &tables);
    QString orderTerm(QString sql, const OrderItem &item);
    QString orderItem(const Query &query, const OrderItem &item);

    QString literal(const Expr &expr);
    QString unaryOperation(const Expr &expr);
    QString between(const Expr &expr);
    QString subqueryCondition(const Expr &expr);
    QString quantified(const Expr &expr);
    QString quantifiedQuery(const Expr &expr);
    QString like(const Expr &expr);
    QString row(const Expr &expr);
    QString name(const Expr &expr);
    QString level(const Expr &expr);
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
    QString cast(const Expr &expr);
    QString arguments(const Expr &expr);
    QString textArgument(const Expr &expr);

    std::pair<QString, QString> compared(const Expr &left, const Expr &right);
    std::pair<QString, QString> comparable(const Expr &left, const Expr &right);
    std::pair<QString, QString> decodeComparable(
        const Expr &subject, const Expr &search, const OracleType &firstSearchType);
    QString coerced(const Expr &expr, const OracleType &target);
    QString insertedRows(const InsertStatement &statement);
    QString columnValue(const Expr &expr, const OracleType &columnType);
    QString withoutTrailingBlanks(const Expr &expr);
    QString asDate(const Expr &expr);
    QString asNumber(const Expr &expr);
    QString columnOf(const FromItem &item, const QString &column) const;

    // FROM items whose rows a block limited by ROWNUM reads through the
    // derived table named here, which shows each column as "alias.column".
    std::map<const FromItem *, QString> m_limitedSources;
    int m_limitedBlocks = 0;

    // Expressions written as what holds their value: a value of each group
    // read by the outer aggregates of a block that aggregates its groups
    // again, what a grouping set rolls up (NULL) and GROUPING of it, and a
    // value CONNECT BY carries down its tree.
    QHash<const Expr *, QString> m_readAs;
    // While CONNECT BY's recursive common table expression is written: which
    // of its parts (LEVEL is 1 in the roots and the parent's level + 1 in
    // the children), and the FROM item whose columns PRIOR reads in the parent.
    enum class TreePart { Outside, Roots, Children };
    TreePart m_treePart = TreePart::Outside;
    const FromItem *m_treeItem = nullptr;
    const FromItem *m_priorItem = nullptr;
};

QString quoteIdentifier(const QString &name);
QString quoteText(const QString &text);
QString tableReference(const TableInfo &table);

} // namespace oradb::dialect

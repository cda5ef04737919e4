#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/lexer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oradb::dialect {

// An identifier as written: unquoted ones are upper-cased, quoted ones kept.
struct Identifier {
    QString name;
    bool quoted = false;
    SourcePosition position;
};

struct Query;
struct FromItem;
struct BuiltinFunction;
struct Window;

enum class ExprKind {
    Number, // text: the literal as written
    Text, // text: the value ('' is NULL and never reaches here)
    DateLiteral, // DATE 'YYYY-MM-DD'; text: storage form
    Null,
    Parameter, // text: upper-case name
    Name, // dotted identifiers: a column, ROWID, USER, SYSDATE or a routine without arguments
    Call, // name(arguments); a built-in or a routine; text: TRIM's side or EXTRACT's field
    Star, // the * of COUNT(*)
    Negate,
    Not,
    Binary, // text: + - * / || AND OR = <> < > <= >=
    IsNull,
    Between,
    InList,
    InQuery,
    Quantified, // text: the comparison operator; operands: value, then the list unless a query follows
    Exists,
    Like, // operands: value, pattern [, escape]
    Case, // operands: [subject] when, then, when, then ... [else]; read them through caseParts()
    ScalarQuery,
    Row, // (a, b) before IN
    Prior, // PRIOR operand: the operand in the parent row of CONNECT BY
    ConnectByRoot, // CONNECT_BY_ROOT operand: the operand in the root row of CONNECT BY
};

// What a name or call turned out to be; filled by the resolver.
enum class Reference { None, Column, RowId, RowNum, Sysdate, User, Routine, Builtin, Level };

struct Expr {
    ExprKind kind;
    SourcePosition position;
    QString text;
    std::vector<Identifier> name; // Name and Call
    std::vector<std::unique_ptr<Expr>> operands;
    std::unique_ptr<Query> query; // InQuery, Quantified, Exists, ScalarQuery
    std::unique_ptr<Window> over; // an analytic call: OVER (...)
    std::unique_ptr<Window> withinGroup; // LISTAGG's WITHIN GROUP (ORDER BY ...): its ordering only
    bool negated = false; // NOT BETWEEN / NOT IN / NOT LIKE / IS NOT NULL
    bool distinct = false; // aggregate (DISTINCT x)
    bool outerJoinMarker = false; // column(+)
    bool hasSubject = false; // simple CASE
    bool hasElse = false; // CASE ... ELSE
    bool universal = false; // Quantified: ALL rather than ANY or SOME

    // Filled by the resolver.
    Reference reference = Reference::None;
    const FromItem *from = nullptr; // Column, RowId, and Level: the FROM item of the hierarchy
    QString column; // Column: the stored column name
    const RoutineInfo *routine = nullptr;
    const BuiltinFunction *builtin = nullptr; // Builtin: its row of the function table
    OracleType type;

    Expr(ExprKind kind, SourcePosition position)
        : kind(kind)
        , position(position)
    {
    }
    // Releases the operands without recursion: a chain a + b + ... + z is
    // as deep as it is long, and is released before its depth is refused.
    ~Expr();
    Expr(const Expr &) = delete;
    Expr &operator=(const Expr &) = delete;
};
using ExprPtr = std::unique_ptr<Expr>;

struct CaseWhen {
    const Expr *condition; // in a simple CASE, the value compared with the subject
    const Expr *result;
};

// The operands of a CASE by their role.
struct CaseParts {
    const Expr *subject = nullptr; // simple CASE only
    std::vector<CaseWhen> whens;
    const Expr *otherwise = nullptr; // ELSE
};

inline CaseParts caseParts(const Expr &expr)
{
    CaseParts parts;
    const auto &operands = expr.operands;
    const std::size_t first = expr.hasSubject ? 1 : 0;
    const std::size_t whensEnd = operands.size() - (expr.hasElse ? 1 : 0);
    if (expr.hasSubject)
        parts.subject = operands.front().get();
    for (std::size_t i = first; i + 1 < whensEnd; i += 2)
        parts.whens.push_back({ operands[i].get(), operands[i + 1].get() });
    if (expr.hasElse)
        parts.otherwise = operands.back().get();
    return parts;
}

// How a FROM item joins the items before it: after a comma, or by an ANSI join.
enum class JoinType { Comma, Inner, Left, Right, Full, Cross };

// A column that an ANSI join's USING (or NATURAL) names, as the item on its
// right sees it: the item on its left that holds the same column.
struct UsingColumn {
    QString name;
    const FromItem *left;
};

struct CommonTable;

// A table, view, DUAL, derived table or WITH subquery in a FROM list.
struct FromItem {
    SourcePosition position;
    QString schema; // empty when the statement did not name one
    QString name;
    std::unique_ptr<Query> derived;
    std::optional<Identifier> alias;
    JoinType join = JoinType::Comma;
    bool natural = false;
    ExprPtr on; // ON condition; the resolver writes USING and NATURAL as one
    std::vector<Identifier> usingNames; // USING (a, b)

    // Filled by the resolver.
    const TableInfo *table = nullptr;
    const CommonTable *common = nullptr; // a subquery the statement's WITH names
    bool dual = false;
    std::vector<ColumnInfo> columns;
    QString sqlAlias; // unique in the statement
    std::vector<UsingColumn> usingColumns; // USING's and NATURAL's columns

    QString visibleName() const { return alias ? alias->name : name; }
};

struct SelectItem {
    ExprPtr expr; // null for * and t.*
    std::vector<Identifier> starPrefix; // t.* and schema.t.*; empty with expr null means *
    std::optional<Identifier> alias;
    SourcePosition position;
    QString writtenText; // the expression as written, for its default name
    QString resultName; // filled by the resolver: the name Oracle reports
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst; // as written
    int outputPosition = 0; // filled by the resolver when the item names a result column
};

enum class FrameUnit { Rows, Range };

enum class FrameBoundKind { UnboundedPreceding, Preceding, CurrentRow, Following, UnboundedFollowing };

struct FrameBound {
    FrameBoundKind kind = FrameBoundKind::CurrentRow;
    ExprPtr offset; // Preceding and Following
};

// ROWS or RANGE: a frame written with one bound ends at the current row.
struct WindowFrame {
    FrameUnit unit = FrameUnit::Range;
    FrameBound start;
    FrameBound end;
};

// The window of an analytic function. Without a frame it is the partition,
// up to the current row's last peer when it is ordered.
struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
    std::optional<WindowFrame> frame;
};

// The expressions of a call's window and of its WITHIN GROUP ordering, which
// are checked as its arguments are.
std::vector<const Expr *> windowExpressions(const Expr &call);

// START WITH and CONNECT BY over the block's single FROM item.
struct Hierarchy {
    SourcePosition position;
    ExprPtr startWith; // null: every row is a root
    ExprPtr connectBy;
    bool noCycle = false;
    std::vector<OrderItem> siblingsOrder; // ORDER SIBLINGS BY, moved here by the resolver
};

// ROLLUP (...) or CUBE (...) among the GROUP BY terms: its expressions are
// the block's groupBy[first, first + count).
struct GroupingExtension {
    bool cube = false;
    std::size_t first = 0;
    std::size_t count = 0;
    SourcePosition position;
};

struct QueryBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<std::unique_ptr<FromItem>> from;
    ExprPtr where;
    std::unique_ptr<Hierarchy> hierarchy;
    std::vector<ExprPtr> groupBy;
    std::vector<GroupingExtension> groupingExtensions;
    ExprPtr having;
    std::unique_ptr<Query> parenthesized; // ( query ) as a member of a compound query
    bool usesRowNum = false; // filled by the resolver: ROWNUM in its select list or WHERE
};

enum class SetOperator { UnionAll, Union, Minus, Intersect };

struct ResultColumnInfo {
    QString name;
    OracleType type;
};

// A subquery that WITH names for the query after it.
struct CommonTable {
    Identifier name;
    std::vector<Identifier> columns; // the column alias list, when written
    std::unique_ptr<Query> query;

    // Filled by the resolver.
    bool recursive = false; // its query reads its own rows
    std::vector<ColumnInfo> resultColumns;
};

struct Query {
    std::vector<CommonTable> with;
    std::vector<QueryBlock> blocks;
    std::vector<SetOperator> operators; // between consecutive blocks
    std::vector<OrderItem> orderBy;
    ExprPtr offset; // OFFSET n ROWS
    ExprPtr fetchCount; // FETCH FIRST n ROWS ONLY; FETCH FIRST ROW ONLY is written 1
    bool orderSiblings = false; // ORDER SIBLINGS BY

    // Filled by the resolver: the expanded select lists and the result columns.
    std::vector<ResultColumnInfo> columns;
};

struct TableName {
    QString schema;
    QString name;
    SourcePosition position;
};

struct InsertStatement {
    TableName table;
    std::vector<Identifier> columns;
    std::vector<ExprPtr> values;
    std::unique_ptr<Query> query;

    // Filled by the resolver.
    const TableInfo *target = nullptr;
    std::vector<ColumnInfo> targetColumns; // in the order values are given
};

struct Assignment {
    Identifier column;
    ExprPtr value;
    OracleType columnType; // filled by the resolver
};

struct UpdateStatement {
    TableName table;
    std::optional<Identifier> alias;
    std::vector<Assignment> assignments;
    ExprPtr where;
    std::unique_ptr<FromItem> target; // filled by the resolver
};

struct DeleteStatement {
    TableName table;
    std::optional<Identifier> alias;
    ExprPtr where;
    std::unique_ptr<FromItem> target; // filled by the resolver
};

struct ColumnDefinition {
    Identifier name;
    QString declaredType; // normalized: NUMBER(12,3), VARCHAR2(60), DATE, BLOB
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    ExprPtr defaultValue;
};

struct TableConstraint {
    std::optional<Identifier> name;
    bool primaryKey = false; // else UNIQUE
    std::vector<Identifier> columns;
};

struct CreateTableStatement {
    TableName table;
    bool globalTemporary = false;
    std::vector<ColumnDefinition> columns;
    std::vector<TableConstraint> constraints;
};

struct IndexColumn {
    Identifier name;
    bool descending = false;
};

struct CreateIndexStatement {
    TableName index;
    TableName table;
    bool unique = false;
    std::vector<IndexColumn> columns;
};

struct CreateViewStatement {
    TableName view;
    std::vector<Identifier> columns;
    std::unique_ptr<Query> query;
};

struct SetRoleStatement {
    QString role;
    QString password;
};

} // namespace oradb::dialect

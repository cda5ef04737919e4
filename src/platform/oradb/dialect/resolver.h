#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/ast.h"
#include "platform/oradb/dialect/hostvariables.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace oradb::dialect {

// Binds every name of a statement to a FROM item, column, routine or built-in
// function, the way Oracle looks names up, and has every expression typed by
// Oracle's rules (typerules.h) as it goes. Fills the "filled by the resolver"
// members of the syntax tree.
class Resolver {
public:
    // `variables`: a PL/SQL block's, which the statement may name; may be null.
    explicit Resolver(const Catalog &catalog, const HostVariables *variables = nullptr)
        : m_catalog(catalog)
        , m_variables(variables)
    {
    }

    void resolve(Query &query);
    void resolve(InsertStatement &statement);
    void resolve(UpdateStatement &statement);
    void resolve(DeleteStatement &statement);
    void resolve(CreateViewStatement &statement);

    // The table a statement names, or ORA-00942.
    const TableInfo &table(const TableName &name) const;
    // The parameters of the block's variables the statement names, first use first.
    const std::vector<QString> &variableParameters() const { return m_variableParameters; }

    struct Scope;

private:
    struct Context {
        bool outerJoinAllowed = false;
        bool aggregatesAllowed = false;
        bool rowNumAllowed = false; // the select list and WHERE number their block's rows
        bool windowsAllowed = false; // analytic functions: the select list and ORDER BY only
        int enclosingAggregates = 0; // an aggregate nests in at most one other
        bool priorAllowed = false; // CONNECT BY
        bool treeValuesAllowed = false; // CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH: the select list and WHERE
    };

    void resolveQuery(Query &query, const Scope *outer);
    void finishQuery(Query &query, const Scope *outer);
    void resolveCommonTable(CommonTable &table, const Scope *outer);
    void resolveRecursiveQuery(CommonTable &table, const Scope *outer);
    void setCommonTableColumns(CommonTable &table, const std::vector<ResultColumnInfo> &columns);
    const CommonTable *findCommonTable(const FromItem &item) const;
    void resolveBlock(QueryBlock &block, const Scope *outer);
    void resolveFromItem(FromItem &item, const Scope *outer);
    void resolveJoins(QueryBlock &block, const Scope *outer);
    void joinOnColumns(FromItem &item, const std::vector<FromItem *> &left, const std::vector<Identifier> &names);
    void expandStars(QueryBlock &block);
    void resolveOrderBy(Query &query, const Scope *blockScope);
    void resolveRowLimit(Query &query);
    void resolveRowNum(Expr &expr, const Scope &scope, Context context);
    void resolveHierarchy(QueryBlock &block, Scope &scope);
    void moveSiblingsOrder(Query &query);
    static void checkGroupingSetsOrder(const Query &query);
    static void checkTreeValue(const QString &name, const Expr &expr, const Scope &scope, Context context);
    std::unique_ptr<FromItem> targetItem(const TableName &name, const std::optional<Identifier> &alias);
    QString uniqueAlias(const QString &base);

    void resolveExpr(Expr &expr, const Scope &scope, Context context);
    // Binds a dotted name: SYSDATE or USER, a column or ROWID of a FROM item,
    // else a routine without arguments. Scopes are searched from the innermost
    // out; in each, the qualifier picks the FROM items it names (by alias, by
    // table name when there is no alias, or by schema.table), and a qualifier
    // that names none there is looked for in the enclosing scope. One alias
    // may be given to two tables: the items it picks are told apart by which
    // of them owns the column. A single owner binds the name; two owners, or
    // one showing the column twice, are ORA-00918; no owner is ORA-00904 for
    // a qualified name, while an unqualified one goes on to the enclosing
    // scope. Every base table owns a ROWID, which follows the same rule,
    // except that one qualified by a view or derived table is unimplemented.
    void resolveName(Expr &expr, const Scope &scope, Context context);
    bool bindWord(Expr &expr, const Scope &scope, Context context);
    // A call of a built-in function, else of a routine of the catalog; a
    // function Oracle has and this dialect does not translate is refused by
    // name unless a routine takes its name.
    void resolveCall(Expr &expr, const Scope &scope, Context context);
    void resolveBuiltinCall(Expr &expr, const BuiltinFunction &builtin, const Scope &scope, Context context);
    // An aggregate or analytic function with OVER (...): its arguments and
    // window may hold aggregates of a grouped query, never another window.
    void resolveAnalyticCall(Expr &expr, const BuiltinFunction &builtin, const Scope &scope, Context context);
    void resolveWindow(Window &window, const BuiltinFunction &builtin, const Scope &scope, Context context);
    void checkSubqueryWidth(const Expr &expr, std::size_t expected);
    bool bindRoutineWithoutArguments(Expr &expr);
    bool bindHostVariable(Expr &expr);

    const Catalog &m_catalog;
    std::vector<CommonTable *> m_commonTables; // the WITH subqueries in scope, innermost last
    const HostVariables *m_variables;
    std::vector<QString> m_variableParameters;
    QSet<QString> m_usedAliases;
    QHash<QString, int> m_aliasesTried; // by base name: how many of its candidates are taken
};

} // namespace oradb::dialect

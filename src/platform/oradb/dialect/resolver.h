#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/ast.h"

#include <QSet>
#include <QString>

namespace oradb::dialect {

// Binds every name of a statement to a FROM item, column or routine of the
// catalog, the way Oracle looks names up, and infers the Oracle type of every
// expression. Fills the "filled by the resolver" members of the syntax tree.
class Resolver {
public:
    explicit Resolver(const Catalog &catalog)
        : m_catalog(catalog)
    {
    }

    void resolve(Query &query);
    void resolve(InsertStatement &statement);
    void resolve(UpdateStatement &statement);
    void resolve(DeleteStatement &statement);
    void resolve(CreateViewStatement &statement);

    // The table a statement names, or ORA-00942.
    const TableInfo &table(const TableName &name) const;

    struct Scope;

private:
    struct Context {
        bool outerJoinAllowed = false;
        bool aggregatesAllowed = false;
    };

    void resolveQuery(Query &query, const Scope *outer);
    void resolveBlock(QueryBlock &block, const Scope *outer);
    void resolveFromItem(FromItem &item, const Scope *outer);
    void expandStars(QueryBlock &block);
    void resolveOrderBy(Query &query, const Scope *blockScope);
    std::unique_ptr<FromItem> targetItem(const TableName &name, const std::optional<Identifier> &alias);
    QString uniqueAlias(const QString &base);

    void resolveExpr(Expr &expr, const Scope &scope, Context context);
    void resolveName(Expr &expr, const Scope &scope, Context context);
    void resolveCall(Expr &expr, const Scope &scope, Context context);
    void resolveBuiltin(Expr &expr, Builtin builtin);
    void inferBinary(Expr &expr);
    void checkSubqueryWidth(const Expr &expr, std::size_t expected);
    bool bindRoutineWithoutArguments(Expr &expr);

    const Catalog &m_catalog;
    QSet<QString> m_usedAliases;
};

} // namespace oradb::dialect

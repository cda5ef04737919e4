/*
 * Translates one Oracle statement. It tokenizes the text, parses it into a Statement variant and
 * dispatches it with std::visit to StatementTranslator. That translator resolves names through a
 * DictionaryWatch that wraps the caller's catalog, then emits SQLite text with Emitter or the DDL
 * helpers. After the visit, translate lists the bind names in order of first appearance and
 * appends any host-variable parameters the resolver collected. It also records whether a lookup
 * hit a dictionary view, a flag that is only complete once the visit is over.
 */
#include "platform/oradb/dialect/translation.h"

#include "platform/oradb/dialect/ddl.h"
#include "platform/oradb/dialect/emitter.h"
#include "platform/oradb/dialect/lexer.h"
#include "platform/oradb/dialect/parser.h"
#include "platform/oradb/dialect/resolver.h"

#include <QSet>

#include <algorithm>

namespace oradb::dialect {
namespace {

// Collects parameter tokens by their exact text, in order of first appearance, dropping repeats:
// :A, :B, :A gives [A, B].
std::vector<QString> parameterNames(const std::vector<Token> &tokens)
{
    std::vector<QString> names;
    QSet<QString> seen;
    for (const Token &token : tokens) {
        if (token.kind == TokenKind::Parameter && !seen.contains(token.text)) {
            seen.insert(token.text);
            names.push_back(token.text);
        }
    }
    return names;
}

// The catalog as the translator sees it, noting whether the statement names
// one of the data dictionary's views.
class DictionaryWatch : public Catalog {
public:
    explicit DictionaryWatch(const Catalog &catalog)
        : m_catalog(catalog)
    {
    }

    // The flag is set as a side effect of each lookup made during resolution and DDL generation.
    // It is mutable because the Catalog interface is const.
    const TableInfo *findTable(QStringView schema, QStringView name) const override
    {
        const TableInfo *table = m_catalog.findTable(schema, name);
        if (table != nullptr && table->isDictionaryView)
            m_readsDictionary = true;
        return table;
    }

    const RoutineInfo *findRoutine(QStringView qualifiedName) const override
    {
        return m_catalog.findRoutine(qualifiedName);
    }

    bool readsDictionary() const { return m_readsDictionary; }

private:
    const Catalog &m_catalog;
    mutable bool m_readsDictionary = false;
};

class StatementTranslator {
public:
    StatementTranslator(const Catalog &catalog, const HostVariables *variables)
        : m_catalog(catalog)
        , m_resolver(catalog, variables)
    {
    }

    // Resolution comes before emission. The columns are read from the query only after resolve has
    // run on it.
    void operator()(std::unique_ptr<Query> &query)
    {
        m_resolver.resolve(*query);
        m_result.kind = StatementKind::Query;
        m_result.sql = Emitter().query(*query);
        for (const ResultColumnInfo &column : query->columns)
            m_result.columns.push_back({ column.name, column.type });
    }

    void operator()(InsertStatement &statement)
    {
        m_resolver.resolve(statement);
        m_result.kind = StatementKind::Insert;
        m_result.sql = Emitter().insert(statement);
    }

    void operator()(UpdateStatement &statement)
    {
        m_resolver.resolve(statement);
        m_result.kind = StatementKind::Update;
        m_result.sql = Emitter().update(statement);
    }

    void operator()(DeleteStatement &statement)
    {
        m_resolver.resolve(statement);
        m_result.kind = StatementKind::Delete;
        m_result.sql = Emitter().deleteStatement(statement);
    }

    // CREATE TABLE bypasses the resolver. The result is session private only for GLOBAL TEMPORARY
    // tables.
    void operator()(CreateTableStatement &statement)
    {
        m_result.kind = StatementKind::CreateTable;
        m_result.sql = createTableSql(statement);
        m_result.sessionPrivate = statement.globalTemporary;
    }

    void operator()(CreateIndexStatement &statement)
    {
        m_result.kind = StatementKind::CreateIndex;
        m_result.sql = createIndexSql(statement, m_catalog);
        const TableInfo *table = m_catalog.findTable(statement.table.schema, statement.table.name);
        // The index is session private when its table is. A table the catalog does not know gives
        // false. This lookup goes through the watched catalog, so it can also set readsDictionary.
        m_result.sessionPrivate = table != nullptr && table->sessionPrivate;
    }

    void operator()(CreateViewStatement &statement)
    {
        m_resolver.resolve(statement);
        m_result.kind = StatementKind::CreateView;
        m_result.sql = createViewSql(statement, Emitter().query(*statement.query));
    }

    // SET ROLE produces no SQL text; only the role and its password are carried.
    void operator()(SetRoleStatement &statement)
    {
        m_result.kind = StatementKind::SetRole;
        m_result.role = statement.role;
        m_result.rolePassword = statement.password;
    }

    // Moves the result out, so it is meant to be called once, after the visit.
    Translation take() { return std::move(m_result); }
    const std::vector<QString> &variableParameters() const { return m_resolver.variableParameters(); }

private:
    const Catalog &m_catalog;
    Resolver m_resolver;
    Translation m_result;
};

} // namespace

Translation translate(QStringView oracleText, const Catalog &catalog, const HostVariables *variables)
{
    const std::vector<Token> tokens = tokenize(oracleText);
    Statement statement = parseStatement(oracleText, tokens);
    // Declared before the translator, which keeps a reference to it, so it outlives the
    // translator.
    const DictionaryWatch watchedCatalog(catalog);
    StatementTranslator translator(watchedCatalog, variables);
    std::visit(translator, statement);
    Translation translation = translator.take();
    // Assigned after take, replacing any parameters the visit set.
    translation.parameters = parameterNames(tokens);
    translation.readsDictionary = watchedCatalog.readsDictionary();
    // A host-variable parameter is appended only if absent, keeping token order first: tokens [A]
    // with variables [B, A] give [A, B].
    for (const QString &parameter : translator.variableParameters()) {
        if (std::find(translation.parameters.begin(), translation.parameters.end(), parameter)
            == translation.parameters.end())
            translation.parameters.push_back(parameter);
    }
    return translation;
}

} // namespace oradb::dialect

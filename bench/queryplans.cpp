/*
 * Prints SQLite's query plans for each bench statement in pairs: one for the dialect's translation
 * of the Oracle text and one for the hand-written SQLite text, both on the same database file.
 * TranslatingConnection prepares a connection the way a session is prepared, so the translated
 * text can be planned; a second, plain connection plans the hand-written text as it is. queryPlan
 * turns the rows of EXPLAIN QUERY PLAN into indented lines, and printLines writes them out.
 */
#include "queryplans.h"

#include "nativedatabase.h"

#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/hostroutines.h"
#include "platform/oradb/sessioncatalog.h"
#include "platform/oradb/sqlite.h"

#include <QHash>

namespace {

// A connection that can prepare the dialect's translations: the session's
// temporary tables, the ora_* functions and the host routines, and the
// catalog of every schema.
class TranslatingConnection {
public:
    explicit TranslatingConnection(const QString &file)
        : m_native(file)
    {
        sqlite3 *db = m_native.handle();
        for (const QString &ddl : oradb::dictionary::sessionTables(db))
            oradb::execute(db, ddl);
        // The functions are given m_environment and the host routines are given a pointer to
        // m_host. Both are members so that they stay alive as long as the connection that can call
        // them.
        oradb::dialect::registerFunctions(db, m_environment);
        oradb::registerHostFunctions(db, &m_host);
        m_catalog.load(db);
        m_catalog.showAllSchemas();
    }

    // Only the translated SQL text is kept; the rest of the translation result is dropped.
    QString translated(const QString &oracle) const { return oradb::dialect::translate(oracle, m_catalog).sql; }
    sqlite3 *handle() const { return m_native.handle(); }

private:
    NativeDatabase m_native;
    oradb::dialect::SessionEnvironment m_environment;
    oradb::HostSessionState m_host;
    oradb::SessionCatalog m_catalog;
};

// EXPLAIN QUERY PLAN, one line per step, indented under its parent.
QStringList queryPlan(sqlite3 *db, const QString &sql)
{
    oradb::SqliteStatement statement(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList lines;
    // depthOf maps each step id to its depth. A parent id not yet seen gives -1, so a top-level
    // step gets depth 0. This relies on SQLite listing a parent's row before its children.
    QHash<int, int> depthOf;
    while (statement.step()) {
        const int id = static_cast<int>(std::get<std::int64_t>(statement.column(0)));
        const int parent = static_cast<int>(std::get<std::int64_t>(statement.column(1)));
        // Example: row (2, parent 0) gets depth 0, then row (5, parent 2) gets depth 1 and is
        // indented two spaces. Column 3 is the step's detail text.
        const int depth = depthOf.value(parent, -1) + 1;
        depthOf.insert(id, depth);
        lines << QString(depth * 2, QLatin1Char(' ')) + std::get<QString>(statement.column(3));
    }
    return lines;
}

void printLines(const QStringList &lines, std::ostream &out)
{
    for (const QString &line : lines)
        out << "    " << line.toStdString() << '\n';
}

} // namespace

void printQueryPlans(
    const QString &file, const std::vector<BenchStatement> &statements, bool withText, std::ostream &out)
{
    TranslatingConnection translating(file);
    // A separate plain connection, so the hand-written text is planned without the registered
    // functions or session tables.
    NativeDatabase native(file);
    for (const BenchStatement &statement : statements) {
        const QString translated = translating.translated(statement.oracle);
        out << "\n== " << statement.name.toStdString() << '\n';
        if (withText)
            out << "  translated text:\n" << translated.toStdString() << '\n';
        out << "  plan of the translation:\n";
        printLines(queryPlan(translating.handle(), translated), out);
        if (withText)
            out << "  hand-written text:\n" << statement.native.toStdString() << '\n';
        out << "  plan of the hand-written statement:\n";
        printLines(queryPlan(native.handle(), statement.native), out);
    }
}

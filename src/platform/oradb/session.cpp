/*
 * Serves Oracle-style sessions from a SQLite database file: connect() opens the file, checks the
 * account, sizes the page cache, creates the session tables and registers SQL functions.
 * Session::execute first asks whether the text is a PL/SQL block, which is parsed once, cached and
 * run inside a transaction. Otherwise the text is an SQL statement, translated once and cached by
 * its text. Session::State owns the connection, the prepared-statement cache, the catalog of
 * visible schemas and both caches, and as the plsql::Engine it also runs each statement of a
 * block. Setting a role or calling a host procedure marks the dictionary views stale, and the next
 * query that reads them rewrites them first.
 */
#include "platform/oradb/session.h"

#include "platform/oradb/administration.h"
#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/dictionaryviews.h"
#include "platform/oradb/hostroutines.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/passwordhash.h"
#include "platform/oradb/plsql/blockparser.h"
#include "platform/oradb/plsql/interpreter.h"
#include "platform/oradb/sessioncatalog.h"
#include "platform/oradb/storedvalue.h"

#include <QFileInfo>
#include <QHash>

namespace oradb {
namespace {

using dialect::StatementKind;
using dialect::Translation;

// Becomes the session's date format once a host procedure has set the NLS parameters.
constexpr QLatin1StringView kSessionDateFormat { "DD/MM/YYYY" };

SqliteHandle openDatabaseFile(const QString &serverName)
{
    // A missing path and a file that SQLite cannot open both give ORA-12154.
    if (serverName.isEmpty() || !QFileInfo(serverName).isFile())
        throw OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    sqlite3 *raw = nullptr;
    const int result = sqlite3_open_v2(serverName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    if (result != SQLITE_OK)
        throw OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    // Waits up to 5,000 ms on a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

// A file that is no database of ours answers as a service that the listener
// does not know.
std::optional<QByteArray> accountHash(sqlite3 *db, const QString &user)
{
    try {
        return dictionary::userPasswordHash(db, user);
    } catch (const OraError &) {
        throw OraError(
            12514, QStringLiteral("TNS:listener does not currently know of service requested in connect descriptor"));
    }
}

void checkAccount(sqlite3 *db, const QString &user, const QString &password)
{
    const std::optional<QByteArray> hash = accountHash(db, user);
    // An unknown user, an empty user name and a wrong password all give the same ORA-01017.
    if (user.isEmpty() || !hash || !verifyPassword(*hash, password))
        throw OraError(1017, QStringLiteral("invalid username/password; logon denied"));
}

Value bindValue(const Binds &binds, const QString &name)
{
    // Names are compared without regard to case and the first match wins; a parameter with no bind
    // gives ORA-01008.
    for (const auto &[bindName, value] : binds) {
        if (bindName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    throw OraError(1008, QStringLiteral("not all variables bound"));
}

} // namespace

// A block's statements run through the session that runs the block.
struct Session::State : plsql::Engine {
    SqliteHandle db;
    // After the connection, so that its statements are finalised before it closes.
    std::shared_ptr<StatementCache> statements = std::make_shared<StatementCache>();
    QString user;
    SessionCatalog catalog;
    HostSessionState host;
    dialect::SessionEnvironment environment;
    // Translations by statement text, cleared when a role changes what names resolve to.
    QHash<QString, std::shared_ptr<const Translation>> translations;
    QHash<QString, std::shared_ptr<const plsql::Block>> blocks;
    QStringList enabledRoles;
    // The data dictionary's views hold this session's rows until a role or
    // a national-language setting changes.
    bool dictionaryCurrent = false;

    std::shared_ptr<const Translation> translation(const QString &text)
    {
        // Each distinct text is translated once; later calls with the same text share the cached
        // result.
        auto cached = translations.constFind(text);
        if (cached != translations.constEnd())
            return cached.value();
        auto translated = std::make_shared<const Translation>(dialect::translate(text, catalog));
        translations.insert(text, translated);
        return translated;
    }

    void setRole(const QString &role, const QString &password)
    {
        const QString name = role.toUpper();
        const std::optional<QByteArray> hash = dictionary::rolePasswordHash(db.get(), name);
        // Existence and grant are checked before the password, so a role that is not granted gives
        // ORA-01924 whatever password is given.
        if (!hash || !dictionary::isRoleGranted(db.get(), user, name))
            throw OraError(1924, QStringLiteral("role '%1' not granted or does not exist").arg(name));
        if (!verifyPassword(*hash, password))
            throw OraError(1979, QStringLiteral("missing or invalid password for role '%1'").arg(name));
        // Visible schemas become the user's own plus the role's. enabledRoles then holds only this
        // role, replacing any role set before.
        QSet<QString> schemas { user };
        for (const QString &schema : dictionary::schemasOfRole(db.get(), name))
            schemas.insert(schema);
        catalog.setVisibleSchemas(schemas);
        enabledRoles = { name };
        // What statements may name has changed; their translations with it.
        translations.clear();
        blocks.clear();
        dictionaryCurrent = false;
    }

    // The checked block the text is, or null when it is an SQL statement.
    std::shared_ptr<const plsql::Block> block(const QString &text)
    {
        // Text already cached as a translation is known to be SQL, so it is not tokenized again.
        // Otherwise the tokens decide, and a block is parsed against the current catalog and
        // cached.
        if (translations.contains(text))
            return nullptr;
        if (auto cached = blocks.constFind(text); cached != blocks.constEnd())
            return cached.value();
        const std::vector<dialect::Token> tokens = dialect::tokenize(text, dialect::Language::PlSql);
        if (!plsql::isBlock(tokens))
            return nullptr;
        auto parsed = std::make_shared<const plsql::Block>(plsql::parseBlock(text, tokens, catalog));
        blocks.insert(text, parsed);
        return parsed;
    }

    // A block is one unit: an error no handler takes undoes all it changed,
    // as Oracle rolls back the statement that ran it; else it commits as
    // every statement of a session does.
    void runBlock(const plsql::Block &block, const Binds &binds)
    {
        Transaction transaction(db.get());
        plsql::runBlock(block, *this, binds);
        transaction.commit();
    }

    plsql::Outcome run(
        const QString &statement, const dialect::HostVariables &variables, const Binds &binds, int maxRows) override
    {
        // Not cached: a block's fragments are translated on every run, with the block's variables
        // as host variables.
        const Translation translation = dialect::translate(statement, catalog, &variables);
        if (translation.readsDictionary)
            writeDictionary();
        SqliteStatement prepared = prepare(translation, binds);
        plsql::Outcome outcome;
        if (translation.kind != StatementKind::Query) {
            // A statement that is not a query runs to its end, and sqlite3_changes64 gives the
            // rows changed by the latest INSERT, UPDATE or DELETE on this connection.
            prepared.run();
            outcome.rowsAffected = sqlite3_changes64(db.get());
            return outcome;
        }
        // Stops after maxRows rows without stepping further, so maxRows 0 reads none. Each column
        // is converted by the type the translation gives it.
        while (qsizetype(outcome.rows.size()) < maxRows && prepared.step()) {
            std::vector<Value> row;
            for (std::size_t column = 0; column < translation.columns.size(); ++column)
                row.push_back(typedValue(prepared.column(int(column)), translation.columns[column].type));
            outcome.rows.push_back(std::move(row));
        }
        return outcome;
    }

    void call(const QString &routine, const std::vector<Value> &arguments) override
    {
        callHostProcedure(*catalog.findRoutine(routine), arguments, host);
        // A host procedure may change session settings, so the dictionary views are marked stale
        // after every call.
        if (host.nlsParametersSet)
            environment.dateFormat = kSessionDateFormat;
        dictionaryCurrent = false;
    }

    QString dateText(const QDateTime &date) override
    {
        // Gets an OracleDate through the stored text form, then formats it with the session's date
        // format and language.
        const std::optional<dialect::OracleDate> stored = dialect::parseStoredDate(storedDate(date));
        return dialect::DateModel(environment.dateFormat).format(*stored, environment.dateLanguage);
    }

    QDateTime dateOf(const QString &text) override
    {
        // The text is read with the session's format and language, given the clock's current date,
        // and returned as the QDateTime of its stored text form.
        const dialect::OracleDate today = dialect::OracleDate::fromDateTime(environment.clock());
        const dialect::OracleDate date
            = dialect::DateModel(environment.dateFormat).read(text, today, environment.dateLanguage);
        return *parseStoredDate(dialect::storedDateText(date));
    }

    void writeDictionary()
    {
        // The views are rewritten at most once between changes of role or settings.
        if (dictionaryCurrent)
            return;
        writeDictionaryViews(db.get(),
            { user, catalog.visibleTables(), catalog.visibleRoutines(), enabledRoles, environment.nlsParameters() });
        dictionaryCurrent = true;
    }

    SqliteStatement prepare(const Translation &translation, const Binds &binds)
    {
        // Prepared statements come from the shared cache keyed by SQL text; every parameter the
        // translation names must have a bind.
        SqliteStatement statement = statements->statement(db.get(), translation.sql);
        for (const QString &parameter : translation.parameters)
            statement.bind(parameter, bindValue(binds, parameter));
        return statement;
    }
};

Cursor::Cursor(SqliteStatement statement, std::shared_ptr<const std::vector<ColumnInfo>> columns)
    : m_statement(std::move(statement))
    , m_columns(std::move(columns))
{
}

bool Cursor::next()
{
    return m_statement.step();
}

Value Cursor::value(int column) const
{
    // Column types come from the translation that the cursor holds through m_columns.
    return typedValue(m_statement.column(column), m_columns->at(static_cast<std::size_t>(column)).type);
}

std::unique_ptr<Session> Session::connect(const QString &serverName, const QString &user, const QString &password)
{
    auto state = std::make_unique<State>();
    // The file and the account are checked before anything is run on the connection.
    state->db = openDatabaseFile(serverName);
    checkAccount(state->db.get(), user, password);
    state->user = user.toUpper();

    sqlite3 *db = state->db.get();
    // A report groups and sorts every entry of a month: with SQLite's
    // default 2 MB of pages its sorts spill to temporary files and the
    // tables' pages are read from the file again and again. A session keeps
    // 32 MB, as Oracle keeps a buffer cache.
    oradb::execute(db, QStringLiteral("PRAGMA cache_size = -32768"));
    // Creates the session's own tables on this connection.
    for (const QString &ddl : dictionary::sessionTables(db))
        oradb::execute(db, ddl);
    state->environment.userName = state->user;
    state->environment.databaseName = QFileInfo(serverName).completeBaseName();
    // The clock adds the database's stored offset, read once at connect, and drops milliseconds.
    state->environment.clock = [offset = dictionary::clockOffsetSeconds(db)] {
        const QDateTime now = QDateTime::currentDateTime().addSecs(offset);
        return now.addMSecs(-now.time().msec());
    };
    dialect::registerFunctions(db, state->environment);
    registerHostFunctions(db, &state->host);
    state->catalog.load(db);
    // A new session sees only its own schema until SET ROLE.
    state->catalog.setVisibleSchemas({ state->user });
    return std::unique_ptr<Session>(new Session(std::move(state)));
}

Session::Session(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

Session::~Session() = default;

const QString &Session::user() const
{
    return m_state->user;
}

std::unique_ptr<Cursor> Session::execute(const QString &statement, const Binds &binds)
{
    // Reset first, so that a block, a query or an error leaves 0.
    m_rowsAffected = 0;
    // Blocks are tried before translation; block() returns at once for text already known as SQL.
    if (const std::shared_ptr<const plsql::Block> block = m_state->block(statement)) {
        m_state->runBlock(*block, binds);
        return nullptr;
    }
    const std::shared_ptr<const Translation> translation = m_state->translation(statement);
    switch (translation->kind) {
    case StatementKind::SetRole:
        m_state->setRole(translation->role, translation->rolePassword);
        return nullptr;
    case StatementKind::Query:
        if (translation->readsDictionary)
            m_state->writeDictionary();
        return std::make_unique<Cursor>(m_state->prepare(*translation, binds),
            std::shared_ptr<const std::vector<ColumnInfo>>(translation, &translation->columns));
    case StatementKind::Insert:
    case StatementKind::Update:
    case StatementKind::Delete:
        m_state->prepare(*translation, binds).run();
        m_rowsAffected = sqlite3_changes64(m_state->db.get());
        return nullptr;
    case StatementKind::CreateTable:
    case StatementKind::CreateIndex:
    case StatementKind::CreateView:
        break;
    }
    // The schema belongs to the database's owner; sessions only read and
    // write rows.
    throw OraError(1031, QStringLiteral("insufficient privileges"));
}

} // namespace oradb

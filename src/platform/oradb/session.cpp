#include "platform/oradb/session.h"

#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/dictionaryviews.h"
#include "platform/oradb/hostroutines.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/passwordhash.h"
#include "platform/oradb/sessioncatalog.h"
#include "platform/oradb/storedvalue.h"

#include <QFileInfo>
#include <QHash>

namespace oradb {
namespace {

using dialect::StatementKind;
using dialect::Translation;

constexpr QLatin1StringView kSessionDateFormat { "DD/MM/YYYY" };

SqliteHandle openDatabaseFile(const QString &serverName)
{
    if (serverName.isEmpty() || !QFileInfo(serverName).isFile())
        throw OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
    sqlite3 *raw = nullptr;
    const int result = sqlite3_open_v2(serverName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    if (result != SQLITE_OK)
        throw OraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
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
    if (user.isEmpty() || !hash || !verifyPassword(*hash, password))
        throw OraError(1017, QStringLiteral("invalid username/password; logon denied"));
}

Value bindValue(const Binds &binds, const QString &name)
{
    for (const auto &[bindName, value] : binds) {
        if (bindName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    throw OraError(1008, QStringLiteral("not all variables bound"));
}

} // namespace

struct Session::State {
    SqliteHandle db;
    // After the connection, so that its statements are finalised before it closes.
    std::shared_ptr<StatementCache> statements = std::make_shared<StatementCache>();
    QString user;
    SessionCatalog catalog;
    HostSessionState host;
    dialect::SessionEnvironment environment;
    QHash<QString, std::shared_ptr<const Translation>> translations;
    QStringList enabledRoles;
    // The data dictionary's views hold this session's rows until a role or
    // a national-language setting changes.
    bool dictionaryCurrent = false;

    std::shared_ptr<const Translation> translation(const QString &text)
    {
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
        if (!hash || !dictionary::isRoleGranted(db.get(), user, name))
            throw OraError(1924, QStringLiteral("role '%1' not granted or does not exist").arg(name));
        if (!verifyPassword(*hash, password))
            throw OraError(1979, QStringLiteral("missing or invalid password for role '%1'").arg(name));
        QSet<QString> schemas { user };
        for (const QString &schema : dictionary::schemasOfRole(db.get(), name))
            schemas.insert(schema);
        catalog.setVisibleSchemas(schemas);
        enabledRoles = { name };
        // What statements may name has changed; their translations with it.
        translations.clear();
        dictionaryCurrent = false;
    }

    void callProcedures(const Translation &block, const Binds &binds)
    {
        for (const dialect::BlockCall &call : block.calls) {
            const RoutineInfo *routine = catalog.findRoutine(call.routine);
            if (routine == nullptr || !routine->isProcedure
                || routine->arity != static_cast<int>(call.argumentParameters.size()))
                throw OraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(call.routine));
            std::vector<Value> arguments;
            for (const QString &parameter : call.argumentParameters)
                arguments.push_back(bindValue(binds, parameter));
            callHostProcedure(*routine, arguments, host);
            if (host.nlsParametersSet)
                environment.dateFormat = kSessionDateFormat;
        }
        dictionaryCurrent = false;
    }

    void writeDictionary()
    {
        if (dictionaryCurrent)
            return;
        writeDictionaryViews(db.get(),
            { user, catalog.visibleTables(), catalog.visibleRoutines(), enabledRoles, environment.nlsParameters() });
        dictionaryCurrent = true;
    }

    SqliteStatement prepare(const Translation &translation, const Binds &binds)
    {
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
    return typedValue(m_statement.column(column), m_columns->at(static_cast<std::size_t>(column)).type);
}

std::unique_ptr<Session> Session::connect(const QString &serverName, const QString &user, const QString &password)
{
    auto state = std::make_unique<State>();
    state->db = openDatabaseFile(serverName);
    checkAccount(state->db.get(), user, password);
    state->user = user.toUpper();

    sqlite3 *db = state->db.get();
    // A report groups and sorts every entry of a month: with SQLite's
    // default 2 MB of pages its sorts spill to temporary files and the
    // tables' pages are read from the file again and again. A session keeps
    // 32 MB, as Oracle keeps a buffer cache.
    oradb::execute(db, QStringLiteral("PRAGMA cache_size = -32768"));
    for (const QString &ddl : dictionary::sessionTables(db))
        oradb::execute(db, ddl);
    state->environment.userName = state->user;
    state->environment.clock = [offset = dictionary::clockOffsetSeconds(db)] {
        const QDateTime now = QDateTime::currentDateTime().addSecs(offset);
        return now.addMSecs(-now.time().msec());
    };
    dialect::registerFunctions(db, state->environment);
    registerHostFunctions(db, &state->host);
    state->catalog.load(db);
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
    const std::shared_ptr<const Translation> translation = m_state->translation(statement);
    m_rowsAffected = 0;
    switch (translation->kind) {
    case StatementKind::SetRole:
        m_state->setRole(translation->role, translation->rolePassword);
        return nullptr;
    case StatementKind::Block:
        m_state->callProcedures(*translation, binds);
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

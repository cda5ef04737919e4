// Runs each input as one Oracle statement through an ordinary session on a
// small contract database: the dialect's lexer, parser, resolver and emitter,
// then SQLite and the ora_* functions on the rows. Besides the sanitizers'
// findings, it aborts when a statement reached the engine's dictionary (the
// "SYS.*" tables of accounts, roles and password hashes), which no statement
// may name: every SQLite connection of the process gets an authorizer that
// notes each use of a dictionary table while a fuzzed statement runs.

#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/session.h"
#include "platform/oradb/sessioncatalog.h"
#include "session/databasecontract.h"
#include "testdatabase.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// What the authorizer saw of the dictionary while the guard was armed.
struct DictionaryGuard {
    bool armed = false;
    QStringList uses; // "action table column", for the report of a finding
    bool onlyReads = true;
    bool interrupted = false;
    QElapsedTimer running;
    sqlite3 *lastOpened = nullptr;

    void arm()
    {
        uses.clear();
        onlyReads = true;
        interrupted = false;
        armed = true;
        running.start();
    }
};

DictionaryGuard guard;

// A statement running this long on the fixture's few rows is a join of
// everything with everything, which tells nothing more after a second.
constexpr qint64 kStatementMilliseconds = 1000;

bool namesDictionary(const char *name)
{
    return name != nullptr && qstrnicmp(name, "SYS.", 4) == 0;
}

int authorize(void *, int action, const char *first, const char *second, const char *, const char *)
{
    if (guard.armed && (namesDictionary(first) || namesDictionary(second))) {
        guard.uses.append(QStringLiteral("%1 %2 %3")
                              .arg(action)
                              .arg(QString::fromUtf8(first ? first : ""), QString::fromUtf8(second ? second : "")));
        if (action != SQLITE_READ)
            guard.onlyReads = false;
    }
    return SQLITE_OK;
}

int interruptLongStatement(void *)
{
    if (!guard.armed || guard.running.elapsed() <= kStatementMilliseconds)
        return 0;
    guard.interrupted = true;
    return 1;
}

int watchConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_set_authorizer(db, authorize, nullptr);
    sqlite3_progress_handler(db, 10000, interruptLongStatement, nullptr);
    guard.lastOpened = db;
    return SQLITE_OK;
}

// A few rows, so that joins and functions see values and not only NULLs.
const char *const kFixtureRows = R"(
INSERT INTO "ORBEX.USUARIO_EMPRESA" VALUES ('APP', 1);
INSERT INTO "ORBEX_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, SIF, CIDADE, UF)
  VALUES (1, 'FRIGORÍFICO VALE DO ARAGUAIA S.A.', '11222333000181', '4507', 'BARRA DO GARÇAS', 'MT');
INSERT INTO "ORBEX_PCP.LINHA_PRODUCAO" VALUES (10, 1, 'DESOSSA 1', 'D', 1, '4507', 'SALA 1');
INSERT INTO "ORBEX_PCP.LINHA_PRODUCAO" VALUES (20, 1, 'MIÚDOS', 'M', 1, NULL, NULL);
INSERT INTO "ORBEX_PCP.ORDEM_PRODUCAO" VALUES (500, 1, 1);
INSERT INTO "ORBEX_PCP.ORDEM_PRODUCAO" VALUES (600, 2, 1);
)";

// Bind values in turn for whatever parameters a statement names.
const oradb::Value kBindValues[]
    = { std::int64_t(500), QStringLiteral("D"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 2.5, std::monostate() };

class Fixture {
public:
    Fixture()
        : m_database(session::databaseContractDdl())
    {
        m_database.runAsOwner(QString::fromUtf8(kFixtureRows));
        connect();
    }

    void run(const QString &statement)
    {
        // Each session keeps every translation and prepared statement by
        // its text; a new one now and then keeps the process small.
        if (++m_statements % kStatementsPerSession == 0)
            connect();
        const std::optional<oradb::dialect::Translation> translation = translated(statement);
        const oradb::Binds binds = bindsFor(translation);
        runOnSavepoint(statement, binds);
        if (!guard.uses.isEmpty() && !(isSetRole(translation) && guard.onlyReads))
            reachedDictionary(statement, translation);
    }

private:
    static constexpr int kStatementsPerSession = 2000;
    static constexpr int kRowsRead = 100;

    void connect()
    {
        m_session.reset();
        m_session = oradb::Session::connect(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
        m_db = guard.lastOpened;
        m_session->execute(
            QStringLiteral("SET ROLE %1 IDENTIFIED BY \"%2\"").arg(TestDatabase::kRole, TestDatabase::kRolePassword));
        m_session->execute(QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"));
        m_session->execute(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"),
            { { QStringLiteral("empresa"), std::int64_t(1) } });
        QSet<QString> schemas { TestDatabase::kUser };
        for (const QString &schema : oradb::dictionary::schemasOfRole(m_db, TestDatabase::kRole))
            schemas.insert(schema);
        m_catalog.load(m_db);
        m_catalog.setVisibleSchemas(schemas);
    }

    // The session's own translation: translating is pure, so the same text
    // and catalog give what the session runs.
    std::optional<oradb::dialect::Translation> translated(const QString &statement) const
    {
        try {
            return oradb::dialect::translate(statement, m_catalog);
        } catch (const oradb::OraError &) {
            return std::nullopt;
        }
    }

    static oradb::Binds bindsFor(const std::optional<oradb::dialect::Translation> &translation)
    {
        oradb::Binds binds;
        if (!translation)
            return binds;
        for (const QString &parameter : translation->parameters)
            binds.emplace_back(parameter, kBindValues[binds.size() % std::size(kBindValues)]);
        return binds;
    }

    static bool isSetRole(const std::optional<oradb::dialect::Translation> &translation)
    {
        return translation && translation->kind == oradb::dialect::StatementKind::SetRole;
    }

    // Every statement runs inside a savepoint that is rolled back, so that
    // no input changes the rows the next one sees. SQLite itself rolls the
    // whole transaction back when it interrupts a change; any other
    // statement that ended the transaction escaped the session's control.
    void runOnSavepoint(const QString &statement, const oradb::Binds &binds)
    {
        exec("SAVEPOINT fuzz");
        guard.arm();
        try {
            if (const std::unique_ptr<oradb::Cursor> cursor = m_session->execute(statement, binds))
                readRows(*cursor);
        } catch (const oradb::OraError &) {
        }
        guard.armed = false;
        if (sqlite3_get_autocommit(m_db) != 0) {
            if (!guard.interrupted)
                endedTheTransaction(statement);
            return;
        }
        exec("ROLLBACK TO fuzz");
        exec("RELEASE fuzz");
    }

    static void readRows(oradb::Cursor &cursor)
    {
        const int columns = static_cast<int>(cursor.columns().size());
        for (int row = 0; row < kRowsRead && cursor.next(); ++row) {
            for (int column = 0; column < columns; ++column)
                static_cast<void>(cursor.value(column));
        }
    }

    void exec(const char *sql) const
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s failed: %s\n", sql, error ? error : "?");
            std::abort();
        }
    }

    [[noreturn]] static void endedTheTransaction(const QString &statement)
    {
        std::fprintf(stderr, "The statement ended the session's transaction.\nStatement: %s\n", qPrintable(statement));
        std::abort();
    }

    [[noreturn]] static void reachedDictionary(
        const QString &statement, const std::optional<oradb::dialect::Translation> &translation)
    {
        std::fprintf(stderr, "The statement reached the dictionary.\nStatement: %s\nSQLite: %s\nUses: %s\n",
            qPrintable(statement), translation ? qPrintable(translation->sql) : "(not translated)",
            qPrintable(guard.uses.join(QStringLiteral("; "))));
        std::abort();
    }

    TestDatabase m_database;
    std::unique_ptr<oradb::Session> m_session;
    sqlite3 *m_db = nullptr;
    oradb::SessionCatalog m_catalog;
    int m_statements = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Installed before the fixture opens anything, so that every connection
    // has the authorizer.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    fixture.run(QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}

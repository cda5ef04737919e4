/*
 * Runs sessions against an embedded test database built from a small schema and checks that they
 * behave as Oracle clients expect. It covers connection refusals with Oracle error codes, schema
 * access only after a password-protected role is set, and per-session rows in a global temporary
 * table. It also covers reuse of a statement text with fresh cursors and binds, and statement
 * failures that leave data untouched. Each test gets a fresh TestDatabase through the fixture,
 * while helpers turn a thrown OraError into its code and drain cursors into row tables.
 */
#include "platform/oradb/administration.h"
#include "platform/oradb/dictionary.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/session.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using oradb::Session;
using oradb::Value;

// Schema given to the fixture's TestDatabase: a table with a primary key and a BLOB, and a global
// temporary table with an index, which the later tests use for per-session rows.
const QString kSchema = QStringLiteral(R"(
CREATE TABLE ORBEX_FIS.EMPRESA (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  SIF NUMBER(6),
  LOGOTIPO BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);
CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (
  CHAVE NUMBER(10),
  NUMERO NUMBER,
  DATA DATE,
  CARACTER VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX ORBEX.IDX_CLAUSULA_IN ON ORBEX.CLAUSULA_IN (CHAVE, NUMERO);
)");

// Returns the code of the OraError that action throws, or 0 when it completes. Other exceptions
// are not caught and leave the test instead of matching a code.
int oraCode(const std::function<void()> &action)
{
    try {
        action();
    } catch (const oradb::OraError &error) {
        return error.code();
    }
    return 0;
}

// Executes the statement and collects every row as a vector of column values, asking the cursor
// for its column count on each row; the cursor is released on return.
std::vector<std::vector<Value>> rows(Session &session, const QString &statement, const oradb::Binds &binds = {})
{
    std::unique_ptr<oradb::Cursor> cursor = session.execute(statement, binds);
    std::vector<std::vector<Value>> result;
    while (cursor->next()) {
        std::vector<Value> row;
        for (int column = 0; column < static_cast<int>(cursor->columns().size()); ++column)
            row.push_back(cursor->value(column));
        result.push_back(std::move(row));
    }
    return result;
}

// Fixture with a fresh database per test: connect logs in as the test user without any role, while
// connectWithRole also sets ORBEX_USER so the schema tables become visible.
class EmbeddedDatabase : public ::testing::Test {
protected:
    std::unique_ptr<Session> connect() const
    {
        return Session::connect(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
    }
    std::unique_ptr<Session> connectWithRole() const
    {
        auto session = connect();
        // Without this step the schema tables stay hidden; the role test shows the same kind of
        // query failing with 942 before the role is set.
        session->execute(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY \"%1\"").arg(TestDatabase::kRolePassword));
        return session;
    }

    TestDatabase m_database { kSchema };
};

TEST_F(EmbeddedDatabase, RefusesWhatOracleRefusesAtConnect)
{
    QTemporaryDir dir;
    QFile notADatabase(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    // 4096 bytes of text make a real file that holds no database, a case apart from the missing
    // file and the folder.
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();

    // Each case expects the code connect throws, or 0 for success. A missing file, an empty server
    // name and a folder share one code, a real file holding no database gets another, bad
    // credentials a third, and a lower-case user name still logs in.
    const struct {
        const char *name;
        QString server, user, password;
        int code;
    } cases[] = {
        { "missing file", dir.filePath(QStringLiteral("missing.db")), TestDatabase::kUser, TestDatabase::kPassword,
            12154 },
        { "empty server", QString(), TestDatabase::kUser, TestDatabase::kPassword, 12154 },
        { "folder", dir.path(), TestDatabase::kUser, TestDatabase::kPassword, 12154 },
        { "no database of ours", notADatabase.fileName(), TestDatabase::kUser, TestDatabase::kPassword, 12514 },
        { "wrong password", m_database.path(), TestDatabase::kUser, QStringLiteral("nope"), 1017 },
        { "unknown user", m_database.path(), QStringLiteral("GHOST"), TestDatabase::kPassword, 1017 },
        { "empty user", m_database.path(), QString(), QString(), 1017 },
        { "user in lower case", m_database.path(), QStringLiteral("app"), TestDatabase::kPassword, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(oraCode([&] { Session::connect(c.server, c.user, c.password); }), c.code) << c.name;
}

TEST_F(EmbeddedDatabase, OpensTheSchemasOnlyWithThePasswordProtectedRole)
{
    auto session = connect();
    EXPECT_EQ(oraCode([&] { session->execute(QStringLiteral("SELECT SIF FROM ORBEX_FIS.EMPRESA")); }), 942);

    const struct {
        const char *statement;
        int code;
    } cases[] = {
        { "SET ROLE ORBEX_ADMIN IDENTIFIED BY role_pw", 1924 },
        { "SET ROLE ORBEX_USER IDENTIFIED BY wrong", 1979 },
        { "SET ROLE ORBEX_USER IDENTIFIED BY \"role_pw\"", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(oraCode([&] { session->execute(QString::fromLatin1(c.statement)); }), c.code) << c.statement;
    // With the quoted password the role is active and the table reads, empty because the schema
    // adds no rows.
    EXPECT_TRUE(rows(*session, QStringLiteral("SELECT SIF FROM ORBEX_FIS.EMPRESA")).empty());
}

TEST_F(EmbeddedDatabase, KeepsTheInListRowsOfEachSessionApart)
{
    auto first = connectWithRole();
    auto second = connectWithRole();
    const QString insert
        = QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )");
    first->execute(
        insert, { { QStringLiteral("chave"), std::int64_t { 1 } }, { QStringLiteral("Dados"), std::int64_t { 10 } } });
    first->execute(
        insert, { { QStringLiteral("CHAVE"), std::int64_t { 1 } }, { QStringLiteral("DADOS"), std::int64_t { 11 } } });
    second->execute(
        insert, { { QStringLiteral("CHAVE"), std::int64_t { 1 } }, { QStringLiteral("DADOS"), std::int64_t { 20 } } });

    const QString count = QStringLiteral("SELECT COUNT(*) FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1");
    EXPECT_EQ(rows(*first, count), (std::vector<std::vector<Value>> { { std::int64_t { 2 } } }));
    EXPECT_EQ(rows(*second, count), (std::vector<std::vector<Value>> { { std::int64_t { 1 } } }));

    second->execute(QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave"),
        { { QStringLiteral("Chave"), std::int64_t { 1 } } });
    // The delete in the second session touches only its own row, and the first session still
    // counts its two.
    EXPECT_EQ(second->rowsAffected(), 1);
    EXPECT_EQ(rows(*first, count), (std::vector<std::vector<Value>> { { std::int64_t { 2 } } }));
}

// A session keeps its prepared statements for the next execution of the
// same text; each execution must still get its own cursor and binds.
TEST_F(EmbeddedDatabase, RunsAStatementAgainWhileAnEarlierCursorOfItIsOpen)
{
    auto session = connectWithRole();
    const QString insert = QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , :DADOS )");
    for (const std::int64_t numero : { 10, 20, 30 })
        session->execute(insert, { { QStringLiteral("DADOS"), numero } });
    using Rows = std::vector<std::vector<Value>>;
    const QString query
        = QStringLiteral("SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO >= :desde ORDER BY NUMERO");

    std::unique_ptr<oradb::Cursor> first
        = session->execute(query, { { QStringLiteral("desde"), std::int64_t { 10 } } });
    // The first cursor stays on its first row while the same text runs again with bind 20. That
    // run must return 20 and 30, and the first cursor must then go on to 20 under its own bind of
    // 10.
    ASSERT_TRUE(first->next());
    EXPECT_EQ(rows(*session, query, { { QStringLiteral("desde"), std::int64_t { 20 } } }),
        (Rows { { std::int64_t { 20 } }, { std::int64_t { 30 } } }));
    EXPECT_EQ(first->value(0), Value { std::int64_t { 10 } });
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(0), Value { std::int64_t { 20 } });

    // A cursor dropped before its last row must not block a later run with bind 30. Running the
    // text with no binds at all must then fail with 1008, the same code as the unbound :codigo
    // case below, rather than reuse 30.
    first.reset(); // left before its last row
    EXPECT_EQ(rows(*session, query, { { QStringLiteral("desde"), std::int64_t { 30 } } }),
        (Rows { { std::int64_t { 30 } } }));
    EXPECT_EQ(oraCode([&] { session->execute(query); }), 1008) << "a value bound before must not be reused";
}

// SET ROLE drops the session's translations; a cursor opened before it
// still describes and reads its rows.
TEST_F(EmbeddedDatabase, KeepsAnOpenCursorsColumnsWhenTheRoleIsSetAgain)
{
    auto session = connectWithRole();
    session->execute(QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 1 , :DATA )"),
        { { QStringLiteral("DATA"), QDateTime(QDate(2024, 5, 17), QTime(6, 30)) } });
    std::unique_ptr<oradb::Cursor> cursor
        = session->execute(QStringLiteral("SELECT DATA \"Abate\" FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1"));
    // The role is set again between opening and reading; the quoted alias keeps its case, and both
    // it and the DATE value must survive.
    session->execute(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY \"%1\"").arg(TestDatabase::kRolePassword));

    ASSERT_EQ(cursor->columns().size(), 1u);
    EXPECT_EQ(cursor->columns()[0].name, QStringLiteral("Abate"));
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0), Value { QDateTime(QDate(2024, 5, 17), QTime(6, 30)) });
}

TEST_F(EmbeddedDatabase, RemembersTheGlobalTemporaryTableAndItsIndexForEverySession)
{
    oradb::Administration admin = oradb::Administration::open(m_database.path());
    // Reads the session-table DDL that the dictionary keeps: two statements are expected, the
    // table first, both under the temp schema.
    const QStringList sessionDdl = oradb::dictionary::sessionTables(admin.handle());
    ASSERT_EQ(sessionDdl.size(), 2);
    EXPECT_TRUE(sessionDdl[0].startsWith(QLatin1String("CREATE TABLE temp."))) << sessionDdl[0].toStdString();
    EXPECT_TRUE(sessionDdl[1].contains(QLatin1String("INDEX temp."))) << sessionDdl[1].toStdString();
}

TEST_F(EmbeddedDatabase, RunsTheHostSchemasRoutines)
{
    auto session = connectWithRole();
    const QString company = QStringLiteral("SELECT ORBEX.PKG_ORBEX.GET_EMPRESA FROM DUAL");
    // The package's company value starts at 0. After SET_EMPRESA with 12.0, the same query returns
    // a double 12.0 rather than an integer.
    EXPECT_EQ(rows(*session, company), (std::vector<std::vector<Value>> { { std::int64_t { 0 } } }));
    session->execute(
        QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"), { { QStringLiteral("empresa"), 12.0 } });
    EXPECT_EQ(rows(*session, company), (std::vector<std::vector<Value>> { { 12.0 } }));
    session->execute(QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT USER FROM DUAL")),
        (std::vector<std::vector<Value>> { { TestDatabase::kUser } }));
}

TEST_F(EmbeddedDatabase, ReadsTheServerClockToTheSecondWithTheDatabasesOffset)
{
    m_database.setClockOffsetSeconds(3 * 3600);
    auto session = connect();
    // With a three-hour offset, the window spans one second on either side of the query, and the
    // server value must carry no milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(3 * 3600 - 1);
    const auto result = rows(*session, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(3 * 3600 + 1);
    ASSERT_EQ(result.size(), 1u);
    const QDateTime server = std::get<QDateTime>(result[0][0]);
    EXPECT_GE(server, before);
    EXPECT_LE(server, after);
    EXPECT_EQ(server.time().msec(), 0);
}

TEST_F(EmbeddedDatabase, ReportsStatementErrorsAndChangesNothingOnFailure)
{
    auto session = connectWithRole();
    // runAsOwner is given the table name quoted as one identifier with the dot inside. Its row,
    // code 1 with SIF 100, is what every failing case must leave alone.
    m_database.runAsOwner(QStringLiteral(R"(INSERT INTO "ORBEX_FIS.EMPRESA" (CODIGO_EMPRESA, SIF) VALUES (1, 100))"));

    const struct {
        const char *statement;
        int code;
    } cases[] = {
        { "SELECT SIF FROM ORBEX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo", 1008 },
        { "CREATE TABLE ORBEX.NOVA (X NUMBER(1))", 1031 },
        { "INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 200)", 1 },
        { "INSERT INTO ORBEX_FIS.EMPRESA (SIF) VALUES (300)", 1400 },
        { "SELECT NADA FROM ORBEX_FIS.EMPRESA", 904 },
        { "SELECT SIF FROM ORBEX_FIS.NENHUMA", 942 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(oraCode([&] { session->execute(QString::fromLatin1(c.statement)); }), c.code) << c.statement;
    // After every failure the table still holds only the owner's row.
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT CODIGO_EMPRESA, SIF FROM ORBEX_FIS.EMPRESA")),
        (std::vector<std::vector<Value>> { { std::int64_t { 1 }, std::int64_t { 100 } } }));
}

} // namespace

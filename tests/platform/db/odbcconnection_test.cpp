/*
 * Runs the connection and query layer over ODBC, against an SQLite data source that OdbcDataSource
 * creates. Here the Database parameter holds a connection string. The fixture creates a table with
 * one column per type family. The tests bind values and NULL through named parameters and read
 * them back, and they check binary reads, repeated parameters, accented text under a UTF-8
 * character set, and autocommit across two connections. They also check error texts and codes, the
 * after-connect hook, refusal of bad connection strings, the choice between ODBC and the embedded
 * database, and a process that exits with a statement still open.
 */
#include "odbcdatasource.h"
#include "platform/db/connection.h"
#include "platform/db/odbc/odbcerror.h"
#include "platform/db/query.h"
#include "platform/oradb/oraerror.h"
#include "qstringprinting.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

using db::FieldType;

const QString kDatabase = QStringLiteral("Database");
const QString kUserName = QStringLiteral("User_Name");
const QString kPassword = QStringLiteral("Password");

// Runs one statement that returns no rows. It opens the connection if needed, and any error
// escapes to the caller.
void run(db::Connection &connection, const QString &statement)
{
    db::Query query(connection);
    query.sql().append(statement);
    query.execSQL();
}

class OdbcConnection : public ::testing::Test {
protected:
    // Each fixture has its own data source, so the table is created fresh for every test.
    OdbcConnection()
    {
        m_connection.setParam(kDatabase, m_source.connectionString());
        run(m_connection,
            QStringLiteral("CREATE TABLE VALOR (FLAG INTEGER(2), CURTO INTEGER(4), MEDIO INTEGER(8), ID INTEGER, "
                           "GRANDE BIGINT, PESO NUMERIC(12,3), FATOR FLOAT, DIA DATE, MOMENTO TIMESTAMP, "
                           "NOME VARCHAR(30), TEXTO TEXT, DADOS BLOB)"));
    }

    // The text of the error that running `statement` raises.
    std::string errorOf(const QString &statement)
    {
        // Returning the text instead of failing lets the caller's EXPECT show what the driver
        // actually said.
        try {
            run(m_connection, statement);
        } catch (const std::exception &error) {
            return error.what();
        }
        return "no error";
    }

    OdbcDataSource m_source;
    db::Connection m_connection;
};

TEST_F(OdbcConnection, BindsAndReadsEveryTypeAndNull)
{
    // The 5000 repeated characters plus a known tail check that a long text value comes back
    // whole, end included.
    const QString longText = QString(5000, QChar(u'ç')) + QStringLiteral("fim");
    const struct {
        const char *column;
        db::Variant bound;
        FieldType type;
        oradb::Value read;
    } cases[] = {
        { "FLAG", db::Variant::integer(7), FieldType::SByte, std::int64_t { 7 } },
        { "CURTO", db::Variant::integer(-300), FieldType::Int16, std::int64_t { -300 } },
        { "MEDIO", db::Variant::integer(70000), FieldType::Int32, std::int64_t { 70000 } },
        { "ID", db::Variant::int64(1234567890), FieldType::Bcd, std::int64_t { 1234567890 } },
        { "GRANDE", db::Variant::int64(4611686018427387905), FieldType::Bcd, std::int64_t { 4611686018427387905 } },
        { "PESO", db::Variant::real(25.5), FieldType::Double, 25.5 },
        { "PESO", db::Variant::real(20), FieldType::Double, 20.0 },
        { "FATOR", db::Variant::real(0.1), FieldType::Double, 0.1 },
        { "DIA", db::Variant::date(QDateTime(QDate(2026, 3, 15), QTime(0, 0))), FieldType::DateTimeStamp,
            QDateTime(QDate(2026, 3, 15), QTime(0, 0)) },
        { "MOMENTO", db::Variant::date(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))), FieldType::DateTimeStamp,
            QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)) },
        { "NOME", db::Variant::string(QStringLiteral("Picanha")), FieldType::String, QStringLiteral("Picanha") },
        { "TEXTO", db::Variant::string(longText), FieldType::String, longText },
    };
    for (const auto &c : cases) {
        const QString column = QString::fromLatin1(c.column);
        // Each case runs twice, once with its value and once with NULL. The table is emptied first
        // so the select sees exactly one row.
        for (const db::Variant &bound : { c.bound, db::Variant::null() }) {
            run(m_connection, QStringLiteral("DELETE FROM VALOR"));
            db::Query insert(m_connection);
            insert.sql().append(QStringLiteral("INSERT INTO VALOR (%1) VALUES (:valor)").arg(column));
            insert.setVariant(QStringLiteral("VALOR"), bound);
            insert.execSQL();

            db::Query select(m_connection);
            select.sql().append(QStringLiteral("SELECT %1 FROM VALOR").arg(column));
            select.open();
            EXPECT_EQ(select.field(0).type(), c.type) << c.column;
            // NULL must read back as an empty value while keeping the column's field type.
            const oradb::Value expected = bound.type() == db::varNull ? oradb::Value() : c.read;
            EXPECT_EQ(select.field(0).value(), expected) << c.column << (bound.type() == db::varNull ? " NULL" : "");
        }
    }
}

TEST_F(OdbcConnection, ReadsBinaryDataWhole)
{
    db::Query query(m_connection);
    // The query text is set before the insert but opened after it, so the one row with a NULL
    // DADOS exists. X'00FF0A' has a zero byte inside it and zeroblob gives 10000 zero bytes, so a
    // read that stopped at a NUL or truncated would fail.
    query.sql().append(QStringLiteral("SELECT X'00FF0A' AS CURTO, zeroblob(10000) AS LONGO, DADOS FROM VALOR"));
    run(m_connection, QStringLiteral("INSERT INTO VALOR (DADOS) VALUES (NULL)"));
    query.open();
    EXPECT_EQ(query.field(QStringLiteral("CURTO")).value(), oradb::Value(QByteArray("\x00\xff\x0a", 3)));
    EXPECT_EQ(query.field(QStringLiteral("LONGO")).value(), oradb::Value(QByteArray(10000, '\0')));
    EXPECT_EQ(query.field(QStringLiteral("DADOS")).type(), FieldType::Blob);
    EXPECT_TRUE(query.field(QStringLiteral("DADOS")).isNull());
}

TEST_F(OdbcConnection, BindsARepeatedParameterAtEveryOccurrence)
{
    db::Query query(m_connection);
    // :n occurs inside a literal, inside a line comment and inside a block comment, and none of
    // those may be bound. :n and :N are one parameter bound at both markers, and :Outro is set as
    // "outro".
    query.sql() << QStringLiteral("SELECT ':n' AS LITERAL, :n AS VALOR, :N + 1 AS SEGUINTE -- :n")
                << QStringLiteral("  , /* :n */ :Outro AS OUTRO");
    query.setInteger(QStringLiteral("n"), 5);
    query.setText(QStringLiteral("outro"), QStringLiteral("x"));
    query.open();
    EXPECT_EQ(query.field(QStringLiteral("LITERAL")).asString(), QStringLiteral(":n"));
    EXPECT_EQ(query.field(QStringLiteral("VALOR")).asInteger(), 5);
    EXPECT_EQ(query.field(QStringLiteral("SEGUINTE")).asInteger(), 6);
    EXPECT_EQ(query.field(QStringLiteral("OUTRO")).asString(), QStringLiteral("x"));

    // A marker that has no value makes open() raise an OraError with a code, as the embedded path
    // does.
    query.sql().append(QStringLiteral(", :faltando"));
    try {
        query.open();
        FAIL() << "a parameter without a value was accepted";
    } catch (const oradb::OraError &error) {
        EXPECT_EQ(error.code(), 1008);
    }
}

// Debian's SQLite driver has no wide functions, so unixODBC hands it the
// statement's text in the process's character set, which a Qt application
// takes from its environment. Bound and read values never take that way.
class ProcessCharacterSet {
public:
    // The previous locale is copied into a std::string because the pointer setlocale returns can
    // be overwritten by its next call.
    explicit ProcessCharacterSet(const char *locale)
        : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        EXPECT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    }
    // Restores the saved character set when the guard leaves scope, at the end of the test.
    ~ProcessCharacterSet() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    // Not copyable, so the saved locale is restored only once.
    ProcessCharacterSet(const ProcessCharacterSet &) = delete;
    ProcessCharacterSet &operator=(const ProcessCharacterSet &) = delete;

private:
    std::string m_previous;
};

TEST_F(OdbcConnection, KeepsPortugueseAccentsInBoundValuesAndInTheStatement)
{
    // Closed first so the next connect happens after the character set changes.
    m_connection.close();
    const ProcessCharacterSet utf8("C.UTF-8");
    const QString name = QStringLiteral("Coxão mole, acém e músculo: ação ÇÃÉÍÔÚ ü");
    db::Query insert(m_connection);
    // The literal's accents travel in the statement text, while the name's accents travel as a
    // bound value.
    insert.sql().append(QStringLiteral("INSERT INTO VALOR (NOME, TEXTO) VALUES (:nome, 'Lingüiça à la pimentão')"));
    insert.setText(QStringLiteral("nome"), name);
    insert.execSQL();

    db::Query select(m_connection);
    select.sql().append(QStringLiteral("SELECT NOME, TEXTO, length(NOME) AS TAMANHO FROM VALOR WHERE NOME = :nome"));
    select.setText(QStringLiteral("nome"), name);
    select.open();
    ASSERT_FALSE(select.eof());
    EXPECT_EQ(select.field(QStringLiteral("NOME")).asString(), name);
    EXPECT_EQ(select.field(QStringLiteral("TEXTO")).asString(), QStringLiteral("Lingüiça à la pimentão"));
    // length counts characters, so multibyte accents must have been stored as single characters.
    EXPECT_EQ(select.field(QStringLiteral("TAMANHO")).asInteger(), name.size()); // characters, not bytes
}

TEST_F(OdbcConnection, CommitsEveryStatementOnItsOwn)
{
    db::Query insert(m_connection);
    // One statement inserts two rows, and rowsAffected reports both.
    insert.sql().append(QStringLiteral("INSERT INTO VALOR (ID) VALUES (1), (2)"));
    insert.execSQL();
    EXPECT_EQ(insert.rowsAffected(), 2);

    // A second connection to the same source sees both rows, so the first connection's insert is
    // already committed.
    db::Connection other;
    other.setParam(kDatabase, m_source.connectionString());
    db::Query count(other);
    count.sql().append(QStringLiteral("SELECT COUNT(*) FROM VALOR"));
    count.open();
    EXPECT_EQ(count.field(0).asInteger(), 2);
    count.close();

    // The first connection holds no transaction open, so the other writes.
    db::Query update(other);
    update.sql().append(QStringLiteral("UPDATE VALOR SET ID = ID + 10 WHERE ID = :id"));
    update.setInteger(QStringLiteral("id"), 2);
    update.execSQL();
    EXPECT_EQ(update.rowsAffected(), 1);
    // The same query runs again with a new value, and matching no row reports 0.
    update.setInteger(QStringLiteral("id"), 99);
    update.execSQL();
    EXPECT_EQ(update.rowsAffected(), 0);
}

TEST_F(OdbcConnection, RaisesTheDriversOwnText)
{
    const struct {
        const char *statement;
        const char *text;
    } cases[] = {
        { "SELECT * FROM NADA", "no such table: NADA" },
        { "SELEC 1", "near \"SELEC\": syntax error" },
    };
    // Only a substring is checked, because the driver may add its own prefixes around the text.
    for (const auto &c : cases)
        EXPECT_NE(errorOf(QString::fromLatin1(c.statement)).find(c.text), std::string::npos) << c.statement;
}

// An Oracle server's error text reaches the user as on the embedded path.
TEST_F(OdbcConnection, RaisesAServersOracleErrorWithItsCodeAndText)
{
    // The trigger aborts with a message that starts like an Oracle error. The layer must read the
    // code 20001 from it and keep the message at the start of what().
    run(m_connection,
        QStringLiteral("CREATE TRIGGER VALOR_BLOQUEADO BEFORE INSERT ON VALOR "
                       "BEGIN SELECT RAISE(ABORT, 'ORA-20001: Lote bloqueado para desossa'); END"));
    try {
        run(m_connection, QStringLiteral("INSERT INTO VALOR (ID) VALUES (1)"));
        FAIL() << "the trigger did not fire";
    } catch (const oradb::OraError &error) {
        EXPECT_EQ(error.code(), 20001);
        EXPECT_EQ(std::string(error.what()).rfind("ORA-20001: Lote bloqueado para desossa", 0), 0u) << error.what();
    }
}

TEST_F(OdbcConnection, RunsTheSetUpAfterConnectAndClosesWhenItFails)
{
    // The hook runs once per real connect, and what it runs goes through the new connection.
    m_connection.close();
    int connects = 0;
    m_connection.setAfterConnect([&](db::Connection &connection) {
        ++connects;
        run(connection, QStringLiteral("INSERT INTO VALOR (NOME) VALUES ('sessão')"));
    });
    m_connection.open();
    EXPECT_EQ(connects, 1);

    m_connection.close();
    // SQLite does not know SET ROLE, so the hook fails with an OdbcError rather than an OraError,
    // and open() leaves the connection closed.
    m_connection.setAfterConnect(
        [](db::Connection &connection) { run(connection, QStringLiteral("SET ROLE ORBEX_USER")); });
    EXPECT_THROW(m_connection.open(), db::odbc::OdbcError);
    EXPECT_FALSE(m_connection.connected());
}

// The driver manager's errors tell an administrator what to set up, and no
// error shows the password.
TEST(OdbcConnect, RefusesABadConnectionStringWithAnAdministratorsMessage)
{
    OdbcDataSource source;
    const QString password = QStringLiteral("s3gr3d0-da-planta");
    const struct {
        const char *serverName;
        const char *password;
        const char *message;
    } cases[] = {
        { "DSN=NAO_EXISTE;", "", "A fonte de dados ODBC \"NAO_EXISTE\" não está definida" },
        { "Driver=/nao/existe/libnada.so;Database=x.db", "", "O driver ODBC não pôde ser carregado" },
        { "DSN=NAO_EXISTE;", "s3gr3d0-da-planta", "odbcinst -j" },
        { "DSN=ORBEX_TESTE;PWD=s3gr3d0-da-planta", "", "USER NAME e PASSWORD" },
        { "DSN=ORBEX_TESTE;", "s3gr3d0}", "contém '}'" },
    };
    for (const auto &c : cases) {
        db::Connection connection;
        connection.setParam(kDatabase, QString::fromUtf8(c.serverName));
        connection.setParam(kUserName, QStringLiteral("APP"));
        connection.setParam(kPassword, QString::fromUtf8(c.password));
        try {
            connection.open();
            ADD_FAILURE() << c.serverName << ": connected";
        } catch (const std::exception &error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.message), std::string::npos) << c.serverName << ": " << text;
            EXPECT_EQ(text.find("s3gr3d0"), std::string::npos) << c.serverName << ": " << text;
        }
        EXPECT_FALSE(connection.connected()) << c.serverName;
    }
}

// SERVER NAME decides the path: a connection string goes through ODBC, a
// file to the embedded database.
TEST(OdbcConnect, TakesThePathThatTheServerNameNames)
{
    // Two forms of connection string go through ODBC, while a plain file path goes to the embedded
    // database. Each statement works only on the engine its path should reach.
    OdbcDataSource source;
    const TestDatabase embedded(QStringLiteral("CREATE TABLE ORBEX_PCP.MEDIDA (ID NUMBER(10));"));
    const struct {
        QString serverName;
        QString statement;
    } cases[] = {
        { source.connectionString(), QStringLiteral("SELECT sqlite_version()") },
        { sqliteDriverConnection(source.databasePath()), QStringLiteral("SELECT sqlite_version()") },
        { embedded.path(), QStringLiteral("SELECT SYSDATE FROM DUAL") },
    };
    for (const auto &c : cases) {
        db::Connection connection;
        connection.setParam(kDatabase, c.serverName);
        connection.setParam(kUserName, TestDatabase::kUser);
        connection.setParam(kPassword, TestDatabase::kPassword);
        db::Query query(connection);
        query.sql().append(c.statement);
        query.open();
        EXPECT_FALSE(query.eof()) << c.serverName.toStdString();
    }

    // A path that is not a connection string goes to the embedded path, which raises code 12154
    // for a file that does not exist.
    db::Connection missingFile;
    missingFile.setParam(kDatabase, source.databasePath() + QStringLiteral(".nada"));
    try {
        missingFile.open();
        FAIL() << "a missing database file was opened";
    } catch (const oradb::OraError &error) {
        EXPECT_EQ(error.code(), 12154);
    }
}

// Like the host's data module, the connection lives until the process ends,
// here with a query's rows still being read. It is the process's first, so
// nothing of ODBC's was set up before it.
[[noreturn]] void exitWhileReading(const QString &serverName)
{
    // Static objects are destroyed only during std::exit, so the process ends while the SELECT's
    // cursor is still open.
    static db::Connection connection;
    connection.setParam(kDatabase, serverName);
    static db::Query query(connection);
    query.sql().append(QStringLiteral("CREATE TABLE VALOR (ID INTEGER)"));
    query.execSQL();
    query.sql().clear();
    query.sql().append(QStringLiteral("INSERT INTO VALOR (ID) VALUES (1), (2), (3)"));
    query.execSQL();
    query.sql().clear();
    query.sql().append(QStringLiteral("SELECT ID FROM VALOR"));
    query.open();
    // The exit code is 0 only if the first row was read, and 2 otherwise.
    std::exit(query.field(0).asInteger() == 1 ? 0 : 2);
}

TEST(OdbcConnectionDeathTest, ClosesCleanlyWhenTheProcessEndsMidStatement)
{
    OdbcDataSource source;
    // The death test runs exitWhileReading in a child process. The parent then adds a fourth row
    // and counts 4, so the child's three rows were committed and the file is still writable.
    EXPECT_EXIT(exitWhileReading(source.connectionString()), ::testing::ExitedWithCode(0), "");

    db::Connection connection;
    connection.setParam(kDatabase, source.connectionString());
    run(connection, QStringLiteral("INSERT INTO VALOR (ID) VALUES (4)"));
    db::Query query(connection);
    query.sql().append(QStringLiteral("SELECT COUNT(*) FROM VALOR"));
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 4);
}

} // namespace

/*
 * Runs the data access layer against an embedded test database built from Oracle-style DDL, with
 * two rows inserted before each test. The fixture points the connection's login parameters at that
 * database. Its after-connect hook sets a role and counts real connects, so tests can tell when a
 * connection was actually opened. The tests cover how declared column types map to field types,
 * reading forward and rewinding, opening on demand, closing when a login parameter changes, a
 * failing after-connect hook, and a client data set that copies a query's rows into memory.
 */
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/oradb/oraerror.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Each NUMBER column has a different precision, so each one lands on a different field type in
// MapsDeclaredTypesToFieldTypes.
const QString kSchema = QStringLiteral(R"(
CREATE TABLE ORBEX_PCP.MEDIDA (
  ID NUMBER(10) NOT NULL,
  FLAG NUMBER(1),
  CURTO NUMBER(4),
  MEDIO NUMBER(8),
  PESO NUMBER(12,3),
  DIA DATE,
  NOME VARCHAR2(30),
  CONSTRAINT PK_MEDIDA PRIMARY KEY (ID)
);
)");

class DataAccess : public ::testing::Test {
protected:
    DataAccess()
    {
        // Row 1 needs each column's full width: 300 does not fit a signed byte and 70000 does not
        // fit an Int16. Row 2 holds a negative value, a whole PESO and NULLs.
        m_database.runAsOwner(QStringLiteral(R"(
            INSERT INTO "ORBEX_PCP.MEDIDA" VALUES (1, 1, 300, 70000, 25.5, '2026-03-15 00:00:00', 'Picanha');
            INSERT INTO "ORBEX_PCP.MEDIDA" VALUES (2, 0, -2, 5, 20, NULL, NULL);)"));
        m_connection.setParam(QStringLiteral("Database"), m_database.path());
        m_connection.setParam(QStringLiteral("User_Name"), TestDatabase::kUser);
        m_connection.setParam(QStringLiteral("Password"), TestDatabase::kPassword);
        // The hook runs on the freshly opened connection before any query does, and m_connects
        // counts how many times that happens.
        m_connection.setAfterConnect([this](db::Connection &connection) {
            ++m_connects;
            db::Query role(connection);
            role.sql().append(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY \"role_pw\""));
            role.execSQL();
        });
    }

    // Declared before m_connection, so the database exists before the constructor body sets the
    // connection's parameters.
    TestDatabase m_database { kSchema };
    db::Connection m_connection;
    int m_connects = 0;
};

TEST_F(DataAccess, MapsDeclaredTypesToFieldTypes)
{
    db::Query query(m_connection);
    query.sql() << QStringLiteral("SELECT ID, FLAG, CURTO, MEDIO, PESO, DIA, NOME")
                << QStringLiteral("  FROM ORBEX_PCP.MEDIDA WHERE ID = :id");
    // The statement says :id but the value is set as ID, so this relies on parameter names
    // matching whatever their case. Field lookup below relies on the same thing with "nome".
    query.setInteger(QStringLiteral("ID"), 1);
    query.open();

    // ID is NUMBER(10) and maps to Bcd, yet its value still compares equal to a 64-bit integer.
    const struct {
        const char *field;
        FieldType type;
        oradb::Value value;
    } cases[] = {
        { "ID", FieldType::Bcd, std::int64_t { 1 } },
        { "FLAG", FieldType::SByte, std::int64_t { 1 } },
        { "CURTO", FieldType::Int16, std::int64_t { 300 } },
        { "MEDIO", FieldType::Int32, std::int64_t { 70000 } },
        { "PESO", FieldType::Double, 25.5 },
        { "DIA", FieldType::DateTimeStamp, QDateTime(QDate(2026, 3, 15), QTime(0, 0)) },
        { "nome", FieldType::String, QStringLiteral("Picanha") },
    };
    for (const auto &c : cases) {
        const db::Field field = query.field(QString::fromLatin1(c.field));
        EXPECT_EQ(field.type(), c.type) << c.field;
        EXPECT_EQ(field.value(), c.value) << c.field;
    }
}

TEST_F(DataAccess, ReadsRowsForwardAndAgainFromTheFirst)
{
    db::Query query(m_connection);
    query.sql() << QStringLiteral("SELECT ID, PESO FROM ORBEX_PCP.MEDIDA ORDER BY ID");
    query.open();
    // Fields can be taken by index as well as by name. The table holds two rows, so the second
    // next() leaves the query at eof, and first() goes back to row 1.
    EXPECT_EQ(query.field(0).asInteger(), 1);
    query.next();
    EXPECT_DOUBLE_EQ(query.field(QStringLiteral("peso")).asFloat(), 20.0); // a whole NUMBER(12,3) is still a double
    query.next();
    EXPECT_TRUE(query.eof());
    query.first();
    EXPECT_EQ(query.field(0).asInteger(), 1);
    // An unknown field name throws FieldNotFound rather than giving a null field.
    EXPECT_THROW(query.field(QStringLiteral("NADA")), db::FieldNotFound);
}

TEST_F(DataAccess, OpensTheConnectionForAQueryAndClosesItWhenLoginParametersChange)
{
    // Nothing connects until the query opens, which connects and runs the hook once.
    EXPECT_FALSE(m_connection.connected());
    db::Query query(m_connection);
    query.sql() << QStringLiteral("SELECT COUNT(*) FROM ORBEX_PCP.MEDIDA");
    query.open();
    EXPECT_TRUE(m_connection.connected());
    EXPECT_EQ(m_connects, 1);

    // A parameter that is not a login value leaves both the connection and the query open.
    m_connection.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
    EXPECT_TRUE(m_connection.connected());
    EXPECT_TRUE(query.active());

    // Setting a login parameter to its own current value, in any case, still closes the connection
    // and the query. Count trace: the query's open gives 1. The first pass finds the connection
    // still open, so its open() adds nothing. The next two passes reopen it, giving 3, and the
    // query's open below gives 4.
    for (const char *login : { "Database", "user_name", "PASSWORD" }) {
        m_connection.open();
        m_connection.setParam(QString::fromLatin1(login), m_connection.param(QString::fromLatin1(login)));
        EXPECT_FALSE(m_connection.connected()) << login;
        EXPECT_FALSE(query.active()) << login;
    }
    query.open();
    EXPECT_EQ(m_connects, 4);
}

TEST_F(DataAccess, ClosesTheConnectionWhenTheSetUpFails)
{
    // This hook replaces the fixture's one and uses a wrong role password. open() must let the
    // hook's OraError out with its code and must leave the connection closed.
    m_connection.setAfterConnect([](db::Connection &connection) {
        db::Query role(connection);
        role.sql().append(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY wrong"));
        role.execSQL();
    });
    try {
        m_connection.open();
        FAIL() << "the set-up did not fail";
    } catch (const oradb::OraError &error) {
        EXPECT_EQ(error.code(), 1979);
    }
    EXPECT_FALSE(m_connection.connected());
}

TEST_F(DataAccess, ClientDataSetTakesEveryRowAndLeavesTheQueryAsItFoundIt)
{
    db::Query query(m_connection);
    query.sql() << QStringLiteral("SELECT 0 SEL, ID FROM ORBEX_PCP.MEDIDA ORDER BY ID");
    // The provider wraps the query, and opening the client data set fetches every row into memory.
    db::DataSetProvider provider(query);
    db::ClientDataSet rows(provider);

    rows.open();
    // The query was closed before rows.open(), so it is closed again afterwards.
    EXPECT_FALSE(query.active());
    EXPECT_EQ(rows.recordCount(), 2);

    rows.moveTo(1);
    // SEL comes from a constant expression, yet it can be edited in the client data set.
    rows.setValue(QStringLiteral("SEL"), std::int64_t { 1 });
    EXPECT_EQ(rows.field(QStringLiteral("SEL")).asInteger(), 1);
    rows.close();

    // This time the query was already open, so it stays active. Reopening the rows fetches them
    // again, which drops the earlier edit.
    query.open();
    rows.open();
    EXPECT_TRUE(query.active());
    EXPECT_EQ(rows.recordCount(), 2);
    rows.moveTo(1);
    EXPECT_EQ(rows.field(QStringLiteral("SEL")).asInteger(), 0); // edits stay in memory
}

} // namespace

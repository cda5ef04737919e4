// The data dictionary's views as a session sees them: its own schema before
// the role is enabled, the role's schemas after, never the engine's own
// accounts and bookkeeping.
#include "platform/oradb/session.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using oradb::Session;

// Four tables across three schemas: APP holds the one table that the expectations below treat as
// the session's own, ORBEX_FIS holds a table with one column of each declared kind, and ORBEX
// holds a temporary table and a view over ORBEX_FIS.EMPRESA.
const QString kSchema = QStringLiteral(R"(
CREATE TABLE APP.NOTA (
  ID NUMBER(10) NOT NULL,
  TEXTO VARCHAR2(200),
  CONSTRAINT PK_NOTA PRIMARY KEY (ID)
);
CREATE TABLE ORBEX_FIS.EMPRESA (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  PESO NUMBER(12,3),
  FATOR NUMBER,
  CRIADA DATE,
  LOGOTIPO BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);
CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (
  CHAVE NUMBER(10)
) ON COMMIT PRESERVE ROWS;
CREATE VIEW ORBEX.EMPRESAS AS SELECT CODIGO_EMPRESA FROM ORBEX_FIS.EMPRESA;
)");

// Every row of a query, each as its values' text joined by '|' (NULL empty).
QStringList rows(Session &session, const QString &statement)
{
    std::unique_ptr<oradb::Cursor> cursor = session.execute(statement);
    QStringList result;
    while (cursor->next()) {
        QStringList row;
        for (int column = 0; column < static_cast<int>(cursor->columns().size()); ++column) {
            // Each cell is rendered by the alternative the value holds. Text stays as it is and a
            // whole number is written in decimal. Anything else, NULL included, becomes an empty
            // string, so a fractional number would also come out empty; every value expected in
            // this file is text or whole.
            std::visit(
                [&row](const auto &value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, QString>)
                        row << value;
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        row << QString::number(value);
                    else
                        row << QString();
                },
                cursor->value(column));
        }
        // Joining keeps empty cells, so a NULL precision and scale show up as adjacent bars, as in
        // FATOR|NUMBER|22|||Y|3.
        result << row.join(QLatin1Char('|'));
    }
    return result;
}

// gtest builds a fresh fixture for every test, and with it a fresh TestDatabase, so a role enabled
// in one test never carries over into another.
class DictionaryViews : public ::testing::Test {
protected:
    // The session starts without the role, and the first pass of ShowWhatTheSessionMaySee relies
    // on that.
    std::unique_ptr<Session> connect() const
    {
        return Session::connect(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
    }
    static void enableRole(Session &session)
    {
        // The role's password goes in double-quoted, with %1 replaced by
        // TestDatabase::kRolePassword.
        session.execute(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY \"%1\"").arg(TestDatabase::kRolePassword));
    }

    TestDatabase m_database { kSchema };
};

// One query, with the rows it must give on the same session before and after enableRole; an empty
// list means the query returns no rows.
struct DictionaryCase {
    const char *what;
    const char *statement;
    QStringList beforeRole;
    QStringList afterRole;
};

// Oracle Database Reference, "Static Data Dictionary Views": ALL_TABLES,
// USER_TABLES, ALL_VIEWS, ALL_OBJECTS, USER_OBJECTS, SESSION_ROLES.
TEST_F(DictionaryViews, ShowWhatTheSessionMaySee)
{
    // kSchema does not create PKG_ORBEX or SET_NLS_PARAMETERS, yet ALL_OBJECTS must list both
    // under ORBEX once the role is on. The count through SYS stays 1 in both passes because
    // USER_TABLES only ever holds NOTA.
    const std::vector<DictionaryCase> cases {
        { "USER_TABLES: the session's own schema", "SELECT table_name, temporary FROM user_tables", { "NOTA|N" },
            { "NOTA|N" } },
        { "ALL_TABLES: the schemas the role opens, temporary tables marked",
            "SELECT owner, table_name, temporary FROM all_tables ORDER BY owner, table_name", { "APP|NOTA|N" },
            { "APP|NOTA|N", "ORBEX|CLAUSULA_IN|Y", "ORBEX_FIS|EMPRESA|N" } },
        { "the dictionary's own tables never appear",
            "SELECT COUNT(*) FROM all_objects WHERE owner = 'SYS' OR object_name LIKE '%USERS%'", { "0" }, { "0" } },
        { "ALL_VIEWS", "SELECT owner, view_name FROM all_views", {}, { "ORBEX|EMPRESAS" } },
        { "ALL_OBJECTS: tables, views and the host schema's routines",
            "SELECT owner, object_name, object_type, status FROM all_objects WHERE owner = 'ORBEX' ORDER BY 2", {},
            { "ORBEX|CLAUSULA_IN|TABLE|VALID", "ORBEX|EMPRESAS|VIEW|VALID", "ORBEX|PKG_ORBEX|PACKAGE|VALID",
                "ORBEX|SET_NLS_PARAMETERS|PROCEDURE|VALID" } },
        { "USER_OBJECTS", "SELECT object_name, object_type FROM user_objects", { "NOTA|TABLE" }, { "NOTA|TABLE" } },
        { "SESSION_ROLES", "SELECT role FROM session_roles", {}, { "ORBEX_USER" } },
        { "named through SYS as well", "SELECT COUNT(*) FROM sys.user_tables", { "1" }, { "1" } },
    };
    // Both passes share one session, so the role is the only thing that changes between them.
    const std::unique_ptr<Session> session = connect();
    for (const DictionaryCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rows(*session, QString::fromUtf8(c.statement)), c.beforeRole);
    }
    enableRole(*session);
    for (const DictionaryCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rows(*session, QString::fromUtf8(c.statement)), c.afterRole);
    }
}

// Oracle Database Reference, "ALL_TAB_COLUMNS": DATA_LENGTH is the storage
// length (22 for NUMBER, 7 for DATE); precision and scale only where declared.
TEST_F(DictionaryViews, DescribeColumnsAsOracleDoes)
{
    const std::unique_ptr<Session> session = connect();
    // ORBEX_FIS only becomes visible with the role; without it the first query would return no
    // rows.
    enableRole(*session);
    // PESO, declared NUMBER(12,3), gives 22|12|3, while FATOR, a plain NUMBER, leaves precision
    // and scale NULL. LOGOTIPO's BLOB reports a length of 4000.
    EXPECT_EQ(rows(*session,
                  QStringLiteral("SELECT column_name, data_type, data_length, data_precision, data_scale, nullable, "
                                 "column_id FROM all_tab_columns WHERE owner = 'ORBEX_FIS' ORDER BY column_id")),
        QStringList({ "CODIGO_EMPRESA|NUMBER|22|10|0|N|1", "PESO|NUMBER|22|12|3|Y|2", "FATOR|NUMBER|22|||Y|3",
            "CRIADA|DATE|7|||Y|4", "LOGOTIPO|BLOB|4000|||Y|5" }));
    // Even with no owner filter this lists only NOTA's columns, and TEXTO reports its declared
    // 200.
    EXPECT_EQ(rows(*session, QStringLiteral("SELECT column_name, data_length, nullable FROM user_tab_columns")),
        QStringList({ "ID|22|N", "TEXTO|200|Y" }));
}

// Oracle Database Reference, "NLS_SESSION_PARAMETERS": the settings the
// engine follows, by their names.
TEST_F(DictionaryViews, ListTheSessionsNationalLanguageSettings)
{
    const std::unique_ptr<Session> session = connect();
    EXPECT_EQ(rows(*session,
                  QStringLiteral("SELECT parameter || '=' || value FROM nls_session_parameters WHERE parameter IN "
                                 "('NLS_DATE_FORMAT', 'NLS_DATE_LANGUAGE', 'NLS_NUMERIC_CHARACTERS') ORDER BY 1")),
        QStringList({ "NLS_DATE_FORMAT=DD/MM/YYYY", "NLS_DATE_LANGUAGE=AMERICAN", "NLS_NUMERIC_CHARACTERS=.," }));
}

} // namespace

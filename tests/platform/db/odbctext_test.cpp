/*
 * Tests the ODBC path's text and type handling without any driver or database. Named parameters
 * are rewritten to positional markers. A server name is classed as a connection string or a file
 * path. The login is added to a connection string in braces, passwords are masked in error text,
 * and ODBC column descriptions are turned into Oracle types that feed the shared field type
 * mapping.
 */
#include "platform/db/fieldtype.h"
#include "platform/db/odbc/columntype.h"
#include "platform/db/odbc/connectionstring.h"
#include "platform/db/odbc/positionalstatement.h"
#include "qstringprinting.h"

#include <sqlext.h>

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// toPositional puts a ? in place of each parameter occurrence and lists the names upper-cased in
// order, one entry per occurrence. This is why a repeated name can be bound at every marker.
// Literals, quoted identifiers, comments and q-quoting are copied unchanged, and an unterminated
// one runs to the end of the text.
TEST(PositionalStatement, MarksEachParameterOccurrenceAndLeavesQuotedTextAndCommentsAlone)
{
    const struct {
        const char *name;
        const char16_t *statement;
        const char16_t *positional;
        QStringList parameters;
    } cases[] = {
        { "one parameter", u"SELECT * FROM T WHERE ID = :id", u"SELECT * FROM T WHERE ID = ?", { "ID" } },
        { "a name used twice, any case", u"WHERE A = :Lote OR B = :LOTE", u"WHERE A = ? OR B = ?", { "LOTE", "LOTE" } },
        { "name characters", u"VALUES (:a_1, :b$2, :c#3, :4)", u"VALUES (?, ?, ?, ?)", { "A_1", "B$2", "C#3", "4" } },
        { "literal", u"SELECT ':x', :y FROM T", u"SELECT ':x', ? FROM T", { "Y" } },
        { "doubled quote inside a literal", u"SELECT 'it''s :x', :y", u"SELECT 'it''s :x', ?", { "Y" } },
        { "quoted identifier", u"SELECT \":x\" FROM T WHERE A = :y", u"SELECT \":x\" FROM T WHERE A = ?", { "Y" } },
        { "line comment", u"SELECT 1 -- :x\n, :y", u"SELECT 1 -- :x\n, ?", { "Y" } },
        { "block comment", u"SELECT /* :x */ :y", u"SELECT /* :x */ ?", { "Y" } },
        { "alternative quoting", u"SELECT q'[it's :x]', Q'{:x}', nq'!:x!', :y",
            u"SELECT q'[it's :x]', Q'{:x}', nq'!:x!', ?", { "Y" } },
        { "a word ending in q is no quoting", u"SELECT seq':x'", u"SELECT seq':x'", {} },
        { "PL/SQL assignment", u"BEGIN v := :x; END;", u"BEGIN v := ?; END;", { "X" } },
        { "colon without a name", u"SELECT a : b", u"SELECT a : b", {} },
        { "accented name", u"WHERE A = :situação", u"WHERE A = ?", { "SITUAÇÃO" } },
        { "unterminated literal", u"SELECT ':x", u"SELECT ':x", {} },
        { "unterminated comment", u"SELECT /* :x", u"SELECT /* :x", {} },
    };
    for (const auto &c : cases) {
        const db::odbc::PositionalStatement positional = db::odbc::toPositional(QString::fromUtf16(c.statement));
        EXPECT_EQ(positional.text, QString::fromUtf16(c.positional)) << c.name;
        EXPECT_EQ(positional.parameters, c.parameters) << c.name;
    }
}

// A DSN or DRIVER key, in any case and with spaces around =, marks a connection string. An =
// inside a path, a longer key such as DSNX, or an empty name does not.
TEST(ConnectionString, ChoosesOdbcOnlyForADataSourceOrADriver)
{
    const struct {
        const char *serverName;
        bool odbc;
    } cases[] = {
        { "DSN=ORBEX;", true },
        { "dsn = ORBEX", true },
        { "Driver={Oracle 21 ODBC driver};DBQ=//erp:1521/ORBEX;", true },
        { "DBQ=ORBEX;DRIVER=/opt/oracle/libsqora.so", true },
        { "/srv/orbex/orbex.db", false },
        { "C:\\dados\\orbex.db", false },
        { "/srv/a=b/orbex.db", false },
        { "DSNX=ORBEX", false },
        { "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::odbc::isConnectionString(QString::fromUtf8(c.serverName)), c.odbc) << c.serverName;
}

TEST(ConnectionString, AddsTheLoginInBracesAndRefusesWhatCouldEscapeThem)
{
    // UID and PWD are wrapped in braces so a ; in the password stays part of it. An empty user and
    // password add nothing.
    EXPECT_EQ(db::odbc::withLogin({ QStringLiteral("DSN=ORBEX"), QStringLiteral("app"), QStringLiteral("a;DSN=x") }),
        QStringLiteral("DSN=ORBEX;UID={app};PWD={a;DSN=x};"));
    EXPECT_EQ(
        db::odbc::withLogin({ QStringLiteral("DSN=ORBEX;"), QString(), QString() }), QStringLiteral("DSN=ORBEX;"));

    // Login keys already in the server name, a closing brace, or a NUL are refused with
    // invalid_argument, and the message never repeats the password.
    const struct {
        const char *name;
        db::Login login;
    } refused[] = {
        { "password in the server name", { QStringLiteral("DSN=ORBEX;PWD=s3gr3d0"), QStringLiteral("app"), {} } },
        { "user in the server name", { QStringLiteral("DSN=ORBEX;uid=app"), {}, QStringLiteral("s3gr3d0") } },
        { "closing brace", { QStringLiteral("DSN=ORBEX"), QStringLiteral("app"), QStringLiteral("s3gr}3d0") } },
        { "NUL", { QStringLiteral("DSN=ORBEX"), QStringLiteral("app"), QStringLiteral("s3gr") + QChar(0) } },
    };
    for (const auto &c : refused) {
        try {
            db::odbc::withLogin(c.login);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument &error) {
            EXPECT_EQ(std::string(error.what()).find("s3gr"), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// A PWD or Password value up to the next ; is replaced by ***, and so is a braced value. With no ;
// the mask runs to the end of the text, which is why the trailing word in the fourth case is gone.
// PASSWORDLESS is a different key and stays as it is.
TEST(ConnectionString, MasksPasswordsInAnyTextThatShowsThem)
{
    const struct {
        const char *text;
        const char *masked;
    } cases[] = {
        { "DSN=ORBEX;UID=app;PWD=s3gr3d0;", "DSN=ORBEX;UID=app;PWD=***;" },
        { "DSN=ORBEX;pwd = {s3;gr3d0};X=1", "DSN=ORBEX;pwd = ***;X=1" },
        { "Server=erp;Password=s3gr3d0", "Server=erp;Password=***" },
        { "[vendor]bad attribute PWD=s3gr3d0 ignored", "[vendor]bad attribute PWD=***" },
        { "DSN=ORBEX;PASSWORDLESS=1", "DSN=ORBEX;PASSWORDLESS=1" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::odbc::scrubbed(QString::fromUtf8(c.text)), QString::fromUtf8(c.masked)) << c.text;
}

// An Oracle driver's descriptions, which the SQLite driver used by the
// connection tests never gives (it reports no scale).
TEST(OdbcColumnType, FeedsTheTypeMappingRulesWithPrecisionAndScale)
{
    // Each description holds the data type, size and decimal digits. oracleType turns it into an
    // OracleType, so the same mapFieldType rules apply. A size of 0 counts as an unknown precision
    // and gives Double, and so does a negative scale.
    const struct {
        db::odbc::ColumnDescription column;
        FieldType mapped;
    } cases[] = {
        { { SQL_DECIMAL, 12, 3 }, FieldType::Double },
        { { SQL_DECIMAL, 1, 0 }, FieldType::SByte },
        { { SQL_NUMERIC, 4, 0 }, FieldType::Int16 },
        { { SQL_DECIMAL, 8, 0 }, FieldType::Int32 },
        { { SQL_DECIMAL, 10, 0 }, FieldType::Bcd },
        { { SQL_DECIMAL, 0, 0 }, FieldType::Double }, // precision unknown: Oracle's floating NUMBER
        { { SQL_DECIMAL, 5, -2 }, FieldType::Double },
        { { SQL_DOUBLE, 15, 0 }, FieldType::Double },
        { { SQL_BIT, 1, 0 }, FieldType::SByte },
        { { SQL_TYPE_TIMESTAMP, 19, 0 }, FieldType::DateTimeStamp },
        { { SQL_TYPE_DATE, 10, 0 }, FieldType::DateTimeStamp },
        { { SQL_WVARCHAR, 60, 0 }, FieldType::String },
        { { SQL_WLONGVARCHAR, 2147483647, 0 }, FieldType::String },
        { { SQL_LONGVARBINARY, 2147483647, 0 }, FieldType::Blob },
        { { SQL_GUID, 36, 0 }, FieldType::String },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::mapFieldType(db::odbc::oracleType(c.column)), c.mapped)
            << c.column.dataType << " " << c.column.size << "," << c.column.decimalDigits;
}

} // namespace

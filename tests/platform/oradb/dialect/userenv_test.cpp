// SYS_CONTEXT on the fixture's session (user ORBEX_USER), run as statements.
#include "testdatabase.h"

#include <QSysInfo>

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

// Oracle SQL Language Reference, "SYS_CONTEXT": the USERENV parameters
// this engine answers, and what it does with the others.
TEST(UserContext, AnswersTheSessionsUserenvParameters)
{
    TestDatabase database;
    database.session().databaseName = QStringLiteral("frigorifico");
    database.session().dateLanguage = DateLanguage::BrazilianPortuguese;
    const std::string host = QSysInfo::machineHostName().toStdString();
    struct Case {
        const char *call;
        std::string expected; // the value, or the error's text
    };
    const Case cases[] = {
        { "SYS_CONTEXT('USERENV', 'SESSION_USER')", "ORBEX_USER" },
        { "SYS_CONTEXT('userenv', 'current_schema')", "ORBEX_USER" },
        { "SYS_CONTEXT('USERENV', 'CURRENT_USER')", "ORBEX_USER" },
        { "SYS_CONTEXT('USERENV', 'DB_NAME')", "frigorifico" },
        { "SYS_CONTEXT('USERENV', 'HOST')", host.empty() ? "NULL" : host },
        { "SYS_CONTEXT('USERENV', 'LANGUAGE')", "AMERICAN_AMERICA.AL32UTF8" },
        { "SYS_CONTEXT('USERENV', 'NLS_DATE_FORMAT')", "DD/MM/YYYY" },
        { "SYS_CONTEXT('USERENV', 'NLS_DATE_LANGUAGE')", "BRAZILIAN PORTUGUESE" },
        { "SYS_CONTEXT('USERENV', 'NLS_CURRENCY')", "$" },
        { "SYS_CONTEXT('USERENV', 'SESSION_USER', 5)", "ORBEX" },
        // an application context: none is ever set
        { "SYS_CONTEXT('ORBEX_CTX', 'EMPRESA')", "NULL" },
        { "SYS_CONTEXT('USERENV', 'NO_SUCH_PARAMETER')", "ORA-02003: invalid USERENV parameter" },
        { "SYS_CONTEXT('USERENV', 'TERMINAL')",
            "ORA-03001: unimplemented feature: USERENV parameter TERMINAL at line 1, column 31" },
        // a parameter known only when the row is read
        { "SYS_CONTEXT('USERENV', LOWER('NO_SUCH'))", "ORA-02003: invalid USERENV parameter" },
        { "SYS_CONTEXT('USERENV', LOWER('SID'))", "ORA-03001: unimplemented feature: USERENV parameter SID" },
    };
    for (const Case &c : cases) {
        const QString statement = QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromLatin1(c.call));
        try {
            EXPECT_EQ(database.run(statement), (std::vector<Row> { { c.expected } })) << c.call;
        } catch (const OraError &error) {
            EXPECT_EQ(error.what(), c.expected) << c.call;
        }
    }
}

} // namespace
} // namespace oradb::dialect::test

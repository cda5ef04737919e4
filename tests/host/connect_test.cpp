// DBSyncXE's work inside the process: the parameter block into the main
// connection, the session set-up, and what a second connect does.

#include "host/librarylifecycle.h"
#include "platform/db/query.h"
#include "platform/oradb/oraerror.h"
#include "platform/sys/formatsettings.h"
#include "session/U_Global_Library.h"
#include "session/databasecontract.h"
#include "session/librarysettings.h"
#include "session/serverroutines.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

// The library reads m_settings through the lambda, so a test that changes m_settings before
// connecting, such as the RoleName in the role test, changes what the library uses.
class Connect : public ::testing::Test {
protected:
    Connect()
    {
        m_settings.RolePassword = TestDatabase::kRolePassword;
        session::Global_Library = std::make_unique<session::TGlobal_Library>([this] { return m_settings; });
        m_database.addUser(QStringLiteral("OUTRO"), QStringLiteral("outro_pw"));
    }
    // Restores the format settings because the separator test changes the library-wide decimal
    // separator.
    ~Connect() override
    {
        session::Global_Library.reset();
        sys::libraryFormatSettings() = m_savedFormat;
    }

    // A null company leaves out the DEFAULT COMPANY line, while an empty one writes the line with
    // no value. The separator test treats these as two separate cases, and both give company 0.
    void connect(const QString &company, const QString &user = TestDatabase::kUser,
        const QString &password = TestDatabase::kPassword)
    {
        QString block = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                            .arg(m_database.path(), user, password);
        if (!company.isNull())
            block += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(company);
        // The block is sent as Latin-1 bytes. The temporary QByteArray stays alive until the call
        // returns.
        host::connectWithParameterBlock(block.toLatin1().constData());
    }

    // Runs a one-row query on the main connection and returns its first field.
    oradb::Value scalar(const QString &statement)
    {
        db::Query query(session::Global_Library->DBXConnection);
        query.sql() << statement;
        query.open();
        return query.field(0).value();
    }
    double company()
    {
        return std::get<double>(db::toFieldValue(
            scalar(QStringLiteral("SELECT ORBEX.PKG_ORBEX.GET_EMPRESA FROM DUAL")), db::FieldType::Double));
    }

    sys::FormatSettings m_savedFormat = sys::libraryFormatSettings();
    TestDatabase m_database { session::databaseContractDdl() };
    session::LibrarySettings m_settings;
};

TEST_F(Connect, ReadsTheDefaultCompanyWithTheWorkstationsDecimalSeparator)
{
    const struct {
        char decimalSeparator;
        const char *text; // null: no DEFAULT COMPANY line
        double company;
    } cases[] = {
        { ',', "12", 12 },
        { ',', nullptr, 0 },
        { ',', "", 0 },
        { ',', "doze", 0 },
        { ',', "12,5", 12.5 },
        { ',', "12.5", 0 },
        { '.', "12.5", 12.5 },
        { '.', "12,5", 0 },
    };
    // With ',' as the separator, "12,5" gives 12.5 and "12.5" gives 0. With '.' the results swap.
    // Text that is absent, empty or not a number gives 0.
    for (const auto &c : cases) {
        sys::libraryFormatSettings().decimalSeparator = QLatin1Char(c.decimalSeparator);
        connect(c.text == nullptr ? QString() : QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(company(), c.company)
            << (c.text ? c.text : "(none)") << " with '" << c.decimalSeparator << "'";
    }
}

TEST_F(Connect, AppliesTheDefaultCompanyAgainAtEveryConnect)
{
    connect(QStringLiteral("12"));
    // SetEmpresa overrides the company only until the next connect, which applies 12 again.
    session::Global_Library->SetEmpresa(7);
    EXPECT_DOUBLE_EQ(company(), 7);
    connect(QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(company(), 12);
}

TEST_F(Connect, EndsTheFirstSessionWhenAnotherAccountConnects)
{
    connect(QStringLiteral("1"));
    // A row is inserted in the first session. A count of 0 after OUTRO connects shows that the
    // first session's rows did not carry over.
    session::InsereClausulaIn(1, db::Variant::integer(5));
    connect(QStringLiteral("1"), QStringLiteral("OUTRO"), QStringLiteral("outro_pw"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER FROM DUAL")), oradb::Value(QStringLiteral("OUTRO")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORBEX.CLAUSULA_IN")), oradb::Value(0.0));
}

TEST_F(Connect, StopsTheSetUpAtAMissingRole)
{
    // The role does not exist, so the set-up must fail with ORA-01924 and leave the main
    // connection closed.
    m_settings.RoleName = QStringLiteral("ORBEX_NENHUM");
    try {
        connect(QStringLiteral("12"));
        FAIL() << "connected without the role";
    } catch (const oradb::OraError &error) {
        EXPECT_EQ(error.code(), 1924);
    }
    EXPECT_FALSE(session::Global_Library->DBXConnection.connected());
}

} // namespace

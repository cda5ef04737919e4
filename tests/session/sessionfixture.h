#pragma once

#include "session/U_Global_Library.h"
#include "session/databasecontract.h"
#include "session/librarysettings.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

// A contract database and the session data module connected to it as the
// test account, with the role's password from the test.
class SessionFixture : public ::testing::Test {
protected:
    SessionFixture()
    {
        session::Global_Library = std::make_unique<session::TGlobal_Library>([this] { return m_settings; });
        m_settings.RolePassword = TestDatabase::kRolePassword;
        db::Connection &connection = session::Global_Library->DBXConnection;
        connection.setParam(QStringLiteral("Database"), m_database.path());
        connection.setParam(QStringLiteral("User_Name"), TestDatabase::kUser);
        connection.setParam(QStringLiteral("Password"), TestDatabase::kPassword);
    }
    ~SessionFixture() override { session::Global_Library.reset(); }

    TestDatabase m_database { session::databaseContractDdl() };
    session::LibrarySettings m_settings;
};

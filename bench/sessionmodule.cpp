/*
 * Creates the library's global session object for the bench's lifetime and opens its database
 * connection with the account's credentials; the destructor discards it again.
 */
#include "sessionmodule.h"

#include "session/U_Global_Library.h"
#include "session/librarysettings.h"

SessionModule::SessionModule(const QString &file, const BenchAccount &account)
{
    const QString rolePassword = account.rolePassword;
    // The role password is captured by value, so the settings function does not depend on account
    // after the constructor returns.
    session::Global_Library = std::make_unique<session::TGlobal_Library>([rolePassword] {
        session::LibrarySettings settings;
        settings.RolePassword = rolePassword;
        return settings;
    });
    db::Connection &connection = session::Global_Library->DBXConnection;
    connection.setParam(QStringLiteral("Database"), file);
    connection.setParam(QStringLiteral("User_Name"), account.user);
    connection.setParam(QStringLiteral("Password"), account.password);
    // The default company is set to 1 before the connection opens.
    connection.setParam(QString(session::kDefaultCompanyParam), QStringLiteral("1"));
    connection.open();
}

SessionModule::~SessionModule()
{
    session::Global_Library.reset();
}

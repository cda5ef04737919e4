/*
 * Tests how LibrarySettings::load picks the role name and password. With no file it falls back to
 * the default role and an empty password. It reads an owner-only file, and environment variables
 * override that file. It refuses a password in a file that others can read, but accepts a role
 * name alone. Each test writes settings.ini into its own temporary folder, and the fixture removes
 * both environment variables afterwards so overrides never leak between tests.
 */
#include "session/librarysettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class Settings : public ::testing::Test {
protected:
    // Both variables are unset in every case because a failing test may stop before it restores
    // them.
    ~Settings() override
    {
        unsetenv("SINTESE_ROLE_NAME");
        unsetenv("SINTESE_ROLE_PASSWORD");
    }

    // Permissions are applied after the file is closed, so the contents are always written first.
    // Each call overwrites the same settings.ini.
    QString write(const QByteArray &contents, QFileDevice::Permissions permissions) const
    {
        const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    QTemporaryDir m_dir;
};

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

TEST_F(Settings, DefaultToTheContractsRoleWithoutPassword)
{
    const session::LibrarySettings settings
        = session::LibrarySettings::load(m_dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(settings.RoleName, QStringLiteral("ORBEX_USER"));
    EXPECT_TRUE(settings.RolePassword.isEmpty());
}

TEST_F(Settings, ReadAnOwnerOnlyFileAndLetTheEnvironmentOverrideIt)
{
    const QString path = write("RoleName=ORBEX_LEITURA\nRolePassword=arquivo\n", kOwnerOnly);
    session::LibrarySettings settings = session::LibrarySettings::load(path);
    EXPECT_EQ(settings.RoleName, QStringLiteral("ORBEX_LEITURA"));
    EXPECT_EQ(settings.RolePassword, QStringLiteral("arquivo"));

    // The environment takes precedence over the file for both the role name and the password.
    setenv("SINTESE_ROLE_PASSWORD", "ambiente", 1);
    setenv("SINTESE_ROLE_NAME", "ORBEX_USER", 1);
    settings = session::LibrarySettings::load(path);
    EXPECT_EQ(settings.RoleName, QStringLiteral("ORBEX_USER"));
    EXPECT_EQ(settings.RolePassword, QStringLiteral("ambiente"));
}

TEST_F(Settings, RefuseAPasswordThatOthersCanRead)
{
    const QString shared
        = write("RolePassword=segredo\n", kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    try {
        session::LibrarySettings::load(shared);
        FAIL() << "a readable password file was accepted";
    } catch (const std::runtime_error &error) {
        // The error tells how to fix the permissions and never repeats the password it refused.
        EXPECT_NE(std::string(error.what()).find("chmod 600"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("segredo"), std::string::npos);
    }
    // The permission check applies only when a password is present.
    const QString nameOnly = write("RoleName=ORBEX_USER\n", kOwnerOnly | QFileDevice::ReadOther);
    EXPECT_NO_THROW(session::LibrarySettings::load(nameOnly));
}

} // namespace

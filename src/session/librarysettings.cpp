/*
 * Builds the settings in three layers, each replacing the one before: the LibrarySettings
 * defaults, then the INI file if it exists, then the environment variables. A file that cannot be
 * parsed, or one that holds a role password while group or other users may read or write it, stops
 * the load with std::runtime_error. That message names the file but never the password.
 */
#include "session/librarysettings.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <stdexcept>

namespace session {

namespace {

constexpr QLatin1StringView kRoleName { "RoleName" };
constexpr QLatin1StringView kRolePassword { "RolePassword" };

// True when any group or other read or write bit is set; for example, mode 0640 counts and 0600
// does not.
bool othersMayRead(const QString &file)
{
    const QFileDevice::Permissions permissions = QFileInfo(file).permissions();
    return permissions
        & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// An unset variable leaves the setting as it is; a set but empty one replaces it with an empty
// text.
void overrideFromEnvironment(QString &setting, const char *variable)
{
    if (const char *value = std::getenv(variable))
        setting = QString::fromUtf8(value);
}

} // namespace

QString LibrarySettings::defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/sintese-desossa/settings.ini");
}

LibrarySettings LibrarySettings::load()
{
    return load(defaultSettingsFile());
}

LibrarySettings LibrarySettings::load(const QString &settingsFile)
{
    LibrarySettings settings;
    if (QFileInfo::exists(settingsFile)) {
        const QSettings file(settingsFile, QSettings::IniFormat);
        if (file.status() != QSettings::NoError)
            throw std::runtime_error(
                "O arquivo de configurações " + settingsFile.toStdString() + " não pôde ser lido.");
        // The permission check runs only when a password key is present, so a file with only
        // RoleName is accepted whatever its mode.
        if (file.contains(kRolePassword) && othersMayRead(settingsFile))
            throw std::runtime_error("O arquivo de configurações " + settingsFile.toStdString()
                + " guarda a senha do papel e pode ser lido ou alterado por outros usuários; "
                  "permita o acesso somente ao dono (chmod 600).");
        settings.RoleName = file.value(kRoleName, settings.RoleName).toString();
        // Without a RolePassword key, the password is an empty text.
        settings.RolePassword = file.value(kRolePassword).toString();
    }
    overrideFromEnvironment(settings.RoleName, "SINTESE_ROLE_NAME");
    overrideFromEnvironment(settings.RolePassword, "SINTESE_ROLE_PASSWORD");
    return settings;
}

} // namespace session

/*
 * Holds the library's single session object. The constructor hooks the session set-up onto the
 * main connection's after-connect callback, so each connect enables the role, sets the
 * national-language settings and selects the default company, in that order. Settings come from
 * the injected source at every connect, and the default constructor uses LibrarySettings::load.
 */
#include "session/U_Global_Library.h"

#include "platform/sys/convert.h"
#include "session/librarysettings.h"
#include "session/notificationlog.h"
#include "session/sessionsetup.h"

namespace session {

std::unique_ptr<TGlobal_Library> Global_Library;

TGlobal_Library::TGlobal_Library(SettingsSource settings)
    : m_settings(std::move(settings))
{
    // The lambda captures this, so the object must stay where it is; it cannot be copied.
    DBXConnection.setAfterConnect([this](db::Connection &connection) { DBXConnectionAfterConnect(connection); });
    FormCreate();
}

TGlobal_Library::TGlobal_Library()
    : TGlobal_Library([] { return LibrarySettings::load(); })
{
}

TGlobal_Library::~TGlobal_Library() = default;

void TGlobal_Library::FormCreate()
{
    SQLconectionThreads.close();
}

void TGlobal_Library::DBXConnectionAfterConnect(db::Connection &connection)
{
    // One read per connect supplies both the role name and its password.
    const LibrarySettings settings = m_settings();
    enableRole(connection, { settings.RoleName, settings.RolePassword });
    setNlsParameters(connection);
    setCompany(connection, defaultCompany(connection));
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    setCompany(DBXConnection, codigo_empresa);
}

void TGlobal_Library::SaveLog(const QString &msg, const QString &Nome)
{
    appendNotification(msg, Nome, currentNotificationLogContext());
}

double defaultCompany(const db::Connection &connection)
{
    try {
        // For example, a parameter of "12" gives 12, and a text that sys::strToFloat rejects with
        // ConvertError gives 0.
        return sys::strToFloat(connection.param(kDefaultCompanyParam), sys::libraryFormatSettings());
    } catch (const sys::ConvertError &) {
        return 0;
    }
}

} // namespace session

#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <functional>
#include <memory>

namespace session {

struct LibrarySettings;

// The entry of the main connection's parameters that holds the company the
// host asked for; the session set-up applies it after every connect.
inline constexpr QLatin1StringView kDefaultCompanyParam { "DEFAULT COMPANY" };

// The library's session data module: it owns the main connection through
// which every statement of the library runs, prepares each new session, and
// offers the company and the notification log.
class TGlobal_Library {
public:
    using SettingsSource = std::function<LibrarySettings()>;

    // Settings are read at every connect, so a corrected settings file takes
    // effect without reloading the library.
    explicit TGlobal_Library(SettingsSource settings);
    TGlobal_Library();
    ~TGlobal_Library();

    TGlobal_Library(const TGlobal_Library &) = delete;
    TGlobal_Library &operator=(const TGlobal_Library &) = delete;

    db::Connection DBXConnection;
    // A second connection that nothing in the library opens.
    db::Connection SQLconectionThreads;

    // Session set-up, run after every connect of DBXConnection: the role,
    // the national-language settings, then the company of "DEFAULT COMPANY".
    void DBXConnectionAfterConnect(db::Connection &connection);
    void SetEmpresa(double codigo_empresa);
    void SaveLog(const QString &msg, const QString &Nome);

private:
    void FormCreate();

    SettingsSource m_settings;
};

// The one instance, from the library's start until LibExit.
extern std::unique_ptr<TGlobal_Library> Global_Library;

// "DEFAULT COMPANY" of the connection's parameters as a number read with the
// library's format settings; absent, empty or not a number gives 0.
double defaultCompany(const db::Connection &connection);

} // namespace session

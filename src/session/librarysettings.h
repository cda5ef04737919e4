#pragma once

#include "session/sessionsetup.h"

#include <QString>

namespace session {

// The library's own settings: the database role that every session enables.
//
// They are read from "sintese-desossa/settings.ini" in the user's
// configuration folder (RoleName=..., RolePassword=...), and each can be
// overridden by the environment (SINTESE_ROLE_NAME, SINTESE_ROLE_PASSWORD).
// A settings file that holds a password must be readable by its owner only;
// otherwise it is refused. The password never appears in a message.
struct LibrarySettings {
    QString RoleName = kDefaultRoleName;
    QString RolePassword;

    static LibrarySettings load();
    // The same from a given file, for tests; a missing file is no error.
    static LibrarySettings load(const QString &settingsFile);

    static QString defaultSettingsFile();
};

} // namespace session

#pragma once

#include "session/sessionsetup.h"

#include <QString>

#include <vector>

namespace session {

// One statement that readies an Oracle server for the library, and how a
// message may show it: never with a password.
struct ProvisioningStep {
    QString statement;
    QString shown;
};

// What makes an empty set of the contract's schemas on an Oracle server
// ready for the library and for one account: the contract's objects, the
// host routines, and the role with its password that opens them, granted to
// the account but not enabled at log-on (the library enables it with SET
// ROLE). std::invalid_argument when the role or the account cannot be quoted.
std::vector<ProvisioningStep> serverProvisioning(const RoleCredentials &role, const QString &account);

} // namespace session

#pragma once

#include "connectionsetup.h"

#include <CLI/CLI.hpp>

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>

// `host`: plays the ERP. Loads the shared library with the system's dynamic
// loader and calls its exports in the host's order.
void addHostCommand(CLI::App &app, std::function<int()> &run);

// The parameter block the ERP hands DBSyncXE for this login and company, in
// the ERP's code page.
QByteArray parameterBlock(const DatabaseLogin &login, std::optional<double> company);

// One session as the ERP runs it: the library loaded, DBSyncXE with the
// block, SetEmpresa when a company is given, the report export when asked
// (modal, or modeless and then the event loop until the last window
// closes), LibExit and the unloading. An export's error leaves as an
// exception, after LibExit.
struct HostSession {
    enum class Report { None, Modal, Modeless };

    std::string library = SINTESE_LIBRARY_PATH;
    QByteArray block;
    std::optional<double> company;
    Report report = Report::None;
};
void playHost(const HostSession &session);

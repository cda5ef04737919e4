#pragma once

#include "benchdatabases.h"

#include <QString>

// Global_Library for the run's lifetime, connected to the database file as
// the library connects, as the library holds it between its start and
// LibExit.
class SessionModule {
public:
    SessionModule(const QString &file, const BenchAccount &account);
    ~SessionModule();
    SessionModule(const SessionModule &) = delete;
    SessionModule &operator=(const SessionModule &) = delete;
};

#pragma once

#include <QString>
#include <QTemporaryDir>

// The account that the benchmark's sessions log in with.
struct BenchAccount {
    QString user;
    QString password;
    QString rolePassword;
};

// The account whose passwords the environment holds (SINTESE_DB_PASSWORD,
// SINTESE_ROLE_PASSWORD), as every program of the system takes them.
BenchAccount accountFromEnvironment();

// Demo databases of a plant, made in a temporary folder that is removed with
// this object. The passwords are generated for the run and put into the
// environment, so that the report run started as a child process finds them
// where the system's programs look for them.
class BenchDatabases {
public:
    BenchDatabases();

    // Makes a database of `days` days of slaughter and production; its path.
    QString create(int days, int headPerDay);

    const BenchAccount &account() const { return m_account; }

private:
    QTemporaryDir m_folder;
    BenchAccount m_account;
};

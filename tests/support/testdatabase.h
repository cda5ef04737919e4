#pragma once

#include <QString>
#include <QTemporaryDir>

// A database file made for one test: the given Oracle DDL, the account
// APP/app_pw with the role ORBEX_USER (password role_pw) that opens the
// ORBEX schemas. Hashes use the minimum cost, so that tests stay fast.
class TestDatabase {
public:
    static inline const QString kUser = QStringLiteral("APP");
    static inline const QString kPassword = QStringLiteral("app_pw");
    static inline const QString kRole = QStringLiteral("ORBEX_USER");
    static inline const QString kRolePassword = QStringLiteral("role_pw");

    explicit TestDatabase(const QString &oracleDdl);

    const QString &path() const { return m_path; }
    // Runs statements as the database's owner (inserting fixture rows).
    void runAsOwner(const QString &sqliteStatements) const;
    void setClockOffsetSeconds(qint64 seconds) const;
    // Another account with the role.
    void addUser(const QString &name, const QString &password) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

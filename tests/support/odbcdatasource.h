#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A data source of the SQLite ODBC driver, defined in an odbc.ini of the
// test's own. The driver manager reads only this folder's files, so the
// machine's ODBC set-up plays no part.
class OdbcDataSource {
public:
    OdbcDataSource()
    {
        writeFile(QStringLiteral("odbcinst.ini"), QByteArray());
        writeFile(QStringLiteral("odbc.ini"),
            QStringLiteral("[%1]\nDriver=%2\nDatabase=%3\n")
                .arg(m_name, QStringLiteral(SD_SQLITE_ODBC_DRIVER), databasePath())
                .toUtf8());
        qputenv("ODBCSYSINI", m_dir.path().toUtf8());
        qputenv("ODBCINI", m_dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }

    QString connectionString() const { return QStringLiteral("DSN=%1;").arg(m_name); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("orbex.db")); }

private:
    void writeFile(const QString &name, const QByteArray &contents) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir m_dir;
    // unixODBC keeps what it read of the ini files for the process, so each
    // data source has a name of its own.
    QString m_name = QStringLiteral("ORBEX_TESTE_%1").arg(++s_made);
    static inline int s_made = 0;
};

// The database file itself through the driver, no data source needed.
inline QString sqliteDriverConnection(const QString &databasePath)
{
    return QStringLiteral("Driver=%1;Database=%2;").arg(QStringLiteral(SD_SQLITE_ODBC_DRIVER), databasePath);
}

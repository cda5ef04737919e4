/*
 * beginTable prepares one INSERT for the named table and columns. row binds the values in order,
 * runs the INSERT and resets it so the next row can reuse it.
 */
#include "sqlitedemosink.h"

void SqliteDemoSink::beginTable(const QString &table, const QStringList &columns)
{
    // Three columns repeat "?," into "?,?,?," and chopped(1) leaves "?,?,?".
    const QString placeholders = QStringLiteral("?,").repeated(columns.size()).chopped(1);
    m_insert = std::make_unique<oradb::SqliteStatement>(m_db,
        QStringLiteral(R"(INSERT INTO "%1" (%2) VALUES (%3))")
            .arg(table, columns.join(QLatin1Char(',')), placeholders));
}

void SqliteDemoSink::row(const std::vector<oradb::Value> &values)
{
    // SQLite parameters are numbered from 1, and values bind in column order.
    int index = 1;
    for (const oradb::Value &value : values)
        m_insert->bind(index++, value);
    m_insert->run();
    m_insert->reset();
}

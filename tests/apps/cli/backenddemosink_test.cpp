/*
 * Checks BackendDemoSink against a real ODBC driver manager and driver. OdbcDataSource supplies
 * the connection string and db::connectBackend opens it. A table is created, two rows go in
 * through beginTable and row, and a SELECT reads them back, comparing each value with its column.
 */
#include "backenddemosink.h"

#include "odbcdatasource.h"
#include "platform/db/backend.h"

#include <gtest/gtest.h>

namespace {

// The demo rows through a real driver manager and driver: each column's
// value reaches its column, whatever its type.
TEST(BackendDemoSink, InsertsEveryValueIntoItsColumnThroughOdbc)
{
    OdbcDataSource source;
    const std::unique_ptr<db::Backend> server = db::connectBackend({ source.connectionString(), "DEMO", "senha" });
    server->execute(QStringLiteral("CREATE TABLE LOTE (ID INTEGER, PESO NUMERIC(12,3), NOME VARCHAR(60), DIA "
                                   "TIMESTAMP, OBS VARCHAR(10))"),
        {});
    const QDateTime day(QDate(2026, 3, 2), QTime(0, 0));
    BackendDemoSink sink(*server);
    sink.beginTable(QStringLiteral("LOTE"), { "ID", "PESO", "NOME", "DIA", "OBS" });
    // std::monostate is the NULL for OBS; the second row puts a string there, so both a null and a
    // value are checked.
    sink.row({ std::int64_t(1), 12.345, QStringLiteral("Acém"), day, std::monostate {} });
    sink.row({ std::int64_t(2), 7.5, QStringLiteral("Músculo"), day.addDays(1), QStringLiteral("DEV") });
    EXPECT_EQ(sink.table(), QStringLiteral("LOTE"));
    EXPECT_EQ(sink.rowsOfTable(), 2);

    // ORDER BY ID makes the read order match expected, and oradb::Value equality also requires the
    // same kind of value, such as an integer against a double.
    const std::unique_ptr<db::Cursor> rows
        = server->execute(QStringLiteral("SELECT ID, PESO, NOME, DIA, OBS FROM LOTE ORDER BY ID"), {});
    const std::vector<std::vector<oradb::Value>> expected = {
        { std::int64_t(1), 12.345, QStringLiteral("Acém"), day, std::monostate {} },
        { std::int64_t(2), 7.5, QStringLiteral("Músculo"), day.addDays(1), QStringLiteral("DEV") },
    };
    for (std::size_t row = 0; row < expected.size(); ++row) {
        ASSERT_TRUE(rows->next());
        for (std::size_t column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(rows->value(int(column)), expected[row][column]) << "row " << row << ", column " << column;
    }
    // No third row may follow: the sink inserted exactly the rows it was given.
    EXPECT_FALSE(rows->next());
}

} // namespace

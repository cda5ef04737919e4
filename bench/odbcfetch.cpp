/*
 * Times the synthesis rows read two ways on one file. One way is the embedded database running the
 * report's Oracle statement. The other is an ODBC session through the SQLite driver running the
 * hand-written statement over its own copy of the IN-list. Each side is read once untimed to count
 * rows, then the two alternate for the timed runs, and the medians and their ratio are printed.
 */
#include "odbcfetch.h"

#include "embeddeddatabase.h"
#include "figures.h"
#include "inlistrow.h"
#include "nativestatements.h"
#include "reportparameters.h"
#include "reports/reportstatements.h"

#include "platform/db/backend.h"

#include <iomanip>
#include <memory>

namespace {

// A session through the SQLite ODBC driver on the file, holding the IN-list
// rows in its own temporary table, as the hand-written statements read them.
class OdbcDatabase {
public:
    OdbcDatabase(const QString &file, const BenchAccount &account, const std::vector<InListRow> &inList)
        : m_server(db::connectBackend(
            { QStringLiteral("Driver=%1;Database=%2;").arg(QStringLiteral(SD_SQLITE_ODBC_DRIVER), file), account.user,
                account.password }))
    {
        // The execute call is given one statement at a time. The trim check skips the whitespace
        // left after the last ';'.
        for (const QString &statement : nativeInListDdl().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty())
                m_server->execute(statement, {});
        }
        const QString insert = QStringLiteral(
            "INSERT INTO temp.clausula_in (CHAVE, NUMERO, DATA, CARACTER) VALUES (:CHAVE, :NUMERO, :DATA, :CARACTER)");
        for (const InListRow &row : inList)
            m_server->execute(insert,
                { { QStringLiteral("CHAVE"), row.chave }, { QStringLiteral("NUMERO"), row.numero },
                    { QStringLiteral("DATA"), row.data }, { QStringLiteral("CARACTER"), row.caracter } });
    }

    qint64 read(const QString &statement, const oradb::Binds &binds)
    {
        const std::unique_ptr<db::Cursor> cursor = m_server->execute(statement, binds);
        const int width = static_cast<int>(cursor->columns().size());
        qint64 rows = 0;
        while (cursor->next()) {
            ++rows;
            // Asks for every value, as the native reader does, so the fetch and conversion of each
            // cell are part of the timing.
            for (int column = 0; column < width; ++column)
                cursor->value(column);
        }
        return rows;
    }

private:
    std::unique_ptr<db::Backend> m_server;
};

} // namespace

void printOdbcFetch(const QString &file, const BenchAccount &account, int repetitions, std::ostream &out)
{
    EmbeddedDatabase embedded(file, account);
    embedded.writeEveryOrder();
    OdbcDatabase odbc(file, account, embedded.inListRows());
    const oradb::Binds binds = everyOrderBinds();
    // Only the hand-written statement prints the user name, so :USUARIO is added to its binds
    // alone.
    oradb::Binds nativeBinds = binds;
    nativeBinds.emplace_back(QStringLiteral("USUARIO"), account.user);
    const QString oracle = reports::synthesisStatement().join(QLatin1Char('\n'));
    const QString native = nativeSynthesisSql();

    // These first reads give the row counts and warm both paths before timing. A count mismatch is
    // flagged as DIFFER.
    const qint64 embeddedRows = embedded.read(oracle, binds);
    const qint64 odbcRows = odbc.read(native, nativeBinds);
    std::vector<double> embeddedMs;
    std::vector<double> odbcMs;
    // Alternating the two reads in each round spreads any drift in machine load over both sides.
    for (int i = 0; i < repetitions; ++i) {
        embeddedMs.push_back(elapsedMs([&] { embedded.read(oracle, binds); }));
        odbcMs.push_back(elapsedMs([&] { odbc.read(native, nativeBinds); }));
    }
    out << "  rows: embedded " << embeddedRows << ", ODBC " << odbcRows << (embeddedRows == odbcRows ? "" : "  DIFFER")
        << '\n'
        << "  medians of " << repetitions << " runs, taken in turns: embedded " << std::fixed << std::setprecision(1)
        << median(embeddedMs) << " ms, ODBC " << median(odbcMs) << " ms; ODBC/embedded " << std::setprecision(2)
        << median(odbcMs) / median(embeddedMs) << "  (no target)\n";
}

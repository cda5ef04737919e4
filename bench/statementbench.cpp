#include "statementbench.h"

#include "figures.h"
#include "nativestatements.h"
#include "reportparameters.h"

#include "reports/reportstatements.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Differences shown per statement; the rest are only counted.
constexpr qsizetype kDifferencesShown = 10;

// A timed sample lasts at least this long, so that the clock's resolution,
// an interrupt or a move to the other core is a small part of it even for a
// statement of a few microseconds.
constexpr double kShortestSampleMs = 5;
// Bounds the batch should a run ever take next to no time at all.
constexpr double kMostRunsPerSample = 100000;
// Untimed runs per side from which the batch size is chosen.
constexpr int kCalibrationRuns = 3;

// The time per run of `runs` runs in a row.
double msPerRun(int runs, const std::function<void()> &work)
{
    return elapsedMs([&] {
        for (int run = 0; run < runs; ++run)
            work();
    }) / runs;
}

bool sameRows(const ResultSet &embedded, const ResultSet &native, const QString &name, std::ostream &log)
{
    log << "  " << name.toStdString() << ": " << summary(embedded).toStdString() << '\n';
    const QStringList found = differences(embedded, native);
    if (found.isEmpty())
        return true;
    log << "  " << name.toStdString() << ": the hand-written statement answers differently (" << found.size()
        << " differences; first the embedded database, second SQLite):\n";
    for (const QString &difference : found.first(std::min(found.size(), kDifferencesShown)))
        log << "    " << difference.toStdString() << '\n';
    return false;
}

} // namespace

std::vector<BenchStatement> reportStatements()
{
    const QLatin1Char lineBreak('\n');
    return {
        { QStringLiteral("pre-selection"), reports::orderPreselectionStatement(0, false, false).join(lineBreak),
            nativePreselectionSql() },
        { QStringLiteral("synthesis (2)"), reports::synthesisStatement().join(lineBreak), nativeSynthesisSql() },
        { QStringLiteral("entries (3)"), reports::entriesStatement().join(lineBreak), nativeEntriesSql() },
    };
}

PlantBench::PlantBench(const QString &file, const BenchAccount &account)
    : m_embedded(file, account)
    , m_orders(m_embedded.writeEveryOrder())
    , m_native(file)
    , m_binds(everyOrderBinds())
    , m_nativeBinds(m_binds)
    , m_statements(reportStatements())
    , m_samples(m_statements.size())
{
    m_native.copyInList(m_embedded.inListRows());
    m_nativeBinds.emplace_back(QStringLiteral("USUARIO"), account.user);
}

void PlantBench::check(std::ostream &log)
{
    for (std::size_t i = 0; i < m_statements.size(); ++i) {
        const BenchStatement &statement = m_statements[i];
        ResultSet embeddedRows;
        ResultSet nativeRows;
        m_samples[i].rows = m_embedded.read(statement.oracle, m_binds, &embeddedRows);
        m_native.read(statement.native, m_nativeBinds, &nativeRows);
        m_samples[i].sameRows = sameRows(embeddedRows, nativeRows, statement.name, log);
        m_samples[i].batch = batchSize(statement);
        log << "  " << statement.name.toStdString() << ": timed in batches of " << m_samples[i].batch << " runs\n";
    }
}

// The same number of runs on both sides, chosen from the faster side's
// fastest run so that every sample lasts at least kShortestSampleMs.
int PlantBench::batchSize(const BenchStatement &statement)
{
    double fastestMs = std::numeric_limits<double>::max();
    for (int run = 0; run < kCalibrationRuns; ++run) {
        fastestMs = std::min(fastestMs, elapsedMs([&] { m_embedded.read(statement.oracle, m_binds); }));
        fastestMs = std::min(fastestMs, elapsedMs([&] { m_native.read(statement.native, m_nativeBinds); }));
    }
    return static_cast<int>(std::clamp(std::ceil(kShortestSampleMs / fastestMs), 1.0, kMostRunsPerSample));
}

void PlantBench::timeOnce()
{
    warmUp();
    for (std::size_t i = 0; i < m_statements.size(); ++i) {
        const BenchStatement &statement = m_statements[i];
        Samples &samples = m_samples[i];
        samples.embeddedMs.push_back(msPerRun(samples.batch, [&] { m_embedded.read(statement.oracle, m_binds); }));
        samples.nativeMs.push_back(msPerRun(samples.batch, [&] { m_native.read(statement.native, m_nativeBinds); }));
    }
}

// The other plant's statements ran just before and left the processor's
// caches holding their pages; the first statement timed here would pay for
// that on whichever side runs first. The cheapest statement, run untimed on
// both connections, warms them alike.
void PlantBench::warmUp()
{
    const BenchStatement &cheapest = m_statements.front();
    m_embedded.read(cheapest.oracle, m_binds);
    m_native.read(cheapest.native, m_nativeBinds);
}

std::vector<StatementTimes> PlantBench::times() const
{
    std::vector<StatementTimes> times;
    for (std::size_t i = 0; i < m_statements.size(); ++i) {
        const Samples &samples = m_samples[i];
        times.push_back({ m_statements[i].name, samples.rows, samples.sameRows, median(samples.embeddedMs),
            median(samples.nativeMs) });
    }
    return times;
}

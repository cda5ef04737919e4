#pragma once

#include "benchdatabases.h"
#include "embeddeddatabase.h"
#include "nativedatabase.h"

#include <QString>

#include <ostream>
#include <vector>

// One of the report's statements, as the report runs it on the embedded
// database (Oracle text) and written by hand for SQLite.
struct BenchStatement {
    QString name;
    QString oracle;
    QString native;
};

// The order pre-selection without optional lines, the synthesis rows and the
// entries rows; the first is the cheapest, which warms both connections up.
std::vector<BenchStatement> reportStatements();

struct StatementTimes {
    QString name;
    qint64 rows = 0;
    bool sameRows = false; // the two answers were checked equal
    double embeddedMs = 0; // median, per run
    double nativeMs = 0; // median, per run
};

// The report's statements on one database file, both ways: key 1 holds
// every order (written by the pre-selection on the embedded session and
// copied to the SQLite connection).
class PlantBench {
public:
    PlantBench(const QString &file, const BenchAccount &account);

    int orders() const { return m_orders; }

    // Runs each statement both ways and compares the answers, then chooses
    // how many runs each timed sample of it takes; differences and batch
    // sizes go to `log`.
    void check(std::ostream &log);

    // Times one batch of each statement each way, in turns, and keeps the
    // time per run.
    void timeOnce();

    // The medians of the times kept, with the checks' results.
    std::vector<StatementTimes> times() const;

private:
    void warmUp();
    int batchSize(const BenchStatement &statement);

    struct Samples {
        qint64 rows = 0;
        bool sameRows = false;
        int batch = 1; // runs per timed sample, the same for both sides
        std::vector<double> embeddedMs;
        std::vector<double> nativeMs;
    };

    EmbeddedDatabase m_embedded;
    int m_orders = 0;
    NativeDatabase m_native;
    oradb::Binds m_binds;
    oradb::Binds m_nativeBinds;
    std::vector<BenchStatement> m_statements;
    std::vector<Samples> m_samples;
};

// The report's query benchmark: on demo databases of 1 and 30 days of a
// 1,000-head plant, the report's statements run through the embedded
// database against hand-written SQLite statements on the same file, checked
// equal first, then timed side by side; and a whole 30-day report run, its
// statements against its rendering to PDF, and its peak memory. Prints ratios and PASS or MISS against the targets;
// exits 0 either way (1 only when something could not run).

#include "benchdatabases.h"
#include "figures.h"
#include "lookupfigures.h"
#include "odbcfetch.h"
#include "previewfigures.h"
#include "queryplans.h"
#include "reportmemory.h"
#include "statementbench.h"
#include "wholereport.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>

namespace {

// Both plants slaughter the same head a day, so only the day count sets their size.
constexpr int kHeadPerDay = 1000;
constexpr int kShortDays = 1;
constexpr int kLongDays = 30;

// The embedded database may take at most 10% longer than the hand-written SQLite statement.
constexpr double kMaxEmbeddedToNative = 1.10;
// Thirty days may cost 33 times one day, 10% over linear growth (33 / 30 = 1.1).
constexpr double kMaxLongToShort = 33;
// Peak resident memory of the whole report run, in megabytes.
constexpr double kMaxPeakMegabytes = 300;

struct Options {
    int repetitions = 5;
    bool plans = false;
    // translatedText only has an effect together with plans.
    bool translatedText = false;
};

void usage()
{
    std::cout << "report_queries_bench [--repetitions N] [--plans] [--sql]\n"
                 "  --repetitions N  timed runs of each statement per side (median reported; default 5)\n"
                 "  --plans          print SQLite's query plans of the translated and hand-written statements\n"
                 "  --sql            with --plans, print the translated SQLite text too\n";
}

// Any unknown argument, or --repetitions with no value after it, returns false, so main prints
// usage and exits 2.
bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--repetitions" && i + 1 < argc)
            options.repetitions = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--plans")
            options.plans = true;
        else if (argument == "--sql")
            options.translatedText = true;
        else
            return false;
    }
    return true;
}

void printStatementRatios(const QString &label, int orders, const std::vector<StatementTimes> &statements)
{
    std::cout << '\n' << label.toStdString() << " (" << orders << " orders under key 1)\n";
    std::cout << "  statement        rows  same rows  embedded ms  native ms  embedded/native  (target <= "
              << std::fixed << std::setprecision(2) << kMaxEmbeddedToNative << ")\n";
    for (const StatementTimes &times : statements) {
        // A statement passes only with equal rows and a ratio of 1.10 or less: 11.0 ms embedded
        // against 10.0 ms native passes.
        const double ratio = times.embeddedMs / times.nativeMs;
        std::cout << "  " << std::left << std::setw(14) << times.name.toStdString() << std::right << std::setw(8)
                  << times.rows << std::setw(11) << (times.sameRows ? "yes" : "NO") << std::fixed
                  << std::setprecision(2) << std::setw(13) << times.embeddedMs << std::setw(11) << times.nativeMs
                  << std::setw(17) << ratio << "  " << verdict(times.sameRows && ratio <= kMaxEmbeddedToNative) << '\n';
    }
}

// The embedded database's growth is what the target is about; SQLite's own
// growth on the hand-written statements shows how much of it the engine
// underneath brings (sorting for GROUP BY and deeper indexes grow faster
// than the rows).
void printGrowth(const std::vector<StatementTimes> &shortPlant, const std::vector<StatementTimes> &longPlant)
{
    std::cout << "\n"
              << kLongDays << " days against " << kShortDays
              << " day (target for the embedded database <= " << kMaxLongToShort << ")\n";
    std::cout << "  statement       embedded         native   rows\n";
    double shortTotal = 0;
    double longTotal = 0;
    double shortNative = 0;
    double longNative = 0;
    // Short and long statements are paired by position in their lists.
    for (std::size_t i = 0; i < longPlant.size(); ++i) {
        const StatementTimes &shortTimes = shortPlant[i];
        const StatementTimes &longTimes = longPlant[i];
        shortTotal += shortTimes.embeddedMs;
        longTotal += longTimes.embeddedMs;
        shortNative += shortTimes.nativeMs;
        longNative += longTimes.nativeMs;
        // Only the embedded ratio gets a verdict; the native ratio is printed for comparison.
        const double ratio = longTimes.embeddedMs / shortTimes.embeddedMs;
        std::cout << "  " << std::left << std::setw(14) << longTimes.name.toStdString() << std::right << std::fixed
                  << std::setprecision(1) << std::setw(8) << ratio << "  " << verdict(ratio <= kMaxLongToShort)
                  << std::setw(9) << longTimes.nativeMs / shortTimes.nativeMs << "   " << shortTimes.rows << " -> "
                  << longTimes.rows << '\n';
    }
    // The total is a ratio of sums, so slower statements weigh more: 10 to 300 ms and 1 to 40 ms
    // give 340 / 11, about 30.9, though one statement alone grew 40 times.
    const double ratio = longTotal / shortTotal;
    std::cout << "  " << std::left << std::setw(14) << "all three" << std::right << std::setw(8) << ratio << "  "
              << verdict(ratio <= kMaxLongToShort) << std::setw(9) << longNative / shortNative << '\n';
}

void printPeakMemory(const QString &program, const QString &file)
{
    std::cout << "\nA whole " << kLongDays << "-day report run, every order, to PDF (separate process)\n";
    // Dividing by 1024 turns the returned kilobytes into megabytes.
    const double megabytes = peakMemoryOfReportRun(program, file) / 1024.0;
    std::cout << "  ru_maxrss " << std::fixed << std::setprecision(1) << megabytes << " MB  (target < "
              << kMaxPeakMegabytes << " MB)  " << verdict(megabytes < kMaxPeakMegabytes) << '\n';
}

int runBenchmark(const QString &program, const Options &options)
{
    // The databases live until runBenchmark returns, so every child process below can still read
    // the files.
    BenchDatabases databases;
    std::cout << "Making the demo databases (" << kHeadPerDay << " head a day)..." << std::endl;
    const QString shortFile = databases.create(kShortDays, kHeadPerDay);
    const QString longFile = databases.create(kLongDays, kHeadPerDay);

    PlantBench shortPlant(shortFile, databases.account());
    PlantBench longPlant(longFile, databases.account());
    std::cout << "\nChecking the hand-written statements against the report's, " << kShortDays << " day:\n";
    // Row equality is checked before timing, and the result is printed with each statement's
    // times.
    shortPlant.check(std::cout);
    std::cout << "Checking the hand-written statements against the report's, " << kLongDays << " days:\n";
    longPlant.check(std::cout);

    // Both databases in each round, so that a change in the machine's load
    // touches both sides of every ratio alike.
    for (int i = 0; i < options.repetitions; ++i) {
        shortPlant.timeOnce();
        longPlant.timeOnce();
    }

    std::cout << "\nMedians of " << options.repetitions << " runs each, taken in turns\n";
    // Medians are read only after every round has run on both plants.
    const std::vector<StatementTimes> shortTimes = shortPlant.times();
    const std::vector<StatementTimes> longTimes = longPlant.times();
    printStatementRatios(QStringLiteral("%1 day").arg(kShortDays), shortPlant.orders(), shortTimes);
    printStatementRatios(QStringLiteral("%1 days").arg(kLongDays), longPlant.orders(), longTimes);
    printGrowth(shortTimes, longTimes);
    std::cout << "\nThe synthesis data set through ODBC (SQLite ODBC driver), " << kLongDays << " days\n";
    printOdbcFetch(longFile, databases.account(), options.repetitions, std::cout);
    printPeakMemory(program, longFile);
    std::cout << "\nThe whole " << kLongDays << "-day report in the preview window, off screen (separate process)\n";
    // The preview and lookup figures each run in a fresh process that main dispatches on its
    // argument.
    runProgramAgain(program, kPreviewRunArgument, longFile);
    std::cout << "\nThe lookup dialog on the " << kLongDays << "-day database, off screen (separate process)\n";
    runProgramAgain(program, kLookupRunArgument, longFile);

    // Query plans are optional and printed last, after all timings.
    if (options.plans)
        printQueryPlans(longFile, reportStatements(), options.translatedText, std::cout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Child runs are chosen by exact argument count and flag before option parsing, so their
    // arguments never reach parse.
    if (argc == 3 && std::strcmp(argv[1], kReportRunArgument) == 0)
        return runWholeReport(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], kPreviewRunArgument) == 0)
        return runPreviewFigures(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], kLookupRunArgument) == 0)
        return runLookupFigures(QString::fromLocal8Bit(argv[2]));

    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        // A bad command line exits 2, apart from the 1 kept for runs that could not complete.
        return 2;
    }
    // /proc/self/exe resolves to this program's own file on Linux.
    try {
        // The report run for the memory figure starts this same program again.
        return runBenchmark(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), options);
    } catch (const std::exception &error) {
        std::cerr << "report_queries_bench: " << error.what() << '\n';
        return 1;
    }
}

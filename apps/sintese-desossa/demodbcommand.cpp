/*
 * Registers the demo-db subcommand and carries it out: the parsed options are checked and turned
 * into DemoOptions, the passwords are read from the environment, and either an embedded file or an
 * ODBC server is filled. run then prints each table's row count, the total and the elapsed
 * seconds. Bad input surfaces as UsageError.
 */
#include "demodbcommand.h"

#include "demodatabase.h"
#include "secrets.h"
#include "serverdemodatabase.h"
#include "subcommand.h"
#include "usageerror.h"

#include <QDate>
#include <QElapsedTimer>

#include <iostream>
#include <string>

namespace {

// Defaults match the help text: 30 days, 1000 head per day, seed 1 and the account DEMO.
struct DemoDbOptions {
    std::string out;
    std::string odbc;
    int days = 30;
    int headPerDay = 1000;
    unsigned seed = 1;
    std::string start;
    std::string user = "DEMO";
};

QDate startDate(const DemoDbOptions &options)
{
    // With --days 30 and no --start, the first day is 30 days before today.
    if (options.start.empty())
        return QDate::currentDate().addDays(-options.days);
    const QDate date = QDate::fromString(QString::fromStdString(options.start), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw UsageError("Data inicial inválida: '" + options.start + "'. Use DD/MM/AAAA.");
    return date;
}

demodata::DemoOptions demoData(const DemoDbOptions &options)
{
    // Only the blank check trims; the name passed on is uppercased as given.
    if (QString::fromStdString(options.user).trimmed().isEmpty())
        throw UsageError("Informe em --user o nome da conta; ele não pode ficar vazio.");
    demodata::DemoOptions data;
    data.days = options.days;
    data.headPerDay = options.headPerDay;
    data.seed = options.seed;
    data.start = startDate(options);
    data.user = QString::fromStdString(options.user).toUpper();
    return data;
}

demodata::DemoSummary createDatabase(const DemoDbOptions &options)
{
    // True when both or neither are given; --odbc already excludes --out at parsing, so this
    // mainly catches neither.
    if (options.out.empty() == options.odbc.empty())
        throw UsageError("Informe --out ARQUIVO para um banco embutido ou --odbc 'DSN=...;' para um servidor, um dos "
                         "dois.");
    DemoDatabaseRequest request;
    request.target = QString::fromStdString(options.out.empty() ? options.odbc : options.out);
    request.data = demoData(options);
    // Passwords are read only after the options and the start date have passed their checks.
    request.password = secretFromEnvironment(kDatabasePasswordVariable);
    request.rolePassword = secretFromEnvironment(kRolePasswordVariable);
    // No --out means --odbc was given, so the server loader runs.
    return options.out.empty() ? loadDemoServer(request) : createDemoDatabase(request);
}

int run(const DemoDbOptions &options)
{
    QElapsedTimer timer;
    timer.start();
    // Any UsageError or library error propagates from here; run itself only ever returns 0.
    const demodata::DemoSummary summary = createDatabase(options);
    for (const demodata::TableCount &table : summary.tables)
        std::cout << table.table.toStdString() << ' ' << table.rows << '\n';
    // Elapsed milliseconds are shown as seconds, so 2500 ms prints as 2.5 s.
    std::cout << "total " << summary.totalRows() << " linhas em " << timer.elapsed() / 1000.0
              << " s: " << (options.out.empty() ? options.odbc : options.out) << '\n';
    return 0;
}

} // namespace

void addDemoDbCommand(CLI::App &app, std::function<int()> &runCommand)
{
    const auto [command, options] = addSubcommand(app, runCommand, "demo-db",
        "Create an embedded database with the report's schema, the demo account and role, and generated\n"
        "days of a slaughterhouse's production (the same seed gives the same data).\n"
        "With --odbc, load the same into an Oracle server instead: its schemas ORBEX, ORBEX_FIS, ORBEX_MAT,\n"
        "ORBEX_PEC, ORBEX_PCP and ORBEX_VEN must exist and be empty, and the account --user must exist with\n"
        "CREATE ANY TABLE, CREATE ANY VIEW, CREATE ANY INDEX, CREATE ANY PROCEDURE, INSERT ANY TABLE,\n"
        "GRANT ANY OBJECT PRIVILEGE, CREATE ROLE and ALTER USER. It makes the report's tables, the ERP\n"
        "routines the library calls and the role ORBEX_USER, granted to the account but not enabled at\n"
        "log-on, then loads the data. The server commits every statement: when one fails, what came before\n"
        "stays and the message says where it stopped.\n"
        "Passwords come from SINTESE_DB_PASSWORD (account) and SINTESE_ROLE_PASSWORD (role ORBEX_USER).",
        run);
    CLI::Option *out = command.add_option("--out", options.out, "database file to create (must not exist)");
    command.add_option("--odbc", options.odbc, "ODBC connection string of an Oracle server to load instead")
        ->excludes(out);
    // Out-of-range values are rejected by the parser, so days and head per day are at least 1 when
    // run starts.
    command.add_option("--days", options.days, "days of slaughter")->capture_default_str()->check(CLI::Range(1, 3660));
    command.add_option("--head-per-day", options.headPerDay, "head slaughtered per day")
        ->capture_default_str()
        ->check(CLI::Range(1, 10000));
    command.add_option("--seed", options.seed, "seed of the generator")->capture_default_str();
    // No captured default: the default start is computed from today in startDate.
    command.add_option("--start", options.start, "first slaughter day, DD/MM/YYYY (default: the days before today)");
    command.add_option("--user", options.user, "database account to create (with --odbc: the existing one)")
        ->capture_default_str();
}

#include "demodbcommand.h"

#include "demodatabase.h"
#include "secrets.h"
#include "subcommand.h"
#include "usageerror.h"

#include <QDate>
#include <QElapsedTimer>

#include <iostream>
#include <string>

namespace {

struct DemoDbOptions {
    std::string out;
    int days = 30;
    int headPerDay = 1000;
    unsigned seed = 1;
    std::string start;
    std::string user = "DEMO";
};

QDate startDate(const DemoDbOptions &options)
{
    if (options.start.empty())
        return QDate::currentDate().addDays(-options.days);
    const QDate date = QDate::fromString(QString::fromStdString(options.start), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw UsageError("Data inicial inválida: '" + options.start + "'. Use DD/MM/AAAA.");
    return date;
}

int run(const DemoDbOptions &options)
{
    if (QString::fromStdString(options.user).trimmed().isEmpty())
        throw UsageError("Informe em --user o nome da conta a criar; ele não pode ficar vazio.");
    DemoDatabaseRequest request;
    request.path = QString::fromStdString(options.out);
    request.data.days = options.days;
    request.data.headPerDay = options.headPerDay;
    request.data.seed = options.seed;
    request.data.start = startDate(options);
    request.data.user = QString::fromStdString(options.user).toUpper();
    request.password = secretFromEnvironment(kDatabasePasswordVariable);
    request.rolePassword = secretFromEnvironment(kRolePasswordVariable);

    QElapsedTimer timer;
    timer.start();
    const demodata::DemoSummary summary = createDemoDatabase(request);
    for (const demodata::TableCount &table : summary.tables)
        std::cout << table.table.toStdString() << ' ' << table.rows << '\n';
    std::cout << "total " << summary.totalRows() << " linhas em " << timer.elapsed() / 1000.0
              << " s: " << request.path.toStdString() << '\n';
    return 0;
}

} // namespace

void addDemoDbCommand(CLI::App &app, std::function<int()> &runCommand)
{
    const auto [command, options] = addSubcommand(app, runCommand, "demo-db",
        "Create an embedded database with the report's schema, the demo account and role, and generated\n"
        "days of a slaughterhouse's production (the same seed gives the same data).\n"
        "Passwords come from SINTESE_DB_PASSWORD (account) and SINTESE_ROLE_PASSWORD (role ORBEX_USER).",
        run);
    command.add_option("--out", options.out, "database file to create (must not exist)")->required();
    command.add_option("--days", options.days, "days of slaughter")->capture_default_str()->check(CLI::Range(1, 3660));
    command.add_option("--head-per-day", options.headPerDay, "head slaughtered per day")
        ->capture_default_str()
        ->check(CLI::Range(1, 10000));
    command.add_option("--seed", options.seed, "seed of the generator")->capture_default_str();
    command.add_option("--start", options.start, "first slaughter day, DD/MM/YYYY (default: the days before today)");
    command.add_option("--user", options.user, "database account to create")->capture_default_str();
}

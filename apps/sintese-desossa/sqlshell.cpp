/*
 * Runs the sql subcommand. Input lines go to a ScriptReader, which decides where each statement
 * ends. Every complete statement runs on one Query over one Connection, and results that carry
 * rows print as CSV. The connection logs in from the environment. When --role is given, it also
 * enables the role and sets the national-language parameters before the first statement.
 * addSqlCommand fills SqlOptions from the flags and hands over runShell as the body.
 */
#include "sqlshell.h"

#include "connectionsetup.h"
#include "secrets.h"
#include "subcommand.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/oradb/scriptreader.h"
#include "session/sessionsetup.h"

#include <QDateTime>

#include <iostream>
#include <string>

namespace {

struct SqlOptions {
    std::string server;
    std::string user;
    std::string role;
};

QString csvField(const db::Field &field)
{
    // NULL prints as an empty field, the same as an empty string.
    if (field.isNull())
        return QString();
    const oradb::Value &value = field.value();
    // Typed values are formatted by type before falling back to text; doubles keep 15 significant
    // digits, so 1234.5 prints as "1234.5".
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    if (const auto *number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 15);
    // The date format has no comma, quote or line break, so it never needs quoting.
    if (const auto *date = std::get_if<QDateTime>(&value))
        return date->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Bytes print as lowercase hex, two digits a byte: 0x0A 0xFF gives "0aff".
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return QString::fromLatin1(bytes->toHex());
    QString text = field.asString();
    // Only text reaching this point is quoted: when it holds a comma, quote, CR or LF, it is
    // wrapped in quotes and inner quotes are doubled, so a"b becomes "a""b".
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void printRows(db::Query &query)
{
    QStringList header;
    // Header cells are the raw field names and are never quoted.
    for (const db::FieldDef &def : query.fieldDefs())
        header.append(def.name);
    std::cout << header.join(QLatin1Char(',')).toStdString() << '\n';
    // Rows are read until eof, with each row's width taken from fieldDefs.
    for (; !query.eof(); query.next()) {
        QStringList cells;
        for (int column = 0; column < static_cast<int>(query.fieldDefs().size()); ++column)
            cells.append(csvField(query.field(column)));
        std::cout << cells.join(QLatin1Char(',')).toStdString() << '\n';
    }
    // Flushing after each result sends it out before the next statement runs.
    std::cout.flush();
}

void connect(db::Connection &connection, const SqlOptions &options)
{
    setLogin(connection, loginFromEnvironment(options.server, options.user));
    connection.open();
    // Without --role, both the role and the NLS setup are skipped, and SINTESE_ROLE_PASSWORD is
    // not read at all.
    if (options.role.empty())
        return;
    session::enableRole(
        connection, { QString::fromStdString(options.role), secretFromEnvironment(kRolePasswordVariable) });
    session::setNlsParameters(connection);
}

void runStatement(db::Query &query, const QString &statement)
{
    // The whole statement, line breaks included, becomes a single SQL entry of the query.
    query.sql() = QStringList { statement };
    // Only statements that open a result set print anything; close readies the query for the next
    // statement.
    if (query.openOrExecute())
        printRows(query);
    query.close();
}

int runShell(const SqlOptions &options)
{
    db::Connection connection;
    connect(connection, options);
    db::Query query(connection);
    oradb::ScriptReader reader;
    // addLine returns true once a statement is complete; the reader keeps partial text across
    // lines.
    for (std::string line; std::getline(std::cin, line);) {
        if (reader.addLine(QString::fromStdString(line)))
            runStatement(query, reader.takeStatement());
    }
    // finish lets an unterminated last statement run too.
    if (reader.finish())
        runStatement(query, reader.takeStatement());
    // Any failing statement leaves by exception, so the first error stops the shell and later
    // statements never run.
    return 0;
}

} // namespace

void addSqlCommand(CLI::App &app, std::function<int()> &run)
{
    // The options are kept alive by addSubcommand, so the flags below bind to storage that
    // outlives this function.
    const auto [command, options] = addSubcommand(app, run, "sql",
        "Run SQL statements from standard input on the database and print each result as CSV. An embedded\n"
        "database takes Oracle's SQL and answers as Oracle does; through ODBC the statements reach the\n"
        "server as written.\n"
        "A statement ends with ';' at the end of a line, a PL/SQL block with a line holding only '/';\n"
        "one left unterminated at the end of the input runs as well.\n"
        "Passwords come from SINTESE_DB_PASSWORD (account) and SINTESE_ROLE_PASSWORD (role).\n"
        "On the first error the Oracle message goes to standard error and the exit status is 1.",
        runShell);
    // --server and --user must be given; --role is optional.
    command.add_option("--server", options.server, kServerOptionHelp)->required();
    command.add_option("--user", options.user, "database account")->required();
    command.add_option("--role", options.role, "role to enable after connecting, as the library does");
    command.footer("Examples:\n"
                   "  The tables the role opens, from the data dictionary:\n"
                   "    echo \"SELECT owner, table_name FROM all_tables ORDER BY 1, 2;\" |\n"
                   "      sintese-desossa sql --server demo.db --user DEMO --role ORBEX_USER\n"
                   "  The five heaviest weighed quarters, a ROWNUM-limited query over an ordered subquery:\n"
                   "    echo \"SELECT * FROM (SELECT id_pesagem_desossa, peso FROM orbex_pec.pesagem_desossa\n"
                   "      ORDER BY peso DESC NULLS LAST) WHERE ROWNUM <= 5;\" |\n"
                   "      sintese-desossa sql --server demo.db --user DEMO --role ORBEX_USER\n"
                   "  The plant's Oracle server through ODBC, a data source ORBEX defined in odbc.ini:\n"
                   "    echo \"SELECT COUNT(*) FROM orbex_pcp.tabela_pcp;\" |\n"
                   "      sintese-desossa sql --server 'DSN=ORBEX;' --user DEMO --role ORBEX_USER");
}

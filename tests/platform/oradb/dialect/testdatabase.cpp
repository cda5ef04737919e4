/*
 * Runs translated Oracle statements on an in-memory SQLite database and reads their results back
 * as text. TestCatalog keeps tables and routines in maps keyed by uppercase qualified names, and
 * dialect::translate resolves names against that catalog. define runs translated DDL and then
 * records the columns that SQLite reports, so a table must be defined before any statement that
 * uses it is translated. run and queryPlan translate, prepare and step statements through
 * StatementHandle, which finalizes each statement on every exit path. defineSlaughterhouseSchema
 * builds the shared fixture from these pieces.
 */
#include "testdatabase.h"

#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/oraerror.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <stdexcept>

namespace oradb::dialect::test {
namespace {

// Both parts are uppercased, so ("orbex_pcp", "lote") and ("ORBEX_PCP", "LOTE") both give
// "ORBEX_PCP.LOTE".
QString key(QStringView schema, QStringView name)
{
    return schema.toString().toUpper() + QLatin1Char('.') + name.toString().toUpper();
}

// Deleter for std::unique_ptr, so a prepared statement is finalized even when run throws in the
// middle of binding or stepping.
struct FinalizeStatement {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// NULL becomes "NULL", integers print in full, doubles go through numberText, and a blob shows
// only its size, so x'89504E47' reads "<blob 4>".
std::string cellText(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return numberText(sqlite3_column_double(statement, column)).toStdString();
    case SQLITE_BLOB:
        return "<blob " + std::to_string(sqlite3_column_bytes(statement, column)) + ">";
    default:
        return reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    }
}

// Text binds as a number only when it parses as one, contains no space and has no '-' after its
// first character; "-5" stays numeric, while "2026-03-01 00:00:00" binds as text.
void bindValue(sqlite3_stmt *statement, int index, const std::string &value)
{
    const std::optional<Number> number = parseNumberText(QString::fromStdString(value));
    if (number && value.find(' ') == std::string::npos && value.find('-', 1) == std::string::npos) {
        if (const auto *whole = std::get_if<std::int64_t>(&*number))
            sqlite3_bind_int64(statement, index, *whole);
        else
            sqlite3_bind_double(statement, index, std::get<double>(*number));
        return;
    }
    sqlite3_bind_text(statement, index, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
}

// Always returns 1, which matches the CODIGO_EMPRESA of the fixture's rows.
void getEmpresa(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_int(context, 1);
}

} // namespace

const TableInfo *TestCatalog::findTable(QStringView schema, QStringView name) const
{
    const auto found = m_tables.find(key(schema, name));
    return found == m_tables.end() ? nullptr : &found->second;
}

const RoutineInfo *TestCatalog::findRoutine(QStringView qualifiedName) const
{
    // The lookup key is uppercased, but addRoutine stores names as given, so only routines that
    // are registered in uppercase can be found.
    const auto found = m_routines.find(qualifiedName.toString().toUpper());
    return found == m_routines.end() ? nullptr : &found->second;
}

void TestCatalog::addTable(TableInfo table)
{
    const QString name = key(table.schema, table.name);
    // Defining the same schema and name again replaces the earlier entry.
    m_tables[name] = std::move(table);
}

void TestCatalog::addRoutine(RoutineInfo routine)
{
    const QString name = routine.qualifiedName;
    m_routines[name] = std::move(routine);
}

void TestDatabase::Close::operator()(sqlite3 *db) const
{
    sqlite3_close(db);
}

TestDatabase::TestDatabase()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        throw std::runtime_error("cannot open an in-memory database");
    m_db.reset(db);
    // A fixed clock makes SYSDATE and column defaults give repeatable values in the tests.
    m_session.userName = QStringLiteral("ORBEX_USER");
    m_session.clock = [] { return QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30, 250)); };
    // The functions get m_session; because m_session is declared before m_db, it is destroyed
    // after the connection has closed.
    registerFunctions(db, m_session);
    sqlite3_create_function_v2(db, "orbex_get_empresa", 0, SQLITE_UTF8, nullptr, getEmpresa, nullptr, nullptr, nullptr);
    // Maps the Oracle name ORBEX.PKG_ORBEX.GET_EMPRESA to the orbex_get_empresa function
    // registered on the line above.
    m_catalog.addRoutine({ QStringLiteral("ORBEX.PKG_ORBEX.GET_EMPRESA"), QStringLiteral("orbex_get_empresa"), 0, false,
        OracleType::number(4, 0) });
    m_catalog.addRoutine({ QStringLiteral("ORBEX.PKG_ORBEX.SET_EMPRESA"), QStringLiteral("set_empresa"), 1, true, {} });
    m_catalog.addRoutine({ QStringLiteral("ORBEX.SET_NLS_PARAMETERS"), QStringLiteral("set_nls"), 0, true, {} });
}

TestDatabase::~TestDatabase() = default;

Translation TestDatabase::translate(const QString &oracleText) const
{
    return dialect::translate(oracleText, m_catalog);
}

void TestDatabase::execSqlite(const std::string &sql)
{
    char *error = nullptr;
    // sqlite3_exec runs every statement in the text, so the fixture can insert into several tables
    // in one call; the error text is copied before it is freed.
    if (sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

void TestDatabase::define(const QString &oracleDdl)
{
    const Translation translation = translate(oracleDdl);
    execSqlite(translation.sql.toStdString());
    // Reads schema and name from the translated text: CREATE TABLE "ORBEX_PCP.LOTE" gives
    // ORBEX_PCP and LOTE, and a temp. prefix marks the table as session-private. CREATE INDEX does
    // not match, so it records nothing.
    static const QRegularExpression created(QStringLiteral(R"(^CREATE (?:TABLE|VIEW) (temp\.)?"([^".]+)\.([^"]+)\")"));
    const QRegularExpressionMatch match = created.match(translation.sql);
    if (match.hasMatch())
        recordTable(match.captured(2), match.captured(3), match.hasCaptured(1));
}

void TestDatabase::recordTable(const QString &schema, const QString &name, bool sessionPrivate)
{
    TableInfo table { schema, name, {}, sessionPrivate };
    // table_info is read from temp or main to match where the table was created; result column 1
    // is the column name and column 2 is its declared type.
    const std::string pragma = std::string("PRAGMA ") + (sessionPrivate ? "temp." : "main.") + "table_info(\""
        + table.storageName().toStdString() + "\")";
    sqlite3_stmt *raw = nullptr;
    sqlite3_prepare_v2(m_db.get(), pragma.c_str(), -1, &raw, nullptr);
    StatementHandle statement(raw);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const QString column
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 1)));
        const QString declared
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 2)));
        // Parsing the declared type brings the Oracle type back, so NUMBER(12,3) is recorded as
        // number(12, 3).
        table.columns.push_back({ column, OracleType::parse(declared) });
    }
    m_catalog.addTable(std::move(table));
}

std::vector<Row> TestDatabase::run(const QString &oracleText, const Binds &binds)
{
    const Translation translation = translate(oracleText);
    sqlite3_stmt *raw = nullptr;
    const QByteArray sql = translation.sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.get(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db.get())) + " in: " + sql.toStdString());
    StatementHandle statement(raw);
    for (const auto &[name, value] : binds) {
        // Each bind is looked up as ":" plus its name, and a name that matches no parameter throws
        // instead of being ignored.
        const int index = sqlite3_bind_parameter_index(statement.get(), (":" + name).c_str());
        if (index == 0)
            throw std::runtime_error("no parameter :" + name + " in: " + sql.toStdString());
        bindValue(statement.get(), index, value);
    }
    std::vector<Row> rows;
    for (;;) {
        const int status = sqlite3_step(statement.get());
        if (status == SQLITE_DONE)
            return rows;
        if (status != SQLITE_ROW) {
            const char *message = sqlite3_errmsg(m_db.get());
            // An error with a code that oraErrorCode recognises becomes an OraError carrying the
            // text after the first ": ", which lets tests compare Oracle error text; any other
            // failure throws std::runtime_error with the SQL.
            if (const int code = oraErrorCode(message))
                throw OraError(code, QString::fromUtf8(message).section(QStringLiteral(": "), 1));
            throw std::runtime_error(std::string(message) + " in: " + sql.toStdString());
        }
        Row row;
        // Every column of each row is turned into text by cellText, so results compare as plain
        // strings.
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column)
            row.push_back(cellText(statement.get(), column));
        rows.push_back(std::move(row));
    }
}

std::vector<std::string> TestDatabase::queryPlan(const QString &oracleText)
{
    // The prefix makes SQLite describe the plan instead of running the statement; result column 3
    // holds each step's detail text.
    const QByteArray sql = "EXPLAIN QUERY PLAN " + translate(oracleText).sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db.get())) + " in: " + sql.toStdString());
    StatementHandle statement(raw);
    std::vector<std::string> details;
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        details.push_back(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 3)));
    return details;
}

void defineSlaughterhouseSchema(TestDatabase &database)
{
    // Tables are created through define so they enter the catalog; the rows below go straight into
    // the storage names through execSqlite, without translation.
    database.define(
        QStringLiteral("CREATE TABLE ORBEX_PCP.LOTE (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30), "
                       "PESO NUMBER(12,3), DATA DATE, ORDEM NUMBER(10), CONSTRAINT PK_LOTE PRIMARY KEY (ID))"));
    database.define(QStringLiteral("CREATE TABLE ORBEX_PCP.ORDEM (ID NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(40), "
                                   "DESTINO NUMBER(10))"));
    database.define(QStringLiteral("CREATE TABLE ORBEX_PEC.DESTINO (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30))"));
    database.define(QStringLiteral("CREATE TABLE ORBEX_PCP.PROCEDENCIA (ID_PROCEDENCIA NUMBER(10), "
                                   "DESCRICAO VARCHAR2(30), CODIGO_EMPRESA NUMBER(4))"));
    database.define(
        QStringLiteral("CREATE TABLE ORBEX_PEC.PARAMETROS (CODIGO_EMPRESA NUMBER(4), DIAS_VALIDADE NUMBER(3))"));
    database.define(QStringLiteral("CREATE TABLE ORBEX_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4), LOGOTIPO BLOB)"));
    database.define(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (CHAVE NUMBER(10), "
                                   "NUMERO NUMBER(15), DATA DATE, CARACTER VARCHAR2(100)) ON COMMIT PRESERVE ROWS"));
    // Lot 3 has no order and order 300 has no lot, which outer joins can tell apart; NULL names,
    // weights and dates sit in different lots.
    database.execSqlite(R"(
        INSERT INTO "ORBEX_PCP.LOTE" VALUES
            (1, 'Alcatra', 10.5, '2026-03-01 08:00:00', 100),
            (2, NULL, 2.25, '2026-03-31 10:00:00', 100),
            (3, 'picanha', NULL, '2026-03-31 00:00:00', NULL),
            (4, 'Maminha', 7, NULL, 200);
        INSERT INTO "ORBEX_PCP.ORDEM" VALUES (100, 'Ordem A', 1), (200, 'Ordem B', NULL), (300, 'Ordem C', 2);
        INSERT INTO "ORBEX_PEC.DESTINO" VALUES (1, 'Mercado interno');
        INSERT INTO "ORBEX_PCP.PROCEDENCIA" VALUES (7, 'Fazenda Boa Vista', 1);
        INSERT INTO "ORBEX_PEC.PARAMETROS" VALUES (1, 30);
        INSERT INTO "ORBEX_FIS.EMPRESA" VALUES (1, x'89504E47'), (2, x'00');
    )");
}

} // namespace oradb::dialect::test

#pragma once

#include "platform/oradb/catalog.h"
#include "platform/oradb/dialect/functions.h"
#include "platform/oradb/dialect/translation.h"
#include "platform/oradb/oraerror.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace oradb::dialect::test {

// A catalog the test fills from the tables it creates.
class TestCatalog : public Catalog {
public:
    const TableInfo *findTable(QStringView schema, QStringView name) const override;
    const RoutineInfo *findRoutine(QStringView qualifiedName) const override;

    void addTable(TableInfo table);
    void addRoutine(RoutineInfo routine);

private:
    std::map<QString, TableInfo> m_tables;
    std::map<QString, RoutineInfo> m_routines;
};

using Row = std::vector<std::string>;
using Binds = std::map<std::string, std::string>; // name -> value; numbers are bound as numbers

// An in-memory SQLite database that runs translated Oracle statements, with
// the ora_* functions registered on a fixed clock (2026-03-15 10:20:30) for
// the user ORBEX_USER. Values read back as text: NULL as "NULL", numbers as
// Oracle's TO_CHAR writes them.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    TestCatalog &catalog() { return m_catalog; }
    SessionEnvironment &session() { return m_session; }

    // Runs Oracle DDL and records the table it creates in the catalog.
    void define(const QString &oracleDdl);
    // Runs plain SQLite text (fixture rows).
    void execSqlite(const std::string &sql);
    // Translates and runs an Oracle statement; returns its rows.
    std::vector<Row> run(const QString &oracleText, const Binds &binds = {});
    Translation translate(const QString &oracleText) const;
    // The details of SQLite's EXPLAIN QUERY PLAN for the translated statement.
    std::vector<std::string> queryPlan(const QString &oracleText);

private:
    void recordTable(const QString &schema, const QString &name, bool sessionPrivate);

    struct Close {
        void operator()(sqlite3 *db) const;
    };
    SessionEnvironment m_session; // outlives the connection whose functions read it
    TestCatalog m_catalog;
    std::unique_ptr<sqlite3, Close> m_db;
};

// The schema most cases run on: production lots, orders, destinations and
// the session-private CLAUSULA_IN, with a few rows that tell Oracle's
// answers apart from naive SQLite's.
void defineSlaughterhouseSchema(TestDatabase &database);

} // namespace oradb::dialect::test

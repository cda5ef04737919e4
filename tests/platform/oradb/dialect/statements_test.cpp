/*
 * Checks that Oracle statements are translated into the expected SQLite text and, once run on the
 * fixture database, give Oracle's results. The Statements fixture loads the slaughterhouse schema
 * before each test, so every test starts from the same four LOTE rows and an empty CLAUSULA_IN.
 * Most checks either compare Translation fields such as kind, sql and sessionPrivate, or compare
 * the rows that TestDatabase::run returns as text. One test builds its own empty TestDatabase, so
 * the catalog holds only the tables that test defines.
 */
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {
namespace {

class Statements : public ::testing::Test {
protected:
    // SetUp runs before each TEST_F, so rows that one test inserts or deletes never reach another;
    // the final count checks depend on starting from exactly four lots.
    void SetUp() override { defineSlaughterhouseSchema(database); }
    TestDatabase database;
};

TEST_F(Statements, SetRoleKeepsQuotedNamesAsWritten)
{
    struct Case {
        const char *oracle;
        const char *role;
        const char *password;
    };
    // Unquoted names are uppercased ("orbex_user" becomes ORBEX_USER), quoted ones keep their case
    // ("Papel"), and a doubled quote inside a quoted password becomes one character, so "a""b"
    // gives a"b.
    const Case cases[] = {
        { "SET ROLE ORBEX_USER IDENTIFIED BY \"pass\"", "ORBEX_USER", "pass" },
        { "set role orbex_user identified by Segredo1", "ORBEX_USER", "Segredo1" },
        { "SET ROLE \"Papel\" IDENTIFIED BY \"a\"\"b\"", "Papel", "a\"b" },
    };
    for (const Case &c : cases) {
        const Translation translation = database.translate(QString::fromUtf8(c.oracle));
        EXPECT_EQ(translation.kind, StatementKind::SetRole);
        EXPECT_EQ(translation.role.toStdString(), c.role);
        EXPECT_EQ(translation.rolePassword.toStdString(), c.password);
    }
}

TEST_F(Statements, SessionPrivateClauseRowsAreWrittenAndDeleted)
{
    const char *const inserts[] = {
        "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
        "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nDATA ) \nVALUES ( :CHAVE , :DADOS )",
        "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
    };
    // Each insert names a different data column, so the other columns of that row stay NULL; "9"
    // and "100" bind as numbers, while the date text contains a space and binds as text.
    database.run(QString::fromUtf8(inserts[0]), { { "CHAVE", "9" }, { "DADOS", "100" } });
    database.run(QString::fromUtf8(inserts[1]), { { "CHAVE", "9" }, { "DADOS", "2026-03-01 00:00:00" } });
    database.run(QString::fromUtf8(inserts[2]), { { "CHAVE", "8" }, { "DADOS", "abc" } });
    // The session-private table lives in SQLite's temp schema under one quoted storage name that
    // joins schema and table, and every column is quoted and uppercased.
    EXPECT_EQ(database.translate(QString::fromUtf8(inserts[0])).sql,
        QStringLiteral("INSERT INTO temp.\"ORBEX.CLAUSULA_IN\" (\"CHAVE\", \"NUMERO\") VALUES (:CHAVE, :DADOS)"));
    // The expected order puts NUMERO 100 before the row whose NUMERO is NULL, which is Oracle's
    // ascending order with NULLs last.
    EXPECT_EQ(database.run(
                  QStringLiteral("SELECT chave, numero, data, caracter FROM orbex.clausula_in ORDER BY chave, numero")),
        (std::vector<Row> { { "8", "NULL", "NULL", "abc" }, { "9", "100", "NULL", "NULL" },
            { "9", "NULL", "2026-03-01 00:00:00", "NULL" } }));

    // DELETE without FROM is Oracle syntax; the run below removes both rows with key 9, so the
    // count that follows is 1, the key-8 row.
    const Translation deletion = database.translate(QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave"));
    EXPECT_EQ(deletion.kind, StatementKind::Delete);
    database.run(QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave"), { { "CHAVE", "9" } });
    EXPECT_EQ(database.run(QStringLiteral("SELECT COUNT(*) FROM ORBEX.CLAUSULA_IN")), (std::vector<Row> { { "1" } }));
}

TEST_F(Statements, InsertUpdateAndDeleteConvertValuesToTheColumnTypes)
{
    // The values are converted to each column's type: 0.5 into NOME reads back as ".5", '1.5' into
    // PESO becomes the number 1.5, and '02/03/2026' is read day first, giving 2026-03-02.
    database.run(
        QStringLiteral("INSERT INTO orbex_pcp.lote (id, nome, peso, data) VALUES (10, 0.5, '1.5', '02/03/2026')"));
    // The empty string stored into NOME reads back as NULL, as it does in Oracle.
    database.run(QStringLiteral("INSERT INTO orbex_pcp.lote VALUES (11, '', 3, NULL, NULL)"));
    // The alias l qualifies both the SET target and the WHERE column; PESO 3 doubles to 6.
    database.run(
        QStringLiteral("UPDATE orbex_pcp.lote l SET l.peso = l.peso * 2, data = '05/03/2026' WHERE l.id = 11"));
    EXPECT_EQ(
        database.run(QStringLiteral("SELECT id, nome, peso, data FROM orbex_pcp.lote WHERE id >= 10 ORDER BY id")),
        (std::vector<Row> {
            { "10", ".5", "1.5", "2026-03-02 00:00:00" }, { "11", "NULL", "6", "2026-03-05 00:00:00" } }));
    database.run(QStringLiteral("DELETE FROM orbex_pcp.lote WHERE id >= 10"));
    // Only the four fixture lots are left once ids 10 and 11 are deleted.
    EXPECT_EQ(database.run(QStringLiteral("SELECT COUNT(*) FROM orbex_pcp.lote")), (std::vector<Row> { { "4" } }));
}

TEST_F(Statements, TablesKeepTheirOracleTypesAndStorageNames)
{
    // A database without the fixture schema, so the catalog holds only the table that this test
    // defines.
    TestDatabase fresh;
    const QString ddl = QStringLiteral(
        "CREATE TABLE orbex_pcp.lote_entrada (id NUMBER(10) NOT NULL, peso NUMBER(12,3), nome VARCHAR2(60) DEFAULT "
        "'x', "
        "data DATE DEFAULT SYSDATE, foto BLOB, valor NUMBER, CONSTRAINT pk_lote_entrada PRIMARY KEY (id))");
    const Translation table = fresh.translate(ddl);
    EXPECT_EQ(table.kind, StatementKind::CreateTable);
    EXPECT_FALSE(table.sessionPrivate);
    // SYSDATE in a DEFAULT becomes the ora_sysdate() call, and the constraint name is quoted like
    // the columns.
    EXPECT_EQ(table.sql,
        QStringLiteral(
            "CREATE TABLE \"ORBEX_PCP.LOTE_ENTRADA\" (\"ID\" NUMBER(10) NOT NULL, "
            "\"PESO\" NUMBER(12,3), \"NOME\" VARCHAR2(60) DEFAULT 'x', \"DATA\" DATE DEFAULT (ora_sysdate()), "
            "\"FOTO\" BLOB, \"VALOR\" NUMBER, CONSTRAINT \"PK_LOTE_ENTRADA\" PRIMARY KEY (\"ID\"))"));
    fresh.define(ddl);
    const TableInfo *info = fresh.catalog().findTable(u"ORBEX_PCP", u"LOTE_ENTRADA");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->column(u"PESO")->type, OracleType::number(12, 3));
    EXPECT_EQ(info->column(u"NOME")->type, OracleType::varchar2(60));
    fresh.run(QStringLiteral("INSERT INTO orbex_pcp.lote_entrada (id) VALUES (1)"));
    // NOME takes its default 'x' and DATA takes the fixed clock's time, without the 250 ms.
    EXPECT_EQ(fresh.run(QStringLiteral("SELECT nome, data FROM orbex_pcp.lote_entrada")),
        (std::vector<Row> { { "x", "2026-03-15 10:20:30" } }));

    const Translation temporary = fresh.translate(
        QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (CHAVE NUMBER(10)) ON COMMIT PRESERVE ROWS"));
    EXPECT_TRUE(temporary.sessionPrivate);
    // ON COMMIT PRESERVE ROWS is dropped and the table is created in temp, which marks it
    // sessionPrivate.
    EXPECT_EQ(temporary.sql, QStringLiteral("CREATE TABLE temp.\"ORBEX.CLAUSULA_IN\" (\"CHAVE\" NUMBER(10))"));

    const Translation index = fresh.translate(
        QStringLiteral("CREATE UNIQUE INDEX orbex_pcp.ix_lote_entrada ON orbex_pcp.lote_entrada (data, id DESC)"));
    EXPECT_EQ(index.kind, StatementKind::CreateIndex);
    EXPECT_EQ(index.sql,
        QStringLiteral("CREATE UNIQUE INDEX \"ORBEX_PCP.IX_LOTE_ENTRADA\" ON \"ORBEX_PCP.LOTE_ENTRADA\" "
                       "(\"DATA\", \"ID\" DESC)"));
    // Running the index text on SQLite shows that SQLite accepts the translated statement.
    fresh.execSqlite(index.sql.toStdString());
}

TEST_F(Statements, ViewsAreTranslatedAgainstTheCatalog)
{
    // The (+) outer join keeps lot 3, whose ORDEM is NULL, with a NULL description; lots 1, 2 and
    // 4 find orders 100 and 200, so only lot 3 passes the IS NULL filter.
    database.define(
        QStringLiteral("CREATE VIEW orbex_pcp.v_lote AS SELECT l.id, o.descricao ordem FROM orbex_pcp.lote l, "
                       "orbex_pcp.ordem o WHERE o.id(+) = l.ordem"));
    EXPECT_EQ(database.run(QStringLiteral("SELECT id, ordem FROM orbex_pcp.v_lote WHERE ordem IS NULL")),
        (std::vector<Row> { { "3", "NULL" } }));
}

} // namespace
} // namespace oradb::dialect::test

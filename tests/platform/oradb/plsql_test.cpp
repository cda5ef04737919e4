// Anonymous PL/SQL blocks run through a session, as the connection and the
// SQL shell run them. Each case runs one block on a fresh table of three
// lots and reads the table (or the error) back.
#include "platform/oradb/oraerror.h"
#include "platform/oradb/scriptreader.h"
#include "platform/oradb/session.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

using oradb::Session;
using oradb::Value;
using Rows = std::vector<std::vector<Value>>;

// The one table, LOTE in ORBEX_PCP, that every block writes to and every check reads back.
const QString kSchema = QStringLiteral(R"(
CREATE TABLE ORBEX_PCP.LOTE (
  ID NUMBER(10) NOT NULL,
  NOME VARCHAR2(30),
  PESO NUMBER(12,3),
  CONSTRAINT PK_LOTE PRIMARY KEY (ID)
);
)");

// The three lots, addressed by the single quoted name "ORBEX_PCP.LOTE" and with no closing
// semicolon. SetUp runs this alone, and check appends it after a DELETE that ends with its own
// semicolon to reload the table.
const QString kLots = QStringLiteral(R"(INSERT INTO "ORBEX_PCP.LOTE" (ID, NOME, PESO) VALUES
  (1, 'Alcatra', 10.5), (2, 'Picanha', 2.25), (3, 'Maminha', 7))");

// error, when set, is compared with the whole message of the OraError the block throws; when null,
// the block must run without error. query runs either way, so the table is also checked after a
// failed block.
struct BlockCase {
    const char *what;
    const char *block;
    const char *query; // what is read back afterwards
    Rows expected; // the query's rows
    const char *error = nullptr; // the error in full, when one is expected
};

class Blocks : public ::testing::Test {
protected:
    // Runs before each test on that test's fresh database, so every test starts from the three
    // lots with IDs 1 to 3.
    void SetUp() override { m_database.runAsOwner(kLots); }

    // Each session comes back with ORBEX_USER already set, before any block runs on it.
    std::unique_ptr<Session> connect() const
    {
        auto session = Session::connect(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
        session->execute(QStringLiteral("SET ROLE ORBEX_USER IDENTIFIED BY \"%1\"").arg(TestDatabase::kRolePassword));
        return session;
    }

    // Each cell is kept as its Value rather than text, so expected rows must match the alternative
    // too. ID 1 is std::int64_t, a PESO of 10.5 is a double, and a NULL NOME is an empty Value.
    static Rows rows(Session &session, const QString &query)
    {
        std::unique_ptr<oradb::Cursor> cursor = session.execute(query);
        Rows result;
        while (cursor->next()) {
            std::vector<Value> row;
            for (int column = 0; column < int(cursor->columns().size()); ++column)
                row.push_back(cursor->value(column));
            result.push_back(std::move(row));
        }
        return result;
    }

    // Each case on the fixture as it was.
    void check(const std::vector<BlockCase> &cases, const oradb::Binds &binds = {})
    {
        // Every case gets a new session, so variables and session state never carry over from one
        // case to the next.
        for (const BlockCase &c : cases) {
            SCOPED_TRACE(c.what);
            auto session = connect();
            try {
                session->execute(QString::fromUtf8(c.block), binds);
                // EXPECT_EQ on a const char* compares the pointer itself, which is enough to tell
                // null from set.
                EXPECT_EQ(c.error, nullptr) << "no error for: " << c.block;
            } catch (const oradb::OraError &error) {
                // When no error is expected, comparing against an empty string fails and prints
                // the message that arrived instead.
                EXPECT_STREQ(error.what(), c.error ? c.error : "") << c.block;
            }
            // Read through the same session before the reset, so it shows what the block left
            // behind: its changes on success, or kUnchanged when the block's error undid them.
            EXPECT_EQ(rows(*session, QString::fromUtf8(c.query)), c.expected) << c.block;
            // Deleting and reinserting as owner restores the three lots for the next case,
            // whatever the block did.
            m_database.runAsOwner(QStringLiteral(R"(DELETE FROM "ORBEX_PCP.LOTE";)") + kLots);
        }
    }

    TestDatabase m_database { kSchema };
};

// A single column ordered by ID, so results line up with names() lists given in lot order.
constexpr const char *kNames = "SELECT NOME FROM ORBEX_PCP.LOTE ORDER BY ID";

// Each name becomes a one-column row holding a QString Value, the same shape rows() produces for
// kNames.
Rows names(std::initializer_list<const char *> list)
{
    Rows result;
    for (const char *name : list)
        result.push_back({ Value(QString::fromUtf8(name)) });
    return result;
}

// A std::string version of the same helper, because BlockCase holds its text as const char*.
std::string repeated(const std::string &text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The fixture's names, as a block that fails leaves them.
const Rows kUnchanged = names({ "Alcatra", "Picanha", "Maminha" });

// PL/SQL Language Reference, "Block", "Assignment Statement", "IF
// Statement", "FOR LOOP Statement", "WHILE LOOP Statement", "Basic LOOP
// Statement" and "EXIT Statement".
TEST_F(Blocks, RunDeclarationsAndControlStatements)
{
    // The FOR case appends 1, 2, 3 and then 3, 2, 1 to a NULL total, which concatenates as empty,
    // giving 123321; 5..1 never runs. The WHILE loop stops at i = 3 and the LOOP adds two more,
    // leaving 5. WHERE id = id compares the column with itself, so all three rows change and
    // SQL%ROWCOUNT is 3, but VALUES (id, n) takes the variable, 99. The bind lote = 2, passed to
    // every block in this call, reads PESO 2.25 into NUMBER(6,1), which holds 2.3.
    check(
        {
            { "a variable's default, assignment and NULL;",
                "DECLARE\n  v_nome VARCHAR2(30) := 'Fraldinha';\n  v_id NUMBER;\nBEGIN\n  NULL;\n  v_id := 4;\n"
                "  INSERT INTO orbex_pcp.lote (id, nome) VALUES (v_id, v_nome);\nEND;",
                "SELECT ID, NOME FROM ORBEX_PCP.LOTE WHERE ID = 4",
                { { std::int64_t { 4 }, QStringLiteral("Fraldinha") } } },
            { "IF, ELSIF and ELSE; a NULL condition is not true",
                "DECLARE n NUMBER; BEGIN\n"
                "  IF n > 0 THEN n := 1; ELSIF n IS NULL THEN n := 2; ELSE n := 3; END IF;\n"
                "  IF n = 2 THEN UPDATE orbex_pcp.lote SET nome = 'dois' WHERE id = n; END IF;\nEND;",
                kNames, names({ "Alcatra", "dois", "Maminha" }) },
            { "FOR counts up, or down with REVERSE, between bounds read once",
                "DECLARE total VARCHAR2(20); BEGIN\n"
                "  FOR i IN 1..3 LOOP total := total || i; END LOOP;\n"
                "  FOR i IN REVERSE 1..3 LOOP total := total || i; END LOOP;\n"
                "  FOR i IN 5..1 LOOP total := 'never'; END LOOP;\n"
                "  UPDATE orbex_pcp.lote SET nome = total WHERE id = 1;\nEND;",
                kNames, names({ "123321", "Picanha", "Maminha" }) },
            { "WHILE and LOOP ... EXIT WHEN; BOOLEAN variables",
                "DECLARE i INTEGER := 0; done BOOLEAN := FALSE; BEGIN\n"
                "  WHILE NOT done LOOP i := i + 1; done := i >= 3; END LOOP;\n"
                "  LOOP i := i + 1; EXIT WHEN i = 5; END LOOP;\n"
                "  UPDATE orbex_pcp.lote SET nome = TO_CHAR(i) WHERE id = 1;\nEND;",
                kNames, names({ "5", "Picanha", "Maminha" }) },
            { "a column keeps its name against a variable's; SQL%ROWCOUNT counts the last statement's rows",
                "DECLARE id NUMBER := 99; n NUMBER; BEGIN\n"
                "  UPDATE orbex_pcp.lote SET nome = UPPER(nome) WHERE id = id;\n  n := SQL%ROWCOUNT;\n"
                "  INSERT INTO orbex_pcp.lote (id, peso) VALUES (id, n);\nEND;",
                "SELECT ID, NOME, PESO FROM ORBEX_PCP.LOTE WHERE ID IN (1, 99) ORDER BY ID",
                { { std::int64_t { 1 }, QStringLiteral("ALCATRA"), 10.5 },
                    { std::int64_t { 99 }, Value(), std::int64_t { 3 } } } },
            { "SELECT INTO and the caller's binds",
                "DECLARE v_peso NUMBER(6,1); v_nome VARCHAR2(30); BEGIN\n"
                "  SELECT peso, nome INTO v_peso, v_nome FROM orbex_pcp.lote WHERE id = :lote;\n"
                "  UPDATE orbex_pcp.lote SET nome = v_nome || ' ' || v_peso WHERE id = 3;\nEND;",
                kNames, names({ "Alcatra", "Picanha", "Picanha 2.3" }) },
            { "a DATE variable is text in the session's format",
                "DECLARE d DATE := DATE '2026-03-15'; BEGIN\n"
                "  UPDATE orbex_pcp.lote SET nome = d WHERE id = 1;\n  d := '01/04/2026';\n"
                "  UPDATE orbex_pcp.lote SET nome = TO_CHAR(d, 'YYYY-MM-DD') WHERE id = 2;\nEND;",
                kNames, names({ "15/03/2026", "2026-04-01", "Maminha" }) },
        },
        { { QStringLiteral("lote"), std::int64_t { 2 } } });
}

// PL/SQL Language Reference, "Exception Handler", "Predefined Exceptions",
// "RAISE Statement" and "RAISE_APPLICATION_ERROR Procedure"; SQL Language
// Reference, "SELECT INTO" (NO_DATA_FOUND, TOO_MANY_ROWS).
TEST_F(Blocks, RaiseAndHandleExceptions)
{
    // Every unhandled case expects kUnchanged, even though those blocks delete or insert first;
    // this includes the INSERT made inside the ZERO_DIVIDE handler before RAISE. SQLCODE is 100
    // for NO_DATA_FOUND. The user errors shown use -20001 and -20999, while -1 is refused.
    // 3000000000 is past 2147483647. NUMBER(3,1) holds at most 99.9, so 100 needs one digit too
    // many, and VARCHAR2(3) cannot hold the seven characters of Alcatra.
    check({
        { "NO_DATA_FOUND is handled and the block goes on from its handler",
            "DECLARE v VARCHAR2(30); BEGIN\n"
            "  UPDATE orbex_pcp.lote SET nome = 'antes' WHERE id = 1;\n"
            "  SELECT nome INTO v FROM orbex_pcp.lote WHERE id = 42;\n"
            "EXCEPTION WHEN NO_DATA_FOUND THEN\n"
            "  UPDATE orbex_pcp.lote SET nome = SQLCODE || ' ' || SQLERRM WHERE id = 2;\nEND;",
            kNames, names({ "antes", "100 ORA-01403: no data found", "Maminha" }) },
        { "TOO_MANY_ROWS, in a nested block that lets its enclosing one go on",
            "DECLARE v NUMBER; BEGIN\n"
            "  BEGIN SELECT id INTO v FROM orbex_pcp.lote; EXCEPTION WHEN TOO_MANY_ROWS THEN v := -1; END;\n"
            "  UPDATE orbex_pcp.lote SET nome = v WHERE id = 1;\nEND;",
            kNames, names({ "-1", "Picanha", "Maminha" }) },
        { "OTHERS takes a user error",
            "BEGIN RAISE_APPLICATION_ERROR(-20001, 'lote bloqueado');\n"
            "EXCEPTION WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN NULL;\n"
            "  WHEN OTHERS THEN UPDATE orbex_pcp.lote SET nome = SQLERRM WHERE id = 1; END;",
            kNames, names({ "ORA-20001: lote bloqueado", "Picanha", "Maminha" }) },
        { "an unhandled user error reaches the caller and undoes the block's changes",
            "BEGIN\n  DELETE orbex_pcp.lote;\n  RAISE_APPLICATION_ERROR(-20999, 'Lote ' || 7 || ' sem peso');\nEND;",
            kNames, kUnchanged, "ORA-20999: Lote 7 sem peso" },
        { "RAISE; gives the handled error to the caller",
            "BEGIN DELETE orbex_pcp.lote WHERE id = 1; RAISE ZERO_DIVIDE;\n"
            "EXCEPTION WHEN ZERO_DIVIDE THEN INSERT INTO orbex_pcp.lote (id) VALUES (9); RAISE; END;",
            kNames, kUnchanged, "ORA-01476: divisor is equal to zero" },
        { "an error of SQL is an exception like the others",
            "BEGIN INSERT INTO orbex_pcp.lote (id) VALUES (1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN\n"
            "  UPDATE orbex_pcp.lote SET nome = 'repetido' WHERE id = 1; END;",
            kNames, names({ "repetido", "Picanha", "Maminha" }) },
        { "a number outside the user errors' range", "BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;", kNames, kUnchanged,
            "ORA-21000: error number argument to raise_application_error of -1 is out of range" },
        { "NO_DATA_FOUND unhandled", "DECLARE v NUMBER; BEGIN SELECT id INTO v FROM orbex_pcp.lote WHERE id = 0; END;",
            kNames, kUnchanged, "ORA-01403: no data found" },
        { "a value too long for its variable", "DECLARE v VARCHAR2(3); BEGIN v := 'Alcatra'; END;", kNames, kUnchanged,
            "ORA-06502: PL/SQL: numeric or value error: character string buffer too small" },
        { "a loop's bound past a PLS_INTEGER", "BEGIN FOR i IN 1..3000000000 LOOP NULL; END LOOP; END;", kNames,
            kUnchanged, "ORA-01426: numeric overflow" },
        { "a NUMBER too large for its precision", "DECLARE v NUMBER(3,1); BEGIN v := 100; END;", kNames, kUnchanged,
            "ORA-06502: PL/SQL: numeric or value error: number precision too large" },
    });
}

// PL/SQL Language Reference, "Block" and "PL/SQL Error Handling": what the
// compiler refuses before anything runs, with its line and column; and the
// constructs this engine does not implement, refused by name.
TEST_F(Blocks, RefuseWhatPlsqlDoesNotCompile)
{
    // Columns count from 1 and point at the offending token. In the constant case, "DECLARE c
    // CONSTANT NUMBER := 1; BEGIN " takes 38 characters, so c is at 39. The missing END IF is
    // reported at the semicolon after END, column 30. The cursor FOR loop is reported at its
    // opening parenthesis, column 16, and the user-defined exception at the word EXCEPTION, column
    // 11.
    check({
        { "an undeclared variable", "BEGIN\n  x := 1;\nEND;", kNames, kUnchanged,
            "ORA-06550: line 2, column 3:\nPLS-00201: identifier 'X' must be declared" },
        { "a constant assigned", "DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 39:\nPLS-00363: expression 'C' cannot be used as an assignment target" },
        { "EXIT outside a loop", "BEGIN EXIT; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 7:\nPLS-00376: illegal EXIT/CONTINUE statement; it must appear inside a loop" },
        { "RAISE; outside a handler", "BEGIN RAISE; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 7:\nPLS-00367: a RAISE statement with no exception name must be inside an "
            "exception handler" },
        { "SELECT without INTO", "BEGIN SELECT id FROM orbex_pcp.lote; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 7:\nPLS-00428: an INTO clause is expected in this SELECT statement" },
        { "a missing END IF", "BEGIN IF 1 = 1 THEN NULL; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 30:\nPLS-00103: Encountered the symbol \";\"" },
        { "an unknown procedure", "BEGIN ORBEX.NAO_EXISTE(:x); END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'ORBEX.NAO_EXISTE' must be declared" },
        { "a procedure without its argument", "BEGIN\n  ORBEX.PKG_ORBEX.SET_EMPRESA;\nEND;", kNames, kUnchanged,
            "ORA-06550: line 2, column 3:\nPLS-00306: wrong number or types of arguments in call to 'SET_EMPRESA'" },
        { "a function called as a procedure", "BEGIN ORBEX.PKG_ORBEX.GET_EMPRESA; END;", kNames, kUnchanged,
            "ORA-06550: line 1, column 7:\nPLS-00221: 'GET_EMPRESA' is not a procedure or is undefined" },
        { "a cursor", "DECLARE CURSOR c IS SELECT id FROM orbex_pcp.lote; BEGIN NULL; END;", kNames, kUnchanged,
            "ORA-03001: unimplemented feature: cursor declaration at line 1, column 9" },
        { "%TYPE", "DECLARE v orbex_pcp.lote.nome%TYPE; BEGIN NULL; END;", kNames, kUnchanged,
            "ORA-03001: unimplemented feature: %TYPE at line 1, column 31" },
        { "dynamic SQL", "BEGIN EXECUTE IMMEDIATE 'DELETE orbex_pcp.lote'; END;", kNames, kUnchanged,
            "ORA-03001: unimplemented feature: EXECUTE IMMEDIATE at line 1, column 7" },
        { "DBMS_OUTPUT", "BEGIN DBMS_OUTPUT.PUT_LINE('x'); END;", kNames, kUnchanged,
            "ORA-03001: unimplemented feature: DBMS_OUTPUT at line 1, column 7" },
        { "a cursor FOR loop", "BEGIN FOR r IN (SELECT id FROM orbex_pcp.lote) LOOP NULL; END LOOP; END;", kNames,
            kUnchanged, "ORA-03001: unimplemented feature: cursor FOR loop at line 1, column 16" },
        { "a user-defined exception", "DECLARE e EXCEPTION; BEGIN NULL; END;", kNames, kUnchanged,
            "ORA-03001: unimplemented feature: user-defined exception at line 1, column 11" },
    });
}

// Statements nest no deeper than expressions do: the interpreter walks them by recursion.
TEST_F(Blocks, RefuseNestingPastTheLimit)
{
    // 300 levels of IF, past the maximum of 255 that the expected message gives.
    const std::string nested
        = "BEGIN " + repeated("IF 1 = 1 THEN ", 300) + "NULL; " + repeated("END IF; ", 300) + "END;";
    // BlockCase keeps only the pointer, so nested must outlive check; it does, as a local of this
    // test.
    check({ { "300 nested IFs", nested.c_str(), kNames, kUnchanged,
        "ORA-03095: expression level is too deep, maximum 255" } });
}

// The host runs its session setup as blocks; the SQL shell reads blocks
// from scripts, ended by a line holding "/".
TEST_F(Blocks, RunFromTheHostAndFromAScript)
{
    // These statements run directly on one session rather than through check, so the company set
    // by each block is read back on that same session.
    auto session = connect();
    // GET_EMPRESA is selected as a function with no arguments, giving one row holding one whole
    // number.
    const QString company = QStringLiteral("SELECT ORBEX.PKG_ORBEX.GET_EMPRESA FROM DUAL");
    // The host-style call passes the company as a bind, after which GET_EMPRESA reads back 12.
    session->execute(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"),
        { { QStringLiteral("empresa"), std::int64_t { 12 } } });
    EXPECT_EQ(rows(*session, company), (Rows { { std::int64_t { 12 } } }));

    // The block's own semicolons stay inside it. The line holding / ends the block, and the SELECT
    // after it ends at its semicolon, giving two statements.
    const QStringList statements = oradb::ScriptReader::split(
        u"DECLARE\n  n NUMBER := 0;\nBEGIN\n  FOR i IN 1..3 LOOP\n    n := n + i;\n  END LOOP;\n"
        u"  ORBEX.PKG_ORBEX.SET_EMPRESA(n * 10);\nEND;\n/\nSELECT 1 FROM DUAL;\n");
    ASSERT_EQ(statements.size(), 2);
    // Only the block runs: n = 1 + 2 + 3 = 6, so SET_EMPRESA receives 60.
    session->execute(statements[0]);
    EXPECT_EQ(rows(*session, company), (Rows { { std::int64_t { 60 } } }));
}

} // namespace

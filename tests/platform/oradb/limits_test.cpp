// Statements past what the engine can hold: nesting, long chains, texts,
// numbers and dates out of range. Each gets Oracle's error or Oracle's
// answer, never a crash, an internal error or a silent wrong value.
#include "platform/oradb/oraerror.h"
#include "platform/oradb/session.h"
#include "platform/oradb/sqlite.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

namespace {

using oradb::Value;

// Plain concatenation, so a count of zero or less gives an empty string.
QString repeated(const QString &text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// `open` n times, then `core`, then `close` n times.
QString nested(const QString &open, const QString &core, const QString &close, int times)
{
    // For example, nested("NVL(", "1", ", 2)", 2) gives NVL(NVL(1, 2), 2).
    return repeated(open, times) + core + repeated(close, times);
}

// Unlike an empty cell, a NULL shows as the word NULL, which lets the SUBSTR case expect NULL|abc.
// A double prints with up to 15 significant digits, so 1.5 prints as 1.5, and any alternative not
// handled here prints as ?.
QString shown(const Value &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return QStringLiteral("NULL");
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    if (const auto *number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 15);
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return QStringLiteral("?");
}

// code and answer exclude each other. A nonzero code means the statement must throw OraError with
// that code; zero means it must return a first row equal to answer.
struct LimitCase {
    const char *what;
    QString statement;
    int code; // the ORA code expected, 0 for an answer
    QString answer = {}; // the first row, its columns joined by '|'
    oradb::Binds binds = {};
};

class Limits : public ::testing::Test {
protected:
    // What the statement gives: its ORA code, or its first row.
    void check(const LimitCase &c)
    {
        // Any OraError lands in the catch and is judged by its code alone, so a case that expects
        // an answer fails there too, because its expected code of zero never matches.
        try {
            std::unique_ptr<oradb::Cursor> cursor = m_session->execute(c.statement, c.binds);
            // ASSERT_TRUE inside a helper returns only from check, so a statement that yields no
            // row fails its own case and the loop moves on to the next.
            ASSERT_TRUE(cursor && cursor->next()) << c.what;
            QStringList columns;
            for (int column = 0; column < int(cursor->columns().size()); ++column)
                columns << shown(cursor->value(column));
            // When an error was expected, this prints the answer the engine gave instead.
            EXPECT_EQ(c.code, 0) << c.what << ": answered " << columns.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(columns.join(QLatin1Char('|')), c.answer) << c.what;
        } catch (const oradb::OraError &error) {
            EXPECT_EQ(error.code(), c.code) << c.what << ": " << error.what();
        }
    }

    // There is no schema, since every statement reads only DUAL. m_database is declared before
    // m_session, so it is built first and its path exists when the session connects.
    TestDatabase m_database { QString() };
    std::unique_ptr<oradb::Session> m_session
        = oradb::Session::connect(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
};

// 10,000 levels, far past the maximum of 255 named in the ORA-03095 message that plsql_test
// expects.
constexpr int kDeep = 10000;
constexpr int kLong = 250; // within the nesting limit, past what SQLite's parser takes as nested parentheses

TEST_F(Limits, StatementsPastTheLimitsGetOraclesErrorOrAnswer)
{
    const QString fiveThousandDigits = repeated(QStringLiteral("9"), 5000);
    // The within-limit cases land on exactly 250 terms: 1 plus 249 "+1" sums to 250, and the OR
    // chain has 1 + 248 + 1 terms with only the last one true. The UNION ALL of 1 + 499 branches
    // counts 500. RPAD('x', 3000, 'é') is 3000 characters but 5999 bytes if 'é' takes two bytes in
    // UTF-8. REPLACE and || both reach 6000 characters. 2000-01-01 plus 2,900,000 days is
    // 9939-12-07, so adding 2,930,000 goes past 9999.
    const LimitCase cases[] = {
        // Nesting and chains as deep as they are long.
        { "nested parentheses", "SELECT " + nested("(", "1", ")", kDeep) + " FROM DUAL", 3095 },
        { "a sum", "SELECT 1" + repeated("+1", kDeep) + " FROM DUAL", 3095 },
        { "ANDs", "SELECT 1 FROM DUAL WHERE 1 = 1" + repeated(" AND 1 = 1", kDeep), 3095 },
        { "ORs", "SELECT 1 FROM DUAL WHERE 1 = 1" + repeated(" OR 1 = 1", kDeep), 3095 },
        { "a concatenation", "SELECT 'a'" + repeated(" || 'a'", kDeep) + " FROM DUAL", 3095 },
        { "NOTs", "SELECT 1 FROM DUAL WHERE " + repeated("NOT ", kDeep) + "1 = 1", 3095 },
        { "minus signs", "SELECT " + repeated("- ", kDeep) + "1 FROM DUAL", 3095 },
        { "nested NVLs", "SELECT " + nested("NVL(", "1", ", 2)", kDeep) + " FROM DUAL", 3095 },
        { "nested CASEs", "SELECT " + nested("CASE WHEN 1 = 1 THEN ", "1", " END", kDeep) + " FROM DUAL", 3095 },
        { "nested scalar subqueries", "SELECT " + nested("(SELECT ", "1", " FROM DUAL)", kDeep) + " FROM DUAL", 3095 },
        { "nested derived tables", "SELECT * FROM " + nested("(SELECT * FROM ", "DUAL", ")", kDeep), 3095 },
        { "nested parenthesized queries", nested("(", "SELECT 1 FROM DUAL", ")", kDeep), 3095 },
        { "parentheses within the limit", "SELECT " + nested("(", "1", ")", kLong) + " FROM DUAL", 0, "1" },
        { "a sum within the limit", "SELECT 1" + repeated("+1", kLong - 1) + " FROM DUAL", 0, "250" },
        { "ANDs within the limit",
            "SELECT CASE WHEN 1 = 1" + repeated(" AND 1 = 1", kLong - 1) + " THEN 'y' END FROM DUAL", 0, "y" },
        { "ORs within the limit",
            "SELECT CASE WHEN 1 = 0" + repeated(" OR 1 = 0", kLong - 2) + " OR 1 = 1 THEN 'y' END FROM DUAL", 0, "y" },
        { "a concatenation within the limit", "SELECT LENGTH('a'" + repeated(" || 'a'", kLong - 1) + ") FROM DUAL", 0,
            "250" },
        { "a UNION ALL of 10,000 queries", "SELECT 1 FROM DUAL" + repeated(" UNION ALL SELECT 1 FROM DUAL", kDeep),
            3001 },
        { "a UNION ALL of 500 queries",
            "SELECT COUNT(*) FROM (SELECT 1 FROM DUAL" + repeated(" UNION ALL SELECT 1 FROM DUAL", 499) + ")", 0,
            "500" },
        // Texts past 4,000 bytes, refused before they are built.
        { "LPAD to two billion", "SELECT LENGTH(LPAD('x', 2000000000, 'y')) FROM DUAL", 1489 },
        { "LPAD to 1e300", "SELECT LPAD('x', 1e300) FROM DUAL", 1489 },
        { "RPAD to 4,000 bytes", "SELECT LENGTH(RPAD('x', 4000, 'y')) FROM DUAL", 0, "4000" },
        { "RPAD past 4,000 bytes in fewer characters", "SELECT RPAD('x', 3000, 'é') FROM DUAL", 1489 },
        { "REPLACE growing past 4,000", "SELECT REPLACE(RPAD('x', 3000, 'x'), 'x', 'yy') FROM DUAL", 1489 },
        { "|| past 4,000", "SELECT RPAD('x', 3000, 'x') || RPAD('x', 3000, 'x') FROM DUAL", 1489 },
        // Numbers past a double's range.
        { "1e400", "SELECT 1e400 FROM DUAL", 1426 },
        { "-1e400", "SELECT -1e400 FROM DUAL", 1426 },
        { "a literal of 5,000 digits", "SELECT " + fiveThousandDigits + " FROM DUAL", 1426 },
        { "TO_NUMBER of 5,000 digits", "SELECT TO_NUMBER(:digits) FROM DUAL", 1426, {},
            { { QStringLiteral("digits"), fiveThousandDigits } } },
        { "a product SQLite computes", "SELECT 1e300 * 1e300 FROM DUAL", 1426 },
        { "a quotient", "SELECT 1e300 / 1e-300 FROM DUAL", 1426 },
        { "ROUND and TRUNC to 2^31 - 1 places", "SELECT ROUND(1.5, 2147483647), TRUNC(1.5, 2147483647) FROM DUAL", 0,
            "1.5|1.5" },
        { "places past any integer", "SELECT TRUNC(1.5, 1e100), ROUND(15, -1e100) FROM DUAL", 0, "1.5|0" },
        { "positions past any integer", "SELECT SUBSTR('abc', -1e300), SUBSTR('abc', 1, 1e300) FROM DUAL", 0,
            "NULL|abc" },
        // Dates past the years 1 to 9999.
        { "SYSDATE + 1e18", "SELECT SYSDATE + 1e18 FROM DUAL", 1841 },
        { "SYSDATE - 1e18", "SELECT SYSDATE - 1e18 FROM DUAL", 1841 },
        { "a date past 9999", "SELECT TO_DATE('01/01/2000', 'DD/MM/YYYY') + 2930000 FROM DUAL", 1841 },
        { "a date rounded past 9999", "SELECT ROUND(TO_DATE('31/12/9999', 'DD/MM/YYYY'), 'YYYY') FROM DUAL", 1841 },
        { "a date within 9999", "SELECT TO_CHAR(TO_DATE('01/01/2000', 'DD/MM/YYYY') + 2900000, 'YYYY-MM-DD') FROM DUAL",
            0, "9939-12-07" },
        // A NUL would cut the statement short in SQLite.
        { "a NUL in a literal", QStringLiteral("SELECT 'a") + QChar(0) + QStringLiteral("b' FROM DUAL"), 911 },
    };
    // All cases share one session and run in order; every statement is a SELECT, so none of them
    // changes data.
    for (const LimitCase &c : cases)
        check(c);
}

// Columns count characters from 1 on each line. SELECT 'a takes 9 characters, so the NUL is at
// column 10. On the second line, FROM DUAL -- takes 13, putting its NUL at 14. The @ follows the 7
// characters of "SELECT ".
TEST_F(Limits, AnInvalidCharacterIsNamedWithItsPosition)
{
    const struct {
        QString statement;
        const char *message;
    } cases[] = {
        { QStringLiteral("SELECT 'a") + QChar(0) + QStringLiteral("b' FROM DUAL"),
            "ORA-00911: invalid character U+0000 at line 1, column 10" },
        { QStringLiteral("SELECT 1\nFROM DUAL -- ") + QChar(0),
            "ORA-00911: invalid character U+0000 at line 2, column 14" },
        { QStringLiteral("SELECT @ FROM DUAL"), "ORA-00911: invalid character \"@\" at line 1, column 8" },
    };
    for (const auto &c : cases) {
        try {
            m_session->execute(c.statement);
            // Reached only when execute returns normally, meaning the character was accepted.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const oradb::OraError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// What SQLite itself refuses as too large, should a translated statement
// reach it, comes out as Oracle's nearest error, not as an internal one.
TEST(SqliteRefusals, GetOraclesNearestError)
{
    // The SQL goes straight to SqliteStatement on a bare in-memory database, with no oradb session
    // in between.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const oradb::SqliteHandle db(raw);
    const struct {
        const char *what;
        QString sql;
        int code;
    } cases[] = {
        { "an expression deeper than 1,000", "SELECT 1" + repeated("+1", 1000), 3095 },
        { "a call of 1,001 arguments", "SELECT coalesce(1" + repeated(", 1", 1000) + ")", 939 },
        { "an integer past 64 bits", QStringLiteral("SELECT abs(-9223372036854775807 - 1)"), 1426 },
    };
    for (const auto &c : cases) {
        try {
            // The statement must throw OraError carrying the mapped code; returning normally
            // counts as a failure of its own.
            oradb::SqliteStatement(db.get(), c.sql).run();
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const oradb::OraError &error) {
            EXPECT_EQ(error.code(), c.code) << c.what << ": " << error.what();
        }
    }
}

} // namespace

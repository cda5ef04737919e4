/*
 * Checks how the script reader cuts SQL text into statements. A semicolon at a line end closes a
 * plain statement, but a semicolon inside quotes or a comment does not. Block and stored-unit text
 * runs until a lone slash, and a trailing unterminated statement still counts. The line-by-line
 * interface is also driven: addLine reports completion, isPending tells whether text is buffered,
 * finish completes only pending text and takeStatement hands out the result.
 */
#include "platform/oradb/scriptreader.h"

#include <gtest/gtest.h>

namespace {

// One table row: a label printed on failure, the script text, and the statements split must return
// in order, without their terminators or the skipped lines.
struct Case {
    const char *name;
    const char *script;
    QStringList statements;
};

const Case kCases[] = {
    { "one statement per semicolon at a line end", "SELECT 1 FROM DUAL;\nSELECT 2\n  FROM DUAL;\n",
        { "SELECT 1 FROM DUAL", "SELECT 2\n  FROM DUAL" } },
    { "semicolons inside quotes or comments do not end", "SELECT 'a;' FROM DUAL -- fim;\n WHERE 1 = 1;",
        { "SELECT 'a;' FROM DUAL -- fim;\n WHERE 1 = 1" } },
    { "blank and comment lines between statements are skipped", "\n-- tabelas\n\nSELECT 1 FROM DUAL;\n\n",
        { "SELECT 1 FROM DUAL" } },
    { "a block keeps its semicolons and ends with a slash",
        "BEGIN ORBEX.SET_NLS_PARAMETERS; END;\n/\nSELECT 1 FROM DUAL;",
        { "BEGIN ORBEX.SET_NLS_PARAMETERS; END;", "SELECT 1 FROM DUAL" } },
    { "a lower-case block", "begin\n  x;\nend;\n/", { "begin\n  x;\nend;" } },
    { "a stored unit's definition is a block",
        "CREATE OR REPLACE PACKAGE BODY ORBEX.PKG_ORBEX AS\n  G NUMBER := 0;\nEND;\n/\nCREATE FUNCTION F RETURN NUMBER "
        "IS "
        "BEGIN RETURN 1; END;\n/\nCREATE TABLE T (N NUMBER);",
        { "CREATE OR REPLACE PACKAGE BODY ORBEX.PKG_ORBEX AS\n  G NUMBER := 0;\nEND;",
            "CREATE FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;", "CREATE TABLE T (N NUMBER)" } },
    { "an unterminated last statement still counts", "SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL",
        { "SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL" } },
    { "so does a last block without its slash", "BEGIN\n  x;\nEND;", { "BEGIN\n  x;\nEND;" } },
};

TEST(ScriptReader, CutsScriptsAsSqlPlusDoes)
{
    for (const Case &c : kCases)
        EXPECT_EQ(oradb::ScriptReader::split(QString::fromLatin1(c.script)), c.statements) << c.name;
}

TEST(ScriptReader, TellsWhenAStatementIsPending)
{
    oradb::ScriptReader reader;
    EXPECT_FALSE(reader.addLine(u"SELECT *"));
    EXPECT_TRUE(reader.isPending());
    // The semicolon ends the statement even with spaces after it. Lines are joined by a newline,
    // and the text before the semicolon, including its space, is kept.
    EXPECT_TRUE(reader.addLine(u"  FROM DUAL ;  "));
    EXPECT_FALSE(reader.isPending());
    EXPECT_EQ(reader.takeStatement(), QStringLiteral("SELECT *\n  FROM DUAL "));
}

TEST(ScriptReader, FinishingCompletesOnlyAPendingStatement)
{
    oradb::ScriptReader reader;
    // Nothing is buffered here, as also right after a statement was taken, so finish has nothing
    // to complete.
    EXPECT_FALSE(reader.finish());
    EXPECT_TRUE(reader.addLine(u"SELECT 1 FROM DUAL;"));
    reader.takeStatement();
    EXPECT_FALSE(reader.finish());
    // Without a semicolon the line leaves the statement pending, and only then does finish
    // complete it.
    EXPECT_FALSE(reader.addLine(u"SELECT 2"));
    EXPECT_TRUE(reader.finish());
    EXPECT_FALSE(reader.isPending());
    EXPECT_EQ(reader.takeStatement(), QStringLiteral("SELECT 2"));
}

} // namespace

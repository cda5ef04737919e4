/*
 * Holds one table of the words the parser and resolver read for what they say, each row tying a
 * word to one place, to whether it is reserved, and, where the construct it starts is not
 * implemented, to the name the error gives that construct. A multi-hash index built on first use
 * maps each word to all of its rows, since words such as CHAR, CHECK, FOR or TIMESTAMP have a row
 * at several places. isReservedWord asks whether any row of a word is reserved, findKeyword picks
 * a word's row at one place, and refuseUnsupported uses findKeyword to throw ORA-03001 through
 * throwUnsupported. Lookups compare exact strings, so callers pass words in upper case, as the
 * lexer gives unquoted words.
 */
#include "platform/oradb/dialect/keywords.h"

#include "platform/oradb/dialect/errors.h"

#include <QMultiHash>

#include <algorithm>

namespace oradb::dialect {
namespace {

// Every word read for what it says rather than as a name: whether it is
// reserved, and where it starts a construct this dialect does not implement,
// the name that construct goes by in the error. A word read in two places has
// a row for each.
// clang-format off
constexpr Keyword kKeywords[] = {
    // word            reserved   place                        unsupported construct
    // Reserved words of the grammar.
    { "AND",           true,      WordPlace::Anywhere,         nullptr },
    { "AS",            true,      WordPlace::Anywhere,         nullptr },
    { "ASC",           true,      WordPlace::Anywhere,         nullptr },
    { "BETWEEN",       true,      WordPlace::Anywhere,         nullptr },
    { "BY",            true,      WordPlace::Anywhere,         nullptr },
    { "CASE",          true,      WordPlace::Anywhere,         nullptr },
    { "CREATE",        true,      WordPlace::Anywhere,         nullptr },
    { "CROSS",         true,      WordPlace::Anywhere,         nullptr },
    { "DELETE",        true,      WordPlace::Anywhere,         nullptr },
    { "DESC",          true,      WordPlace::Anywhere,         nullptr },
    { "DISTINCT",      true,      WordPlace::Anywhere,         nullptr },
    { "ELSE",          true,      WordPlace::Anywhere,         nullptr },
    { "END",           true,      WordPlace::Anywhere,         nullptr },
    { "EXISTS",        true,      WordPlace::Anywhere,         nullptr },
    { "FETCH",         true,      WordPlace::Anywhere,         nullptr },
    { "FROM",          true,      WordPlace::Anywhere,         nullptr },
    { "FULL",          true,      WordPlace::Anywhere,         nullptr },
    { "GROUP",         true,      WordPlace::Anywhere,         nullptr },
    { "HAVING",        true,      WordPlace::Anywhere,         nullptr },
    { "IN",            true,      WordPlace::Anywhere,         nullptr },
    { "INNER",         true,      WordPlace::Anywhere,         nullptr },
    { "INSERT",        true,      WordPlace::Anywhere,         nullptr },
    { "INTERSECT",     true,      WordPlace::Anywhere,         nullptr },
    { "INTO",          true,      WordPlace::Anywhere,         nullptr },
    { "IS",            true,      WordPlace::Anywhere,         nullptr },
    { "JOIN",          true,      WordPlace::Anywhere,         nullptr },
    { "LEFT",          true,      WordPlace::Anywhere,         nullptr },
    { "LIKE",          true,      WordPlace::Anywhere,         nullptr },
    { "MINUS",         true,      WordPlace::Anywhere,         nullptr },
    { "NATURAL",       true,      WordPlace::Anywhere,         nullptr },
    { "NOT",           true,      WordPlace::Anywhere,         nullptr },
    { "NULL",          true,      WordPlace::Anywhere,         nullptr },
    { "OFFSET",        true,      WordPlace::Anywhere,         nullptr },
    { "ON",            true,      WordPlace::Anywhere,         nullptr },
    { "ORDER",         true,      WordPlace::Anywhere,         nullptr },
    { "OUTER",         true,      WordPlace::Anywhere,         nullptr },
    { "PRIOR",         true,      WordPlace::Anywhere,         nullptr },
    { "RIGHT",         true,      WordPlace::Anywhere,         nullptr },
    { "SELECT",        true,      WordPlace::Anywhere,         nullptr },
    { "SET",           true,      WordPlace::Anywhere,         nullptr },
    { "THEN",          true,      WordPlace::Anywhere,         nullptr },
    { "UNION",         true,      WordPlace::Anywhere,         nullptr },
    { "UNIQUE",        true,      WordPlace::Anywhere,         nullptr },
    { "UPDATE",        true,      WordPlace::Anywhere,         nullptr },
    { "USING",         true,      WordPlace::Anywhere,         nullptr },
    { "VALUES",        true,      WordPlace::Anywhere,         nullptr },
    { "WHEN",          true,      WordPlace::Anywhere,         nullptr },
    { "WHERE",         true,      WordPlace::Anywhere,         nullptr },
    { "WITH",          true,      WordPlace::Anywhere,         nullptr },
    // Statements this dialect does not implement.
    { "MERGE",         false,     WordPlace::Statement,        "MERGE" },
    { "ALTER",         false,     WordPlace::Statement,        "ALTER" },
    { "DROP",          false,     WordPlace::Statement,        "DROP" },
    { "TRUNCATE",      false,     WordPlace::Statement,        "TRUNCATE" },
    { "GRANT",         false,     WordPlace::Statement,        "GRANT" },
    { "COMMIT",        false,     WordPlace::Statement,        "COMMIT" },
    { "ROLLBACK",      false,     WordPlace::Statement,        "ROLLBACK" },
    // Clauses this dialect does not implement, where a clause may start.
    { "CONNECT",       true,      WordPlace::Clause,           nullptr },
    { "START",         true,      WordPlace::Clause,           nullptr },
    { "FOR",           true,      WordPlace::Clause,           "FOR UPDATE" },
    { "MODEL",         true,      WordPlace::Clause,           "MODEL" },
    { "PIVOT",         true,      WordPlace::Clause,           "PIVOT" },
    { "UNPIVOT",       true,      WordPlace::Clause,           "UNPIVOT" },
    { "RETURNING",     true,      WordPlace::Clause,           "RETURNING" },
    { "SAMPLE",        false,     WordPlace::Clause,           "SAMPLE" },
    { "PARTITION",     false,     WordPlace::Clause,           "PARTITION" },
    { "TABLESPACE",    false,     WordPlace::Clause,           "TABLESPACE" },
    { "STORAGE",       false,     WordPlace::Clause,           "STORAGE" },
    { "LOGGING",       false,     WordPlace::Clause,           "LOGGING" },
    { "NOLOGGING",     false,     WordPlace::Clause,           "NOLOGGING" },
    { "PCTFREE",       false,     WordPlace::Clause,           "PCTFREE" },
    // Conditions in place of LIKE.
    { "LIKEC",         false,     WordPlace::Condition,        "LIKEC" },
    { "LIKE2",         false,     WordPlace::Condition,        "LIKE2" },
    { "LIKE4",         false,     WordPlace::Condition,        "LIKE4" },
    { "REGEXP_LIKE",   false,     WordPlace::Condition,        "REGEXP_LIKE" },
    // ANY, SOME or ALL after a comparison operator.
    { "ANY",           true,      WordPlace::Quantifier,       nullptr },
    { "SOME",          false,     WordPlace::Quantifier,       nullptr },
    { "ALL",           true,      WordPlace::Quantifier,       nullptr },
    // Literals of types other than text, numbers and DATE.
    { "TIMESTAMP",     false,     WordPlace::Literal,          "TIMESTAMP literal" },
    { "INTERVAL",      false,     WordPlace::Literal,          "INTERVAL literal" },
    // Functions whose arguments have a syntax of their own.
    { "CAST",          false,     WordPlace::SpecialFunction,  nullptr },
    { "EXTRACT",       false,     WordPlace::SpecialFunction,  nullptr },
    { "TREAT",         false,     WordPlace::SpecialFunction,  "TREAT" },
    { "TRIM",          false,     WordPlace::SpecialFunction,  nullptr },
    // TRIM's sides.
    { "LEADING",       false,     WordPlace::TrimOption,       nullptr },
    { "TRAILING",      false,     WordPlace::TrimOption,       nullptr },
    { "BOTH",          false,     WordPlace::TrimOption,       nullptr },
    // EXTRACT's fields; of a DATE only the first three (the type rules say so).
    { "YEAR",          false,     WordPlace::DatetimeField,    nullptr },
    { "MONTH",         false,     WordPlace::DatetimeField,    nullptr },
    { "DAY",           false,     WordPlace::DatetimeField,    nullptr },
    { "HOUR",          false,     WordPlace::DatetimeField,    nullptr },
    { "MINUTE",        false,     WordPlace::DatetimeField,    nullptr },
    { "SECOND",        false,     WordPlace::DatetimeField,    nullptr },
    { "TIMEZONE_HOUR", false,     WordPlace::DatetimeField,    nullptr },
    { "TIMEZONE_MINUTE", false,   WordPlace::DatetimeField,    nullptr },
    { "TIMEZONE_REGION", false,   WordPlace::DatetimeField,    nullptr },
    { "TIMEZONE_ABBR", false,     WordPlace::DatetimeField,    nullptr },
    // Data types of columns.
    { "NUMBER",        false,     WordPlace::DataType,         nullptr },
    { "VARCHAR2",      false,     WordPlace::DataType,         nullptr },
    { "DATE",          false,     WordPlace::DataType,         nullptr },
    { "BLOB",          false,     WordPlace::DataType,         nullptr },
    { "CHAR",          false,     WordPlace::DataType,         "data type CHAR" },
    { "NCHAR",         false,     WordPlace::DataType,         "data type NCHAR" },
    { "NVARCHAR2",     false,     WordPlace::DataType,         "data type NVARCHAR2" },
    { "VARCHAR",       false,     WordPlace::DataType,         "data type VARCHAR" },
    { "CLOB",          false,     WordPlace::DataType,         "data type CLOB" },
    { "NCLOB",         false,     WordPlace::DataType,         "data type NCLOB" },
    { "LONG",          false,     WordPlace::DataType,         "data type LONG" },
    { "RAW",           false,     WordPlace::DataType,         "data type RAW" },
    { "TIMESTAMP",     false,     WordPlace::DataType,         "data type TIMESTAMP" },
    { "INTEGER",       false,     WordPlace::DataType,         "data type INTEGER" },
    { "INT",           false,     WordPlace::DataType,         "data type INT" },
    { "SMALLINT",      false,     WordPlace::DataType,         "data type SMALLINT" },
    { "FLOAT",         false,     WordPlace::DataType,         "data type FLOAT" },
    { "REAL",          false,     WordPlace::DataType,         "data type REAL" },
    { "DECIMAL",       false,     WordPlace::DataType,         "data type DECIMAL" },
    { "NUMERIC",       false,     WordPlace::DataType,         "data type NUMERIC" },
    { "BINARY_FLOAT",  false,     WordPlace::DataType,         "data type BINARY_FLOAT" },
    { "BINARY_DOUBLE", false,     WordPlace::DataType,         "data type BINARY_DOUBLE" },
    { "INTERVAL",      false,     WordPlace::DataType,         "data type INTERVAL" },
    { "ROWID",         false,     WordPlace::DataType,         "data type ROWID" },
    { "XMLTYPE",       false,     WordPlace::DataType,         "data type XMLTYPE" },
    // A VARCHAR2's length in bytes or characters.
    { "BYTE",          false,     WordPlace::LengthSemantics,  "length semantics BYTE" },
    { "CHAR",          false,     WordPlace::LengthSemantics,  "length semantics CHAR" },
    // Constraints among a column's options.
    { "CHECK",         true,      WordPlace::ColumnConstraint, "CHECK constraint" },
    { "REFERENCES",    false,     WordPlace::ColumnConstraint, "REFERENCES constraint" },
    // Constraints of a table after CONSTRAINT name.
    { "FOREIGN",       false,     WordPlace::TableConstraint,  "FOREIGN constraint" },
    { "CHECK",         true,      WordPlace::TableConstraint,  "CHECK constraint" },
    // CREATE options.
    { "OR",            true,      WordPlace::CreateOption,     "CREATE OR REPLACE" },
    { "FORCE",         false,     WordPlace::CreateOption,     "CREATE FORCE" },
    { "NOFORCE",       false,     WordPlace::CreateOption,     "CREATE NOFORCE" },
    // SET ROLE to other than one role.
    { "NONE",          false,     WordPlace::RoleOption,       "SET ROLE NONE" },
    { "ALL",           true,      WordPlace::RoleOption,       "SET ROLE ALL" },
    // Pseudocolumns, which the resolver meets as a name alone.
    { "ROWNUM",        false,     WordPlace::Pseudocolumn,     nullptr },
    { "LEVEL",         false,     WordPlace::Pseudocolumn,     nullptr },
    { "CONNECT_BY_ROOT", false,   WordPlace::Pseudocolumn,     "CONNECT_BY_ROOT" },
    { "CONNECT_BY_ISLEAF", false, WordPlace::Pseudocolumn,     "CONNECT_BY_ISLEAF" },
    { "CONNECT_BY_ISCYCLE", false, WordPlace::Pseudocolumn,    "CONNECT_BY_ISCYCLE" },
    { "SYSTIMESTAMP",  false,     WordPlace::Pseudocolumn,     "SYSTIMESTAMP" },
    // The types CAST converts to; CAST to another data type is refused by its name.
    { "NUMBER",        false,     WordPlace::CastType,         nullptr },
    { "INTEGER",       false,     WordPlace::CastType,         nullptr },
    { "INT",           false,     WordPlace::CastType,         nullptr },
    { "SMALLINT",      false,     WordPlace::CastType,         nullptr },
    { "VARCHAR2",      false,     WordPlace::CastType,         nullptr },
    { "CHAR",          false,     WordPlace::CastType,         nullptr },
    { "DATE",          false,     WordPlace::CastType,         nullptr },
    // Clauses of a recursive WITH subquery this dialect does not implement.
    { "SEARCH",        false,     WordPlace::FactoringOption,  "SEARCH clause" },
    { "CYCLE",         false,     WordPlace::FactoringOption,  "CYCLE clause" },
    // Row limits this dialect does not implement.
    { "PERCENT",       false,     WordPlace::FetchOption,      "FETCH PERCENT" },
    { "WITH",          true,      WordPlace::FetchOption,      "FETCH WITH TIES" },
    // Statements of a PL/SQL block: those it runs, and those it refuses.
    { "NULL",          true,      WordPlace::PlsqlStatement,   nullptr },
    { "IF",            false,     WordPlace::PlsqlStatement,   nullptr },
    { "FOR",           true,      WordPlace::PlsqlStatement,   nullptr },
    { "WHILE",         false,     WordPlace::PlsqlStatement,   nullptr },
    { "LOOP",          false,     WordPlace::PlsqlStatement,   nullptr },
    { "EXIT",          false,     WordPlace::PlsqlStatement,   nullptr },
    { "RAISE",         false,     WordPlace::PlsqlStatement,   nullptr },
    { "BEGIN",         false,     WordPlace::PlsqlStatement,   nullptr },
    { "SELECT",        true,      WordPlace::PlsqlStatement,   nullptr },
    { "INSERT",        true,      WordPlace::PlsqlStatement,   nullptr },
    { "UPDATE",        true,      WordPlace::PlsqlStatement,   nullptr },
    { "DELETE",        true,      WordPlace::PlsqlStatement,   nullptr },
    { "DECLARE",       false,     WordPlace::PlsqlStatement,   "nested block with declarations" },
    { "CASE",          true,      WordPlace::PlsqlStatement,   "CASE statement" },
    { "GOTO",          false,     WordPlace::PlsqlStatement,   "GOTO" },
    { "CONTINUE",      false,     WordPlace::PlsqlStatement,   "CONTINUE" },
    { "RETURN",        false,     WordPlace::PlsqlStatement,   "RETURN" },
    { "OPEN",          false,     WordPlace::PlsqlStatement,   "cursor OPEN" },
    { "FETCH",         true,      WordPlace::PlsqlStatement,   "cursor FETCH" },
    { "CLOSE",         false,     WordPlace::PlsqlStatement,   "cursor CLOSE" },
    { "EXECUTE",       false,     WordPlace::PlsqlStatement,   "EXECUTE IMMEDIATE" },
    { "FORALL",        false,     WordPlace::PlsqlStatement,   "FORALL" },
    { "PIPE",          false,     WordPlace::PlsqlStatement,   "PIPE ROW" },
    { "MERGE",         false,     WordPlace::PlsqlStatement,   "MERGE" },
    { "LOCK",          false,     WordPlace::PlsqlStatement,   "LOCK TABLE" },
    { "COMMIT",        false,     WordPlace::PlsqlStatement,   "COMMIT inside a block" },
    { "ROLLBACK",      false,     WordPlace::PlsqlStatement,   "ROLLBACK inside a block" },
    { "SAVEPOINT",     false,     WordPlace::PlsqlStatement,   "SAVEPOINT" },
    { "SET",           true,      WordPlace::PlsqlStatement,   "SET TRANSACTION" },
    { "DBMS_OUTPUT",   false,     WordPlace::PlsqlStatement,   "DBMS_OUTPUT" },
    // Declarations a PL/SQL block does not implement.
    { "CURSOR",        false,     WordPlace::PlsqlDeclaration, "cursor declaration" },
    { "TYPE",          false,     WordPlace::PlsqlDeclaration, "type declaration" },
    { "SUBTYPE",       false,     WordPlace::PlsqlDeclaration, "subtype declaration" },
    { "PROCEDURE",     false,     WordPlace::PlsqlDeclaration, "procedure declaration" },
    { "FUNCTION",      false,     WordPlace::PlsqlDeclaration, "function declaration" },
    { "PRAGMA",        false,     WordPlace::PlsqlDeclaration, "PRAGMA" },
    // Data types of PL/SQL variables.
    { "NUMBER",        false,     WordPlace::VariableType,     nullptr },
    { "VARCHAR2",      false,     WordPlace::VariableType,     nullptr },
    { "DATE",          false,     WordPlace::VariableType,     nullptr },
    { "INTEGER",       false,     WordPlace::VariableType,     nullptr },
    { "BOOLEAN",       false,     WordPlace::VariableType,     nullptr },
    { "EXCEPTION",     false,     WordPlace::VariableType,     "user-defined exception" },
    { "PLS_INTEGER",   false,     WordPlace::VariableType,     "data type PLS_INTEGER" },
    { "BINARY_INTEGER", false,    WordPlace::VariableType,     "data type BINARY_INTEGER" },
    { "SIMPLE_INTEGER", false,    WordPlace::VariableType,     "data type SIMPLE_INTEGER" },
    { "NATURAL",       false,     WordPlace::VariableType,     "data type NATURAL" },
    { "POSITIVE",      false,     WordPlace::VariableType,     "data type POSITIVE" },
    { "CHAR",          false,     WordPlace::VariableType,     "data type CHAR" },
    { "VARCHAR",       false,     WordPlace::VariableType,     "data type VARCHAR" },
    { "CLOB",          false,     WordPlace::VariableType,     "data type CLOB" },
    { "BLOB",          false,     WordPlace::VariableType,     "data type BLOB" },
    { "LONG",          false,     WordPlace::VariableType,     "data type LONG" },
    { "RAW",           false,     WordPlace::VariableType,     "data type RAW" },
    { "TIMESTAMP",     false,     WordPlace::VariableType,     "data type TIMESTAMP" },
    { "INTERVAL",      false,     WordPlace::VariableType,     "data type INTERVAL" },
    { "BINARY_FLOAT",  false,     WordPlace::VariableType,     "data type BINARY_FLOAT" },
    { "BINARY_DOUBLE", false,     WordPlace::VariableType,     "data type BINARY_DOUBLE" },
    { "ROWID",         false,     WordPlace::VariableType,     "data type ROWID" },
    // A declaration's type taken from another's.
    { "TYPE",          false,     WordPlace::DeclarationAttribute, "%TYPE" },
    { "ROWTYPE",       false,     WordPlace::DeclarationAttribute, "%ROWTYPE" },
    // SQL%attribute: the implicit cursor of the last statement.
    { "ROWCOUNT",      false,     WordPlace::CursorAttribute,  nullptr },
    { "FOUND",         false,     WordPlace::CursorAttribute,  nullptr },
    { "NOTFOUND",      false,     WordPlace::CursorAttribute,  nullptr },
    { "ISOPEN",        false,     WordPlace::CursorAttribute,  "SQL%ISOPEN" },
    { "BULK_ROWCOUNT", false,     WordPlace::CursorAttribute,  "SQL%BULK_ROWCOUNT" },
    { "BULK_EXCEPTIONS", false,   WordPlace::CursorAttribute,  "SQL%BULK_EXCEPTIONS" },
    // GROUP BY extensions.
    { "ROLLUP",        false,     WordPlace::GroupingExtension, nullptr },
    { "CUBE",          false,     WordPlace::GroupingExtension, nullptr },
    { "GROUPING",      false,     WordPlace::GroupingExtension, "GROUPING SETS" },
};
// clang-format on

using KeywordIndex = QMultiHash<QString, const Keyword *>;

// Builds the index once, on the first call from any of the three lookups, and returns the same
// object ever after; the initialization of a function-local static runs once even if threads race
// to it. The stored pointers point into kKeywords, a constexpr array that lives for the whole
// program, so they stay valid for as long as the index does.
const KeywordIndex &keywordIndex()
{
    // The lambda runs at once so that the finished index can be a const static rather than one
    // filled in after it is declared.
    static const KeywordIndex index = [] {
        KeywordIndex words;
        // QMultiHash::insert adds a new entry beside any entry already under the key instead of
        // replacing it, so all the rows of a word are kept: "CHAR" ends up with four entries, for
        // DataType, LengthSemantics, CastType and VariableType. The table's words are plain ASCII,
        // so reading them as Latin-1 gives the same letters.
        for (const Keyword &keyword : kKeywords)
            words.insert(QString::fromLatin1(keyword.word), &keyword);
        return words;
    }();
    return index;
}

} // namespace

// A word counts as reserved when any of its rows says so, whatever place that row is for. "ANY"
// and "ALL" are reserved, while "SOME", whose only row is a Quantifier row marked false, may still
// name a column; "TIMESTAMP" has three rows and none reserved, so it is no reserved word either. A
// word with no row at all gives an empty range, and any_of over an empty range yields false.
bool isReservedWord(const QString &word)
{
    // equal_range gives every entry stored under the word; the iterators run only over that word's
    // rows, which are few, so the scan that follows is short.
    const auto [first, last] = keywordIndex().equal_range(word);
    return std::any_of(first, last, [](const Keyword *keyword) { return keyword->reserved; });
}

// Gives the row for this word at this place, or nullptr when the word has no row there, which the
// caller reads as the word not being a keyword at that place and so as a name or a syntax error.
// For example "CHAR" at DataType finds the row naming "data type CHAR", at CastType the row with
// no construct, so CAST(x AS CHAR) is allowed where a CHAR column is refused, and at Statement
// nothing.
const Keyword *findKeyword(const QString &word, WordPlace place)
{
    const auto [first, last] = keywordIndex().equal_range(word);
    // The place must match exactly; a row for Anywhere does not stand in for other places, so
    // "SELECT" is found at Anywhere and PlsqlStatement but not at Statement.
    const auto found = std::find_if(first, last, [place](const Keyword *keyword) { return keyword->place == place; });
    // find_if returns `last` when no row of the word has the place, including when the word has no
    // rows at all.
    return found == last ? nullptr : *found;
}

// Returns quietly both when the word has no row at this place and when its row names no construct;
// only a row with a construct name throws, at the position given. "ALTER" at Statement throws
// naming "ALTER", "FOR" at Clause throws naming "FOR UPDATE" while "FOR" at PlsqlStatement passes,
// and every Anywhere row names nothing, so checking at Anywhere never throws. Callers therefore
// pass the place where they actually read the word, and must handle an implemented word themselves
// after this returns.
void refuseUnsupported(const QString &word, WordPlace place, SourcePosition position)
{
    // The row is tested for null before its construct is read, and the initializer keeps it scoped
    // to this check.
    if (const Keyword *keyword = findKeyword(word, place); keyword && keyword->unsupportedConstruct)
        throwUnsupported(QString::fromLatin1(keyword->unsupportedConstruct), position);
}

} // namespace oradb::dialect

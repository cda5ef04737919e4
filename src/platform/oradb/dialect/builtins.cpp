/*
 * Holds the one table of every built-in function the Oracle dialect knows. Each row gives the
 * function's name, its least and greatest argument count, its kind (scalar, aggregate or
 * analytic), the rule for its result type, how it is emitted, the SQLite function it becomes, and
 * a second SQLite function for a DATE argument. The table is a constexpr array with static
 * storage. findBuiltin returns pointers into it that stay valid for the whole run, and resolved
 * expressions keep them. Rows made by untranslated mark names that Oracle has but the dialect
 * refuses.
 */
#include "platform/oradb/dialect/builtins.h"

namespace oradb::dialect {
namespace {

// Builds a row that only names a function. It allows 0 to kAnyNumber arguments, has kind
// Untranslated, TypeRule::None and Emission::None, and both SQLite names are null. Being
// constexpr, it lets these rows sit in the constant table beside the full ones. Because such a
// name is still found by findBuiltin, a statement using POWER or SQRT meets the dialect's refusal
// for that function by name, not an unknown-identifier error.
constexpr BuiltinFunction untranslated(const char *name)
{
    // The braces follow the table's column order: name, least and greatest argument count, kind,
    // type rule, emission, SQLite function, then the function for a DATE argument. A row added by
    // hand must keep this order, since the fields are matched by position.
    return { name, 0, kAnyNumber, FunctionKind::Untranslated, TypeRule::None, Emission::None, nullptr, nullptr };
}

using enum FunctionKind;

// Every built-in, one row each. An SQLite function named ora_* is ours,
// registered with its NULL rule in functions.cpp; the others are SQLite's own.
// clang-format off
constexpr BuiltinFunction kBuiltinFunctions[] = {
    // name             arguments      kind                 result type                     emitted as                     SQLite function       for a DATE
    { "NVL",            2, 2,          Scalar,              TypeRule::FirstKnownCompared,   Emission::ResultTypeArguments, "coalesce",           nullptr },
    { "COALESCE",       2, kAnyNumber, Scalar,              TypeRule::FirstKnown,           Emission::ResultTypeArguments, "coalesce",           nullptr },
    { "NVL2",           3, 3,          Scalar,              TypeRule::Nvl2,                 Emission::Nvl2,                nullptr,              nullptr },
    { "DECODE",         3, kAnyNumber, Scalar,              TypeRule::Decode,               Emission::Decode,              nullptr,              nullptr },
    { "NULLIF",         2, 2,          Scalar,              TypeRule::FirstCompared,        Emission::ComparedArguments,   "nullif",             nullptr },
    // SQLite's scalar max() and min(), like Oracle's GREATEST and LEAST, give NULL for any NULL argument.
    { "GREATEST",       1, kAnyNumber, Scalar,              TypeRule::FirstCompared,        Emission::ResultTypeArguments, "max",                nullptr },
    { "LEAST",          1, kAnyNumber, Scalar,              TypeRule::FirstCompared,        Emission::ResultTypeArguments, "min",                nullptr },
    { "TO_NUMBER",      1, 3,          Scalar,              TypeRule::NumberOfText,         Emission::TextArguments,       "ora_to_number",      nullptr },
    { "TO_CHAR",        1, 3,          Scalar,              TypeRule::DateText,             Emission::ToChar,              nullptr,              nullptr },
    { "TO_DATE",        1, 2,          Scalar,              TypeRule::DateOfText,           Emission::ToDate,              nullptr,              nullptr },
    { "ROUND",          1, 2,          Scalar,              TypeRule::DateOrNumber,         Emission::DateOrNumber,        "ora_round",          "ora_round_date" },
    { "TRUNC",          1, 2,          Scalar,              TypeRule::DateOrNumber,         Emission::DateOrNumber,        "ora_trunc",          "ora_trunc_date" },
    { "ABS",            1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "abs",                nullptr },
    { "SIGN",           1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_sign",           nullptr },
    { "MOD",            2, 2,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_mod",            nullptr },
    { "REMAINDER",      2, 2,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_remainder",      nullptr },
    { "CEIL",           1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_ceil",           nullptr },
    { "FLOOR",          1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_floor",          nullptr },
    { "ADD_MONTHS",     2, 2,          Scalar,              TypeRule::DateOfDate,           Emission::AsWritten,           "ora_add_months",     nullptr },
    { "LAST_DAY",       1, 1,          Scalar,              TypeRule::DateOfDate,           Emission::AsWritten,           "ora_last_day",       nullptr },
    { "MONTHS_BETWEEN", 2, 2,          Scalar,              TypeRule::NumberOfDates,        Emission::AsWritten,           "ora_months_between", nullptr },
    { "NEXT_DAY",       2, 2,          Scalar,              TypeRule::DateOfDate,           Emission::AsWritten,           "ora_next_day",       nullptr },
    { "EXTRACT",        1, 1,          Scalar,              TypeRule::Extract,              Emission::Extract,             nullptr,              nullptr },
    { "CAST",           1, 1,          Scalar,              TypeRule::Cast,                 Emission::Cast,                nullptr,              nullptr },
    { "REPLACE",        2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_replace",        nullptr },
    { "UPPER",          1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_upper",          nullptr },
    { "LOWER",          1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_lower",          nullptr },
    { "INITCAP",        1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_initcap",        nullptr },
    { "TRIM",           1, 2,          Scalar,              TypeRule::TextOfFirst,          Emission::Trim,                nullptr,              nullptr },
    { "LTRIM",          1, 2,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_ltrim",          nullptr },
    { "RTRIM",          1, 2,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_rtrim",          nullptr },
    { "SUBSTR",         2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_substr",         nullptr },
    { "LPAD",           2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_lpad",           nullptr },
    { "RPAD",           2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_rpad",           nullptr },
    { "LENGTH",         1, 1,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_length",         nullptr },
    { "INSTR",          2, 4,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_instr",          nullptr },
    { "CHR",            1, 1,          Scalar,              TypeRule::Text,                 Emission::NumberArguments,     "ora_chr",            nullptr },
    { "ASCII",          1, 1,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_ascii",          nullptr },
    { "SYS_CONTEXT",    2, 3,          Scalar,              TypeRule::UserContext,          Emission::AsWritten,           "ora_sys_context",    nullptr },
    { "SUM",            1, 1,          Aggregate,           TypeRule::Number,               Emission::NumberAggregate,     "ora_sum",            nullptr },
    { "AVG",            1, 1,          Aggregate,           TypeRule::Number,               Emission::NumberAggregate,     "ora_avg",            nullptr },
    { "MIN",            1, 1,          Aggregate,           TypeRule::FirstWithPlainNumber, Emission::Aggregate,           "min",                nullptr },
    { "MAX",            1, 1,          Aggregate,           TypeRule::FirstWithPlainNumber, Emission::Aggregate,           "max",                nullptr },
    { "COUNT",          1, 1,          AggregateTakingStar, TypeRule::Number,               Emission::Aggregate,           "count",              nullptr },
    { "SYS_CONNECT_BY_PATH", 2, 2,     Scalar,              TypeRule::Text,                 Emission::ConnectByPath,       nullptr,              nullptr },
    { "GROUPING",       1, 1,          Aggregate,           TypeRule::Number,               Emission::Grouping,            nullptr,              nullptr },
    { "LISTAGG",        1, 2,          Aggregate,           TypeRule::Text,                 Emission::Listagg,             "ora_listagg",        nullptr },
    { "ROW_NUMBER",     0, 0,          Analytic,            TypeRule::Number,               Emission::AsWritten,           "row_number",         nullptr },
    { "RANK",           0, 0,          OrderedAnalytic,     TypeRule::Number,               Emission::AsWritten,           "rank",               nullptr },
    { "DENSE_RANK",     0, 0,          OrderedAnalytic,     TypeRule::Number,               Emission::AsWritten,           "dense_rank",         nullptr },
    { "LAG",            1, 3,          OrderedAnalytic,     TypeRule::FirstWithPlainNumber, Emission::AsWritten,           "lag",                nullptr },
    { "LEAD",           1, 3,          OrderedAnalytic,     TypeRule::FirstWithPlainNumber, Emission::AsWritten,           "lead",               nullptr },
    // Known to Oracle, not translated: refused by name, never reported as unknown identifiers.
    untranslated("POWER"),
    untranslated("SQRT"),
    untranslated("EXP"),
    untranslated("LN"),
    untranslated("LOG"),
    untranslated("TRANSLATE"),
    untranslated("REGEXP_SUBSTR"),
    untranslated("REGEXP_REPLACE"),
    untranslated("REGEXP_INSTR"),
    untranslated("REGEXP_COUNT"),
    untranslated("STDDEV"),
    untranslated("VARIANCE"),
    untranslated("MEDIAN"),
    untranslated("TO_TIMESTAMP"),
    untranslated("SYS_GUID"),
    untranslated("CONCAT"),
    untranslated("SOUNDEX"),
    untranslated("USERENV"),
    untranslated("NLS_UPPER"),
    untranslated("NLS_LOWER"),
    untranslated("INSTRB"),
    untranslated("SUBSTRB"),
    untranslated("LENGTHB"),
    untranslated("TO_CLOB"),
    untranslated("EMPTY_BLOB"),
    untranslated("EMPTY_CLOB"),
    untranslated("WM_CONCAT"),
    untranslated("XMLAGG"),
    untranslated("SYSTIMESTAMP"),
    untranslated("CURRENT_DATE"),
    untranslated("FIRST_VALUE"),
    untranslated("LAST_VALUE"),
    untranslated("NTH_VALUE"),
    untranslated("NTILE"),
    untranslated("PERCENT_RANK"),
    untranslated("CUME_DIST"),
    untranslated("RATIO_TO_REPORT"),
};
// clang-format on

} // namespace

// Scans the table in its written order and returns the first row whose name equals the given one
// exactly. Nothing is upper-cased here, so callers pass names as the parser leaves unquoted
// identifiers: upper case. A quoted lower-case "nvl" therefore finds nothing. Reading a found row:
// NVL takes exactly 2 arguments, COALESCE 2 or more up to kAnyNumber, GREATEST 1 or more,
// ROW_NUMBER none. ROUND and TRUNC are the only rows with a second SQLite function, ora_round_date
// and ora_trunc_date, used for a DATE argument.
const BuiltinFunction *findBuiltin(const QString &name)
{
    // The type rule and the emission are separate columns: LENGTH pairs TypeRule::Number with
    // Emission::TextArguments, and CHR pairs TypeRule::Text with Emission::NumberArguments. Every
    // translated row without an SQLite function (NVL2, DECODE, TO_CHAR, TO_DATE, EXTRACT, CAST,
    // TRIM, SYS_CONNECT_BY_PATH, GROUPING) has an emission of its own name. COUNT is the only row
    // of kind AggregateTakingStar, the one that accepts COUNT(*).
    for (const BuiltinFunction &function : kBuiltinFunctions) {
        // QString compared with QLatin1String is an exact, case-sensitive match, so "Nvl" does not
        // match "NVL". If a name were added twice, only its first row could ever be found.
        if (name == QLatin1String(function.name))
            return &function;
    }
    // Null for any name outside the table, including one written in other than upper case.
    return nullptr;
}

} // namespace oradb::dialect

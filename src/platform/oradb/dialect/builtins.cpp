#include "platform/oradb/dialect/builtins.h"

namespace oradb::dialect {
namespace {

constexpr BuiltinFunction untranslated(const char *name)
{
    return { name, 0, kAnyNumber, FunctionKind::Untranslated, TypeRule::None, Emission::None, nullptr, nullptr };
}

using enum FunctionKind;

// Every built-in, one row each. An SQLite function named ora_* is ours,
// registered with its NULL rule in functions.cpp; the others are SQLite's own.
// clang-format off
constexpr BuiltinFunction kBuiltinFunctions[] = {
    // name        arguments      kind                 result type                     emitted as                     SQLite function  for a DATE
    { "NVL",       2, 2,          Scalar,              TypeRule::FirstKnownCompared,   Emission::ResultTypeArguments, "coalesce",      nullptr },
    { "COALESCE",  2, kAnyNumber, Scalar,              TypeRule::FirstKnown,           Emission::ResultTypeArguments, "coalesce",      nullptr },
    { "NVL2",      3, 3,          Scalar,              TypeRule::Nvl2,                 Emission::Nvl2,                nullptr,         nullptr },
    { "DECODE",    3, kAnyNumber, Scalar,              TypeRule::Decode,               Emission::Decode,              nullptr,         nullptr },
    { "NULLIF",    2, 2,          Scalar,              TypeRule::FirstCompared,        Emission::ComparedArguments,   "nullif",        nullptr },
    // SQLite's scalar max() and min(), like Oracle's GREATEST and LEAST, give NULL for any NULL argument.
    { "GREATEST",  1, kAnyNumber, Scalar,              TypeRule::FirstCompared,        Emission::ResultTypeArguments, "max",           nullptr },
    { "LEAST",     1, kAnyNumber, Scalar,              TypeRule::FirstCompared,        Emission::ResultTypeArguments, "min",           nullptr },
    { "TO_NUMBER", 1, 1,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_to_number", nullptr },
    { "TO_CHAR",   1, 2,          Scalar,              TypeRule::Text,                 Emission::ToChar,              nullptr,         nullptr },
    { "TO_DATE",   1, 2,          Scalar,              TypeRule::Date,                 Emission::ToDate,              nullptr,         nullptr },
    { "ROUND",     1, 2,          Scalar,              TypeRule::DateOrNumber,         Emission::DateOrNumber,        "ora_round",     "ora_round_date" },
    { "TRUNC",     1, 2,          Scalar,              TypeRule::DateOrNumber,         Emission::DateOrNumber,        "ora_trunc",     "ora_trunc_date" },
    { "ABS",       1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "abs",           nullptr },
    { "MOD",       2, 2,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_mod",       nullptr },
    { "CEIL",      1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_ceil",      nullptr },
    { "FLOOR",     1, 1,          Scalar,              TypeRule::Number,               Emission::NumberArguments,     "ora_floor",     nullptr },
    { "REPLACE",   2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_replace",   nullptr },
    { "UPPER",     1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_upper",     nullptr },
    { "LOWER",     1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_lower",     nullptr },
    { "TRIM",      1, 1,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_trim",      nullptr },
    { "LTRIM",     1, 2,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_ltrim",     nullptr },
    { "RTRIM",     1, 2,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_rtrim",     nullptr },
    { "SUBSTR",    2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_substr",    nullptr },
    { "LPAD",      2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_lpad",      nullptr },
    { "RPAD",      2, 3,          Scalar,              TypeRule::TextOfFirst,          Emission::TextArguments,       "ora_rpad",      nullptr },
    { "LENGTH",    1, 1,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_length",    nullptr },
    { "INSTR",     2, 2,          Scalar,              TypeRule::Number,               Emission::TextArguments,       "ora_instr",     nullptr },
    { "SUM",       1, 1,          Aggregate,           TypeRule::Number,               Emission::NumberAggregate,     "sum",           nullptr },
    { "AVG",       1, 1,          Aggregate,           TypeRule::Number,               Emission::NumberAggregate,     "avg",           nullptr },
    { "MIN",       1, 1,          Aggregate,           TypeRule::FirstWithPlainNumber, Emission::Aggregate,           "min",           nullptr },
    { "MAX",       1, 1,          Aggregate,           TypeRule::FirstWithPlainNumber, Emission::Aggregate,           "max",           nullptr },
    { "COUNT",     1, 1,          AggregateTakingStar, TypeRule::Number,               Emission::Aggregate,           "count",         nullptr },
    // Known to Oracle, not translated: refused by name, never reported as unknown identifiers.
    untranslated("ADD_MONTHS"),
    untranslated("MONTHS_BETWEEN"),
    untranslated("LAST_DAY"),
    untranslated("NEXT_DAY"),
    untranslated("SIGN"),
    untranslated("POWER"),
    untranslated("SQRT"),
    untranslated("EXP"),
    untranslated("LN"),
    untranslated("LOG"),
    untranslated("CHR"),
    untranslated("ASCII"),
    untranslated("INITCAP"),
    untranslated("TRANSLATE"),
    untranslated("REGEXP_SUBSTR"),
    untranslated("REGEXP_REPLACE"),
    untranslated("REGEXP_INSTR"),
    untranslated("REGEXP_COUNT"),
    untranslated("LISTAGG"),
    untranslated("STDDEV"),
    untranslated("VARIANCE"),
    untranslated("MEDIAN"),
    untranslated("TO_TIMESTAMP"),
    untranslated("SYS_GUID"),
    untranslated("ROW_NUMBER"),
    untranslated("RANK"),
    untranslated("DENSE_RANK"),
    untranslated("LAG"),
    untranslated("LEAD"),
    untranslated("CONCAT"),
    untranslated("SOUNDEX"),
    untranslated("USERENV"),
    untranslated("SYS_CONTEXT"),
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
};
// clang-format on

} // namespace

const BuiltinFunction *findBuiltin(const QString &name)
{
    for (const BuiltinFunction &function : kBuiltinFunctions) {
        if (name == QLatin1String(function.name))
            return &function;
    }
    return nullptr;
}

} // namespace oradb::dialect

#pragma once

#include <QString>

namespace oradb::dialect {

// How a built-in's result type follows from its arguments (typerules.cpp).
enum class TypeRule {
    None, // a function refused by name
    Number,
    NumberOfText, // Number; a literal number format model is checked for elements not implemented
    Text, // VARCHAR2(4000)
    Date,
    DateText, // Text; a literal date or number model is checked for elements not implemented
    DateOfText, // Date; a literal model is checked likewise
    DateOfDate, // Date; the first argument must be a DATE, or text that converts to one
    NumberOfDates, // Number; every argument must be a DATE, or text that converts to one
    Extract, // Number; the field must be one the argument has (YEAR, MONTH and DAY of a DATE)
    TextOfFirst, // the first argument's VARCHAR2 type, else VARCHAR2(4000)
    DateOrNumber, // DATE for a DATE first argument, whose unit must then be a literal; else NUMBER
    FirstWithPlainNumber, // the first argument's type, a NUMBER losing its precision
    FirstCompared, // the first argument's type; every other argument must compare with it
    FirstKnown, // the first known type among the arguments, widened to hold them all
    FirstKnownCompared, // FirstKnown, and the second argument must compare with the first
    Nvl2, // FirstKnown of the second and third arguments
    Decode, // the first result's type, widened; operands compared in the first search value's type
    Cast, // the type the call's text names; a DATE and a NUMBER do not convert to each other
    UserContext, // Text; a literal USERENV parameter must be one Oracle knows and this engine answers
};

// How a call is written in SQLite (emitter.cpp): a form of call to the
// row's SQLite function, or a hand-written emitter where Oracle's rule needs one.
enum class Emission {
    None, // a function refused by name
    TextArguments, // function(the first argument as text, the others as written)
    NumberArguments, // function(every argument as a number)
    ResultTypeArguments, // function(every argument in the result type); a single argument stands alone
    ComparedArguments, // function(a, b), converted as Oracle converts them to compare
    Aggregate, // function([DISTINCT] argument)
    NumberAggregate, // Aggregate of the argument as a number: Oracle sums text by converting it
    DateOrNumber, // the row's DATE function for a DATE first argument, else its function; arguments as written
    AsWritten, // function(arguments as written): the runtime function converts them as Oracle does
    Decode, // hand-written from here on
    Nvl2,
    ToChar,
    ToDate,
    Trim, // by the side TRIM names (the call's text) and whether it names a character
    Extract, // by the field (the call's text)
    Cast, // by the type the call's text names
    Listagg, // the row's aggregate with LISTAGG's ordering after the delimiter
    Grouping, // 1 where the grouping set rolls the argument up, else 0
    ConnectByPath, // a column CONNECT BY carries from the root down
};

enum class FunctionKind {
    Scalar,
    Aggregate,
    AggregateTakingStar, // COUNT(*)
    Analytic, // only with OVER (...)
    OrderedAnalytic, // only with OVER (... ORDER BY ...)
    Untranslated, // known to Oracle, refused by name rather than reported as an unknown identifier
};

constexpr int kAnyNumber = -1; // of arguments

// One of Oracle's built-in functions as this dialect knows it.
struct BuiltinFunction {
    const char *name;
    int minArguments;
    int maxArguments; // kAnyNumber: no limit
    FunctionKind kind;
    TypeRule result;
    Emission emission;
    const char *sqliteFunction; // what the call becomes, for the forms that name one
    const char *dateFunction; // DateOrNumber: what a call with a DATE first argument becomes

    bool isTranslated() const { return kind != FunctionKind::Untranslated; }
    bool isAggregate() const { return kind == FunctionKind::Aggregate || kind == FunctionKind::AggregateTakingStar; }
    bool isAnalytic() const { return kind == FunctionKind::Analytic || kind == FunctionKind::OrderedAnalytic; }
};

// The built-in that an unquoted one-part call names, or nullptr.
const BuiltinFunction *findBuiltin(const QString &name);

} // namespace oradb::dialect

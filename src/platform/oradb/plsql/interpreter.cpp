/*
 * Runs a parsed PL/SQL block by walking its statements in an Interpreter that keeps the block's
 * variables in a hash, and turns every expression, condition and SQL statement into SQL that the
 * Engine runs. Each call to run() binds every variable under its parameter name, together with
 * SQL%ROWCOUNT, SQLCODE, SQLERRM and the caller's binds, so that fragments can name any of them.
 * Control flow travels as a Flow value: Exit passes up through nested statement lists until a loop
 * consumes it. Errors are OraError exceptions. runBody matches them against a body's handlers, and
 * m_handled holds the error that the running handler took, so SQLCODE, SQLERRM and a bare RAISE
 * can see it.
 */
#include "platform/oradb/plsql/interpreter.h"

#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/plsql/exceptions.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace oradb::plsql {
namespace {

using Kind = VariableType::Kind;

// Throws ORA-06502, appending the detail after a colon when one is given; with no detail the
// message ends at "value error".
[[noreturn]] void valueError(const char *detail = nullptr)
{
    QString message = QStringLiteral("PL/SQL: numeric or value error");
    if (detail)
        message += QStringLiteral(": ") + QString::fromLatin1(detail);
    throw OraError(6502, message);
}

// Oracle's RAISE_APPLICATION_ERROR keeps the first 2,048 bytes of a message.
constexpr qsizetype kLongestUserMessage = 2048;
// The range that RAISE_APPLICATION_ERROR accepts for its error number; outside it,
// raiseApplicationError throws ORA-21000 instead.
constexpr std::int64_t kFirstUserError = -20999;
constexpr std::int64_t kLastUserError = -20000;
// SQLCODE of NO_DATA_FOUND, the one error whose code is positive.
constexpr int kNoDataFound = 1403;
// While a NO_DATA_FOUND handler runs, sqlCode() reports this value rather than -1403.
constexpr int kNoDataFoundSqlCode = 100;

// The SQL type a variable is bound as: VARCHAR2 keeps its declared length, and NUMBER and BOOLEAN
// both bind as NUMBER.
OracleType oracleType(const VariableType &type)
{
    switch (type.kind) {
    case Kind::Varchar2:
        return OracleType::varchar2(type.length);
    case Kind::Date:
        return OracleType::date();
    case Kind::Number:
    case Kind::Boolean:
        break;
    }
    return OracleType::number();
}

// Integers and doubles pass through unchanged. Text is parsed, and text that is not a number
// raises ORA-06502. NULL gives nullopt, and any other kind, such as a date, raises a plain value
// error.
std::optional<dialect::Number> numberOf(const Value &value)
{
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return *whole;
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    if (const auto *text = std::get_if<QString>(&value)) {
        const std::optional<dialect::Number> number = dialect::parseNumberText(*text);
        if (!number)
            valueError("character to number conversion error");
        return number;
    }
    if (isNull(value))
        return std::nullopt;
    valueError();
}

// An integer beyond 2^53 loses its low digits when widened to double.
double asDouble(const dialect::Number &number)
{
    const auto *whole = std::get_if<std::int64_t>(&number);
    return whole ? double(*whole) : std::get<double>(number);
}

Value valueOf(const dialect::Number &number)
{
    if (const auto *whole = std::get_if<std::int64_t>(&number))
        return *whole;
    return std::get<double>(number);
}

// One run of one block: runBlock builds a fresh Interpreter for each call, so no variable or
// handled error carries over between runs.
class Interpreter {
public:
    Interpreter(Engine &engine, const Binds &binds)
        : m_engine(engine)
        , m_binds(binds)
    {
    }

    // Declarations are made in order, so an initial value may read the variables declared before
    // it; one without an initial value starts NULL. NOT NULL is set only after the initial
    // assignment, so the initialiser is stored without that check, while every later store()
    // applies it.
    void run(const Block &block)
    {
        for (const Declaration &declaration : block.declarations) {
            m_variables.insert(declaration.name, { declaration.parameter, declaration.type, Value(), false });
            if (declaration.initial)
                assign(declaration.name, *declaration.initial);
            m_variables[declaration.name].notNull = declaration.notNull;
        }
        runBody(block.body);
    }

private:
    struct Variable {
        QString parameter;
        VariableType type;
        Value value;
        bool notNull = false;
    };

    enum class Flow { Next, Exit };

    // ---- statements ------------------------------------------------------

    Flow runBody(const Body &body)
    {
        // Only errors from the body's statements are matched here. An error raised inside a
        // handler leaves this function and goes to the enclosing block's handlers.
        try {
            return runStatements(body.statements);
        } catch (const OraError &error) {
            const Handler *handler = handlerFor(body.handlers, error.code());
            if (!handler)
                throw;
            // SQLCODE, SQLERRM and RAISE; speak of this error until the handler ends.
            const std::optional<OraError> outer = std::exchange(m_handled, error);
            // m_handled is restored on both paths, so that after a nested handler ends, SQLCODE
            // and SQLERRM again describe the outer handler's error.
            try {
                const Flow flow = runStatements(handler->body);
                m_handled = outer;
                return flow;
            } catch (...) {
                m_handled = outer;
                throw;
            }
        }
    }

    // Handlers are tried in declaration order and the first match wins; an OTHERS handler matches
    // any code, so it takes every error not claimed by a handler listed before it.
    static const Handler *handlerFor(const std::vector<Handler> &handlers, int code)
    {
        for (const Handler &handler : handlers) {
            if (handler.others || std::find(handler.codes.begin(), handler.codes.end(), code) != handler.codes.end())
                return &handler;
        }
        return nullptr;
    }

    // Stops at the first statement that yields Exit and passes Exit up to the caller; otherwise it
    // returns Next.
    Flow runStatements(const Statements &statements)
    {
        for (const Statement &statement : statements) {
            if (execute(statement) == Flow::Exit)
                return Flow::Exit;
        }
        return Flow::Next;
    }

    Flow execute(const Statement &statement)
    {
        switch (statement.kind) {
        case StatementKind::Null:
            break;
        case StatementKind::Assign:
            assign(statement.name, *statement.value);
            break;
        case StatementKind::If:
            for (const Branch &branch : statement.branches) {
                // The first branch whose condition is TRUE runs, and a branch without a condition
                // is ELSE. A NULL condition is not true, so control falls to the next branch. The
                // branch's Flow is returned so that an EXIT inside it reaches the enclosing loop.
                if (!branch.condition || isTrue(*branch.condition))
                    return runStatements(branch.body);
            }
            break;
        case StatementKind::ForLoop:
            forLoop(statement);
            break;
        case StatementKind::WhileLoop:
            // The condition is evaluated again before each pass. The loop ends when the condition
            // is not TRUE or the body yields Exit; that Exit is consumed here, so the enclosing
            // statements continue.
            while (isTrue(*statement.value) && runStatements(statement.body) == Flow::Next) { }
            break;
        case StatementKind::Loop:
            // Runs until the body yields Exit; a body without an EXIT loops until an error
            // escapes.
            while (runStatements(statement.body) == Flow::Next) { }
            break;
        case StatementKind::Exit:
            // A bare EXIT always leaves the loop; EXIT WHEN with a false or NULL condition
            // continues.
            return !statement.value || isTrue(*statement.value) ? Flow::Exit : Flow::Next;
        case StatementKind::Sql:
            // maxRows 0 reads no rows, since only rowsAffected matters here. SQL%ROWCOUNT takes
            // this statement's count.
            m_rowCount = run(statement.value->sql, 0).rowsAffected;
            break;
        case StatementKind::SelectInto:
            selectInto(statement);
            break;
        case StatementKind::Raise:
            // raise() and raiseApplicationError() never return, so neither case needs a break.
            raise(statement);
        case StatementKind::RaiseApplicationError:
            raiseApplicationError(statement);
        case StatementKind::Call:
            call(statement);
            break;
        case StatementKind::Block:
            // A nested block's Exit passes through to an enclosing loop.
            return runBody(*statement.block);
        }
        return Flow::Next;
    }

    // The bounds are read once, rounded to whole numbers; the index hides a
    // variable of its name until the loop ends.
    void forLoop(const Statement &statement)
    {
        // Both bounds are evaluated before the index is inserted, so they still see any variable
        // that the index will hide.
        const std::int64_t lower = bound(*statement.value);
        const std::int64_t upper = bound(*statement.upper);
        // The index's type sets only scale 0; every other field keeps VariableType's defaults.
        VariableType integer;
        integer.scale = 0;
        const std::optional<Variable> hidden = m_variables.contains(statement.name)
            ? std::optional<Variable>(m_variables.value(statement.name))
            : std::nullopt;
        m_variables.insert(statement.name, { statement.parameter, integer, Value(), false });
        try {
            // Counting i from 0 to upper - lower visits each value from lower to upper once, in
            // either direction; when upper < lower the body never runs. For example, 1..3 REVERSE
            // gives 3, 2, 1. Both bounds fit in int32, so upper - lower cannot overflow int64.
            for (std::int64_t i = 0; i <= upper - lower; ++i) {
                // The index is written directly at the start of each pass, so an assignment to it
                // inside the body lasts only until the next pass.
                m_variables[statement.name].value = statement.reverse ? upper - i : lower + i;
                if (runStatements(statement.body) == Flow::Exit)
                    break;
            }
        } catch (...) {
            // An error must also put back the variable the index hid, not only a normal end.
            restore(statement.name, hidden);
            throw;
        }
        restore(statement.name, hidden);
    }

    // Puts back the variable the index hid, or removes the index when its name was new.
    void restore(const QString &name, const std::optional<Variable> &hidden)
    {
        if (hidden)
            m_variables.insert(name, *hidden);
        else
            m_variables.remove(name);
    }

    std::int64_t bound(const Fragment &expression)
    {
        const std::optional<dialect::Number> number = numberOf(value(expression));
        if (!number)
            valueError();
        // The index is a PLS_INTEGER.
        constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
        constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
        // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        const double rounded = std::round(asDouble(*number));
        if (rounded < kLowest || rounded > kHighest)
            dialect::throwNumericOverflow();
        return std::int64_t(rounded);
    }

    void selectInto(const Statement &statement)
    {
        // Asks for two rows, one more than is allowed, which is enough to tell a single row from
        // too many without reading the rest.
        Outcome outcome = run(statement.value->sql, 2);
        // SQL%ROWCOUNT becomes 0 or 1 before the checks, so a NO_DATA_FOUND or TOO_MANY_ROWS
        // handler sees it.
        m_rowCount = std::min<qint64>(qint64(outcome.rows.size()), 1);
        if (outcome.rows.empty())
            throw OraError(kNoDataFound, QStringLiteral("no data found"));
        if (outcome.rows.size() > 1)
            throw OraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"));
        const std::vector<Value> &row = outcome.rows.front();
        if (row.size() < statement.into.size())
            throw OraError(947, QStringLiteral("not enough values"));
        if (row.size() > statement.into.size())
            throw OraError(913, QStringLiteral("too many values"));
        // Each column is stored in its INTO variable in order and converted to that variable's
        // type. An error partway through leaves the earlier variables already changed.
        for (std::size_t i = 0; i < row.size(); ++i)
            store(statement.into[i], row[i]);
    }

    [[noreturn]] void raise(const Statement &statement) const
    {
        // A bare RAISE rethrows the error of the running handler; a named RAISE throws the
        // predefined exception's code and message.
        if (statement.name.isEmpty())
            throw *m_handled;
        const PredefinedException *exception = findException(statement.name);
        throw OraError(exception->code, QString::fromLatin1(exception->message));
    }

    [[noreturn]] void raiseApplicationError(const Statement &statement)
    {
        const std::optional<dialect::Number> number = numberOf(value(statement.arguments[0]));
        // The number is truncated toward zero, so -20000.7 becomes -20000, which is in range.
        const double code = number ? std::trunc(asDouble(*number)) : 0;
        if (!number || code < kFirstUserError || code > kLastUserError)
            throw OraError(21000,
                QStringLiteral("error number argument to raise_application_error of %1 is out of range")
                    .arg(number ? dialect::numberText(*number) : QString()));
        QString message = text(value(statement.arguments[1]));
        // Removes one UTF-16 unit at a time until the UTF-8 form is at most 2,048 bytes.
        while (message.toUtf8().size() > kLongestUserMessage)
            message.chop(1);
        // The code is negated, so -20001 is thrown as error 20001.
        throw OraError(int(-code), message);
    }

    void call(const Statement &statement)
    {
        std::vector<Value> arguments;
        // Arguments are evaluated left to right, each in its own query, before the procedure runs.
        for (const Fragment &argument : statement.arguments)
            arguments.push_back(value(argument));
        m_engine.call(statement.name, arguments);
    }

    // ---- values ----------------------------------------------------------

    void assign(const QString &name, const Fragment &expression)
    {
        // A BOOLEAN target takes the expression as a condition, giving 1, 0 or NULL; any other
        // target takes the expression's value. Both go through store(), so conversion and NOT NULL
        // apply to each.
        const Variable &variable = m_variables[name];
        store(name, variable.type.kind == Kind::Boolean ? truth(expression) : value(expression));
    }

    void store(const QString &name, const Value &value)
    {
        Variable &variable = m_variables[name];
        Value converted = convert(value, variable.type);
        // NOT NULL is checked after conversion, so empty text stored into a VARCHAR2 becomes NULL
        // and is rejected.
        if (variable.notNull && isNull(converted))
            valueError();
        variable.value = std::move(converted);
    }

    Value convert(const Value &value, const VariableType &type)
    {
        switch (type.kind) {
        case Kind::Number:
            return number(value, type);
        case Kind::Varchar2: {
            const QString converted = text(value);
            // The length compared is QString::size(), the count of UTF-16 units, against the
            // declared length.
            if (converted.size() > type.length)
                valueError("character string buffer too small");
            // Empty text is stored as NULL.
            return converted.isEmpty() ? Value() : Value(converted);
        }
        case Kind::Date:
            // Text is read as a date through the engine, using the session's date format. A date
            // or NULL passes through unchanged, and any other kind is a value error.
            if (const auto *written = std::get_if<QString>(&value))
                return m_engine.dateOf(*written);
            if (!isNull(value) && !std::holds_alternative<QDateTime>(value))
                valueError();
            return value;
        case Kind::Boolean:
            // BOOLEAN values are already 1, 0 or NULL from truth() and pass through unchanged.
            break;
        }
        return value;
    }

    // A NUMBER(p, s) keeps s places and at most p - s digits before the point.
    static Value number(const Value &value, const VariableType &type)
    {
        const std::optional<dialect::Number> read = numberOf(value);
        if (!read)
            return Value();
        // With neither precision nor scale, the value is kept as read, integer or double.
        if (!type.scale && !type.precision)
            return valueOf(*read);
        // The value is rounded to the scale, or to 0 places when only a precision is given. For
        // NUMBER(5,2), 1234.567 is rounded to two places and then rejected when the rounded
        // value's exponent exceeds 5 - 2 = 3.
        const dialect::Decimal rounded = dialect::Decimal::of(*read).rounded(type.scale.value_or(0));
        if (type.precision && rounded.exponent > *type.precision - type.scale.value_or(0))
            valueError("number precision too large");
        return valueOf(rounded.toNumber());
    }

    // Text is returned as it is, a date in the session's format, and a number in its SQL text
    // form; NULL gives an empty QString.
    QString text(const Value &value)
    {
        if (const auto *written = std::get_if<QString>(&value))
            return *written;
        if (const auto *date = std::get_if<QDateTime>(&value))
            return m_engine.dateText(*date);
        if (const std::optional<dialect::Number> read = numberOf(value))
            return dialect::numberText(*read);
        return QString();
    }

    Value value(const Fragment &expression)
    {
        // Each expression costs one query of DUAL through the engine, so it may use SQL functions
        // and name any variable; the value is the single row's single column.
        return run(QStringLiteral("SELECT ") + expression.sql + QStringLiteral(" FROM DUAL"), 1).rows.front().front();
    }

    // A condition as a BOOLEAN: 1, 0, or NULL when it is unknown.
    Value truth(const Fragment &condition)
    {
        // The condition appears twice so that an unknown condition matches neither WHEN, and the
        // CASE yields NULL.
        const QString sql = QStringLiteral("SELECT CASE WHEN (%1) THEN 1 WHEN NOT (%1) THEN 0 END FROM DUAL");
        return run(sql.arg(condition.sql), 1).rows.front().front();
    }

    bool isTrue(const Fragment &condition)
    {
        const Value result = truth(condition);
        // Only an integer 1 counts as true; 0 and NULL do not.
        return std::holds_alternative<std::int64_t>(result) && std::get<std::int64_t>(result) == 1;
    }

    Outcome run(const QString &sql, int maxRows)
    {
        dialect::HostVariables variables;
        Binds binds;
        // The bind list is rebuilt for every statement, so each fragment sees the variables'
        // current values.
        for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
            // A fragment names a BOOLEAN by its parameter, as SQL has no such type.
            const bool boolean = it->type.kind == Kind::Boolean;
            variables.insert(boolean ? it->parameter : it.key(), { it->parameter, oracleType(it->type) });
            binds.emplace_back(it->parameter, it->value);
        }
        // SQLERRM is the handled error's text, or the normal-completion message outside any
        // handler. Its VARCHAR2 type is sized to that exact length.
        const QString message = m_handled ? QString::fromStdString(m_handled->what())
                                          : QStringLiteral("ORA-0000: normal, successful completion");
        variables.insert(kRowCountParameter, { kRowCountParameter, OracleType::number() });
        variables.insert(kSqlCodeParameter, { kSqlCodeParameter, OracleType::number() });
        variables.insert(kSqlErrmParameter, { kSqlErrmParameter, OracleType::varchar2(int(message.size())) });
        binds.emplace_back(kRowCountParameter, m_rowCount ? Value(*m_rowCount) : Value());
        binds.emplace_back(kSqlCodeParameter, std::int64_t(sqlCode()));
        binds.emplace_back(kSqlErrmParameter, message);
        // Session's bindValue takes the first entry whose name matches, so the entries added above
        // win over caller binds of the same name.
        binds.insert(binds.end(), m_binds.begin(), m_binds.end());
        return m_engine.run(sql, variables, binds, maxRows);
    }

    int sqlCode() const
    {
        if (!m_handled)
            return 0;
        // NO_DATA_FOUND gives +100, and every other code is negated: ORA-01422 gives -1422.
        return m_handled->code() == kNoDataFound ? kNoDataFoundSqlCode : -m_handled->code();
    }

    Engine &m_engine;
    const Binds &m_binds;
    QHash<QString, Variable> m_variables;
    std::optional<qint64> m_rowCount; // SQL%ROWCOUNT: NULL before the first statement
    std::optional<OraError> m_handled; // the error the innermost running handler took
};

} // namespace

void runBlock(const Block &block, Engine &engine, const Binds &binds)
{
    Interpreter(engine, binds).run(block);
}

} // namespace oradb::plsql

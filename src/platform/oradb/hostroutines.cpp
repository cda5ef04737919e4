/*
 * Implements the host schema's stored routines in C++. Functions are registered on each SQLite
 * connection under lower-case names, with the session's HostSessionState as user data. Procedures
 * are run by callHostProcedure, which updates that same state, so the company set by SET_EMPRESA
 * is what GET_EMPRESA later reads. hostRoutines maps each Oracle qualified name to its SQLite
 * function name, arity, procedure flag and return type, and the names and arities in kFunctions
 * match those entries.
 */
#include "platform/oradb/hostroutines.h"

#include "platform/oradb/oraerror.h"

#include <QRegularExpression>

namespace oradb {
namespace {

constexpr QLatin1StringView kSetNls { "ORBEX.SET_NLS_PARAMETERS" };
constexpr QLatin1StringView kSetEmpresa { "ORBEX.PKG_ORBEX.SET_EMPRESA" };

void resultText(sqlite3_context *context, const QString &text)
{
    // An empty string comes back as NULL, as Oracle treats a zero-length VARCHAR2.
    if (text.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray is
    // destroyed when this function returns.
    sqlite3_result_text64(
        context, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultValue(sqlite3_context *context, const Value &value)
{
    // Only integers and doubles pass through; any other Value, text included, gives NULL.
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        sqlite3_result_int64(context, *whole);
    else if (const auto *number = std::get_if<double>(&value))
        sqlite3_result_double(context, *number);
    else
        sqlite3_result_null(context);
}

QString argumentText(sqlite3_value *value)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so that the byte count is that of
    // the UTF-8 text just produced. A NULL argument gives a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text == nullptr ? QString() : QString::fromUtf8(text, sqlite3_value_bytes(value));
}

Value argumentNumber(sqlite3_value *value)
{
    // The numeric type applies SQLite's numeric conversion, so text such as '2543' reads as the
    // integer 2543. Anything not numeric is treated as NULL.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return std::monostate {};
    }
}

void getEmpresa(sqlite3_context *context, int, sqlite3_value **)
{
    resultValue(context, static_cast<HostSessionState *>(sqlite3_user_data(context))->company);
}

void formataCodRastreabilidade(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // arguments[0], the company, is not read. The SIF is arguments[1], and the date is
    // arguments[2] in its stored text form.
    const Value sif = argumentNumber(arguments[1]);
    const auto date = dialect::parseStoredDate(argumentText(arguments[2]));
    if (isNull(sif) || !date) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, formatTraceabilityCode(sif, *date));
}

void reformataCodRastreabilidade(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // Only the code, arguments[1], is read; the company argument is ignored.
    resultText(context, reformatTraceabilityCode(argumentText(arguments[1])));
}

struct FunctionEntry {
    const char *sqliteName;
    int arity;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

const FunctionEntry kFunctions[] = {
    { "orbex_get_empresa", 0, getEmpresa },
    { "orbex_formata_cod_rastreabilidade", 3, formataCodRastreabilidade },
    { "orbex_reformata_cod_rastreabilidade", 2, reformataCodRastreabilidade },
};

} // namespace

const std::vector<RoutineInfo> &hostRoutines()
{
    static const std::vector<RoutineInfo> routines = {
        { kSetNls, kSetNls, 0, true, {} },
        { kSetEmpresa, kSetEmpresa, 1, true, {} },
        { QStringLiteral("ORBEX.PKG_ORBEX.GET_EMPRESA"), QStringLiteral("orbex_get_empresa"), 0, false,
            OracleType::number() },
        { QStringLiteral("ORBEX_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE"),
            QStringLiteral("orbex_formata_cod_rastreabilidade"), 3, false, OracleType::varchar2(30) },
        { QStringLiteral("ORBEX_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"),
            QStringLiteral("orbex_reformata_cod_rastreabilidade"), 2, false, OracleType::varchar2(30) },
    };
    return routines;
}

void registerHostFunctions(sqlite3 *db, HostSessionState *state)
{
    for (const FunctionEntry &entry : kFunctions) {
        // Deterministic: within one statement the company cannot change, so
        // SQLite may evaluate a call once.
        sqlite3_create_function_v2(db, entry.sqliteName, entry.arity, SQLITE_UTF8 | SQLITE_DETERMINISTIC, state,
            entry.function, nullptr, nullptr, nullptr);
    }
}

void callHostProcedure(const RoutineInfo &procedure, const std::vector<Value> &arguments, HostSessionState &state)
{
    if (procedure.qualifiedName == kSetNls) {
        // Only the flag is recorded; nothing else about the session changes here.
        state.nlsParametersSet = true;
    } else if (procedure.qualifiedName == kSetEmpresa) {
        const Value &company = arguments.at(0);
        // NULL, an integer or a double is accepted as the company. Any other value raises
        // ORA-06502 and leaves the state unchanged.
        if (!isNull(company) && !std::holds_alternative<std::int64_t>(company)
            && !std::holds_alternative<double>(company))
            throw OraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
        state.company = company;
    }
}

QString formatTraceabilityCode(const Value &sif, const dialect::OracleDate &date)
{
    // A double is truncated toward zero by the cast, so 12.9 becomes SIF 12. The Value must hold
    // an integer or a double, or std::get throws.
    const qint64 number = std::holds_alternative<std::int64_t>(sif) ? std::get<std::int64_t>(sif)
                                                                    : static_cast<qint64>(std::get<double>(sif));
    // SIF 7 on 05/01/2009 gives "0007-090105". A number wider than four digits is printed in full,
    // not cut.
    return QStringLiteral("%1-%2%3%4")
        .arg(number, 4, 10, QLatin1Char('0'))
        .arg(date.year % 100, 2, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

QString reformatTraceabilityCode(const QString &stored)
{
    static const QRegularExpression bare(QStringLiteral(R"(^(\d{4})(\d{6})$)"));
    // simplified trims and collapses whitespace, and the remaining spaces are then removed: " 2543
    // 260315 " becomes "2543260315", which the pattern splits into "2543-260315". A code that does
    // not match is returned normalised but without a dash.
    QString code = stored.simplified().remove(QLatin1Char(' ')).toUpper();
    const QRegularExpressionMatch match = bare.match(code);
    if (match.hasMatch())
        code = match.captured(1) + QLatin1Char('-') + match.captured(2);
    return code;
}

} // namespace oradb

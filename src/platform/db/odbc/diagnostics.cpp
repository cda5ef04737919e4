/*
 * Turns an ODBC handle's diagnostic records into exceptions. records() reads every record and
 * masks passwords in each message. throwRecords() raises oradb::OraError when the joined messages,
 * with their leading vendor tags removed, start with "ORA-nnnnn: "; otherwise it raises OdbcError
 * with the first record's SQLSTATE. throwConnectFailure() first checks whether the first record
 * comes from the driver manager, and if so rewords it as advice on what to install or configure.
 * check() is the gate the other ODBC files call after each call they make.
 */
#include "platform/db/odbc/diagnostics.h"

#include "platform/db/odbc/connectionstring.h"
#include "platform/db/odbc/odbcerror.h"
#include "platform/db/odbc/wide.h"
#include "platform/oradb/oraerror.h"

#include <sqlext.h>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace db::odbc {
namespace {

struct Record {
    QString sqlState;
    QString message; // as the driver or the driver manager words it, vendor tags included
};

// The prefix unixODBC puts on its own messages; fromDriverManager tests for it and
// driverManagerAdvice strips it so only the manager's words are quoted.
constexpr QLatin1StringView kDriverManagerTag { "[unixODBC][Driver Manager]" };

// Records are numbered from 1 and read until SQLGetDiagRecW stops succeeding, so an empty vector
// means the handle held no record at all.
std::vector<Record> records(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<Record> found;
    for (SQLSMALLINT number = 1;; ++number) {
        // Five SQLSTATE characters plus the terminator.
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeCode = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLWCHAR> message(SQL_MAX_MESSAGE_LENGTH);
        SQLRETURN result = SQLGetDiagRecW(handleType, handle, number, state, &nativeCode, message.data(),
            static_cast<SQLSMALLINT>(message.size()), &length);
        // SQL_SUCCESS_WITH_INFO with a length at or past the buffer size means the message was
        // cut; the buffer grows to length + 1 for the terminator and the same record is read
        // again.
        if (result == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(static_cast<std::size_t>(length) + 1);
            result = SQLGetDiagRecW(handleType, handle, number, state, &nativeCode, message.data(),
                static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(result))
            return found;
        // length is the message's full length, so it is capped at the buffer less its terminator
        // and no read goes past the buffer; after a resize to 601 units for a 600-unit message,
        // all 600 are shown.
        const qsizetype shown = std::min<qsizetype>(length, static_cast<qsizetype>(message.size()) - 1);
        // Masking here means every exception built from these records carries text with its
        // password attributes hidden.
        found.push_back({ fromWide(state, 5), scrubbed(fromWide(message.data(), shown).trimmed()) });
    }
}

QString joinedMessages(const std::vector<Record> &found)
{
    QStringList messages;
    for (const Record &record : found)
        messages.append(record.message);
    return messages.join(QLatin1Char('\n'));
}

// Drivers put their vendors' names in brackets before the server's text.
QString withoutVendorTags(const QString &message)
{
    // Only a run of bracketed tags at the very start is removed, so "[Vendor][ODBC]ORA-00942:
    // text" becomes "ORA-00942: text".
    static const QRegularExpression tags(QStringLiteral(R"(^(\[[^\]]*\])+)"));
    return QString(message).remove(tags);
}

[[noreturn]] void throwRecords(const std::vector<Record> &found, SQLRETURN result)
{
    // A failure that left no record still raises, with the generic SQLSTATE HY000 and the return
    // code in the message.
    if (found.empty())
        throw OdbcError(QStringLiteral("HY000"),
            QStringLiteral("O driver ODBC falhou sem dizer por quê (retorno %1).").arg(result));
    // DotMatchesEverything lets the captured text run across the newlines that join later records,
    // so the OraError keeps all of them.
    static const QRegularExpression oracle(
        QStringLiteral(R"(^ORA-(\d{5}): (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = oracle.match(withoutVendorTags(joinedMessages(found)));
    // The five digits become the error number, so "00942" gives 942.
    if (match.hasMatch())
        throw oradb::OraError(match.captured(1).toInt(), match.captured(2));
    throw OdbcError(found.front().sqlState, joinedMessages(found));
}

// SQLSTATE class IM is the driver manager's; the tag also catches the manager's messages that
// carry other states.
bool fromDriverManager(const Record &record)
{
    return record.sqlState.startsWith(QLatin1StringView("IM")) || record.message.startsWith(kDriverManagerTag);
}

QString driverManagerAdvice(const Record &record, const QString &connectionString)
{
    const QString text
        = record.message.mid(record.message.startsWith(kDriverManagerTag) ? kDriverManagerTag.size() : 0);
    // For IM002 the advice names the DSN attribute taken from the connection string.
    if (record.sqlState == QLatin1StringView("IM002"))
        return QStringLiteral("A fonte de dados ODBC \"%1\" não está definida. Defina-a no odbc.ini (o comando "
                              "\"odbcinst -j\" mostra os arquivos que o unixODBC lê) ou use Driver= na cadeia de "
                              "conexão. O unixODBC disse: %2")
            .arg(attribute(connectionString, u"DSN"), text);
    // IM003, or a message starting "Can't open lib", both mean the driver's library could not be
    // loaded.
    if (record.sqlState == QLatin1StringView("IM003") || text.startsWith(QLatin1StringView("Can't open lib")))
        return QStringLiteral("O driver ODBC não pôde ser carregado. Instale o driver (para o Oracle, o ODBC do "
                              "Oracle Instant Client) e confira o caminho da biblioteca em Driver=, no odbcinst.ini "
                              "ou no odbc.ini. O unixODBC disse: %1")
            .arg(text);
    return QStringLiteral("O gerenciador de drivers ODBC (unixODBC) recusou a conexão: %1").arg(text);
}

} // namespace

void throwDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN result)
{
    throwRecords(records(handleType, handle), result);
}

void check(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle)
{
    // SQL_SUCCESS_WITH_INFO counts as success, so warnings are never raised.
    if (!SQL_SUCCEEDED(result))
        throwDiagnostics(handleType, handle, result);
}

void throwConnectFailure(SQLHDBC connection, SQLRETURN result, const QString &connectionString)
{
    // Only the first record decides whether the failure is the driver manager's.
    const std::vector<Record> found = records(SQL_HANDLE_DBC, connection);
    if (!found.empty() && fromDriverManager(found.front()))
        throw OdbcError(found.front().sqlState, scrubbed(driverManagerAdvice(found.front(), connectionString)));
    throwRecords(found, result);
}

} // namespace db::odbc

#pragma once

#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/numberformat.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

struct sqlite3;

namespace oradb::dialect {

// What Oracle's built-ins read from the session.
struct SessionEnvironment {
    QString userName; // USER: the account, upper case
    std::function<QDateTime()> clock; // SYSDATE: the server's clock, read to the second (the local clock if unset)
    // NLS_DATE_FORMAT: how DATEs become text and text becomes DATEs when no
    // format is given. Oracle's own default is 'DD-MON-RR'; the system's
    // sessions use 'DD/MM/YYYY'. The session may change it at any time.
    QString dateFormat = QStringLiteral("DD/MM/YYYY");
    // NLS_DATE_LANGUAGE: the names of months and days in dates as text, and
    // of the day NEXT_DAY looks for. Oracle's default, as the system's
    // sessions keep it.
    DateLanguage dateLanguage = DateLanguage::American;

    // The session's national-language settings by Oracle's names, as
    // NLS_SESSION_PARAMETERS lists them: those the engine follows.
    std::vector<std::pair<QString, QString>> nlsParameters() const;
    // NLS_NUMERIC_CHARACTERS and NLS_CURRENCY: what D, G and L write and
    // read in number format models. Oracle's defaults; a conversion's own
    // NLS argument overrides them.
    NumberSymbols numberSymbols {};
    // The database's name, SYS_CONTEXT('USERENV', 'DB_NAME').
    QString databaseName {};
};

// Installs the ora_* SQL functions that translated statements call, and a
// case-sensitive LIKE as Oracle's is. The functions read `environment` at
// every call, so it must outlive the connection (or the next
// registerFunctions on it). Errors surface as SQLite errors whose message is
// Oracle's ("ORA-01722: invalid number"); oraErrorCode() reads the code back.
// Throws std::runtime_error when SQLite refuses a registration.
void registerFunctions(sqlite3 *db, const SessionEnvironment &environment);

// The longest VARCHAR2 an SQL expression gives, in bytes. Results that grow
// text (||, LPAD, RPAD, REPLACE, LISTAGG) are refused past it, before they
// are built where their length is known in advance.
constexpr qsizetype kMaxTextBytes = 4000;
// ORA-01489, for a text result past kMaxTextBytes.
[[noreturn]] void textTooLong();

// The ORA code at the start of an SQLite error message, or 0.
int oraErrorCode(const char *sqliteMessage);

} // namespace oradb::dialect

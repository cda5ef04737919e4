/*
 * Parses ODBC connection strings into key and value pairs, tells them apart from a plain database
 * file name, appends the login as UID and PWD, and masks passwords in text that will be shown.
 * Values in braces may hold semicolons, other values end at the next semicolon, and keys compare
 * without regard to case.
 */
#include "platform/db/odbc/connectionstring.h"

#include <QRegularExpression>

#include <stdexcept>
#include <vector>

namespace db::odbc {
namespace {

struct Attribute {
    QStringView key;
    QStringView value;
};

bool isKey(QStringView key, QLatin1StringView name)
{
    return key.compare(name, Qt::CaseInsensitive) == 0;
}

// A braced value runs to its closing brace, whatever it holds; any other to
// the next semicolon.
qsizetype valueEnd(QStringView text, qsizetype start)
{
    if (start < text.size() && text[start] == QLatin1Char('{')) {
        const qsizetype closing = text.indexOf(QLatin1Char('}'), start);
        return closing < 0 ? text.size() : closing + 1;
    }
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'), start);
    return semicolon < 0 ? text.size() : semicolon;
}

QStringView unbraced(QStringView value)
{
    // A value loses its braces only when it both opens and closes with one; a brace on one side
    // alone is kept.
    if (value.size() >= 2 && value.front() == QLatin1Char('{') && value.back() == QLatin1Char('}'))
        return value.sliced(1, value.size() - 2);
    return value;
}

std::vector<Attribute> attributes(QStringView text)
{
    std::vector<Attribute> found;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), at);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), at);
        if (equals < 0)
            break;
        // A segment that has no '=' of its own is skipped up to the next semicolon.
        if (semicolon >= 0 && semicolon < equals) {
            at = semicolon + 1;
            continue;
        }
        const qsizetype end = valueEnd(text, equals + 1);
        // For DSN=x;PWD={a;b}; the loop yields DSN with x and then PWD with {a;b}, the braced
        // value keeping its inner semicolon. Scanning then resumes after the semicolon that
        // follows the value.
        found.push_back(
            { text.sliced(at, equals - at).trimmed(), text.sliced(equals + 1, end - equals - 1).trimmed() });
        const qsizetype next = text.indexOf(QLatin1Char(';'), end);
        at = next < 0 ? text.size() : next + 1;
    }
    return found;
}

bool hasAttribute(QStringView text, QLatin1StringView key)
{
    for (const Attribute &attribute : attributes(text)) {
        if (isKey(attribute.key, key))
            return true;
    }
    return false;
}

QString braced(const QString &value, const char *refusal)
{
    // A braced value ends at its first closing brace, so a '}' inside it could not be carried; a
    // null character is refused along with it.
    if (value.contains(QLatin1Char('}')) || value.contains(QChar(0)))
        throw std::invalid_argument(refusal);
    return QLatin1Char('{') + value + QLatin1Char('}');
}

} // namespace

bool isConnectionString(QStringView serverName)
{
    return hasAttribute(serverName, QLatin1StringView("DSN")) || hasAttribute(serverName, QLatin1StringView("Driver"));
}

QString attribute(QStringView connectionString, QStringView key)
{
    for (const Attribute &found : attributes(connectionString)) {
        if (found.key.compare(key, Qt::CaseInsensitive) == 0)
            return unbraced(found.value).toString();
    }
    return QString();
}

QString withLogin(const Login &login)
{
    // Credentials may come only from the connection's login parameters, so a server name that
    // already names UID, PWD or Password is refused.
    for (const char *key : { "UID", "PWD", "Password" }) {
        if (hasAttribute(login.serverName, QLatin1StringView(key)))
            throw std::invalid_argument("A cadeia de conexão ODBC não pode trazer UID, PWD nem Password: o usuário e a "
                                        "senha vão nos parâmetros de login da conexão (USER NAME e PASSWORD).");
    }
    QString text = login.serverName;
    // A separator is added when one is missing, so DSN=x becomes DSN=x;UID={u};PWD={p}; for user u
    // and password p.
    if (!text.trimmed().endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    if (!login.user.isEmpty())
        text += QStringLiteral("UID=%1;").arg(braced(login.user,
            "O usuário do banco de dados contém '}' ou um caractere nulo, que uma cadeia de conexão ODBC não leva."));
    if (!login.password.isEmpty())
        text += QStringLiteral("PWD=%1;").arg(braced(login.password,
            "A senha do banco de dados contém '}' ou um caractere nulo, que uma cadeia de conexão ODBC não leva."));
    return text;
}

QString scrubbed(const QString &text)
{
    static const QRegularExpression password(
        QStringLiteral(R"(\b(PWD|Password)(\s*=\s*)(\{[^}]*\}?|[^;]*))"), QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    // Keeps the key and its spacing and replaces only the value, braced or not: UID={u};PWD={p};
    // becomes UID={u};PWD=***;.
    masked.replace(password, QStringLiteral("\\1\\2***"));
    return masked;
}

} // namespace db::odbc

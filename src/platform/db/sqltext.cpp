/*
 * Writes a value or name into statement text by enclosing it in quotes and doubling each such
 * quote inside it, so it's becomes 'it''s'.
 */
#include "platform/db/sqltext.h"

namespace db {
namespace {

QString enclosed(const QString &text, QChar quote)
{
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace

QString quotedLiteral(const QString &value)
{
    return enclosed(value, QLatin1Char('\''));
}

QString quotedIdentifier(const QString &name)
{
    return enclosed(name, QLatin1Char('"'));
}

} // namespace db

/*
 * Cuts script text into statements by feeding it line by line to a ScriptReader. The reader
 * collects lines until a statement ends, then joins them with newlines into one completed
 * statement that takeStatement() hands out. The first collected line decides how a statement ends:
 * a block ends at a line holding only "/", and anything else ends at a trailing ";" outside quotes
 * and "--" comments. split() drives addLine() over every line of a script and calls finish() for a
 * statement still open at the end.
 */
#include "platform/oradb/scriptreader.h"

#include <QRegularExpression>

#include <utility>

namespace oradb {
namespace {

// The line without a trailing "--" comment, quotes respected.
QStringView codeOf(QStringView line)
{
    // A quote opens at ' or " and closes at the same character. A doubled '' closes and reopens
    // the quote, so 'it''s' is read correctly, and "--" inside quotes is kept.
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && i + 1 < line.size() && line[i + 1] == QLatin1Char('-')) {
            return line.left(i);
        }
    }
    return line;
}

bool isCommentOrBlank(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u"--");
}

} // namespace

bool ScriptReader::addLine(QStringView line)
{
    // Comment and blank lines are dropped only before a statement begins; inside a statement they
    // are kept.
    if (m_lines.isEmpty() && isCommentOrBlank(line))
        return false;

    const QStringView trimmed = line.trimmed();
    if (isBlock()) {
        // Inside a block, only a line that trims to "/" ends it, and that line is not added to the
        // statement.
        if (trimmed == u"/")
            return complete();
        m_lines.append(line.toString());
        return false;
    }

    m_lines.append(line.toString());
    // A block's first line never ends it on ";", so even a one-line BEGIN ... END; waits for its
    // "/".
    if (isBlock() || !codeOf(line).trimmed().endsWith(QLatin1Char(';')))
        return false;

    // codeOf() gives a prefix of the line, so its last ";" is the line's terminator.
    QString &last = m_lines.last();
    // Cuts the ";" and whatever follows it, such as a trailing comment: "SELECT 1 FROM DUAL; -- x"
    // keeps "SELECT 1 FROM DUAL".
    last.truncate(codeOf(last).lastIndexOf(QLatin1Char(';')));
    return complete();
}

bool ScriptReader::finish()
{
    // A pending block that never got its "/" is completed here too.
    return !m_lines.isEmpty() && complete();
}

bool ScriptReader::complete()
{
    m_statement = m_lines.join(QLatin1Char('\n'));
    m_lines.clear();
    return true;
}

QString ScriptReader::takeStatement()
{
    return std::exchange(m_statement, QString());
}

bool ScriptReader::isBlock() const
{
    // SQL*Plus reads the definition of a stored unit as PL/SQL too.
    static const QRegularExpression blockStart(
        QStringLiteral(R"(^\s*(BEGIN|DECLARE|CREATE\s+(OR\s+REPLACE\s+)?(PACKAGE|PROCEDURE|FUNCTION|TRIGGER|TYPE))\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first collected line is tested, so a BEGIN on a later line does not make a
    // statement a block.
    return !m_lines.isEmpty() && blockStart.match(m_lines.first()).hasMatch();
}

QStringList ScriptReader::split(QStringView script)
{
    ScriptReader reader;
    QStringList statements;
    for (QStringView line : script.split(QLatin1Char('\n'))) {
        if (reader.addLine(line))
            statements.append(reader.takeStatement());
    }
    if (reader.finish())
        statements.append(reader.takeStatement());
    return statements;
}

} // namespace oradb

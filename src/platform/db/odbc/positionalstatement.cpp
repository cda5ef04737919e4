#include "platform/db/odbc/positionalstatement.h"

namespace db::odbc {
namespace {

// The characters of an Oracle bind name, as the embedded dialect reads them.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// q'[...]' ends at the closing partner of its opening bracket, or at the
// same character again, followed by a quote.
QChar closingDelimiter(QChar opening)
{
    switch (opening.unicode()) {
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '(':
        return QLatin1Char(')');
    case '<':
        return QLatin1Char('>');
    default:
        return opening;
    }
}

class Rewriter {
public:
    explicit Rewriter(const QString &text)
        : m_text(text)
    {
    }

    PositionalStatement run()
    {
        while (m_pos < m_text.size())
            step();
        return std::move(m_result);
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        const qsizetype at = m_pos + ahead;
        return at < m_text.size() ? m_text[at] : QChar();
    }

    // Copies the text up to `end` (or the statement's end) unchanged.
    void copyTo(qsizetype end)
    {
        end = end < 0 ? m_text.size() : std::min(end, m_text.size());
        m_result.text += QStringView(m_text).sliced(m_pos, end - m_pos);
        m_pos = end;
    }

    void step()
    {
        const QChar c = peek();
        if (c == QLatin1Char('\'')) {
            copyQuoted();
        } else if (c == QLatin1Char('"')) {
            copyTo(closingAfter(m_pos + 1, QStringLiteral("\"")));
        } else if (c == QLatin1Char('-') && peek(1) == QLatin1Char('-')) {
            copyTo(closingAfter(m_pos + 2, QStringLiteral("\n")));
        } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
            copyTo(closingAfter(m_pos + 2, QStringLiteral("*/")));
        } else if (c == QLatin1Char(':') && isNamePart(peek(1))) {
            replaceParameter();
        } else if (isNamePart(c)) {
            copyWord();
        } else {
            copyTo(m_pos + 1);
        }
    }

    // The position just past `closing` when it is found from `from`, else -1.
    qsizetype closingAfter(qsizetype from, const QString &closing) const
    {
        const qsizetype at = m_text.indexOf(closing, from);
        return at < 0 ? -1 : at + closing.size();
    }

    // A doubled quote inside a literal is one quote of its text.
    void copyQuoted()
    {
        qsizetype at = m_pos + 1;
        for (;;) {
            at = m_text.indexOf(QLatin1Char('\''), at);
            if (at < 0 || at + 1 >= m_text.size() || m_text[at + 1] != QLatin1Char('\''))
                break;
            at += 2;
        }
        copyTo(at < 0 ? -1 : at + 1);
    }

    // A word is copied whole, so that a colon inside it or a q that ends it
    // is never taken for the start of something else.
    void copyWord()
    {
        qsizetype end = m_pos;
        while (end < m_text.size() && isNamePart(m_text[end]))
            ++end;
        const QStringView word = QStringView(m_text).sliced(m_pos, end - m_pos);
        const bool alternativeQuote
            = (word.compare(u"q", Qt::CaseInsensitive) == 0 || word.compare(u"nq", Qt::CaseInsensitive) == 0)
            && end + 1 < m_text.size() && m_text[end] == QLatin1Char('\'');
        if (!alternativeQuote) {
            copyTo(end);
            return;
        }
        const QChar opening = m_text[end + 1];
        const QString closing = QString(closingDelimiter(opening)) + QLatin1Char('\'');
        copyTo(closingAfter(end + 2, closing));
    }

    void replaceParameter()
    {
        qsizetype end = m_pos + 1;
        while (end < m_text.size() && isNamePart(m_text[end]))
            ++end;
        m_result.parameters.append(m_text.sliced(m_pos + 1, end - m_pos - 1).toUpper());
        m_result.text += QLatin1Char('?');
        m_pos = end;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    PositionalStatement m_result;
};

} // namespace

PositionalStatement toPositional(const QString &statement)
{
    return Rewriter(statement).run();
}

} // namespace db::odbc

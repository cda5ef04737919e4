/*
 * Turns the text of one SQL or PL/SQL statement into tokens, each carrying its line and column and
 * its start and length in the text, and rejects text Oracle would reject with the matching Oracle
 * error: a NUL or stray character (ORA-00911), an unclosed comment (ORA-01742), an unclosed text
 * literal (ORA-01756), an unclosed or empty quoted identifier (ORA-01740, ORA-01741). tokenize
 * makes one Lexer per call; run refuses a NUL up front, then alternates skipping blanks and
 * comments with reading one token until the End token. The only state is the position, the line
 * and where that line starts, which advance keeps in step so that here reports the current spot.
 * The language decides only whether the PL/SQL symbols := .. => and % are read.
 */
#include "platform/oradb/dialect/lexer.h"

#include "platform/oradb/oraerror.h"

namespace oradb::dialect {
namespace {

class Lexer {
public:
    Lexer(QStringView text, Language language)
        : m_text(text)
        , m_language(language)
    {
    }

    std::vector<Token> run()
    {
        refuseNul();
        std::vector<Token> tokens;
        for (;;) {
            skipBlanksAndComments();
            Token token = next();
            const bool atEnd = token.kind == TokenKind::End;
            tokens.push_back(std::move(token));
            if (atEnd)
                return tokens;
        }
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        const qsizetype at = m_pos + ahead;
        // Past the end it returns a null QChar, which is no letter, digit, space or symbol, so
        // lookahead such as peek(1) on the last character simply fails to match and the loops stop
        // without a bounds check of their own.
        return at < m_text.size() ? m_text[at] : QChar();
    }

    // Indexes the text directly, so callers only call it while m_pos is inside the text. Stepping
    // over a newline starts the next line, which is how columns are later counted from
    // m_lineStart.
    void advance()
    {
        if (m_text[m_pos] == QLatin1Char('\n')) {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    SourcePosition here() const { return { m_line, int(m_pos - m_lineStart) + 1 }; }

    // SQLite reads a statement's text as ending at a NUL, so a NUL would cut
    // the statement short wherever it stands, even inside a literal.
    void refuseNul()
    {
        const qsizetype nul = m_text.indexOf(QChar(0));
        if (nul < 0)
            return;
        // Walks up to the NUL with advance rather than jumping, so that the error reports the
        // NUL's own line and column.
        while (m_pos < nul)
            advance();
        throwInvalidCharacter();
    }

    [[noreturn]] void throwInvalidCharacter() const
    {
        // A printable character is shown in double quotes; any other is shown as U+ and four hex
        // digits, so a NUL reads "U+0000".
        const QChar c = peek();
        const QString name = c.isPrint() ? QStringLiteral("\"%1\"").arg(c)
                                         : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        const SourcePosition position = here();
        throw OraError(911,
            QStringLiteral("invalid character %1 at line %2, column %3")
                .arg(name)
                .arg(position.line)
                .arg(position.column));
    }

    void skipBlanksAndComments()
    {
        while (m_pos < m_text.size()) {
            if (peek().isSpace()) {
                advance();
            } else if (peek() == QLatin1Char('-') && peek(1) == QLatin1Char('-')) {
                // The newline ending a "--" comment is left for the next pass, which skips it as a
                // blank; a comment on the last line just runs to the end of the text.
                while (m_pos < m_text.size() && peek() != QLatin1Char('\n'))
                    advance();
            } else if (peek() == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
                skipBlockComment();
            } else {
                return;
            }
        }
    }

    void skipBlockComment()
    {
        advance();
        advance();
        while (m_pos < m_text.size()) {
            if (peek() == QLatin1Char('*') && peek(1) == QLatin1Char('/')) {
                advance();
                advance();
                return;
            }
            advance();
        }
        throw OraError(1742, QStringLiteral("comment not properly terminated"));
    }

    // Only a letter starts a word, so a name beginning with '_', '$', '#' or a digit is not read
    // as a word; the digit case becomes a number and the others reach symbol, which refuses them.
    static bool isWordStart(QChar c) { return c.isLetter(); }
    static bool isWordPart(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
    }

    // The length runs from `start` to the current position, so it covers prefixes, quotes, the
    // colon of a parameter and doubled quotes as written, while `text` holds the value.
    Token make(TokenKind kind, QString text, SourcePosition position, qsizetype start) const
    {
        return Token { kind, std::move(text), position, start, m_pos - start };
    }

    Token next()
    {
        const SourcePosition position = here();
        const qsizetype start = m_pos;
        if (m_pos >= m_text.size())
            return make(TokenKind::End, QString(), position, start);
        const QChar c = peek();
        // Tried before words because N and Q are letters; a prefix counts only when a quote
        // follows it directly, so NAME or Q1 stay words while n'abc' is a literal.
        if (const qsizetype prefix = textLiteralPrefix())
            return prefixedText(prefix, position, start);
        if (isWordStart(c)) {
            while (m_pos < m_text.size() && isWordPart(peek()))
                advance();
            // Unquoted words are upper-cased, so names and keywords compare without regard to
            // case.
            return make(TokenKind::Word, m_text.sliced(start, m_pos - start).toString().toUpper(), position, start);
        }
        // ".5" is a number; a dot followed by anything but a digit falls through to symbol.
        if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit()))
            return number(position, start);
        if (c == QLatin1Char('\''))
            return quoted(QLatin1Char('\''), TokenKind::Text, position, start);
        if (c == QLatin1Char('"'))
            return quotedIdentifier(position, start);
        // A colon followed by a word character, digits included, starts a parameter; a lone colon
        // goes to symbol, where only PL/SQL's ":=" accepts it.
        if (c == QLatin1Char(':') && isWordPart(peek(1)))
            return parameter(position, start);
        if (c == QLatin1Char('(') && isOuterJoinMarker())
            return make(TokenKind::OuterJoinMarker, QStringLiteral("(+)"), position, start);
        return symbol(position, start);
    }

    // The letters before the quote of a national (N'...') or alternatively
    // quoted (Q'[...]', NQ'[...]') text literal, 0 when none stands here.
    qsizetype textLiteralPrefix() const
    {
        auto isLetter = [&](qsizetype at, char letter) { return peek(at).toUpper() == QLatin1Char(letter); };
        // Letters match in either case; "nq'[x]'" gives 2, "N'x'" gives 1, and "Q" followed by
        // anything but a quote gives 0.
        for (const char *prefix : { "NQ", "N", "Q" }) {
            const auto length = qsizetype(qstrlen(prefix));
            bool matches = peek(length) == QLatin1Char('\'');
            for (qsizetype i = 0; matches && i < length; ++i)
                matches = isLetter(i, prefix[i]);
            if (matches)
                return length;
        }
        return 0;
    }

    Token prefixedText(qsizetype prefix, SourcePosition position, qsizetype start)
    {
        // The last prefix letter decides: Q for Q and NQ means alternative quoting, N means plain
        // quoting, so N'abc' gives the same token text as 'abc'.
        const bool alternative = peek(prefix - 1).toUpper() == QLatin1Char('Q');
        for (qsizetype i = 0; i < prefix; ++i)
            advance();
        if (!alternative)
            return quoted(QLatin1Char('\''), TokenKind::Text, position, start);
        return alternativelyQuoted(position, start);
    }

    // Q'<delimiter>text<closing delimiter>': the text as written, quotes
    // included; an opening bracket closes with its mate, any other character
    // with itself.
    Token alternativelyQuoted(SourcePosition position, qsizetype start)
    {
        advance();
        const QChar opening = peek();
        // The delimiter may be neither a blank nor missing; Q' at the very end of the text is
        // refused here.
        if (m_pos >= m_text.size() || opening.isSpace())
            throw OraError(1756, QStringLiteral("quoted string not properly terminated"));
        static const QString openers = QStringLiteral("[{(<");
        static const QString closers = QStringLiteral("]})>");
        const qsizetype bracket = openers.indexOf(opening);
        // An opening bracket closes with its mate and anything else with itself: Q'[it's]' ends at
        // "]'" with text it's, and Q'!a!' closes with '!'.
        const QChar closing = bracket >= 0 ? closers[bracket] : opening;
        advance();
        const qsizetype textStart = m_pos;
        // Only the closing delimiter immediately followed by a quote ends the text, so Q'[a]b]'
        // gives a]b; quotes inside are kept as written, not folded.
        while (m_pos < m_text.size() && !(peek() == closing && peek(1) == QLatin1Char('\'')))
            advance();
        if (m_pos >= m_text.size())
            throw OraError(1756, QStringLiteral("quoted string not properly terminated"));
        const QString value = m_text.sliced(textStart, m_pos - textStart).toString();
        advance();
        advance();
        return make(TokenKind::Text, value, position, start);
    }

    Token number(SourcePosition position, qsizetype start)
    {
        while (peek().isDigit())
            advance();
        // A dot followed by another dot is left alone, so PL/SQL's 1..5 reads as 1, "..", 5; "1."
        // with no digits after it is still the number 1.
        if (peek() == QLatin1Char('.') && peek(1) != QLatin1Char('.')) {
            advance();
            while (peek().isDigit())
                advance();
        }
        // The e is taken only when a digit, or a sign and then a digit, follows: 2E+3 is one
        // number, while in 1e the e starts a separate word.
        if ((peek() == QLatin1Char('e') || peek() == QLatin1Char('E'))
            && (peek(1).isDigit()
                || ((peek(1) == QLatin1Char('+') || peek(1) == QLatin1Char('-')) && peek(2).isDigit()))) {
            advance();
            advance();
            while (peek().isDigit())
                advance();
        }
        return make(TokenKind::Number, m_text.sliced(start, m_pos - start).toString(), position, start);
    }

    Token quoted(QChar quote, TokenKind kind, SourcePosition position, qsizetype start)
    {
        advance();
        QString value;
        for (;;) {
            if (m_pos >= m_text.size()) {
                // The same loop reads text literals and quoted identifiers, so the missing closing
                // quote is reported with the error for the kind being read.
                if (kind == TokenKind::Text)
                    throw OraError(1756, QStringLiteral("quoted string not properly terminated"));
                throw OraError(1740, QStringLiteral("missing double quote in identifier"));
            }
            const QChar c = peek();
            advance();
            // Two quotes in a row stand for one quote in the value and do not end it, so 'it''s'
            // yields it's.
            if (c == quote) {
                if (peek() != quote)
                    break;
                advance();
            }
            value += c;
        }
        return make(kind, value, position, start);
    }

    Token quotedIdentifier(SourcePosition position, qsizetype start)
    {
        Token token = quoted(QLatin1Char('"'), TokenKind::QuotedIdentifier, position, start);
        // "" closes at once with an empty value, which Oracle does not allow as a name.
        if (token.text.isEmpty())
            throw OraError(1741, QStringLiteral("illegal zero-length identifier"));
        return token;
    }

    Token parameter(SourcePosition position, qsizetype start)
    {
        // The token's position and length include the colon, but its text is the name alone,
        // upper-cased.
        advance();
        const qsizetype nameStart = m_pos;
        while (m_pos < m_text.size() && isWordPart(peek()))
            advance();
        return make(
            TokenKind::Parameter, m_text.sliced(nameStart, m_pos - nameStart).toString().toUpper(), position, start);
    }

    bool isOuterJoinMarker()
    {
        // Looks ahead with a local index and moves the position only on a match, so "( a" is left
        // to be read as "(" and then a word.
        qsizetype at = m_pos + 1;
        auto skipSpaces = [&] {
            while (at < m_text.size() && m_text[at].isSpace())
                ++at;
        };
        skipSpaces();
        if (at >= m_text.size() || m_text[at] != QLatin1Char('+'))
            return false;
        ++at;
        skipSpaces();
        if (at >= m_text.size() || m_text[at] != QLatin1Char(')'))
            return false;
        // Advancing through the closing ')' keeps the line count right when spaces inside "( + )"
        // include a newline.
        while (m_pos <= at)
            advance();
        return true;
    }

    bool startsWith(const char *two) { return peek() == QLatin1Char(two[0]) && peek(1) == QLatin1Char(two[1]); }

    Token twoCharacterSymbol(const char *two, SourcePosition position, qsizetype start)
    {
        advance();
        advance();
        return make(TokenKind::Symbol, QString::fromLatin1(two), position, start);
    }

    Token symbol(SourcePosition position, qsizetype start)
    {
        // Two-character symbols are tried before single ones, so "<=" is not read as "<" then "=".
        static const char *const twoCharacterSymbols[] = { "||", "<>", "!=", "^=", "<=", ">=" };
        // PL/SQL's assignment, range and association symbols.
        static const char *const plsqlSymbols[] = { ":=", "..", "=>" };
        const bool plsql = m_language == Language::PlSql;
        for (const char *two : twoCharacterSymbols) {
            if (startsWith(two))
                return twoCharacterSymbol(two, position, start);
        }
        for (const char *two : plsqlSymbols) {
            // Outside PL/SQL ":=" is not matched and its ':' is refused below, and ".." becomes
            // two "." symbols.
            if (plsql && startsWith(two))
                return twoCharacterSymbol(two, position, start);
        }
        static const QString oneCharacterSymbols = QStringLiteral("(),.;*+-/=<>");
        // '%' is accepted only in PL/SQL, where it precedes a cursor or declaration attribute.
        const bool attribute = plsql && peek() == QLatin1Char('%'); // SQL%ROWCOUNT
        if (!oneCharacterSymbols.contains(peek()) && !attribute)
            throwInvalidCharacter();
        const QChar c = peek();
        advance();
        return make(TokenKind::Symbol, QString(c), position, start);
    }

    QStringView m_text;
    Language m_language;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

} // namespace

// The tokens hold their own strings made from slices of the text, so `text` has to stay alive only
// for this call.
std::vector<Token> tokenize(QStringView text, Language language)
{
    return Lexer(text, language).run();
}

} // namespace oradb::dialect

#pragma once

#include "platform/oradb/dialect/lexer.h"

#include <QLatin1StringView>

#include <algorithm>
#include <vector>

namespace oradb::dialect {

// Reading a statement's tokens forward, as the SQL parser and the PL/SQL
// block parser both do. The last token is always End, which reading never
// passes. A parser that looks back or skips ahead reads the tokens and the
// position itself.
class TokenCursor {
protected:
    explicit TokenCursor(const std::vector<Token> &tokens)
        : m_tokens(tokens)
    {
    }

    const Token &current() const { return m_tokens[m_index]; }
    const Token &ahead(std::size_t count) const { return m_tokens[std::min(m_index + count, m_tokens.size() - 1)]; }
    const Token &take()
    {
        const Token &token = m_tokens[m_index];
        if (token.kind != TokenKind::End)
            ++m_index;
        return token;
    }
    bool atWord(const char *word) const { return current().isWord(QLatin1StringView(word)); }
    bool atSymbol(const char *symbol) const { return current().isSymbol(QLatin1StringView(symbol)); }
    bool acceptWord(const char *word)
    {
        if (!atWord(word))
            return false;
        take();
        return true;
    }
    bool acceptSymbol(const char *symbol)
    {
        if (!atSymbol(symbol))
            return false;
        take();
        return true;
    }

    const std::vector<Token> &m_tokens;
    std::size_t m_index = 0;
};

} // namespace oradb::dialect

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace oradb::dialect {

struct SourcePosition {
    int line = 1;
    int column = 1;
};

enum class TokenKind {
    Word, // unquoted identifier or keyword; text upper-cased
    QuotedIdentifier, // "Name" as written, doubled quotes undone
    Number,
    Text, // 'literal', doubled quotes undone
    Parameter, // :name, upper-cased
    OuterJoinMarker, // (+)
    Symbol, // ( ) , . ; * + - / || = <> != ^= < > <= >=, and in PL/SQL := .. => %
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    SourcePosition position;
    qsizetype offset = 0; // into the statement text, for naming expressions as written
    qsizetype length = 0;

    bool isWord(QLatin1StringView word) const { return kind == TokenKind::Word && text == word; }
    bool isSymbol(QLatin1StringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

enum class Language { Sql, PlSql };

// Splits an Oracle statement, or a PL/SQL block, into tokens; comments and hints are skipped.
// Throws OraError for unterminated literals, identifiers and invalid
// characters, naming the character and where it stands; a NUL is one
// anywhere, literals and comments included.
std::vector<Token> tokenize(QStringView text, Language language = Language::Sql);

} // namespace oradb::dialect

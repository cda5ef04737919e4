/*
 * Parses a PL/SQL anonymous block from the lexer's tokens into the Block tree, checking it as
 * PL/SQL compiles it on the way. Failures throw ORA-06550 with the PLS error, or the dialect's
 * unsupported error for constructs the engine lacks. BlockParser reads tokens by recursive descent
 * over TokenCursor. Statements are split at keywords, but expressions and SQL are captured whole
 * as Fragments, with PL/SQL-only words rewritten for the SQL engine. One flat scope map, filled by
 * declarations and by FOR loops for their duration, backs the assignment and INTO checks and the
 * BOOLEAN rewrite. Depth counters let EXIT and a bare RAISE be checked.
 */
#include "platform/oradb/plsql/blockparser.h"

#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/keywords.h"
#include "platform/oradb/dialect/nesting.h"
#include "platform/oradb/dialect/tokencursor.h"
#include "platform/oradb/oraerror.h"
#include "platform/oradb/plsql/exceptions.h"

#include <QHash>

#include <initializer_list>

namespace oradb::plsql {
namespace {

using dialect::Token;
using dialect::TokenKind;
using dialect::WordPlace;

// PL/SQL reports what it refuses to compile as ORA-06550 with the PLS error.
[[noreturn]] void compileError(SourcePosition at, const QString &error)
{
    throw OraError(6550, QStringLiteral("line %1, column %2:\n%3").arg(at.line).arg(at.column).arg(error));
}

[[noreturn]] void notDeclared(SourcePosition at, const QString &name)
{
    compileError(at, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

// What the checks need to know of a variable in scope.
struct Known {
    VariableType type;
    // Name of the interpreter value holding the variable; a BOOLEAN variable is rewritten to a
    // test of it.
    QString parameter;
    bool assignable = true; // not a constant, nor a FOR loop's index
};

using Terminators = std::initializer_list<const char *>;

// Recursive descent, one function per production; the line above each says
// what it accepts, as in the SQL parser.
class BlockParser : dialect::TokenCursor {
public:
    // text must be the source the tokens were lexed from: fragments slice it by each token's
    // offset and length.
    BlockParser(QStringView text, const std::vector<Token> &tokens, const Catalog &catalog)
        : TokenCursor(tokens)
        , m_text(text)
        , m_catalog(catalog)
    {
    }

    // block := [DECLARE declaration*] BEGIN body [';'] end_of_text
    Block block()
    {
        Block result;
        // Declarations are read until BEGIN. Input that never reaches it fails in name() at the
        // end token, so the loop cannot run past the tokens.
        if (acceptWord("DECLARE")) {
            while (!atWord("BEGIN"))
                result.declarations.push_back(declaration());
        }
        expectWord("BEGIN");
        result.body = body();
        // The semicolon after the final END is optional. Any token other than the end after it is
        // refused, so a second statement cannot follow the block.
        acceptSymbol(";");
        if (current().kind != TokenKind::End)
            syntaxError();
        return result;
    }

private:
    // Each entry matches as a word or as a symbol, so one list can mix THEN with ';' or '..'.
    bool atAny(Terminators words) const
    {
        for (const char *word : words) {
            if (atWord(word) || atSymbol(word))
                return true;
        }
        return false;
    }
    void expectWord(const char *word)
    {
        if (!acceptWord(word))
            syntaxError();
    }
    void expectSymbol(const char *symbol)
    {
        if (!acceptSymbol(symbol))
            syntaxError();
    }

    // Reports the token the parser stopped at, or end-of-file once the tokens ran out, as
    // PLS-00103.
    [[noreturn]] void syntaxError() const
    {
        const Token &token = current();
        const QString symbol = token.kind == TokenKind::End ? QStringLiteral("end-of-file") : token.text;
        compileError(token.position, QStringLiteral("PLS-00103: Encountered the symbol \"%1\"").arg(symbol));
    }

    // A quoted identifier is always a name; a plain word is a name only when it is not reserved.
    bool atName() const
    {
        return current().kind == TokenKind::QuotedIdentifier
            || (current().kind == TokenKind::Word && !dialect::isReservedWord(current().text));
    }

    const Token &name()
    {
        if (!atName())
            syntaxError();
        return take();
    }

    // Only plain words go to the dialect check for the given place; symbols and quoted identifiers
    // pass untouched.
    static void refuseWord(const Token &token, WordPlace place)
    {
        if (token.kind == TokenKind::Word)
            dialect::refuseUnsupported(token.text, place, token.position);
    }

    // Pre-increment starts at 1, so the first declaration gets the mark followed by 1. FOR indexes
    // draw from the same counter, so no two variables share a parameter.
    QString newParameter() { return kParameterMark + QString::number(++m_parameters); }

    // ---- declarations --------------------------------------------------

    // declaration := name [CONSTANT] variable_type [NOT NULL] [(':=' | DEFAULT) expression] ';'
    Declaration declaration()
    {
        // Runs before name() consumes the token, so a word the dialect refuses here is checked
        // first.
        refuseWord(current(), WordPlace::PlsqlDeclaration);
        Declaration result;
        result.position = current().position;
        result.name = name().text;
        // A second declaration of a name already in scope gives PLS-00371.
        if (m_scope.contains(result.name))
            compileError(result.position,
                QStringLiteral("PLS-00371: at most one declaration for '%1' is permitted").arg(result.name));
        result.constant = acceptWord("CONSTANT");
        result.type = variableType();
        if (acceptWord("NOT")) {
            expectWord("NULL");
            result.notNull = true;
        }
        // The initializer runs up to the ';', which is required below, after the constant and NOT
        // NULL checks.
        if (acceptSymbol(":=") || acceptWord("DEFAULT"))
            result.initial = fragment({ ";" });
        // Because the initializer has already been read, "x CONSTANT NUMBER;" fails here with
        // PLS-00322 rather than as a syntax error.
        if (result.constant && !result.initial)
            compileError(result.position,
                QStringLiteral("PLS-00322: declaration of a constant '%1' must contain an initialization assignment")
                    .arg(result.name));
        if (result.notNull && !result.initial)
            compileError(result.position,
                QStringLiteral("PLS-00218: a variable declared NOT NULL must have an initialization assignment"));
        expectSymbol(";");
        result.parameter = newParameter();
        // The name enters scope only after its whole declaration is read, so its own initializer
        // cannot see it. A constant enters as not assignable.
        m_scope.insert(result.name, { result.type, result.parameter, !result.constant });
        return result;
    }

    // variable_type := NUMBER ['(' number [',' number] ')'] | VARCHAR2 '(' number ')' | DATE | INTEGER | BOOLEAN
    VariableType variableType()
    {
        // A type written as name%TYPE or a.b%ROWTYPE is sent to the attribute check before the
        // word is looked up.
        refuseAttribute();
        const Token &token = current();
        refuseWord(token, WordPlace::VariableType);
        // A non-word, or a word the dialect does not list as a variable type, is reported as an
        // undeclared identifier (PLS-00201).
        if (token.kind != TokenKind::Word || !dialect::findKeyword(token.text, WordPlace::VariableType))
            notDeclared(token.position, token.text);
        VariableType type;
        const QString word = take().text;
        // A bare NUMBER keeps the default Kind::Number with neither precision nor scale;
        // NUMBER(10) sets precision only.
        if (word == QLatin1String("NUMBER")) {
            if (acceptSymbol("(")) {
                type.precision = size();
                if (acceptSymbol(","))
                    type.scale = size();
                expectSymbol(")");
            }
        } else if (word == QLatin1String("VARCHAR2")) {
            type.kind = VariableType::Kind::Varchar2;
            expectSymbol("(");
            type.length = size();
            // A word after the length, such as the CHAR of VARCHAR2(10 CHAR), goes to the dialect
            // check before ')' is required.
            refuseWord(current(), WordPlace::LengthSemantics);
            expectSymbol(")");
        } else if (word == QLatin1String("INTEGER")) {
            // INTEGER is a NUMBER with scale 0 and no precision.
            type.scale = 0;
        } else if (word == QLatin1String("DATE")) {
            type.kind = VariableType::Kind::Date;
        } else {
            // Any other accepted keyword becomes BOOLEAN.
            type.kind = VariableType::Kind::Boolean;
        }
        return type;
    }

    // name ['.' name] '%' attribute, in place of a type.
    void refuseAttribute() const
    {
        // Looks ahead without consuming anything. Over a chain of names joined by '.', it stops at
        // the first '%' and checks the word after it; any other symbol ends the scan. For
        // "emp.sal%TYPE", at=0 sees '.', at=2 sees '%', and TYPE goes to the check.
        std::size_t at = 0;
        while (ahead(at).kind == TokenKind::Word || ahead(at).kind == TokenKind::QuotedIdentifier) {
            if (ahead(at + 1).isSymbol(QLatin1StringView("%"))) {
                refuseWord(ahead(at + 2), WordPlace::DeclarationAttribute);
                return;
            }
            if (!ahead(at + 1).isSymbol(QLatin1StringView(".")))
                return;
            at += 2;
        }
    }

    int size()
    {
        const Token &token = current();
        bool ok = false;
        // Only an integer literal of at least 1 passes. "0", "10.5" and a value beyond int all
        // give PLS-00103 at that token.
        const int value = token.kind == TokenKind::Number ? token.text.toInt(&ok) : 0;
        if (!ok || value < 1)
            syntaxError();
        take();
        return value;
    }

    // ---- bodies and statements -------------------------------------------

    // body := statements [EXCEPTION handler+] END
    Body body()
    {
        Body result;
        // A body holds at least one statement, stopped by EXCEPTION or END.
        result.statements = statements({ "EXCEPTION", "END" });
        if (acceptWord("EXCEPTION")) {
            // At least one handler must follow EXCEPTION; handlers keep being read while the next
            // word is WHEN.
            do {
                result.handlers.push_back(handler());
            } while (atWord("WHEN"));
        }
        expectWord("END");
        return result;
    }

    // statements := statement+, up to one of the words that end them
    Statements statements(Terminators ends)
    {
        Statements result;
        // The do-while asks for one statement before any terminator is looked at. The end token
        // also stops the list, so the caller's expectWord reports it.
        do {
            result.push_back(statement());
        } while (!atAny(ends) && current().kind != TokenKind::End);
        return result;
    }

    // handler := WHEN (OTHERS | exception (OR exception)*) THEN statements
    Handler handler()
    {
        expectWord("WHEN");
        Handler result;
        do {
            const Token &exception = name();
            // OTHERS and named exceptions may be mixed in one WHEN. Every other name must be in
            // the predefined table, and is kept as its ORA code; an unknown name gives PLS-00201.
            if (exception.isWord(QLatin1StringView("OTHERS"))) {
                result.others = true;
            } else if (const PredefinedException *predefined = findException(exception.text)) {
                result.codes.push_back(predefined->code);
            } else {
                notDeclared(exception.position, exception.text);
            }
        } while (acceptWord("OR"));
        expectWord("THEN");
        // The depth stays raised while the handler's statements, including nested blocks, are
        // read, so a bare RAISE among them passes the check in raise().
        ++m_handlerDepth;
        result.body = statements({ "WHEN", "END" });
        --m_handlerDepth;
        return result;
    }

    // Statements nest in IF, loops and blocks; the interpreter walks them by recursion.
    Statement statement()
    {
        // The guard keeps m_depth raised while this statement is parsed. Nested statements recurse
        // through here, so m_depth counts them.
        const dialect::NestingGuard nesting(m_depth);
        const Token &first = current();
        refuseWord(first, WordPlace::PlsqlStatement);
        // A label opens with '<<', seen here as two '<' symbols in a row.
        if (first.isSymbol(QLatin1StringView("<")) && ahead(1).isSymbol(QLatin1StringView("<")))
            dialect::throwUnsupported(QStringLiteral("label"), first.position);
        Statement result;
        result.position = first.position;
        // Keywords are tried first, in this order. Only when none matches does the second token
        // choose between an assignment (':=') and a procedure call.
        if (acceptWord("NULL")) {
            expectSymbol(";");
        } else if (acceptWord("IF")) {
            ifStatement(result);
        } else if (acceptWord("FOR")) {
            forLoop(result);
        } else if (acceptWord("WHILE")) {
            result.kind = StatementKind::WhileLoop;
            result.value = fragment({ "LOOP" });
            loopBody(result);
        } else if (atWord("LOOP")) {
            result.kind = StatementKind::Loop;
            loopBody(result);
        } else if (acceptWord("EXIT")) {
            exitStatement(result);
        } else if (acceptWord("RAISE")) {
            raise(result);
        } else if (acceptWord("BEGIN")) {
            result.kind = StatementKind::Block;
            // The body is held through shared_ptr, so copies of the Statement share one tree.
            result.block = std::make_shared<const Body>(body());
            expectSymbol(";");
        } else if (atWord("SELECT")) {
            selectInto(result);
        } else if (atWord("INSERT") || atWord("UPDATE") || atWord("DELETE")) {
            result.kind = StatementKind::Sql;
            // The INSERT, UPDATE or DELETE is kept whole as one fragment, up to its ';'.
            result.value = fragment({ ";" });
            expectSymbol(";");
        } else if (atWord("RAISE_APPLICATION_ERROR")) {
            raiseApplicationError(result);
        } else if (ahead(1).isSymbol(QLatin1StringView(":="))) {
            assignment(result);
        } else {
            call(result);
        }
        return result;
    }

    // if := IF expression THEN statements (ELSIF expression THEN statements)* [ELSE statements] END IF ';'
    void ifStatement(Statement &result)
    {
        result.kind = StatementKind::If;
        do {
            Branch branch;
            // Each ELSIF adds a branch with a condition. ELSE adds a last branch whose condition
            // is empty, meaning no test.
            branch.condition = fragment({ "THEN" });
            expectWord("THEN");
            branch.body = statements({ "ELSIF", "ELSE", "END" });
            result.branches.push_back(std::move(branch));
        } while (acceptWord("ELSIF"));
        if (acceptWord("ELSE"))
            result.branches.push_back({ std::nullopt, statements({ "END" }) });
        expectWord("END");
        expectWord("IF");
        expectSymbol(";");
    }

    // for := FOR name IN [REVERSE] expression '..' expression loop_body
    void forLoop(Statement &result)
    {
        result.kind = StatementKind::ForLoop;
        result.name = name().text;
        expectWord("IN");
        result.reverse = acceptWord("REVERSE");
        // "FOR r IN (SELECT ...)" is a cursor loop. So is "FOR r IN c LOOP", caught below when
        // LOOP comes where '..' belongs.
        if (atSymbol("(") && ahead(1).isWord(QLatin1StringView("SELECT")))
            dialect::throwUnsupported(QStringLiteral("cursor FOR loop"), current().position);
        // '..' outside parentheses ends the lower bound, so "1 .. n" splits into the fragments "1"
        // and "n".
        result.value = fragment({ "..", "LOOP" });
        if (atWord("LOOP"))
            dialect::throwUnsupported(QStringLiteral("cursor FOR loop"), result.value->position);
        expectSymbol("..");
        result.upper = fragment({ "LOOP" });
        // The index gets its own parameter and enters scope as a non-assignable integer for the
        // body only. Afterwards any variable it hid is put back, so "FOR i IN 1..3 LOOP i := 0;
        // END LOOP;" fails with PLS-00363.
        result.parameter = newParameter();
        // The index is a variable of the loop alone, hiding one of its name.
        const std::optional<Known> hidden
            = m_scope.contains(result.name) ? std::optional<Known>(m_scope.value(result.name)) : std::nullopt;
        VariableType integer;
        integer.scale = 0;
        m_scope.insert(result.name, { integer, result.parameter, false });
        loopBody(result);
        if (hidden)
            m_scope.insert(result.name, *hidden);
        else
            m_scope.remove(result.name);
    }

    // loop_body := LOOP statements END LOOP ';'
    void loopBody(Statement &result)
    {
        expectWord("LOOP");
        // The loop depth is raised only while the body is read, so EXIT is accepted within this
        // loop's statements, including nested IFs and blocks.
        ++m_loopDepth;
        result.body = statements({ "END" });
        --m_loopDepth;
        expectWord("END");
        expectWord("LOOP");
        expectSymbol(";");
    }

    // exit := EXIT [WHEN expression] ';'
    void exitStatement(Statement &result)
    {
        result.kind = StatementKind::Exit;
        // Checked at parse time, so "BEGIN EXIT; END;" fails with PLS-00376.
        if (m_loopDepth == 0)
            compileError(result.position,
                QStringLiteral("PLS-00376: illegal EXIT/CONTINUE statement; it must appear inside a loop"));
        if (acceptWord("WHEN"))
            result.value = fragment({ ";" });
        else if (current().kind == TokenKind::Word)
            dialect::throwUnsupported(QStringLiteral("EXIT with a label"), current().position);
        expectSymbol(";");
    }

    // raise := RAISE [exception] ';'
    void raise(Statement &result)
    {
        result.kind = StatementKind::Raise;
        // A bare RAISE re-raises the exception being handled, so it needs an enclosing handler. A
        // named RAISE must name a predefined exception and keeps the name as written.
        if (atSymbol(";")) {
            if (m_handlerDepth == 0)
                compileError(result.position,
                    QStringLiteral(
                        "PLS-00367: a RAISE statement with no exception name must be inside an exception handler"));
        } else {
            const Token &exception = name();
            if (!findException(exception.text))
                notDeclared(exception.position, exception.text);
            result.name = exception.text;
        }
        expectSymbol(";");
    }

    // raise_application_error := RAISE_APPLICATION_ERROR arguments ';'
    void raiseApplicationError(Statement &result)
    {
        result.kind = StatementKind::RaiseApplicationError;
        // Consumes the RAISE_APPLICATION_ERROR word that statement() only looked at.
        take();
        result.arguments = arguments();
        // Only the count is checked, two or three, as in (-20001, 'msg') or (-20001, 'msg', TRUE);
        // the argument types are not.
        if (result.arguments.size() < 2 || result.arguments.size() > 3)
            compileError(result.position,
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'"));
        expectSymbol(";");
    }

    // select_into := SELECT items INTO name (',' name)* FROM ... ';'
    void selectInto(Statement &result)
    {
        result.kind = StatementKind::SelectInto;
        const std::size_t start = m_index;
        std::size_t into = start;
        int depth = 0;
        // Scans from SELECT for the first INTO outside parentheses, stopping at ';' or the end
        // token, so an INTO in a subquery is passed over.
        for (; m_tokens[into].kind != TokenKind::End && !m_tokens[into].isSymbol(QLatin1StringView(";")); ++into) {
            const Token &token = m_tokens[into];
            depth += token.isSymbol(QLatin1StringView("(")) ? 1 : token.isSymbol(QLatin1StringView(")")) ? -1 : 0;
            if (depth == 0 && token.isWord(QLatin1StringView("INTO")))
                break;
        }
        if (!m_tokens[into].isWord(QLatin1StringView("INTO")))
            compileError(
                result.position, QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"));
        // "BULK COLLECT INTO" is reported at BULK, two tokens before INTO.
        if (m_tokens[into - 1].isWord(QLatin1StringView("COLLECT")))
            dialect::throwUnsupported(QStringLiteral("BULK COLLECT"), m_tokens[into - 2].position);
        // The select list runs from SELECT up to, not including, INTO; parsing resumes after INTO
        // with the target names.
        const Fragment items = fragmentOf(start, into);
        m_index = into + 1;
        do {
            const Token &target = name();
            // Each target must be an assignable variable in scope; a constant or a FOR index gives
            // PLS-00403.
            checkAssignable(
                target, "PLS-00403: expression '%1' cannot be used as an INTO-target of a SELECT/FETCH statement");
            result.into.push_back(target.text);
        } while (acceptSymbol(","));
        const Fragment rest = fragment({ ";" });
        // The query without INTO is the select list and the rest joined by one space: "SELECT a
        // INTO x FROM t" becomes "SELECT a FROM t", positioned at SELECT.
        result.value = Fragment { items.sql + QLatin1Char(' ') + rest.sql, items.position };
        expectSymbol(";");
    }

    // assignment := name ':=' expression ';'
    void assignment(Statement &result)
    {
        result.kind = StatementKind::Assign;
        const Token &target = name();
        checkAssignable(target, "PLS-00363: expression '%1' cannot be used as an assignment target");
        result.name = target.text;
        // Skips the ':=' that statement() saw at ahead(1).
        take();
        result.value = fragment({ ";" });
        expectSymbol(";");
    }

    void checkAssignable(const Token &target, const char *error) const
    {
        // An unknown name gives PLS-00201, which does not return, so known is valid below. A known
        // but non-assignable name gets the caller's message with the name put in for %1.
        const auto known = m_scope.constFind(target.text);
        if (known == m_scope.constEnd())
            notDeclared(target.position, target.text);
        if (!known->assignable)
            compileError(target.position, QString::fromLatin1(error).arg(target.text));
    }

    // call := name ('.' name)* [arguments] ';'
    void call(Statement &result)
    {
        result.kind = StatementKind::Call;
        const Token &first = current();
        // Builds a dotted name such as pkg.proc from words and quoted identifiers; only the first
        // part is checked against reserved words.
        if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedIdentifier)
            syntaxError();
        if (first.kind == TokenKind::Word && dialect::isReservedWord(first.text))
            syntaxError();
        result.name = take().text;
        while (acceptSymbol(".")) {
            if (current().kind != TokenKind::Word && current().kind != TokenKind::QuotedIdentifier)
                syntaxError();
            result.name += QLatin1Char('.') + take().text;
        }
        // "rec.field := 1;" arrives here because ahead(1) was '.', not ':='.
        if (atSymbol(":="))
            dialect::throwUnsupported(QStringLiteral("assignment to a record field"), current().position);
        if (atSymbol("("))
            result.arguments = arguments();
        checkProcedure(result);
        expectSymbol(";");
    }

    void checkProcedure(const Statement &call) const
    {
        // Looked up by the full dotted name. An unknown routine is reported by that full name,
        // while the other two errors name only the part after the last dot.
        const RoutineInfo *routine = m_catalog.findRoutine(call.name);
        const QString shortName = call.name.section(QLatin1Char('.'), -1);
        if (!routine)
            notDeclared(call.position, call.name);
        if (!routine->isProcedure)
            compileError(
                call.position, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(shortName));
        // Arguments are counted, not typed. "p;" counts as zero, so a routine of arity 2 called
        // that way gives PLS-00306.
        if (routine->arity != int(call.arguments.size()))
            compileError(call.position,
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(shortName));
    }

    // arguments := '(' [list(expression)] ')'
    std::vector<Fragment> arguments()
    {
        std::vector<Fragment> result;
        expectSymbol("(");
        // "()" gives an empty list. Otherwise each argument runs to the next ',' or ')' outside
        // parentheses, so "f(g(1, 2), 3)" yields "g(1, 2)" and "3".
        if (acceptSymbol(")"))
            return result;
        do {
            result.push_back(fragment({ ",", ")" }));
        } while (acceptSymbol(","));
        expectSymbol(")");
        return result;
    }

    // ---- expressions ---------------------------------------------------

    // The tokens up to the first of `ends` outside parentheses and CASE ... END.
    Fragment fragment(Terminators ends)
    {
        const std::size_t start = m_index;
        // Parentheses and CASE ... END are counted so that commas, THENs and ENDs inside them
        // don't end the fragment. In "IF CASE WHEN a THEN 1 ELSE 0 END = 1 THEN", the first THEN
        // is passed over.
        int parentheses = 0;
        int cases = 0;
        for (;;) {
            const Token &token = current();
            // A ';' that is not a terminator, or the end token, is a syntax error. A missing THEN
            // or LOOP is therefore reported at the ';' instead of swallowing the next statement.
            if (token.kind == TokenKind::End || (token.isSymbol(QLatin1StringView(";")) && !atAny(ends)))
                syntaxError();
            if (parentheses == 0 && cases == 0 && atAny(ends))
                break;
            if (token.isSymbol(QLatin1StringView("(")))
                ++parentheses;
            else if (token.isSymbol(QLatin1StringView(")")))
                --parentheses;
            else if (token.isWord(QLatin1StringView("CASE")))
                ++cases;
            else if (token.isWord(QLatin1StringView("END")) && cases > 0)
                --cases;
            take();
        }
        // An empty fragment, as in "IF THEN", is a syntax error at the terminator.
        if (m_index == start)
            syntaxError();
        return fragmentOf(start, m_index);
    }

    // The tokens' text as written, with what only PL/SQL knows rewritten for SQL.
    Fragment fragmentOf(std::size_t start, std::size_t end) const
    {
        Fragment result { QString(), m_tokens[start].position };
        for (std::size_t i = start; i < end; ++i) {
            const Token &token = m_tokens[i];
            // The text between two tokens is copied from the source by offset, so the fragment
            // keeps its original spacing.
            if (i > start) {
                const Token &previous = m_tokens[i - 1];
                const qsizetype gap = previous.offset + previous.length;
                result.sql += m_text.sliced(gap, token.offset - gap);
            }
            // SQL%attr is three tokens replaced as one. The "i + 2 < end" test leaves a trailing
            // "SQL%" to rewritten(), which refuses the lone '%'.
            if (token.isWord(QLatin1StringView("SQL")) && i + 2 < end
                && m_tokens[i + 1].isSymbol(QLatin1StringView("%"))) {
                result.sql += cursorAttribute(m_tokens[i + 2]);
                i += 2;
                continue;
            }
            result.sql += rewritten(token);
        }
        return result;
    }

    QString rewritten(const Token &token) const
    {
        // Apart from SQL%, handled by the caller, '%' is refused here. So are '=>', ':=' and '..'
        // within an expression.
        if (token.isSymbol(QLatin1StringView("%")))
            dialect::throwUnsupported(QStringLiteral("attribute of a cursor or variable"), token.position);
        if (token.isSymbol(QLatin1StringView("=>")))
            dialect::throwUnsupported(QStringLiteral("named argument"), token.position);
        if (token.isSymbol(QLatin1StringView(":=")) || token.isSymbol(QLatin1StringView("..")))
            compileError(token.position, QStringLiteral("PLS-00103: Encountered the symbol \"%1\"").arg(token.text));
        if (token.kind == TokenKind::Word) {
            // TRUE and FALSE become conditions that always hold or never hold.
            if (token.text == QLatin1String("TRUE"))
                return QStringLiteral("(1 = 1)");
            if (token.text == QLatin1String("FALSE"))
                return QStringLiteral("(1 = 0)");
            if (token.text == QLatin1String("SQLCODE"))
                return dialect::quoteName(kSqlCodeParameter);
            if (token.text == QLatin1String("SQLERRM"))
                return dialect::quoteName(kSqlErrmParameter);
        }
        // A BOOLEAN variable, which SQL has no type for, as the condition it holds.
        const auto known = m_scope.constFind(token.text);
        // Only word and quoted-identifier tokens are looked up. A BOOLEAN variable becomes its
        // quoted parameter compared with 1.
        const bool name = token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdentifier;
        if (name && known != m_scope.constEnd() && known->type.kind == VariableType::Kind::Boolean)
            return QStringLiteral("(%1 = 1)").arg(dialect::quoteName(known->parameter));
        // Everything else is copied verbatim from the source.
        return m_text.sliced(token.offset, token.length).toString();
    }

    static QString cursorAttribute(const Token &attribute)
    {
        refuseWord(attribute, WordPlace::CursorAttribute);
        // FOUND and NOTFOUND are read off the row count: after an UPDATE of 3 rows, SQL%FOUND
        // becomes (rowcount > 0), which holds.
        QString rowCount = dialect::quoteName(kRowCountParameter);
        if (attribute.isWord(QLatin1StringView("ROWCOUNT")))
            return rowCount;
        if (attribute.isWord(QLatin1StringView("FOUND")))
            return QLatin1Char('(') + rowCount + QStringLiteral(" > 0)");
        if (attribute.isWord(QLatin1StringView("NOTFOUND")))
            return QLatin1Char('(') + rowCount + QStringLiteral(" = 0)");
        // Any other attribute word is PLS-00208.
        compileError(attribute.position,
            QStringLiteral("PLS-00208: identifier '%1' is not a legal cursor attribute").arg(attribute.text));
    }

    QStringView m_text;
    const Catalog &m_catalog;
    // Every variable visible at the current point: declarations stay for the whole block, a FOR
    // index only for its loop.
    QHash<QString, Known> m_scope;
    // Counter behind newParameter, shared by declarations and FOR indexes.
    int m_parameters = 0;
    int m_depth = 0; // statements the parser is inside
    // Enclosing loop bodies; EXIT needs at least one.
    int m_loopDepth = 0;
    // Enclosing handler bodies; a bare RAISE needs at least one.
    int m_handlerDepth = 0;
};

} // namespace

bool isBlock(const std::vector<dialect::Token> &tokens)
{
    // Requires at least one token; only the first is looked at.
    const Token &first = tokens.front();
    return first.isWord(QLatin1StringView("BEGIN")) || first.isWord(QLatin1StringView("DECLARE"));
}

Block parseBlock(QStringView text, const std::vector<dialect::Token> &tokens, const Catalog &catalog)
{
    // Each call builds a fresh parser, so scope and counters start empty and parameter numbers
    // restart at 1 for every block.
    return BlockParser(text, tokens, catalog).block();
}

} // namespace oradb::plsql

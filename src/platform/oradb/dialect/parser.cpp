/*
 * Turns the token list of one SQL statement into a Statement tree by recursive descent, throwing
 * OraError with Oracle's error code at the first token that does not fit. Parser reads tokens
 * through its TokenCursor base with current, ahead, take and the accept and at helpers. It keeps
 * the statement text beside the tokens so that a select item's written text and a bare-word
 * password can be cut from the source by token offset and length. Words of constructs this dialect
 * does not implement are refused through refuseWord and throwUnsupported before a generic syntax
 * error can be reported. Depth is tracked through NestingGuard on m_depth in query, negation,
 * unary and primary, and parseStatement checks the finished tree's nesting once more.
 */
#include "platform/oradb/dialect/parser.h"

#include "platform/oradb/dialect/errors.h"
#include "platform/oradb/dialect/keywords.h"
#include "platform/oradb/dialect/nesting.h"
#include "platform/oradb/dialect/tokencursor.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace oradb::dialect {
namespace {

// SQLite's limit on the queries of one compound SELECT: a longer compound is
// refused where it goes past it, before anything is translated.
constexpr std::size_t kMaxCompoundQueries = 500;

// Always throws, so callers such as statementBody and create can end on a call to fail without a
// return statement.
[[noreturn]] void fail(int code, const char *message)
{
    // The messages are ASCII literals, so a Latin-1 conversion keeps them unchanged.
    throw OraError(code, QString::fromLatin1(message));
}

// Recursive descent, one function per production. The line above each says
// what it accepts: upper-case words are keywords, quoted text is symbols;
// identifier is a quoted identifier or a word that is not reserved, name any
// word or quoted identifier; [x] is optional, x* repeats, x+ repeats at least
// once, and list(x) is x (',' x)*.
class Parser : TokenCursor {
public:
    // m_text is a view, so the text must outlive the parser; the tokens' offsets and lengths index
    // into this same text.
    Parser(QStringView text, const std::vector<Token> &tokens)
        : TokenCursor(tokens)
        , m_text(text)
    {
    }

    // statement := statement_body end_of_text
    Statement statement()
    {
        // Requiring the end after the body makes any trailing token an error instead of being
        // silently dropped.
        Statement result = statementBody();
        expectEnd();
        return result;
    }

private:
    // The word is consumed only when it matches; otherwise ORA-00905 is thrown and the cursor is
    // left where it was.
    void expectWord(const char *word)
    {
        if (!acceptWord(word))
            fail(905, "missing keyword");
    }
    void expectLeftParenthesis()
    {
        if (!acceptSymbol("("))
            fail(906, "missing left parenthesis");
    }
    void expectRightParenthesis()
    {
        if (!acceptSymbol(")"))
            fail(907, "missing right parenthesis");
    }

    // Reserved words may not stand bare as identifiers, but a quoted identifier always may.
    // Nothing is consumed.
    bool atIdentifier() const
    {
        const Token &token = current();
        return token.kind == TokenKind::QuotedIdentifier
            || (token.kind == TokenKind::Word && !isReservedWord(token.text));
    }

    // The error code and message can be overridden so each context reports Oracle's error for that
    // place, for example 903 for table names and 923 after AS in a select item.
    Identifier identifier(int code = 904, const char *message = "invalid identifier")
    {
        if (!atIdentifier())
            fail(code, message);
        const Token &token = take();
        return Identifier { token.text, token.kind == TokenKind::QuotedIdentifier, token.position };
    }

    // Any non-reserved word after an item is taken as its alias. For example, in "SELECT a b FROM
    // t", b becomes the alias of a. A word of an unimplemented clause must be refused before it
    // reaches here, or it would be read as an alias.
    std::optional<Identifier> optionalAlias()
    {
        if (atIdentifier())
            return identifier();
        return std::nullopt;
    }

    // The checks run in order: the end of text passes, a ';' gets ORA-00911, a word of an
    // unimplemented clause gets its refusal, and anything else gets ORA-00933.
    void expectEnd()
    {
        const Token &token = current();
        if (token.kind == TokenKind::End)
            return;
        if (token.isSymbol(QLatin1StringView(";")))
            fail(911, "invalid character");
        throwIfUnsupportedClause();
        fail(933, "SQL command not properly ended");
    }

    // Only checks the current token and never consumes it, so it can be called at each point where
    // a clause might begin.
    void throwIfUnsupportedClause() const { refuseWord(current(), WordPlace::Clause); }

    // ORA-03001 when the token is a word of a construct not implemented at `place`.
    static void refuseWord(const Token &token, WordPlace place)
    {
        // Only words can name a construct; symbols, numbers and other tokens pass unchecked.
        if (token.kind == TokenKind::Word)
            refuseUnsupported(token.text, place, token.position);
    }

    // statement_body := query | INSERT insert | UPDATE update | DELETE delete | CREATE create
    //                 | SET set_role
    Statement statementBody()
    {
        // A query's first token is only looked at, not consumed, because query() and queryTerm()
        // read SELECT, WITH or '(' themselves; the other statement kinds consume their keyword
        // here.
        const Token &first = current();
        if (first.isWord(QLatin1StringView("SELECT")) || first.isWord(QLatin1StringView("WITH"))
            || first.isSymbol(QLatin1StringView("(")))
            return query();
        if (acceptWord("INSERT"))
            return insert();
        if (acceptWord("UPDATE"))
            return update();
        if (acceptWord("DELETE"))
            return deleteStatement();
        if (acceptWord("CREATE"))
            return create();
        if (acceptWord("SET"))
            return setRole();
        // An unimplemented statement word is refused before the generic ORA-00900, so it reports
        // what is missing rather than a syntax error.
        refuseWord(first, WordPlace::Statement);
        fail(900, "invalid SQL statement");
    }

    // ---- queries -------------------------------------------------------

    // query := [WITH list(common_table)] query_term ((UNION [ALL] | MINUS | INTERSECT) query_term)*
    //          [ORDER [SIBLINGS] BY order_items] row_limit
    std::unique_ptr<Query> query()
    {
        // The guard lives for the whole query, so nested subqueries and parenthesized terms each
        // add a level to m_depth.
        const NestingGuard nesting(m_depth);
        auto result = std::make_unique<Query>();
        if (acceptWord("WITH")) {
            do {
                result->with.push_back(commonTable());
            } while (acceptSymbol(","));
        }
        // blocks always holds one more entry than operators: blocks[i] and blocks[i+1] are joined
        // by operators[i].
        result->blocks.push_back(queryTerm());
        for (;;) {
            // The check fires only when 500 blocks have been parsed and yet another operator
            // follows. A compound of exactly 500 queries is accepted, and the 501st is refused at
            // its operator's position.
            if (result->blocks.size() == kMaxCompoundQueries && atSetOperator())
                throwUnsupported(
                    QStringLiteral("more than %1 queries joined by UNION, MINUS or INTERSECT").arg(kMaxCompoundQueries),
                    current().position);
            // ALL is looked for only after UNION; MINUS and INTERSECT take no modifier here.
            if (acceptWord("UNION"))
                result->operators.push_back(acceptWord("ALL") ? SetOperator::UnionAll : SetOperator::Union);
            else if (acceptWord("MINUS"))
                result->operators.push_back(SetOperator::Minus);
            else if (acceptWord("INTERSECT"))
                result->operators.push_back(SetOperator::Intersect);
            else
                break;
            result->blocks.push_back(queryTerm());
        }
        // ORDER BY is parsed after all the set operators, so it belongs to the whole compound and
        // not to its last block.
        if (acceptWord("ORDER")) {
            result->orderSiblings = acceptWord("SIBLINGS");
            expectWord("BY");
            result->orderBy = orderItems();
        }
        // The row limit comes after ORDER BY. A word of an unimplemented clause is refused here,
        // before any enclosing parser reaches it.
        rowLimit(*result);
        throwIfUnsupportedClause();
        return result;
    }

    // row_limit := [OFFSET additive (ROW | ROWS)] [FETCH (FIRST | NEXT) [additive] (ROW | ROWS) ONLY]
    void rowLimit(Query &query)
    {
        // OFFSET and FETCH are independent: either, both or neither may appear, but OFFSET must
        // come first.
        if (acceptWord("OFFSET")) {
            query.offset = additive();
            expectRowOrRows();
        }
        if (!atWord("FETCH"))
            return;
        // The FETCH token is kept so that a count it implies can be given FETCH's position.
        const Token &fetch = take();
        if (!acceptWord("FIRST") && !acceptWord("NEXT"))
            fail(905, "missing keyword");
        // With no count written, as in "FETCH FIRST ROWS ONLY", a Number expression with text "1"
        // is built, so later code always finds a fetchCount.
        if (atWord("ROW") || atWord("ROWS")) {
            query.fetchCount = makeExpr(ExprKind::Number, fetch);
            query.fetchCount->text = QStringLiteral("1");
        } else {
            query.fetchCount = additive();
        }
        // Words of fetch options not implemented are refused both before ROW/ROWS and before ONLY,
        // since each may appear at either place.
        refuseWord(current(), WordPlace::FetchOption);
        expectRowOrRows();
        refuseWord(current(), WordPlace::FetchOption);
        expectWord("ONLY");
    }

    // ROW and ROWS are accepted in any of these places, whatever the count.
    void expectRowOrRows()
    {
        if (!acceptWord("ROW") && !acceptWord("ROWS"))
            fail(905, "missing keyword");
    }

    // common_table := identifier ['(' list(identifier) ')'] AS '(' query ')'
    CommonTable commonTable()
    {
        CommonTable table;
        // The name must be a valid identifier, so a reserved word is refused with ORA-00904.
        table.name = identifier();
        // The optional column list must hold at least one name; it renames the subquery's columns
        // in order.
        if (acceptSymbol("(")) {
            do {
                table.columns.push_back(identifier());
            } while (acceptSymbol(","));
            expectRightParenthesis();
        }
        expectWord("AS");
        expectLeftParenthesis();
        // The subquery is a full query, so a WITH list may nest inside another.
        table.query = query();
        expectRightParenthesis();
        // A word right after the closing parenthesis that starts a factoring option not
        // implemented is refused here, before the next comma or the main query.
        refuseWord(current(), WordPlace::FactoringOption);
        return table;
    }

    bool atSetOperator() const { return atWord("UNION") || atWord("MINUS") || atWord("INTERSECT"); }

    // hierarchy := START WITH expression connect_by | connect_by [START WITH expression]
    // connect_by := CONNECT BY [NOCYCLE] expression
    std::unique_ptr<Hierarchy> hierarchy()
    {
        // The position is that of whichever clause comes first, START or CONNECT.
        auto result = std::make_unique<Hierarchy>();
        result->position = current().position;
        // Two passes let START WITH and CONNECT BY come in either order, each at most once. On the
        // second pass a clause already parsed is not read again, so a repeated clause is left for
        // the caller's checks.
        for (int clause = 0; clause < 2; ++clause) {
            if (!result->startWith && acceptWord("START")) {
                expectWord("WITH");
                result->startWith = expression();
            } else if (!result->connectBy && acceptWord("CONNECT")) {
                expectWord("BY");
                result->noCycle = acceptWord("NOCYCLE");
                result->connectBy = expression();
            }
        }
        // START WITH alone, or START WITH given twice, leaves connectBy empty and gets ORA-01788.
        if (!result->connectBy)
            fail(1788, "CONNECT BY clause required in this query block");
        return result;
    }

    // query_term := '(' query ')' | select_block
    QueryBlock queryTerm()
    {
        // A parenthesized term is a QueryBlock whose only content is the nested query, which may
        // itself be a compound with ORDER BY and a row limit.
        if (atSymbol("(")) {
            QueryBlock block;
            take();
            block.parenthesized = query();
            expectRightParenthesis();
            return block;
        }
        // A term must be a parenthesized query or a SELECT, so WITH in the middle of a compound
        // gets ORA-00928.
        if (!atWord("SELECT"))
            fail(928, "missing SELECT keyword");
        return selectBlock();
    }

    // select_block := SELECT [DISTINCT | UNIQUE | ALL] select_items FROM from_list [WHERE expression]
    //                 [hierarchy] [GROUP BY group_by_list] [HAVING expression]
    QueryBlock selectBlock()
    {
        QueryBlock block;
        // Consumes the SELECT that queryTerm has already checked.
        take();
        // UNIQUE is a synonym for DISTINCT. An explicit ALL is accepted and dropped, since it is
        // the default.
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            block.distinct = true;
        else
            acceptWord("ALL");
        block.items = selectItems();
        // A word of an unimplemented clause where FROM should be is refused first; otherwise
        // ORA-00923 is thrown.
        if (!acceptWord("FROM")) {
            throwIfUnsupportedClause();
            fail(923, "FROM keyword not found where expected");
        }
        block.from = fromList();
        if (acceptWord("WHERE"))
            block.where = expression();
        // A hierarchy is looked for only after WHERE, whichever of its two clauses it starts with.
        if (atWord("START") || atWord("CONNECT"))
            block.hierarchy = hierarchy();
        // This check runs after the hierarchy and again after HAVING, so an unimplemented clause
        // word in either place is refused where it stands.
        throwIfUnsupportedClause();
        if (acceptWord("GROUP")) {
            expectWord("BY");
            groupByList(block);
        }
        if (acceptWord("HAVING"))
            block.having = expression();
        throwIfUnsupportedClause();
        return block;
    }

    // select_items := list(select_item)
    std::vector<SelectItem> selectItems()
    {
        // At least one item is parsed, so "SELECT FROM" fails inside expression with ORA-00936.
        std::vector<SelectItem> items;
        do {
            items.push_back(selectItem());
        } while (acceptSymbol(","));
        return items;
    }

    // Counts the tokens of "a.b.*" at the cursor, 0 when it is not a prefixed star.
    std::size_t prefixedStarLength() const
    {
        // Walks name-dot pairs without consuming anything. For "s.t.*", at 0 the name s is
        // followed by '.' and then t, so at becomes 2; t is followed by '.' and then '*', so 5 is
        // returned. For "t.c" the second pass finds no '.' after c and 0 is returned. Reserved
        // words also count as names here.
        std::size_t at = 0;
        for (;;) {
            const TokenKind kind = ahead(at).kind;
            if (kind != TokenKind::Word && kind != TokenKind::QuotedIdentifier)
                return 0;
            if (!ahead(at + 1).isSymbol(QLatin1StringView(".")))
                return 0;
            if (ahead(at + 2).isSymbol(QLatin1StringView("*")))
                return at + 3;
            at += 2;
        }
    }

    // select_item := '*' | name ('.' name)* '.' '*' | expression [[AS] identifier]
    SelectItem selectItem()
    {
        SelectItem item;
        item.position = current().position;
        // A bare '*' leaves both expr and starPrefix empty.
        if (acceptSymbol("*"))
            return item;
        if (const std::size_t length = prefixedStarLength()) {
            // Consumes each name together with the dot after it. For a length of 5 the loop runs
            // for i = 0 and 2, collecting two prefixes, and the take() after the loop consumes the
            // '*'.
            for (std::size_t i = 0; i + 1 < length; i += 2) {
                item.starPrefix.push_back(identifierToken(take()));
                take();
            }
            take();
            return item;
        }
        // The item's written text is cut from the source, from the first token's offset to the end
        // of the last token the expression consumed. It keeps the original spacing and letter
        // case, for example "a +  b" with two spaces.
        const qsizetype start = current().offset;
        item.expr = expression();
        const Token &last = m_tokens[m_index - 1];
        item.writtenText = m_text.sliced(start, last.offset + last.length - start).toString();
        // After AS an identifier is required, and its absence is reported as ORA-00923, not
        // ORA-00904.
        if (acceptWord("AS"))
            item.alias = identifier(923, "FROM keyword not found where expected");
        else
            item.alias = optionalAlias();
        return item;
    }

    // There is no reserved-word check, so this is used only where the grammar has already settled
    // that the token is a name, such as star prefixes and dotted name parts.
    static Identifier identifierToken(const Token &token)
    {
        return Identifier { token.text, token.kind == TokenKind::QuotedIdentifier, token.position };
    }

    // from_list := from_item (',' from_item | join)*
    std::vector<std::unique_ptr<FromItem>> fromList()
    {
        // Comma-separated items and ANSI joins go into one flat list in written order. Each joined
        // item records its own join type and condition.
        std::vector<std::unique_ptr<FromItem>> items;
        items.push_back(fromItem());
        for (;;) {
            if (acceptSymbol(","))
                items.push_back(fromItem());
            else if (const std::optional<std::pair<JoinType, bool>> type = joinType())
                items.push_back(joined(type->first, type->second));
            else
                return items;
        }
    }

    // join_type := [NATURAL] [INNER | (LEFT | RIGHT | FULL) [OUTER]] JOIN | CROSS JOIN
    // Nothing when no join starts here; with whether it is NATURAL.
    std::optional<std::pair<JoinType, bool>> joinType()
    {
        // CROSS JOIN is never NATURAL and never takes a condition.
        if (acceptWord("CROSS")) {
            expectWord("JOIN");
            return std::pair { JoinType::Cross, false };
        }
        // Once NATURAL is consumed, a join must follow; if JOIN is then missing, expectWord throws
        // ORA-00905.
        const bool natural = acceptWord("NATURAL");
        JoinType type = JoinType::Inner;
        if (acceptWord("LEFT"))
            type = JoinType::Left;
        else if (acceptWord("RIGHT"))
            type = JoinType::Right;
        else if (acceptWord("FULL"))
            type = JoinType::Full;
        else if (!acceptWord("INNER") && !natural && !atWord("JOIN"))
            return std::nullopt;
        // OUTER is optional after LEFT, RIGHT or FULL only, so "INNER OUTER JOIN" fails at the
        // JOIN check.
        if (type != JoinType::Inner)
            acceptWord("OUTER");
        expectWord("JOIN");
        return std::pair { type, natural };
    }

    // joined := from_item [ON expression | USING '(' list(identifier) ')'], the condition
    // required unless the join is CROSS or NATURAL, and refused then
    std::unique_ptr<FromItem> joined(JoinType type, bool natural)
    {
        std::unique_ptr<FromItem> item = fromItem();
        // The join type is set on the right-hand item, which has already been parsed with its own
        // alias.
        item->join = type;
        item->natural = natural;
        // A CROSS or NATURAL join returns without looking for ON or USING, so any condition
        // written after one is left unconsumed for the caller to reject.
        if (type == JoinType::Cross || natural)
            return item;
        if (acceptWord("ON")) {
            item->on = expression();
        } else if (acceptWord("USING")) {
            expectLeftParenthesis();
            // USING takes at least one column name; the names stay as identifiers, with whether
            // each was quoted.
            do {
                item->usingNames.push_back(identifier());
            } while (acceptSymbol(","));
            expectRightParenthesis();
        } else {
            fail(905, "missing keyword");
        }
        return item;
    }

    // from_item := ('(' query ')' | table_name) [identifier]
    std::unique_ptr<FromItem> fromItem()
    {
        auto item = std::make_unique<FromItem>();
        item->position = current().position;
        // Only a subquery may follow '(' here. An identifier after it means a parenthesized join,
        // which is refused, and any other token gets ORA-00903.
        if (acceptSymbol("(")) {
            if (atIdentifier())
                throwUnsupported(QStringLiteral("join in parentheses"), item->position);
            // "((SELECT ...))" is accepted because query() reads a further '(' as a parenthesized
            // term.
            if (!atWord("SELECT") && !atWord("WITH") && !atSymbol("("))
                fail(903, "invalid table name");
            item->derived = query();
            expectRightParenthesis();
        } else {
            TableName name = tableName();
            item->schema = name.schema;
            item->name = name.name;
        }
        // The alias follows with no AS, and both subqueries and named tables may have one.
        item->alias = optionalAlias();
        return item;
    }

    // table_name := identifier ['.' identifier]
    TableName tableName()
    {
        TableName result;
        result.position = current().position;
        // One or two parts are accepted, and both parts report ORA-00903 when they are not
        // identifiers.
        Identifier first = identifier(903, "invalid table name");
        if (acceptSymbol(".")) {
            // Only the name text of each part is kept, not whether it was quoted.
            result.schema = first.name;
            result.name = identifier(903, "invalid table name").name;
        } else {
            result.name = first.name;
        }
        return result;
    }

    // order_items := list(expression [ASC | DESC] [NULLS (FIRST | LAST)])
    std::vector<OrderItem> orderItems()
    {
        std::vector<OrderItem> items;
        do {
            OrderItem item;
            item.expr = expression();
            // ASC is the default and leaves descending false.
            if (acceptWord("DESC"))
                item.descending = true;
            else
                acceptWord("ASC");
            // Without NULLS, nullsFirst keeps its default. NULLS followed by anything but FIRST or
            // LAST gets ORA-00933.
            if (atWord("NULLS")) {
                take();
                if (acceptWord("FIRST"))
                    item.nullsFirst = true;
                else if (acceptWord("LAST"))
                    item.nullsFirst = false;
                else
                    fail(933, "SQL command not properly ended");
            }
            items.push_back(std::move(item));
        } while (acceptSymbol(","));
        return items;
    }

    // group_by_list := list((ROLLUP | CUBE) '(' expression_list ')' | expression)
    void groupByList(QueryBlock &block)
    {
        do {
            // A grouping keyword counts as an extension only when followed by '(' or SETS;
            // otherwise it is parsed as an ordinary expression, such as a column with that name.
            const bool extension = current().kind == TokenKind::Word
                && findKeyword(current().text, WordPlace::GroupingExtension)
                && (ahead(1).isSymbol(QLatin1StringView("(")) || ahead(1).isWord(QLatin1StringView("SETS")));
            if (!extension) {
                block.groupBy.push_back(expression());
                // In a do-while, continue jumps to the comma test, so the list goes on after a
                // plain expression.
                continue;
            }
            // Extensions not implemented are refused here; only those that pass reach the code
            // below.
            refuseWord(current(), WordPlace::GroupingExtension);
            // The extension records where its expressions start in groupBy, and its count is
            // filled in once they are parsed.
            GroupingExtension grouping { atWord("CUBE"), block.groupBy.size(), 0, current().position };
            // Consumes the keyword and the '(' that the test above looked ahead at.
            take();
            take();
            // Extension expressions are stored flat in groupBy. For "GROUP BY a, ROLLUP(b, c)",
            // groupBy is [a, b, c] and the extension has first 1 and count 2. A parenthesized row
            // inside it is refused.
            for (ExprPtr &expr : expressionList()) {
                if (expr->kind == ExprKind::Row)
                    throwUnsupported(QStringLiteral("composite column in ROLLUP or CUBE"), expr->position);
                block.groupBy.push_back(std::move(expr));
            }
            expectRightParenthesis();
            grouping.count = block.groupBy.size() - grouping.first;
            block.groupingExtensions.push_back(grouping);
        } while (acceptSymbol(","));
    }

    // expression_list := list(expression)
    std::vector<ExprPtr> expressionList()
    {
        // The list always has at least one expression; an empty list fails in expression with
        // ORA-00936.
        std::vector<ExprPtr> list;
        do {
            list.push_back(expression());
        } while (acceptSymbol(","));
        return list;
    }

    // ---- expressions ---------------------------------------------------

    static ExprPtr makeExpr(ExprKind kind, const Token &at) { return std::make_unique<Expr>(kind, at.position); }

    // The node takes the left operand's position. Callers build chains from the left, so "a - b -
    // c" becomes (a - b) - c.
    ExprPtr binary(QString op, ExprPtr left, ExprPtr right) const
    {
        auto expr = std::make_unique<Expr>(ExprKind::Binary, left->position);
        expr->text = std::move(op);
        expr->operands.push_back(std::move(left));
        expr->operands.push_back(std::move(right));
        return expr;
    }

    // expression := disjunction
    ExprPtr expression() { return disjunction(); }

    // disjunction := conjunction (OR conjunction)*
    ExprPtr disjunction()
    {
        // OR binds loosest: each operand is a conjunction, so "a OR b AND c" parses as a OR (b AND
        // c).
        ExprPtr left = conjunction();
        while (acceptWord("OR"))
            left = binary(QStringLiteral("OR"), std::move(left), conjunction());
        return left;
    }

    // conjunction := negation (AND negation)*
    ExprPtr conjunction()
    {
        // AND operands are negations, so NOT applies before AND combines.
        ExprPtr left = negation();
        while (acceptWord("AND"))
            left = binary(QStringLiteral("AND"), std::move(left), negation());
        return left;
    }

    // negation := NOT negation | comparison
    ExprPtr negation()
    {
        // NOT recurses without passing through primary, so it takes a nesting level of its own;
        // this lets a long run of NOTs hit the depth limit.
        if (atWord("NOT")) {
            const NestingGuard nesting(m_depth);
            ExprPtr expr = makeExpr(ExprKind::Not, take());
            // NOT binds looser than comparison, so "NOT a = b" negates the whole comparison a = b.
            expr->operands.push_back(negation());
            return expr;
        }
        return comparison();
    }

    // comparison_operator := '=' | '<>' | '!=' | '^=' | '<' | '>' | '<=' | '>='
    static QString comparisonOperator(const Token &token)
    {
        // An empty string means the token is no comparison operator; the caller tests for that.
        if (token.kind != TokenKind::Symbol)
            return QString();
        // != and ^= are normalized to <>, so later stages see only one spelling of inequality.
        if (token.text == QLatin1String("!=") || token.text == QLatin1String("^="))
            return QStringLiteral("<>");
        static const QSet<QString> operators = { QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=") };
        return operators.contains(token.text) ? token.text : QString();
    }

    // comparison := additive [comparison_operator additive | IS [NOT] NULL
    //               | [NOT] (BETWEEN between | IN in | LIKE like)]
    ExprPtr comparison()
    {
        // The two sides are additive expressions, so a comparison does not chain: in "a = b = c"
        // the second '=' is left for the caller, where it ends up as an error.
        ExprPtr left = additive();
        const QString op = comparisonOperator(current());
        if (!op.isEmpty()) {
            take();
            // A quantifier word counts only when followed by '(', so a column with the same name
            // after '=' is still read as an operand.
            if (current().kind == TokenKind::Word && findKeyword(current().text, WordPlace::Quantifier)
                && ahead(1).isSymbol(QLatin1StringView("(")))
                return quantified(op, std::move(left));
            return binary(op, std::move(left), additive());
        }
        if (atWord("IS")) {
            // The IS token is consumed but the node takes the tested operand's position, matching
            // binary nodes.
            ExprPtr expr = makeExpr(ExprKind::IsNull, take());
            expr->position = left->position;
            expr->negated = acceptWord("NOT");
            expectWord("NULL");
            expr->operands.push_back(std::move(left));
            return expr;
        }
        // NOT is consumed only when BETWEEN, IN or LIKE follows it, so any other NOT is left where
        // it is.
        const bool negated = atWord("NOT")
            && (ahead(1).isWord(QLatin1StringView("BETWEEN")) || ahead(1).isWord(QLatin1StringView("IN"))
                || ahead(1).isWord(QLatin1StringView("LIKE")));
        if (negated)
            take();
        // A word of a condition not implemented, in place of BETWEEN, IN or LIKE, is refused here.
        refuseWord(current(), WordPlace::Condition);
        ExprPtr expr;
        if (acceptWord("BETWEEN"))
            expr = between(std::move(left));
        else if (acceptWord("IN"))
            expr = in(std::move(left));
        else if (acceptWord("LIKE"))
            expr = like(std::move(left));
        else
            return left;
        expr->negated = negated;
        return expr;
    }

    // between := additive AND additive
    ExprPtr between(ExprPtr value)
    {
        // Operands are value, low and high. The bounds are additive, so the AND between them is
        // not taken as a logical AND.
        auto expr = std::make_unique<Expr>(ExprKind::Between, value->position);
        expr->operands.push_back(std::move(value));
        expr->operands.push_back(additive());
        expectWord("AND");
        expr->operands.push_back(additive());
        return expr;
    }

    // in := additive | '(' (query | expression_list) ')'
    ExprPtr in(ExprPtr value)
    {
        const SourcePosition position = value->position;
        // Without parentheses, IN takes a single additive operand and gives an InList with two
        // operands.
        if (!acceptSymbol("(")) {
            auto expr = std::make_unique<Expr>(ExprKind::InList, position);
            expr->operands.push_back(std::move(value));
            expr->operands.push_back(additive());
            return expr;
        }
        // The subquery form holds the tested value as its only operand and the subquery in query.
        if (atQuery()) {
            auto expr = std::make_unique<Expr>(ExprKind::InQuery, position);
            expr->operands.push_back(std::move(value));
            expr->query = query();
            expectRightParenthesis();
            return expr;
        }
        // The list form's operands are the tested value first, then each element in order.
        auto expr = std::make_unique<Expr>(ExprKind::InList, position);
        expr->operands.push_back(std::move(value));
        for (ExprPtr &element : expressionList())
            expr->operands.push_back(std::move(element));
        expectRightParenthesis();
        return expr;
    }

    // quantified := (ANY | SOME | ALL) '(' (query | expression_list) ')'
    ExprPtr quantified(const QString &op, ExprPtr value)
    {
        auto expr = std::make_unique<Expr>(ExprKind::Quantified, value->position);
        // The operator has already been normalized, so ^= and != reach here as <>.
        expr->text = op;
        // universal is true for ALL and false for ANY or SOME. This take() consumes the quantifier
        // word, and the next one consumes the '(' the caller looked ahead at.
        expr->universal = take().text == QLatin1String("ALL");
        expr->operands.push_back(std::move(value));
        take();
        // The operands are the tested value followed by the list elements; with a subquery, the
        // value is the only operand.
        if (atQuery()) {
            expr->query = query();
        } else {
            for (ExprPtr &element : expressionList())
                expr->operands.push_back(std::move(element));
        }
        expectRightParenthesis();
        return expr;
    }

    // Whether a subquery starts here, possibly in parentheses of its own.
    bool atQuery() const
    {
        // A '(' counts only when SELECT follows it directly. "(WITH ...)" and deeper nesting are
        // not treated as a subquery here.
        return atWord("SELECT") || atWord("WITH") || (atSymbol("(") && ahead(1).isWord(QLatin1StringView("SELECT")));
    }

    // like := additive [ESCAPE additive]
    ExprPtr like(ExprPtr value)
    {
        // There are two or three operands: value, pattern and, when ESCAPE is written, the escape
        // character.
        auto expr = std::make_unique<Expr>(ExprKind::Like, value->position);
        expr->operands.push_back(std::move(value));
        expr->operands.push_back(additive());
        if (acceptWord("ESCAPE"))
            expr->operands.push_back(additive());
        return expr;
    }

    // additive := multiplicative (('+' | '-' | '||') multiplicative)*
    ExprPtr additive()
    {
        // '+', '-' and '||' share one precedence level and group from the left, so "a - b || c" is
        // (a - b) || c.
        ExprPtr left = multiplicative();
        for (;;) {
            if (atSymbol("+") || atSymbol("-") || atSymbol("||")) {
                const QString op = take().text;
                left = binary(op, std::move(left), multiplicative());
            } else {
                return left;
            }
        }
    }

    // multiplicative := unary (('*' | '/') unary)*
    ExprPtr multiplicative()
    {
        // '*' and '/' bind tighter than the additive operators, since each operand here is a unary
        // expression.
        ExprPtr left = unary();
        while (atSymbol("*") || atSymbol("/")) {
            const QString op = take().text;
            left = binary(op, std::move(left), unary());
        }
        return left;
    }

    // CONNECT_BY_ROOT before an operand; alone, it is a pseudocolumn.
    bool atConnectByRoot() const
    {
        // The next token decides: a quoted identifier, '(' or a non-reserved word makes
        // CONNECT_BY_ROOT an operator.
        const Token &next = ahead(1);
        return atWord("CONNECT_BY_ROOT")
            && (next.kind == TokenKind::QuotedIdentifier || next.isSymbol(QLatin1StringView("("))
                || (next.kind == TokenKind::Word && !isReservedWord(next.text)));
    }

    // unary := ('-' | '+' | PRIOR | CONNECT_BY_ROOT) unary | primary
    ExprPtr unary()
    {
        // The prefix operators recurse into unary, so they bind tighter than any binary operator:
        // "PRIOR a + b" is (PRIOR a) + b.
        const bool treeOperator = atWord("PRIOR") || atConnectByRoot();
        if (!atSymbol("-") && !atSymbol("+") && !treeOperator)
            return primary();
        // Prefix operators can repeat without reaching primary, so they take a nesting level of
        // their own.
        const NestingGuard nesting(m_depth);
        if (treeOperator) {
            const ExprKind kind = atWord("PRIOR") ? ExprKind::Prior : ExprKind::ConnectByRoot;
            ExprPtr expr = makeExpr(kind, take());
            expr->operands.push_back(unary());
            return expr;
        }
        // "- - x" gives two nested Negate nodes.
        if (atSymbol("-")) {
            ExprPtr expr = makeExpr(ExprKind::Negate, take());
            expr->operands.push_back(unary());
            return expr;
        }
        // A unary '+' builds no node: "+x" yields x itself.
        take();
        return unary();
    }

    // primary := number | text | parameter | parenthesized | word_expression | name_or_call
    ExprPtr primary()
    {
        // Every operand passes through here, so each nested parenthesis or call adds a level to
        // m_depth.
        const NestingGuard nesting(m_depth);
        const Token &token = current();
        switch (token.kind) {
        case TokenKind::Number: {
            // token still refers to the taken token in the list, so its text is read after take().
            ExprPtr expr = makeExpr(ExprKind::Number, take());
            expr->text = token.text;
            return expr;
        }
        case TokenKind::Text: {
            // An empty text literal becomes Null, since Oracle treats '' as NULL.
            ExprPtr expr = makeExpr(token.text.isEmpty() ? ExprKind::Null : ExprKind::Text, take());
            expr->text = token.text;
            return expr;
        }
        case TokenKind::Parameter: {
            ExprPtr expr = makeExpr(ExprKind::Parameter, take());
            expr->text = token.text;
            return expr;
        }
        case TokenKind::Symbol:
            if (token.isSymbol(QLatin1StringView("(")))
                return parenthesized();
            break;
        case TokenKind::Word:
            return wordExpression();
        case TokenKind::QuotedIdentifier:
            return nameOrCall();
        // An outer-join marker, the end of text or any symbol other than '(' cannot start an
        // operand and falls through to ORA-00936.
        case TokenKind::OuterJoinMarker:
        case TokenKind::End:
            break;
        }
        fail(936, "missing expression");
    }

    // parenthesized := '(' (query | list(expression)) ')'
    ExprPtr parenthesized()
    {
        const Token &open = take();
        // A subquery right after '(' becomes a scalar subquery holding the query.
        if (atWord("SELECT") || atWord("WITH")) {
            ExprPtr expr = makeExpr(ExprKind::ScalarQuery, open);
            expr->query = query();
            expectRightParenthesis();
            return expr;
        }
        ExprPtr inner = expression();
        // A single parenthesized expression is returned with no node of its own; the tree's shape
        // already keeps the grouping.
        if (!atSymbol(",")) {
            expectRightParenthesis();
            return inner;
        }
        // A comma makes a Row with at least two operands, positioned at the '('.
        ExprPtr row = makeExpr(ExprKind::Row, open);
        row->operands.push_back(std::move(inner));
        while (acceptSymbol(","))
            row->operands.push_back(expression());
        expectRightParenthesis();
        return row;
    }

    // word_expression := NULL | case_expression | EXISTS '(' query ')' | date_literal | name_or_call
    ExprPtr wordExpression()
    {
        const Token &token = current();
        // NULL, CASE and EXISTS are matched by their token text before any reserved-word check,
        // since they are reserved but start expressions.
        if (token.text == QLatin1String("NULL"))
            return makeExpr(ExprKind::Null, take());
        if (token.text == QLatin1String("CASE"))
            return caseExpression();
        if (token.text == QLatin1String("EXISTS")) {
            ExprPtr expr = makeExpr(ExprKind::Exists, take());
            expectLeftParenthesis();
            expr->query = query();
            expectRightParenthesis();
            return expr;
        }
        // A word directly followed by a text literal is a typed literal. Only DATE is parsed;
        // other literal words are refused, and a word that is not refused goes on to the checks
        // below.
        if (ahead(1).kind == TokenKind::Text) {
            if (token.text == QLatin1String("DATE"))
                return dateLiteral();
            refuseWord(token, WordPlace::Literal);
        }
        // Any other reserved word cannot start an expression.
        if (isReservedWord(token.text))
            fail(936, "missing expression");
        return nameOrCall();
    }

    // date_literal := DATE text
    ExprPtr dateLiteral()
    {
        // Consumes DATE; the next take() consumes the text literal the caller looked ahead at.
        ExprPtr expr = makeExpr(ExprKind::DateLiteral, take());
        const Token &literal = take();
        // Only year-month-day with 1 to 4 digit years and 1 or 2 digit months and days is
        // accepted, with blanks allowed around it. QDate then rejects days that do not exist in
        // that month with ORA-01861, as it does text that does not match.
        static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})\s*$)"));
        const QRegularExpressionMatch match = pattern.match(literal.text);
        const QDate date = match.hasMatch()
            ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QDate();
        if (!date.isValid())
            fail(1861, "literal does not match format string");
        // The stored text is zero-padded to four digits for the year and two for month and day,
        // with a midnight time added.
        expr->text = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return expr;
    }

    // case_expression := CASE [additive] (WHEN expression THEN expression)+ [ELSE expression] END
    ExprPtr caseExpression()
    {
        ExprPtr expr = makeExpr(ExprKind::Case, take());
        // In a simple CASE the subject comes first among the operands and hasSubject is set. The
        // subject is additive, so it stops before WHEN.
        if (!atWord("WHEN")) {
            expr->hasSubject = true;
            expr->operands.push_back(additive());
        }
        // At least one WHEN is required, and ORA-00905 is thrown otherwise.
        if (!atWord("WHEN"))
            fail(905, "missing keyword");
        // WHEN and THEN operands alternate after the subject. For "CASE x WHEN 1 THEN 'a' ELSE 'b'
        // END" the operands are [x, 1, 'a', 'b'], with hasSubject and hasElse both set.
        while (acceptWord("WHEN")) {
            expr->operands.push_back(expression());
            expectWord("THEN");
            expr->operands.push_back(expression());
        }
        if (acceptWord("ELSE")) {
            expr->hasElse = true;
            expr->operands.push_back(expression());
        }
        expectWord("END");
        return expr;
    }

    // name_or_call := name ('.' name)* ('(' call_arguments [within_group] [window] | ['(+)'])
    ExprPtr nameOrCall()
    {
        const Token &first = current();
        std::vector<Identifier> name;
        name.push_back(identifierToken(take()));
        // A '.' is consumed only when a name follows it, so in "t.*" the name stops at t and
        // leaves ".*".
        while (atSymbol(".") && (ahead(1).kind == TokenKind::Word || ahead(1).kind == TokenKind::QuotedIdentifier)) {
            take();
            name.push_back(identifierToken(take()));
        }
        if (atSymbol("(")) {
            // The special function is found before the name is moved into the call, since its
            // spelling decides how the arguments are parsed.
            const QString special = specialFunction(name);
            ExprPtr call = makeExpr(ExprKind::Call, first);
            call->name = std::move(name);
            take();
            if (special == QLatin1String("TRIM"))
                trimArguments(*call);
            else if (special == QLatin1String("EXTRACT"))
                extractArguments(*call);
            else if (special == QLatin1String("CAST"))
                castArguments(*call);
            else
                callArguments(*call);
            // IGNORE/RESPECT NULLS and KEEP are refused after the closing parenthesis, where they
            // would otherwise read as an alias.
            refuseCallClause();
            // WITHIN and OVER count only when GROUP or '(' follows them; otherwise they are left
            // for the caller, for example as an alias.
            if (atWord("WITHIN") && ahead(1).isWord(QLatin1StringView("GROUP")))
                call->withinGroup = withinGroup();
            if (atWord("OVER") && ahead(1).isSymbol(QLatin1StringView("(")))
                call->over = window();
            return call;
        }
        ExprPtr expr = makeExpr(ExprKind::Name, first);
        expr->name = std::move(name);
        // The outer-join marker is taken only after a name, never after a call, and is recorded as
        // a flag on the Name node.
        if (current().kind == TokenKind::OuterJoinMarker) {
            take();
            expr->outerJoinMarker = true;
        }
        return expr;
    }

    // What may follow a call's arguments, before OVER, that this dialect
    // does not implement: a word that would otherwise read as an alias.
    void refuseCallClause() const
    {
        // Called both before a call's closing parenthesis and after it, since these clauses are
        // refused in either place.
        const bool nullTreatment
            = (atWord("IGNORE") || atWord("RESPECT")) && ahead(1).isWord(QLatin1StringView("NULLS"));
        if (nullTreatment)
            throwUnsupported(current().text + QStringLiteral(" NULLS"), current().position);
        if (atWord("KEEP") && ahead(1).isSymbol(QLatin1StringView("(")))
            throwUnsupported(QStringLiteral("KEEP"), current().position);
    }

    // within_group := WITHIN GROUP '(' ORDER BY order_items ')'
    std::unique_ptr<Window> withinGroup()
    {
        // Consumes WITHIN and GROUP, which the caller has already checked. A Window holding only
        // orderBy carries the ordering.
        take();
        take();
        expectLeftParenthesis();
        expectWord("ORDER");
        expectWord("BY");
        auto ordering = std::make_unique<Window>();
        ordering->orderBy = orderItems();
        expectRightParenthesis();
        return ordering;
    }

    // window := OVER '(' [PARTITION BY expression_list] [ORDER BY order_items [frame]] ')'
    std::unique_ptr<Window> window()
    {
        // Consumes OVER and the '(' the caller looked ahead at. Both parts are optional, so "OVER
        // ()" gives an empty window.
        take();
        take();
        auto result = std::make_unique<Window>();
        if (acceptWord("PARTITION")) {
            expectWord("BY");
            result->partitionBy = expressionList();
        }
        if (acceptWord("ORDER")) {
            expectWord("BY");
            result->orderBy = orderItems();
            // A frame is read only after ORDER BY. Written without one, ROWS or RANGE reaches
            // expectRightParenthesis and gets ORA-00907.
            if (atWord("ROWS") || atWord("RANGE"))
                result->frame = windowFrame();
        }
        expectRightParenthesis();
        return result;
    }

    // frame := (ROWS | RANGE) (BETWEEN frame_bound AND frame_bound | frame_bound)
    WindowFrame windowFrame()
    {
        WindowFrame frame;
        // The caller has already checked that the token is ROWS or RANGE, so anything but ROWS
        // means RANGE.
        frame.unit = take().text == QLatin1String("ROWS") ? FrameUnit::Rows : FrameUnit::Range;
        // A single bound sets only the start and leaves end unset.
        if (!acceptWord("BETWEEN")) {
            frame.start = frameBound();
            return frame;
        }
        frame.start = frameBound();
        expectWord("AND");
        frame.end = frameBound();
        return frame;
    }

    // frame_bound := UNBOUNDED (PRECEDING | FOLLOWING) | CURRENT ROW | additive (PRECEDING | FOLLOWING)
    FrameBound frameBound()
    {
        FrameBound bound;
        // CURRENT ROW is stored as a bound left as default-constructed, with no offset.
        if (acceptWord("CURRENT")) {
            expectWord("ROW");
            return bound;
        }
        // UNBOUNDED takes no offset; any other bound starts with an additive offset.
        const bool unbounded = acceptWord("UNBOUNDED");
        if (!unbounded)
            bound.offset = additive();
        if (acceptWord("PRECEDING")) {
            bound.kind = unbounded ? FrameBoundKind::UnboundedPreceding : FrameBoundKind::Preceding;
            return bound;
        }
        // Anything but PRECEDING must be FOLLOWING, or ORA-00905 is thrown.
        expectWord("FOLLOWING");
        bound.kind = unbounded ? FrameBoundKind::UnboundedFollowing : FrameBoundKind::Following;
        return bound;
    }

    // The function with a syntax of its own that a call names, or nothing;
    // one this dialect does not implement is refused.
    static QString specialFunction(const std::vector<Identifier> &name)
    {
        // Only a single unquoted name can be special, so a quoted or schema-qualified name of the
        // same spelling is parsed as an ordinary call.
        if (name.size() != 1 || name[0].quoted || !findKeyword(name[0].name, WordPlace::SpecialFunction))
            return QString();
        // Special functions not implemented are refused; the returned name text selects the
        // argument parser.
        refuseUnsupported(name[0].name, WordPlace::SpecialFunction, name[0].position);
        return name[0].name;
    }

    // trim_arguments := [(LEADING | TRAILING | BOTH) [expression] FROM | expression FROM] expression ')'
    // The call's operands are the text, then the character when one is named;
    // its text is the side.
    void trimArguments(Expr &call)
    {
        ExprPtr character;
        // A side word counts only when ')' does not follow it, so "TRIM(LEADING)" reads LEADING as
        // the text to trim.
        const bool side = current().kind == TokenKind::Word && findKeyword(current().text, WordPlace::TrimOption)
            && !ahead(1).isSymbol(QLatin1StringView(")"));
        if (side) {
            // The side word becomes the call's text and stays empty when none is written.
            call.text = take().text;
            if (!acceptWord("FROM")) {
                character = expression();
                expectWord("FROM");
            }
        }
        ExprPtr text = expression();
        // Without a side, FROM turns the first expression into the character. "TRIM('a' FROM x)"
        // gives operands [x, 'a'], while "TRIM(x)" gives [x].
        if (!side && acceptWord("FROM")) {
            character = std::move(text);
            text = expression();
        }
        call.operands.push_back(std::move(text));
        if (character)
            call.operands.push_back(std::move(character));
        expectRightParenthesis();
    }

    // extract_arguments := datetime_field FROM expression ')'
    void extractArguments(Expr &call)
    {
        // The field must be a datetime field word; it is stored as the call's text, and the single
        // operand is the value it is taken from.
        if (current().kind != TokenKind::Word || !findKeyword(current().text, WordPlace::DatetimeField))
            fail(905, "missing keyword");
        call.text = take().text;
        expectWord("FROM");
        call.operands.push_back(expression());
        expectRightParenthesis();
    }

    // cast_arguments := expression AS cast_type ')'
    // The call's text is the type, written as a column declares it.
    void castArguments(Expr &call)
    {
        // The value is the only operand, and the target type is kept as text.
        call.operands.push_back(expression());
        expectWord("AS");
        call.text = castType();
        expectRightParenthesis();
    }

    // cast_type := NUMBER ['(' size [',' scale] ')'] | INTEGER | INT | SMALLINT | VARCHAR2 '(' size ')'
    //            | CHAR ['(' size ')'] | DATE
    QString castType()
    {
        const Token &token = current();
        if (token.kind != TokenKind::Word)
            fail(902, "invalid datatype");
        // A data type that columns accept but CAST does not is refused as unsupported; any other
        // word gets ORA-00902.
        if (!findKeyword(token.text, WordPlace::CastType)) {
            if (findKeyword(token.text, WordPlace::DataType))
                throwUnsupported(QStringLiteral("CAST to data type %1").arg(token.text), token.position);
            fail(902, "invalid datatype");
        }
        QString type = take().text;
        // INTEGER, INT and SMALLINT all become NUMBER(38,0).
        if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT"))
            return QStringLiteral("NUMBER(38,0)");
        if (type == QLatin1String("DATE"))
            return type;
        // VARCHAR2 must have a size. CHAR without one becomes CHAR(1), and NUMBER without one
        // stays "NUMBER".
        if (type == QLatin1String("VARCHAR2") && !atSymbol("("))
            fail(906, "missing left parenthesis");
        if (!acceptSymbol("("))
            return type == QLatin1String("CHAR") ? QStringLiteral("CHAR(1)") : type;
        QString declared = type + QLatin1Char('(') + sizeNumber();
        // Only NUMBER takes a scale, and it may be negative: "NUMBER(10,-2)" stays as written. A
        // comma after a VARCHAR2 size is not consumed, so expectRightParenthesis fails there with
        // ORA-00907.
        if (type == QLatin1String("NUMBER") && acceptSymbol(","))
            declared += QLatin1Char(',') + sizeNumber(true);
        // A length-semantics word that is not implemented, between the size and ')', is refused.
        refuseWord(current(), WordPlace::LengthSemantics);
        expectRightParenthesis();
        return declared + QLatin1Char(')');
    }

    // call_arguments := ')' | '*' ')' | [DISTINCT | UNIQUE | ALL] expression_list ')'
    void callArguments(Expr &call)
    {
        // An empty argument list leaves the call with no operands.
        if (acceptSymbol(")"))
            return;
        // '*' counts as an argument only when ')' directly follows it; it becomes a single Star
        // operand.
        if (atSymbol("*") && ahead(1).isSymbol(QLatin1StringView(")"))) {
            call.operands.push_back(makeExpr(ExprKind::Star, take()));
            take();
            return;
        }
        // UNIQUE is a synonym for DISTINCT here too, and an explicit ALL is dropped.
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            call.distinct = true;
        else
            acceptWord("ALL");
        for (ExprPtr &argument : expressionList())
            call.operands.push_back(std::move(argument));
        // ON OVERFLOW inside the parentheses is refused before the closing parenthesis is
        // expected.
        if (atWord("ON") && ahead(1).isWord(QLatin1StringView("OVERFLOW")))
            throwUnsupported(QStringLiteral("ON OVERFLOW"), current().position);
        refuseCallClause();
        expectRightParenthesis();
    }

    // ---- data manipulation --------------------------------------------

    // insert := INTO table_name [identifier] ['(' list(qualified_column) ')'] (VALUES '(' expression_list ')' | query)
    Statement insert()
    {
        if (!acceptWord("INTO"))
            fail(925, "missing INTO keyword");
        InsertStatement statement;
        statement.table = tableName();
        // The table alias is parsed and then discarded, since columns are reduced to bare names.
        optionalAlias();
        if (acceptSymbol("(")) {
            do {
                statement.columns.push_back(qualifiedColumn());
            } while (acceptSymbol(","));
            expectRightParenthesis();
        }
        if (acceptWord("VALUES")) {
            expectLeftParenthesis();
            statement.values = expressionList();
            expectRightParenthesis();
        } else if (atWord("SELECT") || atWord("WITH") || atSymbol("(")) {
            statement.query = query();
        } else {
            fail(926, "missing VALUES keyword");
        }
        return statement;
    }

    // qualified_column := identifier ('.' identifier)*
    // Only the column counts: the statement has a single table, and its
    // qualifier is not checked.
    Identifier qualifiedColumn()
    {
        // Each part must be an identifier, and only the last is kept: "t.c" gives c and "a.b.c"
        // gives c.
        Identifier column = identifier();
        while (acceptSymbol("."))
            column = identifier();
        return column;
    }

    // update := table_name [identifier] SET list(qualified_column '=' expression) [WHERE expression]
    Statement update()
    {
        UpdateStatement statement;
        statement.table = tableName();
        statement.alias = optionalAlias();
        expectWord("SET");
        do {
            // A parenthesized column list on the left of '=' is refused before a column name is
            // expected.
            if (atSymbol("("))
                throwUnsupported(QStringLiteral("UPDATE SET of a column list"), current().position);
            Assignment assignment;
            assignment.column = qualifiedColumn();
            // A missing '=' gets ORA-00927 rather than a generic error.
            if (!acceptSymbol("="))
                fail(927, "missing equal sign");
            assignment.value = expression();
            statement.assignments.push_back(std::move(assignment));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            statement.where = expression();
        return statement;
    }

    // delete := [FROM] table_name [identifier] [WHERE expression]
    Statement deleteStatement()
    {
        DeleteStatement statement;
        // FROM is optional, so "DELETE t" and "DELETE FROM t" parse alike.
        acceptWord("FROM");
        statement.table = tableName();
        statement.alias = optionalAlias();
        if (acceptWord("WHERE"))
            statement.where = expression();
        return statement;
    }

    // ---- definitions ---------------------------------------------------

    // create := [GLOBAL TEMPORARY] TABLE create_table | [UNIQUE] INDEX create_index | VIEW create_view
    Statement create()
    {
        // Unimplemented words right after CREATE are refused before the supported forms are tried.
        refuseWord(current(), WordPlace::CreateOption);
        if (acceptWord("GLOBAL")) {
            expectWord("TEMPORARY");
            expectWord("TABLE");
            return createTable(true);
        }
        if (acceptWord("TABLE"))
            return createTable(false);
        if (acceptWord("UNIQUE")) {
            expectWord("INDEX");
            return createIndex(true);
        }
        if (acceptWord("INDEX"))
            return createIndex(false);
        if (acceptWord("VIEW"))
            return createView();
        // Any other word names an unsupported CREATE form; a non-word gets ORA-00901.
        if (current().kind == TokenKind::Word)
            throwUnsupported(QStringLiteral("CREATE %1").arg(current().text), current().position);
        fail(901, "invalid CREATE command");
    }

    // create_table := table_name '(' list(table_constraint | column_definition) ')' [ON COMMIT PRESERVE ROWS]
    Statement createTable(bool globalTemporary)
    {
        CreateTableStatement statement;
        statement.globalTemporary = globalTemporary;
        statement.table = tableName();
        expectLeftParenthesis();
        do {
            // An entry starting with a constraint keyword is a table constraint, and anything else
            // is a column. FOREIGN and CHECK are routed to tableConstraint, which accepts only
            // PRIMARY KEY and UNIQUE.
            if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("UNIQUE") || atWord("FOREIGN") || atWord("CHECK"))
                statement.constraints.push_back(tableConstraint());
            else
                statement.columns.push_back(columnDefinition());
        } while (acceptSymbol(","));
        expectRightParenthesis();
        // COMMIT is consumed before the table kind is checked, so ON COMMIT on a permanent table
        // gets ORA-00933.
        if (acceptWord("ON")) {
            expectWord("COMMIT");
            if (!globalTemporary)
                fail(933, "SQL command not properly ended");
            // Only PRESERVE ROWS is implemented; DELETE ROWS is refused where it is written.
            if (atWord("DELETE"))
                throwUnsupported(QStringLiteral("ON COMMIT DELETE ROWS"), current().position);
            expectWord("PRESERVE");
            expectWord("ROWS");
        } else if (globalTemporary && current().kind == TokenKind::End) {
            throwUnsupported(
                QStringLiteral("global temporary table without ON COMMIT PRESERVE ROWS"), statement.table.position);
        }
        throwIfUnsupportedClause();
        return statement;
    }

    // data_type := NUMBER ['(' size [',' scale] ')'] | VARCHAR2 '(' size ')' | DATE | BLOB
    QString dataType()
    {
        const Token &token = current();
        if (token.kind != TokenKind::Word)
            fail(902, "invalid datatype");
        // Unimplemented data types are refused before the general check, so they are reported as
        // unsupported rather than as ORA-00902.
        refuseWord(token, WordPlace::DataType);
        if (!findKeyword(token.text, WordPlace::DataType))
            fail(902, "invalid datatype");
        QString declared = take().text;
        // Only NUMBER and VARCHAR2 read a size here, and VARCHAR2 must have one. Other types take
        // no parentheses, and a '(' after them is left to the caller.
        const bool sized = declared == QLatin1String("NUMBER") || declared == QLatin1String("VARCHAR2");
        if (declared == QLatin1String("VARCHAR2") && !atSymbol("("))
            fail(906, "missing left parenthesis");
        if (sized && acceptSymbol("(")) {
            declared += QLatin1Char('(') + sizeNumber();
            // The scale is read only for NUMBER, tested on the text built so far, which begins
            // with the type name.
            if (declared.startsWith(QLatin1String("NUMBER")) && acceptSymbol(","))
                declared += QLatin1Char(',') + sizeNumber(true);
            refuseWord(current(), WordPlace::LengthSemantics);
            expectRightParenthesis();
            declared += QLatin1Char(')');
        }
        return declared;
    }

    // size := number; scale := ['-'] number
    QString sizeNumber(bool signedAllowed = false)
    {
        QString sign;
        // A minus sign is accepted only where a scale is read; a size must be unsigned.
        if (signedAllowed && acceptSymbol("-"))
            sign = QStringLiteral("-");
        if (current().kind != TokenKind::Number)
            fail(910, "specified length too long for its datatype");
        bool ok = false;
        // The number must convert to an int. A decimal or a value out of int range gets ORA-00910.
        // The result is written back from the int, so "007" becomes "7".
        const int value = take().text.toInt(&ok);
        if (!ok)
            fail(910, "specified length too long for its datatype");
        return sign + QString::number(value);
    }

    // column_definition := identifier data_type ([CONSTRAINT identifier] column_option)* [CONSTRAINT identifier]
    // column_option := DEFAULT additive | [NOT] NULL | PRIMARY KEY | UNIQUE
    ColumnDefinition columnDefinition()
    {
        ColumnDefinition column;
        column.name = identifier();
        column.declaredType = dataType();
        // Options may come in any order and may repeat. The loop ends at the first token that is
        // not an option, normally ',' or ')'.
        for (;;) {
            // A constraint name is parsed and discarded, and one with no option after it is
            // accepted.
            if (acceptWord("CONSTRAINT"))
                identifier();
            if (acceptWord("DEFAULT")) {
                column.defaultValue = additive();
            } else if (acceptWord("NOT")) {
                expectWord("NULL");
                column.notNull = true;
            } else if (acceptWord("NULL")) {
            } else if (acceptWord("PRIMARY")) {
                expectWord("KEY");
                column.primaryKey = true;
            } else if (acceptWord("UNIQUE")) {
                column.unique = true;
            } else {
                // A word of a column constraint not implemented is refused here; any other token
                // ends the definition.
                refuseWord(current(), WordPlace::ColumnConstraint);
                return column;
            }
        }
    }

    // table_constraint := [CONSTRAINT identifier] (PRIMARY KEY | UNIQUE) '(' list(identifier) ')'
    TableConstraint tableConstraint()
    {
        TableConstraint constraint;
        if (acceptWord("CONSTRAINT"))
            constraint.name = identifier();
        if (acceptWord("PRIMARY")) {
            expectWord("KEY");
            constraint.primaryKey = true;
        } else if (!acceptWord("UNIQUE")) {
            // An unimplemented constraint kind is refused; otherwise ORA-00902 is thrown, as
            // Oracle reports there.
            refuseWord(current(), WordPlace::TableConstraint);
            fail(902, "invalid datatype");
        }
        expectLeftParenthesis();
        do {
            constraint.columns.push_back(identifier());
        } while (acceptSymbol(","));
        expectRightParenthesis();
        return constraint;
    }

    // create_index := table_name ON table_name '(' list(identifier [ASC | DESC]) ')'
    Statement createIndex(bool unique)
    {
        CreateIndexStatement statement;
        statement.unique = unique;
        // The index name is read like a table name, so it may be qualified by a schema.
        statement.index = tableName();
        expectWord("ON");
        statement.table = tableName();
        expectLeftParenthesis();
        do {
            IndexColumn column;
            column.name = identifier();
            // Any symbol after a column name other than ',' or ')' means an expression, as in a
            // function call, and is refused at the column's position.
            if (current().kind == TokenKind::Symbol && !atSymbol(",") && !atSymbol(")"))
                throwUnsupported(QStringLiteral("index on an expression"), column.name.position);
            if (acceptWord("DESC"))
                column.descending = true;
            else
                acceptWord("ASC");
            statement.columns.push_back(column);
        } while (acceptSymbol(","));
        expectRightParenthesis();
        throwIfUnsupportedClause();
        return statement;
    }

    // create_view := table_name ['(' list(identifier) ')'] AS query
    Statement createView()
    {
        CreateViewStatement statement;
        statement.view = tableName();
        if (acceptSymbol("(")) {
            do {
                statement.columns.push_back(identifier());
            } while (acceptSymbol(","));
            expectRightParenthesis();
        }
        expectWord("AS");
        statement.query = query();
        // WITH after the view's query is refused, naming it with the word that follows.
        if (atWord("WITH"))
            throwUnsupported(QStringLiteral("WITH %1").arg(ahead(1).text), current().position);
        return statement;
    }

    // ---- session -------------------------------------------------------

    // set_role := ROLE name [IDENTIFIED BY (name | number)]
    Statement setRole()
    {
        // SET must be followed by a word. Only ROLE is implemented, and any other word is refused
        // together with it.
        if (current().kind != TokenKind::Word)
            fail(922, "missing or invalid option");
        if (!acceptWord("ROLE"))
            throwUnsupported(QStringLiteral("SET %1").arg(current().text), current().position);
        SetRoleStatement statement;
        if (current().kind != TokenKind::Word && current().kind != TokenKind::QuotedIdentifier)
            fail(1919, "role does not exist");
        // Role option words that are not implemented are refused before the token is taken as a
        // role name.
        refuseWord(current(), WordPlace::RoleOption);
        statement.role = take().text;
        // Only one role may be set; a comma after it is refused.
        if (atSymbol(","))
            throwUnsupported(QStringLiteral("SET ROLE with several roles"), current().position);
        if (acceptWord("IDENTIFIED")) {
            expectWord("BY");
            const Token &password = current();
            // The password may be a word, a quoted identifier or a number; any other token gets
            // ORA-00988.
            if (password.kind != TokenKind::Word && password.kind != TokenKind::QuotedIdentifier
                && password.kind != TokenKind::Number)
                fail(988, "missing or invalid password(s)");
            const qsizetype start = password.offset;
            take();
            // A bare word's password is cut from the source text as written, not taken from the
            // token's text; quoted identifiers and numbers use the token's text.
            statement.password
                = password.kind == TokenKind::Word ? m_text.sliced(start, password.length).toString() : password.text;
        }
        return statement;
    }

    // The statement's source text; token offsets and lengths index into it when written text is
    // recovered.
    QStringView m_text;
    int m_depth = 0; // levels of nesting the parser is inside
};

} // namespace

// Entry point: a temporary Parser reads the whole statement, and the completed tree is then
// checked once more for nesting depth.
Statement parseStatement(QStringView text, const std::vector<Token> &tokens)
{
    Statement statement = Parser(text, tokens).statement();
    // The depth check runs on the finished tree, separate from the guards held while parsing.
    checkNestingDepth(statement);
    return statement;
}

} // namespace oradb::dialect

// The grammar of Jet queries and data changes: SELECT, UNION, FROM and joins,
// expressions, INSERT, UPDATE, DELETE and TRANSFORM ... PIVOT.
#include "platform/jet/detail/sql/Parser.h"

namespace jet::sql {

// Builds the syntax tree of a whole statement by recursive descent: the first word picks a parser,
// and one optional semicolon may follow before the end, or the parse fails with 3142. Expressions
// run from ParseOr, the loosest operators, down to ParsePrimary, which goes back up for
// parentheses, arguments and subqueries. The methods share the cursor m_i and the error number
// m_err. A nested query or clause can leave its own number in m_err, so callers set theirs again
// afterwards. Deeper counts the recursion and stops it before the stack runs out.
Statement Parser::ParseStatement()
{
    Statement st;
    if (At("SELECT") || AtP("(")) {
        m_err = 3141;
        st.query = ParseQuery();
        st.kind = (st.query->sel && !st.query->sel->into.isEmpty()) ? StatementKind::SelectInto
                                                                       : StatementKind::Select;
    } else if (At("INSERT")) st = ParseInsert();
    else if (At("UPDATE")) st = ParseUpdate();
    else if (At("DELETE")) st = ParseDelete();
    else if (At("TRANSFORM")) st = ParseTransform();
    else if (At("CREATE")) st = ParseCreate();
    else if (At("ALTER")) st = ParseAlter();
    else if (At("DROP")) st = ParseDrop();
    else Fail(3129);
    AcceptP(";");
    if (Cur().kind != TK::End) Fail(st.kind == StatementKind::Select ? 3142 : 3142);
    return st;
}

// The whole text must be one expression, so "1 + 2 3" fails at the 3. ParseExprTop doesn't replace
// 3077, so errors inside the expression keep that number too.
ExprP Parser::ParseLoneExpression()
{
    m_err = 3077;
    ExprP e = ParseExprTop();
    if (Cur().kind != TK::End) Fail(3077);
    return e;
}

// A query without UNION is returned as its single term, with no wrapper. With UNION the terms go
// into one flat list, in the order written.
QueryP Parser::ParseQuery()
{
    const Deeper deeper(*this);
    QueryP first = ParseQueryTerm();
    if (!At("UNION")) {
        if (first->sel || !first->members.empty()) {
            // ORDER BY after a parenthesised lone member applies to it
            if (At("ORDER")) {
                auto ob = ParseOrderBy();
                // If the parenthesised SELECT already has an ORDER BY, that one is kept and the
                // outer one is stored on the query around it.
                if (first->sel && first->sel->orderBy.empty()) first->sel->orderBy = ob;
                else first->orderBy = ob;
            }
        }
        return first;
    }
    auto q = std::make_shared<Query>();
    q->members.push_back(first);
    // The first member has no UNION before it; its false keeps unionAll in step with members. A
    // UNION ALL B UNION C gives false, true, false.
    q->unionAll.push_back(false);
    while (Accept("UNION")) {
        bool all = Accept("ALL");
        Accept("DISTINCT");
        q->members.push_back(ParseQueryTerm());
        q->unionAll.push_back(all);
    }
    // A trailing ORDER BY read into the last plain member belongs to the union.
    auto& last = q->members.back();
    // ParseSelect takes an ORDER BY as its own, so in A UNION B ORDER BY x it lands in B and is
    // moved up here. In A UNION (B ORDER BY x) it stays with B.
    if (last->sel && !last->sel->orderBy.empty() && !m_lastTermParenthesised) {
        q->orderBy = std::move(last->sel->orderBy);
        last->sel->orderBy.clear();
    }
    if (At("ORDER")) q->orderBy = ParseOrderBy();
    return q;
}

QueryP Parser::ParseQueryTerm()
{
    if (AcceptP("(")) {
        QueryP inner = ParseQuery();
        ExpectP(")");
        // Set after the inner query is read, because the terms inside write the same flag.
        m_lastTermParenthesised = true;
        return inner;
    }
    auto q = std::make_shared<Query>();
    q->sel = ParseSelect(true);
    // Also set last: subqueries within the SELECT have changed the flag by now.
    m_lastTermParenthesised = false;
    return q;
}

// Clauses are taken in one fixed order. One out of place is left unread, for the caller to stumble
// on. TRANSFORM passes false for allowInto, which makes INTO an error.
std::shared_ptr<Select> Parser::ParseSelect(bool allowInto)
{
    m_err = 3141;
    Expect("SELECT");
    auto s = std::make_shared<Select>();
    // The words before the select list may come in any order. DISTINCTROW and ALL are accepted
    // without leaving a mark in the tree.
    for (bool more = true; more;) {
        more = false;
        if (Accept("DISTINCT")) { s->distinct = true; more = true; }
        else if (Accept("DISTINCTROW") || Accept("ALL")) more = true;
        else if (At("TOP")) {
            ++m_i;
            // TOP takes a whole number written out: TOP 2.5, TOP (5) and TOP 10 PERCENT all fail.
            if (Cur().kind != TK::Number || !Cur().isInt) Fail();
            s->top = long(Cur().num); ++m_i; more = true;
            if (At("PERCENT")) Fail();
        }
    }
    do {
        SelItem item;
        if (AcceptP("*")) {
            // Looks two tokens ahead for t.* before trying an expression, since ParsePrimary would
            // read t as a column and stop at the dot.
            item.star = true;
        } else if ((Cur().kind == TK::Word || Cur().kind == TK::Bracket) && Peek().kind == TK::Punct &&
                   IsPunct(Peek().text, ".") && Peek(2).kind == TK::Punct && IsPunct(Peek(2).text, "*")) {
            item.star = true; item.starQual = Cur().text; m_i += 3;
        } else {
            item.expr = ParseExprTop();
            // An alias without AS must be in brackets: a [b] names the column b, whereas the b in
            // "a b" is left unread and refused later.
            if (Accept("AS")) item.alias = Name();
            else if (Cur().kind == TK::Bracket) item.alias = Name();
        }
        s->items.push_back(item);
    } while (AcceptP(","));
    if (Accept("INTO")) {
        if (!allowInto) Fail();
        s->into = Name();
        s->intoDatabase = OtherDatabase();
    }
    // FROM may be missing, as in SELECT 1; s->from is then empty.
    if (Accept("FROM")) s->from = ParseFromList();
    m_err = 3145;
    if (Accept("WHERE")) s->where = ParseExprTop();
    m_err = 3141;
    if (At("GROUP")) {
        ++m_i; Expect("BY");
        do s->groupBy.push_back(ParseExprTop()); while (AcceptP(","));
    }
    if (Accept("HAVING")) s->having = ParseExprTop();
    if (At("ORDER")) s->orderBy = ParseOrderBy();
    return s;
}

// ORDER without BY fails with 3138, but a bad sort expression with 3075, which ParseExprTop puts
// in its place. The caller's number is restored at the end.
std::vector<OrderItem> Parser::ParseOrderBy()
{
    long saved = m_err;
    m_err = 3138;
    Expect("ORDER");
    Expect("BY");
    std::vector<OrderItem> out;
    do {
        OrderItem o;
        o.expr = ParseExprTop();
        if (Accept("DESC")) o.desc = true;
        else Accept("ASC");
        out.push_back(o);
    } while (AcceptP(","));
    m_err = saved;
    return out;
}

// Items parted by commas stay separate entries, each a table, a derived table or a whole tree of
// joins.
std::vector<FromP> Parser::ParseFromList()
{
    long saved = m_err;
    m_err = 3131;
    std::vector<FromP> out;
    do out.push_back(ParseJoined()); while (AcceptP(","));
    m_err = saved;
    return out;
}

// Joins group to the left: a INNER JOIN b ON x LEFT JOIN c ON y becomes a LEFT join whose left
// side is the join of a and b.
FromP Parser::ParseJoined()
{
    FromP left = ParseFromPrimary();
    while (true) {
        QString jt;
        if (At("INNER")) jt = QStringLiteral("INNER");
        else if (At("LEFT")) jt = QStringLiteral("LEFT");
        else if (At("RIGHT")) jt = QStringLiteral("RIGHT");
        else if (At("JOIN")) jt = QStringLiteral("INNER");
        else break;
        // A bare JOIN has no word to skip and counts as INNER. OUTER is optional and isn't
        // recorded.
        if (!At("JOIN")) { ++m_i; Accept("OUTER"); }
        m_err = 3131;
        Expect("JOIN");
        auto j = std::make_shared<FromItem>();
        j->kind = FromItem::Join;
        j->joinType = jt;
        j->left = left;
        j->right = ParseFromPrimary();
        // Jet allows a nested join on the right: a JOIN (b JOIN c ON ..) ON ..
        Expect("ON");
        long saved = m_err;
        m_err = 3131;
        j->on = ParseExprTop();
        m_err = saved;
        left = j;
    }
    return left;
}

FromP Parser::ParseFromPrimary()
{
    const Deeper deeper(*this);
    m_err = 3131;
    if (AtP("(")) {
        // Both a derived table and a grouped join start with a parenthesis, so the choice must be
        // made before anything is consumed.
        if (AtParenthesisedQuery()) {
            ++m_i;
            auto f = std::make_shared<FromItem>();
            f->kind = FromItem::Derived;
            f->sub = ParseQuery();
            // ParseQuery has left the number of its own clauses in m_err; a missing parenthesis
            // here is an error of FROM.
            m_err = 3131;
            ExpectP(")");
            Accept("AS");
            if (AtName()) f->alias = Name();
            return f;
        }
        ++m_i;
        FromP inner = ParseJoined();
        m_err = 3131;
        ExpectP(")");
        // Parentheses around a join only shape the tree and add no node of their own.
        return inner;
    }
    auto f = std::make_shared<FromItem>();
    f->kind = FromItem::Table;
    f->name = Name();
    // owner-qualified names are not used; a dot here is a syntax error
    if (Accept("AS")) f->alias = Name();
    else if (AtName()) f->alias = Name();
    return f;
}

bool Parser::AtParenthesisedQuery() const
{
    // If the run of opening parentheses doesn't end at SELECT, as in (a INNER JOIN b ...), this is
    // a join.
    if (!AtQueryStart()) return false;
    if (IsWord(Peek(), "SELECT")) return true;
    // "((SELECT ...) ..." opens a query whose first member is parenthesised,
    // or a join whose first member is a derived table: what follows each
    // inner parenthesis tells them apart.  Where it closes and a closing
    // parenthesis, UNION or ORDER follows, the one outside it holds a query
    // too; where anything else follows (AS, a name, a join), the one outside
    // it is a join, however deep the parentheses go.
    for (size_t open = m_i + 1; open < m_tok.size() && m_tok[open].kind == TK::Punct && IsPunct(m_tok[open].text, "(");
         ++open) {
        // Finds the parenthesis that closes this one. In ((SELECT a FROM t) UNION ...) the next
        // word is UNION, so the outer one holds a query; in ((SELECT a FROM t) AS x INNER JOIN
        // ...) it is AS, so the outer one holds a join.
        size_t j = open;
        int depth = 0;
        for (; j < m_tok.size() && m_tok[j].kind != TK::End; ++j) {
            // Parentheses within string literals don't count, because a string is a single token
            // of another kind.
            if (m_tok[j].kind != TK::Punct) continue;
            if (IsPunct(m_tok[j].text, "(")) ++depth;
            else if (IsPunct(m_tok[j].text, ")") && --depth == 0) break;
        }
        // The tokens ran out before the parenthesis closed. It is taken for a query, and the
        // missing one is reported when that is parsed.
        if (j + 1 >= m_tok.size()) return true;
        const Token& next = m_tok[j + 1];
        if (!((next.kind == TK::Punct && IsPunct(next.text, ")")) || IsWord(next, "UNION") || IsWord(next, "ORDER")))
            return false;
    }
    return true;
}

// Within SELECT, WHERE, FROM and ORDER BY, a bad expression is reported as 3075 along with its
// text, which Fail cuts from m_exprStart onwards. Under other numbers, such as 3134 of INSERT, the
// number stays as it is.
ExprP Parser::ParseExprTop()
{
    if (m_err == 3141 || m_err == 3145 || m_err == 3131 || m_err == 3138) {
        long saved = m_err;
        m_err = 3075;
        m_exprStart = Cur().pos;
        ExprP e = ParseOr();
        m_err = saved;
        return e;
    }
    return ParseOr();
}

// OR, XOR, EQV and IMP share one level and group to the left: a OR b XOR c is (a OR b) XOR c. The
// depth is counted here because parentheses and arguments come back in through this method.
ExprP Parser::ParseOr()
{
    const Deeper deeper(*this);
    ExprP e = ParseAnd();
    while (true) {
        if (Accept("OR")) e = Bin(QStringLiteral("OR"), e, ParseAnd());
        else if (Accept("XOR")) e = Bin(QStringLiteral("XOR"), e, ParseAnd());
        else if (Accept("EQV")) e = Bin(QStringLiteral("EQV"), e, ParseAnd());
        else if (Accept("IMP")) e = Bin(QStringLiteral("IMP"), e, ParseAnd());
        else return e;
    }
}

// Binds tighter than OR: a OR b AND c is a OR (b AND c).
ExprP Parser::ParseAnd()
{
    ExprP e = ParseNot();
    while (Accept("AND")) e = Bin(QStringLiteral("AND"), e, ParseNot());
    return e;
}

// NOT takes the whole comparison after it: NOT a = b is NOT (a = b). A row of NOTs recurses
// without passing ParseOr, so it counts its own depth.
ExprP Parser::ParseNot()
{
    if (Accept("NOT")) {
        const Deeper deeper(*this);
        auto e = std::make_shared<Expr>();
        e->kind = EK::Unary; e->op = QStringLiteral("NOT");
        e->args = {ParseNot()};
        return e;
    }
    return ParseCompare();
}

// Comparisons share one level and group to the left, so a = b = c compares the result of a = b
// with c.
ExprP Parser::ParseCompare()
{
    ExprP e = ParseConcat();
    while (true) {
        if (Cur().kind == TK::Punct && (AtP("=") || AtP("<>") || AtP("<") || AtP("<=") || AtP(">") || AtP(">="))) {
            QString op = Cur().text; ++m_i;
            e = Bin(op, e, ParseConcat());
            continue;
        }
        bool neg = false;
        // NOT after an operand is valid only before LIKE, BETWEEN or IN, which isn't known until
        // the next word is read; otherwise the cursor goes back to this point.
        size_t save = m_i;
        if (At("NOT")) { neg = true; ++m_i; }
        if (Accept("LIKE")) {
            auto l = std::make_shared<Expr>();
            l->kind = EK::Like; l->negated = neg; l->args = {e, ParseConcat()};
            e = l; continue;
        }
        if (Accept("BETWEEN")) {
            auto b = std::make_shared<Expr>();
            b->kind = EK::Between; b->negated = neg;
            // The bounds are read below the level of AND, so the AND between them isn't taken as
            // the operator: x BETWEEN 1 AND 5 AND y gives (x BETWEEN 1 AND 5) AND y.
            ExprP lo = ParseConcat();
            Expect("AND");
            b->args = {e, lo, ParseConcat()};
            e = b; continue;
        }
        if (Accept("IN")) {
            ExpectP("(");
            auto in = std::make_shared<Expr>();
            in->negated = neg;
            if (AtQueryStart()) {
                in->kind = EK::InSelect; in->args = {e}; in->sub = ParseQuery();
            } else {
                // The first argument is the value tested and the rest are the list: a IN (1, 2)
                // gives a, 1, 2. With a subquery, args holds a alone.
                in->kind = EK::In; in->args = {e};
                do in->args.push_back(ParseOr()); while (AcceptP(","));
            }
            ExpectP(")");
            e = in; continue;
        }
        if (neg) { m_i = save; return e; }
        if (Accept("IS")) {
            auto n = std::make_shared<Expr>();
            n->kind = EK::IsNull; n->negated = Accept("NOT"); n->args = {e};
            Expect("NULL");
            e = n; continue;
        }
        return e;
    }
}

// Binds looser than plus: "n" & 1 + 2 joins "n" with 3.
ExprP Parser::ParseConcat()
{
    ExprP e = ParseAdd();
    while (AcceptP("&")) e = Bin(QStringLiteral("&"), e, ParseAdd());
    return e;
}

// Groups to the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
ExprP Parser::ParseAdd()
{
    ExprP e = ParseMod();
    while (true) {
        if (AcceptP("+")) e = Bin(QStringLiteral("+"), e, ParseMod());
        else if (AcceptP("-")) e = Bin(QStringLiteral("-"), e, ParseMod());
        else return e;
    }
}

// MOD binds looser than multiplication and tighter than plus: 10 MOD 3 * 2 is 10 MOD 6 = 4.
ExprP Parser::ParseMod()
{
    ExprP e = ParseIntDiv();
    while (Accept("MOD")) e = Bin(QStringLiteral("MOD"), e, ParseIntDiv());
    return e;
}

ExprP Parser::ParseIntDiv()
{
    ExprP e = ParseMul();
    while (AcceptP("\\")) e = Bin(QStringLiteral("\\"), e, ParseMul());
    return e;
}

// Both operators share one level, left to right: 12 / 2 * 3 is 18.
ExprP Parser::ParseMul()
{
    ExprP e = ParseUnary();
    while (true) {
        if (AcceptP("*")) e = Bin(QStringLiteral("*"), e, ParseUnary());
        else if (AcceptP("/")) e = Bin(QStringLiteral("/"), e, ParseUnary());
        else return e;
    }
}

// A sign binds looser than the power: -2 ^ 2 is -(2 ^ 2) = -4. A plus sign leaves no node. Each
// sign recurses, so each counts as nesting.
ExprP Parser::ParseUnary()
{
    if (AcceptP("-")) {
        const Deeper deeper(*this);
        auto e = std::make_shared<Expr>();
        e->kind = EK::Unary; e->op = QStringLiteral("-"); e->args = {ParseUnary()};
        return e;
    }
    if (AcceptP("+")) {
        const Deeper deeper(*this);
        return ParseUnary();
    }
    return ParsePow();
}

// Groups to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
ExprP Parser::ParsePow()
{
    ExprP e = ParsePrimary();
    while (AcceptP("^")) e = Bin(QStringLiteral("^"), e, ParsePrimary());
    return e;
}

ExprP Parser::ParsePrimary()
{
    auto e = std::make_shared<Expr>();
    // t goes on naming the starting token after m_i has moved, since the token list doesn't change
    // during parsing.
    const Token& t = Cur();
    switch (t.kind) {
    case TK::Number:
        e->kind = EK::Number; e->num = t.num; e->isInt = t.isInt; e->name = t.text; ++m_i; return e;
    case TK::String:
        e->kind = EK::String; e->name = t.text; ++m_i; return e;
    case TK::Date:
        e->kind = EK::Date; e->num = t.num; ++m_i; return e;
    case TK::Punct:
        if (AcceptP("(")) {
            if (AtQueryStart()) {
                e->kind = EK::Subquery; e->sub = ParseQuery();
                ExpectP(")");
                return e;
            }
            ExprP inner = ParseOr();
            ExpectP(")");
            return inner;
        }
        Fail();
    case TK::End:
        Fail();
    case TK::Word:
    case TK::Bracket:
        break;
    }
    if (t.kind == TK::Word) {
        if (IsWord(t, "NULL")) { ++m_i; e->kind = EK::Null; return e; }
        // True is the number -1, as Jet stores it, and False is 0.
        if (IsWord(t, "TRUE")) { ++m_i; e->kind = EK::Bool; e->num = -1; return e; }
        if (IsWord(t, "FALSE")) { ++m_i; e->kind = EK::Bool; e->num = 0; return e; }
        if (IsWord(t, "EXISTS")) {
            ++m_i; ExpectP("(");
            e->kind = EK::Exists; e->sub = ParseQuery();
            ExpectP(")");
            return e;
        }
        // Only a bare word before a parenthesis makes a call; a bracketed name goes on to be a
        // column.
        const bool call = Peek().kind == TK::Punct && IsPunct(Peek().text, "(");
        // Left( and Right( are the text functions, not join keywords
        if (AtReserved() && !(call && (IsWord(t, "LEFT") || IsWord(t, "RIGHT") || IsWord(t, "ASC")))) Fail();
        if (call) {
            const QString up = Capitals(t);
            e->kind = EK::Func;
            // Functions are stored in capitals without the trailing $, so Left$ and LEFT both
            // become LEFT.
            e->op = up.endsWith(u'$') ? up.left(up.size() - 1) : up;
            m_i += 2;
            if (!AcceptP(")")) {
                do {
                    // A lone * becomes an argument of kind Star, so Count(*) differs from Count(),
                    // which has no arguments.
                    if (AtP("*")) { ++m_i; auto s = std::make_shared<Expr>(); s->kind = EK::Star; e->args.push_back(s); }
                    else e->args.push_back(ParseOr());
                } while (AcceptP(","));
                ExpectP(")");
            }
            return e;
        }
    }
    // a column: name, or qualifier.name (bracketed parts, "!" as a separator)
    e->kind = EK::Column;
    e->name = t.text; ++m_i;
    // Each further part moves the name into qual, so the last two parts remain: a.b.c ends with
    // qual b and name c. The look ahead leaves a dot unread when no name follows it.
    while (Cur().kind == TK::Punct && (IsPunct(Cur().text, ".") || IsPunct(Cur().text, "!")) &&
           (Peek().kind == TK::Word || Peek().kind == TK::Bracket)) {
        ++m_i;
        e->qual = e->name;
        e->name = Cur().text; ++m_i;
    }
    return e;
}

// Consumes IN only when a string follows; otherwise nothing is read and the result is empty. A
// blank file name fails, so an empty result means that no file was given.
QString Parser::OtherDatabase()
{
    if (!At("IN") || Peek().kind != TK::String) return {};
    ++m_i;
    const QString file = Cur().text;
    ++m_i;
    if (file.trimmed().isEmpty()) Fail();
    return file;
}

Statement Parser::ParseInsert()
{
    m_err = 3134;
    Expect("INSERT");
    Expect("INTO");
    auto ins = std::make_shared<InsertStmt>();
    ins->table = Name();
    // The parenthesis opens a column list unless a SELECT stands behind it, as in INSERT INTO t
    // (SELECT ...), which is left for the query below.
    if (AtP("(") && !AtQueryStart()) {
        ++m_i;
        do ins->columns << Name(); while (AcceptP(","));
        ExpectP(")");
    }
    ins->inDatabase = OtherDatabase();
    if (Accept("VALUES")) {
        ExpectP("(");
        m_err = 3134;
        do ins->values.push_back(ParseOr()); while (AcceptP(","));
        ExpectP(")");
    } else if (AtQueryStart()) {
        ins->query = ParseQuery();
    } else {
        Fail(3134);
    }
    m_err = 3134;
    Statement st;
    st.kind = StatementKind::Insert;
    st.insert = ins;
    return st;
}

Statement Parser::ParseUpdate()
{
    m_err = 3144;
    Expect("UPDATE");
    auto up = std::make_shared<UpdateStmt>();
    up->target = ParseJoined();
    // UPDATE a, b SET ...: the tables are crossed and WHERE pairs the rows
    while (AcceptP(",")) {
        auto j = std::make_shared<FromItem>();
        j->kind = FromItem::Join;
        j->joinType = QStringLiteral("INNER");
        j->left = up->target;
        j->right = ParseJoined();
        up->target = j;
    }
    m_err = 3144;
    Expect("SET");
    do {
        Assignment a;
        // Read as a primary and not as a full expression, which would take the equals sign for a
        // comparison. Qualified names such as t.[a] pass; a literal or a call is refused.
        a.column = ParsePrimary();
        if (a.column->kind != EK::Column) Fail(3144);
        ExpectP("=");
        // From here a second equals sign is a comparison: SET a = b = c stores in a the result of
        // b = c.
        a.value = ParseOr();
        up->sets.push_back(a);
    } while (AcceptP(","));
    if (Accept("WHERE")) up->where = ParseOr();
    m_err = 3144;
    Statement st;
    st.kind = StatementKind::Update;
    st.update = up;
    return st;
}

Statement Parser::ParseDelete()
{
    m_err = 3130;
    Expect("DELETE");
    auto d = std::make_shared<DeleteStmt>();
    // DELETE FROM t, DELETE * FROM t, DELETE t FROM and DELETE t.* FROM are all accepted; d->table
    // is filled only when a table is named before FROM.
    if (AcceptP("*")) {
    } else if (!At("FROM")) {
        d->table = Name();
        if (AcceptP(".")) ExpectP("*");
    }
    Expect("FROM");
    d->from = ParseFromList();
    m_err = 3130;
    if (Accept("WHERE")) d->where = ParseOr();
    Statement st;
    st.kind = StatementKind::Delete;
    st.del = d;
    return st;
}

Statement Parser::ParseTransform()
{
    m_err = 3124;
    Expect("TRANSFORM");
    auto t = std::make_shared<TransformStmt>();
    t->agg = ParseOr();
    if (Accept("AS")) t->aggAlias = Name();
    t->sel = ParseSelect(false);
    // ParseSelect has left its own number in m_err, so a missing PIVOT would otherwise be reported
    // as an error of SELECT.
    m_err = 3124;
    Expect("PIVOT");
    t->pivot = ParseOr();
    if (Accept("IN")) {
        ExpectP("(");
        do t->inList.push_back(ParseOr()); while (AcceptP(","));
        ExpectP(")");
    }
    Statement st;
    st.kind = StatementKind::Transform;
    st.transform = t;
    return st;
}

// The parser holds a reference to sql and not a copy, so it lives only within this call, while the
// string surely exists.
Statement ParseStatement(const QString& sql)
{
    Parser p(sql);
    return p.ParseStatement();
}

ExprP ParseExpression(const QString& text)
{
    Parser p(text);
    return p.ParseLoneExpression();
}

} // namespace jet::sql

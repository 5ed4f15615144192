// Tokenizer and recursive-descent parser of Jet SQL.
#include "platform/jet/sql/Ast.h"
#include "platform/vb/Error.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace jet::sql {

namespace {

// Bracket covers both [name] and `name`. Keywords are looked for in Word tokens only, so a name in
// brackets may spell a keyword and still be read as a name.
enum class TK { End, Word, Bracket, Number, String, Date, Punct };

// The field num holds the value of a number or the day count of a date. The field pos is the
// offset of the token's first character in the source, which lets the parser cut original text for
// error messages and DEFAULT values.
struct Token {
    TK kind = TK::End;
    QString text;   // word (as written), bracketed name, string contents, punctuation
    QString up;     // a word in capitals
    double num = 0;
    bool isInt = false;
    int pos = 0;
};

// A number without a case gets the general text, so a caller may raise a new number before a text
// is added for it.
QString JetErrorText(long number)
{
    switch (number) {
    case 3075: return QStringLiteral("Syntax error (missing operator) in query expression");
    case 3077: return QStringLiteral("Syntax error (missing operator) in expression.");
    case 3131: return QStringLiteral("Syntax error in FROM clause.");
    case 3134: return QStringLiteral("Syntax error in INSERT INTO statement.");
    case 3144: return QStringLiteral("Syntax error in UPDATE statement.");
    case 3129: return QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.");
    case 3141: return QStringLiteral("The SELECT statement includes a reserved word or an argument name that is misspelled or missing, or the punctuation is incorrect.");
    case 3142: return QStringLiteral("Characters found after end of SQL statement.");
    case 3138: return QStringLiteral("Syntax error in ORDER BY clause.");
    case 3128: return QStringLiteral("Specify the table containing the records you want to delete.");
    case 3290: return QStringLiteral("Syntax error in CREATE TABLE statement.");
    case 3289: return QStringLiteral("Syntax error in CONSTRAINT clause.");
    case 3292: return QStringLiteral("Syntax error in field definition.");
    case 3293: return QStringLiteral("Syntax error in ALTER TABLE statement.");
    case 3295: return QStringLiteral("Syntax error in DROP TABLE or DROP INDEX.");
    case 3320: return QStringLiteral("Syntax error in CREATE INDEX statement.");
    case 3130: return QStringLiteral("Syntax error in DELETE statement.");
    case 3145: return QStringLiteral("Syntax error in WHERE clause.");
    case 3124: return QStringLiteral("Syntax error in TRANSFORM statement.");
    default: return QStringLiteral("Syntax error in SQL statement.");
    }
}

} // namespace

// It throws on every path. The near argument reaches the message only for 3075, the one text that
// quotes the failing expression.
void SyntaxError(long number, const QString& sql, const QString& near)
{
    QString text = JetErrorText(number);
    if (number == 3075)
        text += QStringLiteral(" '") + near + QStringLiteral("'.");
    // Runs of white space and line breaks become single blanks first, so the 400 character limit
    // counts visible text and the message stays on one line.
    QString shown = sql.simplified();
    if (shown.size() > 400)
        shown = shown.left(400) + QStringLiteral("...");
    text += QStringLiteral(" Statement: ") + shown;
    throw vb::Error(number, QStringLiteral("jet.Translate"), text);
}

namespace {

// A digit can continue a word but not start one, so 2a is read as the number 2 followed by the
// word a.
bool IsWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'£'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'£'; }

// Reads a #...# date literal into the day-count double; false when not a date.
bool ParseDateLiteral(const QString& s, double& serial)
{
    QString t = s.trimmed();
    QString datePart = t, timePart;
    // The first blank parts date from time: "1/2/2020 3:04 PM" gives "1/2/2020" and "3:04 PM".
    // Later blanks stay in the time part, where the AM or PM mark is taken off.
    int sp = t.indexOf(u' ');
    if (sp >= 0) { datePart = t.left(sp); timePart = t.mid(sp + 1).trimmed(); }
    double days = 0;
    bool haveDate = false;
    if (datePart.contains(u'/') || datePart.contains(u'-')) {
        QStringList p = QString(datePart).replace(u'-', u'/').split(u'/');
        if (p.size() != 3) return false;
        bool ok1, ok2, ok3;
        int a = p[0].toInt(&ok1), b = p[1].toInt(&ok2), c = p[2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3) return false;
        int y, m, d;
        // Four characters in the first part decide for year first, so 2020-03-04 is 4 March while
        // 03-04-2020 is read month first and is also 4 March.
        if (p[0].size() == 4) { y = a; m = b; d = c; }           // yyyy-mm-dd
        else {
            m = a; d = b; y = c;                                  // mm/dd/yyyy
            // 25/12/2020 starts as month 25 and day 12 and is swapped to 25 December. 05/06/2020
            // is possible as it stands and remains 5 June's neighbour in month-first order, 6 May.
            if (m > 12 && d <= 12) std::swap(m, d);               // dd/mm/yyyy when it cannot be month first
            // A short year below 30 falls in this century and the rest in the last one: 29 gives
            // 2029 and 30 gives 1930.
            if (p[2].size() <= 2) y += (y < 30 ? 2000 : 1900);
        }
        // QDate checks the length of the month and leap years, so 2/30/2020 is refused here and
        // not rolled over into March.
        QDate qd(y, m, d);
        if (!qd.isValid()) return false;
        // Day 0 is 30 December 1899, so 1 January 1900 becomes 2 and earlier dates become
        // negative.
        days = double(qd.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
        haveDate = true;
    } else if (!datePart.contains(u':')) {
        return false;
    } else {
        // With a time alone, such as "3:04 PM", the split at the blank has put "3:04" into
        // datePart, so the whole text is taken back. The day count stays 0.
        timePart = t;
    }
    double frac = 0;
    if (!timePart.isEmpty()) {
        QString tp = timePart.toUpper();
        bool pm = tp.endsWith(QStringLiteral("PM")), am = tp.endsWith(QStringLiteral("AM"));
        // The mark has to go before the split at the colons, or the last part would not convert to
        // a number.
        if (pm || am) tp = tp.left(tp.size() - 2).trimmed();
        QStringList p = tp.split(u':');
        // Hours and minutes are required and seconds are optional.
        if (p.size() < 2 || p.size() > 3) return false;
        bool ok;
        int h = p[0].toInt(&ok); if (!ok) return false;
        int n = p[1].toInt(&ok); if (!ok) return false;
        // Without seconds ok keeps its true value from the minutes, so the shared check after it
        // still holds.
        int sec = p.size() == 3 ? p[2].toInt(&ok) : 0; if (!ok) return false;
        // 12 PM stays 12 and 12 AM becomes 0 in the next line; the other PM hours move up by 12,
        // so 3 PM is 15.
        if (pm && h < 12) h += 12;
        if (am && h == 12) h = 0;
        if (h > 23 || n > 59 || sec > 59) return false;
        frac = (h * 3600 + n * 60 + sec) / 86400.0;
    }
    (void)haveDate;
    // The fraction counts away from zero on both sides of day 0. 29 December 1899 at 6:00 is day
    // -1 with a quarter, stored as -1.25 and not as -0.75.
    serial = days < 0 ? days - frac : days + frac;
    return true;
}

// The constructor turns the whole text into tokens, then one of the two public methods walks them
// with the index m_i. Each grammar rule is a method that starts at the current token, consumes
// what belongs to it and leaves m_i on the first token after it. Errors leave as exceptions, so no
// method returns a partial tree. m_err holds the number to report, and each statement or clause
// sets it before reading its own tokens.
class Parser {
public:
    // Unclosed quotes, brackets and bad dates are found here, so constructing a Parser can already
    // throw.
    Parser(const QString& sql) : m_sql(sql) { Tokenize(); }

    Statement ParseStatement();
    ExprP ParseLoneExpression();

private:
    // Only a reference is kept, so the caller's string must outlive the parser.
    const QString& m_sql;
    // The list ends with an End token. Accept and Expect do not match that token, which keeps m_i
    // inside the list without a bounds check in Cur.
    std::vector<Token> m_tok;
    size_t m_i = 0;
    long m_err = 3141;     // error number of the clause being read

    void Tokenize();
    // Zero stands for the number in m_err. For 3075 the quoted text runs from the start of the
    // expression up to the current token, and that token is added: in WHERE x = = 1 the second
    // sign fails and the message shows x = =.
    [[noreturn]] void Fail(long number = 0)
    {
        long n = number ? number : m_err;
        QString near;
        if (n == 3075) {
            int from = m_exprStart;
            int to = Cur().kind == TK::End ? m_sql.size() : Cur().pos;
            near = m_sql.mid(from, std::max(0, to - from)).trimmed();
            if (Cur().kind != TK::End) near += QStringLiteral(" ") + Cur().text;
        }
        SyntaxError(n, m_sql, near);
    }
    // Set by ParseExprTop and read by Fail. An expression inside a subquery moves it, so the
    // message quotes the inner expression while that one is being read.
    int m_exprStart = 0;
    // Tells ParseQuery whether an ORDER BY read with the last union member was inside parentheses.
    bool m_lastTermParenthesised = false;

    const Token& Cur() const { return m_tok[m_i]; }
    // Looking past the end gives the End token again, so lookahead of two tokens needs no check by
    // the caller.
    const Token& Peek(int k = 1) const { return m_tok[std::min(m_i + k, m_tok.size() - 1)]; }
    // The word to compare must be given in capitals, because it is matched with the capitalised
    // form of the token.
    bool IsWord(const Token& t, const char* w) const
    {
        return t.kind == TK::Word && t.up == QLatin1String(w);
    }
    bool At(const char* w) const { return IsWord(Cur(), w); }
    bool AtP(const char* p) const { return Cur().kind == TK::Punct && Cur().text == QLatin1String(p); }
    // The index moves only on a match, so alternatives can be tried one after another without
    // going back.
    bool Accept(const char* w) { if (At(w)) { ++m_i; return true; } return false; }
    bool AcceptP(const char* p) { if (AtP(p)) { ++m_i; return true; } return false; }
    void Expect(const char* w) { if (!Accept(w)) Fail(); }
    void ExpectP(const char* p) { if (!AcceptP(p)) Fail(); }
    bool AtReserved() const;
    QString Name();                 // a word or bracketed name
    // Used where a name may be absent, as with an alias. Name itself raises an error in that case.
    bool AtName() const { return (Cur().kind == TK::Word && !AtReserved()) || Cur().kind == TK::Bracket; }

    QueryP ParseQuery();
    QueryP ParseQueryTerm();
    std::shared_ptr<Select> ParseSelect(bool allowInto);
    std::vector<OrderItem> ParseOrderBy();
    std::vector<FromP> ParseFromList();
    FromP ParseJoined();
    FromP ParseFromPrimary();
    ExprP ParseExprTop();
    ExprP ParseOr();
    ExprP ParseAnd();
    ExprP ParseNot();
    ExprP ParseCompare();
    ExprP ParseConcat();
    ExprP ParseAdd();
    ExprP ParseMod();
    ExprP ParseIntDiv();
    ExprP ParseMul();
    ExprP ParseUnary();
    ExprP ParsePow();
    ExprP ParsePrimary();
    // The left operand is args[0] and the right one args[1]; order matters for operators such as -
    // and /.
    ExprP Bin(const QString& op, ExprP a, ExprP b)
    {
        auto e = std::make_shared<Expr>();
        e->kind = EK::Binary; e->op = op; e->args = {std::move(a), std::move(b)};
        return e;
    }
    // Looks past any number of opening parentheses without consuming them. This tells ((SELECT ...
    // from (a + 1) before either path is chosen.
    bool AtQueryStart() const
    {
        if (At("SELECT")) return true;
        size_t j = m_i;
        while (j < m_tok.size() && m_tok[j].kind == TK::Punct && m_tok[j].text == QLatin1String("(")) ++j;
        return j < m_tok.size() && IsWord(m_tok[j], "SELECT");
    }

    Statement ParseInsert();
    Statement ParseUpdate();
    Statement ParseDelete();
    Statement ParseTransform();
    Statement ParseCreate();
    Statement ParseAlter();
    Statement ParseDrop();
    ColumnDef ParseColumnDef();
    void ParseConstraint(DdlStatement& d, const QString& table, const QString& columnName);
};

void Parser::Tokenize()
{
    const QString& s = m_sql;
    int n = s.size();
    // One token for three characters is only an estimate to avoid early growth; the vector still
    // grows when there are more.
    m_tok.reserve(size_t(n / 3 + 2));
    int i = 0;
    while (true) {
        while (i < n && (s[i].isSpace() || s[i] == QChar(0))) ++i;
        Token t;
        t.pos = i;
        // The End token gets the text length as its position, so slices that run up to the current
        // token also work at the end of the text.
        if (i >= n) { t.kind = TK::End; m_tok.push_back(t); break; }
        QChar c = s[i];
        if (IsWordStart(c)) {
            int j = i + 1;
            while (j < n && IsWordChar(s[j])) ++j;
            // The $ becomes part of the word, and ParsePrimary takes it off again when the word
            // names a function.
            if (j < n && s[j] == u'$') ++j;   // Left$, Mid$ ...
            t.kind = TK::Word; t.text = s.mid(i, j - i); t.up = t.text.toUpper(); i = j;
        } else if (c == u'[') {
            // The name ends at the first closing bracket; there is no escape for one inside the
            // name.
            int j = s.indexOf(u']', i + 1);
            if (j < 0) SyntaxError(3141, m_sql);
            t.kind = TK::Bracket; t.text = s.mid(i + 1, j - i - 1); i = j + 1;
        } else if (c == u'`') {
            int j = s.indexOf(u'`', i + 1);
            if (j < 0) SyntaxError(3141, m_sql);
            t.kind = TK::Bracket; t.text = s.mid(i + 1, j - i - 1); i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && s[j].isDigit()) ++j;
            bool isInt = true;
            if (j < n && s[j] == u'.') { isInt = false; ++j; while (j < n && s[j].isDigit()) ++j; }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                // The exponent is taken only when a digit follows. 1e5 is one number, while 12e
                // gives the number 12 and the word e, because j has not moved.
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    isInt = false; j = k;
                    while (j < n && s[j].isDigit()) ++j;
                }
            }
            t.kind = TK::Number; t.text = s.mid(i, j - i);
            t.num = t.text.toDouble();
            // Whole numbers from 2147483648 upwards lose the integer mark and are carried as
            // doubles. A sign is a token of its own, so the value here is not negative.
            t.isInt = isInt && std::fabs(t.num) < 2147483648.0;
            i = j;
        } else if (c == u'\'' || c == u'"') {
            QString out;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    // A doubled quote stands for one quote of the same kind: 'it''s' gives it's.
                    // The other kind of quote needs no doubling.
                    if (j + 1 < n && s[j + 1] == c) { out += c; j += 2; continue; }
                    closed = true; ++j; break;
                }
                out += s[j++];
            }
            if (!closed) SyntaxError(3075, m_sql, s.mid(i));
            t.kind = TK::String; t.text = out; i = j;
        } else if (c == u'#') {
            int j = s.indexOf(u'#', i + 1);
            double serial = 0;
            if (j < 0 || !ParseDateLiteral(s.mid(i + 1, j - i - 1), serial))
                SyntaxError(3075, m_sql, s.mid(i, j < 0 ? -1 : j - i + 1));
            t.kind = TK::Date; t.num = serial; t.text = s.mid(i, j - i + 1); i = j + 1;
        } else {
            static const char* two[] = {"<>", "<=", ">=", "!=", nullptr};
            t.kind = TK::Punct;
            bool done = false;
            if (i + 1 < n) {
                // Pairs are tried before single characters, or <= would become < and = and the
                // comparison would fail to parse.
                const QStringView pair = QStringView(s).mid(i, 2);
                for (int k = 0; two[k]; ++k) {
                    if (pair == QLatin1String(two[k])) { t.text = pair.toString(); i += 2; done = true; break; }
                }
            }
            if (!done) {
                if (QStringLiteral("(),.*+-/\\&=<>;^!").contains(c)) { t.text = QString(c); ++i; }
                else SyntaxError(3075, m_sql, QString(c));
            }
            // Both spellings of unequal leave as <>, so the parser and the tree know one operator
            // only.
            if (t.text == QLatin1String("!=")) t.text = QStringLiteral("<>");
        }
        m_tok.push_back(std::move(t));
    }
}

bool Parser::AtReserved() const
{
    // These words cannot be names unless bracketed. The list also lets an alias follow without AS:
    // in FROM t WHERE the word WHERE is not taken as the alias of t. Words such as KEY, INDEX or
    // TABLE are not listed and remain usable as names.
    static const QSet<QString> reserved = {
        "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "UNION", "ALL", "AS", "ON",
        "INNER", "LEFT", "RIGHT", "OUTER", "JOIN", "AND", "OR", "NOT", "LIKE", "IN", "IS", "BETWEEN",
        "INTO", "VALUES", "SET", "DISTINCT", "DISTINCTROW", "TOP", "ASC", "DESC", "MOD", "XOR",
        "EQV", "IMP", "PIVOT", "TRANSFORM", "EXISTS", "NULL", "UPDATE", "DELETE", "INSERT", "WITH"};
    return Cur().kind == TK::Word && reserved.contains(Cur().up);
}

// The name comes back as written, without its brackets and without a change of case. A reserved
// word here fails with the number of the current clause.
QString Parser::Name()
{
    if (Cur().kind == TK::Bracket || (Cur().kind == TK::Word && !AtReserved())) {
        QString n = Cur().text; ++m_i; return n;
    }
    Fail();
}

Statement Parser::ParseStatement()
{
    Statement st;
    if (At("SELECT") || AtP("(")) {
        m_err = 3141;
        st.query = ParseQuery();
        // A union has no sel of its own, so it counts as a plain Select.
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
    // One closing semicolon is allowed. Whatever follows it, such as a second statement, ends in
    // error 3142.
    AcceptP(";");
    if (Cur().kind != TK::End) Fail(st.kind == StatementKind::Select ? 3142 : 3142);
    return st;
}

// The number 3077 is not among those that ParseExprTop replaces, so it remains in force for the
// whole expression.
ExprP Parser::ParseLoneExpression()
{
    m_err = 3077;
    ExprP e = ParseExprTop();
    if (Cur().kind != TK::End) Fail(3077);
    return e;
}

QueryP Parser::ParseQuery()
{
    QueryP first = ParseQueryTerm();
    if (!At("UNION")) {
        if (first->sel || !first->members.empty()) {
            // ORDER BY after a parenthesised lone member applies to it
            if (At("ORDER")) {
                auto ob = ParseOrderBy();
                // The order goes to the inner SELECT when that has none. In (SELECT ... ORDER BY
                // a) ORDER BY b the inner order stays and b is kept on the query around it.
                if (first->sel && first->sel->orderBy.empty()) first->sel->orderBy = ob;
                else first->orderBy = ob;
            }
        }
        return first;
    }
    auto q = std::make_shared<Query>();
    q->members.push_back(first);
    // Entry i tells how member i is joined to those before it. The first member has nothing before
    // it, and its false keeps both vectors the same length.
    q->unionAll.push_back(false);
    while (Accept("UNION")) {
        bool all = Accept("ALL");
        // UNION DISTINCT means the same as UNION, so the word is read and dropped.
        Accept("DISTINCT");
        q->members.push_back(ParseQueryTerm());
        q->unionAll.push_back(all);
    }
    // A trailing ORDER BY read into the last plain member belongs to the union.
    auto& last = q->members.back();
    // In SELECT a FROM t UNION SELECT a FROM u ORDER BY a the second ParseSelect has already
    // consumed the ORDER BY, so it is moved up. In parentheses it belongs to the member and stays
    // there.
    if (last->sel && !last->sel->orderBy.empty() && !m_lastTermParenthesised) {
        q->orderBy = std::move(last->sel->orderBy);
        last->sel->orderBy.clear();
    }
    // Reached with an ORDER BY when the last member was parenthesised, since ParseSelect reads it
    // otherwise.
    if (At("ORDER")) q->orderBy = ParseOrderBy();
    return q;
}

// A parenthesised term may hold a whole union, so it goes back through ParseQuery and returns that
// query without a wrapper.
QueryP Parser::ParseQueryTerm()
{
    if (AcceptP("(")) {
        QueryP inner = ParseQuery();
        ExpectP(")");
        // The flag is set after the inner query has been read, because nested terms set it too and
        // the outermost must have the last word.
        m_lastTermParenthesised = true;
        return inner;
    }
    auto q = std::make_shared<Query>();
    q->sel = ParseSelect(true);
    m_lastTermParenthesised = false;
    return q;
}

std::shared_ptr<Select> Parser::ParseSelect(bool allowInto)
{
    // The number is not restored on return, so a caller that goes on reading its own clause sets
    // its number again, as ParseFromPrimary and ParseTransform do.
    m_err = 3141;
    Expect("SELECT");
    auto s = std::make_shared<Select>();
    // The words before the field list are accepted in any order. DISTINCTROW and ALL are consumed
    // but leave no mark in the tree.
    for (bool more = true; more;) {
        more = false;
        if (Accept("DISTINCT")) { s->distinct = true; more = true; }
        else if (Accept("DISTINCTROW") || Accept("ALL")) more = true;
        else if (At("TOP")) {
            ++m_i;
            if (Cur().kind != TK::Number || !Cur().isInt) Fail();
            s->top = long(Cur().num); ++m_i; more = true;
            if (At("PERCENT")) Fail();
        }
    }
    do {
        SelItem item;
        if (AcceptP("*")) {
            item.star = true;
        } else if ((Cur().kind == TK::Word || Cur().kind == TK::Bracket) && Peek().kind == TK::Punct &&
                   Peek().text == QLatin1String(".") && Peek(2).kind == TK::Punct && Peek(2).text == QLatin1String("*")) {
            // The form t.* has to be seen before the expression parser runs, because that one
            // takes a dot only when a name follows it.
            item.star = true; item.starQual = Cur().text; m_i += 3;
        } else {
            item.expr = ParseExprTop();
            // After an expression a plain word is an alias only with AS. Without AS just the
            // bracketed form is taken, as in SELECT a [b].
            if (Accept("AS")) item.alias = Name();
            else if (Cur().kind == TK::Bracket) item.alias = Name();
        }
        s->items.push_back(item);
    } while (AcceptP(","));
    if (Accept("INTO")) {
        if (!allowInto) Fail();
        s->into = Name();
    }
    // FROM may be missing, so SELECT 1 is accepted and leaves the list empty.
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

// The caller's error number is put back at the end, since ORDER BY can occur in the middle of a
// larger query.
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

// Each comma starts a new entry, while joined tables form one tree within a single entry.
std::vector<FromP> Parser::ParseFromList()
{
    long saved = m_err;
    m_err = 3131;
    std::vector<FromP> out;
    do out.push_back(ParseJoined()); while (AcceptP(","));
    m_err = saved;
    return out;
}

// Joins group to the left: a JOIN b ON x JOIN c ON y becomes a join of (a, b) with c.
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
        // A bare JOIN is left in place for the Expect below; with INNER, LEFT or RIGHT the word
        // and an optional OUTER are skipped first.
        if (!At("JOIN")) { ++m_i; Accept("OUTER"); }
        m_err = 3131;
        Expect("JOIN");
        auto j = std::make_shared<FromItem>();
        j->kind = FromItem::Join;
        j->joinType = jt;
        j->left = left;
        // Only a single table or a parenthesised item is read here, so the next ON belongs to this
        // join.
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
    m_err = 3131;
    if (AtP("(")) {
        // Both a subquery and a group of joins start with a parenthesis, so the choice is made by
        // looking ahead before anything is consumed.
        if (AtQueryStart()) {
            // Only one parenthesis is taken; any further ones in front of SELECT are matched by
            // ParseQueryTerm.
            ++m_i;
            auto f = std::make_shared<FromItem>();
            f->kind = FromItem::Derived;
            f->sub = ParseQuery();
            // ParseQuery has changed the number, and a missing parenthesis should be reported
            // against the FROM clause.
            m_err = 3131;
            ExpectP(")");
            Accept("AS");
            if (AtName()) f->alias = Name();
            return f;
        }
        ++m_i;
        // The parentheses only group; they leave no node of their own in the tree.
        FromP inner = ParseJoined();
        m_err = 3131;
        ExpectP(")");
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

ExprP Parser::ParseExprTop()
{
    // In the clauses of a SELECT an expression error is reported as 3075 with the expression
    // quoted. Under other numbers, such as 3077 or 3144, the number stays. When 3075 is already
    // active the start position is not moved either.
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

// The lowest level of the operator chain. Each method reads its operands through the next tighter
// one, so the call order from here down to ParsePrimary is the precedence. OR, XOR, EQV and IMP
// share this level and group to the left.
ExprP Parser::ParseOr()
{
    ExprP e = ParseAnd();
    while (true) {
        if (Accept("OR")) e = Bin(QStringLiteral("OR"), e, ParseAnd());
        else if (Accept("XOR")) e = Bin(QStringLiteral("XOR"), e, ParseAnd());
        else if (Accept("EQV")) e = Bin(QStringLiteral("EQV"), e, ParseAnd());
        else if (Accept("IMP")) e = Bin(QStringLiteral("IMP"), e, ParseAnd());
        else return e;
    }
}

// Tighter than OR: a OR b AND c becomes OR(a, AND(b, c)).
ExprP Parser::ParseAnd()
{
    ExprP e = ParseNot();
    while (Accept("AND")) e = Bin(QStringLiteral("AND"), e, ParseNot());
    return e;
}

// NOT covers a whole comparison, so NOT a = b means NOT (a = b). The recursion allows NOT NOT a.
ExprP Parser::ParseNot()
{
    if (Accept("NOT")) {
        auto e = std::make_shared<Expr>();
        e->kind = EK::Unary; e->op = QStringLiteral("NOT");
        e->args = {ParseNot()};
        return e;
    }
    return ParseCompare();
}

// Each finished test becomes the left side of the next, so a = b = c is read as (a = b) = c.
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
        // NOT may introduce LIKE, BETWEEN or IN. The position is kept so that the word can be
        // given back when none of them follows.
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
            // The bounds are read below the level of AND, which leaves that word for the Expect.
            // In x BETWEEN 1 AND 5 AND y the second AND goes to ParseAnd.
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
                // args[0] is the tested value and the list follows from args[1] on. At least one
                // entry is needed, so IN () fails.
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

// Weaker than + and -: a & 1 + 2 joins a with the sum 3.
ExprP Parser::ParseConcat()
{
    ExprP e = ParseAdd();
    while (AcceptP("&")) e = Bin(QStringLiteral("&"), e, ParseAdd());
    return e;
}

ExprP Parser::ParseAdd()
{
    ExprP e = ParseMod();
    while (true) {
        if (AcceptP("+")) e = Bin(QStringLiteral("+"), e, ParseMod());
        else if (AcceptP("-")) e = Bin(QStringLiteral("-"), e, ParseMod());
        else return e;
    }
}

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

ExprP Parser::ParseMul()
{
    ExprP e = ParseUnary();
    while (true) {
        if (AcceptP("*")) e = Bin(QStringLiteral("*"), e, ParseUnary());
        else if (AcceptP("/")) e = Bin(QStringLiteral("/"), e, ParseUnary());
        else return e;
    }
}

// The sign is weaker than the power, so -2 ^ 2 is -(2 ^ 2). A leading plus leaves no node.
ExprP Parser::ParseUnary()
{
    if (AcceptP("-")) {
        auto e = std::make_shared<Expr>();
        e->kind = EK::Unary; e->op = QStringLiteral("-"); e->args = {ParseUnary()};
        return e;
    }
    if (AcceptP("+")) return ParseUnary();
    return ParsePow();
}

// Powers group to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64. The exponent is a primary, so a
// signed one needs parentheses.
ExprP Parser::ParsePow()
{
    ExprP e = ParsePrimary();
    while (AcceptP("^")) e = Bin(QStringLiteral("^"), e, ParsePrimary());
    return e;
}

ExprP Parser::ParsePrimary()
{
    auto e = std::make_shared<Expr>();
    // The reference stays good while m_i moves on, because the token list does not change after
    // the constructor.
    const Token& t = Cur();
    switch (t.kind) {
    case TK::Number:
        // The source spelling is kept in name next to the converted value.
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
        // Fail does not return, so control cannot run on into the next case.
        Fail();
    case TK::End:
        Fail();
    case TK::Word:
    case TK::Bracket:
        break;
    }
    // Constants, EXISTS and function calls are recognised in plain words only. [Null] is therefore
    // a column, and so is a bracketed name before a parenthesis.
    if (t.kind == TK::Word) {
        QString up = t.text.toUpper();
        if (up == QLatin1String("NULL")) { ++m_i; e->kind = EK::Null; return e; }
        if (up == QLatin1String("TRUE") || up == QLatin1String("YES") || up == QLatin1String("ON")) {
            // True is stored as -1, the value it has in Jet and Visual Basic.
            if (up == QLatin1String("TRUE")) { ++m_i; e->kind = EK::Bool; e->num = -1; return e; }
        }
        if (up == QLatin1String("FALSE")) { ++m_i; e->kind = EK::Bool; e->num = 0; return e; }
        if (up == QLatin1String("EXISTS")) {
            ++m_i; ExpectP("(");
            e->kind = EK::Exists; e->sub = ParseQuery();
            ExpectP(")");
            return e;
        }
        const bool call = Peek().kind == TK::Punct && Peek().text == QLatin1String("(");
        // Left( and Right( are the text functions, not join keywords
        if (AtReserved() && !(call && (up == QLatin1String("LEFT") || up == QLatin1String("RIGHT") || up == QLatin1String("ASC")))) Fail();
        if (call) {
            e->kind = EK::Func;
            // Left$ and Left give the same function name, LEFT.
            e->op = up.endsWith(u'$') ? up.left(up.size() - 1) : up;
            m_i += 2;
            if (!AcceptP(")")) {
                do {
                    // A star is an argument of its own kind, as in Count(*); elsewhere in an
                    // expression it can only be a multiplication sign.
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
    // Only the kind of the following token is tested, so a reserved word is accepted after the
    // dot, as in t.Order.
    while (Cur().kind == TK::Punct && (Cur().text == QLatin1String(".") || Cur().text == QLatin1String("!")) &&
           (Peek().kind == TK::Word || Peek().kind == TK::Bracket)) {
        ++m_i;
        // Only the last two parts survive: a.b.c ends with qual b and name c.
        e->qual = e->name;
        e->name = Cur().text; ++m_i;
    }
    return e;
}

Statement Parser::ParseInsert()
{
    m_err = 3134;
    Expect("INSERT");
    Expect("INTO");
    auto ins = std::make_shared<InsertStmt>();
    ins->table = Name();
    // A parenthesis after the table opens a column list unless SELECT follows it. Without a list,
    // columns stays empty.
    if (AtP("(") && !AtQueryStart()) {
        ++m_i;
        do ins->columns << Name(); while (AcceptP(","));
        ExpectP(")");
    }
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
        // The tables so far become the left side, so a, b, c nests as ((a, b), c), and these joins
        // carry no ON expression.
        j->left = up->target;
        j->right = ParseJoined();
        up->target = j;
    }
    m_err = 3144;
    Expect("SET");
    do {
        Assignment a;
        // The target is read as a primary because a full expression would swallow the equals sign:
        // a = 1 would become one comparison and no value would be left.
        a.column = ParsePrimary();
        if (a.column->kind != EK::Column) Fail(3144);
        ExpectP("=");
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
    // Three forms are accepted: DELETE FROM, DELETE * FROM and DELETE t.* FROM. Only a named table
    // fills d->table.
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
    // INTO is refused here. The SELECT ends before PIVOT, which is reserved and so cannot be taken
    // as the alias of the last table.
    t->sel = ParseSelect(false);
    m_err = 3124;
    Expect("PIVOT");
    t->pivot = ParseOr();
    // The list is optional, and inList stays empty without it.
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

ColumnDef Parser::ParseColumnDef()
{
    ColumnDef c;
    c.name = Name();
    // The type must be a plain word; a bracketed one is refused.
    if (Cur().kind != TK::Word) Fail(3292);
    QString typeName = Cur().text; ++m_i;
    bool counter = false;
    c.type = JetTypeFromName(typeName, &counter);
    if (c.type == JetType::Unknown) Fail(3292);
    c.autoIncrement = counter;
    if (AcceptP("(")) {
        if (Cur().kind != TK::Number) Fail(3292);
        c.size = int(Cur().num); ++m_i;
        // The second number is checked and skipped, not stored.
        if (AcceptP(",")) { if (Cur().kind != TK::Number) Fail(3292); ++m_i; }  // COUNTER(seed, step)
        ExpectP(")");
    }
    // TEXT without a length becomes 255 characters, while TEXT(50) keeps 50.
    if (c.type == JetType::Text && c.size == 0) c.size = 255;
    if (c.type != JetType::Text) c.size = counter ? 0 : c.size;
    // Only Text and Binary carry a size. A length given with another type is accepted in the
    // syntax and then set to 0.
    if (c.type != JetType::Text && c.type != JetType::Binary) c.size = 0;
    return c;
}

// CONSTRAINT name PRIMARY KEY / UNIQUE / FOREIGN KEY / REFERENCES, or an
// unnamed PRIMARY KEY / UNIQUE / NOT NULL after a field.
void Parser::ParseConstraint(DdlStatement& d, const QString& table, const QString& columnName)
{
    long saved = m_err;
    m_err = 3289;
    QString name;
    if (Accept("CONSTRAINT")) name = Name();
    IndexDef idx;
    idx.name = name;
    // A constraint on the table has no column name, so its field list is required. After a field
    // the list may be missing, and that field is used.
    auto readFields = [&](QStringList& into) {
        if (columnName.isEmpty() || AtP("(")) {
            ExpectP("(");
            do {
                QString f = Name();
                // A leading minus marks a descending field, the same notation that CREATE INDEX
                // uses.
                if (Accept("DESC")) f.prepend(u'-'); else Accept("ASC");
                into << f;
            } while (AcceptP(","));
            ExpectP(")");
        } else {
            into << columnName;
        }
    };
    if (Accept("PRIMARY")) {
        Expect("KEY");
        idx.primary = idx.unique = idx.required = true;
        readFields(idx.fields);
        if (idx.name.isEmpty()) idx.name = QStringLiteral("PrimaryKey");
        d.tableDef.indexes.push_back(idx);
        // The index is stored twice: CREATE TABLE collects the list in tableDef, and ALTER TABLE
        // keeps this single one.
        d.index = idx;
    } else if (Accept("UNIQUE")) {
        idx.unique = true;
        readFields(idx.fields);
        if (idx.name.isEmpty()) idx.name = (idx.fields.isEmpty() ? table : idx.fields.first());
        d.tableDef.indexes.push_back(idx);
        d.index = idx;
    } else if (At("FOREIGN") || At("REFERENCES")) {
        RelationDef r;
        r.name = name;
        r.foreignTable = table;
        if (Accept("FOREIGN")) { Expect("KEY"); readFields(r.foreignFields); }
        else r.foreignFields << columnName;
        Expect("REFERENCES");
        r.table = Name();
        // The referenced fields may be left out, and r.fields is then empty.
        if (AcceptP("(")) {
            do r.fields << Name(); while (AcceptP(","));
            ExpectP(")");
        }
        // The update and delete rules may come in either order. CASCADE sets the flag and NO
        // ACTION leaves it false.
        while (Accept("ON")) {
            bool upd = Accept("UPDATE");
            if (!upd) Expect("DELETE");
            if (Accept("CASCADE")) (upd ? r.cascadeUpdate : r.cascadeDelete) = true;
            else { Expect("NO"); Expect("ACTION"); }
        }
        // An unnamed relation is called after both tables, the referenced one first: Orders
        // referencing Customers gives CustomersOrders.
        if (r.name.isEmpty()) r.name = r.table + r.foreignTable;
        d.relation = r;
    } else if (Accept("NOT")) {
        Expect("NULL");
    } else {
        Fail();
    }
    m_err = saved;
}

Statement Parser::ParseCreate()
{
    Expect("CREATE");
    Statement st;
    DdlStatement d;
    if (Accept("TABLE")) {
        m_err = 3290;
        d.action = DdlStatement::Action::CreateTable;
        d.table = Name();
        d.tableDef.name = d.table;
        ExpectP("(");
        do {
            // These words start a constraint on the table, so a column with such a name has to be
            // bracketed.
            if (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("FOREIGN")) {
                // The constraint is read into a scratch statement, so that only its indexes and
                // relation reach the table and d.index stays untouched.
                DdlStatement cd;
                ParseConstraint(cd, d.table, {});
                for (auto& i : cd.tableDef.indexes) d.tableDef.indexes.push_back(i);
                if (cd.relation) d.relation = cd.relation;
                // In a do loop this jumps to the condition, so the comma after the constraint is
                // still consumed.
                continue;
            }
            ColumnDef c = ParseColumnDef();
            while (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("NOT") || At("REFERENCES") || At("DEFAULT")) {
                // NOT NULL is handled here because it changes the column, which ParseConstraint
                // does not receive.
                if (At("NOT")) { ++m_i; Expect("NULL"); c.required = true; continue; }
                if (Accept("DEFAULT")) {
                    int from = Cur().pos;
                    // The parsed value is dropped; the call only moves past it. The default is
                    // kept as source text up to the next token, so DEFAULT 0 NOT NULL stores 0.
                    ParsePrimary();
                    c.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed();
                    continue;
                }
                DdlStatement cd;
                ParseConstraint(cd, d.table, c.name);
                for (auto& i : cd.tableDef.indexes) d.tableDef.indexes.push_back(i);
                if (cd.relation) d.relation = cd.relation;
            }
            d.tableDef.columns.push_back(c);
        } while (AcceptP(","));
        ExpectP(")");
        st.kind = StatementKind::CreateTable;
    } else {
        m_err = 3320;
        bool unique = Accept("UNIQUE");
        Expect("INDEX");
        d.action = DdlStatement::Action::CreateIndex;
        d.index.name = Name();
        d.index.unique = unique;
        Expect("ON");
        d.table = Name();
        ExpectP("(");
        do {
            QString f = Name();
            if (Accept("DESC")) f.prepend(u'-'); else Accept("ASC");
            d.index.fields << f;
        } while (AcceptP(","));
        ExpectP(")");
        if (Accept("WITH")) {
            // The options follow one another without commas, and the loop goes on as long as
            // another word comes.
            do {
                // A primary index is also unique and required, as in ParseConstraint.
                if (Accept("PRIMARY")) d.index.primary = d.index.unique = d.index.required = true;
                else if (Accept("DISALLOW")) { Expect("NULL"); d.index.required = true; }
                else if (Accept("IGNORE")) { Expect("NULL"); d.index.ignoreNulls = true; }
                else Fail();
            } while (!At("WITH") && Cur().kind == TK::Word);
        }
        st.kind = StatementKind::CreateIndex;
    }
    st.ddl = d;
    return st;
}

Statement Parser::ParseAlter()
{
    m_err = 3293;
    Expect("ALTER");
    Expect("TABLE");
    Statement st;
    st.kind = StatementKind::AlterTable;
    DdlStatement d;
    d.table = Name();
    if (Accept("ADD")) {
        if (At("CONSTRAINT") || At("PRIMARY") || At("UNIQUE") || At("FOREIGN")) {
            d.action = DdlStatement::Action::AddConstraint;
            ParseConstraint(d, d.table, {});
            // The result is already in d.index or d.relation, so the copy in the table definition
            // is removed and the index is not listed twice.
            d.tableDef.indexes.clear();
        } else {
            Accept("COLUMN");
            d.action = DdlStatement::Action::AddColumn;
            d.column = ParseColumnDef();
            while (At("NOT") || At("DEFAULT")) {
                if (Accept("NOT")) { Expect("NULL"); d.column.required = true; }
                else { ++m_i; int from = Cur().pos; ParsePrimary(); d.column.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed(); }
            }
        }
    } else if (Accept("DROP")) {
        if (Accept("CONSTRAINT")) { d.action = DdlStatement::Action::DropConstraint; d.name = Name(); }
        else {
            Accept("COLUMN");
            d.action = DdlStatement::Action::DropColumn;
            d.name = Name();
            // The first column is in d.name and the further ones are in moreNames, so a reader of
            // the statement needs both.
            while (AcceptP(",")) { Accept("COLUMN"); d.moreNames << Name(); }
        }
    } else if (Accept("ALTER")) {
        Accept("COLUMN");
        d.action = DdlStatement::Action::AlterColumn;
        // The whole definition is read again, so the type must be given even when only the default
        // or NOT NULL is to change.
        d.column = ParseColumnDef();
        while (At("NOT") || At("DEFAULT")) {
            if (Accept("NOT")) { Expect("NULL"); d.column.required = true; }
            else { ++m_i; int from = Cur().pos; ParsePrimary(); d.column.defaultValue = m_sql.mid(from, Cur().pos - from).trimmed(); }
        }
    } else {
        Fail();
    }
    st.ddl = d;
    return st;
}

Statement Parser::ParseDrop()
{
    m_err = 3295;
    Expect("DROP");
    Statement st;
    DdlStatement d;
    if (Accept("TABLE")) {
        d.action = DdlStatement::Action::DropTable;
        d.table = Name();
        st.kind = StatementKind::DropTable;
    } else {
        Expect("INDEX");
        d.action = DdlStatement::Action::DropIndex;
        d.name = Name();
        // An index is addressed through its table, so ON and the table name are required.
        Expect("ON");
        d.table = Name();
        st.kind = StatementKind::DropIndex;
    }
    st.ddl = d;
    return st;
}

} // namespace

Statement ParseStatement(const QString& sql)
{
    // The parser lives only for this call, which keeps its reference to sql valid. The returned
    // tree holds its own strings.
    Parser p(sql);
    return p.ParseStatement();
}

// Reads a bare expression without a statement around it. Text left over after it is an error, and
// so is a closing semicolon.
ExprP ParseExpression(const QString& text)
{
    Parser p(text);
    return p.ParseLoneExpression();
}

} // namespace jet::sql

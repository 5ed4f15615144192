#pragma once
// The tokenizer and recursive-descent parser of Jet SQL, shared by their parts:
// the tokens in Parser_Tokenizer.cpp, queries, data changes and expressions in
// Parser_Query.cpp, CREATE / ALTER / DROP in Parser_Ddl.cpp.
#include "platform/jet/detail/sql/Ast.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace jet::sql {

enum class TK { End, Word, Bracket, Number, String, Date, Punct };

// Reads the text between the # of a date literal into its day count; false
// when it is no date.
bool ParseDateLiteral(const QString& s, double& serial);

struct Token {
    TK kind = TK::End;
    QString text;   // word (as written), bracketed name, string contents, punctuation
    // A word of ASCII alone (nearly every one) is matched with keywords as it
    // stands, its case ignored; any other word has its capitals here.
    bool ascii = false;
    QString up;
    double num = 0;
    bool isInt = false;
    int pos = 0;
};

// Whether the text, case ignored, is the ASCII keyword w (written in capitals).
inline bool IsKeyword(QStringView text, const char* w)
{
    qsizetype i = 0;
    for (; w[i]; ++i) {
        if (i >= text.size()) return false;
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z') c = char16_t(c - (u'a' - u'A'));
        if (c != char16_t(static_cast<unsigned char>(w[i]))) return false;
    }
    return i == text.size();
}

// Whether a punctuation token's text is p.
inline bool IsPunct(const QString& text, const char* p)
{
    const qsizetype n = text.size();
    if (n == 0 || text[0].unicode() != char16_t(static_cast<unsigned char>(p[0]))) return false;
    if (!p[1]) return n == 1;
    return n == 2 && !p[2] && text[1].unicode() == char16_t(static_cast<unsigned char>(p[1]));
}

class Parser {
public:
    Parser(const QString& sql) : m_sql(sql) { Tokenize(); }

    Statement ParseStatement();
    ExprP ParseLoneExpression();

private:
    const QString& m_sql;
    std::vector<Token> m_tok;
    size_t m_i = 0;
    long m_err = 3141;     // error number of the clause being read

    void Tokenize();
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
    int m_exprStart = 0;
    bool m_lastTermParenthesised = false;

    // Nesting (parentheses, subqueries, nested joins, Not and signs) deeper
    // than any statement is written by hand or by the system is refused as
    // Jet refuses it, before the parser's own stack runs out.
    static constexpr int kDeepestNesting = 400;
    int m_depth = 0;
    struct Deeper {
        Parser& p;
        explicit Deeper(Parser& parser) : p(parser)
        {
            if (++p.m_depth > kDeepestNesting) {
                --p.m_depth;
                p.Fail(3360);
            }
        }
        ~Deeper() { --p.m_depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
    };

    const Token& Cur() const { return m_tok[m_i]; }
    const Token& Peek(int k = 1) const { return m_tok[std::min(m_i + k, m_tok.size() - 1)]; }
    bool IsWord(const Token& t, const char* w) const
    {
        return t.kind == TK::Word && (t.ascii ? IsKeyword(t.text, w) : t.up == QLatin1String(w));
    }
    // A word in capitals.
    static QString Capitals(const Token& t);
    bool At(const char* w) const { return IsWord(Cur(), w); }
    bool AtP(const char* p) const { return Cur().kind == TK::Punct && IsPunct(Cur().text, p); }
    bool Accept(const char* w) { if (At(w)) { ++m_i; return true; } return false; }
    bool AcceptP(const char* p) { if (AtP(p)) { ++m_i; return true; } return false; }
    void Expect(const char* w) { if (!Accept(w)) Fail(); }
    void ExpectP(const char* p) { if (!AcceptP(p)) Fail(); }
    bool AtReserved() const;
    QString Name();                 // a word or bracketed name
    // "IN 'file'" after an INSERT's or SELECT ... INTO's target: the file, or empty.
    QString OtherDatabase();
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
    ExprP Bin(const QString& op, ExprP a, ExprP b)
    {
        auto e = std::make_shared<Expr>();
        e->kind = EK::Binary; e->op = op; e->args = {std::move(a), std::move(b)};
        return e;
    }
    bool AtQueryStart() const
    {
        if (At("SELECT")) return true;
        size_t j = m_i;
        while (j < m_tok.size() && m_tok[j].kind == TK::Punct && IsPunct(m_tok[j].text, "(")) ++j;
        return j < m_tok.size() && IsWord(m_tok[j], "SELECT");
    }

    bool AtParenthesisedQuery() const;   // at "(" of a derived table, not of a join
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

} // namespace jet::sql

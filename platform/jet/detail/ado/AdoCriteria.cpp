/*
 * Turns the text of a recordset criterion, such as Price > 5 AND Name LIKE 'A*', into groups of
 * clauses and tests rows of values against them. Criteria::Parse runs a recursive-descent Parser
 * that pulls one token at a time from a Lexer and builds an OR of AND groups. Each clause holds a
 * field's index rather than its name, and its literal is converted to the field's type while
 * parsing. A row passes when all clauses of at least one group match it, so the values must come
 * in the order of the fields given to Parse.
 */
#include "platform/jet/detail/ado/AdoCriteria.h"

#include "platform/jet/detail/ado/AdoErrors.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <optional>

namespace jet::ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

// Everything the grammar refuses ends here with one error number; only an unknown field name gets
// another. It must not return, since callers go on as if the token just tested were right.
[[noreturn]] void bad()
{
    RaiseAdo(adErrInvalidArgument, kSource);
}

enum class Tok { End, LParen, RParen, Op, Text, Date, Number, Word, Name };

// For texts, dates and bracketed names the text comes without its delimiters, so 'NULL' in quotes
// or [OR] in brackets is not taken for a keyword.
struct Token {
    Tok kind = Tok::End;
    QString text;
};

// Keeps a reference to the text, which must outlive it. At the end of the text, next() gives End
// however often it is called.
class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    Token next()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
        if (m_i >= m_s.size())
            return {Tok::End, {}};
        const QChar c = m_s.at(m_i);
        if (c == QLatin1Char('(')) { ++m_i; return {Tok::LParen, QStringLiteral("(")}; }
        if (c == QLatin1Char(')')) { ++m_i; return {Tok::RParen, QStringLiteral(")")}; }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++m_i;
            if (m_i < m_s.size()) {
                const QChar d = m_s.at(m_i);
                // Only <>, <= and >= are joined. The text => gives two operators, = and then >,
                // which the parser refuses.
                if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('=')))
                    || (c == QLatin1Char('>') && d == QLatin1Char('='))) {
                    op += d;
                    ++m_i;
                }
            }
            return {Tok::Op, op};
        }
        if (c == QLatin1Char('\'')) {
            QString out;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    bad();
                const QChar d = m_s.at(m_i++);
                if (d == QLatin1Char('\'')) {
                    // A doubled apostrophe stands for one: 'O''Neil' gives O'Neil. A text still
                    // open at the end of the input is refused.
                    if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('\'')) {
                        out += d;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                out += d;
            }
            return {Tok::Text, out};
        }
        if (c == QLatin1Char('#') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('#') ? QLatin1Char('#') : QLatin1Char(']');
            // The first closing character ends the token, with no way to escape it, so a name
            // holding ] cannot be written in brackets.
            const qsizetype end = m_s.indexOf(close, m_i + 1);
            if (end < 0)
                bad();
            Token t{c == QLatin1Char('#') ? Tok::Date : Tok::Name, m_s.mid(m_i + 1, end - m_i - 1)};
            m_i = end + 1;
            return t;
        }
        // The characters that stop this loop are the ones handled above, so a word has at least
        // one character and at(0) below has something to read. A minus does not stop it: a-b is
        // one word, while -5 starts with the sign and becomes a number.
        const qsizetype start = m_i;
        while (m_i < m_s.size()) {
            const QChar d = m_s.at(m_i);
            if (d.isSpace() || d == QLatin1Char('(') || d == QLatin1Char(')') || d == QLatin1Char('<')
                || d == QLatin1Char('>') || d == QLatin1Char('=') || d == QLatin1Char('\'')
                || d == QLatin1Char('#') || d == QLatin1Char('['))
                break;
            ++m_i;
        }
        const QString word = m_s.mid(start, m_i - start);
        const QChar f = word.at(0);
        // The first character alone decides, so a field name that starts with a digit has to be
        // written in brackets. Whether the rest is a number is tested in parseClause.
        if (f.isDigit() || f == QLatin1Char('.') || f == QLatin1Char('-') || f == QLatin1Char('+')
            || f == QLatin1Char('$'))
            return {Tok::Number, word};
        return {Tok::Word, word};
    }

private:
    const QString& m_s;
    qsizetype m_i = 0;
};

// The number of digits written counts, not the value: 29 gives 2029 and 30 gives 1930, but 029
// stays the year 29.
int twoDigitYear(int y, int digits)
{
    if (digits <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

// A #...# date: month first as the SQL literals are written, or ISO.
std::optional<vb::Date> parseHashDate(const QString& text)
{
    static const QRegularExpression us(
        QStringLiteral("^\\s*(?:(\\d{1,2})/(\\d{1,2})/(\\d{2,4})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))?"
                       "\\s*(?:(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = us.match(text);
    // Both the date and the time are optional in the pattern, so blank text matches it and has to
    // be refused separately.
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return std::nullopt;
    double serial = 0;
    if (m.capturedLength(1)) {
        const int month = m.captured(1).toInt();
        const int day = m.captured(2).toInt();
        const int year = twoDigitYear(m.captured(3).toInt(), static_cast<int>(m.capturedLength(3)));
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        serial = vb::DateSerial(year, month, day).serial;
    } else if (m.capturedLength(4)) {
        const int month = m.captured(5).toInt();
        const int day = m.captured(6).toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        serial = vb::DateSerial(m.captured(4).toInt(), month, day).serial;
    }
    // A time may stand alone; the date part then stays 0.
    if (m.capturedLength(7)) {
        int hour = m.captured(7).toInt();
        const int minute = m.captured(8).toInt();
        const int second = m.capturedLength(9) ? m.captured(9).toInt() : 0;
        if (m.capturedLength(10)) {
            const bool pm = m.captured(10).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
            if (hour < 1 || hour > 12)
                return std::nullopt;
            // 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15. With AM or PM, hour 0
            // or 13 has been refused above.
            hour = hour % 12 + (pm ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        serial += vb::TimeSerial(hour, minute, second).serial;
    }
    return vb::Date(serial);
}

// Holds one token of look-ahead in m_tok: each parse method starts on its first token and leaves
// m_tok on the one after its part. The fields are held by reference and must outlive the parser.
class Parser {
public:
    Parser(const QString& text, const std::vector<FieldDef>& fields) : m_lex(text), m_fields(fields)
    {
        advance();
    }

    using Dnf = std::vector<std::vector<CriteriaClause>>;

    Dnf parseAll()
    {
        Dnf result = parseOr();
        // Anything left over, such as a second ) or a clause with no connective before it, makes
        // the whole text invalid.
        if (m_tok.kind != Tok::End)
            bad();
        return result;
    }

    // Counts each AND and OR read, in parentheses too, so that Parse can refuse them for a single
    // clause; (a = 1) counts none.
    int connectives = 0;

private:
    void advance() { m_tok = m_lex.next(); }

    bool isKeyword(const char* word) const
    {
        return m_tok.kind == Tok::Word && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // AND binds tighter than OR: a = 1 OR b = 2 AND c = 3 gives two groups, the first with a, the
    // second with b and c.
    Dnf parseOr()
    {
        Dnf result = parseAnd();
        while (isKeyword("OR")) {
            ++connectives;
            advance();
            Dnf more = parseAnd();
            for (auto& group : more)
                result.push_back(std::move(group));
        }
        return result;
    }

    Dnf parseAnd()
    {
        Dnf result = parseFactor();
        while (isKeyword("AND")) {
            ++connectives;
            advance();
            // Parentheses around ANDs alone still give one group and are merged, but (a = 1 OR b =
            // 2) AND c = 3 has two groups on its left and is refused rather than multiplied out.
            Dnf more = parseFactor();
            // ADO joins with AND only groups that hold no OR.
            if (result.size() != 1 || more.size() != 1)
                bad();
            for (auto& clause : more.front())
                result.front().push_back(std::move(clause));
        }
        return result;
    }

    Dnf parseFactor()
    {
        if (m_tok.kind == Tok::LParen) {
            // A filter nested deeper than any written by hand is refused as
            // one ADO cannot take, before the parser's own stack runs out.
            if (++m_depth > kDeepestNesting)
                bad();
            advance();
            Dnf inner = parseOr();
            if (m_tok.kind != Tok::RParen)
                bad();
            advance();
            // Counts only the parentheses open at the moment, so many groups side by side do not
            // add up to the limit.
            --m_depth;
            return inner;
        }
        return Dnf{{parseClause()}};
    }

    CriteriaClause parseClause()
    {
        if (m_tok.kind != Tok::Word && m_tok.kind != Tok::Name)
            bad();
        CriteriaClause clause;
        const QString name = m_tok.text.trimmed();
        if (name.isEmpty())
            bad();
        clause.field = -1;
        // Names compare without regard to case, and of two fields with the same name the first is
        // taken.
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                clause.field = static_cast<int>(i);
                break;
            }
        if (clause.field < 0)
            RaiseAdo(adErrItemNotFound, kSource);
        advance();

        if (m_tok.kind == Tok::Op) {
            static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
            // The position in the list is cast to the enum, so the list must keep the order of
            // CriteriaClause::Op. The lexer makes no operator outside these six.
            clause.op = static_cast<CriteriaClause::Op>(ops.indexOf(m_tok.text));
        } else if (isKeyword("LIKE")) {
            clause.op = CriteriaClause::Like;
        } else {
            bad();
        }
        advance();

        const FieldDef& field = m_fields[static_cast<std::size_t>(clause.field)];
        vb::Variant literal;
        switch (m_tok.kind) {
        case Tok::Text:
            literal = vb::Variant(m_tok.text);
            break;
        case Tok::Date: {
            const auto d = parseHashDate(m_tok.text);
            if (!d)
                bad();
            literal = vb::Variant(*d);
            break;
        }
        case Tok::Number: {
            QString t = m_tok.text;
            bool negative = false;
            if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
                negative = t.startsWith(QLatin1Char('-'));
                t.remove(0, 1);
            }
            if (t.startsWith(QLatin1Char('$')))
                t.remove(0, 1);
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok || t.isEmpty() || (!t.at(0).isDigit() && t.at(0) != QLatin1Char('.')))
                bad();
            literal = vb::Variant(negative ? -d : d);
            break;
        }
        case Tok::Word:
            // NULL turns = and <> into tests of their own and is refused with the other operators
            // and LIKE. It returns early because there is no value to convert.
            if (isKeyword("NULL")) {
                if (clause.op == CriteriaClause::Eq)
                    clause.op = CriteriaClause::IsNull;
                else if (clause.op == CriteriaClause::Ne)
                    clause.op = CriteriaClause::IsNotNull;
                else
                    bad();
                advance();
                return clause;
            }
            if (isKeyword("TRUE"))
                literal = vb::Variant(true);
            else if (isKeyword("FALSE"))
                literal = vb::Variant(false);
            else
                bad();
            break;
        default:
            bad();
        }
        advance();

        if (clause.op == CriteriaClause::Like) {
            // A literal that is not text is matched by its text form, so LIKE 5 looks for "5".
            QString body = literal.IsString() ? literal.StringRef() : vb::CStr(literal);
            auto isWild = [](QChar ch) { return ch == QLatin1Char('*') || ch == QLatin1Char('%'); };
            if (!body.isEmpty() && isWild(body.front())) {
                clause.likeAnyStart = true;
                body.remove(0, 1);
            }
            // A lone * was already taken as the start wildcard, which leaves an empty body that
            // any value not Null or Empty ends with, so it matches them all.
            if (!body.isEmpty() && isWild(body.back())) {
                clause.likeAnyEnd = true;
                body.chop(1);
            }
            for (const QChar ch : body)
                if (isWild(ch))
                    bad();   // wildcards only at the ends
            clause.likeBody = body;
            return clause;
        }

        // The literal as the field holds its values; text is compared
        // whatever the defined size.
        FieldDef asField = field;
        asField.definedSize = 0;
        asField.attributes |= adFldIsNullable;
        if (asField.type == adChar || asField.type == adWChar)
            asField.type = adVarWChar;
        // A literal that does not convert to the field's type makes the criterion itself invalid,
        // so the conversion's own error is replaced by the one used for bad text.
        try {
            clause.value = ConvertForField(asField, literal);
        } catch (const vb::Error&) {
            bad();
        }
        return clause;
    }

    static constexpr int kDeepestNesting = 200;
    int m_depth = 0;
    Lexer m_lex;
    const std::vector<FieldDef>& m_fields;
    Token m_tok;
};

} // namespace

// The field index is not checked against the size of values; the row must have the columns the
// criterion was parsed for.
bool CriteriaClause::matches(const std::vector<vb::Variant>& values) const
{
    const vb::Variant& v = values[static_cast<std::size_t>(field)];
    const bool isNull = v.IsNull() || v.IsEmpty();
    switch (op) {
    case IsNull:
        // Only Null counts here. An Empty value passes IsNotNull, though LIKE turns it away as it
        // does Null.
        return v.IsNull();
    case IsNotNull:
        return !v.IsNull();
    case Like: {
        if (isNull)
            return false;
        const QString text = v.IsString() ? v.StringRef() : vb::CStr(v);
        if (likeAnyStart && likeAnyEnd)
            return text.contains(likeBody, Qt::CaseInsensitive);
        if (likeAnyEnd)
            return text.startsWith(likeBody, Qt::CaseInsensitive);
        if (likeAnyStart)
            return text.endsWith(likeBody, Qt::CaseInsensitive);
        return text.compare(likeBody, Qt::CaseInsensitive) == 0;
    }
    default:
        break;
    }
    // A comparison with Null holds for no operator, <> included: Price <> 5 leaves out the rows
    // whose Price is Null.
    if (v.IsNull())
        return false;
    const int c = CompareValues(v, value);
    switch (op) {
    case Eq: return c == 0;
    case Ne: return c != 0;
    case Lt: return c < 0;
    case Le: return c <= 0;
    case Gt: return c > 0;
    case Ge: return c >= 0;
    default: return false;
    }
}

// Blank text is an error, not a criterion that lets every row through. The parser refers to text
// and fields only during this call.
Criteria Criteria::Parse(const QString& text, const std::vector<FieldDef>& fields, bool singleClause)
{
    if (text.trimmed().isEmpty())
        bad();
    Parser parser(text, fields);
    Criteria c;
    c.anyOf = parser.parseAll();
    if (singleClause && parser.connectives > 0)
        bad();
    return c;
}

// Stops at the first group that matches. With no groups at all, no row matches.
bool Criteria::matches(const std::vector<vb::Variant>& values) const
{
    for (const auto& group : anyOf) {
        bool all = true;
        for (const auto& clause : group)
            if (!clause.matches(values)) {
                all = false;
                break;
            }
        if (all)
            return true;
    }
    return false;
}

} // namespace jet::ado

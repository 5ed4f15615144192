// The tokens of Jet SQL (words, bracketed names, numbers, texts, #dates#,
// punctuation) and the texts of its syntax errors.
#include "platform/jet/detail/sql/Parser.h"

#include "platform/vb/Error.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <utility>
#include <vector>

namespace jet::sql {

namespace {

// Cuts a Jet SQL statement into tokens in one left-to-right pass and supplies the small reading
// steps the parser builds on them. Tokenize fills m_tok from m_sql and closes the list with an End
// token; AtReserved and Name then work on the current token, and Name moves m_i past what it
// takes. Helpers above the pass settle its doubtful cases: whether digits open a name, which
// shared text a punctuation mark gets, and what day count a #date# stands for. Text that fits no
// token ends in SyntaxError, which throws vb::Error, so tokenizing stops at the first fault.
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
    case 3360: return QStringLiteral("Query is too complex.");
    default: return QStringLiteral("Syntax error in SQL statement.");
    }
}

} // namespace

void SyntaxError(long number, const QString& sql, const QString& near)
{
    QString text = JetErrorText(number);
    // Only the 3075 text is left open in the table, without a full stop, because the offending
    // piece is quoted here and closes the sentence.
    if (number == 3075)
        text += QStringLiteral(" '") + near + QStringLiteral("'.");
    // Runs of blanks and line breaks shrink to one blank before the cut, so the 400 characters
    // hold as much of the statement as possible.
    QString shown = sql.simplified();
    if (shown.size() > 400)
        shown = shown.left(400) + QStringLiteral("...");
    text += QStringLiteral(" Statement: ") + shown;
    throw vb::Error(number, QStringLiteral("jet.Translate"), text);
}

namespace {

// Digits are left out here; a word that begins with digits gets in only through DigitsStartAName.
bool IsWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'£'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'£'; }

// Whether the digits at `at` begin a name, as Jet reads "200DMilk": digits
// run on into letters or "_" that no number takes.  A number is digits with
// a fraction ("2.5") or an exponent ("1e3", "2E+5", "1E-3"), and stays one.
bool DigitsStartAName(const QString& s, int at)
{
    const int n = int(s.size());
    int j = at;
    while (j < n && s[j].isDigit()) ++j;
    // Digits at the end of the text, or followed by something like the point of "2.5" or a blank,
    // are a plain number.
    if (j >= n || !IsWordChar(s[j])) return false;
    int end = j;
    while (end < n && IsWordChar(s[end])) ++end;
    // Only an E directly after the digits can open an exponent. "1e3" has digits from there to the
    // word's end and stays a number, while "1e3x" has a letter left over and "1e" has no exponent
    // digits, so both are names.
    if (s[j] == u'e' || s[j] == u'E') {
        int k = j + 1;
        while (k < end && s[k].isDigit()) ++k;
        // "1e3": an exponent to the end of the word.
        if (k == end && k > j + 1) return false;
        // "2E+5", "1E-3": the word ends at the exponent's sign.
        if (end == j + 1 && end + 1 < n && (s[end] == u'+' || s[end] == u'-') && s[end + 1].isDigit()) return false;
    }
    return true;
}

// Whether a word is of ASCII alone.
bool AsciiWord(const QString& word)
{
    for (const QChar c : word)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The text of a one-character punctuation token, shared by every token of it;
// empty for a character that is none.
const QString& PunctText(QChar c)
{
    // Both statics must outlive the call, since the caller receives a reference. Tokens copied
    // from them share one string buffer instead of allocating their own.
    static const QString none;
    static const QString texts[] = {
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("."),
        QStringLiteral("*"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("/"),
        QStringLiteral("\\"), QStringLiteral("&"), QStringLiteral("="), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral(";"), QStringLiteral("^"), QStringLiteral("!")};
    for (const QString& t : texts)
        if (t.front() == c) return t;
    return none;
}

} // namespace

namespace {
// A date the way the program writes one, m/d/yyyy (one or two digits of
// month and day, four of the year, no blanks and no time), read without
// splitting it; false for any other text.  It reads as the general reading
// below reads it.
bool PlainDate(const QString& s, double& serial)
{
    const qsizetype n = s.size();
    // The shortest form, "1/2/2024", has 8 characters and the longest, "12/31/2024", has 10.
    if (n < 8 || n > 10) return false;
    int part[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
    int k = 0;
    for (const QChar c : s) {
        if (c == u'/') {
            if (++k > 2) return false;
        } else if (c >= u'0' && c <= u'9') {
            part[k] = part[k] * 10 + (c.unicode() - u'0');
            ++digits[k];
        } else {
            return false;
        }
    }
    // Counting digits as well as slashes turns away empty parts and two-digit years; the latter
    // need the century rule of the general reading.
    if (k != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4) return false;
    int m = part[0], d = part[1];
    // "25/12/2024" cannot be month first, so it becomes 25 December. "13/13/2024" is not swapped
    // and fails the validity test below.
    if (m > 12 && d <= 12) std::swap(m, d);
    const QDate qd(part[2], m, d);
    if (!qd.isValid()) return false;
    // Day 0 is 30 December 1899, which makes 1/1/1900 day 2. The fraction of a serial is left for
    // the time of day.
    serial = double(qd.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    return true;
}
} // namespace

// Reads a date, a time, or a date and a time separated by a blank, trying the quick form first.
// serial is written only when the result is true.
bool ParseDateLiteral(const QString& s, double& serial)
{
    if (PlainDate(s, serial)) return true;
    QString t = s.trimmed();
    QString datePart = t, timePart;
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
        // Four characters in the first part mark the year-first order; in that order month and day
        // are never swapped.
        if (p[0].size() == 4) { y = a; m = b; d = c; }           // yyyy-mm-dd
        else {
            m = a; d = b; y = c;                                  // mm/dd/yyyy
            if (m > 12 && d <= 12) std::swap(m, d);               // dd/mm/yyyy when it cannot be month first
            // One- and two-digit years fall in 1930 to 2029: "29" gives 2029 and "30" gives 1930.
            if (p[2].size() <= 2) y += (y < 30 ? 2000 : 1900);
        }
        QDate qd(y, m, d);
        if (!qd.isValid()) return false;
        days = double(qd.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
        haveDate = true;
    } else if (!datePart.contains(u':')) {
        return false;
    } else {
        // With no date the whole text is the time. The split at the first blank would have cut
        // "2:30 PM" into "2:30" and "PM", so its pieces are not used; days stays 0.
        timePart = t;
    }
    double frac = 0;
    if (!timePart.isEmpty()) {
        QString tp = timePart.toUpper();
        bool pm = tp.endsWith(QStringLiteral("PM")), am = tp.endsWith(QStringLiteral("AM"));
        if (pm || am) tp = tp.left(tp.size() - 2).trimmed();
        QStringList p = tp.split(u':');
        if (p.size() < 2 || p.size() > 3) return false;
        bool ok;
        int h = p[0].toInt(&ok); if (!ok) return false;
        int n = p[1].toInt(&ok); if (!ok) return false;
        int sec = p.size() == 3 ? p[2].toInt(&ok) : 0; if (!ok) return false;
        // 12 is the odd hour of the twelve-hour clock: 12 PM stays 12 and 12 AM becomes 0, while 6
        // PM becomes 18, a fraction of 0.75.
        if (pm && h < 12) h += 12;
        if (am && h == 12) h = 0;
        if (h > 23 || n > 59 || sec > 59) return false;
        frac = (h * 3600 + n * 60 + sec) / 86400.0;
    }
    (void)haveDate;
    // The fraction counts away from zero on days before day 0, so 6:00 on 29 December 1899 is
    // -1.25, not -0.75.
    serial = days < 0 ? days - frac : days + frac;
    return true;
}

void Parser::Tokenize()
{
    const QString& s = m_sql;
    int n = s.size();
    m_tok.reserve(size_t(n / 3 + 2));
    int i = 0;
    // Where the last name ended: a point right after one qualifies it
    // ("Q.200DMilk"), it starts no number.
    int nameEnd = -1;
    while (true) {
        while (i < n && (s[i].isSpace() || s[i] == QChar(0))) ++i;
        Token t;
        t.pos = i;
        // The End token is pushed even for an empty statement, with pos at the end of the text.
        if (i >= n) { t.kind = TK::End; m_tok.push_back(t); break; }
        QChar c = s[i];
        // This test must come before the number branch, which would otherwise take the 200 of
        // "200DMilk" and leave "DMilk" as a second token.
        if (IsWordStart(c) || (c.isDigit() && DigitsStartAName(s, i))) {
            int j = i + 1;
            while (j < n && IsWordChar(s[j])) ++j;
            if (j < n && s[j] == u'$') ++j;   // Left$, Mid$ ...
            t.kind = TK::Word; t.text = s.mid(i, j - i); i = j;
            t.ascii = AsciiWord(t.text);
            // Capitals are stored only for words with non-ASCII letters; for the others Capitals()
            // works them out when asked.
            if (!t.ascii) t.up = t.text.toUpper();
        } else if (c == u'[') {
            // The name runs to the very next "]" and is kept without its brackets. Being a Bracket
            // and not a Word, [Select] is never taken for a reserved word.
            int j = s.indexOf(u']', i + 1);
            if (j < 0) SyntaxError(3141, m_sql);
            t.kind = TK::Bracket; t.text = s.mid(i + 1, j - i - 1); i = j + 1;
        } else if (c == u'`') {
            int j = s.indexOf(u'`', i + 1);
            if (j < 0) SyntaxError(3141, m_sql);
            // A backquoted name yields the same kind of token as a bracketed one, so the parser
            // need not tell them apart.
            t.kind = TK::Bracket; t.text = s.mid(i + 1, j - i - 1); i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit() && i != nameEnd)) {
            int j = i;
            while (j < n && s[j].isDigit()) ++j;
            bool isInt = true;
            if (j < n && s[j] == u'.') { isInt = false; ++j; while (j < n && s[j].isDigit()) ++j; }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                // The exponent is taken only when a digit follows. In "2.5e" the number ends at
                // 2.5 and the e is read as the next token.
                if (k < n && s[k].isDigit()) {
                    isInt = false; j = k;
                    while (j < n && s[j].isDigit()) ++j;
                }
            }
            t.kind = TK::Number; t.text = s.mid(i, j - i);
            t.num = t.text.toDouble();
            // A point or an exponent makes the number a real even if its value is whole, as does a
            // size beyond 32 bits: 2147483647 is an integer, 2147483648 is not. A minus sign is a
            // token of its own, so num is not negative here.
            t.isInt = isInt && std::fabs(t.num) < 2147483648.0;
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // The text runs to the first lone quote; a doubled quote stands
            // for one.
            QString out;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                const int q = int(s.indexOf(c, j));
                if (q < 0) break;
                if (q > j) out += QStringView(s).mid(j, q - j);
                // For 'O''Brien' the first search stops at the doubled quote, adds O and one
                // quote, and resumes at B; the next quote stands alone and closes the text, giving
                // O'Brien. The other kind of quote is ordinary text inside.
                if (q + 1 < n && s[q + 1] == c) { out += c; j = q + 2; continue; }
                closed = true; j = q + 1; break;
            }
            if (!closed) SyntaxError(3075, m_sql, s.mid(i));
            t.kind = TK::String; t.text = std::move(out); i = j;
        } else if (c == u'#') {
            int j = s.indexOf(u'#', i + 1);
            double serial = 0;
            // The missing "#" is tested first, so the length j - i - 1 is computed only from a
            // real position. The error shows the rest of the statement then, and otherwise just
            // the literal with its marks.
            if (j < 0 || !ParseDateLiteral(s.mid(i + 1, j - i - 1), serial))
                SyntaxError(3075, m_sql, s.mid(i, j < 0 ? -1 : j - i + 1));
            t.kind = TK::Date; t.num = serial; t.text = s.mid(i, j - i + 1); i = j + 1;
        } else {
            t.kind = TK::Punct;
            // At the end of the text d is a null character, which matches no second half of a
            // pair.
            const QChar d = i + 1 < n ? s[i + 1] : QChar();
            if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'=')) {
                static const QString notEqual = QStringLiteral("<>"), atMost = QStringLiteral("<="),
                                     atLeast = QStringLiteral(">=");
                // "!=" is stored as "<>", so the parser has one spelling of "not equal" to look
                // for.
                t.text = d == u'>' || c == u'!' ? notEqual : c == u'<' ? atMost : atLeast;
                i += 2;
            } else if (const QString& one = PunctText(c); !one.isEmpty()) {
                t.text = one;
                ++i;
            } else {
                SyntaxError(3075, m_sql, QString(c));
            }
        }
        // i is now just past the token. In "Q.5" the point stands exactly there and becomes
        // punctuation, but in "Q .5" the blank moves it on and ".5" is read as a number.
        nameEnd = t.kind == TK::Word || t.kind == TK::Bracket ? i : -1;
        m_tok.push_back(std::move(t));
    }
}

QString Parser::Capitals(const Token& t)
{
    if (!t.ascii) return t.up;
    // (toUpper() of ASCII changes a-z alone.)
    QString up = t.text;
    for (QChar& c : up)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return up;
}

bool Parser::AtReserved() const
{
    static const char* const reserved[] = {
        "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "UNION", "ALL", "AS", "ON",
        "INNER", "LEFT", "RIGHT", "OUTER", "JOIN", "AND", "OR", "NOT", "LIKE", "IN", "IS", "BETWEEN",
        "INTO", "VALUES", "SET", "DISTINCT", "DISTINCTROW", "TOP", "ASC", "DESC", "MOD", "XOR",
        "EQV", "IMP", "PIVOT", "TRANSFORM", "EXISTS", "NULL", "UPDATE", "DELETE", "INSERT", "WITH"};
    // The words by their first letter.
    struct ByLetter {
        // Indexed by first letter less 'A', so each entry of the reserved list must begin with a
        // capital A to Z.
        std::vector<const char*> words[26];
        ByLetter()
        {
            for (const char* w : reserved) words[w[0] - 'A'].push_back(w);
        }
    };
    static const ByLetter byLetter;
    const Token& t = Cur();
    if (t.kind != TK::Word) return false;
    if (!t.ascii) {
        // A word with non-ASCII letters can still match, because some of them capitalise to ASCII:
        // the dotless ı becomes I.
        for (const char* w : reserved)
            if (t.up == QLatin1String(w)) return true;
        return false;
    }
    char16_t first = t.text[0].unicode();
    if (first >= u'a' && first <= u'z') first = char16_t(first - (u'a' - u'A'));
    // The letter test keeps the index within the table for words such as "_x" or "200DMilk". 11 is
    // the length of DISTINCTROW, the longest entry; a longer reserved word would need a higher
    // limit.
    if (first < u'A' || first > u'Z' || t.text.size() > 11) return false;
    for (const char* w : byLetter.words[first - u'A'])
        if (IsKeyword(t.text, w)) return true;
    return false;
}

QString Parser::Name()
{
    // A reserved word serves as a name only in brackets or backquotes. The text is copied before
    // m_i moves on, as Cur() depends on the position.
    if (Cur().kind == TK::Bracket || (Cur().kind == TK::Word && !AtReserved())) {
        QString n = Cur().text; ++m_i; return n;
    }
    // No value is returned after this call, so Fail() must leave by throwing.
    Fail();
}

} // namespace jet::sql

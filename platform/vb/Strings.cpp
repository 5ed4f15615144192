// String functions of the original runtime (1-based), and the Like operator.
#include "platform/vb/Strings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <algorithm>

namespace vb {

namespace {

// Converts 1-based positions to the 0-based ones of QString: a search takes one off the start and
// adds one to the index found, so Qt's -1 for no match comes out as 0. Positions, lengths and
// counts are checked before the text is touched, and a bad one raises 5. The searches, Replace,
// Split and StrComp take their case rule from a CompareMethod, while Like takes a bool and folds
// single characters itself. Like hands each bracketed list to MatchList; IsLikePattern makes the
// same walk without a text, and LikeTyped uses its answer to choose between a pattern and its
// escaped form.
Qt::CaseSensitivity Cs(CompareMethod compare)
{
    return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Word ends for PCase: the zero character, tab to carriage return (9 to 13) and the space.
// Punctuation is no break, so "smith-jones" becomes "Smith-jones".
bool IsWordBreak(QChar c)
{
    const ushort u = c.unicode();
    return u == 0 || (u >= 9 && u <= 13) || u == 32;
}

} // namespace

QString Mid(const QString& s, int start, int length)
{
    // A length of -1 stands for the rest of the text; anything lower is refused.
    if (start < 1 || length < -1)
        Raise(5);
    if (start > s.size())
        return QString();
    // Mid("abcdef", 3, 2) takes two characters from index 2: "cd". A length past the end is cut to
    // what is there.
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

QString Left(const QString& s, int length)
{
    // Without this check QString::left would answer a negative length with the whole text.
    if (length < 0)
        Raise(5);
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0)
        Raise(5);
    return s.right(length);
}

int Len(const QString& s) { return int(s.size()); }

int InStr(const QString& s1, const QString& s2, CompareMethod compare)
{
    return InStr(1, s1, s2, compare);
}

int InStr(int start, const QString& s1, const QString& s2, CompareMethod compare)
{
    if (start < 1)
        Raise(5);
    // Tested before the empty s2, so InStr(1, "", "") is 0 and not 1.
    if (start > s1.size())
        return 0;
    if (s2.isEmpty())
        return start;
    // InStr(3, "banana", "an") searches from index 2, finds index 3 and returns 4.
    return int(s1.indexOf(s2, start - 1, Cs(compare))) + 1;
}

int InStrRev(const QString& s1, const QString& s2, int start, CompareMethod compare)
{
    if (start == 0 || start < -1)
        Raise(5);
    const int len = int(s1.size());
    if (start == -1)
        start = len;
    if (s2.isEmpty())
        return start;
    if (start > len)
        return 0;
    // The whole match must lie within the first start characters: InStrRev("banana", "an", 4)
    // looks back from index 2, finds index 1 and returns 2.
    const int from = start - int(s2.size());   // last 0-based position a match may begin
    // Qt counts a negative from back from the end of the text, so it must not reach lastIndexOf.
    if (from < 0)
        return 0;
    return int(s1.lastIndexOf(s2, from, Cs(compare))) + 1;
}

QString Replace(const QString& s, const QString& find, const QString& with, int start, int count,
                CompareMethod compare)
{
    if (start < 1 || count < -1)
        Raise(5);
    // The result is the text from start onwards, as the original returns it.
    QString rest = Mid(s, start);
    // An empty find must stop here: it would match at pos without moving it on, and with count -1
    // the loop below would not end.
    if (find.isEmpty() || count == 0 || rest.isEmpty())
        return rest;
    QString out;
    out.reserve(rest.size());
    qsizetype pos = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype hit = rest.indexOf(find, pos, Cs(compare));
        if (hit < 0)
            break;
        out += QStringView(rest).mid(pos, hit - pos);
        out += with;
        // The search resumes behind the match and in the old text, so inserted text is not
        // searched again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + find.size();
        ++done;
    }
    out += QStringView(rest).mid(pos);
    return out;
}

QStringList Split(const QString& s, const QString& delimiter, int limit, CompareMethod compare)
{
    if (limit < -1)
        Raise(5);
    QStringList parts;
    if (s.isEmpty() || limit == 0)
        return parts;
    // An empty delimiter would match without moving pos, so the text comes back as a single part.
    if (delimiter.isEmpty() || limit == 1) {
        parts << s;
        return parts;
    }
    qsizetype pos = 0;
    // One place is kept for the remainder: Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (limit < 0 || parts.size() < limit - 1) {
        const qsizetype hit = s.indexOf(delimiter, pos, Cs(compare));
        if (hit < 0)
            break;
        parts << s.mid(pos, hit - pos);
        pos = hit + delimiter.size();
    }
    // Added even when empty, so "a," gives "a" and "".
    parts << s.mid(pos);
    return parts;
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

QString Space(int n)
{
    if (n < 0)
        Raise(5);
    return QString(n, QLatin1Char(' '));
}

QString String(int n, QChar ch)
{
    if (n < 0)
        Raise(5);
    return QString(n, ch);
}

QString String(int n, const QString& firstCharOf)
{
    // The empty text is refused here because at(0) below needs a first character.
    if (n < 0 || firstCharOf.isEmpty())
        Raise(5);
    return QString(n, firstCharOf.at(0));
}

int StrComp(const QString& a, const QString& b, CompareMethod compare)
{
    const int c = a.compare(b, Cs(compare));
    // QString::compare promises just the sign of its result, so it is brought down to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString StrReverse(const QString& s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        Raise(5);
    const char16_t u = s.at(0).unicode();
    // In these two ranges the code page and Unicode agree; the characters of bytes 0x80 to 0x9F
    // are looked up in the table instead.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    // The same substitute ToCp1252 writes.
    return '?';   // not in the code page
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        Raise(5);
    // The reverse of the search in Asc: Chr(128) reads entry 0, U+20AC, and Asc turns that back
    // into 128.
    if (code >= 0x80 && code < 0xA0)
        return QString(QChar(kCp1252High[code - 0x80]));
    return QString(QChar(static_cast<char16_t>(code)));
}

int AscW(const QString& s)
{
    if (s.isEmpty())
        Raise(5);
    // The original answers as a signed 16-bit Integer.
    return static_cast<std::int16_t>(s.at(0).unicode());
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        Raise(5);
    // Negative codes are the upper half as AscW returns it: -1 becomes 65535, so ChrW(AscW(s))
    // gives back the first character.
    return QString(QChar(static_cast<char16_t>(code < 0 ? code + 65536 : code)));
}

QString LSet(const QString& s, int width)
{
    if (width < 0)
        Raise(5);
    return s.leftJustified(width, QLatin1Char(' '), true);
}

QString RSet(const QString& s, int width)
{
    if (width < 0)
        Raise(5);
    // A text that is too long keeps its left end here too: RSet("abcdef", 4) is "abcd", while
    // RSet("ab", 4) puts two spaces in front.
    if (s.size() >= width)
        return s.left(width);
    return QString(width - s.size(), QLatin1Char(' ')) + s;
}

QString PCase(const QString& s)
{
    QString r = s.toLower();
    bool atStart = true;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (IsWordBreak(r[i])) {
            atStart = true;
        } else {
            if (atStart)
                r[i] = r[i].toUpper();
            atStart = false;
        }
    }
    return r;
}

// Like -------------------------------------------------------------------------------

namespace {

bool SameChar(QChar a, QChar b, bool textCompare)
{
    return a == b || (textCompare && a.toCaseFolded() == b.toCaseFolded());
}

bool InRange(QChar c, QChar lo, QChar hi, bool textCompare)
{
    if (c >= lo && c <= hi)
        return true;
    if (!textCompare)
        return false;
    // Both cases of the character are tried against the bounds as written, so under text compare
    // "q" falls within "[A-Z]" and "Q" within "[a-z]".
    const QChar u = c.toUpper(), l = c.toLower();
    return (u >= lo && u <= hi) || (l >= lo && l <= hi);
}

// Matches one character against the list starting after "[" at p[j]; returns
// the index after the closing "]" (93 when there is none).
qsizetype MatchList(const QString& p, qsizetype j, QChar c, bool textCompare, bool& matched)
{
    const qsizetype n = p.size();
    bool negate = false;
    // "!" negates just as the first character of the list; further on it stands for itself.
    if (j < n && p[j] == QLatin1Char('!')) {
        negate = true;
        ++j;
    }
    bool hit = false;
    bool first = true;
    // The walk goes on after a hit, because the closing bracket must be found and the later ranges
    // checked.
    while (j < n && p[j] != QLatin1Char(']')) {
        const QChar lo = p[j];
        // "-" makes a range when it has a character on both sides. It is a literal at the start of
        // the list and right before "]", as in "[a-]".
        if (j + 2 < n && p[j + 1] == QLatin1Char('-') && p[j + 2] != QLatin1Char(']') && !(first && lo == QLatin1Char('-'))) {
            const QChar hi = p[j + 2];
            if (hi < lo)
                Raise(93);
            if (InRange(c, lo, hi, textCompare))
                hit = true;
            j += 3;
        } else {
            if (SameChar(c, lo, textCompare))
                hit = true;
            ++j;
        }
        first = false;
    }
    if (j >= n)
        Raise(93);
    // For "[!a-c]" and "b", hit and negate are both true, so matched is false.
    matched = hit != negate;
    return j + 1;
}

} // namespace

bool IsLikePattern(const QString& p)
{
    const qsizetype n = p.size();
    for (qsizetype j = 0; j < n; ++j) {
        if (p[j] != QLatin1Char('[')) continue;
        if (j + 1 < n && p[j + 1] == QLatin1Char(']')) {
            ++j;   // "[]": the empty text
            continue;
        }
        // The same walk as MatchList's.
        qsizetype k = j + 1;
        if (k < n && p[k] == QLatin1Char('!')) ++k;
        bool first = true;
        while (k < n && p[k] != QLatin1Char(']')) {
            const QChar lo = p[k];
            if (k + 2 < n && p[k + 1] == QLatin1Char('-') && p[k + 2] != QLatin1Char(']') && !(first && lo == QLatin1Char('-'))) {
                if (p[k + 2] < lo) return false;
                k += 3;
            } else {
                ++k;
            }
            first = false;
        }
        if (k >= n) return false;
        // k stands on the closing "]", and the loop's own step moves past it.
        j = k;
    }
    return true;
}

QString LikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // "]" needs no brackets, since outside a list it matches itself: "a[1]#" becomes
        // "a[[]1][#]".
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[')) {
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

// "[b-a]" runs downwards, so it is searched for as "[[]b-a]".
QString LikeTyped(const QString& text) { return IsLikePattern(text) ? text : LikeLiteral(text); }

bool Like(const QString& s, const QString& pattern, bool textCompare)
{
    const qsizetype n = s.size(), m = pattern.size();
    qsizetype i = 0, j = 0;
    // The point to fall back to: starP is the pattern index after the latest "*", starS the text
    // index where the part behind that "*" was last tried. An earlier "*" need not be revisited,
    // as the latest one can take up any further characters.
    qsizetype starP = -1, starS = 0;
    while (i < n) {
        if (j < m) {
            const QChar pc = pattern[j];
            if (pc == QLatin1Char('*')) {
                starP = ++j;
                starS = i;
                continue;
            }
            bool ok = false;
            qsizetype next = j + 1;
            if (pc == QLatin1Char('?')) {
                ok = true;
            } else if (pc == QLatin1Char('#')) {
                ok = s[i].unicode() >= '0' && s[i].unicode() <= '9';
            } else if (pc == QLatin1Char('[')) {
                if (j + 1 < m && pattern[j + 1] == QLatin1Char(']')) {
                    j += 2;   // "[]" matches the empty text
                    continue;
                }
                next = MatchList(pattern, j + 1, s[i], textCompare, ok);
            } else {
                ok = SameChar(s[i], pc, textCompare);
            }
            if (ok) {
                ++i;
                j = next;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // The latest "*" takes one more character and the rest is tried again. With "aab" and
        // "*ab", the try at index 0 fails on the second "a", and the try at index 1 matches to the
        // end.
        j = starP;
        i = ++starS;
    }
    // The text is used up, so what is left of the pattern must be able to match nothing: "*" and
    // "[]" can.
    while (j < m) {
        if (pattern[j] == QLatin1Char('*'))
            ++j;
        else if (pattern[j] == QLatin1Char('[') && j + 1 < m && pattern[j + 1] == QLatin1Char(']'))
            j += 2;
        else
            break;
    }
    return j == m;
}

} // namespace vb

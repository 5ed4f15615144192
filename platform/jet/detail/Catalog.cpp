#include "platform/jet/detail/Catalog.h"

#include "platform/jet/detail/DatabaseShared.h"

#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/Parser.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jet {

namespace {
QString Key(const QString& name) { return name.toUpper(); }

QString JoinColumns(const std::vector<ColumnDef>& cols)
{
    QStringList lines;
    for (const ColumnDef& c : cols)
        lines << QStringLiteral("%1\t%2\t%3").arg(c.name).arg(static_cast<int>(c.type)).arg(c.size);
    return lines.join(QLatin1Char('\n'));
}

std::vector<ColumnDef> SplitColumns(const QString& text)
{
    std::vector<ColumnDef> out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char('\t'));
        ColumnDef c;
        c.name = p.value(0);
        c.type = static_cast<JetType>(p.value(1).toInt());
        c.size = p.value(2).toInt();
        out.push_back(c);
    }
    return out;
}
} // namespace

const IndexDef* TableInfo::index(const QString& name) const
{
    for (const IndexDef& ix : def.indexes)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

int TableInfo::columnIndex(const QString& name) const
{
    // Names are unique whatever their case: one spelled as defined is the match.
    for (size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

LinkTarget ParseConnect(const QString& connect)
{
    LinkTarget t;
    for (const QString& part : connect.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive)) t.file = p.mid(9);
        else if (p.startsWith(QLatin1String("pwd="), Qt::CaseInsensitive)) { t.password = p.mid(4); t.hasPassword = true; }
    }
    return t;
}

QString Catalog::LinkAlias(const QString& file)
{
    const QByteArray id = QDir::cleanPath(QFileInfo(file).absoluteFilePath()).toLower().toUtf8();
    return QStringLiteral("__jet_link_") + QString::number(qHash(id), 16);
}

bool Catalog::IsHiddenTable(const QString& name)
{
    return name.startsWith(QLatin1String("__jet_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QStringList Catalog::StorageSql()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_tables (tbl TEXT PRIMARY KEY COLLATE NOCASE, name TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_columns (tbl TEXT COLLATE NOCASE, name TEXT, position INTEGER,"
                       " ordinal INTEGER, type INTEGER, size INTEGER, autoinc INTEGER, required INTEGER, allowzero INTEGER,"
                       " defaultvalue TEXT, validationrule TEXT, validationtext TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_indexes (tbl TEXT COLLATE NOCASE, name TEXT, position INTEGER, fields TEXT,"
                       " isunique INTEGER, isprimary INTEGER, ignorenulls INTEGER, required INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_relations (name TEXT PRIMARY KEY COLLATE NOCASE, tbl TEXT, foreigntbl TEXT,"
                       " fields TEXT, foreignfields TEXT, cascadeupdate INTEGER, cascadedelete INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_queries (name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT, columns TEXT, isview INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_locks (name TEXT PRIMARY KEY COLLATE NOCASE, computer TEXT, user TEXT,"
                       " locktime REAL, what TEXT, host TEXT, pid INTEGER, started TEXT)"),
        LinksTableSql(),
        CounterSeedsTableSql(),
    };
}

QString Catalog::LinksTableSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_links (name TEXT PRIMARY KEY COLLATE NOCASE, connect TEXT, source TEXT)");
}

void Catalog::CreateStorage(sqlite3* db)
{
    for (const QString& sql : StorageSql()) ExecSql(db, sql);
}

namespace {

bool Plain(const Translation& t)
{
    return t.statements.size() == 1 && t.cleanup.isEmpty() && !t.ddl && !t.createdTable && t.pivotValuesSql.isEmpty() &&
           (t.kind == StatementKind::Select || t.kind == StatementKind::Insert || t.kind == StatementKind::Update ||
            t.kind == StatementKind::Delete);
}

inline bool WordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) {
        const char16_t lower = u | 0x20;
        return (u >= u'0' && u <= u'9') || (lower >= u'a' && lower <= u'z') || u == u'_' || u == u'.' || u == u'$';
    }
    return c.isLetterOrNumber();
}

// Whether the characters of text before end are the word (upper-case ASCII
// letters) in any case, as a comparison ignoring case finds them.
bool WordBefore(QStringView text, qsizetype end, QLatin1String word)
{
    const qsizetype n = word.size();
    if (end < n) return false;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = text[end - n + k].unicode();
        if (u >= 128) return text.mid(end - n, n).compare(word, Qt::CaseInsensitive) == 0;
        if ((u & 0xDF) != static_cast<char16_t>(word[k].unicode())) return false;
    }
    return true;
}

// The runs of digits of a text, for the stand-ins (numbers of digits only)
// looked for in it: such a number is in the text only within a run, so each
// stand-in is looked for in the runs, not in the whole text (a statement with
// a long list of numbers tries hundreds of them).
class CatalogDigitRuns {
public:
    explicit CatalogDigitRuns(const QString& text)
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n;) {
            if (!IsDigit(text[i])) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < n && IsDigit(text[j])) ++j;
            m_runs.push_back({i, QStringView(text).mid(i, j - i)});
            i = j;
        }
    }
    // Whether the text holds these digits anywhere.
    bool Holds(const QString& digits) const
    {
        for (const Run& run : m_runs)
            if (run.digits.size() >= digits.size() && run.digits.contains(digits)) return true;
        return false;
    }
    // Where in the text each run of exactly these digits begins, in order
    // (digits within a longer run never stand alone).
    std::vector<qsizetype> WholeRuns(const QString& digits) const
    {
        std::vector<qsizetype> at;
        for (const Run& run : m_runs)
            if (run.digits.size() == digits.size() && run.digits == digits) at.push_back(run.at);
        return at;
    }

private:
    struct Run {
        qsizetype at;
        QStringView digits;
    };
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    std::vector<Run> m_runs;
};

// A whole number of the statement that a comparison or an IN list compares
// with, or a quoted text that stands right after =, or a value of an INSERT's
// VALUES list: where it stands (a text with its quotes) and, for a text, the
// text itself.
struct ComparedNumber {
    qsizetype at = 0;
    qsizetype length = 0;
    bool text = false;
    QChar quote;      // a text's quote mark
    QString value;    // a text without its quotes, a doubled quote mark single
    bool date = false;
    std::int64_t day = 0;   // a date's day count
    char16_t kind = 0;      // its mark in the shape's key (set by ShapeKind)
};

// Where the first character at or after i that is a quote, a bracket, the
// date mark, a parenthesis, a digit or not ASCII stands in text (or, near the
// end, a place before it): the characters before are passed over eight at a
// time.
qsizetype SkipUnmarked(const char16_t* text, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i digit0 = _mm_set1_epi16('0'), nine = _mm_set1_epi16(9), ascii = _mm_set1_epi16(127);
    const __m128i quote = _mm_set1_epi16('\''), dquote = _mm_set1_epi16('"'), bracket = _mm_set1_epi16('[');
    const __m128i hash = _mm_set1_epi16('#'), open = _mm_set1_epi16('('), close = _mm_set1_epi16(')');
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // A digit is at most 9 above '0' (unsigned); not ASCII is above 127.
        __m128i marked = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(c, digit0), nine), zero);
        const __m128i isAscii = _mm_cmpeq_epi16(_mm_subs_epu16(c, ascii), zero);
        marked = _mm_or_si128(marked, _mm_andnot_si128(isAscii, _mm_cmpeq_epi16(zero, zero)));
        marked = _mm_or_si128(marked, _mm_or_si128(_mm_cmpeq_epi16(c, quote), _mm_cmpeq_epi16(c, dquote)));
        marked = _mm_or_si128(marked, _mm_or_si128(_mm_cmpeq_epi16(c, bracket), _mm_cmpeq_epi16(c, hash)));
        marked = _mm_or_si128(marked, _mm_or_si128(_mm_cmpeq_epi16(c, open), _mm_cmpeq_epi16(c, close)));
        if (_mm_movemask_epi8(marked) != 0) break;
    }
#else
    (void)text;
    (void)n;
#endif
    return i;
}

// The value of a run of at most nine digits, as toLongLong reads it (a digit
// that is not ASCII left to it).
std::int64_t DigitsValue(QStringView digits)
{
    std::int64_t v = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return digits.toLongLong();
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The whole numbers (at most nine digits, no leading zero) and the dates
// without a time (from 30/12/1899 on) that stand right after =, <>, <, >, <=,
// >= or in an IN (...) list, the quoted texts that stand right after a plain
// =, and the numbers, dates and texts that open a value of a VALUES (...)
// list, outside texts and bracketed names.
std::vector<ComparedNumber> ComparedNumbers(const QString& sql)
{
    std::vector<ComparedNumber> out;
    out.reserve(8);
    // For each open parenthesis: whether it opens an IN list or the list of
    // an INSERT's VALUES.
    enum class List { None, In, Values };
    std::vector<List> inList;
    const qsizetype n = sql.size();
    auto previousSignificant = [&](qsizetype i) {
        while (i > 0 && sql[i - 1].isSpace()) --i;
        return i;   // the index after it
    };
    // The ASCII characters the reading below does anything with: quotes,
    // brackets, the date mark, parentheses and digits.  Every other ASCII
    // character is passed over as it would pass it (names, blanks, operators).
    static constexpr auto kMarks = [] {
        std::array<bool, 128> marks{};
        for (const char m : {'\'', '"', '[', '#', '(', ')'}) marks[static_cast<unsigned char>(m)] = true;
        for (char d = '0'; d <= '9'; ++d) marks[static_cast<unsigned char>(d)] = true;
        return marks;
    }();
    const char16_t* text = reinterpret_cast<const char16_t*>(sql.constData());
    for (qsizetype i = 0; i < n; ++i) {
        i = SkipUnmarked(text, i, n);
        while (i < n && text[i] < 128 && !kMarks[text[i]]) ++i;
        if (i == n) break;
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'#') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if ((close == u'\'' || close == u'"') && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (c == u'#' && j < n) {
                const qsizetype p = previousSignificant(i);
                const QChar before = p > 0 ? sql[p - 1] : QChar();
                const bool compared = before == u'=' || before == u'<' || before == u'>' ||
                                      ((before == u'(' || before == u',') && !inList.empty() && inList.back() != List::None);
                const QString inside = compared ? sql.mid(i + 1, j - i - 1) : QString();
                double serial = -1;
                if (compared && !inside.contains(u':') && sql::ParseDateLiteral(inside, serial) && serial >= 0 &&
                    serial == std::trunc(serial) && serial < 1e9) {
                    ComparedNumber date;
                    date.at = i;
                    date.length = j - i + 1;
                    date.date = true;
                    date.day = static_cast<std::int64_t>(serial);
                    out.push_back(std::move(date));
                }
            }
            if ((c == u'\'' || c == u'"') && j < n) {
                const qsizetype p = previousSignificant(i);
                const bool value = p > 0 && (sql[p - 1] == u'(' || sql[p - 1] == u',') && !inList.empty() &&
                                   inList.back() == List::Values;
                if (value || (p > 0 && sql[p - 1] == u'=' &&
                              (p < 2 || (sql[p - 2] != u'<' && sql[p - 2] != u'>' && sql[p - 2] != u'!')))) {
                    ComparedNumber text;
                    text.at = i;
                    text.length = j - i + 1;
                    text.text = true;
                    text.quote = c;
                    text.value = sql.mid(i + 1, j - i - 1);
                    if (text.value.contains(c)) text.value.replace(QString(2, c), QString(c));
                    out.push_back(std::move(text));
                }
            }
            i = j;
            continue;
        }
        if (c == u'(') {
            const qsizetype p = previousSignificant(i);
            const bool in = p >= 2 && WordBefore(sql, p, QLatin1String("IN")) &&
                            (p == 2 || !WordChar(sql[p - 3]));
            const bool values = p >= 6 && WordBefore(sql, p, QLatin1String("VALUES")) &&
                                (p == 6 || !WordChar(sql[p - 7]));
            inList.push_back(in ? List::In : values ? List::Values : List::None);
            continue;
        }
        if (c == u')') {
            if (!inList.empty()) inList.pop_back();
            continue;
        }
        if (!c.isDigit() || (i > 0 && WordChar(sql[i - 1]))) continue;
        qsizetype j = i;
        while (j < n && sql[j].isDigit()) ++j;
        const qsizetype length = j - i;
        const bool whole = (j == n || !WordChar(sql[j])) && length <= 9 && (length == 1 || c != u'0');
        if (whole) {
            const qsizetype p = previousSignificant(i);
            const QChar before = p > 0 ? sql[p - 1] : QChar();
            const bool compared = before == u'=' || before == u'<' || before == u'>' ||
                                  ((before == u'(' || before == u',') && !inList.empty() && inList.back() != List::None);
            if (compared) out.push_back({i, length, false, QChar(), QString()});
        }
        i = j - 1;
    }
    return out;
}

// A text as the translation writes it: in single quotes, a quote doubled.
QString SqlText(const QString& value)
{
    QString out = value;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

// Where a stand-in text comes out in the translation: the place of its
// opening quote when it comes out once, as a whole quoted text; else -1.
qsizetype WholeQuotedOnce(const QString& text, const QString& standIn)
{
    const qsizetype at = text.indexOf(standIn);
    if (at < 0 || text.indexOf(standIn, at + 1) >= 0) return -1;
    const qsizetype end = at + standIn.size();
    if (at < 1 || text[at - 1] != u'\'' || end >= text.size() || text[end] != u'\'') return -1;
    if ((at >= 2 && text[at - 2] == u'\'') || (end + 1 < text.size() && text[end + 1] == u'\'')) return -1;
    return at - 1;
}

// Jet reads a whole number up to 32767 as an Integer, beyond it as a Long.
bool SmallNumber(QStringView digits) { return digits.size() < 5 || (digits.size() == 5 && digits <= u"32767"); }

// Where the number (of digits only) stands alone (not inside a longer word
// or number) in text, whose runs of digits are given; one that stands inside
// quotes or brackets is no place for a parameter.
std::vector<qsizetype> StandingAlone(const QString& text, const CatalogDigitRuns& runs, const QString& number,
                                     bool& quoted)
{
    auto enclosing = [](QChar c) { return c == u'\'' || c == u'"' || c == u'[' || c == u']' || c == u'`'; };
    std::vector<qsizetype> at;
    for (const qsizetype i : runs.WholeRuns(number)) {
        const qsizetype end = i + number.size();
        if ((i == 0 || !WordChar(text[i - 1])) && (end == text.size() || !WordChar(text[end]))) {
            at.push_back(i);
            if ((i > 0 && enclosing(text[i - 1])) || (end < text.size() && enclosing(text[end]))) quoted = true;
        }
    }
    return at;
}

// The mark of a compared value in its shape's key: a text in single or
// double quotes, a date, a number Jet reads as an Integer or as a Long.
void ShapeKind(const QString& sql, ComparedNumber& number)
{
    number.kind = number.text ? (number.quote == u'\'' ? u't' : u'd')
                  : number.date ? u'D'
                  : SmallNumber(QStringView(sql).mid(number.at, number.length)) ? u'i' : u'l';
}

// The key of a statement's shape: the options' mark, then the text with each
// compared value replaced by \x01 and its kind.
QString ShapeKey(QChar optionsMark, const QString& sql, const std::vector<ComparedNumber>& numbers)
{
    QString key;
    key.reserve(sql.size() + 1);
    key += optionsMark;
    qsizetype from = 0;
    for (const ComparedNumber& number : numbers) {
        const char16_t mark[2] = {u'\x01', number.kind};
        key += QStringView(sql).mid(from, number.at - from);
        key += QStringView(mark, 2);
        from = number.at + number.length;
    }
    key += QStringView(sql).mid(from);
    return key;
}

// The hash of the key ShapeKey writes, worked out from the statement's pieces
// without writing the key.
std::size_t ShapeKeyHash(QChar optionsMark, const QString& sql, const std::vector<ComparedNumber>& numbers)
{
    std::size_t h = qHash(optionsMark.unicode());
    qsizetype from = 0;
    for (const ComparedNumber& number : numbers) {
        h = qHash(QStringView(sql).mid(from, number.at - from), h) ^ (number.kind * 0x9E3779B97F4A7C15ull);
        from = number.at + number.length;
    }
    return qHash(QStringView(sql).mid(from), h);
}

// Whether key is the key ShapeKey would write for the statement.
bool IsShapeKey(const QString& key, QChar optionsMark, const QString& sql, const std::vector<ComparedNumber>& numbers)
{
    const QStringView k(key), text(sql);
    if (k.isEmpty() || k[0] != optionsMark) return false;
    qsizetype at = 1, from = 0;
    for (const ComparedNumber& number : numbers) {
        const qsizetype n = number.at - from;
        if (k.size() - at < n + 2 || k.mid(at, n) != text.mid(from, n)) return false;
        at += n;
        if (k[at] != u'\x01' || k[at + 1] != number.kind) return false;
        at += 2;
        from = number.at + number.length;
    }
    return k.size() - at == text.size() - from && k.mid(at) == text.mid(from);
}

// Whether the statement is one of a shape, read as ComparedNumbers reads it:
// the shape's pieces of text (before, between and after its values) in their
// places and between them values of the shape's kinds, each as that reading
// takes it there; out then holds what ComparedNumbers would give (kinds set).
// The pieces are the same text as the shape's, so the reading of each goes
// as it went, and only the values need reading (a value that reads
// otherwise, or is not of its kind, is no match).
bool OfShape(const QString& sql, const QStringList& pieces, const std::vector<char16_t>& kinds,
             std::vector<ComparedNumber>& out)
{
    const QStringView text(sql);
    const qsizetype n = text.size();
    // (Most statements tried are of another shape: told by the first piece's
    // first and last characters, mostly.)
    const QString& first = pieces.front();
    if (n <= first.size() || (!first.isEmpty() && (text[0] != first.front() || text[first.size() - 1] != first.back())))
        return false;
    out.clear();
    out.reserve(kinds.size());
    qsizetype at = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const QString& piece = pieces[static_cast<qsizetype>(k)];
        if (n - at <= piece.size() || text.mid(at, piece.size()) != piece) return false;
        at += piece.size();
        ComparedNumber value;
        value.at = at;
        value.kind = kinds[k];
        const QChar c = text[at];
        if (value.kind == u'i' || value.kind == u'l') {
            qsizetype j = at;
            while (j < n && text[j].isDigit()) ++j;
            value.length = j - at;
            if (value.length == 0 || value.length > 9 || (value.length > 1 && c == u'0') ||
                (j < n && WordChar(text[j])) || (SmallNumber(text.mid(at, value.length)) ? u'i' : u'l') != value.kind)
                return false;
        } else if (value.kind == u't' || value.kind == u'd') {
            const QChar quote = value.kind == u't' ? QChar(u'\'') : QChar(u'"');
            if (c != quote) return false;
            qsizetype j = at + 1;
            bool doubled = false;
            while (j < n) {
                if (text[j] == quote) {
                    if (j + 1 < n && text[j + 1] == quote) {
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n) return false;
            value.length = j - at + 1;
            value.text = true;
            value.quote = quote;
            value.value = sql.mid(at + 1, j - at - 1);
            if (doubled) value.value.replace(QString(2, quote), QString(quote));
        } else if (value.kind == u'D') {
            if (c != u'#') return false;
            qsizetype j = at + 1;
            while (j < n && text[j] != u'#') ++j;
            if (j >= n) return false;
            const QString inside = sql.mid(at + 1, j - at - 1);
            double serial = -1;
            if (inside.contains(u':') || !sql::ParseDateLiteral(inside, serial) || serial < 0 ||
                serial != std::trunc(serial) || serial >= 1e9)
                return false;
            value.length = j - at + 1;
            value.date = true;
            value.day = static_cast<std::int64_t>(serial);
        } else {
            return false;
        }
        at += value.length;
        out.push_back(std::move(value));
    }
    const QString& last = pieces.back();
    return n - at == last.size() && text.mid(at) == last;
}

bool SameColumns(const std::vector<ResultColumn>& a, const std::vector<ResultColumn>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].size != b[i].size ||
            a[i].baseTable != b[i].baseTable || a[i].baseColumn != b[i].baseColumn ||
            a[i].baseTableIndex != b[i].baseTableIndex)
            return false;
    return true;
}

} // namespace

Translation Catalog::TranslateRemembered(const QString& jetSql, const TranslateOptions& options) const
{
    // Enough for the statements a routine repeats; past it, start afresh.
    constexpr std::size_t kMaxRemembered = 2000;
    if (m_translationsGeneration != m_generation) {
        for (auto& translations : m_translations) translations.clear();
        m_shapes.clear();
        m_recentShapes.fill(nullptr);
        m_translationsGeneration = m_generation;
    }
    for (auto& translations : m_translations)
        if (translations.size() >= kMaxRemembered) translations.clear();
    if (m_shapes.size() >= kMaxRemembered) {
        m_shapes.clear();
        m_recentShapes.fill(nullptr);
    }
    const int optionsIndex = (options.failOnError ? 1 : 0) + (options.includeRowIds ? 2 : 0);
    const QChar optionsMark(u'0' + optionsIndex);
    auto& translations = m_translations[static_cast<std::size_t>(optionsIndex)];

    // A statement that compares with whole numbers, dates or texts is
    // translated once for its shape; the numbers (a date's day count) and
    // texts of each statement go into that translation.  (Only a statement
    // without any is remembered by its text.)
    // A statement comparing with more than kMaxParameters values (a long IN
    // list) is run as written: its shape would hardly come again, SQLite takes at
    // most 999 parameters, and it finds each named one by a search of those
    // before it.
    constexpr std::size_t kMaxParameters = 250;
    std::vector<ComparedNumber> numbers;
    std::size_t shapeHash = 0;
    const KeyedShape* known = nullptr;   // of the same key, usable or not
    // The shapes met last are tried first, each by its pieces in place.
    for (std::size_t r = 0; r < m_recentShapes.size() && !known; ++r) {
        const KeyedShape* recent = m_recentShapes[(m_nextRecent + m_recentShapes.size() - 1 - r) % m_recentShapes.size()];
        if (recent && recent->key.front() == optionsMark && OfShape(jetSql, recent->pieces, recent->kinds, numbers))
            known = recent;
    }
    if (!known) {
        numbers = ComparedNumbers(jetSql);
        if (numbers.empty()) {
            if (auto it = translations.find(jetSql); it != translations.end()) return it->second;
        }
        if (numbers.size() > kMaxParameters) return Translate(jetSql, *this, options);
        if (!numbers.empty()) {
            for (ComparedNumber& number : numbers) ShapeKind(jetSql, number);
            shapeHash = ShapeKeyHash(optionsMark, jetSql, numbers);
            const auto [from, to] = m_shapes.equal_range(shapeHash);
            for (auto it = from; it != to; ++it) {
                if (!IsShapeKey(it->second.key, optionsMark, jetSql, numbers)) continue;
                known = &it->second;
                rememberRecent(known);
                break;
            }
        }
    }
    if (known && known->shape.usable) {
        const Shape& shape = known->shape;
        Translation t = shape.translation;
        std::size_t texts = 0;
        for (const int k : shape.numberAt) texts += numbers[static_cast<std::size_t>(k)].text ? 1 : 0;
        if (texts < shape.numberAt.size()) t.numbers.reserve(shape.numberAt.size() - texts);
        if (texts > 0) t.texts.reserve(texts);
        for (const int k : shape.numberAt) {
            const ComparedNumber& number = numbers[static_cast<std::size_t>(k)];
            if (number.text) t.texts.push_back(number.value);
            else if (number.date) t.numbers.push_back(number.day);
            else t.numbers.push_back(DigitsValue(QStringView(jetSql).mid(number.at, number.length)));
        }
        return t;
    }

    Translation t = Translate(jetSql, *this, options);
    if (!Plain(t)) return t;
    if (numbers.empty()) {
        translations.emplace(jetSql, t);
        return t;
    }
    if (known) return t;   // a shape found not to take other numbers

    // The shape is tried with stand-ins, each found nowhere else in the
    // statement: numbers of the same sizes, texts of letters and digits.  It
    // is kept when each stand-in comes out once, a number as it went in and
    // a text as a whole quoted text, and the statement's own numbers and
    // texts in their places give exactly this translation.
    Shape shape;
    QString standIn;
    std::vector<QString> standIns;
    qsizetype from = 0;
    int nextSmall = 30011, nextLarge = 700000011, nextText = 50011, nextDay = 90011;
    const CatalogDigitRuns digitRuns(jetSql);
    for (const ComparedNumber& number : numbers) {
        QString s;
        if (number.date) {
            // A date whose day count comes out as it is.
            do {
                s = QString::number(nextDay);
                nextDay += 7;
            } while (digitRuns.Holds(s));
            standIns.push_back(s);
            standIn += QStringView(jetSql).mid(from, number.at - from);
            standIn += u'#' + QDate(1899, 12, 30).addDays(s.toLongLong()).toString(QStringLiteral("MM/dd/yyyy")) + u'#';
            from = number.at + number.length;
            continue;
        }
        if (number.text) {
            do {
                s = QStringLiteral("jtxq%1q").arg(nextText);
                nextText += 7;
            } while (jetSql.contains(s, Qt::CaseInsensitive));
        } else {
            const bool small = SmallNumber(QStringView(jetSql).mid(number.at, number.length));
            do {
                s = QString::number(small ? nextSmall : nextLarge);
                (small ? nextSmall : nextLarge) += 7;
            } while (digitRuns.Holds(s));
        }
        standIns.push_back(s);
        standIn += QStringView(jetSql).mid(from, number.at - from);
        standIn += number.text ? number.quote + s + number.quote : s;
        from = number.at + number.length;
    }
    standIn += QStringView(jetSql).mid(from);
    try {
        Translation general = Translate(standIn, *this, options);
        if (Plain(general) && general.kind == t.kind && general.targetTable == t.targetTable &&
            general.baseTables == t.baseTables && SameColumns(general.columns, t.columns)) {
            const QString& text = general.statements.front();
            const CatalogDigitRuns textRuns(text);
            // where each stand-in stands, how long it is there, and whose it is
            std::vector<std::tuple<qsizetype, qsizetype, int>> places;
            bool once = true;
            for (std::size_t k = 0; k < standIns.size() && once; ++k) {
                const QString& s = standIns[k];
                if (numbers[k].text) {
                    const qsizetype at = WholeQuotedOnce(text, s);
                    once = at >= 0;
                    if (once) places.emplace_back(at, s.size() + 2, static_cast<int>(k));
                } else {
                    bool quoted = false;
                    const std::vector<qsizetype> at = StandingAlone(text, textRuns, s, quoted);
                    once = at.size() == 1 && !quoted;
                    if (once) places.emplace_back(at.front(), s.size(), static_cast<int>(k));
                }
            }
            if (once) {
                std::sort(places.begin(), places.end());
                qsizetype pos = 0;
                QString rebuilt;
                for (const auto& [at, length, k] : places) {
                    shape.pieces << text.mid(pos, at - pos);
                    shape.numberAt.push_back(k);
                    const ComparedNumber& number = numbers[static_cast<std::size_t>(k)];
                    rebuilt += shape.pieces.back();
                    if (number.text) rebuilt += SqlText(number.value);
                    else if (number.date) rebuilt += QString::number(static_cast<double>(number.day), 'g', 17);
                    else rebuilt += QStringView(jetSql).mid(number.at, number.length);
                    pos = at + length;
                }
                shape.pieces << text.mid(pos);
                rebuilt += shape.pieces.back();
                shape.usable = rebuilt == t.statements.front();
                if (shape.usable) {
                    // The statement of the shape holds a parameter in each
                    // place: :jn1, :jn2 ... for the numbers, :jt1 ... for the texts.
                    QString statement = shape.pieces.front();
                    int numberNo = 0, textNo = 0;
                    for (std::size_t k = 0; k < shape.numberAt.size(); ++k) {
                        const bool isText = numbers[static_cast<std::size_t>(shape.numberAt[k])].text;
                        statement += (isText ? QStringLiteral(":jt") + QString::number(++textNo)
                                             : QStringLiteral(":jn") + QString::number(++numberNo)) +
                                     shape.pieces[static_cast<qsizetype>(k + 1)];
                    }
                    shape.translation = general;
                    shape.translation.statements = QStringList{statement};
                }
            }
        }
    } catch (const vb::Error&) {
        shape.usable = false;
    }
    if (!shape.usable) {
        shape.pieces.clear();
        shape.numberAt.clear();
    }
    KeyedShape keyed{ShapeKey(optionsMark, jetSql, numbers), {}, {}, std::move(shape)};
    qsizetype pieceFrom = 0;
    for (const ComparedNumber& number : numbers) {
        keyed.pieces << jetSql.mid(pieceFrom, number.at - pieceFrom);
        keyed.kinds.push_back(number.kind);
        pieceFrom = number.at + number.length;
    }
    keyed.pieces << jetSql.mid(pieceFrom);
    rememberRecent(&m_shapes.emplace(shapeHash, std::move(keyed))->second);
    return t;
}

void Catalog::rememberRecent(const KeyedShape* shape) const
{
    for (const KeyedShape* recent : m_recentShapes)
        if (recent == shape) return;
    m_recentShapes[m_nextRecent] = shape;
    m_nextRecent = (m_nextRecent + 1) % m_recentShapes.size();
}

const ColumnDef* Catalog::Column(const QString& table, const QString& column) const
{
    if (m_columnsFoundGeneration != m_generation) {
        m_columnsFound.clear();
        m_columnsFoundGeneration = m_generation;
    }
    ColumnKey key{table, column};
    if (auto it = m_columnsFound.find(key); it != m_columnsFound.end()) return it->second;
    const TableInfo* info = Info(table);
    const ColumnDef* found = info ? info->def.column(column) : nullptr;
    if (m_columnsFound.size() >= 20000) m_columnsFound.clear();
    m_columnsFound.emplace(std::move(key), found);
    return found;
}

CatalogMemo* Catalog::Memo() const
{
    if (m_memo && m_memoGeneration != m_generation) m_memo.reset();
    return m_memo.get();
}

void Catalog::SetMemo(std::unique_ptr<CatalogMemo> memo) const
{
    m_memo = std::move(memo);
    m_memoGeneration = m_generation;
}

void Catalog::Load(sqlite3* db)
{
    ++m_generation;
    m_tables.clear();
    m_queries.clear();
    m_relations.clear();
    {
        Statement st(db, QStringLiteral("SELECT name FROM __jet_tables"));
        while (st.Step()) {
            TableInfo info;
            info.def.name = st.ColumnText(0);
            m_tables[NewKey(info.def.name)] = info;
        }
    }
    {
        Statement st(db, QStringLiteral(
            "SELECT tbl, name, ordinal, type, size, autoinc, required, allowzero, defaultvalue, validationrule,"
            " validationtext FROM __jet_columns ORDER BY tbl, position"));
        while (st.Step()) {
            auto it = m_tables.find(Key(st.ColumnText(0)));
            if (it == m_tables.end()) continue;
            ColumnDef c;
            c.name = st.ColumnText(1);
            c.type = static_cast<JetType>(st.ColumnInt(3));
            c.size = static_cast<int>(st.ColumnInt(4));
            c.autoIncrement = st.ColumnInt(5) != 0;
            c.required = st.ColumnInt(6) != 0;
            c.allowZeroLength = st.ColumnInt(7) != 0;
            // A counter takes no default (a release before kept one given
            // it, which numbered every new row alike).
            if (!c.autoIncrement) c.defaultValue = st.ColumnText(8);
            c.validationRule = st.ColumnText(9);
            c.validationText = st.ColumnText(10);
            it->second.def.columns.push_back(c);
            it->second.ordinals.push_back(static_cast<int>(st.ColumnInt(2)));
        }
    }
    {
        Statement st(db, QStringLiteral(
            "SELECT tbl, name, fields, isunique, isprimary, ignorenulls, required FROM __jet_indexes ORDER BY tbl, position"));
        while (st.Step()) {
            auto it = m_tables.find(Key(st.ColumnText(0)));
            if (it == m_tables.end()) continue;
            IndexDef ix;
            ix.name = st.ColumnText(1);
            ix.fields = st.ColumnText(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            ix.unique = st.ColumnInt(3) != 0;
            ix.primary = st.ColumnInt(4) != 0;
            ix.ignoreNulls = st.ColumnInt(5) != 0;
            ix.required = st.ColumnInt(6) != 0;
            it->second.def.indexes.push_back(ix);
        }
    }
    {
        Statement st(db, QStringLiteral(
            "SELECT name, tbl, foreigntbl, fields, foreignfields, cascadeupdate, cascadedelete FROM __jet_relations"));
        while (st.Step()) {
            RelationDef r;
            r.name = st.ColumnText(0);
            r.table = st.ColumnText(1);
            r.foreignTable = st.ColumnText(2);
            r.fields = st.ColumnText(3).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            r.foreignFields = st.ColumnText(4).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            r.cascadeUpdate = st.ColumnInt(5) != 0;
            r.cascadeDelete = st.ColumnInt(6) != 0;
            m_relations.push_back(r);
        }
    }
    {
        Statement st(db, QStringLiteral("SELECT name, sql, columns, isview FROM __jet_queries"));
        while (st.Step()) {
            QueryInfo q;
            q.name = st.ColumnText(0);
            q.sql = st.ColumnText(1);
            q.columns = SplitColumns(st.ColumnText(2));
            q.isView = st.ColumnInt(3) != 0;
            m_queries[NewKey(q.name)] = q;
        }
    }
    loadLinks(db);
}

void Catalog::loadLinks(sqlite3* db)
{
    {
        Statement st(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '__jet_links'"));
        st.Step();
        if (st.ColumnInt(0) == 0) return;
    }
    std::set<QString> attached;
    {
        Statement st(db, QStringLiteral("PRAGMA database_list"));
        while (st.Step()) attached.insert(st.ColumnText(1).toLower());
    }
    Statement st(db, QStringLiteral("SELECT name, connect, source FROM __jet_links"));
    while (st.Step()) {
        TableInfo info;
        info.def.name = st.ColumnText(0);
        info.connect = st.ColumnText(1);
        info.sourceTable = st.ColumnText(2);
        // The columns are those of the source table, read from the attached file's catalogue.
        const QString alias = LinkAlias(ParseConnect(info.connect).file);
        if (attached.count(alias.toLower())) {
            try {
                info.def.columns = detail::AttachedColumns(db, alias, info.sourceTable, &info.ordinals);
            } catch (const vb::Error&) {
                // An attached file without a catalogue: the link shows no columns.
            }
        }
        m_tables[NewKey(info.def.name)] = info;
    }
}

void Catalog::PutLink(sqlite3* db, const QString& name, const QString& connect, const QString& sourceTable)
{
    ++m_generation;
    ExecSql(db, LinksTableSql());
    Statement st(db, QStringLiteral("INSERT OR REPLACE INTO __jet_links (name, connect, source) VALUES (?,?,?)"));
    st.BindText(1, name);
    st.BindText(2, connect);
    st.BindText(3, sourceTable);
    st.Step();
    Load(db);
}

void Catalog::RemoveLink(sqlite3* db, const QString& name)
{
    ++m_generation;
    Statement st(db, QStringLiteral("DELETE FROM __jet_links WHERE name = ?"));
    st.BindText(1, name);
    st.Step();
    m_tables.erase(Key(name));
}

const TableDef* Catalog::Table(const QString& name) const
{
    const TableInfo* info = Info(name);
    return info ? &info->def : nullptr;
}

std::optional<std::vector<ColumnDef>> Catalog::QueryColumns(const QString& name) const
{
    const QueryInfo* q = Query(name);
    if (!q) return std::nullopt;
    return q->columns;
}

QString Catalog::NewKey(const QString& name)
{
    QString key = Key(name);
    m_longestKey = std::max(m_longestKey, key.size());
    return key;
}

const TableInfo* Catalog::Info(const QString& name) const
{
    // A whole statement is never a table's name: no need to upper-case it.
    if (name.size() > m_longestKey) return nullptr;
    auto it = m_tables.find(Key(name));
    return it == m_tables.end() ? nullptr : &it->second;
}

const QueryInfo* Catalog::Query(const QString& name) const
{
    if (name.size() > m_longestKey) return nullptr;
    auto it = m_queries.find(Key(name));
    return it == m_queries.end() ? nullptr : &it->second;
}

std::vector<const TableInfo*> Catalog::Tables() const
{
    std::vector<const TableInfo*> out;
    for (const auto& [k, v] : m_tables) out.push_back(&v);
    return out;
}

std::vector<const QueryInfo*> Catalog::Queries() const
{
    std::vector<const QueryInfo*> out;
    for (const auto& [k, v] : m_queries) out.push_back(&v);
    return out;
}

void Catalog::PutTable(sqlite3* db, const TableInfo& given)
{
    ++m_generation;
    // A counter numbers every row; it keeps no default, however it was given one.
    TableInfo info = given;
    for (ColumnDef& c : info.def.columns)
        if (c.autoIncrement) c.defaultValue.clear();
    const QString name = info.def.name;
    {
        Statement st(db, QStringLiteral("DELETE FROM __jet_tables WHERE tbl = ?"));
        st.BindText(1, name); st.Step();
    }
    {
        Statement st(db, QStringLiteral("DELETE FROM __jet_columns WHERE tbl = ?"));
        st.BindText(1, name); st.Step();
    }
    {
        Statement st(db, QStringLiteral("DELETE FROM __jet_indexes WHERE tbl = ?"));
        st.BindText(1, name); st.Step();
    }
    {
        Statement st(db, QStringLiteral("INSERT INTO __jet_tables (tbl, name) VALUES (?, ?)"));
        st.BindText(1, name); st.BindText(2, name); st.Step();
    }
    {
        Statement st(db, QStringLiteral(
            "INSERT INTO __jet_columns (tbl, name, position, ordinal, type, size, autoinc, required, allowzero,"
            " defaultvalue, validationrule, validationtext) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (size_t i = 0; i < info.def.columns.size(); ++i) {
            const ColumnDef& c = info.def.columns[i];
            st.Reset();
            st.BindText(1, name);
            st.BindText(2, c.name);
            st.Bind(3, vb::Variant(static_cast<int>(i)));
            st.Bind(4, vb::Variant(i < info.ordinals.size() ? info.ordinals[i] : static_cast<int>(i)));
            st.Bind(5, vb::Variant(static_cast<int>(c.type)));
            st.Bind(6, vb::Variant(c.size));
            st.Bind(7, vb::Variant(c.autoIncrement ? 1 : 0));
            st.Bind(8, vb::Variant(c.required ? 1 : 0));
            st.Bind(9, vb::Variant(c.allowZeroLength ? 1 : 0));
            st.BindText(10, c.defaultValue);
            st.BindText(11, c.validationRule);
            st.BindText(12, c.validationText);
            st.Step();
        }
    }
    {
        Statement st(db, QStringLiteral(
            "INSERT INTO __jet_indexes (tbl, name, position, fields, isunique, isprimary, ignorenulls, required)"
            " VALUES (?,?,?,?,?,?,?,?)"));
        for (size_t i = 0; i < info.def.indexes.size(); ++i) {
            const IndexDef& ix = info.def.indexes[i];
            st.Reset();
            st.BindText(1, name);
            st.BindText(2, ix.name);
            st.Bind(3, vb::Variant(static_cast<int>(i)));
            st.BindText(4, ix.fields.join(QLatin1Char(';')));
            st.Bind(5, vb::Variant(ix.unique ? 1 : 0));
            st.Bind(6, vb::Variant(ix.primary ? 1 : 0));
            st.Bind(7, vb::Variant(ix.ignoreNulls ? 1 : 0));
            st.Bind(8, vb::Variant(ix.required ? 1 : 0));
            st.Step();
        }
    }
    m_tables[NewKey(name)] = info;
}

void Catalog::RemoveTable(sqlite3* db, const QString& name)
{
    ++m_generation;
    for (const char* t : {"__jet_tables", "__jet_columns", "__jet_indexes"}) {
        Statement st(db, QStringLiteral("DELETE FROM %1 WHERE tbl = ?").arg(QLatin1String(t)));
        st.BindText(1, name);
        st.Step();
    }
    m_tables.erase(Key(name));
}

void Catalog::PutQuery(sqlite3* db, const QueryInfo& q)
{
    ++m_generation;
    Statement st(db, QStringLiteral("INSERT OR REPLACE INTO __jet_queries (name, sql, columns, isview) VALUES (?,?,?,?)"));
    st.BindText(1, q.name);
    st.BindText(2, q.sql);
    st.BindText(3, JoinColumns(q.columns));
    st.Bind(4, vb::Variant(q.isView ? 1 : 0));
    st.Step();
    m_queries[NewKey(q.name)] = q;
}

void Catalog::RemoveQuery(sqlite3* db, const QString& name)
{
    ++m_generation;
    Statement st(db, QStringLiteral("DELETE FROM __jet_queries WHERE name = ?"));
    st.BindText(1, name);
    st.Step();
    m_queries.erase(Key(name));
}

void Catalog::PutRelation(sqlite3* db, const RelationDef& r)
{
    ++m_generation;
    Statement st(db, QStringLiteral(
        "INSERT OR REPLACE INTO __jet_relations (name, tbl, foreigntbl, fields, foreignfields, cascadeupdate,"
        " cascadedelete) VALUES (?,?,?,?,?,?,?)"));
    st.BindText(1, r.name);
    st.BindText(2, r.table);
    st.BindText(3, r.foreignTable);
    st.BindText(4, r.fields.join(QLatin1Char(';')));
    st.BindText(5, r.foreignFields.join(QLatin1Char(';')));
    st.Bind(6, vb::Variant(r.cascadeUpdate ? 1 : 0));
    st.Bind(7, vb::Variant(r.cascadeDelete ? 1 : 0));
    st.Step();
    for (RelationDef& old : m_relations)
        if (old.name.compare(r.name, Qt::CaseInsensitive) == 0) { old = r; return; }
    m_relations.push_back(r);
}

void Catalog::RemoveRelation(sqlite3* db, const QString& name)
{
    ++m_generation;
    Statement st(db, QStringLiteral("DELETE FROM __jet_relations WHERE name = ?"));
    st.BindText(1, name);
    st.Step();
    std::erase_if(m_relations, [&](const RelationDef& r) { return r.name.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace jet

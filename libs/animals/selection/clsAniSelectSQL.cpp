#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/selection/MgtCodeSortSql.h"
#include "libs/animals/selection/SelectionServices.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/jet/Database.h"
#include "platform/jet/JetTypes.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSQL, clsAniSelectSQL)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectSelections, clsAniSelectSelections)
XAVORA_REGISTER_CLASS(UlvAnimals, clsAniSelectReturns, clsAniSelectReturns)

using aniselect::dao;
using aniselect::pf;
using ulvshared::SqlEscape;

namespace {

const QString kSource = QStringLiteral("clsAniSelectSQL: sql");

// A caller's list of animal numbers goes into SQL as it is given, so it may
// hold numbers joined by commas only.
void checkNumberList(const QString& list)
{
    if (!ulvshared::IsNumberList(list, true))
        vb::Raise(5, kSource, QStringLiteral("Invalid Animal List"));
}

QString usDate(const QString& date) { return pf().DateToUSstr(date); }

// Where the FROM of a query's own select list ends it (outside parentheses
// and quoted texts); -1 when there is none.
qsizetype topLevelFrom(const QString& text)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (depth == 0 && c == QLatin1Char(' ')
                 && QStringView(text).mid(i, 6).compare(QLatin1String(" FROM "), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Whether an opening parenthesis at `open` starts a query of its own.
bool opensQuery(const QString& text, qsizetype open)
{
    qsizetype i = open + 1;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    return QStringView(text).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

// How often a table's name followed by a dot stands in the text between
// `from` and `to` (not as the end of a longer name), in any case.
qsizetype readsOf(const QString& text, const QString& alias, qsizetype from, qsizetype to)
{
    const QString dotted = alias + QLatin1Char('.');
    qsizetype n = 0;
    for (qsizetype at = text.indexOf(dotted, from, Qt::CaseInsensitive); at >= 0 && at < to;
         at = text.indexOf(dotted, at + 1, Qt::CaseInsensitive)) {
        const QChar before = at > 0 ? text.at(at - 1) : QChar(QLatin1Char(' '));
        if (before.isLetterOrNumber() || before == QLatin1Char('_') || before == QLatin1Char('$') || before == QLatin1Char('.'))
            continue;
        ++n;
    }
    return n;
}

// The look-ups of the animal's moves (and the invoice and customers read
// through them) that no column, condition or other join reads are left out
// of the individual base query: each reads the animal's move rows again for
// nothing.  A LEFT JOIN keeps every animal row, and with no count, sum or
// average in the select list the rows it may repeat change no value (the
// others are the first, last, largest or smallest of equal values), so the
// rows and values are those of the query with them.  A join goes as a whole,
// its closing parenthesis kept for the one its slot opened after FROM.
QString withoutUnreadLookups(QString selectFrom)
{
    const qsizetype from = topLevelFrom(selectFrom);
    if (from < 0) return selectFrom;
    static const QRegularExpression counting(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Count|Sum|Avg|StDev|StDevP|Var|VarP)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (counting.match(QStringView(selectFrom).left(from)).hasMatch()) return selectFrom;
    static const QStringList aliases{QStringLiteral("CustomersPurch"), QStringLiteral("InvoicePurch"),
                                     QStringLiteral("MoveOn"),         QStringLiteral("CustomersLast"),
                                     QStringLiteral("MoveLast"),       QStringLiteral("CustomersOff")};
    static const QRegularExpression table(QStringLiteral("^ LEFT JOIN [A-Za-z]+$"));
    const QString leftJoin = QStringLiteral(" LEFT JOIN ");
    // Each pass may free a move look-up once the join reading it is gone.
    // Whether a place of the text (from `from` on) lies inside a query of its
    // own: worked out in one pass for the text as it stands.
    std::vector<bool> inQuery;
    const auto insideQuery = [&](qsizetype place) {
        if (inQuery.empty()) {
            inQuery.resize(size_t(selectFrom.size() - from + 1));
            bool quoted = false;
            std::vector<bool> opened;
            int queries = 0;
            for (qsizetype i = from; i < selectFrom.size(); ++i) {
                inQuery[size_t(i - from)] = queries > 0;
                const QChar c = selectFrom.at(i);
                if (c == QLatin1Char('\'')) quoted = !quoted;
                else if (quoted) continue;
                else if (c == QLatin1Char('(')) {
                    opened.push_back(opensQuery(selectFrom, i));
                    queries += opened.back() ? 1 : 0;
                } else if (c == QLatin1Char(')') && !opened.empty()) {
                    queries -= opened.back() ? 1 : 0;
                    opened.pop_back();
                }
            }
            inQuery.back() = queries > 0;
        }
        return bool(inQuery[size_t(place - from)]);
    };
    for (bool removed = true; removed;) {
        removed = false;
        for (const QString& alias : aliases) {
            const QString as = QStringLiteral(" AS ") + alias + QStringLiteral(" ON ");
            const qsizetype at = selectFrom.indexOf(as, from);
            if (at < 0 || selectFrom.indexOf(as, at + 1) >= 0) continue;
            const qsizetype start = selectFrom.lastIndexOf(leftJoin, at);
            if (start < from || !table.match(QStringView(selectFrom).mid(start, at - start)).hasMatch()) continue;
            // Only a join of the base query's own FROM, not one inside a
            // query of its own; it ends at the parenthesis its slot closes.
            if (insideQuery(start)) continue;
            qsizetype end = -1;
            int depth = 0;
            bool quoted = false;
            for (qsizetype i = at + as.size(); i < selectFrom.size(); ++i) {
                const QChar c = selectFrom.at(i);
                if (c == QLatin1Char('\'')) quoted = !quoted;
                else if (quoted) continue;
                else if (c == QLatin1Char('(')) ++depth;
                else if (c == QLatin1Char(')') && --depth < 0) {
                    end = i;
                    break;
                }
            }
            if (end < 0) continue;
            if (readsOf(selectFrom, alias, 0, selectFrom.size()) != readsOf(selectFrom, alias, start, end)) continue;
            selectFrom.remove(start, end - start);
            inQuery.clear();
            removed = true;
        }
    }
    return selectFrom;
}

// The saved management-code sort is joined with the columns the base query
// reads of it (the sort key, and the recording line's key where a column
// asks for it): the engine works out every column of a joined query for
// every animal, and the saved query's others (the code's parts) repeat the
// parts' string work for nothing.  The rows joined are the same.
QString withOnlyReadSortColumns(QString selectFrom)
{
    QString columns = QStringLiteral("MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort");
    if (selectFrom.contains(QStringLiteral("MROCodeSort"), Qt::CaseInsensitive))
        columns += QStringLiteral(", MgtCodeSort.MROCodeSort");
    selectFrom.replace(QStringLiteral(" LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)"),
                       QStringLiteral(" LEFT JOIN (SELECT ") + columns
                           + QStringLiteral(" FROM MgtCodeSort) AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)"));
    selectFrom.replace(QStringLiteral("(SELECT MgtCodeSort.* FROM "), QStringLiteral("(SELECT ") + columns + QStringLiteral(" FROM "));
    return selectFrom;
}

// The management-code sort key worked out on each animal's own row in place
// of the saved query MgtCodeSort joined, where that query is the standard
// one (as the conversions write it): a code of digits alone is keyed here,
// any other code's key read from the saved query for that animal alone (all
// its rows carry the same key); no row gives no key, as the join did.  The
// joined query works its key out for every animal, through its code's parts
// and their tests, and the engine makes an index of the result for the
// look-up.  Only where each animal's rows are one (the Firsts taken off:
// the select list then takes no First) and every animal is read (no
// candidates' table).  The join stays for the recording line's key where a
// column reads it, and goes otherwise: it keeps every animal's rows (a LEFT
// JOIN), and with no count, sum or average in the select list the rows it
// may repeat change no value.
QString withOwnRowCodeSortKey(const QString& selectFrom)
{
    const QString head = QStringLiteral(" LEFT JOIN (SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MgtCodeSort");
    const QString tail = QStringLiteral(" FROM MgtCodeSort) AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)");
    const QString lines = QStringLiteral(", MgtCodeSort.MROCodeSort");
    const QString column = QStringLiteral("iif(isnull(MgtCodeSort),'',MgtCodeSort) AS XLSMgtCodeSort");
    const bool withLines = selectFrom.count(head + lines + tail) == 1;
    const QString join = withLines ? head + lines + tail : head + tail;
    if (selectFrom.count(join) != 1 || selectFrom.count(column) != 1) return selectFrom;
    const qsizetype from = topLevelFrom(selectFrom);
    if (from < 0 || selectFrom.indexOf(column) > from) return selectFrom;
    static const QRegularExpression first(QStringLiteral("(?<![A-Za-z0-9_$.])First\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    if (first.match(QStringView(selectFrom).left(from)).hasMatch()) return selectFrom;
    jet::Database& db = aniselect::db();
    bool savedWithLines = false;
    try {
        const QString saved = db.QueryDefs(QStringLiteral("MgtCodeSort"))->SQL();
        savedWithLines = saved == aniselect::StandardMgtCodeSortSql(true);
        if (!savedWithLines && saved != aniselect::StandardMgtCodeSortSql(false)) return selectFrom;
    } catch (const vb::Error&) {
        return selectFrom;
    }
    // A code no longer than fifteen by its field's size (the engine holds
    // every value to it) needs only to be not empty.
    bool shortCodes = false;
    for (const auto& [field, ordinal] : db.FieldsOf(QStringLiteral("Livestock")))
        if (field.name.compare(QLatin1String("LSMgtCode"), Qt::CaseInsensitive) == 0)
            shortCodes = field.type == jet::JetType::Text && field.size >= 1 && field.size <= 15;
    QString keyed = selectFrom;
    keyed.replace(column, aniselect::OwnRowMgtCodeSortColumnSql(shortCodes));
    // The joined query read nowhere else: its name stands in the join and
    // the key's own column alone.
    if (QString(keyed).remove(join).count(QStringLiteral("MgtCodeSort"), Qt::CaseInsensitive) != 5) return selectFrom;
    static const QRegularExpression counting(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Count|Sum|Avg|StDev|StDevP|Var|VarP)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (!withLines && counting.match(QStringView(selectFrom).left(from)).hasMatch()) return selectFrom;
    if (withLines) {
        // The recording line's key is the standard query's over the line
        // number it joins, the one the base query joins itself (each
        // animal's rows are one, so both are the animal's one line or none;
        // none gives a blank, as the joined query's key does): worked out
        // on that row, the saved query is not joined at all.
        const QString lineColumn = QStringLiteral("iif(isnull(MROCodeSort),'',MROCodeSort) AS XLSMROIDSort");
        const QString linesJoin = QStringLiteral(" LEFT JOIN MROLineNos ON (Livestock.LSIDNo = MROLineNos.MROLSID))");
        if (savedWithLines && keyed.count(lineColumn) == 1 && keyed.count(QStringLiteral("MROCodeSort")) == 3
            && keyed.count(linesJoin) == 1 && keyed.indexOf(linesJoin) > from && !counting.match(QStringView(selectFrom).left(from)).hasMatch()) {
            keyed.replace(lineColumn, QStringLiteral("Iif(MROLineNos.MROLNo > 0, right$('000000' + CStr(MROLineNos.MROLNo), 6) & "
                                                     "'@@', '') AS XLSMROIDSort"));
            return keyed.replace(join, QStringLiteral(")"));
        }
    }
    return keyed.replace(join, withLines ? QStringLiteral(" LEFT JOIN (SELECT MgtCodeSort.LSIDNo, MgtCodeSort.MROCodeSort") + tail
                                         : QStringLiteral(")"));
}

// The individual base query groups each animal's rows, and its select list
// takes First of the values of the look-ups that may join more than one row
// to an animal.  Where the data set holds no animal with more than one row of
// any of them (checked as the query is built: an animal's moves of each kind,
// the location groups of one number, the sexes whose pattern fits one type of
// animal), each group is one row and First of a value is the value itself:
// the Firsts are taken off, so that the engine keeps no first row and no
// order keys for them (and so are the greatest and least of a value).  With a candidates' table, only its animals are
// looked at: the base query returns no other.
QString withoutFirstWhereOneRowEach(const QString& selectFrom, const QString& candidates, bool* oneRowEach = nullptr)
{
    const qsizetype from = topLevelFrom(selectFrom);
    // A select list with a query of its own keeps its Firsts as they are.
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    if (from < 0 || select.match(selectFrom.left(from), 1).hasMatch()) return selectFrom;
    const QStringList joins = aniselect::LookupsOfSeveralRows();
    // The test of the candidates' table on an animal number, or nothing.
    const auto of = [&candidates](const char* animal) {
        return candidates.isEmpty() ? QString()
                                    : QString::fromLatin1(animal) + QStringLiteral(" IN (SELECT CandLSID FROM ") + candidates
                                          + QLatin1Char(')');
    };
    const auto where = [&of](const char* animal) {
        const QString test = of(animal);
        return test.isEmpty() ? test : QStringLiteral(" WHERE ") + test;
    };
    jet::Database& db = aniselect::db();
    auto none = [&db](const QString& sql) {
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        const long n = rs->EOF_() ? 0 : vb::CLng((*rs)(QStringLiteral("N")));
        rs->Close();
        return n == 0;
    };
    // The moves of each kind joined, by animal, in their stored order (the
    // candidates' moves through the animal index): a number met twice among
    // one kind's rows (the missing number among them) is an animal of two
    // rows.  With one kind joined only the moves of that kind are read.  With
    // several, every move is read with its last type, and the kinds of each
    // last type met are worked out once, matched against the patterns as the
    // engine's Like matches them (Null matching none), in place of the engine
    // matching every move against each pattern.  The engine neither groups
    // nor counts the rows.
    QStringList ofKinds;
    QStringList kindPatterns;
    const char* patterns[] = {"*P*", "*S*", "*M*"};
    for (int k = 0; k < 3; ++k)
        if (selectFrom.contains(joins.at(2 + k))) {
            ofKinds << QStringLiteral("Movements.MoveLastType LIKE '%1'").arg(QLatin1String(patterns[k]));
            kindPatterns << QLatin1String(patterns[k]);
        }
    const QString animals = of("Movements.MoveLSID");
    if (!ofKinds.isEmpty()) {
        const bool several = ofKinds.size() > 1;
        jet::RecordsetPtr rs = db.OpenRecordset(
            several ? QStringLiteral("SELECT Movements.MoveLSID, Movements.MoveLastType FROM Movements")
                          + (animals.isEmpty() ? QString() : QStringLiteral(" WHERE ") + animals)
                    : QStringLiteral("SELECT Movements.MoveLSID FROM Movements WHERE ")
                          + (animals.isEmpty() ? QString() : animals + QStringLiteral(" AND ")) + QLatin1Char('(')
                          + ofKinds.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
            jet::dbOpenSnapshot);
        std::vector<std::vector<std::int64_t>> ids(size_t(ofKinds.size()));
        // The kinds of each kind of move met: a bit for each pattern it matches.
        std::vector<std::pair<QString, unsigned>> kindsOf;
        jet::Field& idField = rs->Fields(0L);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // (A whole number is read without making its Variant.)
            std::int64_t number = 0;
            if (double d = 0; idField.NumberValue(d) && d == std::trunc(d) && std::fabs(d) < 2147483648.0) {
                number = std::int64_t(d);
            } else {
                const vb::Variant id = idField.Value();
                number = id.IsNull() ? std::numeric_limits<std::int64_t>::min() : std::int64_t(vb::CLng(id));
            }
            if (!several) {
                ids.front().push_back(number);
                continue;
            }
            const vb::Variant type = rs->Fields(1L).Value();
            if (type.IsNull()) continue;   // Like of Null is Null: of no kind
            if (!type.IsString()) return selectFrom;   // (a text field: never so)
            const QString& text = type.StringRef();
            auto known = std::find_if(kindsOf.begin(), kindsOf.end(), [&text](const auto& k) { return k.first == text; });
            if (known == kindsOf.end()) {
                unsigned bits = 0;
                for (qsizetype k = 0; k < kindPatterns.size(); ++k)
                    if (vb::Like(text, kindPatterns.at(k), true)) bits |= 1u << k;
                known = kindsOf.insert(kindsOf.end(), {text, bits});
            }
            for (size_t k = 0; k < ids.size(); ++k)
                if (known->second & (1u << k)) ids[k].push_back(number);
        }
        rs->Close();
        for (std::vector<std::int64_t>& kind : ids) {
            std::sort(kind.begin(), kind.end());
            if (std::adjacent_find(kind.begin(), kind.end()) != kind.end()) return selectFrom;
        }
    }
    if (selectFrom.contains(joins.at(1))
        && !none(QStringLiteral("SELECT Count(*) AS N FROM Livestock WHERE ")
                 + (candidates.isEmpty() ? QString() : of("Livestock.LSIDNo") + QStringLiteral(" AND "))
                 + QStringLiteral("Livestock.LSGroup IN (SELECT "
                                "StockLocGroup.SLGNo FROM StockLocGroup GROUP BY StockLocGroup.SLGNo HAVING Count(*) > 1)")))
        return selectFrom;
    // An animal has two sex rows only where two rows of one sex fit its kind:
    // the kinds of animal alone (read through their index) are looked at
    // first, and the animals' own pairs of kind and sex only where some kind
    // has such a sex.
    if (selectFrom.contains(joins.at(0))
        && !none(QStringLiteral("SELECT Count(*) AS N FROM (SELECT T.LSIDType FROM (SELECT DISTINCT Livestock.LSIDType "
                                "FROM Livestock") + where("Livestock.LSIDNo")
                 + QStringLiteral(") AS T INNER JOIN Sex ON T.LSIDType LIKE Sex.SexAT & '*' GROUP BY T.LSIDType, Sex.Sex "
                                "HAVING Count(*) > 1)"))
        && !none(QStringLiteral("SELECT Count(*) AS N FROM (SELECT T.LSIDType FROM (SELECT DISTINCT Livestock.LSIDType, "
                                "Livestock.LSSex FROM Livestock") + where("Livestock.LSIDNo")
                 + QStringLiteral(") AS T INNER JOIN Sex ON (T.LSIDType LIKE Sex.SexAT & '*' "
                                "AND T.LSSex = Sex.Sex) GROUP BY T.LSIDType, T.LSSex HAVING Count(*) > 1)")))
        return selectFrom;
    // The greatest and least values of a group of one row are its value too
    // (the engine's form of the greatest of dates and texts reads the value
    // twice on every row).
    static const QRegularExpression first(QStringLiteral("(?<![A-Za-z0-9_$.])(First|Max|Min)\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    QString list = selectFrom.left(from);
    list.replace(first, QStringLiteral("("));
    if (oneRowEach) *oneRowEach = true;
    return list + selectFrom.mid(from);
}


// The proof that a statement gives one row for each animal without its
// grouping: the clauses of a query and the joins of its FROM, read as text
// (quoted texts and parentheses kept whole).
namespace onerow {

// Past the parenthesis closing the one at `open`; -1 when it is not closed.
qsizetype pastClosing(const QString& t, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')') && --depth == 0) return i + 1;
    }
    return -1;
}

// The places of each of `words` outside parentheses and quoted texts, case
// ignored, found in one pass.
std::vector<QList<qsizetype>> topLevel(const QString& t, std::initializer_list<QLatin1String> words)
{
    std::vector<QList<qsizetype>> at(words.size());
    int depth = 0;
    bool quoted = false;
    // (An ASCII character is put in capitals here, without the Unicode tables.)
    const auto upper = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x80 ? c.toUpper() : u >= u'a' && u <= u'z' ? QChar(char16_t(u - (u'a' - u'A'))) : c;
    };
    std::vector<QChar> first;
    for (const QLatin1String word : words) first.push_back(QChar(word.front()).toUpper());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (depth == 0) {
            const QChar up = upper(c);
            size_t k = 0;
            for (const QLatin1String word : words) {
                if (up == first[k] && QStringView(t).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0)
                    at[k] << i;
                ++k;
            }
        }
    }
    return at;
}

QList<qsizetype> topLevel(const QString& t, QLatin1String word)
{
    return topLevel(t, {word}).front();
}

QStringList splitTopLevel(const QString& t, QLatin1String word)
{
    QStringList parts;
    qsizetype from = 0;
    for (const qsizetype at : topLevel(t, word)) {
        parts << t.mid(from, at - from).trimmed();
        from = at + word.size();
    }
    parts << t.mid(from).trimmed();
    return parts;
}

// A text without the parentheses that enclose it whole.
QString unwrapped(QString t)
{
    for (t = t.trimmed(); t.startsWith(QLatin1Char('(')) && pastClosing(t, 0) == t.size();) t = t.mid(1, t.size() - 2).trimmed();
    return t;
}

bool isColumn(const QString& t)
{
    static const QRegularExpression column(QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    return column.match(t).hasMatch();
}

// Whether `t` reads a column of `alias`.
bool reads(const QString& t, const QString& alias)
{
    const QString dotted = alias + QLatin1Char('.');
    for (qsizetype at = t.indexOf(dotted, 0, Qt::CaseInsensitive); at >= 0; at = t.indexOf(dotted, at + 1, Qt::CaseInsensitive)) {
        const QChar before = at > 0 ? t.at(at - 1) : QChar(QLatin1Char(' '));
        if (!before.isLetterOrNumber() && before != QLatin1Char('_') && before != QLatin1Char('$') && before != QLatin1Char('.'))
            return true;
    }
    return false;
}

struct Item {
    QString expression, name;
};

// A query's own clauses; empty `list` where it is of another shape (DISTINCT,
// TOP, HAVING, ORDER BY, UNION).
struct Query {
    QString list, from, where;
    QStringList groups;
    std::vector<Item> items;
};

Query parse(const QString& text)
{
    Query q;
    const QString t = unwrapped(text);
    if (!t.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive)) return q;
    const QString body = t.mid(7).trimmed();
    for (const char* word : {"DISTINCT ", "DISTINCTROW ", "TOP ", "ALL "})
        if (body.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return q;
    const QList<qsizetype> from = topLevel(body, QLatin1String(" FROM "));
    if (from.size() != 1) return q;
    QString rest = body.mid(from.first() + 6);
    const std::vector<QList<qsizetype>> words =
        topLevel(rest, {QLatin1String(" HAVING "), QLatin1String(" ORDER BY "), QLatin1String(" UNION "),
                        QLatin1String(" GROUP BY "), QLatin1String(" WHERE ")});
    for (size_t k = 0; k < 3; ++k)
        if (!words[k].isEmpty()) return q;
    const QList<qsizetype>& group = words[3];
    if (group.size() > 1) return q;
    if (!group.isEmpty()) {
        q.groups = splitTopLevel(rest.mid(group.first() + 10), QLatin1String(","));
        rest.truncate(group.first());
    }
    // The WHERE before the GROUP BY.
    QList<qsizetype> where;
    for (const qsizetype at : words[4])
        if (at + 7 <= rest.size()) where << at;
    if (where.size() > 1) return q;
    if (!where.isEmpty()) {
        q.where = rest.mid(where.first() + 7);
        rest.truncate(where.first());
    }
    q.from = rest.trimmed();
    static const QRegularExpression name(QStringLiteral("^\\[?([A-Za-z0-9_]+)\\]?$"));
    for (const QString& item : splitTopLevel(body.left(from.first()), QLatin1String(","))) {
        const QList<qsizetype> as = topLevel(item, QLatin1String(" AS "));
        const QRegularExpressionMatch m = as.size() == 1 ? name.match(item.mid(as.first() + 4).trimmed()) : QRegularExpressionMatch();
        if (m.hasMatch())
            q.items.push_back({item.left(as.first()).simplified(), m.captured(1)});
        else if (isColumn(item))
            q.items.push_back({item, item.section(QLatin1Char('.'), -1)});
        else
            q.items.push_back({item.simplified(), QString()});
    }
    q.list = body.left(from.first());
    return q;
}

// A joined table or query: its text (a name or a query in parentheses), the
// name it is read by and the condition it is joined on.
struct Source {
    QString table, alias, condition;
    bool query = false;
};

// The sources of a FROM: the first, then each joined by LEFT JOIN (or INNER
// JOIN where `inner`), in their order.  False where the FROM holds anything
// else (another kind of join, a list of tables).
bool sources(const QString& from, std::vector<Source>& out, bool inner = false)
{
    static const QRegularExpression join(QStringLiteral("^(LEFT|INNER) JOIN "), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("^\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"));
    static const QRegularExpression as(QStringLiteral("^(?:AS\\s+)?\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                       QRegularExpression::CaseInsensitiveOption);
    qsizetype i = 0;
    int depth = 0;   // the parentheses of joins open
    bool first = true;
    while (i < from.size()) {
        const QChar c = from.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(') && !QStringView(from).mid(i + 1).trimmed().startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive)) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            if (--depth < 0) return false;
            ++i;
            continue;
        }
        Source s;
        if (!first) {
            const QRegularExpressionMatch j = join.match(QStringView(from).mid(i, 12));
            if (!j.hasMatch() || (!inner && j.captured(1).compare(QLatin1String("LEFT"), Qt::CaseInsensitive) != 0)) return false;
            i += j.capturedLength();
            while (i < from.size() && from.at(i).isSpace()) ++i;
        }
        // The table or query.
        if (i < from.size() && from.at(i) == QLatin1Char('(')) {
            const qsizetype past = pastClosing(from, i);
            if (past < 0) return false;
            s.table = from.mid(i + 1, past - i - 2);
            s.query = true;
            i = past;
        } else {
            const QRegularExpressionMatch n = name.match(QStringView(from).mid(i, 80));
            if (!n.hasMatch()) return false;
            s.table = n.captured(1);
            i += n.capturedLength();
        }
        while (i < from.size() && from.at(i).isSpace()) ++i;
        const QStringView next = QStringView(from).mid(i, 80);
        const bool on = next.startsWith(QLatin1String("ON "), Qt::CaseInsensitive);
        if (!on && !next.isEmpty() && next.front() != QLatin1Char(')') && !join.match(next).hasMatch()) {
            const QRegularExpressionMatch a = as.match(next);
            if (!a.hasMatch()) return false;
            s.alias = a.captured(1);
            i += a.capturedLength();
            while (i < from.size() && from.at(i).isSpace()) ++i;
        }
        if (s.alias.isEmpty()) {
            if (s.query) return false;
            s.alias = s.table;
        }
        if (!first) {
            if (!QStringView(from).mid(i).startsWith(QLatin1String("ON "), Qt::CaseInsensitive)) return false;
            i += 3;
            // The condition: up to the parenthesis closing the join's own,
            // or the next join.
            const qsizetype start = i;
            int d = 0;
            bool quoted = false;
            for (; i < from.size(); ++i) {
                const QChar k = from.at(i);
                if (k == QLatin1Char('\'')) quoted = !quoted;
                else if (quoted) continue;
                else if (k == QLatin1Char('(')) ++d;
                else if (k == QLatin1Char(')') && --d < 0) break;
                else if (d == 0 && k == QLatin1Char(' ') && i + 1 < from.size()
                         && (from.at(i + 1).toUpper() == QLatin1Char('L') || from.at(i + 1).toUpper() == QLatin1Char('I'))
                         && (QStringView(from).mid(i + 1, 10).compare(QLatin1String("LEFT JOIN "), Qt::CaseInsensitive) == 0
                             || QStringView(from).mid(i + 1, 11).compare(QLatin1String("INNER JOIN "), Qt::CaseInsensitive) == 0))
                    break;
            }
            s.condition = from.mid(start, i - start).trimmed();
        }
        out.push_back(s);
        first = false;
    }
    return depth == 0 && !out.empty();
}

// The columns of `alias` that its condition sets equal to a value of the
// rows it is joined to (the parts of the condition joined by AND).
QStringList bound(const QString& condition, const QString& alias)
{
    QStringList columns;
    for (const QString& term : splitTopLevel(unwrapped(condition), QLatin1String(" AND "))) {
        const QStringList sides = splitTopLevel(unwrapped(term), QLatin1String(" = "));
        if (sides.size() != 2) continue;
        for (int k = 0; k < 2; ++k) {
            const QString side = unwrapped(sides.at(k));
            if (isColumn(side) && side.section(QLatin1Char('.'), 0, 0).compare(alias, Qt::CaseInsensitive) == 0
                && side.contains(QLatin1Char('.')) && !reads(sides.at(1 - k), alias))
                columns << side.section(QLatin1Char('.'), 1);
        }
    }
    return columns;
}

bool uniqueOn(const Source& s, const QStringList& columns, int depth);

// Whether each row of a FROM's first source joins at most one row of each
// of the others (`lookups`: the joins the caller has shown to by the data).
bool joinsOneRowEach(const std::vector<Source>& from, int depth, const QStringList& lookups = {})
{
    for (size_t k = 1; k < from.size(); ++k) {
        const Source& s = from[k];
        if (!s.query && !lookups.isEmpty()) {
            const QString text = QStringLiteral(" LEFT JOIN ") + s.table
                                 + (s.alias.compare(s.table, Qt::CaseInsensitive) == 0 ? QString() : QStringLiteral(" AS ") + s.alias)
                                 + QStringLiteral(" ON ") + s.condition;
            if (lookups.contains(text)) continue;
        }
        if (!uniqueOn(s, bound(s.condition, s.alias), depth + 1)) return false;
    }
    return true;
}

// Whether no two rows of the source have the same values of `columns`.
bool uniqueOn(const Source& s, const QStringList& columns, int depth)
{
    if (depth > 6 || columns.isEmpty()) return false;
    jet::Database& db = aniselect::db();
    if (!s.query) {
        // A table: a unique index on some of the columns (rows with an
        // empty one of them are never joined: nothing equals Null).
        bool table = false;
        for (const QString& name : db.TableNames()) table = table || name.compare(s.table, Qt::CaseInsensitive) == 0;
        if (table) {
            for (const jet::IndexDef& index : db.IndexesOf(s.table)) {
                if (!index.unique || index.fields.isEmpty()) continue;
                if (std::all_of(index.fields.begin(), index.fields.end(),
                                [&](const QString& f) { return columns.contains(f, Qt::CaseInsensitive); }))
                    return true;
            }
            return false;
        }
        // A saved query: its statement.
        try {
            jet::QueryDefPtr saved = db.QueryDefs(s.table);
            if (!saved) return false;
            return uniqueOn({saved->SQL(), s.alias, QString(), true}, columns, depth + 1);
        } catch (const vb::Error&) {
            return false;
        }
    }
    const Query q = parse(s.table);
    if (q.list.isEmpty()) return false;
    const auto item = [&q](const QString& name) -> const Item* {
        for (const Item& i : q.items)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    };
    static const QRegularExpression aggregate(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Count|Sum|Avg|Min|Max|First|Last|StDev|StDevP|Var|VarP)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (q.groups.isEmpty()) {
        // Totals of all its rows: one row.
        if (aggregate.match(q.list).hasMatch()) return true;
        // Rows of its first source, each joined to at most one row of the
        // others: unique where the first source is on the columns it gives.
        std::vector<Source> from;
        if (!sources(q.from, from) || !joinsOneRowEach(from, depth)) return false;
        QStringList own;
        for (const QString& column : columns) {
            const Item* i = item(column);
            if (!i || !isColumn(i->expression)) return false;
            const QString table = i->expression.contains(QLatin1Char('.')) ? i->expression.section(QLatin1Char('.'), 0, 0) : QString();
            if (table.isEmpty() ? from.size() > 1 : table.compare(from.front().alias, Qt::CaseInsensitive) != 0) return false;
            own << i->expression.section(QLatin1Char('.'), -1);
        }
        return uniqueOn(from.front(), own, depth + 1);
    }
    // Groups: unique on columns that give each grouped value (the value, or
    // the first, last, least or greatest of the value whose group it is,
    // plus 0 or not), or that the FROM sets equal to it on every row.
    static const QRegularExpression ofValue(
        QStringLiteral("^(?:First|Last|Min|Max)\\s*\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Source> inner;
    const bool innerOnly = sources(q.from, inner, true);
    return std::all_of(q.groups.begin(), q.groups.end(), [&](const QString& grouped) {
        QString g = unwrapped(grouped).simplified();
        QString plain = g;
        if (plain.endsWith(QLatin1String(" + 0"))) plain = unwrapped(plain.chopped(4));
        if (!isColumn(plain)) return false;
        return std::any_of(columns.begin(), columns.end(), [&](const QString& column) {
            const Item* i = item(column);
            if (!i) return false;
            const QString e = unwrapped(i->expression);
            if (e.compare(g, Qt::CaseInsensitive) == 0) return true;
            if (const QRegularExpressionMatch m = ofValue.match(e); m.hasMatch() && pastClosing(e, e.indexOf(QLatin1Char('('))) == e.size())
                return unwrapped(m.captured(1)).compare(plain, Qt::CaseInsensitive) == 0;
            if (!innerOnly || !isColumn(e) || plain != g) return false;
            for (const Source& s : inner)
                for (const QString& term : splitTopLevel(unwrapped(s.condition), QLatin1String(" AND "))) {
                    const QStringList sides = splitTopLevel(unwrapped(term), QLatin1String(" = "));
                    if (sides.size() == 2
                        && ((unwrapped(sides.at(0)).compare(e, Qt::CaseInsensitive) == 0 && unwrapped(sides.at(1)).compare(g, Qt::CaseInsensitive) == 0)
                            || (unwrapped(sides.at(1)).compare(e, Qt::CaseInsensitive) == 0 && unwrapped(sides.at(0)).compare(g, Qt::CaseInsensitive) == 0)))
                        return true;
                }
            return false;
        });
    });
}

} // namespace onerow

// Whether the individual base query `selectFrom` (its FROM and conditions,
// not yet grouped) gives one row for each animal as it stands: no total in
// its select list, and every join of the animals' table (each animal once:
// a unique index on the number, which is never empty) joins at most one row
// to an animal, each on a unique key of a table, as a query of one row for
// each of the values it is joined on (grouped by them), or as one of the
// look-ups the data set has been shown to hold one row of for each animal
// (`lookupsShown`).  Its grouping by the animal then changes no row, and the
// engine reads it as it stands, in the order of the numbers.
bool oneRowForEachAnimal(const QString& selectFrom, bool lookupsShown)
{
    const qsizetype from = topLevelFrom(selectFrom);
    if (from < 0) return false;
    static const QRegularExpression aggregate(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Count|Sum|Avg|Min|Max|First|Last|StDev|StDevP|Var|VarP)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    // A value a query of its own gives for the animal's row (such as the
    // code's sort key read for her alone) stands for one value.
    QString list = selectFrom.left(from);
    for (qsizetype at = list.indexOf(QLatin1String("(SELECT "), 1, Qt::CaseInsensitive); at > 0;
         at = list.indexOf(QLatin1String("(SELECT "), at + 1, Qt::CaseInsensitive)) {
        const qsizetype past = onerow::pastClosing(list, at);
        if (past < 0) return false;
        list.replace(at, past - at, QStringLiteral("0"));
    }
    if (aggregate.match(list).hasMatch() || select.match(list, 1).hasMatch()) return false;
    const onerow::Query q = onerow::parse(selectFrom);
    if (q.list.isEmpty() || !q.groups.isEmpty()) return false;
    std::vector<onerow::Source> joins;
    if (!onerow::sources(q.from, joins) || joins.front().query
        || joins.front().table.compare(QLatin1String("Livestock"), Qt::CaseInsensitive) != 0
        || joins.front().alias.compare(QLatin1String("Livestock"), Qt::CaseInsensitive) != 0)
        return false;
    if (!onerow::uniqueOn(joins.front(), {QStringLiteral("LSIDNo")}, 0)) return false;
    bool required = false;
    for (const auto& [field, ordinal] : aniselect::db().FieldsOf(QStringLiteral("Livestock")))
        if (field.name.compare(QLatin1String("LSIDNo"), Qt::CaseInsensitive) == 0) required = field.required;
    if (!required) return false;
    QStringList shown;
    if (lookupsShown)
        for (QString lookup : aniselect::LookupsOfSeveralRows()) shown << lookup.chopped(1);
    return onerow::joinsOneRowEach(joins, 0, shown);
}

// A base query of one row for each animal reads its usage table (the
// animals' formulas, grouped by the animal, every animal kept) first, joined
// to its animal: the engine then reads the table's rows as they are worked
// out, in place of writing the table whole and looking each animal up in it.
// Every animal has a row there, so the inner join leaves out none.  (The
// engine is not asked to follow the table's own order through the animals'
// rows: it would then work the table out animal by animal between the
// look-ups of the outer query, fewer instructions but a longer run, the two
// sets of pages and look-ups taking turns in the processor's caches.)
QString withTheUsageTableFirst(const QString& selectFrom)
{
    const qsizetype from = topLevelFrom(selectFrom);
    if (from < 0) return selectFrom;
    static const QLatin1String head(" LEFT JOIN (SELECT Livestock.LSIDNo AS XLSID");
    const qsizetype at = selectFrom.indexOf(head, from);
    if (at < 0) return selectFrom;
    const qsizetype open = at + 11;
    const qsizetype past = onerow::pastClosing(selectFrom, open);
    if (past < 0) return selectFrom;
    static const QRegularExpression joinedOn(QStringLiteral("\\G AS (UA[0-9]+) ON \\1\\.XLSID = Livestock\\.LSIDNo\\)"));
    const QRegularExpressionMatch on = joinedOn.match(selectFrom, past);
    if (!on.hasMatch()) return selectFrom;
    const QString table = selectFrom.mid(open, past - open);
    const onerow::Query q = onerow::parse(table);
    std::vector<onerow::Source> joins;
    if (q.list.isEmpty() || !q.where.isEmpty() || q.groups.size() != 1
        || q.groups.front().simplified().compare(QLatin1String("Livestock.LSIDNo"), Qt::CaseInsensitive) != 0
        || !onerow::sources(q.from, joins) || joins.front().query
        || joins.front().table.compare(QLatin1String("Livestock"), Qt::CaseInsensitive) != 0
        || joins.front().alias.compare(QLatin1String("Livestock"), Qt::CaseInsensitive) != 0)
        return selectFrom;
    // The animals' table, the first of the base query's FROM.
    qsizetype first = from + 6;
    while (first < selectFrom.size() && (selectFrom.at(first) == QLatin1Char('(') || selectFrom.at(first).isSpace())) ++first;
    static const QRegularExpression animals(QStringLiteral("\\GLivestock(?=[) ])"));
    if (first >= at || !animals.match(selectFrom, first).hasMatch()) return selectFrom;
    const QString alias = on.captured(1);
    QString t = selectFrom;
    t.remove(at, on.capturedEnd() - at);
    t.replace(first, 9, table + QStringLiteral(" AS ") + alias + QStringLiteral(" INNER JOIN Livestock ON Livestock.LSIDNo = ")
                            + alias + QStringLiteral(".XLSID)"));
    return t;
}

} // namespace

QString aniselect::UsageTableJoinedAfterTheAnimals(const QString& base)
{
    const qsizetype from = topLevelFrom(base);
    if (from < 0) return base;
    // The table's own parenthesis, the last of those the FROM opens.
    qsizetype open = -1, i = from + 6;
    for (; i < base.size() && (base.at(i) == QLatin1Char('(') || base.at(i).isSpace()); ++i)
        if (base.at(i) == QLatin1Char('(')) open = i;
    if (open < 0 || !QStringView(base).mid(i).startsWith(QLatin1String("SELECT Livestock.LSIDNo AS XLSID"))) return base;
    const qsizetype past = onerow::pastClosing(base, open);
    if (past < 0) return base;
    static const QRegularExpression joined(
        QStringLiteral("\\G AS (UA[0-9]+) INNER JOIN Livestock ON Livestock\\.LSIDNo = \\1\\.XLSID\\)"));
    const QRegularExpressionMatch on = joined.match(base, past);
    static const QRegularExpression end(QStringLiteral(" ORDER BY +Livestock\\.LSIDNo\\s*$"));
    if (!on.hasMatch() || !end.match(base, on.capturedEnd()).hasMatch()) return base;
    const QString alias = on.captured(1);
    return base.left(open) + QStringLiteral("Livestock LEFT JOIN ") + base.mid(open, past - open) + QStringLiteral(" AS ") + alias
           + QStringLiteral(" ON ") + alias + QStringLiteral(".XLSID = Livestock.LSIDNo)") + base.mid(on.capturedEnd());
}

clsAniSelectSQL::clsAniSelectSQL() = default;
clsAniSelectSQL::~clsAniSelectSQL() = default;

QString clsAniSelectSQL::TempName(const QString& stem) { return stem + aniselect::state().g_strPCID; }

QString clsAniSelectSQL::ForSave(const QString& text) const
{
    return ADOQuery ? dao().SetSQLForADOQuery(text) : text;
}

QString clsAniSelectSQL::sql()
{
    ApplyStatusReturns();
    return CreateAniLSIDQuery();
}

void clsAniSelectSQL::ApplyStatusReturns()
{
    clsAniSelectReturns& r = *Returns;
    const std::int32_t status = Selection->Status;
    if (status == ASL_RETAINED) r.RetentionStatus = true;
    else if (status == ASL_QUARANTINED) r.QuaranteenStatus = true;
    else if (status == ASL_REQUIRES_TREAT) r.TreatmentRequired = true;
    else if (status >= ASL_NO_PASSPORT && status <= ASL_ON_SUCKLER) r.BSPSStatus = true;
    else if (status == ASL_IN_CALF) r.InCalf = true;
    else if (status == ASL_IN_MILK || status == ASL_DRY) r.MilkStatus = true;
    else if (status == ASL_WEANED) r.LastWeaned = true;
    else if (status >= ASL_CALVED && status <= ASL_ABORTED) r.FertilityStatus = true;
    else if (status == ASL_MILKING_SUSPENDED) r.MilkingSuspended = true;
}

clsAniSelectSQL::Form clsAniSelectSQL::ChooseForm() const
{
    const clsAniSelectSelections& s = *Selection;
    Form form = Form::Individual;
    if (!s.LSIDNoList.isEmpty()) {
        const std::int32_t first = s.LSIDNoList.split(QLatin1Char(',')).first().toInt();
        const QString type = pf().GetLSField(first, QStringLiteral("LSIDType")).ToString();
        if (pf().IsAniTypeDiary(type)) form = Form::GroupRecorded;
    } else if (!s.LSIDType.trimmed().isEmpty()) {
        bool individual = false;
        bool grouped = false;
        for (const QString& code : s.LSIDType.trimmed().split(QLatin1Char(','))) {
            if (IndividualStyle && code != QLatin1String("S") && code != QLatin1String("B") && code.size() != 2)
                vb::Raise(94993, QStringLiteral("CreateAniLSIDQuery"),
                          QStringLiteral("Partial LSIDType Supplied - Cannot Handle!"));
            if (CallForDiarySide || pf().IsAniTypeDiary(code)) grouped = true;
            else individual = true;
        }
        if (individual && grouped)
            vb::Raise(94994, QStringLiteral("CreateAniLSIDQuery"),
                      QStringLiteral("Request for Mixed Individual & Diary Type Records - Cannot Handle!"));
        if (grouped) form = Form::GroupRecorded;
    }
    if (Sheep_Mix_Selection) form = Form::SheepMix;
    return form;
}

QString clsAniSelectSQL::CreateAniLSIDQuery()
{
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;

    // What callers hand in reaches SQL only when it is safe: checked before
    // anything is saved.
    checkNumberList(s.LSIDNoList);
    checkNumberList(s.LSIDNoMustReturnList);
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!plainName.match(SubQueryName).hasMatch())
        vb::Raise(5, kSource, QStringLiteral("Invalid Sub Query Name"));

    if (r.PrevCalved || r.LastDry || r.PrevDry || r.LastFertilityDate || r.LastServe || r.LastHeat || r.LastPD ||
        r.LastPDResult || r.LastSCCRec)
        CreateHelperQueries();

    const Form form = ChooseForm();
    if (form != Form::GroupRecorded && SubQueryName.isEmpty())
        vb::Raise(5, kSource, QStringLiteral("Invalid Sub Query Name"));

    QString selectFrom;
    QString conditions;
    if (form == Form::Individual) IndividualSelectSQL(selectFrom, conditions);
    else if (form == Form::SheepMix) DiarySelectSQL(selectFrom, conditions);

    const bool useCriteria = s.LSIDNoList.isEmpty() || s.UseSelection_And_ID_List;
    if (useCriteria) conditions += BaseConditions();

    const QString& must = s.LSIDNoMustReturnList;
    QString where;
    if (!conditions.trimmed().isEmpty()) {
        conditions.chop(4);
        if (form != Form::GroupRecorded) {
            if (!must.isEmpty()) where += QStringLiteral("( ");
            where += conditions;
            if (!must.isEmpty())
                where += QStringLiteral(") OR (") + QStringLiteral("Livestock.LSIDNo IN (") + must +
                         QStringLiteral(") ") + QStringLiteral(") ");
        }
    }

    dao().DBDeleteTempQuery(SubQueryName);
    // The candidate animals of the individual form, made afresh (the last
    // build's table of this saved query goes in any case).
    m_candidates.clear();
    const QString candidates = TempName(QStringLiteral("TEMP_ANI_SELECT_ANIMALS_") + SubQueryName + QLatin1Char('_'));
    if (form != Form::GroupRecorded) dao().DBDeleteTempTable(candidates);
    // No candidates' table outlives a build that stops on an error: it is
    // kept once the base query reading it is saved.
    struct DropUnlessSaved {
        QString& table;
        bool saved = false;
        ~DropUnlessSaved()
        {
            if (saved || table.isEmpty()) return;
            try {
                dao().DBDeleteTempTable(table);
            } catch (...) {
                // The close-down clears it with this computer's other tables.
            }
            table.clear();
        }
    } dropUnlessSaved{m_candidates};
    // The tests every selection makes (the kinds of animal, the stock type,
    // reference animals left out) leave in nearly every animal of a herd.
    static const QRegularExpression always(QStringLiteral(
        "\\(Left\\(Livestock\\.LSIDType,1\\) LIKE '\\[!FM\\]'\\)|Livestock\\.LSDeleteInd <> 'R'|"
        "\\(Livestock\\.LSIDType (?:LIKE|=) '[^']*'\\)|\\(Livestock\\.LSIDType IN \\([^()]*\\)\\)|\\bAND\\b|\\s"));
    if (form == Form::Individual && !QString(where).remove(always).isEmpty()) {
        m_candidates = IndividualCandidates(where);
        if (!m_candidates.isEmpty()) {
            selectFrom = RestrictedToCandidates(selectFrom, m_candidates);
            // The helper queries the per-animal tables read are written in
            // their place, for the candidates only.
            // The last calvings test the candidates on the calving rows
            // themselves, so that only the candidates' calvings are grouped
            // and look their animal up.
            const QString lastCalved = aniselect::LastCalvedSQL(s.LSIDType, m_candidates);
            const QString lastCalvedQ = TempName(QStringLiteral("TEMP_LAST_CALVED_Q"));
            const QString sccQ = TempName(QStringLiteral("TEMP_LAST_SCCREC_Q"));
            if (selectFrom.contains(QLatin1Char(' ') + sccQ + QStringLiteral(" AS TQ")))
                selectFrom.replace(QLatin1Char(' ') + sccQ + QStringLiteral(" AS TQ"),
                                   QStringLiteral(" (") + aniselect::LastSCCRecSQL(QLatin1Char('(') + lastCalved + QLatin1Char(')')) +
                                       QStringLiteral(") AS TQ"));
            selectFrom.replace(QLatin1Char(' ') + lastCalvedQ + QStringLiteral(" AS TQ"),
                               QStringLiteral(" (") + lastCalved + QStringLiteral(") AS TQ"));
            // The base query itself starts from the candidates: no other
            // animal is joined to the per-animal tables and look-ups.
            where = QStringLiteral("Livestock.LSIDNo + 0 IN (SELECT CandLSID FROM ") + m_candidates + QStringLiteral(") AND (") +
                    where + QStringLiteral(")");
        }
    }
    selectFrom.remove(QStringLiteral("{usage candidates}"));
    if (!where.isEmpty()) selectFrom += QStringLiteral(" WHERE ") + where;

    if (form == Form::GroupRecorded) {
        const QString where = s.LSIDNoList.isEmpty()
                                  ? conditions
                                  : QStringLiteral("   (Livestock.LSIDNo IN (") + s.LSIDNoList + QStringLiteral("))");
        m_sql = ForSave(GroupRecordedSQL(where));
        return m_sql;
    }

    if (form == Form::Individual) {
        selectFrom = withoutUnreadLookups(selectFrom);
        selectFrom = withOnlyReadSortColumns(selectFrom);
        bool lookupsShown = false;
        if (!DiaryStyle) selectFrom = withOwnRowCodeSortKey(withoutFirstWhereOneRowEach(selectFrom, m_candidates, &lookupsShown));
        // One row for each animal: the animal's own fields follow from its
        // number (the key), and its breed and colour are joined on their
        // whole keys (code and species), so at most one of each joins; the
        // engine groups the animals as it reads them in number order, with
        // no sort.  Where every join is shown to give one row, the rows are
        // put in that order alone: the engine then reads the saved query
        // into a statement reading it as part of that statement, rather than
        // handing each of its rows on whole.
        const bool oneRowEach = lookupsShown && oneRowForEachAnimal(selectFrom, true);
        if (oneRowEach) selectFrom = withTheUsageTableFirst(selectFrom);
        selectFrom += (oneRowEach ? QStringLiteral(" ORDER BY ") : QStringLiteral(" GROUP BY ")) + QStringLiteral("   Livestock.LSIDNo");
    }
    aniselect::db().CreateQueryDef(SubQueryName, ForSave(selectFrom));
    dropUnlessSaved.saved = true;

    QString out = QStringLiteral("    SELECT * ") + QStringLiteral("FROM ") + SubQueryName + QStringLiteral(" ") +
                  QStringLiteral("WHERE ");
    if (!must.isEmpty()) out += QStringLiteral("( ");
    if (useCriteria) AddOuterConditions(out);

    if (out.endsWith(QStringLiteral("AND "))) {
        out.chop(4);
        if (!must.isEmpty())
            out += QStringLiteral(") OR (") + QStringLiteral("XLSIDNo IN (") + must + QStringLiteral(") ") +
                   QStringLiteral(") ");
    }
    // A must-return list and no outer condition: the listed animals alone.
    if (const QString trimmed = out.trimmed(); trimmed.endsWith(QStringLiteral("WHERE ("))) {
        out = trimmed.chopped(1);
        if (!must.isEmpty()) out += QStringLiteral("XLSIDNo IN (") + must + QStringLiteral(") ");
    }
    if (out.endsWith(QStringLiteral("WHERE "))) out.chop(6);

    m_sql = ForSave(out);
    return m_sql;
}

QString clsAniSelectSQL::IndividualCandidates(const QString& where)
{
    const QString table = TempName(QStringLiteral("TEMP_ANI_SELECT_ANIMALS_") + SubQueryName + QLatin1Char('_'));
    // The joins the criteria read, as the plain selection of the same
    // criteria makes them (without the criteria that are tested on the
    // per-animal figures, which are no part of `where`).
    clsAniSelectSQL plain;
    plain.Selection = std::make_shared<clsAniSelectSelections>(*Selection);
    plain.Selection->WeightRange(QString());
    plain.Selection->LactRange(QString());
    plain.Selection->FirstCalvedFrom.clear();
    plain.Selection->FirstCalvedBy.clear();
    plain.Selection->DateGroupAt.clear();
    plain.IndividualStyle = IndividualStyle;
    plain.DiaryStyle = true;
    QString plainFrom, plainConditions;
    plain.IndividualSelectSQL(plainFrom, plainConditions);
    const qsizetype from = plainFrom.indexOf(QStringLiteral(" FROM ("));
    if (from < 0) return {};
    // Of its joins, those `where` reads (and those they read): each join
    // closes one of the parentheses opened after FROM.
    const qsizetype start = plainFrom.indexOf(QStringLiteral("Livestock"), from);
    QStringList joins;
    int depth = 0;
    bool quoted = false;
    qsizetype segment = start + 9;
    for (qsizetype i = segment; i < plainFrom.size(); ++i) {
        const QChar c = plainFrom.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')') && --depth < 0) {
            const QString join = plainFrom.mid(segment, i + 1 - segment);
            if (join.trimmed() != QLatin1String(")")) joins << join;
            segment = i + 1;
            depth = 0;
        }
    }
    static const QRegularExpression joined(QStringLiteral("^ LEFT JOIN (?:\\(.*\\)|[A-Za-z0-9_]+)(?: AS ([A-Za-z0-9_]+))? ON"));
    static const QRegularExpression named(QStringLiteral("^ LEFT JOIN ([A-Za-z0-9_]+) ON"));
    QString wanted = where;
    wanted.replace(QStringLiteral("SLGDesc"), QStringLiteral("StockLocGroup.SLGDesc"));
    wanted.replace(QStringLiteral("BrdDesc"), QStringLiteral("Breed.BrdDesc"));
    QStringList kept(joins.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (qsizetype k = joins.size() - 1; k >= 0; --k) {
            const QString& join = joins.at(k);
            QRegularExpressionMatch m = joined.match(join);
            QString alias = m.hasMatch() ? m.captured(1) : QString();
            if (alias.isEmpty()) alias = named.match(join).captured(1);
            if (alias.isEmpty() || !kept.at(k).isEmpty()) continue;
            if (QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_$.])") + alias + QStringLiteral("\\.")).match(wanted).hasMatch()) {
                kept[k] = join;
                wanted += join;   // what the join itself reads
            }
        }
    }
    kept.removeAll(QString());
    const QString candidateFrom = QStringLiteral(" FROM ") + QString(int(kept.size()), QLatin1Char('(')) +
                                  QStringLiteral("Livestock") + kept.join(QString());
    jet::Database& db = aniselect::db();
    db.Execute(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (CandLSID LONG PRIMARY KEY)"), jet::dbFailOnError);
    try {
        db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (CandLSID) SELECT Livestock.LSIDNo") +
                       candidateFrom + QStringLiteral(" WHERE ") + where + QStringLiteral(" GROUP BY Livestock.LSIDNo"),
                   jet::dbFailOnError);
        // Where nearly every animal is a candidate, the per-animal tables
        // are worked out for the herd as they stand.
        auto count = [&db](const QString& sql) {
            jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
            const long n = rs->EOF_() ? 0 : vb::CLng((*rs)(QStringLiteral("N")));
            rs->Close();
            return n;
        };
        const long candidates = count(QStringLiteral("SELECT Count(*) AS N FROM ") + table);
        const long animals = count(QStringLiteral("SELECT Count(*) AS N FROM Livestock"));
        if (candidates * 5 > animals * 4) {
            dao().DBDeleteTempTable(table);
            return {};
        }
    } catch (...) {
        dao().DBDeleteTempTable(table);
        throw;
    }
    return table;
}

QString clsAniSelectSQL::RestrictedToCandidates(QString t, const QString& table)
{
    const QString in = QStringLiteral(" IN (SELECT CandLSID FROM ") + table + QStringLiteral(")");
    // Each per-animal table reads only the candidates' rows: those grouped
    // on the animal's usage rows ... (which read their rows through the
    // item index: the test on the animal, on its number plus 0, is made on
    // each row read rather than leading the engine to read every usage row
    // of every candidate through the animal index) ...
    // The last-events pass reads rows of items and of a usage type (which
    // no one index serves): it goes through the candidates in number order,
    // each candidate's latest calving looked up once and her rows read
    // through the animal index, so that its groups come in order without a
    // sort (a candidate's rows are the rows of her number, her latest
    // calving the same on each), instead of reading every usage row.
    static const QRegularExpression eventRows(QStringLiteral(
        "\\(SELECT First\\(LEU\\.UseLSID\\) AS XLSID(.*) FROM (\\(Usage AS LEU LEFT JOIN Deadstock AS LEDS ON LEU\\.UseDSID = "
        "LEDS\\.DSIDNo\\)|Usage AS LEU) LEFT JOIN ([A-Za-z0-9_]+) AS TQ ON LEU\\.UseLSID = TQ\\.XLSID WHERE (.*) GROUP BY LEU\\.UseLSID "
        "\\+ 0\\) AS LED\\)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch pass = eventRows.match(t);
    if (pass.hasMatch() && !pass.captured(1).contains(QStringLiteral(" FROM ")) && !pass.captured(4).contains(QStringLiteral(" FROM ")))
        t.replace(pass.capturedStart(), pass.capturedLength(),
                  QStringLiteral("(SELECT LEA.LSIDNo AS XLSID") + pass.captured(1) + QStringLiteral(" FROM (Livestock AS LEA LEFT JOIN ")
                      + pass.captured(3) + QStringLiteral(" AS TQ ON LEA.LSIDNo = TQ.XLSID) INNER JOIN ") + pass.captured(2)
                      + QStringLiteral(" ON LEU.UseLSID = LEA.LSIDNo WHERE ") + pass.captured(4) + QStringLiteral(" AND LEA.LSIDNo")
                      + in + QStringLiteral(" GROUP BY LEA.LSIDNo) AS LED)"));
    // The same where the pass carries other formulas too, its latest
    // calving looked up before the item.
    static const QRegularExpression carrying(QStringLiteral(
        "\\(SELECT First\\(LEU\\.UseLSID\\) AS XLSID(.*) FROM (\\(?)\\(Usage AS LEU LEFT JOIN ([A-Za-z0-9_]+) AS TQ ON LEU\\.UseLSID = "
        "TQ\\.XLSID\\)( LEFT JOIN Deadstock AS LEDS ON LEU\\.UseDSID = LEDS\\.DSIDNo(?:\\) LEFT JOIN Deadstock AS ImplantSire ON "
        "LEU\\.UseDSLoc = ImplantSire\\.DSIDNo)?) WHERE (.*) GROUP BY LEU\\.UseLSID \\+ 0\\) AS LED\\)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch carried = carrying.match(t);
    if (carried.hasMatch() && !carried.captured(1).contains(QStringLiteral(" FROM "))
        && !carried.captured(5).contains(QStringLiteral(" FROM ")))
        t.replace(carried.capturedStart(), carried.capturedLength(),
                  QStringLiteral("(SELECT LEA.LSIDNo AS XLSID") + carried.captured(1) + QStringLiteral(" FROM ") + carried.captured(2)
                      + QStringLiteral("((Livestock AS LEA LEFT JOIN ") + carried.captured(3)
                      + QStringLiteral(" AS TQ ON LEA.LSIDNo = TQ.XLSID) INNER JOIN Usage AS LEU ON LEU.UseLSID = LEA.LSIDNo)")
                      + carried.captured(4) + QStringLiteral(" WHERE ") + carried.captured(5) + QStringLiteral(" AND LEA.LSIDNo") + in
                      + QStringLiteral(" GROUP BY LEA.LSIDNo) AS LED)"));
    static const QRegularExpression byUsage(QStringLiteral(" GROUP BY ((?:[A-Za-z0-9_]+\\.)?UseLSID) \\+ 0"));
    t.replace(byUsage, QStringLiteral(" AND \\1 + 0") + in + QStringLiteral(" GROUP BY \\1 + 0"));
    // ... and the others, each by its own animal number.
    const std::pair<const char*, const char*> others[] = {
        {" GROUP BY TQ.XLSID)", " AND TQ.XLSID"},
        {" GROUP BY Movements.MoveLSID)", " AND Movements.MoveLSID"},
        {"#) GROUP BY GroupMove.GPMLSID)", "#) AND GroupMove.GPMLSID"},
        {" FROM MilkAn GROUP BY MALSID)", " FROM MilkAn WHERE MALSID"},
        {" FROM LSAddInfo GROUP BY LSALSID)", " FROM LSAddInfo WHERE LSALSID"},
        {" GROUP BY FO.LSSireID)", " WHERE FO.LSSireID"},
        {" GROUP BY FO.LSGenDamID)", " WHERE FO.LSGenDamID"},
        {" FROM Usage GROUP BY UseLSID)", " FROM Usage WHERE UseLSID"},
    };
    t.replace(QStringLiteral("{usage candidates}"), QStringLiteral(" AND UsageUsage.UseLSID + 0") + in);
    // The latest recording date is looked up for the candidates only.
    t.replace(QStringLiteral(" FROM Livestock AS LBA) AS LB ON "),
              QStringLiteral(" FROM Livestock AS LBA WHERE LBA.LSIDNo") + in + QStringLiteral(") AS LB ON "));
    for (const auto& [end, test] : others) {
        const QString e = QString::fromLatin1(end);
        const qsizetype group = e.indexOf(QStringLiteral(" GROUP BY"));
        t.replace(e, QString::fromLatin1(test) + in + e.mid(group));
    }
    // The look-ups of every animal (the ear-tag sort and the saved
    // management-code sort) are worked out for the candidates only: joined
    // to their table, so that the engine still makes its own index on the
    // result for the animals' look-ups.
    t.replace(QStringLiteral(" FROM Livestock ) AS LSET ON "),
              QStringLiteral(" FROM Livestock INNER JOIN ") + table +
                  QStringLiteral(" AS LSETCand ON LSETCand.CandLSID = Livestock.LSIDNo ) AS LSET ON "));
    t.replace(QStringLiteral(" LEFT JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)"),
              QStringLiteral(" LEFT JOIN (SELECT MgtCodeSort.* FROM ") + table +
                  QStringLiteral(" AS MgtCodeSortCand INNER JOIN MgtCodeSort ON MgtCodeSort.LSIDNo = MgtCodeSortCand.CandLSID) "
                                 "AS MgtCodeSort ON MgtCodeSort.LSIDNo = Livestock.LSIDNo)"));
    // The usage tables that start from the animals.
    // (One that holds only the animals with rows keeps its test after
    // the candidates'.)
    static const QRegularExpression usageTable(
        QStringLiteral("(?: WHERE (NOT \\((?:isnull\\([A-Za-z]+\\.[A-Za-z]+\\)(?: AND )?)+\\)))? GROUP BY Livestock\\.LSIDNo\\) AS (UA[0-9]+) "));
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = usageTable.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += t.mid(at, m.capturedStart() - at) + QStringLiteral(" WHERE Livestock.LSIDNo") + in
               + (m.captured(1).isEmpty() ? QString() : QStringLiteral(" AND ") + m.captured(1))
               + QStringLiteral(" GROUP BY Livestock.LSIDNo) AS ") + m.captured(2) + QLatin1Char(' ');
        at = m.capturedEnd();
    }
    return out + t.mid(at);
}

QString clsAniSelectSQL::BaseConditions() const
{
    const clsAniSelectSelections& s = *Selection;
    QString c = QStringLiteral("(Left(Livestock.LSIDType,1) LIKE '[!FM]') AND ");

    if (!s.LSIDType.isEmpty()) {
        if (s.LSIDType.contains(QLatin1Char(','))) {
            QStringList codes;
            for (const QString& code : s.LSIDType.split(QLatin1Char(',')))
                codes << QStringLiteral("'") + SqlEscape(code) + QStringLiteral("'");
            c += QStringLiteral("(Livestock.LSIDType IN (") + codes.join(QLatin1Char(',')) + QStringLiteral(")) AND ");
        } else if (s.LSIDType.size() == 1) {
            c += QStringLiteral("(Livestock.LSIDType LIKE '") + SqlEscape(s.LSIDType) + QStringLiteral("*') AND ");
        } else {
            c += QStringLiteral("(Livestock.LSIDType = '") + SqlEscape(s.LSIDType) + QStringLiteral("') AND ");
        }
    }

    if (!s.EarTag.isEmpty()) {
        const QString tag = SqlEscape(s.EarTag);
        if (s.MatchManagementCodeOnly) c += QStringLiteral("(");
        else if (s.ExactEarTagMatch) c += QStringLiteral("((Livestock.LSEarTag = '") + tag + QStringLiteral("') OR ");
        // The tag's * and ? stay wildcards; a bracket typed in it stands
        // for itself, so that no tag typed is an invalid pattern.
        else c += QStringLiteral("((Livestock.LSEarTag LIKE '*") + dao().ConvertStrforSQLExactNew(s.EarTag, true) +
                  QStringLiteral("*') OR ");
        c += s.ExactMCodeMatch ? QStringLiteral("(Livestock.LSMgtCode = '") : QStringLiteral("(Livestock.LSMgtCode LIKE '*");
        c += dao().ConvertStrforSQLExactNew(s.EarTag);
        c += s.ExactMCodeMatch ? QStringLiteral("')) AND ") : QStringLiteral("*')) AND ");
    }

    if (!s.DateTimeOfArrival().isEmpty())
        c += QStringLiteral("(CDate(Format(MoveOn.MoveDate,'mm/dd/yyyy hh:nn')) = CDate('") +
             usDate(s.DateTimeOfArrival()) + QStringLiteral("')) AND ");
    if (!s.DateOnFarmFrom.isEmpty()) {
        if (!s.DateOnFarmTo().isEmpty())
            c += QStringLiteral("(MoveOn.MoveDate BETWEEN #") + usDate(s.DateOnFarmFrom) + QStringLiteral("# AND #") +
                 usDate(s.DateOnFarmTo()) + QStringLiteral("#) AND ");
        else c += QStringLiteral("(MoveOn.MoveDate >= #") + usDate(s.DateOnFarmFrom) + QStringLiteral("#) AND ");
    }
    if (!s.DateOffFarmFrom.isEmpty()) {
        if (!s.DateOffFarmTo().isEmpty())
            c += QStringLiteral("(MoveOff.MoveDate BETWEEN #") + usDate(s.DateOffFarmFrom) + QStringLiteral("# AND #") +
                 usDate(s.DateOffFarmTo()) + QStringLiteral("#) AND ");
        else c += QStringLiteral("(MoveOff.MoveDate >= #") + usDate(s.DateOffFarmFrom) + QStringLiteral("#) AND ");
    }

    if (s.Group != 0) c += QStringLiteral("(Livestock.LSGroup = ") + QString::number(s.Group) + QStringLiteral(") AND ");
    if (!s.PartGroupName.isEmpty())
        c += QStringLiteral("   SLGDesc LIKE '") + SqlEscape(s.PartGroupName) + QStringLiteral("' AND ");
    if (!s.BreedCode.trimmed().isEmpty()) {
        const bool pattern = s.BreedCode.contains(QLatin1Char('*')) || s.BreedCode.contains(QLatin1Char('?'));
        c += (pattern ? QStringLiteral("(Livestock.LSBreed LIKE '") : QStringLiteral("(Livestock.LSBreed = '")) +
             SqlEscape(s.BreedCode) + QStringLiteral("') AND ");
    }
    if (!s.PartBreedDesc.isEmpty())
        c += QStringLiteral("   BrdDesc LIKE '") + SqlEscape(s.PartBreedDesc) + QStringLiteral("' AND ");
    if (!s.Sex.trimmed().isEmpty())
        c += QStringLiteral("(Livestock.LSSex like '") + SqlEscape(s.Sex) + QStringLiteral("') AND ");
    if (!s.RealSex.trimmed().isEmpty())
        c += QStringLiteral("(Sex.SexReal Like '") + SqlEscape(s.RealSex) + QStringLiteral("') AND ");
    if (!s.OfficialSex.trimmed().isEmpty())
        c += QStringLiteral("(Sex.SexOff = '") + SqlEscape(s.OfficialSex) + QStringLiteral("') AND ");
    if (!s.ExcludeSex.trimmed().isEmpty()) {
        for (const QString& code : s.ExcludeSex.trimmed().split(QLatin1Char(',')))
            c += QStringLiteral(" Not (Livestock.LSSex like '") + SqlEscape(code) + QStringLiteral("') AND ");
    }
    if (!s.DOBFrom.trimmed().isEmpty())
        c += QStringLiteral("(Livestock.LSDOB >= #") + usDate(s.DOBFrom) + QStringLiteral("#) AND ");
    if (!s.DOBTo.trimmed().isEmpty())
        c += QStringLiteral("(Livestock.LSDOB <= #") + usDate(s.DOBTo) + QStringLiteral("#) AND ");
    if (!s.PartComment.trimmed().isEmpty())
        c += QStringLiteral("(Livestock.LSComment LIKE '*") + dao().ConvertStrforSQLExactNew(s.PartComment) +
             QStringLiteral("*') AND ");
    if (s.Status == ASL_UNKNOWN) c += QStringLiteral("(Livestock.LSDeleteInd = 'N') AND ");
    if (s.Unknown_Select) c += QStringLiteral("(Livestock.LSDeleteInd = 'N') AND ");
    if (s.Exclude_Unknowns) c += QStringLiteral("(Livestock.LSDeleteInd <> 'N') AND ");
    if (s.HasEID) c += QStringLiteral("(Trim$(Livestock.LSEID) <> '') AND ");
    return c;
}

void clsAniSelectSQL::AddOuterConditions(QString& q) const
{
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;
    const QString AND = QStringLiteral(" AND ");
    // A range that restricts nothing ("any" in any case) adds nothing, not
    // even the joining AND, so that the text stays whole; nor does one of no
    // known form, whose box the range routine has shown.
    auto range = [&](const QString& text, const QString& column) {
        const ulvshared::RangeKind kind = ulvshared::ClassifyRange(text).kind;
        if (kind == ulvshared::RangeKind::Empty || kind == ulvshared::RangeKind::Any) return;
        if (!dao().AddRangeToQueryNew(false, text, &q, column)) return;
        q += AND;
    };
    auto like = [&](const QString& column, const QString& value) {
        q += QStringLiteral("(") + column + QStringLiteral(" LIKE '*") + SqlEscape(vb::LikeLiteral(value)) + QStringLiteral("*') ") + AND;
    };

    if (s.PurchInvNAID > 0) q += QStringLiteral("(PurchNAID = ") + QString::number(s.PurchInvNAID) + QStringLiteral(") AND ");
    if (s.SourceID > 0) q += QStringLiteral("(SourceNAID = ") + QString::number(s.SourceID) + QStringLiteral(") AND ");
    if (s.DestinationID > 0)
        q += QStringLiteral("(DestNAID = ") + QString::number(s.DestinationID) + QStringLiteral(") AND ");
    if (!s.WeightRange().isEmpty()) range(s.WeightRange(), QStringLiteral("LWeight"));
    if (!s.AgeRange().isEmpty())
        range(s.AgeRange(), aniselect::state().g_blnDaysView ? QStringLiteral("AgeInDays") : QStringLiteral("AgeInMonths"));
    if (s.DUZRelevantCows) {
        q += QStringLiteral("(");
        if (r.LactNo) {
            dao().AddRangeToQueryNew(false, QStringLiteral(">0"), &q, QStringLiteral("LactNo"), true, true);
            q += QStringLiteral(" OR ");
        }
        dao().AddRangeToQueryNew(false, QStringLiteral(">=24"), &q, QStringLiteral("AgeInMonths"), true, true);
        q += QStringLiteral(")") + AND;
    }

    switch (s.Status) {
    case ASL_RETAINED: q += QStringLiteral("(BSPSRetained <> '' ") + QStringLiteral(") AND "); break;
    case ASL_QUARANTINED:
        q += QStringLiteral("((MeatQuarantine <> '' OR ") + QStringLiteral("MilkQuarantine <> '') ") +
             QStringLiteral(") AND ");
        break;
    case ASL_REQUIRES_TREAT: q += QStringLiteral("(TreatmentNeeded > 0 ") + QStringLiteral(") AND "); break;
    case ASL_NO_PASSPORT: q += QStringLiteral("(BSPSStatus = ''") + QStringLiteral(") AND "); break;
    case ASL_ON_PASSPORT: q += QStringLiteral("(BSPSStatus = 'P'") + QStringLiteral(") AND "); break;
    case ASL_ON_FIRST: q += QStringLiteral("(BSPSStatus = '1'") + QStringLiteral(") AND "); break;
    case ASL_ON_SECOND: q += QStringLiteral("(BSPSStatus = '2'") + QStringLiteral(") AND "); break;
    case ASL_ON_BULL: q += QStringLiteral("(BSPSStatus = 'B'") + QStringLiteral(") AND "); break;
    case ASL_ON_SUCKLER: q += QStringLiteral("(BSPSStatus = 'S'") + QStringLiteral(") AND "); break;
    case ASL_IN_CALF: q += QStringLiteral("InCalf ") + AND; break;
    case ASL_IN_MILK: q += QStringLiteral("(MilkStatus = 'M' ") + QStringLiteral(") AND "); break;
    case ASL_DRY: q += QStringLiteral("(MilkStatus = 'D' ") + QStringLiteral(") AND "); break;
    case ASL_WEANED: q += QStringLiteral("(LastWeanedDate <> '' ") + QStringLiteral(") AND "); break;
    case ASL_CALVED: q += QStringLiteral("(FertLevel = 1) ") + AND; break;
    case ASL_BULLING: q += QStringLiteral("(FertLevel = 2) ") + AND; break;
    case ASL_SERVED: q += QStringLiteral("(FertLevel = 3 OR FertLevel = 4) ") + AND; break;
    case ASL_SERVED_ONE:
    case ASL_SERVED_TWO:
    case ASL_SERVED_THREE:
    case ASL_SERVED_FOUR_PLUS: {
        static const char* const serves[] = {" (NoServes = 1) ", " (NoServes = 2) ", " (NoServes = 3) ",
                                             " (NoServes >= 4) "};
        q += QStringLiteral("(FertLevel = 3 OR FertLevel = 4) ") + AND +
             QString::fromLatin1(serves[s.Status - ASL_SERVED_ONE]) + AND;
        break;
    }
    case ASL_PD_PLUS: q += QStringLiteral("(FertLevel = 5) ") + AND; break;
    case ASL_PD_NEG: q += QStringLiteral("(FertLevel = 6) ") + AND; break;
    case ASL_ABORTED: q += QStringLiteral("(FertLevel = 7) ") + AND; break;
    case ASL_MILKING_SUSPENDED: q += QStringLiteral("(MilkingSuspended = 'Y' ") + QStringLiteral(") AND "); break;
    default: break;
    }

    if (!s.LactRange().isEmpty()) range(s.LactRange(), QStringLiteral("LactNo"));
    if (s.NoMgtCode) q += QStringLiteral("(isnull(XLSMgtCode) OR XLSMgtCode = '') ") + AND;
    if (!s.PedigreeName.isEmpty()) like(QStringLiteral("XLSPedName"), s.PedigreeName);
    if (!s.PedigreeNo.isEmpty()) like(QStringLiteral("XLSPedNo"), s.PedigreeNo);
    if (!s.DamEarTag.isEmpty()) like(QStringLiteral("DamEarTag"), s.DamEarTag);
    if (!s.GenDamEarTag.isEmpty()) like(QStringLiteral("GenDamEarTag"), s.GenDamEarTag);
    if (!s.SireEarTag.isEmpty()) like(QStringLiteral("SireEarTag"), s.SireEarTag);
    if (!s.FirstCalvedFrom.trimmed().isEmpty())
        q += QStringLiteral("(FirstCalvedDate >= #") + usDate(s.FirstCalvedFrom) + QStringLiteral("#) ") + AND;
    if (!s.FirstCalvedBy.trimmed().isEmpty())
        q += QStringLiteral("(FirstCalvedDate < #") + usDate(s.FirstCalvedBy) + QStringLiteral("#) ") + AND;
    if (!s.LastCalvedFrom.trimmed().isEmpty())
        q += QStringLiteral("(LastCalvedDate >= #") + usDate(s.LastCalvedFrom) + QStringLiteral("#) ") + AND;
    if (!s.LastCalvedTo.trimmed().isEmpty())
        q += QStringLiteral("(LastCalvedDate <= #") + usDate(s.LastCalvedTo) + QStringLiteral("#) ") + AND;
    if (!s.MROID.isEmpty() && r.MROID != MRO_NONE) {
        if (s.ExactMROIDMatch) q += QStringLiteral("(XLSMROID = '") + SqlEscape(s.MROID) + QStringLiteral("') ");
        else q += QStringLiteral("(XLSMROID LIKE '*") + SqlEscape(vb::LikeLiteral(s.MROID)) + QStringLiteral("*') ");
        q += AND;
    }
    if (!s.RecordingDates.isEmpty()) {
        q += QStringLiteral("(XLSIDNo IN (SELECT MALSID FROM MilkAn WHERE ");
        bool first = true;
        for (const QString& date : s.RecordingDates.split(QLatin1Char(','))) {
            if (!first) q += QStringLiteral("OR ");
            q += QStringLiteral("MADate = #") + usDate(date) + QStringLiteral("# ");
            first = false;
        }
        q += QStringLiteral(" GROUP BY MALSID)) AND ");
    }
    if (s.TR_NormalOnly) q += QStringLiteral("(OnTransport = 'N') ") + AND;
    if (s.TR_UnderAgeOnly) q += QStringLiteral("Not (OnTransport LIKE 'OVR*') ") + AND;
    if (s.TR_OverAgeOnly) q += QStringLiteral("(OnTransport LIKE 'OVR*') ") + AND;
    if (s.TR_TBs)
        q += QStringLiteral("(") + QStringLiteral("OnTransport = 'S24' ") + QStringLiteral("Or ") +
             QStringLiteral("OnTransport = 'OVR24'") + QStringLiteral("Or ") + QStringLiteral("OnTransport = 'SR' ") +
             QStringLiteral("Or ") + QStringLiteral("OnTransport = 'OVRR'") + QStringLiteral(") ") + AND;
    if (s.TR_S18or19Only)
        q += QStringLiteral("(") + QStringLiteral("Trim(OnTransport) LIKE 'S1[89]' ") + QStringLiteral("Or ") +
             QStringLiteral("Trim(OnTransport) LIKE 'OVR1[89]' ") + QStringLiteral(") ") + AND;
    if (s.TR_SampledOnly) q += QStringLiteral("(") + QStringLiteral("Trim(OnIDMark) <> '' ") + QStringLiteral(") ") + AND;
    else if (s.TR_UnSampledOnly)
        q += QStringLiteral("(") + QStringLiteral("Trim(OnIDMark) = '' OR isnull(OnIDMark) ") + QStringLiteral(") ") + AND;
}

// The statement of a saved animal selection cut down to the columns a report
// reads.
#include "app/reports/queries/SelectionColumns.h"

#include "libs/animals/selection/SelectionServices.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Report_Functions {

namespace {

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The text with its quoted literals blanked (their length kept), names in
// brackets kept but their other characters made name characters, and in
// capitals: what is searched for words and parentheses.
QString SqlMask(const QString& sql)
{
    QString m = sql.toUpper();
    QChar quote;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (!quote.isNull()) {
            if (c == quote || (quote == QLatin1Char('[') && c == QLatin1Char(']'))) {
                quote = QChar();
            } else if (quote == QLatin1Char('[')) {
                if (!IsNameChar(c)) m[i] = QLatin1Char('_');
            } else {
                m[i] = QLatin1Char('~');
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#') || c == QLatin1Char('[')) {
            quote = c;
        }
    }
    return quote.isNull() ? m : QString();   // an unclosed literal: no shape to read
}

bool WordAt(const QString& m, qsizetype i, QLatin1String word)
{
    if (i < 0 || i + word.size() > m.size() || QStringView(m).mid(i, word.size()) != word) return false;
    if (i > 0 && IsNameChar(m[i - 1])) return false;
    return i + word.size() == m.size() || !IsNameChar(m[i + word.size()]);
}

qsizetype SkipSpace(const QString& m, qsizetype i)
{
    while (i < m.size() && m[i].isSpace()) ++i;
    return i;
}

// The place just past the parenthesis closing the one at open (-1: none).
qsizetype PastClosing(const QString& m, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < m.size(); ++i) {
        if (m[i] == QLatin1Char('(')) ++depth;
        else if (m[i] == QLatin1Char(')') && --depth == 0) return i + 1;
    }
    return -1;
}

// The place just past a name (plain or in brackets) at i; i when none.
qsizetype PastName(const QString& m, qsizetype i)
{
    if (i < m.size() && m[i] == QLatin1Char('[')) {
        const qsizetype close = m.indexOf(QLatin1Char(']'), i);
        return close < 0 ? i : close + 1;
    }
    while (i < m.size() && IsNameChar(m[i])) ++i;
    return i;
}

// Whether word stands in m outside [from, to) ranges (any case; in brackets
// too), optionally only where it is neither qualified nor a qualifier.
bool NameUsed(const QString& m, const QString& word, const std::vector<std::pair<qsizetype, qsizetype>>& skip,
              bool bareOnly = false)
{
    const QString w = word.toUpper();
    for (qsizetype at = m.indexOf(w); at >= 0; at = m.indexOf(w, at + 1)) {
        if ((at > 0 && IsNameChar(m[at - 1])) || (at + w.size() < m.size() && IsNameChar(m[at + w.size()]))) continue;
        if (std::any_of(skip.begin(), skip.end(), [at](const auto& r) { return at >= r.first && at < r.second; }))
            continue;
        if (bareOnly) {
            const qsizetype before = at > 0 && m[at - 1] == QLatin1Char('[') ? at - 1 : at;
            const qsizetype after = at + w.size() < m.size() && m[at + w.size()] == QLatin1Char(']') ? at + w.size() + 1
                                                                                                    : at + w.size();
            if ((before > 0 && m[before - 1] == QLatin1Char('.')) || (after < m.size() && m[after] == QLatin1Char('.')))
                continue;
        }
        return true;
    }
    return false;
}

// Where the column list of a plain SELECT begins (one without DISTINCT,
// DISTINCTROW, TOP or ALL); -1 for any other statement.
qsizetype PlainSelectListStart(const QString& m)
{
    if (m.isEmpty() || !WordAt(m, 0, QLatin1String("SELECT"))) return -1;
    const qsizetype listStart = SkipSpace(m, 6);
    for (const char* word : {"DISTINCT", "DISTINCTROW", "TOP", "ALL"})
        if (WordAt(m, listStart, QLatin1String(word))) return -1;
    return listStart;
}

// A select list's columns, each with the name it is given (`commas` are the
// list's own commas, `from` where its FROM stands); none when a column has no
// name.
struct NamedColumn {
    qsizetype start, end;
    QString name;
    bool kept = false;
};
std::optional<std::vector<NamedColumn>> NamedColumns(const QString& m, qsizetype listStart,
                                                     std::vector<qsizetype> commas, qsizetype from)
{
    std::vector<NamedColumn> list;
    static const QRegularExpression named(QStringLiteral("\\sAS\\s+\\[?([A-Z0-9_]+)\\]?\\s*$"));
    commas.push_back(from);
    for (qsizetype at = listStart; qsizetype end : commas) {
        const QRegularExpressionMatch name = named.match(QStringView(m).mid(at, end - at));
        if (!name.hasMatch()) return std::nullopt;
        list.push_back({at, end, name.captured(1)});
        at = end + 1;
    }
    return list;
}

// Marks kept every column that a kept column's expression reads by name.
void KeepWhatKeptColumnsRead(const QString& m, std::vector<NamedColumn>& list)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (const NamedColumn& reader : list) {
            if (!reader.kept) continue;
            const QString expression = m.mid(reader.start, reader.end - reader.start);
            for (NamedColumn& c : list)
                if (!c.kept && NameUsed(expression, c.name, {}, true)) changed = c.kept = true;
        }
    }
}

// A grouped subquery (the text inside its parentheses) without the columns
// nothing reads: `read` tells whether the statement about it reads a column
// of that name.  The columns its kept ones and its own clauses read by name
// stay; it has as many rows as before (one for each group).  The text as it
// stands when it is of another shape or nothing can go.
QString GroupedSubqueryColumns(const QString& sub, const std::function<bool(const QString&)>& read)
{
    const QString m = SqlMask(sub);
    const qsizetype listStart = PlainSelectListStart(m);
    if (listStart < 0) return sub;
    qsizetype from = -1;
    bool grouped = false;
    std::vector<qsizetype> commas;
    int depth = 0;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        if (depth < 0) return sub;
        if (depth != 0) continue;
        if (from < 0 && c == QLatin1Char(',')) commas.push_back(i);
        else if (from < 0 && WordAt(m, i, QLatin1String("FROM"))) from = i;
        else if (from >= 0 && WordAt(m, i, QLatin1String("GROUP"))) grouped = true;
        else if (WordAt(m, i, QLatin1String("UNION"))) return sub;
    }
    if (from < 0 || !grouped || depth != 0) return sub;
    std::optional<std::vector<NamedColumn>> named = NamedColumns(m, listStart, commas, from);
    if (!named) return sub;
    std::vector<NamedColumn>& list = *named;
    const QString clauses = m.mid(from);
    for (NamedColumn& c : list) c.kept = read(c.name) || NameUsed(clauses, c.name, {}, true);
    KeepWhatKeptColumnsRead(m, list);
    if (std::all_of(list.begin(), list.end(), [](const NamedColumn& c) { return c.kept; }) ||
        std::none_of(list.begin(), list.end(), [](const NamedColumn& c) { return c.kept; }))
        return sub;
    // A column neither totalled nor grouped by takes its value from the row
    // of the one Min or Max, where there is one alone, and from the group's
    // last row otherwise: the columns left out may not change which.
    static const QRegularExpression extreme(QStringLiteral("\\b(MIN|MAX)\\s*\\("));
    auto extremes = [&](bool keptOnly) {
        qsizetype n = 0;
        for (const NamedColumn& c : list)
            if (!keptOnly || c.kept) {
                auto it = extreme.globalMatch(QStringView(m).mid(c.start, c.end - c.start));
                for (; it.hasNext(); it.next()) ++n;
            }
        return n;
    };
    const qsizetype before = extremes(false), after = extremes(true);
    if (before != after && (before < 2 || after < 2)) return sub;
    QStringList kept;
    for (const NamedColumn& c : list)
        if (c.kept) kept << sub.mid(c.start, c.end - c.start).trimmed();
    return QStringLiteral("SELECT ") + kept.join(QStringLiteral(", ")) + QLatin1Char(' ') + sub.mid(from);
}

} // namespace

QString SelectionColumnsSQL(const QString& strSelectionSQL, const QStringList& columns)
{
    // A selection reading its usage table first is cut down as the same
    // statement with the table joined after the animals, which can be left out.
    const QString sql = aniselect::UsageTableJoinedAfterTheAnimals(strSelectionSQL.trimmed()).trimmed();
    const QString m = SqlMask(sql);
    const qsizetype listStart = PlainSelectListStart(m);
    if (columns.isEmpty() || listStart < 0) return {};
    // The places of the statement's own clauses (outside parentheses), and
    // of its columns.
    qsizetype from = -1, where = -1, group = -1;
    std::vector<qsizetype> commas;
    int depth = 0;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        if (depth < 0) return {};
        if (depth != 0) continue;
        if (from < 0 && c == QLatin1Char(',')) commas.push_back(i);
        else if (from < 0 && WordAt(m, i, QLatin1String("FROM"))) from = i;
        else if (from >= 0 && where < 0 && group < 0 && WordAt(m, i, QLatin1String("WHERE"))) where = i;
        else if (from >= 0 && (WordAt(m, i, QLatin1String("GROUP")) || WordAt(m, i, QLatin1String("ORDER")))) {
            if (group >= 0) return {};
            group = i;
        } else if (WordAt(m, i, QLatin1String("HAVING")) || WordAt(m, i, QLatin1String("UNION")))
            return {};
    }
    // One row an animal: grouped by her number alone, which is the first
    // column, or put in the order of the numbers where the selection has
    // shown each animal to be one row (the statement cut down is then
    // grouped as the grouped one is, with the same rows).
    if (from < 0 || group < 0 || depth != 0) return {};
    const QString clause = sql.mid(group).simplified();
    const bool ordered = clause.compare(QLatin1String("ORDER BY Livestock.LSIDNo"), Qt::CaseInsensitive) == 0;
    if (!ordered && clause.compare(QLatin1String("GROUP BY Livestock.LSIDNo"), Qt::CaseInsensitive) != 0) return {};
    // Each column with the name it is given (every column has one).
    std::optional<std::vector<NamedColumn>> named = NamedColumns(m, listStart, commas, from);
    if (!named) return {};
    std::vector<NamedColumn>& list = *named;
    if (sql.mid(list[0].start, list[0].end - list[0].start)
            .simplified()
            .compare(QLatin1String("Livestock.LSIDNo AS XLSIDNo"), Qt::CaseInsensitive) != 0)
        return {};
    // The columns asked for, and those their expressions read by name.
    for (const QString& column : columns) {
        auto it = std::find_if(list.begin(), list.end(), [&](const NamedColumn& c) { return c.name == column.toUpper(); });
        if (it == list.end()) return {};
        it->kept = true;
    }
    KeepWhatKeptColumnsRead(m, list);
    // A total over the animal's rows counts the rows the joins repeat: a
    // statement that keeps one is not read so.
    static const QRegularExpression total(
        QStringLiteral("\\b(COUNT|SUM|MIN|MAX|AVG|FIRST|LAST|STDEV|STDEVP|VAR|VARP)\\s*\\("));
    for (const NamedColumn& c : list)
        if (c.kept && total.match(QStringView(m).mid(c.start, c.end - c.start)).hasMatch()) return {};
    const qsizetype bodyStart = from + 4, bodyEnd = where >= 0 ? where : group;
    // A name of a column left out that the conditions read stays with them.
    const QString conditions = m.mid(bodyEnd);
    for (const NamedColumn& c : list)
        if (!c.kept && NameUsed(conditions, c.name, {}, true)) return {};

    // The left joins of the statement's own tables (not those inside a
    // subquery): where each starts and ends, and the name it joins as.
    struct Join {
        qsizetype start, end;
        QString name;
        // The subquery joined, inside its parentheses (empty for a table).
        qsizetype subStart = -1, subEnd = -1;
    };
    std::vector<Join> joins;
    std::vector<qsizetype> open;   // the parentheses open at i
    for (qsizetype i = bodyStart; i < bodyEnd; ++i) {
        if (m[i] == QLatin1Char('(')) {
            open.push_back(i);
            continue;
        }
        if (m[i] == QLatin1Char(')')) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        if (WordAt(m, i, QLatin1String("RIGHT")) || WordAt(m, i, QLatin1String("FULL"))) {
            qsizetype j = SkipSpace(m, i + 5);
            if (WordAt(m, j, QLatin1String("OUTER"))) j = SkipSpace(m, j + 5);
            if (WordAt(m, j, QLatin1String("JOIN"))) return {};
            continue;
        }
        if (!WordAt(m, i, QLatin1String("LEFT"))) continue;
        if (std::any_of(open.begin(), open.end(), [&](qsizetype p) { return WordAt(m, SkipSpace(m, p + 1), QLatin1String("SELECT")); }))
            continue;
        qsizetype j = SkipSpace(m, i + 4);
        if (WordAt(m, j, QLatin1String("OUTER"))) j = SkipSpace(m, j + 5);
        if (!WordAt(m, j, QLatin1String("JOIN"))) continue;
        j = SkipSpace(m, j + 4);
        // The table joined: a name, or a subquery in parentheses (a group of
        // joins in parentheses is left as it stands).
        qsizetype past;
        qsizetype subStart = -1, subEnd = -1;
        if (j < bodyEnd && m[j] == QLatin1Char('(')) {
            if (!WordAt(m, SkipSpace(m, j + 1), QLatin1String("SELECT"))) continue;
            past = PastClosing(m, j);
            if (past < 0 || past > bodyEnd) return {};
            subStart = j + 1;
            subEnd = past - 1;
        } else {
            past = PastName(m, j);
            if (past == j) continue;
        }
        QString name = sql.mid(j, past - j);
        j = SkipSpace(m, past);
        if (WordAt(m, j, QLatin1String("AS"))) j = SkipSpace(m, j + 2);
        if (!WordAt(m, j, QLatin1String("ON"))) {
            const qsizetype end = PastName(m, j);
            if (end == j) continue;
            name = sql.mid(j, end - j);
            j = SkipSpace(m, end);
            if (!WordAt(m, j, QLatin1String("ON"))) continue;
        } else if (name.startsWith(QLatin1Char('('))) {
            continue;   // a subquery with no name of its own
        }
        if (name.startsWith(QLatin1Char('['))) name = name.mid(1, name.size() - 2);
        // Its condition: up to the parenthesis closing the join, the next
        // join or the statement's conditions.
        qsizetype k = j + 2;
        for (int d = 0; k < bodyEnd; ++k) {
            if (m[k] == QLatin1Char('(')) ++d;
            else if (m[k] == QLatin1Char(')') && --d < 0) break;
            if (d == 0 && (WordAt(m, k, QLatin1String("LEFT")) || WordAt(m, k, QLatin1String("RIGHT")) ||
                           WordAt(m, k, QLatin1String("INNER")) || WordAt(m, k, QLatin1String("JOIN")) ||
                           WordAt(m, k, QLatin1String("FULL"))))
                break;
        }
        joins.push_back({i, k, name, subStart, subEnd});
        i = k - 1;
    }

    // A left join whose table nothing else reads adds no animal and takes
    // none away (the rows it repeats are grouped again): it is left out.
    std::vector<bool> out(joins.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t a = 0; a < joins.size(); ++a) {
            if (out[a]) continue;
            std::vector<std::pair<qsizetype, qsizetype>> skip{{0, listStart}, {from, bodyStart}};
            for (const NamedColumn& c : list)
                if (!c.kept) skip.emplace_back(c.start, c.end);
            for (std::size_t b = 0; b < joins.size(); ++b)
                if (out[b] || b == a) skip.emplace_back(joins[b].start, joins[b].end);
            if (!NameUsed(m, joins[a].name, skip)) changed = out[a] = true;
        }
    }
    // A grouped subquery joined is worked out without the columns nothing
    // else kept reads (by name, with its own name or without).
    std::vector<std::pair<qsizetype, qsizetype>> gone{{0, listStart}, {from, bodyStart}};
    for (const NamedColumn& c : list)
        if (!c.kept) gone.emplace_back(c.start, c.end);
    for (std::size_t b = 0; b < joins.size(); ++b)
        if (out[b]) gone.emplace_back(joins[b].start, joins[b].end);
    struct Cut {
        qsizetype start, end;
        QString text;
    };
    std::vector<Cut> cuts;
    for (std::size_t a = 0; a < joins.size(); ++a) {
        if (out[a] || joins[a].subStart < 0) continue;
        std::vector<std::pair<qsizetype, qsizetype>> skip = gone;
        skip.emplace_back(joins[a].subStart, joins[a].subEnd);
        const QString sub = sql.mid(joins[a].subStart, joins[a].subEnd - joins[a].subStart);
        const QString cut =
            GroupedSubqueryColumns(sub, [&](const QString& column) { return NameUsed(m, column, skip); });
        if (cut != sub) cuts.push_back({joins[a].subStart, joins[a].subEnd, cut});
    }
    // The statement's text from `from` to `to`, with the subqueries cut.
    auto text = [&](qsizetype from, qsizetype to) {
        QString t;
        for (const Cut& c : cuts) {
            if (c.start < from || c.end > to) continue;
            t += QStringView(sql).mid(from, c.start - from);
            t += c.text;
            from = c.end;
        }
        t += QStringView(sql).mid(from, to - from);
        return t;
    };
    QString body;
    qsizetype at = bodyStart;
    for (std::size_t a = 0; a < joins.size(); ++a) {
        if (!out[a]) continue;
        body += text(at, joins[a].start);
        at = joins[a].end;
    }
    body += text(at, bodyEnd);
    QStringList kept;
    for (const NamedColumn& c : list)
        if (c.kept) kept << sql.mid(c.start, c.end - c.start).trimmed();
    QString tail = sql.mid(bodyEnd);
    if (ordered) tail.replace(group - bodyEnd, 5, QStringLiteral("GROUP"));
    return QStringLiteral("SELECT ") + kept.join(QStringLiteral(", ")) + QStringLiteral(" FROM") + body + tail;
}

QString SelectionColumnsSQL(jet::Database& db, const QString& strAniSelectQuery, const QStringList& columns)
{
    // A saved query that reads another whole is read through to it.
    static const QRegularExpression whole(QStringLiteral("^SELECT \\* FROM (?:\\[([A-Za-z0-9_ ]+)\\]|([A-Za-z0-9_]+));?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A name as a statement reads it (letters, digits, "_" and blanks):
    // anything else is left for the run to report.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    QString name = strAniSelectQuery.trimmed();
    if (!plain.match(name).hasMatch()) return {};
    for (int hops = 0; hops < 4 && !name.isEmpty(); ++hops) {
        QString sql;
        try {
            jet::QueryDefPtr q = db.QueryDefs(name);
            if (!q) return {};
            sql = q->SQL();
        } catch (...) {
            return {};   // a table, or no such name
        }
        const QRegularExpressionMatch read = whole.match(sql.simplified());
        if (!read.hasMatch()) return SelectionColumnsSQL(sql, columns);
        name = read.captured(1).isEmpty() ? read.captured(2) : read.captured(1);
    }
    return {};
}

} // namespace Report_Functions

// The individual base query: one row per individually recorded animal with
// the columns the Returns flags ask for, over Livestock and only the joins
// those columns and the criteria read.  The builder adds its own conditions,
// the GROUP BY, and saves it under SubQueryName.
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/SelectionServices.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

QString dictionaryText(const vb::Dictionary& d, const QString& key)
{
    const vb::Variant* item = d.Find(vb::Variant(key));
    if (!item || item->IsNull() || item->IsEmpty()) return {};
    return vb::CStr(*item);
}

// The position just past the parenthesis that closes the one at `open`,
// quoted texts skipped; -1 when it is never closed.
qsizetype closingParenthesis(const QString& text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')') && --depth == 0) return i + 1;
    }
    return -1;
}

// The arguments of a call's parentheses (from `open` to its closing one),
// split at their own commas.
QStringList arguments(const QString& text, qsizetype open, qsizetype close)
{
    QStringList out;
    int depth = 0;
    bool quoted = false;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            out << text.mid(start, i - start);
            start = i + 1;
        }
    }
    out << text.mid(start, close - start);
    return out;
}

// Where a word (such as " AND ") stands in a condition outside its
// parentheses and quoted texts, in order.
QList<qsizetype> ownWords(const QString& condition, QLatin1String word)
{
    QList<qsizetype> at;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (quoted) continue;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (depth == 0 && condition.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0) at << i;
    }
    return at;
}

// Whether a condition has an OR of its own (outside parentheses and quotes).
bool hasOwnOr(const QString& condition)
{
    return !ownWords(condition, QLatin1String(" OR ")).isEmpty();
}

// A formula Max or Sum of iif(isnull(MoveOff.MoveID) AND {condition},
// {value}, 0): the aggregate without the on-farm test; empty for any other.
QString withoutOnFarmTest(const QString& call)
{
    static const QRegularExpression head(QStringLiteral("^(Max|Sum)\\(iif\\("), QRegularExpression::CaseInsensitiveOption);
    static const QString test = QStringLiteral("isnull(MoveOff.MoveID) AND ");
    const QRegularExpressionMatch m = head.match(call);
    if (!m.hasMatch()) return {};
    const qsizetype open = m.capturedEnd() - 1;
    if (closingParenthesis(call, open) != call.size() - 1) return {};
    const QStringList args = arguments(call, open, call.size() - 2);
    if (args.size() != 3 || args.at(2).trimmed() != QLatin1String("0")) return {};
    if (!args.at(0).startsWith(test, Qt::CaseInsensitive) || hasOwnOr(args.at(0))) return {};
    return m.captured(1) + QStringLiteral("(iif(") + args.at(0).mid(test.size()) + QLatin1Char(',') + args.at(1)
           + QStringLiteral(", 0))");
}

// The later of the last positive diagnosis and the last service, where both
// count only while the animal is on the farm: the later of the two totals
// under that one test (the same value: 0 off the farm, else the later), so
// that the columns that read it again and again make the test once.
void laterInFertDateUnderOneTest(QString& list)
{
    static const QRegularExpression dates(QStringLiteral(
        "(?:^|, )iif\\(isnull\\(MoveOff\\.MoveID\\), (UA\\d*\\.UAF\\d+), 0\\) AS (NewLastPDPLUSDate|NewLastInseminateDate)(?=, |$)"));
    QString pd, ins;
    for (QRegularExpressionMatchIterator it = dates.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        (m.captured(2) == QLatin1String("NewLastPDPLUSDate") ? pd : ins) = m.captured(1);
    }
    static const QString later = QStringLiteral(
        "iif(NewLastPDPLUSDate > NewLastInseminateDate, NewLastPDPLUSDate, NewLastInseminateDate) AS NewLastInFertDate");
    if (pd.isEmpty() || ins.isEmpty() || list.count(later) != 1) return;
    list.replace(later, QStringLiteral("iif(isnull(MoveOff.MoveID), iif(%1 > %2, %1, %2), 0) AS NewLastInFertDate").arg(pd, ins));
}

// Whether a formula reads the usage rows or their items.
bool readsUsageRows(const QString& text)
{
    static const QRegularExpression usage(QStringLiteral("(?<![A-Za-z0-9_$])(UsageUsage|Deadstock|ImplantSire)\\."));
    return usage.match(text).hasMatch();
}

// The usage tables: each reads the usage rows of the kinds its formulas
// read and works them out once per animal.
struct UsageTable {
    QString alias;       // UA1, UA2, ...
    QString columns;     // each column with a comma in front
    QString rows;        // the condition on the usage rows read, or empty for all
    QStringList tables;  // the per-animal tables its formulas read
    bool usage = true;   // whether it reads usage rows at all
    bool implant = false;// whether its formulas read an implant's sire item
    bool noRows = false; // whether no usage row can meet its row test
    bool withRows = false;// whether it holds only the animals with rows or per-animal values (the rest read <alias>E)
    QString kinds;       // the condition on the usage row alone that every row read meets, or empty
    QStringList fields;  // the usage row's fields its formulas and rows read
};
struct UsageTables {
    std::vector<UsageTable> tables;
    std::map<QString, QString> outer;   // what the outer query reads for UA.<name>
    bool counted = false;               // the outer query needs every row's count (UN)
    // The formulas worked out in the last events' pass: its columns (each
    // with a comma in front, on the pass's rows LEU, LEDS and TQ), the rows
    // they read besides the pass's own (empty for every row of its items),
    // and whether they read an implant's sire item.
    QString passColumns;
    QStringList passNames;
    QString passRows;
    bool passImplant = false;
};

UsageTables usageTables(const QStringList& formulas, const QStringList& names, const QStringList& exported,
                        const QSet<long>& passItems);

// How a pattern is matched again and again in a long text whose pieces
// replaced stay whole UTF-16 (each is cut at and replaced by plain ASCII):
// the text is checked once here, rather than in full by the library at
// every match, whatever the place the match starts from.
QRegularExpression::MatchOptions checkedOnce(const QString& text)
{
    return QStringView(text).isValidUtf16() ? QRegularExpression::DontCheckSubjectStringMatchOption
                                            : QRegularExpression::NoMatchOption;
}

// Splits the select list of the outer query: every aggregate over the usage
// rows moves into the usage table's select list under a name of its own, and
// the outer query reads it from there (the animal's one row); then
// every value of a per-animal table that moved into the usage tables is read
// from there too.  Returns the usage tables.
UsageTables moveUsageFormulas(QString& list, const QSet<long>& passItems)
{
    static const QRegularExpression aggregate(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Max|Min|Sum|Count|First|Last|Avg)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QStringList formulas, names;
    int n = 0;
    qsizetype from = 0;
    const QRegularExpression::MatchOptions options = checkedOnce(list);
    for (;;) {
        const QRegularExpressionMatch m = aggregate.match(list, from, QRegularExpression::NormalMatch, options);
        if (!m.hasMatch()) break;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = closingParenthesis(list, open);
        if (end < 0) break;
        const QString call = list.mid(m.capturedStart(), end - m.capturedStart());
        if (!readsUsageRows(call)) {
            from = open + 1;
            continue;
        }
        // A formula that counts only while the animal is on the farm is 0 off
        // it (its condition false on every row): the test is made once for
        // the animal in the outer query.
        const QString whileOn = withoutOnFarmTest(call);
        const QString formula = whileOn.isEmpty() ? call : whileOn;
        // A formula met again is read from the column of its first use.
        const qsizetype same = formulas.indexOf(formula);
        const QString name = same >= 0 ? names.at(same) : QStringLiteral("UAF") + QString::number(++n);
        QString outer = QStringLiteral("UA.") + name;
        if (!whileOn.isEmpty()) outer = QStringLiteral("iif(isnull(MoveOff.MoveID), ") + outer + QStringLiteral(", 0)");
        if (same < 0) {
            formulas << formula;
            names << name;
        }
        list.replace(m.capturedStart(), call.size(), outer);
        from = m.capturedStart() + outer.size();
    }
    static const QRegularExpression moved(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Calvings|LW|LE|LDC|ConditionScore|MoveOff)\\.([A-Za-z0-9_]+)"));
    QStringList exported, exportedColumns;
    from = 0;
    for (;;) {
        const QRegularExpressionMatch m = moved.match(list, from, QRegularExpression::NormalMatch, options);
        if (!m.hasMatch()) break;
        const QString name = m.captured(1) + QLatin1Char('_') + m.captured(2);
        if (m.captured(1) == QLatin1String("MoveOff")) {
            // The final departure is joined in the outer query itself.
            from = m.capturedEnd();
            continue;
        }
        if (!exported.contains(name)) {
            // The table has one row per animal: its value is the same on
            // each of the animal's usage rows.
            exported << name;
            exportedColumns << m.captured(0);
        }
        const QString outer = QStringLiteral("UA.") + name;
        list.replace(m.capturedStart(), m.capturedLength(), outer);
        from = m.capturedStart() + outer.size();
    }
    // The usage table has one row per animal, the same on each of the
    // animal's rows in the outer query: its values need no First.
    static const QRegularExpression first(QStringLiteral("(?<![A-Za-z0-9_$.])First\\((UA\\.[A-Za-z0-9_]+)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    list.replace(first, QStringLiteral("\\1"));
    const UsageTables tables = usageTables(formulas, names, exportedColumns, passItems);
    // The outer query reads each value from its table.
    static const QRegularExpression read(QStringLiteral("(?<![A-Za-z0-9_$.])UA\\.([A-Za-z0-9_]+)"));
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = read.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto found = tables.outer.find(m.captured(1));
        out += list.mid(at, m.capturedStart() - at);
        out += found == tables.outer.end() ? m.captured(0) : found->second;
        at = m.capturedEnd();
    }
    list = out + list.mid(at);
    return tables;
}

// The item numbers for which a test on the item (on the alias D) is true, in
// order; false when some item gives neither true nor false (a blank code),
// for then no list stands for the test.
bool itemsWhere(const QString& test, QStringList& ids)
{
    jet::Database& db = *ulvanimals::g->DBDll;
    auto read = [&db](const QString& where, QStringList& out) {
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT D.DSIDNo FROM Deadstock AS D WHERE ") + where + QStringLiteral(" ORDER BY D.DSIDNo"),
            jet::dbOpenSnapshot);
        while (!rs->EOF_()) {
            out << QString::number(vb::CLng((*rs)(QStringLiteral("DSIDNo"))));
            rs->MoveNext();
        }
        rs->Close();
    };
    QStringList no;
    read(test, ids);
    read(QStringLiteral("NOT (") + test + QLatin1Char(')'), no);
    jet::RecordsetPtr all = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Deadstock"), jet::dbOpenSnapshot);
    const long items = all->EOF_() ? 0 : vb::CLng((*all)(QStringLiteral("N")));
    all->Close();
    return ids.size() + no.size() == items;
}

// The tests on an item's codes (patterns and equalities, which the engine
// makes with its text rules on every usage row) written as a list of the
// item numbers that pass them, worked out once for the build: the same
// result on every row (a missing item stays unknown), and a plain number
// comparison in place of the text matching.
QString itemPatternsResolved(const QString& text)
{
    static const QRegularExpression test(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Mid\\(([A-Za-z0-9_]+)\\.DSIDType, 2, 1\\)|([A-Za-z0-9_]+)\\.(DSFixed|DSIDType)) "
                       "(LIKE|=) '[^']*'"),
        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> resolved;
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = test.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString alias = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        QString onItem = m.captured(0);
        onItem.replace(alias + QLatin1Char('.'), QStringLiteral("D."));
        auto found = resolved.find(onItem);
        if (found == resolved.end()) {
            QStringList ids;
            QString list;
            if (itemsWhere(onItem, ids))
                list = ids.isEmpty() ? QStringLiteral("({alias}.DSIDNo <> {alias}.DSIDNo)")
                                     : QStringLiteral("({alias}.DSIDNo IN (") + ids.join(QLatin1Char(',')) + QStringLiteral("))");
            found = resolved.emplace(onItem, list).first;
        }
        out += text.mid(at, m.capturedStart() - at);
        out += found->second.isEmpty() ? m.captured(0) : QString(found->second).replace(QStringLiteral("{alias}"), alias);
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

// The item lists of formulas worked out on every usage row, each written as
// comparisons with the runs of consecutive item numbers where they are few:
// the engine tests a list of more than two numbers by a look-up in a table
// it builds for the list, on every row and for every formula, where a run
// is two comparisons.  The item numbers are whole numbers, so the test is
// true, false or unknown on the same rows.  (Lists the engine reads through
// the item index, in the usage rows' conditions, are left as lists.)
QString itemListsAsRanges(const QString& text)
{
    static const QRegularExpression list(QStringLiteral("(?<![A-Za-z0-9_$.])([A-Za-z0-9_]+\\.DSIDNo) IN \\(([0-9,]+)\\)"));
    constexpr int kMostRuns = 3;
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = list.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        std::vector<long> ids;
        for (const QString& id : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) ids.push_back(id.toLong());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<std::pair<long, long>> runs;
        for (const long id : ids) {
            if (!runs.empty() && runs.back().second + 1 == id) runs.back().second = id;
            else runs.emplace_back(id, id);
        }
        if (ids.size() <= 2 || runs.size() > kMostRuns) continue;
        const QString field = m.captured(1);
        QStringList tests;
        for (const auto& [first, last] : runs)
            tests << (first == last ? QStringLiteral("%1 = %2").arg(field).arg(first)
                                    : QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(field).arg(first).arg(last));
        out += text.mid(at, m.capturedStart() - at) + QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

// The expression without the parentheses that enclose all of it.
QString unwrapped(QString e)
{
    e = e.trimmed();
    while (e.startsWith(QLatin1Char('(')) && closingParenthesis(e, 0) == e.size()) e = e.mid(1, e.size() - 2).trimmed();
    return e;
}

// The parts of a condition joined by its own ANDs (outside parentheses and
// quotes), each part's own ANDs split too.
QStringList conjuncts(const QString& condition)
{
    const QString c = unwrapped(condition);
    const QList<qsizetype> ands = ownWords(c, QLatin1String(" AND "));
    if (ands.isEmpty()) return {c};
    QStringList all;
    qsizetype start = 0;
    for (const qsizetype at : ands) {
        all << conjuncts(c.mid(start, at - start));
        start = at + 5;
    }
    return all << conjuncts(c.mid(start));
}

// A call iif(c, v, d) split into its three arguments.
bool iifParts(const QString& expression, QString& c, QString& v, QString& d)
{
    static const QRegularExpression head(QStringLiteral("^iif\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    const QString e = unwrapped(expression);
    const QRegularExpressionMatch m = head.match(e);
    if (!m.hasMatch()) return false;
    const qsizetype open = m.capturedEnd() - 1;
    if (closingParenthesis(e, open) != e.size()) return false;
    const QStringList args = arguments(e, open, e.size() - 1);
    if (args.size() != 3) return false;
    c = args.at(0);
    v = args.at(1);
    d = args.at(2).trimmed();
    return true;
}

// The greatest usage date of the rows on which a condition holds, or an
// empty text where it holds on none: Max(iif(c, UsageUsage.UseDate, '')),
// the value perhaps under further iif(c2, ..., '').  The engine's form of
// the greatest of dates and texts works the value out twice on every row.
// Where a part of the conditions compares the date itself (so that it holds
// only on a date), the same figure is the greatest of the dates alone, or
// the empty text where there is none: a usage table has at least one row for
// each animal (an animal without usage rows has its one empty row), on which
// the formula gives the empty text.  Any other formula is returned as it is.
QString greatestDateOrEmpty(const QString& formula)
{
    static const QRegularExpression head(QStringLiteral("^Max\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comparesTheDate(QStringLiteral("^UsageUsage\\.UseDate\\s*(>=|<=|=|>|<)"));
    static const QString date = QStringLiteral("UsageUsage.UseDate");
    const QRegularExpressionMatch m = head.match(formula);
    if (!m.hasMatch() || closingParenthesis(formula, m.capturedEnd() - 1) != formula.size()) return formula;
    QStringList conditions;
    QString v = formula.mid(m.capturedEnd(), formula.size() - m.capturedEnd() - 1);
    for (QString c, inner, d; iifParts(v, c, inner, d); v = inner) {
        if (d != QLatin1String("''")) return formula;
        conditions << c;
    }
    if (conditions.isEmpty() || v.trimmed() != date) return formula;
    bool dated = false;
    for (const QString& c : conditions)
        for (const QString& part : conjuncts(c)) {
            const QString test = unwrapped(part);
            dated = dated || (comparesTheDate.match(test).hasMatch() && !hasOwnOr(test));
        }
    if (!dated) return formula;
    QString dates = date;
    for (qsizetype i = conditions.size() - 1; i >= 0; --i)
        dates = QStringLiteral("iif(") + conditions.at(i) + QStringLiteral(", ") + dates + QStringLiteral(", Null)");
    const QString greatest = QStringLiteral("Max(") + dates + QLatin1Char(')');
    return QStringLiteral("iif(isnull(") + greatest + QStringLiteral("), '', ") + greatest + QLatin1Char(')');
}

// Whether a condition can be tested on a usage row as it is joined: it reads
// only the usage row, the animal, the per-animal tables joined before the
// usage rows and the item's number or codes (which become lists of item
// numbers), every column named with its table.  With `itemOnly`, whether it
// reads the item alone (any of its columns) and nothing else.
bool testableOnTheRow(const QString& condition, bool itemOnly = false)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"));
    static const QStringList tables{QStringLiteral("UsageUsage"), QStringLiteral("Livestock"), QStringLiteral("Calvings"),
                                    QStringLiteral("LW"), QStringLiteral("LDC"), QStringLiteral("LE"),
                                    QStringLiteral("ConditionScore")};
    static const QStringList itemColumns{QStringLiteral("DSIDNo"), QStringLiteral("DSFixed"), QStringLiteral("DSIDType")};
    static const QStringList keywords{QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                      QStringLiteral("IN"), QStringLiteral("LIKE"), QStringLiteral("IS"),
                                      QStringLiteral("NULL"), QStringLiteral("TRUE"), QStringLiteral("FALSE")};
    // Texts, dates and bracketed names are blanked out first.
    QString c = condition;
    for (const QChar open : {QLatin1Char('\''), QLatin1Char('#')}) {
        for (qsizetype i = c.indexOf(open); i >= 0; i = c.indexOf(open, i)) {
            const qsizetype end = c.indexOf(open, i + 1);
            if (end < 0) return false;
            c.replace(i, end - i + 1, QStringLiteral("0"));
            i += 1;
        }
    }
    if (c.contains(QLatin1Char('['))) return false;
    bool item = false;
    for (QRegularExpressionMatchIterator it = word.globalMatch(c); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype before = m.capturedStart() - 1;
        if (before >= 0 && (c.at(before) == QLatin1Char('.') || c.at(before).isDigit())) continue;
        const qsizetype after = m.capturedEnd();
        const QString name = m.captured(0);
        if (after < c.size() && c.at(after) == QLatin1Char('.')) {
            const QRegularExpressionMatch column = word.match(c, after + 1);
            if (!column.hasMatch() || column.capturedStart() != after + 1) return false;
            if (itemOnly) {
                if (name != QLatin1String("Deadstock")) return false;
                item = true;
                continue;
            }
            if (tables.contains(name)) continue;
            if (name == QLatin1String("Deadstock") && itemColumns.contains(column.captured(0))) continue;
            return false;
        }
        qsizetype next = after;
        while (next < c.size() && c.at(next) == QLatin1Char(' ')) ++next;
        if (next < c.size() && c.at(next) == QLatin1Char('(')) continue;   // a function
        if (keywords.contains(name, Qt::CaseInsensitive)) continue;
        return false;
    }
    return !itemOnly || item;
}

// A condition on the item alone as the usage rows whose item may meet it:
// every item for which it is true or unknown (a blank code), read once for
// the build.  Rows of other items (or of no item) meet it on no row.
QString itemRows(const QString& condition)
{
    const QStringList ids = aniselect::ItemNumbers(QStringLiteral("SELECT Deadstock.DSIDNo FROM Deadstock WHERE iif(NOT (")
                                                   + condition + QStringLiteral("), 0, 1) = 1 ORDER BY Deadstock.DSIDNo"));
    if (ids.isEmpty()) return QStringLiteral("1 = 0");
    return QStringLiteral("UsageUsage.UseDSID IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Whether a test reads the usage row and nothing else.
bool readsTheUsageRowAlone(const QString& test)
{
    static const QRegularExpression quoted(QStringLiteral("'[^']*'|#[^#]*#"));
    static const QRegularExpression table(QStringLiteral("(?<![A-Za-z0-9_$.])([A-Za-z_][A-Za-z0-9_$]*)\\."));
    const QString t = QString(test).replace(quoted, QStringLiteral("0"));
    bool usage = false;
    for (QRegularExpressionMatchIterator it = table.globalMatch(t); it.hasNext();) {
        if (it.next().captured(1) != QLatin1String("UsageUsage")) return false;
        usage = true;
    }
    return usage;
}

// Whether a condition is false on every row: each of its alternatives (its
// own ORs) has a part that is never true (a test on the item that no item
// may meet, written "1 = 0").
bool neverTrue(const QString& condition)
{
    const QString c = unwrapped(condition);
    const QList<qsizetype> ors = ownWords(c, QLatin1String(" OR "));
    if (!ors.isEmpty()) {
        qsizetype start = 0;
        for (const qsizetype at : ors) {
            if (!neverTrue(c.mid(start, at - start))) return false;
            start = at + 4;
        }
        return neverTrue(c.mid(start));
    }
    const QStringList parts = conjuncts(c);
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) {
        return unwrapped(part) == QLatin1String("1 = 0");
    });
}

// The rows a table reads by the animal, each alternative's tests in the
// order the engine makes them cheapest: a comparison of the row's item or
// number with one number first, then the row's other numbers and dates,
// then a list of items (a look-up in a table the engine builds for it),
// then texts (compared by the program's text rules, a call for each) and
// last anything that calls a function, in the order they stood.  Most of
// an animal's rows fail the first test of every alternative.  The parts of
// an AND hold on the same rows in any order.
QString cheapTestsFirst(const QString& rows)
{
    static const QRegularExpression oneNumber(
        QStringLiteral("^UsageUsage\\.(UseDSID IN \\(-?[0-9]+\\)|UseDSID = -?[0-9]+|UseID = [A-Za-z0-9_.]+)$"));
    static const QRegularExpression plain(QStringLiteral("^UsageUsage\\.[A-Za-z0-9_]+ (>|<|>=|<=|=|<>) [^'(]*$"));
    static const QRegularExpression calvingOrNought(
        QStringLiteral("^UsageUsage\\.UseDate (>|<|>=|<=|=|<>) iif\\(isnull\\(([A-Za-z]+\\.[A-Za-z]+)\\), 0, \\2\\)$"));
    static const QRegularExpression itemList(QStringLiteral("^UsageUsage\\.UseDSID IN \\([0-9,]+\\)$"));
    static const QRegularExpression text(QStringLiteral("^UsageUsage\\.[A-Za-z0-9_]+ (=|<>) '[^']*'$"));
    const auto cost = [&](const QString& term) {
        if (oneNumber.match(term).hasMatch()) return 0;
        if (plain.match(term).hasMatch()) return 1;
        if (calvingOrNought.match(term).hasMatch()) return 2;
        if (itemList.match(term).hasMatch()) return 3;
        if (text.match(term).hasMatch()) return 4;
        return 5;
    };
    const QString c = unwrapped(rows);
    QStringList alternatives;
    qsizetype start = 0;
    const QList<qsizetype> ors = ownWords(c, QLatin1String(" OR "));
    for (qsizetype k = 0; k <= ors.size(); ++k) {
        const qsizetype end = k < ors.size() ? ors.at(k) : c.size();
        QStringList terms = conjuncts(c.mid(start, end - start));
        for (QString& term : terms) term = unwrapped(term);
        std::stable_sort(terms.begin(), terms.end(), [&](const QString& a, const QString& b) { return cost(a) < cost(b); });
        alternatives << QStringLiteral("(") + terms.join(QStringLiteral(") AND (")) + QStringLiteral(")");
        start = end + 4;
    }
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The items of a test "UsageUsage.UseDSID IN (...)" on the row's item; false
// for any other test.
bool listedItems(const QString& test, QSet<long>& items)
{
    static const QRegularExpression list(QStringLiteral("^UsageUsage\\.UseDSID IN \\(([0-9,]+)\\)$"));
    const QRegularExpressionMatch m = list.match(test);
    if (!m.hasMatch()) return false;
    for (const QString& id : m.captured(1).split(QLatin1Char(','))) items.insert(id.toLong());
    return true;
}

// The items a test on the usage row can hold on, where it names them all: a
// list of items; of alternatives (its own ORs), those of every one; of parts
// (its own ANDs), those of the first part that names them.  A test that is
// never true ("1 = 0") names none.  False where some row it holds on may
// have an item it does not name.
bool namedItems(const QString& test, QStringList& ids)
{
    const QString t = unwrapped(test);
    if (t == QLatin1String("1 = 0")) return true;
    const QList<qsizetype> ors = ownWords(t, QLatin1String(" OR "));
    if (!ors.isEmpty()) {
        QStringList all;
        qsizetype start = 0;
        for (qsizetype k = 0; k <= ors.size(); ++k) {
            const qsizetype end = k < ors.size() ? ors.at(k) : t.size();
            if (!namedItems(t.mid(start, end - start), all)) return false;
            start = end + 4;
        }
        ids << all;
        return true;
    }
    const QList<qsizetype> ands = ownWords(t, QLatin1String(" AND "));
    if (!ands.isEmpty()) {
        qsizetype start = 0;
        for (qsizetype k = 0; k <= ands.size(); ++k) {
            const qsizetype end = k < ands.size() ? ands.at(k) : t.size();
            QStringList own;
            if (namedItems(t.mid(start, end - start), own)) {
                ids << own;
                return true;
            }
            start = end + 5;
        }
        return false;
    }
    static const QRegularExpression list(QStringLiteral("^UsageUsage\\.UseDSID IN \\(([0-9,]+)\\)$"));
    const QRegularExpressionMatch m = list.match(t);
    if (!m.hasMatch()) return false;
    ids << m.captured(1).split(QLatin1Char(','));
    return true;
}

// Whether the parts `wide` (all of them) hold wherever the parts `narrow`
// (all of them) hold: each part of `wide` is a part of `narrow`; or a list of
// items that takes in the items a part of `narrow` may hold on (a list, or a
// test naming every item it holds on, its item's codes as lists of item
// numbers: where the item is joined its number is the row's); or a date on
// or after a value (0 where it is Null) where `narrow` has the date equal to
// that value (never true where the value is Null).
//
// The items each part names are worked out once for the build (`terms`): a
// table's tests are compared pair by pair, each part many times over.
struct TermItems {
    struct Items {
        bool known = false;   // the part names every item it may hold on
        QSet<long> items;
    };
    // A list of items as the part itself writes it (known: it is one).
    const Items& listed(const QString& part)
    {
        auto it = lists.find(part);
        if (it == lists.end()) {
            Items i;
            i.known = listedItems(part, i.items);
            it = lists.emplace(part, std::move(i)).first;
        }
        return it->second;
    }
    // The items a part holds on: its list, or those its test names.
    const Items& named(const QString& part)
    {
        auto it = names.find(part);
        if (it == names.end()) {
            Items i = listed(part);
            if (!i.known) {
                QStringList ids;
                i.known = namedItems(
                    itemPatternsResolved(part).replace(QStringLiteral("Deadstock.DSIDNo"), QStringLiteral("UsageUsage.UseDSID")), ids);
                for (const QString& id : ids) i.items.insert(id.toLong());
            }
            it = names.emplace(part, std::move(i)).first;
        }
        return it->second;
    }
    std::map<QString, Items> lists, names;
};

bool holdsWherever(const QStringList& narrow, const QStringList& wide, TermItems& terms)
{
    static const QRegularExpression onOrAfter(
        QStringLiteral("^UsageUsage\\.UseDate >= iif\\(isnull\\(([A-Za-z]+\\.[A-Za-z]+)\\), 0, \\1\\)$"));
    return std::all_of(wide.begin(), wide.end(), [&](const QString& part) {
        if (narrow.contains(part)) return true;
        if (const QRegularExpressionMatch m = onOrAfter.match(part); m.hasMatch())
            return narrow.contains(QStringLiteral("UsageUsage.UseDate = ") + m.captured(1));
        const TermItems::Items& wider = terms.listed(part);
        if (!wider.known) return false;
        return std::any_of(narrow.begin(), narrow.end(), [&](const QString& own) {
            const TermItems::Items& items = terms.named(own);
            return items.known && wider.items.contains(items.items);
        });
    });
}

// A formula Max or Sum of iif(condition, value, default) split into what
// reading only some usage rows needs: the parts of its condition that can be
// tested on the row as it is joined, and its default.
struct FormulaShape {
    bool filtered = false;   // of that form, with a part testable on the row
    bool max = false;
    QString fallback;        // "0", "''" or "Null"
    QStringList terms;       // the parts testable on the row
};

FormulaShape shapeOf(const QString& formula, std::map<QString, QString>& itemTests)
{
    static const QRegularExpression head(QStringLiteral("^(Max|Sum)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    FormulaShape shape;
    const QRegularExpressionMatch m = head.match(formula);
    QString c, v, d;
    if (!m.hasMatch() || closingParenthesis(formula, m.capturedEnd() - 1) != formula.size()
        || !iifParts(formula.mid(m.capturedEnd(), formula.size() - m.capturedEnd() - 1), c, v, d))
        return shape;
    shape.max = m.captured(1).compare(QLatin1String("Max"), Qt::CaseInsensitive) == 0;
    if (!(d == QLatin1String("0") || d == QLatin1String("''") || d.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        || (!shape.max && d != QLatin1String("0")))
        return shape;
    shape.fallback = d;
    // A value that is itself iif(c2, v2, the same default) holds the
    // default unless c2 holds too.
    QStringList parts = conjuncts(c);
    for (QString c2, v2, d2; iifParts(v, c2, v2, d2) && d2 == d; v = v2) parts << conjuncts(c2);
    for (const QString& part : parts) {
        QString term = unwrapped(part);
        if (testableOnTheRow(term, true)) {
            // A test on the item alone: the rows of the items that may meet it.
            auto found = itemTests.find(term);
            if (found == itemTests.end()) found = itemTests.emplace(term, itemRows(term)).first;
            term = found->second;
        } else if (!testableOnTheRow(term)) {
            continue;
        }
        if (!shape.terms.contains(term)) shape.terms << term;
    }
    shape.filtered = !shape.terms.isEmpty();
    return shape;
}

// The usage tables' columns and the rows each reads.  Each formula is Max or
// Sum of iif(condition, value, default): a usage row on which the condition
// does not hold adds only the default, so a table reads only the rows on
// which one of its formulas' conditions may hold (tested with the parts of
// each condition that can be tested on the row as it is joined).  Where
// rows are left out, a formula whose default is 0 or an empty text takes the
// default in as the rows left out would have: when the animal has more rows
// (counted for her where the value is missing) than its table read.  Formulas
// that read the same per-animal table share a table (so that the per-animal
// table is worked out once); formulas over rows of one kind share one;
// formulas of any other form share one that reads every row.
UsageTables usageTables(const QStringList& formulas, const QStringList& names, const QStringList& exported,
                        const QSet<long>& passItems)
{
    TermItems terms;
    static const QRegularExpression perAnimal(QStringLiteral("(?<![A-Za-z0-9_$.])(Calvings|LW|LDC|LE|ConditionScore)\\."));
    const auto tablesOf = [](const QString& text) {
        QStringList out;
        for (QRegularExpressionMatchIterator it = perAnimal.globalMatch(text); it.hasNext();) {
            const QString t = it.next().captured(1);
            if (!out.contains(t)) out << t;
        }
        return out;
    };
    const size_t n = size_t(formulas.size());
    std::map<QString, QString> itemTests;
    std::vector<FormulaShape> shapes;
    std::vector<QStringList> tables;
    for (const QString& f : formulas) {
        shapes.push_back(shapeOf(f, itemTests));
        tables.push_back(tablesOf(f));
    }

    // Which formulas share a table.
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i) parent[i] = i;
    const std::function<size_t(size_t)> root = [&](size_t i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    const auto join = [&](size_t a, size_t b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    };
    std::map<QString, size_t> firstWithTable;
    size_t firstUnfiltered = n;
    for (size_t i = 0; i < n; ++i) {
        for (const QString& t : tables[i]) {
            const auto [it, added] = firstWithTable.emplace(t, i);
            if (!added) join(it->second, i);
        }
        if (!shapes[i].filtered) {
            if (firstUnfiltered == n) firstUnfiltered = i;
            else join(firstUnfiltered, i);
        }
    }
    // Formulas of no per-animal table: one table for those whose tests hold
    // wherever a wider formula's tests hold, or that read the same items.
    for (size_t i = 0; i < n; ++i) {
        if (!tables[i].isEmpty() || !shapes[i].filtered) continue;
        for (size_t j = 0; j < n; ++j) {
            if (i == j || !tables[j].isEmpty() || !shapes[j].filtered) continue;
            const QStringList& ti = shapes[i].terms;
            const QStringList& tj = shapes[j].terms;
            // Or that read the same items.
            const bool sameItems = std::any_of(tj.begin(), tj.end(), [&](const QString& part) {
                return part.startsWith(QLatin1String("UsageUsage.UseDSID IN ")) && ti.contains(part);
            });
            if (sameItems || std::all_of(tj.begin(), tj.end(), [&](const QString& part) { return ti.contains(part); }))
                join(i, j);
        }
    }

    // The tables of the groups as they stand, the root formula and the
    // member formulas of each recorded.
    std::vector<size_t> rootOfTable;
    std::vector<std::vector<size_t>> membersOfTable;
    // Of each formula of a table whose rows meet no usage row: its table,
    // its test of a missing value and the value the outer query reads.
    struct EmptyRowTest {
        size_t table;
        QString missing;
        QString value;
    };
    std::map<QString, EmptyRowTest> emptyRowTests;
    // The formulas worked out in the last events' pass instead (see below).
    std::set<size_t> inPass;
    const auto build = [&]() {
        UsageTables out;
        std::map<size_t, size_t> tableOfRoot;
        rootOfTable.clear();
        membersOfTable.clear();
        emptyRowTests.clear();
        for (size_t i = 0; i < n; ++i) {
            const size_t r = root(i);
            if (!tableOfRoot.count(r)) {
                tableOfRoot[r] = out.tables.size();
                rootOfTable.push_back(r);
                UsageTable t;
                t.alias = QStringLiteral("UA") + QString::number(out.tables.size() + 1);
                out.tables.push_back(t);
            }
        }
        for (size_t k = 0; k < out.tables.size(); ++k) {
            UsageTable& table = out.tables[k];
            std::vector<size_t> members;
            for (size_t i = 0; i < n; ++i)
                if (tableOfRoot[root(i)] == k && !inPass.count(i)) members.push_back(i);
            membersOfTable.push_back(members);
            bool filtered = true;
            for (const size_t i : members) {
                filtered = filtered && shapes[i].filtered;
                for (const QString& t : tables[i])
                    if (!table.tables.contains(t)) table.tables << t;
                if (formulas.at(qsizetype(i)).contains(QStringLiteral("ImplantSire."))) table.implant = true;
            }
            // A test holding wherever a wider one holds adds no rows (of two
            // that hold on the same rows, the first is kept).
            QStringList wanted;
            for (size_t a = 0; filtered && a < members.size(); ++a) {
                const QStringList& ta = shapes[members[a]].terms;
                bool covered = false;
                for (size_t b = 0; b < members.size() && !covered; ++b) {
                    if (a == b) continue;
                    const QStringList& tb = shapes[members[b]].terms;
                    covered = holdsWherever(ta, tb, terms) && (!holdsWherever(tb, ta, terms) || b < a);
                }
                const QString all = QStringLiteral("(") + ta.join(QStringLiteral(") AND (")) + QStringLiteral(")");
                if (!covered && !wanted.contains(all)) wanted << all;
            }
            if (filtered && !wanted.isEmpty()) {
                // The tests on the item's codes become lists of item numbers,
                // read from the usage row itself (the item is joined after it).
                table.rows = itemPatternsResolved(QStringLiteral("(") + wanted.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
                table.rows.replace(QStringLiteral("Deadstock.DSIDNo"), QStringLiteral("UsageUsage.UseDSID"));
                if (table.rows.contains(QStringLiteral("Deadstock."))) table.rows.clear();
            }
            // The kinds of rows read: of each formula's tests, those on the usage
            // row alone (such as its item), so that the rows can be read through
            // the item index before they are joined to the animals.
            std::vector<QStringList> owns;
            for (size_t a = 0; !table.rows.isEmpty() && a < members.size(); ++a) {
                QStringList own;
                for (QString term : shapes[members[a]].terms) {
                    term = itemPatternsResolved(term).replace(QStringLiteral("Deadstock.DSIDNo"), QStringLiteral("UsageUsage.UseDSID"));
                    if (term != QLatin1String("1 = 0") && !readsTheUsageRowAlone(term)) continue;
                    own << term;
                }
                if (own.isEmpty()) {
                    owns.clear();
                    break;
                }
                owns.push_back(own);
            }
            // A kind holding wherever a wider one holds adds no rows.
            QStringList kinds;
            std::vector<QStringList> kept;
            for (size_t a = 0; a < owns.size(); ++a) {
                bool covered = false;
                for (size_t b = 0; b < owns.size() && !covered; ++b)
                    covered = a != b && holdsWherever(owns[a], owns[b], terms) && (!holdsWherever(owns[b], owns[a], terms) || b < a);
                const QString all = QStringLiteral("(") + owns[a].join(QStringLiteral(") AND (")) + QStringLiteral(")");
                if (!covered && !kinds.contains(all)) {
                    kinds << all;
                    kept.push_back(owns[a]);
                }
            }
            if (!kinds.isEmpty()) table.kinds = QStringLiteral("(") + kinds.join(QStringLiteral(" OR ")) + QStringLiteral(")");
            // A comparison of a field of the row with a number that every kind
            // makes is made first: the rows that fail it (such as the single
            // days of a table of courses) are left out by one comparison, before
            // their item is looked for in the lists.  Every row read meets it in
            // any case.
            static const QRegularExpression plainComparison(
                QStringLiteral("^UsageUsage\\.[A-Za-z0-9_]+ (>|<|>=|<=|=|<>) -?[0-9]+(\\.[0-9]+)?$"));
            QStringList common;
            for (const QString& term : kept.empty() ? QStringList() : kept.front()) {
                if (!plainComparison.match(term).hasMatch()) continue;
                if (std::all_of(kept.begin(), kept.end(), [&](const QStringList& own) { return own.contains(term); }))
                    common << term;
            }
            // When every kind names its items, the items of all of them come
            // first, so that the engine reads their rows through the item index.
            QStringList items;
            for (const QString& kind : kinds) {
                QStringList own;
                if (!namedItems(kind, own)) {
                    items.clear();
                    break;
                }
                for (const QString& id : own)
                    if (!items.contains(id)) items << id;
            }
            if (!items.isEmpty()) {
                std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) { return a.toLong() < b.toLong(); });
                // A kind that is a list of items alone, taking in every item of
                // the lists, holds on every row of those items: the kinds are
                // then the items' list alone.
                const bool listed = std::any_of(kept.begin(), kept.end(), [&items](const QStringList& own) {
                    QSet<long> ids;
                    return own.size() == 1 && listedItems(own.front(), ids)
                           && std::all_of(items.begin(), items.end(), [&ids](const QString& id) { return ids.contains(id.toLong()); });
                });
                table.kinds = QStringLiteral("UsageUsage.UseDSID IN (") + items.join(QLatin1Char(','))
                              + (listed ? QStringLiteral(")") : QStringLiteral(") AND ") + table.kinds);
            }
            if (!common.isEmpty())
                table.kinds = QStringLiteral("(") + common.join(QStringLiteral(") AND (")) + QStringLiteral(") AND ") + table.kinds;
            if (!table.kinds.isEmpty()) {
                static const QRegularExpression field(QStringLiteral("(?<![A-Za-z0-9_$.])UsageUsage\\.([A-Za-z0-9_]+)"));
                table.fields = QStringList{QStringLiteral("UseID"), QStringLiteral("UseLSID"), QStringLiteral("UseDSID"),
                                           QStringLiteral("UseDSLoc")};
                QString texts = table.rows;
                for (const size_t i : members) texts += formulas.at(qsizetype(i));
                for (QRegularExpressionMatchIterator it = field.globalMatch(texts); it.hasNext();) {
                    const QString f = it.next().captured(1);
                    if (!table.fields.contains(f)) table.fields << f;
                }
            }
            if (!table.rows.isEmpty()) table.columns += QStringLiteral(", Count(UsageUsage.UseID) AS UAC");
            table.noRows = !table.rows.isEmpty() && neverTrue(table.rows);
            for (const size_t i : members) {
                const QString& name = names.at(qsizetype(i));
                const QString formula = greatestDateOrEmpty(formulas.at(qsizetype(i)));
                const QString value = table.alias + QLatin1Char('.') + name;
                const QString& d = shapes[i].fallback;
                if (table.rows.isEmpty() || d.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) {
                    table.columns += QStringLiteral(", ") + formula + QStringLiteral(" AS ") + name;
                    out.outer[name] = value;
                    continue;
                }
                const auto missing = [&](const QString& v) {
                    return shapes[i].max && d == QLatin1String("0") ? QStringLiteral("(isnull(%1) OR %1 < 0)").arg(v)
                                                                    : QStringLiteral("isnull(%1)").arg(v);
                };
                if (table.noRows) {
                    // The same row for every animal: the animal's count is the
                    // outer query's.
                    table.columns += QStringLiteral(", ") + formula + QStringLiteral(" AS ") + name;
                    out.outer[name] = QStringLiteral("iif(%2 AND UN.N > %1.UAC, %3, %4)").arg(table.alias, missing(value), d, value);
                    out.counted = true;
                    emptyRowTests[name] = {k, missing(formula), value};
                    continue;
                }
                // The default is taken in once for the animal, in the table: the
                // value's own test first, so that the animal's rows are counted
                // only where the value is missing (which it is not wherever the
                // table read a row of hers or none: the empty row gives the
                // default).
                table.columns += QStringLiteral(", iif(%1 AND (SELECT Count(*) FROM Usage AS UN WHERE UN.UseLSID = Livestock.LSIDNo) "
                                                "> Count(UsageUsage.UseID), %2, %3) AS %4")
                                     .arg(missing(formula), d, formula, name);
                out.outer[name] = value;
            }
        }
        return out;
    };
    UsageTables out = build();
    // The table of the calvings or of the last events, whose kinds (most of
    // a breeding herd's rows) are read by the animal through the animal
    // index, meets every usage row of each animal in any case: the formulas
    // of the other tables that read rows of their own kinds are worked out
    // there too, on the rows of their kinds among hers, rather than each
    // table reading its rows again and being joined once more to every
    // animal.  A formula's value over the wider rows is the same: a row
    // its own test leaves out adds only its default, as the rows its table
    // did not read did.  The rows of an animal come in their numbers'
    // order there; a table whose kinds name more than one item met them in
    // another order, so only its formulas of numbers with the default 0 are
    // moved (the greatest of two texts the same but for case is the one met
    // first).  A table that reads every row of each animal too (the last
    // events' beside the calvings') met them in the same order: all of its
    // formulas are moved, and the animals are grouped once.
    const auto readsEveryRow = [](const UsageTable& t) {
        if (!t.usage || t.noRows || t.kinds.isEmpty() || t.rows.isEmpty()) return false;
        if (!t.tables.contains(QStringLiteral("Calvings")) && !t.tables.contains(QStringLiteral("LE"))) return false;
        QStringList named;
        if (!namedItems(t.kinds, named)) return true;
        named.removeDuplicates();
        return named.size() > 1;
    };
    const auto oneItem = [](const UsageTable& t) {
        QStringList named;
        if (!namedItems(t.kinds, named)) return false;
        named.removeDuplicates();
        return named.size() == 1;
    };
    const auto target = std::find_if(out.tables.begin(), out.tables.end(), readsEveryRow);
    const std::vector<size_t> unmerged = parent;
    if (target != out.tables.end()) {
        const size_t into = rootOfTable[size_t(target - out.tables.begin())];
        bool moved = false;
        for (size_t k = 0; k < out.tables.size(); ++k) {
            const UsageTable& t = out.tables[k];
            if (rootOfTable[k] == into || !t.usage || t.noRows || t.kinds.isEmpty() || t.rows.isEmpty()) continue;
            const std::vector<size_t>& members = membersOfTable[k];
            const bool numbers = std::all_of(members.begin(), members.end(), [&](size_t i) {
                return shapes[i].fallback == QLatin1String("0");
            });
            if (!oneItem(t) && !numbers && !readsEveryRow(t)) continue;
            join(into, rootOfTable[k]);
            moved = true;
        }
        if (moved) {
            UsageTables merged = build();
            const size_t r = root(into);
            const auto at = std::find(rootOfTable.begin(), rootOfTable.end(), r);
            if (at != rootOfTable.end() && readsEveryRow(merged.tables[size_t(at - rootOfTable.begin())])) {
                out = merged;
            } else {
                // The tables stay as they were, and so do their members.
                parent = unmerged;
                out = build();
            }
        }
    }
    // The last events' pass reads the rows of its items of each animal's
    // current lactation (and of her whole life where she never calved) with
    // her latest calving.  The formulas of the table that joins it which
    // read rows of those items and nothing of the animal but her latest
    // calving (numbers with the default 0, texts with the empty text) are
    // worked out there too, each with its own condition on the row (the
    // pass reads the rows they read as well; its other rows add their
    // defaults), where the table then reads the last event's own row alone
    // rather than every row of the animal's kinds.  The pass meets each
    // animal's rows in their stored order, as the table did through the
    // animal index (the greatest of two texts the same but for case stays
    // the one met first).  An animal the pass gives no row has no row on
    // which such a condition holds: her value is the default, where the
    // formula gives the default on an empty row too (tested once for the
    // build); where the pass read fewer of her rows than she has, the
    // default is taken in as the table did.
    if (!passItems.isEmpty()) {
        static const QRegularExpression perAnimalValue(
            QStringLiteral("(?<![A-Za-z0-9_$.])(Calvings|LW|LDC|LE|ConditionScore)\\.[A-Za-z0-9_]+"));
        static const QRegularExpression otherTable(QStringLiteral("(?<![A-Za-z0-9_$.])(Livestock|Dam|Sire|Movements|MoveOff|MoveOn)\\."));
        const auto holder = std::find_if(out.tables.begin(), out.tables.end(), [](const UsageTable& t) {
            return t.usage && !t.noRows && !t.rows.isEmpty() && t.tables.contains(QStringLiteral("LE"));
        });
        const size_t k = size_t(holder - out.tables.begin());
        std::vector<size_t> moving;
        // Each formula left in the table reads the last event's row by its
        // number.
        bool staysWithTheEvents = true, stays = false;
        std::vector<QStringList> rowTests;
        for (size_t m = 0; holder != out.tables.end() && m < membersOfTable[k].size(); ++m) {
            const size_t i = membersOfTable[k][m];
            const QString& f = formulas.at(qsizetype(i));
            bool movable = shapes[i].filtered && (shapes[i].fallback == QLatin1String("0") || shapes[i].fallback == QLatin1String("''"))
                           && !otherTable.match(f).hasMatch()
                           && !f.contains(QStringLiteral(" FROM "), Qt::CaseInsensitive);
            for (QRegularExpressionMatchIterator it = perAnimalValue.globalMatch(f); movable && it.hasNext();)
                movable = it.next().captured(0) == QLatin1String("Calvings.LastCalved");
            // Its rows are of the pass's items; the rest of its tests are
            // made on the pass's rows.
            bool ofTheItems = false;
            QStringList others;
            for (const QString& term : shapes[i].terms) {
                QSet<long> ids;
                if (listedItems(term, ids)) {
                    ofTheItems = ofTheItems || std::all_of(ids.begin(), ids.end(), [&](long id) { return passItems.contains(id); });
                    continue;
                }
                QString test = itemPatternsResolved(term).replace(QStringLiteral("Deadstock.DSIDNo"), QStringLiteral("UsageUsage.UseDSID"));
                if (test.contains(QStringLiteral("Deadstock.")) || otherTable.match(test).hasMatch()) movable = false;
                QStringList named;
                if (namedItems(test, named))
                    ofTheItems = ofTheItems || std::all_of(named.begin(), named.end(), [&](const QString& id) {
                        return passItems.contains(id.toLong());
                    });
                others << test;
            }
            if (!movable || !ofTheItems) {
                static const QRegularExpression eventRow(QStringLiteral("^UsageUsage\\.UseID = LE\\.[A-Za-z0-9_]+$"));
                stays = true;
                staysWithTheEvents = staysWithTheEvents && std::any_of(shapes[i].terms.begin(), shapes[i].terms.end(),
                                                                       [](const QString& term) { return eventRow.match(term).hasMatch(); });
                continue;
            }
            moving.push_back(i);
            rowTests.push_back(others);
        }
        staysWithTheEvents = staysWithTheEvents && stays;
        // The formulas on an empty row, the latest calving unknown: each
        // must give its default.
        if (!moving.empty() && staysWithTheEvents) {
            QStringList tests;
            bool implant = false;
            for (const size_t i : moving) {
                QString f = greatestDateOrEmpty(formulas.at(qsizetype(i)));
                f.replace(QStringLiteral("Calvings.LastCalved"), QStringLiteral("Null"));
                tests << QStringLiteral("iif(isnull(%1), 1, iif(%1 = %2, 0, 1)) AS %3").arg(f, shapes[i].fallback, names.at(qsizetype(i)));
                implant = implant || f.contains(QStringLiteral("ImplantSire."));
            }
            QString sql = QStringLiteral("SELECT ") + tests.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                          + (implant ? QStringLiteral("(((") : QStringLiteral("(("))
                          + QStringLiteral("Livestock LEFT JOIN Usage AS UsageUsage ON Livestock.LSIDNo = UsageUsage.UseLSID AND 1 = 0) "
                                           "LEFT JOIN Deadstock ON (Deadstock.DSIDNo = UsageUsage.UseDSID))")
                          + (implant ? QStringLiteral(" LEFT JOIN Deadstock AS ImplantSire ON UsageUsage.UseDSLoc = ImplantSire.DSIDNo)")
                                     : QString())
                          + QStringLiteral(" WHERE Livestock.LSIDNo IN (SELECT TOP 1 OneAnimal.LSIDNo FROM Livestock AS OneAnimal)");
            jet::RecordsetPtr rs = ulvanimals::g->DBDll->OpenRecordset(itemPatternsResolved(sql), jet::dbOpenSnapshot);
            std::vector<size_t> kept;
            std::vector<QStringList> keptTests;
            for (size_t m = 0; !rs->EOF_() && m < moving.size(); ++m) {
                if (vb::CLng((*rs)(names.at(qsizetype(moving[m])))) != 0) continue;
                kept.push_back(moving[m]);
                keptTests.push_back(rowTests[m]);
            }
            rs->Close();
            moving = kept;
            rowTests = keptTests;
        }
        if (!moving.empty() && staysWithTheEvents) {
            static const QRegularExpression usageRow(QStringLiteral("(?<![A-Za-z0-9_$.])UsageUsage\\."));
            static const QRegularExpression item(QStringLiteral("(?<![A-Za-z0-9_$.])Deadstock\\."));
            static const QRegularExpression calving(QStringLiteral("(?<![A-Za-z0-9_$.])Calvings\\.LastCalved(?![A-Za-z0-9_$])"));
            const auto onThePass = [&](QString text) {
                return text.replace(usageRow, QStringLiteral("LEU.")).replace(item, QStringLiteral("LEDS.")).replace(calving, QStringLiteral("TQ.LastCalved"));
            };
            inPass.insert(moving.begin(), moving.end());
            const size_t table = k;
            UsageTables passed = build();
            UsageTable& t = passed.tables[table];
            QStringList wanted;
            for (const size_t i : moving) {
                const QString& name = names.at(qsizetype(i));
                passed.passNames << name;
                passed.passColumns += QStringLiteral(", ") + onThePass(itemPatternsResolved(greatestDateOrEmpty(formulas.at(qsizetype(i)))))
                                      + QStringLiteral(" AS ") + name;
                passed.passImplant = passed.passImplant || formulas.at(qsizetype(i)).contains(QStringLiteral("ImplantSire."));
                const QString& d = shapes[i].fallback;
                const QString missing = shapes[i].max && d == QLatin1String("0") ? QStringLiteral("(isnull(LE.%1) OR LE.%1 < 0)").arg(name)
                                                                                 : QStringLiteral("isnull(LE.%1)").arg(name);
                t.columns += QStringLiteral(", iif(isnull(LE.XLSID), %3, iif(%1 AND (SELECT Count(*) FROM Usage AS UN WHERE UN.UseLSID = "
                                            "Livestock.LSIDNo) > LE.PassRows, %3, LE.%2)) AS %2")
                                 .arg(missing, name, d);
                passed.outer[name] = t.alias + QLatin1Char('.') + name;
            }
            // A test holding wherever a wider one holds adds no rows; a
            // formula of no test besides its items reads every row.
            bool everyRow = false;
            for (size_t a = 0; a < rowTests.size(); ++a) {
                const QStringList& ta = rowTests[a];
                everyRow = everyRow || ta.isEmpty();
                bool covered = false;
                for (size_t b = 0; b < rowTests.size() && !covered; ++b) {
                    const QStringList& tb = rowTests[b];
                    covered = a != b && holdsWherever(ta, tb, terms) && (!holdsWherever(tb, ta, terms) || b < a);
                }
                const QString own = onThePass(QStringLiteral("(") + ta.join(QStringLiteral(") AND (")) + QStringLiteral(")"));
                if (!covered && !wanted.contains(own)) wanted << own;
            }
            passed.passRows = everyRow ? QString() : wanted.join(QStringLiteral(" OR "));
            out = passed;
        }
    }
    // The values of the per-animal tables come from the usage table that
    // joins them; a table no formula reads is joined to the first usage
    // table (or to one of its own).
    for (const QString& e : exported) {
        const QString t = e.section(QLatin1Char('.'), 0, 0);
        const QString name = t + QLatin1Char('_') + e.section(QLatin1Char('.'), 1);
        auto holder = std::find_if(out.tables.begin(), out.tables.end(),
                                   [&](const UsageTable& u) { return u.tables.contains(t); });
        if (holder == out.tables.end()) {
            if (out.tables.empty()) {
                UsageTable u;
                u.alias = QStringLiteral("UA1");
                u.usage = false;
                out.tables.push_back(u);
            }
            holder = out.tables.begin();
            holder->tables << t;
        }
        holder->columns += QStringLiteral(", ") + e + QStringLiteral(" AS ") + name;
        out.outer[name] = holder->alias + QLatin1Char('.') + name;
    }
    // A table of counted rows whose formulas read nothing of the animal
    // gives every animal without rows, and without a row of the per-animal
    // tables it joins, the same values: those of one empty row.  It holds
    // only the other animals, and the rest read the values worked out once
    // on the empty row (<alias>E); a per-animal value is empty for them.
    static const QRegularExpression readsTheAnimal(QStringLiteral("(?<![A-Za-z0-9_$.])Livestock\\."));
    for (UsageTable& t : out.tables) {
        if (!t.usage || t.noRows || t.rows.isEmpty() || readsTheAnimal.match(t.columns).hasMatch()) continue;
        t.withRows = true;
        const QString own = t.alias + QLatin1Char('.');
        const QRegularExpression read(QStringLiteral("(?<![A-Za-z0-9_$.])") + QRegularExpression::escape(own)
                                      + QStringLiteral("([A-Za-z0-9_]+)"));
        for (auto& [name, text] : out.outer) {
            if (!text.contains(own) || (text == own + name && !name.startsWith(QLatin1String("UAF")))) continue;
            QString empty = text;
            empty.replace(read, t.alias + QStringLiteral("E.\\1"));
            text = QStringLiteral("iif(isnull(%1XLSID), %2, %3)").arg(own, empty, text);
        }
    }
    // A table whose rows meet no usage row, of formulas that read nothing of
    // the animal nor of a per-animal table, gives every animal the values
    // of one empty row: where such a value is not missing, the animal's
    // rows are never counted for it, so that the outer query needs no count
    // of every animal's rows (a table joined to every animal) for it.  The
    // tests are made once for the build on the same empty row.
    std::map<size_t, std::vector<QString>> byTable;
    for (const auto& [name, test] : emptyRowTests) byTable[test.table].push_back(name);
    for (const auto& [k, names] : byTable) {
        const UsageTable& t = out.tables[k];
        if (!t.tables.isEmpty() || readsTheAnimal.match(t.columns).hasMatch()) continue;
        QStringList tests;
        for (const QString& name : names)
            tests << QStringLiteral("iif(%1, 1, 0) AS %2").arg(emptyRowTests.at(name).missing, name);
        QString sql = QStringLiteral("SELECT ") + tests.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM ((Livestock LEFT JOIN Usage AS UsageUsage ON Livestock.LSIDNo = UsageUsage.UseLSID "
                                       "AND 1 = 0) LEFT JOIN Deadstock ON (Deadstock.DSIDNo = UsageUsage.UseDSID))");
        if (t.implant)
            sql = QStringLiteral("SELECT ") + tests.join(QStringLiteral(", "))
                  + QStringLiteral(" FROM (((Livestock LEFT JOIN Usage AS UsageUsage ON Livestock.LSIDNo = UsageUsage.UseLSID "
                                   "AND 1 = 0) LEFT JOIN Deadstock ON (Deadstock.DSIDNo = UsageUsage.UseDSID)) LEFT JOIN "
                                   "Deadstock AS ImplantSire ON UsageUsage.UseDSLoc = ImplantSire.DSIDNo)");
        sql += QStringLiteral(" WHERE Livestock.LSIDNo IN (SELECT TOP 1 OneAnimal.LSIDNo FROM Livestock AS OneAnimal)");
        jet::RecordsetPtr rs = ulvanimals::g->DBDll->OpenRecordset(itemPatternsResolved(sql), jet::dbOpenSnapshot);
        if (!rs->EOF_())
            for (const QString& name : names)
                if (vb::CLng((*rs)(name)) == 0) out.outer[name] = emptyRowTests.at(name).value;
        rs->Close();
    }
    out.counted = std::any_of(out.outer.begin(), out.outer.end(), [](const auto& entry) {
        return entry.second.contains(QStringLiteral(" AND UN.N > "));
    });
    return out;
}

// The values of the animal itself, of its parents (by their animal numbers),
// of the per-animal tables (one row per animal) and of the tables joined on
// a unique key (breeds and colours by code and species, stock types, line
// numbers, the sort keys and breeding values of each animal) are the same on each of the
// animal's rows in the outer query: they need no First.
QString withoutFirstOfTheAnimal(QString list)
{
    static const QRegularExpression first(
        QStringLiteral("(?<![A-Za-z0-9_$.])First\\(((Livestock|Dam|GenDam|Sire|TBTest|LREC|MST|OffspringBySire|"
                       "OffspringByDam|CalvingsToDate|LactNoToOnFarm|WN|SB|Breed|DamBreed|GenDamBreed|SireBreed|Colour|"
                       "StockTypes|MROLineNos|LSET|LSAddInfo)\\.[A-Za-z0-9_]+|MgtCodeSort|MROCodeSort)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    return list.replace(first, QStringLiteral("\\1"));
}

// The pass over the animals' event rows joins each row's item only for the
// tests of its kind.  Where every such test has become a list of item
// numbers (read from the items when the query is built, so each number is
// an item's), the row's own item number is tested and the item is not
// joined; where a test reads any other field of the item, or is negated
// (an unknown and a false test would part there), the join stays.
QString withoutTheEventItemsJoin(QString text)
{
    static const QString join = QStringLiteral("(Usage AS LEU LEFT JOIN Deadstock AS LEDS ON LEU.UseDSID = LEDS.DSIDNo)");
    static const QString head = QStringLiteral("(SELECT First(LEU.UseLSID) AS XLSID");
    const qsizetype start = text.indexOf(head);
    const qsizetype end = start < 0 ? -1 : text.indexOf(QStringLiteral(") AS LED)"), start);
    if (end < 0) return text;
    QString pass = text.mid(start, end - start);
    static const QRegularExpression otherField(QStringLiteral("(?<![A-Za-z0-9_$.])LEDS\\.(?!DSIDNo(?![A-Za-z0-9_$]))"));
    static const QRegularExpression negated(QStringLiteral("(?<![A-Za-z0-9_$.])not\\b|<>"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!pass.contains(join) || pass.contains(otherField) || pass.contains(negated)) return text;
    static const QRegularExpression number(QStringLiteral("(?<![A-Za-z0-9_$.])LEDS\\.DSIDNo(?![A-Za-z0-9_$])"));
    pass.replace(join, QStringLiteral("Usage AS LEU"));
    pass.replace(number, QStringLiteral("LEU.UseDSID"));
    return text.replace(start, end - start, pass);
}

} // namespace

QString clsAniSelectSQL::IndividualBuild::fill(QString text) const
{
    if (!text.contains(QLatin1Char('{'))) return text;
    text.replace(QStringLiteral("{today number}"), todayNumber);
    text.replace(QStringLiteral("{today}"), today);
    text.replace(QStringLiteral("{treatment date}"), treatmentDate);
    text.replace(QStringLiteral("{status date}"), statusDate);
    text.replace(QStringLiteral("{months factor}"), monthsFactor);
    text.replace(QStringLiteral("{breed field}"), breedField);
    text.replace(QStringLiteral("{q3}"), q3);
    text.replace(QStringLiteral("{q5}"), q5);
    text.replace(QStringLiteral("{q2}"), q2);
    text.replace(QStringLiteral("{predict days}"), predictDays);
    text.replace(QStringLiteral("{gestation days}"), gestationDays);
    return text;
}

clsAniSelectSQL::IndividualBuild clsAniSelectSQL::IndividualValues()
{
    const auto g = ulvanimals::g;
    const auto pf = ulvanimals::pf;
    if (!g || !pf || !g->DBDll) vb::Raise(91, QStringLiteral("IndividualSelectSQL"));
    const clsAniSelectSelections& s = *Selection;
    const clsAniSelectReturns& r = *Returns;
    IndividualBuild v;

    // The usage rows and the calvings are joined once for every column and
    // criterion that reads them.
    v.usageJoin = r.QuaranteenStatus || r.RetentionStatus || r.TreatmentRequired || r.TreatmentToday || r.LastDWeight
                  || r.FirstLWeight || r.LastLWeight || r.BSPSStatus || r.DueDate || r.InCalf || r.FertilityStatus
                  || r.LastFertilityDate || r.LastCalved || r.FirstCalved || r.PrevCalved || r.CurrentDailyFeed
                  || r.LastServeOrHeat || r.TBTesting || r.ConditionScore || r.LastServe || r.LastHeat || r.LastPD
                  || r.LastPDResult || !s.WeightRange().isEmpty() || !s.FirstCalvedFrom.isEmpty()
                  || !s.FirstCalvedBy.isEmpty();
    v.calvingsJoin = r.LactNo || r.LastCalved || r.FertilityStatus || r.InCalf || r.DueDate || r.LastFertilityDate
                     || r.LastWeaned || r.FirstCalved || r.LastServeOrHeat || r.LastServe || r.LastHeat || r.LastPD
                     || r.LastPDResult || r.LastSCCRec || !s.LactRange().isEmpty() || !s.FirstCalvedFrom.isEmpty()
                     || !s.FirstCalvedBy.isEmpty();

    // With the usage table, the drying-off dates and the last events share
    // their one pass over the animals' event rows.
    v.dryInEvents = v.usageJoin && (r.LastDry || r.PrevDry || r.PrevCalved)
                    && (r.LastFertilityDate || r.LastServe || r.LastHeat || r.LastPD || r.LastPDResult);

    v.statusDateValid = vb::IsDate(vb::Variant(s.DateStatusAt));
    v.groupDateValid = vb::IsDate(vb::Variant(s.DateGroupAt));
    v.stockType = s.LSIDType;
    v.today = pf->DateToUSstr(g->g_dtmToday);
    v.treatmentDate = vb::IsDate(vb::Variant(s.TreatmentAtDate)) ? pf->DateToUSstr(s.TreatmentAtDate) : v.today;
    v.statusDate = v.statusDateValid ? pf->DateToUSstr(s.DateStatusAt) : v.today;
    v.todayNumber = QString::number(vb::CLng(vb::Variant(g->g_dtmToday)));
    v.monthsFactor = QString::number(double(g->g_sngMonthsFactor), 'g', 7);
    v.breedField = pf->BreedShortCodeField();
    // Question marks written for an unknown breed; in the ADO form each is
    // kept from the conversion of "?" by a backslash in front.
    const QString mark = ADOQuery ? QStringLiteral("\\?") : QStringLiteral("?");
    v.q3 = mark.repeated(3);
    v.q5 = mark.repeated(5);
    v.q2 = mark.repeated(2);
    const QString species = s.LSIDType.left(1);
    // A type the dictionaries do not know counts 0 days, so that the query
    // text stays whole.
    v.predictDays = dictionaryText(*g->g_dicPredictDue, species);
    v.gestationDays = dictionaryText(*g->g_dicGest, species);
    if (v.predictDays.isEmpty()) v.predictDays = QStringLiteral("0");
    if (v.gestationDays.isEmpty()) v.gestationDays = QStringLiteral("0");

    // The placeholder parents, whose breed is never shown.  The text
    // comparison ignores case by itself, so the tags are looked up through
    // their index rather than upper-cased on every animal: as one list, since
    // the engine reads every animal for two tests of a text joined by OR.
    if (r.DamDetail || r.GenDamDetail || r.SireDetail) {
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSEarTag FROM Livestock WHERE LSEarTag IN ('UNKNOWN DAM', 'UNKNOWN SIRE')"),
            jet::dbOpenSnapshot);
        while (!rs->EOF_()) {
            const QString tag = vb::CStr((*rs)("LSEarTag")).trimmed().toUpper();
            if (tag == QLatin1String("UNKNOWN DAM")) v.unknownDam = vb::CLng((*rs)("LSIDNo"));
            else if (tag == QLatin1String("UNKNOWN SIRE")) v.unknownSire = vb::CLng((*rs)("LSIDNo"));
            rs->MoveNext();
        }
        rs->Close();
    }
    return v;
}

void clsAniSelectSQL::IndividualSelectSQL(QString& strSelectFrom, QString& strConditions)
{
    // A column worked out from other columns brings them with it: the days on
    // the farm read the arrival and departure days, the sale weight the last
    // live weight and the departure day.  The caller's flags stay as given.
    const std::shared_ptr<clsAniSelectReturns> asked = Returns;
    const clsAniSelectReturns& a = *asked;
    if ((a.DaysOnFarm() && !(a.SourceData && a.DestinationData))
        || (a.LastSLWeight && !(a.LastLWeight && a.DestinationData))) {
        auto implied = std::make_shared<clsAniSelectReturns>(a);
        if (a.DaysOnFarm()) implied->SourceData = implied->DestinationData = true;
        if (a.LastSLWeight) implied->LastLWeight = implied->DestinationData = true;
        Returns = implied;
    }
    struct Restore {
        clsAniSelectSQL* self;
        std::shared_ptr<clsAniSelectReturns> flags;
        ~Restore() { self->Returns = flags; }
    } restore{this, asked};

    const IndividualBuild v = IndividualValues();

    QString list = QStringLiteral("SELECT ") + IndividualMainColumns(v);
    if (!DiaryStyle) {
        list += IndividualLactationColumns(v);
        list += IndividualParentColumns(v);
        list += IndividualMilkDryColumns(v);
        list += IndividualTailColumns(v);
    }
    // The last column's comma goes; the diary-style list ends without one.
    while (list.endsWith(QLatin1Char(' '))) list.chop(1);
    if (list.endsWith(QLatin1Char(','))) list.chop(1);

    if (v.dryInEvents) {
        static const QRegularExpression dry(QStringLiteral("(?<![A-Za-z0-9_$.])LDC\\."));
        list.replace(dry, QStringLiteral("LE."));
    }
    QString from = IndividualFromClause(v);
    // Without the ear-tag join, the key is worked out on the animal's own row.
    if (!from.contains(QStringLiteral(" AS LSET ON "))) {
        list.replace(QStringLiteral("First(LSET.EarTagSort)"), ulvshared::EarTagSortKeySql(QStringLiteral("Livestock.LSEarTag")));
        // The key's last five characters are the padded tag's own last five
        // (the padding is longer than five), and the padding is written as
        // it stands: the engine then works two calls fewer out for each use
        // of the key, on every animal.
        list.replace(QStringLiteral("Left(Right(Space(14) & Livestock.LSEarTag, 14), 8) & Right(Right(Space(14) & "
                                    "Livestock.LSEarTag, 14), 5)"),
                     QStringLiteral("Left(Right('              ' & Livestock.LSEarTag, 14), 8) & Right('              ' & "
                                    "Livestock.LSEarTag, 5)"));
    }
    if (v.usageJoin) {
        // The last events' pass, where it stands in its own form (each
        // lactation's events of its items, with the drying off and the
        // calving before the latest perhaps, read with the latest calving):
        // the items it reads, whose rows can carry other formulas too.
        static const QString passHead = QStringLiteral(" LEFT JOIN (SELECT DISTINCT LED.XLSID AS XLSID, ");
        static const QString passInner =
            QStringLiteral(" FROM (SELECT First(LEU.UseLSID) AS XLSID, First(TQ.LastCalved) AS LastCalved, ");
        static const QString passFrom =
            QStringLiteral(" FROM (Usage AS LEU LEFT JOIN Deadstock AS LEDS ON LEU.UseDSID = LEDS.DSIDNo) LEFT JOIN ");
        static const QString passWhere = QStringLiteral(" AS TQ ON LEU.UseLSID = TQ.XLSID WHERE ");
        static const QString passTail =
            QStringLiteral(" GROUP BY LEU.UseLSID + 0) AS LED) AS LE ON Livestock.LSIDNo = LE.XLSID)");
        static const QString ofType = QStringLiteral(" AND LEU.UseType = 'U' AND ");
        static const QStringList lactations{
            QStringLiteral("(isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved)"),
            QStringLiteral("(isnull(TQ.LastCalved) OR LEU.UseDate >= TQ.LastCalved OR LEDS.DSFixed = 'B')")};
        static const QRegularExpression passItemList(QStringLiteral(
            "^(?:LEU\\.UseDSID(?: \\+ 0)? IN \\(([0-9,]+)\\)|\\(LEU\\.UseDSID IN \\(([0-9,]+)\\) OR LEU\\.UseDSIDType = 'ZI'\\))$"));
        static const QRegularExpression passColumn(QStringLiteral("^Max\\((.*)\\) AS ([A-Za-z0-9_]+)$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        struct Pass {
            qsizetype at = -1;
            QString outer, events, lactation, tq;
            QStringList columns;   // each Max(iif(c, v, d)) AS name, as c, v, d and name
        } pass;
        QSet<long> passItems;
        for (qsizetype j = 0; j < v.usageJoins.size() && pass.at < 0; ++j) {
            const QString& text = v.usageJoins.at(j);
            if (!text.startsWith(passHead) || !text.endsWith(passTail)) continue;
            const qsizetype inner = text.indexOf(passInner);
            const qsizetype fromAt = inner < 0 ? -1 : text.indexOf(passFrom, inner);
            const qsizetype where = fromAt < 0 ? -1 : text.indexOf(passWhere, fromAt);
            if (where < 0 || text.indexOf(passInner, inner + 1) >= 0 || text.indexOf(passFrom, fromAt + 1) >= 0) continue;
            QString lactation;
            qsizetype lactationAt = -1;
            for (const QString& l : lactations)
                if (text.mid(0, text.size() - passTail.size()).endsWith(ofType + l)) {
                    lactation = l;
                    lactationAt = text.size() - passTail.size() - ofType.size() - l.size();
                }
            const qsizetype eventsAt = where + passWhere.size();
            if (lactation.isEmpty() || lactationAt <= eventsAt) continue;
            const QString wrapped = QLatin1Char('(') + text.mid(inner + passInner.size(), fromAt - inner - passInner.size()) + QLatin1Char(')');
            QStringList columns;
            bool plain = true;
            for (const QString& column : arguments(wrapped, 0, wrapped.size() - 1)) {
                const QRegularExpressionMatch m = passColumn.match(column.trimmed());
                QString c, value, d;
                if (!m.hasMatch() || m.captured(1).contains(QStringLiteral(" FROM ")) || !iifParts(m.captured(1), c, value, d)) {
                    plain = false;
                    break;
                }
                columns << c.trimmed() << value.trimmed() << d << m.captured(2);
            }
            const QString events = text.mid(eventsAt, lactationAt - eventsAt);
            const QRegularExpressionMatch m = passItemList.match(itemPatternsResolved(events));
            if (!plain || !m.hasMatch()) continue;
            passItems.clear();
            for (const QString& id : (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).split(QLatin1Char(',')))
                passItems.insert(id.toLong());
            pass = {j, text.mid(passHead.size(), inner - passHead.size()), events, lactation,
                    text.mid(fromAt + passFrom.size(), where - fromAt - passFrom.size()), columns};
        }
        const UsageTables tables = moveUsageFormulas(list, passItems);
        laterInFertDateUnderOneTest(list);
        if (pass.at >= 0 && !tables.passColumns.isEmpty()) {
            // The pass's own values from its own rows alone (the usage type
            // "U", the current lactation), and the formulas' rows read too.
            // The latest calving is looked up before the item, so that the
            // rows of earlier lactations are left out before their item is.
            const QString own = QStringLiteral("LEU.UseType = 'U' AND ") + pass.lactation;
            QStringList columns;
            for (qsizetype c = 0; c + 3 < pass.columns.size(); c += 4)
                columns << QStringLiteral("Max(iif(LEU.UseType = 'U' AND (%1), %2, %3)) AS %4")
                               .arg(pass.columns.at(c), pass.columns.at(c + 1), pass.columns.at(c + 2), pass.columns.at(c + 3));
            QStringList passed;
            for (const QString& name : tables.passNames) passed << QStringLiteral("LED.%1 AS %1").arg(name);
            const QString rows = tables.passRows.isEmpty()
                                     ? pass.events
                                     : pass.events + QStringLiteral(" AND (") + own + QStringLiteral(" OR ") + tables.passRows + QLatin1Char(')');
            v.usageJoins[pass.at] =
                passHead + pass.outer + QStringLiteral(", LED.PassRows AS PassRows, ") + passed.join(QStringLiteral(", "))
                + passInner + columns.join(QStringLiteral(", ")) + tables.passColumns + QStringLiteral(", Count(*) AS PassRows")
                + (tables.passImplant ? QStringLiteral(" FROM ((Usage AS LEU LEFT JOIN ") : QStringLiteral(" FROM (Usage AS LEU LEFT JOIN "))
                + pass.tq + QStringLiteral(" AS TQ ON LEU.UseLSID = TQ.XLSID) LEFT JOIN Deadstock AS LEDS ON LEU.UseDSID = LEDS.DSIDNo")
                + (tables.passImplant ? QStringLiteral(") LEFT JOIN Deadstock AS ImplantSire ON LEU.UseDSLoc = ImplantSire.DSIDNo")
                                      : QString())
                + QStringLiteral(" WHERE ") + rows + passTail;
        }
        // Each usage table starts from every animal, as the outer query's rows
        // did: an animal without usage rows has its formulas worked out on
        // one empty row.  Its animal is joined first, then the per-animal
        // tables its formulas read, then the usage rows: the engine keeps the
        // order of the joins, so every look-up is made once for the animal,
        // not once for each row.
        static const QRegularExpression joinedAs(QStringLiteral("AS ([A-Za-z]+) ON [A-Za-z.]+ = [A-Za-z.]+\\)$"));
        QString joins;
        int count = 0;
        if (tables.counted) {
            joins += QStringLiteral(" LEFT JOIN (SELECT UseLSID AS XLSID, Count(*) AS N FROM Usage GROUP BY UseLSID) AS UN ON "
                                    "UN.XLSID = Livestock.LSIDNo)");
            ++count;
        }
        for (const UsageTable& t : tables.tables) {
            QStringList parts;
            for (const QString& j : v.usageJoins) {
                const QRegularExpressionMatch m = joinedAs.match(j);
                if (m.hasMatch() && t.tables.contains(m.captured(1))) parts << j;
            }
            if (t.usage) {
                // The rows of the kinds read, read first through the item
                // index, once for the herd (the engine works out a table on the
                // right of a LEFT JOIN on its own).  The fertility table's kinds
                // (calvings, services, heats, PDs, dry-offs) are most of a
                // breeding herd's rows: those are read by the animal, through
                // the animal index, with the kinds tested on each row as it is
                // joined, rather than copied out and indexed once more.
                QString usage = QStringLiteral("Usage");
                QString kindsOnTheRow;
                // Whether the kinds name one item alone: its rows read through
                // the item index come in their numbers' order, as the
                // animal's rows through the animal index do, so that every
                // animal's rows are met in the same order either way (the
                // greatest of two texts the same but for case stays the one
                // met first).
                QStringList named;
                bool oneItem = namedItems(t.kinds, named);
                named.removeDuplicates();
                oneItem = oneItem && named.size() == 1;
                // A table of the calving item alone (the comments of the
                // first, previous and latest calving) reads a few rows of
                // each animal: those are read through the item index as
                // other kinds are.
                QSet<long> listed;
                bool calvingsAlone = oneItem && listedItems(t.kinds, listed) && listed.size() == 1;
                if (calvingsAlone) {
                    const QStringList calvings = aniselect::ItemNumbers(
                        QStringLiteral("SELECT DS.DSIDNo FROM Deadstock AS DS WHERE DS.DSFixed = 'B' ORDER BY DS.DSIDNo"));
                    calvingsAlone = calvings.contains(QString::number(*listed.cbegin()));
                }
                const bool byAnimal = !t.kinds.isEmpty() && !t.noRows && !calvingsAlone
                                      && (t.tables.contains(QStringLiteral("Calvings")) || t.tables.contains(QStringLiteral("LE")));
                if (byAnimal) {
                    kindsOnTheRow = QStringLiteral(" AND (") + t.kinds + QLatin1Char(')');
                } else if (!t.kinds.isEmpty()) {
                    QStringList fields;
                    for (const QString& field : t.fields) fields << QStringLiteral("UsageUsage.%1 AS %1").arg(field);
                    // Kinds that name no items (such as the scheme events,
                    // of one usage type) are read once for the herd as their
                    // own table: the engine would otherwise join them into
                    // the animals' rows and read every usage row of each
                    // animal to test its type, the type's figures showing
                    // no kind rarer than another.  The rows keep their
                    // number (UseID), so no two are alike.  The rows of one
                    // item are read so too: as a plain sub-query the engine
                    // merges it into the join, reading every usage row of
                    // each animal through the animal index (with a look-up
                    // of the row for each) to find the few of that item;
                    // DISTINCT keeps it a table of its own, read once through
                    // the item index.
                    const bool byItems = t.kinds.startsWith(QStringLiteral("UsageUsage.UseDSID IN ("))
                                         || t.kinds.startsWith(QStringLiteral("(UsageUsage.UseDSID IN ("));
                    usage = (byItems && !oneItem ? QStringLiteral("(SELECT ") : QStringLiteral("(SELECT DISTINCT "))
                            + fields.join(QStringLiteral(", "))
                            + QStringLiteral(" FROM Usage AS UsageUsage WHERE ") + t.kinds
                            + QStringLiteral("{usage candidates})");
                }
                // Read by the animal, every row of hers is tested on the
                // rows' own tests alone, cheapest first: the kinds hold
                // wherever one of them does (each formula's tests on the row
                // alone are among its tests), so they are not tested again.
                const bool rowsAlone = byAnimal && !t.rows.isEmpty();
                const QString rows = rowsAlone ? cheapTestsFirst(t.rows) : t.rows;
                parts << QStringLiteral(" LEFT JOIN ") + usage + QStringLiteral(" AS UsageUsage ON Livestock.LSIDNo = UsageUsage.UseLSID")
                             + (rowsAlone ? QString() : kindsOnTheRow) + (rows.isEmpty() ? QString() : QStringLiteral(" AND ") + rows)
                             + QLatin1Char(')')
                      << QStringLiteral(" LEFT JOIN Deadstock ON (Deadstock.DSIDNo = UsageUsage.UseDSID))");
                if (t.implant)
                    parts << QStringLiteral(" LEFT JOIN Deadstock AS ImplantSire ON UsageUsage.UseDSLoc = ImplantSire.DSIDNo)");
            }
            static const QRegularExpression readsTheAnimal(QStringLiteral("(?<![A-Za-z0-9_$.])Livestock\\."));
            if (t.usage && t.noRows && t.tables.isEmpty() && !readsTheAnimal.match(t.columns).hasMatch()) {
                // No usage row can be read and the formulas read nothing of
                // the animal: every animal has the same row (no rows counted,
                // each formula worked out on the one empty row), worked out
                // once on one animal rather than grouped over all of them.
                joins += QStringLiteral(" LEFT JOIN (SELECT ") + t.columns.mid(2) + QStringLiteral(" FROM ")
                         + QString(int(parts.size()), QLatin1Char('(')) + QStringLiteral("Livestock") + parts.join(QString())
                         + QStringLiteral(" WHERE Livestock.LSIDNo IN (SELECT TOP 1 OneAnimal.LSIDNo FROM Livestock AS OneAnimal)) AS ")
                         + t.alias + QStringLiteral(" ON ") + t.alias + QStringLiteral(".UAC = 0)");
                ++count;
                continue;
            }
            QString where;
            if (t.withRows) {
                // The animals with rows, or with a row of a per-animal table
                // joined; the rest read one empty row's values, worked out
                // once on one animal with the per-animal values empty.
                QStringList none{QStringLiteral("isnull(UsageUsage.UseID)")};
                for (const QString& p : t.tables) none << QStringLiteral("isnull(%1.XLSID)").arg(p);
                where = QStringLiteral(" WHERE NOT (") + none.join(QStringLiteral(" AND ")) + QLatin1Char(')');
                static const QRegularExpression perAnimalValue(
                    QStringLiteral("(?<![A-Za-z0-9_$.])(Calvings|LW|LDC|LE|ConditionScore)\\.[A-Za-z0-9_]+"));
                QString columns = t.columns;
                columns.replace(perAnimalValue, QStringLiteral("Null"));
                QStringList empty{QStringLiteral(" LEFT JOIN Usage AS UsageUsage ON Livestock.LSIDNo = UsageUsage.UseLSID AND 1 = 0)"),
                                  QStringLiteral(" LEFT JOIN Deadstock ON (Deadstock.DSIDNo = UsageUsage.UseDSID))")};
                if (t.implant)
                    empty << QStringLiteral(" LEFT JOIN Deadstock AS ImplantSire ON UsageUsage.UseDSLoc = ImplantSire.DSIDNo)");
                joins += QStringLiteral(" LEFT JOIN (SELECT ") + columns.mid(2) + QStringLiteral(" FROM ")
                         + QString(int(empty.size()), QLatin1Char('(')) + QStringLiteral("Livestock") + empty.join(QString())
                         + QStringLiteral(" WHERE Livestock.LSIDNo IN (SELECT TOP 1 OneAnimal.LSIDNo FROM Livestock AS OneAnimal)) AS ")
                         + t.alias + QStringLiteral("E ON ") + t.alias + QStringLiteral("E.UAC = 0)");
                ++count;
            }
            joins += QStringLiteral(" LEFT JOIN (SELECT Livestock.LSIDNo AS XLSID") + itemListsAsRanges(itemPatternsResolved(t.columns))
                     + QStringLiteral(" FROM ")
                     + QString(int(parts.size()), QLatin1Char('(')) + QStringLiteral("Livestock") + parts.join(QString()) + where
                     + QStringLiteral(" GROUP BY Livestock.LSIDNo) AS ") + t.alias + QStringLiteral(" ON ") + t.alias
                     + QStringLiteral(".XLSID = Livestock.LSIDNo)");
            ++count;
        }
        // The slot closes three parentheses; more joins open more.
        from.replace(QStringLiteral("{usage tables}"), joins + QString(std::max(0, 3 - count), QLatin1Char(')')));
        if (count > 3) from.insert(5, QString(count - 3, QLatin1Char('(')));
    }
    strSelectFrom = withoutTheEventItemsJoin(itemPatternsResolved(withoutFirstOfTheAnimal(list) + QLatin1Char(' ') + from));
    strConditions = IndividualConditions(v);
}

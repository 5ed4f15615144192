// The individual base query: one row per individually recorded animal with
// the columns the Returns flags ask for, over Livestock and only the joins
// those columns and the criteria read.  The builder adds its own conditions,
// the GROUP BY, and saves it under SubQueryName.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>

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

// Whether a formula reads the usage rows or their items.
bool readsUsageRows(const QString& text)
{
    static const QRegularExpression usage(QStringLiteral("(?<![A-Za-z0-9_$])(UsageUsage|Deadstock|ImplantSire)\\."));
    return usage.match(text).hasMatch();
}

// The usage table's select list and the rows it reads.
struct UsageTable {
    QString columns;   // each column with a comma in front
    QString rows;      // the condition on the usage rows read, or empty for all
};

UsageTable usageTable(const QStringList& formulas, const QStringList& names, const QStringList& exported);

// Splits the select list of the outer query: every aggregate over the usage
// rows moves into the usage table's select list under a name of its own, and
// the outer query reads it from there (the animal's one row); then
// every value of a per-animal table that moved into the usage table is read
// from there too.  Returns the usage table's select list and rows.
UsageTable moveUsageFormulas(QString& list)
{
    static const QRegularExpression aggregate(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Max|Min|Sum|Count|First|Last|Avg)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QStringList formulas, names;
    int n = 0;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = aggregate.match(list, from);
        if (!m.hasMatch()) break;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = closingParenthesis(list, open);
        if (end < 0) break;
        const QString call = list.mid(m.capturedStart(), end - m.capturedStart());
        if (!readsUsageRows(call)) {
            from = open + 1;
            continue;
        }
        const QString name = QStringLiteral("UAF") + QString::number(++n);
        // A formula that counts only while the animal is on the farm is 0 off
        // it (its condition false on every row): the test is made once for
        // the animal in the outer query.
        const QString whileOn = withoutOnFarmTest(call);
        QString outer = QStringLiteral("UA.") + name;
        if (!whileOn.isEmpty()) {
            formulas << whileOn;
            outer = QStringLiteral("iif(isnull(MoveOff.MoveID), ") + outer + QStringLiteral(", 0)");
        } else {
            formulas << call;
        }
        names << name;
        list.replace(m.capturedStart(), call.size(), outer);
        from = m.capturedStart() + outer.size();
    }
    static const QRegularExpression moved(
        QStringLiteral("(?<![A-Za-z0-9_$.])(Calvings|LW|LE|LDC|ConditionScore|MoveOff)\\.([A-Za-z0-9_]+)"));
    QStringList exported, exportedColumns;
    from = 0;
    for (;;) {
        const QRegularExpressionMatch m = moved.match(list, from);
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
            exportedColumns << QStringLiteral(", ") + m.captured(0) + QStringLiteral(" AS ") + name;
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
    return usageTable(formulas, names, exportedColumns);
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

// Whether a condition can be tested on a usage row as it is joined: it reads
// only the usage row, the animal, the per-animal tables joined before the
// usage rows and the item's number or codes (which become lists of item
// numbers), every column named with its table.
bool testableOnTheRow(const QString& condition)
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
    for (QRegularExpressionMatchIterator it = word.globalMatch(c); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype before = m.capturedStart() - 1;
        if (before >= 0 && (c.at(before) == QLatin1Char('.') || c.at(before).isDigit())) continue;
        const qsizetype after = m.capturedEnd();
        const QString name = m.captured(0);
        if (after < c.size() && c.at(after) == QLatin1Char('.')) {
            const QRegularExpressionMatch column = word.match(c, after + 1);
            if (!column.hasMatch() || column.capturedStart() != after + 1) return false;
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
    return true;
}

// The usage table's columns and the rows it reads.  Each formula is
// Max or Sum of iif(condition, value, default): a usage row on which no
// condition holds adds only the defaults, so the table reads only the rows on
// which some condition may hold (tested with the parts of each condition
// that can be tested on the row as it is joined).  Where rows are left out,
// a formula whose default is 0 or an empty text takes the default in as the
// rows left out would have: when the animal has more rows than were read.
// Any formula of another form reads every row.
UsageTable usageTable(const QStringList& formulas, const QStringList& names, const QStringList& exported)
{
    static const QRegularExpression head(QStringLiteral("^(Max|Sum)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    struct Shape {
        bool max = false;
        QString fallback;   // "0", "''" or "Null"
    };
    std::vector<Shape> shapes;
    std::vector<QStringList> terms;
    bool filtered = true;
    for (const QString& formula : formulas) {
        const QRegularExpressionMatch m = head.match(formula);
        QString c, v, d;
        if (!m.hasMatch() || closingParenthesis(formula, m.capturedEnd() - 1) != formula.size()
            || !iifParts(formula.mid(m.capturedEnd(), formula.size() - m.capturedEnd() - 1), c, v, d)) {
            filtered = false;
            break;
        }
        const bool max = m.captured(1).compare(QLatin1String("Max"), Qt::CaseInsensitive) == 0;
        if (!(d == QLatin1String("0") || d == QLatin1String("''") || d.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
            || (!max && d != QLatin1String("0"))) {
            filtered = false;
            break;
        }
        // A value that is itself iif(c2, v2, the same default) holds the
        // default unless c2 holds too.
        QStringList parts = conjuncts(c);
        for (QString c2, v2, d2; iifParts(v, c2, v2, d2) && d2 == d; v = v2) parts << conjuncts(c2);
        QStringList testable;
        for (const QString& part : parts)
            if (testableOnTheRow(part) && !testable.contains(unwrapped(part))) testable << unwrapped(part);
        if (testable.isEmpty()) {
            filtered = false;
            break;
        }
        terms.push_back(testable);
        shapes.push_back({max, d});
    }
    // A test holding wherever a wider one holds adds no rows.
    QStringList wanted;
    for (size_t i = 0; filtered && i < terms.size(); ++i) {
        bool covered = false;
        for (size_t j = 0; j < terms.size() && !covered; ++j) {
            if (i == j) continue;
            const bool within = std::all_of(terms[j].begin(), terms[j].end(),
                                            [&](const QString& part) { return terms[i].contains(part); });
            covered = within && (terms[j].size() < terms[i].size() || j < i);
        }
        if (!covered) wanted << QStringLiteral("(") + terms[i].join(QStringLiteral(") AND (")) + QStringLiteral(")");
    }
    QString rows;
    if (filtered && !wanted.isEmpty()) {
        // The tests on the item become lists of item numbers, read from the
        // usage row itself (the item is joined after it).
        rows = itemPatternsResolved(QStringLiteral("(") + wanted.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
        rows.replace(QStringLiteral("Deadstock.DSIDNo"), QStringLiteral("UsageUsage.UseDSID"));
        if (rows.contains(QStringLiteral("Deadstock."))) rows.clear();
    }
    UsageTable table;
    table.rows = rows;
    for (qsizetype i = 0; i < formulas.size(); ++i) {
        QString f = formulas.at(i);
        if (!rows.isEmpty() && shapes[size_t(i)].fallback.compare(QLatin1String("Null"), Qt::CaseInsensitive) != 0) {
            const QString& d = shapes[size_t(i)].fallback;
            const QString missing = shapes[size_t(i)].max && d == QLatin1String("0")
                                        ? QStringLiteral("(isnull(%1) OR %1 < 0)").arg(f)
                                        : QStringLiteral("isnull(%1)").arg(f);
            f = QStringLiteral("iif(UN.N > Count(UsageUsage.UseID) AND %1, %2, %3)").arg(missing, d, f);
        }
        table.columns += QStringLiteral(", ") + f + QStringLiteral(" AS ") + names.at(i);
    }
    table.columns += exported.join(QString());
    return table;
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

    // The placeholder parents, whose breed is never shown.
    if (r.DamDetail || r.GenDamDetail || r.SireDetail) {
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSIDNo, LSEarTag FROM Livestock WHERE UCase(LSEarTag) = 'UNKNOWN DAM' OR "
                           "UCase(LSEarTag) = 'UNKNOWN SIRE'"),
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
    if (v.usageJoin) {
        const UsageTable table = moveUsageFormulas(list);
        from.replace(QStringLiteral("{usage columns}"), table.columns);
        const bool counted = !table.rows.isEmpty();
        from.replace(QStringLiteral("{usage rows}"), counted ? QStringLiteral(" AND ") + table.rows : QString());
        from.replace(QStringLiteral("{usage count open}"), counted ? QStringLiteral("(") : QString());
        from.replace(QStringLiteral("{usage count join}"),
                     counted ? QStringLiteral(" LEFT JOIN (SELECT UseLSID AS XLSID, Count(*) AS N FROM Usage GROUP BY "
                                              "UseLSID) AS UN ON UN.XLSID = Livestock.LSIDNo)")
                             : QString());
    }
    strSelectFrom = itemPatternsResolved(withoutFirstOfTheAnimal(list) + QLatin1Char(' ') + from);
    strConditions = IndividualConditions(v);
}

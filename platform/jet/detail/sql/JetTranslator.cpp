// Jet SQL in, SQLite SQL out: the entry points, and the writer's statement
// dispatch (also SELECT ... INTO, the pivot values of TRANSFORM and DDL).
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/Writer.h"

#include <algorithm>

namespace jet {

// Strips one pair of enclosing brackets, then wraps the name in double quotes with each inner
// quote doubled: [a"b] becomes "a""b".
QString QuoteIdentifier(const QString& name)
{
    QStringView n(name);
    if (n.size() >= 2 && n.front() == u'[' && n.back() == u']') n = n.mid(1, n.size() - 2);
    // Built in one piece: this is written for every column of every statement.
    const qsizetype quotes = n.count(u'"');
    // The buffer starts uninitialized, so its size must equal exactly what is written below: the
    // name, two enclosing quotes and one extra character per inner quote.
    QString out(n.size() + 2 + quotes, Qt::Uninitialized);
    QChar* d = out.data();
    *d++ = u'"';
    if (quotes == 0) {
        std::copy(n.begin(), n.end(), d);
        d += n.size();
    } else {
        for (const QChar c : n) {
            *d++ = c;
            if (c == u'"') *d++ = c;
        }
    }
    *d = u'"';
    return out;
}

} // namespace jet

namespace jet::sql {

[[noreturn]] void NotFound(const QString& name)
{
    throw vb::Error(3078, QStringLiteral("jet.Translate"),
                    QStringLiteral("The database engine cannot find the input table or query '") + name +
                        QStringLiteral("'.  Make sure it exists and that its name is spelled correctly."));
}

// Fills just the fields of the Translation that the statement's kind needs. A SELECT gives SQL
// with its columns and base tables, TRANSFORM gives only the query for its pivot values, and DDL
// is handed on as parsed, with no SQL written.
Translation Writer::Run(const Statement& st)
{
    Translation t;
    switch (st.kind) {
    case StatementKind::Select: {
        SelOut o = WriteQuery(*st.query, nullptr, true, false);
        t.kind = StatementKind::Select;
        t.statements << o.sql;
        t.columns = o.cols;
        t.baseTables = o.baseTables;
        return t;
    }
    case StatementKind::SelectInto: {
        QString into = st.query->sel->into;
        SelOut o = WriteQuery(*st.query, nullptr, false, true);
        t.kind = StatementKind::SelectInto;
        t.targetTable = into;
        t.columns = o.cols;
        TableDef td;
        td.name = into;
        QStringList names, vals;
        for (size_t i = 0; i < o.cols.size(); ++i) {
            ColumnDef c;
            c.name = o.cols[i].name;
            // A column whose type could not be determined is created as Text. Text without a known
            // size gets 255, and every other type gets size 0.
            c.type = o.cols[i].type == JetType::Unknown ? JetType::Text : o.cols[i].type;
            c.size = c.type == JetType::Text ? (o.cols[i].size > 0 ? o.cols[i].size : 255) : 0;
            td.columns.push_back(c);
            names << QuoteIdentifier(c.name);
            W w;
            // The outer SELECT reads the inner query's columns by position, as __c0, __c1 and so
            // on, and coerces each to the new column's definition. The source type is passed on as
            // it was found, even when it is Unknown and the column became Text.
            w.sql = QuoteIdentifier(QStringLiteral("__c%1").arg(i));
            w.t = o.cols[i].type;
            vals << Coerce(w, c);
        }
        t.createdTable = td;
        // A target in another file can only be written through the schema name given in the
        // options; without one the statement ends here with error 3078.
        if (!st.query->sel->intoDatabase.isEmpty() && m_opt.otherSchema.isEmpty()) NotFound(into);
        const QString target =
            (st.query->sel->intoDatabase.isEmpty() ? QString() : QuoteIdentifier(m_opt.otherSchema) + u'.') +
            QuoteIdentifier(into);
        // OR IGNORE makes SQLite skip a row that breaks a uniqueness or NOT NULL constraint and go
        // on with the next; with failOnError the same row fails the whole INSERT.
        t.statements << (m_opt.failOnError ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO ")) +
                            target + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + vals.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + o.sql + u')';
        return t;
    }
    case StatementKind::Insert: return Insert(*st.insert);
    case StatementKind::Update: return Update(*st.update);
    case StatementKind::Delete: return Delete(*st.del);
    case StatementKind::Transform: {
        const TransformStmt& tr = *st.transform;
        t.kind = StatementKind::Transform;
        // With an IN list the headings are fixed: each value becomes a SELECT of its own, joined
        // by UNION ALL, so no table is read and a repeated value stays repeated. The scope is
        // empty, as the values have no columns to refer to.
        if (!tr.inList.empty()) {
            Scope sc;
            QStringList parts;
            for (const auto& v : tr.inList) {
                W w = Ex(v, sc);
                parts << QStringLiteral("SELECT jet_cstr(") % Val(w) % QStringLiteral(", ") % QString::number(KindFlag(w.t)) % u')';
            }
            t.pivotValuesSql = parts.join(QStringLiteral(" UNION ALL "));
            return t;
        }
        Scope sc;
        QStringList bases, fromParts;
        // Sources are collected from all the FROM items before any of them is written, and the
        // scope they share is then used for the pivot and WHERE expressions too. The counter runs
        // on across the items.
        for (const auto& f : tr.sel->from) CollectSources(f, sc, bases);
        int next = 0;
        for (const auto& f : tr.sel->from) fromParts << WriteFrom(f, sc, next);
        W p = Ex(tr.pivot, sc);
        QString sql = QStringLiteral("SELECT jet_cstr(") % Val(p) % QStringLiteral(", ") % QString::number(KindFlag(p.t)) %
                      QStringLiteral(") FROM ") % fromParts.join(QStringLiteral(", "));
        if (tr.sel->where) sql += QStringLiteral(" WHERE ") + Cond(Ex(tr.sel->where, sc));
        // Grouping leaves one row per pivot value. The order is taken from the value itself and
        // not from its jet_cstr text, so numeric 2 comes before 10.
        sql += QStringLiteral(" GROUP BY ") + Val(p) + QStringLiteral(" ORDER BY ") + Val(p);
        t.pivotValuesSql = sql;
        return t;
    }
    case StatementKind::CreateTable: case StatementKind::AlterTable: case StatementKind::DropTable:
    case StatementKind::CreateIndex: case StatementKind::DropIndex:
        t.kind = st.kind;
        t.ddl = st.ddl;
        t.targetTable = st.ddl->table;
        // Altering a table or working on its indexes needs a table the catalog knows. CREATE TABLE
        // names one that need not exist yet, and a missing table in DROP TABLE is not reported
        // here.
        if (st.kind != StatementKind::CreateTable && st.kind != StatementKind::DropTable && !m_cat.Table(st.ddl->table))
            NotFound(st.ddl->table);
        return t;
    }
    return t;
}

} // namespace jet::sql

namespace jet {

using namespace jet::sql;

Translation Translate(const QString& jetSql, const CatalogView& catalog, const TranslateOptions& options)
{
    sql::Statement st = ParseStatement(jetSql);
    Writer w(catalog, jetSql, options);
    return w.Run(st);
}

// Takes the headings that the pivotValuesSql of Translate yields. The statement is parsed afresh
// from its text, so nothing is kept between the two calls.
Translation TranslatePivot(const QString& jetSql, const QStringList& pivotValues, const CatalogView& catalog)
{
    sql::Statement st = ParseStatement(jetSql);
    Writer w(catalog, jetSql, {});
    return w.Pivot(st, pivotValues);
}

namespace {

// An expression over the columns named, each written as its parameter or, where
// given, as the SQL that stands for it.
QString TranslateOverColumns(const QString& criteria, const QStringList& columnNames,
                             const std::vector<JetType>& columnTypes, const QStringList* columnSql)
{
    ExprP e = ParseExpression(criteria);
    // Answers every lookup with nothing found, so names can resolve only through the columns put
    // into the scope below.
    struct NoCatalog : CatalogView {
        const TableDef* Table(const QString&) const override { return nullptr; }
        std::optional<std::vector<ColumnDef>> QueryColumns(const QString&) const override { return std::nullopt; }
    } none;
    Writer w(none, criteria, {});
    Scope sc;
    // The scope holds bare pointers to the caller's lists, which must therefore live until the
    // expression is written.
    sc.critNames = &columnNames;
    sc.critTypes = &columnTypes;
    sc.critSql = columnSql;
    return Writer::Cond(w.Ex(e, sc));
}

} // namespace

QString TranslateCriteria(const QString& criteria, const QStringList& columnNames,
                          const std::vector<JetType>& columnTypes)
{
    return TranslateOverColumns(criteria, columnNames, columnTypes, nullptr);
}

namespace {

bool StartsComparison(QStringView rest)
{
    if (rest.isEmpty()) return false;
    const QChar c = rest.front();
    if (c == u'=' || c == u'<' || c == u'>') return true;
    static const char* const words[] = {"between", "in", "like", "is", "not between", "not in", "not like"};
    for (const char* w : words) {
        const QString word = QString::fromLatin1(w);
        if (!rest.startsWith(word, Qt::CaseInsensitive)) continue;
        const qsizetype n = word.size();
        if (rest.size() == n) return true;
        // The word must end here, or a name such as Index or Island would be taken for In or Is.
        const QChar after = rest.at(n);
        if (after.isSpace() || after == u'(' || after == u'\'' || after == u'"' || after == u'#') return true;
    }
    return false;
}

// The rule with the field put before each comparison that has no left side:
// at its start, after an opening bracket and after And, Or or Not.
QString WithImpliedField(const QString& rule, const QString& field)
{
    // With field Qty, "Is Null Or > 5" becomes "[Qty] Is Null Or [Qty] > 5". A rule that names its
    // field, such as "[Qty] > 5", comes out unchanged, because the name uses up the expected
    // operand.
    const QString named = QLatin1Char('[') + field + QStringLiteral("] ");
    QString out;
    bool operandExpected = true;
    qsizetype i = 0;
    const qsizetype n = rule.size();
    while (i < n) {
        const QChar c = rule.at(i);
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        const bool justNamed = operandExpected && StartsComparison(QStringView(rule).mid(i));
        if (justNamed) out += named;
        // Cleared before the character is handled, so the = of ">=" does not get the field a
        // second time. Spaces are passed over above without touching the flag.
        operandExpected = false;
        if (c == u'\'' || c == u'"' || c == u'#' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            while (j < n && rule.at(j) != close) ++j;
            // Quoted texts, dates and bracketed names are copied whole, so an And or a > inside
            // them is not seen. If the closing character is missing, min stops the copy at the end
            // of the rule.
            out += QStringView(rule).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'(') {
            out += c;
            ++i;
            operandExpected = true;
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i;
            while (j < n && (rule.at(j).isLetterOrNumber() || rule.at(j) == u'_')) ++j;
            const QStringView word = QStringView(rule).mid(i, j - i);
            out += word;
            i = j;
            // The Not of "Not Between", "Not In" and "Not Like" is the comparison's own.
            operandExpected = word.compare(u"and", Qt::CaseInsensitive) == 0 || word.compare(u"or", Qt::CaseInsensitive) == 0
                              || (word.compare(u"not", Qt::CaseInsensitive) == 0 && !justNamed);
            // "Between 0 And 1": the And of a Between takes no field.
            if (word.compare(u"between", Qt::CaseInsensitive) == 0) {
                // Looks for the And outside parentheses and copies everything up to and including
                // it. The flag is still false from the word Between, so the upper bound is not
                // taken for a new comparison, while a later And or Or sets it again.
                qsizetype k = i;
                int depth = 0;
                while (k < n) {
                    const QChar d = rule.at(k);
                    if (d == u'(') ++depth;
                    else if (d == u')') --depth;
                    else if (depth == 0 && d.isLetter()) {
                        qsizetype e = k;
                        while (e < n && rule.at(e).isLetterOrNumber()) ++e;
                        if (QStringView(rule).mid(k, e - k).compare(u"and", Qt::CaseInsensitive) == 0) {
                            out += QStringView(rule).mid(i, e - i);
                            i = e;
                            break;
                        }
                        k = e;
                        continue;
                    }
                    ++k;
                }
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

// Translates a rule on one field, with valueSql written wherever the field is named or implied.
// For "> 0" on Qty the text parsed is "[Qty] > 0".
QString TranslateFieldRule(const QString& rule, const QString& field, JetType type, const QString& valueSql)
{
    const QStringList values{valueSql};
    return TranslateOverColumns(WithImpliedField(rule, field), {field}, {type}, &values);
}

} // namespace jet

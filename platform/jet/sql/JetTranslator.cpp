// The writer: Jet statement tree -> SQLite statements with Jet's semantics.
#include "platform/jet/sql/JetTranslator.h"
#include "platform/jet/sql/Ast.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <functional>

namespace jet {

using namespace jet::sql;

// Turns one Jet SQL statement, or one bare criteria expression, into SQLite text that keeps Jet's
// typing, text comparison and -1/0 truth values. The entry points at the end parse the text into a
// tree and hand it to a Writer, which resolves names against the catalog and writes SQL from the
// inside out, each expression carrying its Jet type with it. Within a select the sources are
// collected before anything is written, because column lookup, join writing and star expansion all
// read that list in the same order. A crosstab takes two passes: the first returns a query for the
// pivot values, and the second builds one column per value. The jet_ functions and the JETTEXT
// collation used in the output must be registered on the connection that runs it.
QString QuoteIdentifier(const QString& name)
{
    QString n = name;
    // One enclosing pair of brackets comes off before quoting, so [Order Date] and Order Date give
    // the same identifier. Inner double quotes are then doubled, which stops a name such as a"b
    // from ending the identifier early.
    if (n.size() >= 2 && n.startsWith(u'[') && n.endsWith(u']')) n = n.mid(1, n.size() - 2);
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

namespace {

const QString kCollate = QStringLiteral(" COLLATE JETTEXT");
// Shared by all writers in the process and atomic, so translations on different threads still get
// different temporary table names.
std::atomic<int> g_tempCounter{0};

bool IsText(JetType t) { return t == JetType::Text || t == JetType::Memo; }
// Boolean and Date count as numbers here because both are written as numbers: -1/0 and a day
// count. Much of the type logic below depends on that, for example whether a text operand facing a
// date is converted with jet_num.
bool IsNum(JetType t)
{
    switch (t) {
    case JetType::Boolean: case JetType::Byte: case JetType::Integer: case JetType::Long:
    case JetType::Currency: case JetType::Single: case JetType::Double: case JetType::Date:
        return true;
    default:
        return false;
    }
}
int Rank(JetType t)
{
    switch (t) {
    case JetType::Boolean: return 1;
    case JetType::Byte: return 2;
    case JetType::Integer: return 3;
    case JetType::Long: return 4;
    case JetType::Currency: return 5;
    case JetType::Single: return 6;
    case JetType::Double: return 7;
    case JetType::Date: return 8;
    default: return 0;
    }
}
// The type of an arithmetic result on two numbers.
JetType Widen(JetType a, JetType b)
{
    // Equal types keep their type, apart from Boolean: True + True is -2, which a Boolean cannot
    // hold, so the result is Integer. Two Unknowns also leave here, as Unknown.
    if (a == b) return a == JetType::Boolean ? JetType::Integer : a;
    if (!IsNum(a) || !IsNum(b)) return JetType::Unknown;
    if (a == JetType::Date || b == JetType::Date) return JetType::Double;
    // Currency survives against types ranked below it but gives way to floating point: Currency
    // with Long (4) stays Currency, Currency with Single (6) becomes Double. The literal 5 is
    // Currency's own value in Rank, so the two must change together.
    if (a == JetType::Currency || b == JetType::Currency)
        return (Rank(a) > 5 || Rank(b) > 5) ? JetType::Double : JetType::Currency;
    // The higher rank wins, with Integer as the floor: Byte with Boolean gives Integer, Integer
    // with Long gives Long.
    JetType w = Rank(a) >= Rank(b) ? a : b;
    if (w == JetType::Boolean || w == JetType::Byte) return JetType::Integer;
    return w;
}

QString SqlString(const QString& s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString SqlNumber(double d)
{
    // Seventeen significant digits are enough for a double to read back as the same value. A whole
    // value is written without a decimal point, so 3.0 becomes 3 and SQLite sees an integer;
    // division has to allow for that.
    return QString::number(d, 'g', 17);
}

[[noreturn]] void NotFound(const QString& name)
{
    throw vb::Error(3078, QStringLiteral("jet.Translate"),
                    QStringLiteral("The database engine cannot find the input table or query '") + name +
                        QStringLiteral("'.  Make sure it exists and that its name is spelled correctly."));
}

// A written expression: its SQL, Jet type and whether it is an SQL truth value
// (1/0/NULL) rather than a Jet value.
struct W {
    QString sql;
    JetType t = JetType::Unknown;
    bool cond = false;
    // Set for a direct column reference. Such a column is left to its own declared collation,
    // while other text expressions get an explicit one in sorting, grouping and similar places.
    bool plainCol = false;
    bool isNull = false;
    QString colName;   // plain column: its name
    // Index into the sources of the scope where the lookup began, or -1 when the column came from
    // an enclosing query. Result columns take their size and base table from it.
    int colSource = -1;
};

// One entry of a FROM clause. ref is matched against qualifiers in the Jet text, while sqlRef is
// what gets written; they start out equal and part when a single-table UPDATE or DELETE drops the
// alias.
struct Source {
    QString ref;       // name used to qualify columns in Jet text
    QString sqlRef;    // name written in SQLite
    QString table;     // base table name
    bool isBase = false;
    std::vector<ColumnDef> cols;
    // Position in the list of base tables, not in the list of sources. With a derived table first
    // and table A second, A has source index 1 but baseIndex 0. It stays -1 for sources that are
    // not base tables.
    int baseIndex = -1;
    QString derivedSql;
};

// The names visible to one select. Lookup walks the parent chain outward, which is how a
// correlated subquery reaches the columns of the query around it.
struct Scope {
    std::vector<Source> sources;
    Scope* parent = nullptr;
    std::vector<std::pair<QString, ExprP>> aliases;
    // Upper-cased aliases whose expressions are being written right now. Meeting one of them again
    // means the alias refers to itself, and without this set the expansion would recurse without
    // end.
    QSet<QString> expanding;
    // criteria mode: columns become parameters
    const QStringList* critNames = nullptr;
    // Runs parallel to critNames. It may be shorter: a column past its end keeps the type Unknown.
    const std::vector<JetType>* critTypes = nullptr;
};

struct SelOut {
    QString sql;
    std::vector<ResultColumn> cols;
    QStringList baseTables;
};

struct FnInfo {
    const char* sql;
    int minA, maxA;
    JetType ret;        // Unknown: the first argument's type
    bool takesDate;     // date arguments pass as the day count (else as their text)
};

// Maps Jet function names to SQL functions with argument limits and result types. Keys are upper
// case and matched exactly, so the name in the tree must be upper case as well. The table is built
// once, on first use, and callers share it by reference.
const QHash<QString, FnInfo>& Functions()
{
    static const QHash<QString, FnInfo> f = {
        {"LEFT", {"jet_left", 2, 2, JetType::Text, false}},
        {"RIGHT", {"jet_right", 2, 2, JetType::Text, false}},
        {"MID", {"jet_mid", 2, 3, JetType::Text, false}},
        {"INSTR", {"jet_instr", 2, 4, JetType::Long, false}},
        {"INSTRREV", {"jet_instrrev", 2, 4, JetType::Long, false}},
        {"UCASE", {"jet_ucase", 1, 1, JetType::Text, false}},
        {"LCASE", {"jet_lcase", 1, 1, JetType::Text, false}},
        {"TRIM", {"jet_trim", 1, 1, JetType::Text, false}},
        {"LTRIM", {"jet_ltrim", 1, 1, JetType::Text, false}},
        {"RTRIM", {"jet_rtrim", 1, 1, JetType::Text, false}},
        {"LEN", {"jet_len", 1, 1, JetType::Long, false}},
        {"STRCOMP", {"jet_strcomp", 2, 3, JetType::Integer, false}},
        {"ASC", {"jet_asc", 1, 1, JetType::Integer, false}},
        {"CHR", {"jet_chr", 1, 1, JetType::Text, true}},
        {"SPACE", {"jet_space", 1, 1, JetType::Text, true}},
        {"STRING", {"jet_string", 2, 2, JetType::Text, false}},
        {"REPLACE", {"jet_replace", 3, 6, JetType::Text, false}},
        {"STRREVERSE", {"jet_strreverse", 1, 1, JetType::Text, false}},
        {"SGN", {"jet_sgn", 1, 1, JetType::Integer, true}},
        {"ABS", {"jet_abs", 1, 1, JetType::Unknown, true}},
        {"INT", {"jet_int", 1, 1, JetType::Unknown, true}},
        {"FIX", {"jet_fix", 1, 1, JetType::Unknown, true}},
        {"ROUND", {"jet_round", 1, 2, JetType::Unknown, true}},
        {"SQR", {"jet_sqr", 1, 1, JetType::Double, true}},
        {"CLNG", {"jet_clng", 1, 1, JetType::Long, true}},
        {"CINT", {"jet_cint", 1, 1, JetType::Integer, true}},
        {"CBYTE", {"jet_cbyte", 1, 1, JetType::Byte, true}},
        {"CDBL", {"jet_cdbl", 1, 1, JetType::Double, true}},
        {"CSNG", {"jet_csng", 1, 1, JetType::Single, true}},
        {"CCUR", {"jet_ccur", 1, 1, JetType::Currency, true}},
        {"CBOOL", {"jet_cbool", 1, 1, JetType::Boolean, true}},
        {"CDATE", {"jet_cdate", 1, 1, JetType::Date, true}},
        {"CVDATE", {"jet_cdate", 1, 1, JetType::Date, true}},
        {"CVAR", {"jet_cvar", 1, 1, JetType::Unknown, true}},
        {"DATEVALUE", {"jet_datevalue", 1, 1, JetType::Date, true}},
        {"TIMEVALUE", {"jet_timevalue", 1, 1, JetType::Date, true}},
        {"ISDATE", {"jet_isdate", 1, 1, JetType::Boolean, false}},
        {"ISNUMERIC", {"jet_isnumeric", 1, 1, JetType::Boolean, true}},
        {"VAL", {"jet_val", 1, 1, JetType::Double, false}},
        {"DATEDIFF", {"jet_datediff", 3, 5, JetType::Long, true}},
        {"DATEADD", {"jet_dateadd", 3, 3, JetType::Date, true}},
        {"DATEPART", {"jet_datepart", 2, 4, JetType::Integer, true}},
        {"DATESERIAL", {"jet_dateserial", 3, 3, JetType::Date, true}},
        {"TIMESERIAL", {"jet_timeserial", 3, 3, JetType::Date, true}},
        {"YEAR", {"jet_year", 1, 1, JetType::Integer, true}},
        {"MONTH", {"jet_month", 1, 1, JetType::Integer, true}},
        {"DAY", {"jet_day", 1, 1, JetType::Integer, true}},
        {"WEEKDAY", {"jet_weekday", 1, 2, JetType::Integer, true}},
        {"HOUR", {"jet_hour", 1, 1, JetType::Integer, true}},
        {"MINUTE", {"jet_minute", 1, 1, JetType::Integer, true}},
        {"SECOND", {"jet_second", 1, 1, JetType::Integer, true}},
        {"NOW", {"jet_now", 0, 0, JetType::Date, true}},
        {"DATE", {"jet_today", 0, 0, JetType::Date, true}},
        {"TIME", {"jet_time", 0, 0, JetType::Date, true}},
        {"STR", {"jet_str", 1, 1, JetType::Text, true}},
        {"MONTHNAME", {"jet_monthname", 1, 2, JetType::Text, true}},
        {"WEEKDAYNAME", {"jet_weekdayname", 1, 3, JetType::Text, true}},
    };
    return f;
}

bool IsAggregateName(const QString& n)
{
    return n == QLatin1String("COUNT") || n == QLatin1String("SUM") || n == QLatin1String("AVG") ||
           n == QLatin1String("MIN") || n == QLatin1String("MAX") || n == QLatin1String("FIRST") ||
           n == QLatin1String("LAST");
}

// Searches the arguments but does not enter a subquery held in the node's sub member. An aggregate
// inside a nested select therefore does not mark the outer select as grouped.
bool HasAggregate(const ExprP& e)
{
    if (!e) return false;
    if (e->kind == EK::Func && IsAggregateName(e->op)) return true;
    for (const auto& a : e->args)
        if (HasAggregate(a)) return true;
    return false;
}

// Tells the SQL functions how to read a plain number. SQLite passes a date and a Boolean as
// ordinary numbers, so without the flag jet_cstr could not tell the day count 2 from the number 2.
int KindFlag(JetType t) { return t == JetType::Date ? 1 : t == JetType::Boolean ? 2 : 0; }

// Writes one statement. It holds references to the catalog and the Jet text, so both must outlive
// it; the text is used in error messages.
class Writer {
public:
    Writer(const CatalogView& cat, const QString& sql, TranslateOptions opt)
        : m_cat(cat), m_sql(sql), m_opt(opt) {}

    Translation Run(const Statement& st);
    Translation Pivot(const Statement& st, const QStringList& values);
    W Ex(const ExprP& e, Scope& sc);
    // Gives the fragment as a Jet value. SQLite's comparisons yield 1 or 0 where Jet uses -1 or 0,
    // so a truth value is negated: (a = b) becomes (-(a = b)). NULL stays NULL under negation.
    static QString Val(const W& w) { return w.cond ? QStringLiteral("(-") + w.sql + u')' : w.sql; }
    // Gives the fragment for a place where SQLite tests truth. No conversion is needed, since
    // SQLite takes any nonzero number as true and a stored -1 works as well as 1.
    static QString Cond(const W& w) { return w.sql; }

    SelOut WriteQuery(const Query& q, Scope* parent, bool top, bool forceNames);
    SelOut WriteSelect(const Select& s, Scope* parent, bool top, bool forceNames);

private:
    const CatalogView& m_cat;
    const QString& m_sql;
    TranslateOptions m_opt;

    [[noreturn]] void Params(const QString& name)
    {
        throw vb::Error(3061, QStringLiteral("jet.Translate"),
                        QStringLiteral("Too few parameters. Expected 1. (unknown name '") + name +
                            QStringLiteral("') Statement: ") + m_sql.simplified().left(400));
    }
    void CollectSources(const FromP& f, Scope& sc, QStringList& baseTables);
    QString WriteFrom(const FromP& f, Scope& sc, int& next);
    W Column(const ExprP& e, Scope& sc);
    W Compare(const QString& op, W a, W b);
    W Func(const ExprP& e, Scope& sc);
    W Arith(const QString& op, W a, W b);
    // For functions that work on text. A date is sent through jet_cstr with flag 1 first, since
    // otherwise its day count would arrive in place of a written date.
    QString Textual(const W& w) { return w.t == JetType::Date ? QStringLiteral("jet_cstr(") + Val(w) + QStringLiteral(", 1)") : Val(w); }
    static QString Num(const W& w) { return IsText(w.t) ? QStringLiteral("jet_num(") + Val(w) + u')' : Val(w); }
    // Wraps a value for storing in column c, passing the target type as its enum number, whether
    // failures are to be reported, and the kind of the source value. jet_coerce depends on the
    // numbering of JetType, so reordering that enum changes what this call means.
    QString Coerce(const W& w, const ColumnDef& c)
    {
        return QStringLiteral("jet_coerce(%1, %2, %3, %4)")
            .arg(Val(w)).arg(int(c.type)).arg(m_opt.failOnError ? 1 : 0).arg(KindFlag(w.t));
    }
    Translation Insert(const InsertStmt& ins);
    Translation Update(const UpdateStmt& up);
    Translation Delete(const DeleteStmt& del);
};

// Fills the scope depth first, left before right. WriteFrom walks the same tree in the same order
// and picks the entries up by a running index, so a change of order here must be made there too.
void Writer::CollectSources(const FromP& f, Scope& sc, QStringList& baseTables)
{
    if (f->kind == FromItem::Join) {
        CollectSources(f->left, sc, baseTables);
        CollectSources(f->right, sc, baseTables);
        return;
    }
    Source s;
    if (f->kind == FromItem::Derived) {
        // The subquery gets the parent scope, not this one, so a derived table cannot refer to its
        // neighbours in the same FROM clause. Its real result names are kept because the outer
        // query addresses its columns by them.
        SelOut o = WriteQuery(*f->sub, sc.parent, false, false);
        // An unnamed derived table is named after its position: as the second source it becomes
        // Query1. The name is needed to qualify its columns.
        s.ref = f->alias.isEmpty() ? QStringLiteral("Query%1").arg(sc.sources.size()) : f->alias;
        s.sqlRef = s.ref;
        for (const auto& rc : o.cols) {
            ColumnDef c;
            c.name = rc.name; c.type = rc.type; c.size = rc.size;
            s.cols.push_back(c);
        }
        s.derivedSql = o.sql;
    } else {
        s.ref = f->alias.isEmpty() ? f->name : f->alias;
        s.sqlRef = s.ref;
        // A table is tried before a saved query, so a table wins if both have the name. A saved
        // query supplies columns but stays non-base, which means no row ids are requested from it
        // and it cannot be updated or deleted from.
        if (const TableDef* t = m_cat.Table(f->name)) {
            s.table = t->name;
            s.isBase = true;
            s.cols = t->columns;
            s.baseIndex = int(baseTables.size());
            baseTables << t->name;
        } else if (auto qc = m_cat.QueryColumns(f->name)) {
            s.table = f->name;
            s.cols = *qc;
        } else {
            NotFound(f->name);
        }
    }
    // Reference names must be unique without regard to case, as qualifiers are matched that way.
    // Joining a table to itself therefore needs an alias on one side. Later searches by name can
    // rely on finding a single match.
    for (const auto& o : sc.sources)
        if (o.ref.compare(s.ref, Qt::CaseInsensitive) == 0)
            throw vb::Error(3011, QStringLiteral("jet.Translate"),
                            QStringLiteral("The name '") + s.ref +
                                QStringLiteral("' is used for two tables in the FROM clause. Statement: ") +
                                m_sql.simplified().left(400));
    sc.sources.push_back(s);
}

// Joins are written flat where Jet nests them to the left; a join nested on
// the right keeps its parentheses.  RIGHT JOIN becomes a LEFT JOIN with the
// two sides swapped.
QString Writer::WriteFrom(const FromP& f, Scope& sc, int& next)
{
    if (f->kind != FromItem::Join) {
        // Each leaf consumes exactly one source, in the order CollectSources stored them. The
        // counter is passed by reference so that the whole tree, and all FROM entries of the
        // select, share it.
        const Source& s = sc.sources[size_t(next++)];
        if (f->kind == FromItem::Derived)
            return u'(' + s.derivedSql + QStringLiteral(") AS ") + QuoteIdentifier(s.ref);
        QString t = QuoteIdentifier(f->name);
        if (!f->alias.isEmpty()) t += QStringLiteral(" AS ") + QuoteIdentifier(f->alias);
        return t;
    }
    int leftStart = next;
    QString l = WriteFrom(f->left, sc, next);
    QString r = WriteFrom(f->right, sc, next);
    // The parentheses keep the grouping: in a LEFT JOIN (b INNER JOIN c ON ...) ON ..., the inner
    // join has to be made before the outer one. Written flat, SQLite would join from left to
    // right.
    if (f->right->kind == FromItem::Join) r = u'(' + r + u')';
    (void)leftStart;
    if (!f->on) {   // a comma between tables: every pairing, WHERE picks the rows
        if (f->left->kind == FromItem::Join) l = u'(' + l + u')';
        return l + QStringLiteral(" CROSS JOIN ") + r;
    }
    QString on = Cond(Ex(f->on, sc));
    // For a RIGHT JOIN b the text becomes b LEFT JOIN a. The left operand now stands on the right,
    // so it needs parentheses if it is a join itself. SELECT * keeps its column order despite the
    // swap, because stars are expanded from the source list and not by SQLite.
    if (f->joinType == QLatin1String("RIGHT")) {
        if (f->left->kind == FromItem::Join) l = u'(' + l + u')';
        return r + QStringLiteral(" LEFT JOIN ") + l + QStringLiteral(" ON ") + on;
    }
    return l + (f->joinType == QLatin1String("LEFT") ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) +
           r + QStringLiteral(" ON ") + on;
}

// Resolves a column name to a bound parameter in criteria mode, otherwise to a source column, then
// to a select alias, working from the innermost scope outward. A name that is found nowhere is
// reported as a missing parameter, as Jet does.
W Writer::Column(const ExprP& e, Scope& sc)
{
    W w;
    if (sc.critNames) {
        // The full T.F spelling is tried against all names before the bare F, so a column really
        // named T.F is preferred over one named F.
        QString full = e->qual.isEmpty() ? e->name : e->qual + u'.' + e->name;
        int found = -1;
        for (int i = 0; i < sc.critNames->size(); ++i)
            if (sc.critNames->at(i).compare(full, Qt::CaseInsensitive) == 0) { found = i; break; }
        if (found < 0 && !e->qual.isEmpty())
            for (int i = 0; i < sc.critNames->size(); ++i)
                if (sc.critNames->at(i).compare(e->name, Qt::CaseInsensitive) == 0) { found = i; break; }
        if (found < 0)
            throw vb::Error(3070, QStringLiteral("jet.TranslateCriteria"),
                            QStringLiteral("The database engine does not recognize '") + full +
                                QStringLiteral("' as a valid field name or expression."));
        // The parameter number is the column's index in critNames. With the names ID and City,
        // City is written as :c1, and the caller has to bind its values under the same numbering.
        w.sql = QStringLiteral(":c%1").arg(found);
        if (size_t(found) < sc.critTypes->size()) w.t = sc.critTypes->at(size_t(found));
        return w;
    }
    for (Scope* s = &sc; s; s = s->parent) {
        const Source* hit = nullptr;
        const ColumnDef* col = nullptr;
        int hitIndex = -1;
        for (size_t i = 0; i < s->sources.size(); ++i) {
            const Source& src = s->sources[i];
            if (!e->qual.isEmpty()) {
                if (src.ref.compare(e->qual, Qt::CaseInsensitive) != 0) continue;
            }
            const ColumnDef* c = nullptr;
            for (const auto& cd : src.cols)
                if (cd.name.compare(e->name, Qt::CaseInsensitive) == 0) { c = &cd; break; }
            if (!c && e->qual.isEmpty()) {
                // a column named "T.F" (two same-named columns of a saved query) read as [T.F]
                continue;
            }
            // The qualifier picked this source, so a missing column is an error at once. The
            // search does not go on to an outer scope that might have a source of the same name.
            if (!c) Params(e->qual + u'.' + e->name);
            // A second match in the same scope makes the name ambiguous. A match in an outer scope
            // does not count, since the inner one returns before the outer scope is looked at.
            if (hit)
                throw vb::Error(3079, QStringLiteral("jet.Translate"),
                                QStringLiteral("The specified field '") + e->name +
                                    QStringLiteral("' could refer to more than one table listed in the FROM clause of your SQL statement."));
            hit = &src; col = c; hitIndex = int(i);
        }
        if (hit) {
            w.sql = QuoteIdentifier(hit->sqlRef) + u'.' + QuoteIdentifier(col->name);
            w.t = col->type;
            w.plainCol = true;
            w.colName = col->name;
            w.colSource = s == &sc ? hitIndex : -1;
            return w;
        }
        // Aliases come after the sources of the same scope, so a real column hides an alias with
        // its name. The alias is replaced by its whole expression, which lets it be used in WHERE
        // or in another select item, where SQLite would not always accept the alias.
        if (e->qual.isEmpty()) {
            for (const auto& a : s->aliases) {
                if (a.first.compare(e->name, Qt::CaseInsensitive) != 0) continue;
                QString key = a.first.toUpper();
                if (s->expanding.contains(key))
                    throw vb::Error(3103, QStringLiteral("jet.Translate"),
                                    QStringLiteral("Circular reference caused by alias '") + a.first +
                                        QStringLiteral("' in query definition's SELECT list."));
                s->expanding.insert(key);
                // The expression is written in the scope that declared the alias, not the one that
                // used it, so its column names keep their meaning inside a subquery.
                W r = Ex(a.second, *s);
                s->expanding.remove(key);
                // An alias is no longer a direct column reference for the caller, so a text result
                // gets an explicit collation and no base column is attached to it.
                r.plainCol = false;
                return r;
            }
        }
    }
    Params(e->qual.isEmpty() ? e->name : e->qual + u'.' + e->name);
}

W Writer::Compare(const QString& op, W a, W b)
{
    QString va = Val(a), vb = Val(b);
    // Text against a number is compared as numbers: for a text column Code, Code = 5 becomes
    // (jet_num(Code) = 5). Where neither side calls for that and at least one is text, one COLLATE
    // on the right operand governs the whole comparison in SQLite.
    if (IsText(a.t) && IsNum(b.t)) va = Num(a);
    else if (IsText(b.t) && IsNum(a.t)) vb = Num(b);
    else if (IsText(a.t) || IsText(b.t)) vb = u'(' + vb + u')' + kCollate;
    W w;
    w.sql = u'(' + va + u' ' + op + u' ' + vb + u')';
    w.t = JetType::Boolean;
    w.cond = true;
    return w;
}

W Writer::Arith(const QString& op, W a, W b)
{
    W w;
    if (op == QLatin1String("+")) {
        // Plus on two texts joins them. The || operator gives NULL if either side is NULL, unlike
        // the separate jet_concat used for &.
        if (IsText(a.t) && IsText(b.t)) {
            w.sql = u'(' + Val(a) + QStringLiteral(" || ") + Val(b) + u')';
            w.t = JetType::Text;
            return w;
        }
        // With an unknown type it cannot be settled here whether + means adding or joining, so
        // jet_add is left to decide from the actual values. The result type stays Unknown. A
        // literal Null on either side of two Unknowns goes on to plain addition, which yields NULL
        // anyway.
        if ((IsText(a.t) && b.t == JetType::Unknown) || (IsText(b.t) && a.t == JetType::Unknown) ||
            (a.t == JetType::Unknown && b.t == JetType::Unknown && !a.isNull && !b.isNull)) {
            w.sql = QStringLiteral("jet_add(") + Val(a) + QStringLiteral(", ") + Val(b) + u')';
            return w;
        }
    }
    QString x = Num(a), y = Num(b);
    // Text operands have just been wrapped in jet_num, so they count as Double from here on: "5" +
    // 1 is typed Double.
    JetType ta = IsText(a.t) ? JetType::Double : a.t, tb = IsText(b.t) ? JetType::Double : b.t;
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        w.sql = u'(' + x + u' ' + op + u' ' + y + u')';
        // The difference of two dates is a number of days, hence Double. A date plus or minus a
        // number stays a date, but a number minus a date does not, which is why the reversed case
        // asks for the plus sign.
        if (ta == JetType::Date && tb == JetType::Date) w.t = op == QLatin1String("-") ? JetType::Double : JetType::Date;
        else if (ta == JetType::Date && IsNum(tb)) w.t = JetType::Date;
        else if (tb == JetType::Date && IsNum(ta) && op == QLatin1String("+")) w.t = JetType::Date;
        else w.t = Widen(ta, tb);
    } else if (op == QLatin1String("*")) {
        w.sql = u'(' + x + QStringLiteral(" * ") + y + u')';
        // Dates are turned into Double before widening. Otherwise Widen would see two equal types
        // and call the product of two dates a Date.
        w.t = Widen(ta == JetType::Date ? JetType::Double : ta, tb == JetType::Date ? JetType::Double : tb);
    } else if (op == QLatin1String("/")) {
        // The cast forces real division. SQLite divides two integers as integers, so 7 / 2 would
        // give 3 where 3.5 is wanted.
        w.sql = QStringLiteral("(CAST(") + x + QStringLiteral(" AS REAL) / ") + y + u')';
        w.t = (ta == JetType::Currency && tb != JetType::Double) ? JetType::Currency : JetType::Double;
    } else if (op == QLatin1String("\\")) {
        w.sql = QStringLiteral("jet_intdiv(") + x + QStringLiteral(", ") + y + u')';
        w.t = JetType::Long;
    } else if (op == QLatin1String("MOD")) {
        w.sql = QStringLiteral("jet_mod(") + x + QStringLiteral(", ") + y + u')';
        w.t = JetType::Long;
    } else {  // ^
        w.sql = QStringLiteral("jet_pow(") + x + QStringLiteral(", ") + y + u')';
        w.t = JetType::Double;
    }
    return w;
}

// Writes an expression node by first writing its children in the same scope, then choosing the SQL
// form from their types. Nodes that test something set cond, and callers must go through Val or
// Cond when they embed the result.
W Writer::Ex(const ExprP& e, Scope& sc)
{
    W w;
    switch (e->kind) {
    case EK::Number:
        w.sql = e->isInt ? QString::number(qint64(e->num)) : SqlNumber(e->num);
        w.t = e->isInt ? JetType::Long : JetType::Double;
        return w;
    case EK::String:
        w.sql = SqlString(e->name);
        w.t = JetType::Text;
        return w;
    case EK::Date:
        // A date literal is written as its number, the same form in which date values are handled
        // elsewhere.
        w.sql = SqlNumber(e->num);
        w.t = JetType::Date;
        return w;
    case EK::Null:
        w.sql = QStringLiteral("NULL");
        // Null keeps the type Unknown, and the flag separates it from a value whose type could not
        // be determined. IIf uses this to take the type of its other branch.
        w.isNull = true;
        return w;
    case EK::Bool:
        w.sql = e->num != 0 ? QStringLiteral("-1") : QStringLiteral("0");
        w.t = JetType::Boolean;
        return w;
    case EK::Column:
        return Column(e, sc);
    case EK::Star:
        w.sql = QStringLiteral("*");
        return w;
    case EK::Unary: {
        W a = Ex(e->args[0], sc);
        if (e->op == QLatin1String("-")) {
            w.sql = QStringLiteral("(-") + Num(a) + u')';
            w.t = IsText(a.t) ? JetType::Double : a.t == JetType::Boolean ? JetType::Integer : a.t;
        } else if (a.cond) {           // Not on a truth value is logical
            w.sql = QStringLiteral("(NOT ") + a.sql + u')';
            w.cond = true;
            w.t = JetType::Boolean;
        } else {                       // Not on a number is bitwise: Not 0 = -1
            // For numbers SQLite's ~ flips all bits, so Not 5 is -6. It also swaps -1 and 0, so a
            // Boolean column keeps its meaning and its type.
            w.sql = QStringLiteral("(~") + Num(a) + u')';
            w.t = a.t == JetType::Boolean ? JetType::Boolean : JetType::Long;
        }
        return w;
    }
    case EK::Binary: {
        const QString& op = e->op;
        W a = Ex(e->args[0], sc), b = Ex(e->args[1], sc);
        if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
            // One logical operand is enough to make the operation logical. Otherwise And and Or
            // work on bits: 6 And 3 is written (6 & 3) and gives 2, whereas SQLite's own AND would
            // give 1.
            if (a.cond || b.cond || a.t == JetType::Boolean || b.t == JetType::Boolean) {
                // logical: a Boolean field holds -1/0, which SQLite reads as truth directly
                w.sql = u'(' + Cond(a) + u' ' + op + u' ' + Cond(b) + u')';
                w.cond = true;
                w.t = JetType::Boolean;
            } else {
                w.sql = u'(' + Num(a) + (op == QLatin1String("AND") ? QStringLiteral(" & ") : QStringLiteral(" | ")) + Num(b) + u')';
                w.t = JetType::Long;
            }
            return w;
        }
        if (op == QLatin1String("XOR") || op == QLatin1String("EQV") || op == QLatin1String("IMP")) {
            // Val is essential here: with True as -1, all bits set, the bitwise forms also give
            // correct logical answers. True Xor False is (-1 | 0) & ~(-1 & 0), which is -1. With
            // SQLite's 1 for true, the complement in Eqv and Imp would come out wrong.
            QString x = Val(a), y = Val(b);
            if (op == QLatin1String("XOR")) w.sql = QStringLiteral("((%1 | %2) & ~(%1 & %2))").arg(x, y);
            else if (op == QLatin1String("EQV")) w.sql = QStringLiteral("(~((%1 | %2) & ~(%1 & %2)))").arg(x, y);
            else w.sql = QStringLiteral("((~%1) | %2)").arg(x, y);
            w.t = JetType::Long;
            return w;
        }
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String("<=") || op == QLatin1String(">") || op == QLatin1String(">="))
            return Compare(op, a, b);
        if (op == QLatin1String("&")) {
            w.sql = QStringLiteral("jet_concat(") + Textual(a) + QStringLiteral(", ") + Textual(b) + u')';
            w.t = JetType::Text;
            return w;
        }
        return Arith(op, a, b);
    }
    case EK::Like: {
        W a = Ex(e->args[0], sc), p = Ex(e->args[1], sc);
        w.sql = QStringLiteral("jet_like(") + Textual(a) + QStringLiteral(", ") + Textual(p) + u')';
        // NOT leaves NULL as NULL, so a NULL from jet_like satisfies neither Like nor Not Like.
        if (e->negated) w.sql = QStringLiteral("(NOT ") + w.sql + u')';
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Between: {
        W a = Ex(e->args[0], sc), lo = Ex(e->args[1], sc), hi = Ex(e->args[2], sc);
        QString x = Val(a), l = Val(lo), h = Val(hi);
        // The tested value decides the comparison. SQLite takes the collation for BETWEEN from its
        // left operand, so the COLLATE belongs on x and not on the bounds.
        if (IsText(a.t) && (IsNum(lo.t) || IsNum(hi.t))) x = Num(a);
        else if (IsNum(a.t)) { l = Num(lo); h = Num(hi); }
        else if (IsText(a.t)) x = u'(' + x + u')' + kCollate;
        w.sql = u'(' + x + (e->negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + l +
                QStringLiteral(" AND ") + h + u')';
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::In:
    case EK::InSelect: {
        W a = Ex(e->args[0], sc);
        QString list;
        bool numericItems = false;
        if (e->kind == EK::In) {
            QStringList items;
            // Item 0 is the tested value; the list starts at 1. When the tested value is numeric,
            // text items are converted, so 5 In ("5", "6") compares numbers.
            for (size_t i = 1; i < e->args.size(); ++i) {
                W it = Ex(e->args[i], sc);
                if (IsNum(it.t)) numericItems = true;
                items << (IsNum(a.t) ? Num(it) : Val(it));
            }
            list = items.join(QStringLiteral(", "));
        } else {
            // This scope is passed as the parent, so the subquery may refer to columns of the
            // query being written. Exists and scalar subqueries do the same.
            SelOut o = WriteQuery(*e->sub, &sc, false, false);
            if (!o.cols.empty() && IsNum(o.cols[0].type)) numericItems = true;
            list = o.sql;
        }
        QString x = Val(a);
        // One numeric item makes a text value compare as a number: Code In (1, 2) becomes
        // (jet_num(Code) IN (1, 2)). Otherwise the collation goes on the left, because that is the
        // side SQLite takes it from for IN.
        if (IsText(a.t)) x = numericItems ? Num(a) : u'(' + x + u')' + kCollate;
        w.sql = u'(' + x + (e->negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list + QStringLiteral("))");
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Exists: {
        SelOut o = WriteQuery(*e->sub, &sc, false, false);
        w.sql = (e->negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (")) + o.sql + QStringLiteral("))");
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Subquery: {
        SelOut o = WriteQuery(*e->sub, &sc, false, false);
        w.sql = u'(' + o.sql + u')';
        if (!o.cols.empty()) w.t = o.cols[0].type;
        return w;
    }
    case EK::IsNull: {
        W a = Ex(e->args[0], sc);
        w.sql = u'(' + Val(a) + (e->negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Func:
        return Func(e, sc);
    }
    return w;
}

// Handles aggregates and the functions whose SQL or type needs special care first, and leaves the
// rest to the function table. Every path checks the argument count, and a name unknown to all of
// them raises 3085.
W Writer::Func(const ExprP& e, Scope& sc)
{
    const QString& n = e->op;
    const auto& args = e->args;
    auto argc = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi)
            throw vb::Error(3075, QStringLiteral("jet.Translate"),
                            QStringLiteral("Wrong number of arguments used with function in query expression '") +
                                n + QStringLiteral("'. Statement: ") + m_sql.simplified().left(400));
    };
    W w;
    if (IsAggregateName(n)) {
        argc(1, 1);
        if (args[0]->kind == EK::Star) {
            // The single star argument can never satisfy a demand for two, so this call is there
            // to raise the argument count error for forms such as Sum(*).
            if (n != QLatin1String("COUNT")) argc(2, 2);
            w.sql = QStringLiteral("count(*)");
            w.t = JetType::Long;
            return w;
        }
        W a = Ex(args[0], sc);
        if (n == QLatin1String("COUNT")) { w.sql = QStringLiteral("count(") + Val(a) + u')'; w.t = JetType::Long; }
        else if (n == QLatin1String("SUM") || n == QLatin1String("AVG")) {
            w.sql = n.toLower() + u'(' + Num(a) + u')';
            w.t = a.t == JetType::Currency ? JetType::Currency : JetType::Double;
        } else if (n == QLatin1String("MIN") || n == QLatin1String("MAX")) {
            QString x = Val(a);
            // A computed text has no collation of its own, and min and max would fall back to byte
            // order, putting B before a. A plain column brings its declared collation along.
            if (IsText(a.t) && !a.plainCol) x = u'(' + x + u')' + kCollate;
            w.sql = n.toLower() + u'(' + x + u')';
            w.t = a.t;
        } else {
            w.sql = (n == QLatin1String("FIRST") ? QStringLiteral("jet_first(") : QStringLiteral("jet_last(")) + Val(a) + u')';
            w.t = a.t;
        }
        return w;
    }
    if (n == QLatin1String("IIF")) {
        argc(3, 3);
        W c = Ex(args[0], sc), a = Ex(args[1], sc), b = Ex(args[2], sc);
        // CASE evaluates just the branch it selects, and a NULL condition falls through to ELSE,
        // so the third argument of IIf also covers Null.
        w.sql = QStringLiteral("(CASE WHEN ") + Cond(c) + QStringLiteral(" THEN ") + Val(a) + QStringLiteral(" ELSE ") +
                Val(b) + QStringLiteral(" END)");
        // A literal Null has no type, so the other branch decides. Long with Double gives Double,
        // Text with Memo gives Memo, and text with a number gives Unknown.
        if (a.isNull) w.t = b.t;
        else if (b.isNull) w.t = a.t;
        else if (a.t == b.t) w.t = a.t;
        else if (IsText(a.t) && IsText(b.t)) w.t = JetType::Memo;
        else w.t = Widen(a.t, b.t);
        return w;
    }
    if (n == QLatin1String("NZ")) {
        argc(1, 2);
        W a = Ex(args[0], sc);
        if (args.size() == 2) {
            W b = Ex(args[1], sc);
            w.sql = QStringLiteral("coalesce(") + Val(a) + QStringLiteral(", ") + Val(b) + u')';
            w.t = (a.t == b.t || b.isNull) ? a.t : (IsNum(a.t) && IsNum(b.t)) ? Widen(a.t, b.t) : JetType::Unknown;
        } else {
            w.sql = QStringLiteral("coalesce(") + Val(a) + QStringLiteral(", '')");
            // For a value that is not text the result may be either that value or an empty string,
            // so no single type can be promised.
            w.t = IsText(a.t) ? a.t : JetType::Unknown;
        }
        return w;
    }
    if (n == QLatin1String("ISNULL")) {
        argc(1, 1);
        W a = Ex(args[0], sc);
        w.sql = u'(' + Val(a) + QStringLiteral(" IS NULL)");
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    if (n == QLatin1String("FORMAT")) {
        argc(1, 2);
        W a = Ex(args[0], sc);
        QString pat = args.size() == 2 ? Textual(Ex(args[1], sc)) : QStringLiteral("''");
        w.sql = QStringLiteral("jet_format(%1, %2, %3)").arg(Val(a), pat).arg(KindFlag(a.t));
        w.t = JetType::Text;
        return w;
    }
    if (n == QLatin1String("CSTR")) {
        argc(1, 1);
        W a = Ex(args[0], sc);
        w.sql = QStringLiteral("jet_cstr(%1, %2)").arg(Val(a)).arg(KindFlag(a.t));
        w.t = JetType::Text;
        return w;
    }
    auto it = Functions().constFind(n);
    if (it == Functions().constEnd())
        throw vb::Error(3085, QStringLiteral("jet.Translate"),
                        QStringLiteral("Undefined function '") + n + QStringLiteral("' in expression. Statement: ") +
                            m_sql.simplified().left(400));
    const FnInfo& fi = *it;
    argc(size_t(fi.minA), size_t(fi.maxA));
    QStringList parts;
    JetType first = JetType::Unknown;
    for (size_t i = 0; i < args.size(); ++i) {
        W a = Ex(args[i], sc);
        if (i == 0) first = a.t;
        // Functions that understand day counts get a date as its number; for the others it is
        // written out as text first. Left of a date column thus cuts characters from the written
        // date.
        parts << (fi.takesDate ? Val(a) : Textual(a));
    }
    w.sql = QLatin1String(fi.sql) + u'(' + parts.join(QStringLiteral(", ")) + u')';
    // Without a fixed result type the first argument decides: Int of a Date stays a Date, Abs of a
    // Boolean becomes Integer, and a text or unknown argument gives Double.
    w.t = fi.ret != JetType::Unknown ? fi.ret
          : IsText(first) || first == JetType::Unknown ? JetType::Double
          : first == JetType::Boolean ? JetType::Integer : first;
    return w;
}

// Builds Jet's default heading for an unnamed aggregate of a plain column: Sum(Qty) is called
// SumOfQty. Any other expression returns an empty string, and the caller then numbers it.
QString AggregateName(const ExprP& e)
{
    static const QHash<QString, QString> prefix = {
        {"SUM", "SumOf"}, {"COUNT", "CountOf"}, {"AVG", "AvgOf"}, {"MIN", "MinOf"},
        {"MAX", "MaxOf"}, {"FIRST", "FirstOf"}, {"LAST", "LastOf"}};
    if (e->kind == EK::Func && prefix.contains(e->op) && e->args.size() == 1 && e->args[0]->kind == EK::Column)
        return prefix.value(e->op) + e->args[0]->name;
    return {};
}

// Collects sources, registers aliases, writes the FROM text, then the items and the remaining
// clauses, all in one scope. That order matters: a join condition may name a table that stands
// further right, and any clause may use an alias.
SelOut Writer::WriteSelect(const Select& s, Scope* parent, bool top, bool forceNames)
{
    Scope sc;
    sc.parent = parent;
    SelOut out;
    for (const auto& f : s.from) CollectSources(f, sc, out.baseTables);
    for (const auto& item : s.items)
        if (!item.star && !item.alias.isEmpty()) sc.aliases.emplace_back(item.alias, item.expr);

    QStringList fromParts;
    int next = 0;
    for (const auto& f : s.from) fromParts << WriteFrom(f, sc, next);

    // Starts from GROUP BY and HAVING and is raised later by an aggregate in any item. It controls
    // whether row ids are added at the end.
    bool grouped = !s.groupBy.empty() || s.having;
    struct Out { QString sql; ResultColumn rc; bool plain = false; QString qual; bool named = false; };
    std::vector<Out> outs;
    int exprNo = 0;
    for (const auto& item : s.items) {
        if (item.star) {
            bool any = false;
            for (size_t i = 0; i < sc.sources.size(); ++i) {
                const Source& src = sc.sources[i];
                if (!item.starQual.isEmpty() && src.ref.compare(item.starQual, Qt::CaseInsensitive) != 0) continue;
                any = true;
                for (const auto& c : src.cols) {
                    Out o;
                    // Stars are written out column by column, so every result column has a known
                    // name and type and its origin is recorded. Leaving * to SQLite would give
                    // none of that, and would change the column order after a swapped RIGHT JOIN.
                    o.sql = QuoteIdentifier(src.sqlRef) + u'.' + QuoteIdentifier(c.name);
                    o.rc.name = c.name; o.rc.type = c.type; o.rc.size = c.size;
                    if (src.isBase) { o.rc.baseTable = src.table; o.rc.baseColumn = c.name; o.rc.baseTableIndex = src.baseIndex; }
                    o.plain = true; o.qual = src.ref;
                    outs.push_back(o);
                }
            }
            if (!any) {
                if (item.starQual.isEmpty())
                    throw vb::Error(3141, QStringLiteral("jet.Translate"),
                                    QStringLiteral("Query input must contain at least one table or query. Statement: ") +
                                        m_sql.simplified().left(400));
                NotFound(item.starQual);
            }
            continue;
        }
        grouped = grouped || HasAggregate(item.expr);
        W w = Ex(item.expr, sc);
        Out o;
        o.sql = Val(w);
        // DISTINCT compares result values by their collation. Without this, computed texts that
        // JETTEXT treats as equal would be kept as separate rows.
        if (s.distinct && IsText(w.t) && !w.plainCol) o.sql = u'(' + o.sql + u')' + kCollate;
        o.rc.type = w.t;
        // A text expression is given a size of 255; a direct column replaces it below with its
        // declared size.
        o.rc.size = IsText(w.t) ? 255 : 0;
        if (!item.alias.isEmpty()) { o.rc.name = item.alias; o.named = true; }
        if (w.plainCol && w.colSource >= 0) {
            const Source& src = sc.sources[size_t(w.colSource)];
            if (const ColumnDef* c = [&]() -> const ColumnDef* {
                    for (const auto& cd : src.cols) if (cd.name == w.colName) return &cd;
                    return nullptr; }()) o.rc.size = c->size;
            if (src.isBase) { o.rc.baseTable = src.table; o.rc.baseColumn = w.colName; o.rc.baseTableIndex = src.baseIndex; }
            if (!o.named) { o.rc.name = w.colName; o.plain = true; o.qual = src.ref; }
        }
        if (o.rc.name.isEmpty()) {
            o.rc.name = AggregateName(item.expr);
            // Unnamed expressions are numbered from 1000, and named ones do not use up a number:
            // in a + 1, b AS c, d + 2 the first is Expr1000 and the last Expr1001.
            if (o.rc.name.isEmpty()) o.rc.name = QStringLiteral("Expr%1").arg(1000 + exprNo++);
        }
        outs.push_back(o);
    }
    // Two plain columns of the same name are told apart by their table: "T.F".
    for (size_t i = 0; i < outs.size(); ++i) {
        if (!outs[i].plain) continue;
        for (size_t j = 0; j < outs.size(); ++j) {
            // For base tables A and B that both have ID, the first pass renames both, to A.ID and
            // B.ID. A third table's ID then no longer equals either name, so the check for an
            // already prefixed name is what catches it and makes it C.ID. Aliased columns are not
            // marked plain and keep their names.
            if (i != j && outs[j].plain && outs[j].rc.baseColumn.compare(outs[i].rc.baseColumn, Qt::CaseInsensitive) == 0 &&
                outs[j].qual.compare(outs[i].qual, Qt::CaseInsensitive) != 0 &&
                (outs[i].rc.name.compare(outs[j].rc.name, Qt::CaseInsensitive) == 0 ||
                 outs[j].rc.name.startsWith(outs[j].qual + u'.'))) {
                outs[i].rc.name = outs[i].qual + u'.' + (outs[i].rc.baseColumn.isEmpty() ? outs[i].rc.name : outs[i].rc.baseColumn);
                outs[j].rc.name = outs[j].qual + u'.' + (outs[j].rc.baseColumn.isEmpty() ? outs[j].rc.name : outs[j].rc.baseColumn);
            }
        }
    }
    QStringList selParts;
    for (size_t i = 0; i < outs.size(); ++i) {
        // Forced names run by position, __c0, __c1 and so on. A statement that wraps this select
        // can then address its columns without regard to duplicate names or names with dots.
        QString name = forceNames ? QStringLiteral("__c%1").arg(i) : outs[i].rc.name;
        selParts << outs[i].sql + QStringLiteral(" AS ") + QuoteIdentifier(name);
        out.cols.push_back(outs[i].rc);
    }
    // Row ids make sense while a result row stands for one row of each base table. Grouping breaks
    // that, and adding them to a DISTINCT would make every row different. They come after the
    // visible columns and are not listed in out.cols, so the reader gets more SQL columns than
    // described; the number matches the index in baseTables.
    if (top && m_opt.includeRowIds && !grouped && !s.distinct) {
        for (const auto& src : sc.sources)
            if (src.isBase)
                selParts << QuoteIdentifier(src.sqlRef) + QStringLiteral(".rowid AS ") +
                                QuoteIdentifier(QStringLiteral("__rowid%1").arg(src.baseIndex));
    }
    QString sql = QStringLiteral("SELECT ");
    if (s.distinct) sql += QStringLiteral("DISTINCT ");
    sql += selParts.join(QStringLiteral(", "));
    if (!fromParts.isEmpty()) sql += QStringLiteral(" FROM ") + fromParts.join(QStringLiteral(", "));
    if (s.where) sql += QStringLiteral(" WHERE ") + Cond(Ex(s.where, sc));
    if (!s.groupBy.empty()) {
        QStringList g;
        for (const auto& e : s.groupBy) {
            W w = Ex(e, sc);
            g << ((IsText(w.t) && !w.plainCol) ? u'(' + Val(w) + u')' + kCollate : Val(w));
        }
        sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (s.having) sql += QStringLiteral(" HAVING ") + Cond(Ex(s.having, sc));
    if (!s.orderBy.empty()) {
        QStringList o;
        for (const auto& oi : s.orderBy) {
            QString x;
            // A whole number must stay a bare literal, as SQLite reads that as the position of a
            // result column.
            if (oi.expr->kind == EK::Number && oi.expr->isInt) {
                x = QString::number(qint64(oi.expr->num));
            } else {
                W w = Ex(oi.expr, sc);
                x = (IsText(w.t) && !w.plainCol) ? u'(' + Val(w) + u')' + kCollate : Val(w);
            }
            o << x + (oi.desc ? QStringLiteral(" DESC") : QString());
        }
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    // A negative value means that no TOP was given. Zero is a real limit and returns no rows.
    if (s.top >= 0) sql += QStringLiteral(" LIMIT %1").arg(s.top);
    out.sql = sql;
    return out;
}

// Writes a single select, an ordered parenthesised select or a union. Row ids can appear just in
// the first case, since the other two pass top as false. The caller gets one column description
// per visible result column.
SelOut Writer::WriteQuery(const Query& q, Scope* parent, bool top, bool forceNames)
{
    if (q.sel && q.orderBy.empty()) return WriteSelect(*q.sel, parent, top, forceNames);
    if (q.sel) {   // a parenthesised single select with an ORDER BY after it
        SelOut inner = WriteSelect(*q.sel, parent, false, forceNames);
        inner.sql = QStringLiteral("SELECT * FROM (") + inner.sql + u')';
        QStringList o;
        for (const auto& oi : q.orderBy) {
            // Outside the wrapped select its tables are out of reach, so sorting is accepted by
            // column number here and other expressions are rejected.
            if (oi.expr->kind != EK::Number) SyntaxError(3138, m_sql);
            o << QString::number(qint64(oi.expr->num)) + (oi.desc ? QStringLiteral(" DESC") : QString());
        }
        inner.sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
        return inner;
    }
    SelOut out;
    QString sql;
    for (size_t i = 0; i < q.members.size(); ++i) {
        const Query& m = *q.members[i];
        SelOut mo = WriteQuery(m, parent, false, forceNames);
        // SQLite allows no ORDER BY or LIMIT on a member of a compound select, so such a member is
        // wrapped in a select of its own. A nested union has no sel and is wrapped too, which
        // preserves its grouping.
        bool plain = m.sel && m.orderBy.empty() && m.sel->orderBy.empty() && m.sel->top < 0;
        QString part = plain ? mo.sql : QStringLiteral("SELECT * FROM (") + mo.sql + u')';
        if (i == 0) {
            // The first member supplies the names and starting types of the result. Base tables
            // are dropped, because a union row cannot be traced back to one table.
            out = mo;
            out.baseTables.clear();
        } else {
            if (mo.cols.size() != out.cols.size())
                throw vb::Error(3307, QStringLiteral("jet.Translate"),
                                QStringLiteral("The number of columns in the two selected tables or queries of a union query do not match. Statement: ") +
                                    m_sql.simplified().left(400));
            for (size_t c = 0; c < out.cols.size(); ++c) {
                JetType a = out.cols[c].type, b = mo.cols[c].type;
                // Types are merged member by member: Long with Double gives Double, Text with Memo
                // gives Memo, and text with a number leaves Unknown.
                if (a != b) out.cols[c].type = (IsText(a) && IsText(b)) ? JetType::Memo : Widen(a, b);
                out.cols[c].baseTable.clear(); out.cols[c].baseColumn.clear(); out.cols[c].baseTableIndex = -1;
            }
            // Entry i describes the operator in front of member i, so entry 0 is never read.
            sql += q.unionAll[i] ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        }
        sql += part;
    }
    if (!q.orderBy.empty()) {
        QStringList o;
        for (const auto& oi : q.orderBy) {
            int pos = -1;
            if (oi.expr->kind == EK::Number && oi.expr->isInt) pos = int(oi.expr->num);
            else if (oi.expr->kind == EK::Column) {
                QString full = oi.expr->qual.isEmpty() ? oi.expr->name : oi.expr->qual + u'.' + oi.expr->name;
                // Names are turned into positions, since a union can be sorted just by its result
                // columns. The first match wins, and a qualified T.F matches either a column
                // called T.F or one called F.
                for (size_t c = 0; c < out.cols.size() && pos < 0; ++c)
                    if (out.cols[c].name.compare(full, Qt::CaseInsensitive) == 0 ||
                        out.cols[c].name.compare(oi.expr->name, Qt::CaseInsensitive) == 0) pos = int(c) + 1;
            }
            if (pos < 1 || pos > int(out.cols.size()))
                throw vb::Error(3138, QStringLiteral("jet.Translate"),
                                QStringLiteral("ORDER BY clause conflicts with the union: sort only by a selected column. Statement: ") +
                                    m_sql.simplified().left(400));
            QString x = QString::number(pos);
            // The collation is attached to the position itself, as in 2 COLLATE JETTEXT, which
            // SQLite still reads as result column 2.
            if (IsText(out.cols[size_t(pos - 1)].type)) x += kCollate;
            o << x + (oi.desc ? QStringLiteral(" DESC") : QString());
        }
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    out.sql = sql;
    return out;
}

// Builds one INSERT from a query or a value list. Every value passes through jet_coerce for its
// target column, so targets and values are paired by index and their counts must agree.
Translation Writer::Insert(const InsertStmt& ins)
{
    Translation t;
    t.kind = StatementKind::Insert;
    const TableDef* td = m_cat.Table(ins.table);
    if (!td) NotFound(ins.table);
    t.targetTable = td->name;
    std::vector<const ColumnDef*> targets;
    for (const auto& c : ins.columns) {
        const ColumnDef* cd = td->column(c);
        if (!cd)
            throw vb::Error(3127, QStringLiteral("jet.Translate"),
                            QStringLiteral("The INSERT INTO statement contains the following unknown field name: '") + c +
                                QStringLiteral("'.  Make sure you have typed the name correctly, and try the operation again."));
        targets.push_back(cd);
    }
    // OR IGNORE makes SQLite skip a row that breaks a uniqueness or NOT NULL rule and go on with
    // the rest. Without it the first such row aborts the statement.
    const QString verb = m_opt.failOnError ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO ");
    auto countError = [] {
        throw vb::Error(3346, QStringLiteral("jet.Translate"),
                        QStringLiteral("Number of query values and destination fields are not the same."));
    };
    Scope sc;
    if (ins.query) {
        SelOut o = WriteQuery(*ins.query, nullptr, false, true);
        if (targets.empty()) {
            // without a field list the columns go by name when they all match, else by position
            bool byName = true;
            // One result name that the table lacks switches the whole insert to positions. If the
            // query then has more columns than the table, the targets run short and the count
            // check raises 3346.
            for (const auto& rc : o.cols) if (!td->column(rc.name)) byName = false;
            for (size_t i = 0; i < o.cols.size(); ++i) {
                if (byName) targets.push_back(td->column(o.cols[i].name));
                else if (i < td->columns.size()) targets.push_back(&td->columns[i]);
            }
        }
        if (targets.size() != o.cols.size()) countError();
        QStringList names, vals;
        for (size_t i = 0; i < targets.size(); ++i) {
            names << QuoteIdentifier(targets[i]->name);
            W w;
            // These are the names WriteSelect assigned because forceNames was passed as true. The
            // original type goes along so that a date or Boolean source is still recognised when
            // it is converted.
            w.sql = QuoteIdentifier(QStringLiteral("__c%1").arg(i));
            w.t = o.cols[i].type;
            vals << Coerce(w, *targets[i]);
        }
        t.statements << verb + QuoteIdentifier(td->name) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + vals.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                            o.sql + u')';
        return t;
    }
    if (targets.empty())
        for (const auto& c : td->columns) targets.push_back(&c);
    if (targets.size() != ins.values.size()) countError();
    QStringList names, vals;
    for (size_t i = 0; i < targets.size(); ++i) {
        names << QuoteIdentifier(targets[i]->name);
        // The scope has no sources, so a column name in the value list cannot be resolved and is
        // reported as a missing parameter.
        vals << Coerce(Ex(ins.values[i], sc), *targets[i]);
    }
    t.statements << verb + QuoteIdentifier(td->name) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + u')';
    return t;
}

// Updates a single table directly and a join through a temporary table. Both routes first work out
// which source each assignment belongs to, and reject one that is not a base table.
Translation Writer::Update(const UpdateStmt& up)
{
    Translation t;
    t.kind = StatementKind::Update;
    Scope sc;
    QStringList bases;
    CollectSources(up.target, sc, bases);
    const QString verb = m_opt.failOnError ? QStringLiteral("UPDATE ") : QStringLiteral("UPDATE OR IGNORE ");
    // which source each assignment writes to
    std::vector<int> targetOf;
    for (const auto& a : up.sets) {
        int found = -1;
        for (size_t i = 0; i < sc.sources.size(); ++i) {
            const Source& s = sc.sources[i];
            if (!a.column->qual.isEmpty() && s.ref.compare(a.column->qual, Qt::CaseInsensitive) != 0) continue;
            for (const auto& c : s.cols)
                if (c.name.compare(a.column->name, Qt::CaseInsensitive) == 0) { found = int(i); break; }
            if (found >= 0) break;
        }
        if (found < 0) Params(a.column->qual.isEmpty() ? a.column->name : a.column->qual + u'.' + a.column->name);
        if (!sc.sources[size_t(found)].isBase)
            throw vb::Error(3073, QStringLiteral("jet.Translate"), QStringLiteral("Operation must use an updatable query."));
        targetOf.push_back(found);
    }
    auto colDef = [&](size_t i) -> const ColumnDef& {
        const Source& s = sc.sources[size_t(targetOf[i])];
        for (const auto& c : s.cols)
            if (c.name.compare(up.sets[i].column->name, Qt::CaseInsensitive) == 0) return c;
        return s.cols.front();
    };
    if (up.target->kind == FromItem::Table) {
        Source& s = sc.sources[0];
        // This has to happen before any expression is written, because columns are qualified with
        // sqlRef. The Jet text can still use the alias, since ref is left as it was.
        s.sqlRef = s.table;   // SQLite's UPDATE takes no alias
        t.targetTable = s.table;
        QStringList sets;
        for (size_t i = 0; i < up.sets.size(); ++i)
            sets << QuoteIdentifier(colDef(i).name) + QStringLiteral(" = ") + Coerce(Ex(up.sets[i].value, sc), colDef(i));
        QString sql = verb + QuoteIdentifier(s.table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        if (up.where) sql += QStringLiteral(" WHERE ") + Cond(Ex(up.where, sc));
        t.statements << sql;
        return t;
    }
    // UPDATE over joins: the new values and the rowids of the rows to change
    // go into a temporary table first, then each target table is updated from it.
    int next = 0;
    QString from = WriteFrom(up.target, sc, next);
    QString tmp = QStringLiteral("__jetupd%1").arg(++g_tempCounter);
    QStringList cols;
    QSet<int> targets;
    for (int k : targetOf) targets.insert(k);
    QList<int> order = targets.values();
    // A QSet has no dependable order. Sorting makes the statements come out the same each time and
    // makes the leftmost updated table the reported target.
    std::sort(order.begin(), order.end());
    for (int k : order)
        cols << QuoteIdentifier(sc.sources[size_t(k)].sqlRef) + QStringLiteral(".rowid AS __r%1").arg(k);
    // All new values are computed before any table is touched, so an update of the first table
    // cannot influence the values or the join for the second. Setting columns in sources 0 and 2
    // gives __r0, __r2 and __v0, __v1.
    for (size_t i = 0; i < up.sets.size(); ++i)
        cols << Coerce(Ex(up.sets[i].value, sc), colDef(i)) + QStringLiteral(" AS __v%1").arg(i);
    QString sel = QStringLiteral("CREATE TEMP TABLE ") + QuoteIdentifier(tmp) + QStringLiteral(" AS SELECT ") +
                  cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (up.where) sel += QStringLiteral(" WHERE ") + Cond(Ex(up.where, sc));
    t.statements << sel;
    for (int k : order) {
        const Source& s = sc.sources[size_t(k)];
        if (t.targetTable.isEmpty()) t.targetTable = s.table;
        QStringList sets;
        for (size_t i = 0; i < up.sets.size(); ++i) {
            if (targetOf[i] != k) continue;
            // A row can occur several times in the join result, so LIMIT 1 settles on one value
            // for it.
            sets << QuoteIdentifier(colDef(i).name) + QStringLiteral(" = (SELECT __v%1 FROM ").arg(i) + QuoteIdentifier(tmp) +
                        QStringLiteral(" WHERE __r%1 = ").arg(k) + QuoteIdentifier(s.table) + QStringLiteral(".rowid LIMIT 1)");
        }
        // Limits the update to rows that took part in the join; otherwise the subselect would find
        // nothing for the rest and set them to NULL. A NULL row id from the empty side of an outer
        // join matches no row.
        t.statements << verb + QuoteIdentifier(s.table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE rowid IN (SELECT __r%1 FROM ").arg(k) + QuoteIdentifier(tmp) + u')';
    }
    // The caller has to run this after the statements, including when one of them fails. IF EXISTS
    // covers the case where the table was never created, and the temp. prefix keeps the drop away
    // from the main database.
    t.cleanup << QStringLiteral("DROP TABLE IF EXISTS temp.") + QuoteIdentifier(tmp);
    return t;
}

// Deletes from one base table, directly if it stands alone, or by row id if other sources take
// part. A delete over several sources must name its table, as there is no way to choose otherwise.
Translation Writer::Delete(const DeleteStmt& del)
{
    Translation t;
    t.kind = StatementKind::Delete;
    Scope sc;
    QStringList bases;
    for (const auto& f : del.from) CollectSources(f, sc, bases);
    const Source* target = nullptr;
    if (!del.table.isEmpty()) {
        // The pointer refers into sc.sources, so nothing may be added to that vector afterwards.
        for (const auto& s : sc.sources)
            if (s.ref.compare(del.table, Qt::CaseInsensitive) == 0) target = &s;
        if (!target) NotFound(del.table);
    } else if (sc.sources.size() == 1) {
        target = &sc.sources[0];
    } else {
        SyntaxError(3128, m_sql);
    }
    if (!target->isBase)
        throw vb::Error(3086, QStringLiteral("jet.Translate"), QStringLiteral("Could not delete from specified tables."));
    t.targetTable = target->table;
    if (sc.sources.size() == 1 && del.from[0]->kind == FromItem::Table) {
        // The alias is dropped from the output as in Update, and again this must precede writing
        // the WHERE clause.
        sc.sources[0].sqlRef = sc.sources[0].table;
        QString sql = QStringLiteral("DELETE FROM ") + QuoteIdentifier(sc.sources[0].table);
        if (del.where) sql += QStringLiteral(" WHERE ") + Cond(Ex(del.where, sc));
        t.statements << sql;
        return t;
    }
    QStringList fromParts;
    int next = 0;
    for (const auto& f : del.from) fromParts << WriteFrom(f, sc, next);
    QString sub = QStringLiteral("SELECT ") + QuoteIdentifier(target->sqlRef) + QStringLiteral(".rowid FROM ") +
                  fromParts.join(QStringLiteral(", "));
    if (del.where) sub += QStringLiteral(" WHERE ") + Cond(Ex(del.where, sc));
    // The join is confined to the subquery, so a row matched several times is still deleted once.
    t.statements << QStringLiteral("DELETE FROM ") + QuoteIdentifier(target->table) + QStringLiteral(" WHERE rowid IN (") + sub + u')';
    return t;
}

// Dispatches on the statement kind and fills the parts of the Translation that fit it. A crosstab
// returns no statements here, just the query for its pivot values.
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
            // A new column needs a definite type, so an expression of unknown type is stored as
            // Text with size 255. Sizes are kept for Text alone and are 0 for everything else.
            c.type = o.cols[i].type == JetType::Unknown ? JetType::Text : o.cols[i].type;
            c.size = c.type == JetType::Text ? (o.cols[i].size > 0 ? o.cols[i].size : 255) : 0;
            td.columns.push_back(c);
            names << QuoteIdentifier(c.name);
            W w;
            w.sql = QuoteIdentifier(QStringLiteral("__c%1").arg(i));
            w.t = o.cols[i].type;
            vals << Coerce(w, c);
        }
        // Only the INSERT is put into statements. The caller must create the table from this
        // definition first, or the INSERT has nothing to write to.
        t.createdTable = td;
        t.statements << (m_opt.failOnError ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO ")) +
                            QuoteIdentifier(into) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + vals.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + o.sql + u')';
        return t;
    }
    case StatementKind::Insert: return Insert(*st.insert);
    case StatementKind::Update: return Update(*st.update);
    case StatementKind::Delete: return Delete(*st.del);
    case StatementKind::Transform: {
        const TransformStmt& tr = *st.transform;
        t.kind = StatementKind::Transform;
        // A fixed list of headings replaces the search through the data. Each one becomes a
        // one-row select, so the caller can read the values the same way in both cases.
        if (!tr.inList.empty()) {
            Scope sc;
            QStringList parts;
            for (const auto& v : tr.inList) {
                W w = Ex(v, sc);
                parts << QStringLiteral("SELECT jet_cstr(%1, %2)").arg(Val(w)).arg(KindFlag(w.t));
            }
            t.pivotValuesSql = parts.join(QStringLiteral(" UNION ALL "));
            return t;
        }
        Scope sc;
        QStringList bases, fromParts;
        for (const auto& f : tr.sel->from) CollectSources(f, sc, bases);
        int next = 0;
        for (const auto& f : tr.sel->from) fromParts << WriteFrom(f, sc, next);
        W p = Ex(tr.pivot, sc);
        // The values are read as text through jet_cstr, the same conversion Pivot compares against
        // later. If the two differed, no row would match its column. Grouping and sorting use the
        // raw value, so numbers sort as 2, 10 and not as text.
        QString sql = QStringLiteral("SELECT jet_cstr(%1, %2) FROM ").arg(Val(p)).arg(KindFlag(p.t)) +
                      fromParts.join(QStringLiteral(", "));
        if (tr.sel->where) sql += QStringLiteral(" WHERE ") + Cond(Ex(tr.sel->where, sc));
        sql += QStringLiteral(" GROUP BY ") + Val(p) + QStringLiteral(" ORDER BY ") + Val(p);
        t.pivotValuesSql = sql;
        return t;
    }
    case StatementKind::CreateTable: case StatementKind::AlterTable: case StatementKind::DropTable:
    case StatementKind::CreateIndex: case StatementKind::DropIndex:
        t.kind = st.kind;
        t.ddl = st.ddl;
        t.targetTable = st.ddl->table;
        // Altering a table and creating or dropping an index need an existing table. CREATE TABLE
        // and DROP TABLE are passed on without that check.
        if (st.kind != StatementKind::CreateTable && st.kind != StatementKind::DropTable && !m_cat.Table(st.ddl->table))
            NotFound(st.ddl->table);
        return t;
    }
    return t;
}

// The crosstab: the row columns, then per pivot value agg(IIf(CStr(pivot) = value, x, Null)).
Translation Writer::Pivot(const Statement& st, const QStringList& values)
{
    if (st.kind != StatementKind::Transform) SyntaxError(3124, m_sql);
    const TransformStmt& tr = *st.transform;
    // Works on a copy, since one item per pivot value is appended to the select list below.
    Select s = *tr.sel;
    if (tr.agg->kind != EK::Func || !IsAggregateName(tr.agg->op) || tr.agg->args.size() != 1)
        SyntaxError(3124, m_sql);
    for (const auto& v : values) {
        auto cstr = std::make_shared<Expr>();
        cstr->kind = EK::Func; cstr->op = QStringLiteral("CSTR"); cstr->args = {tr.pivot};
        ExprP test;
        // An empty heading or <> stands for rows whose pivot value is Null. Comparing with = would
        // never be true for NULL, so this column needs an IS NULL test.
        if (v.isEmpty() || v == QLatin1String("<>")) {
            test = std::make_shared<Expr>();
            test->kind = EK::IsNull; test->args = {tr.pivot};
        } else {
            auto lit = std::make_shared<Expr>();
            lit->kind = EK::String; lit->name = v;
            test = std::make_shared<Expr>();
            test->kind = EK::Binary; test->op = QStringLiteral("="); test->args = {cstr, lit};
        }
        auto null = std::make_shared<Expr>();
        null->kind = EK::Null;
        auto iif = std::make_shared<Expr>();
        // For Sum(Qty) and the value North this leads to sum(CASE WHEN (jet_cstr(...) = ('North')
        // COLLATE JETTEXT) THEN Qty ELSE NULL END). Rows of other columns become NULL, which sum
        // and count skip.
        iif->kind = EK::Func; iif->op = QStringLiteral("IIF"); iif->args = {test, tr.agg->args[0], null};
        // The aggregate node is copied before its arguments are replaced, because every pivot
        // value starts again from the original. The pivot node itself can be shared, as writing
        // does not change it.
        auto agg = std::make_shared<Expr>(*tr.agg);
        agg->args = {iif};
        SelItem item;
        item.expr = agg;
        item.alias = v.isEmpty() ? QStringLiteral("<>") : v;
        s.items.push_back(item);
    }
    SelOut o = WriteSelect(s, nullptr, false, false);
    Translation t;
    t.kind = StatementKind::Select;
    t.statements << o.sql;
    t.columns = o.cols;
    t.baseTables = o.baseTables;
    return t;
}

} // namespace

Translation Translate(const QString& jetSql, const CatalogView& catalog, const TranslateOptions& options)
{
    Statement st = ParseStatement(jetSql);
    Writer w(catalog, jetSql, options);
    return w.Run(st);
}

// Second pass of a crosstab. It parses the same Jet text again and takes the values that the
// pivotValuesSql from Translate returned. The columns come out in the order of that list, after
// the row headings.
Translation TranslatePivot(const QString& jetSql, const QStringList& pivotValues, const CatalogView& catalog)
{
    Statement st = ParseStatement(jetSql);
    Writer w(catalog, jetSql, {});
    return w.Pivot(st, pivotValues);
}

// Translates a bare condition for use on a row whose values are bound as parameters. With the
// columns ID and City, both typed, City = 'x' becomes (:c1 = ('x') COLLATE JETTEXT).
QString TranslateCriteria(const QString& criteria, const QStringList& columnNames,
                          const std::vector<JetType>& columnTypes)
{
    ExprP e = ParseExpression(criteria);
    // A Writer needs a catalog, but criteria have no tables behind them. This one knows none, so a
    // subquery in the criteria that names a table ends in error 3078.
    struct NoCatalog : CatalogView {
        const TableDef* Table(const QString&) const override { return nullptr; }
        std::optional<std::vector<ColumnDef>> QueryColumns(const QString&) const override { return std::nullopt; }
    } none;
    Writer w(none, criteria, {});
    Scope sc;
    sc.critNames = &columnNames;
    sc.critTypes = &columnTypes;
    // The result is meant for a truth test: true may appear as 1 from a comparison or as -1 from a
    // Boolean column, so callers should test for nonzero and not for one fixed value.
    return Writer::Cond(w.Ex(e, sc));
}

} // namespace jet

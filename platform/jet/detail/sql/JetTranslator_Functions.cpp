// The writer's function calls: aggregates, IIf, Nz, Format, CStr and the
// scalar functions registered on every connection (see SqlFunctions.h).
#include "platform/jet/detail/sql/Writer.h"

#include <algorithm>
#include <utility>

#include <QHash>

namespace jet::sql {

namespace {

// Turns a function call node into SQLite SQL with a Jet result type. Func tries the aggregates
// first, then the forms that need their own SQL or typing (IIf, Nz, IsNull, Format, CStr), and
// looks up everything else in this table. Arguments are written by Ex in the caller's scope,
// except that those of aggregates go through ExUsing, which also reports the last source they
// read, so that First and Last can be given the right order keys. Names are compared exactly, in
// upper case.
const QHash<QString, FnInfo>& Functions()
{
    // An entry holds the SQLite function, the least and greatest number of arguments, the result
    // type, and whether arguments go in through Val (true) or Textual (false). Unknown as the
    // result type lets the first argument decide. Two names may share a function, as CDATE and
    // CVDATE do.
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

} // namespace

bool IsAggregateName(const QString& n)
{
    // The aggregate names run from three letters (SUM) to five (COUNT), so other lengths are ruled
    // out without comparing. A longer name added below needs a higher limit here.
    if (n.size() < 3 || n.size() > 5) return false;
    return n == QLatin1String("COUNT") || n == QLatin1String("SUM") || n == QLatin1String("AVG") ||
           n == QLatin1String("MIN") || n == QLatin1String("MAX") || n == QLatin1String("FIRST") ||
           n == QLatin1String("LAST");
}

// Writes an expression while recording the highest index of the sources of sc it reads, returned
// in last. Func takes a negative value to mean that no source was read.
W Writer::ExUsing(const ExprP& e, Scope& sc, int& last)
{
    SourceUse use{&sc};
    // Saves the outer recorder and installs the new one in a single step. The destructor puts the
    // outer one back even when Ex throws, so m_use is not left pointing at a dead local.
    struct Restore {
        SourceUse*& slot;
        SourceUse* outer;
        ~Restore() { slot = outer; }
    } restore{m_use, std::exchange(m_use, &use)};
    W w = Ex(e, sc);
    // While the inner recorder was in place the outer one saw nothing, so what it missed is passed
    // on: an outer 0 and an inner 2 make 2. Only indexes of the same scope can be compared.
    if (restore.outer && restore.outer->scope == &sc) restore.outer->last = std::max(restore.outer->last, use.last);
    last = use.last;
    return w;
}

// Looks through the arguments at any depth but does not enter e->sub, so an aggregate inside a
// sub-query does not count for the query around it. A missing expression gives false.
bool HasAggregate(const ExprP& e)
{
    if (!e) return false;
    if (e->kind == EK::Func && IsAggregateName(e->op)) return true;
    for (const auto& a : e->args)
        if (HasAggregate(a)) return true;
    return false;
}

// The order of the branches matters only in that names with special handling are dealt with before
// the table lookup, whose failure raises 3085.
W Writer::Func(const ExprP& e, Scope& sc)
{
    const QString& n = e->op;
    const auto& args = e->args;
    // Both bounds are inclusive. The statement in the message is cut to 400 characters.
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
            // There is exactly one argument at this point, so asking for two always raises the
            // argument error; that is how Sum(*) is refused.
            if (n != QLatin1String("COUNT")) argc(2, 2);
            w.sql = QStringLiteral("count(*)");
            w.t = JetType::Long;
            return w;
        }
        int used = -1;
        W a = ExUsing(args[0], sc, used);
        if (n == QLatin1String("COUNT")) { w.sql = QStringLiteral("count(") % Val(a) % u')'; w.t = JetType::Long; }
        else if (n == QLatin1String("SUM") || n == QLatin1String("AVG")) {
            w.sql = n.toLower() % u'(' % Num(a) % u')';
            // Only Currency keeps its type; the sum of a Long column is typed Double.
            w.t = a.t == JetType::Currency ? JetType::Currency : JetType::Double;
        } else if (n == QLatin1String("MIN") || n == QLatin1String("MAX")) {
            // An expression does not take over a column's collation in SQLite, so it is named for
            // texts other than plain columns. For Max over an Unknown type, the values 5 and a
            // zero-length text give 5 through nullif; with only zero-length texts that part is
            // Null, and the second max returns the text.
            QString x = Val(a);
            if (IsText(a.t) && !a.plainCol) x = u'(' % x % u')' % kCollate;
            w.sql = n.toLower() % u'(' % x % u')';
            // Jet compares the values of an expression that mixes texts with
            // dates or numbers (IIf(c, date, '')) as texts, so the greatest is
            // a date or number before a zero-length text; SQLite puts every
            // text above every number.
            if (n == QLatin1String("MAX") && a.t == JetType::Unknown)
                w.sql = QStringLiteral("coalesce(max(nullif(%1, '')), max(%1))").arg(x);
            w.t = a.t;
        } else {
            // The call stays open here, so that the order keys can be added as further arguments
            // before the bracket is closed.
            w.sql = (n == QLatin1String("FIRST") ? QStringLiteral("jet_first(") : QStringLiteral("jet_last(")) % Val(a);
            // The value of the first / last row in the order of the query's
            // sources, whatever order SQLite visits them in (see Scope).  Only
            // the keys of the sources up to the last one the value reads
            // count: rows alike in those have the same value.
            const int keys = used < 0 || size_t(used) >= sc.keyEnd.size() ? 0 : sc.keyEnd[size_t(used)];
            // keyEnd gives the number of keys up to and including a source. With keyEnd 1, 3 and a
            // value that reads source 1, the first three letters of orderSpec and the first three
            // keys are passed. No keys are added when the value reads no source, or is a plain
            // column listed in fixedInGroup.
            if (keys > 0 && !(a.plainCol && sc.fixedInGroup.contains(a.sql)))
                w.sql += QStringLiteral(", '") % sc.orderSpec.left(keys) % QStringLiteral("', ") %
                         sc.orderKeys.mid(0, keys).join(QStringLiteral(", "));
            w.sql += u')';
            // A whole number keeps its integer affinity, so that a derived
            // table joined on First(id) can be searched through an index.
            if (a.t == JetType::Long || a.t == JetType::Integer)
                w.sql = QStringLiteral("CAST(") % w.sql % QStringLiteral(" AS INTEGER)");
            w.t = a.t;
        }
        return w;
    }
    if (n == QLatin1String("IIF")) {
        argc(3, 3);
        // A Null condition takes the ELSE part, as CASE treats Null as not true.
        W c = Ex(args[0], sc), a = Ex(args[1], sc), b = Ex(args[2], sc);
        w.sql = QStringLiteral("(CASE WHEN ") % Cond(c) % QStringLiteral(" THEN ") % Val(a) % QStringLiteral(" ELSE ") %
                Val(b) % QStringLiteral(" END)");
        // A literal Null takes the type of the other part. Long with Double gives Double and Text
        // with Memo gives Memo, but a date with a text leaves Widen with Unknown, which is the
        // case Max above provides for.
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
            w.sql = QStringLiteral("coalesce(") % Val(a) % QStringLiteral(", ") % Val(b) % u')';
            // Nz(Price, 0) on a Currency field stays Currency, as Widen joins it with Long. A
            // number with a text default can yield either, so its type is Unknown.
            w.t = (a.t == b.t || b.isNull) ? a.t : (IsNum(a.t) && IsNum(b.t)) ? Widen(a.t, b.t) : JetType::Unknown;
        } else {
            w.sql = QStringLiteral("coalesce(") % Val(a) % QStringLiteral(", '')");
            // Without a second argument the default is a text, so only a text argument keeps its
            // type.
            w.t = IsText(a.t) ? a.t : JetType::Unknown;
        }
        return w;
    }
    if (n == QLatin1String("ISNULL")) {
        argc(1, 1);
        W a = Ex(args[0], sc);
        w.sql = u'(' % Val(a) % QStringLiteral(" IS NULL)");
        // Marking a truth value makes Not IsNull(x) use NOT and not the bitwise ~.
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    if (n == QLatin1String("FORMAT")) {
        argc(1, 2);
        W a = Ex(args[0], sc);
        QString pat = args.size() == 2 ? Textual(Ex(args[1], sc)) : QStringLiteral("''");
        // Dates reach SQLite as plain numbers, so the value alone cannot tell a date from a
        // Double. KindFlag passes the Jet type along for that reason, here and in CStr.
        w.sql = QStringLiteral("jet_format(") % Val(a) % QStringLiteral(", ") % pat % QStringLiteral(", ") %
                QString::number(KindFlag(a.t)) % u')';
        w.t = JetType::Text;
        return w;
    }
    if (n == QLatin1String("CSTR")) {
        argc(1, 1);
        W a = Ex(args[0], sc);
        w.sql = QStringLiteral("jet_cstr(") % Val(a) % QStringLiteral(", ") % QString::number(KindFlag(a.t)) % u')';
        w.t = JetType::Text;
        return w;
    }
    auto it = Functions().constFind(n);
    if (it == Functions().constEnd())
        throw vb::Error(3085, QStringLiteral("jet.Translate"),
                        QStringLiteral("Undefined function '") + n + QStringLiteral("' in expression. Statement: ") +
                            m_sql.simplified().left(400));
    const FnInfo& fi = *it;
    // The limits come from the entry: Mid takes two or three arguments, and a fourth raises 3075.
    argc(size_t(fi.minA), size_t(fi.maxA));
    QStringList parts;
    JetType first = JetType::Unknown;
    for (size_t i = 0; i < args.size(); ++i) {
        W a = Ex(args[i], sc);
        // Only the first argument's type is kept, for functions whose result follows their input.
        if (i == 0) first = a.t;
        parts << (fi.takesDate ? Val(a) : Textual(a));
    }
    w.sql = QLatin1String(fi.sql) % u'(' % parts.join(QStringLiteral(", ")) % u')';
    // Abs of a Currency value stays Currency. Abs of a Boolean is Integer, because Abs(True) is 1,
    // and a text or unknown argument gives Double.
    w.t = fi.ret != JetType::Unknown ? fi.ret
          : IsText(first) || first == JetType::Unknown ? JetType::Double
          : first == JetType::Boolean ? JetType::Integer : first;
    return w;
}

} // namespace jet::sql

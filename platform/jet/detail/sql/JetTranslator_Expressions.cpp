// The writer's expressions: columns, operators, comparisons and the other
// expression forms of Jet SQL, with Jet's types and conversions.
#include "platform/jet/detail/sql/Writer.h"

#include <algorithm>

namespace jet::sql {

// Turns an expression tree into a W: SQL text together with its Jet type and flags for a truth
// value, a literal Null or a plain column. Ex writes the operands first, in the same scope, and
// passes column names to Column, comparisons to Compare, arithmetic to Arith and calls to Func.
// The operand types then decide the SQL form: numeric or collated comparison, logical or bitwise
// operator, addition or joining of texts. A wrong type on an inner node therefore changes the SQL
// of the nodes around it. Dates count as numbers throughout.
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

namespace {

// Orders the number types for Widen, which also compares against the literal 5 of Currency;
// renumbering here means changing it there. Types that are not numbers give 0.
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

} // namespace

// The type of an arithmetic result on two numbers.
JetType Widen(JetType a, JetType b)
{
    // Equal types keep their type, even when they are not numbers. Boolean is the exception: True
    // is -1, so True + True is -2, which is no Boolean.
    if (a == b) return a == JetType::Boolean ? JetType::Integer : a;
    if (!IsNum(a) || !IsNum(b)) return JetType::Unknown;
    // A date with any other number gives Double. Arith settles the sums that stay dates before it
    // calls this.
    if (a == JetType::Date || b == JetType::Date) return JetType::Double;
    // Currency with Long stays Currency, since both ranks are at most 5; with Single (6) or Double
    // (7) it becomes Double.
    if (a == JetType::Currency || b == JetType::Currency)
        return (Rank(a) > 5 || Rank(b) > 5) ? JetType::Double : JetType::Currency;
    JetType w = Rank(a) >= Rank(b) ? a : b;
    // Arithmetic on small types needs more room: Boolean with Byte picks Byte by rank and is
    // raised to Integer, while Byte with Long is Long already.
    if (w == JetType::Boolean || w == JetType::Byte) return JetType::Integer;
    return w;
}

namespace {

// Doubles each single quote, so it's becomes 'it''s' and the literal does not end early.
QString SqlString(const QString& s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' % t % u'\'';
}

// Seventeen significant digits bring any double back unchanged. A whole value is written without a
// decimal point, so 2.0 becomes 2, which SQLite reads as an integer.
QString SqlNumber(double d)
{
    return QString::number(d, 'g', 17);
}

} // namespace

// Resolves a name in one of two ways: against the criteria names when the scope has them,
// otherwise through the sources and SELECT aliases of each scope from the inside out. A name found
// nowhere ends in Params.
W Writer::Column(const ExprP& e, Scope& sc)
{
    W w;
    if (sc.critNames) {
        QString full = e->qual.isEmpty() ? e->name : e->qual + u'.' + e->name;
        int found = -1;
        for (int i = 0; i < sc.critNames->size(); ++i)
            if (sc.critNames->at(i).compare(full, Qt::CaseInsensitive) == 0) { found = i; break; }
        // The full name is tried first, so a column called "T.F" wins over "F". Only then is the
        // qualifier dropped, and T.F matches a column F.
        if (found < 0 && !e->qual.isEmpty())
            for (int i = 0; i < sc.critNames->size(); ++i)
                if (sc.critNames->at(i).compare(e->name, Qt::CaseInsensitive) == 0) { found = i; break; }
        if (found < 0)
            throw vb::Error(3070, QStringLiteral("jet.TranslateCriteria"),
                            QStringLiteral("The database engine does not recognize '") + full +
                                QStringLiteral("' as a valid field name or expression."));
        // critSql, when set, supplies ready SQL for each name; otherwise the third column becomes
        // the parameter :c2.
        w.sql = sc.critSql ? sc.critSql->at(found) : QStringLiteral(":c%1").arg(found);
        if (size_t(found) < sc.critTypes->size()) w.t = sc.critTypes->at(size_t(found));
        return w;
    }
    // The search stops at the first scope with a match, so an inner column hides an outer one of
    // the same name, and ambiguity is judged within one scope only.
    for (Scope* s = &sc; s; s = s->parent) {
        const Source* hit = nullptr;
        const ColumnDef* col = nullptr;
        int hitIndex = -1;
        for (size_t i = 0; i < s->sources.size(); ++i) {
            const Source& src = s->sources[i];
            if (!e->qual.isEmpty()) {
                if (!SameName(src.ref, e->qual)) continue;
            }
            const ColumnDef* c = nullptr;
            for (const auto& cd : src.cols)
                if (SameName(cd.name, e->name)) { c = &cd; break; }
            if (!c && e->qual.isEmpty()) {
                // a column named "T.F" (two same-named columns of a saved query) read as [T.F]
                continue;
            }
            // Once the qualifier names a source here, a missing column is not looked for in outer
            // scopes.
            if (!c) Params(e->qual + u'.' + e->name);
            if (hit)
                throw vb::Error(3079, QStringLiteral("jet.Translate"),
                                QStringLiteral("The specified field '") + e->name +
                                    QStringLiteral("' could refer to more than one table listed in the FROM clause of your SQL statement."));
            hit = &src; col = c; hitIndex = int(i);
        }
        if (hit) {
            // Notes the highest source index read in the watched scope. ExUsing passes it on, and
            // First and Last use it to choose their order keys.
            if (m_use && s == m_use->scope) m_use->last = std::max(m_use->last, hitIndex);
            w.sql = QuoteIdentifier(hit->sqlRef) % u'.' % QuoteIdentifier(col->name);
            w.t = col->type;
            w.plainCol = true;
            w.colName = col->name;
            // The index means something only in the scope the caller passed in, so a column of an
            // outer query gets -1.
            w.colSource = s == &sc ? hitIndex : -1;
            return w;
        }
        // Aliases come after the sources of the same scope, so a real column wins over a SELECT
        // alias. A qualified name is never taken for an alias.
        if (e->qual.isEmpty()) {
            for (const auto& a : s->aliases) {
                if (!SameName(a.first, e->name)) continue;
                QString key = a.first.toUpper();
                // For SELECT B + 1 AS A, A + 1 AS B, with no such columns, expanding A reads B,
                // which reads A while its key is still in the set. That raises 3103 instead of
                // recursing without end.
                if (s->expanding.contains(key))
                    throw vb::Error(3103, QStringLiteral("jet.Translate"),
                                    QStringLiteral("Circular reference caused by alias '") + a.first +
                                        QStringLiteral("' in query definition's SELECT list."));
                s->expanding.insert(key);
                // The alias is expanded in the scope that declares it, not in sc, so that its
                // column names mean what they mean there.
                W r = Ex(a.second, *s);
                s->expanding.remove(key);
                r.plainCol = false;
                return r;
            }
        }
    }
    Params(e->qual.isEmpty() ? e->name : e->qual + u'.' + e->name);
}

// Text against a number compares as numbers, so a Text field Code in Code = 5 goes through Num.
// Otherwise, when a side is text, one COLLATE on the right operand is enough, because SQLite
// applies it to the whole comparison.
W Writer::Compare(const QString& op, W a, W b)
{
    QString va = Val(a), vb = Val(b);
    if (IsText(a.t) && IsNum(b.t)) va = Num(a);
    else if (IsText(b.t) && IsNum(a.t)) vb = Num(b);
    else if (IsText(a.t) || IsText(b.t)) vb = u'(' % vb % u')' % kCollate;
    W w;
    w.sql = u'(' % va % u' ' % op % u' ' % vb % u')';
    w.t = JetType::Boolean;
    w.cond = true;
    return w;
}

// Writes the operator and works out the result type, which later decides how the enclosing
// expression treats the value.
W Writer::Arith(const QString& op, W a, W b)
{
    W w;
    if (op == QLatin1String("+")) {
        // The || operator gives Null when either side is Null.
        if (IsText(a.t) && IsText(b.t)) {
            w.sql = u'(' % Val(a) % QStringLiteral(" || ") % Val(b) % u')';
            w.t = JetType::Text;
            return w;
        }
        // With a type unknown, only the values can tell whether + adds or joins, so jet_add gets
        // the choice at run time. An unknown side with a number does not come here and is treated
        // as arithmetic.
        if ((IsText(a.t) && b.t == JetType::Unknown) || (IsText(b.t) && a.t == JetType::Unknown) ||
            (a.t == JetType::Unknown && b.t == JetType::Unknown && !a.isNull && !b.isNull)) {
            w.sql = QStringLiteral("jet_add(") % Val(a) % QStringLiteral(", ") % Val(b) % u')';
            return w;
        }
    }
    QString x = Num(a), y = Num(b);
    // A text operand has gone through Num by now, so it counts as Double for the result type.
    JetType ta = IsText(a.t) ? JetType::Double : a.t, tb = IsText(b.t) ? JetType::Double : b.t;
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        w.sql = u'(' % x % u' ' % op % u' ' % y % u')';
        // Date minus Date is a number of days, hence Double; a date plus or minus a number stays a
        // date. A number minus a date falls through to Widen and gives Double.
        if (ta == JetType::Date && tb == JetType::Date) w.t = op == QLatin1String("-") ? JetType::Double : JetType::Date;
        else if (ta == JetType::Date && IsNum(tb)) w.t = JetType::Date;
        else if (tb == JetType::Date && IsNum(ta) && op == QLatin1String("+")) w.t = JetType::Date;
        else w.t = Widen(ta, tb);
    } else if (op == QLatin1String("*")) {
        w.sql = u'(' % x % QStringLiteral(" * ") % y % u')';
        // Dates are turned into Double first, as Widen would otherwise call the product of two
        // dates a Date.
        w.t = Widen(ta == JetType::Date ? JetType::Double : ta, tb == JetType::Date ? JetType::Double : tb);
    } else if (op == QLatin1String("/")) {
        // SQLite divides two integers as integers, so 7 / 2 would give 3; the CAST makes it 3.5.
        w.sql = QStringLiteral("(CAST(") % x % QStringLiteral(" AS REAL) / ") % y % u')';
        // Currency divided by Long stays Currency, divided by Double it becomes Double.
        w.t = (ta == JetType::Currency && tb != JetType::Double) ? JetType::Currency : JetType::Double;
    } else if (op == QLatin1String("\\")) {
        w.sql = QStringLiteral("jet_intdiv(") % x % QStringLiteral(", ") % y % u')';
        w.t = JetType::Long;
    } else if (op == QLatin1String("MOD")) {
        w.sql = QStringLiteral("jet_mod(") % x % QStringLiteral(", ") % y % u')';
        w.t = JetType::Long;
    } else {  // ^
        w.sql = QStringLiteral("jet_pow(") % x % QStringLiteral(", ") % y % u')';
        w.t = JetType::Double;
    }
    return w;
}

// Writes one node and its operands. Each branch must set cond for a truth value, since Not, And
// and Or choose their form by it.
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
        w.sql = SqlNumber(e->num);
        w.t = JetType::Date;
        return w;
    case EK::Null:
        w.sql = QStringLiteral("NULL");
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
            w.sql = QStringLiteral("(-") % Num(a) % u')';
            // Negating True gives 1, which is not a Boolean value in Jet, so the type becomes
            // Integer.
            w.t = IsText(a.t) ? JetType::Double : a.t == JetType::Boolean ? JetType::Integer : a.t;
        } else if (a.cond) {           // Not on a truth value is logical
            // SQLite's comparisons yield 1, and ~1 is -2, which would still count as true; a truth
            // value therefore needs NOT.
            w.sql = QStringLiteral("(NOT ") % a.sql % u')';
            w.cond = true;
            w.t = JetType::Boolean;
        } else {                       // Not on a number is bitwise: Not 0 = -1
            w.sql = QStringLiteral("(~") % Num(a) % u')';
            // On the Boolean values ~ swaps -1 and 0, so the type holds. On other numbers it is
            // plain bit work: Not 5 is -6.
            w.t = a.t == JetType::Boolean ? JetType::Boolean : JetType::Long;
        }
        return w;
    }
    case EK::Binary: {
        const QString& op = e->op;
        W a = Ex(e->args[0], sc), b = Ex(e->args[1], sc);
        if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
            // One truth value or Boolean side makes the operator logical. Between two other
            // operands it works on bits: 6 And 3 is 2.
            if (a.cond || b.cond || a.t == JetType::Boolean || b.t == JetType::Boolean) {
                // logical: a Boolean field holds -1/0, which SQLite reads as truth directly
                w.sql = u'(' % Cond(a) % u' ' % op % u' ' % Cond(b) % u')';
                w.cond = true;
                w.t = JetType::Boolean;
            } else {
                w.sql = u'(' % Num(a) % (op == QLatin1String("AND") ? QStringLiteral(" & ") : QStringLiteral(" | ")) % Num(b) % u')';
                w.t = JetType::Long;
            }
            return w;
        }
        if (op == QLatin1String("XOR") || op == QLatin1String("EQV") || op == QLatin1String("IMP")) {
            QString x = Val(a), y = Val(b);
            // SQLite has no such operators, so they are built from |, & and ~: 6 Xor 3 is 7 & ~2,
            // which is 5. Both operands go into one arg call, so a "%1" inside the first is not
            // replaced again.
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
            w.sql = QStringLiteral("jet_concat(") % Textual(a) % QStringLiteral(", ") % Textual(b) % u')';
            w.t = JetType::Text;
            return w;
        }
        return Arith(op, a, b);
    }
    case EK::Like: {
        W a = Ex(e->args[0], sc), p = Ex(e->args[1], sc);
        w.sql = QStringLiteral("jet_like(") % Textual(a) % QStringLiteral(", ") % Textual(p) % u')';
        if (e->negated) w.sql = QStringLiteral("(NOT ") % w.sql % u')';
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Between: {
        W a = Ex(e->args[0], sc), lo = Ex(e->args[1], sc), hi = Ex(e->args[2], sc);
        QString x = Val(a), l = Val(lo), h = Val(hi);
        // The value's type leads: a text with a number bound is read as a number, and a number
        // turns both bounds into numbers. Between texts, the collation stands on the value because
        // SQLite takes it from there for both bounds.
        if (IsText(a.t) && (IsNum(lo.t) || IsNum(hi.t))) x = Num(a);
        else if (IsNum(a.t)) { l = Num(lo); h = Num(hi); }
        else if (IsText(a.t)) x = u'(' % x % u')' % kCollate;
        w.sql = u'(' % x % (e->negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) % l %
                QStringLiteral(" AND ") % h % u')';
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
            for (size_t i = 1; i < e->args.size(); ++i) {
                W it = Ex(e->args[i], sc);
                // One number in the list is enough to have a text value compared as a number.
                if (IsNum(it.t)) numericItems = true;
                items << (IsNum(a.t) ? Num(it) : Val(it));
            }
            list = items.join(QStringLiteral(", "));
        } else {
            // Passing sc as the parent scope lets the sub-query read columns of the query around
            // it.
            SelOut o = WriteQuery(*e->sub, &sc, false, false);
            if (!o.cols.empty() && IsNum(o.cols[0].type)) numericItems = true;
            list = o.sql;
        }
        QString x = Val(a);
        // For IN, SQLite uses the collation of the left operand, so it has to be put on x and not
        // on the list.
        if (IsText(a.t)) x = numericItems ? Num(a) : u'(' % x % u')' % kCollate;
        w.sql = u'(' % x % (e->negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) % list % QStringLiteral("))");
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Exists: {
        SelOut o = WriteQuery(*e->sub, &sc, false, false);
        w.sql = (e->negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (")) % o.sql % QStringLiteral("))");
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Subquery: {
        SelOut o = WriteQuery(*e->sub, &sc, false, false);
        w.sql = u'(' % o.sql % u')';
        // The value is that of the first result column, and so is the type.
        if (!o.cols.empty()) w.t = o.cols[0].type;
        return w;
    }
    case EK::IsNull: {
        W a = Ex(e->args[0], sc);
        w.sql = u'(' % Val(a) % (e->negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        w.cond = true;
        w.t = JetType::Boolean;
        return w;
    }
    case EK::Func:
        return Func(e, sc);
    }
    return w;
}

} // namespace jet::sql

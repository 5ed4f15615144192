// The writer's queries: FROM lists and joins, SELECT, UNION and the crosstab
// of TRANSFORM ... PIVOT.
#include "platform/jet/detail/sql/Writer.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace jet::sql {

// Translates parsed SELECT, UNION and TRANSFORM trees into SQL text for SQLite, with a description
// of the result columns. WriteSelect does the main work: CollectSources fills the Scope with one
// Source per table or derived table, WriteFrom writes the joins, and the other clauses are then
// written against that Scope. CollectSources and AppendFrom both visit a join's left side before
// its right, and the running index next depends on the two walks keeping that same order.
// WriteQuery handles unions and is re-entered from CollectSources for derived tables; Pivot
// extends a select and passes it to WriteSelect.
void Writer::CollectSources(const FromP& f, Scope& sc, QStringList& baseTables, bool withKeys)
{
    if (f->kind == FromItem::Join) {
        CollectSources(f->left, sc, baseTables, withKeys);
        CollectSources(f->right, sc, baseTables, withKeys);
        return;
    }
    Source s;
    if (f->kind == FromItem::Derived) {
        // The derived table is written against sc.parent, not sc, so it cannot see the other
        // tables of the FROM list it stands in.
        SelOut o = WriteQuery(*f->sub, sc.parent, false, false, withKeys);
        s.keyCols = o.keyCols;
        s.keyDirections = o.keyDirections;
        // A derived table without an alias is named by its position: the third source of the scope
        // becomes Query2.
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
        if (const TableDef* t = m_cat.Table(f->name)) {
            s.table = t->name;
            s.isBase = true;
            s.cols = t->columns;
            // The index is taken before the name is appended, so it is the table's own position in
            // baseTables. A table used twice has two entries and two indexes. The base tables
            // inside a derived table are not added here.
            s.baseIndex = int(baseTables.size());
            baseTables << t->name;
        } else if (auto qc = m_cat.QueryColumns(f->name)) {
            s.table = f->name;
            // A saved query gives its columns but no key columns and is not a base table, so
            // OrderKeys finds nothing to add for it.
            s.cols = *qc;
        } else {
            NotFound(f->name);
        }
    }
    // Aliases and bare table names share one set of names. The same table can stand twice in a
    // FROM only if an alias makes the two references differ.
    for (const auto& o : sc.sources)
        if (SameName(o.ref, s.ref))
            throw vb::Error(3011, QStringLiteral("jet.Translate"),
                            QStringLiteral("The name '") + s.ref +
                                QStringLiteral("' is used for two tables in the FROM clause. Statement: ") +
                                m_sql.simplified().left(400));
    sc.sources.push_back(std::move(s));
}

// Joins are written flat where Jet nests them to the left; a join nested on
// the right keeps its parentheses.  RIGHT JOIN becomes a LEFT JOIN with the
// two sides swapped.  Flat because SQLite 3.15.2's parser overflows its stack
// ("parser stack overflow") at about 49 nested parenthesised joins, while the
// same joins written flat run.  Either way a join holds at most 64 tables.
QString Writer::WriteFrom(const FromP& f, Scope& sc, int& next)
{
    QString out;
    AppendFrom(f, sc, next, out);
    return out;
}

// The left side of a join is written into out in place, so that a long chain
// of joins is not copied again at each join of it.
void Writer::AppendFrom(const FromP& f, Scope& sc, int& next, QString& out)
{
    if (f->kind != FromItem::Join) {
        // Each leaf takes exactly one Source and moves next on, matching the single push_back that
        // CollectSources did for that leaf.
        const Source& s = sc.sources[size_t(next++)];
        if (f->kind == FromItem::Derived) {
            out += u'(' % s.derivedSql % QStringLiteral(") AS ") % QuoteIdentifier(s.ref);
            return;
        }
        out += QuoteIdentifier(f->name);
        if (!f->alias.isEmpty()) out += QStringLiteral(" AS ") % QuoteIdentifier(f->alias);
        return;
    }
    const qsizetype leftStart = out.size();
    AppendFrom(f->left, sc, next, out);   // the left side: out from leftStart
    QString r = WriteFrom(f->right, sc, next);
    // The parentheses keep a join on the right as one operand; without them its tables would be
    // joined one by one to the left side.
    if (f->right->kind == FromItem::Join) r = u'(' % r % u')';
    const bool leftIsJoin = f->left->kind == FromItem::Join;
    if (!f->on) {   // a comma between tables: every pairing, WHERE picks the rows
        if (leftIsJoin) {
            out.insert(leftStart, u'(');
            out += u')';
        }
        out += QStringLiteral(" CROSS JOIN ") % r;
        return;
    }
    const QString on = Cond(Ex(f->on, sc));
    // When the right side is a single table, next - 1 is its index, as it was the last leaf
    // written. For a RIGHT join that table is the side whose rows are all kept, so the ON
    // condition does not limit it to one row and it is not marked.
    if (sc.wantOrder && f->right->kind != FromItem::Join && f->joinType != QLatin1String("RIGHT"))
        MarkDetermined(f->on, sc, next - 1);
    // With the sides swapped, A RIGHT JOIN B ON c is written as B LEFT JOIN A ON c. The right side
    // is inserted in front of the text already written for the left, which gets parentheses if it
    // is itself a join.
    if (f->joinType == QLatin1String("RIGHT")) {
        if (leftIsJoin) {
            out.insert(leftStart, r % QStringLiteral(" LEFT JOIN ("));
            out += u')';
        } else {
            out.insert(leftStart, r % QStringLiteral(" LEFT JOIN "));
        }
        out += QStringLiteral(" ON ") % on;
        return;
    }
    out += (f->joinType == QLatin1String("LEFT") ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) %
           r % QStringLiteral(" ON ") % on;
}

// Sets determined on the source when the ON condition fixes every field of one of its unique
// indexes. At most one of its rows then matches each row of the sources before it, so its rowid
// cannot change the order. For an index on A and B, ON t2.A = t1.X AND t2.B = 5 is enough, while
// t2.A = t1.X alone is not.
void Writer::MarkDetermined(const ExprP& on, Scope& sc, int index)
{
    if (index < 0 || size_t(index) >= sc.sources.size()) return;
    Source& src = sc.sources[size_t(index)];
    const TableDef* t = src.isBase ? m_cat.Table(src.table) : nullptr;
    if (!t) return;
    // Columns of the table set equal to values of the sources before it: a
    // number to anything (compared as numbers), a text to a text (compared as
    // Jet compares texts, as its unique indexes do).
    QStringList matched;
    // Only conditions joined by AND are taken apart, as each of them must hold by itself. An OR is
    // passed over: neither of its sides is certain to hold.
    std::vector<const Expr*> parts{on.get()};
    while (!parts.empty()) {
        const Expr* e = parts.back();
        parts.pop_back();
        if (!e || e->kind != EK::Binary || e->args.size() != 2) continue;
        if (e->op == QLatin1String("AND")) {
            parts.push_back(e->args[0].get());
            parts.push_back(e->args[1].get());
            continue;
        }
        if (e->op != QLatin1String("=")) continue;
        // Both sides are tried, since the table's column may stand left or right of the equals
        // sign.
        for (int side = 0; side < 2; ++side) {
            if (e->args[size_t(side)]->kind != EK::Column) continue;
            int colLast = -1, otherLast = -1;
            const W c = ExUsing(e->args[size_t(side)], sc, colLast);
            if (!c.plainCol || c.colSource != index || !(IsNum(c.t) || IsText(c.t))) continue;
            const W other = ExUsing(e->args[size_t(1 - side)], sc, otherLast);
            // otherLast stays at -1 when the other side uses no source, so a constant also counts
            // as known beforehand. A value that uses this table itself or a later one does not.
            if (otherLast < index && (IsNum(c.t) || IsText(other.t))) matched << c.colName;
        }
    }
    for (const IndexDef& ix : t->indexes) {
        if (!(ix.unique || ix.primary) || ix.fields.isEmpty()) continue;
        bool covered = true;
        for (QString f : ix.fields) {
            // Index field names may carry a leading minus sign, which is removed before the name
            // is compared.
            if (f.startsWith(u'-')) f.remove(0, 1);
            covered = covered && matched.contains(f, Qt::CaseInsensitive);
        }
        if (covered) {
            src.determined = true;
            return;
        }
    }
}

namespace {

// Searches the whole expression, so a First or Last nested in a calculation, such as First(x) + 1,
// is found too. A null expression counts as having none, which lets the caller pass an absent
// HAVING.
bool IsFirstLast(const ExprP& e)
{
    if (!e) return false;
    if (e->kind == EK::Func && (e->op == QLatin1String("FIRST") || e->op == QLatin1String("LAST"))) return true;
    for (const auto& a : e->args)
        if (IsFirstLast(a)) return true;
    return false;
}

bool UsesFirstLast(const Select& s)
{
    for (const auto& item : s.items)
        if (IsFirstLast(item.expr)) return true;
    for (const auto& oi : s.orderBy)
        if (IsFirstLast(oi.expr)) return true;
    return IsFirstLast(s.having);
}

// Keys past this many are left out; the aggregate compares no more.
constexpr int kMaxOrderKeys = 64;

// The column a GROUP BY item groups on: the item itself, or x of "x + 0"
// (or "0 + x"), which forms the same groups as x does for a number column
// (the caller checks the type); null for any other item.
ExprP GroupedColumn(const ExprP& e)
{
    if (e->kind == EK::Column) return e;
    if (e->kind != EK::Binary || e->op != QLatin1String("+") || e->args.size() != 2) return nullptr;
    const auto zero = [](const ExprP& x) { return x->kind == EK::Number && x->num == 0; };
    if (e->args[0]->kind == EK::Column && zero(e->args[1])) return e->args[0];
    if (e->args[1]->kind == EK::Column && zero(e->args[0])) return e->args[1];
    return nullptr;
}

// Gives the name of an aggregate that has no alias: Sum(T.Price) becomes SumOfPrice, without the
// table. An aggregate of anything but a single column returns an empty string, and WriteSelect
// then gives it a numbered name.
QString AggregateName(const ExprP& e)
{
    static const QHash<QString, QString> prefix = {
        {"SUM", "SumOf"}, {"COUNT", "CountOf"}, {"AVG", "AvgOf"}, {"MIN", "MinOf"},
        {"MAX", "MaxOf"}, {"FIRST", "FirstOf"}, {"LAST", "LastOf"}};
    if (e->kind == EK::Func && prefix.contains(e->op) && e->args.size() == 1 && e->args[0]->kind == EK::Column)
        return prefix.value(e->op) + e->args[0]->name;
    return {};
}

} // namespace

// Appends the keys that fix the order of the joined rows, source by source, with one direction
// letter for each key. The caller may pass lists that already hold keys. Keys and directions must
// stay equally long, so both are cut at the same limit.
void Writer::OrderKeys(const Scope& sc, QStringList& keys, QString& directions, std::vector<int>* ends)
{
    for (const auto& src : sc.sources) {
        if (src.determined) {
            // adds nothing to the order
        } else if (src.isBase) {
            keys << QuoteIdentifier(src.sqlRef) % QStringLiteral(".rowid");
            directions += u'a';
        } else {
            for (const auto& k : src.keyCols) keys << QuoteIdentifier(src.sqlRef) % u'.' % QuoteIdentifier(k);
            directions += src.keyDirections;
        }
        // One entry is added per source, even for one that adds no key, so ends can be indexed
        // like sc.sources. A base table, a determined table and a derived table with two keys give
        // 1, 1, 3.
        if (ends) ends->push_back(int(std::min<qsizetype>(keys.size(), kMaxOrderKeys)));
    }
    if (keys.size() > kMaxOrderKeys) {
        keys = keys.mid(0, kMaxOrderKeys);
        directions.truncate(kMaxOrderKeys);
    }
}

// Writes one select. The steps depend on each other: sources are collected before any expression
// is translated, determined flags are set before the order keys are listed, and the items are
// written before the rowid and key columns are appended behind them.
SelOut Writer::WriteSelect(const Select& s, Scope* parent, bool top, bool forceNames, bool withKeys)
{
    Scope sc;
    sc.parent = parent;
    SelOut out;
    const bool firstLast = UsesFirstLast(s);
    // A grouped or DISTINCT select states no order of its rows: the order of
    // its sources is asked for only by its own First and Last.
    bool groupedOrDistinct = s.distinct || !s.groupBy.empty() || s.having;
    for (const auto& item : s.items) groupedOrDistinct = groupedOrDistinct || (!item.star && HasAggregate(item.expr));
    if (groupedOrDistinct) withKeys = false;
    for (const auto& f : s.from) CollectSources(f, sc, out.baseTables, firstLast || withKeys);
    for (const auto& item : s.items)
        if (!item.star && !item.alias.isEmpty()) sc.aliases.emplace_back(item.alias, item.expr);

    QStringList fromParts;
    int next = 0;
    // This has to be set before WriteFrom, because AppendFrom reads it to decide whether to call
    // MarkDetermined.
    sc.wantOrder = firstLast || withKeys;
    for (const auto& f : s.from) fromParts << WriteFrom(f, sc, next);
    if (firstLast) {
        // A table whose whole unique key is grouped on is one row in each
        // group: it adds nothing to the order of the group's rows.
        std::map<int, QStringList> grouped;
        for (const auto& g : s.groupBy) {
            const ExprP e = GroupedColumn(g);
            if (!e) continue;
            int used = -1;
            const W w = ExUsing(e, sc, used);
            // GroupedColumn returns the same pointer when the item is the bare column, and then
            // any type will do. For the x + 0 form the pointers differ and the column must be a
            // number.
            if (w.plainCol && w.colSource >= 0 && (e == g || IsNum(w.t))) grouped[w.colSource] << w.colName;
        }
        for (const auto& [index, columns] : grouped) {
            Source& src = sc.sources[size_t(index)];
            const TableDef* t = src.isBase ? m_cat.Table(src.table) : nullptr;
            if (!t || src.determined) continue;
            for (const IndexDef& ix : t->indexes) {
                if (!(ix.unique || ix.primary) || ix.fields.isEmpty()) continue;
                // Rows with no key (Null) would make one group of several.
                bool covered = true;
                for (QString f : ix.fields) {
                    if (f.startsWith(u'-')) f.remove(0, 1);
                    const auto column = std::find_if(t->columns.begin(), t->columns.end(), [&](const ColumnDef& c) {
                        return c.name.compare(f, Qt::CaseInsensitive) == 0;
                    });
                    // A primary key, a required index or a required column rules out Null in the
                    // field. Grouping by a unique but optional column could still put several Null
                    // rows into one group.
                    const bool required = ix.primary || ix.required || (column != t->columns.end() && column->required);
                    covered = covered && required && columns.contains(f, Qt::CaseInsensitive);
                }
                if (covered) {
                    src.determined = true;
                    break;
                }
            }
        }
        // The keys are listed only now because OrderKeys skips the sources marked determined, both
        // by the joins above and by the grouping.
        OrderKeys(sc, sc.orderKeys, sc.orderSpec, &sc.keyEnd);
        for (const auto& g : s.groupBy) {
            const ExprP e = GroupedColumn(g);
            if (!e) continue;
            W w = Ex(e, sc);
            if (w.plainCol && IsNum(w.t)) sc.fixedInGroup << w.sql;
        }
    }

    // The item loop can still turn this true, since an aggregate among the items groups the select
    // even without GROUP BY. It is final only after that loop.
    bool grouped = !s.groupBy.empty() || s.having;
    // plain marks a column shown under its own name, which may later be prefixed with qual, the
    // name of its source. An item with an alias is never plain and keeps its name.
    struct Out { QString sql; ResultColumn rc; bool plain = false; QString qual; bool named = false; };
    std::vector<Out> outs;
    int exprNo = 0;
    for (const auto& item : s.items) {
        if (item.star) {
            bool any = false;
            for (size_t i = 0; i < sc.sources.size(); ++i) {
                const Source& src = sc.sources[i];
                if (!item.starQual.isEmpty() && src.ref.compare(item.starQual, Qt::CaseInsensitive) != 0) continue;
                // Set for a matching source even if it has no columns, so the errors below mean
                // that no source matched at all.
                any = true;
                for (const auto& c : src.cols) {
                    Out o;
                    o.sql = QuoteIdentifier(src.sqlRef) % u'.' % QuoteIdentifier(c.name);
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
        // A computed text does not carry a column's collation, so DISTINCT would otherwise compare
        // it byte by byte. The parentheses are needed because COLLATE binds tighter than the
        // operators inside the expression.
        if (s.distinct && IsText(w.t) && !w.plainCol) o.sql = u'(' % o.sql % u')' % kCollate;
        // A truth value computed in the query (a comparison, Like, Is Null,
        // And/Or/Not of them) is Jet's number -1 or 0, not a Yes/No.
        o.rc.type = w.cond ? JetType::Long : w.t;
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
            // The counter moves only when a number is used: a+1, Sum(x), b*2 are named Expr1000,
            // SumOfx, Expr1001.
            if (o.rc.name.isEmpty()) o.rc.name = QStringLiteral("Expr%1").arg(1000 + exprNo++);
        }
        outs.push_back(o);
    }
    // Two plain columns of the same name from different tables (or derived
    // tables) are told apart by their table: "T.F".
    std::vector<bool> qualify(outs.size(), false);
    // (Plain columns all of one table or derived table need no look.)
    bool severalTables = false;
    const Out* firstPlain = nullptr;
    for (const Out& o : outs) {
        if (!o.plain) continue;
        if (!firstPlain) firstPlain = &o;
        else if (o.qual.compare(firstPlain->qual, Qt::CaseInsensitive) != 0) {
            severalTables = true;
            break;
        }
    }
    // Both columns of a clashing pair are marked: A.ID, B.ID and B.City come out as A.ID, B.ID and
    // City. The same column selected twice from one table is no clash and keeps its name.
    for (size_t i = 0; severalTables && i < outs.size(); ++i) {
        if (!outs[i].plain) continue;
        for (size_t j = i + 1; j < outs.size(); ++j)
            if (outs[j].plain && outs[j].rc.name.compare(outs[i].rc.name, Qt::CaseInsensitive) == 0 &&
                outs[j].qual.compare(outs[i].qual, Qt::CaseInsensitive) != 0)
                qualify[i] = qualify[j] = true;
    }
    // Renaming waits until all pairs are compared. Had A.ID been renamed at once, a later
    // comparison with it by bare name would fail.
    for (size_t i = 0; i < outs.size(); ++i)
        if (qualify[i]) outs[i].rc.name = outs[i].qual + u'.' + outs[i].rc.name;
    QStringList selParts;
    for (size_t i = 0; i < outs.size(); ++i) {
        // forceNames changes only the names in the SQL text; out.cols still reports the names
        // worked out above.
        QString name = forceNames ? QStringLiteral("__c%1").arg(i) : outs[i].rc.name;
        selParts << outs[i].sql % QStringLiteral(" AS ") % QuoteIdentifier(name);
        out.cols.push_back(outs[i].rc);
    }
    // Only without grouping or DISTINCT does a result row stand for a single row of each table.
    // These columns come after the selected ones and are not in out.cols, so the statement returns
    // more columns than are described. The number in __rowid0 matches baseTableIndex.
    if (top && m_opt.includeRowIds && !grouped && !s.distinct) {
        for (const auto& src : sc.sources)
            if (src.isBase)
                selParts << QuoteIdentifier(src.sqlRef) + QStringLiteral(".rowid AS ") +
                                QuoteIdentifier(QStringLiteral("__rowid%1").arg(src.baseIndex));
    }
    if (withKeys && !grouped && !s.distinct) {
        // The stated order of a derived table's rows: its ORDER BY, then the
        // order of its own sources.
        QStringList keys;
        QString directions;
        for (const auto& oi : s.orderBy) {
            if (oi.expr->kind == EK::Number && oi.expr->isInt) {
                const qint64 pos = qint64(oi.expr->num);
                // A position outside the select list is skipped together with its direction
                // letter, which keeps the two lists in step.
                if (pos < 1 || pos > qint64(outs.size())) continue;
                keys << outs[size_t(pos - 1)].sql;
            } else {
                keys << Val(Ex(oi.expr, sc));
            }
            directions += oi.desc ? u'd' : u'a';
        }
        OrderKeys(sc, keys, directions);
        // The keys become extra columns __k0, __k1 and so on, through which the enclosing select
        // can refer to them. Standing behind the selected columns, they leave ORDER BY positions
        // unchanged.
        for (int i = 0; i < keys.size(); ++i) {
            const QString name = QStringLiteral("__k%1").arg(i);
            selParts << keys[i] % QStringLiteral(" AS ") % QuoteIdentifier(name);
            out.keyCols << name;
        }
        out.keyDirections = directions;
    }
    QString sql = QStringLiteral("SELECT ");
    if (s.distinct) sql += QStringLiteral("DISTINCT ");
    sql += selParts.join(QStringLiteral(", "));
    if (!fromParts.isEmpty()) sql += QStringLiteral(" FROM ") % fromParts.join(QStringLiteral(", "));
    if (s.where) sql += QStringLiteral(" WHERE ") % Cond(Ex(s.where, sc));
    if (!s.groupBy.empty()) {
        QStringList g;
        for (const auto& e : s.groupBy) {
            W w = Ex(e, sc);
            // A computed text gets the collation here too, so that grouping treats equal texts as
            // it does for a plain column.
            g << ((IsText(w.t) && !w.plainCol) ? QString(u'(' % Val(w) % u')' % kCollate) : Val(w));
        }
        sql += QStringLiteral(" GROUP BY ") % g.join(QStringLiteral(", "));
    }
    if (s.having) sql += QStringLiteral(" HAVING ") % Cond(Ex(s.having, sc));
    if (!s.orderBy.empty()) {
        QStringList o;
        for (const auto& oi : s.orderBy) {
            QString x;
            if (oi.expr->kind == EK::Number && oi.expr->isInt) {
                // A whole number is a column position and goes through as it is; translating it as
                // an expression could turn it into a constant that sorts nothing.
                x = QString::number(qint64(oi.expr->num));
            } else {
                W w = Ex(oi.expr, sc);
                x = (IsText(w.t) && !w.plainCol) ? QString(u'(' % Val(w) % u')' % kCollate) : Val(w);
            }
            o << x + (oi.desc ? QStringLiteral(" DESC") : QString());
        }
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    // A negative top means that no limit was given, while TOP 0 is kept and returns no rows.
    if (s.top >= 0) sql += QStringLiteral(" LIMIT %1").arg(s.top);
    out.sql = sql;
    return out;
}

// Handles three shapes: a plain select goes straight to WriteSelect, a parenthesised select with
// an outer ORDER BY is wrapped, and otherwise the members are joined as a union. Only the first
// passes on top and withKeys, so the other two ask for no rowid or key columns.
SelOut Writer::WriteQuery(const Query& q, Scope* parent, bool top, bool forceNames, bool withKeys)
{
    if (q.sel && q.orderBy.empty()) return WriteSelect(*q.sel, parent, top, forceNames, withKeys);
    if (q.sel) {   // a parenthesised single select with an ORDER BY after it
        SelOut inner = WriteSelect(*q.sel, parent, false, forceNames);
        inner.sql = QStringLiteral("SELECT * FROM (") % inner.sql % u')';
        QStringList o;
        for (const auto& oi : q.orderBy) {
            // Outside the parentheses only column positions are accepted as sort items.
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
        // SQLite allows ORDER BY and LIMIT only after the last select of a compound, so a member
        // with its own is wrapped in SELECT * FROM (...). A nested union is wrapped as well,
        // because SQLite would otherwise combine the members strictly from left to right.
        bool plain = m.sel && m.orderBy.empty() && m.sel->orderBy.empty() && m.sel->top < 0;
        QString part = plain ? mo.sql : QString(QStringLiteral("SELECT * FROM (") % mo.sql % u')');
        if (i == 0) {
            // The first member gives the union its column names. Later members only affect the
            // types.
            out = mo;
            out.baseTables.clear();
        } else {
            if (mo.cols.size() != out.cols.size())
                throw vb::Error(3307, QStringLiteral("jet.Translate"),
                                QStringLiteral("The number of columns in the two selected tables or queries of a union query do not match. Statement: ") +
                                    m_sql.simplified().left(400));
            for (size_t c = 0; c < out.cols.size(); ++c) {
                JetType a = out.cols[c].type, b = mo.cols[c].type;
                // Two different text types become Memo, and any other differing pair goes through
                // Widen. The result builds up over the members, so a third one is compared with
                // the type already widened.
                if (a != b) out.cols[c].type = (IsText(a) && IsText(b)) ? JetType::Memo : Widen(a, b);
                // A union column can hold values from several tables, so its link to a base column
                // is dropped.
                out.cols[c].baseTable.clear(); out.cols[c].baseColumn.clear(); out.cols[c].baseTableIndex = -1;
            }
            // unionAll[i] tells how member i is joined to the one before it; entry 0 is not read.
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
                // The first column that matches wins, by qualified or by bare name. With the
                // columns A.ID and City, ORDER BY A.ID gives position 1. Any other expression
                // leaves pos at -1 and raises the error below.
                for (size_t c = 0; c < out.cols.size() && pos < 0; ++c)
                    if (out.cols[c].name.compare(full, Qt::CaseInsensitive) == 0 ||
                        out.cols[c].name.compare(oi.expr->name, Qt::CaseInsensitive) == 0) pos = int(c) + 1;
            }
            if (pos < 1 || pos > int(out.cols.size()))
                throw vb::Error(3138, QStringLiteral("jet.Translate"),
                                QStringLiteral("ORDER BY clause conflicts with the union: sort only by a selected column. Statement: ") +
                                    m_sql.simplified().left(400));
            QString x = QString::number(pos);
            if (IsText(out.cols[size_t(pos - 1)].type)) x += kCollate;
            o << x + (oi.desc ? QStringLiteral(" DESC") : QString());
        }
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    out.sql = sql;
    return out;
}

// The crosstab: the row columns, then per pivot value agg(IIf(CStr(pivot) = value, x, Null)).
Translation Writer::Pivot(const Statement& st, const QStringList& values)
{
    if (st.kind != StatementKind::Transform) SyntaxError(3124, m_sql);
    const TransformStmt& tr = *st.transform;
    // The select is copied because items are added to it; the parsed statement keeps its own list
    // and can be pivoted again with other values.
    Select s = *tr.sel;
    if (tr.agg->kind != EK::Func || !IsAggregateName(tr.agg->op) || tr.agg->args.size() != 1)
        SyntaxError(3124, m_sql);
    for (const auto& v : values) {
        auto cstr = std::make_shared<Expr>();
        cstr->kind = EK::Func; cstr->op = QStringLiteral("CSTR"); cstr->args = {tr.pivot};
        ExprP test;
        // An empty value and <> both stand for the Null column, which needs an Is Null test
        // because a comparison with Null is never true.
        if (v.isEmpty() || v == QLatin1String("<>")) {
            test = std::make_shared<Expr>();
            test->kind = EK::IsNull; test->args = {tr.pivot};
        } else {
            auto lit = std::make_shared<Expr>();
            lit->kind = EK::String; lit->name = v;
            test = std::make_shared<Expr>();
            test->kind = EK::Binary; test->op = QStringLiteral("="); test->args = {cstr, lit};
        }
        // Rows of other pivot values yield Null, which Sum and Count pass over; a 0 here would
        // make Count include every row. For the value 2020, Sum(Qty) pivoted on Yr becomes
        // Sum(IIf(CStr(Yr) = "2020", Qty, Null)).
        auto null = std::make_shared<Expr>();
        null->kind = EK::Null;
        auto iif = std::make_shared<Expr>();
        iif->kind = EK::Func; iif->op = QStringLiteral("IIF"); iif->args = {test, tr.agg->args[0], null};
        // The aggregate node is copied before its argument is replaced, so each value starts from
        // the original argument and not from the previous IIf.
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

} // namespace jet::sql

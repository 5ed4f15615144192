// The writer's data changes: INSERT, UPDATE and DELETE.
#include "platform/jet/detail/sql/Writer.h"

#include <atomic>

namespace jet::sql {

namespace {

// Builds the SQL text for INSERT, UPDATE and DELETE; nothing is run here. Insert resolves its
// target from the table definition, Update and Delete from the sources CollectSources gathers, and
// an unusable target raises Jet's error before a statement is added. Values then pass through Ex
// and Coerce, conditions through Ex and Cond. A single table needs one statement, but an UPDATE
// over joins returns several that must run in order, with a cleanup after them. Their temporary
// table takes its name from this counter, which is atomic so that translations on different
// threads get different names.
std::atomic<int> g_tempCounter{0};

} // namespace

// Both forms, INSERT ... SELECT and VALUES, pair targets[i] with value i, so each checks the two
// counts before it writes anything.
Translation Writer::Insert(const InsertStmt& ins)
{
    Translation t;
    t.kind = StatementKind::Insert;
    // A target in another data set's file is written through the schema the
    // engine attached it under.
    const bool other = !ins.inDatabase.isEmpty();
    const TableDef* td = other ? m_opt.otherTable : m_cat.Table(ins.table);
    // For another file the catalog is not asked: the definition and the schema name both come from
    // the options, and either one missing ends here. NotFound must not return, since td is
    // dereferenced next.
    if (!td || (other && m_opt.otherSchema.isEmpty())) NotFound(ins.table);
    // With otherSchema x and table t this gives "x"."t". targetTable keeps the bare name without
    // the schema.
    const QString target = (other ? QuoteIdentifier(m_opt.otherSchema) + u'.' : QString()) + QuoteIdentifier(td->name);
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
            // One name without a match switches the whole list to position. For a table (Id,
            // Name), a query yielding (Name, Id) fills Name and Id by name, while (Name, X) fills
            // Id and Name in table order.
            for (const auto& rc : o.cols) if (!td->column(rc.name)) byName = false;
            for (size_t i = 0; i < o.cols.size(); ++i) {
                if (byName) targets.push_back(td->column(o.cols[i].name));
                else if (i < td->columns.size()) targets.push_back(&td->columns[i]);
            }
        }
        // By position, surplus query columns get no target, so three columns into a table of two
        // raise 3346 here. Fewer columns than the table has is accepted, and the rest are left out
        // of the INSERT.
        if (targets.size() != o.cols.size()) countError();
        QStringList names, vals;
        for (size_t i = 0; i < targets.size(); ++i) {
            names << QuoteIdentifier(targets[i]->name);
            W w;
            // The query is wrapped as a derived table and its columns are read back as __c0, __c1
            // and so on. The hand-made W carries the query column's type, so that Coerce knows
            // what it converts from.
            w.sql = QuoteIdentifier(QStringLiteral("__c%1").arg(i));
            w.t = o.cols[i].type;
            vals << Coerce(w, *targets[i]);
        }
        t.statements << verb + target + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + vals.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                            o.sql + u')';
        return t;
    }
    // Without a field list, VALUES must supply a value for every column of the table, in table
    // order.
    if (targets.empty())
        for (const auto& c : td->columns) targets.push_back(&c);
    if (targets.size() != ins.values.size()) countError();
    QStringList names, vals;
    for (size_t i = 0; i < targets.size(); ++i) {
        names << QuoteIdentifier(targets[i]->name);
        // The scope has no sources, so a value expression cannot read a column of the target
        // table.
        vals << Coerce(Ex(ins.values[i], sc), *targets[i]);
    }
    t.statements << verb + target + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + vals.join(QStringLiteral(", ")) + u')';
    return t;
}

// Works out which source each assignment writes to, then takes one of two ways: a direct UPDATE
// for a single table, or a temporary table of new values for joins.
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
    // targetOf runs parallel to up.sets. An unqualified name goes to the first source in FROM
    // order that has such a column.
    for (const auto& a : up.sets) {
        int found = -1;
        for (size_t i = 0; i < sc.sources.size(); ++i) {
            const Source& s = sc.sources[i];
            if (!a.column->qual.isEmpty() && s.ref.compare(a.column->qual, Qt::CaseInsensitive) != 0) continue;
            for (const auto& c : s.cols)
                if (c.name.compare(a.column->name, Qt::CaseInsensitive) == 0) { found = int(i); break; }
            if (found >= 0) break;
        }
        // Params has to raise here, because found is still -1 and is used as an index next.
        if (found < 0) Params(a.column->qual.isEmpty() ? a.column->name : a.column->qual + u'.' + a.column->name);
        if (!sc.sources[size_t(found)].isBase)
            throw vb::Error(3073, QStringLiteral("jet.Translate"), QStringLiteral("Operation must use an updatable query."));
        targetOf.push_back(found);
    }
    // Finds the column again with the same name test as the loop above, so the last return is not
    // reached.
    auto colDef = [&](size_t i) -> const ColumnDef& {
        const Source& s = sc.sources[size_t(targetOf[i])];
        for (const auto& c : s.cols)
            if (c.name.compare(up.sets[i].column->name, Qt::CaseInsensitive) == 0) return c;
        return s.cols.front();
    };
    if (up.target->kind == FromItem::Table) {
        Source& s = sc.sources[0];
        // This has to happen before any Ex call, because Column puts sqlRef in front of the names
        // it writes. For UPDATE Orders AS o, o.Qty then becomes "Orders"."Qty".
        s.sqlRef = s.table;   // SQLite's UPDATE takes no alias
        t.targetTable = s.table;
        QStringList sets;
        // The left side is the bare column name, as SQLite takes no table qualifier in SET.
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
    // QSet has no fixed order, so the indexes are sorted to give the same SQL each time.
    // Assignments to sources 2, 0, 2 give the order 0, 2.
    QList<int> order = targets.values();
    std::sort(order.begin(), order.end());
    // __r is numbered by source and __v by assignment; the UPDATE statements below rely on these
    // names.
    for (int k : order)
        cols << QuoteIdentifier(sc.sources[size_t(k)].sqlRef) + QStringLiteral(".rowid AS __r%1").arg(k);
    // Every new value is computed before any table changes. SET a.X = b.Y, b.Y = a.X therefore
    // swaps the two, where writing a first would let b read the new a.X.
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
            // A target row that joined to several rows has several entries in the temporary table,
            // and LIMIT 1 takes one of them.
            sets << QuoteIdentifier(colDef(i).name) + QStringLiteral(" = (SELECT __v%1 FROM ").arg(i) + QuoteIdentifier(tmp) +
                        QStringLiteral(" WHERE __r%1 = ").arg(k) + QuoteIdentifier(s.table) + QStringLiteral(".rowid LIMIT 1)");
        }
        // Without this WHERE, rows outside the join would be set to Null by the empty sub-select.
        // A Null rowid from an outer join matches no row.
        t.statements << verb + QuoteIdentifier(s.table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE rowid IN (SELECT __r%1 FROM ").arg(k) + QuoteIdentifier(tmp) + u')';
    }
    // IF EXISTS matters because cleanup also runs when the CREATE itself failed.
    t.cleanup << QStringLiteral("DROP TABLE IF EXISTS temp.") + QuoteIdentifier(tmp);
    return t;
}

// Picks the one source to delete from, then deletes directly or through a list of rowids.
Translation Writer::Delete(const DeleteStmt& del)
{
    Translation t;
    t.kind = StatementKind::Delete;
    Scope sc;
    QStringList bases;
    for (const auto& f : del.from) CollectSources(f, sc, bases);
    const Source* target = nullptr;
    if (!del.table.isEmpty()) {
        for (const auto& s : sc.sources)
            if (s.ref.compare(del.table, Qt::CaseInsensitive) == 0) target = &s;
        if (!target) NotFound(del.table);
    } else if (sc.sources.size() == 1) {
        // Without a named table the target is clear only when there is a single source; DELETE
        // FROM a, b raises 3128.
        target = &sc.sources[0];
    } else {
        SyntaxError(3128, m_sql);
    }
    if (!target->isBase)
        throw vb::Error(3086, QStringLiteral("jet.Translate"), QStringLiteral("Could not delete from specified tables."));
    t.targetTable = target->table;
    if (sc.sources.size() == 1 && del.from[0]->kind == FromItem::Table) {
        // The statement carries no alias, so the condition must name the table itself. As in
        // Update, this comes before Ex.
        sc.sources[0].sqlRef = sc.sources[0].table;
        QString sql = QStringLiteral("DELETE FROM ") + QuoteIdentifier(sc.sources[0].table);
        if (del.where) sql += QStringLiteral(" WHERE ") + Cond(Ex(del.where, sc));
        t.statements << sql;
        return t;
    }
    QStringList fromParts;
    int next = 0;
    for (const auto& f : del.from) fromParts << WriteFrom(f, sc, next);
    // The sub-select runs the join and yields the target's rowids. A row that joins several times
    // appears several times, which makes no difference to IN.
    QString sub = QStringLiteral("SELECT ") + QuoteIdentifier(target->sqlRef) + QStringLiteral(".rowid FROM ") +
                  fromParts.join(QStringLiteral(", "));
    if (del.where) sub += QStringLiteral(" WHERE ") + Cond(Ex(del.where, sc));
    t.statements << QStringLiteral("DELETE FROM ") + QuoteIdentifier(target->table) + QStringLiteral(" WHERE rowid IN (") + sub + u')';
    return t;
}

} // namespace jet::sql

// The schema routines of a data set: tables, columns, indexes and relations
// (also as DDL statements), and the questions about the schema for callers
// outside the engine.
#include "platform/jet/Database.h"

#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/DatabaseShared.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/JetTranslator.h"

#include <sqlite3.h>

#include <algorithm>

namespace jet {

using detail::SameName;

namespace {

// A field in an index definition may carry a leading '-', which is no part of the column's name:
// "-City" gives "City", and "City" comes back as it is. Index fields go through here before they
// are compared with columns.
QString FieldName(const QString& f) { return f.startsWith(QLatin1Char('-')) ? f.mid(1) : f; }

// Physical column order follows the ordinal positions (stable for equal ones).
void SortByOrdinal(TableInfo& info)
{
    // Holds places in the old layout: after the sort, order[i] says which old column comes to
    // place i.
    std::vector<size_t> order(info.def.columns.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A list of ordinals that does not match the columns in number is replaced whole by 0, 1, 2
    // and so on, so columns given without ordinals keep the order they came in.
    if (info.ordinals.size() != order.size()) {
        info.ordinals.resize(order.size());
        for (size_t i = 0; i < order.size(); ++i) info.ordinals[i] = static_cast<int>(i);
    }
    // Ordinals {2, 0, 2} give the order {1, 0, 2}: the second column moves to the front, and the
    // two with ordinal 2 keep their order between them.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return info.ordinals[a] < info.ordinals[b]; });
    // The result is built in a copy, because writing into info while reading from it would
    // overwrite columns that are still to be moved.
    TableInfo sorted = info;
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.def.columns[i] = info.def.columns[order[i]];
        sorted.ordinals[i] = info.ordinals[order[i]];
    }
    info = sorted;
}

// The expression that carries a column's values into its new definition.
QString ConvertExpr(const ColumnDef& from, const ColumnDef& to)
{
    const QString x = Quote(from.name);
    // The value passes unchanged unless the type differs or a text column gets shorter: Text 20 to
    // Text 50 is a plain copy, Text 50 to Text 20 is cut. An old size of 0 counts as no known
    // length, so nothing is cut.
    if (from.type == to.type && (to.type != JetType::Text || to.size >= from.size || from.size == 0))
        return x;
    switch (to.type) {
    case JetType::Text:
        // Longer text loses its end without an error; a size of 0 or less cuts at 255.
        return QStringLiteral("substr(%1, 1, %2)").arg(x).arg(to.size > 0 ? to.size : 255);
    case JetType::Byte: case JetType::Integer: case JetType::Long:
        // Numbers are rounded before the cast, since CAST alone would drop the fraction: 2.7
        // becomes 3 and not 2. Text and Null take the ELSE branch and go over as they are.
        return QStringLiteral("CASE WHEN typeof(%1) IN ('integer','real') THEN CAST(round(%1) AS INTEGER) ELSE %1 END").arg(x);
    case JetType::Boolean:
        // Null is tested first, because a Null condition counts as not true in CASE and would end
        // as 0. Otherwise 5 becomes -1 and 0 stays 0.
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 THEN -1 ELSE 0 END").arg(x);
    case JetType::Currency:
        // Numbers keep four decimals, so 1.23456 becomes 1.2346; other values go over as they are.
        return QStringLiteral("CASE WHEN typeof(%1) IN ('integer','real') THEN round(%1, 4) ELSE %1 END").arg(x);
    default:
        return x;
    }
}

} // namespace

// ---------------------------------------------------------------- schema routines

void Database::recreateIndexes(const TableInfo& info)
{
    // A primary key that is the table's rowid needs no index of its own, so it is passed over
    // below. Any other primary key gets an index like the rest.
    const bool rowidKey = PrimaryIsRowid(info);
    for (const IndexDef& ix : info.def.indexes) {
        if (ix.primary && rowidKey) continue;
        ExecSql(m_db, CreateIndexSql(info.def.name, ix));
    }
    SyncCounterIndexes(m_db, {&info});
}

// Drops the triggers with the engine's name prefixes and makes them again from the catalogue. The
// catalogue must therefore already hold the new state when this is called; triggers with other
// names are left alone.
void Database::recreateTriggers()
{
    // The names are collected first and the statement is closed, so that no read of sqlite_master
    // is still going while the schema changes.
    QStringList drop;
    {
        Statement st(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                          "substr(name, 1, 3) IN ('jr:', 'ja:', 'jd:', 'jk:', 'ju:', 'jv:')"));
        while (st.Step()) drop << st.ColumnText(0);
    }
    for (const QString& n : drop) ExecSql(m_db, QStringLiteral("DROP TRIGGER ") + Quote(n));
    for (const TableInfo* info : m_catalog->Tables())
        if (!info->isLink()) {
            // Linked tables are left out: here they are only views over a table in another file.
            MakeCounterTriggers(m_db, *info);
            MakeValidationTriggers(m_db, *info);
        }
    for (const RelationDef& r : m_catalog->Relations())
        for (const QString& s : RelationTriggerSql(r)) ExecSql(m_db, s);
    SyncCounterIndexes(m_db, m_catalog->Tables());
}

// SQLite cannot make every change to a table in place, so a new table is filled from the old one
// and takes its place. sourceExprs runs parallel to newInfo's columns: entry i is SQL over the old
// table that gives new column i, and an empty entry gives Null. It needs an entry for each new
// column, in the same order.
void Database::rebuildTable(const QString& oldNameIn, TableInfo newInfo, const std::vector<QString>& sourceExprs)
{
    // A rule that is no expression is refused before anything changes.
    CheckValidationRules(newInfo);
    const QString oldName = oldNameIn;   // the caller's may be the catalogue's own, which this replaces
    runInSavepoint([&] {
        // The highest number each counter has given goes to the counter its
        // values go to: the table made again, renamed, a field renamed or the
        // key changed, a counter never gives a number again.
        std::vector<CounterSeed> seeds;
        // Seeds are read while the old table still stands. A seed passes on only where the
        // expression is exactly the quoted old column: a renamed counter keeps its seed, while one
        // filled by row_number() has none to take over.
        if (const TableInfo* old = m_catalog->Info(oldName))
            for (const CounterSeed& s : KeptCounterSeeds(m_db, *old))
                for (size_t i = 0; i < newInfo.def.columns.size(); ++i)
                    if (newInfo.def.columns[i].autoIncrement && sourceExprs[i] == Quote(s.column))
                        seeds.push_back({newInfo.def.columns[i].name, s.seed});
        const QString tmp = QStringLiteral("__jet_rebuild");
        // The working name must be free before the new table is made under it.
        ExecSql(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + Quote(tmp));
        ExecSql(m_db, CreateTableSql(tmp, newInfo));
        QStringList cols, exprs;
        for (size_t i = 0; i < newInfo.def.columns.size(); ++i) {
            cols << Quote(newInfo.def.columns[i].name);
            exprs << (sourceExprs[i].isEmpty() ? QStringLiteral("NULL") : sourceExprs[i]);
        }
        // Rows are carried over whatever the new rules say: a rule applies to later writes.
        ExecSql(m_db, QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        try {
            ExecSql(m_db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                              .arg(Quote(tmp), cols.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")), Quote(oldName)));
        } catch (...) {
            ExecSql(m_db, QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
            throw;
        }
        ExecSql(m_db, QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        // SQLite drops the table's indexes and triggers along with it. That frees their names, and
        // it is why both are made again further down.
        ExecSql(m_db, QStringLiteral("DROP TABLE ") + Quote(oldName));
        // The new table takes the old one's name without the views over it
        // being read again: they name the table, not its columns' order, and
        // one over a table deleted since would stop the renaming.
        ExecSql(m_db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
        // This setting also belongs to the connection and outlives a rollback, so it is put back
        // on both paths.
        try {
            ExecSql(m_db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quote(tmp), Quote(newInfo.def.name)));
        } catch (...) {
            ExecSql(m_db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
            throw;
        }
        ExecSql(m_db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        // Seeds kept under the old name, and under the new one if it differs, are cleared here, so
        // that only those written at the end count.
        ForgetCounterSeeds(m_db, oldName);
        if (!SameName(oldName, newInfo.def.name)) ForgetCounterSeeds(m_db, newInfo.def.name);
        // The catalogue changes before the indexes and triggers are made, because recreateTriggers
        // reads its tables from there.
        m_catalog->RemoveTable(m_db, oldName);
        m_catalog->PutTable(m_db, newInfo);
        recreateIndexes(newInfo);
        recreateTriggers();
        PutCounterSeeds(m_db, newInfo, seeds);
    });
}

void Database::CreateTable(const TableDef& def, const std::vector<int>& ordinals)
{
    checkedHandle();
    if (def.name.trimmed().isEmpty()) throw JetError(3001);
    // Tables and queries share one set of names, so a saved query blocks the name as well.
    if (m_catalog->Info(def.name) || m_catalog->Query(def.name)) throw JetError(3010, def.name);
    if (def.columns.empty()) throw JetError(3264);
    // Each pair is compared once, and letter case does not count: "ID" and "id" in one table are
    // refused.
    for (size_t i = 0; i < def.columns.size(); ++i)
        for (size_t j = i + 1; j < def.columns.size(); ++j)
            if (SameName(def.columns[i].name, def.columns[j].name)) throw JetError(3191);
    TableInfo info;
    info.def = def;
    info.ordinals = ordinals;
    // Text without a usable size gets 255 here, so the table's SQL and the catalogue are both
    // given the same number.
    for (ColumnDef& c : info.def.columns)
        if (c.type == JetType::Text && c.size <= 0) c.size = 255;
    SortByOrdinal(info);
    for (const IndexDef& ix : info.def.indexes)
        for (const QString& f : ix.fields)
            if (info.columnIndex(FieldName(f)) < 0) throw JetError(3265);
    CheckValidationRules(info);
    runInSavepoint([&] {
        // The table comes first, as its indexes and triggers need it to exist. Only this table's
        // triggers are made, since those of other tables are not touched by a new one. If a step
        // fails, the savepoint takes back the earlier ones.
        ExecSql(m_db, CreateTableSql(info.def.name, info));
        m_catalog->PutTable(m_db, info);
        recreateIndexes(info);
        MakeCounterTriggers(m_db, info);
        MakeValidationTriggers(m_db, info);
    });
}

void Database::DropTable(const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(name);
    if (!info) throw JetError(3376, name);
    // This stands before the test for a link, so a linked table named in a relation is refused
    // too.
    for (const RelationDef& r : m_catalog->Relations())
        if (SameName(r.table, name) || SameName(r.foreignTable, name))
            throw vb::Error(3303, QStringLiteral("DAO.TableDefs"),
                            QStringLiteral("Can't delete table '%1'.  It's part of one or more relationships.").arg(info->def.name));
    // For a link only the local view and the catalogue entry go; the table in the other file keeps
    // its rows.
    if (info->isLink()) { DropLink(name); return; }
    // The name is copied because info points into the catalogue, whose entry is removed below.
    const QString real = info->def.name;
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP TABLE ") + Quote(real));
        ForgetCounterSeeds(m_db, real);
        m_catalog->RemoveTable(m_db, real);
    });
}

void Database::RenameTable(const QString& oldName, const QString& newName)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(oldName);
    if (!info) throw JetError(3265);
    // A name that differs only in letter case would find the table itself, so the test for a taken
    // name is passed over then.
    if (!SameName(oldName, newName) && (m_catalog->Info(newName) || m_catalog->Query(newName)))
        throw JetError(3012, newName);
    TableInfo renamed = *info;
    const QString real = info->def.name;
    renamed.def.name = newName;
    std::vector<QString> exprs;
    for (const ColumnDef& c : renamed.def.columns) exprs.push_back(Quote(c.name));
    runInSavepoint([&] {
        // The loop runs over a copy, as PutRelation writes to the catalogue this list comes from.
        // Relations take the new name before the rebuild, because recreateTriggers, called from
        // rebuildTable, builds their triggers from the catalogue.
        std::vector<RelationDef> rels = m_catalog->Relations();
        for (RelationDef r : rels) {
            bool changed = false;
            // Both ends are tested separately: a table related to itself needs the new name in
            // both places.
            if (SameName(r.table, real)) { r.table = newName; changed = true; }
            if (SameName(r.foreignTable, real)) { r.foreignTable = newName; changed = true; }
            if (changed) m_catalog->PutRelation(m_db, r);
        }
        if (SameName(real, newName)) {
            // Only the letter case changes: go through a temporary name.
            TableInfo step = renamed;
            step.def.name = QStringLiteral("__jet_rename");
            rebuildTable(real, step, exprs);
            rebuildTable(step.def.name, renamed, exprs);
        } else {
            rebuildTable(real, renamed, exprs);
        }
    });
}

void Database::AddColumn(const QString& table, const ColumnDef& column, std::optional<int> ordinal)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    if (info->columnIndex(column.name) >= 0) throw JetError(3191);
    if (column.name.trimmed().isEmpty()) throw JetError(3001);
    TableInfo next = *info;
    ColumnDef c = column;
    if (c.type == JetType::Text && c.size <= 0) c.size = 255;
    next.def.columns.push_back(c);
    // Without a given ordinal the column goes behind the highest one: ordinals 1, 2 and 5 give 6.
    // Gaps are not filled.
    int last = 0;
    for (int o : info->ordinals) last = std::max(last, o);
    next.ordinals.push_back(ordinal ? *ordinal : last + 1);
    std::vector<QString> exprs;
    for (const ColumnDef& old : info->def.columns) exprs.push_back(Quote(old.name));
    // A counter added to a table that holds rows numbers them from 1, in the
    // order they were written; a new row goes on from the last of them.
    exprs.push_back(c.autoIncrement ? QStringLiteral("row_number() OVER (ORDER BY rowid)") : QString());
    // sourceExprs must follow the sorted order of the new definition
    TableInfo sorted = next;
    // The same stable sort over the same ordinals as in SortByOrdinal, so each expression moves
    // with its column. With A at 1, B at 2 and a new C at 1, the order is {0, 2, 1}: columns A, C,
    // B and expressions A, Null, B. Out of step, values would land in the wrong columns.
    std::vector<size_t> order(next.def.columns.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return next.ordinals[a] < next.ordinals[b]; });
    std::vector<QString> sortedExprs;
    for (size_t i : order) sortedExprs.push_back(exprs[i]);
    SortByOrdinal(sorted);
    rebuildTable(info->def.name, sorted, sortedExprs);
}

void Database::DropColumn(const QString& table, const QString& column)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    // A column that an index uses is refused, not taken out of the index: the index has to be
    // dropped first. The same holds for relations below, on either side.
    for (const IndexDef& ix : info->def.indexes)
        for (const QString& f : ix.fields)
            if (SameName(FieldName(f), column)) throw JetError(3280);
    for (const RelationDef& r : m_catalog->Relations()) {
        if (SameName(r.table, info->def.name) && r.fields.contains(column, Qt::CaseInsensitive)) throw JetError(3303);
        if (SameName(r.foreignTable, info->def.name) && r.foreignFields.contains(column, Qt::CaseInsensitive)) throw JetError(3303);
    }
    TableInfo next = *info;
    // Columns and ordinals lose the same place, which keeps the two lists parallel. The ordinals
    // left are not renumbered: 1, 2, 3 without the second stays 1, 3.
    next.def.columns.erase(next.def.columns.begin() + idx);
    next.ordinals.erase(next.ordinals.begin() + idx);
    std::vector<QString> exprs;
    for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
    rebuildTable(info->def.name, next, exprs);
}

void Database::AlterColumn(const QString& table, const QString& column, const ColumnDef& changedIn)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    ColumnDef changed = changedIn;
    if (changed.type == JetType::Text && changed.size <= 0) changed.size = 255;
    const ColumnDef old = info->def.columns[idx];
    // A change of letter case alone counts as a rename as well, so that indexes and relations take
    // over the new spelling.
    const bool renamed = !SameName(old.name, changed.name) || old.name != changed.name;
    // Only a truly different name can clash; with a mere change of case the lookup would find the
    // column itself.
    if (!SameName(old.name, changed.name) && info->columnIndex(changed.name) >= 0) throw JetError(3191);
    TableInfo next = *info;
    next.def.columns[idx] = changed;
    std::vector<QString> exprs;
    // The expressions read from the old table, so the altered column is fetched under its old
    // name, converted if need be. No column moves, so the list needs no sorting.
    for (size_t i = 0; i < next.def.columns.size(); ++i)
        exprs.push_back(static_cast<int>(i) == idx ? ConvertExpr(old, changed) : Quote(next.def.columns[i].name));
    runInSavepoint([&] {
        if (renamed) {
            // A leading '-' is kept: with City renamed to Town, "-City" becomes "-Town". The
            // change is made in next, which rebuildTable writes to the catalogue.
            for (IndexDef& ix : next.def.indexes)
                for (QString& f : ix.fields)
                    if (SameName(FieldName(f), old.name))
                        f = f.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + changed.name : changed.name;
            std::vector<RelationDef> rels = m_catalog->Relations();
            // The relations are stored before the rebuild, whose new triggers are made from them.
            // Both sides are looked at, since the table may be related to itself.
            for (RelationDef r : rels) {
                bool touched = false;
                if (SameName(r.table, info->def.name))
                    for (QString& f : r.fields) if (SameName(f, old.name)) { f = changed.name; touched = true; }
                if (SameName(r.foreignTable, info->def.name))
                    for (QString& f : r.foreignFields) if (SameName(f, old.name)) { f = changed.name; touched = true; }
                if (touched) m_catalog->PutRelation(m_db, r);
            }
        }
        rebuildTable(info->def.name, next, exprs);
    });
}

void Database::SetOrdinalPosition(const QString& table, const QString& column, int ordinal)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    TableInfo next = *info;
    // Other ordinals are not shifted. With A, B, C at 1, 2, 3, setting C to 1 gives A, C, B: of
    // equal ordinals the column that stood earlier stays first.
    next.ordinals[idx] = ordinal;
    SortByOrdinal(next);
    std::vector<QString> exprs;
    // The expressions are built from the sorted list, so they match its order without a sort of
    // their own, as every column also exists in the old table.
    for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
    rebuildTable(info->def.name, next, exprs);
}

void Database::CreateIndex(const QString& table, const IndexDef& index)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    if (index.fields.isEmpty()) throw JetError(3264);
    if (info->index(index.name)) throw JetError(3284);
    for (const QString& f : index.fields)
        if (info->columnIndex(FieldName(f)) < 0) throw JetError(3265);
    TableInfo next = *info;
    IndexDef ix = index;
    if (ix.primary) {
        // A table has at most one primary key. It is made unique and required whatever the caller
        // set, and it stands first in the list of indexes.
        for (const IndexDef& other : info->def.indexes)
            if (other.primary) throw JetError(3283);
        ix.unique = true;
        ix.required = true;
        next.def.indexes.insert(next.def.indexes.begin(), ix);
        std::vector<QString> exprs;
        for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
        // Duplicates refuse the key, as they refuse any unique index.
        runInSavepoint([&] {
            // The index is made only so that SQLite tests the rows already there: two equal keys
            // fail here, before the costly rebuild. It is dropped at once, as rebuildTable sets up
            // what the key needs.
            ExecSql(m_db, CreateIndexSql(info->def.name, ix));
            ExecSql(m_db, QStringLiteral("DROP INDEX ") + Quote(SqlIndexName(info->def.name, ix.name)));
            rebuildTable(info->def.name, next, exprs);
        });
        return;
    }
    next.def.indexes.push_back(ix);
    runInSavepoint([&] {
        // SQLite makes the index before the catalogue is told, so duplicates under a unique index
        // stop the routine with the catalogue not yet written.
        ExecSql(m_db, CreateIndexSql(info->def.name, ix));
        m_catalog->PutTable(m_db, next);
        SyncCounterIndexes(m_db, {&next});
    });
}

void Database::DropIndex(const QString& table, const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info) throw JetError(3265);
    const IndexDef* ix = info->index(name);
    if (!ix) throw JetError(3265);
    // A copy is changed, so ix still points at the index in the catalogue's own entry and can be
    // read after the erase.
    TableInfo next = *info;
    std::erase_if(next.def.indexes, [&](const IndexDef& d) { return SameName(d.name, name); });
    // The primary key is part of how the table is made, and SQLite cannot take it off an existing
    // table, so the rows move to a new one.
    if (ix->primary) {
        std::vector<QString> exprs;
        for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
        rebuildTable(info->def.name, next, exprs);
        return;
    }
    // The name is worked out before PutTable, as info and ix point into the entry it replaces.
    const QString sqlName = SqlIndexName(info->def.name, ix->name);
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP INDEX IF EXISTS ") + Quote(sqlName));
        m_catalog->PutTable(m_db, next);
        SyncCounterIndexes(m_db, {&next});
    });
}

void Database::CreateRelation(const RelationDef& relation)
{
    checkedHandle();
    const TableInfo* p = m_catalog->Info(relation.table);
    const TableInfo* c = m_catalog->Info(relation.foreignTable);
    if (!p || !c) throw JetError(3265);
    // Both sides need the same number of fields, and at least one.
    if (relation.fields.isEmpty() || relation.fields.size() != relation.foreignFields.size()) throw JetError(3264);
    for (const QString& f : relation.fields) if (p->columnIndex(f) < 0) throw JetError(3265);
    for (const QString& f : relation.foreignFields) if (c->columnIndex(f) < 0) throw JetError(3265);
    for (const RelationDef& r : m_catalog->Relations())
        if (SameName(r.name, relation.name)) throw JetError(3012, relation.name);
    RelationDef r = relation;
    // The tables are stored as the catalogue spells them, not as the caller typed them.
    r.table = p->def.name;
    r.foreignTable = c->def.name;
    runInSavepoint([&] {
        m_catalog->PutRelation(m_db, r);
        // These are the same statements recreateTriggers runs, so a later rebuild of a table gives
        // the relation the same triggers again.
        for (const QString& s : RelationTriggerSql(r)) ExecSql(m_db, s);
    });
}

void Database::DropRelation(const QString& name)
{
    checkedHandle();
    bool found = false;
    for (const RelationDef& r : m_catalog->Relations()) if (SameName(r.name, name)) found = true;
    if (!found) throw JetError(3265);
    runInSavepoint([&] {
        // The relation must leave the catalogue first; in the other order recreateTriggers would
        // make its triggers again.
        m_catalog->RemoveRelation(m_db, name);
        recreateTriggers();
    });
}

void Database::applyDdl(const DdlStatement& ddl)
{
    using A = DdlStatement::Action;
    switch (ddl.action) {
    case A::CreateTable:
        // The outer savepoint spans both calls, each of which opens its own: if the relation is
        // refused, the new table goes too.
        runInSavepoint([&] {
            CreateTable(ddl.tableDef);
            if (ddl.relation) CreateRelation(*ddl.relation);
        });
        break;
    case A::DropTable: DropTable(ddl.table); break;
    case A::AddColumn: AddColumn(ddl.table, ddl.column); break;
    case A::DropColumn:
        if (ddl.moreNames.isEmpty()) { DropColumn(ddl.table, ddl.name); break; }
        // all the columns go, or none does
        runInSavepoint([&] {
            DropColumn(ddl.table, ddl.name);
            for (const QString& c : ddl.moreNames) DropColumn(ddl.table, c);
        });
        break;
    case A::AlterColumn: {
        const TableInfo* info = m_catalog->Info(ddl.table);
        if (!info) throw JetError(3376, ddl.table);
        const int idx = info->columnIndex(ddl.column.name);
        if (idx < 0) throw JetError(3265);
        // Starts from the column as it is, so that what the statement does not mention, such as
        // its validation rule, survives. Type, size and counter are taken from the statement;
        // required can only be turned on here, and a default is replaced only by one that is not
        // empty.
        ColumnDef c = info->def.columns[idx];
        c.type = ddl.column.type;
        c.size = ddl.column.size;
        c.autoIncrement = ddl.column.autoIncrement;
        if (ddl.column.required) c.required = true;
        if (!ddl.column.defaultValue.isEmpty()) c.defaultValue = ddl.column.defaultValue;
        AlterColumn(ddl.table, ddl.column.name, c);
        break;
    }
    case A::AddConstraint:
        if (ddl.relation) CreateRelation(*ddl.relation);
        else CreateIndex(ddl.table, ddl.index);
        break;
    case A::DropConstraint: {
        // Relations are searched before indexes, by name alone and without regard to ddl.table.
        // The return straight after the drop matters: the list being walked has just changed.
        for (const RelationDef& r : m_catalog->Relations())
            if (SameName(r.name, ddl.name)) { DropRelation(ddl.name); return; }
        const TableInfo* info = m_catalog->Info(ddl.table);
        if (!info || !info->index(ddl.name)) throw JetError(3371);
        DropIndex(ddl.table, ddl.name);
        break;
    }
    case A::CreateIndex: CreateIndex(ddl.table, ddl.index); break;
    case A::DropIndex: DropIndex(ddl.table, ddl.name); break;
    }
}


// ---------------------------------------------------------------- schema questions

bool Database::TableExists(const QString& name) const { return m_catalog->Info(name) != nullptr; }

bool Database::FieldExists(const QString& table, const QString& field) const
{
    const TableInfo* info = m_catalog->Info(table);
    return info && info->columnIndex(field) >= 0;
}

std::optional<ColumnDef> Database::FieldSchema(const QString& table, const QString& field) const
{
    const TableInfo* info = m_catalog->Info(table);
    // An unknown table and an unknown field both end as -1 and give an empty result, not an error.
    const int i = info ? info->columnIndex(field) : -1;
    if (i < 0) return std::nullopt;
    return info->def.columns[static_cast<size_t>(i)];
}

// Pairs each column with its ordinal, in stored order. An unknown table gives an empty list, and a
// column without an ordinal reports its place counted from 0.
std::vector<std::pair<ColumnDef, int>> Database::FieldsOf(const QString& table) const
{
    std::vector<std::pair<ColumnDef, int>> out;
    const TableInfo* info = m_catalog->Info(table);
    if (!info) return out;
    for (size_t i = 0; i < info->def.columns.size(); ++i)
        out.emplace_back(info->def.columns[i],
                         i < info->ordinals.size() ? info->ordinals[i] : static_cast<int>(i));
    return out;
}

std::vector<IndexDef> Database::IndexesOf(const QString& table) const
{
    const TableInfo* info = m_catalog->Info(table);
    return info ? info->def.indexes : std::vector<IndexDef>{};
}

QStringList Database::TableNames() const
{
    // Linked tables are in the list too, under their local names.
    QStringList out;
    for (const TableInfo* t : m_catalog->Tables()) out << t->def.name;
    return out;
}

std::vector<RelationDef> Database::RelationList() const { return m_catalog->Relations(); }

} // namespace jet

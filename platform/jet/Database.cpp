#define SQLITE_HAS_CODEC 1
#include "platform/jet/Database.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/Storage.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace jet {

namespace {

// Jet's text comparison: letter case and trailing blanks ignored.  Used only
// when the SQL functions have not registered their own collation.
int FallbackTextCompare(void*, int n1, const void* s1, int n2, const void* s2)
{
    QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    while (a.endsWith(QLatin1Char(' '))) a.chop(1);
    while (b.endsWith(QLatin1Char(' '))) b.chop(1);
    return a.compare(b, Qt::CaseInsensitive);
}

void CollationNeeded(void*, sqlite3* db, int, const char* name)
{
    if (qstricmp(name, kTextCollation) == 0)
        sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, FallbackTextCompare);
}

QString FieldName(const QString& f) { return f.startsWith(QLatin1Char('-')) ? f.mid(1) : f; }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Physical column order follows the ordinal positions (stable for equal ones).
void SortByOrdinal(TableInfo& info)
{
    std::vector<size_t> order(info.def.columns.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (info.ordinals.size() != order.size()) {
        info.ordinals.resize(order.size());
        for (size_t i = 0; i < order.size(); ++i) info.ordinals[i] = static_cast<int>(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return info.ordinals[a] < info.ordinals[b]; });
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
    if (from.type == to.type && (to.type != JetType::Text || to.size >= from.size || from.size == 0))
        return x;
    switch (to.type) {
    case JetType::Text:
        return QStringLiteral("substr(%1, 1, %2)").arg(x).arg(to.size > 0 ? to.size : 255);
    case JetType::Byte: case JetType::Integer: case JetType::Long:
        return QStringLiteral("CASE WHEN typeof(%1) IN ('integer','real') THEN CAST(round(%1) AS INTEGER) ELSE %1 END").arg(x);
    case JetType::Boolean:
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 THEN -1 ELSE 0 END").arg(x);
    case JetType::Currency:
        return QStringLiteral("CASE WHEN typeof(%1) IN ('integer','real') THEN round(%1, 4) ELSE %1 END").arg(x);
    default:
        return x;
    }
}

} // namespace

// ---------------------------------------------------------------- opening

Database::Database() = default;

Database::~Database() { Close(); }

DatabasePtr Database::Create(const QString& path, const QString& password)
{
    DatabasePtr db(new Database());
    db->openFile(path, password, true, false);
    return db;
}

DatabasePtr Database::Open(const QString& path, const QString& password, bool readOnly)
{
    DatabasePtr db(new Database());
    db->openFile(path, password, false, readOnly);
    return db;
}

void Database::openFile(const QString& path, const QString& password, bool create, bool readOnly)
{
    const bool exists = QFileInfo::exists(path);
    if (create && exists) throw JetError(3204);
    if (!create && !exists) throw JetError(3024, path);
    const int flags = readOnly ? SQLITE_OPEN_READONLY
                               : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw JetError(3049, path);
    }
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(m_db, key.constData(), key.size());
    }
    // A wrong or missing password shows on the first read of the file.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int code = rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        if ((code & 0xff) == SQLITE_NOTADB) throw JetError(3031);
        if ((code & 0xff) == SQLITE_BUSY) throw MapSqliteError(code, {});
        throw JetError(3049, path);
    }
    sqlite3_busy_timeout(m_db, 10000);
    // A page cache large enough that a long write transaction does not spill
    // pages to the file and read them back (each one encrypted and decrypted).
    sqlite3_exec(m_db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    sqlite3_collation_needed(m_db, nullptr, CollationNeeded);
    RegisterSqlFunctions(m_db);
    m_path = path;
    m_password = password;
    try {
        if (!readOnly) {
            Statement st(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '__jet_tables'"));
            st.Step();
            if (st.ColumnInt(0) == 0) Catalog::CreateStorage(m_db);
        }
        m_catalog.Load(m_db);
        attachLinks();
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

void Database::Close()
{
    if (!m_db) return;
    while (m_transLevel > 0) {
        // An open transaction is undone, as the workspace does on close.
        try { Rollback(); } catch (...) { m_transLevel = 0; }
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* Database::checkedHandle() const
{
    if (!m_db) throw JetError(3420);
    return m_db;
}

void Database::CompactDatabase(const QString& source, const QString& destination, const QString& password)
{
    const bool swap = destination.isEmpty();
    const QString target = swap ? source + QStringLiteral(".compacting") : destination;
    if (QFileInfo::exists(target)) {
        if (!swap) throw JetError(3204);
        QFile::remove(target);
    }
    {
        // An empty file for the copy: the source connection may not create files.
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly)) throw JetError(3049, target);
    }
    {
        DatabasePtr db = Open(source, password);
        Statement attach(db->handle(), QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        attach.BindText(1, target);
        attach.BindText(2, password);
        attach.Step();
        ExecSql(db->handle(), QStringLiteral("SELECT sqlcipher_export('compacted')"));
        ExecSql(db->handle(), QStringLiteral("DETACH DATABASE compacted"));
        db->Close();
    }
    if (swap) {
        const QString old = source + QStringLiteral(".old");
        QFile::remove(old);
        if (!QFile::rename(source, old) || !QFile::rename(target, source)) {
            if (!QFileInfo::exists(source)) QFile::rename(old, source);
            throw JetError(3049, source);
        }
        QFile::remove(old);
    }
}

// ---------------------------------------------------------------- transactions

void Database::BeginTrans()
{
    ExecSql(checkedHandle(), QStringLiteral("SAVEPOINT jt%1").arg(m_transLevel));
    ++m_transLevel;
}

void Database::CommitTrans()
{
    if (m_transLevel == 0) throw JetError(3034);
    ExecSql(checkedHandle(), QStringLiteral("RELEASE jt%1").arg(m_transLevel - 1));
    --m_transLevel;
}

void Database::Rollback()
{
    if (m_transLevel == 0) throw JetError(3034);
    const int level = m_transLevel - 1;
    ExecSql(checkedHandle(), QStringLiteral("ROLLBACK TO jt%1; RELEASE jt%1").arg(level));
    --m_transLevel;
    m_catalog.Load(m_db);   // table changes inside the transaction are gone too
}

void Database::runInSavepoint(const std::function<void()>& work)
{
    sqlite3* db = checkedHandle();
    const QString sp = QStringLiteral("jx%1").arg(++m_savepointSeq);
    ExecSql(db, QStringLiteral("SAVEPOINT ") + sp);
    try {
        work();
        ExecSql(db, QStringLiteral("RELEASE ") + sp);
    } catch (...) {
        sqlite3_exec(db, QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp).toUtf8().constData(), nullptr, nullptr, nullptr);
        try { m_catalog.Load(db); } catch (...) {}
        throw;
    }
}

// ---------------------------------------------------------------- statements

void Database::Execute(const QString& jetSql, int options)
{
    sqlite3* db = checkedHandle();
    TranslateOptions to;
    to.failOnError = (options & dbFailOnError) != 0;
    // The name of a saved action query runs its text.
    const QueryInfo* saved = m_catalog.Query(jetSql.trimmed());
    Translation t = Translate(saved ? saved->sql : jetSql, m_catalog, to);
    m_recordsAffected = 0;
    switch (t.kind) {
    case StatementKind::Select:
    case StatementKind::Transform:
        throw JetError(3065);
    case StatementKind::CreateTable: case StatementKind::AlterTable: case StatementKind::DropTable:
    case StatementKind::CreateIndex: case StatementKind::DropIndex:
        if (!t.ddl) throw JetError(3219);
        applyDdl(*t.ddl);
        return;
    default:
        break;
    }
    runInSavepoint([&] {
        if (t.kind == StatementKind::SelectInto && t.createdTable) {
            if (m_catalog.Info(t.createdTable->name) || m_catalog.Query(t.createdTable->name))
                throw JetError(3010, t.createdTable->name);
            CreateTable(*t.createdTable);
        }
        try {
            for (const QString& s : t.statements) {
                if (t.kind == StatementKind::SelectInto && t.createdTable &&
                    s.trimmed().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
                    continue;
                ExecSql(db, s);
                m_recordsAffected = sqlite3_changes(db);
            }
        } catch (...) {
            for (const QString& s : t.cleanup) sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
            throw;
        }
        for (const QString& s : t.cleanup) ExecSql(db, s);
    });
}

RecordsetPtr Database::OpenRecordset(const QString& source, int type, int options)
{
    checkedHandle();
    return Recordset::Open(shared_from_this(), source, type, options);
}

ResultSet Database::Query(const QString& jetSql)
{
    RecordsetPtr rs = OpenRecordset(jetSql, dbOpenSnapshot);
    ResultSet out;
    out.columns = rs->m_columns;
    out.rows.reserve(rs->m_rows.size());
    for (auto& row : rs->m_rows) out.rows.push_back(std::move(row.values));
    rs->Close();
    return out;
}

// ---------------------------------------------------------------- saved queries

QueryDefPtr Database::CreateQueryDef(const QString& name, const QString& sql)
{
    checkedHandle();
    auto q = std::make_shared<QueryDef>();
    q->m_db = shared_from_this();
    q->m_name = name;
    q->m_sql = sql;
    if (name.isEmpty()) return q;   // a temporary query, never saved
    if (m_catalog.Query(name) || m_catalog.Info(name)) throw JetError(3012, name);
    runInSavepoint([&] { createView(name, sql); });
    return q;
}

void Database::createView(const QString& name, const QString& jetSql)
{
    QueryInfo info;
    info.name = name;
    info.sql = jetSql;
    if (!jetSql.trimmed().isEmpty()) {
        Translation t = Translate(jetSql, m_catalog, {});
        if (t.kind == StatementKind::Select && t.statements.size() == 1) {
            QStringList names;
            for (const ResultColumn& c : t.columns) {
                if (c.name.startsWith(QLatin1String("__rowid"))) continue;
                names << Quote(c.name);
                ColumnDef cd;
                cd.name = c.name;
                cd.type = c.type;
                cd.size = c.size;
                info.columns.push_back(cd);
            }
            ExecSql(m_db, QStringLiteral("CREATE VIEW %1 (%2) AS %3")
                              .arg(Quote(name), names.join(QStringLiteral(", ")), t.statements.first()));
            info.isView = true;
        }
    }
    m_catalog.PutQuery(m_db, info);
}

// ---------------------------------------------------------------- locks

bool Database::TryLock(const QString& name, const QString& computerId, const QString& user, const QString& what)
{
    bool got = false;
    runInSavepoint([&] {
        Statement st(m_db, QStringLiteral("SELECT computer, user FROM __jet_locks WHERE name = ?"));
        st.BindText(1, name);
        const double now = vb::Now().serial;
        if (st.Step()) {
            if (st.ColumnText(0) == computerId && st.ColumnText(1).compare(user, Qt::CaseInsensitive) == 0) {
                Statement up(m_db, QStringLiteral("UPDATE __jet_locks SET locktime = ?, what = ? WHERE name = ?"));
                up.Bind(1, vb::Variant(now));
                up.BindText(2, what);
                up.BindText(3, name);
                up.Step();
                got = true;
            }
            return;
        }
        Statement ins(m_db, QStringLiteral("INSERT OR IGNORE INTO __jet_locks (name, computer, user, locktime, what) VALUES (?,?,?,?,?)"));
        ins.BindText(1, name);
        ins.BindText(2, computerId);
        ins.BindText(3, user);
        ins.Bind(4, vb::Variant(now));
        ins.BindText(5, what);
        ins.Step();
        got = sqlite3_changes(m_db) == 1;
    });
    return got;
}

void Database::Lock(const QString& name, const QString& computerId, const QString& user, const QString& what)
{
    if (TryLock(name, computerId, user, what)) return;
    const auto holder = LockedBy(name);
    throw vb::Error(3260, QStringLiteral("DAO.Database"),
                    QStringLiteral("Couldn't update; currently locked by user '%1' on machine '%2'.")
                        .arg(holder ? holder->user : QString(), holder ? holder->computerId : QString()));
}

void Database::Unlock(const QString& name, const QString& computerId)
{
    Statement st(checkedHandle(), QStringLiteral("DELETE FROM __jet_locks WHERE name = ? AND computer = ?"));
    st.BindText(1, name);
    st.BindText(2, computerId);
    st.Step();
}

std::optional<LockHolder> Database::LockedBy(const QString& name)
{
    Statement st(checkedHandle(), QStringLiteral("SELECT name, computer, user, locktime, what FROM __jet_locks WHERE name = ?"));
    st.BindText(1, name);
    if (!st.Step()) return std::nullopt;
    LockHolder h;
    h.name = st.ColumnText(0);
    h.computerId = st.ColumnText(1);
    h.user = st.ColumnText(2);
    h.time = vb::Date(st.ColumnValue(3, JetType::Double).ToDouble());
    h.what = st.ColumnText(4);
    return h;
}

// ---------------------------------------------------------------- schema routines

void Database::recreateIndexes(const TableInfo& info)
{
    const bool rowidKey = PrimaryIsRowid(info);
    for (const IndexDef& ix : info.def.indexes) {
        if (ix.primary && rowidKey) continue;
        ExecSql(m_db, CreateIndexSql(info.def.name, ix));
    }
}

void Database::recreateTriggers()
{
    QStringList drop;
    {
        Statement st(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                          "(substr(name, 1, 3) = 'jr:' OR substr(name, 1, 3) = 'ja:')"));
        while (st.Step()) drop << st.ColumnText(0);
    }
    for (const QString& n : drop) ExecSql(m_db, QStringLiteral("DROP TRIGGER ") + Quote(n));
    for (const TableInfo* info : m_catalog.Tables())
        for (const QString& s : AutoNumberTriggerSql(*info)) ExecSql(m_db, s);
    for (const RelationDef& r : m_catalog.Relations())
        for (const QString& s : RelationTriggerSql(r)) ExecSql(m_db, s);
}

void Database::rebuildTable(const QString& oldName, TableInfo newInfo, const std::vector<QString>& sourceExprs)
{
    runInSavepoint([&] {
        const QString tmp = QStringLiteral("__jet_rebuild");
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
        ExecSql(m_db, QStringLiteral("DROP TABLE ") + Quote(oldName));
        ExecSql(m_db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quote(tmp), Quote(newInfo.def.name)));
        m_catalog.RemoveTable(m_db, oldName);
        m_catalog.PutTable(m_db, newInfo);
        recreateIndexes(newInfo);
        recreateTriggers();
    });
}

void Database::CreateTable(const TableDef& def, const std::vector<int>& ordinals)
{
    checkedHandle();
    if (def.name.trimmed().isEmpty()) throw JetError(3001);
    if (m_catalog.Info(def.name) || m_catalog.Query(def.name)) throw JetError(3010, def.name);
    if (def.columns.empty()) throw JetError(3264);
    for (size_t i = 0; i < def.columns.size(); ++i)
        for (size_t j = i + 1; j < def.columns.size(); ++j)
            if (SameName(def.columns[i].name, def.columns[j].name)) throw JetError(3191);
    TableInfo info;
    info.def = def;
    info.ordinals = ordinals;
    for (ColumnDef& c : info.def.columns)
        if (c.type == JetType::Text && c.size <= 0) c.size = 255;
    SortByOrdinal(info);
    for (const IndexDef& ix : info.def.indexes)
        for (const QString& f : ix.fields)
            if (info.columnIndex(FieldName(f)) < 0) throw JetError(3265);
    runInSavepoint([&] {
        ExecSql(m_db, CreateTableSql(info.def.name, info));
        m_catalog.PutTable(m_db, info);
        recreateIndexes(info);
        for (const QString& s : AutoNumberTriggerSql(info)) ExecSql(m_db, s);
    });
}

void Database::DropTable(const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(name);
    if (!info) throw JetError(3376, name);
    for (const RelationDef& r : m_catalog.Relations())
        if (SameName(r.table, name) || SameName(r.foreignTable, name))
            throw vb::Error(3303, QStringLiteral("DAO.TableDefs"),
                            QStringLiteral("Can't delete table '%1'.  It's part of one or more relationships.").arg(info->def.name));
    if (info->isLink()) { DropLink(name); return; }
    const QString real = info->def.name;
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP TABLE ") + Quote(real));
        m_catalog.RemoveTable(m_db, real);
    });
}

void Database::RenameTable(const QString& oldName, const QString& newName)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(oldName);
    if (!info) throw JetError(3265);
    if (!SameName(oldName, newName) && (m_catalog.Info(newName) || m_catalog.Query(newName)))
        throw JetError(3012, newName);
    TableInfo renamed = *info;
    const QString real = info->def.name;
    renamed.def.name = newName;
    std::vector<QString> exprs;
    for (const ColumnDef& c : renamed.def.columns) exprs.push_back(Quote(c.name));
    runInSavepoint([&] {
        std::vector<RelationDef> rels = m_catalog.Relations();
        for (RelationDef r : rels) {
            bool changed = false;
            if (SameName(r.table, real)) { r.table = newName; changed = true; }
            if (SameName(r.foreignTable, real)) { r.foreignTable = newName; changed = true; }
            if (changed) m_catalog.PutRelation(m_db, r);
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
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    if (info->columnIndex(column.name) >= 0) throw JetError(3191);
    if (column.name.trimmed().isEmpty()) throw JetError(3001);
    TableInfo next = *info;
    ColumnDef c = column;
    if (c.type == JetType::Text && c.size <= 0) c.size = 255;
    next.def.columns.push_back(c);
    int last = 0;
    for (int o : info->ordinals) last = std::max(last, o);
    next.ordinals.push_back(ordinal ? *ordinal : last + 1);
    std::vector<QString> exprs;
    for (const ColumnDef& old : info->def.columns) exprs.push_back(Quote(old.name));
    exprs.push_back({});
    // sourceExprs must follow the sorted order of the new definition
    TableInfo sorted = next;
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
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    for (const IndexDef& ix : info->def.indexes)
        for (const QString& f : ix.fields)
            if (SameName(FieldName(f), column)) throw JetError(3280);
    for (const RelationDef& r : m_catalog.Relations()) {
        if (SameName(r.table, info->def.name) && r.fields.contains(column, Qt::CaseInsensitive)) throw JetError(3303);
        if (SameName(r.foreignTable, info->def.name) && r.foreignFields.contains(column, Qt::CaseInsensitive)) throw JetError(3303);
    }
    TableInfo next = *info;
    next.def.columns.erase(next.def.columns.begin() + idx);
    next.ordinals.erase(next.ordinals.begin() + idx);
    std::vector<QString> exprs;
    for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
    rebuildTable(info->def.name, next, exprs);
}

void Database::AlterColumn(const QString& table, const QString& column, const ColumnDef& changedIn)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    ColumnDef changed = changedIn;
    if (changed.type == JetType::Text && changed.size <= 0) changed.size = 255;
    const ColumnDef old = info->def.columns[idx];
    const bool renamed = !SameName(old.name, changed.name) || old.name != changed.name;
    if (!SameName(old.name, changed.name) && info->columnIndex(changed.name) >= 0) throw JetError(3191);
    TableInfo next = *info;
    next.def.columns[idx] = changed;
    std::vector<QString> exprs;
    for (size_t i = 0; i < next.def.columns.size(); ++i)
        exprs.push_back(static_cast<int>(i) == idx ? ConvertExpr(old, changed) : Quote(next.def.columns[i].name));
    runInSavepoint([&] {
        if (renamed) {
            for (IndexDef& ix : next.def.indexes)
                for (QString& f : ix.fields)
                    if (SameName(FieldName(f), old.name))
                        f = f.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + changed.name : changed.name;
            std::vector<RelationDef> rels = m_catalog.Relations();
            for (RelationDef r : rels) {
                bool touched = false;
                if (SameName(r.table, info->def.name))
                    for (QString& f : r.fields) if (SameName(f, old.name)) { f = changed.name; touched = true; }
                if (SameName(r.foreignTable, info->def.name))
                    for (QString& f : r.foreignFields) if (SameName(f, old.name)) { f = changed.name; touched = true; }
                if (touched) m_catalog.PutRelation(m_db, r);
            }
        }
        rebuildTable(info->def.name, next, exprs);
    });
}

void Database::SetOrdinalPosition(const QString& table, const QString& column, int ordinal)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    const int idx = info->columnIndex(column);
    if (idx < 0) throw JetError(3265);
    TableInfo next = *info;
    next.ordinals[idx] = ordinal;
    SortByOrdinal(next);
    std::vector<QString> exprs;
    for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
    rebuildTable(info->def.name, next, exprs);
}

void Database::CreateIndex(const QString& table, const IndexDef& index)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    if (index.fields.isEmpty()) throw JetError(3264);
    if (info->index(index.name)) throw JetError(3284);
    for (const QString& f : index.fields)
        if (info->columnIndex(FieldName(f)) < 0) throw JetError(3265);
    TableInfo next = *info;
    IndexDef ix = index;
    if (ix.primary) {
        for (const IndexDef& other : info->def.indexes)
            if (other.primary) throw JetError(3283);
        ix.unique = true;
        ix.required = true;
        next.def.indexes.insert(next.def.indexes.begin(), ix);
        std::vector<QString> exprs;
        for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
        // Duplicates refuse the key, as they refuse any unique index.
        runInSavepoint([&] {
            ExecSql(m_db, CreateIndexSql(info->def.name, ix));
            ExecSql(m_db, QStringLiteral("DROP INDEX ") + Quote(SqlIndexName(info->def.name, ix.name)));
            rebuildTable(info->def.name, next, exprs);
        });
        return;
    }
    next.def.indexes.push_back(ix);
    runInSavepoint([&] {
        ExecSql(m_db, CreateIndexSql(info->def.name, ix));
        m_catalog.PutTable(m_db, next);
    });
}

void Database::DropIndex(const QString& table, const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(table);
    if (!info) throw JetError(3265);
    const IndexDef* ix = info->index(name);
    if (!ix) throw JetError(3265);
    TableInfo next = *info;
    std::erase_if(next.def.indexes, [&](const IndexDef& d) { return SameName(d.name, name); });
    if (ix->primary) {
        std::vector<QString> exprs;
        for (const ColumnDef& c : next.def.columns) exprs.push_back(Quote(c.name));
        rebuildTable(info->def.name, next, exprs);
        return;
    }
    const QString sqlName = SqlIndexName(info->def.name, ix->name);
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP INDEX IF EXISTS ") + Quote(sqlName));
        m_catalog.PutTable(m_db, next);
    });
}

void Database::CreateRelation(const RelationDef& relation)
{
    checkedHandle();
    const TableInfo* p = m_catalog.Info(relation.table);
    const TableInfo* c = m_catalog.Info(relation.foreignTable);
    if (!p || !c) throw JetError(3265);
    if (relation.fields.isEmpty() || relation.fields.size() != relation.foreignFields.size()) throw JetError(3264);
    for (const QString& f : relation.fields) if (p->columnIndex(f) < 0) throw JetError(3265);
    for (const QString& f : relation.foreignFields) if (c->columnIndex(f) < 0) throw JetError(3265);
    for (const RelationDef& r : m_catalog.Relations())
        if (SameName(r.name, relation.name)) throw JetError(3012, relation.name);
    RelationDef r = relation;
    r.table = p->def.name;
    r.foreignTable = c->def.name;
    runInSavepoint([&] {
        m_catalog.PutRelation(m_db, r);
        for (const QString& s : RelationTriggerSql(r)) ExecSql(m_db, s);
    });
}

void Database::DropRelation(const QString& name)
{
    checkedHandle();
    bool found = false;
    for (const RelationDef& r : m_catalog.Relations()) if (SameName(r.name, name)) found = true;
    if (!found) throw JetError(3265);
    runInSavepoint([&] {
        m_catalog.RemoveRelation(m_db, name);
        recreateTriggers();
    });
}

void Database::applyDdl(const DdlStatement& ddl)
{
    using A = DdlStatement::Action;
    switch (ddl.action) {
    case A::CreateTable:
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
        const TableInfo* info = m_catalog.Info(ddl.table);
        if (!info) throw JetError(3376, ddl.table);
        const int idx = info->columnIndex(ddl.column.name);
        if (idx < 0) throw JetError(3265);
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
        for (const RelationDef& r : m_catalog.Relations())
            if (SameName(r.name, ddl.name)) { DropRelation(ddl.name); return; }
        const TableInfo* info = m_catalog.Info(ddl.table);
        if (!info || !info->index(ddl.name)) throw JetError(3371);
        DropIndex(ddl.table, ddl.name);
        break;
    }
    case A::CreateIndex: CreateIndex(ddl.table, ddl.index); break;
    case A::DropIndex: DropIndex(ddl.table, ddl.name); break;
    }
}

// ---------------------------------------------------------------- factories

TableDefPtr Database::CreateTableDef(const QString& name)
{
    return std::make_shared<DaoTableDef>(name);
}

RelationPtr Database::CreateRelation(const QString& name, const QString& table, const QString& foreignTable, long attributes)
{
    auto r = std::make_shared<Relation>(name);
    r->SetTable(table);
    r->SetForeignTable(foreignTable);
    r->SetAttributes(attributes);
    return r;
}

// ---------------------------------------------------------------- workspace

DatabasePtr Workspace::OpenDatabase(const QString& path, const QString& password, bool readOnly)
{
    DatabasePtr db = Database::Open(path, password, readOnly);
    m_databases.push_back(db);
    return db;
}

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& password)
{
    DatabasePtr db = Database::Create(path, password);
    m_databases.push_back(db);
    return db;
}

void Workspace::BeginTrans()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->BeginTrans();
}

void Workspace::CommitTrans()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->CommitTrans();
}

void Workspace::Rollback()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->Rollback();
}

void Workspace::Close()
{
    for (auto& w : m_databases) if (auto db = w.lock()) db->Close();
    m_databases.clear();
}

} // namespace jet

namespace jet {

// ---------------------------------------------------------------- linked tables

namespace {
bool IsAttached(sqlite3* db, const QString& alias)
{
    Statement st(db, QStringLiteral("PRAGMA database_list"));
    while (st.Step())
        if (st.ColumnText(1).compare(alias, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool IsAttachedPrefix(sqlite3* db)
{
    Statement st(db, QStringLiteral("PRAGMA database_list"));
    while (st.Step())
        if (st.ColumnText(1).startsWith(QLatin1String("__jet_link_"))) return true;
    return false;
}

void DetachQuietly(sqlite3* db, const QString& alias)
{
    const QByteArray sql = (QStringLiteral("DETACH DATABASE ") + Quote(alias)).toUtf8();
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}
} // namespace

void Database::attachLinkFile(const QString& connect)
{
    const LinkTarget t = ParseConnect(connect);
    const QString alias = Catalog::LinkAlias(t.file);
    if (IsAttached(m_db, alias)) return;
    if (t.file.isEmpty() || !QFileInfo::exists(t.file)) throw JetError(3024, t.file);
    // Without a password in the connect string the file is tried with this
    // data set's own password, then as a plain file.
    QStringList keys;
    if (t.hasPassword) keys << t.password;
    else keys << m_password << QString();
    keys.removeDuplicates();
    long failure = 3049;
    for (const QString& key : keys) {
        try {
            Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(Quote(alias)));
            attach.BindText(1, t.file);
            attach.BindText(2, key);
            attach.Step();
        } catch (const vb::Error& e) {
            failure = e.Number() == 3031 ? 3031 : failure;
            DetachQuietly(m_db, alias);
            continue;
        }
        const QByteArray probe = QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(Quote(alias)).toUtf8();
        const int rc = sqlite3_exec(m_db, probe.constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if ((rc & 0xff) == SQLITE_NOTADB) failure = 3031;
        DetachQuietly(m_db, alias);
    }
    throw JetError(failure, t.file);
}

void Database::createLinkView(const TableInfo& info)
{
    ExecSql(m_db, QStringLiteral("DROP VIEW IF EXISTS temp.") + Quote(info.def.name));
    if (info.def.columns.empty()) return;   // the source is not reachable
    const QString alias = Catalog::LinkAlias(ParseConnect(info.connect).file);
    ExecSql(m_db, QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
                      .arg(Quote(info.def.name), Quote(alias), Quote(info.sourceTable)));
}

void Database::attachLinks(const QString& mustSucceed)
{
    std::vector<TableInfo> links;
    for (const TableInfo* info : m_catalog.Tables())
        if (info->isLink()) links.push_back(*info);
    if (links.empty() && !IsAttachedPrefix(m_db)) return;   // nothing linked: opening stays as it was
    QStringList needed;
    for (const TableInfo& link : links) {
        needed << Catalog::LinkAlias(ParseConnect(link.connect).file).toLower();
        try {
            attachLinkFile(link.connect);
        } catch (const vb::Error&) {
            if (SameName(link.def.name, mustSucceed)) throw;
        }
    }
    // Files no link points at any more are let go.
    QStringList unused;
    {
        Statement st(m_db, QStringLiteral("PRAGMA database_list"));
        while (st.Step()) {
            const QString alias = st.ColumnText(1);
            if (alias.startsWith(QLatin1String("__jet_link_")) && !needed.contains(alias.toLower())) unused << alias;
        }
    }
    for (const QString& alias : unused) DetachQuietly(m_db, alias);
    m_catalog.Load(m_db);
    for (const TableInfo* info : m_catalog.Tables()) {
        if (!info->isLink()) continue;
        try {
            createLinkView(*info);
        } catch (const vb::Error&) {
            if (SameName(info->def.name, mustSucceed)) throw;
        }
    }
}

void Database::CreateLink(const QString& name, const QString& connect, const QString& sourceTable)
{
    checkedHandle();
    if (name.trimmed().isEmpty()) throw JetError(3001);
    if (m_catalog.Info(name) || m_catalog.Query(name)) throw JetError(3010, name);
    attachLinkFile(connect);
    const QString alias = Catalog::LinkAlias(ParseConnect(connect).file);
    QString realSource;
    {
        Statement st(m_db, QStringLiteral("SELECT name FROM %1.__jet_tables WHERE tbl = ?").arg(Quote(alias)));
        st.BindText(1, sourceTable);
        if (st.Step()) realSource = st.ColumnText(0);
    }
    if (realSource.isEmpty()) throw JetError(3078, sourceTable);
    runInSavepoint([&] {
        m_catalog.PutLink(m_db, name, connect, realSource);
        const TableInfo* info = m_catalog.Info(name);
        if (!info) throw JetError(3078, sourceTable);
        createLinkView(*info);
    });
}

void Database::DropLink(const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(name);
    if (!info || !info->isLink()) throw JetError(3265);
    const QString real = info->def.name;
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP VIEW IF EXISTS temp.") + Quote(real));
        m_catalog.RemoveLink(m_db, real);
    });
    if (m_transLevel == 0) attachLinks();
}

void Database::RefreshLink(const QString& name, const QString& connect)
{
    checkedHandle();
    const TableInfo* info = m_catalog.Info(name);
    if (!info || !info->isLink()) throw JetError(3265);
    const TableInfo link = *info;
    // The file is attached afresh: it may have been replaced or given a new password.
    DetachQuietly(m_db, Catalog::LinkAlias(ParseConnect(link.connect).file));
    DetachQuietly(m_db, Catalog::LinkAlias(ParseConnect(connect).file));
    try {
        attachLinkFile(connect);
    } catch (...) {
        attachLinks();
        throw;
    }
    runInSavepoint([&] { m_catalog.PutLink(m_db, link.def.name, connect, link.sourceTable); });
    attachLinks(link.def.name);
}

} // namespace jet

namespace jet {

bool Database::TableExists(const QString& name) const { return m_catalog.Info(name) != nullptr; }

bool Database::FieldExists(const QString& table, const QString& field) const
{
    const TableInfo* info = m_catalog.Info(table);
    return info && info->columnIndex(field) >= 0;
}

std::optional<ColumnDef> Database::FieldSchema(const QString& table, const QString& field) const
{
    const TableInfo* info = m_catalog.Info(table);
    const int i = info ? info->columnIndex(field) : -1;
    if (i < 0) return std::nullopt;
    return info->def.columns[static_cast<size_t>(i)];
}

std::vector<std::pair<ColumnDef, int>> Database::FieldsOf(const QString& table) const
{
    std::vector<std::pair<ColumnDef, int>> out;
    const TableInfo* info = m_catalog.Info(table);
    if (!info) return out;
    for (size_t i = 0; i < info->def.columns.size(); ++i)
        out.emplace_back(info->def.columns[i],
                         i < info->ordinals.size() ? info->ordinals[i] : static_cast<int>(i));
    return out;
}

std::vector<IndexDef> Database::IndexesOf(const QString& table) const
{
    const TableInfo* info = m_catalog.Info(table);
    return info ? info->def.indexes : std::vector<IndexDef>{};
}

QStringList Database::TableNames() const
{
    QStringList out;
    for (const TableInfo* t : m_catalog.Tables()) out << t->def.name;
    return out;
}

std::vector<RelationDef> Database::RelationList() const { return m_catalog.Relations(); }

} // namespace jet

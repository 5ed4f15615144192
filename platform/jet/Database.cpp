// The data set's core: opening and closing the file, transactions, statements,
// saved queries, named locks, and the workspace.  The schema routines are in
// Database_Schema.cpp, linked tables in Database_Links.cpp.
#include "platform/jet/Database.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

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

} // namespace

// ---------------------------------------------------------------- opening

Database::Database() : m_catalog(std::make_unique<Catalog>()) {}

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
        m_catalog->Load(m_db);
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
    m_catalog->Load(m_db);   // table changes inside the transaction are gone too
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
        try { m_catalog->Load(db); } catch (...) {}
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
    const QueryInfo* saved = m_catalog->Query(jetSql.trimmed());
    Translation t = Translate(saved ? saved->sql : jetSql, *m_catalog, to);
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
            if (m_catalog->Info(t.createdTable->name) || m_catalog->Query(t.createdTable->name))
                throw JetError(3010, t.createdTable->name);
            CreateTable(*t.createdTable);
        }
        try {
            for (const QString& s : t.statements) {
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
    if (m_catalog->Query(name) || m_catalog->Info(name)) throw JetError(3012, name);
    runInSavepoint([&] { createView(name, sql); });
    return q;
}

void Database::createView(const QString& name, const QString& jetSql)
{
    QueryInfo info;
    info.name = name;
    info.sql = jetSql;
    if (!jetSql.trimmed().isEmpty()) {
        Translation t = Translate(jetSql, *m_catalog, {});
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
    m_catalog->PutQuery(m_db, info);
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

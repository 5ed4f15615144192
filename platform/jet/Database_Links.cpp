// Linked tables: a local name for a table of another data set, reached by
// attaching that file under an alias and reading it through a view.
#include "platform/jet/Database.h"

#include "platform/jet/FileCheck.h"

#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/DatabaseShared.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/Ast.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <mutex>

namespace jet {

using detail::SameName;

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

// Whether the file begins as a plain (unencrypted) SQLite file does.  An
// encrypted file begins with its random salt instead.
bool BeginsAsPlainFile(const QString& path)
{
    static constexpr char header[] = "SQLite format 3";   // with its closing nought: 16 bytes
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    char head[sizeof header] = {};
    return f.read(head, sizeof head) == qint64(sizeof head) && std::memcmp(head, header, sizeof head) == 0;
}

// A linked file comes from outside the data set: it goes through the check
// of files from outside (every page read, its schema holding only what the
// engine writes) when it is first attached, and again only once it has
// changed (files are known by their path, size and time of change, for as
// long as the program runs).  A file the check refuses is let go.
void CheckLinkedFile(sqlite3* db, const QString& alias, const QString& file, const QString& key)
{
    static std::mutex lock;
    static QSet<QString> checked;
    const QFileInfo info(file);
    const QString id = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
    {
        std::lock_guard<std::mutex> hold(lock);
        if (checked.contains(id)) return;
    }
    try {
        CheckFileFromOutside(file, key);
    } catch (const vb::Error&) {
        DetachQuietly(db, alias);
        throw JetError(3049, file);
    }
    std::lock_guard<std::mutex> hold(lock);
    checked.insert(id);
}
} // namespace

void Database::attachLinkFile(const QString& connect)
{
    const LinkTarget t = ParseConnect(connect);
    const QString alias = Catalog::LinkAlias(t.file);
    if (IsAttached(m_db, alias)) return;
    if (t.file.isEmpty() || !QFileInfo::exists(t.file)) throw JetError(3024, t.file);
    const QByteArray probe = QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(Quote(alias)).toUtf8();
    // A plain file (as an export writes) named without a password is tried as
    // it is first: no key is derived for it.  Should that fail, the tries
    // below go on as for any file.
    if (!t.hasPassword && !m_password.isEmpty() && BeginsAsPlainFile(t.file)) {
        bool attached = false;
        try {
            detail::AttachKeyed(m_db, t.file, alias, QString(), detail::kCipherPageSize);
            attached = true;
        } catch (const vb::Error&) {
            // not attached: the tries below give the error
        }
        if (attached && sqlite3_exec(m_db, probe.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            CheckLinkedFile(m_db, alias, t.file, QString());
            return;
        }
        DetachQuietly(m_db, alias);
    }
    // Without a password in the connect string the file is tried with this
    // data set's own password, then as a plain file.
    QStringList keys;
    if (t.hasPassword) keys << t.password;
    else keys << m_password << QString();
    keys.removeDuplicates();
    // An encrypted file is tried with each page size (a plain file has no
    // cipher pages); each try derives the key afresh, the likelier size first.
    long failure = 3049;
    const std::vector<int> pageSizes = detail::CipherPageSizesFor(t.file);
    for (const QString& key : keys) {
        for (const int pageSize : pageSizes) {
            try {
                detail::AttachKeyed(m_db, t.file, alias, key, pageSize);
            } catch (const vb::Error& e) {
                failure = e.Number() == 3031 ? 3031 : failure;
                DetachQuietly(m_db, alias);
                if (key.isEmpty()) break;
                continue;
            }
            const int rc = sqlite3_exec(m_db, probe.constData(), nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                CheckLinkedFile(m_db, alias, t.file, key);
                return;
            }
            if ((rc & 0xff) == SQLITE_NOTADB) failure = 3031;
            DetachQuietly(m_db, alias);
            if (key.isEmpty()) break;
        }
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
    for (const TableInfo* info : m_catalog->Tables())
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
    m_catalog->Load(m_db);
    for (const TableInfo* info : m_catalog->Tables()) {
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
    if (m_catalog->Info(name) || m_catalog->Query(name)) throw JetError(3010, name);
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
        m_catalog->PutLink(m_db, name, connect, realSource);
        const TableInfo* info = m_catalog->Info(name);
        if (!info) throw JetError(3078, sourceTable);
        createLinkView(*info);
    });
}

void Database::DropLink(const QString& name)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(name);
    if (!info || !info->isLink()) throw JetError(3265);
    const QString real = info->def.name;
    runInSavepoint([&] {
        ExecSql(m_db, QStringLiteral("DROP VIEW IF EXISTS temp.") + Quote(real));
        m_catalog->RemoveLink(m_db, real);
    });
    if (m_transLevel == 0) attachLinks();
}

void Database::RefreshLink(const QString& name, const QString& connect)
{
    checkedHandle();
    const TableInfo* info = m_catalog->Info(name);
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
    runInSavepoint([&] { m_catalog->PutLink(m_db, link.def.name, connect, link.sourceTable); });
    attachLinks(link.def.name);
}

} // namespace jet

// ---------------------------------------------------------------- tables of another file

namespace jet::detail {

std::optional<TableDef> AttachedTableDef(sqlite3* db, const QString& alias, const QString& name)
{
    TableDef def;
    {
        Statement st(db, QStringLiteral("SELECT name FROM %1.__jet_tables WHERE tbl = ?").arg(Quote(alias)));
        st.BindText(1, name);
        if (!st.Step()) return std::nullopt;
        def.name = st.ColumnText(0);
    }
    def.columns = AttachedColumns(db, alias, def.name);
    return def;
}

std::vector<ColumnDef> AttachedColumns(sqlite3* db, const QString& alias, const QString& table,
                                       std::vector<int>* ordinals)
{
    std::vector<ColumnDef> columns;
    Statement st(db, QStringLiteral("SELECT name, ordinal, type, size, autoinc, required, allowzero, defaultvalue,"
                                    " validationrule, validationtext FROM %1.__jet_columns WHERE tbl = ?"
                                    " ORDER BY position")
                         .arg(Quote(alias)));
    st.BindText(1, table);
    while (st.Step()) {
        ColumnDef c;
        c.name = st.ColumnText(0);
        c.type = static_cast<JetType>(st.ColumnInt(2));
        c.size = static_cast<int>(st.ColumnInt(3));
        c.autoIncrement = st.ColumnInt(4) != 0;
        c.required = st.ColumnInt(5) != 0;
        c.allowZeroLength = st.ColumnInt(6) != 0;
        if (!c.autoIncrement) c.defaultValue = st.ColumnText(7);
        c.validationRule = st.ColumnText(8);
        c.validationText = st.ColumnText(9);
        columns.push_back(c);
        if (ordinals) ordinals->push_back(static_cast<int>(st.ColumnInt(1)));
    }
    return columns;
}

bool IsAttachedAlias(sqlite3* db, const QString& alias) { return IsAttached(db, alias); }

void DetachAlias(sqlite3* db, const QString& alias) { DetachQuietly(db, alias); }

} // namespace jet::detail

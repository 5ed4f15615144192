#include "platform/jet/FileCheck.h"

#include "platform/jet/JetErrors.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdint>
#include <limits>
#include <utility>

namespace jet {

namespace {

// The words a 3049 for the file's schema adds to the engine's text.
const QString kSchemaRefusal = QStringLiteral("  It holds code that this program does not write.");

vb::Error SchemaRefusal(const QString& path)
{
    vb::Error e = JetError(3049, path);
    e.description += kSchemaRefusal;
    return e;
}

// The side files a reading connection may make beside a file kept with the
// write-ahead log; those that were not there before the check are removed
// once its connection is closed.
struct SideFiles {
    QString path;
    bool hadLog = false;
    bool hadIndex = false;
    explicit SideFiles(const QString& file)
        : path(file), hadLog(QFileInfo::exists(file + QStringLiteral("-wal"))),
          hadIndex(QFileInfo::exists(file + QStringLiteral("-shm")))
    {
    }
    ~SideFiles()
    {
        if (!hadLog) QFile::remove(path + QStringLiteral("-wal"));
        if (!hadIndex) QFile::remove(path + QStringLiteral("-shm"));
    }
};

// Closes the connection however the check ends, with the statements its
// pool keeps.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection()
    {
        if (!db) return;
        ReleasePooledStatements(db);
        sqlite3_close(db);
    }
};

// Stops any statement of the check once its time is up.
struct TimeLimit {
    std::chrono::steady_clock::time_point until;
    bool passed = false;
    static int Progress(void* self)
    {
        auto* limit = static_cast<TimeLimit*>(self);
        if (std::chrono::steady_clock::now() < limit->until) return 0;
        limit->passed = true;
        return 1;
    }
};

bool HasTable(sqlite3* db, const char* name)
{
    Statement st(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"));
    st.BindText(1, QString::fromLatin1(name));
    return st.Step() && st.ColumnInt(0) > 0;
}

// The triggers the engine keeps for the catalogue: its counters' and its
// relations', by name (in small letters) with their whole text (a counter's
// as the engine writes it now, as it wrote it before its counters stopped at
// their last number, and before they kept their seeds).
QHash<QString, QStringList> EngineTriggers(const Catalog& catalog)
{
    QHash<QString, QStringList> out;
    const auto add = [&](const QString& sql) {
        // "CREATE TRIGGER <quoted name> ..."
        static const QString lead = QStringLiteral("CREATE TRIGGER ");
        const qsizetype end = sql.indexOf(QLatin1String("\" "), lead.size());
        if (end < 0) return;
        const QString name = sql.mid(lead.size() + 1, end - lead.size() - 1).replace(QLatin1String("\"\""), QLatin1String("\""));
        out[name.toLower()] << sql;
    };
    for (const TableInfo* info : catalog.Tables()) {
        if (info->isLink()) continue;
        for (const QString& sql : AutoNumberTriggerSql(*info)) add(sql);
        for (const QString& sql : AutoNumberTriggerSqlWithoutSeeds(*info)) add(sql);
        for (const QString& sql : AutoNumberTriggerSqlBeforeTheLastNumber(*info)) add(sql);
        for (const QString& sql : KeyCounterTriggerSql(*info)) add(sql);
        for (const QString& sql : FixedCounterTriggerSql(*info)) add(sql);
        for (const QString& sql : CounterSeedTriggerSql(*info)) add(sql);
        for (const QString& sql : ValidationTriggerSql(*info)) add(sql);
    }
    for (const RelationDef& r : catalog.Relations())
        for (const QString& sql : RelationTriggerSql(r)) add(sql);
    return out;
}

// What a view may do when it is read: select, read columns, call functions
// (those the schema may call at all).  A recursive query, or anything else,
// is no query the engine writes.
int ViewAction(void* refused, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    default:
        *static_cast<bool*>(refused) = true;
        return SQLITE_DENY;
    }
}

// Whether a view reads only as the engine's views do.  A view that cannot be
// read at all (over a field deleted since it was saved) does no harm: it
// fails wherever it is used, as it does in the program's own data sets.
bool ViewReadsAsASelect(sqlite3* db, const QString& name)
{
    bool refused = false;
    sqlite3_set_authorizer(db, ViewAction, &refused);
    const QByteArray sql = (QStringLiteral("SELECT * FROM main.") + Quote(name)).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    sqlite3_finalize(st);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    return !refused;
}

// The statement of a table or index as the file's schema keeps it: SQLite
// keeps "CREATE TABLE" and the text from the name on, without IF NOT EXISTS.
QString AsKept(const QString& sql)
{
    static const QString ifNotExists = QStringLiteral("IF NOT EXISTS ");
    const qsizetype at = sql.indexOf(ifNotExists);
    return at < 0 ? sql : sql.left(at) + sql.mid(at + ifNotExists.size());
}

// The statements of the tables and indexes the engine writes for the
// catalogue, by name (in small letters): its tables' and their indexes',
// its counters' indexes, its hidden tables' and SQLite's own.  A table
// whose counter the catalogue's rows still give a default (as releases
// before kept it) may stand as they wrote it, with that default.
QHash<QString, QStringList> EngineTablesAndIndexes(const Catalog& catalog,
                                                   const QHash<QString, QHash<QString, QString>>& counterDefaults)
{
    QHash<QString, QStringList> out;
    const auto add = [&](const QString& name, const QString& sql) { out[name.toLower()] << sql; };
    for (const QString& sql : Catalog::StorageSql()) {
        const QString kept = AsKept(sql);
        const QString name = kept.section(QLatin1Char(' '), 2, 2);
        add(name, kept);
        // The lock table of a data set made before its holder's columns were
        // kept, as it stands until the engine writes a lock in it.
        if (name == QLatin1String("__jet_locks"))
            for (const char* added : {", started TEXT", ", pid INTEGER", ", host TEXT"}) {
                const QString last = QString::fromLatin1(added) + QLatin1Char(')');
                const QString& longer = out[name].last();
                if (longer.endsWith(last)) add(name, longer.left(longer.size() - last.size()) + QLatin1Char(')'));
            }
    }
    add(QStringLiteral("sqlite_sequence"), QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)"));
    add(QStringLiteral("sqlite_stat1"), QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)"));
    for (const TableInfo* info : catalog.Tables()) {
        if (info->isLink()) continue;
        add(info->def.name, CreateTableSql(info->def.name, *info));
        if (const auto kept = counterDefaults.constFind(info->def.name.toLower()); kept != counterDefaults.constEnd())
            add(info->def.name, CreateTableSqlWithCounterDefaults(info->def.name, *info, *kept));
        const bool rowidKey = PrimaryIsRowid(*info);
        for (const IndexDef& ix : info->def.indexes)
            if (!(ix.primary && rowidKey)) add(SqlIndexName(info->def.name, ix.name), CreateIndexSql(info->def.name, ix));
        for (const CounterIndex& ci : CounterIndexes(*info))
            if (ci.wanted) add(ci.name, AsKept(ci.createSql));
    }
    return out;
}

// A counter goes on from the larger of its seed and the largest number in its
// field, plus one: each must be a whole number no larger than the largest
// Long, as the engine writes them, and a seed not below 0.  Another would
// give a number again or none (a text or a blob counts as larger than any
// number and adds up to 1; a fraction gives fractions; SQLite's largest whole
// number plus one is a fraction, the same each time), and refuses the file as
// one that may be damaged.  A seed below the largest number there is how the
// engine leaves it when rows come after the highest was deleted; a seed of
// no counter does no harm and goes when the file is next opened for writing.
void CheckCounters(sqlite3* db, const Catalog& catalog, const QString& path)
{
    constexpr std::int64_t largestLong = 2147483647;
    const auto whole = [](Statement& st, bool nullToo, std::int64_t least) {
        const int type = sqlite3_column_type(st.handle(), 0);
        if (type == SQLITE_NULL) return nullToo;
        return type == SQLITE_INTEGER && st.ColumnInt(0) >= least && st.ColumnInt(0) <= largestLong;
    };
    // The engine's seeds and SQLite's of the keys.
    for (const auto& [table, seed] : {std::pair{"__jet_counters", "seed"}, std::pair{"sqlite_sequence", "seq"}}) {
        if (!HasTable(db, table)) continue;
        Statement st(db, QStringLiteral("SELECT %1 FROM main.%2").arg(QLatin1String(seed), QLatin1String(table)));
        while (st.Step())
            if (!whole(st, false, 0)) throw JetError(3049, path);
    }
    const std::int64_t anyNumber = std::numeric_limits<std::int64_t>::min();
    for (const TableInfo* info : catalog.Tables()) {
        if (info->isLink()) continue;
        {
            Statement there(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
            there.BindText(1, info->def.name);
            if (!there.Step() || there.ColumnInt(0) == 0) continue;
        }
        for (const ColumnDef& c : info->def.columns) {
            if (!c.autoIncrement) continue;
            Statement st(db, QStringLiteral("SELECT MAX(%1) FROM main.%2").arg(Quote(c.name), Quote(info->def.name)));
            if (!st.Step() || !whole(st, true, anyNumber)) throw JetError(3049, path);
        }
    }
}

// Refuses a schema holding what the engine never writes (see the header).
void CheckSchema(sqlite3* db, const QString& path)
{
    Catalog catalog;
    if (HasTable(db, "__jet_tables")) catalog.Load(db);
    const QHash<QString, QStringList> triggers = EngineTriggers(catalog);
    const QHash<QString, QStringList> tables = EngineTablesAndIndexes(catalog, CounterDefaultsKept(db));
    struct Object {
        QString type, name, sql;
        bool hasSql;
    };
    std::vector<Object> objects;
    {
        Statement st(db, QStringLiteral("SELECT type, name, sql, sql IS NOT NULL FROM main.sqlite_master"));
        while (st.Step()) objects.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2), st.ColumnInt(3) != 0});
    }
    for (const Object& o : objects) {
        if (o.type == QLatin1String("table") || o.type == QLatin1String("index")) {
            // The index SQLite makes for a table's own key (the table's
            // statement says what it is).
            if (o.type == QLatin1String("index") && !o.hasSql &&
                o.name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive))
                continue;
            const auto it = tables.constFind(o.name.toLower());
            if (it == tables.constEnd() || !it->contains(o.sql)) throw SchemaRefusal(path);
            continue;
        }
        if (o.type == QLatin1String("trigger")) {
            const auto it = triggers.constFind(o.name.toLower());
            if (it == triggers.constEnd() || !it->contains(o.sql)) throw SchemaRefusal(path);
            continue;
        }
        if (o.type != QLatin1String("view")) throw SchemaRefusal(path);
        const QueryInfo* query = catalog.Query(o.name);
        if (!query || !query->isView || !o.sql.startsWith(QStringLiteral("CREATE VIEW %1 (").arg(Quote(query->name)), Qt::CaseInsensitive))
            throw SchemaRefusal(path);
        if (!ViewReadsAsASelect(db, o.name)) throw SchemaRefusal(path);
    }
    CheckCounters(db, catalog, path);
}

} // namespace

bool RefusedForItsSchema(const vb::Error& e)
{
    return e.Number() == 3049 && e.Description().endsWith(kSchemaRefusal);
}

void CheckFileFromOutside(const QString& path, const QString& password)
{
    const qint64 size = QFileInfo(path).size();
    const auto limit = std::chrono::seconds(kOutsideCheckSeconds + size / kOutsideCheckBytesPerSecond);
    detail::CheckFileFromOutside(path, password, limit);
}

void detail::CheckFileFromOutside(const QString& path, const QString& password, std::chrono::milliseconds limit)
{
    if (!QFileInfo::exists(path)) throw JetError(3024, path);
    const SideFiles sideFiles(path);
    Connection c;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw JetError(3049, path);
    TimeLimit time{std::chrono::steady_clock::now() + limit};
    sqlite3_progress_handler(c.db, 1000, TimeLimit::Progress, &time);
    detail::HardenConnection(c.db);
    RegisterSqlFunctions(c.db);
    const int rc = detail::KeyAndRead(c.db, path, password);
    if ((rc & 0xff) == SQLITE_NOTADB && !time.passed) throw JetError(3031);
    if (rc != SQLITE_OK) throw JetError(3049, path);
    try {
        {
            Statement st(c.db, QStringLiteral("PRAGMA quick_check(1)"));
            if (!st.Step() || st.ColumnText(0) != QLatin1String("ok")) throw JetError(3049, path);
        }
        CheckSchema(c.db, path);
    } catch (const vb::Error& e) {
        if (e.Number() == 3049) throw;
        throw JetError(3049, path);
    }
}

} // namespace jet

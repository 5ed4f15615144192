/*
 * Carries Jet's behaviour on SQLite: errors become Jet's numbers and texts, values pass between
 * Variants and columns, and the SQL of tables, indexes and triggers is written from the
 * catalogue's definitions. Rules SQLite does not have itself, such as relations, counters and
 * validation, become triggers that raise "jet:number:text". A failing statement's message goes
 * through MapSqliteError, which reads that form and the constraint names written by TableSql.
 * Prepared statements are kept in a pool for each connection, shared by all threads behind one
 * mutex. Schema changes go through ExecSql or Statement, which empty the connection's pool first.
 */
#include "platform/jet/detail/Storage.h"

#include "platform/jet/detail/CoreIndexUpkeep.h"

#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <list>
#include <utility>
#include <mutex>
#include <unordered_map>
#include <vector>
#include <limits>

namespace jet {

// ---------------------------------------------------------------- errors

namespace {

// The empty result for an unknown number is a signal: JetError then uses the reserved-error text,
// and MapSqliteError takes what a trigger or function raised as the whole message. Adding a number
// here therefore changes how a raised error of that number is read: its text becomes the name put
// in place of the bar.
QString StandardText(long number)
{
    switch (number) {
    case 3001: return QStringLiteral("Invalid argument.");
    case 3010: return QStringLiteral("Table '|' already exists.");
    case 3012: return QStringLiteral("Object '|' already exists.");
    case 3020: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case 3021: return QStringLiteral("No current record.");
    case 3022: return QStringLiteral("The changes you requested to the table were not successful because they would create duplicate values in the index, primary key, or relationship.  Change the data in the field or fields that contain duplicate data, remove the index, or redefine the index to permit duplicate entries and try again.");
    case 3024: return QStringLiteral("Could not find file '|'.");
    case 3026: return QStringLiteral("Not enough space on disk.");
    case 3027: return QStringLiteral("Cannot update.  Database or object is read-only.");
    case 3031: return QStringLiteral("Not a valid password.");
    case 3049: return QStringLiteral("Cannot open database '|'.  It may not be a database that your application recognizes, or the file may be corrupt.");
    case 3051: return QStringLiteral("The database engine cannot open the file '|'.  It is already opened exclusively by another user, or you need permission to view its data.");
    case 3058: return QStringLiteral("Index or primary key cannot contain a Null value.");
    case 3061: return QStringLiteral("Too few parameters. Expected 1.");
    case 3065: return QStringLiteral("Cannot execute a select query.");
    case 3078: return QStringLiteral("The database engine cannot find the input table or query '|'.  Make sure it exists and that its name is spelled correctly.");
    case 3163: return QStringLiteral("The field is too small to accept the amount of data you attempted to add.  Try inserting or pasting less data.");
    case 3191: return QStringLiteral("Cannot define field more than once.");
    case 3200: return QStringLiteral("The record cannot be deleted or changed because table '|' includes related records.");
    case 3201: return QStringLiteral("You cannot add or change a record because a related record is required in table '|'.");
    case 3211: return QStringLiteral("The database engine could not lock table '|' because it is already in use by another person or process.");
    case 3219: return QStringLiteral("Invalid operation.");
    case 3251: return QStringLiteral("Operation is not supported for this type of object.");
    case 3265: return QStringLiteral("Item not found in this collection.");
    case 3280: return QStringLiteral("Can't delete a field that is part of an index or is needed by the system.");
    case 3283: return QStringLiteral("Primary key already exists.");
    case 3284: return QStringLiteral("Index already exists.");
    case 3303: return QStringLiteral("Can't delete this field.  It's part of one or more relationships.");
    case 3314: return QStringLiteral("The field '|' cannot contain a Null value because the Required property for this field is set to True.  Enter a value in this field.");
    case 3315: return QStringLiteral("Field '|' cannot be a zero-length string.");
    case 3349: return QStringLiteral("Numeric field overflow.");
    case 3371: return QStringLiteral("Cannot find table or constraint.");
    case 3376: return QStringLiteral("Table '|' does not exist.");
    case 3034: return QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.");
    case 3159: return QStringLiteral("Not a valid bookmark.");
    case 3164: return QStringLiteral("Field cannot be updated.");
    case 3167: return QStringLiteral("Record is deleted.");
    case 3204: return QStringLiteral("Database already exists.");
    case 3264: return QStringLiteral("No field defined--cannot append TableDef or Index.");
    case 3420: return QStringLiteral("Object invalid or no longer set.");
    case 3421: return QStringLiteral("Data type conversion error.");
    default: return {};
    }
}

} // namespace

// Each bar in the standard text is replaced by arg, so JetError(3010, "Cows") reads "Table 'Cows'
// already exists."  A text without a bar drops arg, and an empty arg leaves empty quotes where the
// name would stand.
vb::Error JetError(long number, const QString& arg, const QString& source)
{
    QString text = StandardText(number);
    if (text.isEmpty()) text = QStringLiteral("Reserved error (|); there is no message for this error.");
    text.replace(QLatin1Char('|'), arg);
    return vb::Error(number, source, text);
}

// The tests run from the most certain to the least: a lock by its code, then messages raised by
// the engine's own triggers and functions, then SQLite's own wording, then the remaining codes.
// The wording tests depend on SQLite's English messages, and what matches nothing ends as 3000
// with the code, message and statement in it.
vb::Error MapSqliteError(int code, const QString& message, const QString& sql)
{
    // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_WRITE,
    // 778, gives 10, which is SQLITE_IOERR.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return vb::Error(3211, QStringLiteral("DAO.Database"),
                         QStringLiteral("The database engine could not lock the data set because it is already in use by another person or process."));
    // The form written by the triggers below: "jet:3200:Calves" gives number 3200 and the table's
    // name. A change of the prefix here has to be made in each RAISE text too.
    static const QRegularExpression raised(QStringLiteral("^jet:(\\d+):(.*)$"));
    auto m = raised.match(message);
    if (m.hasMatch()) {
        // A validation rule's refusal carries its whole text.
        if (m.captured(1) == QLatin1String("3317")) return vb::Error(3317, QStringLiteral("DAO.Database"), m.captured(2));
        // A function's error (an invalid Like pattern, a type mismatch)
        // carries the runtime's own text; one of the engine's, the name
        // its text is filled with.
        const long number = m.captured(1).toLong();
        // A row past a counter's last number is refused naming the table.
        if (number == 3349 && !m.captured(2).isEmpty())
            return vb::Error(3349, QStringLiteral("DAO.Database"),
                             StandardText(3349) + QStringLiteral("  The counter of table '%1' has given its last number.")
                                                      .arg(m.captured(2)));
        if (StandardText(number).isEmpty()) return vb::Error(number, QStringLiteral("DAO.Database"), m.captured(2));
        return JetError(number, m.captured(2));
    }
    // The constraint's name follows the 25 characters of the prefix and was made by ConstraintName
    // as kind:table.column. From "req:Cows.Name" the first four characters are cut, from the other
    // kinds three, so the error names Cows.Name.
    if (message.startsWith(QLatin1String("CHECK constraint failed: "))) {
        const QString name = message.mid(25);
        const QString what = name.mid(3);
        if (name.startsWith(QLatin1String("req:"))) return JetError(3314, name.mid(4));
        if (name.startsWith(QLatin1String("zl:"))) return JetError(3315, what);
        if (name.startsWith(QLatin1String("sz:"))) return JetError(3163, what);
        if (name.startsWith(QLatin1String("pk:"))) return JetError(3058, what);
    }
    if (message.startsWith(QLatin1String("UNIQUE constraint failed")) ||
        message.startsWith(QLatin1String("PRIMARY KEY must be unique")))
        return JetError(3022);
    if (message.startsWith(QLatin1String("no such table: ")))
        return JetError(3078, message.mid(15));
    // Jet takes a name it does not know in a query for a parameter nobody gave, hence its message
    // about too few parameters in place of one about a column.
    if (message.startsWith(QLatin1String("no such column: ")))
        return JetError(3061);
    // The 21 characters taken off are "table " (6) and " already exists" (15); the quotes SQLite
    // may put round the name are removed.
    if (message.startsWith(QLatin1String("table ")) && message.endsWith(QLatin1String(" already exists")))
        return JetError(3010, message.mid(6, message.size() - 21).remove(QLatin1Char('"')));
    // A file opened with the wrong key does not decrypt to a database header, so SQLite reports it
    // as no database; this is told as a wrong password.
    if (primary == SQLITE_NOTADB)
        return JetError(3031);
    if (primary == SQLITE_FULL)
        return JetError(3026);
    // A data set opened to be read, or a file its user may not write.
    if (primary == SQLITE_READONLY)
        return JetError(3027);
    QString text = message;
    if (!sql.isEmpty())
        text += QStringLiteral(" (in: ") + sql + QLatin1Char(')');
    return vb::Error(3000, QStringLiteral("DAO.Database"),
                     QStringLiteral("Reserved error (%1); there is no message for this error.  %2")
                         .arg(code).arg(text));
}

bool NoRoomToWrite(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

void RaiseSqlite(sqlite3* db, int code, const QString& sql)
{
    // A write the file system had no room for (the disk full, the user's
    // quota or the largest file size reached) is told as such.
    if ((code & 0xff) == SQLITE_IOERR && NoRoomToWrite(sqlite3_system_errno(db))) throw JetError(3026);
    throw MapSqliteError(code, QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

// ---------------------------------------------------------------- statements

namespace {

// The pools of the open connections.  Each holds the most recently finished
// statements of its connection, newest first; a statement in use is out of
// the pool, so no two owners share one.  A statement's text is hashed once,
// when it is made, and found by that hash and then the whole text.
struct PooledStatement {
    QString sql;
    std::size_t hash;
    // Owned by the pool while the entry stands in entries. Once the entry has been moved to the
    // spare ones, the pointer left in it belongs to the Statement that took it and must not be
    // finalized through the entry.
    sqlite3_stmt* stmt;
    std::shared_ptr<const StatementParameters> parameters;   // found when first bound, else null
};
// The list gives the order of age and the map the way to an entry by hash. Each entry in the list
// has exactly one node in the map pointing at it, so the two must be changed together under the
// mutex. List iterators stay valid when entries are spliced from one list to another, which is
// what lets the map hold them.
struct StatementPool {
    std::list<PooledStatement> entries;
    std::unordered_multimap<std::size_t, std::list<PooledStatement>::iterator> byHash;
    // The places of statements taken out, kept to hold the next ones given
    // back (no allocation for each statement taken and given back).
    std::list<PooledStatement> spareEntries;
    // An extracted node keeps its old key and iterator until GiveBack writes new ones into it, so
    // nothing may be read from a node waiting here.
    std::vector<std::unordered_multimap<std::size_t, std::list<PooledStatement>::iterator>::node_type> spareHashNodes;
    std::unordered_multimap<std::size_t, std::list<PooledStatement>::iterator>::iterator find(const QString& sql,
                                                                                               std::size_t hash)
    {
        const auto [from, to] = byHash.equal_range(hash);
        for (auto it = from; it != to; ++it)
            if (it->second->sql == sql) return it;
        return byHash.end();
    }
};
// The count of idle statements a connection keeps; statements in use are not counted, as they are
// out of the pool.
constexpr std::size_t kPoolSize = 160;

// The hash of a statement's text: its length, its last characters and a
// sample of the rest.  Texts that share it are told apart by the whole text.
std::size_t TextHash(const QString& sql)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(sql.constData());
    const std::size_t n = static_cast<std::size_t>(sql.size());
    std::uint64_t h = 1469598103934665603ull ^ n;
    auto mix = [&h](char16_t c) { h = (h ^ c) * 1099511628211ull; };
    const std::size_t tail = n < 48 ? n : 48;
    // Up to 256 characters each one is mixed in; longer texts are sampled at about 128 places
    // besides the last 48. For 1000 characters the step is 7, so 136 of the first 952 are taken,
    // then the whole tail. With fewer than 48 characters the tail is the whole text and the first
    // loop does not run.
    const std::size_t step = n > 256 ? n / 128 : 1;
    for (std::size_t i = 0; i < n - tail; i += step) mix(p[i]);
    for (std::size_t i = n - tail; i < n; ++i) mix(p[i]);
    // The upper bits are folded down, because the tables that use the hash may look at its low
    // bits alone.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// The hash of a text met lately at the same place in memory with the same
// length (a statement's text shared by the opens of its shape) is not worked
// out again.  Another text of that length at that place later takes the
// same hash: at worst it misses the pool, which tells statements apart by
// their whole text, never by the hash alone.
std::size_t RecentTextHash(const QString& sql)
{
    struct Recent {
        const QChar* data = nullptr;
        // A size no text has, so that an unused slot cannot match an empty string whose data
        // pointer is null.
        qsizetype size = -1;
        std::size_t hash = 0;
    };
    thread_local std::array<Recent, 64> recent;
    // The low four bits of the address are dropped since they vary little between allocations; the
    // rest picks one of 64 slots. A text that falls on a taken slot simply overwrites it.
    Recent& r = recent[(reinterpret_cast<std::uintptr_t>(sql.constData()) >> 4) % recent.size()];
    if (r.data != sql.constData() || r.size != sql.size()) r = {sql.constData(), sql.size(), TextHash(sql)};
    return r.hash;
}

// Guards the map of pools and everything inside each pool. Its holders do no SQLite call under it,
// so a slow finalize on one connection does not hold up the others.
std::mutex& PoolMutex()
{
    static std::mutex m;
    return m;
}
std::unordered_map<sqlite3*, StatementPool>& Pools()
{
    static std::unordered_map<sqlite3*, StatementPool> pools;
    return pools;
}

// Returns null when the connection has no pool or the text is not in it, and the caller then
// prepares the statement. On a hit the statement and its parameter places leave the pool together,
// so a second Statement with the same text, made while the first is alive, prepares its own.
sqlite3_stmt* TakePooled(sqlite3* db, const QString& sql, std::size_t hash,
                         std::shared_ptr<const StatementParameters>& parameters)
{
    std::lock_guard<std::mutex> lock(PoolMutex());
    auto pool = Pools().find(db);
    if (pool == Pools().end()) return nullptr;
    auto hit = pool->second.find(sql, hash);
    if (hit == pool->second.byHash.end()) return nullptr;
    StatementPool& p = pool->second;
    sqlite3_stmt* st = hit->second->stmt;
    parameters = std::move(hit->second->parameters);
    // The entry is moved first, since this reads the iterator held in the map's node; the next
    // line takes that node out of the map and hit can no longer be used.
    p.spareEntries.splice(p.spareEntries.begin(), p.entries, hit->second);
    p.spareHashNodes.push_back(p.byHash.extract(hit));
    return st;
}

// Expects a statement already reset and without bindings, as the destructor leaves it. When the
// same text is in the pool already (two Statements of one text were alive at once), this one is
// finalized instead of being stored twice.
void GiveBack(sqlite3* db, const QString& sql, std::size_t hash, sqlite3_stmt* st,
              std::shared_ptr<const StatementParameters> parameters)
{
    // Statements to finalize are gathered here and let go after the lock is released.
    std::vector<sqlite3_stmt*> spare;
    {
        std::lock_guard<std::mutex> lock(PoolMutex());
        StatementPool& pool = Pools()[db];
        if (pool.find(sql, hash) != pool.byHash.end()) {
            spare.push_back(st);
        } else {
            if (pool.spareEntries.empty()) {
                pool.entries.push_front(PooledStatement{sql, hash, st, std::move(parameters)});
            } else {
                pool.entries.splice(pool.entries.begin(), pool.spareEntries, pool.spareEntries.begin());
                pool.entries.front() = PooledStatement{sql, hash, st, std::move(parameters)};
            }
            if (pool.spareHashNodes.empty()) {
                pool.byHash.emplace(hash, pool.entries.begin());
            } else {
                auto node = std::move(pool.spareHashNodes.back());
                pool.spareHashNodes.pop_back();
                node.key() = hash;
                node.mapped() = pool.entries.begin();
                pool.byHash.insert(std::move(node));
            }
            // The oldest entries stand at the back. With 160 idle statements in the pool, giving
            // back another one pushes out the one unused for the longest time.
            while (pool.entries.size() > kPoolSize) {
                const auto last = std::prev(pool.entries.end());
                spare.push_back(last->stmt);
                // Several texts may share a hash, so the node to erase is the one that points at
                // this very entry. It is erased before the entry is, or the map would keep an
                // iterator to a freed place.
                const auto [from, to] = pool.byHash.equal_range(last->hash);
                for (auto it = from; it != to; ++it)
                    if (it->second == last) { pool.byHash.erase(it); break; }
                pool.entries.pop_back();
            }
        }
    }
    for (sqlite3_stmt* s : spare) sqlite3_finalize(s);
}

// Statements that change the schema or the attached files.
bool ChangesSchema(const QString& sql)
{
    // Leading blanks and brackets are skipped, so "  (create ..." is recognised too. An empty text
    // changes nothing.
    int i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('('))) ++i;
    // (Most statements are told apart by their first letter.)
    if (i == sql.size()) return false;
    switch (sql.at(i).toUpper().unicode()) {
    case u'C': case u'D': case u'A': case u'V': case u'R': break;
    default: return false;
    }
    // Eight characters are enough for the longest keyword, REINDEX with seven. DELETE and REPLACE
    // pass the first-letter test but match no keyword here, so they stay poolable.
    const QStringView word = QStringView(sql).mid(i, 8);
    for (const char* kw : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH", "VACUUM", "REINDEX"}) {
        if (word.startsWith(QLatin1String(kw), Qt::CaseInsensitive)) return true;
    }
    return false;
}

} // namespace

// Finalizes the connection's idle statements; those in use are not touched. A Statement destroyed
// afterwards puts its statement into a new pool for the same connection, so before a connection is
// closed its Statements must be gone first and this called after them. Calling it with no pool
// does nothing.
void ReleasePooledStatements(sqlite3* db)
{
    std::vector<sqlite3_stmt*> all;
    {
        std::lock_guard<std::mutex> lock(PoolMutex());
        auto pool = Pools().find(db);
        if (pool == Pools().end()) return;
        for (auto& e : pool->second.entries) all.push_back(e.stmt);
        Pools().erase(pool);
    }
    for (sqlite3_stmt* s : all) sqlite3_finalize(s);
}

// Either takes a ready statement from the pool or prepares one. A schema change empties the pool
// and is itself not pooled, so statements prepared under the former schema are not handed out
// after it. Of a text holding several statements the first alone is prepared, which HasTail tells
// the caller.
Statement::Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
{
    if (ChangesSchema(sql)) {
        ReleasePooledStatements(db);
    } else {
        m_pooled = true;
        m_hash = RecentTextHash(sql);
        m_stmt = TakePooled(db, sql, m_hash, m_parameters);
        if (m_stmt) return;
    }
    // Must live until the tail has been looked at, since SQLite's tail pointer points into these
    // bytes.
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // let go here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        RaiseSqlite(db, rc, sql);
    }
    if (tail) {
        while (*tail && std::isspace(static_cast<unsigned char>(*tail))) ++tail;
        // Blanks after the last semicolon do not count as a tail; anything else does, a comment
        // included.
        m_hasTail = *tail != 0;
    }
    // Only a statement that is the whole text can stand for it in the pool.
    if (m_hasTail || !m_stmt) m_pooled = false;
}

// Prepares through the core's xav_prepare_without_checks and stays out of the pool in both
// directions. The pool finds statements by their text alone, so one prepared this way would
// otherwise be handed to an owner who asked for the same text prepared in the ordinary way.
Statement::Statement(sqlite3* db, const QString& sql, WithoutChecks) : m_db(db), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = xav_prepare_without_checks(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        RaiseSqlite(db, rc, sql);
    }
}

Statement::~Statement()
{
    if (!m_pooled) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // The next owner must find the statement at its start with no value bound. Resetting also
    // matters for the texts: they are bound as SQLITE_STATIC from this object's own buffers, which
    // are freed with it, so the bindings must be cleared before the statement goes back.
    if (m_touched) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    GiveBack(m_db, m_sql, m_hash, m_stmt, std::move(m_parameters));
}

// Chooses the SQLite type by what the Variant holds, not by the column it is meant for; ToStored
// does the fitting to a column. Null and Empty both become NULL, and a kind with no branch here
// raises 3421.
void Statement::Bind(int index, const vb::Variant& v)
{
    m_touched = true;
    const auto& s = v.storage();
    int rc = SQLITE_OK;
    // True is stored as -1, as in Visual Basic and Jet, so SQL written for Jet that compares with
    // -1 or True finds it. A float is widened as it is: 0.1 as a Single is bound as
    // 0.10000000149011612. A Date is bound as its serial number of days.
    if (v.IsNull() || v.IsEmpty()) rc = sqlite3_bind_null(m_stmt, index);
    else if (auto b = std::get_if<bool>(&s)) rc = sqlite3_bind_int(m_stmt, index, *b ? -1 : 0);
    else if (auto u8 = std::get_if<std::uint8_t>(&s)) rc = sqlite3_bind_int(m_stmt, index, *u8);
    else if (auto i16 = std::get_if<std::int16_t>(&s)) rc = sqlite3_bind_int(m_stmt, index, *i16);
    else if (auto i32 = std::get_if<std::int32_t>(&s)) rc = sqlite3_bind_int(m_stmt, index, *i32);
    else if (auto f = std::get_if<float>(&s)) rc = sqlite3_bind_double(m_stmt, index, static_cast<double>(*f));
    else if (auto d = std::get_if<double>(&s)) rc = sqlite3_bind_double(m_stmt, index, *d);
    else if (auto c = std::get_if<vb::Currency>(&s)) rc = sqlite3_bind_double(m_stmt, index, c->ToDouble());
    else if (auto dt = std::get_if<vb::Date>(&s)) rc = sqlite3_bind_double(m_stmt, index, dt->serial);
    else if (auto str = std::get_if<QString>(&s)) { BindText(index, *str); return; }
    else throw JetError(3421);
    if (rc != SQLITE_OK) RaiseSqlite(m_db, rc, m_sql);
}

void Statement::BindInt64(int index, std::int64_t v)
{
    m_touched = true;
    const int rc = sqlite3_bind_int64(m_stmt, index, v);
    if (rc != SQLITE_OK) RaiseSqlite(m_db, rc, m_sql);
}

void Statement::BindText(int index, const QString& s)
{
    m_touched = true;
    // Held until the parameter is bound again or the statement is reset; the
    // parameter's bytes are kept for the texts bound to it after a reset,
    // where a text of ASCII characters alone is copied in as it is.
    const std::size_t slot = index > 0 ? static_cast<std::size_t>(index) : 0;
    // SQLite counts parameters from 1, so slot 0 stands for an index of zero or less, which the
    // bind call then refuses. Growing the vector moves the byte arrays but not the bytes they own,
    // so texts bound earlier stay where SQLite was told they are.
    if (m_texts.size() <= slot) m_texts.resize(slot + 1);
    QByteArray& utf8 = m_texts[slot];
    const qsizetype n = s.size();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    // All characters are combined with OR: the result is below 0x80 exactly when every one of them
    // is, so one comparison at the end replaces a test for each.
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) any |= p[i];
    if (any < 0x80) {
        utf8.resize(n);
        char* to = utf8.data();
        for (qsizetype i = 0; i < n; ++i) to[i] = static_cast<char>(p[i]);
    } else {
        utf8 = s.toUtf8();
    }
    // Bound as a text that ends at its terminator where it holds no zero
    // character, so that the library need not copy it to end it each time a
    // rule reads it (a length check, a function of it).
    const int size = static_cast<int>(utf8.size());
    const bool terminated = std::memchr(utf8.constData(), 0, static_cast<std::size_t>(size)) == nullptr;
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), terminated ? -1 : size, SQLITE_STATIC);
    if (rc != SQLITE_OK) RaiseSqlite(m_db, rc, m_sql);
}

void Statement::BindNull(int index)
{
    m_touched = true;
    sqlite3_bind_null(m_stmt, index);
}

// True while there is a row to read, false when the statement has finished. A failure is thrown as
// a Jet error and leaves the statement reset, so it holds no lock and can be bound and run again.
bool Statement::Step()
{
    m_touched = true;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Message and system error are read before the reset, while they still describe the failed
    // step.
    const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int systemError = sqlite3_system_errno(m_db);
    sqlite3_reset(m_stmt);
    if ((rc & 0xff) == SQLITE_IOERR && NoRoomToWrite(systemError)) throw JetError(3026);
    throw MapSqliteError(rc, msg, m_sql);
}

// Clears the bindings as well as the position, so every parameter has to be bound again before the
// next run; one left out is NULL. Nothing is done when the statement was neither bound nor stepped
// since the last time.
void Statement::Reset()
{
    if (!m_touched) return;
    m_touched = false;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // (The texts' bytes are no longer bound; they are kept to be written over.)
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }
QString Statement::ColumnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
// A NULL comes out as an empty string; ColumnIsNull tells the two apart. A number is converted to
// SQLite's text of it.
QString Statement::ColumnText(int i) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                             sqlite3_column_bytes(m_stmt, i));
}
std::int64_t Statement::ColumnInt(int i) const { return sqlite3_column_int64(m_stmt, i); }
bool Statement::ColumnIsNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

// What is stored decides first and the declared type second, since SQLite lets any column hold any
// kind of value. Numbers found in a text, memo or guid column are given as text, so that a caller
// gets the kind of value the field promises.
vb::Variant Statement::ColumnValue(int i, JetType type) const
{
    const int st = sqlite3_column_type(m_stmt, i);
    if (st == SQLITE_NULL) return vb::Variant::Null();
    if (st == SQLITE_TEXT || st == SQLITE_BLOB) {
        return ColumnTextValue(ColumnText(i), type);
    }
    if (type == JetType::Text || type == JetType::Memo || type == JetType::Guid) return ColumnText(i);
    return ColumnNumberValue(st == SQLITE_INTEGER, sqlite3_column_int64(m_stmt, i), sqlite3_column_double(m_stmt, i), type);
}

// Calls ToStored with size 0, so no length limit is applied. A text that cannot be read as the
// column's type, such as "abc" in a date column, is returned as it stands rather than making the
// whole row unreadable.
vb::Variant ColumnTextValue(const QString& text, JetType type)
{
    switch (type) {
    case JetType::Text: case JetType::Memo: case JetType::Guid: case JetType::Unknown:
    case JetType::Binary: case JetType::LongBinary:
        return text;
    default:
        // A text left in a number or date column by a statement: read it as Jet would.
        try { return ToStored(vb::Variant(text), type, 0, {}); }
        catch (const vb::Error&) { return text; }
    }
}

// Takes both readings of one number: n is meaningful when isInt is set, d in both cases. A Long
// outside the 32-bit range, or one stored with a fraction, is given as a Double instead of being
// cut: 3000000000 comes back as 3000000000.0 and 2.5 as 2.5.
vb::Variant ColumnNumberValue(bool isInt, std::int64_t n, double d, JetType type)
{
    switch (type) {
    case JetType::Boolean: return vb::Variant(isInt ? n != 0 : d != 0.0);
    case JetType::Byte: return vb::Variant(static_cast<std::uint8_t>(isInt ? n : std::llround(d)));
    case JetType::Integer: return vb::Variant(static_cast<std::int16_t>(isInt ? n : std::llround(d)));
    case JetType::Long:
        if (isInt && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return vb::Variant(static_cast<int>(n));
        return vb::Variant(d);
    case JetType::Single: return vb::Variant(static_cast<float>(d));
    case JetType::Double: return vb::Variant(d);
    case JetType::Currency: return vb::Variant(vb::Currency::FromDouble(d));
    case JetType::Date: return vb::Variant(vb::Date(d));
    default:   // (a number in a text column is kept as SQLite's text of it)
        if (isInt) {
            if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
                return vb::Variant(static_cast<int>(n));
            return vb::Variant(static_cast<double>(n));
        }
        return vb::Variant(d);
    }
}

// Runs a statement to its end and ignores its rows. A text of several statements is not stepped
// here: the inner scope ends first, which lets go of the prepared one, and ExecSql then runs the
// whole text. Nothing is bound on that way, so a text with parameters has to be a single
// statement.
void RunPooled(sqlite3* db, const QString& sql, const std::vector<std::int64_t>& numbers,
               const std::vector<QString>& texts)
{
    {
        Statement st(db, sql);
        if (!st.HasTail()) {
            st.BindNumbers(numbers, texts);
            while (st.Step()) {}
            return;
        }
    }
    ExecSql(db, sql);
}

// Fills the parameters by name: the first number goes to :jn1, the second to :jn2, the first text
// to :jt1. The places are worked out at the first call with values and travel with the statement
// through the pool. A parameter that has no value given keeps what it had, NULL after a reset.
void Statement::BindNumbers(const std::vector<std::int64_t>& numbers, const std::vector<QString>& texts)
{
    m_touched = true;
    if (numbers.empty() && texts.empty()) return;
    if (!m_parameters) {
        // Where each parameter :jn1, :jn2 ... and :jt1, :jt2 ... stands, read
        // from the statement once: its pooled statement keeps it.
        auto found = std::make_shared<StatementParameters>();
        const int count = sqlite3_bind_parameter_count(m_stmt);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(m_stmt, i);
            // The tests stop at the first character that differs, so a short name is not read past
            // its end. A number must begin with 1 to 9, which leaves out :jn0 and :jn01.
            if (!name || name[0] != ':' || name[1] != 'j' || (name[2] != 'n' && name[2] != 't') || name[3] < '1' ||
                name[3] > '9')
                continue;
            std::size_t number = 0;
            const char* d = name + 3;
            // The limit keeps the number from overflowing and the vector below from growing to a
            // size a strange name asks for. ":jt12" gives 12 and its index goes to texts[11];
            // ":jn123456" is passed over.
            for (; *d >= '0' && *d <= '9' && number < 100000; ++d) number = number * 10 + static_cast<std::size_t>(*d - '0');
            if (*d != '\0' || number >= 100000) continue;
            std::vector<int>& at = name[2] == 'n' ? found->numbers : found->texts;
            // SQLite's indexes start at 1, so 0 marks a number that no parameter carries.
            if (at.size() < number) at.resize(number, 0);
            if (at[number - 1] == 0) at[number - 1] = i;
        }
        m_parameters = std::move(found);
    }
    // A value with no parameter to take it is an error of the caller's and is raised as
    // SQLITE_RANGE; it is not dropped silently.
    auto indexOf = [&](const std::vector<int>& at, std::size_t k) {
        const int index = k < at.size() ? at[k] : 0;
        if (index == 0) RaiseSqlite(m_db, SQLITE_RANGE, m_sql);
        return index;
    };
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int rc = sqlite3_bind_int64(m_stmt, indexOf(m_parameters->numbers, k), numbers[k]);
        if (rc != SQLITE_OK) RaiseSqlite(m_db, rc, m_sql);
    }
    for (std::size_t k = 0; k < texts.size(); ++k) BindText(indexOf(m_parameters->texts, k), texts[k]);
}

// Runs any count of statements in one text, with no parameters and no pooling. As sqlite3_exec
// stops at the first failure, the statements before it have already taken effect unless the caller
// holds a transaction or savepoint.
void ExecSql(sqlite3* db, const QString& sql)
{
    if (ChangesSchema(sql)) ReleasePooledStatements(db);
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The text is copied before SQLite's buffer is freed. When SQLite gave none, the general
        // text of the code stands in.
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_IOERR && NoRoomToWrite(sqlite3_system_errno(db))) throw JetError(3026);
        throw MapSqliteError(rc, msg, sql);
    }
}

// ---------------------------------------------------------------- types and values

QString SqlDeclType(const ColumnDef& c)
{
    // The first word is the Jet type, which JetTypeFromDecl reads back; the second gives SQLite
    // the affinity, as INTEGER in "YESNO INTEGER" or REAL in "CURRENCY REAL". DOUBLE has the REAL
    // affinity by itself. A new type needs both halves and a matching branch in JetTypeFromDecl. A
    // text without a size gets 255.
    switch (c.type) {
    case JetType::Boolean: return QStringLiteral("YESNO INTEGER");
    case JetType::Byte: return QStringLiteral("BYTE INTEGER");
    case JetType::Integer: return QStringLiteral("SHORT INTEGER");
    case JetType::Long: return c.autoIncrement ? QStringLiteral("COUNTER INTEGER") : QStringLiteral("LONG INTEGER");
    case JetType::Currency: return QStringLiteral("CURRENCY REAL");
    case JetType::Single: return QStringLiteral("SINGLE REAL");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Date: return QStringLiteral("DATETIME REAL");
    case JetType::Text: return QStringLiteral("TEXT(%1)").arg(c.size > 0 ? c.size : 255);
    case JetType::Memo: return QStringLiteral("MEMO TEXT");
    case JetType::Binary: return QStringLiteral("BINARY BLOB");
    case JetType::LongBinary: return QStringLiteral("LONGBINARY BLOB");
    case JetType::Guid: return QStringLiteral("GUID TEXT");
    default: return QString();
    }
}

// The reverse of SqlDeclType, by the start of the declaration and without regard to case. Size is
// optional and is 0 for all types but Text.
JetType JetTypeFromDecl(const QString& declIn, int* size)
{
    const QString decl = declIn.trimmed().toUpper();
    if (size) *size = 0;
    if (decl.startsWith(QLatin1String("YESNO"))) return JetType::Boolean;
    if (decl.startsWith(QLatin1String("BYTE"))) return JetType::Byte;
    if (decl.startsWith(QLatin1String("SHORT"))) return JetType::Integer;
    // Has to be asked before LONG, which is the start of this word too.
    if (decl.startsWith(QLatin1String("LONGBINARY"))) return JetType::LongBinary;
    // Plain INTEGER is the declaration TableSql writes for a counter that is the row's key, so it
    // reads back as a Long.
    if (decl.startsWith(QLatin1String("LONG")) || decl.startsWith(QLatin1String("COUNTER")) ||
        decl == QLatin1String("INTEGER")) return JetType::Long;
    if (decl.startsWith(QLatin1String("CURRENCY"))) return JetType::Currency;
    if (decl.startsWith(QLatin1String("SINGLE"))) return JetType::Single;
    if (decl.startsWith(QLatin1String("DOUBLE"))) return JetType::Double;
    if (decl.startsWith(QLatin1String("DATETIME"))) return JetType::Date;
    if (decl.startsWith(QLatin1String("TEXT"))) {
        if (size) {
            // For "TEXT(50)" the bracket opens at 4 and closes at 7, so two characters from 5 on
            // are read: 50. Without a bracket the size is 255.
            const int open = decl.indexOf(QLatin1Char('('));
            *size = open > 0 ? decl.mid(open + 1, decl.indexOf(QLatin1Char(')')) - open - 1).toInt() : 255;
        }
        return JetType::Text;
    }
    if (decl.startsWith(QLatin1String("MEMO"))) return JetType::Memo;
    if (decl.startsWith(QLatin1String("BINARY"))) return JetType::Binary;
    if (decl.startsWith(QLatin1String("GUID"))) return JetType::Guid;
    return JetType::Unknown;
}

// Converts a value to what a field of the type holds, by Visual Basic's conversion functions. Null
// and Empty become Null before any conversion. Types without a branch, the binary ones among them,
// pass through unchanged. The size is checked for Text alone and only when it is above 0.
vb::Variant ToStored(const vb::Variant& v, JetType type, int size, const QString& fieldName)
{
    if (v.IsNull() || v.IsEmpty()) return vb::Variant::Null();
    try {
        switch (type) {
        case JetType::Boolean: return vb::Variant(vb::CBool(v));
        case JetType::Byte: return vb::Variant(vb::CByte(v));
        case JetType::Integer: return vb::Variant(vb::CInt(v));
        case JetType::Long: return vb::Variant(static_cast<int>(vb::CLng(v)));
        case JetType::Single: return vb::Variant(vb::CSng(v));
        case JetType::Double: return vb::Variant(vb::CDbl(v));
        case JetType::Currency: return vb::Variant(vb::CCur(v));
        case JetType::Date: return vb::Variant(vb::CDate(v));
        case JetType::Text: case JetType::Memo: case JetType::Guid: {
            QString s = v.IsString() ? v.StringRef() : vb::CStr(v);
            if (type == JetType::Text && size > 0 && s.size() > size)
                throw JetError(3163, fieldName, QStringLiteral("DAO.Field"));
            return vb::Variant(std::move(s));
        }
        default: return v;
        }
    } catch (const vb::Error& e) {
        // The refusal for length was raised inside this try block and is passed on as it is.
        // Visual Basic's error 6, overflow, becomes Jet's numeric overflow; every other failure
        // becomes a type conversion error.
        if (e.Number() == 3163) throw;
        if (e.Number() == 6) throw JetError(3349, {}, QStringLiteral("DAO.Field"));
        throw JetError(3421, {}, QStringLiteral("DAO.Field"));
    }
}

QString Quote(const QString& name)
{
    // Built in one piece: each write and read-back names every column it uses.
    const qsizetype quotes = name.count(u'"');
    // The length must be exact because the characters start out unset: two for the outer quotes
    // and one more for each quote doubled. The name a"b has 3 characters and needs 6.
    QString out(name.size() + 2 + quotes, Qt::Uninitialized);
    QChar* d = out.data();
    *d++ = u'"';
    for (const QChar c : name) {
        *d++ = c;
        if (c == u'"') *d++ = c;
    }
    *d = u'"';
    return out;
}

// For text values inside SQL, where a single quote is written twice; Quote is the one for names.
// The two must not be exchanged, as SQLite reads double quotes as a name.
QString QuoteText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Jet's index names need to differ within a table only, SQLite's within the whole file, so the
// table's name is made part of it: two tables may each have a PrimaryKey.
QString SqlIndexName(const QString& table, const QString& index)
{
    return QStringLiteral("ix:%1:%2").arg(table, index);
}

namespace {
// Translates a field's default from Jet's notation into an SQL expression. The empty result means
// no default: it is given for an empty one and for a date or a word that cannot be read for the
// field's type.
QString SqlDefaultOf(const ColumnDef& c)
{
    const QString d = c.defaultValue.trimmed();
    if (d.isEmpty()) return {};
    const bool isText = c.type == JetType::Text || c.type == JetType::Memo || c.type == JetType::Guid;
    // The length test keeps a lone quote, which both starts and ends the text, from being taken as
    // a pair. Doubled quotes inside stand for one: "say ""hi""" becomes say "hi", and QuoteText
    // then writes it for SQL.
    if (d.size() >= 2 && ((d.startsWith(QLatin1Char('"')) && d.endsWith(QLatin1Char('"'))) ||
                          (d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\''))))) {
        QString inner = d.mid(1, d.size() - 2);
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return QuoteText(inner);
    }
    if (d.startsWith(QLatin1Char('#')) && d.endsWith(QLatin1Char('#')) && d.size() > 2) {
        // #m/d/yyyy[ hh:nn:ss]#
        static const QRegularExpression re(QStringLiteral("^#\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*#$"));
        auto m = re.match(d);
        if (m.hasMatch()) {
            int y = m.captured(3).toInt();
            // A year of one or two digits below 30 belongs to the 2000s and the others to the
            // 1900s: 29 is 2029 and 30 is 1930.
            if (m.captured(3).size() <= 2) y += y < 30 ? 2000 : 1900;
            // The month comes first in the literal. #1/2/1900 12:00:00# is the 2nd of January,
            // serial 3, and the time adds 43200 / 86400, which makes 3.5. Seconds left out count
            // as 0.
            double serial = vb::DateSerial(y, m.captured(1).toInt(), m.captured(2).toInt()).serial;
            if (!m.captured(4).isEmpty())
                serial += (m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt()) / 86400.0;
            // Seventeen significant digits bring the same double back when SQLite reads the
            // number.
            return QString::number(serial, 'g', 17);
        }
        return {};
    }
    const QString up = d.toUpper();
    // 2415018.5 is the Julian day at which Visual Basic's dates begin, midnight of 30 December
    // 1899, so the difference is a date serial. For DATE() the cast drops the part of the day.
    if (up == QLatin1String("NOW()")) return QStringLiteral("julianday('now','localtime') - 2415018.5");
    if (up == QLatin1String("DATE()")) return QStringLiteral("CAST(julianday('now','localtime') - 2415018.5 AS INTEGER)");
    bool ok = false;
    const double number = d.toDouble(&ok);
    // On a text field a number is quoted as written, so that 007 keeps its zeros.
    if (ok) return isText ? QuoteText(d) : QString::number(number, 'g', 17);
    if (!isText) {
        if (up == QLatin1String("TRUE") || up == QLatin1String("YES") || up == QLatin1String("ON")) return QStringLiteral("-1");
        if (up == QLatin1String("FALSE") || up == QLatin1String("NO") || up == QLatin1String("OFF")) return QStringLiteral("0");
        return {};
    }
    return QuoteText(d);  // a bare word on a text field is kept as that text
}
} // namespace

QString SqlDefault(const ColumnDef& c)
{
    // A counter numbers every row: a default would give each the same number.
    return c.autoIncrement ? QString() : SqlDefaultOf(c);
}

// ---------------------------------------------------------------- table SQL

bool PrimaryIsRowid(const TableInfo& info)
{
    // True when the primary key is one counter field in rising order. Such a field can be SQLite's
    // own row number, and SQLite then numbers the rows; other counters need the triggers below. A
    // falling key, marked by a leading minus, and a key of several fields do not qualify.
    for (const IndexDef& ix : info.def.indexes) {
        if (!ix.primary) continue;
        if (ix.fields.size() != 1) return false;
        QString f = ix.fields.first();
        if (f.startsWith(QLatin1Char('-'))) return false;
        const ColumnDef* c = info.def.column(f);
        return c && c->autoIncrement;
    }
    return false;
}

namespace {
// The kind before the colon is what MapSqliteError chooses the error by, and the rest is the name
// shown to the user. Both sides must know the same kinds: req, zl, sz and pk.
QString ConstraintName(const char* kind, const QString& table, const QString& column)
{
    return Quote(QString::fromLatin1(kind) + QLatin1Char(':') + table + QLatin1Char('.') + column);
}

QString FieldOf(const QString& f) { return f.startsWith(QLatin1Char('-')) ? f.mid(1) : f; }
} // namespace

// Lists the checks a row must pass, with the position of each column in the definition. TableSql
// writes the table's constraints from this list in the same order, so a rule added here needs its
// case there and its error in MapSqliteError.
std::vector<ColumnRule> TableRules(const TableInfo& info)
{
    const TableDef& t = info.def;
    std::vector<ColumnRule> out;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = t.columns[i];
        const int at = static_cast<int>(i);
        // A counter is left out because its trigger numbers the row after the insert; at the
        // moment the check runs the field may still be Null.
        if (c.required && !c.autoIncrement) out.push_back({ColumnRule::Required, at, 0, c.name});
        if ((c.type == JetType::Text || c.type == JetType::Memo) && !c.allowZeroLength)
            out.push_back({ColumnRule::NotEmpty, at, 0, c.name});
        if (c.type == JetType::Text) out.push_back({ColumnRule::WithinSize, at, c.size > 0 ? c.size : 255, c.name});
    }
    // A unique index in SQLite accepts any number of NULLs, so the fields of a primary key must be
    // kept from being Null by a check of their own. A key that is the row number needs none.
    if (!PrimaryIsRowid(info))
        for (const IndexDef& ix : t.indexes)
            if (ix.primary)
                for (const QString& f : ix.fields)
                    out.push_back({ColumnRule::KeyPart, info.columnIndex(FieldOf(f)), 0, FieldOf(f)});
    return out;
}

namespace {
// The table's statement; counterDefaults (by field name in small letters)
// gives counters the defaults releases before wrote for them.
QString TableSql(const QString& sqlName, const TableInfo& info, const QHash<QString, QString>* counterDefaults)
{
    const TableDef& t = info.def;
    const bool rowidKey = PrimaryIsRowid(info);
    QString rowidColumn;
    if (rowidKey)
        for (const IndexDef& ix : t.indexes) if (ix.primary) rowidColumn = ix.fields.first();
    QStringList parts;
    for (const ColumnDef& c : t.columns) {
        QString p = Quote(c.name) + QLatin1Char(' ');
        if (rowidKey && c.name.compare(rowidColumn, Qt::CaseInsensitive) == 0) {
            // SQLite makes a column its row number only when the type is exactly INTEGER.
            // AUTOINCREMENT keeps it from giving a deleted row's number again.
            p += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else {
            p += SqlDeclType(c);
            if (c.type == JetType::Text || c.type == JetType::Memo)
                p += QStringLiteral(" COLLATE JETTEXT");
            // The default is replaced below for counters alone, and only when counterDefaults is
            // given. A counter missing from that map ends with no default.
            QString def = SqlDefault(c);
            if (c.autoIncrement && counterDefaults) {
                ColumnDef given = c;
                given.defaultValue = counterDefaults->value(c.name.toLower());
                def = SqlDefaultOf(given);
            }
            // The brackets are needed because SQLite takes an expression, such as the one for
            // Now(), as a default only inside them.
            if (!def.isEmpty()) p += QStringLiteral(" DEFAULT (") + def + QLatin1Char(')');
        }
        parts << p;
    }
    for (const ColumnRule& r : TableRules(info)) {
        // The constraints are named after the table in the definition, not after sqlName, so a
        // table built under a passing name still reports errors under its real one.
        const QString q = Quote(r.field);
        switch (r.kind) {
        case ColumnRule::Required:
            parts << QStringLiteral("CONSTRAINT %1 CHECK (%2 IS NOT NULL)").arg(ConstraintName("req", t.name, r.field), q);
            break;
        // The length of NULL is NULL, and a check that comes out as NULL passes. Null is therefore
        // allowed here and in the size check; refusing it is left to the required and key checks.
        case ColumnRule::NotEmpty:
            parts << QStringLiteral("CONSTRAINT %1 CHECK (length(%2) > 0)").arg(ConstraintName("zl", t.name, r.field), q);
            break;
        case ColumnRule::WithinSize:
            parts << QStringLiteral("CONSTRAINT %1 CHECK (length(%2) <= %3)")
                         .arg(ConstraintName("sz", t.name, r.field), q).arg(r.size);
            break;
        case ColumnRule::KeyPart:
            parts << QStringLiteral("CONSTRAINT %1 CHECK (%2 IS NOT NULL)").arg(ConstraintName("pk", t.name, r.field), q);
            break;
        }
    }
    // Both strings go in with one call: the joined parts may hold a percent sign with a digit,
    // from a name or a default, that a second call would take for a place to fill.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(sqlName), parts.join(QStringLiteral(", ")));
}
} // namespace

QString CreateTableSql(const QString& sqlName, const TableInfo& info)
{
    return TableSql(sqlName, info, nullptr);
}

QString CreateTableSqlWithCounterDefaults(const QString& sqlName, const TableInfo& info,
                                          const QHash<QString, QString>& defaults)
{
    return TableSql(sqlName, info, &defaults);
}

// The defaults the catalogue holds for counters, by table and then by field, both in small letters
// as TableSql looks them up. Empty when the file has no such catalogue table, which is asked first
// because the query would fail without it.
QHash<QString, QHash<QString, QString>> CounterDefaultsKept(sqlite3* db)
{
    QHash<QString, QHash<QString, QString>> out;
    {
        Statement there(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = '__jet_columns'"));
        if (!there.Step() || there.ColumnInt(0) == 0) return out;
    }
    Statement st(db, QStringLiteral("SELECT tbl, name, defaultvalue FROM main.__jet_columns WHERE autoinc <> 0 AND "
                                    "defaultvalue IS NOT NULL AND defaultvalue <> ''"));
    while (st.Step()) out[st.ColumnText(0).toLower()].insert(st.ColumnText(1).toLower(), st.ColumnText(2));
    return out;
}

// A primary index is made unique even when its definition does not say so. A leading minus on a
// field means falling order.
QString CreateIndexSql(const QString& table, const IndexDef& ix)
{
    QStringList cols;
    for (const QString& f : ix.fields)
        cols << (f.startsWith(QLatin1Char('-')) ? Quote(f.mid(1)) + QStringLiteral(" DESC") : Quote(f));
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique || ix.primary ? QStringLiteral("UNIQUE ") : QString(),
             Quote(SqlIndexName(table, ix.name)), Quote(table), cols.join(QStringLiteral(", ")));
}

// The name of the counter SQLite numbers itself, spelled as the column spells it, or empty. The
// column is used without a test because PrimaryIsRowid has already found it.
QString RowidCounter(const TableInfo& info)
{
    if (!PrimaryIsRowid(info)) return {};
    for (const IndexDef& ix : info.def.indexes)
        if (ix.primary) return info.def.column(ix.fields.first())->name;
    return {};
}

// The counters SQLite does not number. Without a row-number key the name compared with is empty,
// so each counter field is in the list.
QStringList TriggerCounters(const TableInfo& info)
{
    QStringList out;
    const QString key = RowidCounter(info);
    for (const ColumnDef& c : info.def.columns)
        if (c.autoIncrement && c.name.compare(key, Qt::CaseInsensitive) != 0) out << c.name;
    return out;
}

// The name serves both the trigger that numbers the rows and the index CounterIndexes makes for
// the same counter; SQLite keeps the names of triggers and indexes apart.
QString CounterObjectName(const QString& table, const QString& column)
{
    return QStringLiteral("ja:%1:%2").arg(table, column);
}

QString CounterSeedsTableSql()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS __jet_counters (tbl TEXT COLLATE NOCASE, col TEXT COLLATE NOCASE,"
                          " seed INTEGER, PRIMARY KEY (tbl, col))");
}

namespace {
// Gives NULL when no seed is kept, so its users wrap it in IFNULL. Table and field match without
// regard to case through the collation of the seeds table.
QString CounterSeedSql(const QString& table, const QString& column)
{
    return QStringLiteral("(SELECT seed FROM __jet_counters WHERE tbl = %1 AND col = %2)")
        .arg(QuoteText(table), QuoteText(column));
}

QString SeedTriggerName(const QString& table, const QString& column)
{
    return QStringLiteral("jd:%1:%2").arg(table, column);
}

// One trigger with its unquoted name and whole text. The first three characters of the name tell
// its purpose, and the functions below pick by them: ja: numbers a row, jd: keeps a seed, jk:
// guards the row-number key and ju: keeps a given number from changing.
struct CounterTrigger {
    QString name, sql;
};

// The largest number a counter gives: a Long's.
const QString kLastCounterNumber = QStringLiteral("2147483647");

// What refuses a row past a counter's last number, naming the table: it
// runs once the row is in, takes it out again and stops the statement there
// (with FAIL, which leaves the rows before it, so that a one-row write needs
// no copy of the pages it changes; a statement of many runs in a savepoint).
QString RefusePastTheLastNumber(const QString& table)
{
    return QStringLiteral("SELECT RAISE(FAIL, %1)").arg(QuoteText(QStringLiteral("jet:3349:") + table));
}

QString KeyCounterTriggerName(const QString& table, const QString& column)
{
    return QStringLiteral("jk:%1:%2").arg(table, column);
}

QString FixedCounterTriggerName(const QString& table, const QString& column)
{
    return QStringLiteral("ju:%1:%2").arg(table, column);
}

// What refuses a counter's number changed (3164, as Jet refuses a change of
// a counter): a counter keeps the number it gave its row.  A row that has
// none yet is numbered by its trigger, and one given a number past the last
// has its number taken away as it is refused; both go through.
CounterTrigger FixedCounterTrigger(const QString& table, const QString& column)
{
    const QString q = Quote(column);
    const QString name = FixedCounterTriggerName(table, column);
    return {name, QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN old.%2 IS NOT NULL AND new.%2 IS NOT old.%2"
                                 " AND NOT (typeof(old.%2) = 'integer' AND old.%2 > %4) BEGIN SELECT RAISE(ABORT, %5); END")
                      .arg(Quote(name), q, Quote(table), kLastCounterNumber, QuoteText(QStringLiteral("jet:3164:")))};
}

// Each counter's trigger that numbers a new row and the one that keeps the
// number of its highest row deleted; for the key that SQLite numbers, the one
// that refuses a row past its last number.  A row the trigger would number
// past the last number, or given a number past it, is refused: its counter is
// left Null (so that the keeper of seeds takes nothing from it) and the row
// taken out.
std::vector<CounterTrigger> CounterTriggers(const TableInfo& info)
{
    std::vector<CounterTrigger> out;
    const QString& table = info.def.name;
    const QString t = Quote(table);
    if (const QString key = RowidCounter(info); !key.isEmpty()) {
        const QString name = KeyCounterTriggerName(table, key);
        out.push_back({name, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN typeof(new.%3) = 'integer' AND new.%3 > %4 BEGIN "
                                            "DELETE FROM %2 WHERE rowid = new.rowid; %5; END")
                                 .arg(Quote(name), t, Quote(key), kLastCounterNumber, RefusePastTheLastNumber(table))});
    }
    for (const ColumnDef& c : info.def.columns)
        if (c.autoIncrement) out.push_back(FixedCounterTrigger(table, c.name));
    for (const QString& c : TriggerCounters(info)) {
        const QString q = Quote(c);
        const QString name = CounterObjectName(table, c);
        // A normal row gets its number and is not deleted, so changes() is 0 and nothing is
        // raised. Given 3000000000, the row itself is the highest, the next number is 3000000001,
        // the CASE yields NULL, the DELETE takes the row out, changes() is 1 and the refusal is
        // raised. The order of the three statements matters, as changes() speaks of the DELETE
        // just before it.
        out.push_back({name, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN new.%3 IS NULL OR (typeof(new.%3) = 'integer' AND new.%3 > %5) BEGIN "
                                            "UPDATE %2 SET %3 = (SELECT CASE WHEN n <= %5 THEN n END FROM (SELECT %4 AS n)) "
                                            "WHERE rowid = new.rowid; DELETE FROM %2 WHERE rowid = new.rowid AND %3 IS NULL; "
                                            "%6 WHERE changes() > 0; END")
                                 .arg(Quote(name), t, q, NextCounterSql(table, c), kLastCounterNumber,
                                      RefusePastTheLastNumber(table))});
        const QString seed = SeedTriggerName(table, c);
        // With rows 1, 2 and 5, deleting 5 leaves 2 as the highest, so 5 is kept as the seed and
        // the next row gets 6; deleting 2 keeps nothing. When many rows go at once the highest
        // number stays as the seed in whatever order they go. The old seed is deleted first
        // because the table's key allows one for each counter.
        out.push_back({seed, QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN old.%3 > IFNULL((SELECT MAX(%3) FROM %2), 0)"
                                            " AND old.%3 > IFNULL(%4, 0) BEGIN DELETE FROM __jet_counters WHERE tbl = %5 AND col = %6;"
                                            " INSERT INTO __jet_counters (tbl, col, seed) VALUES (%5, %6, old.%3); END")
                                 .arg(Quote(seed), t, q, CounterSeedSql(table, c), QuoteText(table), QuoteText(c))});
    }
    return out;
}
} // namespace

// One more than the larger of the highest number in the table and the kept seed. An empty table
// without a seed gives 1; rows up to 7 with a seed of 9 give 10. The inner MAX runs over the rows,
// the outer max compares two values.
QString NextCounterSql(const QString& table, const QString& column)
{
    return QStringLiteral("(SELECT max(IFNULL(MAX(%1), 0), IFNULL(%3, 0)) + 1 FROM %2)")
        .arg(Quote(column), Quote(table), CounterSeedSql(table, column));
}

QStringList AutoNumberTriggerSql(const TableInfo& info)
{
    QStringList out;
    for (const CounterTrigger& t : CounterTriggers(info))
        if (t.name.startsWith(QLatin1String("ja:"))) out << t.sql;
    return out;
}

QStringList KeyCounterTriggerSql(const TableInfo& info)
{
    QStringList out;
    for (const CounterTrigger& t : CounterTriggers(info))
        if (t.name.startsWith(QLatin1String("jk:"))) out << t.sql;
    return out;
}

QStringList FixedCounterTriggerSql(const TableInfo& info)
{
    QStringList out;
    for (const CounterTrigger& t : CounterTriggers(info))
        if (t.name.startsWith(QLatin1String("ju:"))) out << t.sql;
    return out;
}

// The numbering trigger without the test for the last number. It carries the same ja: name as the
// one in CounterTriggers, so a file can hold just one of the two, and SyncCounterTriggers replaces
// this one where it finds it.
QStringList AutoNumberTriggerSqlBeforeTheLastNumber(const TableInfo& info)
{
    QStringList out;
    const QString t = Quote(info.def.name);
    for (const QString& c : TriggerCounters(info))
        out << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN new.%3 IS NULL BEGIN "
                              "UPDATE %2 SET %3 = %4 WHERE rowid = new.rowid; END")
                   .arg(Quote(CounterObjectName(info.def.name, c)), t, Quote(c), NextCounterSql(info.def.name, c));
    return out;
}

QStringList CounterSeedTriggerSql(const TableInfo& info)
{
    QStringList out;
    for (const CounterTrigger& t : CounterTriggers(info))
        if (t.name.startsWith(QLatin1String("jd:"))) out << t.sql;
    return out;
}

// This numbering looks at the rows alone: with 1, 2 and 5, deleting 5 lets the next row have 3. It
// shares the ja: name too.
QStringList AutoNumberTriggerSqlWithoutSeeds(const TableInfo& info)
{
    QStringList out;
    const QString t = Quote(info.def.name);
    for (const QString& c : TriggerCounters(info)) {
        const QString q = Quote(c);
        out << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN new.%3 IS NULL BEGIN "
                              "UPDATE %2 SET %3 = (SELECT IFNULL(MAX(%3), 0) + 1 FROM %2) WHERE rowid = new.rowid; END")
                   .arg(Quote(CounterObjectName(info.def.name, c)), t, q);
    }
    return out;
}

// For a table that has none of these triggers yet: CREATE TRIGGER fails on a name already there.
// SyncCounterTriggers is the one to call for tables that may have them.
void MakeCounterTriggers(sqlite3* db, const TableInfo& info)
{
    const std::vector<CounterTrigger> triggers = CounterTriggers(info);
    if (triggers.empty()) return;
    // The triggers' bodies read and write this table. SQLite would accept the triggers without it,
    // but the first insert or delete that compiles them would fail.
    ExecSql(db, CounterSeedsTableSql());
    for (const CounterTrigger& t : triggers) ExecSql(db, t.sql);
}

// Brings the main file's counter triggers to the texts CounterTriggers gives. Those that agree are
// left alone, so a file that is up to date is not written to. Triggers of counters no longer in
// the definitions are not dropped here.
void SyncCounterTriggers(sqlite3* db, const std::vector<const TableInfo*>& tables)
{
    QHash<QString, QString> present;   // by name in small letters: the text
    {
        // The names and texts are read to the end and the statement is let go before the first
        // trigger is dropped or made, so the schema is not changed while it is being read.
        Statement st(db, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger' AND "
                                        "substr(name, 1, 3) IN ('ja:', 'jd:', 'jk:', 'ju:')"));
        while (st.Step()) present.insert(st.ColumnText(0).toLower(), st.ColumnText(1));
    }
    bool seeds = false;
    for (const TableInfo* info : tables) {
        if (info->isLink()) continue;
        for (const CounterTrigger& t : CounterTriggers(*info)) {
            const auto it = present.constFind(t.name.toLower());
            // The texts are compared character for character. Even a changed blank in
            // CounterTriggers makes every file replace its triggers at the next call.
            if (it != present.constEnd() && *it == t.sql) continue;
            if (!seeds) ExecSql(db, CounterSeedsTableSql());
            seeds = true;
            if (it != present.constEnd()) ExecSql(db, QStringLiteral("DROP TRIGGER ") + Quote(t.name));
            ExecSql(db, t.sql);
        }
    }
}

namespace {
// SQLite makes sqlite_sequence with the first AUTOINCREMENT table, and a query of it before that
// would fail.
bool HasSequences(sqlite3* db)
{
    Statement st(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
    return st.Step() && st.ColumnInt(0) > 0;
}
} // namespace

// Collects the highest numbers given so far, so that PutCounterSeeds can hand them to a table made
// anew. The key's number comes from SQLite's own table and the others from __jet_counters; a value
// that is no integer or not above 0 is left out.
std::vector<CounterSeed> KeptCounterSeeds(sqlite3* db, const TableInfo& info)
{
    std::vector<CounterSeed> out;
    if (info.isLink()) return out;
    const QString key = RowidCounter(info);
    if (!key.isEmpty() && HasSequences(db)) {
        // SQLite keeps the key's under the table's name as it was made.
        Statement st(db, QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?1 AND typeof(seq) = 'integer'"));
        st.BindText(1, info.def.name);
        if (st.Step() && st.ColumnInt(0) > 0) out.push_back({key, st.ColumnInt(0)});
    }
    if (!HasCounterSeeds(db)) return out;
    for (const QString& c : TriggerCounters(info)) {
        Statement st(db, QStringLiteral("SELECT seed FROM __jet_counters WHERE tbl = ?1 AND col = ?2 AND typeof(seed) = 'integer'"));
        st.BindText(1, info.def.name);
        st.BindText(2, c);
        if (st.Step() && st.ColumnInt(0) > 0) out.push_back({c, st.ColumnInt(0)});
    }
    return out;
}

// The table must exist with its final name, since the seeds are compared with its rows. Seeds of
// fields that are not counters in this definition are passed over.
void PutCounterSeeds(sqlite3* db, const TableInfo& info, const std::vector<CounterSeed>& seeds)
{
    const QString key = RowidCounter(info);
    const QStringList filled = TriggerCounters(info);
    for (const CounterSeed& s : seeds) {
        if (s.seed <= 0) continue;
        if (!key.isEmpty() && s.column.compare(key, Qt::CaseInsensitive) == 0) {
            // The table is made with its key, so SQLite's table of them is there.
            {
                // The table of sequences has no unique key that would stop a second row of the
                // same name, so a row is added only where there is none. The update after it then
                // finds one in either case.
                Statement st(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?1, 0 WHERE NOT EXISTS "
                                                "(SELECT 1 FROM main.sqlite_sequence WHERE name = ?1)"));
                st.BindText(1, info.def.name);
                st.Step();
            }
            // The sequence only moves up: with 12 there already a seed of 9 changes nothing, and
            // with 5 there it becomes 9.
            Statement st(db, QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
            st.BindText(1, info.def.name);
            st.BindInt64(2, s.seed);
            st.Step();
        } else if (filled.contains(s.column, Qt::CaseInsensitive)) {
            // A seed the rows pass already is not kept.
            ExecSql(db, CounterSeedsTableSql());
            Statement st(db, QStringLiteral("INSERT OR REPLACE INTO __jet_counters (tbl, col, seed) SELECT ?1, ?2, ?3"
                                            " WHERE ?3 > IFNULL((SELECT MAX(%1) FROM %2), 0)")
                                 .arg(Quote(s.column), Quote(info.def.name)));
            st.BindText(1, info.def.name);
            st.BindText(2, s.column);
            st.BindInt64(3, s.seed);
            st.Step();
        }
    }
}

// Removes seeds whose table or field is gone or is no longer numbered by a trigger. The list must
// hold all the tables of the file, because the seeds of a table left out are taken for stray ones.
void ForgetSeedsOfNoCounter(sqlite3* db, const std::vector<const TableInfo*>& tables)
{
    if (!HasCounterSeeds(db)) return;
    QSet<QString> counters;   // "table.field" in small letters
    for (const TableInfo* info : tables)
        if (!info->isLink())
            for (const QString& c : TriggerCounters(*info)) counters.insert((info->def.name + QLatin1Char('.') + c).toLower());
    // The row numbers are gathered first and deleted after the reading statement is let go, so
    // that the table does not change under the query.
    std::vector<std::int64_t> stray;
    {
        Statement st(db, QStringLiteral("SELECT rowid, tbl, col FROM __jet_counters"));
        while (st.Step())
            if (!counters.contains((st.ColumnText(1) + QLatin1Char('.') + st.ColumnText(2)).toLower())) stray.push_back(st.ColumnInt(0));
    }
    for (const std::int64_t row : stray) {
        Statement st(db, QStringLiteral("DELETE FROM __jet_counters WHERE rowid = ?1"));
        st.BindInt64(1, row);
        st.Step();
    }
}

void ForgetCounterSeeds(sqlite3* db, const QString& table)
{
    if (!HasCounterSeeds(db)) return;
    Statement st(db, QStringLiteral("DELETE FROM __jet_counters WHERE tbl = ?1"));
    st.BindText(1, table);
    st.Step();
}

bool HasCounterSeeds(sqlite3* db)
{
    Statement st(db, QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = '__jet_counters'"));
    return st.Step() && st.ColumnInt(0) > 0;
}

// Each numbering trigger asks for the highest number of its column at every insert. With an index
// led by that column SQLite reads it from the index's end; without one it would go through the
// whole table for each new row.
std::vector<CounterIndex> CounterIndexes(const TableInfo& info)
{
    std::vector<CounterIndex> out;
    if (info.isLink()) return out;
    for (const QString& c : TriggerCounters(info)) {
        bool led = false;
        // An index of the table's own that begins with the counter, rising or falling, does the
        // same work, so a separate one is then not wanted.
        for (const IndexDef& ix : info.def.indexes)
            if (!ix.fields.isEmpty() && FieldOf(ix.fields.first()).compare(c, Qt::CaseInsensitive) == 0) led = true;
        CounterIndex ci;
        ci.name = CounterObjectName(info.def.name, c);
        ci.wanted = !led;
        ci.createSql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                           .arg(Quote(ci.name), Quote(info.def.name), Quote(c));
        out.push_back(ci);
    }
    return out;
}

// Makes the indexes that are wanted and missing and drops those a table's own index has made
// needless. Tables that are not in the list keep what they have.
void SyncCounterIndexes(sqlite3* db, const std::vector<const TableInfo*>& tables)
{
    QSet<QString> present;
    {
        Statement st(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index' AND "
                                        "substr(name, 1, 3) = 'ja:'"));
        while (st.Step()) present.insert(st.ColumnText(0).toLower());
    }
    for (const TableInfo* info : tables)
        for (const CounterIndex& ci : CounterIndexes(*info)) {
            const bool there = present.contains(ci.name.toLower());
            if (ci.wanted && !there) ExecSql(db, ci.createSql);
            else if (!ci.wanted && there) ExecSql(db, QStringLiteral("DROP INDEX ") + Quote(ci.name));
        }
}

// Writes four triggers for a relation: ci and cu check a new or changed child row, pd and pu guard
// or follow the parent's key. They raise 3201 naming the parent table or 3200 naming the child
// table.
QStringList RelationTriggerSql(const RelationDef& r)
{
    const QString p = Quote(r.table), c = Quote(r.foreignTable);
    // Fields are paired by position, and one without a partner is left out.
    const int n = std::min(r.fields.size(), r.foreignFields.size());
    QStringList childMatchesNew, childNotNull, childMatchesOld, setNew, keyChanged, parentCols, childCols;
    for (int i = 0; i < n; ++i) {
        const QString pf = Quote(r.fields[i]), cf = Quote(r.foreignFields[i]);
        // Joined with AND, so the check is skipped as soon as one field of the child's key is
        // Null: a child with (1, Null) is accepted without a parent.
        childNotNull << QStringLiteral("new.%1 IS NOT NULL").arg(cf);
        childMatchesNew << QStringLiteral("%1.%2 = new.%3").arg(p, pf, cf);
        childMatchesOld << QStringLiteral("%1.%2 = old.%3").arg(c, cf, pf);
        setNew << QStringLiteral("%1 = new.%2").arg(cf, pf);
        // IS NOT treats two NULLs as equal and NULL and a value as different, where <> would give
        // NULL and miss the change.
        keyChanged << QStringLiteral("old.%1 IS NOT new.%1").arg(pf);
        parentCols << pf;
        childCols << cf;
    }
    const QString and_ = QStringLiteral(" AND ");
    auto name = [&](const char* what) { return Quote(QStringLiteral("jr:%1:%2").arg(r.name, QLatin1String(what))); };
    auto raise = [](long number, const QString& table) {
        QString msg = QStringLiteral("jet:%1:%2").arg(number).arg(table);
        return QStringLiteral("SELECT RAISE(ABORT, %1);").arg(QuoteText(msg));
    };
    QStringList out;
    const QString childCheck = QStringLiteral("WHEN %1 AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3) BEGIN %4 END")
                                   .arg(childNotNull.join(and_), p, childMatchesNew.join(and_), raise(3201, r.table));
    out << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3").arg(name("ci"), c, childCheck);
    // Fires only for updates that set one of the key fields, so other changes to a child row cost
    // no search for the parent.
    out << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 %4")
               .arg(name("cu"), childCols.join(QStringLiteral(", ")), c, childCheck);
    // With cascading the children go once the parent is gone, and each deletion fires the child
    // table's own triggers, so a relation further down cascades or refuses in turn. Without it the
    // check runs before the parent is touched.
    if (r.cascadeDelete)
        out << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END")
                   .arg(name("pd"), p, c, childMatchesOld.join(and_));
    else
        out << QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN EXISTS (SELECT 1 FROM %3 WHERE %4) BEGIN %5 END")
                   .arg(name("pd"), p, c, childMatchesOld.join(and_), raise(3200, r.foreignTable));
    // Cascading must run after the update: setting the children's key fires their cu trigger,
    // which looks for a parent with the new key and would refuse if the parent still had the old
    // one. In the refusing form the brackets round the changes are needed, as AND binds closer
    // than OR: without them a changed first field of a two-field key would be refused even with no
    // child row.
    if (r.cascadeUpdate)
        out << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN UPDATE %5 SET %6 WHERE %7; END")
                   .arg(name("pu"), parentCols.join(QStringLiteral(", ")), p, keyChanged.join(QStringLiteral(" OR ")),
                        c, setNew.join(QStringLiteral(", ")), childMatchesOld.join(and_));
    else
        out << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN (%4) AND EXISTS (SELECT 1 FROM %5 WHERE %6) BEGIN %7 END")
                   .arg(name("pu"), parentCols.join(QStringLiteral(", ")), p, keyChanged.join(QStringLiteral(" OR ")),
                        c, childMatchesOld.join(and_), raise(3200, r.foreignTable));
    return out;
}

namespace {

struct FieldRule {
    QString field, condition, refusal;
};

// Each rule of the table with the condition a new value must meet; a rule that
// is no expression raises when `strict`, else is passed over.
std::vector<FieldRule> FieldRules(const TableInfo& info, bool strict)
{
    std::vector<FieldRule> out;
    for (const ColumnDef& c : info.def.columns) {
        const QString rule = c.validationRule.trimmed();
        if (rule.isEmpty()) continue;
        QString condition;
        // The condition is put on new.field, the value about to be written, so it has meaning
        // inside a trigger alone.
        try {
            condition = TranslateFieldRule(rule, c.name, c.type, QStringLiteral("new.") + Quote(c.name));
        } catch (const vb::Error&) {
            if (strict) throw;
            continue;
        }
        const QString refusal = c.validationText.isEmpty()
            ? QStringLiteral("One or more values are prohibited by the validation rule '%1' set for '%2.%3'. "
                             "Enter a value that the expression for this field can accept.")
                  .arg(rule, info.def.name, c.name)
            : c.validationText;
        out.push_back({c.name, condition, refusal});
    }
    return out;
}

} // namespace

// Rules that cannot be translated get no trigger, so they do not hold for new values;
// CheckValidationRules is what reports them.
QStringList ValidationTriggerSql(const TableInfo& info)
{
    QStringList out;
    for (const FieldRule& r : FieldRules(info, false)) {
        const auto name = [&](const char* what) {
            return Quote(QStringLiteral("jv:%1:%2:%3").arg(info.def.name, r.field, QLatin1String(what)));
        };
        // Refuses only when the condition comes out false. For Null a rule such as >0 gives NULL,
        // NULL = 0 is not true either, and the value passes. The message carries the whole
        // refusal, which MapSqliteError shows as it is for 3317.
        const QString body = QStringLiteral("WHEN (%1) = 0 BEGIN SELECT RAISE(ABORT, %2); END")
                                 .arg(r.condition, QuoteText(QStringLiteral("jet:3317:") + r.refusal));
        out << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 %3").arg(name("i"), Quote(info.def.name), body);
        out << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 %4")
                   .arg(name("u"), Quote(r.field), Quote(info.def.name), body);
    }
    return out;
}

// Translates the rules for the exception alone: the first one that is no expression is thrown, and
// the result is dropped.
void CheckValidationRules(const TableInfo& info)
{
    FieldRules(info, true);
}

void MakeValidationTriggers(sqlite3* db, const TableInfo& info)
{
    for (const QString& sql : ValidationTriggerSql(info)) ExecSql(db, sql);
}

// Unlike SyncCounterTriggers this compares the whole set, so the list must hold all the tables of
// the file: the validation triggers of a table left out count as unwanted and are dropped. Linked
// tables are passed over.
void SyncValidationTriggers(sqlite3* db, const std::vector<const TableInfo*>& tables)
{
    QSet<QString> wanted;
    for (const TableInfo* info : tables)
        if (!info->isLink())
            for (const QString& sql : ValidationTriggerSql(*info)) wanted.insert(sql);
    QSet<QString> present;
    QStringList names;
    {
        Statement st(db, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger' AND substr(name, 1, 3) = 'jv:'"));
        while (st.Step()) {
            names << st.ColumnText(0);
            present.insert(st.ColumnText(1));
        }
    }
    // One differing, missing or extra trigger makes all of them be dropped and made again; when
    // the sets agree nothing is written.
    if (present == wanted) return;
    for (const QString& n : names) ExecSql(db, QStringLiteral("DROP TRIGGER ") + Quote(n));
    for (const QString& sql : wanted) ExecSql(db, sql);
}

} // namespace jet

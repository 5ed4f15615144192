#pragma once
// Storage rules of the data-set engine: how Jet values are kept in SQLite and
// read back, the SQL that creates a table from its definition, and the
// translation of SQLite failures into Jet's error numbers.
#include "platform/jet/JetErrors.h"
#include "platform/jet/JetTypes.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

struct TableInfo;
struct RelationDef;

// Where a statement's parameters :jn1, :jn2 ... and :jt1, :jt2 ... stand
// (the index of each in turn; 0 for one it does not hold).
struct StatementParameters {
    std::vector<int> numbers, texts;
};

// A prepared statement.  Preparing is costly on a data set of many tables
// with triggers, so a finished statement goes back to a small pool of its
// connection, keyed by its text, and the next statement of the same text
// takes it from there.  A statement that changes the schema is never pooled
// and empties its connection's pool.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    // One of its own (never pooled), made without the CHECK constraints of
    // the tables it writes: for a caller that tests the rows against them
    // first and runs a statement with them where its test does not pass.
    struct WithoutChecks {};
    Statement(sqlite3* db, const QString& sql, WithoutChecks);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const vb::Variant& v);    // 1-based; values as stored (no column type)
    void BindText(int index, const QString& s);
    void BindNull(int index);
    void BindInt64(int index, std::int64_t v);
    bool Step();                                   // true while a row is ready
    void Reset();
    int ColumnCount() const;
    QString ColumnName(int i) const;
    QString ColumnText(int i) const;
    std::int64_t ColumnInt(int i) const;
    vb::Variant ColumnValue(int i, JetType type) const;
    bool ColumnIsNull(int i) const;
    // (Whatever the caller does through the handle, the next Reset undoes.)
    sqlite3_stmt* handle() const { m_touched = true; return m_stmt; }
    // Whether the text held more than the one statement prepared.
    bool HasTail() const { return m_hasTail; }
    // Binds the numbers of a remembered shape to its parameters :jn1, :jn2 ...
    // and its texts to :jt1, :jt2 ...
    void BindNumbers(const std::vector<std::int64_t>& numbers, const std::vector<QString>& texts = {});

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    std::size_t m_hash = 0;   // of the text, for the pool
    bool m_pooled = false;
    bool m_hasTail = false;
    // Whether it was stepped or bound since it was prepared, taken from the
    // pool or reset: a statement that was not has nothing to reset.
    mutable bool m_touched = false;
    // The texts bound since the last Reset, by parameter, held here so that
    // the library reads them in place instead of taking a copy of each.
    std::vector<QByteArray> m_texts;
    // Where its parameters of remembered shapes stand, found when first bound.
    std::shared_ptr<const StatementParameters> m_parameters;
};

// Finalizes the pooled statements of a connection; called before it closes.
void ReleasePooledStatements(sqlite3* db);

// Runs SQL with no result; raises the mapped Jet error.
void ExecSql(sqlite3* db, const QString& sql);
// The same for a statement run often: prepared once through the pool.
void RunPooled(sqlite3* db, const QString& sql, const std::vector<std::int64_t>& numbers = {},
               const std::vector<QString>& texts = {});

// Raises the Jet error for a failed SQLite call (code and message of db).
[[noreturn]] void RaiseSqlite(sqlite3* db, int code, const QString& sql = {});
// The Jet error for an SQLite message.
vb::Error MapSqliteError(int code, const QString& message, const QString& sql = {});
// Whether the system's error number tells a write that found no room (the
// disk full, a quota or the largest file size reached).
bool NoRoomToWrite(int systemError);

// A number SQLite gave (integer n or real d) as a value of a column of the
// given type; a number in a text column keeps its number.
vb::Variant ColumnNumberValue(bool isInt, std::int64_t n, double d, JetType type);
// A text SQLite holds in a column of the type: as it is in a text column; in a
// number or date column (left there by a statement) read as Jet would, else
// the text.
vb::Variant ColumnTextValue(const QString& text, JetType type);

// The declared SQLite type of a column: the affinity SQLite needs, and a
// name from which a direct column's Jet type can be read back.
QString SqlDeclType(const ColumnDef& c);
JetType JetTypeFromDecl(const QString& decl, int* size = nullptr);

// A value written into a column of the given type, converted as Jet converts
// it; raises 3421 when it cannot be, 3163 when a text is longer than size.
vb::Variant ToStored(const vb::Variant& v, JetType type, int size, const QString& fieldName);

// A Jet default-value expression as an SQLite DEFAULT clause body, or empty.
QString SqlDefault(const ColumnDef& c);

// Names of SQLite objects that belong to a table.
QString SqlIndexName(const QString& table, const QString& index);
QString Quote(const QString& name);                 // "name" with inner quotes doubled
QString QuoteText(const QString& text);             // 'text' with inner apostrophes doubled

// The rules of a table's rows, each a CHECK constraint of its CREATE TABLE
// (in the order written there): a required field's value is not Null, a text
// field that takes no zero-length text holds none, a text field's text is
// within its size (characters), a field of a primary key that is not the
// rowid is not Null.  A rule on a Null value of a field that need not be
// given holds (as a CHECK holds when its test is Null).
struct ColumnRule {
    enum Kind { Required, NotEmpty, WithinSize, KeyPart } kind;
    int column;      // in the definition's columns; -1 for a key's field the table has not
    int size;        // WithinSize
    QString field;   // as the constraint names it
};
std::vector<ColumnRule> TableRules(const TableInfo& info);
// CREATE TABLE for a definition (columns in physical order).
QString CreateTableSql(const QString& sqlName, const TableInfo& info);
// The statement releases before wrote for the table while a counter kept a
// default given it (the defaults by field name in small letters), as older
// data sets hold it until they are next opened for writing.
QString CreateTableSqlWithCounterDefaults(const QString& sqlName, const TableInfo& info,
                                          const QHash<QString, QString>& defaults);
// The defaults the catalogue's rows still hold for counters (releases before
// kept them): by table, then field, both in small letters.
QHash<QString, QHash<QString, QString>> CounterDefaultsKept(sqlite3* db);
// CREATE INDEX for a non-primary index (or a primary index that is not the rowid).
QString CreateIndexSql(const QString& table, const IndexDef& ix);
// Whether the table's primary key is its autonumber column kept as the rowid.
bool PrimaryIsRowid(const TableInfo& info);
// The autonumber column kept as the rowid (numbered by SQLite's AUTOINCREMENT,
// which keeps the highest number given in sqlite_sequence), or empty.
QString RowidCounter(const TableInfo& info);
// The autonumber columns that a trigger fills (all but the rowid key).
QStringList TriggerCounters(const TableInfo& info);
// The triggers that give a table its autonumber (when not the rowid), and those of a relation.
//
// A counter filled by a trigger never hands out again a number it gave a row
// deleted since: the trigger gives the largest number there or the counter's
// seed, whichever is larger, plus one (NextCounterSql), and a second trigger
// keeps the number of a row deleted that was the largest as the seed, in the
// hidden table __jet_counters (one row for each counter that has one; a
// program that does not know the table ignores it).  Data sets written before
// the counters kept their seeds hold the triggers without them
// (AutoNumberTriggerSqlWithoutSeeds); opening one for writing gives it the
// present ones (SyncCounterTriggers).
QStringList AutoNumberTriggerSql(const TableInfo& info);
QStringList CounterSeedTriggerSql(const TableInfo& info);
QStringList AutoNumberTriggerSqlWithoutSeeds(const TableInfo& info);
// A counter gives no number past a Long's largest: a row it would number past
// it, or one given a number past it, is refused (3349, naming the table) and
// nothing of it is written.  The trigger counters' triggers do it themselves;
// the key's that SQLite numbers has a trigger of its own for it.  Data sets
// written before hold the trigger counters' triggers without it
// (AutoNumberTriggerSqlBeforeTheLastNumber) and no trigger for the key; an
// opening for writing gives them the present ones.
QStringList KeyCounterTriggerSql(const TableInfo& info);
QStringList AutoNumberTriggerSqlBeforeTheLastNumber(const TableInfo& info);
// A counter keeps the number it gave: each counter, the key's too, has a
// trigger of its own that refuses a change of its number (3164).  Data sets
// written before have none; an opening for writing gives them theirs.
QStringList FixedCounterTriggerSql(const TableInfo& info);
// The number the next row of the table takes for a counter, as an expression.
QString NextCounterSql(const QString& table, const QString& column);
// CREATE TABLE IF NOT EXISTS of the seeds' table.
QString CounterSeedsTableSql();
// Makes both triggers of each counter of a new table (and the seeds' table).
void MakeCounterTriggers(sqlite3* db, const TableInfo& info);
// Makes the triggers of the tables' counters that are missing or of another
// text, and the seeds' table with them; what is already right is left alone.
void SyncCounterTriggers(sqlite3* db, const std::vector<const TableInfo*>& tables);
// The seeds of a table dropped go with it.
bool HasCounterSeeds(sqlite3* db);
void ForgetCounterSeeds(sqlite3* db, const QString& table);
// A table rebuilt takes its counters' seeds along (a counter never gives a
// number again that it gave before): the highest number each counter of the
// table has kept beyond its rows, SQLite's for the rowid key and the seeds'
// table's for the others (only those above 0) ...
struct CounterSeed {
    QString column;
    std::int64_t seed = 0;
};
std::vector<CounterSeed> KeptCounterSeeds(sqlite3* db, const TableInfo& info);
// ... given to the counters of the table as it is now, by field: to SQLite's
// for its rowid key, to the seeds' table for one its trigger fills (where the
// rows do not pass it already).
void PutCounterSeeds(sqlite3* db, const TableInfo& info, const std::vector<CounterSeed>& seeds);
// Removes the seeds that belong to no counter the trigger of a table fills
// (a file's from outside, or one a release before left after a field was
// renamed or dropped).
void ForgetSeedsOfNoCounter(sqlite3* db, const std::vector<const TableInfo*>& tables);
// The trigger takes the column's largest value and adds one: each such column
// that no index of the table leads with gets an index of the engine's own
// (never in the catalogue), so that this is one look-up and not a reading of
// the whole table.  One entry per trigger-filled counter: wanted is false when
// an index of the table leads with the column (the engine's own is then dropped).
struct CounterIndex {
    QString name;        // in the file's schema, "ja:<table>:<column>" as the trigger
    QString createSql;   // CREATE INDEX IF NOT EXISTS
    bool wanted = true;
};
std::vector<CounterIndex> CounterIndexes(const TableInfo& info);
// Makes the counter indexes the tables want and drops those they no longer
// want; what is already right is left alone (one reading of the schema).
void SyncCounterIndexes(sqlite3* db, const std::vector<const TableInfo*>& tables);
QStringList RelationTriggerSql(const RelationDef& r);
// A field's validation rule is kept by two triggers of the engine's own,
// "jv:<table>:<field>:i" and ":u", that refuse a row added, or a value of the
// field changed, that the rule does not let through (error 3317, with the
// field's validation text when it has one).  A value the rule gives no answer
// for (Null) passes, as in Jet, and rows stored before the rule are left as
// they are.  A rule that is no expression (kept by a file of another program)
// makes no trigger; CheckValidationRules raises for it, for the routines that
// set a rule.  A data set made before the rules were kept gets their triggers
// when it is opened for writing (SyncValidationTriggers).
QStringList ValidationTriggerSql(const TableInfo& info);
void CheckValidationRules(const TableInfo& info);
void MakeValidationTriggers(sqlite3* db, const TableInfo& info);
void SyncValidationTriggers(sqlite3* db, const std::vector<const TableInfo*>& tables);

} // namespace jet

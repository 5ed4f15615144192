#pragma once
// A data set: one SQLCipher file opened with the data-set password, with
// Jet's SQL, catalogue and error numbers.  Database and Workspace keep the
// member names of the data-access objects they stand in for.
#include "platform/jet/DaoConstants.h"
#include "platform/jet/JetTypes.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace jet {

class Catalog;
struct TableInfo;
class Database;
struct DdlStatement;
class Recordset;
class QueryDef;
class DaoTableDef;
class Field;
class Index;
class Relation;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;
using QueryDefPtr = std::shared_ptr<QueryDef>;
using TableDefPtr = std::shared_ptr<DaoTableDef>;
using FieldPtr = std::shared_ptr<Field>;
using IndexPtr = std::shared_ptr<Index>;
using RelationPtr = std::shared_ptr<Relation>;

// Who holds a named lock of the data set.
struct LockHolder {
    QString name;
    QString computerId;
    QString user;
    vb::Date time;
    QString what;
};

// The collections of a database (views over its catalogue).
class TableDefs {
public:
    explicit TableDefs(Database* db) : m_db(db) {}
    long Count() const;
    TableDefPtr Item(long index) const;            // 0-based
    TableDefPtr operator()(const QString& name) const;  // 3265 when missing
    TableDefPtr operator[](long index) const { return Item(index); }
    void Append(const TableDefPtr& td);
    void Delete(const QString& name);
    void Refresh();
private:
    Database* m_db;
    // One definition object per table, kept for the life of the database, so
    // a field taken from TableDefs(name) stays valid after the returned
    // pointer is gone (they hold no reference to the database: no cycle).
    mutable std::vector<TableDefPtr> m_handedOut;
};

class QueryDefs {
public:
    explicit QueryDefs(Database* db) : m_db(db) {}
    long Count() const;
    QueryDefPtr Item(long index) const;
    QueryDefPtr operator()(const QString& name) const;
    QueryDefPtr operator[](long index) const { return Item(index); }
    void Delete(const QString& name);
    void Refresh() {}
private:
    Database* m_db;
};

class Relations {
public:
    explicit Relations(Database* db) : m_db(db) {}
    long Count() const;
    RelationPtr Item(long index) const;
    RelationPtr operator()(const QString& name) const;
    void Append(const RelationPtr& r);
    void Delete(const QString& name);
    void Refresh() {}
private:
    Database* m_db;
};

// The columns and types of a SELECT's result, and its rows (for readers
// such as the ADO face).
struct ResultSet {
    std::vector<ResultColumn> columns;
    std::vector<std::vector<vb::Variant>> rows;
};

class Database : public vb::Object, public std::enable_shared_from_this<Database> {
public:
    ~Database() override;

    // A new data set; 3204 "Database already exists." when the file is there.
    // The password becomes the file's key (empty: no encryption).
    static DatabasePtr Create(const QString& path, const QString& password);
    // Opens a data set; 3024 when the file is missing, 3031 for a wrong or missing password.
    static DatabasePtr Open(const QString& path, const QString& password, bool readOnly = false);
    // Copies a data set into a new, compacted file (destination must not exist).
    // With an empty destination the compacted copy replaces the source.
    static void CompactDatabase(const QString& source, const QString& destination, const QString& password);

    QString Name() const { return m_path; }
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Statements in Jet SQL; options 128 (dbFailOnError): the whole statement
    // undone and the error raised; without it rows that break a rule are skipped.
    void Execute(const QString& jetSql, int options = 0);
    long RecordsAffected() const { return m_recordsAffected; }

    // A table name, saved query name or SELECT text.
    RecordsetPtr OpenRecordset(const QString& source, int type = dbOpenDynaset, int options = 0);
    // A snapshot of a table's rows in the order of a Jet ORDER BY clause over
    // its fields (the clause without the words ORDER BY): the rows and order
    // of OpenRecordset("SELECT * FROM [table] ORDER BY " + orderBy,
    // dbOpenSnapshot), rows of equal keys as stored.  Only the rows' numbers
    // go through the sort with the keys, not the rows whole; the rows are then
    // read once as stored (a table with an index, a linked table, a query are
    // read the ordinary way).  A Requery sorts them as that statement would.
    RecordsetPtr OpenTableSnapshotInOrder(const QString& table, const QString& orderBy);
    // A snapshot named name (its Name) of the rows given, in their order,
    // with a field of each column given: each value as a table's field of
    // that type and size holds it (converted as the field converts it,
    // raising 3421 for a value it cannot hold and 3163 for a text longer than
    // it; Empty is Null), its fields read as a table's are.  No table is
    // written or read: a Requery keeps the rows.  A row shorter than the
    // columns is Null in the rest.  Given an order, the rows come in the
    // order that ORDER BY over those columns gives a table holding them
    // (Null first, then numbers, then texts in the engine's order of texts;
    // DESC the other way round), rows of equal keys as given.
    RecordsetPtr OpenSnapshotOfRows(const QString& name, const std::vector<ColumnDef>& columns,
                                    const std::vector<std::vector<vb::Variant>>& rows,
                                    const std::vector<RowOrder>& order = {});
    // Runs a SELECT and hands back its typed rows.
    ResultSet Query(const QString& jetSql);
    // The recordsets opened on this data set and not yet closed or released,
    // in the order they were opened (the data-access objects' Recordsets).
    std::vector<RecordsetPtr> Recordsets() const;

    QueryDefPtr CreateQueryDef(const QString& name = {}, const QString& sql = {});
    TableDefPtr CreateTableDef(const QString& name = {});
    RelationPtr CreateRelation(const QString& name = {}, const QString& table = {},
                               const QString& foreignTable = {}, long attributes = 0);

    jet::TableDefs& TableDefs() { return m_tableDefs; }
    TableDefPtr TableDefs(const QString& name) { return m_tableDefs(name); }
    jet::QueryDefs& QueryDefs() { return m_queryDefs; }
    QueryDefPtr QueryDefs(const QString& name) { return m_queryDefs(name); }
    jet::Relations& Relations() { return m_relations; }

    // Transactions, nested as savepoints.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionLevel() const { return m_transLevel; }
    // For a transaction that adds many rows to a few tables: the named
    // indexes are left as they are while it runs and built again, each in one
    // sorted pass, when the outermost transaction commits (before its
    // commit, so that a failed build undoes it all).  Meanwhile nothing this
    // connection runs reads them (searches go by the other indexes or the
    // rows), so name only indexes the transaction's statements do not read.
    // Unique indexes and names the data set has no index of are left out;
    // a rollback of the outermost transaction ends it with the indexes as
    // they were.  Nothing is left out while a statement of the connection is
    // part-way through its rows (it may be reading one).  With fewerRowsThan, only indexes of tables that hold fewer
    // rows than that (a build reads all of the table's rows: worth it only
    // where most of them are the transaction's).  Only inside a transaction
    // (error 3034 otherwise).
    void DeferIndexUpkeep(const QStringList& indexes, std::int64_t fewerRowsThan = -1);
    // The indexes left out by DeferIndexUpkeep, as the data set names them.
    const QStringList& DeferredIndexes() const { return m_deferredIndexes; }
    // Whether each committed transaction is forced to the disk before the
    // commit returns (on by default).  Off only for a batch of writes that a
    // copy taken beforehand protects as a whole: a power cut may then lose the
    // last commits, never spoil the file.  Turning it on again forces what is
    // written so far to the disk with the next commit.
    void SetSyncEachCommit(bool on);

    // Brings the figures the engine plans its searches by (how far each index
    // narrows a search) up to date with the data, so that a search by animal
    // uses the animal's index and not a broader one.  Worth it after many rows
    // were written; closing a connection that wrote many rows does it too.
    void Analyze();
    // The same for one table alone (its indexes), say a working table just
    // filled that a search is about to read; the other tables' figures stay
    // as they are.  A table that is not there raises 3078.
    void Analyze(const QString& table);

    // How far the rows of a table (any case of its name) stand written
    // through this connection inside its transaction: rows counts each row
    // it added, changed or removed there since the table was first asked
    // about (-1 when not known: outside a
    // transaction, or a read-only connection); the rest moves with any change
    // that count may miss (rows the core does not report one by one, such as
    // a whole table emptied at once, a transaction or savepoint undone,
    // another connection's commit, a change of the catalogue, another
    // transaction).  Two counts of a table that are Same tell that none of
    // its rows changed in between: a reader that read the table inside the
    // transaction (which holds it against other connections from its first
    // read on) may keep what it read.
    struct TableWriteCount {
        std::int64_t rows = -1;
        std::uint64_t transaction = 0;
        std::int64_t unnumbered = 0;
        std::int64_t undone = 0;
        std::uint32_t dataVersion = 0;
        std::uint64_t generation = 0;
        // Whether nothing the row count misses happened between the two.
        bool SameApartFromRows(const TableWriteCount& o) const
        {
            return rows >= 0 && o.rows >= 0 && transaction == o.transaction && unnumbered == o.unnumbered
                   && undone == o.undone
                   && dataVersion == o.dataVersion && generation == o.generation;
        }
        bool Same(const TableWriteCount& o) const { return SameApartFromRows(o) && rows == o.rows; }
    };
    TableWriteCount TableWrites(const QString& table) const;

    // The number a new row of the table takes for a counter that is not its
    // key: the largest number there, or the largest given to a row deleted
    // since, whichever is larger, plus one.  For a caller that numbers rows
    // itself as new rows are numbered.
    std::int64_t NextCounterValue(const QString& table, const QString& column);

    // Named locks kept in the data set, shared by every program that opens it.
    // TryLock takes the lock or answers false when another computer or user holds it.
    bool TryLock(const QString& name, const QString& computerId, const QString& user, const QString& what = {});
    // Lock raises 3260 "Couldn't update; currently locked by user '...' on machine '...'."
    void Lock(const QString& name, const QString& computerId, const QString& user, const QString& what = {});
    void Unlock(const QString& name, const QString& computerId);
    std::optional<LockHolder> LockedBy(const QString& name);

    // Schema routines (used by the collections, the field objects and DDL).
    void CreateTable(const TableDef& def, const std::vector<int>& ordinals = {});
    void DropTable(const QString& name);
    void RenameTable(const QString& oldName, const QString& newName);
    void AddColumn(const QString& table, const ColumnDef& column, std::optional<int> ordinal = std::nullopt);
    void DropColumn(const QString& table, const QString& column);
    // Changes a column (name, type, size, default, Required, AllowZeroLength, rules).
    void AlterColumn(const QString& table, const QString& column, const ColumnDef& changed);
    void SetOrdinalPosition(const QString& table, const QString& column, int ordinal);
    void CreateIndex(const QString& table, const IndexDef& index);
    void DropIndex(const QString& table, const QString& name);
    void CreateRelation(const RelationDef& relation);
    void DropRelation(const QString& name);
    // Linked tables: a local name for a table of another data set, reached by
    // attaching that file.  Deleting a link never touches the source table.
    // 3024 when the file is missing, 3031 for a wrong password.
    void CreateLink(const QString& name, const QString& connect, const QString& sourceTable);
    void DropLink(const QString& name);
    void RefreshLink(const QString& name, const QString& connect);

    // Questions about the schema for callers outside the engine.  Table and
    // field names are matched without regard to case; linked tables count as
    // tables.  A missing table answers false, nullopt or an empty list.
    bool TableExists(const QString& name) const;
    bool FieldExists(const QString& table, const QString& field) const;
    // One field's definition (type, size, default, flags) as stored.
    std::optional<ColumnDef> FieldSchema(const QString& table, const QString& field) const;
    // The table's fields in physical order, each with its OrdinalPosition.
    std::vector<std::pair<ColumnDef, int>> FieldsOf(const QString& table) const;
    std::vector<IndexDef> IndexesOf(const QString& table) const;
    // Every table (and link) of the data set, ordered by name, case ignored.
    QStringList TableNames() const;
    std::vector<RelationDef> RelationList() const;

    // For the engine's own objects; callers outside the engine ask the schema questions above.
    // The catalogue, for the engine's own objects (its type is internal).
    const Catalog& catalog() const { return *m_catalog; }
    sqlite3* handle() const { return m_db; }
    // Raises 3420 "Object invalid or no longer set." when the database has been closed.
    sqlite3* checkedHandle() const;

private:
    friend class Recordset;
    friend class QueryDef;
    friend class QueryDefs;
    friend class TableDefs;
    Database();
    void openFile(const QString& path, const QString& password, bool create, bool readOnly);
    void rebuildTable(const QString& oldName, TableInfo newInfo, const std::vector<QString>& sourceExprs);
    void recreateTriggers();
    void recreateIndexes(const TableInfo& info);
    void applyDdl(const DdlStatement& ddl);
    void runInSavepoint(const std::function<void()>& work);
    void createView(const QString& name, const QString& jetSql);
    void attachLinkFile(const QString& connect);
    void attachLinks(const QString& mustSucceed = {});
    void createLinkView(const TableInfo& info);
    // Where the connection's writes stand: each row change it makes is
    // numbered in turn (seq); the rest tells of changes not numbered (rows
    // the core does not report one by one, transactions undone, another
    // connection's commits, a change of the catalogue).  A recordset takes
    // one as it reads its rows, to know later whether a row it holds may
    // have changed since.  seq < 0: not known (a read-only connection).
    struct WriteMark {
        std::int64_t seq = -1;
        std::int64_t unnumbered = 0;
        std::int64_t undone = 0;
        std::uint32_t dataVersion = 0;
        std::uint64_t generation = 0;
        bool sameApartFromRows(const WriteMark& o) const
        {
            return seq >= 0 && o.seq >= 0 && unnumbered == o.unnumbered && undone == o.undone &&
                   dataVersion == o.dataVersion && generation == o.generation;
        }
    };
    WriteMark writeMark() const;
    // Whether the row of the table may have been changed or removed after
    // the change numbered since.
    bool rowChangedSince(const QString& table, std::int64_t rowid, std::int64_t since) const;
    void noteUndone();

    void noteRecordset(const RecordsetPtr& rs);
    std::vector<std::weak_ptr<Recordset>> m_recordsets;   // see Recordsets
    std::size_t m_recordsetsPruneAt = 64;

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_password;
    bool m_readOnly = false;
    std::unique_ptr<Catalog> m_catalog;
    long m_recordsAffected = 0;
    int m_transLevel = 0;
    std::uint64_t m_transactions = 0;   // outermost transactions begun
    QStringList m_deferredIndexes;   // see DeferIndexUpkeep
    void rebuildDeferredIndexes();
    void endIndexDeferral() noexcept;
    int m_savepointSeq = 0;
    int m_syncEachCommit = -1;   // the saved synchronous setting while it is off
    jet::TableDefs m_tableDefs{this};
    jet::QueryDefs m_queryDefs{this};
    jet::Relations m_relations{this};
};

// The workspace: opens data sets and brackets their writes in transactions.
class Workspace : public vb::Object {
public:
    DatabasePtr OpenDatabase(const QString& path, const QString& password, bool readOnly = false);
    DatabasePtr CreateDatabase(const QString& path, const QString& password);
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    void Close();
private:
    std::vector<std::weak_ptr<Database>> m_databases;
};

} // namespace jet

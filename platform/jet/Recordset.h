#pragma once
// Recordsets over a data set: snapshots (materialised, read-only) and dynasets
// (updatable, also over a join of two tables: each field writes back to its own
// base table).  Member names are those of the data-access objects.
#include "platform/jet/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jet {

class Statement;

// A field: of a recordset (Value) or of a table definition (its properties).
class Field : public vb::Object {
public:
    // A field definition not yet appended (CreateField).
    Field(const QString& name, JetType type, int size);

    QString Name() const;
    JetType Type() const;
    int Size() const;
    long Attributes() const;             // dbFixedField / dbVariableField / dbAutoIncrField
    bool Required() const;
    bool AllowZeroLength() const;
    QString DefaultValue() const;
    int OrdinalPosition() const;
    QString ValidationRule() const;
    QString ValidationText() const;
    QString SourceTable() const;
    QString SourceField() const;
    // Of a relation's field: the matching field of the foreign table.
    QString ForeignName() const { return m_foreignName; }
    void SetForeignName(const QString& name) { m_foreignName = name; }

    // Setters: on an appended table field they change the table at once.
    void SetName(const QString& name);
    void SetType(JetType type);          // before Append only (3219 after)
    void SetSize(int size);              // before Append only
    void SetAttributes(long attributes);
    void SetRequired(bool required);
    void SetAllowZeroLength(bool allow);
    void SetDefaultValue(const QString& value);
    void SetOrdinalPosition(int position);
    void SetValidationRule(const QString& rule);
    void SetValidationText(const QString& text);

    // The value in the recordset's current row (3021 with none).
    vb::Variant Value() const;
    // The value in the current row as the Double that Value() gives, read
    // without making the Variant: false (out untouched) for Null, for a value
    // that is no number of a numeric or date field, and whenever Value()
    // itself must be asked (no current row, a row being edited, a field of
    // no recordset), so that the caller falls back on Value().
    bool NumberValue(double& out) const;
    void SetValue(const vb::Variant& v);
    Field& operator=(const vb::Variant& v) { SetValue(v); return *this; }

    const ColumnDef& definition() const { return m_def; }
    const ColumnDef& rules() const;

private:
    friend class Recordset;
    friend class DaoTableDef;
    friend class Fields;
    Field() = default;
    void alter(const std::function<void(ColumnDef&)>& change);

    // Recordset field
    Recordset* m_rs = nullptr;
    int m_index = -1;
    // Definition field
    ColumnDef m_def;
    int m_ordinal = 0;
    QString m_foreignName;
    DaoTableDef* m_table = nullptr;   // set when the field belongs to an appended table
};

// Fields of a recordset, table definition or index.
class Fields {
public:
    long Count() const { return static_cast<long>(m_items.size()); }
    Field& Item(long index) const;                 // 0-based; 3265 out of range
    Field& operator()(const QString& name) const;  // 3265 when missing
    Field& operator()(long index) const { return Item(index); }
    Field& operator[](long index) const { return Item(index); }
    bool Contains(const QString& name) const;
    void Append(const FieldPtr& field);
    void Delete(const QString& name);
    void Refresh();
private:
    friend class Recordset;
    friend class DaoTableDef;
    friend class Index;
    friend class Relation;
    int find(const QString& name) const;
    int findIndexed(const QString& name) const;
    // A recordset's field names do not change while it is open: they are
    // looked up through a case-insensitive hash built once (and shared by
    // the opens of one statement, whose names are the same).
    void buildIndex();
    struct Index {
        std::vector<int> places;     // open addressing: field index + 1, 0 empty
        std::vector<QString> names;  // the names the places were made from
        std::uint64_t number = 0;    // of the index, never given to another
    };
    std::vector<FieldPtr> m_items;
    std::shared_ptr<const Index> m_index;   // null: names found by a reading of every one

    DaoTableDef* m_table = nullptr;  // field collection of an appended table
    bool m_ofIndex = false;
};

class Recordset : public vb::Object, public std::enable_shared_from_this<Recordset> {
public:
    ~Recordset() override;

    int Type() const { return m_type; }
    QString Name() const { return m_source; }
    bool Updatable() const { return m_updatable; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    bool EOF_() const;   // EOF in the data-access objects (a C macro name here)
    bool BOF_() const;
    long RecordCount() const;
    long AbsolutePosition() const;          // -1 with no current row
    void SetAbsolutePosition(long position);

    jet::Fields& Fields() { return m_fields; }
    Field& Fields(const QString& name) { return m_fields(name); }
    Field& Fields(long index) { return m_fields.Item(index); }
    vb::Variant operator()(const QString& name) const { return m_fields(name).Value(); }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const { return m_editMode; }   // 0 none, 1 Edit, 2 AddNew

    vb::Variant Bookmark() const;
    void SetBookmark(const vb::Variant& bookmark);
    vb::Variant LastModified() const;

    void FindFirst(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    bool NoMatch() const { return m_noMatch; }

    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    QString Sort() const { return m_sort; }
    void SetSort(const QString& sort) { m_sort = sort; }
    // A new recordset of this one's rows with Filter and Sort applied.
    RecordsetPtr OpenRecordset(int type = 0, int options = 0);
    void Requery();
    RecordsetPtr Clone();
    void Close();

    // Result columns as the engine typed them.
    const std::vector<ResultColumn>& columns() const { return m_columns; }

private:
    friend class Database;
    friend class QueryDef;
    friend class Field;
    // A row being edited or added, and a row read out whole.  A row being
    // edited keeps the stored record it was read from: the value of a field
    // not yet given one (filled) is that record's cell, read when asked for.
    struct Row {
        std::vector<vb::Variant> values;
        std::vector<std::int64_t> rowids;   // per base table; 0 when none
        const std::uint8_t* source = nullptr;
        std::vector<bool> filled;           // with a source: the values given
        void put(std::size_t i, vb::Variant v)
        {
            values[i] = std::move(v);
            if (source) filled[i] = true;
        }
    };
    struct RowStore;
    // A row is its compact record in the store (values as SQLite gave them,
    // then the base tables' rowids); a deleted row has none.
    using RowRef = const std::uint8_t*;

    Recordset() = default;
    static RecordsetPtr Open(const DatabasePtr& db, const QString& source, int type, int options);
    static RecordsetPtr OpenTableInOrder(const DatabasePtr& db, const QString& table, const QString& orderBy);
    static RecordsetPtr OpenRows(const DatabasePtr& db, const QString& name, const std::vector<ColumnDef>& columns,
                                 const std::vector<std::vector<vb::Variant>>& rows, const std::vector<RowOrder>& order);
    void load();
    void checkOpen() const;
    RowRef currentRow() const;
    // The values of a record (and rowids when the store keeps them).
    Row decodeRow(RowRef rec) const;
    // The rowids a record keeps (0 each when the store keeps none).
    void readRowids(RowRef rec, std::vector<std::int64_t>& rowids) const;
    vb::Variant recordValue(RowRef rec, int index) const;
    RowRef encodeRow(const Row& row);
    void buildFields();
    bool hasCurrent() const;
    void settle(long pos, int direction);
    void find(const QString& criteria, long start, int direction);
    // Reads the table's fields of a row back as stored; false when the row is gone.
    bool refreshRow(Row& row, int table);
    // What an Update writing a set of fields must read back: values the engine
    // already knows (those written, constant defaults, the rowid) are not read.
    struct WritePlan {
        bool full = false;              // read the whole row back each time
        bool primed = false;            // constant defaults taken from a first read-back
        int rowidField = -1;            // field holding the table's rowid (inserts)
        std::vector<int> readBack;      // fields read back after each write
        std::vector<int> constants;     // fields left to a constant default (inserts)
        std::vector<vb::Variant> constantValues;
    };
    WritePlan& writePlan(const std::vector<int>& key, int table, bool insert);
    void readBackFields(Row& row, int table, const std::vector<int>& fields);
    std::vector<std::vector<vb::Variant>> takeValues();
    // Prepared write and re-read statements, kept for the life of the recordset
    // so that rows added or edited one after another reuse them.
    Statement& cachedStatement(const std::vector<int>& key, const QString& sql);
    void dropCachedStatements();
    vb::Variant fieldValue(int index) const;
    bool fieldNumber(int index, double& out) const;
    // Where the current record's field starts (the record checked as
    // fieldValue checks it); null when there is no record to read.
    const std::uint8_t* currentCell(int index) const;
    void setFieldValue(int index, const vb::Variant& v);

    DatabasePtr m_db;
    QString m_source;       // what was opened (table name, query or SELECT text)
    QString m_sqlite;       // the SQLite SELECT that yields the rows
    std::vector<std::int64_t> m_numbers;   // bound to its parameters :jn1 ... (a remembered shape)
    std::vector<QString> m_texts;          // bound to its parameters :jt1 ...
    QStringList m_pre, m_cleanup;
    int m_type = dbOpenDynaset;
    int m_options = 0;
    bool m_updatable = false;
    bool m_closed = false;
    bool m_givenRows = false;   // rows handed over (OpenSnapshotOfRows), not read by a statement
    std::vector<ResultColumn> m_columns;    // visible columns
    QStringList m_baseTables;
    std::vector<int> m_rowidColumns;        // result column of each base table's rowid (-1 none)
    std::shared_ptr<RowStore> m_store;      // shared by clones; only ever appended to
    std::vector<RowRef> m_rows;
    long m_holes = 0;         // rows of m_rows deleted (null); 0: positions are indexes
    mutable RowRef m_decoded = nullptr;     // record whose field offsets are in m_offsets
    mutable std::vector<std::uint32_t> m_offsets;
    long m_pos = -1;          // current row index; -1 BOF, size() EOF
    bool m_bof = true, m_eof = true;
    long m_visited = 0;       // dynaset RecordCount until MoveLast
    int m_editMode = 0;
    Row m_buffer;
    std::vector<bool> m_dirty;
    std::vector<int> m_writeKey;   // Update's key of the write of each table, its room kept
    long m_lastModified = -1;
    bool m_noMatch = false;
    QString m_filter, m_sort;
    jet::Fields m_fields;
    std::map<std::vector<int>, std::unique_ptr<Statement>> m_statements;
    sqlite3* m_statementsDb = nullptr;   // connection the cached statements belong to
    std::map<std::vector<int>, WritePlan> m_plans;   // same keys as the write statements
    std::uint64_t m_plansGeneration = 0;             // catalogue generation they were made from
    // Where the connection's writes stood when the rows were read, and of
    // each base table the rows this recordset wrote since, each with the
    // number of its write (after which it held the row as stored): a row
    // that nothing else changed since holds the stored values, and an edit
    // of it need not read back the fields it did not write.
    Database::WriteMark m_readMark;
    std::vector<std::unordered_map<std::int64_t, std::int64_t>> m_ownWrites;
    bool holdsStoredRow(int table, std::int64_t rowid, const Database::WriteMark& now) const;
};

// Gives back the memory kept for the row stores of recordsets yet to open
// (blocks of closed recordsets are kept for reuse, up to 32 MB).
void ReleaseRowStoreCache();

} // namespace jet

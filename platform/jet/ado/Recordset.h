#pragma once
// An ADO-style recordset on the client side: built in memory with appended
// fields and opened without a connection, or filled read-only from rows the
// engine read (report recordsets).  Rows are shared with clones; each
// recordset has its own order (Sort), filter and current record.
//
// EOF is a macro of the C library, so the end tests are EOF_() and BOF_()
// as on the data-access recordsets.
#include "platform/jet/ado/AdoTypes.h"
#include "platform/jet/ado/RecordsetStore.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace jet::ado {

class Recordset;
class Connection;
class Criteria;

// One field of a recordset: its definition, and its value in the current
// record.  A light handle; it stays valid as long as its recordset.
class Field {
public:
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    Field(const Field&) = default;
    Field& operator=(const Field&) = delete;   // assigning a Field assigns its value: use Value()

    QString Name() const;
    DataTypeEnum Type() const;
    long DefinedSize() const;
    long Attributes() const;
    long ActualSize() const;          // characters of a text value; the defined size otherwise

    // The current record's value (raises adErrNoCurrentRecord at BOF/EOF or
    // on a deleted record).  Writing converts to the field's type and starts
    // an edit of the current record when none is in progress.
    vb::Variant Value() const;
    void setValue(const vb::Variant& value);
    Field& operator=(const vb::Variant& value) { setValue(value); return *this; }

    int index() const { return m_index; }

private:
    Recordset* m_rs;
    int m_index;
};

class Fields {
public:
    explicit Fields(Recordset* rs) : m_rs(rs) {}
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    long Count() const;
    // By 0-based index or by name (case-insensitive); raises adErrItemNotFound.
    Field Item(const vb::Variant& index) const;
    Field Item(const QString& name) const;
    Field Item(const char* name) const { return Item(QString::fromUtf8(name)); }
    Field Item(int index) const;
    Field operator[](const QString& name) const { return Item(name); }
    Field operator[](const char* name) const { return Item(name); }
    Field operator[](int index) const { return Item(index); }

    // Adds a field to a closed recordset that has no source.  A defined size of
    // 0 for a text type means no limit; fixed-length texts (adChar, adWChar)
    // are padded with blanks to their defined size.
    void Append(const QString& name, DataTypeEnum type, long definedSize = 0, long attributes = adFldUnspecified);

private:
    Recordset* m_rs;
};

class Recordset : public vb::Object {
public:
    Recordset();
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Properties set before Open.  Without a connection the cursor is always
    // static and on the client; an unspecified lock type opens for batch updates.
    CursorLocationEnum CursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(CursorLocationEnum location);
    CursorTypeEnum CursorType() const { return m_cursorType; }
    void setCursorType(CursorTypeEnum type);
    LockTypeEnum LockType() const { return m_lockType; }
    void setLockType(LockTypeEnum type);

    // Opens the appended fields as an empty recordset (no source, no connection).
    void Open(CursorTypeEnum cursorType = adOpenUnspecified, LockTypeEnum lockType = adLockUnspecified);
    // Opens the rows of a SELECT (or a table or saved query name) on a
    // connection: a read-only recordset, whatever lock type is asked for.
    void Open(const QString& source, Connection& connection, CursorTypeEnum cursorType = adOpenUnspecified,
              LockTypeEnum lockType = adLockUnspecified);
    void Close();
    ObjectStateEnum State() const { return m_open ? adStateOpen : adStateClosed; }

    ado::Fields& Fields() { return m_fields; }
    const ado::Fields& Fields() const { return m_fields; }
    Field Fields(const vb::Variant& index) const { return m_fields.Item(index); }
    Field Fields(const QString& name) const { return m_fields.Item(name); }
    Field Fields(const char* name) const { return m_fields.Item(name); }
    Field Fields(int index) const { return m_fields.Item(index); }

    // Adding and changing records.  AddNew with a field list (one name or
    // index, or an array of them) and values saves the new record at once.
    void AddNew();
    void AddNew(const vb::Variant& fieldList, const vb::Variant& values);
    void AddNew(const QStringList& fieldList, const vb::VariantArray& values);
    void Update();
    void Update(const vb::Variant& fieldList, const vb::Variant& values);
    void CancelUpdate();
    void Delete();   // the current record
    EditModeEnum EditMode() const;

    // Batch mode (adLockBatchOptimistic): saved changes stay pending until
    // UpdateBatch makes them final or CancelBatch undoes them.
    void UpdateBatch();
    void CancelBatch();

    // Moving.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Moves numRecords from the current record, or from a bookmark.
    void Move(long numRecords, const vb::Variant& start = vb::Variant());
    bool EOF_() const;
    bool BOF_() const;
    long RecordCount() const;
    // 1-based position, adPosBOF / adPosEOF / adPosUnknown when there is none.
    long AbsolutePosition() const;
    void setAbsolutePosition(long position);

    // A stable mark of the current record (a Double), valid in clones too and
    // across Sort and Filter.
    vb::Variant Bookmark() const;
    void setBookmark(const vb::Variant& bookmark);

    // "Field1 ASC, Field2 DESC"; texts ignore case.  An empty text restores the
    // order the records were added in.  Moves to the first record.
    QString Sort() const { return m_sortText; }
    void setSort(const QString& sort);

    // ADO criteria text, or adFilterNone (0) / adFilterPendingRecords (1).
    // Moves to the first record that passes.
    vb::Variant Filter() const { return m_filterValue; }
    void setFilter(const vb::Variant& filter);
    void setFilter(const QString& criteria) { setFilter(vb::Variant(criteria)); }
    void setFilter(const char* criteria) { setFilter(vb::Variant(QString::fromUtf8(criteria))); }
    void setFilter(int group) { setFilter(vb::Variant(group)); }

    // Finds the next record (or previous, adSearchBackward) that meets one
    // clause of criteria, starting skipRows from the current record or from
    // start (a bookmark, adBookmarkFirst or adBookmarkLast).  Without a match
    // the recordset is left at EOF (forward) or BOF (backward).
    void Find(const QString& criteria, long skipRows = 0, SearchDirectionEnum direction = adSearchForward,
              const vb::Variant& start = vb::Variant());

    // A second recordset over the same rows: changes made through either are
    // seen by both.  It starts on its first record with no sort or filter.
    std::shared_ptr<Recordset> Clone(LockTypeEnum lockType = adLockUnspecified) const;

    // Up to numRows records from the current one (all that remain for
    // adGetRowsRest), as ADO gives them: result[field][row].  The current
    // record moves past the rows read.
    std::vector<std::vector<vb::Variant>> GetRows(long numRows = adGetRowsRest);

    // Read-only access by position in the current order and filter, without
    // moving (for grids).  Raises adErrInvalidArgument out of range.
    vb::Variant ValueAt(long row, int field) const;

    // Builds an open, read-only recordset over rows that the engine read:
    // the values are taken as they are.  Used by the report recordsets.
    // With another lock type the recordset takes changes afterwards (rows
    // built in memory at once, each value already of its field's kind).
    static std::shared_ptr<Recordset> FromRows(std::vector<FieldDef> fields,
                                               std::vector<std::vector<vb::Variant>> rows,
                                               LockTypeEnum lockType = adLockReadOnly);

private:
    friend class Field;
    friend class ado::Fields;

    void fillReadOnly(std::vector<FieldDef> fields, std::vector<std::vector<vb::Variant>> rows,
                      LockTypeEnum lockType = adLockReadOnly);
    void requireOpen() const;
    void requireUpdatable() const;
    void sync() const;
    void rebuild(std::optional<std::uint64_t> keepId) const;
    void dropRemovedRowsIfAlone();   // an up-to-date view, after rows were removed
    const Row* currentRow() const;      // nullptr at BOF/EOF or on a deleted record
    void requireCurrent() const;
    void finishEdit();                  // saves an edit in progress (ADO does so before moving)
    void setValues(const vb::Variant& fieldList, const vb::Variant& values);
    int fieldIndexOf(const vb::Variant& index) const;
    long indexOfId(std::uint64_t id) const;   // position in the view, -1 when absent
    long namedStart(const vb::Variant& start) const; // row of adBookmarkFirst/Last or a bookmark
    std::uint64_t bookmarkId(const vb::Variant& bookmark) const;
    bool batchMode() const { return m_lockType == adLockBatchOptimistic; }
    void moveTo(long pos);
    vb::Variant readValue(int field) const;
    void writeValue(int field, const vb::Variant& value);

    ado::Fields m_fields;
    std::shared_ptr<Store> m_store;
    bool m_open = false;
    CursorLocationEnum m_cursorLocation = adUseServer;
    CursorTypeEnum m_cursorType = adOpenForwardOnly;
    LockTypeEnum m_lockType = adLockReadOnly;
    bool m_lockTypeSet = false;

    QString m_sortText;
    std::vector<std::pair<int, bool>> m_sortKeys;   // field, descending
    vb::Variant m_filterValue = vb::Variant(0);
    std::unique_ptr<Criteria> m_criteria;   // the Filter's criteria, when it has some
    bool m_pendingOnly = false;

    // The view over the shared rows, brought up to date lazily.
    mutable std::vector<Row*> m_view;
    mutable long m_pos = 0;          // -1 BOF, m_view.size() EOF
    mutable bool m_onDeleted = false;// the current record was deleted; m_pos is the record after it
    mutable std::size_t m_seenRows = 0;
    mutable std::uint64_t m_seenRemove = 0;
    mutable std::uint64_t m_seenReset = 0;
    mutable std::unordered_map<std::uint64_t, long> m_indexById;
    mutable bool m_indexValid = false;

    EditModeEnum m_editMode = adEditNone;
    std::vector<vb::Variant> m_buffer;
    std::uint64_t m_editId = 0;      // adEditInProgress: the record being changed
};

} // namespace jet::ado

/*
 * Rows live in a Store that clones share, while each Recordset keeps its own view: a list of row
 * pointers picked and ordered by its filter and sort, with a position from -1 (before the first)
 * to the view's size (after the last). Changes made through one clone raise counters in the store,
 * and sync() brings another's view up to date when it is next used. Edits gather in m_buffer and
 * reach the store in Update; the Move methods call finishEdit() first, then sync(). In batch mode
 * a row also keeps its status and original values until UpdateBatch or CancelBatch.
 */
#include "platform/jet/ado/Recordset.h"

#include "platform/jet/detail/ado/AdoCriteria.h"
#include "platform/jet/detail/ado/AdoErrors.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>

namespace jet::ado {

namespace {

const QString kRecordset = QStringLiteral("ADODB.Recordset");
const QString kFields = QStringLiteral("ADODB.Fields");
const QString kField = QStringLiteral("ADODB.Field");

// Of the enumeration's members only adEmpty is refused, along with numbers outside it, which an
// enum parameter can still carry.
bool knownType(int type)
{
    switch (type) {
    case adSmallInt: case adInteger: case adSingle: case adDouble: case adCurrency: case adDate:
    case adBSTR: case adBoolean: case adVariant: case adTinyInt: case adUnsignedTinyInt: case adBigInt:
    case adGUID: case adChar: case adWChar: case adNumeric: case adDBDate: case adDBTimeStamp:
    case adVarChar: case adLongVarChar: case adVarWChar: case adLongVarWChar: case adVarBinary:
    case adLongVarBinary:
        return true;
    default:
        return false;
    }
}

// The size ADO reports for types whose size is fixed.
long fixedSize(DataTypeEnum type)
{
    switch (type) {
    case adTinyInt: case adUnsignedTinyInt: return 1;
    case adSmallInt: case adBoolean: return 2;
    case adInteger: case adSingle: return 4;
    case adBigInt: case adDouble: case adCurrency: case adDate: return 8;
    case adDBDate: return 6;
    case adDBTimeStamp: case adVariant: case adGUID: return 16;
    case adNumeric: return 19;
    default: return 0;
    }
}

// Tells the BookmarkEnum constants from bookmarks, which Bookmark() gives as Doubles: an Integer 1
// is adBookmarkFirst, a Double 1 is the row with id 1.
bool isWholeNumberType(const vb::Variant& v)
{
    switch (v.Type()) {
    case vb::VarType::Integer: case vb::VarType::Long: case vb::VarType::Byte:
        return true;
    default:
        return false;
    }
}

} // namespace

// Field ---------------------------------------------------------------------

QString Field::Name() const { return m_rs->m_store->fields[static_cast<std::size_t>(m_index)].name; }
DataTypeEnum Field::Type() const { return m_rs->m_store->fields[static_cast<std::size_t>(m_index)].type; }
long Field::DefinedSize() const { return m_rs->m_store->fields[static_cast<std::size_t>(m_index)].definedSize; }
long Field::Attributes() const { return m_rs->m_store->fields[static_cast<std::size_t>(m_index)].attributes; }

long Field::ActualSize() const
{
    const vb::Variant v = Value();
    // Text is measured by its own length in UTF-16 units; a value of another type counts as its
    // field's whole defined size, and Null as 0.
    if (v.IsString())
        return static_cast<long>(v.StringRef().size());
    return v.IsNull() ? 0 : DefinedSize();
}

vb::Variant Field::Value() const { return m_rs->readValue(m_index); }
void Field::setValue(const vb::Variant& value) { m_rs->writeValue(m_index, value); }

// Fields --------------------------------------------------------------------

long Fields::Count() const { return static_cast<long>(m_rs->m_store->fields.size()); }

Field Fields::Item(const QString& name) const
{
    const int i = m_rs->m_store->fieldIndex(name);
    if (i < 0)
        RaiseAdo(adErrItemNotFound, kFields);
    return Field(m_rs, i);
}

Field Fields::Item(int index) const
{
    if (index < 0 || index >= Count())
        RaiseAdo(adErrItemNotFound, kFields);
    return Field(m_rs, index);
}

Field Fields::Item(const vb::Variant& index) const
{
    return Field(m_rs, m_rs->fieldIndexOf(index));
}

void Fields::Append(const QString& name, DataTypeEnum type, long definedSize, long attributes)
{
    // Rows hold one value per field, in field order, so a field may not join once rows can exist.
    if (m_rs->m_open)
        RaiseAdo(adErrIllegalOperation, kFields);
    if (name.trimmed().isEmpty() || !knownType(type) || definedSize < 0)
        RaiseAdo(adErrInvalidArgument, kFields);
    Store& store = *m_rs->m_store;
    if (store.fieldIndex(name) >= 0)
        RaiseAdo(adErrObjectInCollection, kFields);
    FieldDef def;
    def.name = name;
    def.type = type;
    // A size of 0 asks for the type's own: adInteger becomes 4, while adVarWChar stays 0.
    def.definedSize = definedSize > 0 ? definedSize : fixedSize(type);
    // adFldUnspecified is -1, which has all bits set, so it has to become 0 before flags are
    // joined to it.
    def.attributes = attributes == adFldUnspecified ? 0 : attributes;
    if (type == adChar || type == adWChar)
        def.attributes |= adFldFixed;
    store.fields.push_back(def);
}

// Recordset -----------------------------------------------------------------

Recordset::Recordset() : m_fields(this), m_store(std::make_shared<Store>()) {}

Recordset::~Recordset() = default;

void Recordset::setCursorLocation(CursorLocationEnum location)
{
    if (m_open)
        RaiseAdo(adErrObjectOpen, kRecordset);
    m_cursorLocation = location;
}

void Recordset::setCursorType(CursorTypeEnum type)
{
    if (m_open)
        RaiseAdo(adErrObjectOpen, kRecordset);
    m_cursorType = type;
}

void Recordset::setLockType(LockTypeEnum type)
{
    if (m_open)
        RaiseAdo(adErrObjectOpen, kRecordset);
    if (type != adLockUnspecified && (type < adLockReadOnly || type > adLockBatchOptimistic))
        RaiseAdo(adErrInvalidArgument, kRecordset);
    m_lockType = type;
    m_lockTypeSet = type != adLockUnspecified;
}

void Recordset::Open(CursorTypeEnum cursorType, LockTypeEnum lockType)
{
    if (m_open)
        RaiseAdo(adErrObjectOpen, kRecordset);
    // Done before m_open is set, since setLockType refuses an open recordset.
    if (lockType != adLockUnspecified)
        setLockType(lockType);
    (void)cursorType;
    // Without a connection the cursor is a static one on the client, and a
    // recordset opened without a lock type is kept for batch updates.
    m_cursorType = adOpenStatic;
    m_cursorLocation = adUseClient;
    if (!m_lockTypeSet)
        m_lockType = adLockBatchOptimistic;
    m_store->rows.clear();
    m_store->removedRows = 0;
    m_open = true;
    m_sortText.clear();
    m_sortKeys.clear();
    m_filterValue = vb::Variant(0);
    m_criteria.reset();
    m_pendingOnly = false;
    m_editMode = adEditNone;
    rebuild(std::nullopt);
}

void Recordset::Close()
{
    requireOpen();
    m_editMode = adEditNone;
    m_buffer.clear();
    // Clones keep the rows; this recordset keeps only its field definitions.
    auto fresh = std::make_shared<Store>();
    fresh->fields = m_store->fields;
    m_store = std::move(fresh);
    m_open = false;
    m_view.clear();
    m_pos = 0;
    m_onDeleted = false;
    m_indexValid = false;
    m_sortText.clear();
    m_sortKeys.clear();
    m_filterValue = vb::Variant(0);
    m_criteria.reset();
    m_pendingOnly = false;
}

void Recordset::requireOpen() const
{
    if (!m_open)
        RaiseAdo(adErrObjectClosed, kRecordset);
}

void Recordset::requireUpdatable() const
{
    if (m_lockType == adLockReadOnly)
        RaiseAdo(adErrFeatureNotAvailable, kRecordset);
}

// Builds the view anew from the store and puts the position on the row with keepId, or on the
// first row when none is given or that row did not pass. The store's counters are taken over as
// seen, so the next sync() finds nothing to do.
void Recordset::rebuild(std::optional<std::uint64_t> keepId) const
{
    m_view.clear();
    for (const auto& row : m_store->rows) {
        // Visibility is tested first, so a row marked deleted in a batch is left out even under
        // the pending filter.
        if (!row->visible())
            continue;
        if (m_pendingOnly && row->status == RowStatus::Unmodified)
            continue;
        if (m_criteria && !m_criteria->matches(row->values))
            continue;
        // The view holds plain pointers to rows the store owns one by one; they outlive growth of
        // the store's list, but not a dropRemoved() that takes their row.
        m_view.push_back(row.get());
    }
    if (!m_sortKeys.empty()) {
        // Each row's keys are worked out once, then the rows sorted by them.
        const auto& keys = m_sortKeys;
        const std::size_t width = keys.size();
        std::vector<SortKey> rowKeys;
        rowKeys.reserve(m_view.size() * width);
        for (const Row* row : m_view)
            for (const auto& key : keys)
                rowKeys.push_back(SortKeyOf(row->values[static_cast<std::size_t>(key.first)]));
        std::vector<std::uint32_t> order(m_view.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint32_t>(i);
        // Stable, so that rows with equal keys keep the order they have in the store; a descending
        // field only turns its own comparison round.
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const SortKey* ka = rowKeys.data() + a * width;
            const SortKey* kb = rowKeys.data() + b * width;
            for (std::size_t k = 0; k < width; ++k) {
                const int c = CompareSortKeys(ka[k], kb[k]);
                if (c != 0)
                    return keys[k].second ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<Row*> sorted;
        sorted.reserve(order.size());
        for (const std::uint32_t i : order)
            sorted.push_back(m_view[i]);
        m_view = std::move(sorted);
    }
    m_seenRows = m_store->rows.size();
    m_seenRemove = m_store->removeVersion;
    m_seenReset = m_store->resetVersion;
    // Cleared before indexOfId() below, which would otherwise answer from the old view.
    m_indexValid = false;
    m_onDeleted = false;
    m_pos = 0;
    if (keepId) {
        const long i = indexOfId(*keepId);
        if (i >= 0)
            m_pos = i;
    }
}

// Called before a method relies on the view. Each counter in the store is compared with the one
// last seen: a reset rebuilds the view, a removal thins it out, and growth appends to it. The last
// two can both be due, and removal then goes first.
void Recordset::sync() const
{
    if (!m_open)
        return;
    if (m_store->resetVersion != m_seenReset) {
        std::optional<std::uint64_t> keep;
        if (!m_onDeleted && m_pos >= 0 && m_pos < static_cast<long>(m_view.size()))
            keep = m_view[static_cast<std::size_t>(m_pos)]->id;
        rebuild(keep);
        return;
    }
    if (m_store->removeVersion != m_seenRemove) {
        std::vector<Row*> kept;
        kept.reserve(m_view.size());
        long newPos = -1;
        for (long i = 0; i < static_cast<long>(m_view.size()); ++i) {
            Row* row = m_view[static_cast<std::size_t>(i)];
            // The position moves with its row. When that row is gone, kept.size() is the place of
            // the row after it: with A, B, C and the position on B, removing B leaves A, C,
            // position 1 (C) and m_onDeleted set.
            if (i == m_pos) {
                newPos = static_cast<long>(kept.size());
                if (!row->visible())
                    m_onDeleted = true;
            }
            if (row->visible())
                kept.push_back(row);
        }
        // A position past either end matches no row in the loop, so it is carried over by hand:
        // end to new end, start to start.
        if (m_pos >= static_cast<long>(m_view.size()))
            newPos = static_cast<long>(kept.size());
        else if (m_pos < 0)
            newPos = -1;
        m_view = std::move(kept);
        m_pos = newPos;
        m_seenRemove = m_store->removeVersion;
        m_indexValid = false;
    }
    if (m_store->rows.size() > m_seenRows) {
        // Taken before rows are added, so that a recordset at the end stays there instead of
        // landing on the first new row. With 3 rows and position 3, one more row moves it to 4.
        const bool atEnd = m_pos >= static_cast<long>(m_view.size());
        // New rows join at the back whatever the sort and filter say; the next rebuild() sorts and
        // sifts them.
        for (std::size_t i = m_seenRows; i < m_store->rows.size(); ++i) {
            Row* row = m_store->rows[i].get();
            if (!row->visible())
                continue;
            if (m_indexValid)
                m_indexById.emplace(row->id, static_cast<long>(m_view.size()));
            m_view.push_back(row);
        }
        if (atEnd)
            m_pos = static_cast<long>(m_view.size());
        m_seenRows = m_store->rows.size();
    }
}

long Recordset::indexOfId(std::uint64_t id) const
{
    if (!m_indexValid) {
        m_indexById.clear();
        for (std::size_t i = 0; i < m_view.size(); ++i)
            m_indexById.emplace(m_view[i]->id, static_cast<long>(i));
        m_indexValid = true;
    }
    auto it = m_indexById.find(id);
    return it == m_indexById.end() ? -1 : it->second;
}

const Row* Recordset::currentRow() const
{
    sync();
    if (m_onDeleted || m_pos < 0 || m_pos >= static_cast<long>(m_view.size()))
        return nullptr;
    return m_view[static_cast<std::size_t>(m_pos)];
}

void Recordset::requireCurrent() const
{
    if (!currentRow())
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
}

void Recordset::moveTo(long pos)
{
    m_onDeleted = false;
    // -1 and the view's size are the two ends, so a move that overshoots stops one step outside
    // the rows.
    m_pos = std::clamp(pos, -1L, static_cast<long>(m_view.size()));
}

int Recordset::fieldIndexOf(const vb::Variant& index) const
{
    if (index.IsString()) {
        const int i = m_store->fieldIndex(index.StringRef());
        if (i < 0)
            RaiseAdo(adErrItemNotFound, kFields);
        return i;
    }
    if (index.IsNumericType()) {
        // A number is a 0-based place and has to be whole and in range: with 3 fields 2.0 is
        // taken, 1.5 and 3 are refused. Text is looked up as a name.
        const double d = vb::CDbl(index);
        if (d >= 0 && d < static_cast<double>(m_store->fields.size()) && d == std::floor(d))
            return static_cast<int>(d);
    }
    RaiseAdo(adErrItemNotFound, kFields);
}

vb::Variant Recordset::readValue(int field) const
{
    requireOpen();
    // While an edit is open the values come from the buffer, so a field reads back what was just
    // written to it, and a row being added can be read without a current row.
    if (m_editMode != adEditNone)
        return m_buffer[static_cast<std::size_t>(field)];
    const Row* row = currentRow();
    if (!row)
        RaiseAdo(adErrNoCurrentRecord, kField);
    return row->values[static_cast<std::size_t>(field)];
}

void Recordset::writeValue(int field, const vb::Variant& value)
{
    requireOpen();
    requireUpdatable();
    if (m_editMode == adEditNone) {
        const Row* row = currentRow();
        if (!row)
            RaiseAdo(adErrNoCurrentRecord, kField);
        // Converted before the edit is opened: a value the field refuses raises and leaves no
        // half-begun edit.
        vb::Variant converted = ConvertForField(m_store->fields[static_cast<std::size_t>(field)], value);
        m_buffer = row->values;
        // The row is remembered by id, since a clone may remove it before Update writes the buffer
        // back.
        m_editId = row->id;
        m_editMode = adEditInProgress;
        m_buffer[static_cast<std::size_t>(field)] = std::move(converted);
        return;
    }
    m_buffer[static_cast<std::size_t>(field)] = ConvertForField(m_store->fields[static_cast<std::size_t>(field)], value);
}

void Recordset::setValues(const vb::Variant& fieldList, const vb::Variant& values)
{
    if (fieldList.IsArray()) {
        const auto& names = fieldList.ArrayRef();
        if (!values.IsArray() || values.ArrayRef().size() != names.size())
            RaiseAdo(adErrInvalidArgument, kRecordset);
        // The names are all looked up before the first write, so an unknown one raises with
        // nothing written. A refused value can still leave earlier ones in the buffer.
        std::vector<int> indexes;
        for (const auto& n : names)
            indexes.push_back(fieldIndexOf(n));
        for (std::size_t i = 0; i < names.size(); ++i)
            writeValue(indexes[i], values.ArrayRef()[i]);
        return;
    }
    if (values.IsArray())
        RaiseAdo(adErrInvalidArgument, kRecordset);
    writeValue(fieldIndexOf(fieldList), values);
}

void Recordset::finishEdit()
{
    if (m_editMode != adEditNone)
        Update();
}

EditModeEnum Recordset::EditMode() const
{
    requireOpen();
    return m_editMode;
}

void Recordset::AddNew()
{
    requireOpen();
    requireUpdatable();
    finishEdit();
    sync();
    // The new row exists only in the buffer until Update, and the position stays where it was;
    // CancelUpdate thus needs only to drop the buffer.
    m_buffer.assign(m_store->fields.size(), vb::Variant::Null());
    m_editMode = adEditAdd;
}

void Recordset::AddNew(const vb::Variant& fieldList, const vb::Variant& values)
{
    AddNew();
    try {
        setValues(fieldList, values);
    } catch (...) {
        // Without this the half-filled row would stay open and the next move would add it.
        CancelUpdate();
        throw;
    }
    Update();
}

void Recordset::AddNew(const QStringList& fieldList, const vb::VariantArray& values)
{
    vb::VariantArray names;
    for (const QString& n : fieldList)
        names.emplace_back(n);
    AddNew(vb::Variant(std::move(names)), vb::Variant(values));
}

void Recordset::Update()
{
    requireOpen();
    if (m_editMode == adEditNone)
        return;
    if (m_editMode == adEditAdd) {
        Row* row = m_store->addRow(std::move(m_buffer), batchMode() ? RowStatus::New : RowStatus::Unmodified);
        m_buffer.clear();
        m_editMode = adEditNone;
        sync();
        // A new row stands last in the view; looked up only when it does not.
        const long last = static_cast<long>(m_view.size()) - 1;
        moveTo(last >= 0 && m_view[static_cast<std::size_t>(last)] == row ? last : indexOfId(row->id));
        return;
    }
    Row* row = m_store->find(m_editId);
    // The edit is over whether or not the row is still there, so the error below is not raised
    // again by the next move.
    m_editMode = adEditNone;
    if (!row || !row->visible()) {
        m_buffer.clear();
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    }
    // Only the first change since the last batch saves the original. With 5 changed to 6 and then
    // to 7, CancelBatch goes back to 5; a New row has nothing to go back to.
    if (batchMode() && row->status == RowStatus::Unmodified) {
        row->original = row->values;
        row->status = RowStatus::Modified;
    }
    row->values = std::move(m_buffer);
    m_buffer.clear();
}

void Recordset::Update(const vb::Variant& fieldList, const vb::Variant& values)
{
    requireOpen();
    requireUpdatable();
    setValues(fieldList, values);
    Update();
}

void Recordset::CancelUpdate()
{
    requireOpen();
    m_editMode = adEditNone;
    m_buffer.clear();
}

void Recordset::Delete()
{
    requireOpen();
    requireUpdatable();
    // Deleting a row still being added just gives it up; the record that was current stays.
    if (m_editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    CancelUpdate();
    const Row* current = currentRow();
    if (!current)
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    Row* row = m_store->find(current->id);
    // In batch mode a row from before the batch is only marked, so that CancelBatch can bring it
    // back. Outside batch mode, or for a row added in this batch, the removal is final at once.
    if (batchMode() && row->status != RowStatus::New) {
        row->status = RowStatus::Deleted;
    } else {
        row->removed = true;
        ++m_store->removedRows;
    }
    ++m_store->removeVersion;
    // The view was brought up to date by currentRow(), so only this row left
    // it: taken out in place (as sync() would, without its walk over every
    // row of the view), the position left on the record after it.
    m_view.erase(m_view.begin() + m_pos);
    m_onDeleted = true;
    // Taken over here because the view was mended by hand; clones still see the higher count and
    // walk their own views.
    m_seenRemove = m_store->removeVersion;
    m_indexValid = false;
    dropRemovedRowsIfAlone();
}

void Recordset::dropRemovedRowsIfAlone()
{
    // A clone may hold pointers to removed rows until its next sync(), so they are dropped only
    // when nothing else shares the store.
    if (m_store.use_count() != 1 || !m_store->manyRemoved())
        return;
    m_store->dropRemoved();
    // The list has shrunk; with the old count, sync() would overlook rows added next.
    m_seenRows = m_store->rows.size();
}

void Recordset::UpdateBatch()
{
    requireOpen();
    requireUpdatable();
    finishEdit();
    for (const auto& row : m_store->rows) {
        if (row->removed)
            continue;
        // A deletion held until now becomes final; the rows that stay take their present values as
        // the starting point of the next batch.
        if (row->status == RowStatus::Deleted) {
            row->removed = true;
            ++m_store->removedRows;
        }
        row->status = RowStatus::Unmodified;
        row->original.clear();
    }
    ++m_store->removeVersion;
    sync();
    dropRemovedRowsIfAlone();
}

void Recordset::CancelBatch()
{
    requireOpen();
    requireUpdatable();
    CancelUpdate();
    for (const auto& row : m_store->rows) {
        if (row->removed)
            continue;
        // Rows added since the last batch vanish and changed ones get their first values back. A
        // row deleted without a change has no original saved and merely becomes visible again.
        switch (row->status) {
        case RowStatus::New:
            row->removed = true;
            ++m_store->removedRows;
            break;
        case RowStatus::Modified:
        case RowStatus::Deleted:
            if (!row->original.empty())
                row->values = std::move(row->original);
            break;
        case RowStatus::Unmodified:
            break;
        }
        row->status = RowStatus::Unmodified;
        row->original.clear();
    }
    // Raising removeVersion would not do here: rows deleted in the batch come back, and sync() can
    // show them only by rebuilding.
    ++m_store->resetVersion;
    sync();
    dropRemovedRowsIfAlone();
}

void Recordset::MoveFirst()
{
    requireOpen();
    finishEdit();
    sync();
    moveTo(0);
}

void Recordset::MoveLast()
{
    requireOpen();
    finishEdit();
    sync();
    moveTo(m_view.empty() ? 0 : static_cast<long>(m_view.size()) - 1);
}

void Recordset::MoveNext()
{
    requireOpen();
    finishEdit();
    sync();
    if (m_onDeleted) {
        moveTo(m_pos);   // already on the record after the deleted one
        return;
    }
    if (EOF_())
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    moveTo(m_pos + 1);
}

void Recordset::MovePrevious()
{
    requireOpen();
    finishEdit();
    sync();
    if (m_onDeleted) {
        // With B deleted from A, B, C the view is A, C and m_pos is 1, so the record before is at
        // 0.
        moveTo(m_pos - 1);
        return;
    }
    if (BOF_())
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    moveTo(m_pos - 1);
}

// The row that a start argument names: adBookmarkFirst, adBookmarkLast or a
// bookmark (error 3001 for anything else or a bookmark no longer in view).
long Recordset::namedStart(const vb::Variant& start) const
{
    if (isWholeNumberType(start)) {
        const long which = vb::CLng(start);
        if (which == adBookmarkFirst)
            return 0;
        // In an empty view this gives -1; Move raises for it, and Find's loop has no row to test.
        if (which == adBookmarkLast)
            return static_cast<long>(m_view.size()) - 1;
        RaiseAdo(adErrInvalidArgument, kRecordset);
    }
    const long row = indexOfId(bookmarkId(start));
    if (row < 0)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    return row;
}

void Recordset::Move(long numRecords, const vb::Variant& start)
{
    requireOpen();
    finishEdit();
    sync();
    long base = 0;
    if (start.IsEmpty() || (isWholeNumberType(start) && vb::CLng(start) == adBookmarkCurrent)) {
        if (m_onDeleted) {
            if (numRecords == 0)
                RaiseAdo(adErrNoCurrentRecord, kRecordset);
            // The deleted record still counts as the starting point: m_pos already is one step
            // forward, so Move 1 stays at m_pos and Move -1 goes to m_pos - 1.
            moveTo(numRecords > 0 ? m_pos + numRecords - 1 : m_pos + numRecords);
            return;
        }
        // From the end one may go back and from the start forward; a further step outward, or a
        // step of 0, raises. An empty view is both ends at once, so no step is possible.
        if (!currentRow() && (numRecords == 0 || (EOF_() && numRecords > 0) || (BOF_() && numRecords < 0)))
            RaiseAdo(adErrNoCurrentRecord, kRecordset);
        base = m_pos;
    } else {
        base = namedStart(start);
        if (isWholeNumberType(start) && m_view.empty())
            RaiseAdo(adErrNoCurrentRecord, kRecordset);
    }
    moveTo(base + numRecords);
}

bool Recordset::EOF_() const
{
    requireOpen();
    sync();
    // On a deleted record neither end is reported, even when the view is empty, until a move or a
    // rebuild clears m_onDeleted.
    if (m_onDeleted)
        return false;
    return m_view.empty() || m_pos >= static_cast<long>(m_view.size());
}

bool Recordset::BOF_() const
{
    requireOpen();
    sync();
    if (m_onDeleted)
        return false;
    return m_view.empty() || m_pos < 0;
}

long Recordset::RecordCount() const
{
    requireOpen();
    sync();
    return static_cast<long>(m_view.size());
}

long Recordset::AbsolutePosition() const
{
    requireOpen();
    sync();
    if (m_view.empty() || m_onDeleted)
        return adPosUnknown;
    if (m_pos < 0)
        return adPosBOF;
    if (m_pos >= static_cast<long>(m_view.size()))
        return adPosEOF;
    return m_pos + 1;
}

void Recordset::setAbsolutePosition(long position)
{
    requireOpen();
    finishEdit();
    sync();
    if (position < 1 || position > static_cast<long>(m_view.size()))
        RaiseAdo(adErrInvalidArgument, kRecordset);
    moveTo(position - 1);
}

vb::Variant Recordset::Bookmark() const
{
    requireOpen();
    if (m_editMode == adEditAdd)
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    const Row* row = currentRow();
    if (!row)
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    // A Double, so that namedStart() does not take it for a BookmarkEnum constant.
    return vb::Variant(static_cast<double>(row->id));
}

std::uint64_t Recordset::bookmarkId(const vb::Variant& bookmark) const
{
    if (!bookmark.IsNumericType() || bookmark.Type() == vb::VarType::Boolean)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    const double d = vb::CDbl(bookmark);
    // Written as !(d >= 1) so that a NaN is refused too. Up to 9e15, just below 2^53, a Double
    // holds whole numbers exactly, so the id comes back unchanged.
    if (!(d >= 1) || d != std::floor(d) || d > 9e15)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    return static_cast<std::uint64_t>(d);
}

void Recordset::setBookmark(const vb::Variant& bookmark)
{
    requireOpen();
    const std::uint64_t id = bookmarkId(bookmark);
    finishEdit();
    sync();
    const long i = indexOfId(id);
    if (i < 0)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    moveTo(i);
}

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    std::vector<std::pair<int, bool>> keys;
    const QStringList parts = sort.split(QLatin1Char(','));
    if (!sort.trimmed().isEmpty()) {
        for (QString part : parts) {
            part = part.trimmed();
            bool descending = false;
            const qsizetype blank = part.lastIndexOf(QLatin1Char(' '));
            // A part that ends in a bracket has no direction word: [Sale DESC] is a name as a
            // whole, while [Unit Price] desc gives the field Unit Price, descending.
            if (blank > 0 && !part.endsWith(QLatin1Char(']'))) {
                const QString word = part.mid(blank + 1);
                if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                    || word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
                    // Only ASC and DESC reach this line, so the length tells them apart.
                    descending = word.size() == 4;
                    part = part.left(blank).trimmed();
                }
            }
            if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
                part = part.mid(1, part.size() - 2);
            if (part.isEmpty())
                RaiseAdo(adErrInvalidArgument, kRecordset);
            const int field = m_store->fieldIndex(part);
            if (field < 0)
                RaiseAdo(adErrItemNotFound, kRecordset);
            keys.emplace_back(field, descending);
        }
    }
    // Reached only when the whole text was understood; a bad one raises with the old sort and the
    // open edit untouched.
    finishEdit();
    sync();
    m_sortKeys = std::move(keys);
    m_sortText = sort;
    rebuild(std::nullopt);
}

void Recordset::setFilter(const vb::Variant& filter)
{
    requireOpen();
    std::unique_ptr<Criteria> criteria;
    bool pendingOnly = false;
    vb::Variant stored = vb::Variant(0);
    if (filter.IsString()) {
        if (!filter.StringRef().trimmed().isEmpty()) {
            criteria = std::make_unique<Criteria>(Criteria::Parse(filter.StringRef(), m_store->fields, false));
            stored = filter;
        }
    } else if (isWholeNumberType(filter) || filter.IsEmpty()) {
        const long group = filter.IsEmpty() ? 0 : vb::CLng(filter);
        if (group == adFilterPendingRecords)
            pendingOnly = true;
        else if (group != adFilterNone)
            RaiseAdo(adErrInvalidArgument, kRecordset);
        stored = vb::Variant(static_cast<int>(group));
    } else {
        RaiseAdo(adErrInvalidArgument, kRecordset);
    }
    // The new filter is complete by now, so one that cannot be parsed leaves the old one in force.
    finishEdit();
    sync();
    m_criteria = std::move(criteria);
    m_pendingOnly = pendingOnly;
    m_filterValue = stored;
    rebuild(std::nullopt);
}

void Recordset::Find(const QString& criteria, long skipRows, SearchDirectionEnum direction, const vb::Variant& start)
{
    requireOpen();
    if (skipRows < 0 || (direction != adSearchForward && direction != adSearchBackward))
        RaiseAdo(adErrInvalidArgument, kRecordset);
    const Criteria c = Criteria::Parse(criteria, m_store->fields, true);
    finishEdit();
    sync();
    long begin = 0;
    if (start.IsEmpty() || (isWholeNumberType(start) && vb::CLng(start) == adBookmarkCurrent)) {
        if (!currentRow())
            RaiseAdo(adErrNoCurrentRecord, kRecordset);
        begin = m_pos;
    } else {
        begin = namedStart(start);
    }
    const long step = direction == adSearchForward ? 1 : -1;
    const long size = static_cast<long>(m_view.size());
    // skipRows counts from the start row: 0 tests that row itself, while 1 going backward from
    // position 4 begins at 3.
    for (long i = begin + step * skipRows; i >= 0 && i < size; i += step) {
        if (c.matches(m_view[static_cast<std::size_t>(i)]->values)) {
            moveTo(i);
            return;
        }
    }
    // No match leaves the recordset at the end it was heading for, which callers see through EOF_
    // or BOF_.
    moveTo(step > 0 ? size : -1);
}

std::shared_ptr<Recordset> Recordset::Clone(LockTypeEnum lockType) const
{
    requireOpen();
    auto clone = std::make_shared<Recordset>();
    // Sharing the store shares the rows and later changes to them; sort, filter, position and an
    // open edit are not handed on, so the clone starts on its first row.
    clone->m_store = m_store;
    clone->m_cursorLocation = m_cursorLocation;
    clone->m_cursorType = m_cursorType;
    clone->m_lockType = lockType == adLockUnspecified ? m_lockType : lockType;
    if (clone->m_lockType < adLockReadOnly || clone->m_lockType > adLockBatchOptimistic)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    clone->m_open = true;
    clone->rebuild(std::nullopt);
    return clone;
}

std::vector<std::vector<vb::Variant>> Recordset::GetRows(long numRows)
{
    requireOpen();
    if (numRows < adGetRowsRest)
        RaiseAdo(adErrInvalidArgument, kRecordset);
    finishEdit();
    if (!currentRow())
        RaiseAdo(adErrNoCurrentRecord, kRecordset);
    // With 10 rows and m_pos 7, a request for 5 gets the 3 that are left and finishes at position
    // 10, the end.
    const long available = static_cast<long>(m_view.size()) - m_pos;
    const long count = numRows == adGetRowsRest ? available : std::min(numRows, available);
    // Laid out by field and then by row: result[f][r].
    std::vector<std::vector<vb::Variant>> result(m_store->fields.size());
    for (auto& column : result)
        column.reserve(static_cast<std::size_t>(count));
    for (long r = 0; r < count; ++r) {
        const Row* row = m_view[static_cast<std::size_t>(m_pos + r)];
        for (std::size_t f = 0; f < result.size(); ++f)
            result[f].push_back(row->values[f]);
    }
    moveTo(m_pos + count);
    return result;
}

vb::Variant Recordset::ValueAt(long row, int field) const
{
    requireOpen();
    sync();
    if (row < 0 || row >= static_cast<long>(m_view.size()) || field < 0
        || field >= static_cast<int>(m_store->fields.size()))
        RaiseAdo(adErrInvalidArgument, kRecordset);
    // Taken from the store's row, so an edit still in the buffer is not seen, and the position
    // stays.
    return m_view[static_cast<std::size_t>(row)]->values[static_cast<std::size_t>(field)];
}

std::shared_ptr<Recordset> Recordset::FromRows(std::vector<FieldDef> fields,
                                               std::vector<std::vector<vb::Variant>> rows, LockTypeEnum lockType)
{
    auto rs = std::make_shared<Recordset>();
    rs->fillReadOnly(std::move(fields), std::move(rows), lockType);
    return rs;
}

void Recordset::fillReadOnly(std::vector<FieldDef> fields, std::vector<std::vector<vb::Variant>> rows,
                             LockTypeEnum lockType)
{
    if (m_open)
        RaiseAdo(adErrObjectOpen, kRecordset);
    // Filled aside and put in place only when complete, so a row of the wrong width raises with
    // this recordset unchanged.
    auto store = std::make_shared<Store>();
    store->fields = std::move(fields);
    const std::size_t width = store->fields.size();
    store->rows.reserve(rows.size());
    for (auto& values : rows) {
        if (values.size() != width)
            RaiseAdo(adErrInvalidArgument, kRecordset);
        store->addRow(std::move(values), RowStatus::Unmodified);
    }
    m_store = std::move(store);
    m_cursorLocation = adUseClient;
    m_cursorType = adOpenStatic;
    m_lockType = lockType;
    m_sortText.clear();
    m_sortKeys.clear();
    m_filterValue = vb::Variant(0);
    m_criteria.reset();
    m_pendingOnly = false;
    m_editMode = adEditNone;
    m_open = true;
    rebuild(std::nullopt);
}

} // namespace jet::ado

#pragma once
// The rows of an ADO recordset, shared between a recordset and its clones.
// Each recordset keeps its own view (order, filter, position) over them.
#include "platform/jet/ado/AdoTypes.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jet::ado {

struct FieldDef {
    QString name;
    DataTypeEnum type = adVariant;
    long definedSize = 0;
    long attributes = 0;
};

enum class RowStatus { Unmodified, New, Modified, Deleted };

struct Row {
    std::uint64_t id = 0;                 // the bookmark; never reused
    std::vector<vb::Variant> values;
    std::vector<vb::Variant> original;    // values before pending batch changes (Modified rows)
    RowStatus status = RowStatus::Unmodified;
    bool removed = false;                 // gone for good (deleted and committed, or a cancelled addition)
    bool visible() const { return !removed && status != RowStatus::Deleted; }
};

struct Store {
    std::vector<FieldDef> fields;
    std::vector<std::unique_ptr<Row>> rows;   // in the order they were added: by id
    std::uint64_t nextId = 1;
    // Views compare these with what they saw last: rows that went away, and
    // changes after which every view is built again from its sort and filter.
    std::uint64_t removeVersion = 0;
    std::uint64_t resetVersion = 0;
    std::size_t removedRows = 0;   // rows marked removed and still in the list

    // Rows marked removed are kept in the list, since a view may still hold
    // them until it is next brought up to date.  A recordset that is the
    // store's only user and is up to date holds none of them: it drops them
    // once they are as many as the rest (a recordset whose rows are deleted
    // and added again, import after import, stays the size of its rows).
    bool manyRemoved() const { return removedRows >= 64 && removedRows * 2 >= rows.size(); }
    void dropRemoved();

    int fieldIndex(const QString& name) const;   // case-insensitive; -1 when missing
    Row* addRow(std::vector<vb::Variant> values, RowStatus status);
    Row* find(std::uint64_t id) const;   // by its id among the rows; nullptr when none has it

private:
    // Field names by hash (field index + 1, 0 empty), built for the fields
    // as they were when the count last changed; a hit is checked by name.
    mutable std::vector<int> m_nameSlots;
    mutable std::size_t m_slotsFor = 0;
    void buildNameSlots() const;
};

// A value converted to what a field of this definition holds: texts of
// fixed-length fields padded with blanks to the defined size, numbers and
// dates through the runtime's conversions.  Raises adErrMultipleStep when the
// value cannot be stored (not convertible, too long, out of range, Null into a
// field that takes no Null).
vb::Variant ConvertForField(const FieldDef& field, const vb::Variant& value);

// Ordering of two field values as ADO sorts and compares them: Null first,
// numbers, booleans, money and dates by value, texts without regard to case
// or trailing blanks.  Gives -1, 0 or 1.
int CompareValues(const vb::Variant& a, const vb::Variant& b);

// A value's place in that ordering worked out once, for sorting many rows:
// two keys compare as CompareValues compares their values.  The text is a
// view of the value's own text (the value must outlive the key); `ascii`
// says it holds no character past 127, so that two such texts compare by
// their letters folded to lower case.
struct SortKey {
    int rank = 0;          // 0 Null/Empty, 1 number, 2 text, 3 other
    double number = 0;
    QStringView text;
    bool ascii = false;
};
SortKey SortKeyOf(const vb::Variant& v);
int CompareSortKeys(const SortKey& a, const SortKey& b);

} // namespace jet::ado

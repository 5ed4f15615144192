#pragma once
// Rows of one table amended one at a time by their key: one prepared UPDATE
// for each set of columns written, kept while the updater lives.  Each value
// is converted as a field of a recordset converts a value written into it,
// and nothing of the row is read back.
//
//     jet::TableUpdater upd(db, "MilkAn", "MAID");
//     const int fat = upd.ColumnIndex("MAFat");
//     for (...) { upd.Set(fat, value); upd.Update(id); }
//
// A row is written as a recordset's Edit and Update write it: only the
// columns set for it change, the table's rules are checked as for that
// write, and a failed write leaves the row as it was.  The caller holds the
// transaction the rows are written in.
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace jet {

class Statement;

class TableUpdater {
public:
    // 3078 when there is no such table, 3265 when the key is not one of its
    // fields, 3027 for a linked table (written through its own file).
    TableUpdater(const DatabasePtr& db, const QString& table, const QString& keyColumn);
    ~TableUpdater();
    TableUpdater(const TableUpdater&) = delete;
    TableUpdater& operator=(const TableUpdater&) = delete;

    // A field's place among the table's fields (names compared without
    // regard to case); -1 when it is not one of them.
    int ColumnIndex(const QString& name) const;

    // The next row's value of the field at that place.  Raises what a
    // recordset field raises for the value (3421 when it cannot be
    // converted, 3163 for a text longer than the field); 3265 for no field.
    void Set(int column, const vb::Variant& v);

    // Writes the values set since the last write into the row whose key is
    // given (every row of that key, for a key that is not unique; none when
    // no row has it) and starts the next row with none set.  A write with
    // nothing set changes nothing.  What the table refuses is raised, the
    // values set then dropped.
    void Update(const vb::Variant& key);

private:
    struct Column {
        JetType type;
        int size;
        QString name;
    };
    Statement& statementFor(const std::vector<int>& columns);

    DatabasePtr m_db;
    QString m_table;
    QString m_keyColumn;
    QString m_conflict;
    std::vector<Column> m_columns;
    std::uint64_t m_generation = 0;
    // The values of the row being set, in the order they were first set.
    std::vector<std::pair<int, vb::Variant>> m_pending;
    std::map<std::vector<int>, std::unique_ptr<Statement>> m_statements;
};

} // namespace jet

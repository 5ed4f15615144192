#pragma once
// Client-side recordsets built in memory, for the fixed pick lists that
// screens and rules fill row by row.
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <initializer_list>
#include <memory>

namespace VarSet {

// One column of an in-memory list: its name, data type and size.
struct ListColumn {
    const char* name;
    jet::ado::DataTypeEnum type;
    long size;
};

// A new client-side recordset with the columns given, open for adding rows.
std::shared_ptr<jet::ado::Recordset> NewInMemoryList(std::initializer_list<ListColumn> columns);
// Adds a row with the values in column order.
void AddListRow(jet::ado::Recordset& rs, std::initializer_list<vb::Variant> values);
// Moves to the first row when there is one.
void ToFirstRow(jet::ado::Recordset& rs);

} // namespace VarSet

// Client-side recordsets built in memory for the fixed pick lists.
#include "app/startup/InMemoryLists.h"

#include <QString>

namespace VarSet {

std::shared_ptr<jet::ado::Recordset> NewInMemoryList(std::initializer_list<ListColumn> columns)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    // ADO takes new fields only while the recordset is closed, so the columns go in before Open.
    for (const ListColumn& c : columns) rs->Fields().Append(QString::fromLatin1(c.name), c.type, c.size);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

void AddListRow(jet::ado::Recordset& rs, std::initializer_list<vb::Variant> values)
{
    rs.AddNew();
    int i = 0;
    // Values are matched to columns by position alone, the first to field 0.
    for (const vb::Variant& v : values) rs.Fields(i++) = v;
    rs.Update();
}

void ToFirstRow(jet::ado::Recordset& rs)
{
    // MoveFirst on an empty ADO recordset raises an error.
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

} // namespace VarSet

// Stand-in until the record layer's customer-type list is built: one row per
// valid record-type letter, described by the letter itself.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/state/Declarations.h"

namespace Data_Handling {

std::shared_ptr<jet::ado::Recordset> LoadCustomerTypesRS()
{
    auto rs = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"Description", jet::ado::adVarChar, 30}});
    const QString letters = xavora::g ? vb::NzStr(xavora::g->g_cnstValidCustTypes) : QString();
    for (const QChar c : letters) VarSet::AddListRow(*rs, {vb::Variant(QString(c)), vb::Variant(QString(c))});
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace Data_Handling

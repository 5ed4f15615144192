/*
 * Builds small in-memory recordsets: one filled with example range texts and set on its first row,
 * the other handed back empty with its fields defined.
 */
#include "app/records/ChoiceLists.h"

#include "app/startup/InMemoryLists.h"
#include "platform/jet/ado/Recordset.h"

namespace Data_Handling {

void MakeNumberBandChoicesRS(std::shared_ptr<jet::ado::Recordset>& rsOut, long lngFrom, bool blnLeaveOutZero)
{
    rsOut = VarSet::NewInMemoryList({{"Text", jet::ado::adVarChar, 10}});
    if (!blnLeaveOutZero) VarSet::AddListRow(*rsOut, {vb::Variant(QStringLiteral("0"))});
    // With lngFrom 5 the first text is ">=5"; the field's 10 characters leave room for eight
    // digits.
    for (const QString& t : {QStringLiteral(">=") + QString::number(lngFrom), QStringLiteral("<10"), QStringLiteral("2:15")})
        VarSet::AddListRow(*rsOut, {vb::Variant(t)});
    VarSet::ToFirstRow(*rsOut);
}

} // namespace Data_Handling

namespace Customer_Functions {

std::shared_ptr<jet::ado::Recordset> MakeCodeListRS()
{
    return VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 21}});
}

} // namespace Customer_Functions

// Stand-in for opening a transfer pair until the transfer writer provides it.
#include "app/records/OpeningBalances.h"

#include "app/Globals.h"
#include "platform/jet/Database.h"

namespace DataBase_Update_Functions {

bool GetTransferLines(jet::RecordsetPtr& rsOut, std::int32_t lngInvID, bool /*blnReadOnlyWhenLocked*/)
{
    rsOut = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM Invoice LEFT JOIN Payments ON Invoice.InvID = Payments.PayInvID WHERE "
                       "Invoice.InvID IN (%1, %2) ORDER BY Invoice.InvID").arg(lngInvID).arg(lngInvID + 1),
        jet::dbOpenDynaset);
    return !rsOut->EOF_();
}

} // namespace DataBase_Update_Functions

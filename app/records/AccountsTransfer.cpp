// The one place the accounts' automatic entries write a transfer pair.
#include "app/records/AccountsTransfer.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

bool WriteAccountsTransfer(vb::VariantArray& vntTransfer, bool blnOpeningBalance, bool blnSilent,
                           const QString& strOrigin, bool blnAutoDepreciation)
{
    bool done = false;
    try {
        // AddNewTransfer gets local copies, so the tests below still see the flags as the caller
        // passed them.
        bool ob = blnOpeningBalance, silent = blnSilent;
        std::int32_t id = 0, fromPay = 0, toPay = 0;
        done = AddNewTransfer(vntTransfer, ob, silent, id, fromPay, toPay, strOrigin, blnAutoDepreciation);
        if (!done) return false;
        // The created-by mark and the kind of entry, on both halves.
        const std::int32_t first = vb::NzLng(vntTransfer[1]);
        QString marks = QStringLiteral("InvPRCreated = ") + ulvshared::SqlQuote(strOrigin);
        // An opening balance wins when both flags are set. The negative marks also keep these
        // lines out of GetVATPeriodsRS, which wants claims above 0.
        if (blnOpeningBalance) marks += QStringLiteral(", InvVatClaim = -2");
        else if (blnAutoDepreciation) marks += QStringLiteral(", InvVatClaim = -5");
        xavora::g_dbDataSet->Execute(
            QStringLiteral("UPDATE Invoice SET %1 WHERE InvID = %2 OR InvID = %3").arg(marks).arg(first).arg(first + 1),
            jet::dbFailOnError);
        return true;
    } catch (const vb::Error&) {
        // Only vb::Error is silenced; other exceptions pass through even with blnSilent.
        if (!blnSilent) throw;
        return false;
    }
}

} // namespace DataBase_Update_Functions

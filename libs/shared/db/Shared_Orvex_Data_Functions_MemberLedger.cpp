// The member ledger's statement runs as the customer record reads them.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

// Answers two questions about the member ledger, each from its own short-lived snapshot of the
// open database: the latest run and whether a member has a direct-debit notification.
// MemberLedgerRunsPending.cpp defines the same two methods, so a program can link only one of the
// two files.
std::int32_t Shared_Orvex_Data_Functions::GetLastLMRun(bool& blnDirectDebitRun)
{
    jet::Database& db = *ulvshared::G().DBDll;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 LMRRunNo, LMRDirectDebitRun FROM LMUpdatedRuns ORDER BY LMRRunNo DESC"),
        jet::dbOpenSnapshot);
    std::int32_t run = 0;
    // Set before the row is looked for, so an empty table gives true; a run whose flag is Null
    // gives false.
    blnDirectDebitRun = true;
    if (!rs->EOF_()) {
        run = vb::NzLng(rs->Fields(QStringLiteral("LMRRunNo")).Value());
        blnDirectDebitRun = vb::CBool(vb::Nz(rs->Fields(QStringLiteral("LMRDirectDebitRun")).Value(), false));
    }
    rs->Close();
    return run;
}

bool Shared_Orvex_Data_Functions::HasDDNotification(std::int32_t lngNAID)
{
    jet::Database& db = *ulvshared::G().DBDll;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM LMDDNotification WHERE LMDDNAID = %1").arg(lngNAID), jet::dbOpenSnapshot);
    // Count(*) returns one row even for an empty table, so no end-of-file test is needed.
    const bool found = vb::NzLng(rs->Fields(0L).Value()) > 0;
    rs->Close();
    return found;
}

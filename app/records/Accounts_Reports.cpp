// The invoice summaries of the accounts library, asked for the program.
#include "app/records/Accounts_Reports.h"

#include "libs/accounts/ledgers/clsReports.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

namespace {

// Fetches the invoice summary from the clsReports class of UlvAccounts.dll and hands it to the
// program. The long LoadInvoiceSummary passes its 27 values straight on without logic of its own;
// the short one fills in fixed values, calls the long one and returns the ADO recordset. The
// library object is asked for anew at each call, so nothing is kept here between calls.
std::shared_ptr<clsReports> accountsReportsLibrary()
{
    const auto reports = std::dynamic_pointer_cast<clsReports>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsReports")));
    // The cast gives null both when the loader returns nothing and when the object is of another
    // class; either way the caller gets error 429 instead of a null pointer.
    if (!reports)
        vb::Raise(429, QStringLiteral("LoadInvoiceSummary"), QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll clsReports"));
    return reports;
}

} // namespace

namespace Accounts_Reports {

void LoadInvoiceSummary(jet::RecordsetPtr* rsOut, std::int32_t lngNAIDIn, const QString& strStartDateIn,
                        const QString& strEndDateIn, const QString& strInvRefIn, const QString& strTypeFlagIn,
                        bool blnUseAccParams, vb::Date dtmDueBy, bool blnIncPayments, const QString& strStatusAtDate,
                        bool blnStatusDCsOnly, bool blnPRNAIDsOnly, bool blnIncPRPAYECreditor,
                        std::int32_t lngUpdateNomTotsYRNoIn, const QString& strNomTotsTableNameIn, bool blnIncLedger,
                        const QString& strQueryDefIn, const QString& strInvPaidIndIn, bool blnDeleteTempQueries,
                        QStringList* vntTempQueriesToDeleteOut, bool* blnIncLedgerOut, bool blnIncQuantity,
                        const QString& strTableDefIn, bool blnIncLMRunNoIn, bool blnADOOut,
                        std::shared_ptr<jet::ado::Recordset>* rsadoOut, bool blnIncOrderBy)
{
    accountsReportsLibrary()->GetInvoiceSummary(
        rsOut, lngNAIDIn, strStartDateIn, strEndDateIn, strInvRefIn, strTypeFlagIn, blnUseAccParams, dtmDueBy,
        blnIncPayments, strStatusAtDate, blnStatusDCsOnly, blnPRNAIDsOnly, blnIncPRPAYECreditor, lngUpdateNomTotsYRNoIn,
        strNomTotsTableNameIn, blnIncLedger, strQueryDefIn, strInvPaidIndIn, blnDeleteTempQueries,
        vntTempQueriesToDeleteOut, blnIncLedgerOut, blnIncQuantity, strTableDefIn, blnIncLMRunNoIn, blnADOOut, rsadoOut,
        blnIncOrderBy);
}

std::shared_ptr<jet::ado::Recordset> LoadInvoiceSummary(const QString& strTypeFlag, const vb::Variant& vntDueBy,
                                                        bool blnIncludePAYECreditor)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    // An empty or null due date becomes a default vb::Date; other values go through CDate, which
    // raises an error on text that is no date.
    const vb::Date dueBy = (vntDueBy.IsEmpty() || vntDueBy.IsNull()) ? vb::Date() : vb::CDate(vntDueBy);
    // The two trues ask for the temporary queries to be deleted and for ADO output, so the answer
    // arrives in rs; the DAO recordset and the other two outputs are passed as nullptr.
    LoadInvoiceSummary(nullptr, 0, QString(), QString(), QString(), strTypeFlag, false, dueBy, false, QString(), false,
                       false, blnIncludePAYECreditor, 0, QString(), false, QString(), QString(), true, nullptr, nullptr,
                       false, QString(), false, true, &rs, false);
    return rs;
}

} // namespace Accounts_Reports

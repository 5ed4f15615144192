#pragma once
// The accounts report object.  Its members build the ledger queries (invoice
// summary, payments, transfers, report SQL) in the data set's dialect, keep
// intermediate results as stored queries named for the computer (the fixed part
// of the name followed by g.g_strPCID), hand DAO or ADO recordsets or SQL text
// back to the caller, and lay report data into the caller's grid.
//
// The object holds no connection of its own: it reaches the open data set and
// the run's settings through the library-wide global objects.  Members trap no
// error unless said so: an error of the engine or of a helper reaches the
// caller, and what was already stored stays.
//
// The members are split by topic into clsReports_<topic>.cpp files; the
// nominal-statement and cost-centre members live beside their own areas.
#include "libs/accounts/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class Declarations;
class PublicFunctions;
class DAO_ADO_Functions;

class clsReports : public vb::Object, public ulvaccounts::HasIdentify {
public:
    // ---- Public fields (set by the caller before a member needs them).
    std::shared_ptr<jet::ado::Recordset> m_rsRptData;
    vb::Variant m_vntRptData;
    std::shared_ptr<vb::Dictionary> m_dicDef;
    QString m_strRpt;
    vb::Date m_dtmThisYE;
    vb::Date m_dtmLastYE;
    vb::Date m_dtmPreviousYE;
    bool m_blnIncludeLedger = false;
    jet::RecordsetPtr m_rsNomFrom;
    vb::ObjectPtr m_flexReport;
    vb::ObjectPtr frmWorking;

    // The column map, made empty on first use.
    vb::Dictionary& dicDef();

    // ---- Module data.  Selector 1 contractors' diary, 2 member ledger,
    // 3 order processing, 4 retail sales (always false).
    bool DoContractorsLedgerOrderProcessingExist(std::int32_t lng1isCD2isLM3isOP4isRSIn);

    // ---- Invoice summary.  Dates are texts in the user's date form (empty for
    // none) except dtmDueBy (the zero date for none).  vntTempQueriesToDeleteOut
    // receives the stored names when they are left for the caller: the summary
    // first, then the payments summary (the original's array from index 1).
    void GetInvoiceSummary(jet::RecordsetPtr* rsOut = nullptr, std::int32_t lngNAIDIn = 0,
                           const QString& strStartDateIn = {}, const QString& strEndDateIn = {},
                           const QString& strInvRefIn = {}, const QString& strTypeFlagIn = {},
                           bool blnUseAccParams = false, vb::Date dtmDueBy = vb::Date(),
                           bool blnIncPayments = false, const QString& strStatusAtDate = {},
                           bool blnStatusDCsOnly = false, bool blnPRNAIDsOnly = false,
                           bool blnIncPRPAYECreditor = false, std::int32_t lngUpdateNomTotsYRNoIn = 0,
                           const QString& strNomTotsTableNameIn = {}, bool blnIncLedger = false,
                           const QString& strQueryDefIn = {}, const QString& strInvPaidIndIn = {},
                           bool blnDeleteTempQueries = true, QStringList* vntTempQueriesToDeleteOut = nullptr,
                           bool* blnIncLedgerOut = nullptr, bool blnIncQuantity = false,
                           const QString& strTableDefIn = {}, bool blnIncLMRunNoIn = false,
                           bool blnADOOut = false, std::shared_ptr<jet::ado::Recordset>* rsadoOut = nullptr,
                           bool blnIncOrderBy = false);

    // The payments per invoice line (InvID, TotPay, NoPayments); the dates
    // bound the invoice date.  strInvRefIn is a LIKE pattern.
    vb::Variant GetPaymentsSummary(std::int32_t lngNAIDIn = 0, const QString& strInvStartDateIn = {},
                                   const QString& strInvEndDateIn = {}, const QString& strInvRefIn = {},
                                   const QString& strTypeFlagIn = {}, const QString& strStatusAtDate = {},
                                   bool blnStatusDCsOnly = false);

    // The summary's SQL text; with payments it reads the stored payments
    // summary "TempSumPayments" + g_strPCID.  strInvRefIn is a LIKE pattern.
    QString InvoiceSummaryQuery(std::int32_t lngNAIDIn = 0, const QString& strStartDateIn = {},
                                const QString& strEndDateIn = {}, const QString& strInvRefIn = {},
                                const QString& strTypeFlagIn = {}, vb::Date dtmDueBy = vb::Date(),
                                bool blnIncPayments = false, bool blnStatusDCsOnly = false,
                                bool blnPRNAIDsOnly = false, bool blnIncPRPAYECreditor = false,
                                bool blnIncLedger = false, const QString& strInvPaidIndIn = {},
                                bool* blnIncLedgerOut = nullptr, bool blnIncQuantity = false,
                                const QString& strStatusAtDate = {}, bool blnIncLMRunNoIn = false);

    // ---- Debtor and creditor totals at a year end, into the caller's table of
    // monthly totals (InvNom, InvType, InvMonth, InvYearID, InvVal).
    void UpdateNomTotsMonthlyDCs(std::int32_t lngYearNoIn, vb::Date dtmDCDateIn, const QString& strTableNameIn);
    void UpdateNomTotsMonthlyDCsHelper(std::int32_t lngYearNoIn, vb::Date dtmDCDateIn,
                                       const QString& strTableNameIn, const QString& strTempQNameIn);

    // ---- The library-wide objects this object works with.
    static Declarations& G();
    static PublicFunctions& PF();
    static DAO_ADO_Functions& DAO();

private:
    // The texts behind GetPaymentsSummary and InvoiceSummaryQuery; strRefBody
    // is the reference already made safe for a quoted literal.
    QString paymentsSummaryText(std::int32_t lngNAIDIn, const QString& strStartDate, const QString& strEndDate,
                                const QString& strRefBody, const QString& strTypeFlagIn,
                                const QString& strStatusAtDate, bool blnStatusDCsOnly);
    struct SummaryRequest;
    QString summaryText(const SummaryRequest& r, bool* blnIncLedgerOut);
    QString salesPurchasesMember(const SummaryRequest& r);
    QString documentMember(const SummaryRequest& r, QChar letter, const QString& label);
    QString monthEndCreditorMember(const SummaryRequest& r);
    QString memberLedgerMember(const SummaryRequest& r, bool supplierSide);

    QString m_strTotalLine;
};

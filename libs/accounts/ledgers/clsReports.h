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

namespace forms {
class CheckBox;
class Control;
class FlexGrid;
class Form;
} // namespace forms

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
    forms::FlexGrid* m_flexReport = nullptr;   // the caller's grid, not owned
    forms::Form* frmWorking = nullptr;         // the calling form, not owned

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

    // ---- Debtors and creditors grids.  FormatDCGrid reads frmWorking's
    // chkUseDate (1: the aged grid) and chkHideZeros (1: the summary grid,
    // else the detailed list laid over the invoice lines already in the grid).
    std::shared_ptr<vb::Dictionary> FormatDCGrid(const vb::Date& dtpSelDFrom, bool blnSetUp = false);
    std::shared_ptr<vb::Dictionary> FormatDCAgingGrid(const vb::Date& dToday);
    std::shared_ptr<vb::Dictionary> FormatDCSummaryGrid(const vb::Date& dtpSelDFrom = vb::Date());

    // ---- Bank transfers: the transfer lines of a period or reference, and
    // one row per from/to pair of them (sorted by date and number).
    void CreateTransferQuery(jet::RecordsetPtr& rsOut, const QString& strStartDate = {},
                             const QString& strEndDate = {}, const QString& strTranRef = {});
    void ReturnTransfers(jet::RecordsetPtr& rsIn, std::shared_ptr<jet::ado::Recordset>& rsOut,
                         forms::Control* ctrProgressBar = nullptr);

    // ---- Report SQL: the selective report (strWhereIn a condition of the
    // calling code over Invoice, Customers, Deadstock and InvoiceF) and the
    // standing orders.
    QString SelReportQuery(const QString& strWhereIn = {});
    QString SOReportQuery();

    // ---- Payment search.
    std::shared_ptr<jet::ado::Recordset>
    GetPayments(const QString& strMatchPayRef = {}, const QString& strMatchPayNom = {},
                const vb::Variant& vardateMatchPayDateFrom = vb::Variant(),
                const vb::Variant& vardateMatchPayDateTo = vb::Variant(), bool blnForBACSIn = false,
                bool blnForDDIn = false, std::int32_t lngPayInvIDIn = 0, QString* strSQLOut = nullptr,
                std::int32_t lngPayLMInvIDIn = 0, bool blnLMPaymentsOnly = false, const QString& strMatchPayType = {},
                bool blnWaitForCacheUpdate = false, bool* blnIncLedgerOut = nullptr, std::int32_t lngNAIDIn = 0,
                bool blnForLMSupplierPayments = false);
    // strPayIDsIn: payment ids separated by commas.  Raises 234433 when none is found.
    vb::Variant GetPaymentRS(jet::RecordsetPtr& rsOut, const QString& strPayIDsIn);
    jet::RecordsetPtr GetPaidByRefRS(const QString& sPayRefIn, std::int32_t lngNAIDIn = -1);

    // ---- Payments and receipts report, bank reconciliation at a date.
    // strWhereIn: a whole WHERE clause of the calling code, or empty.
    QString PayReportQuery(const QString& strWhereIn = {}, bool blnforGT = false);
    QString YEBankRecQuery(const QString& strDateToIn, const QString& strMatchPayNom = {});

    // ---- Invoice references.
    void SplitInvoiceRef(const QString& strInvRef, QString& strRefLeft, double& dblRefRight);
    void CheckNextInvoiceRef(QString& strRefLeft, double& dblRefRight, std::int32_t lngCustomerId,
                             vb::Date dtmInvoiceDate, bool blnAddAlpha = false, QString* strAddAlpha = nullptr,
                             const QString& strInvType = QStringLiteral("P"));

    // ---- BACS payment batch grid (reads frmWorking's cmdCommit, cmdAbandon).
    std::shared_ptr<vb::Dictionary> FormatBACSGrid();

    // ---- Customer and supplier ledger (frmWorking's chkUseDate, dtpSelDFrom,
    // dtpSelDTo, fraSelect1, cmdAbandon).  lngCSSign 1 for a supplier.
    std::shared_ptr<jet::ado::Recordset> GetCSLedgerRecords(std::int32_t lngNAIDIn);
    void FormatCSLedgerGrid(const vb::Currency& curBF, const std::int32_t& lngCSSign);

    // ---- Grid totals line and the customers list.
    void RemoveTotals();
    void AddTotals();
    void FormatCustomersReport();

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

    // The grid and the calling form's controls (error 91 / 438 without them).
    forms::FlexGrid& reportGrid() const;
    jet::ado::Recordset& reportData() const;
    forms::CheckBox& workingCheckBox(const QString& strName) const;
    // Restarts the column map with the keys in order (value: column index).
    void restartColumnMap(std::initializer_list<const char*> keys);
    long col(const char* key);
    // Selects a line across every column.
    static void selectWholeLine(forms::FlexGrid& grid, long row);
    // Applies a look to the current selection.
    static void lineLook(forms::FlexGrid& grid, long alignment, bool bold, bool underline, long foreColour = -1,
                         float fontSize = 0);
    static QString moneyText(vb::Currency amount);

    void FillBACSGrid();
    void FillCSLedgerGrid(vb::Currency curBF, std::int32_t lngCSSign);
    // Disables the grid; the focus leaves it for cmdAbandon when it had it.
    void disableGridFocusAbandon();
    template <class T> T& workingControl(const QString& strName) const;

    QString m_strTotalLine;

public:
    // ---- Cost centres
    // The revenue and expense lines of a range of cost centres or of
    // cost-centre groups (codes "M12", "G3"; empty for no bound) dated after
    // strDateFrom and up to strDateToIn, each amount taken at the cost
    // centre's share of its group.  The project form splits each amount into
    // revenue and expense columns with net, gross and paid amounts.  The
    // recordset is not open when the engine refuses the query.
    std::shared_ptr<jet::ado::Recordset> GetCostAccRecords(const QString& strCostAccCodeFromIn = {},
                                                           const QString& strDateFrom = {},
                                                           const QString& strDateToIn = {},
                                                           const QString& strCostAccCodeToIn = {},
                                                           bool blnForProjectReportIn = false);
    // Every cost centre with its percentages in all groups, in the groups
    // other than lngGroup and in lngGroup (columns CCNo, "Cost Centre",
    // "TOT %", "NOT G<n> %", "G<n> %"); rsOut is left as it was on an error.
    void LoadCostGroupSummary(jet::RecordsetPtr& rsOut, std::int32_t lngGroup);
    // The column map of the cost-centre account records ("CACC") or of the
    // project records (any other m_strRpt); gives the number of keys.
    std::int32_t BuildDicCostAcc(std::shared_ptr<vb::Dictionary>& dicDefIn);
    // The cost-centre account grid (frmWorking's cboNomFrom, ulvcboNomFrom,
    // chkHideZeros, cmdAbandon) and the project cost account grid.
    std::shared_ptr<vb::Dictionary> FormatCostAccGrid();
    std::shared_ptr<vb::Dictionary> FormatProjectCostAccGrid();
    // The budget allocation grid of "CAT", "BCF" and "BPL" (two fixed rows).
    std::shared_ptr<vb::Dictionary> FormatBudgetReports(const bool& blnBudgetGroupCC);

private:
    void FillCostAccGrid();
    void FillProjectCostAccGrid(bool blnIn);
    void FillBudgetReportsGrid();
    // ---- end of cost centres
    // ---- Nominal statements
public:
    // Trial balance of this year's and last year's month ranges (month
    // numbers counted from January 1961), through the working table
    // "TEMP_TB_DATA" + g_strPCID; the lines in report order and their totals.
    jet::RecordsetPtr TBReportQuery(std::int32_t lngFirstMnthCY, std::int32_t lngLastMnthCY,
                                    std::int32_t lngFirstMnthLY, std::int32_t lngLastMnthLY,
                                    vb::Currency* curDebitTotOut = nullptr, vb::Currency* curCreditTotOut = nullptr,
                                    bool blnIncLastYear = false, bool blnOpeningIn = false,
                                    QString* strSQLOut = nullptr, bool blnReturnDAORS = true);
    void FormatTBReport(const vb::Currency& curDebitTot, const vb::Currency& curCreditTot);

    // Year-end entry numbers (True when found) and the entries entered in one
    // year but dated in another.
    bool GetYearEndsHashs(vb::Date dtmEOYDateIn, std::int32_t& lngTYELastInv, std::int32_t& lngTYELastPay,
                          std::int32_t& lngLYELastInv, std::int32_t& lngLYELastPay);
    jet::RecordsetPtr OCYReportData(vb::Date dtmTYE, vb::Date dtmLYE, vb::Date dtmPYE, std::int32_t lngLYELastInv,
                                    std::int32_t lngLYELastPay, std::int32_t lngTYELastInv,
                                    std::int32_t lngTYELastPay, bool blnIncludeExtras = false,
                                    QString* strSQLOut = nullptr, bool blnReturnDAORS = true);
    std::shared_ptr<vb::Dictionary> FormatOutsideCurrentYearReport();

    // The VAT still open at a year end (a date text), as SQL text.
    QString UnclaimedVATQuery(const QString& strDateToIn);

    // Profit and loss statement: raises when the engine refuses the query.
    vb::Variant LoadPLReportData(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngLastMnthCY,
                                 std::int32_t lngLastMnthLY, bool bDetailed = false);
    void FormatPLReport(const bool& blnDetailedReport);

    // Balance sheet: raises when the engine refuses the query; strMessage
    // receives the year-end reasons of an imbalance.
    vb::Variant LoadBSReportData(std::shared_ptr<jet::ado::Recordset>& rsOut, std::int32_t lngFirstMnthCY,
                                 std::int32_t lngLastMnthCY, std::int32_t lngFirstMnthLY,
                                 std::int32_t lngLastMnthLY, bool bDetailed = false);
    void FormatBSReport(bool blnDetailedReport, QString& strMessage);

    // Five years of revenue and expense totals ending with the year coded
    // lngCurrentYear (0 current, -1 last); vntYearEndsOut holds the year
    // ends newest first, year k at index k - 1.
    void GetFiveYearSummaryData(std::int32_t lngCurrentYear, jet::RecordsetPtr& rsNoms,
                                vb::Variant* vntYearEndsOut = nullptr,
                                std::shared_ptr<jet::ado::Recordset>* rsSummaryOut = nullptr);
    // Lays the five-year summary (m_rsRptData, the year ends in m_vntRptData)
    // into the grid; frmWorking's chkHideZeros hides accounts without entries.
    void FormatFiveYearSummaryGrid();
    // Lays out the capital flow rows the caller loaded (full form, or the
    // account and closing value only with blnQLMode); frmWorking's
    // chkHideZeros hides all-zero lines.
    std::shared_ptr<vb::Dictionary> FormatCapitalFlowReport(bool blnQLMode);

private:
    void HideCapitalFlowZeroLines();
    void HideFiveYearZeroLines();
    void AddSectionHeadingRow(const QString& strText, std::int32_t& lngRow, std::int32_t& lngLastRow);
    // Opens a statement's report text through ADO; raises the engine's error.
    void openStatement(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& sql);
    // ---- end of nominal statements
};

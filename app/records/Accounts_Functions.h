#pragma once
// Reading the lines of one accounts document.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace Accounts_Functions {

// Opens one document of customer lngNAID, date strDate and reference strRef:
// its Invoice lines of the types strTypes (letters of "PSORQCD"; empty, "P",
// "S", "PS" or "SP" stand for purchase and sale lines together) by InvID,
// updatable, left after their last row; the Payments rows of those lines,
// updatable; and the read-only summary of GetInvoiceLinesSummary.  A
// document that does not exist (customer 0, "02/01/61", "XXX") gives three
// empty recordsets with the tables' columns, to build a new document in.
// Other letters raise 234233 "Get Invoice Lines" / "Invalid Type".  True.
bool GetInvoiceLines(jet::RecordsetPtr& rsSummary, jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments,
                     std::int32_t lngNAID, const QString& strDate, const QString& strRef, const QString& strTypes);

// The summary of the document's lines, one row each by InvID: InvType,
// InvID, InvDesc, InvNom, InvCC, InvNet, InvVAT, InvVatRate (the code, a
// space and InvVatClaim), InvGross, Spare1, Spare2, NoPayments and TotPay
// (empty without payments), Main PayRef, Main PayDate and Main PayNom (on
// the line holding the document's largest payment), InvPaidInd,
// InvDueDate, InvPRCreated, InvNAID, InvOFDate.  Payroll lines reach it
// through InvSOrDestID.  An empty text.
QString GetInvoiceLinesSummary(jet::RecordsetPtr& rsSummary, std::int32_t lngNAID, const QString& strDate,
                               const QString& strRef, const QString& strTypes);

} // namespace Accounts_Functions

// ---- Document keys and standing orders (DocumentLines.cpp, DocumentChecks.cpp)
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

namespace Accounts_Functions {

// The kinds of Invoice lines.
enum INV_TYPE : std::int32_t {
    INV_TRANOPEN = 1, INV_TRANFROM = 2, INV_TRANTO = 3, INV_PURCH = 4, INV_SALE = 5, INV_P_ORDER = 6,
    INV_GOODS_R = 7, INV_QUOTE = 8, INV_C_ORDER = 9, INV_GOODS_D = 10
};

// The key fields of one Invoice line.
struct TransactionKey {
    std::int32_t lngInvID = 0;
    std::int32_t lngNAID = 0;
    vb::Date dtmDate;
    QString strRef;
    std::int32_t lngKind = 0;   // an INV_TYPE
    QString strType;
    QString strPRCreated;
};

// Reads the key of the line lngInvID into udtKey; False (udtKey as it was)
// when there is no such line.  A type letter of no kind raises 44290.
bool GetHashProperties(std::int32_t lngInvID, TransactionKey& udtKey);

// True when a line of the customer, date and reference exists: of type
// strType when that is "D" or "O", else a purchase or sale.
bool InvoiceExists(std::int32_t lngNAID, const QString& strDate, const QString& strRef,
                   const QString& strType = QString());

// The standing-order mark of a line: True and its period code when there is
// one; two marks raise 233420.
bool IsSO(std::int32_t lngInvID, std::int32_t& lngPeriod);
// Marks the line as a standing order of the period code (1-12 months, above
// 12 that many weeks less 12).  A second mark is an error shown in the
// program's error box.
bool AddSO(std::int32_t lngInvID, std::int32_t lngPeriod);
// Moves the mark to lngNewInvID and/or changes its period code (each only
// when positive).
bool UpdateSO(std::int32_t lngInvID, std::int32_t lngNewInvID, std::int32_t lngPeriod);
void DeleteSO(std::int32_t lngInvID);

// Read-only: the standing orders whose next date (NEXTSODate: the line's
// date plus one period) is on or before dtmDate, by that date, with InvID,
// InvType, InvNAID, InvDate, InvRef, Frequency ("m" or "ww") and Period.
// Without a nominal the number of rows; with one the number of due orders
// whose lines use it.
std::int32_t GetDueStandingOrders(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& strNominal = QString());
// The number of due occurrences, every missed period counted.
std::int32_t CountDueStandingOrders(jet::RecordsetPtr& rsOut, vb::Date dtmDate, const QString& strUnused = QString());
// The next date of a standing order dated dtmFrom with the period code.
vb::Date NextStandingOrderDate(vb::Date dtmFrom, std::int32_t lngPeriod);

// True when the line rsLines stands on may be amended; strReason the last
// reason found when not.
bool CAIA(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments, QString& strReason);
// True when no line and no payment of the document blocks amendment.
bool CAIL(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments);

// Net, gross and VAT of a document line from an amount or a unit price.
void CalcLineValues(const QString& strVATCode, vb::Currency curAmount, vb::Currency& curNet, vb::Currency& curGross,
                    vb::Currency& curVAT, double& dblMultiplier, bool blnKeepMultiplier, std::int32_t lngMode,
                    const QString& strDocTypes, bool blnOrder, bool blnFromUnitPrice, vb::Currency curUnitPrice,
                    double dblQty, double dblDiscount, bool blnWithVAT, bool blnVATSign, bool blnFormat);

// What rests on a transfer.
struct TransferStatus {
    bool blnVATMarked = false;
    bool blnFirstReconciled = false;
    bool blnSecondReconciled = false;
    bool blnAmendable = false;
    bool blnSystemCreated = false;
    QString strOrigin;
};
// Reads the transfer whose first line is lngInvID, with its payments, into
// udtStatus; with blnEdit its rows go updatable into rsOut after their
// record locks were found free (held by another computer: the question to
// try again; Cancel answers False).  Rows that are no transfer end the
// program.  True when read.
bool GTP(std::int32_t lngInvID, TransferStatus& udtStatus, bool blnEdit, jet::RecordsetPtr& rsOut);

// The VAT part of what is still due on the document of rsLines' first line.
void CalcVATPayOff(const jet::RecordsetPtr& rsLines, bool& blnHasVAT, vb::Currency& curVAT, QString& strVATCode,
                   vb::Currency& curDue, QString& strFinalType);

// Clears the dictionary and fills it with the order-line grid's column map.
void LoadOrderLineColumnMap(const vb::DictionaryPtr& dicMap);

// Read-only, one row per asset nominal with a depreciation method (only the
// code's when one is given), after rebuilding its monthly totals: Code,
// NomDepType, NomDepRate, LYDepreciation, Opening, Additions, Disposals,
// Depreciation, Closing and NoDepClosing (the closing before this year's
// depreciation), by NomNo.
jet::RecordsetPtr LoadAssetDepreciationBasisRS(const QString& strNominal = QString());
// Read-only: the distinct cost units of the cost centres and their groups
// (CostUnit), empty ones left out.
jet::RecordsetPtr LoadCostUnitsRS();
// Whether records of a kind exist: 1 contractors' diary, 2 ledger
// management, 3 order processing, 4 retail sales.
bool ContractorsLedgerOrdersExist(std::int32_t lng1isCD2isLM3isOP4isRSIn);

} // namespace Accounts_Functions
// ---- end of Document keys and standing orders

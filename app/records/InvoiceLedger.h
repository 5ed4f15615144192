#pragma once
// The accounts ledger's record layer: deleting and amending invoice lines,
// whether a document may change, opening lines for editing, the analysis
// row of a line, full-and-final settlement, transfers between nominals, the
// document counters and the bank reconciliation marks.  Adding a line and a
// transfer are declared with the other writes (DataBase_Update_Functions.h).
// None opens a transaction of its own unless it says so: a caller that needs
// all or nothing wraps the calls in one and rolls it back on False.
#include "app/records/OrderLines.h"
#include "app/records/ProfitRecords.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace forms { class Form; }

namespace invoiceledger {

// Holds the next-line counter Control.CFNextInv for one writer, from reading
// it to saving it.  Under this computer's Control lock (an import, a
// standing-order run) the counter is read and written through that lock (or
// the import's counted numbers) and nothing more is taken; otherwise the
// counter row is locked for the writer (an engine lock shared by every
// computer on the data set), waiting a moment for another computer's
// writer, then raising 3027.
class NextLineNumber {
public:
    explicit NextLineNumber(const QString& strProcess);
    ~NextLineNumber();
    NextLineNumber(const NextLineNumber&) = delete;
    NextLineNumber& operator=(const NextLineNumber&) = delete;
    // The counter's value as read when the lock was taken.
    std::int32_t Current() const { return m_current; }
    // Writes the counter's new value and frees the lock.
    void Save(std::int32_t lngNext);

private:
    enum class Mode { Counted, ControlLocked, RowLocked } m_mode = Mode::RowLocked;
    std::int32_t m_current = 0;
    bool m_held = false;
};

// Whether the record lock of the table's row (by its key) can be had by this
// computer: another computer holding it (a bank reconciliation, a VAT period
// end) answers False.  The lock is not kept.
bool RecordLockFree(const QString& strTable, std::int32_t lngKey);
// The engine lock's name of a table's row.
QString RecordLockName(const QString& strTable, std::int32_t lngKey);

// Opens the lines (by InvID) and payments of the document of that customer,
// date and reference for updating.
void OpenDocumentRecordsets(std::int32_t lngNAID, const vb::Variant& dtmDate, const QString& strRef,
                            jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments);

// While one lives, adding an invoice line remembers the stock type of each
// nominal it reads, for the open data set.  A caller that writes no nominal
// codes meanwhile and adds many lines (an import) holds one around them.
// Inside an InCallersTransaction, a line that opens a document of its own,
// added beside a recordset of no lines ("SELECT * FROM Invoice WHERE False")
// or none, goes straight into the table through one prepared insert kept
// while the batch lives: the recordset does not take it.  The insert takes no
// savepoint of its own: its lines go into the caller's transaction as a
// recordset's added rows do.
class StockTypeBatch {
public:
    StockTypeBatch();
    ~StockTypeBatch();
    StockTypeBatch(const StockTypeBatch&) = delete;
    StockTypeBatch& operator=(const StockTypeBatch&) = delete;
};

// While one lives, adding an invoice line writes straight into the
// transaction its caller holds, with no savepoint of its own: a line that
// fails still answers False, and the caller undoes its whole transaction on
// that answer (a purchase or sale written into an import's transaction).
class InCallersTransaction {
public:
    InCallersTransaction();
    ~InCallersTransaction();
    InCallersTransaction(const InCallersTransaction&) = delete;
    InCallersTransaction& operator=(const InCallersTransaction&) = delete;
};

// The depreciation warning shown when a nominal can no longer be depreciated
// automatically.
void ShowDepreciationWarning(const QString& strNominal);

} // namespace invoiceledger

namespace Data_Handling {

// ---- Invoice lines (InvoiceLines*.cpp)
// Deletes the line lngInvID of the document whose lines and payments the two
// recordsets hold, keeping its payments consistent, then rebuilds the paid
// state, revalues a stocked item and recalculates an asset's depreciation.
// A refusal (all payments reconciled, payments that do not add up) is shown
// as "Unable to delete this Invoice Line - Error " and the number: False.
bool DeleteInvoiceLine(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, std::int32_t& lngInvID);
// Whether the document (its lines, positioned on the line in question, and
// its payments) may still be changed or deleted; strMessage gets the reason
// when its VAT or reconciliation state forbids it.
bool CDIL(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments, bool blnSkipLinkCheck,
          QString& strMessage);
// ---- end of invoice lines

// ---- Invoice analysis (InvoiceAnalysis.cpp)
// The first reference, the prefix followed by a number counted up from
// lngStart, that no invoice of that customer, date and type uses.
QString GetUniqueInvoiceRef(const QString& strPrefix, std::int32_t lngNAID, vb::Date dtmDate, const QString& strType,
                            std::int32_t lngStart);
// ---- end of invoice analysis

// ---- Document numbers (DocumentNumbers.cpp)
// The module's table of counters: key and value, built by
// LoadDocumentNumberFields ("QUOTE", "ORDER", "GOODS", "SALE", "CREDIT",
// then two rows per bank account: code "ChqNo" and code "PayRef").
const std::vector<std::array<QString, 2>>& DocumentNumberFields();
void LoadDocumentNumberFields();
// The highest PayID, 0 when there are no payments.
std::int32_t GetMaxPayID();
// The signed amount of a payroll adjustment: "E" as it is, "R" negated;
// another type raises 22522.
vb::Currency PRADVFUV(const QString& strType, vb::Currency curAmount);
// ---- end of document numbers

} // namespace Data_Handling

namespace DataBase_Update_Functions {

// ---- Invoice lines (InvoiceLines*.cpp)
// Opens the line lngInvID as an updatable dynaset into rsOut and tests its
// record lock; held by another computer, the user is asked to retry or
// cancel (Cancel: False).
bool OpenInvoiceForEdit(jet::RecordsetPtr& rsOut, std::int32_t lngInvID);
// ---- end of invoice lines

// ---- Invoice analysis (InvoiceAnalysis.cpp)
// Writes the analysis row of a line from the five values (1-based: IACur1 to
// IACur4, IASng1); all zero deletes an existing row.
bool AOAIAL(std::int32_t lngInvID, const vb::VariantArray& vntAnalysis);
// Deletes the analysis row of a line.
bool DIAL(std::int32_t lngInvID);
// Closes a purchase or sales invoice by a negative line of the type writing
// off the gross amount (with its VAT): on the invoice's own date inside the
// invoice, else as a settlement document "SYS" n balanced through "C1".
bool AddFullAndFinalSettlement(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, const QString& strVatRate,
                               vb::Currency curVAT, vb::Currency curAmount, const QString& strType, vb::Date dtmDate);
// ---- end of invoice analysis

// ---- Transfers (Transfers.cpp)
// Opens both lines of the transfer whose From line is lngInvID (with their
// payments) and tests their record locks.  Locked by another computer: with
// blnReadOnlyWhenLocked a read-only copy and False; otherwise the user may
// retry, and Cancel reports "Errors found in Returned Recordset for GTL".
bool GetTransferLines(jet::RecordsetPtr& rsOut, std::int32_t lngInvID, bool blnReadOnlyWhenLocked = false);
// Writes the transfer array into the two lines GetTransferLines opened.
bool AmendTransfer(jet::RecordsetPtr& rsTransfer, const vb::VariantArray& vntTransfer, bool blnSilent,
                   std::int32_t& lngFromPayID, std::int32_t& lngToPayID);
// Deletes both lines of a transfer and their payments.
bool DeleteTransfer(std::int32_t& lngInvID);
// ---- end of transfers

// ---- Document numbers (DocumentNumbers.cpp)
// Stamps the ticked payments (PayBRec -1) with the next reconciliation
// number and advances Control.CFLastBR, in one transaction.
bool CommitBankReconciliation(jet::RecordsetPtr& rsPayments);
// ---- end of document numbers

// ---- Amending an invoice line (AmendInvoiceLine.cpp)
// What an amendment changes; blank values (empty text, the zero date, an
// Empty variant) keep what is stored.
struct InvoiceLineAmendment {
    QString strType, strNominal, strCostCentre, strDesc;
    vb::Currency curNet, curVAT;
    QString strVatRate;
    std::int32_t lngInvID = 0;
    bool blnNegate = false;
    vb::Variant vntQty;
    vb::Date dtmDueDate;
    bool blnAdjustPayments = false;
    vb::Variant vntBatchNo;
    bool blnChangeDate = false;
    bool blnSkipPaidState = false;
    vb::Variant vntStockItem, vntLocation;
    vb::Date dtmOFDate;
    QString strTradNom, strProfitCC;
    vb::Variant vntProfitValue;
    vb::Date dtmExpiry;
};
// Amends one stored line of the document (its lines and payments), keeping
// its payments, paid state, profit record, stock value and depreciation in
// step.  blnForce changes rate and amounts even on a line gone into a VAT
// return.  False (after telling the user) when nothing could be saved or a
// step failed: the caller's transaction is then rolled back.
bool AmendInvoiceLine(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, const InvoiceLineAmendment& amend,
                      bool& blnForce);
// ---- end of amending an invoice line

} // namespace DataBase_Update_Functions

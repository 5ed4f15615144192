// Whether a document line or a whole document may be amended, the arithmetic
// of a document line and the column map of the order-line grid.
#include "app/records/Accounts_Functions.h"

#include "app/Globals.h"
#include "app/records/Accounts_Reports.h"
#include "app/ui/modResize.h"
#include "app/startup/VarSet.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace {

// The rate in per cent of a code of the net-and-gross VAT list; 0 when the
// code is not listed.
double documentChecksVATRate(const QString& strCode)
{
    VarSet::AdoRecordsetPtr rs;
    VarSet::LoadVATRates(rs, QStringLiteral("NG"));
    double rate = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::NzStr(rs->Fields("Code").Value()).compare(strCode.trimmed(), Qt::CaseInsensitive) == 0) {
            // Val reads the leading number of the text and gives 0 when there is none.
            rate = vb::Val(vb::NzStr(rs->Fields("Rate").Value()));
            break;
        }
    return rate;
}

// Puts a recordset back on a noted position when it was a valid one.
void documentChecksRestore(const jet::RecordsetPtr& rs, long position)
{
    // A position below 0 means there was no current record, so there is nothing to go back to.
    if (position >= 0) rs->SetAbsolutePosition(position);
}

vb::Currency documentChecksFormatted(vb::Currency c)
{
    // Goes through the display format and back, so the amount keeps only the decimals that
    // strCurFormat shows.
    return vb::CCur(vb::Variant(vb::Format(vb::Variant(c), xavora::g->strCurFormat)));
}

} // namespace

namespace Accounts_Functions {

// Judges the line rsLines stands on, not the whole document, together with all the payments passed
// in. The tests run on after a failure and each overwrites strReason, so the last one that fails
// is the one reported. strReason is not cleared when the line may be amended.
bool CAIA(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments, QString& strReason)
{
    try {
        // Without lines or payments the answer is no, and strReason is left as it was.
        if (!xavora::DAO_ADO->RSExistsNew(rsLines) || !xavora::DAO_ADO->RSExistsNew(rsPayments)) return false;
        const long payPosition = rsPayments->AbsolutePosition();
        bool result = true;
        if (vb::NzLng((*rsLines)(QStringLiteral("InvVatClaim"))) > 0) {
            result = false;
            strReason = QStringLiteral("No Amend: Vat Claimed");
        }
        const QString origin = vb::NzStr((*rsLines)(QStringLiteral("InvPRCreated"))).trimmed();
        // A blank origin or Q may be amended; any other origin blocks the line and is named in the
        // reason.
        if (!origin.isEmpty() && origin != QLatin1String("Q")) {
            result = false;
            strReason = QStringLiteral("No Amend: ") + xavora::pf->TranslatePRCreated(origin);
        }
        // Reconciled payments block the line at accounts level 1 only. The walk stops at the first
        // one found and then puts the payments back where the caller had them.
        if (xavora::g->g_intACCLevel == 1) {
            bool reconciled = false;
            if (!(rsPayments->EOF_() && rsPayments->BOF_()))
                for (rsPayments->MoveFirst(); !rsPayments->EOF_() && !reconciled; rsPayments->MoveNext())
                    reconciled = vb::NzLng((*rsPayments)(QStringLiteral("PayBRec"))) != 0;
            if (reconciled) {
                result = false;
                strReason = QStringLiteral("No Amend: Payment Reconciled / Under Reconciliation");
            }
            documentChecksRestore(rsPayments, payPosition);
        }
        return result;
    } catch (const vb::Error& caught) {
        vb::Error e = caught;
        e.source = QStringLiteral("CAIA Function");
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

// Judges the whole document and gives no reason. It is stricter than CAIA: any origin blocks, Q
// included, and reconciled payments count at every accounts level. Empty recordsets block nothing.
bool CAIL(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments)
{
    try {
        // Both positions are noted before the walks, which leave the recordsets at their end, so
        // that the caller's current records can be restored.
        const long linePosition = rsLines->AbsolutePosition();
        const long payPosition = rsPayments->AbsolutePosition();
        bool claimed = false, origin = false, reconciled = false;
        if (!(rsLines->EOF_() && rsLines->BOF_()))
            for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext()) {
                claimed = claimed || vb::NzLng((*rsLines)(QStringLiteral("InvVatClaim"))) > 0;
                origin = origin || !vb::NzStr((*rsLines)(QStringLiteral("InvPRCreated"))).trimmed().isEmpty();
            }
        if (!(rsPayments->EOF_() && rsPayments->BOF_()))
            for (rsPayments->MoveFirst(); !rsPayments->EOF_(); rsPayments->MoveNext())
                reconciled = reconciled || vb::NzLng((*rsPayments)(QStringLiteral("PayBRec"))) != 0;
        documentChecksRestore(rsLines, linePosition);
        documentChecksRestore(rsPayments, payPosition);
        return !(claimed || origin || reconciled);
    } catch (const vb::Error& caught) {
        vb::Error e = caught;
        e.source = QStringLiteral("CAIL Function");
        ErrorHandling::ShowErrorAndEnd(e);
    }
    return false;
}

// Splits an amount into net, VAT and gross. A code starting with G means the amount includes VAT;
// otherwise VAT is added on top. dblMultiplier is both read and written, so the caller may get it
// back as 1.
void CalcLineValues(const QString& strVATCode, vb::Currency curAmount, vb::Currency& curNet, vb::Currency& curGross,
                    vb::Currency& curVAT, double& dblMultiplier, bool blnKeepMultiplier, std::int32_t lngMode,
                    const QString& strDocTypes, bool blnOrder, bool blnFromUnitPrice, vb::Currency curUnitPrice,
                    double dblQty, double dblDiscount, bool blnWithVAT, bool blnVATSign, bool blnFormat)
{
    curNet = curGross = curVAT = vb::Currency();
    vb::Currency amount = curAmount;
    if (blnFromUnitPrice) {
        // The unit price replaces curAmount: 3 at 10.00 less 10 per cent gives 27.00.
        amount = curUnitPrice * (dblQty * (1.0 - dblDiscount / 100.0));
        dblMultiplier = 1;
    }
    // Without VAT only the net is filled; gross and VAT stay 0.
    if (!blnWithVAT) {
        curNet = amount;
    } else {
        const double rate = documentChecksVATRate(strVATCode);
        bool gross = strVATCode.trimmed().left(1).toUpper() == QLatin1String("G");
        // On orders in modes other than 2, the single document types Q, O and G take the amount as
        // net even under a G code. Their multiplier may be kept on request; other types have it
        // reset to 1 and still follow the code.
        if (blnOrder && lngMode != 2) {
            if (vb::Like(strDocTypes, QStringLiteral("[QOG]"))) {
                gross = false;
                if (!blnKeepMultiplier) dblMultiplier = 1;
            } else {
                dblMultiplier = 1;
            }
        }
        if (gross) {
            // 120.00 at 20 per cent with multiplier 1 gives a net of 100.00. The multiplier scales
            // the net alone and the gross stays as entered, so the VAT is whatever lies between
            // them, 20.00 or -20.00 depending on blnVATSign.
            curNet = vb::Currency::FromDouble(amount.ToDouble() / (100.0 + rate) * 100.0 * dblMultiplier);
            curGross = amount;
            curVAT = blnVATSign ? curGross - curNet : curNet - curGross;
        } else {
            // Here the multiplier carries through to all three: 100.00 at 20 per cent gives 20.00
            // VAT and 120.00 gross, and a multiplier of 2 doubles each. blnVATSign has no effect
            // on this branch.
            curNet = amount * dblMultiplier;
            curVAT = curNet * (rate / 100.0);
            curGross = curNet + curVAT;
        }
    }
    // Formatted last, each figure by itself, so the sums above work on the unrounded amounts.
    if (blnFormat) {
        curNet = documentChecksFormatted(curNet);
        curGross = documentChecksFormatted(curGross);
        curVAT = documentChecksFormatted(curVAT);
    }
}

void LoadOrderLineColumnMap(const vb::DictionaryPtr& dicMap)
{
    // The order is the column number, from Array at 0 through Qty at 3 to Colour at 12. A key put
    // in the middle moves every column after it.
    static const char* const keys[] = {"Array", "ArrayID", "Type",    "Qty",    "Desc",   "DateRqd", "UnitVal",
                                       "LineDiscount", "VAT", "NetVal", "TrueNet", "VATVal", "Colour"};
    // Emptied first, as adding a key that is already there is an error.
    dicMap->RemoveAll();
    std::int32_t column = 0;
    for (const char* key : keys) dicMap->Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(column++));
}

} // namespace Accounts_Functions

namespace {

// The record lock of a row, as the ledger's writers name it.
QString documentChecksRowLock(std::int32_t lngInvID) { return QStringLiteral("Row Invoice %1").arg(lngInvID); }

// Whether another computer holds the row's lock.
bool documentChecksRowHeld(std::int32_t lngInvID)
{
    jet::Database& db = *xavora::g_dbDataSet;
    const QString name = documentChecksRowLock(lngInvID);
    // Tries to take the lock itself; success means nobody else had it, and it is given straight
    // back. The caller holds nothing afterwards.
    if (!db.TryLock(name, xavora::g->g_strPCID, QStringLiteral("Accounts Ledger"))) return true;
    db.Unlock(name, xavora::g->g_strPCID);
    return false;
}

vb::Currency documentChecksMoney(const vb::Variant& v)
{
    return vb::CCur(vb::Nz(v, 0));
}

} // namespace

namespace Accounts_Functions {

// Loads both halves of the transfer whose first line is lngInvID and reports what stands in the
// way of a change. With blnEdit the recordset stays open in rsOut, on the first half, for the
// caller to edit and close; otherwise it is closed and rsOut is not touched. udtStatus is written
// only on success.
bool GTP(std::int32_t lngInvID, TransferStatus& udtStatus, bool blnEdit, jet::RecordsetPtr& rsOut)
{
    if (lngInvID == 0) return false;
    for (;;) {
        try {
            // Both halves must be free, as an edit touches the pair. The number raised is the one
            // the catch below answers with the retry question.
            if (blnEdit && (documentChecksRowHeld(lngInvID) || documentChecksRowHeld(lngInvID + 1)))
                vb::Raise(3164, QStringLiteral("GTP"), QStringLiteral("Field cannot be updated."));
            const QString sql = QStringLiteral("SELECT * FROM Invoice LEFT JOIN Payments ON Invoice.InvID = "
                                               "Payments.PayInvID WHERE Invoice.InvID = %1 OR Invoice.InvID = %2 "
                                               "ORDER BY Invoice.InvID")
                                    .arg(lngInvID)
                                    .arg(lngInvID + 1);
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, blnEdit ? jet::dbOpenDynaset : jet::dbOpenSnapshot,
                                                                      blnEdit ? jet::dbSeeChanges : 0);
            if (!xavora::pf->ValidTransfer(rs)) {
                rs->Close();
                ErrorHandling::ShowErrorAndEnd(0, QStringLiteral("Errors found in Returned Recordset for GTP"));
                return false;
            }
            TransferStatus status;
            auto reconciled = [&rs, blnEdit] {
                const std::int32_t mark = vb::NzLng((*rs)(QStringLiteral("PayBRec")));
                // An edit is stopped by any mark, while viewing counts only marks above 0. A mark
                // of -1 therefore shows as not reconciled when viewing but blocks an edit.
                return blnEdit ? mark != 0 : mark > 0;
            };
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                // Any value but 0 counts, unlike CAIA and CAIL, which look for values above 0. The
                // -5 on automatic depreciation lines therefore marks the transfer.
                if (vb::NzLng((*rs)(QStringLiteral("InvVatClaim"))) != 0) status.blnVATMarked = true;
                const QString origin = vb::NzStr((*rs)(QStringLiteral("InvPRCreated"))).trimmed();
                // The first origin found in InvID order is kept; one on the second half does not
                // replace it.
                if (!origin.isEmpty() && !status.blnSystemCreated) {
                    status.blnSystemCreated = true;
                    status.strOrigin = origin;
                }
            }
            rs->MoveFirst();
            status.blnFirstReconciled = reconciled();
            rs->MoveNext();
            status.blnSecondReconciled = reconciled();
            // A system-created transfer can still come out as amendable; the caller has to look at
            // blnSystemCreated separately.
            status.blnAmendable = !status.blnFirstReconciled && !status.blnSecondReconciled && !status.blnVATMarked;
            udtStatus = status;
            if (blnEdit) {
                rs->MoveFirst();
                rsOut = rs;
            } else {
                rs->Close();
            }
            return true;
        } catch (const vb::Error& e) {
            if (e.Number() != 3164) {
                ErrorHandling::ShowErrorAndEnd(e);
                return false;
            }
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("The requested Transfer is not available for editing.\r\rThis may be due to another user "
                               "currently running Bank Reconcilation or VAT Period End.\r\rDo you wish to try again or "
                               "cancel the edit request?"),
                forms::vbQuestion | forms::vbRetryCancel, xavora::g->g_strProgName);
            // Retry goes round the loop again, with fresh lock tests and a newly opened recordset;
            // any other answer gives up.
            if (answer != forms::vbRetry) return false;
        }
    }
}

// Finds the invoice's outstanding amount and the part of its VAT that belongs to it. The lines
// must not be empty, as the first one supplies the customer, date and reference for the search.
// rsLines is moved and not put back.
void CalcVATPayOff(const jet::RecordsetPtr& rsLines, bool& blnHasVAT, vb::Currency& curVAT, QString& strVATCode,
                   vb::Currency& curDue, QString& strFinalType)
{
    rsLines->MoveFirst();
    // The one date serves as both start and end of the summary, narrowing it to the invoice's own
    // day.
    const QString date = vb::Format((*rsLines)(QStringLiteral("InvDate")), QStringLiteral("dd/mm/yyyy"));
    std::shared_ptr<jet::ado::Recordset> summary;
    Accounts_Reports::LoadInvoiceSummary(nullptr, vb::NzLng((*rsLines)(QStringLiteral("InvNAID"))), date, date,
                                         vb::NzStr((*rsLines)(QStringLiteral("InvRef"))), QString(), false, vb::Date(),
                                         true, QString(), false, false, false, 0, QString(), false, QString(), QString(),
                                         true, nullptr, nullptr, false, QString(), false, true, &summary, false);
    long rows = 0;
    if (summary && !summary->EOF_())
        for (summary->MoveFirst(); !summary->EOF_(); summary->MoveNext()) ++rows;
    // Exactly one invoice must match; none and several are raised as separate errors, before any
    // result is written.
    if (rows == 0) vb::Raise(22951, QStringLiteral("CalcVATPayOff"), QStringLiteral("Cannot Locate Invoice Line"));
    if (rows > 1) vb::Raise(22950, QStringLiteral("CalcVATPayOff"), QStringLiteral("Multiple Invoices Found"));
    summary->MoveFirst();
    const vb::Currency due = documentChecksMoney(summary->Fields(QStringLiteral("Due £")).Value());
    const vb::Currency gross = documentChecksMoney(summary->Fields(QStringLiteral("Gross £")).Value());
    // The share still owed: 60.00 due on a gross of 120.00 is 0.5, so VAT of 20.00 counts as
    // 10.00. A gross of 0 gives a share of 0 and avoids the division.
    const double share = gross == vb::Currency() ? 0.0 : due.ToDouble() / gross.ToDouble();
    static const QStringList noVAT = {QStringLiteral("VE"), QStringLiteral("VZ"), QStringLiteral("VO")};
    long lines = 0;
    for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext()) ++lines;
    rsLines->MoveFirst();
    if (lines == 1) {
        const QString code = vb::NzStr((*rsLines)(QStringLiteral("InvVATRate"))).trimmed();
        if (noVAT.contains(code)) {
            // curVAT is not written on this path, so the caller's value stays; blnHasVAT has to be
            // read first.
            blnHasVAT = false;
            strVATCode = code;
        } else {
            blnHasVAT = true;
            strVATCode = code;
            // For code VX the VAT amount is read from InvBatchNo instead of InvVAT.
            const vb::Variant vat = code == QLatin1String("VX") ? vb::Variant(vb::Val(vb::NzStr((*rsLines)(QStringLiteral("InvBatchNo")))))
                                                                : (*rsLines)(QStringLiteral("InvVAT"));
            curVAT = vb::Currency::FromDouble(documentChecksMoney(vat).ToDouble() * share);
        }
    } else {
        // With several lines the VAT comes from the invoice total, not from the separate lines.
        curVAT = vb::Currency::FromDouble(
            documentChecksMoney(summary->Fields(QStringLiteral("VAT £")).Value()).ToDouble() * share);
        // No VAT in the share, which is also the case when nothing is due: the first line's code
        // is returned as it stands.
        if (curVAT == vb::Currency()) {
            blnHasVAT = false;
            strVATCode = vb::NzStr((*rsLines)(QStringLiteral("InvVATRate")));
        } else {
            bool found = false;
            for (; !rsLines->EOF_() && !found; rsLines->MoveNext()) {
                const QString code = vb::NzStr((*rsLines)(QStringLiteral("InvVATRate"))).trimmed();
                // Takes the first line with an ordinary VAT code, passing over VX as well as the
                // codes without VAT.
                if (!noVAT.contains(code) && code != QLatin1String("VX")) {
                    strVATCode = code;
                    found = true;
                }
            }
            // There is VAT but no line with a code to set it against, so the caller gets an error
            // instead of a guessed code.
            if (!found)
                vb::Raise(22951, QStringLiteral("CalcVATPayOff"),
                          QStringLiteral("Unable to Find VAT Rate to Discount Against"));
            blnHasVAT = true;
        }
    }
    // Set only after the last possible raise above, so a failed call leaves the due amount and the
    // final type as they were.
    curDue = due;
    strFinalType = vb::NzStr(summary->Fields(QStringLiteral("Final InvType")).Value());
    summary->Close();
}

} // namespace Accounts_Functions

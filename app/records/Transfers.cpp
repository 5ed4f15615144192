// Transfers between nominals: a pair of Invoice lines "F" and "T" with the
// Payments rows of their bank or cash sides, added, opened under their
// record locks, amended and deleted.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <set>

namespace {

// Keeps the two invoice lines of a transfer, and the payment rows of its B and C nominals, in step
// as one unit. The lines have consecutive numbers, From first, and are later found as a number and
// that number plus 1. Each writer works in a transaction that rolls back unless committed, and
// recalculates the depreciation of the assets it touched only afterwards. Callers pass a numbered
// array: 1 line number, 3 date, 4 reference, 5 and 7 the From and To nominals, 6 and 8 their bank
// references, 9 description, 10 amount.
jet::Database& TransferDb() { return *xavora::g_dbDataSet; }
// This and the next two helpers read Empty and Null as blank text, 0 or zero money, so a missing
// value needs no test of its own.
QString TransferText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
std::int32_t TransferLong(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? 0 : vb::CLng(v); }
vb::Currency TransferMoney(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Currency() : vb::CCur(v); }
const vb::Variant& TransferAt(const vb::VariantArray& a, int i)
{
    // Static, because a reference to it is returned and must outlive the call. A position past the
    // end of a short array therefore reads as Empty.
    static const vb::Variant empty;
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : empty;
}
// Decides which sides have a Payments row: nominals beginning with B or C. Adding, amending and
// deleting must agree on this, or the payment count checked on deletion no longer fits.
bool TransferIsMoney(const QString& nominal)
{
    return nominal.startsWith(QLatin1Char('B')) || nominal.startsWith(QLatin1Char('C'));
}

// The asset nominals whose depreciation a transfer dated in the year of the
// ordinal touches: this year's, and last year's on straight-line assets.
void TransferNoteAsset(std::set<QString>& assets, const QString& nominal, std::int32_t ordinal)
{
    if (!nominal.startsWith(QLatin1Char('A'))) return;
    // Ordinals such as -2 or 1 add nothing. The set holds a nominal once, however often the
    // transfer touches it.
    if (ordinal == 0
        || (ordinal == -1
            && xavora::pf->GetNominalField(nominal, QStringLiteral("NomDepType"), true).trimmed() == QLatin1String("SL")))
        assets.insert(nominal);
}
void TransferRecalculate(const std::set<QString>& assets)
{
    if (!xavora::g->g_blnAutoDepreciate) return;
    for (const QString& nominal : assets) Data_Handling::RecalculateDepreciation(nominal, false);
}

// Undoes what a writer did when it fails.
class TransferSavepoint {
public:
    // Declare it before the recordsets whose work it covers: locals are destroyed in reverse
    // order, so they are gone before the rollback runs.
    TransferSavepoint() { TransferDb().BeginTrans(); }
    ~TransferSavepoint()
    {
        if (!m_done) {
            // The destructor may run while another error is on its way out, and a second exception
            // escaping then would end the program.
            try { TransferDb().Rollback(); } catch (...) {}
        }
    }
    void Commit()
    {
        TransferDb().CommitTrans();
        // Set only after CommitTrans has returned, so a commit that fails is still rolled back.
        m_done = true;
    }

private:
    bool m_done = false;
};

QString TransferSelect(std::int32_t lngInvID)
{
    // The left join keeps lines that have no payment, whose Payments columns are then Null. The
    // sort puts the From line first, which AmendTransfer relies on when it steps from one side to
    // the other.
    return QStringLiteral("SELECT Invoice.*, Payments.* FROM Invoice LEFT JOIN Payments ON Invoice.InvId = "
                          "Payments.PayInvID WHERE InvID = %1 OR InvID = %2 ORDER by InvID ASC")
        .arg(lngInvID)
        .arg(lngInvID + 1);
}

} // namespace

namespace DataBase_Update_Functions {

bool AddNewTransfer(vb::VariantArray& vntTransfer, bool& blnOpeningBalance, bool& blnSilent, std::int32_t& lngNewInvID,
                    std::int32_t& lngFromPayID, std::int32_t& lngToPayID, const QString& strOrigin,
                    bool blnAutoDepreciation)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const QString source = QStringLiteral("Add New Tranfer");
    // Positions up to 10 are read directly below, so a shorter array is widened with Empty values
    // first.
    if (vntTransfer.size() < 11) vntTransfer.resize(11);
    bool changed = false;
    const QString from = TransferText(vntTransfer[5]).trimmed();
    const QString to = TransferText(vntTransfer[7]).trimmed();
    try {
        jet::RecordsetPtr rsCheck = TransferDb().OpenRecordset(
            QStringLiteral("SELECT Invoice.*,Payments.* FROM Invoice LEFT JOIN Payments ON Invoice.InvID = "
                           "Payments.PayInvID WHERE InvID = 0 "),
            jet::dbOpenSnapshot);
        // An invoice line numbered 0 stops the transfer with error 20050 before the transaction or
        // the line number is touched.
        const bool stray = !rsCheck->EOF_();
        rsCheck->Close();
        if (stray) vb::Raise(20050, source, QStringLiteral("Errors Found in Invoice File"));

        TransferSavepoint savepoint;
        invoiceledger::NextLineNumber number(source);
        // The number is taken inside the transaction. A counter below 1 starts at 1, which keeps 0
        // from being used as a line number.
        const std::int32_t first = number.Current() < 1 ? 1 : number.Current();
        const std::int32_t expected = TransferLong(vntTransfer[1]);
        // The caller's number is only what it expected; 0 means it expected none. If it held 120
        // and the counter has reached 122, the transfer becomes 122 and the user is told after
        // saving.
        changed = expected != 0 && expected != first;
        vntTransfer[1] = first;
        lngNewInvID = first;
        lngFromPayID = 0;
        lngToPayID = 0;

        // Depreciation takes precedence over opening balance when both are set. None of the three
        // values is above 0, so DeleteTransfer does not take a new transfer for one already
        // claimed.
        const int claim = blnAutoDepreciation ? -5 : blnOpeningBalance ? -2 : 0;
        const vb::Currency amount = TransferMoney(vntTransfer[10]);
        // WHERE False gives an empty recordset that can still be added to, so no existing rows are
        // loaded.
        jet::RecordsetPtr rsLines =
            TransferDb().OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE False"), jet::dbOpenDynaset);
        jet::RecordsetPtr rsPay =
            TransferDb().OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE False"), jet::dbOpenDynaset);
        // Each side carries its own and the opposite nominal, because the sign depends on both.
        // The payment number goes straight to the caller's variable through the pointer.
        const struct {
            const char* type;
            const QString& nominal;
            const QString& other;
            int bankRef;
            std::int32_t* payID;
        } sides[] = {{"F", from, to, 6, &lngFromPayID}, {"T", to, from, 8, &lngToPayID}};
        for (int i = 0; i < 2; ++i) {
            const auto& side = sides[i];
            const std::int32_t id = first + i;
            // Both sides store the same amount, each multiplied by the sign for its own direction;
            // the payment below uses this value too.
            const vb::Currency signedAmount = amount * pf.TransferSign(side.nominal, side.other);
            rsLines->AddNew();
            rsLines->Fields(QStringLiteral("InvID")).SetValue(id);
            rsLines->Fields(QStringLiteral("InvType")).SetValue(QString::fromLatin1(side.type));
            rsLines->Fields(QStringLiteral("InvNAID")).SetValue(0);
            rsLines->Fields(QStringLiteral("InvDate")).SetValue(vntTransfer[3]);
            // Texts are cut to a fixed length here and below: 10 characters for references, 30 for
            // the description, 4 for nominals.
            rsLines->Fields(QStringLiteral("InvRef")).SetValue(TransferText(vntTransfer[4]).left(10));
            rsLines->Fields(QStringLiteral("InvDesc")).SetValue(TransferText(vntTransfer[9]).left(30));
            rsLines->Fields(QStringLiteral("InvNom")).SetValue(side.nominal.left(4));
            rsLines->Fields(QStringLiteral("InvNet")).SetValue(signedAmount);
            rsLines->Fields(QStringLiteral("InvVATRate")).SetValue(QStringLiteral("VO"));
            rsLines->Fields(QStringLiteral("InvVatClaim")).SetValue(claim);
            rsLines->Fields(QStringLiteral("InvPaidInd")).SetValue(QStringLiteral("F"));
            rsLines->Fields(QStringLiteral("InvPRCreated")).SetValue(strOrigin.left(1));
            xavora::DAO_ADO->NoNullRecordLine(rsLines);
            rsLines->Update();
            // A side that is neither bank nor cash has no payment, and its payment number stays 0.
            if (!TransferIsMoney(side.nominal)) continue;
            const bool bank = side.nominal.startsWith(QLatin1Char('B'));
            QString ref;
            int brec = 0;
            if (bank) {
                ref = TransferText(vntTransfer[side.bankRef]);
                // For a bank nominal only the To side of an opening balance starts with 1.
                // DeleteTransfer and AmendTransfer read any such value as reconciled.
                brec = blnOpeningBalance && i == 1 ? 1 : 0;
            } else {
                // Cash has no reference of its own: it gets P0 in an opening balance and CASH
                // otherwise, and the opening balance starts with 1 on either side.
                ref = blnOpeningBalance ? QStringLiteral("P0") : QStringLiteral("CASH");
                brec = blnOpeningBalance ? 1 : 0;
            }
            rsPay->AddNew();
            rsPay->Fields(QStringLiteral("PayInvID")).SetValue(id);
            rsPay->Fields(QStringLiteral("PayNom")).SetValue(side.nominal.left(4));
            rsPay->Fields(QStringLiteral("PayDate")).SetValue(vntTransfer[3]);
            rsPay->Fields(QStringLiteral("PayAmnt")).SetValue(signedAmount);
            rsPay->Fields(QStringLiteral("PayRef")).SetValue(ref.left(10));
            rsPay->Fields(QStringLiteral("PayBRec")).SetValue(brec);
            xavora::DAO_ADO->NoNullRecordLine(rsPay);
            rsPay->Update();
            // After Update the recordset is not on the row just added, so the new PayID can only
            // be read once the bookmark has moved there.
            rsPay->SetBookmark(rsPay->LastModified());
            *side.payID = TransferLong(rsPay->Fields(QStringLiteral("PayID")).Value());
        }
        rsLines->Close();
        rsPay->Close();
        // Two numbers are used up: a transfer at 120 takes 120 and 121 and leaves 122 as the next.
        // Saving before the commit keeps the counter in the same transaction as the lines.
        number.Save(first + 2);
        g.g_lngNextACCHash = first + 2;
        savepoint.Commit();
    } catch (const vb::Error& e) {
        // By now the savepoint has been destroyed, so the rollback is done and no transaction
        // stays open while a message waits. The numbers handed back count only when the result is
        // true.
        if (!blnSilent) ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }

    if (changed && !blnOpeningBalance && !blnSilent)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Another user has saved data - Your Transfer has been updated to #No ")
                                          + QString::number(lngNewInvID),
                                      forms::vbInformation, g.g_strProgName);
    if (!blnAutoDepreciation && g.g_blnAutoDepreciate) {
        std::set<QString> assets;
        // A date position that holds no date counts as the current year, so assets on both sides
        // are noted. The work follows the commit, and an error in it leaves the saved transfer in
        // place.
        const std::int32_t ordinal = vntTransfer[3].IsDateType() ? pf.YearDateOrdinal(vb::CDate(vntTransfer[3])) : 0;
        TransferNoteAsset(assets, from, ordinal);
        TransferNoteAsset(assets, to, ordinal);
        TransferRecalculate(assets);
    }
    return true;
}

// False does not always mean an empty rsOut: with blnReadOnlyWhenLocked a locked transfer comes
// back as a snapshot to look at, together with false.
bool GetTransferLines(jet::RecordsetPtr& rsOut, std::int32_t lngInvID, bool blnReadOnlyWhenLocked)
{
    auto& g = *xavora::g;
    // Each retry opens the rows afresh, so changes saved by the other user meanwhile are picked
    // up.
    for (;;) {
        try {
            rsOut = TransferDb().OpenRecordset(TransferSelect(lngInvID), jet::dbOpenDynaset);
            if (!xavora::pf->ValidTransfer(rsOut))
                vb::Raise(55544, QStringLiteral("Get Transfer Lines"), QStringLiteral("Invalid Transfer"));
            // Both lines must be free, since an amendment writes to both. The error raised is
            // caught below and handled like a 3027 from the database itself.
            for (const std::int32_t id : {lngInvID, lngInvID + 1})
                if (!invoiceledger::RecordLockFree(QStringLiteral("Invoice"), id))
                    vb::Raise(3027, QStringLiteral("Get Transfer Lines"), QStringLiteral("Couldn't update; currently locked."));
            rsOut->MoveFirst();
            return true;
        } catch (const vb::Error& e) {
            // Only 3027 is worth another attempt; any other error, an invalid transfer (55544)
            // included, is shown and ends the call.
            if (e.Number() != 3027) {
                ErrorHandling::ShowErrorAndEnd(e);
                return false;
            }
            if (blnReadOnlyWhenLocked) {
                // A snapshot cannot be edited and so replaces the editable recordset when the
                // lines are in use.
                rsOut = TransferDb().OpenRecordset(TransferSelect(lngInvID), jet::dbOpenSnapshot);
                return false;
            }
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("The requested Transfer is not available for editing.\r\n\r\n"
                               "This may be due to another user currently running Bank Reconcilation or VAT Period End."
                               "\r\n\r\nDo you wish to try again or cancel the edit request?"),
                forms::vbRetryCancel | forms::vbQuestion, g.g_strProgName);
            // Retry goes round the loop again; cancelling falls through to the closing message and
            // false.
            if (answer == forms::vbRetry) continue;
            modResize::MsgBoxCenterOnForm(QStringLiteral("Errors found in Returned Recordset for GTL"), forms::vbCritical,
                                          g.g_strProgName);
            return false;
        }
    }
}

bool AmendTransfer(jet::RecordsetPtr& rsTransfer, const vb::VariantArray& vntTransfer, bool blnSilent,
                   std::int32_t& lngFromPayID, std::int32_t& lngToPayID)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const QString source = QStringLiteral("Amend Transfer Line");
    std::set<QString> assets;
    try {
        // The recordset must hold the transfer named at position 1 of the array; this stops the
        // values of one transfer from being written over another.
        bool valid = rsTransfer && !(rsTransfer->BOF_() && rsTransfer->EOF_());
        if (valid) {
            rsTransfer->MoveFirst();
            valid = TransferLong(rsTransfer->Fields(QStringLiteral("InvID")).Value())
                        == TransferLong(TransferAt(vntTransfer, 1))
                    && pf.ValidTransfer(rsTransfer);
        }
        if (!valid) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Error in Supplied Invoice Line to Amend"), forms::vbCritical,
                                          g.g_strProgName);
            return false;
        }
        TransferSavepoint savepoint;
        // The validity check may have moved the recordset, and the loop below takes the current
        // row as the From line.
        rsTransfer->MoveFirst();
        const vb::Variant storedDate = rsTransfer->Fields(QStringLiteral("InvDate")).Value();
        // The year is read before the date is overwritten, so assets are recalculated for where
        // the transfer was as well as for where it goes.
        const std::int32_t oldYear = storedDate.IsDateType() ? pf.YearDateOrdinal(vb::CDate(storedDate)) : 0;
        const QString from = TransferText(TransferAt(vntTransfer, 5)).trimmed();
        const QString to = TransferText(TransferAt(vntTransfer, 7)).trimmed();
        const vb::Currency amount = TransferMoney(TransferAt(vntTransfer, 10));
        lngFromPayID = 0;
        lngToPayID = 0;
        const struct {
            const QString& nominal;
            const QString& other;
            int bankRef;
            const char* groupText;
            const char* reconciledText;
            std::int32_t* payID;
        } sides[] = {{from, to, 6, "Cannot Amend From Nominal to Different Group!",
                      "From Payment has been Reconciled (or is part Reconciled)", &lngFromPayID},
                     {to, from, 8, "Cannot Amend To Nominal to Different Group!",
                      "To Payment has been Reconciled (or is part Reconciled)", &lngToPayID}};
        for (int i = 0; i < 2; ++i) {
            const auto& side = sides[i];
            // The second row is the To line, provided the recordset is sorted by InvID.
            if (i == 1) rsTransfer->MoveNext();
            const QString stored = TransferText(rsTransfer->Fields(QStringLiteral("InvNom")).Value()).trimmed();
            // The nominal being replaced is noted too: moving a transfer from asset A001 to A002
            // changes the depreciation of both.
            TransferNoteAsset(assets, stored, oldYear);
            const vb::Currency signedAmount = amount * pf.TransferSign(side.nominal, side.other);
            rsTransfer->Edit();
            rsTransfer->Fields(QStringLiteral("InvDate")).SetValue(TransferAt(vntTransfer, 3));
            rsTransfer->Fields(QStringLiteral("InvRef")).SetValue(TransferText(TransferAt(vntTransfer, 4)).left(10));
            rsTransfer->Fields(QStringLiteral("InvDesc")).SetValue(TransferText(TransferAt(vntTransfer, 9)).left(30));
            rsTransfer->Fields(QStringLiteral("InvNet")).SetValue(signedAmount);
            // The first letter must stay the same, because it decides whether a payment exists.
            // B001 may become B002, but not C001 or A001. The error leaves the row in edit; the
            // handler cancels that.
            if (side.nominal.left(1) != stored.left(1)) vb::Raise(10029, source, QString::fromLatin1(side.groupText));
            rsTransfer->Fields(QStringLiteral("InvNom")).SetValue(side.nominal.left(4));
            if (TransferIsMoney(side.nominal)) {
                const bool reconciled = TransferLong(rsTransfer->Fields(QStringLiteral("PayBRec")).Value()) != 0;
                const QString payNom = TransferText(rsTransfer->Fields(QStringLiteral("PayNom")).Value()).trimmed();
                bool refused = false;
                // A reconciled From payment must keep its nominal. On the To side a different
                // amount is refused as well.
                if (i == 0) {
                    refused = reconciled && side.nominal != payNom;
                } else {
                    // Amounts are compared as formatted text, so with 0.00 a stored 12.5 equals
                    // 12.50 and differences beyond the shown decimals are ignored.
                    const QString fmt = g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat;
                    const bool amountDiffers =
                        vb::Format(vb::Variant(amount), fmt)
                        != vb::Format(rsTransfer->Fields(QStringLiteral("PayAmnt")).Value(), fmt);
                    // AddNewTransfer marks the To payment of an opening balance with 1; for a
                    // transfer from nominal P0 this exception keeps that mark from blocking a
                    // correction.
                    refused = reconciled && from != QLatin1String("P0") && (side.nominal != payNom || amountDiffers);
                }
                if (refused) vb::Raise(10029, source, QString::fromLatin1(side.reconciledText));
                rsTransfer->Fields(QStringLiteral("PayNom")).SetValue(side.nominal.left(4));
                rsTransfer->Fields(QStringLiteral("PayDate")).SetValue(TransferAt(vntTransfer, 3));
                rsTransfer->Fields(QStringLiteral("PayAmnt")).SetValue(signedAmount);
                const QString ref = TransferText(TransferAt(vntTransfer, side.bankRef));
                // A cash payment otherwise keeps the reference it has, such as CASH; only P0 given
                // for the To side replaces it.
                if (side.nominal.startsWith(QLatin1Char('B')) || (i == 1 && ref == QLatin1String("P0")))
                    rsTransfer->Fields(QStringLiteral("PayRef")).SetValue(ref.left(10));
                // Null means the join found no payment for this line; the line's number ties the
                // payment values written above to it.
                if (rsTransfer->Fields(QStringLiteral("PayInvID")).Value().IsNull())
                    rsTransfer->Fields(QStringLiteral("PayInvID")).SetValue(
                        rsTransfer->Fields(QStringLiteral("InvID")).Value());
            }
            xavora::DAO_ADO->NoNullRecordLine(rsTransfer);
            rsTransfer->Update();
            const vb::Variant payID = rsTransfer->Fields(QStringLiteral("PayID")).Value();
            // A line without a payment leaves the number at the 0 set at the start.
            if (!payID.IsNull()) *side.payID = TransferLong(payID);
        }
        const vb::Variant newDate = TransferAt(vntTransfer, 3);
        // Without a usable new date the old year stands in for it.
        const std::int32_t newYear = newDate.IsDateType() ? pf.YearDateOrdinal(vb::CDate(newDate)) : oldYear;
        TransferNoteAsset(assets, from, newYear);
        TransferNoteAsset(assets, to, newYear);
        savepoint.Commit();
    } catch (const vb::Error& e) {
        // The recordset belongs to the caller and outlives the rollback, so the open edit is
        // dropped and the rows are read again. Each step has its own guard, so a failure here does
        // not hide the error being reported.
        if (rsTransfer) {
            try { rsTransfer->CancelUpdate(); } catch (...) {}
            try { rsTransfer->Requery(); } catch (...) {}
        }
        if (!blnSilent)
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("An Error Occured whilst Saving your amendments - Amendments NOT Saved\r\n\r\nError - ")
                    + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() + QLatin1Char(')'),
                forms::vbInformation, g.g_strProgName);
        return false;
    }
    // Runs outside the try block: an error in the recalculation goes to the caller, with the
    // amendment already saved.
    TransferRecalculate(assets);
    return true;
}

bool DeleteTransfer(std::int32_t& lngInvID)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    // Returns false so that a check can show its message and leave in one statement. The checks
    // all come before the first deletion, so the rollback that follows has nothing to undo.
    const auto refuse = [&g](const char* text, int icon) {
        modResize::MsgBoxCenterOnForm(QString::fromLatin1(text), icon, g.g_strProgName);
        return false;
    };
    std::set<QString> assets;
    try {
        TransferSavepoint savepoint;
        jet::RecordsetPtr rsLines = TransferDb().OpenRecordset(
            QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.InvId = %1 Or Invoice.InvID = %2")
                .arg(lngInvID)
                .arg(lngInvID + 1),
            jet::dbOpenDynaset);
        jet::RecordsetPtr rsPay = TransferDb().OpenRecordset(
            QStringLiteral("SELECT Payments.* FROM Payments WHERE Payments.PayInvId = %1 Or Payments.PayInvID = %2")
                .arg(lngInvID)
                .arg(lngInvID + 1),
            jet::dbOpenDynaset);
        long lines = 0;
        for (; !rsLines->EOF_(); rsLines->MoveNext()) ++lines;
        // Both halves must be there; a single line, or none, is refused rather than removed on its
        // own.
        if (lines != 2) return refuse("Delete Failed - Cannot Locate Complete Transfer", forms::vbCritical);
        rsLines->MoveFirst();
        const vb::Variant date = rsLines->Fields(QStringLiteral("InvDate")).Value();
        const std::int32_t year = date.IsDateType() ? pf.YearDateOrdinal(vb::CDate(date)) : 0;
        // Counts the payments the nominals call for: bank to cash needs 2, bank to an A nominal 1,
        // and two nominals outside B and C need 0.
        int expected = 0;
        for (; !rsLines->EOF_(); rsLines->MoveNext()) {
            // Only values above 0 block the deletion, so the 0, -2 and -5 written by
            // AddNewTransfer pass.
            if (TransferLong(rsLines->Fields(QStringLiteral("InvVatClaim")).Value()) > 0)
                return refuse("This transfer has been updated for VAT - Cannot Delete!", forms::vbInformation);
            const QString nominal = TransferText(rsLines->Fields(QStringLiteral("InvNom")).Value()).trimmed();
            if (TransferIsMoney(nominal)) ++expected;
            TransferNoteAsset(assets, nominal, year);
        }
        int payments = 0;
        bool reconciled = false;
        for (; !rsPay->EOF_(); rsPay->MoveNext()) {
            ++payments;
            if (TransferLong(rsPay->Fields(QStringLiteral("PayBRec")).Value()) > 0) reconciled = true;
        }
        // Too few or too many payments both count as an incomplete transfer, and this is reported
        // before any reconciliation.
        if (payments != expected) return refuse("Delete Failed - Cannot Locate Complete Transfer", forms::vbCritical);
        if (reconciled)
            return refuse("One or more payments for this transfer have been reconciled - Cannot Delete!",
                          forms::vbInformation);
        // A deleted row stays current until the recordset moves, so MoveNext after Delete reaches
        // the next row without skipping one.
        for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext()) rsLines->Delete();
        // MoveFirst on an empty recordset raises an error, so a transfer without payments must
        // pass this by.
        if (payments > 0)
            for (rsPay->MoveFirst(); !rsPay->EOF_(); rsPay->MoveNext()) rsPay->Delete();
        rsLines->Close();
        rsPay->Close();
        savepoint.Commit();
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorAndEnd(e);
        return false;
    }
    // The nominals were collected before the lines were deleted; the recalculation waits for the
    // commit so that it no longer finds them.
    TransferRecalculate(assets);
    return true;
}

} // namespace DataBase_Update_Functions

// System-generated accruals and prepayments: two accounts lines with
// consecutive numbers across a year end, each settled by one payment.
#include "libs/accounts/valuation/CAccFunctions.h"
#include "libs/accounts/valuation/CValuationSupport.h"
#include "libs/shared/state/ErrorBox.h"
#include "platform/forms/Dialogs.h"

#include <cmath>

namespace {

// Reads a field through NzStr, so that a Null can be compared as text like any other value.
QString accrualText(const jet::RecordsetPtr& rs, const char* field)
{
    return vb::NzStr(rs->Fields(QString::fromLatin1(field)).Value());
}

int accrualMsg(const QString& prompt, int buttons)
{
    return forms::MsgBox(prompt, buttons, ulvshared::G().g_strProgName);
}

// One half of a pair as AmendAccrual writes it.
struct AccrualHalf {
    // The two dates differ when a line falls on one side of the year end and its payment on the
    // other. The amount goes into both the line and the payment; created is the pair code, 1 to 4.
    vb::Date invDate, payDate;
    vb::Currency amount;
    QString created;
};

// Writes the current row of the joined recordset, so one Update saves the invoice line and its
// payment. The caller places the cursor and holds the transaction.
void writeAccrualHalf(const jet::RecordsetPtr& rs, const AccrualHalf& half, const QString& sRef, std::int32_t lNAID,
                      const QString& sNom, const QString& sDesc)
{
    rs->Edit();
    rs->Fields(QStringLiteral("InvNAID")).SetValue(vb::Variant(lNAID));
    rs->Fields(QStringLiteral("InvDate")).SetValue(vb::Variant(half.invDate));
    rs->Fields(QStringLiteral("InvNom")).SetValue(vb::Variant(sNom));
    rs->Fields(QStringLiteral("InvRef")).SetValue(vb::Variant(sRef));
    // Only E and R codes settle the type: E1 gives P and R1 gives S. For any other letter the line
    // keeps the InvType it had.
    const QString letter = sNom.left(1).toUpper();
    if (letter == QLatin1String("E"))
        rs->Fields(QStringLiteral("InvType")).SetValue(vb::Variant(QStringLiteral("P")));
    else if (letter == QLatin1String("R"))
        rs->Fields(QStringLiteral("InvType")).SetValue(vb::Variant(QStringLiteral("S")));
    rs->Fields(QStringLiteral("InvDesc")).SetValue(vb::Variant(sDesc));
    rs->Fields(QStringLiteral("InvNet")).SetValue(vb::Variant(half.amount));
    rs->Fields(QStringLiteral("InvPRCreated")).SetValue(vb::Variant(half.created));
    accvaluation::Dao().NoNullRecordLine(rs, vb::Variant(QStringLiteral("Inv")));
    rs->Fields(QStringLiteral("PayRef")).SetValue(vb::Variant(sRef));
    // Both halves get the same payment code, which ValidAccrual requires of a pair.
    rs->Fields(QStringLiteral("PayNom")).SetValue(vb::Variant(QStringLiteral("C1")));
    rs->Fields(QStringLiteral("PayDate")).SetValue(vb::Variant(half.payDate));
    // Must equal InvNet, or ValidAccrual would refuse the pair the next time it is opened.
    rs->Fields(QStringLiteral("PayAmnt")).SetValue(vb::Variant(half.amount));
    accvaluation::Dao().NoNullRecordLine(rs, vb::Variant(QStringLiteral("Pay")));
    rs->Update();
}

} // namespace

// Checks a pair by walking from the first row to the second, so the rows must be in InvID order.
// It moves the cursor and, when the pair is good, leaves it on the second row.
bool CAccFunctions::ValidAccrual(const jet::RecordsetPtr& rsIn)
{
    // RecordCount is complete only once the last row has been visited. The count is of joined
    // rows, so a line with two payments gives three rows and is refused.
    rsIn->MoveLast();
    if (rsIn->RecordCount() != 2) return false;
    rsIn->MoveFirst();
    const QString code = accrualText(rsIn, "InvPRCreated");
    // The first half must carry 1 (accrual) or 3 (prepayment), and the second the next number: 1
    // goes with 2, 3 with 4.
    if (code != QLatin1String("1") && code != QLatin1String("3")) return false;
    // The left join keeps a line that has no payment and gives it a Null PayID; such a line is not
    // settled.
    if (rsIn->Fields(QStringLiteral("PayID")).Value().IsNull()) return false;
    const vb::Currency net = accvaluation::FieldCur(rsIn, QStringLiteral("InvNet"));
    if (accvaluation::FieldCur(rsIn, QStringLiteral("PayAmnt")) != net) return false;
    const vb::Variant naid = rsIn->Fields(QStringLiteral("InvNAID")).Value();
    const vb::Date date = vb::CDate(rsIn->Fields(QStringLiteral("InvDate")).Value());
    const QString ref = accrualText(rsIn, "InvRef").trimmed();
    const QString nom = accrualText(rsIn, "InvNom");
    const QString payNom = accrualText(rsIn, "PayNom");

    rsIn->MoveNext();
    if (accrualText(rsIn, "InvPRCreated") != QString::number(code.toInt() + 1)) return false;
    if (rsIn->Fields(QStringLiteral("PayID")).Value().IsNull()) return false;
    const vb::Currency net2 = accvaluation::FieldCur(rsIn, QStringLiteral("InvNet"));
    if (accvaluation::FieldCur(rsIn, QStringLiteral("PayAmnt")) != net2) return false;
    if (vb::NzLng(rsIn->Fields(QStringLiteral("InvNAID")).Value()) != vb::NzLng(naid)) return false;
    // Times of day are dropped before comparing, and the second line must fall exactly one day
    // later: 31/03/2024 needs 01/04/2024.
    if (std::floor(vb::CDate(rsIn->Fields(QStringLiteral("InvDate")).Value()).serial) != std::floor(date.serial) + 1.0) return false;
    if (accrualText(rsIn, "InvRef").trimmed() != ref) return false;
    if (accrualText(rsIn, "InvNom") != nom) return false;
    if (accrualText(rsIn, "PayNom") != payNom) return false;
    // The halves must cancel out: 100.00 needs -100.00.
    return -net2 == net;
}

// lInvID must be the first half's number. For a pair 50 and 51, passing 51 reads 51 and 52, and
// the check fails because 51 carries code 2 or 4. rsOut can be set even when the answer is False,
// so callers must go by the answer.
bool CAccFunctions::GetAccrualRS(std::int32_t lInvID, jet::RecordsetPtr& rsOut)
{
    try {
        rsOut = accvaluation::State().DBDll->OpenRecordset(
            QStringLiteral("SELECT Invoice.*, Payments.* FROM Invoice LEFT JOIN Payments ON Invoice.InvId = "
                           "Payments.PayInvID WHERE InvID = %1 OR InvID = %2 ORDER by InvID ASC")
                .arg(lInvID)
                .arg(lInvID + 1),
            jet::dbOpenDynaset, jet::dbSeeChanges);
        if (!ValidAccrual(rsOut)) {
            accrualMsg(QStringLiteral("Errors found in Returned Recordset for GAR"), forms::vbCritical);
            return false;
        }
        // A trial edit: a line another user holds shows here.
        rsOut->MoveFirst();
        // The field is given its own value and the edit is cancelled, so nothing is saved. The
        // cursor then ends on the second row.
        rsOut->Edit();
        rsOut->Fields(QStringLiteral("InvRef")).SetValue(rsOut->Fields(QStringLiteral("InvRef")).Value());
        rsOut->CancelUpdate();
        rsOut->MoveNext();
        return true;
    } catch (const vb::Error& e) {
        // Only error 3164 offers another try; any other error answers False without a message.
        if (e.Number() != 3164) return false;
        const int answer = accrualMsg(
            QStringLiteral("The requested Accrual/PrePayment is not available for editing.\r\r"
                           "This may be due to another user currently running Bank Reconcilation or VAT Period End.\r\r"
                           "Do you wish to try again or cancel the edit request?"),
            forms::vbRetryCancel);
        // Starts again from the query, so a retry works on a freshly opened recordset and checks
        // the pair anew.
        if (answer == forms::vbRetry) return GetAccrualRS(lInvID, rsOut);
        return false;
    }
}

// Takes a recordset like the one GetAccrualRS opens, with the lines and payments joined and in
// InvID order. The pair is checked as it stands before anything is written.
bool CAccFunctions::AmendAccrual(const jet::RecordsetPtr& rsIn, const QString& sType, const QString& sRef,
                                 vb::Date dYEDate, std::int32_t lNAID, const QString& sNom, vb::Currency cAmount,
                                 const QString& sDesc)
{
    if (!ValidAccrual(rsIn)) {
        accrualMsg(QStringLiteral("Error in Supplied Invoice Line to Amend"), forms::vbInformation);
        return false;
    }
    // Any type other than A is written as a prepayment. The codes are rewritten too, so a 1 and 2
    // pair can become 3 and 4.
    const bool accrual = sType == QLatin1String("A");
    const vb::Date nextDay = dYEDate + 1.0;
    // For 100.00 at 31/03/2024 an accrual is +100.00 on 31/03 and -100.00 on 01/04, both paid on
    // 01/04. A prepayment is -100.00 on 31/03 and +100.00 on 01/04, both paid on 31/03.
    const AccrualHalf first = accrual ? AccrualHalf{dYEDate, nextDay, cAmount, QStringLiteral("1")}
                                      : AccrualHalf{dYEDate, dYEDate, -cAmount, QStringLiteral("3")};
    const AccrualHalf second = accrual ? AccrualHalf{nextDay, nextDay, -cAmount, QStringLiteral("2")}
                                       : AccrualHalf{nextDay, dYEDate, cAmount, QStringLiteral("4")};
    try {
        // Both halves or neither.
        accvaluation::InTransaction([&] {
            // ValidAccrual left the cursor on the second row. The year-end half must go on the
            // lower number, because the pair is read back in that order.
            rsIn->MoveFirst();
            writeAccrualHalf(rsIn, first, sRef, lNAID, sNom, sDesc);
            rsIn->MoveNext();
            writeAccrualHalf(rsIn, second, sRef, lNAID, sNom, sDesc);
        });
        return true;
    } catch (const vb::Error& e) {
        // An error between Edit and Update leaves the row in edit; dropping that edit lets the
        // caller go on using the recordset.
        if (rsIn->EditMode() != 0) rsIn->CancelUpdate();
        accrualMsg(QStringLiteral("An Error Occured whilst Saving your amendments - Amendments NOT Saved\r\rError - ")
                       + QString::number(e.Number()) + QStringLiteral(" (") + e.Description() + QLatin1Char(')'),
                   forms::vbInformation);
        return false;
    }
}

// Makes all its checks before the transaction starts, so a refusal changes nothing. As in
// GetAccrualRS, lInvID is the first half's number.
bool CAccFunctions::DeleteAccrual(std::int32_t lInvID)
{
    jet::RecordsetPtr lines, payments;
    // Holds the addresses of both recordsets, so it can be set up before they are opened and
    // covers each of the early returns.
    accvaluation::RecordsetCloser closer{{&lines, &payments}};
    try {
        jet::Database& db = *accvaluation::State().DBDll;
        // Lines and payments are opened apart here, not joined, so that each Delete works on a
        // single table.
        lines = db.OpenRecordset(QStringLiteral("SELECT Invoice.* FROM Invoice WHERE Invoice.InvId = %1 Or Invoice.InvID = %2 "
                                                "ORDER BY InvID")
                                     .arg(lInvID)
                                     .arg(lInvID + 1),
                                 jet::dbOpenDynaset);
        payments = db.OpenRecordset(QStringLiteral("SELECT Payments.* FROM Payments WHERE Payments.PayInvId = %1 Or "
                                                   "Payments.PayInvID = %2")
                                        .arg(lInvID)
                                        .arg(lInvID + 1),
                                    jet::dbOpenDynaset);
        const QString incomplete = QStringLiteral("Delete Failed - Cannot Locate Complete Accrual/Pre-Payment");
        const QString vatDone = QStringLiteral("This Accrual/PrePayment has been updated for VAT - Cannot Delete!");
        // MoveLast needs at least one row; with none, EOF stays set and the next test refuses.
        if (!lines->EOF_()) lines->MoveLast();
        if (lines->EOF_() || lines->RecordCount() != 2) {
            accrualMsg(incomplete, forms::vbCritical);
            return false;
        }
        lines->MoveFirst();
        const QString code = accrualText(lines, "InvPRCreated");
        if (code != QLatin1String("1") && code != QLatin1String("3")) {
            accrualMsg(QStringLiteral("This is not a system generated Accrual/PrePayment - Cannot Delete!"), forms::vbInformation);
            return false;
        }
        // A claim number above 0 on either half blocks the deletion, so the same test is made
        // again on the second line.
        if (vb::NzLng(lines->Fields(QStringLiteral("InvVatClaim")).Value()) > 0) {
            accrualMsg(vatDone, forms::vbInformation);
            return false;
        }
        lines->MoveNext();
        if (accrualText(lines, "InvPRCreated") != QString::number(code.toInt() + 1)) {
            accrualMsg(QStringLiteral("The 2nd part of the Accrual/PrePayment is incorrect - Cannot Delete!"),
                       forms::vbInformation);
            return false;
        }
        if (vb::NzLng(lines->Fields(QStringLiteral("InvVatClaim")).Value()) > 0) {
            accrualMsg(vatDone, forms::vbInformation);
            return false;
        }
        if (!payments->EOF_()) payments->MoveLast();
        if (payments->EOF_() || payments->RecordCount() != 2) {
            accrualMsg(incomplete, forms::vbCritical);
            return false;
        }
        // One reconciled payment is enough to keep the whole pair.
        for (payments->MoveFirst(); !payments->EOF_(); payments->MoveNext())
            if (vb::NzDbl(payments->Fields(QStringLiteral("PayBRec")).Value()) > 0) {
                accrualMsg(QStringLiteral("One or more payments for this transfer have been reconciled - Cannot Delete!"),
                           forms::vbInformation);
                return false;
            }
        // The lines and their payments go together or not at all.
        accvaluation::InTransaction([&] {
            // The checks left both cursors past the first row, so each loop starts again from the
            // top.
            for (lines->MoveFirst(); !lines->EOF_(); lines->MoveNext()) lines->Delete();
            for (payments->MoveFirst(); !payments->EOF_(); payments->MoveNext()) payments->Delete();
        });
        return true;
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

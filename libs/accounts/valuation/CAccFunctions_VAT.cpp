// VAT returns, their on-line submission records, and the posting of a VAT
// period's payment or refund with the marking of the lines it claims.
#include "libs/accounts/valuation/CAccFunctions.h"
#include "libs/accounts/valuation/CValuationSupport.h"
#include "libs/shared/state/ErrorBox.h"

namespace {

// The fields of the return array, elements 1 to 15.
const char* const kVATReturnFields[16] = {
    nullptr,          "VRID",          "VRClaimID",      "VRPeriodDate",     "VRStatus",   "VRHCID",
    "VRVATOnSales",   "VRVATOnECAcq",  "VRVATOnPurchases", "VRNetSales",     "VRNetPurchases",
    "VRNetECSupplies", "VRNetECAcq",   "VRAASRqd",       "VRAASBalance",     "VRAmendedValues"};

// Copies onto a record the caller has already put into AddNew or Edit; the caller also does the
// Update. Starting at element 2 keeps the key VRID from being written, so whatever sits in element
// 1 is ignored.
void vatCopyIntoFields(const jet::RecordsetPtr& rs, const CAccFunctions::VATReturnArray& values)
{
    for (int i = 2; i <= 15; ++i) {
        // An Empty element means "leave this field alone". An amend that fills only element 4
        // changes VRStatus and keeps the other fields as they were.
        if (values[i].IsEmpty()) continue;
        rs->Fields(QString::fromLatin1(kVATReturnFields[i])).SetValue(values[i]);
    }
    accvaluation::Dao().NoNullRecordLine(rs);
}

// Passes an error on with the member's name in front of its source and the
// number's own text.
[[noreturn]] void vatRaiseAgain(const vb::Error& e, const char* member)
{
    throw vb::Error(e.Number(), QString::fromLatin1(member) + QLatin1Char('|') + e.Source());
}

} // namespace

// Returns the VRID of the new row, or throws with this member's name in the error source.
std::int32_t CAccFunctions::VATReturns_Add(const VATReturnArray& varArrIn)
{
    try {
        // The condition is meant to match nothing: the set is opened only to append to, without
        // reading existing returns.
        jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT * FROM VATReturns WHERE VRID = -1"), jet::dbOpenDynaset);
        accvaluation::RecordsetCloser closer{{&rs}};
        rs->AddNew();
        vatCopyIntoFields(rs, varArrIn);
        rs->Update();
        // In DAO the new row is not the current one after Update. Without this move the VRID read
        // next would not be the one just added.
        rs->SetBookmark(rs->LastModified());
        return vb::NzLng(rs->Fields(QStringLiteral("VRID")).Value());
    } catch (const vb::Error& e) {
        vatRaiseAgain(e, "VATReturns_Add");
    }
}

// Fills elements 1 to 15 in the order of kVATReturnFields, the same layout the add and amend
// members take. Element 0 has no field and stays unset.
CAccFunctions::VATReturnArray CAccFunctions::VATReturns_Get(std::int32_t lVRIDIn)
{
    try {
        jet::RecordsetPtr rs =
            accvaluation::OpenTemp(QStringLiteral("SELECT * FROM VATReturns WHERE VRID = %1").arg(lVRIDIn), jet::dbOpenSnapshot);
        accvaluation::RecordsetCloser closer{{&rs}};
        rs->MoveFirst();
        // An unknown VRID ends in error 3021 (no current record) instead of an array of empty
        // values.
        if (rs->EOF_()) vb::Raise(3021, QStringLiteral("VATReturns_Get"));
        VATReturnArray out;
        for (int i = 1; i <= 15; ++i) out[i] = rs->Fields(QString::fromLatin1(kVATReturnFields[i])).Value();
        return out;
    } catch (const vb::Error& e) {
        vatRaiseAgain(e, "VATReturns_Get");
    }
}

// Works on the current record of the caller's recordset, so the caller must have moved to the
// right return first, and still owns the set afterwards. It returns true or throws; it has no
// false result.
bool CAccFunctions::VATReturns_Amend(const VATReturnArray& varArrIn, const jet::RecordsetPtr& rsToAmend)
{
    try {
        if (!rsToAmend) vb::Raise(91, QStringLiteral("VATReturns_Amend"));
        rsToAmend->Edit();
        vatCopyIntoFields(rsToAmend, varArrIn);
        rsToAmend->Update();
        return true;
    } catch (const vb::Error& e) {
        // Drops the half-made edit before the error goes on, so the caller does not get its
        // recordset back still in edit mode.
        if (rsToAmend && rsToAmend->EditMode() != 0) rsToAmend->CancelUpdate();
        vatRaiseAgain(e, "VATReturns_Amend");
    }
}

// Works in two ways: a positive lVRHCID looks up the return tied to that record, otherwise returns
// are listed by status. The LEFT JOIN keeps returns that have no HMRCComms record yet. The caller
// gets an open recordset and has to close it.
jet::RecordsetPtr CAccFunctions::VATReturns_Get_HMRCComms(std::int32_t lVRStatus, std::int32_t lHCStatusMax,
                                                          std::int32_t lVRStatusMax, std::int32_t lVRHCID, int rsType)
{
    // This limit holds in both cases, so even a lookup by lVRHCID finds nothing when the return's
    // VRStatus is above lVRStatusMax.
    QString sql = QStringLiteral("SELECT * FROM VATReturns LEFT JOIN HMRCComms ON VATReturns.VRHCID = HMRCComms.HCID "
                                 "WHERE VRStatus <= %1")
                      .arg(lVRStatusMax);
    // For sorting, a missing HCStatus counts as -1, so with statuses 2, 0 and none the order is 2,
    // 0, none; equal ones go by period date, earliest first.
    if (lVRHCID <= 0)
        sql += QStringLiteral(" AND VRStatus = %1 AND (IsNull(HCStatus) OR HCStatus <= %2) "
                              "ORDER BY IIf(IsNull(HCStatus),-1,HCStatus) DESC, VRPeriodDate")
                   .arg(lVRStatus)
                   .arg(lHCStatusMax);
    else
        sql += QStringLiteral(" AND VRHCID = %1").arg(lVRHCID);
    return accvaluation::State().DBDll->OpenRecordset(sql, rsType);
}

// Adds the record and links the return to it inside one transaction, so that neither is kept
// without the other.
std::int32_t CAccFunctions::VATReturns_Create_HMRCComms_Rec(std::int32_t lVRID)
{
    return accvaluation::InTransaction([&] {
        jet::RecordsetPtr rs = accvaluation::OpenTemp(QStringLiteral("SELECT * FROM HMRCComms WHERE HCID = -1"), jet::dbOpenDynaset);
        accvaluation::RecordsetCloser closer{{&rs}};
        rs->AddNew();
        rs->Fields(QStringLiteral("HCType")).SetValue(vb::Variant(static_cast<std::int32_t>(HCT_VAT)));
        accvaluation::Dao().NoNullRecordLine(rs);
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        const std::int32_t hcid = vb::NzLng(rs->Fields(QStringLiteral("HCID")).Value());
        // dbFailOnError turns a failed update into an error, which is needed for the transaction
        // to notice it.
        accvaluation::State().DBDll->Execute(QStringLiteral("UPDATE VATReturns SET VRHCID = %1 WHERE VRID = %2").arg(hcid).arg(lVRID),
                               jet::dbFailOnError);
        return hcid;
    });
}

// Adds the VAT line to rsIn, the caller's updatable set of the period's invoice lines, adds a
// payment where one is due, then stamps the lines with a new run number. Failures inside the
// transaction are shown in an error box and give false, not an exception.
bool CAccFunctions::UpdateVAT(const jet::RecordsetPtr& rsIn, bool blnRefund, vb::Currency curValue, vb::Date dtmDate,
                              bool blnPay, vb::Date dtmPayDueDate, const vb::Variant& strRef,
                              const vb::Variant& strPayAcc, bool blnUpdateExceptions,
                              const jet::RecordsetPtr& rsQLExceptions)
{
    Declarations& g = accvaluation::State();
    jet::RecordsetPtr payment;
    // This test must match the branches below that call addPayment (paid now, or a zero value),
    // since payment stays null otherwise.
    if (blnPay || curValue == vb::Currency())
        payment = accvaluation::OpenTemp(QStringLiteral("SELECT * FROM Payments WHERE PayInvID = -1"), jet::dbOpenDynaset);
    jet::Database& db = *g.DBDll;
    jet::RecordsetPtr control = g.g_rsControl;
    db.BeginTrans();
    try {
        if (!control) vb::Raise(91, QStringLiteral("UpdateVAT"));
        // The control record stays in edit until the lines are done. With CFNextInv 501 and
        // CFLastVatUD 12, the VAT line becomes 501 and the run 13, and the record is saved with
        // 502 and 13.
        control->Edit();
        const std::int32_t invId = vb::NzLng(control->Fields(QStringLiteral("CFNextInv")).Value());
        const std::int32_t run = vb::NzLng(control->Fields(QStringLiteral("CFLastVatUD")).Value()) + 1;

        rsIn->AddNew();
        rsIn->Fields(QStringLiteral("InvID")).SetValue(vb::Variant(invId));
        rsIn->Fields(QStringLiteral("InvNAID")).SetValue(vb::Variant(g.g_lngVATNAID));
        rsIn->Fields(QStringLiteral("InvDate")).SetValue(vb::Variant(dtmDate));
        rsIn->Fields(QStringLiteral("InvRef")).SetValue(vb::Variant(QStringLiteral("VAT")));
        rsIn->Fields(QStringLiteral("InvNom")).SetValue(vb::Variant(QStringLiteral("V0")));
        // The direction is carried by the type alone: a refund is entered as a sale, a payment as
        // a purchase, and curValue is stored as given.
        rsIn->Fields(QStringLiteral("InvType")).SetValue(vb::Variant(blnRefund ? QStringLiteral("S") : QStringLiteral("P")));
        rsIn->Fields(QStringLiteral("InvDesc"))
            .SetValue(vb::Variant(blnRefund ? QStringLiteral("Created VAT REFUND") : QStringLiteral("Created VAT PAYMENT")));
        rsIn->Fields(QStringLiteral("InvNet")).SetValue(vb::Variant(curValue));
        rsIn->Fields(QStringLiteral("InvVAT")).SetValue(vb::Variant(vb::Currency()));
        rsIn->Fields(QStringLiteral("InvVATRate")).SetValue(vb::Variant(QStringLiteral("VO")));
        rsIn->Fields(QStringLiteral("InvVATClaim")).SetValue(vb::Variant(std::int32_t(0)));

        auto addPayment = [&](const vb::Variant& nom, vb::Date date, vb::Currency amount, const vb::Variant& ref) {
            payment->AddNew();
            payment->Fields(QStringLiteral("PayInvID")).SetValue(vb::Variant(invId));
            payment->Fields(QStringLiteral("PayNom")).SetValue(nom);
            payment->Fields(QStringLiteral("PayDate")).SetValue(vb::Variant(date));
            payment->Fields(QStringLiteral("PayAmnt")).SetValue(vb::Variant(amount));
            payment->Fields(QStringLiteral("PayRef")).SetValue(ref);
            payment->Fields(QStringLiteral("PayBRec")).SetValue(vb::Variant(std::int32_t(0)));
            payment->Update();
        };
        // Three outcomes: paid now gives "F" and a payment dated dtmPayDueDate; an unpaid value
        // gives "N" and a due date; an unpaid zero gives "F" with a zero payment on "C1", ignoring
        // strPayAcc.
        if (blnPay) {
            rsIn->Fields(QStringLiteral("InvPaidInd")).SetValue(vb::Variant(QStringLiteral("F")));
            addPayment(strPayAcc, dtmPayDueDate, curValue, strRef);
        } else if (curValue != vb::Currency()) {
            rsIn->Fields(QStringLiteral("InvDueDate")).SetValue(vb::Variant(dtmPayDueDate));
            rsIn->Fields(QStringLiteral("InvPaidInd")).SetValue(vb::Variant(QStringLiteral("N")));
        } else {
            rsIn->Fields(QStringLiteral("InvPaidInd")).SetValue(vb::Variant(QStringLiteral("F")));
            addPayment(vb::Variant(QStringLiteral("C1")), dtmDate, vb::Currency(), vb::Variant(QStringLiteral("VAT")));
        }
        // The new line must be saved before the loop, because moving to another record discards a
        // pending AddNew.
        rsIn->Update();
        control->Fields(QStringLiteral("CFNextInv")).SetValue(vb::Variant(invId + 1));

        // Every line of the period, the VAT line among them, gets the run number.
        bool vatLineMarked = false;
        bool vatLineExcepted = false;
        for (rsIn->MoveFirst(); !rsIn->EOF_(); rsIn->MoveNext()) {
            const std::int32_t id = vb::NzLng(rsIn->Fields(QStringLiteral("InvID")).Value());
            bool mark = true;
            // Lines found in rsQLExceptions keep their old claim number, unless
            // blnUpdateExceptions is set or no exception set was given; then every line is marked.
            if (!blnUpdateExceptions && rsQLExceptions) {
                rsQLExceptions->FindFirst(QStringLiteral("InvID = %1").arg(id));
                mark = rsQLExceptions->NoMatch();
            }
            // Records whether the loop met the new line at all, and whether it was marked or held
            // back as an exception.
            if (id == invId) (mark ? vatLineMarked : vatLineExcepted) = true;
            if (!mark) continue;
            rsIn->Edit();
            rsIn->Fields(QStringLiteral("InvVatClaim")).SetValue(vb::Variant(run));
            rsIn->Update();
        }
        // The caller's recordset may not show the line just added. In that case it is stamped
        // directly in the table; a line held back as an exception is left alone.
        if (!vatLineMarked && !vatLineExcepted)
            db.Execute(QStringLiteral("UPDATE Invoice SET InvVatClaim = %1 WHERE InvID = %2").arg(run).arg(invId),
                       jet::dbFailOnError);

        control->Fields(QStringLiteral("CFLastVatUD")).SetValue(vb::Variant(run));
        control->Update();
        db.CommitTrans();
        accvaluation::CloseIfOpen(payment);
        return true;
    } catch (const vb::Error& e) {
        // The rollback undoes the table writes but not the recordsets' edit buffers, so those are
        // cancelled afterwards and the control record is read again to show its stored counters.
        db.Rollback();
        // A second error during this clean-up is swallowed so that the first one, the real cause,
        // is still the one shown.
        try {
            if (control && control->EditMode() != 0) control->CancelUpdate();
            if (control) control->Requery();
            if (rsIn->EditMode() != 0) rsIn->CancelUpdate();
            if (payment && payment->EditMode() != 0) payment->CancelUpdate();
            accvaluation::CloseIfOpen(payment);
        } catch (const vb::Error&) {
            payment.reset();   // the recordsets are the caller's to reopen after the rollback
        }
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

// Payments added to an accounts document, and one payment's fields.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

namespace {

// Adds a payment to a purchase or sales document and reads single fields of stored payments.
// AddPayment chooses the line that the payment hangs on, writes the row, then hands both
// recordsets to InvoiceChecker, which may merge the new payment into an earlier one and sets the
// paid state. Errors raised in AddPayment itself end in the error box, while GetPayField lets its
// errors go up to the caller.
QString PaymentsTextOf(const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString(); }

// The InvID of the first line of the type, 0 when none.
std::int32_t PaymentsLineOfType(jet::Recordset& rs, const QString& type)
{
    // MoveFirst needs a row, so AddPayment rules out an empty set before calling this. The cursor
    // is left on the line found or at the end.
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        if (PaymentsTextOf(rs.Fields("InvType").Value()) == type) return vb::CLng(rs.Fields("InvID").Value());
    return 0;
}

} // namespace

bool Shared_Orvex_Data_Functions::AddPayment(const QString& strSide, const jet::RecordsetPtr& rsLines,
                                             jet::RecordsetPtr& rsPayments, const QString& strNominal,
                                             const vb::Variant& vntAmount, const QString& strRef,
                                             const vb::Variant& vntDate, const QString& strMarker)
{
    const QString source = QStringLiteral("AddPayment");
    try {
        if (strSide != QLatin1String("P") && strSide != QLatin1String("S"))
            vb::Raise(10030, source, QStringLiteral("Invalid Side Reference"));
        if (!rsLines || !rsPayments) vb::Raise(91, source);
        std::int32_t hook = 0;
        bool negate = false;
        if (!(rsLines->BOF_() && rsLines->EOF_())) {
            rsLines->MoveFirst();
            // Only the first line's type decides whether the document counts as a transfer.
            const QString first = PaymentsTextOf(rsLines->Fields("InvType").Value());
            if (first == QLatin1String("T") || first == QLatin1String("F"))
                vb::Raise(10031, source, QStringLiteral("Cannot Add Payment to Transfer"));
            hook = PaymentsLineOfType(*rsLines, strSide);
            if (hook == 0) {
                hook = PaymentsLineOfType(*rsLines, strSide == QLatin1String("P") ? QStringLiteral("S")
                                                                                  : QStringLiteral("P"));
                negate = hook != 0;
            }
        }
        if (hook == 0) vb::Raise(10032, source, QStringLiteral("Cannot find an Invoice Line to Hook Payment to"));
        const vb::Variant amount = vntAmount.IsNull() || vntAmount.IsEmpty() ? vb::Variant(vb::Currency())
                                                                             : vb::Variant(vb::CCur(vntAmount));
        rsPayments->AddNew();
        rsPayments->Fields("PayInvID").SetValue(hook);
        rsPayments->Fields("PayNom").SetValue(strNominal);
        rsPayments->Fields("PayDate").SetValue(vntDate);
        // The sign follows the line's type, as InvoiceChecker reads it. A P payment of 50 on a
        // document with one S line of -50 is stored as -50; InvoiceChecker then takes the document
        // as P for 50, counts 50 paid and sets F.
        rsPayments->Fields("PayAmnt").SetValue(negate ? vb::Variant(-vb::CCur(amount)) : amount);
        rsPayments->Fields("PayRef").SetValue(strRef);
        // This mark is part of InvoiceChecker's grouping key, so the new payment merges only with
        // payments whose mark also reads 0.
        rsPayments->Fields("PayBRec").SetValue(0);
        rsPayments->Fields("PayPRCreated").SetValue(strMarker);
        rsPayments->Update();
        InvoiceChecker(rsLines, rsPayments);
        return true;
    } catch (const vb::Error& e) {
        if (rsPayments) {
            // Drops a row begun by AddNew but not yet updated. A failure here is swallowed so that
            // the first error is the one shown.
            try { rsPayments->CancelUpdate(); } catch (const vb::Error&) {}
        }
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

vb::Variant Shared_Orvex_Data_Functions::GetPayField(std::int32_t lngPayID, const QString& strField)
{
    const QString source = QStringLiteral("GetPayField");
    jet::Database& db = *ulvshared::G().DBDll;
    jet::TableDefPtr td = db.TableDefs(QStringLiteral("Payments"));
    // The name goes into the SQL between brackets, so it must first be a field of the table.
    if (!td->Fields().Contains(strField)) vb::Raise(3265, source, QStringLiteral("Item not found in this collection."));
    jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT [") + strField
                                                + QStringLiteral("] FROM Payments WHERE PayID = ") + QString::number(lngPayID),
                                            jet::dbOpenSnapshot);
    long rows = 0;
    vb::Variant value;
    // Reads at most two rows: the first supplies the value, a second only proves that the number
    // is not unique.
    for (; !rs->EOF_() && rows < 2; rs->MoveNext()) {
        if (rows == 0) value = rs->Fields(0L).Value();
        ++rows;
    }
    rs->Close();
    if (rows == 0) vb::Raise(34510, source, QStringLiteral("No Record returned for PayID ") + QString::number(lngPayID));
    if (rows > 1)
        vb::Raise(34511, source, QStringLiteral("Multiple Records returned for PayID ") + QString::number(lngPayID));
    return value;
}

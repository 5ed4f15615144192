// Deleting an invoice line with its payments kept in step, and whether a
// document may still be changed.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <vector>

namespace {

// Empty and Null fields read as an empty string here, and as zero in the two helpers below, so the
// checks further on treat a missing value and a blank or zero one alike.
QString DelLineText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
vb::Currency DelLineMoney(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Currency() : vb::CCur(v); }
std::int32_t DelLineLong(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? 0 : vb::CLng(v); }

// Copy of a line that stays on the invoice. The cases below choose from these copies because
// FindFirst and Delete move the recordset's own cursor.
struct DelLineRow {
    std::int32_t id;
    QString type;
};
// Copy of a payment row. A brec other than zero counts as reconciled and blocks the deletion in
// the branches that test it.
struct DelLinePayment {
    std::int32_t id, invId, brec;
    vb::Currency amount;
};

const QString& DelLineSource()
{
    static const QString source = QStringLiteral("Delete Invoice Line");
    return source;
}
// Never returns. Within DeleteInvoiceLine the raise lands in its catch block, which rolls back, so
// it can be called at any point of the transaction.
[[noreturn]] void DelLineAllReconciled(const char* text = "Cannot Delete this Line - All Payments Reconciled")
{
    vb::Raise(10123, DelLineSource(), QString::fromLatin1(text));
}

// Finds the row of the recordset whose field has the value; raises 3021 when
// none.
void DelLineSeek(const jet::RecordsetPtr& rs, const char* field, std::int32_t value)
{
    rs->FindFirst(QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(value));
    // Without this check the Edit or Delete that follows a failed search would not be working on
    // the row asked for.
    if (rs->NoMatch()) vb::Raise(3021, DelLineSource(), QStringLiteral("No current record."));
}

} // namespace

namespace Data_Handling {

// Copies the lines and payments into memory, picks a case from the copies, then deletes the line
// and deletes or moves payments in one transaction. Returns true once that is committed, and false
// if the user cancels or a vb::Error is raised before then. The recordset must hold the line
// lngInvID, or error 10120 results.
bool DeleteInvoiceLine(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, std::int32_t& lngInvID)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    jet::Database& db = *xavora::g_dbDataSet;
    // Everything up to CommitTrans stands or falls together. Each early way out, the Cancel answer
    // and the catch block, has to roll back itself.
    db.BeginTrans();
    std::int32_t item = 0;
    vb::Variant ofDate, lineDate;
    QString nominal;
    try {
        if (!rsLines) vb::Raise(91, DelLineSource());
        // Keeps recordset order, so others.front() is the first remaining line.
        std::vector<DelLineRow> others;
        bool found = false;
        QString type, paidInd;
        vb::Currency total;
        // BOF and EOF both true means an empty recordset, on which the Move calls would fail.
        // Otherwise the scan starts at the first row, whatever row the caller had current.
        if (!(rsLines->BOF_() && rsLines->EOF_())) {
            rsLines->MoveLast();
            rsLines->MoveFirst();
        }
        for (; !rsLines->EOF_(); rsLines->MoveNext()) {
            const std::int32_t id = DelLineLong(rsLines->Fields(QStringLiteral("InvID")).Value());
            const QString t = DelLineText(rsLines->Fields(QStringLiteral("InvType")).Value());
            if (id != lngInvID) {
                others.push_back({id, t});
                continue;
            }
            found = true;
            type = t;
            // These values are taken now because the row is gone by the time the stock valuation
            // and depreciation steps need them.
            item = DelLineLong(rsLines->Fields(QStringLiteral("InvStkID")).Value());
            ofDate = rsLines->Fields(QStringLiteral("InvOFDate")).Value();
            lineDate = rsLines->Fields(QStringLiteral("InvDate")).Value();
            nominal = DelLineText(rsLines->Fields(QStringLiteral("InvNom")).Value()).trimmed();
            paidInd = DelLineText(rsLines->Fields(QStringLiteral("InvPaidInd")).Value());
            // The line's gross value: net 100.00 with VAT 20.00 gives 120.00, the figure that
            // payments are compared with and adjusted by.
            total = DelLineMoney(rsLines->Fields(QStringLiteral("InvNet")).Value())
                    + DelLineMoney(rsLines->Fields(QStringLiteral("InvVAT")).Value());
        }
        if (!found) vb::Raise(10120, DelLineSource(), QStringLiteral("Cannot Locate Required Line"));

        std::vector<DelLinePayment> payments;
        // A null payments recordset is treated as an invoice with no payments.
        if (rsPayments && !(rsPayments->BOF_() && rsPayments->EOF_()))
            for (rsPayments->MoveFirst(); !rsPayments->EOF_(); rsPayments->MoveNext())
                payments.push_back({DelLineLong(rsPayments->Fields(QStringLiteral("PayID")).Value()),
                                    DelLineLong(rsPayments->Fields(QStringLiteral("PayInvID")).Value()),
                                    DelLineLong(rsPayments->Fields(QStringLiteral("PayBRec")).Value()),
                                    DelLineMoney(rsPayments->Fields(QStringLiteral("PayAmnt")).Value())});
        // First payment hooked to this line, or null. It points into the vector, so payments must
        // not be changed from here on.
        const DelLinePayment* own = nullptr;
        for (const DelLinePayment& p : payments)
            if (p.invId == lngInvID) {
                own = &p;
                break;
            }
        // Searches for the row again, since the scan above left the cursor at EOF.
        const auto deleteLine = [&] {
            DelLineSeek(rsLines, "InvID", lngInvID);
            rsLines->Delete();
        };
        const auto deletePayment = [&](std::int32_t payID) {
            DelLineSeek(rsPayments, "PayID", payID);
            rsPayments->Delete();
        };
        // Hooks a payment to another line, with its new amount.
        const auto rehook = [&](std::int32_t payID, std::int32_t invID, vb::Currency amount) {
            DelLineSeek(rsPayments, "PayID", payID);
            rsPayments->Edit();
            rsPayments->Fields(QStringLiteral("PayInvID")).SetValue(invID);
            rsPayments->Fields(QStringLiteral("PayAmnt")).SetValue(amount);
            rsPayments->Update();
        };
        // First remaining line with the same InvType as the deleted one, or null if there is none.
        const auto otherOfType = [&]() -> const DelLineRow* {
            for (const DelLineRow& r : others)
                if (r.type == type) return &r;
            return nullptr;
        };

        // In this branch payments follow the line's value, so amounts change. The branches after
        // it leave the size of a moved payment alone. An empty InvPaidInd counts as other than
        // "N".
        if (paidInd != QLatin1String("N") && g.g_intACCLevel == 1) {
            if (payments.empty()) {
                deleteLine();
            } else if (!own) {
                // No payment hangs on this line, so the first unreconciled payment on another line
                // absorbs the difference.
                const DelLinePayment* open = nullptr;
                for (const DelLinePayment& p : payments)
                    if (p.brec == 0) {
                        open = &p;
                        break;
                    }
                if (!open) DelLineAllReconciled();
                const DelLineRow* hooked = nullptr;
                for (const DelLineRow& r : others)
                    if (r.id == open->invId) hooked = &r;
                // The payment names a line that is not among the remaining ones, so there is no
                // type to compare with.
                if (!hooked) vb::Raise(10121, DelLineSource(), QStringLiteral("Errors Found In Payment File"));
                deleteLine();
                // With a payment of 300.00 and a deleted line of 120.00, a hooked line of the same
                // type leaves 180.00, and one of another type gives 420.00.
                rehook(open->id, open->invId, hooked->type == type ? open->amount - total : open->amount + total);
            } else {
                if (own->brec != 0) DelLineAllReconciled();
                if (payments.size() == 1) {
                    // The sole payment covers exactly this line, so both go.
                    if (own->amount == total) {
                        deleteLine();
                        deletePayment(own->id);
                    } else if (const DelLineRow* same = otherOfType()) {
                        deleteLine();
                        // A payment of 300.00 less a line of 120.00 moves to the remaining line as
                        // 180.00.
                        rehook(own->id, same->id, own->amount - total);
                    } else if (!others.empty()) {
                        deleteLine();
                        // Only lines of other types remain, so the difference is taken the other
                        // way round: a line of 100.00 with a payment of 80.00 leaves 20.00 on the
                        // first remaining line.
                        rehook(own->id, others.front().id, total - own->amount);
                    } else {
                        deleteLine();
                        deletePayment(own->id);
                    }
                } else {
                    // With several payments, the line can go only if all of them together equal
                    // its value, since all are then deleted. Against 120.00, payments of 50.00 and
                    // 70.00 pass, while 50.00 and 60.00 raise 10124.
                    vb::Currency sum;
                    for (const DelLinePayment& p : payments) sum += p.amount;
                    if (sum != total)
                        vb::Raise(10124, DelLineSource(),
                                  QStringLiteral("Cannot Delete this Line - Unable to Reconcile Value of Payments against "
                                                 "Value of Invoice"));
                    // A single reconciled payment is enough to refuse, and this is tested before
                    // anything is deleted.
                    for (const DelLinePayment& p : payments)
                        if (p.brec != 0) DelLineAllReconciled("Cannot Delete this Line - One or All Payments Reconciled");
                    deleteLine();
                    // Walks the copies, because each deletePayment moves the recordset's cursor.
                    for (const DelLinePayment& p : payments) deletePayment(p.id);
                }
            }
        } else if (others.empty()) {
            if (!payments.empty()) {
                // This is the invoice's last line, so its payments cannot be moved elsewhere.
                // Cancel is the default button, and choosing it leaves the data as it was.
                const int answer = modResize::MsgBoxCenterOnForm(
                    QStringLiteral("Deleting this line will delete ALL Payments for this Invoice!\r\n\r\n"
                                   "Do you wish to continue?"),
                    forms::vbOKCancel | forms::vbDefaultButton2 | forms::vbInformation, g.g_strProgName);
                if (answer != forms::vbOK) {
                    db.Rollback();
                    return false;
                }
            }
            for (const DelLinePayment& p : payments)
                if (p.brec != 0) DelLineAllReconciled();
            deleteLine();
            for (const DelLinePayment& p : payments) deletePayment(p.id);
        } else {
            deleteLine();
            if (own) {
                // The amount is kept on a line of the same type and changes sign on another type:
                // 120.00 becomes -120.00.
                if (const DelLineRow* same = otherOfType()) rehook(own->id, same->id, own->amount);
                else rehook(own->id, others.front().id, -own->amount);
            }
        }

        DataBase_Update_Functions::DIAL(lngInvID);
        // Reloads the payments so that InvoiceChecker works on the rows as they stand after the
        // changes above.
        if (rsPayments) rsPayments->Requery();
        Shared_Orvex_Data_Functions().InvoiceChecker(rsLines, rsPayments);
        if (item > 0) {
            bool revalued = false;
            // InvOFDate takes precedence and InvDate is the fallback. If neither holds a date, the
            // valuation is given ordinal 0.
            const vb::Variant when = ofDate.IsDateType() ? ofDate : lineDate;
            Stock_Valuation::SV_UpdateStockVal(revalued, item, QStringLiteral("Invoice"),
                                               when.IsDateType() ? pf.YearDateOrdinal(vb::CDate(when)) : 0);
        }
        db.CommitTrans();
    } catch (const vb::Error& e) {
        // A failing rollback is swallowed so that the original error still gets reported.
        try { db.Rollback(); } catch (...) {}
        for (const jet::RecordsetPtr& rs : {rsLines, rsPayments})
            if (rs) {
                // Brings the caller's recordsets back in line with the restored data. Each has its
                // own try, so a failure on one does not skip the other.
                try { rs->Requery(); } catch (...) {}
            }
        // The missing line and the payment without a matching line go to ShowErrorAndEnd; other
        // errors get a message box with their number.
        if (e.Number() == 10120 || e.Number() == 10121) {
            ErrorHandling::ShowErrorAndEnd(e);
        } else {
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to delete this Invoice Line - Error ")
                                              + QString::number(e.Number()),
                                          forms::vbCritical, g.g_strProgName);
        }
        return false;
    }
    // Runs after the commit and outside the try, so an error here neither undoes the deletion nor
    // is handled in this function. The test uses InvDate, not the InvOFDate preferred for stock.
    if (g.g_blnAutoDepreciate && nominal.startsWith(QLatin1Char('A')) && lineDate.IsDateType()
        && pf.YearDateOrdinal(vb::CDate(lineDate)) == 0)
        RecalculateDepreciation(nominal, false);
    return true;
}

// Tells whether the invoice may still be changed. VAT claims and reconciled payments are looked
// for across all rows, the later checks on the caller's current line only. strMessage is set for
// those two findings, while some refusals return false without touching it.
bool CDIL(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments, bool blnSkipLinkCheck,
          QString& strMessage)
{
    try {
        if (!xavora::DAO_ADO->RSExistsNew(rsLines) || !xavora::DAO_ADO->RSExistsNew(rsPayments)) return false;
        // The scans below move the cursors of recordsets the caller shares, so both positions are
        // noted first and put back afterwards.
        const long lineAt = rsLines->AbsolutePosition();
        const long payAt = rsPayments->AbsolutePosition();
        bool result = true;
        if (!(rsLines->BOF_() && rsLines->EOF_()))
            for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext())
                if (DelLineLong(rsLines->Fields(QStringLiteral("InvVatClaim")).Value()) > 0) {
                    result = false;
                    strMessage = QStringLiteral("Invoice has been VAT Claimed");
                }
        if (!(rsPayments->BOF_() && rsPayments->EOF_()))
            for (rsPayments->MoveFirst(); !rsPayments->EOF_(); rsPayments->MoveNext())
                if (DelLineLong(rsPayments->Fields(QStringLiteral("PayBRec")).Value()) != 0) {
                    result = false;
                    // Replaces the VAT text when both conditions hold.
                    strMessage = QStringLiteral("Invoice has been Reconciled");
                }
        // A negative position means there was no current row to go back to.
        if (lineAt >= 0) rsLines->SetAbsolutePosition(lineAt);
        if (payAt >= 0) rsPayments->SetAbsolutePosition(payAt);
        // The remaining checks read the current line, so without one the result of the scans is
        // final.
        if (rsLines->EOF_() || rsLines->BOF_()) return result;

        static const QStringList locked = {QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("L"),
                                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4")};
        if (locked.contains(DelLineText(rsLines->Fields(QStringLiteral("InvPRCreated")).Value()).trimmed())) return false;
        if (!blnSkipLinkCheck && DelLineLong(rsLines->Fields(QStringLiteral("InvStkID")).Value()) > 0) {
            const QString type = DelLineText(rsLines->Fields(QStringLiteral("InvType")).Value());
            const QString lineNominal = DelLineText(rsLines->Fields(QStringLiteral("InvNom")).Value()).trimmed();
            if ((type == QLatin1String("S") || type == QLatin1String("D")) && !lineNominal.isEmpty()) {
                const QString stockType = xavora::pf->GetNominalField(lineNominal, QStringLiteral("NomStkType"));
                if (stockType.startsWith(QLatin1Char('B')) || stockType.startsWith(QLatin1Char('S'))) result = true;
            }
            // DSIL takes its recordsets by non-const reference, so it is given local handles
            // instead of the caller's const ones.
            jet::RecordsetPtr lines = rsLines, payments = rsPayments;
            QString warnings;
            const bool linked = DSIL(lines, payments, DelLineLong(rsLines->Fields(QStringLiteral("InvID")).Value()),
                                     warnings, strMessage, nullptr, true, false);
            // The link check can only add a refusal; it cannot lift one already found.
            result = result && linked;
        }
        return result;
    } catch (const vb::Error& e) {
        // Passes on the number and description but names this function as the source.
        ErrorHandling::ShowErrorAndEnd(vb::Error(e.Number(), QStringLiteral("CDIL Function"), e.Description()));
        return false;
    }
}

} // namespace Data_Handling

// Standing orders: each due order is copied to its next date with its
// payment and its mark moved on to the copy.
#include "app/records/InvoiceLedger.h"
#include "app/records/StandingOrders.h"

#include "app/Globals.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/AccountsTransfer.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/OpeningBalances.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <exception>

namespace {

// The outcome of one order.
struct StandingOrderOutcome {
    bool counted = false;
    bool written = false;
    std::int32_t lngNewInvID = 0;
    QString strFailure;   // non-empty: the order failed
};

vb::Variant standingOrderField(const jet::RecordsetPtr& rs, const char* name)
{
    return (*rs)(QString::fromLatin1(name));
}

QString standingOrderFirstBank()
{
    jet::RecordsetPtr rs;
    xavora::pf->LoadNominalCodes(rs, QStringLiteral("B"));
    if (!rs || rs->EOF_()) vb::Raise(3021, QStringLiteral("ProcessStandingOrders"), QStringLiteral("No current record."));
    const QString code = vb::NzStr((*rs)(QStringLiteral("Code")));
    rs->Close();
    return code;
}

// The payment account of a copied purchase or sale: the first bank when the
// document's last line is unpaid, else the nominal of the document's largest
// payment (on a line of the order's type when the document has several).
QString standingOrderPayAccount(const jet::RecordsetPtr& rsLines, const jet::RecordsetPtr& rsPayments,
                                const QString& strOrderType)
{
    rsLines->MoveLast();
    if (vb::NzStr(standingOrderField(rsLines, "InvPaidInd")) == QLatin1String("N")) return standingOrderFirstBank();
    const long lines = rsLines->RecordCount();
    QString mainNom;
    std::int32_t mainLine = 0;
    double largest = -1;
    if (!rsPayments->EOF_() || !rsPayments->BOF_()) {
        for (rsPayments->MoveFirst(); !rsPayments->EOF_(); rsPayments->MoveNext()) {
            const double amount = std::fabs(vb::CDbl(vb::Nz(standingOrderField(rsPayments, "PayAmnt"), 0)));
            if (amount > largest) {
                largest = amount;
                mainNom = vb::NzStr(standingOrderField(rsPayments, "PayNom"));
                mainLine = vb::NzLng(standingOrderField(rsPayments, "PayInvID"));
            }
        }
    }
    if (lines == 1) return mainNom;
    if (!mainNom.isEmpty()) {
        for (rsLines->MoveFirst(); !rsLines->EOF_(); rsLines->MoveNext())
            if (vb::NzLng(standingOrderField(rsLines, "InvID")) == mainLine)
                return vb::NzStr(standingOrderField(rsLines, "InvType")) == strOrderType ? mainNom
                                                                                          : standingOrderFirstBank();
    }
    return standingOrderFirstBank();
}

StandingOrderOutcome standingOrderCopyTransfer(const jet::RecordsetPtr& rsDue, vb::Date dtmNext, const QString& strNominal,
                                  bool blnCountOnly, std::int32_t& lngCount)
{
    StandingOrderOutcome out;
    jet::RecordsetPtr rs;
    const std::int32_t id = vb::NzLng(standingOrderField(rsDue, "InvID"));
    if (!DataBase_Update_Functions::GetTransferLines(rs, id, false) || rs->EOF_()) {
        out.strFailure = QStringLiteral("Failed to find Original Transfer to copy for Standing Order");
        return out;
    }
    rs->MoveFirst();
    const QString ref = vb::NzStr(standingOrderField(rs, "InvRef"));
    const QString fromNom = vb::NzStr(standingOrderField(rs, "InvNom"));
    rs->MoveNext();
    if (rs->EOF_()) {
        out.strFailure = QStringLiteral("Failed to find Original Transfer to copy for Standing Order");
        return out;
    }
    const QString toNom = vb::NzStr(standingOrderField(rs, "InvNom"));
    const QString desc = vb::NzStr(standingOrderField(rs, "InvDesc"));
    const vb::Currency net = vb::CCur(vb::Nz(standingOrderField(rs, "InvNet"), 0));
    rs->Close();
    if (!strNominal.isEmpty()) {
        if (fromNom == strNominal) ++lngCount, out.counted = true;
        if (toNom == strNominal) ++lngCount, out.counted = true;
    } else {
        ++lngCount;
        out.counted = true;
    }
    if (!out.counted || blnCountOnly) return out;
    vb::VariantArray transfer(11);
    transfer[1] = 0;
    transfer[2] = 0;
    transfer[3] = dtmNext;
    transfer[4] = ref;
    transfer[5] = fromNom;
    transfer[6] = QStringLiteral("SO");
    transfer[7] = toNom;
    transfer[8] = QStringLiteral("SO");
    transfer[9] = desc;
    transfer[10] = net * double(xavora::pf->TransferSign(toNom, fromNom));
    if (!DataBase_Update_Functions::WriteAccountsTransfer(transfer, false, true, QString(), false)) {
        out.strFailure = QStringLiteral("Failed to Create New Transfer for Standing Order");
        return out;
    }
    out.written = true;
    out.lngNewInvID = vb::NzLng(transfer[1]);
    return out;
}

StandingOrderOutcome standingOrderCopyLine(const jet::RecordsetPtr& rsDue, vb::Date dtmNext, const QString& strNominal,
                                     bool blnCountOnly, std::int32_t& lngCount)
{
    StandingOrderOutcome out;
    const std::int32_t id = vb::NzLng(standingOrderField(rsDue, "InvID"));
    const std::int32_t naid = vb::NzLng(standingOrderField(rsDue, "InvNAID"));
    const QString orderType = vb::NzStr(standingOrderField(rsDue, "InvType"));
    const QString date = vb::Format(standingOrderField(rsDue, "InvDate"), QStringLiteral("dd/mm/yyyy"));
    const QString docRef = vb::NzStr(standingOrderField(rsDue, "InvRef"));
    jet::RecordsetPtr lines, payments;
    jet::RecordsetPtr doc;
    const QString notFound = QStringLiteral("Failed to find Original Invoice to copy for Standing Order");
    try {
        Accounts_Functions::GetInvoiceLines(doc, lines, payments, naid, date, docRef, QStringLiteral("PS"));
        if (!lines || (lines->BOF_() && lines->EOF_())) {
            out.strFailure = notFound;
            return out;
        }
    } catch (const vb::Error&) {
        out.strFailure = notFound;
        return out;
    }
    QString payNom;
    try {
        payNom = standingOrderPayAccount(lines, payments, orderType);
    } catch (const vb::Error&) {
        out.strFailure = QStringLiteral("Failed to find a Payment Account for Standing Order");
        return out;
    }
    if (!strNominal.isEmpty()) {
        if (payNom != strNominal) return out;
    }
    ++lngCount;
    out.counted = true;
    if (blnCountOnly) return out;

    bool onLine = false;
    for (lines->MoveFirst(); !lines->EOF_() && !onLine; )
        if (vb::NzLng(standingOrderField(lines, "InvID")) == id) onLine = true;
        else lines->MoveNext();
    if (!onLine) {
        out.strFailure = notFound;
        return out;
    }
    const QString ref = vb::NzStr(standingOrderField(lines, "InvRef"));
    const QString nextText = vb::Format(vb::Variant(dtmNext), QStringLiteral("dd/mm/yyyy"));
    bool unique = !Accounts_Functions::InvoiceExists(naid, nextText, ref);
    for (char c = 'a'; c <= 'z' && !unique; ++c)
        unique = !Accounts_Functions::InvoiceExists(naid, nextText, ref + QLatin1Char(c));
    if (!unique) {
        out.strFailure = QStringLiteral("Failed to find Unique Invoice Reference for Standing Order");
        return out;
    }
    auto f = [&lines](const char* name) { return standingOrderField(lines, name); };
    vb::VariantArray line(27);
    line[1] = 0;
    line[2] = f("InvNAID");
    line[3] = dtmNext;
    line[4] = f("InvRef");
    line[5] = f("InvNom");
    line[6] = f("InvCC");
    line[7] = f("InvType");
    line[8] = f("InvDesc");
    line[9] = f("InvNet");
    line[10] = f("InvVAT");
    line[11] = f("InvVATRate");
    line[12] = f("InvStkID");
    line[13] = f("InvLoc");
    line[14] = f("InvBatchNo");
    line[15] = f("InvOFDate");
    line[16] = f("InvDuzDate");
    line[17] = 0;
    line[18] = f("InvQty");
    line[19] = f("InvDueDate");
    line[20] = f("InvPaidInd");
    line[21] = payNom;
    line[22] = dtmNext;
    line[23] = vb::CCur(vb::Nz(f("InvNet"), 0)) + vb::CCur(vb::Nz(f("InvVAT"), 0));
    line[24] = QStringLiteral("SO");
    line[25] = 0;
    line[26] = f("InvSorDestID");
    if (vb::NzStr(f("InvVATRate")).trimmed() == QLatin1String("VX")) {
        line[10] = f("InvBatchNo");
        line[14] = QString();
    }
    if (payNom.isEmpty()) {
        line[21] = vb::Variant();
        line[23] = vb::Variant();
        line[24] = vb::Variant();
    }
    jet::RecordsetPtr targetLines, targetPayments;
    std::int32_t next = 0;
    bool done = false;
    try {
        Accounts_Functions::GetInvoiceLines(doc, targetLines, targetPayments, naid, nextText, ref,
                                            QStringLiteral("PS"));
        done = DataBase_Update_Functions::AddNewInvoiceLine(line, targetLines, targetPayments, vb::Variant(), next);
    } catch (const vb::Error&) {
        done = false;
    }
    if (!done) {
        out.strFailure = QStringLiteral("Failed to find Create New Invoice for Standing Order");
        return out;
    }
    out.written = true;
    out.lngNewInvID = vb::NzLng(line[1]);
    return out;
}

} // namespace

namespace DataBase_Update_Functions {

void ProcessStandingOrders(const jet::RecordsetPtr& rsDue, vb::Date dtmDate, StandingOrderCreated& vntCreated,
                           StandingOrderFailures& vntFailed, const QString& strNominal, bool blnCountOnly,
                           std::int32_t& lngCount)
{
    (void)dtmDate;
    vntCreated.assign(2, vb::Variant());
    vntFailed.assign(3, std::vector<vb::Variant>(2));
    if (!rsDue || (rsDue->EOF_() && rsDue->BOF_())) return;
    rsDue->MoveFirst();
    if (!xavora::pf->LockControl(QStringLiteral("Process Standing Orders"), QString(), true)) return;
    jet::Database& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        for (; !rsDue->EOF_(); rsDue->MoveNext()) {
            const QString type = vb::NzStr(standingOrderField(rsDue, "InvType"));
            const std::int32_t id = vb::NzLng(standingOrderField(rsDue, "InvID"));
            const vb::Date next = vb::CDate(standingOrderField(rsDue, "NEXTSODate"));
            StandingOrderOutcome outcome;
            if (type == QLatin1String("T"))
                outcome.strFailure = QStringLiteral("Cannot process Transfer To Record");
            else if (type == QLatin1String("F"))
                outcome = standingOrderCopyTransfer(rsDue, next, strNominal, blnCountOnly, lngCount);
            else
                outcome = standingOrderCopyLine(rsDue, next, strNominal, blnCountOnly, lngCount);
            if (!outcome.strFailure.isEmpty()) {
                // The spare column takes the failure; a new spare follows.
                vntFailed[1].back() = id;
                vntFailed[2].back() = outcome.strFailure;
                vntFailed[1].emplace_back();
                vntFailed[2].emplace_back();
            } else if (outcome.written) {
                Accounts_Functions::UpdateSO(id, outcome.lngNewInvID, 0);
                vntCreated.back() = outcome.lngNewInvID;
                vntCreated.emplace_back();
            }
        }
        db.CommitTrans();
    } catch (...) {
        try {
            db.Rollback();
        } catch (const std::exception&) {
        }
        xavora::pf->UnlockControl();
        throw;
    }
    xavora::pf->UnlockControl();
}

} // namespace DataBase_Update_Functions

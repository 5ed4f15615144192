// Month-end stock transfers (see the header).
#include "app/records/MonthEndTransfers.h"

#include "app/Globals.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

#include <algorithm>

namespace {

// Moves stock at a month end into retail items whose total is negative, writing the movements as
// invoice lines. MonthEndStockTransfers takes the Control lock, walks the totals, finds each short
// item's source among the retail pairs and opens a transaction for it. ProductTransfer then writes
// an into line for each short location and one out line for the source. Because it is told that
// the lock is held, it leaves the transaction alone and reports failure as False, and the caller
// rolls back.
QString MonthEndMoney(double value) { return vb::Format(vb::Variant(value), xavora::g->strCurFormat); }

// Reads a quantity that may be text with thousands commas: "1,250.5" gives 1250.5. Blank or
// unreadable text gives 0, which the callers treat as not short.
double MonthEndNumber(const vb::Variant& v)
{
    bool ok = false;
    const double d = vb::NzStr(v).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace

namespace DeadStockTest {

// Fills a positional array for AddNewInvoiceLine; slots that a mode doesn't use stay empty. An "F"
// line with no quantity writes nothing but still returns True, so a caller can't tell it from a
// written one.
bool ProductTransfer(const ProductTransferLine& l, vb::Currency& curRunningTotal, const jet::RecordsetPtr& rsInvoice,
                     const jet::RecordsetPtr& rsPayments, bool blnLockHeld)
{
    auto& g = *xavora::g;
    bool took = false;
    if (!blnLockHeld) {
        if (!xavora::pf->LockControl(QStringLiteral("Product Transfer"), QString())) return false;
        took = true;
        // The transaction opens only once the lock is won, so a refusal leaves nothing to undo. At
        // the end the commit comes before the unlock, so the next holder of the lock finds the
        // lines already in place.
        xavora::g_wsDataSet->BeginTrans();
    }
    try {
        const QString mode = l.strMode.toUpper();
        if (mode != QLatin1String("F") || l.sngQty > 0) {
            vb::VariantArray a(27);
            // A balance line doesn't ask for a fresh number; it uses whatever g_lngNextACCHash
            // holds, so its number depends on what ran before it.
            if (mode != QLatin1String("B")) Data_Handling::RefreshNextACCHash();
            a[1] = vb::Variant(g.g_lngNextACCHash);
            a[2] = vb::Variant(l.lngNAID);
            a[3] = vb::Variant(l.dtmDate);
            a[4] = vb::Variant(l.strRef);
            a[10] = vb::Variant(l.curVAT);
            a[11] = vb::Variant(l.strVATRate);
            a[17] = vb::Variant(l.lngVATClaim);
            if (mode == QLatin1String("B")) {
                const bool revenue = l.strBalanceNom.startsWith(QLatin1Char('R'));
                a[5] = vb::Variant(l.strBalanceNom);
                a[7] = vb::Variant(revenue ? QStringLiteral("S") : QStringLiteral("P"));
                a[8] = vb::Variant(QStringLiteral("Product Transfer - Balance"));
                // The balance is what the out lines so far leave of the given value, so it has to
                // come after them. With 500 given and 450 running, an "R" nominal gets an "S" line
                // of 50 and another nominal a "P" line of -50.
                a[9] = vb::Variant(MonthEndMoney((l.curGivenValue.ToDouble() - curRunningTotal.ToDouble()) * (revenue ? 1 : -1)));
            } else {
                const bool into = mode == QLatin1String("T");
                const QString nominal = into ? l.strIntoNom : l.strOutNom;
                a[5] = vb::Variant(nominal);
                a[7] = vb::Variant(into ? QStringLiteral("P") : QStringLiteral("S"));
                a[8] = vb::Variant(l.strDesc);
                double value = l.curGivenValue.ToDouble();
                // An out line without a given value is priced by quantity: 4 units at a cost of
                // 2.50 make 10. Type "ZR" uses curASV in place of curCost. An into line takes its
                // given value whatever the flag says.
                if (!into && !l.blnUseGivenValue)
                    value = double(l.sngQty) *
                            (l.strDSIDType == QLatin1String("ZR") ? l.curASV.ToDouble() : l.curCost.ToDouble());
                a[9] = vb::Variant(MonthEndMoney(value));
                if (!into) curRunningTotal = vb::Currency::FromDouble(curRunningTotal.ToDouble() + value);
                // The stock item number goes on the line only when the nominal code has a capital
                // S somewhere in it; location, stock date and quantity are set either way.
                if (nominal.contains(QLatin1Char('S'))) a[12] = vb::Variant(l.lngDSIDNo);
                a[13] = vb::Variant(l.lngLoc);
                a[15] = vb::Variant(l.dtmStockDate);
                a[18] = vb::Variant(vb::Format(vb::Variant(double(l.sngQty)), g.strQtyFormat));
            }
            std::int32_t next = 0;
            if (!DataBase_Update_Functions::AddNewInvoiceLine(a, rsInvoice, rsPayments, vb::Variant(), next, nullptr,
                                                              l.strPRCreated, false, QString()))
                vb::Raise(50661, QStringLiteral("Transfer Stock"), QStringLiteral("Unable to create Invoice Line"));
        }
        if (took) {
            xavora::g_wsDataSet->CommitTrans();
            xavora::pf->UnlockControl();
        }
        return true;
    } catch (const vb::Error& e) {
        QApplication::beep();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to Commit To Data Base\nError number ") +
                                          QString::number(e.Number()) + QLatin1Char('\n') + e.Description(),
                                      forms::vbExclamation, QStringLiteral("Product Transfer commit error"));
        // Its own transaction and lock only: a caller's stay the caller's.
        if (took) {
            try {
                xavora::g_wsDataSet->Rollback();
            } catch (const vb::Error&) {
            }
            xavora::pf->UnlockControl();
        }
        return false;
    }
}

jet::RecordsetPtr OpenRetailPairsRS()
{
    // Both halves of the join come from deadstock, so their columns share names and must be asked
    // for with the DES. or DZR. prefix. The pattern Z[!R] takes two-letter types starting with Z
    // other than ZR, and only the source side has to carry DSStkFlag.
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("select * from ( (select * from deadstock WHERE DSIDType LIKE 'Z[!R]' and DSStkFlag = True) AS DES "
                       "Inner Join (select * from deadstock Where DSIDType like 'ZR') as DZR on (Ucase(DZR.DSDesc) = "
                       "ucase(DES.DSDesc) AND DZR.DSUseUoM = DES.DSUseUoM) )"),
        jet::dbOpenDynaset);
}

QString NextMESTReference(std::int32_t lngDSIDNo, std::int32_t& lngCounter, std::int32_t lngNAID, vb::Date dtmDate,
                          const QString& strType)
{
    // The counter is the caller's variable and stops on the number used, not one past it. If
    // "MEST12 1" is taken and "MEST12 2" is not, the second is returned and the counter is left at
    // 2.
    for (;; ++lngCounter) {
        const QString ref = QStringLiteral("MEST%1 %2").arg(lngDSIDNo).arg(lngCounter);
        if (!xavora::DAO_ADO->DoesInvExist(lngNAID, dtmDate, ref, strType)) return ref;
    }
}

void MonthEndStockTransfers(vb::Date dtmMonthEnd)
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;
    const QString dateText = vb::Format(vb::Variant(dtmMonthEnd), QStringLiteral("dd/mm/yyyy"));
    xavora::pf->SH_UpdateStockQtyFlowTable(dateText);
    int leaveOutEmpty = 0;
    int rUse = -1;
    jet::RecordsetPtr byLoc = Report_Functions::StockQtyByLocationQuery(QStringLiteral("ZR"), 0, 0, nullptr, leaveOutEmpty, rUse);
    jet::RecordsetPtr totals = Report_Functions::StockQtyTotalQuery(QStringLiteral("ZR"), 0, 0, nullptr, leaveOutEmpty, rUse);
    jet::RecordsetPtr pairs = OpenRetailPairsRS();
    const std::int32_t locations = xavora::pf->MaxDSItemLocations(0, QStringLiteral("ZR"));
    jet::RecordsetPtr home =
        db.OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE NARecType like '*^*'"), jet::dbOpenSnapshot);
    // The home address is the customer whose NARecType contains "^"; 0 stands in when there is
    // none.
    const std::int32_t homeNAID = home->EOF_() ? 0 : vb::CLng(home->Fields(QStringLiteral("NAID")).Value());
    home->Close();
    const QString crlf = QStringLiteral("\r\n");
    const QString warningStart = QStringLiteral("The Following Item(s) were found to have negative") + crlf +
                                 QStringLiteral("stock levels and no corresponding stock item.") + crlf + crlf;
    QString warning = warningStart;

    if (!xavora::pf->LockControl(QStringLiteral("Month End Stock Transfers"), QString())) return;
    if (totals->EOF_()) {
        xavora::pf->UnlockControl();
        return;
    }
    bool inTransaction = false;
    try {
        for (; !totals->EOF_(); totals->MoveNext()) {
            const double total = MonthEndNumber(totals->Fields(QStringLiteral("TotQty")).Value());
            // The total over all locations decides. An item at -3 in one place and +5 in another
            // totals 2 and is left alone.
            if (total >= 0) continue;
            const std::int32_t retail = vb::CLng(totals->Fields(QStringLiteral("XDSIDNo")).Value());
            // A short item with no source is only named in the closing message. This comes before
            // BeginTrans, so moving on leaves no transaction open.
            if (!xavora::DAO_ADO->AlignDAORS(pairs, QString::number(retail), QStringLiteral("DZR.DSIDNo"))) {
                warning += QLatin1Char('\t') + vb::NzStr(totals->Fields(QStringLiteral("XDSDesc")).Value()) + crlf;
                continue;
            }
            if (!xavora::DAO_ADO->AlignDAORS(byLoc, QString::number(retail), QStringLiteral("DSIDNo"))) continue;
            // The key -1 is asked for to get an empty dynaset that the line writer can add to,
            // without loading existing rows.
            jet::RecordsetPtr rsInvoice =
                db.OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE InvId = -1"), jet::dbOpenDynaset);
            jet::RecordsetPtr rsPayments =
                db.OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE PayInvID = -1"), jet::dbOpenDynaset);
            xavora::g_wsDataSet->BeginTrans();
            inTransaction = true;
            const auto pair = [&](const char* field) { return pairs->Fields(QString::fromLatin1(field)).Value(); };
            const std::int32_t source = vb::CLng(pair("DES.DSIDNo"));
            const QString sourceType = vb::NzStr(pair("DES.DSIDType"));
            const QString retailType = vb::NzStr(pair("DZR.DSIDType"));
            const QString uom = vb::NzStr(totals->Fields(QStringLiteral("XUoMCode")).Value());
            std::int32_t counter = 1;
            ProductTransferLine base;
            base.lngNAID = homeNAID;
            base.dtmDate = dtmMonthEnd;
            // Worked out once per item and copied with the base, so the into lines and the out
            // line carry the same reference.
            base.strRef = NextMESTReference(source, counter, homeNAID, dtmMonthEnd, QStringLiteral("S"));
            base.strVATRate = QStringLiteral("VO");
            base.lngVATClaim = -9;
            base.strPRCreated = QStringLiteral("M");
            base.dtmStockDate = dtmMonthEnd;
            double shortfall = -total;
            vb::Currency running;
            double moved = 0;
            bool ok = true;
            for (std::int32_t loc = 1; loc <= locations && shortfall > 0 && ok; ++loc) {
                const QString column = QString::number(loc);
                const double q = byLoc->Fields().Contains(column) ? MonthEndNumber(byLoc->Fields(column).Value()) : 0.0;
                if (q >= 0) continue;
                // Takes no more than the location lacks and no more than is still short overall.
                // With a total of -5 and locations at -3, +2 and -4, the first gets 3, the second
                // is passed over and the third gets 2, which brings the shortfall to 0 and ends
                // the loop.
                const double t = std::min(shortfall, -q);
                ProductTransferLine in = base;
                in.strMode = QStringLiteral("T");
                in.strDSIDType = retailType;
                in.strIntoNom = vb::NzStr(xavora::pf->GetSTField(retailType, QStringLiteral("STAssetNom")));
                in.strDesc = (QStringLiteral("MEST(T)- ") + vb::Format(vb::Variant(t), g.strQtyFormat) + QLatin1Char(' ') + uom +
                              QLatin1Char(' ') + vb::NzStr(pair("DZR.DSDesc")))
                                 .left(30);
                const double value = t * vb::CDbl(pair("DES.DSCost"));
                // The value goes through the money format before it is stored, and the stored
                // value is what gets added to moved. With a two-decimal format, 3 units at 1.333
                // count as 4.00, not 3.999, so the out line equals the sum of the into lines as
                // written.
                in.curGivenValue = vb::CCur(vb::Variant(MonthEndMoney(value)));
                in.lngDSIDNo = retail;
                in.lngLoc = loc;
                in.sngQty = float(t);
                ok = ProductTransfer(in, running, rsInvoice, rsPayments, true);
                moved += in.curGivenValue.ToDouble();
                shortfall -= t;
            }
            if (ok) {
                ProductTransferLine out = base;
                out.strMode = QStringLiteral("F");
                out.strDSIDType = sourceType;
                out.strOutNom = vb::NzStr(xavora::pf->GetSTField(sourceType, QStringLiteral("STAssetNom")));
                out.strDesc = (QStringLiteral("MEST(F)- ") + vb::Format(vb::Variant(-total), g.strQtyFormat) + QLatin1Char(' ') +
                               uom + QLatin1Char(' ') + vb::NzStr(pair("DES.DSDesc")))
                                  .left(30);
                // The given value is forced here; otherwise ProductTransfer would price the line
                // by quantity from curCost or curASV, which are not set in this routine.
                out.blnUseGivenValue = true;
                out.curGivenValue = vb::Currency::FromDouble(moved);
                out.lngDSIDNo = source;
                out.lngLoc = xavora::pf->GetDefaultStockLoc(sourceType);
                out.sngQty = float(-total);
                ok = ProductTransfer(out, running, rsInvoice, rsPayments, true);
            }
            if (!ok) {
                // The item's lines go back and the run ends.
                xavora::g_wsDataSet->Rollback();
                xavora::pf->UnlockControl();
                return;
            }
            xavora::g_wsDataSet->CommitTrans();
            inTransaction = false;
        }
    } catch (const vb::Error& e) {
        // An error can also come between items, when no transaction is open, so the flag decides
        // whether there is anything to roll back.
        if (inTransaction) {
            try {
                xavora::g_wsDataSet->Rollback();
            } catch (const vb::Error&) {
            }
        }
        // Freed before the error is shown, so other computers don't wait on the Control lock while
        // the message is up.
        xavora::pf->UnlockControl();
        vb::Error error = e;
        ErrorHandling::ShowErrorAndEnd(error.AddSource(QStringLiteral("MonthEndStockTransfers")));
        return;
    }
    xavora::pf->UnlockControl();
    // The text differs from its opening only if at least one item was added, so a run without such
    // items ends silently.
    if (warning != warningStart)
        modResize::MsgBoxCenterOnForm(warning, forms::vbInformation, g.g_strProgName + QStringLiteral(" - MonthEnd Stock Transfer"));
}

} // namespace DeadStockTest

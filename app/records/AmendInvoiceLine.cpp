// Amending one stored invoice line with its payments, paid state, profit
// record, stock value and the depreciation of asset nominals kept in step.
#include "app/records/InvoiceLedger.h"

#include "app/Globals.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/ui/modResize.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <set>
#include <vector>

namespace {

// Changes one stored invoice line and brings what hangs on it into step, in one transaction.
// AmendInvoiceLine finds the line, checks the stock years, writes the fields, moves a payment by
// the difference, has the paid state checked, writes the profit record and revalues the stock; a
// vb::Error on the way rolls it all back. Later steps read values saved by earlier ones, so their
// order matters. Depreciation is recalculated after the commit.
QString AmendText(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? QString() : v.ToString(); }
vb::Currency AmendMoney(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Currency() : vb::CCur(v); }
std::int32_t AmendLong(const vb::Variant& v)
{
    return v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty()) ? 0 : vb::CLng(v);
}
// Tells a value that was given from one left blank; a numeric 0 counts as given, so a quantity of
// 0 can be stored.
bool AmendGiven(const vb::Variant& v)
{
    return !(v.IsEmpty() || v.IsNull() || (v.IsString() && v.StringRef().trimmed().isEmpty()));
}
QString AmendMoneyText(vb::Currency c)
{
    const QString fmt = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("0.00") : xavora::g->strCurFormat;
    return vb::Format(vb::Variant(c), fmt);
}
std::int32_t AmendYear(const vb::Variant& date)
{
    return date.IsDateType() ? xavora::pf->YearDateOrdinal(vb::CDate(date)) : 0;
}

// Marks the refusal raised for the stock years, so that the catch block can show its own text
// instead of the general error message.
constexpr long kAmendStockYearRefused = -2147213504;

} // namespace

namespace DataBase_Update_Functions {

// Returns true once the changes are committed, and false after a message when they were refused or
// failed. rsLines must hold the line, and its cursor is moved; a null rsPayments skips the payment
// adjustment. blnForce lets rate and amounts change on a line with a VAT claim above 0.
bool AmendInvoiceLine(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, const InvoiceLineAmendment& a,
                      bool& blnForce)
{
    auto& g = *xavora::g;
    auto& pf = *xavora::pf;
    const QString source = QStringLiteral("Amend Invoice Line");
    const auto warn = [&](const QString& text) {
        modResize::MsgBoxCenterOnForm(text + QStringLiteral("\r\n\r\nInvoice has been already been updated for VAT"),
                                      forms::vbInformation, g.g_strProgName);
    };
    const auto f = [&rsLines](const char* name) -> jet::Field& { return rsLines->Fields(QString::fromLatin1(name)); };
    std::set<QString> assets;
    std::vector<std::int32_t> items;
    std::int32_t oldYear = 0, newYear = 0;
    jet::Database& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    try {
        if (!rsLines) vb::Raise(91, source);
        rsLines->MoveFirst();
        rsLines->FindFirst(QStringLiteral("InvID = %1").arg(a.lngInvID));
        if (rsLines->NoMatch()) vb::Raise(10012, source, QStringLiteral("Cannot find Invoice to Amend"));

        const vb::Variant date = f("InvDate").Value();
        const QString storedNominal = AmendText(f("InvNom").Value()).trimmed();
        // The old nominal is noted here and the new one below, as moving a line from A1 to A2
        // changes the depreciation of both; the set keeps one entry if they are equal. Lines of
        // another year ordinal than 0 are passed over.
        if (storedNominal.startsWith(QLatin1Char('A')) && AmendYear(date) == 0) assets.insert(storedNominal);
        if (a.blnChangeDate)
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to change Invoice Date!!!"), forms::vbCritical,
                                          g.g_strProgName);
        const QString nominal = a.strNominal.trimmed();
        if (nominal.startsWith(QLatin1Char('A')) && AmendYear(date) == 0) assets.insert(nominal);
        const vb::Variant storedOF = f("InvOFDate").Value();
        // A serial of 0 means no date was given, so the stored one is kept, here and for the other
        // dates below.
        const vb::Variant ofDate = a.dtmOFDate.serial != 0 ? vb::Variant(a.dtmOFDate) : storedOF;
        const std::int32_t storedItem = AmendLong(f("InvStkID").Value());
        const QString storedType = AmendText(f("InvType").Value()).trimmed();
        QString refusal;
        // A line without an on/off date is checked on its own date.
        const vb::Date onDate = vb::CDate(date);
        const auto orOnDate = [&onDate](const vb::Variant& v) {
            return v.IsNull() || v.IsEmpty() || vb::NzStr(v).trimmed().isEmpty() ? onDate : vb::CDate(v);
        };
        if (!Data_Handling::CheckOnOffDateYears(storedItem, storedType, onDate, orOnDate(ofDate), refusal, true, onDate,
                                                orOnDate(storedOF)))
            vb::Raise(kAmendStockYearRefused, QStringLiteral("AmendInvoiceLine"), refusal);
        // Net plus VAT is taken before the edit, since the payment step needs the difference from
        // the new total.
        const vb::Currency storedTotal = AmendMoney(f("InvNet").Value()) + AmendMoney(f("InvVAT").Value());

        rsLines->Edit();
        const QString type = a.strType.trimmed();
        if (!type.isEmpty()) {
            // A line that becomes P or S from another type loses a negative claim value, so -5
            // turns into 0; a change between P and S keeps it.
            const bool toVatType = type == QLatin1String("P") || type == QLatin1String("S");
            const bool fromVatType = storedType == QLatin1String("P") || storedType == QLatin1String("S");
            if (toVatType && !fromVatType && AmendLong(f("InvVatClaim").Value()) < 0) f("InvVatClaim").SetValue(0);
            f("InvType").SetValue(type.left(1));
        }
        // Nominal, cost centre and description are written even when blank, unlike quantity,
        // location or dates, so the caller must fill them in.
        f("InvNom").SetValue(nominal.left(4));
        f("InvCC").SetValue(a.strCostCentre.left(4));
        f("InvDesc").SetValue(a.strDesc.left(30));

        bool amountChanged = false;
        const QString storedRate = AmendText(f("InvVATRate").Value()).trimmed();
        const QString rate = a.strVatRate.trimmed();
        // With a claim above 0 and no force, rate, net and VAT stay as stored and a message names
        // each that differs. The amounts are compared as formatted text, so with two decimals
        // 10.001 against 10.00 brings no message.
        if (AmendLong(f("InvVatClaim").Value()) > 0 && !blnForce) {
            if (storedRate != rate) warn(QStringLiteral("VAT Rate has not been Changed"));
            if (AmendMoneyText(AmendMoney(f("InvNet").Value())) != AmendMoneyText(a.curNet))
                warn(QStringLiteral("Invoice Amount has not been changed"));
            if (AmendMoneyText(AmendMoney(f("InvVAT").Value())) != AmendMoneyText(a.curVAT))
                warn(QStringLiteral("VAT amount has not been changed"));
        } else {
            // Rate VX keeps its VAT in InvBatchNo and has InvVAT at 0. Leaving VX clears
            // InvBatchNo, or the old VAT amount would remain there as a batch number.
            if (storedRate == QLatin1String("VX") && rate != QLatin1String("VX")) f("InvBatchNo").SetValue(vb::Variant::Null());
            f("InvVATRate").SetValue(rate.left(2));
            amountChanged = a.curNet != AmendMoney(f("InvNet").Value());
            if (rate == QLatin1String("VX")) {
                f("InvNet").SetValue(a.curNet * (a.blnNegate ? -1.0 : 1.0));
                f("InvVAT").SetValue(vb::Currency());
                f("InvBatchNo").SetValue(AmendText(vb::Variant(a.curVAT * (a.blnNegate ? -1.0 : 1.0))));
            } else {
                f("InvNet").SetValue(a.curNet * (a.blnNegate ? -1.0 : 1.0));
                f("InvVAT").SetValue(a.curVAT * (a.blnNegate ? -1.0 : 1.0));
            }
        }
        if (AmendGiven(a.vntQty)) f("InvQty").SetValue(static_cast<float>(vb::CDbl(a.vntQty)));
        if (AmendGiven(a.vntBatchNo)) {
            if (AmendText(f("InvVATRate").Value()).trimmed() == QLatin1String("VX"))
                modResize::MsgBoxCenterOnForm(QStringLiteral("Invoice #") + QString::number(a.lngInvID)
                                                  + QStringLiteral(" cannot store Batch No - In use for EEC Vat"),
                                              forms::vbInformation, g.g_strProgName);
            else
                f("InvBatchNo").SetValue(AmendText(a.vntBatchNo).left(15));
        }
        // Old and new item are both revalued at the end, and an unchanged item is listed once. A
        // given item of 0 keeps the stored one, so a line cannot be detached from its stock here.
        if (storedItem != 0) items.push_back(storedItem);
        if (AmendLong(a.vntStockItem) != 0) {
            f("InvStkID").SetValue(AmendLong(a.vntStockItem));
            if (AmendLong(a.vntStockItem) != storedItem) items.push_back(AmendLong(a.vntStockItem));
        }
        if (AmendLong(a.vntLocation) != 0) f("InvLoc").SetValue(AmendLong(a.vntLocation));
        // The valuation year follows the on/off date, or the invoice date if there is none. Old
        // and new year are kept apart because a moved date affects both.
        oldYear = AmendYear(storedOF.IsDateType() ? storedOF : date);
        newYear = oldYear;
        if (a.dtmOFDate.serial != 0) {
            f("InvOFDate").SetValue(a.dtmOFDate);
            newYear = AmendYear(vb::Variant(a.dtmOFDate));
        }
        if (a.dtmExpiry.serial != 0) f("InvDuzDate").SetValue(a.dtmExpiry);
        if (a.dtmDueDate.serial != 0) f("InvDueDate").SetValue(a.dtmDueDate);
        xavora::DAO_ADO->NoNullRecordLine(rsLines);
        rsLines->Update();
        // f reads the current row, so the cursor is set on the amended line again before the saved
        // values are used.
        rsLines->FindFirst(QStringLiteral("InvID = %1").arg(a.lngInvID));

        const vb::Currency newTotal = AmendMoney(f("InvNet").Value()) + AmendMoney(f("InvVAT").Value());
        const QString savedType = AmendText(f("InvType").Value()).trimmed();
        if ((a.blnAdjustPayments || g.g_intACCLevel == 1) && newTotal != storedTotal && rsPayments
            && !(rsPayments->BOF_() && rsPayments->EOF_())) {
            rsPayments->MoveFirst();
            // The whole difference goes to the first payment with PayBRec 0. If there is none, the
            // error undoes the entire amendment.
            rsPayments->FindFirst(QStringLiteral("PayBRec = 0"));
            if (rsPayments->NoMatch())
                vb::Raise(10012, source, QStringLiteral("All Payments have been reconciled - cannot change Amount"));
            const std::int32_t hooked = AmendLong(rsPayments->Fields(QStringLiteral("PayInvID")).Value());
            // The clone has its own cursor, so the search for the payment's invoice does not move
            // rsLines off the amended line.
            jet::RecordsetPtr rsHooked = rsLines->Clone();
            rsHooked->FindFirst(QStringLiteral("InvID = %1").arg(hooked));
            if (rsHooked->NoMatch())
                vb::Raise(10013, source, QStringLiteral("Cannot find Invoice to Adjust Payment Against"));
            const bool sameType = AmendText(rsHooked->Fields(QStringLiteral("InvType")).Value()).trimmed() == savedType;
            const vb::Currency amount = AmendMoney(rsPayments->Fields(QStringLiteral("PayAmnt")).Value());
            rsPayments->Edit();
            // If the total rises from 100 to 120, a payment of 100 becomes 120 when its invoice
            // has the same type as this line, and 80 when it has another.
            rsPayments->Fields(QStringLiteral("PayAmnt"))
                .SetValue(sameType ? amount + (newTotal - storedTotal) : amount - (newTotal - storedTotal));
            rsPayments->Update();
        }
        if (a.blnChangeDate)
            modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to update Invoice Header"), forms::vbCritical,
                                          g.g_strProgName);
        if (!a.blnSkipPaidState) Shared_Orvex_Data_Functions().InvoiceChecker(rsLines, rsPayments, a.dtmDueDate);

        // The line's profit record.
        rsLines->FindFirst(QStringLiteral("InvID = %1").arg(a.lngInvID));
        const std::int32_t item = AmendLong(f("InvStkID").Value());
        if (item != 0) {
            const QString savedNominal = AmendText(f("InvNom").Value()).trimmed();
            const QString stockType = pf.GetNominalField(savedNominal, QStringLiteral("NomStkType")).trimmed();
            QString tradNom = a.strTradNom.trimmed(), costCentre;
            // For Z types strProfitCC is not used: the cost centre comes from the stock type, or
            // stays blank for ZR.
            if (stockType.startsWith(QLatin1Char('Z'))) {
                if (tradNom.isEmpty()) tradNom = AmendText(pf.GetDSField(item, QStringLiteral("DSTradNom")));
                if (stockType != QLatin1String("ZR")) costCentre = AmendText(pf.GetSTField(stockType, QStringLiteral("STCC")));
            } else {
                if (tradNom.isEmpty()) tradNom = AmendText(pf.GetSTField(stockType, QStringLiteral("STRevNom")));
                costCentre = a.strProfitCC.trimmed();
                if (costCentre.isEmpty()) {
                    const bool numbered = vb::CBool(pf.GetSTField(stockType, QStringLiteral("STBNoFlag")));
                    // F types, and unnumbered types other than B, take the cost centre of the
                    // stock type. B types and the other numbered ones take that of the item's
                    // group, falling back to the stock type if it is blank.
                    if (stockType.startsWith(QLatin1Char('F')) || (!stockType.startsWith(QLatin1Char('B')) && !numbered)) {
                        costCentre = AmendText(pf.GetSTField(stockType, QStringLiteral("STCC")));
                    } else {
                        const vb::Variant group = pf.GetLSField(item, QStringLiteral("LSGroup"));
                        costCentre = AmendText(pf.GetSLGField(AmendLong(group), stockType, QStringLiteral("SLGCC")));
                        if (costCentre.trimmed().isEmpty())
                            costCentre = AmendText(pf.GetSTField(stockType, QStringLiteral("STCC")));
                    }
                }
            }
            vb::VariantArray line(27);
            line[1] = f("InvID").Value();
            line[3] = f("InvDate").Value();
            line[5] = savedNominal;
            line[7] = savedType;
            line[12] = item;
            line[13] = f("InvLoc").Value();
            line[14] = f("InvBatchNo").Value();
            line[18] = f("InvQty").Value();
            // The profit record is the Usage row of type P that holds the invoice line's ID in
            // UseLSSize.
            jet::RecordsetPtr rsProfit = xavora::g_dbDataSet->OpenRecordset(
                QStringLiteral("SELECT * FROM Usage WHERE UseType = 'P' AND UseLSSize = %1").arg(a.lngInvID),
                jet::dbOpenSnapshot);
            std::int32_t useID = rsProfit->EOF_() ? 0 : AmendLong(rsProfit->Fields(QStringLiteral("UseID")).Value());
            rsProfit->Close();
            // vntProfitValue is passed just for a new record; for an existing one the
            // amountChanged flag goes instead.
            if (useID == 0)
                AAPRofitRec(useID, line, stockType, tradNom, false, costCentre, a.vntProfitValue);
            else
                AAPRofitRec(useID, line, stockType, tradNom, amountChanged, costCentre);
        }
        // An item is revalued for the year the line was in and, if the date moved it, for the new
        // year too, still inside the transaction.
        for (const std::int32_t id : items) {
            bool revalued = false;
            Stock_Valuation::SV_UpdateStockVal(revalued, id, QStringLiteral("Invoice"), oldYear);
            if (newYear != oldYear) Stock_Valuation::SV_UpdateStockVal(revalued, id, QStringLiteral("Invoice"), newYear);
        }
        db.CommitTrans();
    } catch (const vb::Error& e) {
        // A pending edit is dropped first. Failures while cleaning up are swallowed so that the
        // remaining steps and the message still follow.
        if (rsLines && rsLines->EditMode() != 0) {
            try { rsLines->CancelUpdate(); } catch (...) {}
        }
        // Whatever was written goes again: the amendment is saved whole or
        // not at all.
        try { db.Rollback(); } catch (...) {}
        for (const jet::RecordsetPtr& rs : {rsLines, rsPayments})
            if (rs) {
                try { rs->Requery(); } catch (...) {}
            }
        if (e.Number() == kAmendStockYearRefused) {
            modResize::MsgBoxCenterOnForm(e.Description(), forms::vbInformation, g.g_strProgName);
            return false;
        }
        modResize::MsgBoxCenterOnForm(QStringLiteral("An Error Occured whilst Saving your amendments - Amendments NOT Saved"),
                                      forms::vbInformation, g.g_strProgName);
        return false;
    }
    // Runs after the commit, so the recalculation sees the saved line, and an error in it no
    // longer undoes the amendment.
    if (g.g_blnAutoDepreciate)
        for (const QString& nominal : assets) Data_Handling::RecalculateDepreciation(nominal, false);
    return true;
}

} // namespace DataBase_Update_Functions

// The stock-item editor's units, conversion and prices: the captions that
// name the units beside every quantity and price, the suggested conversion,
// the twin cost and price boxes, Keep Stock and Ask use quantity, the typing
// rules of the number boxes and the protected manual conversion mode.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

// Keeps the captions, conversion factor, prices and check boxes of the item in step with its use
// unit and purchase unit. A unit change that matches a listed code refreshes the captions, then
// the suggested factor, and may lock the other unit. The remembered pair of units keeps repeated
// events from suggesting again. Keep Stock and Ask use quantity decide which labels and boxes are
// offered. Key handlers filter typing in the number boxes and open the manual conversion mode.
void frmDeadStockDetail::unitChange(bool blnUseUnit)
{
    if (xavora::g->blnIgnoreClick) return;
    const jet::RecordsetPtr& rs = blnUseUnit ? m_rsUoU : m_rsUoPS;
    if (!rs || (rs->EOF_() && rs->BOF_())) return;
    rs->FindFirst(QStringLiteral("UoMCode = ") + ulvshared::SqlQuote(unitText(blnUseUnit)));
    // Half-typed or unknown codes end here, so captions and factor keep describing the last valid
    // unit.
    if (rs->NoMatch()) return;
    RefreshUnitCaptions();
    SuggestConversionFactor();
    // Of an existing stocked item only one of the two units can differ from
    // its stored value at a time: a changed unit locks the other one until it
    // is set back.
    if (!m_blnNew && !m_blnLoading) {
        // Say the stored purchase unit is 4. Choosing 7 makes same false and locks the use unit;
        // choosing 4 again frees it. An item that applies to retail and keeps no stock is exempt,
        // and both its units stay open.
        const bool same = vb::NzLng((*rs)(QStringLiteral("UoMNo"))) == (blnUseUnit ? m_lngStoredUseUoM : m_lngStoredPurchUoM);
        (blnUseUnit ? cboUoPS : cboUoU)->Enabled(same || (chkKeepStock->Value() == 0 && appliesToRetail()));
    }
}

// Proposes a factor for a new pair of units: 1 for equal units, otherwise the factor of an item
// that already uses the same pair. A factor typed by hand survives as long as the pair stays the
// same.
void frmDeadStockDetail::SuggestConversionFactor()
{
    const QString use = unitText(true), purchase = unitText(false);
    if (use == m_strRememberedUoU && purchase == m_strRememberedUoPS) return;
    // The pair is remembered before the loading test on purpose. While an existing item loads, its
    // units are noted but its stored factor is left alone, and later events with the same units
    // end at the comparison above.
    m_strRememberedUoU = use;
    m_strRememberedUoPS = purchase;
    if (m_blnLoading && !m_blnNew) return;
    const std::int32_t useNo = unitNumber(true), purchaseNo = unitNumber(false);
    // Zero stands for no known unit, for which no factor can be looked up.
    if (useNo == 0 || purchaseNo == 0) return;
    if (useNo == purchaseNo) {
        txtConvFactor->Text(QStringLiteral("1"));
        return;
    }
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT TOP 1 DSUoMConv FROM Deadstock where DSUseUoM = ") + QString::number(useNo) +
            QStringLiteral(" and DSPurchUoM = ") + QString::number(purchaseNo),
        jet::dbOpenSnapshot);
    // A factor of 25 found on such an item is shown as "25.000". Without one the present text
    // stays, and an empty box gets 1 so that the conversion is never left blank here.
    if (!rs->EOF_()) txtConvFactor->Text(vb::Format(rs->Fields(0L).Value(), QStringLiteral("###0.000")));
    else if (txtConvFactor->Text().trimmed().isEmpty()) txtConvFactor->Text(QStringLiteral("1"));
    rs->Close();
}

void frmDeadStockDetail::RefreshUnitCaptions()
{
    const QString use = unitText(true), purchase = unitText(false);
    // The captions name both units, so they are left alone until both are filled.
    if (use.isEmpty() || purchase.isEmpty()) return;
    auto plural = [](const QString& unit) { return xavora::pf->DoPlural(2, unit, true); };
    auto single = [](const QString& unit) { return ScheduleSystemUpdateTest::RemovePluralS(unit); };
    lblConvExplain->Caption(QStringLiteral("No. ") + plural(use) + QStringLiteral(" in 1 ") + single(purchase) +
                            QLatin1Char('.'));
    const QString perUse = QStringLiteral("per ") + single(use) + QLatin1Char('.');
    for (forms::Label* l : {lblAvCostUnit, lblStkAvCostUnit, lblASVUnit}) l->Caption(perUse);
    QString sale;
    // The price is per purchase unit while that combo can be used, otherwise per use unit. An item
    // not meant for retail goes by Keep Stock instead: ticked gives the purchase unit, unticked
    // the use unit.
    if (appliesToRetail()) sale = cboUoPS->Enabled() && cboUoPS->Visible() ? purchase : use;
    else sale = chkKeepStock->Value() == 1 ? purchase : use;
    const QString perSale = QStringLiteral("per ") + single(sale) + QLatin1Char('.');
    for (forms::Label* l : {lblRetailPriceUnit, lblStkRetailPriceUnit}) l->Caption(perSale);
    lblLERAPSMaxUnit->Caption(QLatin1Char('(') + plural(use) + QStringLiteral("/Hctr)"));
    lblStdTreatmentQtyUnit->Caption(QLatin1Char('(') + use + QLatin1Char(')'));
    // Row 0 is the heading of the stock level grid, whose quantities are counted in the use unit.
    msgStockLevel->TextMatrix(0, 1, QStringLiteral("Quantity (") + use + QLatin1Char(')'));
}

void frmDeadStockDetail::unitListRefreshed(bool blnFromPurchaseUnit)
{
    // The other unit's list is read again and put back on its unit.
    const jet::RecordsetPtr& rs = blnFromPurchaseUnit ? m_rsUoU : m_rsUoPS;
    ulvCombo* other = blnFromPurchaseUnit ? ulvcboUoU.get() : ulvcboUoPS.get();
    forms::ComboBox* combo = blnFromPurchaseUnit ? cboUoU : cboUoPS;
    // The unit number has to be read before the requery, which loses the recordset's position.
    const std::int32_t no = unitNumber(blnFromPurchaseUnit);
    rs->Requery();
    other->DAORecordset(rs);
    if (!(rs->EOF_() && rs->BOF_())) {
        // The search goes by number, not by code, so a unit whose code was changed meanwhile is
        // found again and shown under its new code. If the unit is gone, the combo text stays as
        // it was.
        rs->FindFirst(QStringLiteral("UoMNo = ") + QString::number(no));
        if (!rs->NoMatch()) combo->Text(vb::NzStr((*rs)(QStringLiteral("UoMCode"))));
    }
    RefreshUnitCaptions();
}

void frmDeadStockDetail::keepStockClick()
{
    // Runs first because the unit label and the dependent check boxes hang on Keep Stock as well
    // as on the quantity box.
    quantityClick();
    const bool keep = chkKeepStock->Value() == 1;
    if (m_strType == QLatin1String("ZR")) {
        LayoutRevenueItem();
        // The captions come after the new layout, since the sale unit depends on whether the
        // purchase combo is enabled and visible.
        RefreshUnitCaptions();
        // The next focus move builds the list for the new layout.
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    } else {
        lblTradNom->Visible(keep);
        cboTradNom->Visible(keep);
        if (FollowUpFlags()) {
            chkFEPAPhysical->Visible(!keep);
            chkFEPAPhysical->Enabled(!keep);
        }
    }
    // A doubled ampersand shows as one in a caption; a single one would underline the next letter.
    // Type ZC without Keep Stock reads "Quantity & Price Detail & LERAPS".
    fraDetail->Caption((keep ? QStringLiteral("Quantity Detail") : QStringLiteral("Quantity && Price Detail")) +
                       (m_strType == QLatin1String("ZC") ? QStringLiteral(" && LERAPS") : QString()));
}

void frmDeadStockDetail::quantityClick()
{
    const bool keep = chkKeepStock->Value() == 1;
    const bool revenue = m_strType == QLatin1String("ZR");
    // Keep Stock counts as asking for the quantity, even when the quantity box itself is unticked.
    if (chkQuantity->Value() == 1 || keep) {
        // The unit label belongs to the cost box and must not stand alone when that box is hidden.
        lblAvCostUnit->Visible(!keep && txtAvCost->Visible());
        if (revenue) {
            chkFEPAPhysical->Enabled(true);
            chkBatchNos->Enabled(true);
        }
    } else {
        lblAvCostUnit->Visible(false);
        if (revenue) {
            chkFEPAPhysical->Enabled(false);
            // The boxes are cleared as well as locked, otherwise a tick could remain that the user
            // has no way to remove.
            chkFEPAPhysical->Value(0);
            chkBatchNos->Enabled(false);
            chkBatchNos->Value(0);
        }
    }
}

void frmDeadStockDetail::retailPriceGotFocus()
{
    if (!ValidatePrecedingControls(txtRetailPrice)) return;
    // A price already entered is never replaced; the suggestion fills an empty box.
    if (!txtRetailPrice->Text().trimmed().isEmpty()) return;
    // Thousands separators are taken out before the conversion to a number, so "1,200.00" is read
    // as 1200.00.
    const QString cost = txtAvCost->Text().trimmed().remove(QLatin1Char(','));
    const QString conv = txtConvFactor->Text().trimmed().remove(QLatin1Char(','));
    if (!vb::IsNumeric(vb::Variant(cost)) || !vb::IsNumeric(vb::Variant(conv))) return;
    const QString format = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("#,##0.00") : xavora::g->strCurFormat;
    // Cost is per use unit, and the factor says how many of those make one purchase unit. A cost
    // of 1.20 with a factor of 25 suggests 30.00.
    txtRetailPrice->Text(vb::Format(vb::Variant(vb::CDbl(vb::Variant(cost)) * vb::CDbl(vb::Variant(conv))), format));
}

void frmDeadStockDetail::numberKeyPress(forms::TextBox* box, int& KeyAscii)
{
    // Backspace and Enter are control keys, not text, and would fail the digit tests below.
    if (KeyAscii == forms::vbKeyBack || KeyAscii == forms::vbKeyReturn) return;
    if (KeyAscii == 0) {
        // Refused by the box's input mode.
        forms::Beep();
        return;
    }
    const QChar c(KeyAscii);
    bool ok = true;
    if (box == txtConvFactor || box == txtStdTreatmentQty) ok = c.isDigit() || c == QLatin1Char('.');
    else if (box == txtMilkQ || box == txtMeatQ || box == txtOrgMilkQ || box == txtOrgMeatQ || box == txtStdTreatmentTime)
        ok = c.isDigit();
    else if (box == txtAvCost) ok = c != QLatin1Char('-') || m_strType == QLatin1String("ZZ");
    else if (box == txtUserRef) {
        // The reference takes any character but stores letters as capitals, by changing the key
        // before the box receives it.
        KeyAscii = c.toUpper().unicode();
        return;
    }
    if (!ok) {
        // Zero cancels the key, so the refused character never reaches the box.
        KeyAscii = 0;
        forms::Beep();
    }
}

void frmDeadStockDetail::convFactorKeyDown(int& KeyCode, int Shift)
{
    // Ctrl+O works for existing items; a new one leaves the key to its normal handling.
    if (KeyCode != int('O') || (Shift & forms::vbCtrlMask) == 0 || m_blnNew) return;
    // Cleared before the password prompt opens, so the key is used up whatever the answer.
    KeyCode = 0;
    // The flag takes the result of each prompt, so a refused password also ends a manual mode
    // granted earlier.
    m_blnManualConversion = Public_Functions::GetSysPwd(
        QStringLiteral("U-o-M Conversion Factor"), this, 0,
        QStringLiteral("System Password Required to enter Manual Mode for UoM Conversion Factor amendments. ") +
            QStringLiteral("\r\r") + QStringLiteral("Please contact Ulvor."));
}

// The stock-item editor's layouts by item type: which frames and rows each
// type shows, the captions that change with it, the defaults of a new item and
// the visibility of the stock, cost, price and VAT rows, decided again on
// every change of the types the item applies to.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/API_Calls.h"
#include "app/ui/Resizer.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

namespace {

// The button row of the animal and field layouts sits under the treatment
// frame with room for the organic rows, which add only 50 twips when first
// shown; the form is as high as the buttons need.
constexpr double kDSOrganicFrameHeight = 1450;
constexpr double kDSButtonsToFormHeight = 1030;

} // namespace

// Places the frames from the top down with gaps of 30: detail, stock, then the treatment frame
// with the analysis panel beside it, and last the buttons. Each top is worked out from the height
// set just before, so the order of the steps matters. The animal and field layouts call it at
// their end, once they have moved the panels on or off the form.
void frmDeadStockDetail::stackItemFrames()
{
    // A chemical's LERAPS rows take the third row of the detail frame.
    if (m_strType == QLatin1String("ZC")) {
        lblLERAPSMax->Move(120, 1080);
        txtLERAPSMax->Move(1500, 1020);
        lblLERAPSMaxUnit->Move(2775, 1080);
        lblLerapsRating->Move(4215, 1080);
        cboLerapsRating->Move(5370, 1020);
    }
    fraDetail->Height(m_strType == QLatin1String("ZR") ? 1830 : 1440);
    const double stockTop = fraDetail->Top() + fraDetail->Height() + 30;
    fraStock->Top(stockTop);
    const double lowerTop = stockTop + fraStock->Height() + 30;
    fraQuarantineDetail->Top(lowerTop);
    // A panel with a negative Left has been put out of sight and keeps its place; only the one in
    // use is lined up with the treatment frame.
    for (forms::Frame* panel : {fraAnalysisStandard, fraAnalysisStarter})
        if (panel->Left() >= 0) panel->Top(lowerTop);
    // That makes lowerTop + 1450 + 30 - 50, or lowerTop + 1430. When RefreshFieldVisibility shows
    // the organic rows it moves the buttons down by 50, to 1480, which restores the gap of 30
    // below a frame 1450 high.
    const double buttons = lowerTop + kDSOrganicFrameHeight + 30 - 50;
    placeButtons(buttons, buttons + kDSButtonsToFormHeight);
}

bool frmDeadStockDetail::lerapsRecording() const
{
    return vb::CBool(xavora::pf->GetCFField(QStringLiteral("CFLerapsFlag")));
}

// Sets up the treatment frame with its milk and meat rows in their animal form. LayoutFieldItem
// gives the same controls other captions, places and states, so a property changed in one of the
// two layouts has to be set in the other as well.
void frmDeadStockDetail::LayoutAnimalItem()
{
    m_blnFieldLayout = false;
    fraBullDetails->Enabled(false);
    moveOff(fraBullDetails);
    // The doubled ampersand shows as one; a single one would mark the next character as the access
    // key.
    fraQuarantineDetail->Caption(QStringLiteral("Treatment && Quarantine Details"));
    fraQuarantineDetail->Move(60, fraQuarantineDetail->Top(), 7665, 1095);
    lblMilkQ->Caption(QStringLiteral("Milk Quarantine"));
    lblMeatQ->Caption(QStringLiteral("Meat Quarantine"));
    lblMilkQ->Move(120, 720, 1335);
    txtMilkQ->Move(1500, 660, 735);
    lblMilkQDays->Move(2295, 720);
    lblMeatQ->Move(3960, 720, 1335);
    txtMeatQ->Move(5340, 660, 735);
    lblMeatQDays->Move(6135, 720);
    setEnabled({txtStdTreatmentTime, txtStdTreatmentQty, txtMilkQ}, true);
    for (forms::Frame* panel : {fraAnalysisStandard, fraAnalysisStarter}) {
        panel->Enabled(false);
        panel->Visible(false);
    }
    if (m_strType == QLatin1String("ZC")) {
        const bool leraps = lerapsRecording();
        setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit, lblLerapsRating, cboLerapsRating}, leraps);
    } else {
        setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit, lblLerapsRating, cboLerapsRating}, false);
    }
    stackItemFrames();
}

// Turns the treatment frame into a harvest interval frame by reusing the milk box for the post
// harvest and the meat box for the pre harvest interval, so commitItem saves them through the same
// two entries. Beside it goes one of two analysis panels, chosen by the field-module level and the
// fertiliser analysis setting.
void frmDeadStockDetail::LayoutFieldItem()
{
    auto& g = *xavora::g;
    m_blnFieldLayout = true;
    // Everything starts disabled and the branches below switch on what the type and level allow,
    // so a case they do not mention stays off.
    setEnabled({chkFEPA, cmdFert, cmdCOSHH}, false);
    fraBullDetails->Enabled(false);
    moveOff(fraBullDetails);
    // The treatment frame holds the harvest intervals.
    fraQuarantineDetail->Caption(QStringLiteral("Harvest Interval Detail"));
    fraQuarantineDetail->Move(60, fraQuarantineDetail->Top(), 3375, 1275);
    lblMilkQ->Caption(QStringLiteral("Post Harvest Interval"));
    lblMilkQ->Move(120, 360, 1800);
    txtMilkQ->Move(1980, 300, 615);
    lblMilkQDays->Move(2655, 360);
    lblMeatQ->Caption(QStringLiteral("Pre Harvest Interval"));
    lblMeatQ->Move(120, 780, 1800);
    txtMeatQ->Move(1980, 720, 615);
    lblMeatQDays->Move(2655, 780);
    txtMilkQ->Enabled(false);
    // Moved away and disabled as well, so that the tab key cannot reach a box that is out of
    // sight. The list type is spelled out because labels and text boxes have no common type the
    // compiler could deduce.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             lblStdTreatmentTime, txtStdTreatmentTime, lblStdTreatmentTimeDays, lblStdTreatmentQty, txtStdTreatmentQty,
             lblStdTreatmentQtyUnit, lblOrgMilkQ, txtOrgMilkQ, lblOrgMilkQDays, lblOrgMeatQ, txtOrgMeatQ,
             lblOrgMeatQDays}) {
        moveOff(c);
        c->Enabled(false);
    }

    // The analysis panel by item type and field-module level.
    const bool chemical = m_strType == QLatin1String("ZC");
    // The caller passes the record number because its place varies: a chemical has it in
    // m_lngAddInfo1, while for a fertiliser that field numbers the analysis and m_lngAddInfo2 is
    // used instead. A new item gets the Add caption whatever the number.
    auto coshhCaption = [this](std::int32_t record) {
        return !m_blnNew && record > 0 ? QStringLiteral("Amend COP&R Details") : QStringLiteral("Add COP&R Details");
    };
    auto fertCaption = [this] {
        return !m_blnNew && m_lngAddInfo1 > 0 ? QStringLiteral("Amend &Fertiliser Analysis")
                                              : QStringLiteral("Add &Fertiliser Analysis");
    };
    if (chemical) {
        cmdCOSHH->Enabled(true);
        cmdCOSHH->Caption(coshhCaption(m_lngAddInfo1));
    }
    const auto showStandard = [this] {
        // The treatment frame starts at 60 and is 3375 wide, so it ends at 3435; a left edge of
        // 3495 keeps a gap of 60 between the two.
        fraAnalysisStandard->Move(3495, fraQuarantineDetail->Top());
        fraAnalysisStandard->Enabled(true);
        fraAnalysisStandard->Visible(true);
        cmdFert->Visible(true);
        fraAnalysisStarter->Visible(false);
        // Putting the starter panel off the form also makes stackItemFrames pass over it.
        moveOff(fraAnalysisStarter);
    };
    if (g.g_intFMLevel > 1) {
        showStandard();
        if (m_strType == QLatin1String("ZF")) {
            cmdFert->Enabled(true);
            cmdFert->Caption(fertCaption());
            cmdCOSHH->Enabled(false);
            cmdCOSHH->Caption(coshhCaption(m_lngAddInfo2));
            chkFEPA->Enabled(true);
        } else if (chemical || m_strType == QLatin1String("ZZ")) {
            chkFEPA->Enabled(true);
        } else if (m_strType == QLatin1String("ZS")) {
            cmdCOSHH->Enabled(false);
            cmdCOSHH->Caption(coshhCaption(m_lngAddInfo2));
            chkFEPA->Enabled(true);
        }
    } else if (g.g_blnFertAnalysis) {
        // With fertiliser analysis on but the level at 1 or below, the same panel appears with
        // only the fertiliser button released, and for type ZF alone; the FEPA box stays disabled.
        showStandard();
        if (m_strType == QLatin1String("ZF")) {
            cmdFert->Enabled(true);
            cmdFert->Caption(fertCaption());
        }
    } else {
        fraAnalysisStarter->Move(3495, fraQuarantineDetail->Top());
        fraAnalysisStarter->Enabled(true);
        fraAnalysisStarter->Visible(true);
        fraAnalysisStandard->Visible(false);
        cmdFert->Visible(false);
        // The starter panel has its own FEPA box, so it is given the state of chkFEPA, the box
        // that commitItem reads.
        chkStarterFEPA->Value(chkFEPA->Value());
    }
    if (chemical) {
        const bool leraps = lerapsRecording();
        setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit, lblLerapsRating, cboLerapsRating}, leraps);
    } else {
        setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit, lblLerapsRating, cboLerapsRating}, false);
    }
    stackItemFrames();
}

// A short form with the detail frame alone: the other frames are hidden and the buttons go to
// fixed places, so stackItemFrames is not called. The units row holds a single unit, as the second
// unit and the factor are hidden and disabled.
void frmDeadStockDetail::LayoutGeneralItem()
{
    auto& g = *xavora::g;
    m_blnFieldLayout = false;
    for (forms::Frame* f : {fraBullDetails, fraStock, fraAnalysisStandard, fraAnalysisStarter, fraQuarantineDetail}) {
        f->Enabled(false);
        f->Visible(false);
    }
    // The rating on the purchase-units row, in tab order after the FEPA switch.
    lblLerapsRating->Move(2835, 300, 1335);
    cboLerapsRating->Move(4215, 240, 3330);
    cboLerapsRating->TabIndex(chkFEPAPhysical->TabIndex() + 1);
    lblUoU->Caption(QStringLiteral("Units"));
    setVisible({lblUoPS, cboUoPS, lblConvFactor, txtConvFactor, lblConvExplain}, false);
    setEnabled({cboUoPS, txtConvFactor}, false);
    chkQuantity->Move(120, 270, 2535);
    chkQuantity->Visible(true);
    lblUoU->Move(120, 690);
    cboUoU->Move(1500, 630);
    chkFEPAPhysical->Move(2835, 660);
    chkFEPAPhysical->Caption(FollowUpFlags() ? QStringLiteral("Predict Follow up Treatment?")
                                             : QStringLiteral("Record FEPA Details"));
    // A first setting only: RefreshFieldVisibility switches this box off and decides it again from
    // the types and the follow-up flags.
    chkFEPAPhysical->Visible(appliesToFields());
    chkFEPAPhysical->Enabled(g.g_intFMLevel > 1);
    setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit}, false);
    // Leaves the rating row shown or hidden according to the description already in the box, since
    // no change of the text may follow.
    descriptionChange();
    fraDetail->Height(1440);
    HideFollowUpRows();
    placeButtons(3255, 4065);
}

// Puts the bull frame above the detail frame and uses fixed positions throughout: the detail frame
// at 3150 with a height of 1440 ends at 4590, and the stock frame follows 150 lower at 4740.
void frmDeadStockDetail::LayoutSemenSource()
{
    m_blnFieldLayout = false;
    fraBullDetails->Enabled(true);
    fraBullDetails->Move(60, 1590);
    fraBullDetails->Visible(true);
    fraDetail->Top(3150);
    fraDetail->Height(1440);
    fraStock->Top(4740);
    for (forms::Frame* f : {fraAnalysisStandard, fraAnalysisStarter, fraQuarantineDetail}) {
        f->Enabled(false);
        f->Visible(false);
    }
    setVisible({lblUoPS, cboUoPS, lblConvFactor, txtConvFactor, lblConvExplain}, false);
    setEnabled({cboUoPS, txtConvFactor}, false);
    chkQuantity->Move(120, 270, 2535);
    chkQuantity->Visible(true);
    lblUoU->Move(120, 690);
    cboUoU->Move(1500, 630);
    setVisible({lblAvCost, txtAvCost, lblAvCostUnit}, false);
    setVisible({lblLERAPSMax, txtLERAPSMax, lblLERAPSMaxUnit, lblLerapsRating, cboLerapsRating}, false);
    // The semen list's bull names stand in the place of the description.
    const bool list = xavora::g->g_blnHUKIListLoaded && m_rsSemenList;
    // One of the two is visible at any time, and commitItem takes the saved description from the
    // combo box when that is the visible one.
    cboHUKIBull->Visible(list);
    txtDescription->Visible(!list);
    // Where no tag length is set the limit becomes 0, which for a VB text box means no limit.
    txtEarTag->MaxLength(xavora::g->g_lngETagLength > 0 ? int(xavora::g->g_lngETagLength) : 0);
    HideFollowUpRows();
    placeButtons(6810, 7620);
}

// RefreshFieldVisibility calls this on each refresh, so it has to give the right result when
// repeated and after the keep-stock switch has gone either way. That is why the captions and the
// stock frame are set for both states.
void frmDeadStockDetail::LayoutRevenueItem()
{
    const bool keep = chkKeepStock->Value() == 1;
    lblUoPS->Caption(QStringLiteral("Sale Units"));
    lblUoU->Caption(keep ? QStringLiteral("Usage Units")
                         : (appliesToFields() ? QStringLiteral("Processing Units") : QStringLiteral("Units")));
    chkQuantity->Caption(QStringLiteral("Ask Rev. Qty."));
    chkFEPAPhysical->Caption(QStringLiteral("Main Rev. Job"));
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    lblAvCost->Caption(QStringLiteral("Average Price ") + symbol);
    lblStkAvCost->Caption(QStringLiteral("Av. Sale Price ") + symbol);
    lblRetailPrice->Caption(QStringLiteral("Retail Price ") + symbol);
    setVisible({lblAvStkValue, txtAvStkValue, lblASVUnit}, true);
    fraStock->Visible(keep);
    fraStock->Enabled(keep);
    // A product sold has no treatment, quarantine or analysis: the buttons
    // come under the last frame shown.
    for (forms::Frame* f : {fraAnalysisStandard, fraAnalysisStarter, fraQuarantineDetail}) {
        f->Enabled(false);
        f->Visible(false);
    }
    const double bottom = keep ? fraStock->Top() + fraStock->Height() : fraDetail->Top() + fraDetail->Height();
    // The buttons follow 90 below the last frame: a bottom of 3000 puts them at 3090 and makes the
    // form 3090 + 1030 = 4120 high.
    placeButtons(bottom + 90, bottom + 90 + kDSButtonsToFormHeight);
}

void frmDeadStockDetail::HideFollowUpRows()
{
    setVisible({lblFarmFollowUp, txtFarmFollowUp, lblVetFollowUp, txtVetFollowUp}, false);
}

// Decides the rows again from the item's type, the keep-stock switch and the letters of the types
// it applies to. The steps build on one another and a later one overrides an earlier one, as when
// step 9 hides the cost that step 4 has shown, so their order must be kept. The guard holds back
// the window's drawing until the method returns.
void frmDeadStockDetail::RefreshFieldVisibility()
{
    auto& g = *xavora::g;
    API_Calls::LockedWindowGuard frozen(this);
    const QString& t = m_strType;
    const bool revenue = t == QLatin1String("ZR");
    const bool general = t == QLatin1String("ZZ");
    const bool keep = chkKeepStock->Value() == 1;
    const QString types = txtApplicableTo->Text().trimmed().toUpper();
    const bool retail = types.contains(QLatin1Char('R'));

    // 1. The revenue layout; the organic rows of a medicine on an organic farm.
    if (revenue) LayoutRevenueItem();
    if (t == QLatin1String("ZM") && g.g_bOrganic && !m_blnFieldLayout) {
        setVisible({lblOrgMilkQ, txtOrgMilkQ, lblOrgMilkQDays, lblOrgMeatQ, txtOrgMeatQ, lblOrgMeatQDays}, true);
        fraQuarantineDetail->Height(1450);
        // The flag lets the shift happen once. This method runs again on each change of the types,
        // and without the flag the buttons and the form would move down another 50 every time.
        if (!m_blnOrganicShown) {
            m_blnOrganicShown = true;
            for (forms::CommandButton* b : {cmdCommit, cmdHelp, cmdAbandon}) b->Top(b->Top() + 50);
            m_dblDesignHeight += 50;
            Height(Height() + 50);
        }
    }
    // 2. and 3. The switches.
    chkFEPAPhysical->Visible(false);
    chkFEPAPhysical->Enabled(false);
    chkKeepStock->Visible(revenue);
    chkKeepStock->Enabled(revenue && !m_blnKeepStockLock);
    chkBatchNos->Visible(revenue);
    chkBatchNos->Enabled(revenue);
    chkQuantity->Enabled(true);
    // 4. The average cost.
    const bool cost = (general || (revenue && !keep)) && types != QLatin1String("R");
    if (t != QLatin1String("ZI") || !cost) setVisible({lblAvCost, txtAvCost}, cost);
    txtAvCost->Enabled(cost);
    // 5. The VAT rate.
    setVisible({lblVATRate, cboVATRate}, false);
    cboVATRate->Enabled(false);
    // 6. The FEPA or follow-up switch.
    if ((revenue || general) && types.contains(QLatin1Char('F'))) {
        chkFEPAPhysical->Visible(true);
        chkFEPAPhysical->Enabled(true);
    } else if (FollowUpFlags() && !keep) {
        chkFEPAPhysical->Caption(QStringLiteral("Predict Follow up Treatment?"));
        chkFEPAPhysical->Visible(true);
        chkFEPAPhysical->Enabled(true);
        setVisible({lblAvCost, txtAvCost}, false);
    }
    // 7. The follow-up rows.
    if (general || t == QLatin1String("ZM") || t == QLatin1String("ZI")) HideFollowUpRows();
    // 8. The retail price rows.
    if (!retail) {
        setVisible({lblRetailPrice, txtRetailPrice, lblRetailPriceUnit}, false);
        setVisible({lblStkRetailPrice, txtStkRetailPrice, lblStkRetailPriceUnit}, false);
    } else if (keep) {
        setVisible({lblRetailPrice, txtRetailPrice, lblRetailPriceUnit}, false);
        setVisible({lblStkRetailPrice, txtStkRetailPrice, lblStkRetailPriceUnit}, true);
    } else {
        // With the ledger module present this step leaves the detail row as it is, because step 9
        // gives such an item a VAT rate.
        if (g.g_intLMLevel == 0) setVisible({lblRetailPrice, txtRetailPrice, lblRetailPriceUnit}, true);
        setVisible({lblStkRetailPrice, txtStkRetailPrice, lblStkRetailPriceUnit}, false);
    }
    // 9. Ledger products are never stocked and carry a VAT rate.
    if (g.g_intLMLevel > 0 && retail) {
        // A new item has all its switches and prices set again, so amounts typed earlier are lost
        // when it becomes a ledger product. An existing one only has its keep-stock switch
        // cleared, and not if that is locked. The clearing matters because cmdCommit_Click refuses
        // a stocked ledger product.
        if (m_blnNew) {
            chkKeepStock->Value(0);
            chkBatchNos->Value(0);
            chkQuantity->Value(1);
            txtAvCost->Text(QStringLiteral("0"));
            txtRetailPrice->Text(QStringLiteral("0"));
        } else if (!m_blnKeepStockLock) {
            chkKeepStock->Value(0);
        }
        setVisible({chkKeepStock, chkBatchNos}, false);
        setEnabled({chkKeepStock, chkBatchNos, chkQuantity}, false);
        setVisible({lblAvCost, txtAvCost, lblAvCostUnit}, false);
        txtAvCost->Enabled(false);
        setVisible({lblVATRate, cboVATRate}, true);
        cboVATRate->Enabled(true);
    }
    // The active box follows the type list: an item that applies to nothing is shown as inactive.
    chkActive->Value(types.isEmpty() ? 0 : 1);
    chkStarterFEPA->Value(chkFEPA->Value());
    RefreshUnitCaptions();
}

void frmDeadStockDetail::SetNewItemDefaults()
{
    txtDescription->Text(QString());
    txtUserRef->Text(QString());
    chkQuantity->Value(0);
    for (const auto& [rs, combo] : {std::pair{m_rsUoU, cboUoU}, std::pair{m_rsUoPS, cboUoPS}}) {
        // EOF and BOF together mean an empty recordset, on which DAO's MoveFirst raises an error.
        // An empty or absent list leaves its combo box as it was.
        if (rs && !(rs->EOF_() && rs->BOF_())) {
            rs->MoveFirst();
            Public_Functions::SetTextQuiet(combo, vb::NzStr((*rs)(QStringLiteral("UoMCode"))));
        }
    }
    txtConvFactor->Text(QStringLiteral("1"));
    // A new feed is bought by the ton and fed by the kilogram.
    if (m_strType == QLatin1String("ZG") && m_rsUoU && !(m_rsUoU->EOF_() && m_rsUoU->BOF_())) {
        // The star is Jet's wildcard, so the first unit starting with Ton is taken, be it a ton or
        // a tonne.
        m_rsUoPS->FindFirst(QStringLiteral("UoMCode LIKE 'Ton*'"));
        const bool tons = !m_rsUoPS->NoMatch();
        if (tons) Public_Functions::SetTextQuiet(cboUoPS, vb::NzStr((*m_rsUoPS)(QStringLiteral("UoMCode"))));
        m_rsUoU->FindFirst(QStringLiteral("UoMCode = 'Kgs'"));
        if (!m_rsUoU->NoMatch()) Public_Functions::SetTextQuiet(cboUoU, vb::NzStr((*m_rsUoU)(QStringLiteral("UoMCode"))));
        // The factor of 1000 is set only when both units were found. With either one missing it
        // stays at the 1 set above, because 1000 would not fit whatever unit the box shows.
        if (tons && !m_rsUoU->NoMatch()) txtConvFactor->Text(QStringLiteral("1000"));
    }
    for (forms::TextBox* money : {txtAvCost, txtAvStkValue, txtRetailPrice}) money->Text(QStringLiteral("0.00"));
    txtStdTreatmentQty->Text(QStringLiteral("1"));
    txtStdTreatmentTime->Text(QStringLiteral("1"));
    for (forms::TextBox* days : {txtMilkQ, txtMeatQ, txtOrgMilkQ, txtOrgMeatQ}) days->Text(QStringLiteral("0"));
    txtLERAPSMax->Text(QStringLiteral("0.000"));
    txtFarmFollowUp->Text(QStringLiteral("0"));
    txtVetFollowUp->Text(QStringLiteral("0"));
    txtGestMod->Text(QStringLiteral("0"));
    FillTypeList();
}

// The reverse of ratingLevel: finds the rating by its level and shows its description. The first
// match wins, and a level not in the list leaves the box's text unchanged while the enabled state
// is still set.
void frmDeadStockDetail::ShowLerapsRating(std::int32_t lngLevel, bool blnEnabled)
{
    if (m_rsRatings && !(m_rsRatings->EOF_() && m_rsRatings->BOF_())) {
        for (m_rsRatings->MoveFirst(); !m_rsRatings->EOF_(); m_rsRatings->MoveNext()) {
            if (vb::NzLng(m_rsRatings->Fields(QStringLiteral("Level")).Value()) == lngLevel) {
                Public_Functions::SetTextQuiet(
                    cboLerapsRating, vb::NzStr(m_rsRatings->Fields(QStringLiteral("FullDescription")).Value()));
                break;
            }
        }
    }
    // When the combo box has its ulvCombo helper the state is set through that; the plain control
    // is addressed only where there is none.
    if (ulvcboLerapsRating) ulvcboLerapsRating->Enabled(blnEnabled);
    else cboLerapsRating->Enabled(blnEnabled);
}

// Shows the rating for a general item whose description mentions spraying. The text is upper-cased
// and searched anywhere, so "Field spraying" and "Respray" both count, provided the field module
// is above level 1 and LERAPS recording is on. Other types return at once and keep the rows their
// own layout has set.
void frmDeadStockDetail::descriptionChange()
{
    if (m_strType != QLatin1String("ZZ")) return;
    const bool spraying = txtDescription->Text().toUpper().contains(QLatin1String("SPRAY")) &&
                          xavora::g->g_intFMLevel > 1 && lerapsRecording();
    setVisible({lblLerapsRating, cboLerapsRating}, spraying);
}

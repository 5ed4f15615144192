// The stock-item editor: its controls, preparation, field checks in focus
// order, keys and unload.  The commit is in frmDeadStockDetail_Commit.cpp; the
// layouts by item type, the units and prices, the semen sources and the
// applicable-to list are in the other frmDeadStockDetail_*.cpp files.
#include "app/config/editors/frmDeadStockDetail.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/StockItemRecords.h"
#include "app/records/Stock_Valuation.h"
#include "app/startup/VarSet.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/Public_Functions.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <tuple>

#include <QApplication>
#include <QTimer>

namespace {

// The order in which the editor checks its controls, with the item types (or
// states) a conditional entry stands for.
enum class DSValidWhen { Always, RevenueOnly, NotRevenue, General, Chemical, RevenueKeepStock };
// One step of the check order: the control's name, as Find knows it, and the condition under which
// BuildValidationList takes it in.
struct DSValidEntry {
    const char* name;
    DSValidWhen when;
};
// The order is the rule here: entering a control checks the entries before it. Three names stand
// twice, but under conditions that exclude each other, so a built list holds a name once:
// chkFEPAPhysical comes early for other items and after the conversion for a stocked revenue item.
// cmdCommit is last, so a sweep from it covers the whole form.
const DSValidEntry kDSValidationOrder[] = {
    {"txtDescription", DSValidWhen::Always},     {"cboHUKIBull", DSValidWhen::Always},
    {"cboGroup", DSValidWhen::Always},           {"txtApplicableTo", DSValidWhen::Always},
    {"txtUserRef", DSValidWhen::Always},         {"chkKeepStock", DSValidWhen::Always},
    {"chkBatchNos", DSValidWhen::Always},        {"cboTradNom", DSValidWhen::Always},
    {"chkActive", DSValidWhen::Always},          {"cmdFert", DSValidWhen::RevenueOnly},
    {"txtEarTag", DSValidWhen::Always},          {"cboBreed", DSValidWhen::Always},
    {"txtPedName", DSValidWhen::Always},         {"txtPedNo", DSValidWhen::Always},
    {"txtGestMod", DSValidWhen::Always},         {"cboUoU", DSValidWhen::Always},
    {"chkQuantity", DSValidWhen::Always},        {"chkFEPAPhysical", DSValidWhen::NotRevenue},
    {"cboLerapsRating", DSValidWhen::General},   {"cboUoPS", DSValidWhen::Always},
    {"txtConvFactor", DSValidWhen::Always},      {"chkFEPAPhysical", DSValidWhen::RevenueKeepStock},
    {"txtLERAPSMax", DSValidWhen::Always},       {"txtAvCost", DSValidWhen::Always},
    {"cboVATRate", DSValidWhen::Always},         {"txtFarmFollowUp", DSValidWhen::Always},
    {"txtVetFollowUp", DSValidWhen::Always},     {"cboLerapsRating", DSValidWhen::Chemical},
    {"txtRetailPrice", DSValidWhen::Always},     {"dtpAvFrom", DSValidWhen::Always},
    {"txtAvStkValue", DSValidWhen::Always},      {"txtStkAvCost", DSValidWhen::Always},
    {"txtStkRetailPrice", DSValidWhen::Always},  {"txtStdTreatmentTime", DSValidWhen::Always},
    {"txtStdTreatmentQty", DSValidWhen::Always}, {"txtMilkQ", DSValidWhen::Always},
    {"txtMeatQ", DSValidWhen::Always},           {"txtOrgMilkQ", DSValidWhen::Always},
    {"txtOrgMeatQ", DSValidWhen::Always},        {"chkFEPA", DSValidWhen::Always},
    {"cmdCOSHH", DSValidWhen::Always},           {"cmdFert", DSValidWhen::NotRevenue},
    {"cmdCommit", DSValidWhen::Always},
};

// A control the sweep checks: it and every frame it lies in are shown and
// enabled (a frame taken out of view is disabled, its fields with it).
bool dsCheckable(forms::Control* c)
{
    // The walk goes from the control up through its containers, so one hidden or disabled frame
    // takes all its fields out of the checks. A null control would pass, which is why the sweep
    // tests the pointer first.
    for (forms::Control* at = c; at; at = at->Container())
        if (!at->Visible() || !at->Enabled()) return false;
    return true;
}

// Blank text is turned down first, then the trimmed text is tested, so " 12 " counts as a number
// and "  " does not.
bool dsIsNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text.trimmed())); }

} // namespace

// Creates the controls and connects their events, but reads no data. The wrappers are attached in
// Form_Load, and lists, layout and values come with frmDeadStockDetailSetUpParams. The handlers
// capture this, so they may run only while the form exists.
frmDeadStockDetail::frmDeadStockDetail() : forms::Form(QStringLiteral("frmDeadStockDetail"))
{
    Caption(QStringLiteral("Amend DeadStock Item"));
    BorderStyle(forms::vbFixedDialog);
    // The form must see keys before its controls do, because Form_KeyDown handles Escape for the
    // open type list and for abandoning.
    KeyPreview(true);

    // The small builders below fix the heights, 255 for labels and check boxes and 315 for text
    // boxes and combos, so the calls give only left, top and width. A label's top is 60 below its
    // box's top, which lines up the texts: 300 beside 240.
    auto label = [this](const char* name, const QString& caption, forms::Control* in, double l, double t, double w) {
        auto* lbl = Add<forms::Label>(QString::fromLatin1(name), in);
        lbl->Caption(caption);
        lbl->Move(l, t, w, 255);
        return lbl;
    };
    auto text = [this](const char* name, forms::Control* in, double l, double t, double w) {
        auto* box = Add<forms::TextBox>(QString::fromLatin1(name), in);
        box->Move(l, t, w, 315);
        return box;
    };
    auto combo = [this](const char* name, forms::Control* in, double l, double t, double w) {
        auto* cbo = Add<forms::ComboBox>(QString::fromLatin1(name), in);
        cbo->Move(l, t, w, 315);
        return cbo;
    };
    auto check = [this](const char* name, const QString& caption, forms::Control* in, double l, double t, double w) {
        auto* chk = Add<forms::CheckBox>(QString::fromLatin1(name), in);
        chk->Caption(caption);
        chk->Move(l, t, w, 255);
        return chk;
    };

    // Definition: description, group, applicable-to list, reference, switches.
    fraDefinition = Add<forms::Frame>(QStringLiteral("fraDefinition"));
    fraDefinition->Caption(QStringLiteral("Definition"));
    fraDefinition->Move(60, 0, 7665, 1560);
    lblDescription = label("lblDescription", QStringLiteral("Description"), fraDefinition, 120, 300, 1215);
    txtDescription = text("txtDescription", fraDefinition, 1380, 240, 3975);
    txtDescription->MaxLength(50);
    cboHUKIBull = combo("cboHUKIBull", fraDefinition, 1380, 240, 3975);
    // The bull combo lies exactly over txtDescription and starts hidden. Its Change handler copies
    // the chosen name into the description, so the description box holds the name in both cases.
    cboHUKIBull->Visible(false);
    lblUserRef = label("lblUserRef", QStringLiteral("User Ref"), fraDefinition, 5475, 300, 825);
    txtUserRef = text("txtUserRef", fraDefinition, 6360, 240, 1185);
    txtUserRef->MaxLength(10);
    lblGroup = label("lblGroup", QStringLiteral("Group"), fraDefinition, 120, 690, 1215);
    cboGroup = combo("cboGroup", fraDefinition, 1380, 630, 2535);
    lblApplicableTo = label("lblApplicableTo", QStringLiteral("Applicable to"), fraDefinition, 4020, 690, 1335);
    txtApplicableTo = text("txtApplicableTo", fraDefinition, 5415, 630, 2130);
    // Typing is shut out because the text is a set of type letters that other code reads:
    // appliesToFields looks for F in it and appliesToRetail for R.
    txtApplicableTo->Locked(true);
    cmdDropTypeList = Add<forms::CommandButton>(QStringLiteral("cmdDropTypeList"), fraDefinition);
    cmdDropTypeList->Caption(QStringLiteral("v"));
    cmdDropTypeList->TabStop(false);
    chkKeepStock = check("chkKeepStock", QStringLiteral("Keep Stock"), fraDefinition, 120, 1110, 1335);
    chkBatchNos = check("chkBatchNos", QStringLiteral("Ask Batch No."), fraDefinition, 1560, 1110, 1575);
    chkActive = check("chkActive", QStringLiteral("Active"), fraDefinition, 3180, 1110, 795);
    chkActive->Visible(false);
    lblTradNom = label("lblTradNom", QStringLiteral("Trading Nominal"), fraDefinition, 4020, 1080, 1335);
    cboTradNom = combo("cboTradNom", fraDefinition, 5415, 1020, 2130);

    // Bull details of a semen source.
    fraBullDetails = Add<forms::Frame>(QStringLiteral("fraBullDetails"));
    fraBullDetails->Caption(QStringLiteral("Bull Details"));
    // This frame starts at the same place as fraDetail, left 60 and top 1590, so the two overlap
    // unless one of them is moved or hidden.
    fraBullDetails->Move(60, 1590, 7665, 1530);
    lblEarTag = label("lblEarTag", QStringLiteral("Eartag / FH No."), fraBullDetails, 120, 300, 1335);
    txtEarTag = text("txtEarTag", fraBullDetails, 1500, 240, 2055);
    lblInvalidEarTag = label("lblInvalidEarTag", QStringLiteral("*INVALID*"), fraBullDetails, 3600, 300, 1215);
    lblInvalidEarTag->ForeColor(forms::vbRed);
    lblInvalidEarTag->Visible(false);
    lblBreed = label("lblBreed", QStringLiteral("Breed"), fraBullDetails, 4920, 300, 615);
    cboBreed = combo("cboBreed", fraBullDetails, 5580, 240, 1965);
    lblPedName = label("lblPedName", QStringLiteral("Pedigree Name"), fraBullDetails, 120, 690, 1335);
    txtPedName = text("txtPedName", fraBullDetails, 1500, 630, 3315);
    txtPedName->MaxLength(40);
    lblPedNo = label("lblPedNo", QStringLiteral("Pedigree No."), fraBullDetails, 4920, 690, 1020);
    txtPedNo = text("txtPedNo", fraBullDetails, 5985, 630, 1560);
    txtPedNo->MaxLength(20);
    // The pedigree boxes are for display. While they are disabled dsCheckable passes over them,
    // although both names stand in the validation order.
    for (forms::TextBox* shown : {txtPedName, txtPedNo}) shown->Enabled(false);
    lblGestMod = label("lblGestMod", QStringLiteral("Gest. Period (+/-)"), fraBullDetails, 120, 1080, 1335);
    txtGestMod = text("txtGestMod", fraBullDetails, 1500, 1020, 615);
    lblGestModDays = label("lblGestModDays", QStringLiteral("(Days)"), fraBullDetails, 2175, 1080, 615);

    // Quantity and price detail.
    fraDetail = Add<forms::Frame>(QStringLiteral("fraDetail"));
    fraDetail->Caption(QStringLiteral("Quantity && Price Detail"));
    fraDetail->Move(60, 1590, 7665, 2235);
    lblUoU = label("lblUoU", QStringLiteral("Usage Units"), fraDetail, 120, 300, 1335);
    cboUoU = combo("cboUoU", fraDetail, 1500, 240, 1215);
    lblUoPS = label("lblUoPS", QStringLiteral("Purchase Units"), fraDetail, 2835, 300, 1335);
    cboUoPS = combo("cboUoPS", fraDetail, 4215, 240, 1215);
    chkQuantity = check("chkQuantity", QStringLiteral("Ask use quantity"), fraDetail, 5580, 270, 1965);
    lblConvFactor = label("lblConvFactor", QStringLiteral("Conversion"), fraDetail, 120, 690, 1335);
    txtConvFactor = text("txtConvFactor", fraDetail, 1500, 630, 1215);
    lblConvExplain = label("lblConvExplain", QString(), fraDetail, 2835, 690, 4710);
    lblAvCost = label("lblAvCost", QStringLiteral("Average Cost"), fraDetail, 120, 1080, 1335);
    txtAvCost = text("txtAvCost", fraDetail, 1500, 1020, 1215);
    lblAvCostUnit = label("lblAvCostUnit", QString(), fraDetail, 2775, 1080, 1380);
    lblRetailPrice = label("lblRetailPrice", QStringLiteral("Retail Price"), fraDetail, 4215, 1080, 1095);
    txtRetailPrice = text("txtRetailPrice", fraDetail, 5370, 1020, 1005);
    lblRetailPriceUnit = label("lblRetailPriceUnit", QString(), fraDetail, 6435, 1080, 1155);
    lblVATRate = label("lblVATRate", QStringLiteral("VAT Rate"), fraDetail, 120, 1470, 1335);
    cboVATRate = combo("cboVATRate", fraDetail, 1500, 1410, 1215);
    chkFEPAPhysical = check("chkFEPAPhysical", QStringLiteral("Record FEPA Details"), fraDetail, 2835, 1440, 2835);
    lblLERAPSMax = label("lblLERAPSMax", QStringLiteral("Maximum Dose"), fraDetail, 120, 1860, 1335);
    txtLERAPSMax = text("txtLERAPSMax", fraDetail, 1500, 1800, 1215);
    lblLERAPSMaxUnit = label("lblLERAPSMaxUnit", QString(), fraDetail, 2775, 1860, 1380);
    lblLerapsRating = label("lblLerapsRating", QStringLiteral("Leraps Rating"), fraDetail, 4215, 1860, 1095);
    cboLerapsRating = combo("cboLerapsRating", fraDetail, 5370, 1800, 2175);
    lblFarmFollowUp = label("lblFarmFollowUp", QStringLiteral("Follow Up Period (days)"), fraDetail, 120, 1860, 1875);
    txtFarmFollowUp = text("txtFarmFollowUp", fraDetail, 2040, 1800, 615);
    lblVetFollowUp = label("lblVetFollowUp", QStringLiteral("Future Vet Action (days)"), fraDetail, 2835, 1860, 1875);
    txtVetFollowUp = text("txtVetFollowUp", fraDetail, 4755, 1800, 615);
    // Three characters match the check in ValidateControl, which accepts 0 to 999.
    for (forms::TextBox* days : {txtFarmFollowUp, txtVetFollowUp}) days->MaxLength(3);
    // The follow-up days are kept, never shown.
    setVisible({lblFarmFollowUp, txtFarmFollowUp, lblVetFollowUp, txtVetFollowUp}, false);

    // Stock levels and pricing.
    fraStock = Add<forms::Frame>(QStringLiteral("fraStock"));
    fraStock->Caption(QStringLiteral("Stock Levels && Pricing"));
    fraStock->Move(60, 3855, 7665, 1755);
    msgStockLevel = Add<forms::FlexGrid>(QStringLiteral("msgStockLevel"), fraStock);
    msgStockLevel->Move(120, 240, 3795, 1395);
    msgStockLevel->Cols(2);
    msgStockLevel->Rows(2);
    msgStockLevel->FixedCols(0);
    msgStockLevel->ColWidth(0, 1995);
    msgStockLevel->ColWidth(1, 1500);
    msgStockLevel->TextMatrix(0, 0, QStringLiteral("Location"));
    msgStockLevel->TextMatrix(0, 1, QStringLiteral("Quantity ()"));
    msgStockLevel->FixedRows(1);
    msgStockLevel->Row(1);
    msgStockLevel->Col(0);
    msgStockLevel->LeftCol(0);
    lblAvFrom = label("lblAvFrom", QStringLiteral("Calc. Average Value From"), fraStock, 4035, 300, 1995);
    dtpAvFrom = Add<forms::DTPicker>(QStringLiteral("dtpAvFrom"), fraStock);
    dtpAvFrom->Move(6075, 240, 1470, 315);
    lblAvStkValue = label("lblAvStkValue", QStringLiteral("Av. Stock Value"), fraStock, 4035, 690, 1335);
    txtAvStkValue = text("txtAvStkValue", fraStock, 5415, 630, 1005);
    lblASVUnit = label("lblASVUnit", QString(), fraStock, 6465, 690, 1140);
    lblStkAvCost = label("lblStkAvCost", QStringLiteral("Av. Cost Price"), fraStock, 4035, 1080, 1335);
    txtStkAvCost = text("txtStkAvCost", fraStock, 5415, 1020, 1005);
    lblStkAvCostUnit = label("lblStkAvCostUnit", QString(), fraStock, 6465, 1080, 1140);
    lblStkRetailPrice = label("lblStkRetailPrice", QStringLiteral("Retail Price"), fraStock, 4035, 1470, 1335);
    txtStkRetailPrice = text("txtStkRetailPrice", fraStock, 5415, 1410, 1005);
    lblStkRetailPriceUnit = label("lblStkRetailPriceUnit", QString(), fraStock, 6465, 1470, 1140);
    fraStock->Height(1800);

    // Treatment and quarantine (harvest intervals of field items).
    fraQuarantineDetail = Add<forms::Frame>(QStringLiteral("fraQuarantineDetail"));
    fraQuarantineDetail->Caption(QStringLiteral("Treatment && Quarantine Details"));
    fraQuarantineDetail->Move(60, 5685, 7665, 1095);
    lblStdTreatmentTime = label("lblStdTreatmentTime", QStringLiteral("Treatment Time"), fraQuarantineDetail, 120, 300, 1335);
    txtStdTreatmentTime = text("txtStdTreatmentTime", fraQuarantineDetail, 1500, 240, 735);
    lblStdTreatmentTimeDays = label("lblStdTreatmentTimeDays", QStringLiteral("(Days)"), fraQuarantineDetail, 2295, 300, 615);
    lblStdTreatmentQty = label("lblStdTreatmentQty", QStringLiteral("Treatment Qty"), fraQuarantineDetail, 3960, 300, 1335);
    txtStdTreatmentQty = text("txtStdTreatmentQty", fraQuarantineDetail, 5340, 240, 735);
    lblStdTreatmentQtyUnit = label("lblStdTreatmentQtyUnit", QString(), fraQuarantineDetail, 6135, 300, 1410);
    lblMilkQ = label("lblMilkQ", QStringLiteral("Milk Quarantine"), fraQuarantineDetail, 120, 720, 1335);
    txtMilkQ = text("txtMilkQ", fraQuarantineDetail, 1500, 660, 735);
    lblMilkQDays = label("lblMilkQDays", QStringLiteral("(Days)"), fraQuarantineDetail, 2295, 720, 615);
    lblMeatQ = label("lblMeatQ", QStringLiteral("Meat Quarantine"), fraQuarantineDetail, 3960, 720, 1335);
    txtMeatQ = text("txtMeatQ", fraQuarantineDetail, 5340, 660, 735);
    lblMeatQDays = label("lblMeatQDays", QStringLiteral("(Days)"), fraQuarantineDetail, 6135, 720, 615);
    lblOrgMilkQ = label("lblOrgMilkQ", QStringLiteral("Organic Milk Q"), fraQuarantineDetail, 120, 1080, 1335);
    txtOrgMilkQ = text("txtOrgMilkQ", fraQuarantineDetail, 1500, 1020, 735);
    lblOrgMilkQDays = label("lblOrgMilkQDays", QStringLiteral("(Days)"), fraQuarantineDetail, 2295, 1080, 615);
    lblOrgMeatQ = label("lblOrgMeatQ", QStringLiteral("Organic Meat Q"), fraQuarantineDetail, 3960, 1080, 1335);
    txtOrgMeatQ = text("txtOrgMeatQ", fraQuarantineDetail, 5340, 1020, 735);
    lblOrgMeatQDays = label("lblOrgMeatQDays", QStringLiteral("(Days)"), fraQuarantineDetail, 6135, 1080, 615);
    for (forms::TextBox* days : {txtMilkQ, txtMeatQ, txtOrgMilkQ, txtOrgMeatQ}) days->MaxLength(3);
    // The organic pair starts hidden; loadItem fills it only for type ZM, from the two
    // additional-information fields.
    setVisible({lblOrgMilkQ, txtOrgMilkQ, lblOrgMilkQDays, lblOrgMeatQ, txtOrgMeatQ, lblOrgMeatQDays}, false);

    // The two analysis panels of field items.
    fraAnalysisStandard = Add<forms::Frame>(QStringLiteral("fraAnalysisStandard"));
    fraAnalysisStandard->Caption(QStringLiteral("Analysis"));
    fraAnalysisStandard->Move(3495, 5685, 4230, 1275);
    chkFEPA = check("chkFEPA", QStringLiteral("Record FEPA"), fraAnalysisStandard, 120, 300, 1440);
    cmdCOSHH = Add<forms::CommandButton>(QStringLiteral("cmdCOSHH"), fraAnalysisStandard);
    cmdCOSHH->Caption(QStringLiteral("Add COP&R Details"));
    cmdCOSHH->Move(1620, 240, 2490, 375);
    cmdFert = Add<forms::CommandButton>(QStringLiteral("cmdFert"), fraAnalysisStandard);
    cmdFert->Caption(QStringLiteral("Add &Fertiliser Analysis"));
    cmdFert->Move(1620, 705, 2490, 375);
    fraAnalysisStarter = Add<forms::Frame>(QStringLiteral("fraAnalysisStarter"));
    fraAnalysisStarter->Caption(QStringLiteral("Analysis"));
    fraAnalysisStarter->Move(3495, 5685, 4230, 1275);
    chkStarterFEPA = check("chkStarterFEPA", QStringLiteral("Record FEPA Details"), fraAnalysisStarter, 120, 270, 2775);
    chkStarterCOSHH = check("chkStarterCOSHH", QStringLiteral("Record COSHH Details"), fraAnalysisStarter, 120, 585, 2775);
    chkStarterFert = check("chkStarterFert", QStringLiteral("Fertiliser Analysis"), fraAnalysisStarter, 120, 900, 2775);
    // These three boxes show a state and cannot be clicked; the code sets chkStarterFEPA along
    // with the FEPA box that the user can change.
    for (forms::CheckBox* c : {chkStarterFEPA, chkStarterCOSHH, chkStarterFert}) c->Enabled(false);

    // The drop-down list of the types the item applies to, over the form.
    msgTypeList = Add<forms::FlexGrid>(QStringLiteral("msgTypeList"));
    msgTypeList->Cols(4);
    msgTypeList->Rows(1);
    msgTypeList->FixedCols(0);
    msgTypeList->ScrollBars(0);
    msgTypeList->Visible(false);

    cmdCommit = Add<forms::CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Commit"));
    cmdCommit->Move(60, 6570, 1215, 435);
    cmdHelp = Add<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(5235, 6570, 1215, 435);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(6510, 6570, 1215, 435);
    // Makes Escape press Abandon. That is why the Escape that closes the type list has to be taken
    // away from the form, in Form_KeyDown and again in KeyPress.
    cmdAbandon->Cancel(true);

    // ---- Events
    cmdCommit->Click = [this] { cmdCommit_Click(); };
    // Abandon writes nothing: it unloads the form, and Form_Unload lets go of the recordsets and
    // wrappers.
    cmdAbandon->Click = [this] { forms::Unload(*this); };
    cmdDropTypeList->Click = [this] { ShowTypeList(!msgTypeList->Visible()); };
    chkKeepStock->Click = [this] { keepStockClick(); };
    chkQuantity->Click = [this] { quantityClick(); };
    // The visible box is the master of this pair: a click on it carries the value over to chkFEPA
    // in the analysis panel.
    chkFEPAPhysical->Click = [this] { chkFEPA->Value(chkFEPAPhysical->Value()); };
    // A VB combo raises Change for typed text and Click for a pick from its list, so both lead to
    // the same handler. The argument is true for the usage unit and false for the purchase unit.
    cboUoU->Change = [this] { unitChange(true); };
    cboUoU->Click = [this] { unitChange(true); };
    cboUoPS->Change = [this] { unitChange(false); };
    cboUoPS->Click = [this] { unitChange(false); };
    txtDescription->Change = [this] { descriptionChange(); };
    txtApplicableTo->Change = [this] {
        // While an item is being loaded the refresh is held back, since the other fields are not
        // filled yet; the set-up runs it once at its end.
        if (!m_blnLoading) RefreshFieldVisibility();
    };
    // Twin boxes of the detail and stock frames: writing the same text again
    // ends the exchange.
    auto twin = [](forms::TextBox* from, forms::TextBox* to) {
        from->Change = [from, to] {
            // The comparison is what ends the exchange. Typing 2.50 into txtAvCost writes it to
            // txtStkAvCost, whose own Change finds both texts equal and writes nothing back.
            // Without it the two handlers would keep calling each other wherever setting the same
            // text raises Change.
            if (to->Text() != from->Text()) to->Text(from->Text());
        };
    };
    twin(txtAvCost, txtStkAvCost);
    twin(txtStkAvCost, txtAvCost);
    twin(txtRetailPrice, txtStkRetailPrice);
    twin(txtStkRetailPrice, txtRetailPrice);
    for (forms::TextBox* box : {txtConvFactor, txtStdTreatmentQty, txtMilkQ, txtMeatQ, txtOrgMilkQ, txtOrgMeatQ,
                                txtStdTreatmentTime, txtAvCost, txtUserRef})
        box->KeyPress = [this, box](int& KeyAscii) { numberKeyPress(box, KeyAscii); };
    txtConvFactor->KeyDown = [this](int& KeyCode, int Shift) { convFactorKeyDown(KeyCode, Shift); };
    // The mark belongs to the tag as it was last looked up, so any edit takes it away until the
    // tag is validated again.
    txtEarTag->Change = [this] { lblInvalidEarTag->Visible(false); };
    txtEarTag->Validate = [this](bool& Cancel) { earTagValidate(Cancel); };
    cboHUKIBull->Change = [this] {
        // The copy is made only when the society's list is loaded; otherwise text in the hidden
        // combo would overwrite a typed description.
        if (xavora::g->g_blnHUKIListLoaded) txtDescription->Text(cboHUKIBull->Text());
    };
    cboHUKIBull->Click = [this] { cboHUKIBull->Change(); };
    cboHUKIBull->Validate = [this](bool& Cancel) { bullNameValidate(Cancel); };
    msgTypeList->KeyUp = [this](int&, int) { ApplyTypeListTags(); };
    msgTypeList->MouseUp = [this](int, int, double, double) { ApplyTypeListTags(); };
    msgTypeList->KeyDown = [this](int& KeyCode, int Shift) { typeListKeyDown(KeyCode, Shift); };
    msgTypeList->LostFocus = [this] { typeListLostFocus(); };

    // Entering a control checks the ones before it in the validation order.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             txtDescription, cboGroup, txtUserRef, chkActive, chkKeepStock, chkBatchNos, cboTradNom, txtEarTag,
             cboBreed, txtPedName, txtPedNo, txtGestMod, cboUoU, cboUoPS, chkQuantity, chkFEPAPhysical, txtConvFactor,
             txtAvCost, cboVATRate, cboLerapsRating, txtLERAPSMax, txtFarmFollowUp, txtVetFollowUp, dtpAvFrom,
             txtAvStkValue, txtStkAvCost, txtStkRetailPrice, txtStdTreatmentTime, txtStdTreatmentQty, txtMilkQ,
             txtMeatQ, txtOrgMilkQ, txtOrgMeatQ, chkFEPA, cmdCOSHH, cmdFert, cboHUKIBull})
        c->GotFocus = [this, c] { ValidatePrecedingControls(c); };
    // These two boxes are left out of the loop above because each has an entry handler of its own;
    // adding them to the loop would only be undone here.
    txtRetailPrice->GotFocus = [this] { retailPriceGotFocus(); };
    txtApplicableTo->GotFocus = [this] { applicableToGotFocus(); };

    // The form's own events. Load runs the first time the form is loaded, before the set-up call
    // goes on to use the wrappers.
    Load = [this] { Form_Load(); };
    Unload = [this](int&) { Form_Unload(); };
    KeyDown = [this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); };
    // The Escape that closed the list presses nothing else.
    KeyPress = [this](int& KeyAscii) {
        // KeyPress follows KeyDown for the same Escape. The flag set in Form_KeyDown swallows that
        // one character and is cleared on any key press, so the next Escape acts normally again.
        if (m_blnListEscaped && KeyAscii == forms::vbKeyEscape) KeyAscii = 0;
        m_blnListEscaped = false;
    };
    Activate = [] { xavora::g->strLastForm = QStringLiteral("frmDeadStockDetail"); };
    Terminate = [] {
        // The form may be destroyed while the program is closing, so the shared functions object
        // is tested before it writes to the log.
        if (xavora::pf) xavora::pf->WriteLogFile(4, QStringLiteral("frmDeadStockDetail Terminate"));
    };
}

// Defined in this file, where the includes make the wrapper classes complete; the unique_ptr
// members need that to delete them.
frmDeadStockDetail::~frmDeadStockDetail() = default;

// Finishes what depends on the running program rather than on an item: the drop button's size, the
// wrappers, the currency symbol and the form's size. It relies on the shared globals being set.
void frmDeadStockDetail::Form_Load()
{
    // The drop button sits inside the right end of the applicable-to box.
    const double scroll = xavora::g->g_lngScrollBarSize > 0 ? xavora::g->g_lngScrollBarSize : 255;
    // The button is as wide as a scroll bar and stays 30 inside the box's edges. With the box at
    // left 5415, width 2130 and a bar of 255, its left is 5415 + 2130 - 255 - 30 = 7260; its
    // height is 315 - 60 = 255.
    cmdDropTypeList->Move(txtApplicableTo->Left() + txtApplicableTo->Width() - scroll - 30, txtApplicableTo->Top() + 30,
                          scroll, txtApplicableTo->Height() - 60);
    // Position 0 is the front, so the button is drawn over the text box it lies on.
    cmdDropTypeList->ZOrder(0);
    // The list comes next after its box in tab order.
    msgTypeList->TabIndex(txtApplicableTo->TabIndex() + 1);
    // This must happen during Load: loadLists hands recordsets to the combo wrappers, and loadItem
    // writes the costs through the text wrappers.
    bindWrappers();
    // The money captions end in the data set's currency symbol.
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    lblRetailPrice->Caption(QStringLiteral("Retail Price ") + symbol);
    lblAvCost->Caption(QStringLiteral("Average Cost ") + symbol);
    lblStkAvCost->Caption(QStringLiteral("Av. Cost Price ") + symbol);
    lblStkRetailPrice->Caption(QStringLiteral("Retail Price ") + symbol);
    lblAvStkValue->Caption(QStringLiteral("Av. Stock Value ") + symbol);
    // The height comes from m_dblDesignHeight, which placeButtons replaces and applies again once
    // a layout is chosen.
    Resizer::SmallForm_SetSize(*this, 7860, m_dblDesignHeight, true);
}

// Makes a wrapper for each control that needs one and attaches it. Wrappers sit in arrays or named
// members, are created anew on each Load, and are dropped in Form_Unload.
void frmDeadStockDetail::bindWrappers()
{
    struct TextUse {
        forms::TextBox* box;
        const char* use;
    };
    // The position in this table is the index in m_txtWrappers, and loadItem uses it directly: 3
    // is txtAvCost, 4 is txtRetailPrice and 7 is txtAvStkValue. A row added in front of these
    // would send the stored prices to the wrong boxes. The array needs room for all 18 rows.
    const TextUse uses[] = {
        {txtDescription, ""},   {txtUserRef, "R"},         {txtConvFactor, "Q3"},     {txtAvCost, "C4"},
        {txtRetailPrice, "C"},  {txtStkAvCost, "C4"},      {txtStkRetailPrice, "C"},  {txtAvStkValue, "C"},
        {txtLERAPSMax, "Q3"},   {txtStdTreatmentTime, "Q0"}, {txtStdTreatmentQty, "Q"}, {txtMilkQ, "Q0"},
        {txtMeatQ, "Q0"},       {txtOrgMilkQ, "Q0"},       {txtOrgMeatQ, "Q0"},       {txtEarTag, "R"},
        {txtGestMod, ""},       {txtFarmFollowUp, "Q0"},
    };
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        m_txtWrappers[i] = std::make_unique<UlvTextBox>();
        m_txtWrappers[i]->Client(uses[i].box);
        m_txtWrappers[i]->Use(QString::fromLatin1(uses[i].use));
    }
    // Creates the wrapper in the given member and ties it to its combo, so the member is non-null
    // for the rest of the form's loaded life.
    auto combo = [](std::unique_ptr<ulvCombo>& w, forms::ComboBox* c) {
        w = std::make_unique<ulvCombo>();
        w->Client(c);
    };
    combo(ulvcboUoU, cboUoU);
    combo(ulvcboUoPS, cboUoPS);
    combo(ulvcboGroup, cboGroup);
    combo(ulvcboTradNom, cboTradNom);
    combo(ulvcboVATRate, cboVATRate);
    combo(ulvcboLerapsRating, cboLerapsRating);
    combo(ulvcboBreed, cboBreed);
    combo(ulvcboHUKIBull, cboHUKIBull);
    // Both unit combos are of the units item kind, codes of 6 characters.
    for (ulvCombo* units : {ulvcboUoU.get(), ulvcboUoPS.get()}) {
        // The list field must name the column that unitNumber searches, because the text shown in
        // the combo is looked up again to find the unit's number.
        units->ListField(QStringLiteral("UoMCode"));
        units->MaxLen(6);
        units->Data_Group(3);
        units->STR1stAmendParam(QStringLiteral("U"));
    }
    // The flag here is true for the purchase units, the reverse of unitChange, unitText,
    // unitNumber and showUnitLike, where true means the usage unit.
    ulvcboUoU->DataSetRefresh = [this] { unitListRefreshed(false); };
    ulvcboUoPS->DataSetRefresh = [this] { unitListRefreshed(true); };
    // The group combo shows the description, which groupNumber later turns back into the group's
    // number.
    ulvcboGroup->ListField(QStringLiteral("SLGDesc"));
    // The groups have no editor from here: F2 and F3 only beep.
    ulvcboGroup->Data_Group(6);
    ulvcboTradNom->ListField(QStringLiteral("FullNomCode"));
    ulvcboTradNom->NoF2(true);
    ulvcboVATRate->ListField(QStringLiteral("FullDescription"));
    ulvcboVATRate->NoF2(true);
    ulvcboLerapsRating->ListField(QStringLiteral("FullDescription"));
    ulvcboLerapsRating->NoF2(true);
    ulvcboBreed->ListField(QStringLiteral("BrdDesc"));
    ulvcboBreed->NoF2(true);
    ulvcboHUKIBull->ListField(QStringLiteral("PedName"));
    ulvcboHUKIBull->NoF2(true);
    // Only these five boxes get a wrapper; chkActive and the three starter boxes work without one.
    forms::CheckBox* checks[5] = {chkKeepStock, chkBatchNos, chkQuantity, chkFEPAPhysical, chkFEPA};
    for (int i = 0; i < 5; ++i) {
        m_chkWrappers[i] = std::make_unique<ulvCheckBox>();
        m_chkWrappers[i]->Client(checks[i]);
    }
    ulvTypeList = std::make_unique<ulvGrid>();
    ulvTypeList->Client(msgTypeList);
    m_dtpAvFrom = std::make_unique<UlvDTPicker>();
    m_dtpAvFrom->Client(dtpAvFrom);
    forms::CommandButton* buttons[3] = {cmdCommit, cmdAbandon, cmdHelp};
    for (int i = 0; i < 3; ++i) {
        m_cmdWrappers[i] = std::make_unique<UlvCommand>();
        m_cmdWrappers[i]->Client(buttons[i]);
    }
    // Index 2 is the Help button, by the order of the array above.
    m_cmdWrappers[2]->Use(QStringLiteral("HELP"));
}

// ---------------------------------------------------------------------------
// Preparation

bool frmDeadStockDetail::frmDeadStockDetailSetUpParams(std::int32_t lngDSIDNo, const QString& strType,
                                                       std::int32_t& lngGroup, const QString& strDesc,
                                                       const QString& strDefaultTypes, bool blnFromLedger)
{
    // Prepares the form for one item: number 0 adds a new one, any other number amends that
    // record. The order is fixed: the record first, since it decides type and group, then the
    // lists, the layout that depends on them, the values, and last the states that depend on the
    // values. lngGroup is read and written back.
    auto& g = *xavora::g;
    // Loads the form only when needed, because Form_Load creates the wrappers used below.
    if (!Loaded()) forms::Load(*this);
    // While this is set, the focus checks return at once and the applicable-to handler does no
    // refresh, so half-filled fields raise no messages.
    m_blnLoading = true;
    m_strType = strType.trimmed().toUpper();
    m_blnNew = lngDSIDNo == 0;
    m_lngDSIDNo = lngDSIDNo;
    m_blnFromLedger = blnFromLedger;
    m_lngGroup = lngGroup;
    jet::Database& db = *xavora::g_dbDataSet;

    // The item of an existing number, with its group.
    if (!m_blnNew) {
        // The snapshot stays open in m_rsItem after this block; loadLists, loadItem,
        // FillStockLevels and LockComputedAverageCost all read it.
        m_rsItem = db.OpenRecordset(QStringLiteral("SELECT * FROM Deadstock WHERE DSIDNo = ") + QString::number(lngDSIDNo),
                                    jet::dbOpenSnapshot);
        if (m_rsItem->EOF_())
            vb::Raise(60451, QStringLiteral("frmDeadStockDetailSetUpParams"),
                      QStringLiteral("Cannot Locate Deadstock Record"));
        // For a stored item the record's type and group replace what the caller passed.
        m_strType = vb::NzStr((*m_rsItem)(QStringLiteral("DSIDType"))).trimmed().toUpper();
        m_lngGroup = vb::NzLng((*m_rsItem)(QStringLiteral("DSGroup")));
    }
    // The caller gets the group that is really in use, which for an amended item is the stored
    // one.
    lngGroup = m_lngGroup;
    // The lists come before the layout, because chooseLayout reads the use codes that loadLists
    // works out.
    loadLists();
    chooseLayout();

    if (m_blnNew) {
        SetNewItemDefaults();
        applyNewItemUnits();
        // Cut to 50 characters, the limit that txtDescription sets for typing.
        txtDescription->Text(strDesc.left(50));
        QString types = strDefaultTypes.trimmed().toUpper();
        // A semen source needs a livestock letter. With none given it starts as B if the cattle
        // level is above 0, otherwise as S.
        if (m_strType == QLatin1String("ZI") && types.isEmpty())
            types = g.g_intBMLevel > 0 ? QStringLiteral("B") : QStringLiteral("S");
        txtApplicableTo->Text(types);
        // EOF and BOF together mean an empty recordset. The test precedes the search here and in
        // the other look-ups, so that an empty list simply leaves the combo as it is.
        if (m_lngGroup != 0 && m_rsGroups && !(m_rsGroups->EOF_() && m_rsGroups->BOF_())) {
            m_rsGroups->FindFirst(QStringLiteral("SLGNo = ") + QString::number(m_lngGroup));
            if (!m_rsGroups->NoMatch())
                Public_Functions::SetTextQuiet(cboGroup, vb::NzStr((*m_rsGroups)(QStringLiteral("SLGDesc"))));
        }
        // A chemical records its FEPA details from the start.
        const int fepa = m_strType == QLatin1String("ZC") ? 1 : 0;
        for (forms::CheckBox* c : {chkFEPAPhysical, chkFEPA, chkStarterFEPA}) c->Value(fepa);
        // Batch numbers and stock keeping as the stock type has them.
        const bool batches = stockTypeFlag("STBNoFlag");
        chkBatchNos->Value(batches ? 1 : 0);
        chkBatchNos->Enabled(batches);
        // A revenue item is left out, so it keeps the Keep Stock value it already has from the
        // new-item defaults.
        if (m_strType != QLatin1String("ZR")) chkKeepStock->Value(stockTypeFlag("STStkFlag") ? 1 : 0);
        // An item added from a ledger is a product sold by quantity, unstocked.
        if (blnFromLedger) {
            // These values come after those of the stock type, so that for an item from a ledger
            // they win.
            chkKeepStock->Value(0);
            chkBatchNos->Value(0);
            chkQuantity->Value(1);
            txtAvCost->Text(QStringLiteral("0"));
            txtRetailPrice->Text(QStringLiteral("0"));
        }
        // The stock type's trading account.
        const QString nominal = m_rsStockType->EOF_() ? QString() : vb::NzStr((*m_rsStockType)(QStringLiteral("STTradNom"))).trimmed();
        if (!nominal.isEmpty() && m_rsNominals && !(m_rsNominals->EOF_() && m_rsNominals->BOF_())) {
            m_rsNominals->FindFirst(QStringLiteral("Code = ") + ulvshared::SqlQuote(nominal));
            if (!m_rsNominals->NoMatch())
                Public_Functions::SetTextQuiet(cboTradNom, vb::NzStr((*m_rsNominals)(QStringLiteral("FullNomCode"))));
        }
        // The average value of a new item is worked out from the type's
        // average-price start date (a type without one keeps the picker's day).
        try {
            // The call can raise an error for a type without a start date. The empty catch is
            // deliberate: the picker then keeps its value and the set-up goes on.
            dtpAvFrom->Value(vb::Variant(Stock_Valuation::GetAveragePriceFromDate(m_strType, 0)));
        } catch (const vb::Error&) {
        }
    } else {
        loadItem();
        // Only the box is locked: a batch flag stored with the item stays visible even when its
        // type has no batch numbers.
        if (!stockTypeFlag("STBNoFlag")) chkBatchNos->Enabled(false);
    }
    // Keep Stock and Ask use quantity once, then the list read back.
    keepStockClick();
    // Both handlers are called directly, so the fields that depend on the two boxes are brought
    // into line whichever clicks the loading raised.
    quantityClick();
    FillTypeList();
    // Reading the tags back after filling the list keeps the text box and the marked rows in
    // agreement.
    ApplyTypeListTags();
    FillStockLevels();
    // A new item has no record to value, so its average cost stays open for typing.
    if (!m_blnNew) LockComputedAverageCost();
    // Remembers whether the item applied to retail when it was opened, so a later change of the
    // letters can be told apart from the first state.
    m_blnHadRetail = appliesToRetail();
    // Cleared before the refresh, because while an existing item is loading appliesToFields reads
    // the stored record instead of the box.
    m_blnLoading = false;
    RefreshFieldVisibility();
    if (!m_blnNew && m_strType == QLatin1String("ZI")) {
        // Done after loading, when the tag box holds the stored bull's tag, or stays empty if none
        // was found.
        LookUpSemenSourceAnimal(txtEarTag->Text());
        // The bull of semen already used or counted stays the item's bull.
        bool fixedBull = DeadStockTest::DSItemInUse(m_lngDSIDNo);
        // So does a bull of the society's list.
        const QString listed = cboHUKIBull->Text().trimmed();
        if (g.g_blnHUKIListLoaded && m_rsSemenList && !listed.isEmpty() &&
            !(m_rsSemenList->EOF_() && m_rsSemenList->BOF_())) {
            // The society's list is searched by hand with both sides trimmed, and the search stops
            // at the first equal name.
            for (m_rsSemenList->MoveFirst(); !m_rsSemenList->EOF_(); m_rsSemenList->MoveNext())
                if (vb::NzStr(m_rsSemenList->Fields(QStringLiteral("PedName")).Value()).trimmed() == listed) {
                    fixedBull = true;
                    break;
                }
        }
        // Sets the state both ways: the tag and breed are closed for a fixed bull and opened for
        // any other.
        setEnabled({txtEarTag, cboBreed}, !fixedBull);
    }

    // itemCaption also sets the help topic and needs the type, the group number and the task
    // group's name, so it comes after loadLists.
    Caption(xavora::pf->SetTitle(itemCaption()));
    return true;
}

// Opens the recordsets behind the combos and derives the use codes. It needs m_strType, m_lngGroup
// and, for a stored item, m_rsItem already set. A list that does not apply to the type or to the
// licensed modules is left null, which is why later code tests the pointers.
void frmDeadStockDetail::loadLists()
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;
    const QString type = ulvshared::SqlQuote(m_strType);
    m_rsStockType = db.OpenRecordset(QStringLiteral("SELECT * FROM StockTypes WHERE STType = ") + type,
                                     jet::dbOpenSnapshot);
    // Both unit lists, each a recordset of its own.
    VarSet::LoadUnitsOfMeasure(m_rsUoU, QStringLiteral("UoMCode"));
    // Looking up a unit moves the current record, so with one shared set a search for the usage
    // unit would also shift the purchase combo's row.
    VarSet::LoadUnitsOfMeasure(m_rsUoPS, QStringLiteral("UoMCode"));
    ulvcboUoU->DAORecordset(m_rsUoU);
    ulvcboUoPS->DAORecordset(m_rsUoPS);

    // The groups of the type (the reserved headings for general items) and its
    // stock locations.
    QString groupType = m_strType;
    // Type ZZ is a general item. Its rules come from the name of its group rather than from the
    // stock type, both here and in itemCaption.
    const bool general = m_strType == QLatin1String("ZZ");
    xavora::pf->LoadLSGroups(m_rsGroups, groupType, false, false, QString(), general,
                             general ? QStringLiteral("88,89") : QString());
    ulvcboGroup->DAORecordset(m_rsGroups);
    ulvcboGroup->STR1stAmendParam(m_strType);
    QString locType = m_strType;
    xavora::pf->LoadLSGroups(m_rsLocations, locType, true);

    // The codes the applicable-to list offers: the stock type's use codes, or
    // those of the general item's group.
    m_strUseCodes = m_rsStockType->EOF_() ? QString()
                                          : vb::NzStr((*m_rsStockType)(QStringLiteral("STUseType"))).trimmed().toUpper();
    m_blnFollowUp1 = m_blnFollowUp2 = false;
    if (general) {
        jet::RecordsetPtr grp = db.OpenRecordset(
            QStringLiteral("SELECT SLGDesc FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGNo = ") + QString::number(m_lngGroup),
            jet::dbOpenSnapshot);
        // A general item cannot be set up without its group, since the group's name decides the
        // use codes below.
        if (grp->EOF_()) vb::Raise(334401, QStringLiteral("frmDeadStockDetailSetUpParams"), QStringLiteral("Cannot Locate ZZ Group"));
        m_strTaskGroupName = vb::NzStr(grp->Fields(0L).Value()).trimmed();
        // The name is compared in capitals, exact names first and then parts of names. ARABLE is
        // looked for before LIVESTOCK, so a group with both words in its name counts as arable. A
        // name that fits no case raises an error instead of offering an empty list.
        const QString name = m_strTaskGroupName.toUpper();
        grp->Close();
        if (name == QLatin1String("IRRIGATION")) m_strUseCodes = QStringLiteral("F");
        else if (name == QLatin1String("LABOUR")) m_strUseCodes = vb::NzStr(g.g_cnstValidLSTypes).remove(QLatin1Char(','));
        else if (name == QLatin1String("MACHINERY MAINTENANCE")) m_strUseCodes = QStringLiteral("A");
        else if (name.contains(QLatin1String("ARABLE"))) m_strUseCodes = QStringLiteral("F");
        else if (name.contains(QLatin1String("LIVESTOCK"))) {
            // The constant separates its letters with commas, but the use codes are one run of
            // letters, so a list such as B,S becomes BS.
            m_strUseCodes = vb::NzStr(g.g_cnstValidAniLSTypes).remove(QLatin1Char(','));
            // Only livestock tasks switch on the two follow-up flags; they were cleared above
            // because the form may be prepared again for another item.
            m_blnFollowUp1 = m_blnFollowUp2 = true;
        } else
            vb::Raise(99093, QStringLiteral("frmDeadStockDetailSetUpParams"), QStringLiteral("Unknown Case in ZZ Groups"));
    }
    VarSet::LoadLDTypes(m_rsTypes, m_strUseCodes, QStringLiteral("L"));

    // Trading nominals, VAT rates (ledger members), LERAPS ratings, breeds.
    xavora::pf->LoadNominalCodes(m_rsNominals, m_strType == QLatin1String("ZR") ? QStringLiteral("R") : QStringLiteral("E"));
    ulvcboTradNom->DAORecordset(m_rsNominals);
    // Without the ledger module m_rsVAT stays null and the VAT combo gets no list.
    if (g.g_intLMLevel > 0) {
        VarSet::LoadVATRates(m_rsVAT, QStringLiteral("NG"));
        ulvcboVATRate->ADORecordset(m_rsVAT);
        // A new item shows the first rate, an amended one the rate it holds.
        const QString held = m_blnNew ? QString() : vb::NzStr((*m_rsItem)(QStringLiteral("DSTradNom"))).trimmed();
        if (!(m_rsVAT->EOF_() && m_rsVAT->BOF_())) {
            for (m_rsVAT->MoveFirst(); !m_rsVAT->EOF_(); m_rsVAT->MoveNext())
                if (m_blnNew || vb::NzStr(m_rsVAT->Fields(QStringLiteral("Code")).Value()).trimmed() == held) {
                    Public_Functions::SetTextQuiet(
                        cboVATRate, vb::NzStr(m_rsVAT->Fields(QStringLiteral("FullDescription")).Value()));
                    break;
                }
            // If the loop ran to the end without a match, the set is put back on its first record,
            // so that it has a current one.
            if (m_rsVAT->EOF_()) m_rsVAT->MoveFirst();
        }
    }
    if (m_strType == QLatin1String("ZC") || general) {
        // The ratings are loaded for just the two types whose validation entry checks the rating,
        // ZC and ZZ.
        VarSet::GetLERAPSRatings(m_rsRatings, m_strType);
        ulvcboLerapsRating->ADORecordset(m_rsRatings);
    }
    if (m_strType == QLatin1String("ZI")) {
        // Starts with the breeds of letter B; the check on txtApplicableTo loads another set when
        // a different livestock letter is chosen.
        xavora::pf->LoadBreeds(m_rsBreeds, QStringLiteral("B"));
        if (m_rsBreeds) ulvcboBreed->DAORecordset(m_rsBreeds);
        // The breed society's bull list: loaded now when this run has not
        // loaded it yet, the flag recording whether that worked.
        const bool loaded = Animal_Functions::LoadSemenList(m_rsSemenList, nullptr, true);
        if (!g.g_blnHUKIListLoaded) g.g_blnHUKIListLoaded = loaded;
        // The flag may already be true from an earlier load while this one fails. In that case
        // m_rsSemenList is emptied, and for this reason later code tests both the flag and the
        // recordset.
        if (loaded)
            ulvcboHUKIBull->ADORecordset(m_rsSemenList);
        else
            m_rsSemenList.reset();
    }
}

// Copies the stored record into the controls. It expects m_rsItem on its record and the lists
// open, and it runs with m_blnLoading set. Some database fields change their meaning with the item
// type, so the branches on type must match those that store the item.
void frmDeadStockDetail::loadItem()
{
    const jet::RecordsetPtr& rs = m_rsItem;
    auto field = [&rs](const char* name) { return (*rs)(QString::fromLatin1(name)); };
    // A Null in the field reads as 0.
    auto number = [&field](const char* name) { return vb::NzDbl(field(name)); };
    auto& g = *xavora::g;
    txtDescription->Text(vb::NzStr(field("DSDesc")).trimmed());
    // A semen source named from the breed society's bull list shows its name there.
    if (m_strType == QLatin1String("ZI") && g.g_blnHUKIListLoaded && m_rsSemenList)
        Public_Functions::SetTextQuiet(cboHUKIBull, vb::NzStr(field("DSDesc")).trimmed());
    txtUserRef->Text(vb::NzStr(field("DSUserRef")).trimmed());
    m_rsGroups->FindFirst(QStringLiteral("SLGNo = ") + QString::number(m_lngGroup));
    Public_Functions::SetTextQuiet(cboGroup, m_rsGroups->NoMatch() ? QString()
                                                               : vb::NzStr((*m_rsGroups)(QStringLiteral("SLGDesc"))));
    // The letters as stored are kept beside the box, so the original set is still known after the
    // user changes the text.
    m_strStoredTypeUse = vb::NzStr(field("DSLTypeUse")).trimmed().toUpper();
    txtApplicableTo->Text(m_strStoredTypeUse);
    chkKeepStock->Value(vb::CBool(field("DSStkFlag")) ? 1 : 0);
    chkBatchNos->Value(vb::CBool(field("DSBNoFlag")) ? 1 : 0);
    chkQuantity->Value(vb::CBool(field("DSQtyFlag")) ? 1 : 0);
    const QString nominal = vb::NzStr(field("DSTradNom")).trimmed();
    if (!nominal.isEmpty() && m_rsNominals && !(m_rsNominals->EOF_() && m_rsNominals->BOF_())) {
        m_rsNominals->FindFirst(QStringLiteral("Code = ") + ulvshared::SqlQuote(nominal));
        if (!m_rsNominals->NoMatch())
            Public_Functions::SetTextQuiet(cboTradNom, vb::NzStr((*m_rsNominals)(QStringLiteral("FullNomCode"))));
    }
    // The units, then the stored conversion after both, so that it stands.
    m_lngStoredUseUoM = vb::NzLng(field("DSUseUoM"));
    m_lngStoredPurchUoM = vb::NzLng(field("DSPurchUoM"));
    for (const auto& [rsUnits, combo, no] : {std::tuple{m_rsUoU, cboUoU, m_lngStoredUseUoM},
                                            std::tuple{m_rsUoPS, cboUoPS, m_lngStoredPurchUoM}}) {
        // The record holds unit numbers, while the combos show codes, so each number is looked up
        // in its own list. A number that is not found leaves the combo blank, and the unit check
        // then refuses it.
        rsUnits->FindFirst(QStringLiteral("UoMNo = ") + QString::number(no));
        combo->Text(rsUnits->NoMatch() ? QString() : vb::NzStr((*rsUnits)(QStringLiteral("UoMCode"))).trimmed());
    }
    m_dblStoredConv = number("DSUoMConv");
    // Shown with three decimals, so a stored 12.5 appears as 12.500; m_dblStoredConv keeps the
    // unrounded number.
    txtConvFactor->Text(vb::Format(vb::Variant(m_dblStoredConv), QStringLiteral("###0.000")));
    // The three money values go through their wrappers, indexes 3, 4 and 7 of the table in
    // bindWrappers, so that the wrapper's use code governs how they are shown.
    m_txtWrappers[3]->Text(vb::CStr(field("DSCost")));
    m_txtWrappers[4]->Text(vb::CStr(field("DSRetailPrice")));
    m_txtWrappers[7]->Text(vb::CStr(field("DSASV")));
    // A Null date leaves the picker as it is, since it could not be shown there.
    if (field("DSAvPDate").IsDateType()) dtpAvFrom->Value(field("DSAvPDate"));
    txtLERAPSMax->Text(vb::Format(field("DSLerapsMaxDose"), QStringLiteral("0.000")));
    txtStdTreatmentTime->Text(QString::number(vb::NzLng(field("DSActionDays"))));
    txtStdTreatmentQty->Text(vb::CStr(field("DSUseQty")));
    txtMeatQ->Text(QString::number(vb::NzLng(field("DSMeatQDays"))));
    // The meaning of these two depends on the type. For ZI the first is the bull's animal number;
    // for ZM they are the organic milk and meat days; for ZC the sign of the first goes along with
    // the LERAPS rating.
    m_lngAddInfo1 = vb::NzLng(field("DSAddInfo1"));
    m_lngAddInfo2 = vb::NzLng(field("DSAddInfo2"));
    if (m_strType == QLatin1String("ZI")) {
        // For a semen source the milk quarantine field holds the gestation adjustment in days, so
        // it goes to txtGestMod and not to txtMilkQ.
        m_lngStoredGest = vb::NzLng(field("DSMilkQDays"));
        txtGestMod->Text(QString::number(m_lngStoredGest));
        m_lngBullLSID = m_lngAddInfo1;
        if (m_lngBullLSID > 0) {
            QString tag;
            // The tag box is filled only when the animal is found; otherwise it stays empty and
            // the ear tag check will refuse it.
            if (Temp_Shared_Stuff::GetLSIDNoDetail(m_lngBullLSID, true, tag)) txtEarTag->Text(tag.trimmed());
        }
    } else {
        txtMilkQ->Text(QString::number(vb::NzLng(field("DSMilkQDays"))));
    }
    if (m_strType == QLatin1String("ZM")) {
        txtOrgMilkQ->Text(QString::number(m_lngAddInfo1));
        txtOrgMeatQ->Text(QString::number(m_lngAddInfo2));
    }
    txtFarmFollowUp->Text(QString::number(vb::NzLng(field("DSChkInterval"))));
    txtVetFollowUp->Text(QString::number(vb::NzLng(field("DSVetChkInterval"))));
    const bool fepa = vb::CBool(field("DSFepaFlag"));
    chkFEPA->Value(fepa ? 1 : 0);
    chkStarterFEPA->Value(fepa ? 1 : 0);
    // With the follow-up flags this box takes its state from DSDiscount, where -1, VB's True,
    // means ticked. For all other items it follows the FEPA flag.
    if (FollowUpFlags()) chkFEPAPhysical->Value(vb::NzDbl(field("DSDiscount")) == -1 ? 1 : 0);
    else chkFEPAPhysical->Value(fepa ? 1 : 0);
    if (m_strType == QLatin1String("ZC")) ShowLerapsRating(vb::NzLng(field("DSLerapsRating")), m_lngAddInfo1 <= 0);
    else if (m_strType == QLatin1String("ZZ")) ShowLerapsRating(vb::NzLng(field("DSLerapsRating")), true);

    // An item already used or counted keeps its Keep Stock as it is.
    const QString id = QString::number(m_lngDSIDNo);
    // Only the existence of a row matters, so one row is enough. The stock takes are searched only
    // when no usage was found, since either one is enough to set the lock.
    jet::RecordsetPtr used = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT TOP 1 UseDSID FROM Usage WHERE UseDSID = ") + id, jet::dbOpenSnapshot);
    m_blnKeepStockLock = !used->EOF_();
    used->Close();
    if (!m_blnKeepStockLock) {
        jet::RecordsetPtr counted = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT TOP 1 STKDSID FROM StockTake WHERE STKDSID = ") + id, jet::dbOpenSnapshot);
        m_blnKeepStockLock = !counted->EOF_();
        counted->Close();
    }
    (void)g;
}

// One row per location of the item type with the stock held there (an
// amended stocked item's, else none yet).
void frmDeadStockDetail::FillStockLevels()
{
    // Rebuilds the grid from m_rsLocations each time. The columns and heading are set first, then
    // the number of rows, then the cells, because a cell must exist before it can be written.
    msgStockLevel->Cols(2);
    msgStockLevel->ColWidth(0, 1500);
    msgStockLevel->ColWidth(1, 1500);
    msgStockLevel->ColAlignment(1, 7);
    msgStockLevel->TextMatrix(0, 0, QStringLiteral("Location"));
    const bool any = m_rsLocations && !(m_rsLocations->EOF_() && m_rsLocations->BOF_());
    if (!any) {
        // One row under the heading is kept for the message. Both cells get the same text so that
        // the merge settings can draw them as a single wide cell.
        msgStockLevel->Rows(2);
        msgStockLevel->TextMatrix(1, 0, QStringLiteral("No Locations Setup"));
        msgStockLevel->TextMatrix(1, 1, QStringLiteral("No Locations Setup"));
        msgStockLevel->MergeRow(1, true);
        msgStockLevel->MergeCells(1);
        return;
    }
    PublicFunctions::StockPerLocation perLocation;
    // Stock is asked for only when the stored record says that it is kept. It goes by the record
    // and not by the Keep Stock box, which the user may have changed.
    const bool counted = !m_blnNew && m_lngDSIDNo > 0 && m_rsItem && !m_rsItem->EOF_() &&
                         vb::CBool(vb::Nz((*m_rsItem)(QStringLiteral("DSStkFlag")), false));
    if (counted) xavora::pf->GetStockOfDeadStockItem(m_lngDSIDNo, &perLocation);
    long rows = 0;
    for (m_rsLocations->MoveFirst(); !m_rsLocations->EOF_(); m_rsLocations->MoveNext()) ++rows;
    // One row more than there are locations, for the heading: three locations give four rows.
    msgStockLevel->Rows(rows + 1);
    long row = 1;
    for (m_rsLocations->MoveFirst(); !m_rsLocations->EOF_(); m_rsLocations->MoveNext(), ++row) {
        const std::int32_t location = vb::NzLng((*m_rsLocations)(QStringLiteral("SLGNo")));
        msgStockLevel->TextMatrix(row, 0, vb::NzStr((*m_rsLocations)(QStringLiteral("SLGDesc"))).trimmed());
        float held = 0;
        // The location number itself is the index into byLoc. A negative number, or one beyond the
        // array, shows as zero instead of reading outside it.
        if (counted && location >= 0 && std::size_t(location) < perLocation.byLoc.size())
            held = perLocation.byLoc[std::size_t(location)];
        msgStockLevel->TextMatrix(row, 1, counted ? vb::Format(vb::Variant(double(held)), xavora::g->strQtyFormat)
                                                  : QStringLiteral("0.000"));
    }
    // The loop leaves the set past its last record; this puts it back on a real one.
    m_rsLocations->MoveFirst();
    xavora::pf->CalcFinalColWidth(*msgStockLevel, 0);
}

// A stocked item whose average value the valuation works out has it worked
// out, not typed.
void frmDeadStockDetail::LockComputedAverageCost()
{
    // Without a record, or for an item not kept in stock, there is nothing to work out, and the
    // cost boxes stay as they are.
    if (!m_rsItem || m_rsItem->EOF_() || !vb::CBool(vb::Nz((*m_rsItem)(QStringLiteral("DSStkFlag")), false))) return;
    const auto valuation = std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
    // If the accounts component cannot be had, the cost stays open for typing.
    if (!valuation) return;
    vb::Currency value;
    bool computed = false;
    try {
        const vb::Variant from = dtpAvFrom->Value();
        const QString fromText = from.IsDateType() ? vb::Format(from, QStringLiteral("dd/mm/yyyy")) : QString();
        // Revenue items are valued with kind 2, the others with kind 1. The date is passed as
        // day/month/year text, or empty when the picker holds no date. Only the returned yes or no
        // is used here, not the value.
        computed = valuation->CalcAverageValue(m_lngDSIDNo, m_strType == QLatin1String("ZR") ? 2 : 1, fromText,
                                               QString(), value);
    } catch (const vb::Error&) {
        // A failed valuation counts as none, so the user can still type a cost.
        computed = false;
    }
    // Both twins are switched together; otherwise the value could still be changed through the
    // other box.
    setEnabled({txtAvCost, txtStkAvCost}, !computed);
}

// Picks one layout by type and, for the ordinary types, by what the item applies to. It runs
// before the values are loaded, so it relies on the stored record and the use codes rather than on
// the boxes.
void frmDeadStockDetail::chooseLayout()
{
    const QString& t = m_strType;
    if (t == QLatin1String("ZZ")) LayoutGeneralItem();
    else if (t == QLatin1String("ZI")) LayoutSemenSource();
    else {
        const QString types = m_blnNew ? QString() : m_strStoredTypeUse;
        // The field layout is taken when the item applies to F, or when its type offers F but not
        // B. With codes "F" that is certain; with codes "BF" an item stored for B alone gets the
        // animal layout.
        if (appliesToFields() || (m_strUseCodes.contains(QLatin1Char('F')) && !m_strUseCodes.contains(QLatin1Char('B'))))
            LayoutFieldItem();
        else
            LayoutAnimalItem();
        (void)types;
        // The revenue layout is applied on top of the one just chosen, so it must come after it.
        if (t == QLatin1String("ZR")) LayoutRevenueItem();
    }
    if (t == QLatin1String("ZS")) lblGroup->Caption(QStringLiteral("Crop Group"));
    if (t == QLatin1String("ZR")) lblApplicableTo->Caption(QStringLiteral("Revenue Source"));
}

// Reads a yes/no column of the stock type that may be text, a boolean or a number. Y, TRUE, -1 and
// any number other than 0 count as yes; Null, blank and a missing stock type count as no.
bool frmDeadStockDetail::stockTypeFlag(const char* field) const
{
    if (!m_rsStockType || m_rsStockType->EOF_()) return false;
    const vb::Variant v = (*m_rsStockType)(QString::fromLatin1(field));
    if (v.IsNull() || v.IsEmpty()) return false;
    const QString text = vb::NzStr(v).trimmed().toUpper();
    return text == QLatin1String("Y") || text == QLatin1String("TRUE") || text == QLatin1String("-1") ||
           (vb::IsNumeric(v) && vb::NzDbl(v) != 0);
}

// The first unit of the list whose code, in capitals, begins with the
// pattern's letters (a pattern ends in "*") or is exactly the code.
bool frmDeadStockDetail::showUnitLike(bool blnUseUnit, const QString& strPattern)
{
    // A hit writes the combo and leaves the list on that unit. The return value tells the caller
    // whether to try another name.
    const jet::RecordsetPtr& rs = blnUseUnit ? m_rsUoU : m_rsUoPS;
    if (!rs || (rs->EOF_() && rs->BOF_())) return false;
    const bool prefix = strPattern.endsWith(QLatin1Char('*'));
    // The two kinds of pattern treat capitals differently: "Ton*" becomes "TON" and fits Tonnes as
    // well as TON, while "Kgs" without a star must match exactly and would not fit KGS.
    const QString want = prefix ? strPattern.chopped(1).toUpper() : strPattern;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const QString code = vb::NzStr((*rs)(QStringLiteral("UoMCode"))).trimmed();
        if (prefix ? code.toUpper().startsWith(want) : code == want) {
            Public_Functions::SetTextQuiet(blnUseUnit ? cboUoU : cboUoPS, code);
            return true;
        }
    }
    // Nothing fitted: the combo keeps its text and the set goes back to its first record.
    rs->MoveFirst();
    return false;
}

// Gives a new item the usual units of its type, as far as the data set has them. Types without a
// case here keep the units they already have. The captions are refreshed once at the end, when
// both units are settled.
void frmDeadStockDetail::applyNewItemUnits()
{
    const QString& t = m_strType;
    if (t == QLatin1String("ZS") || t == QLatin1String("ZG") || t == QLatin1String("ZF")) {
        showUnitLike(false, QStringLiteral("Ton*"));
        showUnitLike(true, QStringLiteral("Kgs"));
        // The conversion is the number of usage units in one purchase unit: 1 ton is 1000 kg. It
        // is written after both units, so that it stands.
        txtConvFactor->Text(QStringLiteral("1000"));
    } else if (t == QLatin1String("ZC")) {
        for (bool use : {false, true})
            if (!showUnitLike(use, QStringLiteral("Litre*"))) showUnitLike(use, QStringLiteral("Ltr*"));
    } else if (t == QLatin1String("ZM")) {
        showUnitLike(false, QStringLiteral("Mls"));
        showUnitLike(true, QStringLiteral("Mls"));
    } else if (t == QLatin1String("ZR")) {
        showUnitLike(false, QStringLiteral("Ton*"));
        showUnitLike(true, QStringLiteral("Ton*"));
    } else if (t == QLatin1String("ZI") && m_rsUoU && !(m_rsUoU->EOF_() && m_rsUoU->BOF_())) {
        // Semen comes in straws: the data set's straw unit, else its unit 3.
        if (!showUnitLike(true, QStringLiteral("Straw*"))) {
            // The recordset was put back on its first record by the failed search, so the unit is
            // looked up by number instead.
            m_rsUoU->FindFirst(QStringLiteral("UoMNo = 3"));
            if (!m_rsUoU->NoMatch())
                Public_Functions::SetTextQuiet(cboUoU, vb::NzStr((*m_rsUoU)(QStringLiteral("UoMCode"))).trimmed());
        }
    }
    RefreshUnitCaptions();
}

// The caption and help topic of the item's kind.
QString frmDeadStockDetail::itemCaption()
{
    // Besides returning the text, this sets the form's help topic, so it has to be called even if
    // only the topic is wanted.
    const QString& t = m_strType;
    const QString verb = m_blnNew ? QStringLiteral("Add New ") : QStringLiteral("Amend ");
    if (t == QLatin1String("ZI")) {
        HelpContextID(m_blnNew ? 1050 : 1051);
        return verb + QStringLiteral("Semen Source");
    }
    if (t == QLatin1String("ZR")) {
        HelpContextID(m_blnNew ? 1050 : 1051);
        return verb + QStringLiteral("Revenue Item");
    }
    if (t == QLatin1String("ZZ")) {
        const QString name = m_strTaskGroupName.trimmed().toUpper();
        // Cleared first, so that a task group without an entry below shows no topic left over from
        // an earlier item.
        HelpContextID(0);
        if (name == QLatin1String("IRRIGATION")) {
            HelpContextID(1058);
            return verb + QStringLiteral("Irrigation Task");
        }
        if (name == QLatin1String("LABOUR")) {
            HelpContextID(m_blnNew ? 1059 : 1065);
            return verb + QStringLiteral("Labour Task");
        }
        if (name == QLatin1String("MACHINERY MAINTENANCE")) {
            HelpContextID(1720);
            return verb + QStringLiteral("Maintenance Task");
        }
        struct TaskHelp { std::int32_t group, add, amend; };
        // Each row pairs a group number with its topics for adding and amending: group 82 gives
        // 1054 for a new task and 1055 for an existing one.
        for (const TaskHelp& h : {TaskHelp{80, 1057, 1064}, TaskHelp{81, 1056, 1063}, TaskHelp{82, 1054, 1055},
                                  TaskHelp{83, 1052, 1053}, TaskHelp{85, 1062, 1066}, TaskHelp{86, 1060, 1067},
                                  TaskHelp{87, 1061, 1068}})
            if (h.group == m_lngGroup) HelpContextID(m_blnNew ? h.add : h.amend);
        // The group's name is a plural heading, so its final s is dropped to name a single task.
        return verb + ScheduleSystemUpdateTest::RemovePluralS(m_strTaskGroupName.trimmed());
    }
    HelpContextID(m_blnNew ? 1050 : 1051);
    return verb + QStringLiteral("Deadstock Item");
}

bool frmDeadStockDetail::appliesToFields() const
{
    // While an existing item is loading, the layout is chosen before the box is filled, so the
    // letters come from the record. At all other times the box is right, because the user may have
    // changed it.
    const QString text = m_blnLoading && !m_blnNew && m_rsItem ? vb::NzStr((*m_rsItem)(QStringLiteral("DSLTypeUse")))
                                                             : txtApplicableTo->Text();
    return text.toUpper().contains(QLatin1Char('F'));
}

bool frmDeadStockDetail::appliesToRetail() const { return txtApplicableTo->Text().toUpper().contains(QLatin1Char('R')); }

// Needs both the ledger module and the letter R; either one alone is not enough.
bool frmDeadStockDetail::ledgerProducts() const { return xavora::g->g_intLMLevel > 0 && appliesToRetail(); }

void frmDeadStockDetail::setVisible(std::initializer_list<forms::Control*> controls, bool visible)
{
    for (forms::Control* c : controls) c->Visible(visible);
}

void frmDeadStockDetail::setEnabled(std::initializer_list<forms::Control*> controls, bool enabled)
{
    for (forms::Control* c : controls) c->Enabled(enabled);
}

// Only the position changes. The control stays visible and enabled, so the validation sweep still
// counts it unless it is switched off as well.
void frmDeadStockDetail::moveOff(forms::Control* c) { c->Left(-20000); }

// Called with the positions of a layout. The height is also kept in m_dblDesignHeight, so that
// Form_Load's sizing uses the same one.
void frmDeadStockDetail::placeButtons(double top, double formHeight)
{
    for (forms::CommandButton* b : {cmdCommit, cmdHelp, cmdAbandon}) b->Top(top);
    m_dblDesignHeight = formHeight;
    Resizer::SmallForm_SetSize(*this, 7860, formHeight, true);
}

void frmDeadStockDetail::focusIfShown(forms::Control* c)
{
    // In VB, setting the focus to a hidden or disabled control is an error, so the form and the
    // control are tested first; if the focus cannot go there, nothing happens.
    if (c && Visible() && c->Visible() && c->Enabled()) c->SetFocus();
}

QString frmDeadStockDetail::unitText(bool blnUseUnit) const
{
    return (blnUseUnit ? cboUoU : cboUoPS)->Text().trimmed();
}

// Turns the code shown in the combo into its unit number; 0 means blank, unknown or no list, and
// ValidateControl refuses on that. The search moves the list's current record.
std::int32_t frmDeadStockDetail::unitNumber(bool blnUseUnit) const
{
    const jet::RecordsetPtr& rs = blnUseUnit ? m_rsUoU : m_rsUoPS;
    const QString text = unitText(blnUseUnit);
    if (!rs || text.isEmpty() || (rs->EOF_() && rs->BOF_())) return 0;
    rs->FindFirst(QStringLiteral("UoMCode = ") + ulvshared::SqlQuote(text));
    return rs->NoMatch() ? 0 : vb::NzLng((*rs)(QStringLiteral("UoMNo")));
}

// Works like unitNumber, for the group's description: 0 for a blank or unknown group, and the list
// is left on the group it found.
std::int32_t frmDeadStockDetail::groupNumber() const
{
    const QString text = cboGroup->Text().trimmed();
    if (!m_rsGroups || text.isEmpty() || (m_rsGroups->EOF_() && m_rsGroups->BOF_())) return 0;
    m_rsGroups->FindFirst(QStringLiteral("SLGDesc = ") + ulvshared::SqlQuote(text));
    return m_rsGroups->NoMatch() ? 0 : vb::NzLng((*m_rsGroups)(QStringLiteral("SLGNo")));
}

// ---------------------------------------------------------------------------
// Field checks in focus order

void frmDeadStockDetail::BuildValidationList()
{
    auto& g = *xavora::g;
    // Items are removed from the end, because the collection counts from 1 and closes up after
    // each removal; going forward would skip every second one.
    for (long i = g.ValidationObjList->Count(); i >= 1; --i) g.ValidationObjList->Remove(vb::Variant(i));
    const bool revenue = m_strType == QLatin1String("ZR");
    for (const DSValidEntry& e : kDSValidationOrder) {
        bool in = true;
        switch (e.when) {
        case DSValidWhen::Always: break;
        case DSValidWhen::RevenueOnly: in = revenue; break;
        case DSValidWhen::NotRevenue: in = !revenue; break;
        case DSValidWhen::General: in = m_strType == QLatin1String("ZZ"); break;
        case DSValidWhen::Chemical: in = m_strType == QLatin1String("ZC"); break;
        // Keep Stock is read at the moment the list is built, so the entry reflects the box as it
        // was then.
        case DSValidWhen::RevenueKeepStock: in = revenue && chkKeepStock->Value() == 1; break;
        }
        if (in) g.ValidationObjList->Add(vb::Variant(QString::fromLatin1(e.name)));
    }
    // The list is shared by the whole program. Storing the form's name lets
    // ValidatePrecedingControls see whether the list is still this form's.
    g.strCurValidationList = Name();
}

bool frmDeadStockDetail::ValidatePrecedingControls(forms::Control* ctl)
{
    // A refused check moves the focus, and that raises GotFocus and so this method again. The
    // m_validating flag ends such a call at once; without it the sweep would start over inside
    // itself.
    if (m_validating || m_blnLoading || !xavora::g) return true;
    auto& g = *xavora::g;
    // Another editor may have filled the shared list since, so it is rebuilt when it is empty or
    // carries another form's name.
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    const long count = g.ValidationObjList->Count();
    // Starts one past the end: a null control, or one that is not in the list, has the whole list
    // checked.
    long place = count + 1;
    for (long i = 1; i <= count && ctl; ++i)
        if (vb::CStr(g.ValidationObjList->Item(vb::Variant(i))) == ctl->Name()) {
            place = i;
            break;
        }
    bool ok = true;
    m_validating = true;
    // The sweep runs backwards and does not stop at a failure. Each refusal takes the focus, so
    // the earliest faulty field has it at the end: with description and group both empty, the
    // group is refused first and the description keeps the focus.
    for (long i = place - 1; i >= 1; --i) {
        const QString name = vb::CStr(g.ValidationObjList->Item(vb::Variant(i)));
        forms::Control* c = Find(name);
        // Hidden and disabled controls are passed over, so a layout decides what must be filled in
        // simply by what it shows.
        if (c && dsCheckable(c) && !ValidateControl(name)) ok = false;
    }
    m_validating = false;
    return ok;
}

// Checks one control by name and returns whether its content is acceptable. A refusal beeps, may
// show a message and puts the focus back. Some checks also change things: the type check can load
// other breeds, and the breed check can replace a code by its description.
bool frmDeadStockDetail::ValidateControl(const QString& strControl)
{
    forms::Control* c = Find(strControl);
    // Gathers the steps of a refusal and returns false, so a rule can end with a single return.
    // The focus is set after the message box has closed; otherwise the box would take it away
    // again.
    auto refuse = [this, c](const QString& message = QString(), bool withTitle = false) {
        forms::Beep();
        if (!message.isEmpty())
            modResize::MsgBoxCenterOnForm(message, withTitle ? forms::vbInformation : forms::vbOKOnly,
                                          withTitle ? xavora::g->g_strProgName : QString(), this);
        focusIfShown(c);
        return false;
    };
    // The conversion raises an error on text that is no number, so each rule below tests numeric
    // first and relies on || stopping there.
    auto value = [](forms::TextBox* box) { return vb::CDbl(vb::Variant(box->Text().trimmed())); };
    auto numeric = [](forms::TextBox* box) { return dsIsNumber(box->Text()); };
    // A match also leaves the recordset on the matching row, which the breed rule uses to read
    // that row's description. Blank text and an empty or missing list count as no match.
    auto inList = [](const jet::RecordsetPtr& rs, const QString& text, const char* field) {
        return rs && !text.isEmpty() && !(rs->EOF_() && rs->BOF_()) &&
               xavora::DAO_ADO->AlignDAORS(rs, text, QString::fromLatin1(field));
    };
    const QString name = strControl;
    if (name == QLatin1String("txtDescription")) {
        if (txtDescription->Text().trimmed().isEmpty()) return refuse();
    } else if (name == QLatin1String("cboHUKIBull")) {
        if (cboHUKIBull->Text().trimmed().isEmpty()) return refuse();
    } else if (name == QLatin1String("cboGroup")) {
        const QString text = cboGroup->Text().trimmed();
        // An empty box only beeps; the hint about F2 appears when something was typed that is not
        // in the list.
        if (!inList(m_rsGroups, text, "SLGDesc"))
            return refuse(text.isEmpty() ? QString() : QStringLiteral("Press F2 in the group selection box to add new group"));
    } else if (name == QLatin1String("txtApplicableTo")) {
        if (m_strType == QLatin1String("ZI")) {
            const QString types = txtApplicableTo->Text().trimmed();
            // The text has one letter per livestock type, so more than one character means more
            // than one type.
            if (types.size() > 1) return refuse(QStringLiteral("Please select one Livestock type only"), true);
            if (m_blnNew && types.isEmpty()) return refuse(QStringLiteral("Please select at least one Livestock type"), true);
            // The breeds follow the livestock letter.
            const QString letter = types.isEmpty() ? QStringLiteral("B") : types;
            const bool stays = m_rsBreeds && !m_rsBreeds->EOF_() && !m_rsBreeds->BOF_() &&
                               vb::NzStr((*m_rsBreeds)(QStringLiteral("BrdLiveType"))).contains(letter);
            // The breeds are loaded again only if the current row's type does not contain the
            // letter, so a breed already chosen survives a repeated check. After a reload the old
            // breed may not exist any more, and the first of the new list is shown.
            if (!stays) {
                xavora::pf->LoadBreeds(m_rsBreeds, letter);
                if (m_rsBreeds) ulvcboBreed->DAORecordset(m_rsBreeds);
                const bool any = m_rsBreeds && !(m_rsBreeds->EOF_() && m_rsBreeds->BOF_());
                if (any) m_rsBreeds->MoveFirst();
                Public_Functions::SetTextQuiet(cboBreed, any ? vb::NzStr((*m_rsBreeds)(QStringLiteral("BrdDesc"))).trimmed()
                                                             : QString());
            }
        }
    } else if (name == QLatin1String("cboTradNom")) {
        const QString text = cboTradNom->Text().trimmed();
        // A blank nominal is accepted; only text that is not in the list is refused.
        if (!text.isEmpty() && !inList(m_rsNominals, text, "FullNomCode")) return refuse();
    } else if (name == QLatin1String("txtEarTag")) {
        if (txtEarTag->Text().trimmed().isEmpty()) return refuse();
    } else if (name == QLatin1String("cboBreed")) {
        const QString text = cboBreed->Text().trimmed();
        if (!inList(m_rsBreeds, text, "BrdDesc")) {
            // The official code is accepted as well as the description and is replaced by the
            // description, the only form the rest of the editor looks up.
            if (!inList(m_rsBreeds, text, "BrdOfficial")) return refuse();
            Public_Functions::SetTextQuiet(cboBreed, vb::NzStr((*m_rsBreeds)(QStringLiteral("BrdDesc"))).trimmed());
        }
    } else if (name == QLatin1String("txtGestMod")) {
        if (!numeric(txtGestMod)) return refuse();
    } else if (name == QLatin1String("cboUoU") || name == QLatin1String("cboUoPS")) {
        const bool use = name == QLatin1String("cboUoU");
        if (unitNumber(use) == 0)
            return refuse(unitText(use).isEmpty() ? QString() : QStringLiteral("Press F2 in the UoM selection box to add new UoM"));
    } else if (name == QLatin1String("txtConvFactor")) {
        // Zero and negative factors are refused, since a conversion between two units must be
        // above zero.
        if (!numeric(txtConvFactor) || value(txtConvFactor) <= 0) return refuse();
    } else if (name == QLatin1String("txtLERAPSMax")) {
        if (!numeric(txtLERAPSMax) || value(txtLERAPSMax) < 0) return refuse();
    } else if (name == QLatin1String("cboLerapsRating")) {
        if (!m_rsRatings || !xavora::DAO_ADO->AlignADORS(m_rsRatings, cboLerapsRating->Text().trimmed(),
                                                         QStringLiteral("FullDescription")))
            return refuse();
    } else if (name == QLatin1String("txtAvCost")) {
        // Zero or more is accepted, and -1 is let through as the one exception.
        if (!numeric(txtAvCost) || (value(txtAvCost) < 0 && value(txtAvCost) != -1)) return refuse();
    } else if (name == QLatin1String("cboVATRate")) {
        if (!ulvcboVATRate->Validate()) return refuse();
    } else if (name == QLatin1String("txtRetailPrice") || name == QLatin1String("txtAvStkValue") ||
               name == QLatin1String("txtStkAvCost") || name == QLatin1String("txtStkRetailPrice")) {
        // All four names belong to text boxes, which the cast relies on. Any number passes here,
        // negative ones too.
        if (!numeric(static_cast<forms::TextBox*>(c))) return refuse();
    } else if (name == QLatin1String("txtStdTreatmentTime") || name == QLatin1String("txtStdTreatmentQty")) {
        auto* box = static_cast<forms::TextBox*>(c);
        // Unlike the quarantine days below, zero is not accepted for a treatment time or quantity.
        if (!numeric(box) || value(box) <= 0) return refuse();
    } else if (name == QLatin1String("txtMilkQ") || name == QLatin1String("txtMeatQ") ||
               name == QLatin1String("txtOrgMilkQ") || name == QLatin1String("txtOrgMeatQ") ||
               name == QLatin1String("txtFarmFollowUp") || name == QLatin1String("txtVetFollowUp")) {
        auto* box = static_cast<forms::TextBox*>(c);
        // The upper limit agrees with the three characters these boxes allow.
        if (!numeric(box) || value(box) < 0 || value(box) > 999) return refuse();
    }
    // Names without a rule, such as the check boxes, the buttons and txtUserRef, end here and
    // pass.
    return true;
}

// ---------------------------------------------------------------------------
// Keys and lifecycle

void frmDeadStockDetail::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // The open type list comes first: Escape closes only the list, and a second Escape is needed
    // to abandon the form.
    if (KeyCode == forms::vbKeyEscape && msgTypeList->Visible()) {
        KeyCode = 0;
        ShowTypeList(false);
        // Tells the KeyPress handler to swallow the character of this same Escape, which would
        // otherwise go on to the Cancel button.
        m_blnListEscaped = true;
        // The focus goes where leaving the list puts it, once the key is done.
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop after the key has been handled. The timer belongs to the
            // form, so it does not fire once the form is gone. The group gets the focus if it is
            // enabled, otherwise the description.
            focusIfShown(cboGroup->Enabled() ? static_cast<forms::Control*>(cboGroup) : txtDescription);
        });
        return;
    }
    if (xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl())) {
        KeyCode = 0;
        // Setting Value to true presses the button, so the keyboard takes the same way out as a
        // click. While Abandon is disabled the key is used up without effect.
        if (cmdAbandon->Enabled()) cmdAbandon->Value(true);
    }
}

// Gives back what Form_Load and the set-up acquired, so that the form can be loaded again from a
// clean start.
void frmDeadStockDetail::Form_Unload()
{
    for (jet::RecordsetPtr* rs : {&m_rsUoU, &m_rsUoPS, &m_rsGroups, &m_rsTypes, &m_rsStockType, &m_rsItem,
                                  &m_rsLocations, &m_rsBreeds, &m_rsNominals}) {
        // A member may be null or its recordset already closed, depending on the type and on how
        // far the set-up came, so it is closed only if it still exists. An error while closing is
        // ignored, because the remaining ones must still be released.
        if (*rs && xavora::DAO_ADO && xavora::DAO_ADO->RSExistsNew(*rs)) {
            try {
                (*rs)->Close();
            } catch (const std::exception&) {
            }
        }
        rs->reset();
    }
    // These three are only released, without an explicit close.
    m_rsRatings.reset();
    m_rsVAT.reset();
    m_rsSemenList.reset();
    m_vntFertArray = vb::Variant();
    // The wrappers refer to the form's controls, so they are dropped here, while those controls
    // still exist.
    for (auto* w : {&ulvcboUoU, &ulvcboUoPS, &ulvcboGroup, &ulvcboTradNom, &ulvcboVATRate, &ulvcboLerapsRating,
                    &ulvcboBreed, &ulvcboHUKIBull})
        w->reset();
    for (auto& w : m_txtWrappers) w.reset();
    for (auto& w : m_chkWrappers) w.reset();
    for (auto& w : m_cmdWrappers) w.reset();
    ulvTypeList.reset();
    m_dtpAvFrom.reset();
    // The check list is shared, so it is given up together with its owner's name; a form opened
    // later then builds its own.
    if (xavora::g) {
        xavora::g->ValidationObjList = nullptr;
        xavora::g->strCurValidationList.clear();
    }
}

// Takes over the fertiliser analysis entered for an item that has no record yet and keeps it in
// m_vntFertArray until the form unloads. The returned Variant is empty and carries no result.
vb::Variant frmDeadStockDetail::frmDeadStockDetailReturnFertArrayForNew(const vb::Variant& vntFertArray)
{
    m_vntFertArray = vntFertArray;
    return vb::Variant();
}

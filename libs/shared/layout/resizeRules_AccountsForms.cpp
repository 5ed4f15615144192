// The layout rules of the accounts and payroll forms of the program family:
// accounts reports, budgets, bank reconciliation, payroll, stock, invoices,
// payments and VAT.  No form of this program carries these names; a form of
// one of them that owns a resizer gets these rules.  Each procedure is a
// fixed table: the ghost frames of pass 1, then the rows of pass 2 in order.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

// Accounts reports, budgets and the bank reconciliation: criteria stay
// centred, report views and grids stretch, bottom buttons follow the bottom.
void resizeRules::LoadRulesFor_frmAccSelReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Both arguments go straight to the table runner, and this procedure itself neither reads nor
    // sets iprocess. In the flags the second letter is the axis: C keeps a control centred, M
    // moves it with the far edge and R stretches it. If the form grows 200 wider and 100 taller,
    // cboCC moves 100 right, cmdCommit moves 100 right and 100 down, and flexReport gains the full
    // 200 by 100. The empty braces mean that no ghost frame is made in pass 1.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboCC", CX),
                     Row(u"cboCustomer", CX),
                     Row(u"cboHash", CX),
                     Row(u"cboInvType", CX),
                     Row(u"cboNominal", CX),
                     Row(u"chkQtyStyle", CX),
                     Row(u"chkUseDate", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"dtpFrom", CX),
                     Row(u"dtpTo", CX),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraNotes", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAccSelReport", CX),
                     Row(u"lblAction", CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"tabRptView", RX | RY),
                     Row(u"txtAmount", CX),
                     Row(u"txtText", CX),
                     Row(u"cboAmountType", CX),
                 });
}

// Handles a form with two grids, flexNominal and flexSpreadsheet. Each grid has the same stretch
// flags as its view frame, so a change to one of these rows normally needs the same change in its
// partner.
void resizeRules::LoadRulesFor_frmAmendBudget(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // fraNomSelect and Line1 have RX without RY: they widen with the form but keep their height,
    // so all extra height is left to the rows that carry RY. Adding RY to fraNomSelect would make
    // it grow downwards along with the grids.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboBUType", CX),
                     Row(u"cboCC", CX),
                     Row(u"cboNetGross", CX),
                     Row(u"cboNominal", CX),
                     Row(u"cboPayNom", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"dtpFrom", CX),
                     Row(u"dtpTo", CX),
                     Row(u"flexNominal", RX | RY),
                     Row(u"flexSpreadsheet", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraNominalView", RX | RY),
                     Row(u"fraNomSelect", RX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraSpreadsheetView", RX | RY),
                     Row(u"Label5", CX),
                     Row(u"lblAction", CX),
                     Row(u"lblBURCap", CX),
                     Row(u"Line1", RX),
                     Row(u"tabRptView", RX | RY),
                     Row(u"txtBUName", CX),
                     Row(u"txtOpenBal", CX),
                 });
}

// The one table of the accounts reports group that pins frames to the right edge instead of
// centring them.
void resizeRules::LoadRulesFor_frmBankRec(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Frame1 to Frame6 use MX, so they keep their size and their distance from the right edge.
    // When the form grows 200 wider, flexRecGrid gains 200 and each of the six frames moves 200
    // right, which leaves the gap between grid and frames as it was. With CX they would move only
    // 100 and the widened grid could run under them.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexRecGrid", RX | RY),
                     Row(u"Frame1", MX),
                     Row(u"Frame2", MX),
                     Row(u"Frame3", MX),
                     Row(u"Frame4", MX),
                     Row(u"Frame5", MX),
                     Row(u"Frame6", MX),
                     Row(u"fraRecList", RX | RY),
                 });
}

// Apart from the five bottom buttons, nothing here is centred; the other controls fill the form.
void resizeRules::LoadRulesFor_frmBSReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The four stretching rows take the whole change on both axes, so each keeps its margins to
    // the form or to a container that stretches in the same way. Dropping RX or RY from one of
    // them would leave it at its old size on that axis while the others grow.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraDataControls", RX | RY),
                     Row(u"datReport", RX | RY),
                     Row(u"Frame1", RX | RY),
                     Row(u"msgReport", RX | RY),
                 });
}

// Shares many control names with the budget form's table, but the two are separate lists, so a
// control renamed on both forms has to be changed in both.
void resizeRules::LoadRulesFor_frmBUReports(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // fraDataSetDetail is only centred and keeps its size, while fraRptCriteria stretches. The
    // waiting display is split in the same way: fraCalculating grows with the form, and aniPie and
    // lblAction just stay in its middle at their own size.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboACCYear", CX),
                     Row(u"cboBUFile", CX),
                     Row(u"cboCC", CX),
                     Row(u"cboNetGross", CX),
                     Row(u"cboPayNom", CX),
                     Row(u"chkSuppressZeros", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"dtpActuals", CX),
                     Row(u"dtpFrom", CX),
                     Row(u"dtpTo", CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraDataSetDetail", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"lblBURCap", CX),
                     Row(u"picBUName", CX),
                     Row(u"tabRptView", RX | RY),
                     Row(u"txtOpenBal", CX),
                 });
}

// Uses two ghosts, because each of its two selection frames is centred and so cannot itself reach
// across a wider form.
void resizeRules::LoadRulesFor_frmGenericAccReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Pass 1 makes a ghost for each listed frame, and the table then addresses it by the frame's
    // name plus "_Ghost". The frame is centred and the ghost stretched: 200 more width moves
    // fraSelect1 by 100 and widens fraSelect1_Ghost by 200. Each Ghost entry therefore needs two
    // rows, one for the frame and one for its ghost. Without the second, the ghost would have no
    // stretch rule and would stay narrow behind the centred frame.
    RunRuleTable(objform, iprocess, {Ghost(u"fraSelect1"), Ghost(u"fraSelect2")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraReport1", RX | RY),
                     Row(u"fraSelect1", CX),
                     Row(u"fraSelect2", CX),
                     Row(u"lblAction", CX),
                     Row(u"fraSelect1_Ghost", RX),
                     Row(u"fraSelect2_Ghost", RX),
                 });
}

// A variant of the table above with one selection frame, and with fraRptView as the stretching
// report frame in place of fraReport1.
void resizeRules::LoadRulesFor_frmGenericAccReport2(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Ghost entry, fraSelect1 row and fraSelect1_Ghost row belong together. To add a second
    // selection frame, add all three for it, as the two-frame table does.
    RunRuleTable(objform, iprocess, {Ghost(u"fraSelect1")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"fraSelect1", CX),
                     Row(u"lblAction", CX),
                     Row(u"fraSelect1_Ghost", RX),
                 });
}

// Holds the same rules as the frmBSReport table, less the rows for fraDataControls and datReport.
void resizeRules::LoadRulesFor_frmPLReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Frame1 and msgReport both take the full change on both axes, so the grid and the frame stay
    // in step. The buttons carry MY without RY: they follow the bottom edge but never grow taller.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", RX | RY),
                     Row(u"msgReport", RX | RY),
                 });
}

// Payroll forms and the payments report.
void resizeRules::LoadRulesFor_frmGenericPayrollReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // This Ghost entry names a second control, fraRptView, which also has its own stretching row
    // below. If that frame is renamed, both places must change, and the same goes for Frame2,
    // whose name appears in the Ghost entry, in its own row and within Frame2_Ghost.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame2", u"fraRptView")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"Frame2", CX),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"Frame2_Ghost", RX),
                 });
}

// General names such as Frame1 mean something different on each form: here Frame1 stretches both
// ways, while on the bank reconciliation form it moves with the right edge. Rows for such names
// can't be copied from one table to another without checking the form.
void resizeRules::LoadRulesFor_frmPayReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Frame2 keeps its size and stays centred over its ghost. Neither Frame2 nor Frame2_Ghost has
    // a vertical flag, so both stay at the same height on the form, and msgReport and Frame1 take
    // up any extra height.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame2")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", RX | RY),
                     Row(u"Frame2", CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"Frame2_Ghost", RX),
                 });
}

// The longest table of the file, since the many labels and text boxes of this form are each listed
// by name. A control added to the form needs its own row here to take part in the layout.
void resizeRules::LoadRulesFor_frmPREmpDetail(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Only Frame3 gets a ghost; chkGhost is an ordinary centred control in spite of its name, with
    // no Ghost entry behind it. cmdViewCal follows the bottom edge like the five usual buttons,
    // but cmdEnableAdj lacks MY and keeps its height on the form. Among the grids, msgHours is
    // centred at a fixed size, while msgDecs, msgStdAdjust and msgSummary stretch both ways.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame3")},
                 {
                     Row(u"chkGhost", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdEnableAdj", CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdViewCal", MY | CX),
                     Row(u"dtpLastPayDate", CX),
                     Row(u"dtpLastSick", CX),
                     Row(u"fraEmployment", RX | RY),
                     Row(u"Frame1", CX),
                     Row(u"Frame3", CX),
                     Row(u"Frame4", CX),
                     Row(u"Frame5", CX),
                     Row(u"fraNAAddress", RX | RY),
                     Row(u"fraNABankDetail", RX | RY),
                     Row(u"fraPayDetail", RX | RY),
                     Row(u"fraPayOther", CX),
                     Row(u"fraPayPayCalc", CX),
                     Row(u"fraPayTCs", CX),
                     Row(u"fraProfile", RX | RY),
                     Row(u"fraStdAdjust", RX | RY),
                     Row(u"fraSummary", RX | RY),
                     Row(u"Label10", CX),
                     Row(u"Label11", CX),
                     Row(u"Label17", CX),
                     Row(u"Label18", CX),
                     Row(u"Label19", CX),
                     Row(u"Label20", CX),
                     Row(u"Label21", CX),
                     Row(u"Label22", CX),
                     Row(u"Label23", CX),
                     Row(u"Label27", CX),
                     Row(u"Label28", CX),
                     Row(u"Label55", CX),
                     Row(u"Label6", CX),
                     Row(u"Label61", CX),
                     Row(u"Label7", CX),
                     Row(u"Label8", CX),
                     Row(u"Label9", CX),
                     Row(u"lblLastPay", CX),
                     Row(u"lblOT1Rate", CX),
                     Row(u"lblOT2Rate", CX),
                     Row(u"lblStdRate", CX),
                     Row(u"mebNASortCode", CX),
                     Row(u"msgDecs", RX | RY),
                     Row(u"msgHours", CX),
                     Row(u"msgStdAdjust", RX | RY),
                     Row(u"msgSummary", RX | RY),
                     Row(u"tabNAGroup", RX | RY),
                     Row(u"txtAvEarn", CX),
                     Row(u"txtNAAccName", CX),
                     Row(u"txtNAAccNo", CX),
                     Row(u"txtNAAdd1", CX),
                     Row(u"txtNAAdd2", CX),
                     Row(u"txtNAAutoRef", CX),
                     Row(u"txtNABankName", CX),
                     Row(u"txtNABeneRef", CX),
                     Row(u"txtNACounty", CX),
                     Row(u"txtNADebitCard", CX),
                     Row(u"txtNAPostCode", CX),
                     Row(u"txtNATown", CX),
                     Row(u"txtNAVillage", CX),
                     Row(u"txtOT1Rate", CX),
                     Row(u"txtOT2Rate", CX),
                     Row(u"txtPrevGross", CX),
                     Row(u"txtPrevTax", CX),
                     Row(u"txtStdHRate", CX),
                     Row(u"txtStdPRate", CX),
                     Row(u"Frame3_Ghost", RX),
                 });
}

// Five of the rows take half of each change of height each.
void resizeRules::LoadRulesFor_frmPREmpPay(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The pair 1, 2 is the share of the height change that a row takes. If the form grows 100
    // taller, fraProfile grows by 50; fraStdAdjust also grows by 50 and, through CY, moves down by
    // 50, so its bottom edge drops by the full 100. Rows without the pair, such as fraPayDetails,
    // grow by all 100. The shares of frames stacked above each other must add up to the whole, or
    // they would overlap or leave a gap. cmdPrev and cmdNext follow the bottom like the other
    // buttons there.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdEmployee", CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdNext", MY | CX),
                     Row(u"cmdPrev", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraPayDetails", RY | CX),
                     Row(u"fraZeroPay", RY | CX),
                     Row(u"Frame2", RY | CX, 1, 2),
                     Row(u"Frame3", CX),
                     Row(u"Frame4", CY),
                     Row(u"Frame5", CY),
                     Row(u"fraProfile", RY | CX, 1, 2),
                     Row(u"fraStdAdjust", RY | CX | CY, 1, 2),
                     Row(u"lblTotEachHours", CY),
                     Row(u"msgHours", RY, 1, 2),
                     Row(u"msgStdAdjust", RY, 1, 2),
                     Row(u"txtOT1Hours", CY),
                     Row(u"txtOT2Hours", CY),
                     Row(u"txtStdHours", CY),
                 });
}

// Adds cmdClone to the usual five bottom buttons, with the same MY | CX flags so that the whole
// line of buttons moves as one.
void resizeRules::LoadRulesFor_frmPREmpSelect(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // fraStandard stays centred at its own size while fraStandard_Ghost spans the growing width.
    // fraSelect and msgAniSelect absorb all extra height, so a taller form shows more of the
    // selection grid and leaves fraStandard where it is.
    RunRuleTable(objform, iprocess, {Ghost(u"fraStandard")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdClone", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraSelect", RX | RY),
                     Row(u"fraStandard", CX),
                     Row(u"msgAniSelect", RX | RY),
                     Row(u"fraStandard_Ghost", RX),
                 });
}

// Has none of the cmd buttons that the other tables list, so the bottom of this form is ruled by
// Frame1, lblNoStats and Picture1 instead.
void resizeRules::LoadRulesFor_frmPRIntro(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Three ways of holding an edge meet here. Frame1 and lblNoStats follow the bottom and widen,
    // Picture1 follows the bottom but keeps its left position and its size, and fraStats follows
    // the right edge at its old height on the form. With 200 more width and 100 more height,
    // Frame1 drops 100 and widens 200, Picture1 only drops 100, and fraStats only moves 200 right.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPieSR", CX),
                     Row(u"Frame1", MY | RX),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"fraReminders", RX | RY),
                     Row(u"fraStats", MX),
                     Row(u"fraSummaries", RX | RY),
                     Row(u"lblDebugWarning", CX),
                     Row(u"lblNoStats", MY | RX),
                     Row(u"msgSchedule", RX | RY),
                     Row(u"Picture1", MY),
                     Row(u"rtbProcessingText", CX),
                 });
}

// Stock, invoice, payment and VAT forms.
void resizeRules::LoadRulesFor_frmAmendStock(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The two ghosts need different rows. A ghost has to share the vertical flag of its frame:
    // fraDSStockDetails moves with the bottom, so its ghost has MY | RX, whereas Frame1 stays put
    // vertically and its ghost has RX alone. Without MY the first ghost would stay behind when its
    // frame moves down. msgDSItems moves along with fraDSStockDetails at a fixed size, and
    // msgStock takes the extra height.
    RunRuleTable(objform, iprocess, {Ghost(u"fraDSStockDetails"), Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraDSStockDetails", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"Frame2", RX | RY),
                     Row(u"msgStock", RX | RY),
                     Row(u"msgDSItems", MY | CX),
                     Row(u"fraDSStockDetails_Ghost", MY | RX),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// Rules the bottom buttons only; no other control of this form gets a rule from this table.
void resizeRules::LoadRulesFor_frmDeadstockPS(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // All five rows share MY | CX, so the buttons keep their spacing: each moves by half the
    // change in width and the whole change in height.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                 });
}

// Same five rules as for frmDeadstockPS, kept as a separate table so that either form can gain
// rows of its own without touching the other.
void resizeRules::LoadRulesFor_frmLivestockPS(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // No row carries RX or RY, so nothing is resized through this table. A grid added to the form
    // would need a stretching row here before it could use the extra space.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                 });
}

// Laid out like the generic accounts reports: a centred selection frame over a ghost, with a
// stretching report below the same flags.
void resizeRules::LoadRulesFor_frmStockListingReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // fraSel1 and fraSel1_Ghost differ only in CX against RX. If the form grows 200 wider, the
    // frame moves 100 right and the ghost gains 200, so the frame stays in the middle of the
    // ghost.
    RunRuleTable(objform, iprocess, {Ghost(u"fraSel1")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraSel1", CX),
                     Row(u"fraStock", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"fraSel1_Ghost", RX),
                 });
}

// A criteria and report form without ghosts: fraRptCriteria itself stretches, so its centred
// contents already have a background that spans the form.
void resizeRules::LoadRulesFor_frmUsageAudReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Each of the combos cboEvent1 to cboEvent7 has its own row, as a row names one control and
    // not a range. All of them have the same CX flag as the labels and the date pickers, so the
    // criteria shift sideways by one equal amount and stay lined up with their captions.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboEvent1", CX),
                     Row(u"cboEvent2", CX),
                     Row(u"cboEvent3", CX),
                     Row(u"cboEvent4", CX),
                     Row(u"cboEvent5", CX),
                     Row(u"cboEvent6", CX),
                     Row(u"cboEvent7", CX),
                     Row(u"chkUseDate", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"dtpFrom", CX),
                     Row(u"dtpTo", CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"lblCBOEvent", CX),
                     Row(u"lblDateFrom", CX),
                     Row(u"lblDateTo", CX),
                     Row(u"lbltxtEvent", CX),
                     Row(u"lblValue", CX),
                     Row(u"picValue", CX),
                     Row(u"tabRptView", RX | RY),
                     Row(u"txtEvent1", CX),
                     Row(u"chkEvent1", CX),
                 });
}

// Lays out an invoice with a centred top part, a stretching grid and a footer that follows the
// bottom edge.
void resizeRules::LoadRulesFor_frmInvoiceBuilder(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // One ghost serves two frames: it belongs to fraTopLine and is also given fraItemDetail, and
    // both frames have CX so that they shift together over it. Giving one of them another
    // horizontal flag would pull them apart. cmdAddLine and cmdDeleteLine lack MY and so stay
    // level with the top part instead of dropping with the bottom buttons. In the footer, Frame1
    // only moves down, while Frame2 moves down and widens.
    RunRuleTable(objform, iprocess, {GhostBelow(u"fraTopLine", 1, u"fraItemDetail")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdAddLine", CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdDeleteLine", CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraItemDetail", CX),
                     Row(u"Frame1", MY),
                     Row(u"Frame2", MY | RX),
                     Row(u"fraSummaryHolder", RX | RY),
                     Row(u"fraTopLine", CX),
                     Row(u"msgDetail", RX | RY),
                     Row(u"txtAddComment", RX),
                     Row(u"fraTopLine_Ghost", RX),
                 });
}

// Covers invoice, payment, transfer and conversion frames in one table, each with its own rule.
void resizeRules::LoadRulesFor_frmInvoiceEntry(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // fraItemDetail is MY | RX here but only CX on the invoice builder, so the two rows must not
    // be made alike. fraConvert and fraTransferHolder also follow the bottom and widen, while
    // msgConvert widens at a fixed height: adding RY to it would let it outgrow fraConvert, which
    // never gets taller. The extra height goes to msgDetail, flexTransferDetail, fraSummaryHolder
    // and tabEntryType, the last of which is also named in the Ghost entry.
    RunRuleTable(objform, iprocess, {Ghost(u"fraTopLine", u"tabEntryType")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexTransferDetail", RX | RY),
                     Row(u"fraConvert", MY | RX),
                     Row(u"fraDeliveryInfo", MY | CX),
                     Row(u"fraInvoiceDetail", MY | CX),
                     Row(u"fraItemDetail", MY | RX),
                     Row(u"fraPaymentDetail", MY | CX),
                     Row(u"fraSummaryHolder", RX | RY),
                     Row(u"fraTopLine", CX),
                     Row(u"fraTranFromDetail", CX),
                     Row(u"fraTransferDetail", CX),
                     Row(u"fraTransferHolder", MY | RX),
                     Row(u"fraTranToDetail", CX),
                     Row(u"msgConvert", RX),
                     Row(u"msgDetail", RX | RY),
                     Row(u"tabEntryType", RX | RY),
                     Row(u"fraTopLine_Ghost", RX),
                 });
}

// Another table of bottom buttons alone, with the same five rules as the two PS forms.
void resizeRules::LoadRulesFor_frmInvoicePrintOpts(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Since only MY and CX occur, a larger form moves the buttons and changes no size.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                 });
}

// Follows the pattern of frmAmendStock: one centred frame that keeps its height on the form, one
// that follows the bottom, and a stretching grid.
void resizeRules::LoadRulesFor_frmPayDorC(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // When the form grows 100 taller, fraPaymentDetails and its ghost both drop 100 while Frame2
    // and msgDorC grow 100, so the gap between the grid and the payment frame stays the same. The
    // ghost of Frame1 has no MY because Frame1 doesn't move vertically.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1"), Ghost(u"fraPaymentDetails")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"Frame2", RX | RY),
                     Row(u"fraPaymentDetails", MY | CX),
                     Row(u"msgDorC", RX | RY),
                     Row(u"Frame1_Ghost", RX),
                     Row(u"fraPaymentDetails_Ghost", MY | RX),
                 });
}

// The summary frame sits borderless inside its ghost, which reaches down to
// the bottom of the VAT tab strip.
void resizeRules::LoadRulesFor_frmVatPeriod(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // This ghost stretches on both axes, unlike the others in the file, which only widen, and so
    // its frame is centred on both axes to match. With 200 more width and 100 more height the
    // ghost grows by exactly that, and fraSummary moves 100 right and 50 down at its old size. The
    // tab strip has RX | RY as well, which keeps the bottom of the ghost level with it.
    RunRuleTable(objform, iprocess, {GhostBelow(u"fraSummary", 2, u"tabVat")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexVATPurchases", RX | RY),
                     Row(u"flexVATSales", RX | RY),
                     Row(u"flexVATScales", RX | RY),
                     Row(u"flexVATTransfers", RX | RY),
                     Row(u"fraQLExceptions", RX | RY),
                     Row(u"fraQLOutput", RX | RY),
                     Row(u"fraSummary", CX | CY),
                     Row(u"fraVATAudit", RX | RY),
                     Row(u"fraVATPurchases", RX | RY),
                     Row(u"fraVATSales", RX | RY),
                     Row(u"fraVATScales", RX | RY),
                     Row(u"fraVatTransfers", RX | RY),
                     Row(u"msgQLExceptions", RX | RY),
                     Row(u"msgQLOutput", RX | RY),
                     Row(u"msgReport", RX | RY),
                     Row(u"tabVAT", RX | RY),
                     Row(u"fraSummary_Ghost", RX | RY),
                 });
}

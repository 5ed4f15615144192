// The layout rules of the other forms of the program family: the
// contractors' diary, ledger management, plans and client lists, the customer
// database, field records and block books, the entry-level edition, milk
// production and quota, order processing and movements, data exchange and
// report set-up.  No form of this program carries these names; a form of one
// of them that owns a resizer gets these rules.  Each procedure is a fixed
// table: the ghost frames of pass 1, then the rows of pass 2 in order.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

// The contractors' diary.
void resizeRules::LoadRulesFor_frmCDIntro(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The two statistics frames keep their height at the bottom and widen, while the reminders and
    // summaries take the growth in height. With 200 more in height, fraReminders becomes 200
    // taller and fraCDStats moves down 200, so the distance between them is kept. Giving
    // fraCDStats a height switch as well would make it run past the bottom by the amount it grew.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPieSR", CX),
                     Row(u"fraCDStats", MY | RX),
                     Row(u"fraRSStats", MY | RX),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"fraReminders", RX | RY),
                     Row(u"fraStats", MX),
                     Row(u"fraSummaries", RX | RY),
                     Row(u"msgAtAGlance", RX | RY),
                     Row(u"msgStatsADO", RX),
                     Row(u"Picture1", MY),
                     Row(u"rtbProcessingText", CX),
                     Row(u"cmdUpdateStats", MY),
                 });
}

// Takes no view into account: the two views of this form have tables of their own, and this one
// holds neither ghosts nor rows.
void resizeRules::LoadRulesFor_frmCDJobs(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The call is made even though both lists are empty, because RunRuleTable also records the
    // controls of the form. Leaving it out would skip that recording as well as the rules.
    RunRuleTable(objform, iprocess, {}, {});
}

// Covers the view that shows an address, contact numbers and a job summary. Controls are looked up
// by name, so a control renamed on the form has to be renamed in this table too; a row that finds
// no control has no effect and gives no sign of it here.
void resizeRules::LoadRulesFor_frmCDJobs_viewA(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The name ontop belongs to no control, so the ghost goes on the form itself. Both the summary
    // and its ghost move down with the bottom edge, but the ghost widens while the summary stays
    // centred. When the form grows 400 wider, fraAddress takes the 400 and fraContactNumbers moves
    // 400 to the right, which keeps the two side by side without overlap.
    RunRuleTable(objform, iprocess, {Ghost(u"fraJobSummary", u"ontop")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraAddress", RX),
                     Row(u"fraContactNumbers", MX),
                     Row(u"fraJob", RX | RY),
                     Row(u"fraJobList", RX | RY),
                     Row(u"fraJobSummary", MY | CX),
                     Row(u"msgOrders", RX | RY),
                     Row(u"fraJobSummary_Ghost", MY | RX),
                 });
}

// Uses the rows of the first view without those for the address, the contact numbers, the job
// summary and its ghost. A change to the buttons or the order list has to be made in both tables
// if the views are to behave alike.
void resizeRules::LoadRulesFor_frmCDJobs_viewB(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // With no summary frame to centre, the ghost list is empty. The job frame, the job list and
    // the orders grid each take the whole change in width and height, since no divisor is given.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraJob", RX | RY),
                     Row(u"fraJobList", RX | RY),
                     Row(u"msgOrders", RX | RY),
                 });
}

// Works like the generic animal report with a single criteria frame. Frame2 keeps its width and
// stays centred, and the ghost behind it fills the rest of the band across the report view.
void resizeRules::LoadRulesFor_frmGenericContractorsReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The ghost is placed in fraRptView, not on the form, so it shares the position and visibility
    // of its container. The name in the last row is the frame's name with _Ghost added; if Frame2
    // were renamed in one list only, the ghost would be made but never widened.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame2", u"fraRptView")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"Frame2", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"tabRptView", RX | RY),
                     Row(u"Frame2_Ghost", RX),
                 });
}

// Ledger management.
void resizeRules::LoadRulesFor_frmLMConfiguration(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The animation is the one control given a rule. Other controls on the form get no row and so
    // no switches from this table.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                 });
}

// Keeps the payment details at the bottom under a growing data grid, with the totals held against
// the right edge.
void resizeRules::LoadRulesFor_frmLMDataEntry(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The ghost of fraPaymentDetails needs the move down as well as the stretch in width. If it
    // merely widened, a form 300 taller would leave it 300 above the frame it belongs behind. The
    // frames fraGross, fraNet, fraPaySummary and fraSummary follow the right edge at a fixed size,
    // so extra width goes to the grid and to fraCriteria.
    RunRuleTable(objform, iprocess, {Ghost(u"fraPaymentDetails")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexDataGrid", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraCriteria", RX),
                     Row(u"fraDataGrid", RX | RY),
                     Row(u"fraGross", MX),
                     Row(u"fraNet", MX),
                     Row(u"fraPaymentDetails", MY | CX),
                     Row(u"fraPaySummary", MX),
                     Row(u"fraSummary", MX),
                     Row(u"lblAction", CX),
                     Row(u"fraPaymentDetails_Ghost", MY | RX),
                 });
}

// Differs from the contractors' report in having no ghost: the event criteria are centred through
// their holder frame, and nothing is made in pass 1.
void resizeRules::LoadRulesFor_frmLMGenericReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The tab strip, the report view and the grid are all given the full change. A control inside
    // a frame needs its own row, because making the frame 200 wider does not by itself make the
    // grid in it 200 wider.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraEventCriteriaHolder", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"tabRptView", RX | RY),
                 });
}

// Shares its pattern with the diary's opening screen: progress and list areas stretch, and a band
// at the bottom keeps its height.
void resizeRules::LoadRulesFor_frmLMIntro(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The reminders frame and the schedule list take the same change, so the list keeps its
    // margins in the frame. Frame1 and Picture1 both move with the bottom edge, but Picture1 has
    // no stretch and keeps its size while Frame1 widens.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPieSR", CX),
                     Row(u"Frame1", MY | RX),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"fraReminders", RX | RY),
                     Row(u"fraSummaries", RX | RY),
                     Row(u"msgSchedule", RX | RY),
                     Row(u"Picture1", MY),
                     Row(u"rtbProcessingText", CX),
                 });
}

// Divides the invoice screen into a top line and detail of fixed height, a summary that takes the
// growth in height, and an item detail band that stays at the bottom.
void resizeRules::LoadRulesFor_frmLMInvoiceEntry(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // On a form 250 taller, Frame1, fraSummaryHolder and msgDetail grow by 250 and fraItemDetail
    // moves down 250. The top line has no vertical switch, and neither has its ghost, so the two
    // stay level. Frame2 and Frame3 hold to the right edge and leave the extra width to the
    // stretching frames.
    RunRuleTable(objform, iprocess, {Ghost(u"fraTopLine", u"ontop")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraInvoiceDetail", RX),
                     Row(u"fraItemDetail", MY | RX),
                     Row(u"Frame1", RX | RY),
                     Row(u"Frame2", MX),
                     Row(u"Frame3", MX),
                     Row(u"fraSummaryHolder", RX | RY),
                     Row(u"fraTopLine", CX),
                     Row(u"msgDetail", RX | RY),
                     Row(u"fraTopLine_Ghost", RX),
                 });
}

// Plans and the client list.
void resizeRules::LoadRulesFor_frmAddPlan(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The table matches those of the client list and the plan view apart from a few rows, and
    // nothing is shared between them. A change to the common buttons, Frame1 or fraPlan therefore
    // has to be repeated in each. Frame1 has no vertical switch, so the height gained goes to
    // fraPlan and msgPlan.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdNotes", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"fraPlan", RX | RY),
                     Row(u"lblinstructions", CX),
                     Row(u"msgPlan", RX | RY),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// Applies the plan entry pattern to a list of clients. The grid row names msgClients, while the
// frame around the layout is still called fraPlan.
void resizeRules::LoadRulesFor_frmClientList(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Both fraPlan and msgClients take the full change. If the grid's row were dropped, a form 300
    // taller would leave 300 of empty frame below the list.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdNotes", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"fraPlan", RX | RY),
                     Row(u"lblinstructions", CX),
                     Row(u"msgClients", RX | RY),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// Extends the plan entry pattern with rows for an updating notice, a starting picture and an edit
// box.
void resizeRules::LoadRulesFor_frmViewPlans(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The two notices are centred across the width but have no vertical switch, so they keep their
    // height on the form. The edit box txtGridAmend follows the right edge: on a form 200 wider it
    // moves 200 to the right and keeps its own width. The ghost of Frame1 is made on the form
    // because no container is given.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdNotes", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"fraPlan", RX | RY),
                     Row(u"lblinstructions", CX),
                     Row(u"msgPlan", RX | RY),
                     Row(u"picInitframe", CX),
                     Row(u"fraUpdating", CX),
                     Row(u"txtGridAmend", MX),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// The customer database.
void resizeRules::LoadRulesFor_frmQNBCusMatches(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The results grid and the frame take equal changes, so the margin between them stays as
    // designed. The five buttons share one pair of switches: centring them together and moving
    // them down by one amount keeps the row of buttons in line.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexResults", RX | RY),
                     Row(u"fraMainFrame", RX | RY),
                 });
}

// The four panels sit borderless inside their ghosts.  The third argument
// is "ontop" as the table has always given it: it names no control, so the
// ghosts are not stretched and go on the form itself.
void resizeRules::LoadRulesFor_frmQNBCustDetail(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Each panel and its ghost take the same change in height, but the ghost alone widens. On a
    // form 400 wider and 100 taller, the ghost gains 400 by 100, while the panel becomes 100
    // taller and moves 200 to the right if it was centred before. Dropping the height switch from
    // one of a pair would leave the panel shorter or longer than the ghost around it. Above them,
    // Frame3 takes the extra width and Frame1 moves aside with the right edge.
    RunRuleTable(objform, iprocess,
                 {
                     GhostBelow(u"fraModules", 2, u"ontop"),
                     GhostBelow(u"fraNAAddress", 2, u"ontop"),
                     GhostBelow(u"fraNABankDetail", 2, u"ontop"),
                     GhostBelow(u"fraPayDetail", 2, u"ontop"),
                 },
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdViewCal", MY | CX),
                     Row(u"Frame1", MX),
                     Row(u"Frame3", RX),
                     Row(u"fraModules", RY | CX),
                     Row(u"fraNAAddress", RY | CX),
                     Row(u"fraNABankDetail", RY | CX),
                     Row(u"fraPayDetail", RY | CX),
                     Row(u"fraSummary", RX | RY),
                     Row(u"lblBCMS", MY),
                     Row(u"lblNetwork", MY),
                     Row(u"lblOtherProgs", MY),
                     Row(u"lblSec", MX),
                     Row(u"msgDOS", RY),
                     Row(u"msgSummary", RX | RY),
                     Row(u"msgOrvexModules", RY),
                     Row(u"msgOrvexProgs", RY),
                     Row(u"rtbOthers", MY),
                     Row(u"tabNAGroup", RX | RY),
                     Row(u"txtAContact", RX),
                     Row(u"txtBCMS", MY),
                     Row(u"txtExtraAdd1", RX),
                     Row(u"txtExtraCounty", RX),
                     Row(u"txtNABusName", RX),
                     Row(u"txtNAName", RX),
                     Row(u"txtNetwork", MY),
                     Row(u"txtPersonalName", RX),
                     Row(u"txtSecretary", MX),
                     Row(u"fraModules_Ghost", RX | RY),
                     Row(u"fraNAAddress_Ghost", RX | RY),
                     Row(u"fraNABankDetail_Ghost", RX | RY),
                     Row(u"fraPayDetail_Ghost", RX | RY),
                 });
}

// Combines a stretching search result with many small selection frames that keep their size.
void resizeRules::LoadRulesFor_frmQNBFindUser(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The frames for address, user, support and the like are centred one by one, so frames that
    // stand side by side can keep their arrangement only if they are centred by the same shift.
    // The basic selection and detail frames stretch both ways instead, as do the report view and
    // its grid.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexCustType", CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraActions", CX),
                     Row(u"fraAddress", CX),
                     Row(u"fraAdvanced", CX),
                     Row(u"fraBasicDetailsDB", RX | RY),
                     Row(u"fraBasicSelectionDB", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraOthers", CX),
                     Row(u"fraRptView", RX | RY),
                     Row(u"fraSoftWare", CX),
                     Row(u"fraSupport", CX),
                     Row(u"fraUser", CX),
                     Row(u"lblAction", CX),
                     Row(u"tabReport", RX | RY),
                 });
}

// Puts a heading frame of fixed size over a schedule that fills the rest.
void resizeRules::LoadRulesFor_frmQNBSchedule(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // As Frame1 and its ghost have no vertical switch, they stay at the top whatever the height.
    // The schedule frame and its grid then absorb the change both ways, and the ghost covers the
    // width that Frame1 leaves free at its sides.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"fraSchedule", RX | RY),
                     Row(u"msgScheduleADO", RX | RY),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// Field records, the field chooser, field reports and field splitting.
void resizeRules::LoadRulesFor_frmFieldRecord(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The ghosts go into three different places: one in the comparison frame, one on the form and
    // one in the detail frame. The comparison halves and their two grids divide a width change by
    // 2, so 200 more width gives 100 to each, while fraComparison around them takes the full 200.
    // The height has no divisor, so each half takes it whole. Without the 2, the halves would
    // together grow by 400 in a frame that gained 200. The fraCompAct row adds the centring
    // switch, which its partner lacks.
    RunRuleTable(objform, iprocess,
                 {
                     Ghost(u"fraCompSelection", u"fraComparison"),
                     Ghost(u"fraHeaderDetail"),
                     Ghost(u"Frame1", u"fraDetail"),
                 },
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraCompAct", RX | RY | CX, 2),
                     Row(u"fraComparison", RX | RY),
                     Row(u"fraCompEst", RX | RY, 2),
                     Row(u"fraCompSelection", CX),
                     Row(u"fraCropping", RX | RY),
                     Row(u"fraDetail", RX | RY),
                     Row(u"fraHeaderDetail", CX),
                     Row(u"Frame1", CX),
                     Row(u"fraSoilAnalysis", RX | RY),
                     Row(u"msgCropping", RX | RY),
                     Row(u"msgDetail", RX | RY),
                     Row(u"msgSoilAnalysis", RX | RY),
                     Row(u"msgUseActual", RX | RY, 2),
                     Row(u"msgUseEstimate", RX | RY, 2),
                     Row(u"tabRecords", RX | RY),
                     Row(u"fraCompSelection_Ghost", RX),
                     Row(u"fraHeaderDetail_Ghost", RX),
                     Row(u"Frame1_Ghost", RX),
                 });
}

// Offers two sets of selection criteria above one grid, and treats the two differently.
void resizeRules::LoadRulesFor_frmFieldSelect(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Both fraStandard and fraAdvanced stay centred at a fixed size, but a ghost is made for
    // fraStandard alone. To give fraAdvanced one would take two entries: the ghost in the first
    // list and a row for fraAdvanced_Ghost in the second, since a ghost without a row has no rule
    // to widen it.
    RunRuleTable(objform, iprocess, {Ghost(u"fraStandard")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexFieldSelect", RX | RY),
                     Row(u"fraAdvanced", CX),
                     Row(u"fraFieldFrame", RX | RY),
                     Row(u"fraStandard", CX),
                     Row(u"fraStandard_Ghost", RX),
                 });
}

// Adds to the report pattern a second ghosted frame, which belongs at the bottom of the view, and
// two further grids.
void resizeRules::LoadRulesFor_frmGenericFieldReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The two ghosts lie in the same view but need different rows. Frame2 stays at the top, so its
    // ghost only widens; fraWSProcessAmend moves down, so its ghost must move down too. The three
    // report grids take identical changes and so keep identical outer margins. The stock list
    // grows in height alone and keeps its width beside the rest.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame2", u"fraRptView"), Ghost(u"fraWSProcessAmend", u"fraRptView")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"flexReport2", RX | RY),
                     Row(u"flexReport3", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraCriteriaHolder", CX),
                     Row(u"fraEventCriteriaHolder", CX),
                     Row(u"fraExtraCriteria", MY | CX),
                     Row(u"Frame2", CX),
                     Row(u"fraNextLevel", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"fraWSProcessAmend", MY | CX),
                     Row(u"lblAction", CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"msgStockList", RY),
                     Row(u"tabRptView", RX | RY),
                     Row(u"Frame2_Ghost", RX),
                     Row(u"fraWSProcessAmend_Ghost", MY | RX),
                 });
}

// Rules the button row and nothing else, so the working area of this form gets no switches from
// here.
void resizeRules::LoadRulesFor_frmSplitFields(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The buttons move down by the full change in height. On a form 150 taller they sit 150 lower,
    // and the space above them grows by that much because no row stretches anything into it.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                 });
}

// The block books and the manure plan.
void resizeRules::LoadRulesFor_frmBlockBook(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // No row widens anything: a wider form leaves its extra width at the sides of the centred
    // panels. Some of the panels also grow in height, and msgLSSelect grows with fraLSSelect. The
    // list has no centring switch because it moves with the frame when it lies inside it; a second
    // shift would push it off its place there.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdShow", MY | CX),
                     Row(u"fraAniSelCriteria", CX),
                     Row(u"fraDiaryAniSummary", RY | CX),
                     Row(u"fraDSItemChoice", CX),
                     Row(u"fraFullAniSummary", RY | CX),
                     Row(u"fraInfo", CX),
                     Row(u"fraInstruct", RY | CX),
                     Row(u"fraLSSelect", RY | CX),
                     Row(u"fraQuarters", CX),
                     Row(u"fraType1", CX),
                     Row(u"fraType2", CX),
                     Row(u"fraType3", RY | CX),
                     Row(u"fraType4", CX),
                     Row(u"fraType5", RY | CX),
                     Row(u"fraType6", CX),
                     Row(u"fraType7", CX),
                     Row(u"fraType8", CX),
                     Row(u"fraTypeGeneral", RY | CX),
                     Row(u"msgDSItems", CX),
                     Row(u"msgLSSelect", RY),
                 });
}

// Follows the block book pattern for fields, again with no row that widens a control. Panels with
// the same name do not always have the same rule: fraType3 is merely centred here but also grows
// in height in the other block book, so rows should not be copied across unchecked.
void resizeRules::LoadRulesFor_frmFMBlockBook(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The field jobs grid takes the same change in height as fraFieldJobs, so a frame 120 taller
    // holds a grid 120 taller. The estimate and fraFEPA frames keep their height and move down
    // with the buttons, which leaves their distance from the button row unchanged.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdResetWSize", CX),
                     Row(u"flexFieldJobs", RY),
                     Row(u"flexFieldSelect", RY),
                     Row(u"fraButtons", CX),
                     Row(u"fraDSItemChoice", CX),
                     Row(u"fraEstimateDetail", MY | CX),
                     Row(u"fraFEPA", MY | CX),
                     Row(u"fraFieldDateOp", CX),
                     Row(u"fraFieldJobs", RY | CX),
                     Row(u"fraFieldSelCriteria", CX),
                     Row(u"fraFieldSummary", RY | CX),
                     Row(u"fraInstruct", RY | CX),
                     Row(u"fraLSSelect", RY | CX),
                     Row(u"fraNotYet", CX),
                     Row(u"fraType3", CX),
                     Row(u"fraType7", CX),
                     Row(u"fraType8", CX),
                     Row(u"fraTypeGeneral", RY | CX),
                     Row(u"msgDSItems", CX),
                 });
}

// Treats cmdNVZTools as one more button in the bottom row, with the same switches as its
// neighbours.
void resizeRules::LoadRulesFor_frmNVZMuckPlan(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The tab control, the grid holder and the grid form a chain of equal stretches. If one link
    // had no row, the controls within it would outgrow it as soon as the form was enlarged. The
    // entry frame keeps its size and is centred across the width.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdNVZTools", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraDataEntry", CX),
                     Row(u"fraRptGridHolder", RX | RY),
                     Row(u"msgReport", RX | RY),
                     Row(u"tabMuckPlan", RX | RY),
                 });
}

// The entry-level edition, milk production and quota entry.
void resizeRules::LoadRulesFor_frmPembleForecast(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The rows do not follow the alphabetical order of most other tables, but no control is named
    // twice, so no row replaces another. The yield boxes, their labels and the forecast grid are
    // centred at a fixed size, while the criteria frame, the report view and the graph stretch. A
    // form 200 wider thus adds 200 to the graph and nothing to the forecast grid.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"txtCowYield", CX),
                     Row(u"txtHeiferYield", CX),
                     Row(u"msgForecast", CX),
                     Row(u"lblInfo", CX),
                     Row(u"lblMPFCriteria", CX),
                     Row(u"fraRptView", RX | RY),
                     Row(u"graReport", RX | RY),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"tabRptView", RX | RY),
                 });
}

// Keeps the many entry panels at their designed size and lets one outer holder follow the form.
void resizeRules::LoadRulesFor_frmPembleInput(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The panels have no vertical switch, so they stay at their height in the form while being
    // centred across it. Making the form 300 wider widens fraOuterHolder by 300 and shifts a
    // centred panel by 150. The frame fraTemp is the exception: it follows the bottom right corner
    // at a fixed size.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"chkAddTreatment", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraBlockEntry", CX),
                     Row(u"fraCalvingNew", CX),
                     Row(u"fraCMTResult", CX),
                     Row(u"fraFullAniSummary", CX),
                     Row(u"fraInstruct", CX),
                     Row(u"fraMastitis", CX),
                     Row(u"fraOuterHolder", RX | RY),
                     Row(u"Frame2", CX),
                     Row(u"fraNotYet", CX),
                     Row(u"fraOthers", CX),
                     Row(u"fraPDAbort", CX),
                     Row(u"fraPurchase", CX),
                     Row(u"fraQuarters", CX),
                     Row(u"fraTemp", MX | MY),
                     Row(u"fraTreatment", CX),
                 });
}

// Has its own set of buttons in the bottom row, for actuals, closing down, configuration and
// reports, in place of the commit and delete ones used elsewhere.
void resizeRules::LoadRulesFor_frmMilkProduction(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The statistics frame and grid stretch both ways here, unlike the main screen, where the
    // frame keeps its height in most flavours. The reminder, graph and report controls take the
    // whole change too, with no divisor, so the rules suit areas that lie over one another or on
    // different tabs, not ones that share a side. The data frame keeps to the bottom right corner.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdActuals", MY | CX),
                     Row(u"cmdCloseDown", MY | CX),
                     Row(u"cmdConfiguration", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdReports", MY | CX),
                     Row(u"datReminders", RX | RY),
                     Row(u"fraData", MX | MY),
                     Row(u"fraGraphs", RX | RY),
                     Row(u"fraNoStats", RX | RY),
                     Row(u"fraStats", RX | RY),
                     Row(u"fraSummaries", RX | RY),
                     Row(u"fraUpdating", RX | RY),
                     Row(u"lblMainText", CX),
                     Row(u"msgReports", RX | RY),
                     Row(u"msgStats", RX | RY),
                 });
}

// Stretches the tab control and leaves its contents without rules of their own.
void resizeRules::LoadRulesFor_frmQMDataEntry(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // A form 200 wider makes tabDataEntry 200 wider, but controls placed on its pages keep the
    // size they have. Any of them that should grow needs its own row.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"tabDataEntry", RX | RY),
                 });
}

// Order processing and movements.
void resizeRules::LoadRulesFor_frmOrderProcessing(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The bottom row has the process and report buttons in place of commit and delete. The header
    // detail widens without gaining height, so on a form 180 taller the whole 180 goes to
    // fraCustomers and its selection grid. The day label holds to the right edge and keeps its
    // distance from it while the header widens.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPieSR", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdProcesses", MY | CX),
                     Row(u"cmdReports", MY | CX),
                     Row(u"flexCustomerSelect", RX | RY),
                     Row(u"fraCustomers", RX | RY),
                     Row(u"fraHeaderDetail", RX),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"lblDayToday", MX),
                     Row(u"lblDebugWarning", CX),
                     Row(u"rtbProcessingText", CX),
                 });
}

// Separates the order screen into an address that widens, contacts and totals that hold to the
// right edge, and an order list that fills the rest.
void resizeRules::LoadRulesFor_frmOPActions(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // On a form 200 wider, fraAddress gains 200 and fraContacts moves 200 to the right. The line
    // count, the order value and its caption need the same switch as one another, or the caption
    // would drift away from the value it describes. The add button is centred but has no move
    // down, so it stays with the upper controls when the height changes.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdAdd", CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraAddress", RX),
                     Row(u"fraColoredEdge", RX | RY),
                     Row(u"fraContacts", MX),
                     Row(u"Frame1", MX),
                     Row(u"fraOrders", RX | RY),
                     Row(u"Label4", MX),
                     Row(u"lblLinesCount", MX),
                     Row(u"lblOrdValCaption", MX),
                     Row(u"lbOrderValue", MX),
                     Row(u"msgOrders", RX | RY),
                 });
}

// Northern Ireland reports deaths as well: three report frames share the
// growth in height there, two everywhere else.  The home country is read
// again before each row that depends on it.
void resizeRules::LoadRulesFor_frmMovePassEmail(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    using C = Condition;
    // For a given home country one row of each opposed pair applies, and its divisor has to match
    // the number of frames stacked there. With 300 more in height, three frames take 100 each, or
    // two take 150 each. Movements follows passports and deaths follows movements, so with three
    // frames the second starts 100 lower and the third 200 lower. The check boxes have no switches
    // of their own and are placed through the frame they name. The grids use the same divisor as
    // their frames, so they do not outgrow them.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Only(C::HomeCountryI, Row(u"chkDeaths", NoSwitch, 1, 1, u"", u"fraMovements", 105)),
                     Row(u"chkMovements", NoSwitch, 1, 1, u"", u"fraPassports", 90),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraCalculating", RX | RY),
                     Only(C::HomeCountryI, Row(u"fraDeaths", RX | RY, 1, 3, u"", u"fraMovements", 110)),
                     Row(u"fraGrids", RX | RY),
                     Row(u"fraMain", CX | CY),
                     Row(u"fraMaintenance", RX | RY),
                     Only(C::HomeCountryNotI, Row(u"fraMovements", RX | RY, 1, 2, u"", u"fraPassports", 100)),
                     Only(C::HomeCountryNotI, Row(u"fraPassports", RX | RY, 1, 2)),
                     Only(C::HomeCountryI, Row(u"fraMovements", RX | RY, 1, 3, u"", u"fraPassports", 100)),
                     Only(C::HomeCountryI, Row(u"fraPassports", RX | RY, 1, 3)),
                     Row(u"lblAction", CX),
                     Only(C::HomeCountryI, Row(u"msgDeathsRpt", RX | RY, 1, 3)),
                     Only(C::HomeCountryNotI, Row(u"msgMoveReport", RX | RY, 1, 2)),
                     Only(C::HomeCountryNotI, Row(u"msgPassReport", RX | RY, 1, 2)),
                     Only(C::HomeCountryI, Row(u"msgMoveReport", RX | RY, 1, 3)),
                     Only(C::HomeCountryI, Row(u"msgPassReport", RX | RY, 1, 3)),
                 });
}

// Keeps the button frames and the movement details centred at a fixed size over an animal list
// that grows in height.
void resizeRules::LoadRulesFor_frmInputMovements(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The list frame and its grid take the same change in height, and the frame alone is centred.
    // The ghost's row stands before the last two rows here, which does no harm: its name occurs
    // once in the table, and the ghosts come from pass 1. The calculating and import frames
    // stretch both ways to cover the form.
    RunRuleTable(objform, iprocess, {Ghost(u"FraMainButtons")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"FraMainButtons", CX),
                     Row(u"FraImportButtons", CX),
                     Row(u"fraMovementDetails", CX),
                     Row(u"fraAnimalList", RY | CX),
                     Row(u"msgAnimals", RY),
                     Row(u"FraMainButtons_Ghost", RX),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraImportSources", RX | RY),
                 });
}

// Data exchange and report set-up.
void resizeRules::LoadRulesFor_frmCSVInterfaces(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The buttons are moved through their frame, fraButtons, so they need no rows themselves. The
    // file list grows in height but keeps its width and stays centred, in line with the drive and
    // folder boxes, which are centred in the same way. The import grid takes the change both ways,
    // as do the export, import and device frames that hold the option panels.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboImportCSVDrives", CX),
                     Row(u"dirImportCSVFiles", CX),
                     Row(u"fraAccounts", CX),
                     Row(u"fraArable", CX),
                     Row(u"fraButtons", MY | CX),
                     Row(u"fraColoredEdge", RX | RY),
                     Row(u"fraDataSelect", RX | RY),
                     Row(u"fraExportCSV", RX | RY),
                     Row(u"fraExportOptions", CX),
                     Row(u"fraExternalDevices", RX | RY),
                     Row(u"fraExternalDevicesOptions", CX),
                     Row(u"fraImportCSV", RX | RY),
                     Row(u"fraWorking", RX | RY),
                     Row(u"Label7", CX),
                     Row(u"Label8", CX),
                     Row(u"lblAction", CX),
                     Row(u"msgImportCSV", RX | RY),
                     Row(u"msgImportCSVFiles", RY | CX),
                     Row(u"pbImport", CX),
                     Row(u"staImportCSV", CX),
                     Row(u"tabLinkOption", RX | RY),
                 });
}

// Has two entry frames at the bottom, each with its own ghost, below a grid that takes the growth.
void resizeRules::LoadRulesFor_frmExtDataProcess(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Both frames have the same switches, and so have both ghosts, which lets either frame appear
    // in the same band. With 250 more in height the grid and its holder grow by 250 and the frames
    // and ghosts move down 250, so none of them slides over the grid. The event selection stays at
    // the top and merely widens.
    RunRuleTable(objform, iprocess, {Ghost(u"fraTLMain"), Ghost(u"fraTLNewETag")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraEventSelection", RX),
                     Row(u"fraGridHolder", RX | RY),
                     Row(u"fraTLMain", MY | CX),
                     Row(u"fraTLNewETag", MY | CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"fraTLMain_Ghost", MY | RX),
                     Row(u"fraTLNewETag_Ghost", MY | RX),
                 });
}

// Centres the extensification criteria as a group in both directions, apart from one label and its
// box at the right.
void resizeRules::LoadRulesFor_frmExtReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The date, holding and forage controls have identical switches, so a form 200 wider and 100
    // taller shifts a centred group by 100 and 50 and keeps its inner spacing. One control without
    // the vertical centring would drop out of line with its label. Label5 and txtSheep follow the
    // right edge instead and have to be changed together. The report frame and grid take the whole
    // change.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cboHolding", CX | CY),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"dtpMoveFrom", CX | CY),
                     Row(u"dtpMoveTo", CX | CY),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraCriteria", RX | RY),
                     Row(u"Frame1", CX | CY),
                     Row(u"fraReport", RX | RY),
                     Row(u"Label1", CX | CY),
                     Row(u"Label2", CX | CY),
                     Row(u"Label3", CX | CY),
                     Row(u"Label4", CX | CY),
                     Row(u"Label5", MX),
                     Row(u"lblAction", CX),
                     Row(u"mshExtensification", RX | RY),
                     Row(u"prgProgress", CX),
                     Row(u"tabReport", RX | RY),
                     Row(u"txtForage", CX | CY),
                     Row(u"txtSheep", MX),
                 });
}

// Rules a heading frame, a main frame with two grids, and a block of data controls.
void resizeRules::LoadRulesFor_frmDCReport(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // The row for Frame2 comes first and that for its ghost last, but each name occurs once, so
    // the distance between them has no effect. The data controls move with both the right and the
    // bottom edge and keep their size. Frame1 and the two grids take equal changes and so keep
    // their margins.
    RunRuleTable(objform, iprocess, {Ghost(u"Frame2")},
                 {
                     Row(u"Frame2", CX),
                     Row(u"fraDataControls", MX | MY),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", RX | RY),
                     Row(u"flexReport", RX | RY),
                     Row(u"msgReport", RX | RY),
                     Row(u"Frame2_Ghost", RX),
                 });
}

// Splits the width between a report group tree and a summary grid, below a centred name frame.
void resizeRules::LoadRulesFor_frmReportGroupEdit(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Both tvwRG and msgSummary have the width divisor 2, while fraMain around them has none. On a
    // form 200 wider and 80 taller, fraMain gains 200 by 80 and the tree and the grid gain 100 by
    // 80 each. A third pane beside them would call for the divisor 3 on each. The summary row also
    // has the centring switch, as fraCompAct has on the field record.
    RunRuleTable(objform, iprocess, {Ghost(u"fraNameFrame")},
                 {
                     Row(u"fraNameFrame", CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"fraMain", RX | RY),
                     Row(u"tvwRG", RX | RY, 2),
                     Row(u"msgSummary", RX | RY | CX, 2),
                     Row(u"fraNameFrame_Ghost", RX),
                 });
}

// Has the same rows as the field splitting form, kept as a table of its own so that either can
// gain rows without affecting the other.
void resizeRules::LoadRulesFor_frmBSPS(forms::Form& objform, std::int16_t& iprocess)
{
    using namespace ulvshared::layout;
    // Pass 1 has nothing to make. In pass 2 a form 200 wider shifts the centred group of buttons
    // by 100, and their spacing stays as designed because they share the same switches.
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                 });
}

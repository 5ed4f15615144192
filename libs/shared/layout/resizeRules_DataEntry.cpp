// The layout rules of the bulk data entry screen: the tab strip, grids and
// introduction stretch, the selection frames stay centred over their ghosts,
// and the summary frame stays centred at the bottom in every flavour.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

// Feeds the bulk data entry table to RunRuleTable: two ghosts first, then the rows in order. The
// order matters here because fraCalSummary has several rows and a later one replaces the switches
// of an earlier one. The introduction text, its heading and the continue button are centred both
// ways inside a stretching frame.
void resizeRules::LoadRulesFor_frmDataEntry(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    // In the Pemble flavour fraCalSummary first gets the stretching switches, and then the row
    // without a condition gives it the bottom and centred ones, which stand. Moving that row above
    // the conditional ones would make the summary stretch in those flavours. Its ghost moves down
    // as well as widening, so it stays behind the frame.
    RunRuleTable(objform, iprocess, {Ghost(u"fraCalSummary", u"x"), Ghost(u"fraSel1")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdContinue", CX | CY),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraCalculating", RX | RY),
                     Only(C::Pemble, Row(u"fraCalSummary", RX | RY)),
                     Only(C::OrvexWithoutMods, Row(u"fraCalSummary", RX | RY)),
                     Row(u"fraCalSummary", MY | CX),
                     Row(u"fraData", RX | RY),
                     Row(u"fraGrid2", RX | RY),
                     Row(u"fraIntro", RX | RY),
                     Row(u"fraOZRIMRECProcessingParams", RX | RY),
                     Row(u"fraSel1", CX),
                     Only(C::Pemble, Row(u"fraSel0", RX | RY)),
                     Row(u"fraSel2", CX),
                     Row(u"fraSel3", CX),
                     Row(u"fraStock", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"lblIntroHeading", CX | CY),
                     Row(u"msgPrint", RX | RY),
                     Row(u"msgStock", RX | RY),
                     Row(u"rtbIntroText", CX | CY),
                     Row(u"tabDataEntry", RX | RY),
                     Row(u"fraFullAniSummary", MX | RY),
                     Row(u"fraCalSummary_Ghost", MY | RX),
                     Row(u"fraSel1_Ghost", RX),
                 });
}

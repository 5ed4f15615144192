// The layout rules of the generic animal report screen: the criteria stay
// centred over their stretching ghosts inside the report view, the grids,
// charts and print viewer stretch, and the vet notes panel keeps in step.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

// Passes one table for the generic animal report to RunRuleTable, which makes the two ghosts
// inside fraRptView before it works through the rows. The view itself stretches, so the ghosts
// named in the last two rows widen along with it while their frames keep their width. The three
// notes rows apply in the Xavora flavour alone, and iprocess is handed on untouched.
void resizeRules::LoadRulesFor_frmGenericAniReport(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    // The vet notes panel needs its three rows together: the inner holder and the scroll bar grow
    // in height while fraNotes_Base moves down by the same amount. With 200 more in height, the
    // first two become 200 taller and the base sits 200 lower. The graph buttons keep to the
    // bottom right corner, whereas cmdMastitisToggle follows the right edge without moving down.
    RunRuleTable(objform, iprocess,
                 {Ghost(u"fraPembleCriteria", u"fraRptView"), Ghost(u"Frame2", u"fraRptView")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdMastitisToggle", MX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"flexReport1", RX | RY),
                     Row(u"fraAddInfo", RX),
                     Row(u"fraAddInfo1", RX),
                     Row(u"fraAniCriteriaHolder", CX),
                     Row(u"fraCalculating", RX | RY),
                     Row(u"fraEventCriteriaHolder", CX),
                     Row(u"fraPembleCriteria", CX),
                     Row(u"Frame2", CX),
                     Row(u"fraRptCriteria", RX | RY),
                     Row(u"fraRptView", RX | RY),
                     Row(u"fraRptGridHolder", RX | RY),
                     Row(u"graReport", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"picSplitter", RY),
                     Row(u"tabRptView", RX | RY),
                     Only(C::Xavora, Row(u"picInnerNoteHolder", RY)),
                     Only(C::Xavora, Row(u"scrNotes", RY)),
                     Only(C::Xavora, Row(u"fraNotes_Base", MY)),
                     Row(u"cmdGraphForward", MX | MY),
                     Row(u"cmdGraphBack", MX | MY),
                     Row(u"ARViewer", RX | RY),
                     Row(u"fraPembleCriteria_Ghost", RX),
                     Row(u"Frame2_Ghost", RX),
                 });
}

// The layout rules of the generic amend screen: the grid stretches, the
// selection frames stay centred and the detail frames stay centred at the
// bottom, each over a ghost frame that stretches across the form.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

// Several selection and detail frames are listed side by side, and each kind shares one rule:
// selection frames have CX, detail frames MY | CX. A new frame should take the flags of its kind.
void resizeRules::LoadRulesFor_frmGenericAmendScreen(forms::Form& objform, std::int16_t& iprocess)
{
    // Each ghost row copies the vertical flag of its frame and has RX in place of CX. If the form
    // grows 200 wider and 100 taller, fraWeeklyCheckDetails moves 100 right and 100 down, while
    // its ghost drops 100 and widens 200. fraEventSelection_Ghost has no MY, as its frame stays at
    // the top. picPremiumType is centred vertically only.
    RunRuleTable(objform, iprocess,
                 {Ghost(u"fraBSPSEventDetails"), Ghost(u"fraEventSelection"),
                  Ghost(u"fraWeeklyCheckDetails")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"flexReport", RX | RY),
                     Row(u"fraAPHISSelect", CX),
                     Row(u"fraBlockAmendDetails", MY | CX),
                     Row(u"fraBlockAmendSelect", CX),
                     Row(u"fraBSPSEventDetails", MY | CX),
                     Row(u"fraBSPSSelect", CX),
                     Row(u"fraChecksSelect", CX),
                     Row(u"fraEventSelection", CX),
                     Row(u"fraEventSelection2", CX),
                     Row(u"fraGridHolder", RX | RY),
                     Row(u"fraHint", MY | CX),
                     Row(u"fraMilkPrice", MY | CX),
                     Row(u"fraPaymentDetails", MY | CX),
                     Row(u"fraPaymentsSelect", CX),
                     Row(u"fraSODetail", MY | CX),
                     Row(u"fraWeeklyCheckDetails", MY | CX),
                     Row(u"msgReport", RX | RY),
                     Row(u"picPremiumType", CY),
                     Row(u"fraBSPSEventDetails_Ghost", MY | RX),
                     Row(u"fraEventSelection_Ghost", RX),
                     Row(u"fraWeeklyCheckDetails_Ghost", MY | RX),
                 });
}

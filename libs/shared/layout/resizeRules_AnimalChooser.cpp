// The layout rules of the animal chooser and of the configuration explorer.
// The explorer lays out its tree and list itself: its controls are recorded
// and get no rows.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

void resizeRules::LoadRulesFor_frmAniSelect(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    GhostRow pembleSelection = Ghost(u"fraPembleSelection");
    pembleSelection.when = C::Pemble;
    RunRuleTable(objform, iprocess, {pembleSelection, Ghost(u"fraStandard")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"fraAdvanced", CX),
                     Only(C::Pemble, Row(u"fraPembleSelection", CX)),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"fraSelect", RX | RY),
                     Row(u"fraStandard", CX),
                     Row(u"lblAction", CX),
                     Row(u"msgAniSelect", RX | RY),
                     Row(u"fraPembleSelection_Ghost", RX),
                     Row(u"fraStandard_Ghost", RX),
                 });
}

void resizeRules::LoadRulesFor_frmConfiguration(forms::Form& objform, std::int16_t& iprocess)
{
    RunRuleTable(objform, iprocess, {}, {});
}

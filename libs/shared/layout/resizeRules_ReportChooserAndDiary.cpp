// The layout rules of the report chooser and of the diary.  The diary's
// reminders grid stretches, its filter frame stays centred over a stretching
// ghost, and in the vet practice program its notes panel grows in height.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

void resizeRules::LoadRulesFor_frmReportTest(forms::Form& objform, std::int16_t& iprocess)
{
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"lblAction", CX),
                 });
}

void resizeRules::LoadRulesFor_frmSchedule(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    RunRuleTable(objform, iprocess, {Ghost(u"Frame1")},
                 {
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"Frame1", CX),
                     Row(u"fraSchedule", RX | RY),
                     Row(u"msgSchedule", RX | RY),
                     Only(C::Xavora, Row(u"picInnerNoteHolder", RY)),
                     Only(C::Xavora, Row(u"scrNotes", RY)),
                     Row(u"Frame1_Ghost", RX),
                 });
}

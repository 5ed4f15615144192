// The layout rules of the main screen.  One table serves every flavour of the
// program family; the rows of the other flavours name their own main screens'
// controls and find nothing on this one.  A later row for a control replaces
// the switches of an earlier one, so the order of the rows is kept.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

void resizeRules::LoadRulesFor_frmIntro(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    RunRuleTable(objform, iprocess, {},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdUpdateStats", MY),
                     Row(u"cmdUpdatePlans", NoSwitch, 1, 1, u"", u"fraReminders"),
                     Row(u"fraData", MX | MY),
                     Only(C::Pemble, Row(u"fraGraphs", RX | RY, 1, 2, u"", u"fraReminders")),
                     Only(C::OrvexWithoutMods, Row(u"fraReminders", RX | RY)),
                     Only(C::TOVIK, Row(u"fraReminders", RX | RY, 1, 2)),
                     Only(C::Pemble, Row(u"fraReminders", RX | RY, 1, 2)),
                     Only(C::Xavora, Row(u"fraReminders", RX | RY)),
                     Row(u"fraStats", MY | RX),
                     Only(C::MERIVO, Row(u"fraReminders", RX | RY)),
                     Only(C::MERIVO, Row(u"msgSchedule", RX | RY)),
                     Row(u"fraPlans", RX | RY, 1, 2, u"", u"fraReminders"),
                     Row(u"fraSummaries", RX | RY),
                     Row(u"fraUpdating", RX | RY),
                     Row(u"lblMainText", CX),
                     Row(u"MSChart2", MX | MY),
                     Only(C::OrvexWithoutMods, Row(u"msgSchedule", RX | RY)),
                     Only(C::TOVIK, Row(u"msgCurrentPlans", RX | RY, 1, 2)),
                     Only(C::TOVIK, Row(u"msgSchedule", RX | RY, 1, 2)),
                     Only(C::Pemble, Row(u"msgSchedule", RX | RY, 1, 2)),
                     Only(C::Xavora, Row(u"msgSchedule", RX | RY)),
                     Row(u"msgStats", RX),
                     Row(u"Picture1", MY),
                     Row(u"fraNoStats", RX),
                     Row(u"graReport", RX | RY, 1, 2),
                     Row(u"lblNoStats", CX),
                     Only(C::DB, Row(u"cboUserType", MX)),
                     Only(C::DB, Row(u"cmdGoUser", MX)),
                     Only(C::DB, Row(u"fraReminders", RX | RY)),
                     Only(C::DB, Row(u"fraStats", RX)),
                     Only(C::DB, Row(u"fraSummaries", RX | RY)),
                     Only(C::DB, Row(u"msgScheduleADO", RX | RY)),
                     Only(C::DB, Row(u"txtUserNo", RX)),
                     Only(C::Xavora, Row(u"fraClientInfo", MX | RY)),
                     Only(C::Xavora, Row(u"FraFarmOverview", MY | RX, 1, 1, u"", u"fraReminders")),
                     Only(C::Xavora, Row(u"picJointLogo", MY)),
                     Only(C::Xavora, Row(u"picGraphHolder", CX)),
                 });
}

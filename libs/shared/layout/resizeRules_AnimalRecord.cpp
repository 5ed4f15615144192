// The layout rules of the animal record: the buttons stay at the bottom and
// centred, grids and frames stretch, the detail frame stays centred over its
// stretching ghost, and the genealogy tree shares a width change among its
// three columns, each column following the right edge of the one before.
#include "libs/shared/layout/resizeRules.h"
#include "libs/shared/layout/resizeRules_Rows.h"

using namespace ulvshared::layout;

// Hands RunRuleTable one fixed table for the animal record, with the form and iprocess passed
// straight through. The ghost list goes first because the last row addresses fraAniDetail_Ghost,
// which has to exist by then. The rows then say how each named control answers a change in size.
// The three Pemble rows for the extra report grids depend on the flavour, and the genealogy rows
// depend on one another through the neighbour they name.
void resizeRules::LoadRulesFor_frmAniRecord(forms::Form& objform, std::int16_t& iprocess)
{
    using C = Condition;
    // The divisor 3 on the genealogy pictures and name labels gives each column a third of a width
    // change. If the form grows by 300, picAniPed widens by 100, picDamPed and picSirePed start
    // 100 further right and widen by 100, and the grandparent pictures, which follow picDamPed,
    // start 200 further right. A divisor changed on one column alone would make the columns
    // overlap or leave a gap. The picSurDam rows name no neighbour, so they stand outside this
    // chain.
    RunRuleTable(objform, iprocess, {Ghost(u"fraAniDetail")},
                 {
                     Row(u"aniPie", CX),
                     Row(u"cmdAbandon", MY | CX),
                     Row(u"cmdCommit", MY | CX),
                     Row(u"cmdDelete", MY | CX),
                     Row(u"cmdHelp", MY | CX),
                     Row(u"cmdPrint", MY | CX),
                     Row(u"graReport", RX | RY),
                     Row(u"flexGraphData", RX | RY),
                     Row(u"flexHealth", RX | RY),
                     Only(C::Pemble, Row(u"flexReport", RX | RY)),
                     Only(C::Pemble, Row(u"flexReport1", RX | RY)),
                     Only(C::Pemble, Row(u"flexReport2", RX | RY)),
                     Row(u"fraAniDetail", CX),
                     Row(u"fraDataSources", RX | RY),
                     Row(u"fraGraphs", RX | RY),
                     Row(u"fraEBV", RX | RY),
                     Row(u"Frame1", CX),
                     Row(u"Frame2", CX),
                     Row(u"fraMoveFigures", MX | RY),
                     Row(u"fraPedigree", RX | RY),
                     Row(u"fraProcessing", RX | RY),
                     Row(u"fraRecords", RX | RY),
                     Row(u"lblAction", CX),
                     Row(u"lblDPedName", RX, 3),
                     Row(u"lblGDDPedName", RX, 3),
                     Row(u"lblGDSPedName", RX, 3),
                     Row(u"lblGSDPedName", RX, 3),
                     Row(u"lblGSSPedName", RX, 3),
                     Row(u"lblPedName", RX, 3),
                     Row(u"lblSPedName", RX, 3),
                     Row(u"lblSurDPedName", RX, 3),
                     Row(u"piclinesA", CY, 1, 1, u"picAniPed", u"", 3),
                     Row(u"piclinesB", CY, 1, 1, u"picDamPed", u"", 4),
                     Row(u"picAniPed", RX | CY, 3),
                     Row(u"picDamPed", RX | CY, 3, 1, u"picAniPed", u"", 1),
                     Row(u"picGDDPed", RX | CY, 3, 1, u"picDamPed", u"", 2),
                     Row(u"picGDSPed", RX | CY, 3, 1, u"picDamPed", u"", 2),
                     Row(u"picGSDPed", RX | CY, 3, 1, u"picDamPed", u"", 2),
                     Row(u"picGSSPed", RX | CY, 3, 1, u"picDamPed", u"", 2),
                     Row(u"picPedOverview", RX | RY),
                     Row(u"picSurDam", CY),
                     Row(u"picSirePed", RX | CY, 3, 1, u"picAniPed", u"", 1),
                     Row(u"picSurDamPed", RX | CY, 3),
                     Row(u"rtbAddress", RY),
                     Row(u"tabRecords", RX | RY),
                     Row(u"fraAniDetail_Ghost", RX),
                 });
}

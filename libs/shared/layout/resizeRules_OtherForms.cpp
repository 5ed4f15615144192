// The layout rules of the other forms of the program family (job sheets,
// field records, livestock markets, client lists ...).  Those forms come
// later; until their tables come with them, a form of one of these names keeps
// its controls where they are.
#include "libs/shared/layout/resizeRules.h"

void resizeRules::LoadRulesFor_frmInputMovements(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmAddPlan(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmBlockBook(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmBSPS(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmCDIntro(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmCDJobs(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmCDJobs_viewA(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmCDJobs_viewB(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmClientList(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmCSVInterfaces(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmDCReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPembleForecast(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPembleInput(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmExtDataProcess(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmExtReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmFieldRecord(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmFieldSelect(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmFMBlockBook(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmGenericContractorsReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmGenericFieldReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLMConfiguration(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLMDataEntry(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLMGenericReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLMIntro(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLMInvoiceEntry(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmMilkProduction(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmMovePassEmail(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmNVZMuckPlan(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmOPActions(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmOrderProcessing(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmQMDataEntry(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmReportGroupEdit(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmSplitFields(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmQNBCusMatches(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmQNBCustDetail(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmQNBFindUser(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmQNBSchedule(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmViewPlans(forms::Form&, std::int16_t&) {}

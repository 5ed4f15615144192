// The layout rules of the accounts and payroll forms of the program family.
// Those forms come later; until their tables come with them, a form of one of
// these names keeps its controls where they are.
#include "libs/shared/layout/resizeRules.h"

void resizeRules::LoadRulesFor_frmAccSelReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmAmendBudget(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmAmendStock(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmBankRec(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmBSReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmBUReports(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmDeadstockPS(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmGenericAccReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmGenericAccReport2(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmGenericPayrollReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmInvoiceBuilder(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmInvoiceEntry(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmInvoicePrintOpts(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmLivestockPS(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPayDorC(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPayReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPLReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPREmpDetail(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPREmpPay(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPREmpSelect(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmPRIntro(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmStockListingReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmUsageAudReport(forms::Form&, std::int16_t&) {}
void resizeRules::LoadRulesFor_frmVatPeriod(forms::Form&, std::int16_t&) {}

/*
 * Picks the layout rules for a form by its name and passes them to the resizer that the form
 * itself holds. initialiseRules looks the name up in a fixed table of member function pointers and
 * calls the procedure found there. RunRuleTable turns constant tables of ghost frames and rule
 * rows into resizer calls, one kind for each pass, and Holds decides whether an entry applies
 * under the current program settings. Pass 1 must come before the rule rows, since InitResize
 * records the controls afresh with every rule switch off.
 */
#include "libs/shared/layout/resizeRules.h"

#include "libs/shared/layout/resizeRules_Rows.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

// Registers the class by name with the loader, which is how the program creates these objects.
XAVORA_REGISTER_CLASS(UlvShared, resizeRules, resizeRules)

namespace ulvshared {

// The resizer stays the property of the form. Callers here use the reference for one call and ask
// again for the next, so a resizer exchanged in between is picked up and no stale reference is
// kept.
LayoutResizer& FormResizer(forms::Form& objform)
{
    // FormWithResizer is not a base of forms::Form, so only a run-time cast can tell whether this
    // particular form also has that interface. A null result means it has not.
    auto* holder = dynamic_cast<FormWithResizer*>(&objform);
    if (!holder)
        vb::Raise(438, QStringLiteral("resizeRules"));
    // The form may have the member while it holds nothing yet, which is a different error from
    // having no such member.
    LayoutResizer* resizer = holder->fobjResizerObject();
    if (!resizer)
        vb::Raise(91, QStringLiteral("resizeRules"));
    return *resizer;
}

namespace layout {

// Decides whether a table entry applies, from the settings as they stand at the moment of the
// call. The program flags count as set only above zero, so both 0 and a negative value switch
// their entries off.
bool Holds(Condition when)
{
    // Answered before the shared settings are fetched, so entries without a condition do not
    // depend on them.
    if (when == Condition::Always)
        return true;
    // Read afresh on each call and not kept, so a changed setting takes effect from the next entry
    // on.
    const Declarations& g = G();
    switch (when) {
    case Condition::Xavora: return g.conXavora > 0;
    case Condition::Pemble: return g.conPemble > 0;
    case Condition::TOVIK: return g.conTOVIK > 0;
    // Flavour 7 keeps its flag in conQNB.
    case Condition::DB: return g.conQNB > 0;
    case Condition::MERIVO: return g.conMERIVO > 0;
    // Both halves must hold: with conOrvex at 1, a conOrvexMods of 0 lets the entry through, and
    // any other value stops it.
    case Condition::OrvexWithoutMods: return g.conOrvex > 0 && g.conOrvexMods == 0;
    // The whole value, with case: "i", "I " and "" are not Northern Ireland.
    case Condition::HomeCountryI: return g.g_strHomeCountry == QStringLiteral("I");
    // The exact opposite of the case above, so for a given setting one of a pair of such rows
    // applies and the other does not.
    case Condition::HomeCountryNotI: return g.g_strHomeCountry != QStringLiteral("I");
    // Already answered at the top; it is listed so that the switch names this value too.
    case Condition::Always: break;
    }
    return true;
}

// Carries out one pass for a form from its two tables. Pass 1 uses only the ghost frames and any
// other number only the rule rows, so a form needs two calls to get both. An error raised by
// FormResizer ends the pass at that point, and entries already handed over are not taken back.
void RunRuleTable(forms::Form& objform, std::int16_t iprocess,
                  std::initializer_list<GhostRow> ghosts, std::initializer_list<RuleRow> rows)
{
    if (iprocess == 1) {
        // The ghost frames are made first so that InitResize, which records every control of the
        // form, comes after them. It stands outside the loop and runs once, even when the table is
        // empty or no condition holds.
        for (const GhostRow& ghost : ghosts)
            if (Holds(ghost.when))
                FormResizer(objform).CreateGhost(QString::fromUtf16(ghost.frame), ghost.ghostMethod,
                                                 QString::fromUtf16(ghost.extendBelow),
                                                 QString::fromUtf16(ghost.overrideContainer));
        FormResizer(objform).InitResize();
        return;
    }
    // Rows go over in table order, and each condition is tested just before its own row. A row
    // that does not apply is skipped without touching the resizer.
    for (const RuleRow& row : rows) {
        if (!Holds(row.when))
            continue;
        // The rule value is a set of bits, each opened out into its own switch. A rule of MX | RY,
        // for example, gives true for moving across and for growing down, and false for the other
        // four. The order of these arguments must match SetControlProperties, because exchanged
        // switches would still compile.
        FormResizer(objform).SetControlProperties(
            QString::fromUtf16(row.name), (row.rule & MX) != 0, (row.rule & MY) != 0,
            (row.rule & RX) != 0, (row.rule & RY) != 0, (row.rule & CX) != 0, (row.rule & CY) != 0,
            row.divisorX, row.divisorY, QString::fromUtf16(row.hookX), QString::fromUtf16(row.hookY),
            row.priority);
    }
}

} // namespace layout
} // namespace ulvshared

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new form needs its procedure declared in the class and an entry here; without the
// entry its rules are never found by name. Names must be unique, since the search stops at the
// first match.
const std::vector<resizeRules::FormRules>& resizeRules::RuleTable()
{
    // Every form name of the program family that has a rule procedure, in
    // the order they are compared.
    static const std::vector<FormRules> table = {
        {u"frmInputMovements", &resizeRules::LoadRulesFor_frmInputMovements},
        {u"frmAccSelReport", &resizeRules::LoadRulesFor_frmAccSelReport},
        {u"frmAddPlan", &resizeRules::LoadRulesFor_frmAddPlan},
        {u"frmAmendBudget", &resizeRules::LoadRulesFor_frmAmendBudget},
        {u"frmAmendStock", &resizeRules::LoadRulesFor_frmAmendStock},
        {u"frmAniRecord", &resizeRules::LoadRulesFor_frmAniRecord},
        {u"frmAniSelect", &resizeRules::LoadRulesFor_frmAniSelect},
        {u"frmBankRec", &resizeRules::LoadRulesFor_frmBankRec},
        {u"frmBlockBook", &resizeRules::LoadRulesFor_frmBlockBook},
        {u"frmBSPS", &resizeRules::LoadRulesFor_frmBSPS},
        {u"frmBSReport", &resizeRules::LoadRulesFor_frmBSReport},
        {u"frmBUReports", &resizeRules::LoadRulesFor_frmBUReports},
        {u"frmCDIntro", &resizeRules::LoadRulesFor_frmCDIntro},
        {u"frmCDJobs", &resizeRules::LoadRulesFor_frmCDJobs},
        {u"frmCDJobs_viewA", &resizeRules::LoadRulesFor_frmCDJobs_viewA},
        {u"frmCDJobs_viewB", &resizeRules::LoadRulesFor_frmCDJobs_viewB},
        {u"frmClientList", &resizeRules::LoadRulesFor_frmClientList},
        {u"frmConfiguration", &resizeRules::LoadRulesFor_frmConfiguration},
        {u"frmCSVInterfaces", &resizeRules::LoadRulesFor_frmCSVInterfaces},
        {u"frmDataEntry", &resizeRules::LoadRulesFor_frmDataEntry},
        {u"frmDCReport", &resizeRules::LoadRulesFor_frmDCReport},
        {u"frmDeadstockPS", &resizeRules::LoadRulesFor_frmDeadstockPS},
        {u"frmPembleForecast", &resizeRules::LoadRulesFor_frmPembleForecast},
        {u"frmPembleInput", &resizeRules::LoadRulesFor_frmPembleInput},
        {u"frmExtDataProcess", &resizeRules::LoadRulesFor_frmExtDataProcess},
        {u"frmExtReport", &resizeRules::LoadRulesFor_frmExtReport},
        {u"frmFieldRecord", &resizeRules::LoadRulesFor_frmFieldRecord},
        {u"frmFieldSelect", &resizeRules::LoadRulesFor_frmFieldSelect},
        {u"frmFMBlockBook", &resizeRules::LoadRulesFor_frmFMBlockBook},
        {u"frmGenericAccReport", &resizeRules::LoadRulesFor_frmGenericAccReport},
        {u"frmGenericAccReport2", &resizeRules::LoadRulesFor_frmGenericAccReport2},
        {u"frmGenericAmendScreen", &resizeRules::LoadRulesFor_frmGenericAmendScreen},
        {u"frmGenericAniReport", &resizeRules::LoadRulesFor_frmGenericAniReport},
        {u"frmGenericContractorsReport", &resizeRules::LoadRulesFor_frmGenericContractorsReport},
        {u"frmGenericFieldReport", &resizeRules::LoadRulesFor_frmGenericFieldReport},
        {u"frmGenericPayrollReport", &resizeRules::LoadRulesFor_frmGenericPayrollReport},
        {u"frmIntro", &resizeRules::LoadRulesFor_frmIntro},
        {u"frmInvoiceBuilder", &resizeRules::LoadRulesFor_frmInvoiceBuilder},
        {u"frmInvoiceEntry", &resizeRules::LoadRulesFor_frmInvoiceEntry},
        {u"frmInvoicePrintOpts", &resizeRules::LoadRulesFor_frmInvoicePrintOpts},
        {u"frmLivestockPS", &resizeRules::LoadRulesFor_frmLivestockPS},
        {u"frmLMConfiguration", &resizeRules::LoadRulesFor_frmLMConfiguration},
        {u"frmLMDataEntry", &resizeRules::LoadRulesFor_frmLMDataEntry},
        {u"frmLMGenericReport", &resizeRules::LoadRulesFor_frmLMGenericReport},
        {u"frmLMIntro", &resizeRules::LoadRulesFor_frmLMIntro},
        {u"frmLMInvoiceEntry", &resizeRules::LoadRulesFor_frmLMInvoiceEntry},
        {u"frmMilkProduction", &resizeRules::LoadRulesFor_frmMilkProduction},
        {u"frmMovePassEmail", &resizeRules::LoadRulesFor_frmMovePassEmail},
        {u"frmNVZMuckPlan", &resizeRules::LoadRulesFor_frmNVZMuckPlan},
        {u"frmOPActions", &resizeRules::LoadRulesFor_frmOPActions},
        {u"frmOrderProcessing", &resizeRules::LoadRulesFor_frmOrderProcessing},
        {u"frmPayDorC", &resizeRules::LoadRulesFor_frmPayDorC},
        {u"frmPayReport", &resizeRules::LoadRulesFor_frmPayReport},
        {u"frmPLReport", &resizeRules::LoadRulesFor_frmPLReport},
        {u"frmPREmpDetail", &resizeRules::LoadRulesFor_frmPREmpDetail},
        {u"frmPREmpPay", &resizeRules::LoadRulesFor_frmPREmpPay},
        {u"frmPREmpSelect", &resizeRules::LoadRulesFor_frmPREmpSelect},
        {u"frmPRIntro", &resizeRules::LoadRulesFor_frmPRIntro},
        {u"frmQMDataEntry", &resizeRules::LoadRulesFor_frmQMDataEntry},
        {u"frmReportGroupEdit", &resizeRules::LoadRulesFor_frmReportGroupEdit},
        {u"frmReportingModule", &resizeRules::LoadRulesFor_frmReportingModule},
        {u"frmReportTest", &resizeRules::LoadRulesFor_frmReportTest},
        {u"frmSchedule", &resizeRules::LoadRulesFor_frmSchedule},
        {u"frmSplitFields", &resizeRules::LoadRulesFor_frmSplitFields},
        {u"frmStockListingReport", &resizeRules::LoadRulesFor_frmStockListingReport},
        {u"frmQNBCusMatches", &resizeRules::LoadRulesFor_frmQNBCusMatches},
        {u"frmQNBCustDetail", &resizeRules::LoadRulesFor_frmQNBCustDetail},
        {u"frmQNBFindUser", &resizeRules::LoadRulesFor_frmQNBFindUser},
        {u"frmQNBSchedule", &resizeRules::LoadRulesFor_frmQNBSchedule},
        {u"frmUsageAudReport", &resizeRules::LoadRulesFor_frmUsageAudReport},
        {u"frmVatPeriod", &resizeRules::LoadRulesFor_frmVatPeriod},
        {u"frmViewPlans", &resizeRules::LoadRulesFor_frmViewPlans},
    };
    return table;
}

// Compares whole names, so frmCDJobs does not catch frmCDJobs_viewA, and frmcdjobs finds nothing.
// The pointer returned is not bound to an object; the caller supplies one.
resizeRules::RuleProcedure resizeRules::FindRuleProcedure(const QString& formName)
{
    for (const FormRules& rules : RuleTable())
        if (formName == QString::fromUtf16(rules.formName))
            return rules.procedure;
    // An unknown name is an ordinary result and not an error, so callers must test for null before
    // calling through the pointer.
    return nullptr;
}

// The pass number travels on by reference, so a change made to it by a rule procedure would reach
// the caller. For a form without a procedure neither the form's resizer nor the pass number is
// touched, and so a form without a resizer raises no error here.
void resizeRules::initialiseRules(forms::Form& objform, std::int16_t& iprocess)
{
    const QString name = objform.Name();
    if (RuleProcedure procedure = FindRuleProcedure(name))
        (this->*procedure)(objform, iprocess);
}

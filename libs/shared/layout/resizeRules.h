#pragma once
// resizeRules: the layout rules of the program's resizable forms.  The program
// creates one object per layout of a form (by class name through the loader),
// calls initialiseRules with the form and pass 1, gives the form's resizer its
// own queued shift rules, calls initialiseRules again with pass 2 and releases
// the object.  The rule procedure of a form is found by the form's Name (case
// counts); a form without one keeps its controls where they are.
//
// A rule procedure talks to the form's resizer, which the form keeps in its
// public member fobjResizer, read anew before every call: pass 1 asks for the
// ghost frames and then InitResize, any other pass gives the rule rows.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace forms { class Form; }

namespace ulvshared {

// What the layout rules ask of a form's resizer (the program's Resizer).
class LayoutResizer {
public:
    virtual ~LayoutResizer() = default;
    // Records every control of the form afresh, every rule switch off, and takes
    // the form's outer size as the reference size.
    virtual void InitResize() = 0;
    // The ghost frame of the frame ctrName.
    virtual void CreateGhost(const QString& ctrName, std::int16_t ghostMethod = 1,
                             const QString& extendBelowCtrName = {},
                             const QString& sOverrideContainer = {}) = 0;
    // One rule row: how the controls named strName ("name" or "name/index")
    // move, grow, centre and follow other controls.
    virtual void SetControlProperties(const QString& strName, bool flgMoveX, bool flgMoveY,
                                      bool flgResizeX, bool flgResizeY, bool flgMoveCentreX,
                                      bool flgMoveCentreY, std::int16_t iResizeWithNControlsX = 1,
                                      std::int16_t iResizeWithNControlsY = 1,
                                      const QString& sHookControlX = {},
                                      const QString& sHookControlY = {},
                                      std::int16_t iHookPriority = 0) = 0;
};

// A form that keeps a resizer in its public member fobjResizer: what that
// member holds, nullptr when it holds no object.
class FormWithResizer {
public:
    virtual ~FormWithResizer() = default;
    virtual LayoutResizer* fobjResizerObject() const = 0;
};

// The resizer in objform's fobjResizer: error 438 when the form has no such
// member, 91 when it holds no object.
LayoutResizer& FormResizer(forms::Form& objform);

} // namespace ulvshared

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class resizeRules : public vb::Object, public HasIdentify {
public:
    // Runs the rule procedure of objform's form name for pass iprocess (1 the
    // ghost frames and InitResize, any other value the rule rows).  A name
    // without a procedure does nothing.
    void initialiseRules(forms::Form& objform, std::int16_t& iprocess);

    using RuleProcedure = void (resizeRules::*)(forms::Form& objform, std::int16_t& iprocess);
    struct FormRules {
        const char16_t* formName;
        RuleProcedure procedure;
    };
    // The forms that have rule procedures, in the order they are compared.
    static const std::vector<FormRules>& RuleTable();
    // The rule procedure for a form name (whole name, case counts), nullptr when none.
    static RuleProcedure FindRuleProcedure(const QString& formName);

    // The rules of the job-sheet forms, which other programs of the family
    // call directly.
    void LoadRulesFor_frmCDJobs(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmCDJobs_viewA(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmCDJobs_viewB(forms::Form& objform, std::int16_t& iprocess);

private:
    // The forms of this program (one source file per group of forms).
    void LoadRulesFor_frmIntro(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmAniRecord(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmAniSelect(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmConfiguration(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericAniReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericAmendScreen(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmDataEntry(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmReportingModule(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmReportTest(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmSchedule(forms::Form& objform, std::int16_t& iprocess);

    // The accounts and payroll forms of the family, which this program does
    // not carry: a form of one of these names gets their rules.
    void LoadRulesFor_frmAccSelReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmAmendBudget(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmAmendStock(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmBankRec(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmBSReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmBUReports(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmDeadstockPS(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericAccReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericAccReport2(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericPayrollReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmInvoiceBuilder(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmInvoiceEntry(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmInvoicePrintOpts(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLivestockPS(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPayDorC(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPayReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPLReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPREmpDetail(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPREmpPay(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPREmpSelect(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPRIntro(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmStockListingReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmUsageAudReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmVatPeriod(forms::Form& objform, std::int16_t& iprocess);

    // The other forms of the family, likewise.  The movement report form's
    // rows depend on the home country, read before each such row.
    void LoadRulesFor_frmInputMovements(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmAddPlan(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmBlockBook(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmBSPS(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmCDIntro(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmClientList(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmCSVInterfaces(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmDCReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPembleForecast(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmPembleInput(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmExtDataProcess(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmExtReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmFieldRecord(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmFieldSelect(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmFMBlockBook(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericContractorsReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmGenericFieldReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLMConfiguration(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLMDataEntry(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLMGenericReport(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLMIntro(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmLMInvoiceEntry(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmMilkProduction(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmMovePassEmail(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmNVZMuckPlan(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmOPActions(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmOrderProcessing(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmQMDataEntry(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmReportGroupEdit(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmSplitFields(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmQNBCusMatches(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmQNBCustDetail(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmQNBFindUser(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmQNBSchedule(forms::Form& objform, std::int16_t& iprocess);
    void LoadRulesFor_frmViewPlans(forms::Form& objform, std::int16_t& iprocess);
};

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
};

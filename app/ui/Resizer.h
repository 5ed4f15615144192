#pragma once
// Resizer: the layout engine of one resizable form.  It records the form's
// controls, takes the rules of the form's layout table (moves, stretches,
// centring, hooks onto other controls, ghost frames) and the shift rules the
// form's own code gives, and lays the controls out again whenever the form's
// size changes.  Sizes are in twips.
//
// The form keeps it in its public member fobjResizer (see ResizableForm) and
// calls resizeControls from its Resize event.
#include "libs/shared/layout/resizeRules.h"
#include "platform/forms/Form.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms {
class Control;
class Form;
}

class Resizer;

// A resizable form of the program: derive from it beside forms::Form.
class ResizableForm : public ulvshared::FormWithResizer {
public:
    std::shared_ptr<Resizer> fobjResizer;
    ulvshared::LayoutResizer* fobjResizerObject() const override;
};

// The resizer of a form, through its fobjResizer: error 438 when the form is
// not resizable, 91 when it holds no resizer.
Resizer& FormResizerOf(forms::Form& form);

// An edge offset of a shift rule that is not set.
constexpr double kShiftUnset = -65535;

// A shift rule: places a control relative to a pseudo-container (or the form)
// each time the form is laid out.
struct ShiftRule {
    forms::Control* control = nullptr;
    forms::Control* pseudoContainer = nullptr;   // nullptr: the form's inner area
    bool hide = false;
    bool resize = false;
    double offsetTop = kShiftUnset;
    double offsetLeft = kShiftUnset;
    double offsetRight = kShiftUnset;
    double offsetBottom = kShiftUnset;
    bool shiftX = false;   // centred across the pseudo-container
    bool shiftY = false;   // centred down the pseudo-container
    // Every offset unset and no flag: the rule changes nothing.
    bool isEmpty() const;
};

class Resizer : public ulvshared::LayoutResizer {
public:
    Resizer();
    ~Resizer() override;

    // Set-up by modResize.CreateFormResizer.
    void SetOwner(forms::Form* owner);
    forms::Form* Owner() const { return m_owner; }
    void ParentForm(forms::Form* parent);
    forms::Form* ParentForm() const { return m_parent; }
    bool IsFormDropChild() const { return m_dropChild; }
    void IsFormDropChild(bool v) { m_dropChild = v; }

    // Takes the owner's outer size as the reference size and records every
    // control in collection order, all rule switches off.  Hook entries stay.
    void InitResize() override;
    // Makes the ghost frame of the frame ctrName (see the layout rules).
    void createGhost(const QString& ctrName, std::int16_t ghostMethod = 1,
                     const QString& extendBelowCtrName = {}, const QString& sOverrideContainer = {});
    void CreateGhost(const QString& ctrName, std::int16_t ghostMethod = 1,
                     const QString& extendBelowCtrName = {},
                     const QString& sOverrideContainer = {}) override
    {
        createGhost(ctrName, ghostMethod, extendBelowCtrName, sOverrideContainer);
    }
    // Frames whose ghost createGhost must not make (the name given without "_Ghost").
    void BlockGhost(const QString& frameName);
    // The frames that have a ghost frame: frame name -> ghost name.
    const QHash<QString, QString>& GhostFrames() const { return m_ghosts; }

    void setControlProperties(const QString& strName, bool flgMoveX = false, bool flgMoveY = false,
                              bool flgResizeX = false, bool flgResizeY = false,
                              bool flgMoveCentreX = false, bool flgMoveCentreY = false,
                              std::int16_t iResizeWithNControlsX = 1,
                              std::int16_t iResizeWithNControlsY = 1,
                              const QString& sHookControlX = {}, const QString& sHookControlY = {},
                              std::int16_t iHookPriority = 0);
    void SetControlProperties(const QString& strName, bool flgMoveX, bool flgMoveY, bool flgResizeX,
                              bool flgResizeY, bool flgMoveCentreX, bool flgMoveCentreY,
                              std::int16_t iResizeWithNControlsX = 1,
                              std::int16_t iResizeWithNControlsY = 1,
                              const QString& sHookControlX = {}, const QString& sHookControlY = {},
                              std::int16_t iHookPriority = 0) override
    {
        setControlProperties(strName, flgMoveX, flgMoveY, flgResizeX, flgResizeY, flgMoveCentreX,
                             flgMoveCentreY, iResizeWithNControlsX, iResizeWithNControlsY,
                             sHookControlX, sHookControlY, iHookPriority);
    }

    // Lays the controls out for the form's size now; nothing while asleep,
    // killed or minimised.
    void resizeControls();
    // Applies the shift rules and then the hook entries.
    void processShiftBuffer();
    // Applies a shift rule now and keeps it for every later layout (a later
    // rule for the same control replaces it).
    void ShiftControl(const ShiftRule& rule);

    // With True first lines up the bottom buttons; places the form by its
    // parent and switches laying out on.
    void WakeUp(bool standardiseButtons);
    // Stops laying out until WakeUp; with reset the size at WakeUp becomes the
    // reference (changes while asleep are not laid out).
    void Sleep(bool reset = false);
    bool Awake() const { return m_awake; }
    // Stops laying out for good.
    void Kill() { m_killed = true; }

    // Puts a control back to the size the layout gives it (only its width
    // with bXOnly), keeping the size it had for ControlSize_Restore.  False
    // while another layout runs or when no recorded control has the name.
    bool ControlSize_ResetToDefault(const QString& sControlName, bool bXOnly);
    // Gives back the size kept by ControlSize_ResetToDefault (only the width with bXonly).
    void ControlSize_Restore(const QString& sControlName, bool bXonly);
    // Every recorded control to its layout size, or the kept sizes back.
    void ResetOrRestoreAllControls(bool bRestore);

    // A fixed-size form given its inner width and height in design terms;
    // with bottomButtons the command buttons near the bottom sit 85 twips above it.
    static void SmallForm_SetSize(forms::Form& form, double width, double height, bool bottomButtons);
    // Centres the small form over the other.
    static void SmallForm_CenterOnOther(forms::Form& smallForm, const forms::Form& other);
    // The owner's caption through PublicFunctions.SetTitle.
    void ChangeMyFormCaption(const QString& caption, bool printPreview);
    // The owner takes the model form's position and window state and is shown.
    void ShowWithModel(forms::Form& model);

private:
    struct Record {
        forms::Control* control = nullptr;
        QString name;
        QString containerName;
        int index = -1;
        bool isLine = false;
        bool moveX = false, moveY = false, resizeX = false, resizeY = false;
        bool centreX = false, centreY = false;
        int shareX = 1, shareY = 1;
        double initWidth = 0, initHeight = 0;    // at InitResize
        bool stored = false;                     // a user size kept
        double storedWidth = 0, storedHeight = 0;
    };
    struct HookEntry {
        int record = 0;
        QString hookName;
        int priority = 0;
        bool xAxis = true;
        double gap = 0;
    };

    bool controlAlive(const forms::Control* c) const;
    forms::Control* exactControl(const QString& name) const;
    void applyRules(Record& r, double dW, double dH);
    void applyShift(const ShiftRule& rule, bool relayout = false);
    void applyHook(const HookEntry& h);
    void placeForm();
    void standardiseBottomButtons();
    double layoutWidth(const Record& r) const;
    double layoutHeight(const Record& r) const;
    std::vector<Record*> recordsNamed(const QString& name);

    QPointer<forms::Form> m_owner;
    QPointer<forms::Form> m_parent;
    bool m_dropChild = false;
    bool m_awake = false;
    bool m_killed = false;
    bool m_resetOnWake = false;
    bool m_inLayout = false;
    bool m_initialised = false;
    double m_refWidth = 0, m_refHeight = 0;     // size at the last layout
    double m_initWidth = 0, m_initHeight = 0;   // size at InitResize
    std::vector<Record> m_records;
    std::vector<HookEntry> m_hooks;
    std::vector<ShiftRule> m_shifts;
    QHash<QString, QString> m_ghosts;
    bool m_ghostsMade = false;
    QStringList m_blockedGhosts;
};

#pragma once
// Form resizing and the message box centred on its owner form: making a
// form's resizer, loading its layout rules from the shared library, the shift
// rules queued before a resizer exists, showing a form over its owner, and
// the program's help-key hook.
#include "app/ui/Resizer.h"

#include <QString>
#include <memory>

class QEvent;
class QObject;

namespace forms {
class Control;
class Form;
}

namespace modResize {

// The message box centred over the owner (default: the visible form named by
// g.strLastForm), title defaulting to the program's name; the button pressed
// (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No).
int MsgBoxCenterOnForm(const QString& prompt, int buttons = 0, const QString& title = QString(),
                       forms::Form* owner = nullptr);

// The marker file in the program folder that keeps message boxes off-centre.
inline const QString kNoCentredMessagesMarker = QStringLiteral("smsg.ulv");

// The resizer of a sizable form (border style 2): owner, parent (given, or
// found among the open forms that the form is opened from, which makes it a
// drop-down child), design inner sizes (applied when above 0), InitResize
// run once.  The login form is only centred; other fixed forms get none
// (nullptr).  The form keeps the result in its fobjResizer.
std::shared_ptr<Resizer> CreateFormResizer(forms::Form& form, forms::Form* parent = nullptr,
                                           bool dropChild = false, double scaleHeight = 0,
                                           double scaleWidth = 0);
// The forms a sizable form opened without a parent takes as its parent, in
// order of preference by the open-forms order (the last open one listed).
QStringList ParentFormsFor(const QString& formName);

// The form's layout rules from the shared library: pass 1, the queued shift
// rules, pass 2.  Errors of the rules reach the caller.
void LoadFormLayoutRules(forms::Form& form);
// Gives every queued shift rule to the form's resizer, in queue order, and
// empties the queue.
void ApplyQueuedShifts(forms::Form& form);
// LoadFormLayoutRules, then WakeUp(true) on the form's resizer.
void ApplyRulesAndWake(forms::Form& form);

// A shift rule for a control: given to the resizer at once, or queued until
// the form's layout rules are loaded when there is no resizer yet.  Offsets
// in twips, kShiftUnset (-65535) for an edge not set; a rule with every
// offset unset and no flag is ignored.
void QueueShiftControl(forms::Form& form, Resizer* resizer, forms::Control& control,
                       forms::Control* pseudoContainer, bool hide, bool resize, double offsetTop,
                       double offsetLeft, double offsetRight, double offsetBottom,
                       bool shiftX = false, bool shiftY = false);
// Shift rules waiting for a resizer.
int QueuedShiftCount();

// When both forms exist and the form has a resizer: the form takes the
// owner's position and window state and is shown; then the owner is hidden
// and/or unloaded when asked.
void ShowFormOverOwner(forms::Form* owner, forms::Form* form, bool hideOwner, bool unloadOwner);

// The program's keyboard hook: F1 pressed in any window of the program is
// swallowed and sent on as F15 (key code 126), the forms' help key.  Not
// installed with the no-window-hooks switch.
// The hook's work on one event: true when it swallowed it.
bool KeyboardHookProc(QObject* receiver, QEvent* e);
void InstallKeyboardHook();
void RemoveKeyboardHook();
bool KeyboardHookInstalled();

} // namespace modResize

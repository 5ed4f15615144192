#pragma once
// UIChangeDetectionHelper: guards a form against leaving unsaved edits
// behind.  It records the state of the form's input controls; while a watched
// input differs from the recording, the form's navigation controls (tab
// strips, tree views and any control named for it) are disabled, the reset
// button reads "Reset && Unlock" and, when asked, the selected tab of each
// locked tab strip is emphasised by a cover.  The lock ends when the inputs
// match the recording again, on a new recording (after saving), on reset,
// which writes the recorded values back, or on a forced unlock.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

namespace forms {
class CommandButton;
class Control;
class Form;
class Label;
class PictureBox;
class TabStrip;
} // namespace forms

// identifyClass (from HasIdentify): the object's binding object, made on first read.
class UIChangeDetectionHelper : public vb::Object, public HasIdentify {
public:
    UIChangeDetectionHelper();
    ~UIChangeDetectionHelper() override;

    // The form to watch; starts a new, empty recording.  The overrides, the
    // reset button and a tab cover already made are kept.
    void f(forms::Form& objf);
    // Records the form's state.  With bIgnoreEnabled, disabled controls count
    // as enabled when deciding what is watched and locked; hidden controls
    // are never watched or locked.  A locked form is released first.
    vb::Variant StoreUIState(bool bIgnoreEnabled = false);
    // True when a watched input differs from the recording: the form is then
    // locked.  False otherwise (the form is released), when forced to unlock,
    // when dead or when nothing is recorded.
    bool LockIfChange(bool bForceUnlock = false);
    // Toggles whether the control's watched default is inverted at the next recording.
    void WatchControlOverride(forms::Control& o);
    // Toggles whether the control's locked default is inverted at the next recording.
    void AffectControlOverride(forms::Control& o);
    // Shows the cover over tab `key` of t, or clears it with bClear.
    void EmphasiseTab(forms::TabStrip& t, const QString& key, bool bClear = false);
    // Whether locking and releasing also emphasise and clear the selected tab of tab strips.
    void HighlightSelectedTabs(bool bHighlightSelectedTabs) { m_blnHighlightSelectedTabs = bHighlightSelectedTabs; }
    // Writes the recorded values back into the changed inputs and releases the form.
    vb::Variant reset();
    // The button whose caption shows "Reset && Unlock" while the form is locked.
    void cmdResetChanges(forms::CommandButton& ctlcmdResetChanges);
    // Switches the helper off (and back on with its recording as it was).
    void Dead(bool bDead) { m_blnDead = bDead; }

    // The key by which the helper knows a control: its name, with the index
    // in parentheses for a member of a control array.
    static QString ControlKey(const forms::Control& c);

private:
    struct StateRecord {
        QString key;
        QString name;
        int index = -1;
        QString kind;
        bool affected = false;
        bool watched = false;
        QString value;
    };

    forms::Form& watchedForm() const;
    // Whether the control still holds the value of its record (watched kinds only).
    static bool Matches(const forms::Control& c, const StateRecord& r);
    static QString CurrentValue(const forms::Control& c, const QString& kind);
    // Visits the recorded controls in the form's own order.
    template <class Fn> void forEachRecorded(Fn fn);
    void setAffectedEnabled(bool enabled);

    QPointer<forms::Form> m_frmWatched;
    bool m_hasState = false;
    QHash<QString, StateRecord> m_dicState;
    QSet<QString> m_dicWatchOverride;
    QSet<QString> m_dicAffectOverride;
    forms::CommandButton* m_cmdReset = nullptr;
    bool m_blnHasReset = false;
    bool m_blnHighlightSelectedTabs = false;
    bool m_blnDead = false;
    forms::PictureBox* m_picCover = nullptr;
    forms::Label* m_lblCover = nullptr;
    bool m_blnCoverShown = false;
};

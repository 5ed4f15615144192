// Form change detection: what is watched and locked, the lock and release on
// a change, the reset button, the tab cover, reset and recording anew.
#include "libs/shared/forms/UIChangeDetectionHelper.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// A form with the kinds of control the helper knows.
struct EditForm {
    // The values set here are the baseline that the tests return to: "Smith", "Dairy", an unticked
    // box and the caption "&Reset". One text box is hidden and one disabled, so that each
    // exception to watching has a control of its own.
    EditForm()
    {
        txtName = form.Add<forms::TextBox>(QStringLiteral("txtName"));
        txtName->Text(QStringLiteral("Smith"));
        txtHidden = form.Add<forms::TextBox>(QStringLiteral("txtHidden"));
        txtHidden->Visible(false);
        txtOff = form.Add<forms::TextBox>(QStringLiteral("txtOff"));
        txtOff->Enabled(false);
        cboType = form.Add<forms::ComboBox>(QStringLiteral("cboType"));
        cboType->Text(QStringLiteral("Dairy"));
        chkActive = form.Add<forms::CheckBox>(QStringLiteral("chkActive"));
        lblStatus = form.Add<forms::Label>(QStringLiteral("lblStatus"));
        lblStatus->Caption(QStringLiteral("New"));
        // The index 3 makes this label a member of a control array, which gives it a key with
        // parentheses.
        lblArray = form.Add<forms::Label>(QStringLiteral("lblMisc"), nullptr, 3);
        tabMain = form.Add<forms::TabStrip>(QStringLiteral("tabMain"));
        tabMain->Move(300, 200, 6000, 3000);
        tabMain->Add(0, QStringLiteral("k1"), QStringLiteral("Details"));
        tabMain->Add(0, QStringLiteral("k2"), QStringLiteral("History"));
        tabMain->Add(0, QStringLiteral("k3"), QStringLiteral("Notes"));
        tvwTree = form.Add<forms::TreeView>(QStringLiteral("tvwTree"));
        cmdGo = form.Add<forms::CommandButton>(QStringLiteral("cmdGo"));
        cmdReset = form.Add<forms::CommandButton>(QStringLiteral("cmdReset"));
        cmdReset->Caption(QStringLiteral("&Reset"));
    }
    // Initialised before the constructor body runs, which needs it to add the controls.
    forms::Form form{QStringLiteral("frmEdit")};
    forms::TextBox* txtName;
    forms::TextBox* txtHidden;
    forms::TextBox* txtOff;
    forms::ComboBox* cboType;
    forms::CheckBox* chkActive;
    forms::Label* lblStatus;
    forms::Label* lblArray;
    forms::TabStrip* tabMain;
    forms::TreeView* tvwTree;
    forms::CommandButton* cmdGo;
    forms::CommandButton* cmdReset;
};

// Not the opposite of Released: when just one of the two controls is disabled, both functions
// return false. A test that treats the strip and the tree differently must therefore check them
// one by one.
bool Locked(const EditForm& e) { return !e.tabMain->Enabled() && !e.tvwTree->Enabled(); }
bool Released(const EditForm& e) { return e.tabMain->Enabled() && e.tvwTree->Enabled(); }

} // namespace

TEST(UIChangeDetectionHelper, IsMadeByClassNameAndKeysArrayMembersByIndex)
{
    // The cast gives null both when no object is made and when it is of another class, so the one
    // assertion below covers both.
    auto helper = std::dynamic_pointer_cast<UIChangeDetectionHelper>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("UIChangeDetectionHelper")));
    ASSERT_NE(helper, nullptr);
    EditForm e;
    EXPECT_EQ(UIChangeDetectionHelper::ControlKey(*e.lblArray), QStringLiteral("lblMisc(3)"));
    EXPECT_EQ(UIChangeDetectionHelper::ControlKey(*e.txtName), QStringLiteral("txtName"));
}

// Each case gets a fresh form and helper, so no change or lock carries over from the case before.
TEST(UIChangeDetectionHelper, AChangedInputLocksAndTheOldValueReleases)
{
    struct Case {
        const char* what;
        std::function<void(EditForm&)> change;
        std::function<void(EditForm&)> undo;
        bool locks;
    };
    // The last field says whether the change must lock the form. Cases that must not lock have an
    // empty undo, so their changed value is still there at the final check and must still count as
    // no change. The cases also fix how values compare: case matters in a text box, outer spaces
    // do not in a combo box.
    const Case cases[] = {
        {"text changed", [](EditForm& e) { e.txtName->Text(QStringLiteral("Smyth")); },
         [](EditForm& e) { e.txtName->Text(QStringLiteral("Smith")); }, true},
        {"text differs in case only", [](EditForm& e) { e.txtName->Text(QStringLiteral("SMITH")); },
         [](EditForm& e) { e.txtName->Text(QStringLiteral("Smith")); }, true},
        {"combo differs by outer spaces only", [](EditForm& e) { e.cboType->Text(QStringLiteral("  Dairy ")); },
         [](EditForm&) {}, false},
        {"combo changed", [](EditForm& e) { e.cboType->Text(QStringLiteral("Beef")); },
         [](EditForm& e) { e.cboType->Text(QStringLiteral("Dairy")); }, true},
        {"check box ticked", [](EditForm& e) { e.chkActive->Value(1); },
         [](EditForm& e) { e.chkActive->Value(0); }, true},
        {"hidden text box never watched", [](EditForm& e) { e.txtHidden->Text(QStringLiteral("x")); },
         [](EditForm&) {}, false},
        {"disabled text box not watched", [](EditForm& e) { e.txtOff->Text(QStringLiteral("x")); },
         [](EditForm&) {}, false},
        {"label not watched without override", [](EditForm& e) { e.lblStatus->Caption(QStringLiteral("Old")); },
         [](EditForm&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditForm e;
        UIChangeDetectionHelper helper;
        helper.f(e.form);
        helper.cmdResetChanges(*e.cmdReset);
        helper.StoreUIState();
        // Straight after recording nothing differs, so a lock seen after the change comes from the
        // change alone.
        EXPECT_FALSE(helper.LockIfChange());
        c.change(e);
        EXPECT_EQ(helper.LockIfChange(), c.locks);
        EXPECT_EQ(Locked(e), c.locks);
        EXPECT_TRUE(e.cmdGo->Enabled());   // a button is not locked without its override
        if (c.locks) {
            EXPECT_EQ(e.cmdReset->Caption(), QStringLiteral("Reset && Unlock"));
            // While locked, the button's own caption is kept in its Tag, from which it can be put
            // back.
            EXPECT_EQ(e.cmdReset->Tag(), QStringLiteral("&Reset"));
            // A second call keeps the button's own caption in its Tag.
            EXPECT_TRUE(helper.LockIfChange());
            EXPECT_EQ(e.cmdReset->Tag(), QStringLiteral("&Reset"));
        }
        c.undo(e);
        EXPECT_FALSE(helper.LockIfChange());
        EXPECT_TRUE(Released(e));
        EXPECT_EQ(e.cmdReset->Caption(), QStringLiteral("&Reset"));
        // After the release the Tag must be empty again, as it was before the lock, also in the
        // cases that never locked.
        EXPECT_EQ(e.cmdReset->Tag(), QString());
    }
}

// Follows one helper through two recordings. An override inverts a control's default, and naming
// the control a second time takes the override back; either way it counts only from the next
// StoreUIState.
TEST(UIChangeDetectionHelper, OverridesAndDisabledControlsCountAtRecording)
{
    EditForm e;
    UIChangeDetectionHelper helper;
    helper.f(e.form);
    // Named before recording: the label is watched, the text box no longer,
    // the button is locked, the tree view is left alone.
    helper.WatchControlOverride(*e.lblStatus);
    helper.WatchControlOverride(*e.txtName);
    helper.AffectControlOverride(*e.cmdGo);
    // Tree views are locked by default, so this override takes the tree out of the lock, while the
    // one for cmdGo puts a button into it.
    helper.AffectControlOverride(*e.tvwTree);
    helper.StoreUIState();
    // The text box is no longer watched after its override, so this change alone must not lock.
    e.txtName->Text(QStringLiteral("Jones"));
    EXPECT_FALSE(helper.LockIfChange());
    e.lblStatus->Caption(QStringLiteral("Old"));
    EXPECT_TRUE(helper.LockIfChange());
    EXPECT_FALSE(e.cmdGo->Enabled());
    EXPECT_FALSE(e.tabMain->Enabled());
    EXPECT_TRUE(e.tvwTree->Enabled());

    // Toggled back: the next recording uses the defaults again.  Recording
    // while locked releases first.
    helper.WatchControlOverride(*e.lblStatus);
    helper.WatchControlOverride(*e.txtName);
    // This recording takes "Jones" and "Old" as the new baseline, which is why the text box has to
    // change again, to "Brown", before the form locks. The overrides of cmdGo and tvwTree were not
    // taken back and still hold.
    helper.StoreUIState();
    EXPECT_TRUE(e.cmdGo->Enabled());
    EXPECT_TRUE(e.tabMain->Enabled());
    e.lblStatus->Caption(QStringLiteral("Changed"));
    EXPECT_FALSE(helper.LockIfChange());
    e.txtName->Text(QStringLiteral("Brown"));
    EXPECT_TRUE(helper.LockIfChange());
    EXPECT_FALSE(e.cmdGo->Enabled());   // still locked: enabled at recording

    // Disabled at recording: watched only with bIgnoreEnabled.
    UIChangeDetectionHelper second;
    // Declared after its helper, this form is destroyed first; the helper refers to it through a
    // QPointer.
    EditForm e2;
    second.f(e2.form);
    // With true, the disabled txtOff is watched, so typing into it locks; in the table of cases
    // above the same change goes unnoticed.
    second.StoreUIState(true);
    e2.txtOff->Text(QStringLiteral("typed"));
    EXPECT_TRUE(second.LockIfChange());
}

// Goes through three ways out of a lock: reset puts the old values back, a new recording accepts
// the new ones, and a forced unlock leaves the values as they are.
TEST(UIChangeDetectionHelper, ResetWritesTheRecordingBackAndForcedUnlockReleases)
{
    EditForm e;
    UIChangeDetectionHelper helper;
    helper.f(e.form);
    helper.cmdResetChanges(*e.cmdReset);
    helper.StoreUIState();
    // No change: reset only releases and writes nothing.
    e.tabMain->Enabled(false);
    // The strip was disabled by hand and no input differs, so its being enabled afterwards shows
    // that reset releases the form even without a change.
    helper.reset();
    EXPECT_TRUE(e.tabMain->Enabled());

    e.txtName->Text(QStringLiteral("Jones"));
    e.cboType->Text(QStringLiteral("Beef"));
    e.chkActive->Value(1);
    // A hidden box is not watched, so reset must leave this text standing while it restores the
    // three watched inputs.
    e.txtHidden->Text(QStringLiteral("not watched"));
    ASSERT_TRUE(helper.LockIfChange());
    helper.reset();
    EXPECT_EQ(e.txtName->Text(), QStringLiteral("Smith"));
    EXPECT_EQ(e.cboType->Text(), QStringLiteral("Dairy"));
    EXPECT_EQ(e.chkActive->Value(), 0);
    EXPECT_EQ(e.txtHidden->Text(), QStringLiteral("not watched"));
    EXPECT_TRUE(Released(e));
    EXPECT_EQ(e.cmdReset->Caption(), QStringLiteral("&Reset"));

    // Saving: the new values are recorded and the form released.
    e.txtName->Text(QStringLiteral("Jones"));
    ASSERT_TRUE(helper.LockIfChange());
    // "Jones" becomes the recorded value here, so the next LockIfChange finds no difference.
    helper.StoreUIState();
    EXPECT_TRUE(Released(e));
    EXPECT_FALSE(helper.LockIfChange());

    // Forced unlock releases a changed form.
    e.txtName->Text(QStringLiteral("Other"));
    ASSERT_TRUE(helper.LockIfChange());
    // Returns false although "Other" still differs from the recorded "Jones": the force overrules
    // the comparison.
    EXPECT_FALSE(helper.LockIfChange(true));
    EXPECT_TRUE(Released(e));
    EXPECT_EQ(e.cmdReset->Caption(), QStringLiteral("&Reset"));
}

TEST(UIChangeDetectionHelper, DeadOrUnrecordedDoesNothingAndNoFormFails)
{
    UIChangeDetectionHelper helper;
    // The unary plus turns each lambda, which captures nothing, into a plain function pointer; the
    // lambdas have three different types, and the list needs one common type.
    for (auto call : {+[](UIChangeDetectionHelper& h) { h.StoreUIState(); },
                      +[](UIChangeDetectionHelper& h) { h.LockIfChange(); },
                      +[](UIChangeDetectionHelper& h) { h.reset(); }}) {
        try {
            call(helper);
            ADD_FAILURE() << "no error before the form is set";
        } catch (const vb::Error& err) {
            // Error 91 is Visual Basic's "Object variable not set", expected here from each of the
            // three calls made before a form is given.
            EXPECT_EQ(err.Number(), 91);
        }
    }
    EditForm e;
    helper.f(e.form);
    EXPECT_FALSE(helper.LockIfChange());   // nothing recorded
    helper.StoreUIState();
    e.txtName->Text(QStringLiteral("Jones"));
    helper.Dead(true);
    EXPECT_FALSE(helper.LockIfChange());
    helper.reset();
    // A dead helper's reset writes nothing back. The form counts as released because it was never
    // locked while the helper was live.
    EXPECT_EQ(e.txtName->Text(), QStringLiteral("Jones"));
    EXPECT_TRUE(Released(e));
    // Brought back with its recording as it was.
    helper.Dead(false);
    // The text is still "Jones" against the recorded "Smith", so the helper locks at once, without
    // a new recording.
    EXPECT_TRUE(helper.LockIfChange());
    // A new form starts an empty recording.
    EditForm other;
    helper.f(other.form);
    EXPECT_FALSE(helper.LockIfChange());
}

TEST(UIChangeDetectionHelper, TheSelectedTabIsCoveredWhileLocked)
{
    EditForm e;
    e.form.Show();
    UIChangeDetectionHelper helper;
    helper.f(e.form);
    // With the second tab selected, the cover must be placed past the width of the first one; with
    // the first selected, a missing offset would not show.
    e.tabMain->SelectedItem(e.tabMain->Item(QStringLiteral("k2")));
    helper.StoreUIState();

    // Without highlighting the strip is only disabled.
    e.txtName->Text(QStringLiteral("Jones"));
    ASSERT_TRUE(helper.LockIfChange());
    EXPECT_EQ(e.form.Find(QStringLiteral("picFlyTabCover")), nullptr);
    EXPECT_EQ(e.tabMain->ToolTipText(), QString());
    // The text stays "Jones", so the next LockIfChange locks again without another edit, this time
    // with highlighting on.
    helper.LockIfChange(true);

    helper.HighlightSelectedTabs(true);
    // Both widths are taken before the lock, which empties the captions of the tabs that are not
    // selected.
    const double firstTab = forms::PixelsToTwips(e.tabMain->bar()->tabRect(0).width());
    const double secondTab = forms::PixelsToTwips(e.tabMain->bar()->tabRect(1).width());
    ASSERT_TRUE(helper.LockIfChange());
    auto* cover = e.form.Find<forms::PictureBox>(QStringLiteral("picFlyTabCover"));
    auto* caption = e.form.Find<forms::Label>(QStringLiteral("lblFlyTabCover"));
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(caption, nullptr);
    // The label sits inside the cover, so it is shown and hidden along with it.
    EXPECT_EQ(caption->Container(), cover);
    EXPECT_TRUE(cover->Visible());
    EXPECT_EQ(caption->Caption(), QStringLiteral("History"));
    EXPECT_EQ(caption->ForeColor(), 0x00FF0000);
    // The 200 and 300 are the strip's top and left from EditForm. The cover starts 10 twips inside
    // the selected tab and is 20 narrower, which leaves 10 free on either side.
    EXPECT_EQ(cover->Top(), 200 + 75);
    EXPECT_EQ(cover->Left(), 300 + 10 + firstTab);
    EXPECT_EQ(cover->Width(), secondTab - 20);
    EXPECT_EQ(cover->Height(), 300);
    // Item counts from 1 while tabRect counts from 0, so Item(2) is the tab measured as
    // tabRect(1).
    EXPECT_EQ(e.tabMain->Item(1)->Caption(), QString());
    EXPECT_EQ(e.tabMain->Item(2)->Caption(), QStringLiteral("History"));
    EXPECT_EQ(e.tabMain->Item(3)->Caption(), QString());
    EXPECT_EQ(e.tabMain->ToolTipText(), QStringLiteral("Save Or Abandon changes before selecting another tab"));

    // Released: the captions come back and the cover goes.
    e.txtName->Text(QStringLiteral("Smith"));
    EXPECT_FALSE(helper.LockIfChange());
    // The cover is hidden, not removed, so the pointer found earlier can still be used here.
    EXPECT_FALSE(cover->Visible());
    EXPECT_EQ(e.tabMain->Item(1)->Caption(), QStringLiteral("Details"));
    EXPECT_EQ(e.tabMain->Item(3)->Caption(), QStringLiteral("Notes"));
    EXPECT_EQ(e.tabMain->ToolTipText(), QString());
    EXPECT_TRUE(e.tabMain->Enabled());
}

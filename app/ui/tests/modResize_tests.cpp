// Making resizers, the shift queue, rules and waking, the centred message box
// and the help-key hook.
#include "app/ui/modResize.h"

#include "app/tests/ProgramFolder.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Checks how forms get a resizer and what it then does to them, together with the centred message
// box and the help-key hook. A form derived from both bases can hold a resizer in fobjResizer:
// CreateFormResizer makes it, the caller stores it, and waking it or applying the rules moves the
// form and its controls. Shift rules given before that wait in a queue shared through modResize.
// The tests also change the global state object and an application-wide hook, so they put these
// back before they end.
class SizableForm : public forms::Form, public ResizableForm {
public:
    explicit SizableForm(const QString& name) : forms::Form(name) { Move(0, 0, 9000, 6000); }
};

} // namespace

TEST(modResize, MessageBoxOwnerIsTheOneGivenOrTheVisibleLastForm)
{
    xavtest::ProgramFolder home;
    forms::Form shown(QStringLiteral("frmShown"));
    shown.Show();
    forms::Form hidden(QStringLiteral("frmHidden"));
    forms::Load(hidden);

    struct Case {
        const char* lastForm;
        forms::Form* owner;
        bool marker;
        forms::Form* expectedOwner;
        bool centred;
    };
    // An owner that is passed in wins over strLastForm, which is looked up only when the owner is
    // null. Centring also needs a visible owner, so the hidden one is kept as owner but not
    // centred on.
    const Case cases[] = {
        {"", &shown, false, &shown, true},
        {"FRMSHOWN", nullptr, false, &shown, true},       // the name, case ignored
        {"frmHidden", nullptr, false, nullptr, false},    // not visible: no owner
        {"frmShown", &hidden, false, &hidden, false},     // given but hidden: not centred
        {"frmShown", &shown, true, nullptr, false},       // the marker file: never centred
    };
    for (const Case& c : cases) {
        QFile marker(home.filePath(modResize::kNoCentredMessagesMarker));
        if (c.marker) {
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            marker.close();
        }
        xavora::g->strLastForm = QString::fromLatin1(c.lastForm);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);
        EXPECT_EQ(modResize::MsgBoxCenterOnForm(QStringLiteral("Save?"), forms::vbYesNo, {}, c.owner),
                  forms::vbYes);
        const forms::DialogRequest& r = dialogs.LastAsked();
        EXPECT_EQ(r.form, c.expectedOwner) << c.lastForm;
        EXPECT_EQ(r.centred, c.centred) << c.lastForm;
        EXPECT_EQ(r.title, QStringLiteral("Xavora"));
        EXPECT_EQ(r.prompt, QStringLiteral("Save?"));
        // Removed after each pass, so the marker counts for its own case only and not for the
        // calls that follow.
        marker.remove();
    }

    // Before the global state object exists: no owner, not centred.
    auto saved = xavora::g;
    // The saved copy holds a second reference, so the reset empties the global pointer without
    // destroying the state, and the assignment below puts the same object back.
    xavora::g.reset();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    modResize::MsgBoxCenterOnForm(QStringLiteral("Hello"), forms::vbOKOnly, QStringLiteral("Title"), &shown);
    xavora::g = saved;
    EXPECT_EQ(dialogs.LastAsked().form, nullptr);
    EXPECT_FALSE(dialogs.LastAsked().centred);
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Title"));
}

TEST(modResize, OnlySizableFormsGetAResizerAndFindTheirParent)
{
    xavtest::ProgramFolder home;
    forms::Form fixed(QStringLiteral("frmFixed"));
    fixed.BorderStyle(forms::vbFixedDialog);
    fixed.Move(0, 0, 3000, 2000);
    EXPECT_EQ(modResize::CreateFormResizer(fixed), nullptr);
    EXPECT_EQ(fixed.Left(), 0);
    // The login form is only centred on the screen.
    forms::Form login(QStringLiteral("frmLogin"));
    login.BorderStyle(forms::vbFixedSingle);
    login.Move(0, 0, 3000, 2000);
    EXPECT_EQ(modResize::CreateFormResizer(login), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of 3000 by 2000 is 1500 and 1000, so the form's centre is compared with the screen's;
    // the tolerance takes up rounding.
    EXPECT_NEAR(login.Left() + 1500, forms::PixelsToTwips(screen.x() + screen.width() / 2), 15);
    EXPECT_NEAR(login.Top() + 1000, forms::PixelsToTwips(screen.y() + screen.height() / 2), 15);

    SizableForm plain(QStringLiteral("frmPlain"));
    plain.Add<forms::Label>(QStringLiteral("lblA"));
    // The last two arguments are the inner height and then the inner width, in that order.
    plain.fobjResizer = modResize::CreateFormResizer(plain, nullptr, false, 5000, 7000);
    ASSERT_NE(plain.fobjResizer, nullptr);
    EXPECT_EQ(plain.fobjResizer->Owner(), &plain);
    EXPECT_EQ(plain.ScaleHeight(), 5000);
    EXPECT_EQ(plain.ScaleWidth(), 7000);
    EXPECT_EQ(plain.fobjResizer->ParentForm(), nullptr);
    EXPECT_FALSE(plain.fobjResizer->IsFormDropChild());

    // Opened from a listed form that is open: the last such one is the parent,
    // and the form drops down under it when woken.
    SizableForm select(QStringLiteral("frmFieldSelect"));
    select.Move(1000, 500, 8000, 4000);
    // Loading is enough for the form to count as open; it is never shown here.
    forms::Load(select);
    SizableForm record(QStringLiteral("frmFieldRecord"));
    record.Move(0, 0, 6000, 3000);
    record.fobjResizer = modResize::CreateFormResizer(record);
    ASSERT_NE(record.fobjResizer, nullptr);
    EXPECT_EQ(record.fobjResizer->ParentForm(), &select);
    EXPECT_TRUE(record.fobjResizer->IsFormDropChild());
    record.fobjResizer->WakeUp(false);
    EXPECT_EQ(record.Left(), 1000);
    // The child starts at its parent's foot, 500 + 4000 = 4500, and takes the parent's left edge
    // and its width of 8000 in place of its own 6000.
    EXPECT_EQ(record.Top(), 4500);
    EXPECT_EQ(record.Width(), 8000);
    // A form made wider than its parent keeps its width; one whose foot would
    // pass the screen's stands as high as it needs, wholly on the screen.
    const double screenBottom = forms::PixelsToTwips(screen.y() + screen.height());
    // The parent's foot is now 1000 above the screen's bottom. A child 3000 high would run 2000
    // past it, so it is raised until its own foot meets the bottom.
    select.Move(1000, screenBottom - 4000, 8000, 3000);
    SizableForm wide(QStringLiteral("frmFieldRecord"));
    wide.Move(0, 0, 12000, 3000);
    wide.fobjResizer = modResize::CreateFormResizer(wide);
    ASSERT_NE(wide.fobjResizer, nullptr);
    wide.fobjResizer->WakeUp(false);
    EXPECT_EQ(wide.Width(), 12000);
    EXPECT_EQ(wide.Top() + wide.Height(), screenBottom) << "lifted over its parent's foot";
    EXPECT_EQ(wide.Left(), 1000);

    // The parent form is still loaded, so only this flag keeps it from being found. The flag is
    // global and must be cleared again for later forms.
    xavora::g->bDisableParentDiscovery = true;
    SizableForm again(QStringLiteral("frmFieldRecord"));
    auto r = modResize::CreateFormResizer(again);
    EXPECT_EQ(r->ParentForm(), nullptr);
    EXPECT_FALSE(r->IsFormDropChild());
    xavora::g->bDisableParentDiscovery = false;
}

TEST(modResize, ShiftRulesWaitForTheResizerAndApplyOnceWhenTheRulesLoad)
{
    xavtest::ProgramFolder home;
    SizableForm form(QStringLiteral("frmAnything"));
    auto* frame = form.Add<forms::Frame>(QStringLiteral("fraFilter"));
    frame->Move(500, 500, 2000, 1000);
    auto* label = form.Add<forms::Label>(QStringLiteral("lblNote"));
    label->Move(10, 10, 1000, 200);
    auto* cmd = form.Add<forms::CommandButton>(QStringLiteral("cmdClose"));
    // The button's foot starts 75 below the form's bottom edge (375 - 300), so it has to move up
    // by 160 to end 85 above it.
    cmd->Move(100, form.ScaleHeight() - 300, 1200, 375);

    const double unset = kShiftUnset;
    // Every offset unset and no flag: ignored.
    modResize::QueueShiftControl(form, nullptr, *label, nullptr, false, true, unset, unset, unset, unset);
    EXPECT_EQ(modResize::QueuedShiftCount(), 0);
    modResize::QueueShiftControl(form, nullptr, *frame, nullptr, true, false, unset, unset, unset, unset);
    // The first two offsets are the top and then the left: 90 and 180 come back as Top 90 and Left
    // 180.
    modResize::QueueShiftControl(form, nullptr, *label, nullptr, false, false, 90, 180, unset, unset);
    EXPECT_EQ(modResize::QueuedShiftCount(), 2);
    EXPECT_TRUE(frame->Visible());

    form.fobjResizer = modResize::CreateFormResizer(form);
    // The resizer must already be stored in the form, because loading the rules fails without one.
    // This call empties the queue and wakes the resizer.
    modResize::ApplyRulesAndWake(form);
    EXPECT_EQ(modResize::QueuedShiftCount(), 0);
    EXPECT_FALSE(frame->Visible());
    // The frame is not only hidden: its right edge lies left of the form, so none of it is within
    // the form's area.
    EXPECT_LT(frame->Left() + frame->Width(), 0);
    EXPECT_EQ(label->Left(), 180);
    EXPECT_EQ(label->Top(), 90);
    // Woken with True: the bottom buttons sit 85 twips above the bottom.
    EXPECT_EQ(cmd->Top() + cmd->Height(), form.ScaleHeight() - 85);
    EXPECT_TRUE(form.fobjResizer->Awake());

    // With a resizer the rule applies at once.
    modResize::QueueShiftControl(form, form.fobjResizer.get(), *label, nullptr, false, false, 300,
                                 unset, unset, unset);
    EXPECT_EQ(label->Top(), 300);
    EXPECT_EQ(modResize::QueuedShiftCount(), 0);

    // A form without a resizer cannot take the rules.
    forms::Form plain(QStringLiteral("frmPlain"));
    try {
        modResize::LoadFormLayoutRules(plain);
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 438);
    }
}

TEST(modResize, AFormShownOverItsOwnerTakesItsPlace)
{
    xavtest::ProgramFolder home;
    SizableForm owner(QStringLiteral("frmOwner"));
    owner.Show();
    owner.Move(600, 700, 8000, 5000);
    SizableForm form(QStringLiteral("frmOver"));

    // No resizer: nothing happens.
    modResize::ShowFormOverOwner(&owner, &form, true, false);
    EXPECT_TRUE(owner.isVisible());
    EXPECT_FALSE(form.isVisible());

    form.fobjResizer = modResize::CreateFormResizer(form);
    modResize::ShowFormOverOwner(&owner, &form, true, false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(owner.isVisible());
    // The owner is only hidden, since the last argument is false; the final call passes true and
    // the owner is unloaded.
    EXPECT_TRUE(owner.Loaded());
    EXPECT_EQ(form.Left(), 600);
    EXPECT_EQ(form.Top(), 700);
    // An owner smaller than the form's design leaves the form its designed
    // size, so that what it lays out holds in it; a larger one gives its own.
    EXPECT_EQ(form.Width(), 9000);
    EXPECT_EQ(form.Height(), 6000);
    owner.Show();
    // Width and height are settled separately, each taking the larger value: 12000 over 9000 from
    // the owner, but 6000 over 5000 from the form.
    owner.Move(300, 400, 12000, 5000);
    modResize::ShowFormOverOwner(&owner, &form, false, false);
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 400);
    EXPECT_EQ(form.Width(), 12000);
    EXPECT_EQ(form.Height(), 6000);
    modResize::ShowFormOverOwner(&owner, &form, false, true);
    EXPECT_FALSE(owner.Loaded());
}

TEST(modResize, TheHookSendsF1OnAsF15)
{
    forms::Form form(QStringLiteral("frmKeys"));
    std::vector<int> codes;
    // The key code arrives by reference, and the handler records it as the form sees it, after the
    // hook has had its turn.
    form.KeyDown = [&](int& keyCode, int) { codes.push_back(keyCode); };
    modResize::InstallKeyboardHook();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &f1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &f2);
    // The hook acts on the whole application, so it must come off here or later tests would get
    // F15 for F1. The same F1 event sent again now arrives unchanged, as the last code in the
    // list.
    modResize::RemoveKeyboardHook();
    QCoreApplication::sendEvent(&form, &f1);
    EXPECT_EQ(codes, (std::vector<int>{forms::vbKeyF15, forms::vbKeyF2, forms::vbKeyF1}));
}

// The standard-description editor: adding and amending within each area's
// length, the fixed descriptions, deleting, and a failing save.
#include "app/config/editors/frmDescription.h"
#include "app/config/editors/frmDescriptionEntry.h"

#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>
#include <memory>

namespace frmDescription_tests {

// Tests call the editor's handlers directly on a form shown by Open, or drive it with real clicks
// and keys through frmDescriptionShow. They then compare three things: the Description rows, the
// next number in Control, and g_strLastAmendedItem. The fixture owns the form, so a test can open
// the editor a second time.
class DescriptionEditor : public xavtest::LookupEditorTest {
protected:
    void TearDown() override
    {
        // A successful Commit has already unloaded the form, so it is unloaded here only if still
        // loaded. The form is destroyed before the base class tears down its own state.
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        xavtest::LookupEditorTest::TearDown();
    }
    // Follows the order load, set up, show. The result of the set-up goes to `shown`, and Show is
    // called whatever that result is. The returned reference lasts only until the next Open or
    // TearDown, since each call replaces the form held by the fixture.
    frmDescription& Open(bool add, long id, const QString& text = {}, const QString& use = {}, bool* shown = nullptr)
    {
        form = std::make_unique<frmDescription>();
        forms::Load(*form);
        const bool ok = form->frmDescriptionSetUpParams(add, id, text, use);
        if (shown) *shown = ok;
        form->Show();
        return *form;
    }
    // One string per row, the columns joined by bars as in "7|A|G|text". Ordering by DesID makes
    // whole-list comparisons stable.
    QStringList Descriptions() { return Rows(QStringLiteral("SELECT DesID, DesSeq, DesUse, DesDesc FROM Description ORDER BY DesID")); }
    long NextDes() { return Long("SELECT CFNextDes FROM Control"); }

    std::unique_ptr<frmDescription> form;
};

TEST_F(DescriptionEditor, EachAreaKeepsTextsOfItsOwnLength)
{
    const struct {
        const char* code;
        int length;
    } cases[] = {{"E", 100}, {"A", 30}, {"H", 30}, {"I", 100}, {"T", 200}, {"S", 200}, {"D", 200}, {"O", 200},
                 {"Q", 200}, {"L", 300}, {"R", 300}, {"M", 300}, {"G", 20}, {"W", 20}, {"V", 20}, {"F", 300}, {"X", -1}};
    // X stands for a code that is no area, for which the answer is -1 rather than a length.
    for (const auto& c : cases) EXPECT_EQ(frmDescription::MaxLengthOfArea(QLatin1String(c.code)), c.length) << c.code;
}

TEST_F(DescriptionEditor, ANewDescriptionIsCutToItsAreaAndNumberedFromControl)
{
    Run("UPDATE Control SET CFNextDes = 7");
    // The text has 37 characters and area G allows 20, so what remains ends inside "emerged".
    frmDescription& f = Open(true, 0, QStringLiteral("Flag leaf fully emerged, ears showing"), QStringLiteral("G"));
    EXPECT_EQ(f.datacboDescUse->Text(), QStringLiteral("Growth Stage"));
    EXPECT_EQ(f.txtDescription->Text(), QStringLiteral("Flag leaf fully emer")) << "cut to 20 at once";
    EXPECT_EQ(f.txtDescSeq->Text(), QStringLiteral("A"));
    EXPECT_FALSE(f.cmdDelete->widget()->isEnabled()) << "nothing to delete yet";
    EXPECT_FALSE(f.cmdPrint->widget()->isEnabled());
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("7|A|G|Flag leaf fully emer")});
    // The row took the 7 that Control held, and the counter moved on by one for the next
    // description.
    EXPECT_EQ(NextDes(), 8);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Flag leaf fully emer"));
    EXPECT_TRUE(LockFree());
}

TEST_F(DescriptionEditor, AnAmendedDescriptionMovedToAShorterAreaIsCutThere)
{
    // The text has 54 characters, well within the 100 of area E but too long for the 30 of area H
    // it is moved to.
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (3, 'B', 'E', "
        "'Delivered to the farm gate by the haulier of the buyer')");
    frmDescription& f = Open(false, 3);
    EXPECT_EQ(f.datacboDescUse->Text(), QStringLiteral("Everywhere"));
    EXPECT_TRUE(f.cmdDelete->Enabled());
    f.datacboDescUse->Text(QStringLiteral("Hauliers"));
    bool cancel = false;
    // Setting Text moves no focus, so the check made on leaving the box is called by hand. It is
    // this step that cuts the description to the new area.
    f.datacboDescUse->Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(f.txtDescription->Text(), QStringLiteral("Delivered to the farm gate by "));
    f.cmdCommit_Click();
    // The cut at 30 falls just after "by ", leaving a trailing space in the box. The stored text
    // is without it, at 29 characters.
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("3|B|H|Delivered to the farm gate by")});
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Delivered to the farm gate by"));

    // An area not listed is refused as the box is left.
    frmDescription& again = Open(false, 3);
    again.datacboDescUse->Text(QStringLiteral("Nowhere"));
    beeps = 0;
    again.datacboDescUse->Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(beeps, 1);
}

TEST_F(DescriptionEditor, FieldRulesRefuseWildcardsAndBadSequences)
{
    frmDescription& f = Open(true, 0, QString(), QStringLiteral("E"));
    // KeyPress takes the key by reference: a key set to 0 is swallowed, and a changed code
    // replaces the one typed, as with b becoming B.
    int key = '*';
    f.txtDescription->KeyPress(key);
    EXPECT_EQ(key, 0);
    key = 'b';
    f.txtDescSeq->KeyPress(key);
    EXPECT_EQ(key, 'B');
    const struct {
        const char* text;
        bool refused;
        const char* message;
    } texts[] = {{"", true, ""}, {"Pasted * text", true, "* or ? are invalid characters in a description"}, {"Fine", false, ""}};
    for (const auto& c : texts) {
        forms::ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; the empty text is refused with no
        // message looked for.
        if (*c.message) dialogs.Answer(forms::vbOK);
        // Text set this way does not pass through KeyPress, as with a paste, so Validate has to
        // find the wildcard itself.
        f.txtDescription->Text(QLatin1String(c.text));
        bool cancel = false;
        f.txtDescription->Validate(cancel);
        EXPECT_EQ(cancel, c.refused) << c.text;
        if (*c.message) EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(c.message));
    }
    // The lower-case a is refused here although typing it would give A, because setting Text skips
    // the conversion made in KeyPress.
    for (const char* seq : {"", "1", "a"}) {
        f.txtDescSeq->Text(QLatin1String(seq));
        bool cancel = false;
        f.txtDescSeq->Validate(cancel);
        EXPECT_TRUE(cancel) << seq;
    }
}

TEST_F(DescriptionEditor, AFixedDescriptionIsNotOpenedAndAZeroNumberEndsTheProgram)
{
    // The area code & marks a description as fixed: the set-up shows a message and returns false.
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (4, 'A', '&', 'System text')");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        bool shown = true;
        Open(false, 4, {}, {}, &shown);
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Cannot Amend this Description"));
    }
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (0, 'A', 'E', 'Stray')");
    int ends = 0;
    // The handler stands in for ending the program, so the test can count the call and carry on.
    // It holds a reference to the local `ends` and is therefore cleared before the test returns.
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        Open(true, 0, QStringLiteral("New"), QStringLiteral("E"));
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("34051"))) << dialogs.LastAsked().prompt.toStdString();
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 1);
}

TEST_F(DescriptionEditor, DeleteAsksOnceAndDeletes)
{
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (5, 'A', 'W', 'Showers')");
    frmDescription& f = Open(false, 5);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    f.cmdDelete_Click();
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Confirm Delete of Standard Description"));
    EXPECT_TRUE(Descriptions().isEmpty());
    // After a delete the last amended item is this fixed text, not the description that was
    // removed.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Desc Delete"));
    EXPECT_TRUE(LockFree());
}

TEST_F(DescriptionEditor, AFailingSaveLeavesTheDataSetAsItWasAndTheLockFree)
{
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (6, 'A', 'W', 'Frost')");
    Run("UPDATE Control SET CFNextDes = 9");
    // The number the next description would take is in use already.
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (9, 'B', 'W', 'Thaw')");
    // Taken once, with rows 6 and 9 both present. Both cases compare against it, so neither may
    // leave anything behind.
    const QStringList before = Descriptions();
    // A sequence the field cannot hold fails the amendment, a number in use
    // the addition.
    struct Case {
        bool add;
        const char* message;
        bool staysOpen;
    } cases[] = {{false, "An Error occurred whilst saving your amendments", true},
                 {true, "An Error occurred whilst adding your description", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmDescription& f = c.add ? Open(true, 0, QStringLiteral("Snow"), QStringLiteral("W")) : Open(false, 6);
        f.txtDescription->Text(QStringLiteral("Hard frost"));
        // A MaxLength of 0 lifts the box's limit, so that two characters can be put in the
        // sequence.
        f.txtDescSeq->MaxLength(0);
        f.txtDescSeq->Text(QStringLiteral("AB"));
        // Emptied first, so that the last check shows the failed save did not set it.
        xavora::g->g_strLastAmendedItem.clear();
        forms::ScriptedDialogs dialogs;
        // The handler runs while the message is being asked, so it sees the lock at that moment. A
        // check after the click returns could not tell whether the lock was held while the box
        // waited for the user.
        dialogs.AnswerWith([this](const forms::DialogRequest&) {
            EXPECT_TRUE(LockFree()) << "freed before the box";
            return forms::DialogAnswer{};
        });
        f.cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(c.message));
        EXPECT_EQ(f.Loaded(), c.staysOpen);
        EXPECT_EQ(Descriptions(), before);
        // A failed addition must not use up a number, so the counter stays at 9.
        EXPECT_EQ(NextDes(), 9);
        EXPECT_TRUE(LockFree());
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    }
}

// By mouse and keys, as the combo wrapper and the explorer open it: the
// text typed, the area chosen by typing its name, the sequence, Commit.
TEST_F(DescriptionEditor, AUserAddsADescriptionByMouseAndKeys)
{
    forms::ScriptedDialogs dialogs;
    // The steps are registered before the form is shown, because frmDescriptionShow returns only
    // once the form has closed, here through the click on Commit.
    dialogs.WhileModal([](forms::Form& f) {
        auto& d = static_cast<frmDescription&>(f);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        ASSERT_TRUE(xavtest::Click(d.txtDescription));
        xavtest::Type(d.txtDescription, QStringLiteral("Light showers"));
        // The area's name typed over the one shown.
        ASSERT_TRUE(xavtest::Click(d.datacboDescUse));
        // Ctrl+A goes to whichever widget inside the combo has the focus and selects the name
        // shown, so that "Weather" replaces it instead of being added to it.
        if (QWidget* box = xavtest::FocusIn(d.datacboDescUse->widget())) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(d.datacboDescUse, QStringLiteral("Weather"));
        ASSERT_TRUE(xavtest::Click(d.txtDescSeq));
        // Removes the letter the box opened with, leaving room for the c, which is stored as C.
        xavtest::Press(d.txtDescSeq->widget(), Qt::Key_Backspace);
        xavtest::Type(d.txtDescSeq, QStringLiteral("c"));
        ASSERT_TRUE(xavtest::Click(d.cmdCommit));
    });
    EXPECT_TRUE(frmDescriptionShow(true, 0, QString(), QStringLiteral("E"), nullptr));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DesSeq, DesUse, DesDesc FROM Description")),
              QStringList{QStringLiteral("C|W|Light showers")});
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Light showers"));
}

// The help key and "F1  Help" open the help page of a new or an amended
// description (the page is not there: its notice says which it was).
TEST_F(DescriptionEditor, TheHelpKeyOpensTheHelpPage)
{
    Run("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (7, 'A', 'E', 'Calm')");
    // Needed for the F1 cases. A failed ASSERT in the steps below leaves only the lambda, so the
    // removal at the end of the test is still reached.
    modResize::InstallKeyboardHook();
    struct Case {
        bool isNew;
        bool byKey;
        int page;
    };
    // The page depends on whether the description is new (1008) or amended (1007), not on whether
    // the key or the button asked for it.
    for (const Case& c : {Case{true, true, 1008}, Case{false, true, 1007}, Case{false, false, 1007}}) {
        SCOPED_TRACE(c.isNew ? "new" : c.byKey ? "amended, F1" : "amended, the button");
        QStringList told;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) {
            auto& d = static_cast<frmDescription&>(f);
            ASSERT_TRUE(xavtest::WaitUntilActive(d));
            // A second script, alive only during these steps, answers the help notice while the
            // editor itself is still open.
            forms::ScriptedDialogs page;
            page.Answer(forms::vbOK);
            // Puts the focus in the description box, where the F1 press is then sent.
            ASSERT_TRUE(xavtest::Click(d.txtDescription));
            if (c.byKey) xavtest::Press(d.txtDescription->widget(), Qt::Key_F1);
            else ASSERT_TRUE(xavtest::Click(d.cmdHelp));
            // All prompts are kept and joined, so no notice at all, or a second one, fails the
            // comparison below.
            for (const auto& r : page.Asked()) told << r.prompt;
            ASSERT_TRUE(xavtest::Click(d.cmdAbandon));
        });
        frmDescriptionShow(c.isNew, c.isNew ? 0 : 7, QString(), QStringLiteral("E"), nullptr);
        EXPECT_EQ(told.join(u'|').toStdString(),
                  QStringLiteral("Sorry - the requested Help Page cannot be found! (Page %1)").arg(c.page).toStdString());
    }
    modResize::RemoveKeyboardHook();
}

} // namespace frmDescription_tests

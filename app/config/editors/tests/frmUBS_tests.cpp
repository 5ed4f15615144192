// The unit, breed and sex editor: what each mode refuses to open, the keys
// of a breed code, saving units, breeds and sexes, deleting a breed, and a
// failing save.
#include "app/config/editors/frmUBS.h"
#include "app/config/editors/frmUBSEntry.h"

#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>
#include <memory>

namespace frmUBS_tests {

// Tests one form that edits units, breeds or sexes, the mode letter U, B or S choosing which. Open
// builds the form, hands it the mode and the entry, and shows it without blocking; the tests then
// set its controls, call its handlers and read the tables back. A box that a handler raises has to
// be scripted before that handler is called. The user tests at the end go through frmUBSShow,
// which runs the form modally with the clicks and keys queued beforehand.
class UnitBreedSexEditor : public xavtest::LookupEditorTest {
protected:
    // Unloads the form only if no commit, delete or abandon has closed it, and does so before the
    // base tear-down, while the data set is still there.
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        xavtest::LookupEditorTest::TearDown();
    }
    // unit is used for mode U, code and type for B and S, and text is the caller's starting text
    // for a new entry. The form is shown even if the set-up refuses. Each call destroys the form
    // of the call before, and any reference to it dangles.
    frmUBS& Open(const char* mode, bool add, long unit, const QString& code, const QString& type,
                 const QString& text = {}, bool* shown = nullptr)
    {
        form = std::make_unique<frmUBS>();
        forms::Load(*form);
        const bool ok = form->frmUBSSetUpParams(QLatin1String(mode), add, unit, code, type, text);
        if (shown) *shown = ok;
        form->Show();
        return *form;
    }
    // One code can exist for several kinds of animal, so this may return more than one row,
    // ordered by kind.
    QStringList Breeds(const char* code)
    {
        return Rows(QStringLiteral("SELECT BrdCode, BrdLiveType, BrdDesc, BrdEngEqu, BrdScoEqu, BrdWelEqu, BrdIreEqu FROM "
                                   "Breed WHERE BrdCode = '%1' ORDER BY BrdLiveType")
                        .arg(QLatin1String(code)));
    }

    std::unique_ptr<frmUBS> form;
};

TEST_F(UnitBreedSexEditor, FixedAndBovineEntriesAreNotOpened)
{
    // The breed is put on file first, so that the refusal is about its kind B and not about a
    // missing row.
    Run("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType) VALUES ('XBV', 'Cross Bovine', 'B')");
    const struct {
        const char* mode;
        bool add;
        long unit;
        const char* code;
        const char* type;
        const char* message;
    } cases[] = {
        {"U", false, 3, "", "", "Cannot amend this Unit of Measure - Fixed Item"},
        {"B", false, 0, "XBV", "B", "Cannot amend Bovine Breeeds - Fixed Item"},
        {"S", true, 0, "", "S", "Invalid Operation - You cannot Generate your own Sexes/Amend Bovine Sexes"},
        {"S", false, 0, "C", "B", "Invalid Operation - You cannot Generate your own Sexes/Amend Bovine Sexes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        forms::ScriptedDialogs dialogs;
        // The refusal is raised during the set-up inside Open, so its answer has to be scripted
        // first.
        dialogs.Answer(forms::vbOK);
        bool shown = true;
        Open(c.mode, c.add, c.unit, QLatin1String(c.code), QLatin1String(c.type), {}, &shown);
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(c.message));
    }
    int ends = 0;
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // X is none of the three modes. It is reported with 44244 in the box and ends the program,
        // while the refusals above leave it running.
        Open("X", true, 0, {}, {});
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("44244")));
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 1);
}

TEST_F(UnitBreedSexEditor, ABreedCodeTakesLettersOnlyOtherCodesRefuseWildcards)
{
    // passes tells whether the key gets through the handler. 8 is the backspace character, which
    // must pass in a breed code or a typing slip could not be taken back.
    const struct {
        const char* mode;
        int key;
        bool passes;
    } cases[] = {{"B", 'a', true}, {"B", 'Z', true}, {"B", '7', false}, {"B", '-', false}, {"B", 8, true},
                 {"B", '*', false}, {"U", '7', true}, {"U", '?', false}, {"S", '-', true}};
    for (const auto& c : cases) {
        // A sex is only ever amended.
        const bool sex = QLatin1String(c.mode) == QLatin1String("S");
        Open(c.mode, !sex, 0, sex ? QStringLiteral("E") : QString(), QStringLiteral("S"));
        // KeyPress takes the key by reference and sets it to 0 to swallow it, so a copy is passed
        // and looked at afterwards.
        int key = c.key;
        beeps = 0;
        // With no handler on the box the key stays as it is, which counts as passed; the cases
        // that expect a refusal would then fail.
        if (form->txtCode->KeyPress) form->txtCode->KeyPress(key);
        EXPECT_EQ(key != 0, c.passes) << c.mode << " " << char(c.key);
        EXPECT_EQ(beeps, c.passes ? 0 : 1);
        forms::Unload(*form);
    }
}

TEST_F(UnitBreedSexEditor, ANewSheepBreedIsSavedWithItsHomeCountryCodes)
{
    frmUBS& f = Open("B", true, 0, {}, QStringLiteral("S"), QStringLiteral("ZWART"));
    EXPECT_EQ(f.Caption().contains(QStringLiteral("Add New Sheep Breed")), true) << f.Caption().toStdString();
    EXPECT_EQ(f.txtCode->Text(), QStringLiteral("ZWART"));
    f.txtDesc->Text(QStringLiteral("Zwartbles"));
    {
        forms::ScriptedDialogs dialogs;
        // No box is expected here. One that does appear fails the test and puts its text in the
        // message.
        dialogs.AnswerWith([](const forms::DialogRequest& r) {
            ADD_FAILURE() << r.prompt.toStdString();
            return forms::DialogAnswer{};
        });
        f.cmdCommit_Click();
    }
    EXPECT_FALSE(f.Loaded());
    // The last four fields repeat the new code: nothing was entered for them, so the breed's own
    // code is used.
    EXPECT_EQ(Breeds("ZWART"), QStringList{QStringLiteral("ZWART|S|Zwartbles|ZWART|ZWART|ZWART|ZWART")});
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("SBRZWART"));
    EXPECT_TRUE(LockFree());

    // A longer text is the description; a code of another kind brings its description.
    frmUBS& g = Open("B", true, 0, {}, QStringLiteral("G"), QStringLiteral("Golden Guernsey"));
    EXPECT_EQ(g.txtCode->Text(), QString());
    EXPECT_EQ(g.txtDesc->Text(), QStringLiteral("Golden Guernsey"));
    // TEX is a sheep breed, and here it is typed as a new goat code. The description is emptied
    // first, so the text found after Validate can only have come from the sheep breed.
    g.txtDesc->Text(QString());
    g.txtCode->Text(QStringLiteral("TEX"));
    bool cancel = false;
    g.txtCode->Validate(cancel);
    EXPECT_EQ(g.txtDesc->Text(), QStringLiteral("Texel"));
}

TEST_F(UnitBreedSexEditor, ABreedUsedByItsKindIsRefusedAndARenamedCodeFollowsTheAnimals)
{
    // Each row breaks one rule only: SUF is a code in use with a new description, SUFX a new code
    // with a description in use.
    const struct {
        const char* code;
        const char* desc;
        const char* message;
    } refused[] = {{"SUF", "Suffolk Cross", "Breed Code already used!"}, {"SUFX", "Suffolk", "Breed Description already used!"}};
    for (const auto& c : refused) {
        frmUBS& f = Open("B", true, 0, {}, QStringLiteral("S"));
        f.txtCode->Text(QLatin1String(c.code));
        f.txtDesc->Text(QLatin1String(c.desc));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        f.cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(c.message));
        EXPECT_TRUE(f.Loaded());
        EXPECT_TRUE(LockFree());
    }
    // Renaming a code: the animals of that kind follow, another kind's keep theirs.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSBreed) VALUES (901, 'S1', 'UK0001', 'TEX')");
    // An animal's type starts with the letter of its kind, S1 for the sheep breed and P1 for
    // another kind. So 901 must follow TEX to TEXL while 902 keeps TEX.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSBreed) VALUES (902, 'P1', 'PIG01', 'TEX')");
    frmUBS& f = Open("B", false, 0, QStringLiteral("TEX"), QStringLiteral("S"));
    f.txtCode->Text(QStringLiteral("TEXL"));
    f.cmdCommit_Click();
    EXPECT_EQ(Column(QStringLiteral("SELECT LSBreed FROM Livestock WHERE LSIDNo IN (901, 902) ORDER BY LSIDNo")),
              (QStringList{QStringLiteral("TEXL"), QStringLiteral("TEX")}));
    EXPECT_EQ(Breeds("TEXL").size(), 1);
}

TEST_F(UnitBreedSexEditor, DeletingABreedLeavesTheSameCodeOfAnotherKind)
{
    Run("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType, BrdEngEqu) VALUES ('DUO', 'Duo Goat', 'G', 'DUO')");
    Run("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType, BrdEngEqu) VALUES ('DUO', 'Duo Sheep', 'S', 'DUO')");
    frmUBS& f = Open("B", false, 0, QStringLiteral("DUO"), QStringLiteral("G"));
    ASSERT_TRUE(f.cmdDelete->Enabled());
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // The delete has to go by code and kind together; by code alone it would take the sheep's
        // DUO as well as the goat's.
        f.cmdDelete_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Are you sure you want to delete this breed?"));
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT BrdLiveType FROM Breed WHERE BrdCode = 'DUO'")), QStringList{QStringLiteral("S")});
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Delete Breed"));
    EXPECT_TRUE(LockFree());

    // Units and sexes have nothing to delete.
    for (const char* mode : {"U", "S"}) {
        // One set of arguments serves both modes: 7 is the unit for U, while E and S pick the sex
        // for S.
        frmUBS& other = Open(mode, false, 7, QStringLiteral("E"), QStringLiteral("S"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        other.cmdDelete_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Delete"));
    }
}

TEST_F(UnitBreedSexEditor, UnitsAndSexDescriptionsAreSaved)
{
    const long units = Long("SELECT Count(*) FROM UoM");
    {
        // A code already on file: the record layer says so, nothing is added
        // and the editor closes.
        frmUBS& dup = Open("U", true, 0, {}, {}, QStringLiteral("kg"));
        EXPECT_FALSE(dup.txtDesc->Visible());
        EXPECT_EQ(dup.txtCode->Text(), "kg") << "a new unit starts with the caller's text";
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        dup.cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Unit of Measure already exists!"));
        EXPECT_FALSE(dup.Loaded());
        EXPECT_EQ(Long("SELECT Count(*) FROM UoM"), units);
    }
    // An area unit is saved only when confirmed; HAY is no area unit.
    frmUBS& f = Open("U", true, 0, {}, {});
    // Case and outer blanks make no difference: " Hctr" is recognised and the question names it as
    // HCTR. Cancel saves nothing and leaves the editor open, so the same form serves all four
    // texts.
    for (const char* area : {"ha", " Hctr", "hectar", "ACRES"}) {
        f.txtCode->Text(QString::fromLatin1(area));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbCancel);
        f.cmdCommit_Click();
        // ASSERT and not EXPECT, because LastAsked below needs a box to have been asked.
        ASSERT_EQ(dialogs.Asked().size(), 1u) << area;
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith("You do not need to set up a measurement for Acres/Hctrs."));
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("Are you sure you wish to create a Unit of Measure of ") +
                                                        QString::fromLatin1(area).trimmed().toUpper() + '?'));
        EXPECT_TRUE(f.Loaded());
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM UoM"), units);
    // This is no area unit, so it is saved without a question. Unlike a breed code it keeps its
    // small letters.
    f.txtCode->Text(QStringLiteral("sack"));
    f.cmdCommit_Click();
    EXPECT_EQ(Long("SELECT Count(*) FROM UoM WHERE UoMCode = 'sack'"), 1);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("sack"));

    frmUBS& sex = Open("S", false, 0, QStringLiteral("E"), QStringLiteral("S"));
    EXPECT_TRUE(sex.txtCode->Locked());
    sex.txtDesc->Text(QStringLiteral("Breeding Ewe"));
    {
        forms::ScriptedDialogs dialogs;
        // OK to the warning lets the save go on; the new description is then in the table.
        dialogs.Answer(forms::vbOK);
        sex.cmdCommit_Click();
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            "WARNING - Changing the Descripion of a Sex will not change the way this sex is handled in Reports etc!"));
    }
    EXPECT_EQ(Text("SELECT SexDesc FROM Sex WHERE SexAT = 'S' AND Sex = 'E'"), QStringLiteral("Breeding Ewe"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("SBRE"));
}

TEST_F(UnitBreedSexEditor, AFailingSaveLeavesTheDataSetAsItWasAndTheLockFree)
{
    // A description longer than the field holds fails the write.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Sex ORDER BY SexAT, Sex"));
    frmUBS& f = Open("S", false, 0, QStringLiteral("E"), QStringLiteral("S"));
    // A MaxLength of 0 lifts the box's own limit, so the long text gets in and the failure comes
    // from the table.
    f.txtDesc->MaxLength(0);
    f.txtDesc->Text(QStringLiteral("Ewe kept for breeding"));
    forms::ScriptedDialogs dialogs;
    // The answers are used in order: OK to the warning about changing a sex, then the handler for
    // the box that reports the failed save, where the lock must already be free.
    dialogs.Answer(forms::vbOK);
    dialogs.AnswerWith([this](const forms::DialogRequest&) {
        EXPECT_TRUE(LockFree()) << "freed before the box";
        return forms::DialogAnswer{};
    });
    f.cmdCommit_Click();
    EXPECT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Sex ORDER BY SexAT, Sex")), before);
    EXPECT_TRUE(LockFree());
}

// By mouse and keys: a goat breed's code typed in small letters (and a digit
// the box refuses), its description, Commit.
TEST_F(UnitBreedSexEditor, AUserAddsABreedByMouseAndKeys)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) {
        auto& u = static_cast<frmUBS&>(f);
        ASSERT_TRUE(xavtest::WaitUntilActive(u));
        ASSERT_TRUE(xavtest::Click(u.txtCode));
        xavtest::Type(u.txtCode, QStringLiteral("gld1g"));
        ASSERT_TRUE(xavtest::Click(u.txtDesc));
        xavtest::Type(u.txtDesc, QStringLiteral("Golden Guernsey Goat"));
        ASSERT_TRUE(xavtest::Click(u.cmdCommit));
    });
    EXPECT_TRUE(frmUBSShow(QStringLiteral("B"), true, 0, QString(), QStringLiteral("G"), QString(), nullptr));
    // Of the keys "gld1g" the 1 is refused and the letters become capitals, which leaves GLDG.
    EXPECT_EQ(Breeds("GLDG"), QStringList{QStringLiteral("GLDG|G|Golden Guernsey Goat|GLDG|GLDG|GLDG|GLDG")});
    // SBR comes before the code for a goat as it does for a sheep, so its S is not the kind of
    // animal.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("SBRGLDG"));
}

// The help key and "F1  Help" open the help page of a sheep breed added or
// amended (the page is not there: its notice says which it was).
TEST_F(UnitBreedSexEditor, TheHelpKeyOpensTheHelpPage)
{
    // F1 is caught by this hook, so it must be in place before the editor opens. It is removed
    // after the loop so that it does not stay on for other tests.
    modResize::InstallKeyboardHook();
    struct Case {
        bool isNew;
        bool byKey;
        int page;
    };
    for (const Case& c : {Case{true, true, 1039}, Case{false, true, 1038}, Case{false, false, 1038}}) {
        SCOPED_TRACE(c.isNew ? "new" : c.byKey ? "amended, F1" : "amended, the button");
        QStringList told;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) {
            auto& u = static_cast<frmUBS&>(f);
            ASSERT_TRUE(xavtest::WaitUntilActive(u));
            forms::ScriptedDialogs page;
            page.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(u.txtCode));
            if (c.byKey) xavtest::Press(u.txtCode->widget(), Qt::Key_F1);
            else ASSERT_TRUE(xavtest::Click(u.cmdHelp));
            // Every prompt is collected, so a second notice would show up as extra text after a
            // bar and fail the comparison.
            for (const auto& r : page.Asked()) told << r.prompt;
            ASSERT_TRUE(xavtest::Click(u.cmdAbandon));
        });
        // A new breed is opened without a code, an amended one with TEX, and that difference
        // decides between pages 1039 and 1038.
        frmUBSShow(QStringLiteral("B"), c.isNew, 0, c.isNew ? QString() : QStringLiteral("TEX"), QStringLiteral("S"),
                   QString(), nullptr);
        EXPECT_EQ(told.join(u'|').toStdString(),
                  QStringLiteral("Sorry - the requested Help Page cannot be found! (Page %1)").arg(c.page).toStdString());
    }
    modResize::RemoveKeyboardHook();
}

} // namespace frmUBS_tests

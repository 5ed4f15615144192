// The block list: tiles and notes laid out, the scroll range, tags and
// pruning, loading notes, disease rows and data-set tiles, and editing
// through the editor forms.
#include "libs/shared/blocks/clsBlockDisplay.h"

#include "libs/shared/blocks/tests/BlockForms.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using blocktest::HolderForm;

namespace {

// Names run from 1, so set i is DSi with the date i January 2024. That matches the block keys "1",
// "2" and so on that the tests look up.
std::vector<ulvshared::BlockDataSet> dataSets(int n)
{
    std::vector<ulvshared::BlockDataSet> list;
    for (int i = 1; i <= n; ++i)
        list.push_back({QStringLiteral("DS%1").arg(i), QStringLiteral("Full %1").arg(i), QStringLiteral("Farm %1").arg(i),
                        vb::DateSerial(2024, 1, i), 0});
    return list;
}

// A tile list drawn on its holder form.
struct Tiles {
    // Draws the list in the order a caller follows: mode, blocks, form, template, scroll bar, and
    // the drawing last, since it uses all the others. The 4 is the number of tiles to a row. A
    // name in autoScroll asks for that data set's row to be brought into view.
    Tiles(int n, int mode = 2, double holderHeight = 2150, const QString& autoScroll = {}) : form(mode, holderHeight)
    {
        // This vector is gone when the constructor ends, so a test that draws again later does so
        // from the blocks, not from the data sets.
        const auto list = dataSets(n);
        blocks.SetMode(static_cast<std::int16_t>(mode));
        blocks.CreateNotes(QString(), &list);
        blocks.MiniNoteForm(&form);
        blocks.PicNoteTemplate(form.tpl);
        blocks.scroller(form.scr);
        blocks.createMiniVis(4, autoScroll);
    }
    // Finds a drawn tile by its index in the control array; tiles count from 1, beside the
    // template that the form starts with.
    forms::Control* tile(int i) const { return form.element(QStringLiteral("PicDataHolder"), i); }
    // Members are destroyed in reverse order, so the blocks go before the form that holds their
    // controls, and the helpers outlast both.
    blocktest::HelpersBound helpers;
    HolderForm form;
    clsBlockDisplay blocks;
};

// The notes of an area listed on their holder form.
void show(clsBlockDisplay& blocks, HolderForm& form, const QString& area = QStringLiteral("A"))
{
    // The blocks are loaded before the form, template and scroll bar are handed over; only the
    // last call draws them.
    blocks.CreateNotes(area);
    blocks.MiniNoteForm(&form);
    blocks.PicNoteTemplate(form.tpl);
    blocks.scroller(form.scr);
    blocks.createMiniVis();
}

// Adds nothing to the data-set fixture; it gives the list tests a suite of their own, apart from
// the editing tests.
class BlockList : public blocktest::VetNotesDataSet {};

} // namespace

TEST_F(BlockList, NineTilesFourToARowAndTheScrollRangeReachesTheLastRow)
{
    // Two rows of 1000 + 40 twips are visible in 2150.
    Tiles nine(9);
    // The fourth tile ends the first row: three steps of 2000 + 60 from 50 give 6230.
    EXPECT_EQ(nine.tile(4)->Left(), 50 + 3 * (2000 + 60));
    EXPECT_EQ(nine.tile(5)->Top(), 50 + 1000 + 40);
    // The ninth tile starts the third row, so it is back at the left edge, two row steps down at
    // 50 + 2080 = 2130.
    EXPECT_EQ(nine.tile(9)->Left(), 60);
    EXPECT_EQ(nine.tile(9)->Top(), 50 + 2 * (1000 + 40));
    EXPECT_TRUE(nine.form.scr->Enabled());
    EXPECT_EQ(nine.form.scr->Max(), 1);   // three rows, two visible
    // The scroll bar's tag carries the number of tiles to a row, the same 4 that was passed to
    // createMiniVis.
    EXPECT_EQ(nine.form.scr->Tag(), QStringLiteral("4"));

    // Eleven tiles still make three rows (4 + 4 + 3), so a part-filled last row counts as a whole
    // one and the range stays 1.
    Tiles eleven(11);
    EXPECT_TRUE(eleven.form.scr->Enabled());
    EXPECT_EQ(eleven.form.scr->Max(), 1);

    // Eight tiles fill exactly the two visible rows, which is the largest list that needs no
    // scrolling.
    Tiles eight(8);
    EXPECT_FALSE(eight.form.scr->Enabled());
}

TEST_F(BlockList, ScrollingToANamedDataSetBringsItsRowIntoView)
{
    // DS9 stands alone in the third row, so the bar has to move one step to show it.
    Tiles nine(9, 2, 2150, QStringLiteral("DS9"));
    EXPECT_EQ(nine.form.scr->Value(), 1);
    // One scroll step is the tile height plus 30, while the rows lie 1040 apart. Tile 9 therefore
    // moves from 2130 to 1100, and tile 1 from 40 to -990.
    const double step = 1000 + 30;
    EXPECT_EQ(nine.tile(9)->Top(), 50 + 2 * (1000 + 40) - step);
    EXPECT_EQ(nine.tile(1)->Top(), 40 - step);
    // Painting must be on again after the scroll, or the form would stay frozen on the screen.
    EXPECT_TRUE(nine.form.updatesEnabled());

    // DS2 is in the first row and already visible, so the bar stays at 0.
    Tiles first(9, 2, 2150, QStringLiteral("DS2"));
    EXPECT_EQ(first.form.scr->Value(), 0);
}

TEST_F(BlockList, NotesScrollByTheLastBlocksHeightPlusThirty)
{
    for (int i = 0; i < 5; ++i)
        addNote(QString(), QStringLiteral("N%1").arg(i), 0);
    // The first argument is the block mode, 0 for notes, and the second the height of the holder.
    HolderForm form(0, 20000);
    clsBlockDisplay blocks;
    show(blocks, form, QString());
    EXPECT_TRUE(form.scr->Enabled());
    EXPECT_EQ(form.scr->Max(), 3);
    // The tops are read before any scrolling, so each later check measures the whole shift from
    // the starting layout.
    const double top1 = form.element(QStringLiteral("PicNote"), 1)->Top();
    const double top5 = form.element(QStringLiteral("PicNote"), 5)->Top();
    // Two steps of 1155 + 30 move each note up by 2370.
    form.scr->Value(2);
    EXPECT_EQ(form.element(QStringLiteral("PicNote"), 1)->Top(), top1 - 2 * (1155 + 30));
    EXPECT_EQ(form.element(QStringLiteral("PicNote"), 5)->Top(), top5 - 2 * (1155 + 30));
    // Going back from 2 to 1 leaves a shift of one step, 1185. The notes move by the change in the
    // bar's value, so shifts do not pile up from one scroll to the next.
    form.scr->Value(1);
    EXPECT_EQ(form.element(QStringLiteral("PicNote"), 1)->Top(), top1 - (1155 + 30));
}

TEST_F(BlockList, ManyNotesInALowPanelCanScrollToTheLast)
{
    for (int i = 0; i < 12; ++i)
        addNote(QString(), QStringLiteral("N%1").arg(i), 0);
    HolderForm form(0, 3000);
    clsBlockDisplay blocks;
    show(blocks, form, QString());
    // The bar is set to its own maximum, so the check holds whatever range was worked out: at the
    // end of the range the bottom edge of note 12 must lie within the 3000 of the panel.
    form.scr->Value(form.scr->Max());
    auto* last = form.element(QStringLiteral("PicNote"), 12);
    EXPECT_LE(last->Top() + last->Height(), 3000);
}

TEST_F(BlockList, AnEmptyListDisablesTheScrollBar)
{
    // An empty data-set list stays empty. A note list without notes behaves differently and gets a
    // welcome block under the key "-2".
    Tiles none(0);
    EXPECT_FALSE(none.form.scr->Enabled());
    EXPECT_TRUE(none.blocks.dicNotes().empty());
}

TEST_F(BlockList, TagDatasetsAndPruningBySyncTag)
{
    Tiles tiles(4, 3);
    // Block 4 is given 3 beforehand to show that tagging leaves a data set alone when the list
    // does not name it.
    tiles.blocks.Block(QStringLiteral("4"))->SyncTag(3);
    // DS3 appears only in lower case and after a space. Neither spelling earns block 3 the 2 that
    // DS1 and DS2 get, so names have to match exactly.
    tiles.blocks.TagDatasets(QStringLiteral("DS1,DS2,ds3, DS3"));
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("1"))->SyncTag(), 2);
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("2"))->SyncTag(), 2);
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("3"))->SyncTag(), 1);
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("4"))->SyncTag(), 3);
    // An empty list of names changes no tag.
    tiles.blocks.TagDatasets(QString());
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("3"))->SyncTag(), 1);

    // Only the block whose tag is 1 is dropped; those with 2 and 3 stay. The kept blocks lose
    // their controls, so the caller has to draw the list again.
    tiles.blocks.RemoveNotesBySyncTag();
    ASSERT_EQ(tiles.blocks.dicNotes().size(), 3u);
    EXPECT_EQ(tiles.blocks.Block(QStringLiteral("3")), nullptr);
    // The count includes the template, so 1 means that no tile is left on the form, and 4 after
    // the redraw means three tiles.
    EXPECT_EQ(tiles.form.count(), 1);   // the kept ones are not drawn
    for (const auto& [key, b] : tiles.blocks.dicNotes())
        EXPECT_FALSE(b->IsDrawn());
    tiles.blocks.createMiniVis();
    EXPECT_EQ(tiles.form.count(), 4);
}

TEST_F(BlockList, RemoveNotesByTagKeepsOrDropsTheTagged)
{
    Tiles tiles(5);
    tiles.blocks.TagNote(QStringLiteral("2"));
    tiles.blocks.TagNote(QStringLiteral("4"));
    // A key that is not in the list is passed over: no block is made for it and nothing is raised.
    tiles.blocks.TagNote(QStringLiteral("99"));
    // With true the tagged blocks are kept, with false they are the ones dropped. The survivors
    // keep their old keys, so the first one left here is still "2", but its tag is cleared.
    tiles.blocks.RemoveNotesByTag(true);
    ASSERT_EQ(tiles.blocks.dicNotes().size(), 2u);
    EXPECT_EQ(tiles.blocks.dicNotes()[0].first, QStringLiteral("2"));
    EXPECT_FALSE(tiles.blocks.dicNotes()[0].second->IsTagged());
    EXPECT_EQ(tiles.form.count(), 1);

    Tiles other(5);
    other.blocks.TagNote(QStringLiteral("1"));
    other.blocks.RemoveNotesByTag(false);
    EXPECT_EQ(other.blocks.dicNotes().size(), 4u);
    EXPECT_EQ(other.blocks.Block(QStringLiteral("1")), nullptr);
}

TEST_F(BlockList, DoDataSetActionMakesOneTileTheOnlyTagged)
{
    Tiles tiles(3);
    tiles.blocks.TagNote(QStringLiteral("1"));
    // The action clears the other tags and sets this one. Repeating it on the same tile leaves the
    // tag on and still returns true, so it does not work as a toggle.
    EXPECT_TRUE(tiles.blocks.DoDataSetAction(QStringLiteral("2")));
    EXPECT_FALSE(tiles.blocks.Block(QStringLiteral("1"))->IsTagged());
    EXPECT_TRUE(tiles.blocks.Block(QStringLiteral("2"))->IsTagged());
    EXPECT_TRUE(tiles.blocks.DoDataSetAction(QStringLiteral("2")));
    EXPECT_TRUE(tiles.blocks.Block(QStringLiteral("2"))->IsTagged());
}

TEST_F(BlockList, TilesOfTheVetFlavour)
{
    // The user number decides which prefix is cut from a data-set name. "42-Home Farm" becomes
    // "Home Farm", while "421-Hill" stays whole because 421 is a different number that merely
    // starts with 42.
    g->MY_USER_NO = QStringLiteral("42");
    QFile list(home.filePath(QStringLiteral("filedata.tmp")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&list) << "[Security]\n"
                       << "42-Home Farm,01/01/2024,CDL|EDB,,0,02/02/2024,02/02/2024,x\n"
                       << "421-Hill,01/01/2024,,,0,02/02/2024,09/03/2024,x\n"
                       << "Odd,01/01/2024,ZZZ,,0,02/02/2024,09/03/2024,x\n";
    // Closing writes the buffered text to disk, which must happen before CreateNotes reads the
    // folder.
    list.close();
    std::vector<ulvshared::BlockDataSet> sets{
        {QStringLiteral("42-Home Farm"), QStringLiteral("Smith & Sons"), QStringLiteral("Smith & Sons Ltd"), {}, 0},
        {QStringLiteral("421-Hill"), {}, {}, {}, 0},
        {QStringLiteral("Odd"), {}, {}, {}, 0},
        {QStringLiteral("Demo"), {}, QStringLiteral("Demo Farm"), {}, 1},
        {QStringLiteral("Unlisted"), {}, {}, {}, 0},
    };
    clsBlockDisplay blocks;
    blocks.SetMode(2);
    // The third argument is the folder holding filedata.tmp; the added, refreshed and source texts
    // of the tiles come from the rows there.
    blocks.CreateNotes(QString(), &sets, home.path());
    ASSERT_EQ(blocks.dicNotes().size(), 5u);
    auto b1 = blocks.Block(QStringLiteral("1"));
    // The name is the longer farm name, not the second field. Its ampersand is doubled because a
    // single one in a caption marks the access key and would not be shown.
    EXPECT_EQ(b1->DataName(), QStringLiteral("Smith && Sons Ltd"));
    EXPECT_EQ(b1->DataSetFileName(), QStringLiteral("42-Home Farm"));
    EXPECT_EQ(b1->DataSetName(), QStringLiteral("Home Farm"));
    // Both dates of this row are 02/02/2024, so the tile says when the set was added. Where the
    // second date differs, as in the 421-Hill row, the tile gives it as the last refresh.
    EXPECT_EQ(b1->DataSetTel(), QStringLiteral("Added: 02/02/2024"));
    EXPECT_EQ(b1->DataSetHerdsman(), QStringLiteral("Source: Interherd"));
    auto b2 = blocks.Block(QStringLiteral("2"));
    EXPECT_EQ(b2->DataSetName(), QStringLiteral("421-Hill"));
    EXPECT_EQ(b2->DataSetTel(), QStringLiteral("Last Refreshed: 09/03/2024"));
    EXPECT_EQ(b2->DataSetHerdsman(), QStringLiteral("Source: Unknown/Early"));
    // A source code that is not recognised, here ZZZ, reads the same as an empty one.
    EXPECT_EQ(blocks.Block(QStringLiteral("3"))->DataSetHerdsman(), QStringLiteral("Source: Unknown/Early"));
    auto b4 = blocks.Block(QStringLiteral("4"));
    // The 1 in the last field marks the demonstration set, which gets a fixed name and no date
    // line.
    EXPECT_TRUE(b4->IsDemoData());
    EXPECT_EQ(b4->DataSetName(), QStringLiteral("Demonstration Data"));
    EXPECT_EQ(b4->DataSetTel(), QString());
    auto b5 = blocks.Block(QStringLiteral("5"));
    // A set without a row in filedata.tmp is still listed, with its date and source lines left
    // empty.
    EXPECT_EQ(b5->DataSetTel(), QString());
    EXPECT_EQ(b5->DataSetHerdsman(), QString());
}

TEST_F(BlockList, NotesOfOneAreaAndExtraNumberNewestFirst)
{
    addNote(QStringLiteral("A"), QStringLiteral("old"), 0, 0, QStringLiteral("#01/01/2024#"));
    // Date literals in Jet SQL put the month first, so this is 1 February 2024, as the NoteDate
    // check below expects.
    addNote(QStringLiteral("A"), QStringLiteral("new"), 1, 0, QStringLiteral("#02/01/2024#"));
    // Rows with status 3 are not listed, so this note is missing from the counts for one area and
    // for every area.
    addNote(QStringLiteral("A"), QStringLiteral("gone"), 3);
    addNote(QStringLiteral("B"), QStringLiteral("other area"), 0);
    addNote(QStringLiteral("A"), QStringLiteral("other item"), 0, 7);
    clsBlockDisplay blocks;
    blocks.CreateNotes(QStringLiteral("A"));
    ASSERT_EQ(blocks.dicNotes().size(), 2u);
    auto first = blocks.dicNotes()[0].second;
    EXPECT_EQ(first->OperatorName(), QStringLiteral("new"));
    EXPECT_EQ(first->NoteDate(), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(first->AmendDate(), vb::DateSerial(2024, 3, 5));
    EXPECT_EQ(first->SStatus(), 1);
    EXPECT_EQ(first->NoteAreaCode(), QStringLiteral("A"));

    clsBlockDisplay all;
    all.CreateNotes();
    // The three are "old", "new" and "other area". The status 3 row and the row with extra number
    // 7 stay out.
    EXPECT_EQ(all.dicNotes().size(), 3u);   // every area, extra number 0

    clsBlockDisplay item;
    // The extra number has to be set before CreateNotes, which then picks the rows carrying that
    // number instead of 0.
    item.AddInfo1(7);
    item.CreateNotes(QStringLiteral("A"));
    ASSERT_EQ(item.dicNotes().size(), 1u);
    EXPECT_EQ(item.dicNotes()[0].second->OperatorName(), QStringLiteral("other item"));
}

TEST_F(BlockList, AnEmptyNoteListShowsTheWelcomeAndAMessageReplacesTheNotes)
{
    clsBlockDisplay blocks;
    blocks.CreateNotes(QStringLiteral("A"));
    ASSERT_EQ(blocks.dicNotes().size(), 1u);
    // The key "-2" belongs to the placeholder block, so it can be found without a note number.
    auto welcome = blocks.Block(QStringLiteral("-2"));
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->OperatorName(), QStringLiteral("Welcome To:"));
    EXPECT_EQ(welcome->OperatorPosition(), QStringLiteral("Vet Notes"));
    EXPECT_EQ(welcome->NoteDate(), vb::Today());
    EXPECT_TRUE(welcome->NoteContents().contains(QStringLiteral("Welcome to Vet Notes.")));

    addNote(QStringLiteral("A"), QStringLiteral("x"), 0);
    // Area A now has a note, yet the message takes the place of the whole list and again stands
    // under "-2". Its text is set inside RTF, hence the font size before it and the paragraph mark
    // after it.
    blocks.CreateNotes(QString(), nullptr, QString(), QStringLiteral("Not for this report"));
    ASSERT_EQ(blocks.dicNotes().size(), 1u);
    EXPECT_TRUE(blocks.Block(QStringLiteral("-2"))->NoteContents().contains(QStringLiteral("\\fs17 Not for this report\\par")));
}

TEST_F(BlockList, DiseaseRowsOnTheListAreAlwaysShown)
{
    // The default disease list of the vet settings holds BVD, IBR, LEPTO, JOHNS, LUNGW, FLUKE.
    addDisease(QStringLiteral("BVD"), QStringLiteral("BVD"), QStringLiteral("N"), QStringLiteral("0"), 2);
    // XYZ is off the default list, has status N and no date, so it is left out. ABC is off the
    // list too, but its status U gets it shown.
    addDisease(QStringLiteral("XYZ"), QStringLiteral("Other"), QStringLiteral("N"), QStringLiteral("0"), 1);
    addDisease(QStringLiteral("ABC"), QStringLiteral("Another"), QStringLiteral("U"), QStringLiteral("0"), 3);
    clsBlockDisplay blocks;
    blocks.SetMode(1);
    blocks.CreateNotes();
    ASSERT_EQ(blocks.dicNotes().size(), 2u);
    EXPECT_EQ(blocks.dicNotes()[0].first, QStringLiteral("BVD"));
    // For disease rows IsDemoData tells whether the code is on the default list.
    EXPECT_TRUE(blocks.dicNotes()[0].second->IsDemoData());
    EXPECT_EQ(blocks.dicNotes()[1].first, QStringLiteral("ABC"));
    EXPECT_FALSE(blocks.dicNotes()[1].second->IsDemoData());
}

// ---- Editing

class BlockEditing : public blocktest::VetNotesDataSet {
protected:
    void SetUp() override
    {
        VetNotesDataSet::SetUp();
        // Set after the base set-up, so that nothing done there can replace the level these tests
        // rely on.
        g->g_intXavLevel = 1;
    }
    // The editor's user: fills it in and presses a button.
    static std::function<void(forms::Form&)> user(bool save, bool del, const QString& name = QStringLiteral("Ann"))
    {
        return [=](forms::Form& f) {
            auto& ed = dynamic_cast<blocktest::FakeNotepad&>(f);
            ed.name = name;
            ed.text = QStringLiteral("{\\rtf1 typed}");
            ed.saved = save;
            ed.deleted = del;
            // Hiding the form ends its modal display, so the answers are all in place before it.
            ed.Hide();
        };
    }
};

TEST_F(BlockEditing, TheWelcomeBlockOpensANewNoteAndAbandoningWritesNothing)
{
    HolderForm form(0);
    clsBlockDisplay blocks;
    show(blocks, form);
    blocktest::FakeNotepad editor;
    bool deleteEnabled = true;
    forms::ScriptedDialogs dialogs;
    // The button is read while the editor is open, because only then is it set up for a new note,
    // which cannot be deleted.
    dialogs.WhileModal([&](forms::Form& f) {
        deleteEnabled = editor.cmdDelete->Enabled();
        user(false, false)(f);
    });
    EXPECT_FALSE(blocks.editNote(QStringLiteral("-2"), editor));
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(number("SELECT Count(*) FROM XavNotes"), 0);
    ASSERT_EQ(blocks.dicNotes().size(), 1u);
    EXPECT_TRUE(blocks.Block(QStringLiteral("-2"))->IsDrawn());
    // Template and welcome block: abandoning leaves the placeholder drawn as before.
    EXPECT_EQ(form.count(), 2);
}

TEST_F(BlockEditing, SavingANewNoteShowsItWithItsNumber)
{
    HolderForm form(0);
    clsBlockDisplay blocks;
    show(blocks, form);
    blocktest::FakeNotepad editor;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal(user(true, false));
    blocks.AddNewNote(editor);
    const long id = number("SELECT XavNID FROM XavNotes");
    EXPECT_EQ(number("SELECT XavNSStatus FROM XavNotes"), 2);
    // The area comes from the list, which was loaded for "A"; the editor does not supply it.
    EXPECT_EQ(text("SELECT XavNReport FROM XavNotes"), QStringLiteral("A"));
    ASSERT_EQ(blocks.dicNotes().size(), 1u);
    // The welcome block has given way to the saved note, whose key is the number the database gave
    // the row.
    EXPECT_EQ(blocks.dicNotes()[0].first, QString::number(id));
    EXPECT_EQ(form.caption(QStringLiteral("lblNoteName"), blocks.dicNotes()[0].second->NoteVisID()), QStringLiteral("Ann"));
}

TEST_F(BlockEditing, AmendingKeepsTheStatusWrittenAndAbandoningLeavesTheNote)
{
    const long id = addNote(QStringLiteral("A"), QStringLiteral("Bob"), 2);
    HolderForm form(0);
    clsBlockDisplay blocks;
    show(blocks, form);
    blocktest::FakeNotepad editor;
    forms::ScriptedDialogs dialogs;
    // The three handlers are used up in order, one for each editNote below: abandon, save as Cy,
    // delete. editNote returns false for the first and true for the other two.
    dialogs.WhileModal(user(false, false)).WhileModal(user(true, false, QStringLiteral("Cy"))).WhileModal(user(false, true));
    EXPECT_FALSE(blocks.editNote(QString::number(id), editor));
    EXPECT_EQ(text("SELECT XavNName FROM XavNotes"), QStringLiteral("Bob"));
    EXPECT_TRUE(blocks.editNote(QString::number(id), editor));
    EXPECT_EQ(text("SELECT XavNName FROM XavNotes"), QStringLiteral("Cy"));
    EXPECT_EQ(number("SELECT XavNSStatus FROM XavNotes"), 2);
    EXPECT_EQ(form.caption(QStringLiteral("lblNoteName"), 1), QStringLiteral("Cy"));
    EXPECT_EQ(editor.operators.get() != nullptr, true);
    // Deleting a note the other copy has never seen removes the row; the
    // list shows the welcome block again.
    EXPECT_TRUE(blocks.editNote(QString::number(id), editor));
    EXPECT_EQ(number("SELECT Count(*) FROM XavNotes"), 0);
    ASSERT_EQ(blocks.dicNotes().size(), 1u);
    EXPECT_EQ(blocks.dicNotes()[0].first, QStringLiteral("-2"));
}

TEST_F(BlockEditing, OutsideTheVetFlavourOrForAReportingOnlyUserNothingOpens)
{
    const long id = addNote(QStringLiteral("A"), QStringLiteral("Bob"), 0);
    HolderForm form(0);
    clsBlockDisplay blocks;
    show(blocks, form);
    blocktest::FakeNotepad editor;
    forms::ScriptedDialogs dialogs;
    // Outside the vet flavour the call returns without a message. The count of two messages below
    // would be three otherwise.
    g->conXavora = 0;
    EXPECT_FALSE(blocks.editNote(QString::number(id), editor));
    g->conXavora = 1;
    g->g_blnRPT = true;
    // One answer is for editNote and one for AddNewNote, as each shows the reporting-only message.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(blocks.editNote(QString::number(id), editor));
    blocks.AddNewNote(editor);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    EXPECT_EQ(blocks.dicNotes().size(), 1u);
}

TEST_F(BlockEditing, TheDiseaseDialogSavesWhatIsChosenAndAbandoningWritesNothing)
{
    addDisease(QStringLiteral("BVD"), QStringLiteral("BVD"), QStringLiteral("U"), QStringLiteral("#05/01/2024#"));
    addDisease(QStringLiteral("XYZ"), QStringLiteral("Other"), QStringLiteral("I"));
    HolderForm form(1);
    clsBlockDisplay blocks;
    blocks.SetMode(1);
    show(blocks, form, QString());
    blocktest::FakeDiseaseDialog dialog;
    forms::ScriptedDialogs dialogs;
    QString caption, status, check1, deleteCaption;
    int ticked1 = -1, ticked2 = -1;
    // Captions and ticks are copied while the dialog is open and checked after it has closed.
    dialogs.WhileModal([&](forms::Form& f) {
        caption = f.Caption();
        status = dialog.cboParam1->Text();
        check1 = dialog.Check1->Caption();
        ticked1 = dialog.Check1->Value();
        ticked2 = dialog.Check2->Value();
        deleteCaption = dialog.cmdDelete->Caption();
        dialog.save = false;
        f.Hide();
    });
    EXPECT_FALSE(blocks.editNote(QStringLiteral("BVD"), dialog));
    EXPECT_EQ(caption, QStringLiteral("Edit BVD"));
    EXPECT_EQ(status, QStringLiteral("Uncertain"));
    EXPECT_EQ(check1, QStringLiteral("Last Vaccination :"));
    // The first box is ticked because the row has a last vaccination date; the second is clear
    // because it has no next one.
    EXPECT_EQ(ticked1, 1);
    EXPECT_EQ(ticked2, 0);
    // BVD is on the default list and its row is always shown, so the button clears it. XYZ, which
    // is off the list, can be deleted.
    EXPECT_EQ(deleteCaption, QStringLiteral("&Clear"));
    EXPECT_EQ(number("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'BVD'"), 0);

    dialogs.WhileModal([&](forms::Form& f) {
        deleteCaption = dialog.cmdDelete->Caption();
        // The chosen text is stored as its letter, N. The cleared first box writes 0 as the last
        // date, and the ticked second box writes the date chosen.
        dialog.cboParam1->Text(QStringLiteral("Un-Infected"));
        dialog.Check1->Value(0);
        dialog.Check2->Value(1);
        dialog.dtpParamTwo->Value(vb::Variant(vb::DateSerial(2025, 4, 1)));
        dialog.save = true;
        f.Hide();
    });
    // The disease dialog gives false even after saving, so the table has to show whether anything
    // was written.
    EXPECT_FALSE(blocks.editNote(QStringLiteral("XYZ"), dialog));
    EXPECT_EQ(deleteCaption, QStringLiteral("&Delete"));
    EXPECT_EQ(text("SELECT XavInfStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'"), QStringLiteral("N"));
    EXPECT_EQ(number("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'"), 1);
    // The literal puts the month first, so it is the 1 April 2025 chosen in the dialog.
    EXPECT_EQ(number("SELECT Count(*) FROM XavInfDiseases WHERE XavInfCode = 'XYZ' AND XavInfLastVax = 0 "
                     "AND XavInfNextVax = #04/01/2025#"), 1);
    // The list was reloaded and drawn afresh.
    EXPECT_EQ(blocks.dicNotes().size(), 2u);
    EXPECT_TRUE(blocks.Block(QStringLiteral("XYZ"))->IsDrawn());
}

TEST_F(BlockEditing, TheDiseasePlaceholderOpensNothing)
{
    HolderForm form(1);
    clsBlockDisplay blocks;
    blocks.SetMode(1);
    blocks.CreateNotes();
    // No form or scroll bar is handed over here, so the list has to draw the placeholder from the
    // template alone.
    blocks.PicNoteTemplate(form.tpl);
    blocks.createMiniVis();
    ASSERT_NE(blocks.Block(QStringLiteral("-2")), nullptr);
    EXPECT_TRUE(blocks.Block(QStringLiteral("-2"))->IsDrawn());
    blocktest::FakeDiseaseDialog dialog;
    forms::ScriptedDialogs dialogs;   // anything shown would fail the test
    EXPECT_FALSE(blocks.editNote(QStringLiteral("-2"), dialog));
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(BlockList, AListOutlivingItsFormLetsGoQuietly)
{
    // The Tiles struct is not used because it would destroy the blocks before the form, the
    // opposite of what is tested.
    blocktest::HelpersBound helpers;
    const auto list = dataSets(3);
    auto tiles = std::make_unique<clsBlockDisplay>();
    {
        auto form = std::make_unique<HolderForm>(2);
        tiles->SetMode(2);
        tiles->CreateNotes(QString(), &list);
        tiles->MiniNoteForm(form.get());
        tiles->PicNoteTemplate(form->tpl);
        tiles->scroller(form->scr);
        tiles->createMiniVis();
        EXPECT_EQ(form->count(), 4);
    }
    // Destroying the form took its controls along, but the blocks and their data belong to the
    // list and remain.
    EXPECT_EQ(tiles->dicNotes().size(), 3u);
    // The list is destroyed after its controls are gone, so its clean-up must not reach for them.
    tiles.reset();
}

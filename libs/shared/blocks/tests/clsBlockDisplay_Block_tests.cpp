// One display block: where it stands, what it shows, its tag and
// synchronisation choice, and the note and disease rows it writes.
#include "libs/shared/blocks/clsBlockDisplay_Block.h"

#include "libs/shared/blocks/tests/BlockForms.h"
#include "platform/forms/Colors.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using blocktest::HolderForm;

namespace {

// Sets mode, id and form before drawing, because createMiniVis works from them. The caller must
// keep the returned pointer: the block's destructor takes its controls off the form. x and y
// matter only for tiles.
std::shared_ptr<clsBlockDisplay_Block> drawn(HolderForm& form, int mode, const QString& id, int x = 0, int y = 0)
{
    auto b = std::make_shared<clsBlockDisplay_Block>();
    b->SetMode(static_cast<std::int16_t>(mode));
    b->NoteID(id);
    b->MiniNoteForm(&form);
    b->createMiniVis(form.tpl, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return b;
}

} // namespace

TEST(clsBlockDisplay_Block, NotesStandFiftyTwipsApartTheFirstTaller)
{
    HolderForm form(0);
    // All three blocks are held to the end, although a and b are not read again; releasing one
    // would remove the element being measured.
    auto a = drawn(form, 0, QStringLiteral("7"));
    auto b = drawn(form, 0, QStringLiteral("8"));
    auto c = drawn(form, 0, QStringLiteral("9"));
    auto* p1 = form.element(QStringLiteral("PicNote"), 1);
    auto* p2 = form.element(QStringLiteral("PicNote"), 2);
    auto* p3 = form.element(QStringLiteral("PicNote"), 3);
    EXPECT_EQ(p1->Top(), 60);
    // The first block is 1155 + 1265 = 2420 high, and its text box gains the same 1265, so the
    // space around the text does not change.
    EXPECT_EQ(p1->Height(), 1155 + 1265);
    EXPECT_EQ(form.element(QStringLiteral("rtbNoteContent"), 1)->Height(), 600 + 1265);
    EXPECT_EQ(form.element(QStringLiteral("rtbNoteContent"), 2)->Height(), 600);
    // With the first block at 60 and 2420 high, the second stands at 60 + 2420 + 50 = 2530 and the
    // third at 2530 + 1155 + 50 = 3735.
    EXPECT_EQ(p2->Top(), p1->Top() + p1->Height() + 50);
    EXPECT_EQ(p3->Top(), p2->Top() + p2->Height() + 50);
    // The picture's Tag carries the note's id, here 8, and not its array index, which is 2.
    EXPECT_EQ(p2->Tag(), QStringLiteral("8"));
    EXPECT_TRUE(p3->Visible());
    EXPECT_EQ(form.element(QStringLiteral("lblNoteName"), 3)->Container(), p3);
    // NoteVisID is the index of the block's element in the control arrays, so it leads from a
    // block to its controls.
    EXPECT_EQ(c->NoteVisID(), 3);
}

TEST(clsBlockDisplay_Block, ANoteShowsItsDatesNamesAndText)
{
    HolderForm form(0);
    // SetMode is not called, so this block draws as a note through the default mode 0.
    auto b = std::make_shared<clsBlockDisplay_Block>();
    b->NoteDate(vb::DateSerial(2024, 3, 1));
    b->AmendDate(vb::DateSerial(2024, 3, 5));
    b->OperatorName(QStringLiteral("J Bloggs"));
    b->OperatorPosition(QStringLiteral("Vet"));
    b->NoteContents(QStringLiteral("{\\rtf1 Hello}"));
    b->MiniNoteForm(&form);
    b->createMiniVis(form.tpl);
    // Dates are shown day first, so 1 March reads 01/03/2024, the reverse of the SQL literals used
    // in the data set tests.
    EXPECT_EQ(form.caption(QStringLiteral("lblNotedate"), 1), QStringLiteral("01/03/2024"));
    EXPECT_EQ(form.element(QStringLiteral("lblNotedate"), 1)->ToolTipText(), QStringLiteral("Last Amended : 05/03/2024"));
    EXPECT_EQ(form.caption(QStringLiteral("lblNoteName"), 1), QStringLiteral("J Bloggs"));
    EXPECT_EQ(form.caption(QStringLiteral("lblPosition"), 1), QStringLiteral("Vet"));
    // The contents go in as RTF source. The check looks for the word within the text, so it does
    // not depend on what surrounds it.
    EXPECT_TRUE(form.Find<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), 1)->Text().contains(QStringLiteral("Hello")));
}

TEST(clsBlockDisplay_Block, TilesStandInAGridByColumnAndRow)
{
    blocktest::HelpersBound helpers;
    HolderForm form(2);
    auto a = drawn(form, 2, QStringLiteral("1"), 0, 0);
    auto b = drawn(form, 2, QStringLiteral("2"), 1, 0);
    auto c = drawn(form, 2, QStringLiteral("3"), 0, 1);
    EXPECT_EQ(form.element(QStringLiteral("PicDataHolder"), 1)->Left(), 60);
    EXPECT_EQ(form.element(QStringLiteral("PicDataHolder"), 1)->Top(), 40);
    // Columns and rows count from 0, and each step is the tile's size plus 50. Column 1 stands at
    // 60 + 2000 + 50 = 2110, row 1 at 40 + 1000 + 50 = 1090.
    EXPECT_EQ(form.element(QStringLiteral("PicDataHolder"), 2)->Left(), 50 + 2000 + 60);
    EXPECT_EQ(form.element(QStringLiteral("PicDataHolder"), 3)->Top(), 50 + 1000 + 40);
    // The sync symbol is moved into the tile but stays hidden.
    auto* symbol = form.element(QStringLiteral("PicDataSyncSymbol"), 2);
    EXPECT_EQ(symbol->Container(), form.element(QStringLiteral("PicDataHolder"), 2));
    EXPECT_FALSE(symbol->Visible());
}

TEST(clsBlockDisplay_Block, DiseaseStatusTextAndColours)
{
    struct Case { const char* infected; const char* text; long fore; long back; };
    // The status letter is case-sensitive: "I" is infected while "i" is un-infected, the same as
    // "N". A comparison that ignored case would show a healthy herd in red.
    const Case cases[] = {
        {"I", "Infected", forms::RGB(255, 0, 0), forms::RGB(255, 192, 192)},
        {"U", "Uncertain", forms::RGB(255, 128, 0), forms::RGB(255, 224, 192)},
        {"i", "Un-Infected", forms::RGB(0, 192, 0), forms::RGB(192, 255, 192)},
        {"N", "Un-Infected", forms::RGB(0, 192, 0), forms::RGB(192, 255, 192)},
    };
    HolderForm form(1);
    for (const Case& c : cases) {
        auto b = std::make_shared<clsBlockDisplay_Block>();
        b->SetMode(1);
        b->Infected(QString::fromLatin1(c.infected));
        b->InfectionName(QStringLiteral("BVD"));
        b->Process(QString());
        b->LastVacDate(vb::DateSerial(2024, 6, 2));
        b->MiniNoteForm(&form);
        b->createMiniVis(form.tpl);
        // The index is read from the block and not assumed, since each pass draws a new block on
        // the same form.
        const int i = b->NoteVisID();
        SCOPED_TRACE(c.infected);
        EXPECT_EQ(form.caption(QStringLiteral("lblInfTick"), i), QString::fromLatin1(c.text));
        EXPECT_EQ(form.element(QStringLiteral("lblInfTick"), i)->ForeColor(), c.fore);
        EXPECT_EQ(b->BlockPicture()->BackColor(), c.back);
        EXPECT_EQ(form.caption(QStringLiteral("lblInfLast"), i), QStringLiteral("Last ???? :"));
        EXPECT_EQ(form.caption(QStringLiteral("lblInfNext"), i), QStringLiteral("Next ???? :"));
        EXPECT_EQ(form.caption(QStringLiteral("lblInfLastDate"), i), QStringLiteral("02/06/2024"));
        // NextVacDate was never set, and an unset date shows as dashes.
        EXPECT_EQ(form.caption(QStringLiteral("lblInfNextDate"), i), QStringLiteral("---"));
        EXPECT_EQ(form.element(QStringLiteral("lblInfLastDate"), i)->Container(),
                  form.element(QStringLiteral("PicInfDetails"), i));
    }
}

TEST(clsBlockDisplay_Block, ATileStepsItsSynchronisationChoice)
{
    struct Case { int before; int after; bool tagFlipped; long back; };
    // Each row gives the choice before and after one call of Tag. Once started, 3 and 1 alternate,
    // as do 2 and 4; 0 enters the first pair at 3. Choice 5 goes to 2 and is the only one here
    // that flips the tag as well.
    const Case cases[] = {
        {0, 3, false, forms::RGB(192, 255, 192)}, {1, 3, false, forms::RGB(192, 255, 192)},
        {2, 4, false, forms::RGB(255, 192, 128)}, {3, 1, false, forms::RGB(224, 224, 224)},
        {4, 2, false, forms::RGB(128, 255, 128)}, {5, 2, true, forms::RGB(128, 255, 128)},
    };
    blocktest::HelpersBound helpers;
    HolderForm form(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        auto b = drawn(form, 3, QStringLiteral("1"));
        // SyncTag sets the starting choice directly, then Tag takes one step from it. Starting
        // from 3, for example, the choice becomes 1, the tile turns grey and its symbol is hidden.
        b->SyncTag(static_cast<std::int16_t>(c.before));
        b->Tag();
        EXPECT_EQ(b->SyncTag(), c.after);
        EXPECT_EQ(b->IsTagged(), c.tagFlipped);
        EXPECT_EQ(b->BlockPicture()->BackColor(), c.back);
        auto* symbol = form.Find<forms::PictureBox>(QStringLiteral("PicDataSyncSymbol"), b->NoteVisID());
        // Choice 1 is the only result in the table that shows no symbol.
        EXPECT_EQ(symbol->Visible(), c.after != 1);
        if (c.after == 4) {
            EXPECT_EQ(symbol->ToolTipText(), QStringLiteral("Synchronise and NOT make available on this machine"));
        }
        b->KillVis();
    }
}

TEST(clsBlockDisplay_Block, AnUndrawnBlockOnlyFlipsItsTag)
{
    // Neither a form nor the shared helpers are bound here, so each of these calls must get by
    // without touching a control.
    clsBlockDisplay_Block b;
    b.SetMode(2);
    b.refreshMiniVis();
    b.KillVis();
    b.Tag();
    EXPECT_TRUE(b.IsTagged());
    // The choice is stored even with nothing drawn to show it.
    b.SyncTag(5);
    EXPECT_EQ(b.SyncTag(), 5);
    EXPECT_EQ(b.BlockPicture(), nullptr);
}

TEST(clsBlockDisplay_Block, KillVisRemovesTheControlsAndTheBlockCanBeDrawnAgain)
{
    HolderForm form(1);
    auto b = drawn(form, 1, QStringLiteral("BVD"));
    // Two elements are the template and the one block.
    EXPECT_EQ(form.count(), 2);
    b->KillVis();
    EXPECT_EQ(form.count(), 1);
    // Removing the picture must also remove the elements of the child arrays, including labels
    // nested inside PicInfDetails.
    EXPECT_EQ(form.Find(QStringLiteral("lblInfTick"), 1), nullptr);
    EXPECT_EQ(form.Find(QStringLiteral("PicInfDetails"), 1), nullptr);
    // Only the controls were removed: the block still has its mode, id and form, so it can be
    // drawn again without being set up anew.
    b->createMiniVis(form.tpl);
    EXPECT_EQ(form.count(), 2);
    b.reset();   // releasing removes them too
    EXPECT_EQ(form.count(), 1);
}

// ---- Writing notes and disease rows

class BlockRecords : public blocktest::VetNotesDataSet {
protected:
    // The block is never drawn, because writing needs only its fields. An id of "-1" stands for a
    // note that has no row yet. Name and contents both contain an apostrophe, so each write also
    // tests how texts get into the SQL.
    std::shared_ptr<clsBlockDisplay_Block> note(const QString& id, int status)
    {
        auto b = std::make_shared<clsBlockDisplay_Block>();
        b->NoteID(id);
        b->SStatus(static_cast<std::int16_t>(status));
        b->NoteAreaCode(QStringLiteral("RPT1"));
        b->OperatorName(QStringLiteral("O'Brien"));
        b->OperatorPosition(QStringLiteral("Vet"));
        b->NoteContents(QStringLiteral("{\\rtf1 it's fine}"));
        b->AddInfo1(12);
        return b;
    }
};

TEST_F(BlockRecords, SynchronisationStatusesByLevel)
{
    struct Case { int level; int loaded; const char* action; int rowStatus; int blockStatus; bool rowKept; };
    // Level 2 keeps no synchronisation statuses: its rows stay at 0 and a delete removes them. At
    // levels 1 and 4 a new row gets 2, an amended 0 becomes 1, and an amended 2 stays 2. Deleting
    // a row at 2 removes it, while one at 0 or 1 is kept and marked 3. A block that adds a note
    // ends at 2 even at level 2, where the row holds 0.
    const Case cases[] = {
        {2, 0, "add", 0, 2, true},    {1, 0, "add", 2, 2, true},
        {2, 0, "amend", 0, 0, true},  {1, 0, "amend", 1, 1, true},  {4, 2, "amend", 2, 2, true},
        {2, 0, "delete", 0, 3, false}, {1, 2, "delete", 0, 3, false}, {4, 1, "delete", 3, 3, true},
        {4, 0, "delete", 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 level %2 loaded %3").arg(QString::fromLatin1(c.action)).arg(c.level).arg(c.loaded).toStdString());
        // The table is emptied for each case, so the queries below need no filter to find the one
        // row.
        run("DELETE FROM XavNotes");
        g->g_intXavLevel = static_cast<std::int16_t>(c.level);
        const QString action = QString::fromLatin1(c.action);
        long id = -1;
        // An add leaves id at -1, which makes savenote insert; the other actions work on a row
        // stored with the loaded status.
        if (action != QLatin1String("add"))
            id = addNote(QStringLiteral("RPT1"), QStringLiteral("X"), c.loaded);
        auto b = note(QString::number(id), c.loaded);
        if (action == QLatin1String("delete"))
            b->deletenote();
        else
            b->savenote();
        // The block's own status is checked apart from the row's: after a delete it is 3 even when
        // the row is gone.
        EXPECT_EQ(b->SStatus(), c.blockStatus);
        const long rows = number("SELECT Count(*) FROM XavNotes");
        EXPECT_EQ(rows, c.rowKept ? 1 : 0);
        if (c.rowKept) {
            EXPECT_EQ(number("SELECT XavNSStatus FROM XavNotes"), c.rowStatus);
        }
    }
}

TEST_F(BlockRecords, ANewNoteAmendedThenDeletedLeavesNoRowBehind)
{
    // The block keeps the status written: a note the other copy has never
    // seen, amended and then deleted, goes at once instead of being marked 3.
    g->g_intXavLevel = 1;
    const long id = addNote(QStringLiteral("RPT1"), QStringLiteral("X"), 2);
    auto b = note(QString::number(id), 2);
    // The save must leave 2 in place. Had it fallen to 1, the delete would only have marked the
    // row and the count would be 1.
    b->savenote();
    EXPECT_EQ(b->SStatus(), 2);
    b->deletenote();
    EXPECT_EQ(number("SELECT Count(*) FROM XavNotes"), 0);
}

TEST_F(BlockRecords, TextsAreStoredAsTypedAndANewNoteCarriesAreaAndExtraNumber)
{
    note(QStringLiteral("-1"), 0)->savenote();
    // Put unescaped into a quoted SQL literal, the name would end at the O.
    EXPECT_EQ(text("SELECT XavNName FROM XavNotes"), QStringLiteral("O'Brien"));
    EXPECT_EQ(text("SELECT XavNText FROM XavNotes"), QStringLiteral("{\\rtf1 it's fine}"));
    EXPECT_EQ(text("SELECT XavNReport FROM XavNotes"), QStringLiteral("RPT1"));
    EXPECT_EQ(number("SELECT XavNAddInfo1 FROM XavNotes"), 12);
    // The block was given no NoteDate, so a date after 2000 shows that the insert supplies one
    // itself.
    EXPECT_EQ(number("SELECT Count(*) FROM XavNotes WHERE XavNOrigDate > #01/01/2000#"), 1);
}

TEST_F(BlockRecords, AWriteThatMatchesNoRowIsReported)
{
    // This row matches none of the ids used below; the last check proves that the failed writes
    // left it alone.
    addNote(QStringLiteral("RPT1"), QStringLiteral("X"), 0);
    auto amend = note(QStringLiteral("999"), 1);
    // Caught by hand, because EXPECT_THROW would not give access to the error number.
    try {
        amend->savenote();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 101);
    }
    // The block takes on a new status only once a write has succeeded, so a failed one leaves it
    // as loaded.
    EXPECT_EQ(amend->SStatus(), 1);
    EXPECT_THROW(note(QStringLiteral("999"), 0)->deletenote(), vb::Error);
    clsBlockDisplay_Block disease;
    disease.SetMode(1);
    disease.NoteID(QStringLiteral("NONE"));
    EXPECT_THROW(disease.savenote(), vb::Error);
    EXPECT_EQ(disease.SStatus(), 0);
    // An id that is not a number must also end in an error; which one is left open.
    EXPECT_THROW(note(QStringLiteral("abc"), 0)->savenote(), vb::Error);
    EXPECT_EQ(text("SELECT XavNName FROM XavNotes"), QStringLiteral("X"));
}

TEST_F(BlockRecords, ADiseaseRowIsSavedWithStatusOneAndZeroDates)
{
    // The row starts with a last date of 1 May 2024. The block's LastVacDate is never set, so
    // saving has to replace that date with 0.
    addDisease(QStringLiteral("BVD"), QStringLiteral("BVD"), QStringLiteral("N"), QStringLiteral("#05/01/2024#"));
    clsBlockDisplay_Block b;
    b.SetMode(1);
    b.NoteID(QStringLiteral("BVD"));
    b.Infected(QStringLiteral("I"));
    b.NextVacDate(vb::DateSerial(2025, 2, 3));
    b.savenote();
    EXPECT_EQ(b.SStatus(), 1);
    EXPECT_EQ(text("SELECT XavInfStatus FROM XavInfDiseases"), QStringLiteral("I"));
    EXPECT_EQ(number("SELECT XavInfSStatus FROM XavInfDiseases"), 1);
    // DateSerial(2025, 2, 3) is 3 February, written month first as #02/03/2025#.
    EXPECT_EQ(number("SELECT Count(*) FROM XavInfDiseases WHERE XavInfLastVax = 0 AND XavInfNextVax = #02/03/2025#"), 1);
}

TEST_F(BlockRecords, AReportingOnlyUserWritesNothingAndTilesNeverWrite)
{
    g->g_blnRPT = true;
    EXPECT_THROW(note(QStringLiteral("-1"), 0)->savenote(), vb::Error);
    EXPECT_EQ(number("SELECT Count(*) FROM XavNotes"), 0);
    // The refusal is lifted first, so the tile calls below show that a tile writes nothing by
    // itself, not because the user was refused.
    g->g_blnRPT = false;
    clsBlockDisplay_Block tile;
    tile.SetMode(2);
    tile.NoteID(QStringLiteral("1"));
    // No row matches this tile, yet no error 101 follows, because mode 2 attempts no write; the
    // status stays 0 for the same reason.
    tile.savenote();
    tile.deletenote();
    EXPECT_EQ(tile.SStatus(), 0);
}

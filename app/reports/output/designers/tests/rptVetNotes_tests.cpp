// The vet notes print: one block per note in the panel's order, the author
// line, the placeholder left out, and the empty report's text; PDF-only
// export and no e-mail tool.
#include "app/reports/output/designers/rptVetNotes.h"

#include "app/Globals.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/PaintedTexts.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"

#include <gtest/gtest.h>

namespace {

// Drives the vet notes print with hand-made notes and checks what lands on its pages. SetUp
// creates the program's globals before each test, and the note helper builds the blocks that stand
// in for the panel's list. Both tests follow the same order: pass a title and the notes to the
// set-up call, load the form, then read the finished report through the page helpers.
class rptVetNotesTest : public ::testing::Test {
protected:
    void SetUp() override { xavora::CreateGlobalObjects(); }
    using Notes = std::vector<std::pair<QString, std::shared_ptr<clsBlockDisplay_Block>>>;
    // Dates fall in May 2024, so a test varies only the day. The text is wrapped as a small RTF
    // document, while the tests look for the plain words on the page.
    static std::shared_ptr<clsBlockDisplay_Block> note(const QString& who, const QString& position, int day,
                                                       const QString& text)
    {
        auto b = std::make_shared<clsBlockDisplay_Block>();
        b->OperatorName(who);
        b->OperatorPosition(position);
        b->AmendDate(vb::DateSerial(2024, 5, day));
        b->NoteContents(QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("}"));
        return b;
    }
};

TEST_F(rptVetNotesTest, EachNotePrintsItsDateAuthorAndTextInThePanelsOrder)
{
    // The "-2" entry sits between two real notes, so leaving it out must not disturb the order of
    // its neighbours.
    const Notes notes{{QStringLiteral("7"), note(QStringLiteral("J Vet"), QStringLiteral("Partner"), 9, QStringLiteral("Newest"))},
                      {QStringLiteral("-2"), note(QStringLiteral("x"), QStringLiteral("y"), 1, QStringLiteral("Placeholder"))},
                      {QStringLiteral("3"), note(QStringLiteral("A Tech"), QString(), 2, QStringLiteral("Oldest"))}};
    rptVetNotes rpt;
    rpt.rptVetNotesSetUpParams(QStringLiteral("Cows Not Served"), notes);
    EXPECT_EQ(rpt.ReportTitle(), QStringLiteral("Notes for Cows Not Served Report"));
    EXPECT_EQ(rpt.ZoomSetting(), 80);
    ASSERT_EQ(rpt.Notes().size(), 2u);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    const auto newest = xavtest::ItemWithText(r, QStringLiteral("Newest"));
    const auto oldest = xavtest::ItemWithText(r, QStringLiteral("Oldest"));
    // A null rectangle means the text was not found; stopping here keeps the position check below
    // from comparing empty boxes.
    ASSERT_FALSE(newest.rect.isNull());
    EXPECT_LT(newest.rect.top(), oldest.rect.top());
    EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("J Vet (Partner)")).rect.isNull());
    // An operator without a position still gets the brackets, so "A Tech" prints as "A Tech ()".
    EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("A Tech ()")).rect.isNull());
    EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("09/05/2024")).rect.isNull());
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Placeholder")), 0);
    EXPECT_EQ(r.Printer.Orientation, report::ddOLandscape);
    EXPECT_EQ(r.Printer.PaperSize, report::ddPaperA4);
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Export")));
    EXPECT_FALSE(rpt.HasTool(QStringLiteral("Email")));
    for (const QString& f : xavtest::TextsCutOff(r.Pages())) ADD_FAILURE() << f.toStdString();
}

TEST_F(rptVetNotesTest, APanelWithoutNotesPrintsOneBlockSayingSo)
{
    // With "-2" as the sole entry no real note is left, which leads to the empty report's text.
    const Notes placeholder{{QStringLiteral("-2"), note(QStringLiteral("x"), QStringLiteral("y"), 1, QStringLiteral("none"))}};
    rptVetNotes rpt;
    rpt.rptVetNotesSetUpParams(QStringLiteral("Cows Not Served"), placeholder);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    const auto box = xavtest::ItemsNamed(r, QStringLiteral("rtbNoteContents"));
    // The size must be settled first, because box[0] is read next.
    ASSERT_EQ(box.size(), 1u);
    EXPECT_TRUE(box[0].text.contains(QStringLiteral("There are no notes for this report"))) << box[0].text.toStdString();
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Date")), 1);
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("Operator")), 1);
}

} // namespace

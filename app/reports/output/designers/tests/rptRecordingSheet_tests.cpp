// The recording sheets: columns and boxes by mode, the five-across milk and
// feeding sheets (status texts, blocks past the last cow, the feed lines and
// the feed grid check), row shading and the count line.
#include "app/reports/output/designers/rptRecordingSheet.h"

#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/jet/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Lays out and runs the recording sheet in three modes over a small table of cows. Each test fills
// TEMP_SHEET through cow(), sets the mode, the headings and whatever else the sheet needs, and
// hands over the records with DAORecordset last. That call places the controls, so their positions
// are read from the Detail section before anything is printed. Loading or running the report then
// produces the pages, which are searched for texts, boxes and shading.
class rptRecordingSheetTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base fixture's, so it has to be called here, before Run
        // uses the fixture.
        MainScreenFixture::SetUp();
        Run(QStringLiteral("CREATE TABLE TEMP_SHEET (Seq LONG, LSMgtCode TEXT(10), LineNo LONG, MilkStatus TEXT(1), "
                           "Treat LONG, MilkQ LONG, XLSIDNo LONG, LSGroup TEXT(20), LSEarTag TEXT(20))"));
    }
    // Every value follows from seq: cow(2) has the code 102, the XLSIDNo 1002 and the ear tag UK2.
    // The tests look for these numbers in print.
    void cow(int seq, const QString& status = QStringLiteral("M"), int treat = 0, int milkQ = 0)
    {
        Run(QStringLiteral("INSERT INTO TEMP_SHEET (Seq, LSMgtCode, LineNo, MilkStatus, Treat, MilkQ, XLSIDNo, LSGroup, "
                           "LSEarTag) VALUES (%1, '%2', %3, '%4', %5, %6, %7, 'Milkers', 'UK%8')")
                .arg(seq)
                .arg(100 + seq)
                .arg(seq)
                .arg(status)
                .arg(treat)
                .arg(milkQ)
                .arg(1000 + seq)
                .arg(seq));
    }
    // Each call opens a new recordset, so every report starts at the first cow. The order by Seq
    // matters for the feeding sheet, whose grid has to list the animals in the same order.
    jet::RecordsetPtr animals() { return db->OpenRecordset(QStringLiteral("SELECT * FROM TEMP_SHEET ORDER BY Seq")); }
};

TEST_F(rptRecordingSheetTest, TheMilkSheetPrintsFiveAcrossWithTheCowsStatus)
{
    for (int i = 1; i <= 12; ++i) cow(i);
    // Two cows have the status D and two have a Treat value, with cow 2 having both. Both D cows
    // are expected to print DRY, while TREAT is expected just once.
    Run(QStringLiteral("UPDATE TEMP_SHEET SET MilkStatus = 'D' WHERE Seq = 1"));
    Run(QStringLiteral("UPDATE TEMP_SHEET SET MilkStatus = 'D', Treat = 1 WHERE Seq = 2"));
    Run(QStringLiteral("UPDATE TEMP_SHEET SET Treat = 2 WHERE Seq = 3"));
    Run(QStringLiteral("UPDATE TEMP_SHEET SET MilkQ = 1 WHERE Seq = 4"));
    rptRecordingSheet rpt;
    rpt.Mode(QStringLiteral("M"));
    rpt.HeaderLines({QStringLiteral("Milk Recording Sheet")});
    rpt.DAORecordset(animals());
    const report::Section& d = rpt.Rpt().Detail();
    // Block k starts at 2166k; its box at 2166k + 944.
    for (int k = 0; k < 5; ++k) {
        // Each block takes two fldCol numbers, counted from 1, while the boxes count from 0. For k
        // = 1 these are fldCol3 at 2166 and shpBox1 at 2166 + 944 = 3110.
        EXPECT_EQ(d.Item(QStringLiteral("fldCol%1").arg(1 + 2 * k))->Left, 2166 * k);
        EXPECT_EQ(d.Item(QStringLiteral("shpBox%1").arg(k))->Left, 2166 * k + 944);
    }
    EXPECT_EQ(rpt.Rpt().Sections(QStringLiteral("GroupFooter1"))->Height, 370);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    // Three rows: the last shows two cows; its blocks 3 to 5 print nothing.
    EXPECT_EQ(xavtest::ItemsNamed(r, QStringLiteral("fldCol1")).size(), 3u);
    // Twelve cows fill rows of 5, 5 and 2. fldCol5 belongs to the third block, which has a cow in
    // the first two rows only.
    EXPECT_EQ(xavtest::ItemsNamed(r, QStringLiteral("fldCol5")).size(), 2u);
    EXPECT_EQ(xavtest::ItemsNamed(r, QStringLiteral("shpBox2")).size(), 2u);
    EXPECT_EQ(xavtest::ItemsNamed(r, QStringLiteral("fldCol6")).size(), 2u);
    // 112 is the last cow's code (100 + 12). Finding it once shows that the blocks after it do not
    // repeat her.
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("112")), 1);
    const struct {
        const char* text;
        int count;
    } statuses[] = {{"DRY", 2}, {"TREAT", 1}, {"MILK Q", 1}};
    for (const auto& s : statuses) EXPECT_EQ(xavtest::CountText(r, QString::fromLatin1(s.text)), s.count) << s.text;
    EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("DRY")).foreColor, QColor(255, 0, 0));
    EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("12 Cows Selected")).rect.isNull());
    for (const QString& f : xavtest::TextsCutOff(r.Pages())) ADD_FAILURE() << f.toStdString();
}

TEST_F(rptRecordingSheetTest, TheAnimalSheetsBoxesShareWhatIsLeftOfTheWidth)
{
    // Each box gets an equal share of the width right of 9306, less a gap of 72. One title: 11000
    // - 9306 - 72 = 1622. Three titles on the wider landscape page: (14850 - 9306) / 3 - 72 =
    // 1776.
    const struct {
        QStringList titles;
        int box;
        int orientation;
    } cases[] = {{{}, 0, report::ddOPortrait},
                 {{QStringLiteral("Weight")}, 1622, report::ddOPortrait},
                 {{QStringLiteral("Weight"), QStringLiteral("Score"), QStringLiteral("Notes")}, 1776, report::ddOLandscape}};
    for (int i = 1; i <= 3; ++i) cow(i);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.titles.size());
        rptRecordingSheet rpt;
        rpt.Mode(QStringLiteral("S"));
        rpt.HeaderLines({QStringLiteral("Weighing Sheet")});
        rpt.RecTitles(k.titles);
        rpt.DAORecordset(animals());
        const report::Section& d = rpt.Rpt().Detail();
        EXPECT_EQ(d.Item(QStringLiteral("fldCol8"))->Left + 1900 + 72, 9306);
        for (int j = 1; j <= int(k.titles.size()); ++j) {
            auto* box = d.Item(QStringLiteral("shpRec%1").arg(j));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Width, k.box);
            // With three titles the second box starts at 9306 + 1848 = 11154 and the third at
            // 13002.
            EXPECT_EQ(box->Left, 9306 + (k.box + 72) * (j - 1));
        }
        // Without titles no box may be created at all, not even one of zero width.
        EXPECT_EQ(d.Item(QStringLiteral("shpRec1")) != nullptr, !k.titles.isEmpty());
        forms::Load(rpt);
        const report::Report& r = rpt.Rpt();
        EXPECT_EQ(r.Printer.Orientation, k.orientation);
        EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("3 Animals Selected")).rect.isNull());
        EXPECT_FALSE(xavtest::ItemWithText(r, QStringLiteral("UK2")).rect.isNull());
        // Rows alternate grey and white, grey first.
        int grey = 0;
        // Only filled shapes in the shading grey count, which leaves out the outlined boxes. Three
        // animals give grey, white, grey, hence 2.
        for (const auto& p : xavtest::AllItems(r))
            if (p.item.kind == report::ItemKind::Shape && p.item.opaque && p.item.backColor == QColor(225, 225, 225)) ++grey;
        EXPECT_EQ(grey, 2);
    }
}

TEST_F(rptRecordingSheetTest, TheFeedingSheetAddsTheFeedUpForEachRunAndChecksTheGrid)
{
    for (int i = 1; i <= 3; ++i) cow(i);
    forms::FlexGridModel feed;
    // Row 0 is the fixed heading row, so the first cow's feed is in row 1.
    feed.Rows(4);
    feed.FixedRows(1);
    feed.Cols(2);
    // The middle cow has no quantity. She adds nothing to the total but still counts as a head:
    // 5.5 / 3 = 1.833, not 5.5 / 2.
    const QStringList qty{QStringLiteral("2.5"), QString(), QStringLiteral("3")};
    for (int i = 0; i < 3; ++i) {
        feed.TextMatrix(i + 1, 0, QString::number(1001 + i));
        feed.TextMatrix(i + 1, 1, qty[i]);
    }
    // Tells the sheet which grid column holds which value: the animal's number in column 0, the
    // quantity in column 1.
    const QHash<QString, long> dic{{QStringLiteral("LSIDNo"), 0}, {QStringLiteral("FeedQty"), 1}};
    // Both reports are set up by the same steps, so only the grid's contents can make the second
    // one fail. The grid and its columns are given before the records.
    auto sheet = [&](rptRecordingSheet& rpt) {
        rpt.Mode(QStringLiteral("F"));
        rpt.HeaderLines({QStringLiteral("In-Parlour Feeding")});
        rpt.FeedGrid(&feed);
        rpt.FeedGridDicDef(dic);
        rpt.DAORecordset(animals());
    };
    rptRecordingSheet rpt;
    sheet(rpt);
    EXPECT_EQ(rpt.Rpt().Sections(QStringLiteral("GroupFooter1"))->Height, 1120);
    forms::Load(rpt);
    // A second run of the same sheet counts the feed afresh.
    rpt.Rpt().Run();
    const report::Report& r = rpt.Rpt();
    // A total carried over from the first run would be 11.
    EXPECT_DOUBLE_EQ(rpt.FeedTotal(), 5.5);
    for (const char* line : {"3 Cows Selected", "Average Feed = 1.833 /Hd", "Total Feed = 5.500 "})
        EXPECT_FALSE(xavtest::ItemWithText(r, QString::fromLatin1(line)).rect.isNull()) << line;

    // The grid sorted differently from the animals: the sheet stops.
    feed.TextMatrix(1, 0, QStringLiteral("1002"));
    // The grid still holds the same three numbers, with only the first two swapped. The first
    // animal, 1001, now meets 1002, so the sheet must compare row by row and not search the grid.
    feed.TextMatrix(2, 0, QStringLiteral("1001"));
    rptRecordingSheet wrong;
    sheet(wrong);
    try {
        // Run is called directly so that the error raised while a detail row is formatted arrives
        // in the catch below; a run that finishes fails the test.
        wrong.Rpt().Run();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 242424);
        EXPECT_EQ(e.Source(), QStringLiteral("IP Feed Report"));
        EXPECT_EQ(e.Description(), QStringLiteral("Detail Format - Invalid Match on Feed Grid"));
    }
}

} // namespace

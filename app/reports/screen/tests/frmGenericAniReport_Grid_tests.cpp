// The report grids after a run: opening the animal of a row (and beeping
// where a row offers nothing), the report-group menu on a right click, the
// finish of a run with its no-data rows, and the reconciliations' tagging.
#include "app/reports/screen/tests/ReviewScreenFixture.h"

#include "app/main/ReportGroups.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Menu.h"

namespace {

using xavtest::ReviewScreenFixture;

// Catches each request to open an animal's record as a line of text, so the tests compare what a
// row would have opened, and in what order, without needing the record screen itself. Rows that
// offer nothing are told apart by this list staying as it was and by the beep count.
class frmGenericAniReport_Grid : public ReviewScreenFixture {
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        frmGenericAniReport::AnimalRecordOpener() = [this](frmGenericAniReport&, long id, const QString& tab,
                                                           const QString& flag, const vb::Variant&) {
            // The number goes in first, then tab and flag in one call, so a percent sign inside
            // the tab text could not be taken for a placeholder. An empty flag still leaves the
            // blank before it, which is why the expected texts end in a space, as in "7 HOME ".
            m_opened << QStringLiteral("%1 %2 %3").arg(id).arg(tab, flag);
        };
    }
    QStringList m_opened;
};

// The cells of each row handed to lay follow this order, so in {"4", "UK4", "", "77"} the 4 is the
// LSIDNo and the 77 the RecID.
const QStringList kKeys = {"LSIDNo", "LSID", "UseID", "RecID"};

TEST_F(frmGenericAniReport_Grid, AFertilityListRowOpensItsAnimalAndItsTotalRowBeeps)
{
    code("FTNS");
    // Row 0 is the heading, so the animal is on row 1 and the total on row 2. The total row has
    // "ALL" as its LSID and no LSIDNo.
    forms::FlexGrid& grid = lay(kKeys, {{"7", "7", "", ""}, {"", "ALL", "", ""}});
    grid.Row(1);
    f().msgReport_DblClick();
    EXPECT_EQ(m_opened, QStringList{"7 HOME "});
    grid.Row(2);
    f().msgReport_DblClick();
    EXPECT_EQ(m_beeps, 1);
    // Enter does what a left double-click does, even after a right click.
    f().m_intLastButton = 2;
    grid.Row(1);
    int key = forms::vbKeyReturn;
    f().msgReport_KeyDown(key, 0);
    // The key is passed by reference and comes back as 0 once the handler has used it up.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(m_opened.size(), 2);
    EXPECT_EQ(f().m_intLastButton, 0);
}

// The report code alone does not settle what a double-click does: CALM opens an animal on one tab
// and beeps on another. LSIDNo and LSID differ in the test row (5 and 7), so the number opened
// also tells which cell was read.
TEST_F(frmGenericAniReport_Grid, RowActionsByCodeAndTab)
{
    struct Case {
        const char* code;
        const char* tab;
        bool opens;
        const char* opened;
    } cases[] = {
        {"CALM", "CALMDRILLDOWN", true, "7 HOME "},
        {"CALM", "CALVPATTERN", false, nullptr},
        {"MCPS", nullptr, true, "7 RECORD "},
        {"MBCS", nullptr, true, "5 RECORD "},   // the "LSIDNo" cell for the score analyses
        {"MMUS", nullptr, false, nullptr},      // nothing at all, not even a beep
        {"ZZZZ", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        // Every case runs on the same form, so what the case before it opened or beeped must be
        // cleared first.
        m_opened.clear();
        m_beeps = 0;
        code(c.code, false, c.tab);
        forms::FlexGrid& grid = lay(kKeys, {{"5", "7", "", ""}});
        grid.Row(1);
        f().msgReport_DblClick();
        if (c.opens) {
            EXPECT_EQ(m_opened, QStringList{QString::fromLatin1(c.opened)}) << c.code;
        } else {
            EXPECT_TRUE(m_opened.isEmpty()) << c.code;
            EXPECT_EQ(m_beeps, QLatin1String(c.code) == QLatin1String("MMUS") ? 0 : 1) << c.code;
        }
    }
}

// Both rows carry animal 9, so only the empty UseID of the second can be what makes it beep.
TEST_F(frmGenericAniReport_Grid, EventsOfTheHerdHealthAnalysisNeedAnEventAndAUserWhoMayChangeData)
{
    code("HHA");
    forms::FlexGrid& grid = lay({"LSIDNo", "UseID"}, {{"9", "123"}, {"9", ""}});
    grid.Row(1);
    f().msgReport_DblClick();
    EXPECT_EQ(m_opened, QStringList{"9 HOME "});
    grid.Row(2);
    f().msgReport_DblClick();
    EXPECT_EQ(m_beeps, 1);
    xavora::g->g_blnRPT = true;
    grid.Row(1);
    f().msgReport_DblClick();   // a reporting-only user: the herd health rows offer nothing
    EXPECT_EQ(m_opened.size(), 1);
    // The refusal is a second beep, unlike the movement rows further down, which stay silent for
    // the same user.
    EXPECT_EQ(m_beeps, 2);
}

TEST_F(frmGenericAniReport_Grid, DiaryRowsOpenTheSameRecordFromEveryKeyButNotForAReportingOnlyUser)
{
    code("EMED", true);
    forms::FlexGrid& grid = lay(kKeys, {{"4", "UK4", "", "77"}});
    grid.Row(1);
    f().flexReport_DblClick();
    // Set again before every key press, since a handler may hand it back as 0 and the next call
    // would then carry no key.
    int key = forms::vbKeyF2;
    f().flexReport_KeyDown(key, 0);
    key = forms::vbKeyF3;
    f().flexReport_KeyDown(key, 0);
    key = forms::vbKeyReturn;
    f().flexReport_KeyDown(key, 0);
    f().cmdDelete->Click();
    // One entry for each way in: the double-click, F2, F3, Enter and the cmdDelete button. All
    // five take the 4 of LSIDNo, not the 77 of RecID.
    EXPECT_EQ(m_opened, QStringList(5, QStringLiteral("4 HOME ")));
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAniReport-EMED"));

    xavora::g->g_blnRPT = true;
    key = forms::vbKeyF2;
    f().flexReport_KeyDown(key, 0);
    f().cmdDelete->Click();
    EXPECT_EQ(m_opened.size(), 5);
}

TEST_F(frmGenericAniReport_Grid, MovementRowsGiveAReportingOnlyUserNoReactionAtAll)
{
    xavora::g->g_blnRPT = true;
    code("MOVE", true);
    forms::FlexGrid& grid = lay(kKeys, {{"4", "UK4", "12", ""}});
    grid.Row(1);
    f().flexReport_DblClick();
    EXPECT_EQ(m_beeps, 0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(frmGenericAniReport_Grid, RightClickOffersTheGroupMenuForTheRowOrTheWholeGrid)
{
    code("FTVA", true);
    // The hidden grid holds another animal on its current row: the clicked grid decides.
    lay(kKeys, {{"99", "", "", ""}});
    f().msgReport->Row(1);
    code("FTVA", true);
    forms::FlexGrid& grid = lay(kKeys, {{"4", "", "", ""}, {"6", "", "", ""}, {"ALL", "", "", ""}});
    forms::ScriptedDialogs dialogs;
    // The answers are used in turn: the first right click picks MnuXavGpAdd1, which counts into
    // group B, and the second picks MnuXavGpAdd, which counts into group A.
    dialogs.AnswerText(QStringLiteral("MnuXavGpAdd1")).AnswerText(QStringLiteral("MnuXavGpAdd"));
    grid.Row(1);
    f().flexReport_MouseUp(2, 0, -1, -1);
    ASSERT_TRUE(f().m_dicGroupAnimals);
    EXPECT_EQ(f().m_dicGroupAnimals->Count(), 1);
    EXPECT_TRUE(f().m_dicGroupAnimals->Exists(vb::Variant(QStringLiteral("4"))));
    EXPECT_EQ(xavora::g->g_iAnisInGroupB, 1);
    grid.Row(3);
    f().flexReport_MouseUp(2, 0, -1, -1);
    // The click on the "ALL" row gathers animals 4 and 6. The "ALL" row itself is not counted, or
    // there would be three.
    EXPECT_EQ(f().m_dicGroupAnimals->Count(), 2);
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 2);
}

TEST_F(frmGenericAniReport_Grid, ARunThatFindsNothingSaysSoAcrossTheGrid)
{
    struct Case {
        const char* code;
        bool ado;
        bool herdFile;
        const char* message;
    } cases[] = {{"FTNS", false, false, "No Animals Found"},
                 {"BCMS", true, true, "No Differences Found!"},
                 {"BCMS", true, false, "No Data Found in File!"},
                 {"EPRO", true, false, "No Records Found!"}};
    for (const Case& c : cases) {
        code(c.code, c.ado);
        data(false);
        // For BCMS the message depends on this list: with a record in it there were simply no
        // differences, without a list the file held no data.
        f().m_rsHerdListFile = c.herdFile ? list("Tag", {"UK1"}) : nullptr;
        forms::FlexGrid& grid = lay(kKeys, {{"1", "1", "", ""}, {"2", "2", "", ""}});
        f().ShowReportResult(&grid);
        // The two rows laid before the run are gone; the heading and one message row remain.
        ASSERT_EQ(grid.Rows(), 2) << c.code;
        // The text stands in every column because the row is merged: equal neighbouring cells then
        // show as one message across the grid.
        for (long col = 0; col < grid.Cols(); ++col) EXPECT_EQ(grid.TextMatrix(1, col), QLatin1String(c.message)) << c.code;
        EXPECT_TRUE(grid.MergeRow(1)) << c.code;
        EXPECT_TRUE(grid.Redraw()) << c.code;
    }
}

// Print Preview follows what the run left to print, on a plain list and an
// in-memory one alike: off over "No Animals Found", on again over rows.
TEST_F(frmGenericAniReport_Grid, PrintFollowsWhatTheRunLeftToPrint)
{
    for (const bool ado : {false, true}) {
        SCOPED_TRACE(ado);
        code("FTNS", ado);
        f().m_strLastTabKey = QStringLiteral("REPORT");
        // Starts enabled, so the first check can only pass if the empty run turned it off, and the
        // second only if the run with rows turned it on again.
        f().cmdPrint->Enabled(true);
        data(false);
        f().ShowReportResult(&lay(kKeys, {{"1", "1", "", ""}}));
        EXPECT_FALSE(f().cmdPrint->Enabled());
        data(true);
        f().ShowReportResult(&lay(kKeys, {{"1", "1", "", ""}}));
        EXPECT_TRUE(f().cmdPrint->Enabled());
    }
}

TEST_F(frmGenericAniReport_Grid, AVetsListWithNothingDueKeepsItsOwnMessage)
{
    code("FTVA", true);
    data(false);
    // Writes the list's own message before the finish runs, which must then leave it alone instead
    // of putting the general no-data text over it.
    r().FormatVetsActionList(false, false);
    forms::FlexGrid& grid = *f().flexReport;
    f().ShowReportResult(&grid);
    ASSERT_EQ(grid.Rows(), grid.FixedRows() + 1);
    const long codeCol = vb::CLng(r().m_dicDef->Item(QStringLiteral("LSMgtCode")));
    EXPECT_EQ(grid.TextMatrix(grid.FixedRows(), codeCol), QStringLiteral("No Vet Actions Required"));
    // Row 1 still belongs to the headings here, so the message has to go below the fixed rows and
    // not simply on row 1.
    EXPECT_EQ(grid.TextMatrix(1, codeCol), QStringLiteral("Code"));
}

TEST_F(frmGenericAniReport_Grid, ARunWithDataGetsItsMergeModeAndStoredPositionBack)
{
    code("COST");
    data(true);
    forms::FlexGrid& grid = lay({"LSIDNo", "Value"}, {{"3", "30"}, {"1", "10"}, {"2", "20"}});
    r().m_strTotalLine = QStringLiteral("Total\t60");
    f().AddTotals();
    f().ulvmsgReport->SortColumn(QStringLiteral("0"));
    grid.Row(2);
    // Stored after sorting on the first column and moving to row 2; both have to come back after
    // the rerun.
    f().ulvmsgReport->StoreState(0);
    // The rerun lays the rows as they came, with the total.
    lay({"LSIDNo", "Value"}, {{"3", "30"}, {"1", "10"}, {"2", "20"}});
    f().AddTotals();
    f().ShowReportResult(&grid);
    EXPECT_EQ(grid.MergeCells(), forms::flexMergeNever);
    // The rerun laid 3, 1, 2, so a 1 on top shows the stored sort was applied again. The total
    // stays out of it on row 4, below the three animals.
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("Total"));
    EXPECT_EQ(grid.Row(), 2);

    // A tabbed analysis keeps its merge mode; only the busy display goes.
    code("HPSCC");
    // Differs from the mode the run before left behind, so finding it unchanged afterwards shows
    // that this report's finish did not touch it.
    grid.MergeCells(forms::flexMergeFree);
    f().fraCalculating->Visible(true);
    f().ShowReportResult(&grid);
    EXPECT_EQ(grid.MergeCells(), forms::flexMergeFree);
    EXPECT_FALSE(f().fraCalculating->Visible());
    // The busy frame is moved far off to the left as well as hidden.
    EXPECT_EQ(f().fraCalculating->Left(), -20000000);
}

TEST_F(frmGenericAniReport_Grid, TaggingGreysReconciliationRowsOnly)
{
    code("BCMS", true);
    forms::FlexGrid& grid = lay(kKeys, {{"1", "", "", ""}});
    f().ulvflexReport_TagCell(1);
    EXPECT_EQ(grid.cellFormat(1, 3).foreColor, 0x80000011L);
    f().ulvflexReport_UnTagCell(1);
    // Untagging writes 0 back, where a row of another report that was never greyed reads -1, as
    // the last check shows.
    EXPECT_EQ(grid.cellFormat(1, 3).foreColor, 0);
    code("EMED", true);
    lay(kKeys, {{"1", "", "", ""}});
    f().ulvflexReport_TagCell(1);
    EXPECT_EQ(grid.cellFormat(1, 3).foreColor, -1);
}

} // namespace

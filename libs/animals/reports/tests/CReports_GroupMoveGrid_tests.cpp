// The group moves grid: the window's date columns and sub-headings, the
// group title and blank rows, the sort settings and the age toggle.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace CReports_GroupMoveGrid_tests {

namespace {

// The order gives the column numbers that the sort links below refer to: LSMgtCode is 1, its sort
// column 2, and Sort is 27.
const std::vector<const char*> kGroupMoves = {
    "LSIDNo",    "LSMgtCode", "LSMgtCodeSort", "LSEarTag", "LSEarTagSort", "LSSex", "AgeInDaysAtFromDate",
    "AgeInDaysAtFromDateSort", "AgeInMonthsAtFromDate", "AgeInMonthsAtFromDateSort", "GPMID", "GPMPrimary",
    "AgeInDaysAtGroupMove", "AgeInMonthsAtGroupMove", "DateInPre", "DateInPreSort", "DateIn", "DateInSort",
    "DateOut", "DateOutSort", "DateOutPost", "DateOutPostSort", "GroupSort", "SLGType", "SLGNo", "SLGDesc",
    "STName", "Sort", "SubSort1", "SubSort2"};

class CReports_GroupMoveGrid : public ulvtest::MovementGridFixture {
protected:
    void SetUp() override
    {
        MovementGridFixture::SetUp();
        // The report works on the grid it finds through m_msgReport, so the pointer has to be set
        // before a test formats anything.
        r.m_msgReport = &grid;
    }
    // One animal's stay in a group. The spaces around the group's description and after "Dairy"
    // are deliberate: the title is expected as "Group 101 - Dairy", so the method must trim both
    // parts.
    static std::map<QString, QString> stay(const char* code, const char* group)
    {
        return {{"LSIDNo", "1"}, {"LSMgtCode", code}, {"SLGNo", group}, {"SLGDesc", QStringLiteral(" Group %1 ").arg(group)},
                {"STName", "Dairy "}};
    }
};

TEST_F(CReports_GroupMoveGrid, WindowColumnsAndSubHeadings)
{
    const vb::Date from = vb::DateSerial(2008, 3, 1), to = vb::DateSerial(2008, 3, 31);
    // Two heading rows are asked for: row 0 takes the headings, row 1 the sub-headings, and data
    // starts at row 2.
    bind(grid, kGroupMoves, {}, 2);
    r.FormatGroupMoves(true, from, to, {});
    EXPECT_EQ(grid.Cols(), 32);
    // One entry more than the thirty names bound. HeaderInd, which the second test looks up, is
    // not in that list.
    EXPECT_EQ(r.m_dicDef->Count(), 31);
    // Each entry is a visible column as heading=width. There is one age column, since days and
    // months share the place, and two columns each for Date In and Date Out because the window
    // adds the Pre and Post ones.
    EXPECT_EQ(shown(grid).join(u','), QStringLiteral("Code=1000,EarTag=2000,Sex=350,Age @=1000,Date In=1250,"
                                                     "Date In=1250,Date Out=1250,Date Out=1250"));
    EXPECT_EQ(grid.TextMatrix(1, col("DateInPre")), QStringLiteral("(Pre 01/03/08)"));
    EXPECT_EQ(grid.TextMatrix(1, col("DateOutPost")), QStringLiteral("(Post 31/03/08)"));
    EXPECT_EQ(grid.TextMatrix(1, col("AgeInDaysAtFromDate")), QStringLiteral("01/03/08"));
    // Pairs of a column and its sort column, such as 1 by 2 or 14 by 15; LSSex, column 5, gets no
    // link.
    EXPECT_EQ(screen->msgWrapper.links, QStringLiteral("1,2,3,4,6,7,8,9,14,15,16,17,18,19,20,21"));
    EXPECT_EQ(screen->msgWrapper.fixedCol, 27);
    EXPECT_EQ(screen->msgWrapper.fixedCount, 2);

    // Without the window: N/A, hidden, the working date under the ages.
    r.FormatGroupMoves(false, from, to, {});
    EXPECT_EQ(grid.TextMatrix(0, col("DateInPre")), QStringLiteral("N/A"));
    EXPECT_EQ(grid.ColWidth(col("DateOutPost")), 0);
    // The first call wrote "(Pre 01/03/08)" into this cell of the same grid, so the second has to
    // clear it.
    EXPECT_EQ(grid.TextMatrix(1, col("DateInPre")), QString());
    // The dates are passed this time too, but without the window they must not show up: the
    // sub-heading is neither 01/03/08 nor 31/03/08.
    EXPECT_EQ(grid.TextMatrix(1, col("AgeInMonthsAtFromDate")), QStringLiteral("31/03/26"));

    // The age toggle touches the two age columns only.
    g->g_blnDaysView = true;
    r.FormatGroupMoves2();
    EXPECT_EQ(grid.ColWidth(col("AgeInDaysAtFromDate")), 1000);
    EXPECT_EQ(grid.ColWidth(col("AgeInMonthsAtFromDate")), 0);
    EXPECT_EQ(grid.ColWidth(col("DateIn")), 1250);
}

TEST_F(CReports_GroupMoveGrid, TitleRowBeforeEachGroup)
{
    // An animal without a group number, placed inside the run so that the test shows whether it
    // breaks the group.
    auto noGroup = stay("X", "");
    bind(grid, kGroupMoves, {stay("A1", "101"), stay("A2", "101"), noGroup, stay("B1", "102"), stay("C1", "103")}, 2);
    r.FormatGroupMoves(false, vb::Date(), vb::Date(), {});
    // Five animals become ten rows: three titles, and a blank row before each title but the first.
    // X has no group and stays under the title above it without starting one of its own.
    EXPECT_EQ(column(grid, col("LSMgtCode")),
              QStringList({"[5] Group 101 - Dairy", "A1", "A2", "X", "[4] ", "[5] Group 102 - Dairy", "B1", "[4] ",
                           "[5] Group 103 - Dairy", "C1"}));
    // A title row is known by HeaderInd. It also carries the title in GroupSort, and its column 0
    // stays empty.
    EXPECT_EQ(grid.TextMatrix(2, col("HeaderInd")), QStringLiteral("HS"));
    EXPECT_EQ(grid.TextMatrix(2, col("GroupSort")), QStringLiteral("Group 101 - Dairy"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QString());
    EXPECT_EQ(grid.cellFormat(2, 5).bold, 1);
    EXPECT_TRUE(grid.MergeRow(2));
    EXPECT_EQ(grid.cellFormat(3, col("LSSex")).alignment, 4) << "data cells aligned like their headings";

    // Limited to one enterprise: no titles, no blank rows.
    bind(grid, kGroupMoves, {stay("A1", "101"), stay("B1", "102")}, 2);
    r.FormatGroupMoves(false, vb::Date(), vb::Date(), QStringLiteral("BD"));
    // The two animals are in different groups, so titles would appear here if the fourth argument
    // did not suppress them.
    EXPECT_EQ(column(grid, col("LSMgtCode")), QStringList({"A1", "B1"}));
}

} // namespace

} // namespace CReports_GroupMoveGrid_tests

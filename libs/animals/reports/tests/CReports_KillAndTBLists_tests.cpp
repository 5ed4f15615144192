// The carcass destination, TB movement status and unslaughtered-animal
// lists: their total lines (singular and plural, with and without records),
// the type column, the red rows of animals with kill days and the age toggle.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_KillAndTBLists_tests {

namespace {

// Position in this list is the grid column number, so the order matters: the link string checked
// below, 0,1,6,7,8,9, means eartag, killdatetime and killno, each paired with its sort column.
// Inserting or moving a name shifts those numbers.
const std::vector<const char*> kCarcass = {"eartag",     "eartagsort",   "LSIDTypeDisp", "realsex",   "ageinmonts",
                                           "category",   "killdatetime", "killsort",     "killno",    "killnosort",
                                           "SampleID",   "destNAID",     "destination",  "moveidtype", "KillDateSort",
                                           "sourceNAID", "source",       "onmovementdate", "XLSDoBSort"};
// Eighteen columns, which is also the number of tab-separated cells expected in the total line.
// The expected links leave out 0, 7, 8 and 16: the ID, the two ages and the operator NAID.
const std::vector<const char*> kTBStatus = {
    "LSIDNo", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort", "TBLastMDDate", "TBLastMDDateSort",
    "AgeInDays", "AgeInMonths", "LSDOB", "LSDOBSort", "TBLastTestDate", "TBLastTestDateSort", "TBLastTestResult",
    "TBLastTestResultSort", "TBLastTestOperator", "TBLastTestOperatorNAID", "TBLastTestOperatorNASeq"};
// Again eighteen names in grid order. Columns 0 and 17 are the two ends of a row, which the colour
// checks below depend on.
const std::vector<const char*> kUnslaughtered = {"LSIDNo",     "ArrivalDate", "ArrivalDateSort", "KillDays",
                                                 "KillDaysSort", "LSEarTag",  "LSEarTagSort",    "LSDOB",
                                                 "LSDOBSort",  "AgeInDays",   "AgeInMonths",     "LSSex",
                                                 "LSSexDesc",  "LSBreed",     "Category",        "SourceNAID",
                                                 "SourceName", "DestNAID"};

using CReports_KillAndTBLists = ulvtest::MovementGridFixture;

TEST_F(CReports_KillAndTBLists, CarcassDestinationCountsItsCarcasses)
{
    struct Case {
        int rows;
        const char* lsType;
        const char* total;
        long typeWidth;
    } cases[] = {{0, "", "0 Carcases Listed.", 200}, {1, "B", "1 Carcass Listed.", 0}, {2, "", "2 Carcases Listed.", 200}};
    // The two-row case has to stay last, because the checks after the loop read the grid and
    // screen as the final pass leaves them, and the alignment check needs a record in row 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // An empty type expects the type column at width 200; choosing one, as with "B", expects
        // it hidden at width 0.
        r.m_strLSType = QString::fromLatin1(c.lsType);
        ulvtest::GridRows rows(size_t(c.rows), {{"eartag", "UK1"}, {"realsex", "Male"}});
        bind(flex, kCarcass, rows);
        // The counter adds up across passes, so without this reset the second pass would see 2
        // instead of 1.
        screen->totals = 0;
        r.FormatCarcassDestination();
        EXPECT_EQ(r.m_strTotalLine, QString::fromLatin1(c.total));
        EXPECT_EQ(flex.ColWidth(col("LSIDTypeDisp")), c.typeWidth);
        EXPECT_EQ(screen->totals, 1);
    }
    EXPECT_EQ(flex.cellFormat(1, col("realsex")).alignment, 4);
    EXPECT_EQ(screen->flexWrapper.links, QStringLiteral("0,1,6,7,8,9"));
    EXPECT_EQ(screen->flexWrapper.alreadySorted, QStringLiteral("6"));
    EXPECT_EQ(screen->flexWrapper.allowSort, 1);
    EXPECT_EQ(flex.TextMatrix(0, col("ageinmonts")), QStringLiteral("Age (M)"));
}

TEST_F(CReports_KillAndTBLists, TBMovementStatusTotalLineAndAges)
{
    bind(flex, kTBStatus, {});
    r.FormatTBMovementStatusReport();
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_EQ(screen->totals, 1) << "the total row is asked for without records too";
    EXPECT_EQ(flex.RowHeight(0), 500);
    EXPECT_TRUE(flex.WordWrap());

    bind(flex, kTBStatus, {{{"LSIDNo", "1"}, {"TBLastTestResult", "-"}}});
    r.FormatTBMovementStatusReport();
    // One cell per column: the leading one stays empty and the animal count is repeated in the
    // others, sampled here at 1 and 17.
    const QStringList cells = r.m_strTotalLine.split(u'\t');
    ASSERT_EQ(cells.size(), 18);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], QStringLiteral("1 Animal Listed"));
    EXPECT_EQ(cells[17], QStringLiteral("1 Animal Listed"));
    EXPECT_EQ(flex.cellFormat(1, col("TBLastTestResult")).alignment, 4);
    EXPECT_EQ(screen->flexWrapper.links, QStringLiteral("1,2,3,4,5,6,9,10,11,12,13,14,15,17"));
    EXPECT_EQ(flex.ColWidth(col("AgeInMonths")), 900);
    EXPECT_EQ(flex.ColWidth(col("AgeInDays")), 0);
    // Switching to days must swap the two age widths, 900 and 0, through the second formatter
    // alone, without a full format. Drawing is turned off first so that a formatter switching it
    // back on would be caught.
    g->g_blnDaysView = true;
    flex.Redraw(false);
    r.FormatTBMovementStatusReport2(false);
    EXPECT_EQ(flex.ColWidth(col("AgeInDays")), 900);
    EXPECT_EQ(flex.ColWidth(col("AgeInMonths")), 0);
    EXPECT_FALSE(flex.Redraw()) << "the drawing state is left alone";
}

TEST_F(CReports_KillAndTBLists, UnslaughteredAnimalsRedWithKillDays)
{
    // This list is formatted through m_msgReport, so the pointer must be set before the first
    // format call, and the checks read grid rather than flex.
    r.m_msgReport = &grid;
    bind(grid, kUnslaughtered, {});
    // A marker value tells an untouched total line apart from one that was cleared.
    r.m_strTotalLine = QStringLiteral("before");
    r.FormatUnSlaughteredAnimalsReport(true);
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("before")) << "no rows: the total line is left alone";
    EXPECT_EQ(screen->totals, 0);
    EXPECT_EQ(grid.ColWidth(col("ArrivalDate")), 1400);
    EXPECT_EQ(grid.ScrollBars(), 2);

    // Three rows but two animals: the row whose LSIDNo is "total" is not counted, and its 9 kill
    // days must not turn it red. Row 2 covers an animal with blank kill days.
    bind(grid, kUnslaughtered,
         {{{"LSIDNo", "1"}, {"KillDays", "3"}}, {{"LSIDNo", "2"}, {"KillDays", ""}}, {{"LSIDNo", "total"}, {"KillDays", "9"}}});
    r.FormatUnSlaughteredAnimalsReport(false);
    // Checking the first and last columns shows that the colour spans the row, not just the
    // KillDays cell.
    EXPECT_EQ(grid.cellFormat(1, 0).foreColor, 255);
    EXPECT_EQ(grid.cellFormat(1, 17).foreColor, 255);
    EXPECT_NE(grid.cellFormat(2, 0).foreColor, 255);
    EXPECT_NE(grid.cellFormat(3, 0).foreColor, 255);
    const QStringList cells = r.m_strTotalLine.split(u'\t');
    ASSERT_EQ(cells.size(), 18);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], QStringLiteral("2 Animals Listed."));
    // The earlier empty run left the counter at 0, so this 1 belongs to the second call alone.
    EXPECT_EQ(screen->totals, 1);
    // The flag passed to the formatter decides this width: 1400 with true above, 900 with false
    // here.
    EXPECT_EQ(grid.ColWidth(col("ArrivalDate")), 900);
    EXPECT_EQ(screen->msgWrapper.links, QStringLiteral("1,2,5,6,7,8"));
    g->g_blnDaysView = true;
    r.FormatUnSlaughteredAnimalsReport2(true);
    EXPECT_EQ(grid.ColWidth(col("AgeInDays")), 850);
    EXPECT_EQ(grid.ColWidth(col("AgeInMonths")), 0);
    EXPECT_TRUE(grid.Redraw());
}

} // namespace

} // namespace CReports_KillAndTBLists_tests

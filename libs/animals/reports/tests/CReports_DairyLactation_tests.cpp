// The lactation layouts: the last lactation and lactation history summaries
// (widths and headings by report code, alignments, one heading row) and an
// animal's milk grid with its lactation rows drawn as links.
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace CReports_DairyLactation_tests {

namespace {

// Fixture for the lactation layouts: a CReports wired to a test screen and an event recorder, over
// a grid that starts with a single heading row. A test fills rows, calls a Format method and then
// looks columns up by key through col(), so those checks have to come after the layout that
// defines the keys.
class DairyLactation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals outlive the test, so the old pointers are kept here and TearDown puts them
        // back. Without that, later tests in the same program would run on this fixture's objects.
        saved = {ulvanimals::g, ulvanimals::DAO_ADO};
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // The symbol has a space on either side, yet the headings expected below are "£/Kg" and
        // "£KgM", so the tests also require the layouts to trim it.
        ulvanimals::g->g_strCurSymbol = QStringLiteral(" £ ");
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.HelperClass(events);
        grid().FixedRows(1);
        grid().Rows(1);
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::DAO_ADO) = saved; }
    // Cell 0 is "1", cell 1 takes the given text and the rest are padded with "x" up to cols. On
    // the one-row grid, rows(12, {"A", "B"}) gives data rows 1 and 2 of twelve cells each.
    void rows(long cols, std::initializer_list<const char*> firstCells)
    {
        grid().Cols(cols);
        for (const char* c : firstCells) {
            QStringList cells{QStringLiteral("1"), QString::fromLatin1(c)};
            while (cells.size() < cols) cells << QStringLiteral("x");
            grid().AddItem(cells.join(QLatin1Char('\t')));
        }
    }
    // One row is enough, because the milk grid test depends on there being records and takes its
    // cell texts from the grid. The field is appended before Open, as ADO requires for a recordset
    // built in memory.
    static std::shared_ptr<jet::ado::Recordset> someRecords()
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("X"), jet::ado::adInteger, 4, jet::ado::adFldIsNullable);
        rs->Open();
        rs->AddNew();
        rs->Fields(QStringLiteral("X")) = vb::Variant(1);
        rs->Update();
        return rs;
    }
    // The result of Find is dereferenced unchecked, so the key must be one that the last layout
    // defined.
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }
    long alignment(long row, const char* key) const { return grid().cellFormat(row, col(key)).alignment; }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<DAO_ADO_Functions>> saved;
};

TEST_F(DairyLactation, SummaryLayoutFollowsTheReportCode)
{
    struct Case { const char* code; const char* lcHeading; long lcWidth; long endWidth; };
    // The code is compared with case: "dlls" gets the 850 wide "No. Lacts" column and a hidden
    // CDate like "DLHS", not the layout of "DLLS".
    const Case cases[] = {{"DLLS", "LC", 350, 900}, {"DLHS", "No. Lacts", 850, 0}, {"dlls", "No. Lacts", 850, 0}};
    for (const Case& c : cases) {
        grid().Rows(1);
        grid().FixedRows(1);
        rows(12, {"A", "B"});
        screen.flexReport->FixedRows(1);
        r.m_strRpt = QString::fromLatin1(c.code);
        r.FormatLastLactationSummary();
        // rows() made twelve columns; the layout itself widens the grid to 19.
        EXPECT_EQ(grid().Cols(), 19) << c.code;
        EXPECT_EQ(grid().FixedRows(), 1) << c.code;
        EXPECT_EQ(grid().TextMatrix(0, col("LCNo")), c.lcHeading) << c.code;
        EXPECT_EQ(grid().ColWidth(col("LCNo")), c.lcWidth) << c.code;
        EXPECT_EQ(grid().ColWidth(col("CDate")), c.endWidth) << c.code;
    }
    EXPECT_EQ(grid().TextMatrix(0, col("PoundsPerKg")), "£/Kg");
    EXPECT_EQ(grid().TextMatrix(0, col("Comment")), "Comment");
    EXPECT_EQ(grid().ColWidth(col("Comment")), 0);
    EXPECT_EQ(grid().TextMatrix(0, col("UseID")), "");
    EXPECT_EQ(events->flex.links, "3,4");
    EXPECT_EQ(events->flex.allowSort, 1);
    EXPECT_EQ(events->flex.sortRow, 0);
    // Columns bottom-aligned by kind; four headings centred.
    EXPECT_EQ(alignment(2, "LSMgtCode"), 2);
    EXPECT_EQ(alignment(0, "LSMgtCode"), 2);
    EXPECT_EQ(alignment(2, "LCNo"), 5);
    EXPECT_EQ(alignment(2, "Yield"), 8);
    EXPECT_EQ(alignment(0, "Yield"), 4);
    EXPECT_EQ(alignment(0, "CDate"), 4);
    EXPECT_EQ(alignment(0, "KgPerDay"), 8);

    // Later rows take the alignments again on their own.
    grid().AddItem(QStringLiteral("9\tZ"));
    // The row just added is row 3, after the heading and the two data rows left by the last pass
    // of the loop.
    r.FormatLastLactationSummary2();
    EXPECT_EQ(alignment(3, "Comment"), 2);
    EXPECT_EQ(alignment(3, "CI"), 8);
}

TEST_F(DairyLactation, MilkGridDrawsLactationRowsAsLinks)
{
    // Column 1 decides the link: "1" and "2" give blue, underlined rows, while an empty cell, "0"
    // and the non-numeric "x" stay plain.
    rows(15, {"1", "", "0", "x", "2"});
    grid().TextMatrix(0, 12, QStringLiteral("kept"));
    r.m_rsADORptData = someRecords();
    r.FormatMilkGrid();
    EXPECT_EQ(grid().Cols(), 15);
    EXPECT_EQ(grid().TextMatrix(0, col("PoundsPerKg")), "£KgM");
    EXPECT_EQ(grid().TextMatrix(0, col("CellCount")), "CCount");
    EXPECT_EQ(grid().TextMatrix(0, col("MOC")), "kept");   // hidden headings are left alone
    EXPECT_EQ(grid().ColWidth(col("MOC")), 0);
    EXPECT_EQ(grid().ColWidth(col("CalfDate")), 900);
    EXPECT_EQ(alignment(1, "CalfDate"), 4);
    EXPECT_EQ(alignment(1, "Yield"), 7);
    EXPECT_EQ(events->flex.links, "2,3");
    const bool links[] = {true, false, false, false, true};
    for (long i = 0; i < 5; ++i) {
        // Colour is read in the last column and underline in the first, so the style has to reach
        // both ends of the row.
        EXPECT_EQ(grid().cellFormat(1 + i, 14).foreColor == 0xFF0000, links[i]) << i;
        EXPECT_EQ(grid().cellFormat(1 + i, 0).underline == 1, links[i]) << i;
    }

    // Without records: headings only, the sort link left as it was.
    events->flex.links = QStringLiteral("<unset>");
    // With no symbol the heading is plain "KgM" instead of "£KgM".
    ulvanimals::g->g_strCurSymbol.clear();
    r.m_rsADORptData.reset();
    r.FormatMilkGrid();
    EXPECT_EQ(grid().TextMatrix(0, col("PoundsPerKg")), "KgM");
    EXPECT_EQ(events->flex.links, "<unset>");
}

} // namespace

} // namespace CReports_DairyLactation_tests

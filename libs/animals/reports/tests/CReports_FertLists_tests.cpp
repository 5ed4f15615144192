// The fertility list grid: columns, headings and alignment for cattle and
// sheep, the total lines under the rows, each list's date window, the data
// call's refusals, and the vet-action list run on a small herd.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/vb/Format.h"
#include "platform/forms/Colors.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// The using declarations lift both names into this struct's public section, so the date window
// test can build a request and look at its fields without running the data call.
struct RequestReports : CReports {
    using CReports::FertilityDataRequest;
    using CReports::FertilityDataRequestFor;
};

class CReports_FertLists : public ulvtest::ReportGridFixture {
protected:
    // Daisy must come first: the tests below read her in row 1 and Bella in row 2. Columns not
    // named here, such as Heat or Dry, get no value from these rows.
    void twoCows()
    {
        listRows({{{"LSID", "12"}, {"EarTag", "UK100012"}, {"MgtCode", "12"}, {"Name", "Daisy"}, {"CalvedDays", "40"}},
                  {{"LSID", "15"}, {"EarTag", "UK100015"}, {"MgtCode", "15"}, {"Name", "Bella"}, {"CalvedDays", "55"}}});
    }
};

TEST_F(CReports_FertLists, ACattleListShowsItsColumnsUnderTheirHeadingsWithTheTotalLinesBelow)
{
    twoCows();
    r.m_strRpt = QStringLiteral("FTNS");
    // Tabs part the columns. The leading tab leaves column 0 without text of its own, where the
    // grid then shows "ALL", and the first words land in EarTag.
    r.m_strTotalLine = QStringLiteral("\tTotal Animals: 2\t\tTotal Animals: 2");
    r.m_strTotalLine2 = QStringLiteral("\tAverage\t\tAverage");
    g->g_lngETagLength = 14;
    r.FormatFertilityGrid(false, false, false);

    // m_dicDef maps a column's key to its index, so 27 entries run from LSID at 0 to VetActionFlag
    // at 26, and the grid must have exactly as many columns.
    ASSERT_EQ(r.m_dicDef->Count(), 27);
    EXPECT_EQ(col("LSID"), 0);
    EXPECT_EQ(col("Name"), 5);
    EXPECT_EQ(col("VetActionFlag"), 26);
    ASSERT_EQ(grid.Cols(), 27);
    struct Shown {
        const char* key;
        long width;
        const char* heading;
    } shown[] = {{"MgtCode", 700, "Code"},    {"Name", 1600, "Cow Name"},    {"CalvedDate", 900, "Calved"},
                 {"Heat", 1650, "Heat Details"}, {"OtherSires", 2200, ""},     {"Dry", 400, "Dry"},
                 {"PD", 400, "PD"},          {"CI", 500, "C.I."},           {"DueDate", 900, "Calf Due"},
                 {"PrevDays", 500, "Prev"},  {"LSID", 0, ""},               {"EarTagSort", 0, ""},
                 {"VACode", 0, ""},          {"VetActionFlag", 0, ""}};
    // Hidden columns are checked as well: they keep their place in the grid with width 0 and a
    // blank heading, so indexes taken from m_dicDef stay valid for them.
    for (const Shown& s : shown) {
        EXPECT_EQ(grid.ColWidth(col(s.key)), s.width) << s.key;
        EXPECT_EQ(grid.TextMatrix(0, col(s.key)), QLatin1String(s.heading)) << s.key;
    }
    // Rows 1 and 2 the cows, then the two total lines.
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(cell(1, "EarTag"), QStringLiteral("UK100012"));
    EXPECT_EQ(cell(2, "Name"), QStringLiteral("Bella"));
    // Row data tells the kinds of row apart: 0 is an animal, 1 a total line, as the loop below
    // expects.
    EXPECT_EQ(grid.RowData(2), 0);
    EXPECT_EQ(cell(3, "LSID"), QStringLiteral("ALL"));
    EXPECT_EQ(cell(3, "EarTag"), QStringLiteral("Total Animals: 2"));
    EXPECT_EQ(cell(4, "EarTag"), QStringLiteral("Average"));
    for (long row : {3L, 4L}) {
        EXPECT_EQ(grid.RowData(row), 1);
        EXPECT_TRUE(grid.MergeRow(row));
        EXPECT_EQ(grid.cellFormat(row, 1).foreColor, 0xFF0000);
        EXPECT_EQ(grid.cellFormat(row, 1).underline, 1);
        // Total lines carry their own alignment column by column, right for the day counts and
        // left for the heat details, although their cells are merged.
        EXPECT_EQ(alignmentAt(row, col("CalvedDays")), forms::flexAlignRightCenter);
        EXPECT_EQ(alignmentAt(row, col("Heat")), forms::flexAlignLeftCenter);
    }
    // The name is right-aligned under its left-aligned heading; the other
    // columns follow their headings; hidden columns' text never shows.
    EXPECT_EQ(alignmentAt(0, col("Name")), forms::flexAlignLeftCenter);
    EXPECT_EQ(alignmentAt(1, col("Name")), forms::flexAlignRightCenter);
    EXPECT_EQ(alignmentAt(2, col("CalvedDate")), forms::flexAlignCenterCenter);
    EXPECT_EQ(grid.cellFormat(1, col("EarTagSort")).foreColor, forms::vbWindowBackground);
    // A shown column is the counter-check: painting the text in the background colour must stay
    // confined to the hidden ones.
    EXPECT_NE(grid.cellFormat(1, col("MgtCode")).foreColor, forms::vbWindowBackground);
    // Formatting moves the current cell about, so the grid has to end with the first animal as its
    // current row.
    EXPECT_EQ(grid.Row(), 1);

    // After a sort the screen takes the total lines off and lays them again.
    r.RemoveTotalLines(&grid);
    // The order matters: FormatFertilityGrid2 appends total lines to what is there. With the old
    // ones taken off first, the count comes back to 1 heading + 2 cows + 2 lines = 5; had they
    // stayed, it would be higher.
    r.FormatFertilityGrid2(false, false, false);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(cell(3, "LSID"), QStringLiteral("ALL"));
}

TEST_F(CReports_FertLists, SheepAndDryingOffListsChangeTheirHeadings)
{
    // One row per list: the inputs are the list code, the animal type and the ear tag length, the
    // rest is what the grid must show. The sheep list hides Dry (width 0) and widens PD to 500,
    // while the cattle lists keep both at 400. The cattle list with a tag length of 20 gets the
    // 1800 name column, those with 14 get 1600.
    struct Case {
        const char* code;
        const char* type;
        long eTagLength;
        long nameWidth, dryWidth, pdWidth;
        const char *name, *calved, *pd, *ci, *due;
        bool vaShown;
    } cases[] = {
        {"SFPD", "S", 14, 1800, 0, 500, "Ewe Name", "Lambed", "Scan", "L.I.", "Lamb Due", false},
        {"FDDC", "B", 14, 1600, 400, 400, "Cow Name", "Calved", "PD", "C.I.", "Dry Date", false},
        {"FDDD", "B", 20, 1800, 400, 400, "Cow Name", "Calved", "PD", "C.I.", "Dry Date", false},
        {"FTVA", "B", 14, 1600, 400, 400, "Cow Name", "Calved", "PD", "C.I.", "Calf Due", true},
    };
    // The rows are bound once and the same grid is formatted again for each case, so a heading or
    // width left from the case before would show up as a failure.
    twoCows();
    for (const Case& c : cases) {
        // The code and the type are read from the report object while formatting, so both have to
        // be set before the call.
        r.m_strRpt = QLatin1String(c.code);
        r.m_strLSType = QLatin1String(c.type);
        g->g_lngETagLength = c.eTagLength;
        r.FormatFertilityGrid(false, false, false);
        EXPECT_EQ(grid.ColWidth(col("Name")), c.nameWidth) << c.code;
        EXPECT_EQ(grid.ColWidth(col("Dry")), c.dryWidth) << c.code;
        EXPECT_EQ(grid.ColWidth(col("PD")), c.pdWidth) << c.code;
        EXPECT_EQ(grid.TextMatrix(0, col("Name")), QLatin1String(c.name)) << c.code;
        EXPECT_EQ(grid.TextMatrix(0, col("CalvedDate")), QLatin1String(c.calved)) << c.code;
        EXPECT_EQ(grid.TextMatrix(0, col("PD")), QLatin1String(c.pd)) << c.code;
        EXPECT_EQ(grid.TextMatrix(0, col("CI")), QLatin1String(c.ci)) << c.code;
        EXPECT_EQ(grid.TextMatrix(0, col("DueDate")), QLatin1String(c.due)) << c.code;
        EXPECT_EQ(grid.ColWidth(col("VACode")) == 750, c.vaShown) << c.code;
    }
}

// The two format calls treat an empty list differently: the first stops after the headings, the
// second adds two marked and merged rows without text, even though m_strTotalLine was filled
// beforehand.
TEST_F(CReports_FertLists, AnEmptyListGetsHeadingsOnlyAndLaterTwoEmptyTotalRows)
{
    listRows({});
    r.m_strRpt = QStringLiteral("FTNB");
    r.m_strTotalLine = QStringLiteral("\tTotal Animals: 0");
    r.FormatFertilityGrid(false, false, false);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, col("MgtCode")), QStringLiteral("Code"));

    r.FormatFertilityGrid2(false, false, false);
    ASSERT_EQ(grid.Rows(), 3);
    for (long row : {1L, 2L}) {
        EXPECT_EQ(grid.RowData(row), 1);
        EXPECT_EQ(cell(row, "EarTag"), QString());
        EXPECT_TRUE(grid.MergeRow(row));
        EXPECT_EQ(grid.cellFormat(row, 0).foreColor, 0xFF0000);
    }

    // The screen's placeholder for an empty list gets no total lines.
    grid.Rows(2);
    // Row 1 was a total row a moment ago and still carries the mark 1. It goes back to 0 so that
    // the placeholder looks like an ordinary list row.
    grid.RowData(1, 0);
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(1, c, QStringLiteral("No Animals Found"));
    r.FormatFertilityGrid2(false, false, false);
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(CReports_FertLists, TheVetsActionListAddsItsFurtherTotalLinesAndMergesItsWholeBlock)
{
    twoCows();
    r.m_strRpt = QStringLiteral("FTVA");
    r.m_strTotalLine = QStringLiteral("\tline 1");
    r.m_strTotalLine2 = QStringLiteral("\tline 2");
    r.m_strTotalLine3 = QStringLiteral("\tline 3");
    r.m_strTotalLine5 = QStringLiteral("\tline 5");
    r.FormatFertilityGrid(true, false, true);
    // Two cows, lines 1, 2, 3 and 5 (line 4 and 6 are empty).
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(cell(5, "EarTag"), QStringLiteral("line 3"));
    EXPECT_EQ(cell(6, "EarTag"), QStringLiteral("line 5"));
    // The block is 3 + 2 rows (two date ranges used), every row merged.
    for (long row = 2; row <= 6; ++row) {
        EXPECT_TRUE(grid.MergeRow(row)) << row;
        EXPECT_EQ(grid.cellFormat(row, 1).underline, 1) << row;
    }
    // Counted from the bottom, a block of 5 in a grid of 7 rows starts at row 7 - 5 = 2, which
    // leaves row 1 outside it.
    EXPECT_FALSE(grid.MergeRow(1));
}

TEST_F(CReports_FertLists, EachListAsksForItsOwnDateWindow)
{
    // Working date 31/03/2026; the screen's range 01/01 to 28/02, further
    // ranges 01/02-10/02 and 01/03-10/03, report date 15/03.
    const vb::Date today = g->g_dtmToday;
    // Takes day before month, the way the dates are written above, and turns them round for
    // DateSerial.
    auto d = [](int day, int month) { return vb::DateSerial(2026, month, day); };
    const vb::Variant from(d(1, 1)), to(d(28, 2)), report(d(15, 3));
    // What each code makes of the same arguments. FDDC ignores the screen's range and counts back
    // from today: 90 days before 31/03/2026 is 31/12/2025, 60 days before is 30/01/2026. FDDD and
    // FTNS take the screen's range if useDates is set. FAPD and FNIC keep just the report date,
    // with or without useDates. FVAR has no start and ends tomorrow. FTVA leaves the main range
    // empty but carries the further ones: va3 is the start of the first, va6 the end of the
    // second.
    struct Case {
        const char* code;
        bool useDates;
        vb::Date from, to, reportDate, va3, va6, va8;
        std::int32_t daysInMilk, dryDays;
    } cases[] = {
        {"FDDC", true, today - 90.0, today - 60.0, {}, {}, {}, {}, 60, 0},
        {"FDDD", true, d(1, 1), d(28, 2), {}, {}, {}, {}, 0, 60},
        {"FDDD", false, {}, {}, {}, {}, {}, {}, 0, 60},
        {"FAPD", true, {}, {}, d(15, 3), {}, {}, {}, 0, 0},
        {"FNIC", false, {}, {}, d(15, 3), {}, {}, {}, 0, 0},
        {"FVAR", true, {}, today + 1.0, {}, {}, {}, {}, 0, 0},
        {"FTNS", true, d(1, 1), d(28, 2), {}, {}, {}, {}, 0, 0},
        {"FTNS", false, {}, {}, {}, {}, {}, {}, 0, 0},
        {"FTVA", false, {}, {}, {}, d(1, 2), d(10, 3), today + 1.0, 0, 0},
    };
    RequestReports rr;
    for (const Case& c : cases) {
        // The request is chosen by the code held in m_strRpt, not by an argument. The object is
        // reused for all cases, so a date carried over from an earlier code would fail the empty
        // expectations.
        rr.m_strRpt = QLatin1String(c.code);
        const RequestReports::FertilityDataRequest q = rr.FertilityDataRequestFor(
            QStringLiteral("60"), QStringLiteral("90"), report, c.useDates, from, to, true, vb::Variant(d(1, 2)),
            vb::Variant(d(10, 2)), true, vb::Variant(d(1, 3)), vb::Variant(d(10, 3)));
        EXPECT_EQ(q.from, c.from) << c.code;
        EXPECT_EQ(q.to, c.to) << c.code;
        EXPECT_EQ(q.reportDate, c.reportDate) << c.code;
        EXPECT_EQ(q.va3, c.va3) << c.code;
        EXPECT_EQ(q.va6, c.va6) << c.code;
        EXPECT_EQ(q.va8, c.va8) << c.code;
        EXPECT_EQ(q.daysInMilk, c.daysInMilk) << c.code;
        EXPECT_EQ(q.dryDays, c.dryDays) << c.code;
    }
}

TEST_F(CReports_FertLists, TheDataCallRefusesADayCountThatIsNotANumberAndSparesAnOpenVetsList)
{
    // The selection stays null, so the day count has to be refused before the selection is needed.
    std::shared_ptr<clsAniSelectSQL> none;
    bool extraOnly = false;
    r.m_strRpt = QStringLiteral("FDDC");
    try {
        r.GetAnimalFertilityReportData(none, extraOnly, QStringLiteral("sixty"), QStringLiteral("90"));
        FAIL() << "a day count in words was taken";
    } catch (const vb::Error& e) {
        // 13 is Visual Basic's type mismatch, raised when the text cannot be turned into a number.
        EXPECT_EQ(e.Number(), 13);
    }

    // "FTVA" with its data still open and only its extra criteria changed: nothing is rebuilt.
    listRows({{{"LSID", "12"}}});
    // A second pointer to the open recordset. The comparison at the end is by identity, so even an
    // equal but newly built recordset would fail it.
    const jet::RecordsetPtr open = r.m_rsRptData;
    r.m_strRpt = QStringLiteral("FTVA");
    extraOnly = true;
    r.GetAnimalFertilityReportData(none, extraOnly);
    EXPECT_EQ(r.m_rsRptData, open);
}

} // namespace

// ---- The vet-action list from the data call to its lines, on a small herd


namespace {

// Runs the real data call against a small database instead of rows bound by hand, so the report
// needs the globals and the table columns that its queries read.
class CReports_FertListsHerd : public fertility_test::FertilityHerd {
protected:
    // The base comes first because it provides the globals and tables that the following lines
    // change.
    void SetUp() override
    {
        FertilityHerd::SetUp();
        // The same ending appears in the name of the selection's subquery in females(), so change
        // the two together.
        g->g_strPCID = QStringLiteral("PC01");
        g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(0));
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // What the events of the listed animals also read.
        run("ALTER TABLE Usage ADD COLUMN UseLink LONG");
        run("ALTER TABLE Deadstock ADD COLUMN DSGroup LONG");
        r.m_msgReport = &grid;
        r.m_strLSType = QStringLiteral("B");
    }
    // Undoes SetUp in reverse: the recordsets are let go while the base's database still exists,
    // the shared DAO_ADO object is cleared so that it does not reach the next test, and the base
    // goes last.
    void TearDown() override
    {
        r.m_rsRptData.reset();
        r.m_rsRptData2.reset();
        ulvanimals::DAO_ADO.reset();
        FertilityHerd::TearDown();
    }
    // Adds the query sources to the open database before making the selection, so call it after
    // SetUp and once per test.
    std::shared_ptr<clsAniSelectSQL> females()
    {
        selectiontest::AddBaseQuerySources(*db);
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
        s->Selection->LSIDType = QStringLiteral("B1");
        return s;
    }
    // The column is looked up in m_dicDef and the result is dereferenced unchecked: a format call
    // must have run, and the key must be one of its columns.
    QString cell(long row, const char* key) const
    {
        return grid.TextMatrix(row, vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))));
    }

    // Declared before r, which holds its address: members are destroyed in reverse order, so the
    // report goes before the grid it points to.
    forms::FlexGrid grid;
    CReports r;
};

TEST_F(CReports_FertListsHerd, TheVetActionListRunsFromTheDataCallToItsLines)
{
    using namespace fertility_test;
    const vb::Date today = g->g_dtmToday;
    animal(5, "C", day(2019, 1, 1));
    move(5, 'B', day(2019, 1, 1), true);
    // Dates are set relative to the working date. Calving 30 days ago and the vet action 2 days
    // ago put the action on day 30 - 2 = 28 after calving, the figure expected below.
    use(5, kCalving, today - 30.0);
    use(5, kVetAction, today - 2.0, "Lame");

    auto selection = females();
    bool extraOnly = false;
    // This list's window is open at the start and ends tomorrow, so an action of two days ago
    // falls inside it.
    r.m_strRpt = QStringLiteral("FVAR");
    r.GetAnimalFertilityReportData(selection, extraOnly);
    // The vet actions come in a recordset of their own; without it there would be nothing to lay
    // under the animals, so the test stops here.
    ASSERT_TRUE(r.m_rsRptData2);
    r.FormatFertilityGrid(false, false, false);
    // Comes after FormatFertilityGrid, which lays the columns and the animal rows that the action
    // lines are put under.
    r.FormatFertilityGrid3(QString());

    ASSERT_GE(grid.Rows(), 4);
    EXPECT_EQ(cell(1, "LSID"), QStringLiteral("5"));
    // An action line is marked 3 and borrows the fertility columns: its date stands under
    // CalvedDate, the days since calving under CalvedDays and its comment under FirstServe.
    EXPECT_EQ(grid.RowData(2), 3);
    EXPECT_EQ(cell(2, "CalvedDate"), vb::Format(vb::Variant(today - 2.0), QStringLiteral("dd/mm/yy")));
    EXPECT_EQ(cell(2, "CalvedDays"), QStringLiteral("28"));
    EXPECT_EQ(cell(2, "FirstServe"), QStringLiteral("Lame"));
    // A row marked 4 closes the animal's lines, which moves the total line down to row 4.
    EXPECT_EQ(grid.RowData(3), 4);
    EXPECT_EQ(cell(4, "LSID"), QStringLiteral("ALL"));
}

} // namespace

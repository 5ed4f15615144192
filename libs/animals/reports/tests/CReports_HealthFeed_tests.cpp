// The feed report: headings, identity once per animal block (cattle and
// group-recorded stock), the running and incomplete colours, the totals and
// averages per head per day, and the identity views by sort column.
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace CReports_HealthFeed_tests {

namespace {

// The position in this list is the column number. An identity field comes as a plain column, a "D"
// column and a sort column that both share.
const char* const kKeys[] = {
    "LSIDNo", "LSIDType", "DLSIDType", "LSIDTypeSort", "UseLSSize", "LSEarTag", "DLSEarTag", "LSEarTagSort",
    "LSMgtCode", "DLSMgtCode", "LSMgtCodeSort", "LSGroup", "LSBreed", "DLSBreed", "LSBreedSort", "LSSex", "DLSSex",
    "LSSexSort", "Feed", "FeedMethod", "Qty", "UoM", "FeedStartDate", "FeedStartDateSort", "FeedEndDate",
    "FeedEndDateSort", "FeedDaysLeft", "FeedDaysLeftSort", "AgeAtTreatmentInDays", "AgeAtTreatmentInMonths", "Cost",
    "UseDays", "FeedComment", "BatchNo", "FeedActiveStatus", "FeedCompleteStatus"};

// Runs the feed report on a grid filled by hand, with the scratch database supplying just the
// stock types.
class FeedReport : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        // The report code reads these namespace-wide pointers, so they are set before it is called
        // and released in TearDown, ahead of the base fixture.
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strCurSymbol = QStringLiteral("£");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_blnDaysView = true;
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("INSERT INTO StockTypes VALUES ('S1', False)");
        run("INSERT INTO StockTypes VALUES ('S2', True)");
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.HelperClass(events);
        r.m_strLSType = QStringLiteral("B");
        r.m_dicDef = std::make_shared<vb::Dictionary>();
        // The count is taken before the entry goes in, so the first key gets 0 and each key its
        // place in kKeys.
        for (const char* k : kKeys) r.m_dicDef->Add(QString::fromLatin1(k), std::int32_t(r.m_dicDef->Count()));
        grid().Cols(long(std::size(kKeys)));
        grid().Rows(1);
        grid().FixedRows(1);
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }
    void feed(int id, std::map<QString, QString> cells)
    {
        // Defaults for one feed row, replaced by whatever the caller gives. The sort values end in
        // Z, which lets the tests see the report change that last letter on marked rows.
        std::map<QString, QString> all{{"LSIDNo", QString::number(id)}, {"LSIDType", "B1"}, {"LSIDTypeSort", "B1Z"},
                                       {"LSEarTag", QStringLiteral("UK%1").arg(id)}, {"LSEarTagSort", "AZ"},
                                       {"LSMgtCode", QString::number(id)}, {"LSBreed", "HO"}, {"LSBreedSort", "HOZ"},
                                       {"LSSex", "C"}, {"LSSexSort", "CZ"}, {"Feed", "Nuts"}, {"UoM", "KG"}};
        for (const auto& [k, v] : cells) all[k] = v;
        QStringList out;
        // Looking up a key that was not given creates it empty, so each row has a cell for every
        // column and the tabs stay in step.
        for (const char* k : kKeys) out << all[QString::fromLatin1(k)];
        grid().AddItem(out.join(QLatin1Char('\t')));
    }
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }
    QString field(const QString& line, const char* key) const { return line.split(QLatin1Char('\t')).value(int(col(key))); }

    // Members are destroyed in reverse order: the report goes first, while the screen and the
    // events it works with still exist.
    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
};

TEST_F(FeedReport, CattleFeedsAreMarkedColouredAndAddedUp)
{
    feed(1, {{"FeedMethod", "D"}, {"FeedActiveStatus", "A"}, {"Qty", "300"}, {"Cost", "1,200.00"}, {"UseDays", "150"},
             {"AgeAtTreatmentInDays", "400"}, {"AgeAtTreatmentInMonths", "13"}, {"FeedDaysLeft", "5"}});
    feed(1, {{"FeedMethod", "D"}, {"FeedActiveStatus", "I"}, {"Qty", "300"}, {"Cost", "300"}, {"UseDays", "150"},
             {"AgeAtTreatmentInDays", "", }, {"LSMgtCodeSort", ""}});
    feed(2, {{"FeedMethod", "Q"}, {"FeedActiveStatus", "I"}, {"FeedCompleteStatus", "I"}, {"UoM", "T"},
             {"AgeAtTreatmentInDays", "500"}, {"LSMgtCodeSort", ""}});
    // Starts as true, so the false expected below must come from the report, which meets the
    // incomplete feed of animal 2.
    bool complete = true;
    r.FormatFeedReport(-1, &complete);

    EXPECT_FALSE(complete);
    EXPECT_EQ(grid().TextMatrix(0, col("DLSEarTag")), "EarTag");
    EXPECT_EQ(grid().TextMatrix(0, col("Cost")), "Cost £");
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1500);
    EXPECT_EQ(grid().ColWidth(col("DLSEarTag")), 0);
    EXPECT_EQ(grid().ColWidth(col("AgeAtTreatmentInMonths")), 0);
    EXPECT_EQ(grid().ColWidth(col("BatchNo")), 1800);
    EXPECT_EQ(grid().ColWidth(col("FeedComment")), 0);
    // Pairs of a column and its sort column. LSEarTag (5) and DLSEarTag (6) both sort by 7, so
    // swapping the visible one keeps the order. The special columns on the next line are the five
    // shared identity sort columns.
    EXPECT_EQ(events->flex.links, "1,3,2,3,5,7,6,7,8,10,9,10,12,14,13,14,15,17,16,17,22,23,24,25,26,27");
    EXPECT_EQ(events->flex.special, "3,7,10,14,17");
    // Only each animal's first row is marked.
    EXPECT_EQ(cell(1, "DLSEarTag"), "UK1");
    // The final Z of the sort key became an asterisk. It sorts before Z, so the marked row comes
    // ahead of the animal's other rows; an empty key becomes the asterisk alone.
    EXPECT_EQ(cell(1, "LSEarTagSort"), "A*");
    EXPECT_EQ(cell(2, "DLSEarTag"), "");
    EXPECT_EQ(cell(2, "LSEarTagSort"), "AZ");
    EXPECT_EQ(cell(3, "LSMgtCodeSort"), "*");
    // Running "D" feed blue; ended incomplete "Q" feed red; ended "D" feed plain.
    EXPECT_EQ(grid().cellFormat(1, col("Feed")).foreColor, 0xFF0000);
    EXPECT_EQ(grid().cellFormat(1, col("FeedDaysLeft")).foreColor, 0xFF0000);
    // The colour covers the feed's own columns; the age column to the right of the days left stays
    // as it was.
    EXPECT_NE(grid().cellFormat(1, col("AgeAtTreatmentInDays")).foreColor, 0xFF0000);
    EXPECT_EQ(grid().cellFormat(3, col("Qty")).foreColor, 0x0000FF);
    EXPECT_NE(grid().cellFormat(2, col("Feed")).foreColor, 0xFF0000);

    // The totals are tab-separated lines held by the report, not grid rows, so field() cuts them
    // by the column map.
    const QString t = r.m_strTotalLine, a = r.m_strTotalLine2;
    EXPECT_EQ(field(t, "LSEarTag"), "2 Animals Listed");
    EXPECT_EQ(field(t, "LSSex"), "2 Animals Listed");
    EXPECT_EQ(field(t, "LSIDType"), "");
    EXPECT_EQ(field(t, "Feed"), "Total");
    EXPECT_EQ(field(a, "Feed"), "Average");
    EXPECT_EQ(field(t, "Qty"), "600.0");
    EXPECT_EQ(field(a, "Qty"), "1.0");   // 600 kg / 2 head / 300 days
    // The third feed is in T, the others in KG. Differing units turn the label to "Mixed", also in
    // the average's unit text.
    EXPECT_EQ(field(t, "UoM"), "Mixed");
    EXPECT_EQ(field(a, "FeedStartDate"), "Mixed/Hd/Day");
    EXPECT_EQ(field(t, "FeedDaysLeft"), "5");
    // The second row has an empty age, yet it counts as a row: 900 / 3, not 900 / 2.
    EXPECT_EQ(field(a, "AgeAtTreatmentInDays"), "300");   // 900 over three rows
    EXPECT_EQ(field(t, "Cost"), "1,500.00");
    // Cost is divided like the quantity, 1,500 / 2 head / 300 days = 2.50, and the comma in
    // "1,200.00" must not cut the sum short.
    EXPECT_EQ(field(a, "Cost"), "2.50");
    EXPECT_EQ(field(a, "BatchNo"), "/Hd/Day");
    EXPECT_EQ(events->totals, 1);
}

TEST_F(FeedReport, GroupRecordedStockCountsItsHeadOnEveryRow)
{
    r.m_strLSType = QStringLiteral("S");
    // S1 is kept in groups (no individual numbers), S2 individually.
    feed(9, {{"LSIDType", "S1"}, {"UseLSSize", "20"}, {"Qty", "600"}, {"UseDays", "150"}});
    // The same group with another head count: its rows are not repeats of one animal, so this row
    // keeps its identity and adds its own 25.
    feed(9, {{"LSIDType", "S1"}, {"UseLSSize", "25"}, {"UseDays", "150"}});
    feed(3, {{"LSIDType", "S2"}});
    feed(3, {{"LSIDType", "S2"}});
    r.FormatFeedReport();
    EXPECT_EQ(cell(1, "DLSEarTag"), "UK9");
    EXPECT_EQ(cell(2, "DLSEarTag"), "UK9");
    EXPECT_EQ(cell(3, "DLSEarTag"), "UK3");
    EXPECT_EQ(cell(4, "DLSEarTag"), "");
    // 20 + 25 for the two rows of S1, plus 1 for animal 3, whose second row is not counted again.
    EXPECT_EQ(field(r.m_strTotalLine, "LSEarTag"), "46 Animals Listed");
    EXPECT_EQ(field(r.m_strTotalLine, "UoM"), "KG");
    EXPECT_EQ(field(r.m_strTotalLine2, "UoM"), "KG/Hd/Day");
}

TEST_F(FeedReport, TheSortColumnSwapsTheIdentityView)
{
    feed(1, {});
    r.FormatFeedReport();
    r.FormatFeedReport3(col("LSEarTag"));
    // Sorting by an identity column keeps an animal's rows together, so the view with the identity
    // once per block takes over.
    EXPECT_EQ(events->flex.swapped, std::vector<long>{col("DLSEarTag")});
    EXPECT_EQ(grid().ColWidth(col("DLSEarTag")), 1500);
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 0);
    r.FormatFeedReport3(col("DLSMgtCode"));
    EXPECT_EQ(grid().ColWidth(col("DLSMgtCode")), 650);
    // Another sort column can scatter the rows of an animal, so the columns filled on every row
    // must come back. Asking again for the same column below leaves them in place.
    r.FormatFeedReport3(col("Feed"));
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1500);
    EXPECT_EQ(grid().ColWidth(col("DLSEarTag")), 0);
    r.FormatFeedReport3(col("Feed"));
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1500);
    g->g_blnDaysView = false;
    // With -1 no sort column is named: the age columns follow the days or months setting and the
    // identity view stays as it is.
    r.FormatFeedReport3(-1);
    EXPECT_EQ(grid().ColWidth(col("AgeAtTreatmentInMonths")), 650);
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1500);
}

TEST_F(FeedReport, WithoutRowsOnlyTheHeadings)
{
    // A report without feeds must not come back as complete.
    bool complete = false;
    r.m_strTotalLine = QStringLiteral("earlier");
    r.FormatFeedReport(-1, &complete);
    EXPECT_FALSE(complete);
    // The earlier line survives and no totals event is raised, so a caller can't take the total
    // line as a sign that the report had rows.
    EXPECT_EQ(r.m_strTotalLine, "earlier");
    EXPECT_EQ(events->totals, 0);
    EXPECT_EQ(grid().TextMatrix(0, col("FeedDaysLeft")), "Left (D)");
}

} // namespace

} // namespace CReports_HealthFeed_tests

// The dairy milk performance report: headings of the three recordings, the
// bulk tanks taken out, the totals and averages lines, narrowed columns and
// the entry-level layout.
#include "libs/animals/milk/tests/MilkHerd.h"
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace CReports_DairyMilk_tests {

namespace {

// Column keys in the order the layout is expected to number them, since row() places its cells by
// position. The count is 4 + 5 + 3 x 6 + 7 = 34, or 35 with the ear tag, which sits at column 4
// and moves every later column up by one. A change to the column order in the report has to be
// made here too, or the test data lands under the wrong headings.
QStringList milkKeys(bool pemble)
{
    QStringList k{"LSIDNo", "LSIDType", "LSMgtCode", "LSMgtCodeSort"};
    if (pemble) k << "LSEarTag";
    k << "LSName" << "LactNo" << "LCDate" << "Status" << "ConScore";
    for (const char* p : {"CR", "LR", "PR"})
        for (const char* s : {"DateLong", "Yield", "Fat", "Protein", "Lactose", "CellCount"})
            k << QString::fromLatin1(p) + QString::fromLatin1(s);
    k << "LCDateSort" << "CRYieldSort" << "CRCellCountSort" << "LRYieldSort" << "LRCellCountSort" << "PRYieldSort"
      << "PRCellCountSort";
    return k;
}

// Fixture for the milk performance report, built on a herd whose recordings decide the heading
// words. Tests add grid rows by key, run format() and then check the grid, the tanks array, the
// two footer lines and the recorded events. The screen is declared before r, so it is still alive
// when r, which was given its address, is destroyed.
class DairyMilk : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        MilkHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.HelperClass(events);
        r.m_rsADORptData = oneRecord();
    }
    // Undoes SetUp in reverse: the records and the data access object go first, and the herd base
    // is torn down last.
    void TearDown() override
    {
        r.m_rsADORptData.reset();
        ulvanimals::DAO_ADO.reset();
        MilkHerd::TearDown();
    }
    // The content of the record does not matter to these tests, as the report's figures come from
    // the grid rows. A non-null recordset with a row in it is what takes the layout past its
    // headings.
    static std::shared_ptr<jet::ado::Recordset> oneRecord()
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adInteger, 4, jet::ado::adFldIsNullable);
        rs->Open();
        rs->AddNew();
        rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(1);
        rs->Update();
        return rs;
    }
    // A data row under the headings, given as {key: text}.
    void row(const std::map<QString, QString>& cells, bool pemble = false)
    {
        QStringList out;
        // A key missing from the map gives an empty cell, and a key that milkKeys does not list is
        // dropped silently, so a misspelt key shows up as a blank column.
        for (const QString& k : milkKeys(pemble)) out << (cells.count(k) ? cells.at(k) : QString());
        // The grid is widened before the row goes in and is not made narrower, so rows of both
        // layouts fit.
        if (grid().Cols() < out.size()) grid().Cols(out.size());
        grid().AddItem(out.join(QLatin1Char('\t')));
    }
    void cow(int id, const char* yieldC, const char* fatC = "", const char* cellsC = "", const char* yieldL = "",
             const char* type = "B1")
    {
        row({{"LSIDNo", QString::number(id)}, {"LSIDType", type}, {"LSMgtCode", QString::number(id)},
             {"LSName", QStringLiteral("Cow %1").arg(id)}, {"CRYield", yieldC}, {"CRFat", fatC}, {"CRCellCount", cellsC},
             {"LRYield", yieldL}});
    }
    // The dates sit at indexes 1 to 3, for the current, last and previous recording; index 0 is an
    // unused empty element.
    static vb::Variant dates(const char* d1, const char* d2, const char* d3)
    {
        return vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(QString::fromLatin1(d1)),
                                            vb::Variant(QString::fromLatin1(d2)), vb::Variant(QString::fromLatin1(d3))});
    }
    // An empty recDate still gives the heading words, so tests that do not care about the herd's
    // latest recording can leave it out. The default dates have a blank third entry, which hides
    // the previous recording.
    void format(const QString& recDate = {}, bool pemble = false, vb::Variant d = dates("15/03/23", "15/02/23", ""))
    {
        r.FormatDairyMilkPerformance(pemble, QStringLiteral("B1"), recDate, d, tanks);
    }
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }
    QString total(const QString& line, const char* key) const
    {
        return line.split(QLatin1Char('\t')).value(int(col(key)), QStringLiteral("<none>"));
    }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
    // A marker text rather than an empty value, so a test can tell an argument left alone from one
    // that was set to an empty array.
    vb::Variant tanks = vb::Variant(QStringLiteral("untouched"));
};

TEST_F(DairyMilk, LaysOutTheRecordingsAndAddsUpTheCows)
{
    // The seven rows start at row 2, under two heading rows. With the tanks at rows 3 and 7 gone,
    // cow 3 moves from row 5 to 4 and the note from row 6 to 5.
    cow(1, "20.0", "4.00", "100", "18.0");
    row({{"LSIDNo", "90"}, {"LSIDType", "M1"}, {"LSMgtCode", "Tank"}, {"CRYield", "900"}});
    cow(2, "30.0", "", "200", "22.0");
    cow(3, "", "5.00", "300");                 // fat but no yield: counts as an animal only
    row({{"LSIDNo", ""}, {"LSMgtCode", "note"}});   // no number: left alone
    row({{"LSIDNo", "91"}, {"LSIDType", "M2"}, {"CRYield", "800"}});
    cow(4, "10.0", "", "", "", "m1");          // a small m is a cow
    format();

    EXPECT_EQ(r.m_dicDef->Count(), 34);
    // Pairs of a shown column and the column that holds its sort value: 2,3 is LSMgtCode with
    // LSMgtCodeSort, 6,27 is LCDate with LCDateSort and 10,28 is CRYield with CRYieldSort.
    // Inserting a column means renumbering the pairs after it.
    EXPECT_EQ(events->flex.links, "2,3,6,27,14,29,20,31,26,33,10,28,16,30,22,32");
    EXPECT_EQ(events->flex.allowSort, 1);
    EXPECT_EQ(events->flex.sortRow, 1);
    EXPECT_TRUE(grid().Redraw());
    // Headings: the recording words, each recording over its five columns.
    for (const char* key : {"CRYield", "CRFat", "CRProtein", "CRLactose", "CRCellCount"})
        EXPECT_EQ(grid().TextMatrix(0, col(key)), "Current Recording 15/03/23") << key;
    EXPECT_EQ(grid().TextMatrix(0, col("LRYield")), "Last Recording 15/02/23");
    // The word stays, with its trailing space, even when the date is blank; the column is hidden
    // by its width, not by clearing the heading.
    EXPECT_EQ(grid().TextMatrix(0, col("PRYield")), "Previous Recording ");
    EXPECT_EQ(grid().TextMatrix(0, col("LactNo")), "Lc.");
    EXPECT_EQ(grid().TextMatrix(1, col("LCDate")), "Calved");
    EXPECT_EQ(grid().ColWidth(col("LSName")), 2200);
    EXPECT_EQ(grid().ColWidth(col("CRYield")), 700);
    EXPECT_EQ(grid().ColWidth(col("CRFat")), 700);
    EXPECT_EQ(grid().ColWidth(col("PRYield")), 0);   // no previous recording
    EXPECT_EQ(grid().ColWidth(col("PRFat")), 0);
    // The last recording had yields but no components or cell counts: narrowed.
    EXPECT_EQ(grid().ColWidth(col("LRFat")), 390);
    EXPECT_EQ(grid().TextMatrix(1, col("LRFat")), "Fat");
    EXPECT_EQ(grid().TextMatrix(1, col("LRLactose")), "Lact");
    EXPECT_EQ(grid().ColWidth(col("LRCellCount")), 430);
    EXPECT_EQ(grid().TextMatrix(1, col("CRFat")), "Fat %");
    EXPECT_EQ(grid().cellFormat(2, col("LSName")).alignment, 7);
    EXPECT_EQ(grid().cellFormat(2, col("LCDate")).alignment, 4);

    // The bulk tanks left the grid, in row order.
    ASSERT_TRUE(tanks.IsArray());
    // Tanks are stored from index 1, so two tanks make three elements. Each is a whole grid row
    // joined by tabs, and 33 tabs mean 34 cells.
    ASSERT_EQ(tanks.ArrayRef().size(), 3u);
    EXPECT_TRUE(vb::NzStr(tanks.ArrayRef()[1]).startsWith(QStringLiteral("90\tM1\tTank\t")));
    EXPECT_TRUE(vb::NzStr(tanks.ArrayRef()[2]).startsWith(QStringLiteral("91\tM2\t")));
    EXPECT_EQ(vb::NzStr(tanks.ArrayRef()[1]).count(QLatin1Char('\t')), 33);
    ASSERT_EQ(grid().Rows(), 2 + 5);
    EXPECT_EQ(cell(4, "LSName"), "Cow 3");
    EXPECT_EQ(cell(5, "LSMgtCode"), "note");

    // Footer: four animals; yields of the three cows with one; fat weighted by yield.
    const QString t = r.m_strTotalLine, a = r.m_strTotalLine2;
    EXPECT_EQ(t.count(QLatin1Char('\t')), 33);
    for (const char* key : {"LSMgtCode", "LSMgtCodeSort", "LSName", "ConScore"}) {
        EXPECT_EQ(total(t, key), "4 Animals Selected:") << key;
        EXPECT_EQ(total(a, key), "Averages:") << key;
    }
    EXPECT_EQ(total(t, "LSIDType"), "");
    // 20 + 30 + 10 = 60. Cow 3 has no yield, so the average divides by three cows, not by the four
    // animals counted in the label.
    EXPECT_EQ(total(t, "CRYield"), "60 Kg");
    EXPECT_EQ(total(a, "CRYield"), "20.0");
    EXPECT_EQ(total(t, "CRFat"), "0.8 Kg");   // 20 kg at 4 %
    EXPECT_EQ(total(a, "CRFat"), "1.3");      // 0.8 of the 60 kg of all cows with a yield
    EXPECT_EQ(total(t, "CRProtein"), "");
    EXPECT_EQ(total(a, "CRProtein"), "");
    EXPECT_EQ(total(t, "CRCellCount"), "");
    // Cow 4 has a yield but no cell count and is left out of the divisor here, unlike the fat
    // average, which divides by all 60 kg.
    EXPECT_EQ(total(a, "CRCellCount"), "160");   // (20 x 100 + 30 x 200) / 50
    // A yield total without data reads "0 Kg" and "0.0", while a component without data, such as
    // CRProtein, is left blank.
    EXPECT_EQ(total(t, "PRYield"), "0 Kg");
    EXPECT_EQ(total(a, "PRYield"), "0.0");
    EXPECT_EQ(events->totals, 1);
}

TEST_F(DairyMilk, TheWordsStandOnlyOverTheHerdsLatestRecording)
{
    // Both animals have recordings in February and March, so 15 March is the herd's latest. A
    // report for that day gets the words, and one for 15 February shows bare dates, although the
    // dates array is the same.
    for (int id : {1, 2}) {
        animal(id);
        move(id, day(2020, 1, 1));
        rec(id, day(2023, 2, 15), 20, 0, 0, 4, 3.3, 4.6, 100);
        rec(id, day(2023, 3, 15), 20, 0, 0, 4, 3.3, 4.6, 100);
    }
    cow(1, "20");
    format(QStringLiteral("15/03/2023"));
    EXPECT_EQ(grid().TextMatrix(0, col("CRYield")), "Current Recording 15/03/23");
    cow(1, "20");
    format(QStringLiteral("15/02/2023"));
    EXPECT_EQ(grid().TextMatrix(0, col("CRYield")), "15/03/23");
    EXPECT_EQ(grid().TextMatrix(0, col("LRYield")), "15/02/23");
    // A date that cannot be read stops the layout with drawing back on.
    EXPECT_THROW(format(QStringLiteral("not a date")), vb::Error);
    EXPECT_TRUE(grid().Redraw());
}

TEST_F(DairyMilk, WithoutRecordsOnlyTheHeadingsAreLaidOut)
{
    // Without a recordset the layout still sets headings, widths and sorting, but leaves the
    // footer line and the tanks argument as they were and raises no totals event.
    r.m_rsADORptData.reset();
    r.m_strTotalLine = QStringLiteral("earlier");
    format();
    EXPECT_EQ(grid().ColWidth(col("CRFat")), 700);
    EXPECT_EQ(grid().TextMatrix(0, col("CRYield")), "Current Recording 15/03/23");
    EXPECT_EQ(r.m_strTotalLine, "earlier");
    EXPECT_EQ(vb::NzStr(tanks), "untouched");
    EXPECT_EQ(events->totals, 0);
    EXPECT_EQ(events->flex.allowSort, 1);
    // A heading array without index 3 is a subscript error.
    vb::Variant shortDates(vb::VariantArray{vb::Variant(), vb::Variant(QStringLiteral("a")), vb::Variant(QStringLiteral("b"))});
    try {
        format({}, false, shortDates);
        // Fails the test if the call returns normally; otherwise a missing error would pass
        // unnoticed.
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

TEST_F(DairyMilk, EntryLevelLayoutAddsTheEarTagAndHidesTheCowDetails)
{
    row({{"LSIDNo", "1"}, {"LSIDType", "B1"}, {"LSEarTag", "UK1"}, {"CRYield", "25"}}, true);
    format({}, true);
    EXPECT_EQ(r.m_dicDef->Count(), 35);
    EXPECT_EQ(col("LSEarTag"), 4);
    // The same pairs as in the standard layout, with every column from 4 on moved up by one: 6,27
    // becomes 7,28.
    EXPECT_EQ(events->flex.links, "2,3,7,28,15,30,21,32,27,34,11,29,17,31,23,33");
    EXPECT_EQ(grid().ColWidth(col("LSName")), 1600);
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 0);
    EXPECT_EQ(grid().ColWidth(col("LCDate")), 0);
    EXPECT_EQ(grid().TextMatrix(1, col("LCDate")), "");
    // The label is singular for one animal. Eight is the number of columns from LSMgtCode to
    // ConScore once the ear tag is among them.
    EXPECT_EQ(r.m_strTotalLine.split(QLatin1Char('\t')).count(QStringLiteral("1 Animal Selected:")), 8);
    // Records but no bulk tank: a single empty element 0.
    ASSERT_TRUE(tanks.IsArray());
    ASSERT_EQ(tanks.ArrayRef().size(), 1u);
    EXPECT_TRUE(tanks.ArrayRef()[0].IsEmpty());
}

// A list of nothing but a bulk tank keeps an empty row under its headings.
TEST_F(DairyMilk, AListOfOnlyABulkTankKeepsAnEmptyRow)
{
    row({{"LSIDNo", "90"}, {"LSIDType", "M1"}, {"CRYield", "900"}});
    format();
    // Two heading rows and one blank row. The footer must cope with no animals at all, giving an
    // average of "0.0" rather than dividing by zero.
    ASSERT_EQ(grid().Rows(), 3);
    EXPECT_EQ(cell(2, "LSIDNo"), "");
    ASSERT_EQ(tanks.ArrayRef().size(), 2u);
    EXPECT_EQ(total(r.m_strTotalLine, "LSMgtCode"), "0 Animals Selected:");
    EXPECT_EQ(total(r.m_strTotalLine2, "CRYield"), "0.0");
}

} // namespace

} // namespace CReports_DairyMilk_tests

// The dairy yield reports: the yield performance (seven recordings, the
// change colouring by days between recordings, bulk tanks, totals) and the
// yield by month calved (four recordings, the averages lines styled), and
// the latest recording with a yield that decides their heading words.
#include "libs/animals/milk/tests/MilkHerd.h"
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace CReports_DairyYield_tests {

namespace {

// Colours are packed with red in the low byte, then green times 256 and blue times 65536. So 255
// is pure red, 0xFF0000 is pure blue, and kGreen has red 78, green 228 and blue 20.
constexpr long kRed = 255, kGreen = 78 + 228 * 256 + 20 * 65536, kBlue = 0xFF0000;

// Column keys of the yield performance report in layout order; row() relies on that order to place
// its cells. Ten leading columns, six for each of recordings 1 to 6 and three for recording 7 make
// 49, or 50 with the ear tag. The columns of recording 1 therefore start at 10, and R7YieldSort is
// the last at 48.
QStringList performanceKeys(bool pemble)
{
    QStringList k{"LSIDNo", "LSIDType", "LSMgtCode", "LSMgtCodeSort"};
    if (pemble) k << "LSEarTag";
    k << "LSName" << "LactNo" << "LCDate" << "LCDateSort" << "Status" << "ConScore";
    // Recording 7 is the oldest shown, with none after it to compare against, so it keeps
    // DateLong, Yield and YieldSort and has no difference or day columns. The test for "ield"
    // matches both yield names.
    for (int r = 1; r <= 7; ++r)
        for (const char* s : {"DateLong", "Yield", "YieldSort", "PctDiff", "PctDiffSort", "DaysFromLast"})
            if (r < 7 || QByteArray(s).contains("ield") || QByteArray(s) == "DateLong")
                k << QStringLiteral("R%1").arg(r) + QString::fromLatin1(s);
    return k;
}

// Fixture shared by the two yield reports, which use the same grid, events and herd but different
// columns, so row() takes the key list as an argument. The herd's recordings matter for the
// heading words, while yields and changes are read from the grid rows a test adds. SetUp supplies
// one dummy record, so the layouts go on past their headings.
class DairyYield : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        MilkHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        r.frmWorking = &screen;
        r.m_flexReport = screen.flexReport;
        r.HelperClass(events);
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("X"), jet::ado::adInteger, 4, jet::ado::adFldIsNullable);
        rs->Open();
        rs->AddNew();
        rs->Fields(QStringLiteral("X")) = vb::Variant(1);
        rs->Update();
        r.m_rsADORptData = rs;
    }
    // The report's records and the data access object are released before the herd base is torn
    // down, the reverse of SetUp.
    void TearDown() override
    {
        r.m_rsADORptData.reset();
        ulvanimals::DAO_ADO.reset();
        MilkHerd::TearDown();
    }
    // Cells go in by the position of their key, with blanks for keys not in the map. A key missing
    // from the list is dropped without an error.
    void row(const QStringList& keys, const std::map<QString, QString>& cells)
    {
        QStringList out;
        for (const QString& k : keys) out << (cells.count(k) ? cells.at(k) : QString());
        if (grid().Cols() < out.size()) grid().Cols(out.size());
        grid().AddItem(out.join(QLatin1Char('\t')));
    }
    // Recording dates start at index 1, after an unused element 0. The list is padded with empty
    // strings to eight elements, so indexes up to 7 exist however few dates a test gives. Tests of
    // the subscript error build their short array by hand instead.
    static vb::Variant dates(std::initializer_list<const char*> filled)
    {
        vb::VariantArray a{vb::Variant()};
        for (const char* d : filled) a.push_back(vb::Variant(QString::fromLatin1(d)));
        while (a.size() < 8) a.push_back(vb::Variant(QString()));
        return vb::Variant(std::move(a));
    }
    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.flexReport; }
    // A line with too few cells gives an empty string here, the same as a blank cell, so the tab
    // counts are checked separately.
    QString total(const QString& line, const char* key) const { return line.split(QLatin1Char('\t')).value(int(col(key))); }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
    vb::Variant tanks = vb::Variant(QStringLiteral("untouched"));
};

// ---- Yield by month calved

TEST_F(DairyYield, MonthLinesAreLaidOutAndTheAveragesLinesStyled)
{
    animal(1);
    // This makes 1 March the latest recording with a yield. The later one, on 8 March, has a yield
    // of 0 and is passed over; if it counted, the report for 1 March would lose its "Current Rec"
    // words.
    rec(1, day(2023, 3, 1), 20);
    rec(1, day(2023, 3, 8), 0);   // no yield: not the latest
    const QStringList keys{"LineDesc", "Number", "AniType", "MonthCalved", "AniTypeSort", "MonthCalvedSort"};
    // The kinds run from row 2 in this order. " d " checks that spaces and case are ignored, and
    // the last row has no kind at all.
    for (const char* kind : {"C", " d ", "H", "i", "z", "X", ""}) row(keys, {{"AniTypeSort", kind}, {"LineDesc", "line"}});
    vb::Variant d = dates({"01/03/23", "01/02/23"});
    r.FormatDairyYieldBrinkmanship(day(2023, 3, 1), d);

    EXPECT_EQ(r.m_dicDef->Count(), 22);
    // The rows had six cells; the layout widens the grid to all 22 columns.
    EXPECT_EQ(grid().Cols(), 22);
    EXPECT_EQ(grid().TextMatrix(0, col("R1Average")), "Current Rec 01/03/23");
    EXPECT_EQ(grid().TextMatrix(0, col("R1TotalPct")), "Current Rec 01/03/23");
    EXPECT_EQ(grid().TextMatrix(0, col("R2Total")), "Last Rec 01/02/23");
    EXPECT_EQ(grid().TextMatrix(0, col("R3Average")), "Previous Rec ");
    // The fourth recording has no word of its own, so a blank date leaves its heading empty,
    // whereas the third keeps "Previous Rec ".
    EXPECT_EQ(grid().TextMatrix(0, col("R4Average")), "");
    EXPECT_EQ(grid().TextMatrix(0, col("MonthCalved")), "Month");
    EXPECT_EQ(grid().TextMatrix(1, col("R1Average")), "Kg/Cow");
    EXPECT_EQ(grid().ColWidth(col("R2Total")), 900);
    EXPECT_EQ(grid().ColWidth(col("R2TotalPct")), 600);
    EXPECT_EQ(grid().ColWidth(col("R3Average")), 0);
    EXPECT_EQ(grid().ColWidth(col("R1Number")), 0);
    EXPECT_EQ(grid().cellFormat(2, col("Number")).alignment, 7);
    EXPECT_EQ(events->flex.links, "2,4,3,5");
    // This report turns sorting off, unlike the yield performance and milk reports, though it
    // still sets the sort links.
    EXPECT_EQ(events->flex.allowSort, 0);
    EXPECT_EQ(events->flex.sortRow, 1);
    EXPECT_TRUE(grid().Redraw());

    struct Expect { long rowData; bool blue; bool merged; };
    const Expect lines[] = {{0, false, false}, {2, true, false}, {0, false, false}, {2, true, false},
                            {1, true, true},   {0, false, false}, {0, false, false}};
    for (long i = 0; i < 7; ++i) {
        const long row = 2 + i;
        EXPECT_EQ(grid().RowData(row), lines[i].rowData) << row;
        // Colour is read in the last column, 21, and underline in the first, so the style must
        // reach both ends of the line.
        EXPECT_EQ(grid().cellFormat(row, 21).foreColor == kBlue, lines[i].blue) << row;
        EXPECT_EQ(grid().cellFormat(row, 0).underline == 1, lines[i].blue) << row;
        EXPECT_EQ(grid().MergeRow(row), lines[i].merged) << row;
    }

    // Another report date, and a fifth date: no words, all four recordings shown.
    vb::Variant five = dates({"01/02/23", "", "", "", "01/10/22"});
    r.FormatDairyYieldBrinkmanship(day(2023, 2, 1), five);
    EXPECT_EQ(grid().TextMatrix(0, col("R1Average")), "01/02/23");
    EXPECT_EQ(grid().ColWidth(col("R4TotalPct")), 600);
}

TEST_F(DairyYield, SetUpOnlyStopsBeforeTheRows)
{
    // A kind of "Z" would give row data 1 in a full run, so the 0 below shows that the row was not
    // styled.
    row({"LineDesc", "Number", "AniType", "MonthCalved", "AniTypeSort"}, {{"AniTypeSort", "Z"}});
    vb::Variant d = dates({"01/03/23"});
    r.FormatDairyYieldBrinkmanship(day(2023, 3, 1), d, true);
    // Set-up only returns with drawing still off, so whoever calls it this way has to turn it on
    // again.
    EXPECT_FALSE(grid().Redraw());
    EXPECT_EQ(grid().RowData(2), 0);
    EXPECT_EQ(events->flex.links, "<unset>");
    // No recording with a yield: no words for a real date.
    EXPECT_EQ(grid().TextMatrix(0, col("R1Average")), "01/03/23");
    // Too short an array is a subscript error, and drawing is put back.
    grid().Redraw(true);
    // The array ends at index 1, so reading the second recording's date fails. Drawing was turned
    // on just above because the set-up call left it off; otherwise the last check could not show
    // that the error path restores it.
    vb::Variant shortDates(vb::VariantArray{vb::Variant(), vb::Variant(QStringLiteral("01/03/23"))});
    try {
        r.FormatDairyYieldBrinkmanship(day(2023, 3, 1), shortDates);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 9);
    }
    EXPECT_TRUE(grid().Redraw());
}

// ---- Yield performance

TEST_F(DairyYield, PerformanceColoursChangesOutsideTheirBand)
{
    const QStringList keys = performanceKeys(false);
    struct Case { const char* days; const char* change; long colour; };
    // The band widens with the days between recordings. At 7 days a change of 5 stays plain and 6
    // is coloured; at 8 days 8 stays plain and 9 is coloured. With no day count 10 stays plain and
    // -11 is red. Rises outside the band are green and falls red. A colour of 0 stands for
    // neither, not for an exact value.
    const Case cases[] = {
        {"7", "6", kGreen},  {"7", "-6", kRed}, {"7", "5", 0},   {"7", "-5", 0},   {"8", "8", 0},
        {"8", "9", kGreen},  {"15", "10", 0},   {"", "10", 0},   {"", "-11", kRed}, {"3", "5.5", kGreen},
        {"3", "4.5", 0}};
    long id = 0;
    for (const Case& c : cases)
        row(keys, {{"LSIDNo", QString::number(++id)}, {"LSIDType", "B1"}, {"R1Yield", "20"},
                   {"R1PctDiff", "x"}, {"R1PctDiffSort", c.change}, {"R1DaysFromLast", c.days}});
    vb::Variant d = dates({"01/03/23", "01/02/23"});
    r.FormatDairyYieldPerformance(false, day(2023, 3, 1), d, tanks);
    for (long i = 0; i < long(std::size(cases)); ++i) {
        const long colour = grid().cellFormat(2 + i, col("R1PctDiff")).foreColor;
        if (cases[i].colour) EXPECT_EQ(colour, cases[i].colour) << cases[i].days << " " << cases[i].change;
        else EXPECT_TRUE(colour != kRed && colour != kGreen) << cases[i].days << " " << cases[i].change;
    }
    // A second run on the same grid colours only what its data asks for.
    grid().TextMatrix(2, col("R1PctDiffSort"), QStringLiteral("0"));
    r.FormatDairyYieldPerformance(false, day(2023, 3, 1), d, tanks);
    EXPECT_NE(grid().cellFormat(2, col("R1PctDiff")).foreColor, kGreen);
}

TEST_F(DairyYield, PerformanceLaysOutTakesTheTanksOutAndAddsUp)
{
    animal(1);
    rec(1, day(2023, 3, 1), 20);
    const QStringList keys = performanceKeys(false);
    // The tanks sit at rows 3 and 5. Once both are out, cow 2 moves up from row 4 to row 3 and the
    // grid has 4 rows, two of them headings.
    row(keys, {{"LSIDNo", "1"}, {"LSIDType", "B1"}, {"LSName", "Daisy"}, {"R1Yield", "30"}, {"R2Yield", "28"}});
    row(keys, {{"LSIDNo", "90"}, {"LSIDType", "M1"}, {"R1Yield", "900"}});
    row(keys, {{"LSIDNo", "2"}, {"LSIDType", "B1"}, {"R1Yield", "21"}});
    row(keys, {{"LSIDNo", "91"}, {"LSIDType", "M1"}, {"R1Yield", "800"}});
    vb::Variant d = dates({"01/03/23", "01/02/23", "01/01/23", "01/12/22"});
    r.FormatDairyYieldPerformance(false, day(2023, 3, 1), d, tanks);

    EXPECT_EQ(r.m_dicDef->Count(), 49);
    EXPECT_EQ(col("R7YieldSort"), 48);
    EXPECT_EQ(events->flex.links,
              "2,3,6,7,11,12,13,14,17,18,19,20,23,24,25,26,29,30,31,32,35,36,37,38,41,42,43,44,47,48");
    EXPECT_EQ(grid().TextMatrix(0, col("R1PctDiffSort")), "C.Rec 01/03/23");
    EXPECT_EQ(grid().TextMatrix(0, col("R3Yield")), "P.Rec 01/01/23");
    // The first three recordings have words when the report date is the herd's latest; from the
    // fourth on the heading is the date alone.
    EXPECT_EQ(grid().TextMatrix(0, col("R4Yield")), "01/12/22");
    EXPECT_EQ(grid().TextMatrix(1, col("R2PctDiff")), "Diff");
    EXPECT_EQ(grid().ColWidth(col("R4PctDiff")), 700);
    EXPECT_EQ(grid().ColWidth(col("R5Yield")), 0);
    EXPECT_EQ(grid().ColWidth(col("R7Yield")), 0);
    EXPECT_EQ(grid().cellFormat(2, col("LSName")).alignment, 7);

    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(cell(3, "LSIDNo"), "2");
    ASSERT_EQ(tanks.ArrayRef().size(), 3u);
    EXPECT_TRUE(vb::NzStr(tanks.ArrayRef()[2]).startsWith(QStringLiteral("91\tM1\t")));
    const QString t = r.m_strTotalLine, a = r.m_strTotalLine2;
    EXPECT_EQ(t.count(QLatin1Char('\t')), 48);
    EXPECT_EQ(t.split(QLatin1Char('\t')).count(QStringLiteral("2 Animals Selected:")), 8);
    // 30 + 21 = 51 over two cows gives 25.5. For recording 2 just one cow has a yield, so its
    // average is 28.0 and not half of that.
    EXPECT_EQ(total(t, "R1Yield"), "51 Kg");
    EXPECT_EQ(total(a, "R1Yield"), "25.5");
    EXPECT_EQ(total(a, "R2Yield"), "28.0");
    EXPECT_EQ(total(t, "R7Yield"), "0 Kg");
    EXPECT_EQ(total(a, "R7Yield"), "0.0");
    EXPECT_EQ(events->totals, 1);
}

TEST_F(DairyYield, PerformanceEarTagLayoutAndALoneTank)
{
    const QStringList keys = performanceKeys(true);
    row(keys, {{"LSIDNo", "90"}, {"LSIDType", "M1"}, {"R1Yield", "900"}});
    vb::Variant d = dates({"01/03/23"});
    r.FormatDairyYieldPerformance(true, day(2023, 3, 1), d, tanks);
    EXPECT_EQ(r.m_dicDef->Count(), 50);
    EXPECT_EQ(events->flex.links,
              "2,3,7,8,12,13,14,15,18,19,20,21,24,25,26,27,30,31,32,33,36,37,38,39,42,43,44,45,48,49");
    // The ear tag takes the place of the name here. The milk report does the opposite: its ear tag
    // layout hides LSEarTag and keeps LSName in view.
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 1600);
    EXPECT_EQ(grid().TextMatrix(1, col("LSEarTag")), "EarTag");
    EXPECT_EQ(grid().ColWidth(col("LSName")), 0);
    EXPECT_EQ(grid().TextMatrix(1, col("LSName")), "");
    // The tank was the only row: an empty row takes its place.
    ASSERT_EQ(grid().Rows(), 3);
    EXPECT_EQ(cell(2, "LSIDNo"), "");
    ASSERT_EQ(tanks.ArrayRef().size(), 2u);
    // One label cell more than in the standard layout, for the added ear tag column.
    EXPECT_EQ(r.m_strTotalLine.split(QLatin1Char('\t')).count(QStringLiteral("0 Animals Selected:")), 9);

    // Set-up only: the tank rows stay and nothing else is touched.
    row(keys, {{"LSIDNo", "91"}, {"LSIDType", "M1"}});
    events->flex.links = QStringLiteral("<unset>");
    // The marker is set again because the first run replaced it with an array.
    tanks = vb::Variant(QStringLiteral("untouched"));
    r.FormatDairyYieldPerformance(true, day(2023, 3, 1), d, tanks, true);
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_FALSE(grid().Redraw());
    EXPECT_EQ(events->flex.links, "<unset>");
    EXPECT_EQ(vb::NzStr(tanks), "untouched");
}

} // namespace

} // namespace CReports_DairyYield_tests

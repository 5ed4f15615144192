// The dairy cost performance report: its layout in the cow and the month
// view, each cow's lactation window and figures, the month, group and final
// averages rows, the totals and averages lines, and a heifer that never
// calved.
#include "libs/animals/milk/tests/MilkHerd.h"
#include "libs/animals/reports/tests/DairyReportScreen.h"

#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace CReports_DairyCost_tests {

namespace {

class DairyCost : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        MilkHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_sngMonthsFactor = 30.4f;
        g->g_blnDaysView = true;
        run("INSERT INTO MilkPrice VALUES (#01/01/2020#, 0.3, 0, 0, 0, 0, 0)");
        run("INSERT INTO Deadstock VALUES ('ZG', 50, '', 0.25)");
        run("CREATE TABLE CostRows (Seq LONG, LSIDNo LONG, LSMgtCode TEXT(10), LSMgtCodeSort TEXT(10), "
            "NameTag TEXT(20), NameTagSort TEXT(20), LSDepType TEXT(6), MilkStatus TEXT(1), LactNo LONG, "
            "LastCalvedDate DATETIME, DSFixed TEXT(1), UseDate DATETIME)");
        r.frmWorking = &screen;
        r.m_msgReport = screen.msgReport;
        r.HelperClass(events);
    }
    void TearDown() override
    {
        r.m_rsRptData.reset();
        ulvanimals::DAO_ADO.reset();
        MilkHerd::TearDown();
    }

    // One record of the report data: the animal, its lactation and one event
    // ("B" calving, "D" drying off, "" none).
    void record(int id, int lact, const char* calved, const char* fixed = "", const char* on = nullptr,
                const char* status = "M", const char* name = nullptr)
    {
        static long seq = 0;
        auto dateOrNull = [](const char* d) { return d ? QStringLiteral("#%1#").arg(QLatin1String(d)) : QStringLiteral("Null"); };
        const QString tag = name ? QString::fromLatin1(name) : QStringLiteral("UK1000%1").arg(id);
        run(QStringLiteral("INSERT INTO CostRows VALUES (%1, %2, '%3', '%4', '%5', '%6', '3.5', '%7', %8, %9, '%10', %11)")
                .arg(++seq).arg(id).arg(id).arg(QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))).arg(tag, tag)
                .arg(QLatin1String(status)).arg(lact).arg(dateOrNull(calved)).arg(QLatin1String(fixed))
                .arg(dateOrNull(on)));
    }
    void open()
    {
        r.m_rsRptData = db->OpenRecordset(QStringLiteral("SELECT LSIDNo, LSMgtCode, LSMgtCodeSort, NameTag, NameTagSort, "
                                                         "LSDepType, MilkStatus, LactNo, LastCalvedDate, DSFixed, UseDate "
                                                         "FROM CostRows ORDER BY Seq"),
                                          jet::dbOpenSnapshot);
    }
    // A herd of three cows and a heifer, in calving-month order: cow 1 and cow
    // 4 (no calving row) in November, cow 2 (dried off) in December, heifer 3
    // in January.
    void herd()
    {
        for (int id : {1, 2, 3, 4}) animal(id);
        rec(1, day(2022, 11, 20), 30);
        rec(1, day(2023, 1, 10), 25);
        rec(2, day(2022, 12, 20), 20);
        rec(3, day(2023, 2, 1), 18);
        run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, UseQtyPerDay, UseNAID) "
            "VALUES ('ZG', 50, 'B1', 1, #11/01/2022#, 100, 5, 1)");
        run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, UseQtyPerDay, UseNAID) "
            "VALUES ('ZG', 50, 'B1', 2, #12/05/2022#, 20, 4, 2)");
        record(1, 3, "11/01/2022", "B", "11/01/2022");
        record(4, 2, "11/10/2022");
        record(2, 2, "12/05/2022", "B", "12/05/2022", "D");
        record(2, 2, "12/05/2022", "D", "03/01/2023", "D");
        record(3, 1, "01/15/2023", "B", "01/15/2023", "M", "Daisy");
        open();
    }
    // The figures the milk and feed members give for a window.
    struct Window {
        std::int32_t kg = 0, value = 0, feedKg = 0, feedValue = 0;
        float last = 0, a = 0, b = 0;
    };
    Window figures(int id, vb::Date start, vb::Date end)
    {
        Window w;
        CAniHandling h;
        pf->MilkPriceAt(g->g_dtmToday, 0, 0, true);
        h.GetCowLactationMilkDetails(id, QStringLiteral("B1"), start, end, &w.kg, &w.value, nullptr, &w.last);
        h.GetCowLactationFeedDetails(id, start, end, w.feedKg, w.feedValue, w.a, w.b);
        return w;
    }

    long col(const char* key) const { return vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))); }
    QString cell(long row, const char* key) const { return grid().TextMatrix(row, col(key)); }
    forms::FlexGrid& grid() const { return *screen.msgReport; }
    static QString field(const QString& line, long c) { return line.split(QLatin1Char('\t')).value(int(c)); }
    QString total(const QString& line, const char* key) const { return field(line, col(key)); }
    static QString money(double v) { return vb::Format(vb::Variant(v), QStringLiteral("#,##0.00")); }
    static QString whole(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0")); }

    dairytest::Screen screen;
    std::shared_ptr<dairytest::Events> events = std::make_shared<dairytest::Events>();
    CReports r;
};

TEST_F(DairyCost, CowViewLaysOutTheColumnsAndSortLinks)
{
    herd();
    screen.view("PERF");
    r.FormatDairyCostPerformance();

    ASSERT_EQ(r.m_dicDef->Count(), 41);
    EXPECT_EQ(grid().Cols(), 41);
    EXPECT_EQ(col("LDIDType"), 1);
    EXPECT_EQ(col("KgKgsort"), 36);
    EXPECT_EQ(events->plain.links, "4,5,2,3,6,7,8,9,10,11,12,13,16,17,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,"
                                   "35,36,37,38,39,40");
    EXPECT_EQ(events->plain.allowSort, 1);
    // Row 0: the three group headings over their runs, hidden sort columns too.
    for (long c = 19; c <= 40; ++c)
        EXPECT_EQ(grid().TextMatrix(0, c), c <= 26 ? "Milk Yield" : c <= 34 ? "Concentrates" : "M.O.C") << c;
    EXPECT_EQ(grid().TextMatrix(0, col("CalvedDate")), "");
    EXPECT_TRUE(grid().MergeRow(0));
    // Row 1: headings, widths and the currency symbol without its blanks.
    const struct { const char* key; const char* heading; long width; } shown[] = {
        {"LSMgtCode", "Code", 800}, {"NameOrTag", "Name", 1450}, {"CalvedDate", "Calved", 900}, {"LactDays", "Days", 550},
        {"LactMths", "Mths", 0},    {"Dry", "", 250},            {"LactNo", "Lac", 350},       {"CS", "CS", 350},
        {"MilkValue", "Value £", 700}, {"LactPounds", "Lact.£", 700}, {"PoundsPerDay", "£/Day", 700},
        {"LSEarTag", "", 0},        {"LSName", "", 0},           {"MilkTotKgsort", "", 0}};
    for (const auto& s : shown) {
        EXPECT_EQ(grid().TextMatrix(1, col(s.key)), QString::fromUtf8(s.heading)) << s.key;
        EXPECT_EQ(grid().ColWidth(col(s.key)), s.width) << s.key;
    }
    // Data cells take their heading's alignment, the names right-aligned
    // under a left-aligned heading.
    EXPECT_EQ(grid().cellFormat(1, col("NameOrTag")).alignment, 1);
    EXPECT_EQ(grid().cellFormat(2, col("NameOrTag")).alignment, 7);
    EXPECT_EQ(grid().cellFormat(3, col("MilkTotKg")).alignment, 7);
    EXPECT_EQ(grid().cellFormat(3, col("CalvedDate")).alignment, 4);
    EXPECT_EQ(events->totals, 1);

    // Months instead of days: only the two length columns change.
    g->g_blnDaysView = false;
    r.FormatDairyCostPerformance3();
    EXPECT_EQ(grid().ColWidth(col("LactDays")), 0);
    EXPECT_EQ(grid().ColWidth(col("LactMths")), 550);
    EXPECT_EQ(grid().ColWidth(col("NameOrTag")), 1450);
}

TEST_F(DairyCost, CowRowsCarryEachCowsLactationWindow)
{
    herd();
    screen.view("PERF");
    r.FormatDairyCostPerformance();
    ASSERT_EQ(grid().Rows(), 6);   // four cows under the two heading rows

    const Window w1 = figures(1, day(2022, 11, 1), g->g_dtmToday);
    const Window w2 = figures(2, day(2022, 12, 5), day(2023, 3, 1));
    const Window w3 = figures(3, day(2023, 1, 15), g->g_dtmToday);
    ASSERT_GT(w1.kg, 0);
    ASSERT_GT(w1.feedKg, 0);
    // Cow 1: calved 01/11/22, still milking at the working date.
    const long d1 = long(g->g_dtmToday.serial - day(2022, 11, 1).serial);
    EXPECT_EQ(cell(2, "LSIDNo"), "1");
    EXPECT_EQ(cell(2, "CalvedDate"), "01/11/22");
    EXPECT_EQ(cell(2, "CalvedDateSort"), vb::Format(vb::Variant(day(2022, 11, 1).serial), QStringLiteral("000000000000")));
    EXPECT_EQ(cell(2, "LactDays"), QString::number(d1));
    EXPECT_EQ(cell(2, "LactMths"), QString::number(long(float(d1) / 30.4f)));
    EXPECT_EQ(cell(2, "LactNo"), "3");
    EXPECT_EQ(cell(2, "LactNoSort"), "003");
    EXPECT_EQ(cell(2, "CS"), "3.5");
    EXPECT_EQ(cell(2, "MilkTotKg"), QString::number(w1.kg));
    EXPECT_EQ(cell(2, "MilkValue"), QString::number(w1.value));
    EXPECT_EQ(cell(2, "MilkKgDay"), money(double(w1.kg) / d1));
    EXPECT_EQ(cell(2, "MilkLastRec"), money(w1.last));
    EXPECT_EQ(cell(2, "FeedTotKg"), QString::number(w1.feedKg));
    EXPECT_EQ(cell(2, "FeedAKg"), money(w1.a));
    EXPECT_EQ(cell(2, "FeedBKg"), money(0));
    EXPECT_EQ(cell(2, "KgKg"), money((w1.a + w1.b) / w1.kg));
    EXPECT_EQ(cell(2, "LactPounds"), QString::number(w1.value - w1.feedValue));
    EXPECT_EQ(cell(2, "PoundsPerDay"), money(double(w1.value - w1.feedValue) / d1));
    EXPECT_EQ(cell(2, "Dry"), "");
    // Cow 4 has no calving row: her window starts on day 0 of the calendar.
    EXPECT_EQ(cell(3, "LSIDNo"), "4");
    EXPECT_EQ(cell(3, "CalvedDate"), "30/12/99");
    EXPECT_EQ(cell(3, "MilkTotKg"), "0");
    // Cow 2: her drying off ends the window; she is marked dry.
    EXPECT_EQ(cell(4, "LSIDNo"), "2");
    EXPECT_EQ(cell(4, "LactDays"), "86");
    EXPECT_EQ(cell(4, "Dry"), "D");
    EXPECT_EQ(cell(4, "FeedBKg"), money(w2.b));
    EXPECT_EQ(cell(5, "NameOrTag"), "Daisy");

    // The totals line adds every cow; the averages line only those with days and milk.
    const QString t = r.m_strTotalLine, a = r.m_strTotalLine2;
    EXPECT_EQ(t.count(QLatin1Char('\t')), 40);
    EXPECT_EQ(total(t, "LSMgtCode"), "4");
    EXPECT_EQ(total(t, "NameOrTag"), "Cows Selected");
    EXPECT_EQ(total(t, "MilkTotKg"), QString::number(w1.kg + w2.kg + w3.kg));
    EXPECT_EQ(total(t, "LactPounds"),
              QString::number(w1.value + w2.value + w3.value - w1.feedValue - w2.feedValue - w3.feedValue));
    EXPECT_EQ(total(t, "LactDays"), "");
    EXPECT_EQ(total(a, "NameOrTag"), "Averages : ");
    const long d2 = 86, d3 = long(g->g_dtmToday.serial - day(2023, 1, 15).serial);
    EXPECT_EQ(total(a, "LactDays"), whole(double(d1 + d2 + d3) / 3));
    EXPECT_EQ(total(a, "MilkTotKg"), whole(double(w1.kg + w2.kg + w3.kg) / 3));
    EXPECT_EQ(total(a, "KgKg"), money(double(w1.feedKg + w2.feedKg + w3.feedKg) / (w1.kg + w2.kg + w3.kg)));
}

// The run reads the herd's recordings, days and group feeds once; each cow's
// figures are still those her own calls give, whatever lies around her window.
TEST_F(DairyCost, EachCowsFiguresAreThoseOfHerOwnCalls)
{
    for (int id : {1, 2, 3, 5}) animal(id);
    animal(6, "B2");
    // Cow 1: recordings before her calving, on the calving day and after it.
    rec(1, day(2022, 9, 10), 14);
    rec(1, day(2022, 11, 1), 28);
    rec(1, day(2022, 11, 20), 31);
    rec(1, day(2023, 1, 10), 26);
    // Cow 2: dried off between two recordings; the later one is out of her window.
    rec(2, day(2022, 12, 20), 20);
    rec(2, day(2023, 3, 20), 9);
    // Cow 3: no recording at all. Cow 5, not on the report, is recorded on
    // the same days. Cow 6 is of another type, recorded on days of her own.
    rec(5, day(2022, 11, 20), 40);
    rec(5, day(2023, 1, 10), 35);
    rec(6, day(2022, 12, 1), 22);
    rec(6, day(2023, 2, 1), 19);
    auto feed = [&](int id, const char* from, int days, double qty, int type) {
        run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, "
                           "UseQtyPerDay, UseNAID) VALUES ('ZG', 50, 'B1', %1, #%2#, %3, %4, %5)")
                .arg(id).arg(QLatin1String(from)).arg(days).arg(qty).arg(type));
    };
    feed(1, "10/01/2022", 60, 3, 1);   // starts before her calving
    feed(1, "12/01/2022", 30, 2, 2);
    feed(2, "02/15/2023", 60, 4, 1);   // runs past her drying off
    feed(5, "11/01/2022", 90, 6, 1);
    feed(6, "12/01/2022", 10, 5, 2);
    record(1, 3, "11/01/2022", "B", "11/01/2022");
    record(2, 2, "12/05/2022", "B", "12/05/2022", "D");
    record(2, 2, "12/05/2022", "D", "03/01/2023", "D");
    record(3, 2, "12/10/2022", "B", "12/10/2022");
    record(6, 2, "12/15/2022", "B", "11/15/2022");
    // The records carry each cow's type, as the report's data builder gives it.
    r.m_rsRptData = db->OpenRecordset(QStringLiteral("SELECT CostRows.LSIDNo, Livestock.LSIDType, LSMgtCode, "
                                                     "LSMgtCodeSort, NameTag, NameTagSort, LSDepType, MilkStatus, LactNo, "
                                                     "LastCalvedDate, DSFixed, UseDate FROM CostRows LEFT JOIN Livestock "
                                                     "ON CostRows.LSIDNo = Livestock.LSIDNo ORDER BY Seq"),
                                      jet::dbOpenSnapshot);
    screen.view("PERF");
    r.FormatDairyCostPerformance();
    ASSERT_EQ(grid().Rows(), 6);

    const struct {
        int id;
        vb::Date start, end;
    } cows[] = {{1, day(2022, 11, 1), g->g_dtmToday},
                {2, day(2022, 12, 5), day(2023, 3, 1)},
                {3, day(2022, 12, 10), g->g_dtmToday},
                {6, day(2022, 11, 15), g->g_dtmToday}};
    for (const auto& c : cows) {
        long row = -1;
        for (long i = 2; i < grid().Rows(); ++i)
            if (cell(i, "LSIDNo") == QString::number(c.id)) row = i;
        ASSERT_GT(row, 0) << c.id;
        CAniHandling h;
        Window w;
        pf->MilkPriceAt(g->g_dtmToday, 0, 0, true);
        h.GetCowLactationMilkDetails(c.id, c.id == 6 ? QStringLiteral("B2") : QStringLiteral("B1"), c.start, c.end,
                                     &w.kg, &w.value, nullptr, &w.last);
        h.GetCowLactationFeedDetails(c.id, c.start, c.end, w.feedKg, w.feedValue, w.a, w.b);
        EXPECT_EQ(cell(row, "MilkTotKg"), QString::number(w.kg)) << c.id;
        EXPECT_EQ(cell(row, "MilkValue"), QString::number(w.value)) << c.id;
        EXPECT_EQ(cell(row, "MilkLastRec"), money(w.last)) << c.id;
        EXPECT_EQ(cell(row, "FeedTotKg"), QString::number(w.feedKg)) << c.id;
        EXPECT_EQ(cell(row, "FeedValue"), QString::number(w.feedValue)) << c.id;
        EXPECT_EQ(cell(row, "FeedAKg"), money(w.a)) << c.id;
        EXPECT_EQ(cell(row, "FeedBKg"), money(w.b)) << c.id;
    }
    EXPECT_EQ(cell(2, "MilkTotKg") != "0", true);
    EXPECT_EQ(cell(4, "MilkTotKg"), "0");   // cow 3, never recorded
}

TEST_F(DairyCost, MonthViewAveragesByCalvingMonthAndGroup)
{
    herd();
    r.m_strTotalLine = QStringLiteral("left over");
    screen.view("BRINK");
    r.FormatDairyCostPerformance();

    EXPECT_EQ(events->plain.allowSort, 0);
    EXPECT_EQ(events->totals, 0);
    EXPECT_EQ(r.m_strTotalLine, "");
    EXPECT_EQ(r.m_strTotalLine2, "");
    EXPECT_EQ(grid().TextMatrix(0, col("CalvedDate")), "Month");
    EXPECT_EQ(grid().TextMatrix(1, col("CalvedDate")), "Calved");
    EXPECT_EQ(grid().ColWidth(col("LSEarTag")), 500);
    EXPECT_EQ(grid().ColWidth(col("NameOrTag")), 0);
    EXPECT_EQ(grid().ColWidth(col("LactDays")), 0);

    struct Line { const char* count; const char* label; const char* month; bool marked; };
    const Line lines[] = {{"2", "Cows", "Nov", false},          {"1", "Cow", "Dec", false},
                          {"3", "Cows", "", true},              {"1", "Heifer", "Jan", false},
                          {"4", "Cows + Heifers", "", true}};
    ASSERT_EQ(grid().Rows(), 2 + 5 + 1);
    for (long i = 0; i < 5; ++i) {
        const long row = 2 + i;
        EXPECT_EQ(cell(row, "LSMgtCode"), "Averages For : ") << row;
        EXPECT_EQ(cell(row, "LSEarTag"), lines[i].count) << row;
        EXPECT_EQ(cell(row, "LSName"), lines[i].label) << row;
        EXPECT_EQ(cell(row, "CalvedDate"), lines[i].month) << row;
        EXPECT_EQ(grid().cellFormat(row, col("MilkTotKg")).foreColor == 0xFF0000, lines[i].marked) << row;
        EXPECT_EQ(grid().cellFormat(row, 0).underline == 1, lines[i].marked) << row;
    }
    // The kept empty row stays last.
    EXPECT_EQ(cell(7, "LSMgtCode"), "");

    const Window w1 = figures(1, day(2022, 11, 1), g->g_dtmToday);
    const Window w2 = figures(2, day(2022, 12, 5), day(2023, 3, 1));
    const Window w3 = figures(3, day(2023, 1, 15), g->g_dtmToday);
    // November counts cow 4 but averages only cow 1, who had days and milk.
    EXPECT_EQ(cell(2, "MilkTotKg"), whole(w1.kg));
    EXPECT_EQ(cell(4, "MilkTotKg"), whole(double(w1.kg + w2.kg) / 2));
    EXPECT_EQ(cell(6, "MilkTotKg"), whole(double(w1.kg + w2.kg + w3.kg) / 3));
    EXPECT_EQ(cell(6, "FeedValue"), whole(double(w1.feedValue + w2.feedValue + w3.feedValue) / 3));
}

TEST_F(DairyCost, NoRecordsKeepOneEmptyRowAndTheTotalLines)
{
    open();
    for (long i = 0; i < 3; ++i) grid().AddItem(QStringLiteral("x\ty"));
    r.m_strTotalLine = QStringLiteral("earlier");
    r.m_strTotalLine2 = QStringLiteral("earlier 2");
    screen.view("PERF");
    r.FormatDairyCostPerformance();
    EXPECT_EQ(grid().Rows(), 3);
    for (long c = 0; c < grid().Cols(); ++c) EXPECT_EQ(grid().TextMatrix(2, c), "") << c;
    EXPECT_EQ(r.m_strTotalLine, "earlier");
    EXPECT_EQ(r.m_strTotalLine2, "earlier 2");
    EXPECT_EQ(events->totals, 1);
}

// A heifer without a calving date is listed without a lactation window; the
// report goes on with the animals after her.
TEST_F(DairyCost, AHeiferThatNeverCalvedIsListedWithoutAWindow)
{
    animal(1);
    animal(5);
    rec(1, day(2023, 1, 10), 25);
    record(1, 2, "01/01/2023", "B", "01/01/2023");
    record(5, 0, nullptr);
    open();
    for (const char* view : {"PERF", "BRINK"}) {
        screen.view(view);
        r.FormatDairyCostPerformance();
    }
    // The month view: January's cows, their group, the heifer's row without a month, the final row.
    ASSERT_EQ(grid().Rows(), 2 + 4 + 1);
    EXPECT_EQ(cell(4, "LSName"), "Heifer");
    EXPECT_EQ(cell(4, "CalvedDate"), "");
    EXPECT_EQ(cell(5, "LSEarTag"), "2");

    screen.view("PERF");
    r.FormatDairyCostPerformance();
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(cell(3, "LSIDNo"), "5");
    EXPECT_EQ(cell(3, "CalvedDate"), "");
    EXPECT_EQ(cell(3, "LactDays"), "");
    EXPECT_EQ(total(r.m_strTotalLine, "LSMgtCode"), "2");
}

} // namespace

} // namespace CReports_DairyCost_tests

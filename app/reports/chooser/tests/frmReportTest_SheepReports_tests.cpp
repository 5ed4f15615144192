// The chooser's sheep reports on a small flock, as a user reaches them: by
// real clicks the lamb reports of the recorded sheep (lambing details, lamb
// destination, lamb weights, ewe history summary, ram performance), the
// flock movement book with its running total, the lambing summary, the
// flock sales, the genetics summary of the recorded ewes against the rams
// and the financial summary, each laid out in the report screen, checked by
// the layout check and kept as a picture.  The reports run one after another
// in one program, as a user runs them in one sitting.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace frmReportTest_SheepReports_tests {

namespace {

// Two ewes and a ram, all recorded one by one; the first ewe lambs a ewe
// lamb and a ram lamb, the ewe lamb is weighed twice and sold.
const char* const kSheepLambsFlock = R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller="Ram Breeders" price=400
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
2024-08-01 sale UK0123450101 buyer="County Market" price=95
)";

// The same sheep before the ewe lamb is sold: both lambs kept.
const char* const kSheepLambsKeptFlock = R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller="Ram Breeders" price=400
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
)";

// A flock recorded as groups: fifty ewes bought for 4000, thirty lambs
// born, ten lambs sold for 900.
const char* const kSheepGroupFlock = R"(
2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller="Hill Farm" mark=UK0123 price=4000
2024-04-01 flock S1 move=born sex=L breed=TEX count=30
2024-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer="County Market" price=900
)";

class frmReportTest_SheepReports : public xavtest::ChooserReportScreenTest {
protected:
    // The sheep group and the report chosen in the chooser.
    frmGenericAniReport* run(const QString& code) { return runFrom(QStringLiteral("SHP"), code); }
    void make(const char* scenario)
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(scenario, QStringLiteral("SR.VDF")));
    }
    // The farm's own business as a farm names it, rather than the blank
    // data set's placeholder.
    void giveTheFarmAName()
    {
        db->Execute(QStringLiteral("UPDATE Customers SET NABusName = 'Home Farm' WHERE NABusName = "
                                   "'Your Busines/Trading Name'"));
    }
};

TEST_F(frmReportTest_SheepReports, LambReportsFromTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepLambsFlock));
    const long ram = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450009'"));
    db->Execute(QStringLiteral("UPDATE Livestock SET LSSireID = %1 WHERE LSDamID > 0").arg(ram));
    const long lamb = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450101'"));
    const long weighing = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'V'"));
    for (const auto& [date, kg] : {std::pair{"05/01/2024", 18.0}, std::pair{"07/01/2024", 32.5}})
        db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay, UseSubType) "
                                   "VALUES (%1, %2, 'U', #%3#, %4, 'L')")
                        .arg(lamb)
                        .arg(weighing)
                        .arg(QString::fromLatin1(date))
                        .arg(kg));

    // Each report: its first body row as shown, and its closing rows.
    struct LambCase {
        const char* code;
        const char* firstRow;
        const char* lastRow;
        const char* picture;
    };
    const LambCase cases[] = {
        // The ewe's block: her twins, the ewe lamb weighed and sold; the
        // lambs counted and the weights and value summed.
        {"SLDT",
         "UK0123450001|01/03/21|Texel|0|01/04/24|UK0123450101|450101|Ewe Lamb|UK0123450009|18.00|32.50|0.00|"
         "County Market|95.00",
         "Total Ewes:|1|Average Lambs:|2.00|18.00|32.50|0.00|95.00", "sheep_reports_1_lambing_details.png"},
        // The lambs on the farm, each with its dam and sire: the ram lamb
        // kept.  The ewes and the ram bought in are no lambs.
        {"SLDN", "UK0123450102|450102|UK0123450001|UK0123450009|01/04/24|Ram Lamb|0.00|0.00|0.00|0.00|0.00",
         "Averages:|0.00|0.00|0.00|0.00", "sheep_reports_2_lamb_destination.png"},
        {"SLSW", "UK0123450102|450102|Ram Lamb|0.00|0.00|0.00|0.00|0.00|0.00",
         "UK0123450102|450102|Ram Lamb|0.00|0.00|0.00|0.00|0.00|0.00", "sheep_reports_3_lamb_weights.png"},
        // The ewe with two lambs: a lambing percentage of 200; the other
        // ewe without lambs.  The ram and the ram lamb kept are no ewes.
        {"SEHS", "UK0123450001|01/03/21|Texel|0|2|18.00|32.50|0.00|95.00|200",
         "Total Ewes:|2|Total:|2|18.00|32.50|0.00|95.00", "sheep_reports_4_ewe_history_summary.png"},
        // The ram sired both lambs; the ewes and the ram lamb are no rams.
        {"SSVP", "UK0123450009|Suffolk|2|18.00|32.50|0.00", "Total:|2|18.00|32.50|0.00",
         "sheep_reports_5_ram_performance.png"},
    };
    for (const LambCase& c : cases) {
        SCOPED_TRACE(c.code);
        frmGenericAniReport* r = run(QString::fromLatin1(c.code));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_Reports->m_strRpt, c.code);
        forms::FlexGrid& g = *r->flexReport;
        EXPECT_TRUE(g.Visible());
        EXPECT_EQ(g.FixedRows(), 2);
        ASSERT_GT(g.Rows(), 2) << shown.join('|').toStdString();
        EXPECT_EQ(shownRow(g, 2), c.firstRow);
        if (std::string(c.code) == "SEHS") EXPECT_EQ(shownRow(g, 3), "UK0123450002|01/03/21|Texel|0|0|0.00|0.00|0.00|0.00|0");
        if (std::string(c.code) == "SSVP") EXPECT_EQ(g.Rows(), 5) << "the ram, an empty row and the totals";
        if (std::string(c.code) == "SLDN") EXPECT_EQ(shownRow(g, g.Rows() - 2), "Total Lambs:|1|Totals:|0.00|0.00|0.00|0.00");
        if (std::string(c.code) == "SLSW") EXPECT_EQ(g.Rows(), 3) << "the one lamb";
        EXPECT_EQ(shownRow(g, g.Rows() - 1), c.lastRow);
        lookAt(*r, QString::fromLatin1(c.picture));
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
    EXPECT_EQ(ends, 0);
}

// A dairy farm with no sheep: two cows, one of them calved.
const char* const kCattleOnlyHerd = R"(
2023-01-10 purchase UK400001 sex=C dob=2019-03-01
2023-01-10 purchase UK400002 sex=C dob=2019-04-01
2024-03-01 calving UK400001 calf=UK400011 sex=H
)";

// The lamb reports list sheep only: each report's rows, joined.
class frmReportTest_SheepOnly : public frmReportTest_SheepReports {
protected:
    void expectEachLambReport(const std::function<void(const QString&, const QString&)>& check)
    {
        for (const char* code : {"SEHS", "SLDT", "SLDN", "SLSW", "SSVP"}) {
            SCOPED_TRACE(code);
            frmGenericAniReport* r = run(QString::fromLatin1(code));
            ASSERT_NE(r, nullptr);
            forms::FlexGrid& g = *r->flexReport;
            QStringList rows;
            for (long row = g.FixedRows(); row < g.Rows(); ++row) rows << shownRow(g, row);
            check(QString::fromLatin1(code), rows.join('\n'));
            forms::Unload(*r);
            forms::Unload(*chooser);
        }
        EXPECT_EQ(ends, 0);
    }
};

// On a farm without sheep no cow is listed as a ewe: there are none.
TEST_F(frmReportTest_SheepOnly, OnAFarmWithoutSheepTheLambReportsFindNone)
{
    ASSERT_NO_FATAL_FAILURE(make(kCattleOnlyHerd));
    expectEachLambReport([](const QString&, const QString& all) {
        EXPECT_FALSE(all.contains(QStringLiteral("UK4000"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("No Animals Found"))) << all.toStdString();
    });
}

// Beside cows, the sheep are listed and the cows are not: the ewe in the
// ewes' reports, her lamb in the lambs', the ram in his.
TEST_F(frmReportTest_SheepOnly, BesideCattleTheLambReportsListTheEwesOnly)
{
    ASSERT_NO_FATAL_FAILURE(make((std::string(kCattleOnlyHerd) + kSheepLambsKeptFlock).c_str()));
    expectEachLambReport([](const QString& code, const QString& all) {
        EXPECT_FALSE(all.contains(QStringLiteral("UK4000"))) << all.toStdString();
        const char* sheep = code == QLatin1String("SSVP")                                  ? "UK0123450009"
                            : code == QLatin1String("SLDN") || code == QLatin1String("SLSW") ? "UK0123450101"
                                                                                             : "UK0123450001";
        EXPECT_TRUE(all.contains(QString::fromLatin1(sheep))) << all.toStdString();
    });
}

// The every-report herd: cows beside one ewe, her ewe lamb and ram lamb, and
// a ram that sired neither.  Each lamb report counts its own kind: one ewe
// with two lambs (200 %), one ram with none, two lambs.
TEST_F(frmReportTest_SheepOnly, EachLambReportCountsItsOwnKindOnTheEveryReportHerd)
{
    ASSERT_NO_FATAL_FAILURE(make(xavtest::kEveryReportHerd));
    struct Case {
        const char* code;
        const char* rows;
    };
    const Case cases[] = {
        {"SEHS", "UK0133300001|01/03/21|Texel|0|2|0.00|0.00|0.00|0.00|200\n\n"
                 "Total Ewes:|1|Total:|2|0.00|0.00|0.00|0.00"},
        {"SLDT", "UK0133300001|01/03/21|Texel|0|01/04/25|UK0133300101|300101|Ewe Lamb|0.00|0.00|0.00|0.00\n"
                 "2|01/04/25|UK0133300102|300102|Ram Lamb|0.00|0.00|0.00|0.00\n\n"
                 "Lamb Totals :|2|0.00|0.00|0.00|0.00\nTotal Ewes:|1|Average Lambs:|2.00|0.00|0.00|0.00|0.00"},
        {"SLDN", "UK0133300101|300101|UK0133300001|01/04/25|Ewe Lamb|0.00|0.00|0.00|0.00|0.00\n"
                 "UK0133300102|300102|UK0133300001|01/04/25|Ram Lamb|0.00|0.00|0.00|0.00|0.00\n\n"
                 "Total Lambs:|2|Totals:|0.00|0.00|0.00|0.00\nAverages:|0.00|0.00|0.00|0.00"},
        {"SLSW", "UK0133300101|300101|Ewe Lamb|0.00|0.00|0.00|0.00|0.00|0.00\n"
                 "UK0133300102|300102|Ram Lamb|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"SSVP", "UK0133300009|Suffolk|0|0.00|0.00|0.00\n\nTotal:|0|0.00|0.00|0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        frmGenericAniReport* r = run(QString::fromLatin1(c.code));
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->flexReport;
        QStringList rows;
        for (long row = g.FixedRows(); row < g.Rows(); ++row) rows << shownRow(g, row);
        EXPECT_EQ(rows.join('\n'), QString::fromLatin1(c.rows));
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_SheepReports, FlockMovementBookByDateWithItsRunningTotal)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepGroupFlock));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SMVT"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(g.FixedRows(), 2);
    const long total = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("RunningTotal")));
    EXPECT_EQ(g.TextMatrix(0, total), "Running");
    EXPECT_EQ(g.TextMatrix(1, total), "Total");
    ASSERT_EQ(g.Rows(), 7) << shown.join('|').toStdString();
    EXPECT_EQ(g.TextMatrix(2, total), "50");
    EXPECT_EQ(g.TextMatrix(3, total), "80");
    EXPECT_EQ(g.TextMatrix(4, total), "70");
    EXPECT_EQ(g.RowData(5), 1);
    EXPECT_EQ(g.RowData(6), 1);
    lookAt(*r, QStringLiteral("sheep_reports_6_flock_movement_book.png"));

    // Sorted by another column, the running total is not shown; back in
    // date order it is, and the summary lines stay last.
    const long on = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("NoOn")));
    const long date = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("MovementDate")));
    ASSERT_TRUE(xavtest::ClickCell(g, 1, on));
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.ColWidth(total), 0);
    EXPECT_EQ(g.RowData(5), 1);
    EXPECT_EQ(g.RowData(6), 1);
    ASSERT_TRUE(xavtest::ClickCell(g, 1, date));
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_GT(g.ColWidth(total), 0);
    EXPECT_EQ(g.TextMatrix(2, total), "50");
    EXPECT_EQ(g.TextMatrix(4, total), "70");
    EXPECT_EQ(g.RowData(6), 1);
    lookAt(*r, QStringLiteral("sheep_reports_6_flock_movement_book_by_date_again.png"));
    EXPECT_EQ(ends, 0);
}

// A farm that kept the new data set's own name, "Your Busines/Trading Name":
// the flock's births come from it, and the book shows it whole, beside its
// running total's whole heading, in date order and back in it after a sort.
TEST_F(frmReportTest_SheepReports, FlockMovementBookShowsTheFarmsNameAndItsHeadingsWhole)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepGroupFlock));
    frmGenericAniReport* r = run(QStringLiteral("SMVT"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    ASSERT_EQ(g.Rows(), 7) << shown.join('|').toStdString();
    lookAt(*r, QStringLiteral("sheep_reports_6_flock_movement_book_farm_name.png"));
    ASSERT_TRUE(xavtest::ClickCell(g, 1, col(*r, "NoOn")));
    ASSERT_TRUE(xavtest::ClickCell(g, 1, col(*r, "MovementDate")));
    lookAt(*r, QStringLiteral("sheep_reports_6_flock_movement_book_farm_name_by_date_again.png"));
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_SheepReports, FlockLambingSummaryFromTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepGroupFlock));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SLAM"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    // Fifty ewes bought, thirty lambs born of which ten were sold: no
    // lambing recorded, so every line counts from the first lambing on.
    ASSERT_GE(g.Rows(), 15);
    EXPECT_EQ(shownRow(g, 0), "Ewe|Gimmer|Lambs");
    EXPECT_EQ(shownRow(g, 5), "Sold :|0|0|Lambs Born Alive :|30");
    EXPECT_EQ(shownRow(g, 11), "Sold :|0|0|Sold :|10");
    EXPECT_EQ(shownRow(g, 12), "Entered Flock :|50|0|Bought In :|0");
    EXPECT_EQ(shownRow(g, 14), "50|0|20");
    lookAt(*r, QStringLiteral("sheep_reports_7_lambing_summary.png"));
    EXPECT_EQ(ends, 0);
}

// Recorded sheep: four ewes bought, one dying before the lambing, two
// lambing three lambs, one dying after it and two more bought.  The lambing
// row counts the two ewes that lambed (150 %), and the closing count leaves
// out the ewes that died.
TEST_F(frmReportTest_SheepReports, LambingSummaryOfSheepRecordedOneByOne)
{
    ASSERT_NO_FATAL_FAILURE(make(R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450002 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450003 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2023-09-01 sheep UK0123450006 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2024-03-01 death UK0123450006
2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M
2024-04-02 lambing UK0123450002 lambs=UK0123450103 sexes=L
2024-05-01 death UK0123450003
2024-06-01 sheep UK0123450004 sex=E dob=2022-03-01 breed=TEX seller="Hill Farm" price=150
2024-06-01 sheep UK0123450005 sex=E dob=2022-03-01 breed=TEX seller="Hill Farm" price=150
)"));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SLAM"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    ASSERT_GE(g.Rows(), 15);
    QStringList lines;
    for (long row = 0; row < g.Rows(); ++row) lines << shownRow(g, row);
    EXPECT_EQ(shownRow(g, 4), "Died :|1|0") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 5), "Sold :|0|0|Lambs Born Alive :|3") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 6), "Entered Flock :|4|0|Died :|0") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 8), "Lambed (01/04/24+) :|2|0|Live :|3|150|%") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 9), "Not Lambed :|1|0") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 10), "Died :|1|0|Retained :|0") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 12), "Entered Flock :|2|0|Bought In :|0") << lines.join(" / ").toStdString();
    EXPECT_EQ(shownRow(g, 14), "4|0|3") << lines.join(" / ").toStdString();
    lookAt(*r, QStringLiteral("sheep_reports_7_lambing_summary_recorded_sheep.png"));
    EXPECT_EQ(ends, 0);
}

// A farm with a flock recorded as groups beside its sheep recorded one by
// one: the movement book's "Enterprise / Animal" box offers both, and the
// flock chosen in it shows the flock.
TEST_F(frmReportTest_SheepReports, TheMovementBookOfAFlockBesideRecordedSheep)
{
    ASSERT_NO_FATAL_FAILURE(make(R"(
2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller="Hill Farm" price=150
2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller="Hill Farm" mark=UK0123 price=4000
)"));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SMVT"));
    ASSERT_NE(r, nullptr);
    QStringList types;
    for (int i = 0; i < r->cboType->ListCount(); ++i) types << r->cboType->List(i);
    EXPECT_EQ(types, (QStringList{"ALL", "Recorded Sheep", "Sheep"}));
    EXPECT_TRUE(r->cboType->Enabled()) << "the box opens";
    EXPECT_EQ(r->cboType->Text(), QStringLiteral("ALL"));
    forms::FlexGrid& g = *r->msgReport;
    // Both: the ewe bought one by one, then the fifty of the flock.
    const long total = col(*r, "RunningTotal");
    QStringList running;
    for (long row = g.FixedRows(); row < g.Rows(); ++row)
        if (g.RowData(row) != 1) running << g.TextMatrix(row, total).trimmed();
    EXPECT_EQ(running, (QStringList{"1", "51"})) << shown.join('|').toStdString();
    // The flock alone, chosen in the box and shown.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(xavtest::Click(r->cboType));
    if (QWidget* w = xavtest::FocusIn(r->cboType->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r->cboType, QStringLiteral("Sheep"));
    xavtest::Press(r->cboType->widget(), Qt::Key_Tab);
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    running.clear();
    for (long row = g.FixedRows(); row < g.Rows(); ++row)
        if (g.RowData(row) != 1) running << g.TextMatrix(row, total).trimmed();
    EXPECT_EQ(running, (QStringList{"50"})) << shown.join('|').toStdString();
    lookAt(*r, QStringLiteral("sheep_reports_6_movement_book_flock_and_recorded_sheep.png"));
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_SheepReports, FlockSalesFromTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepGroupFlock));
    giveTheFarmAName();
    frmGenericAniReport* r = run(QStringLiteral("SSAL"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(g.FixedRows(), 2);
    // The ten lambs sold for 900: the sale line, then the count with the
    // averages and the totals, both marked as summary lines.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(shownRow(g, 2), "01/06/24|Ewe Lamb|10|County Market|Texel|0.00|0.00|900.00|90.00|0.00|0.00|0.00|0.00|"
                              "0.00|0.00|90.00|0.00");
    EXPECT_TRUE(shownRow(g, 3).startsWith("Total :|10|Averages :|0.00|0.00|900.00|90.00"));
    EXPECT_EQ(shownRow(g, 4), "Totals :|0.00|900.00|0.00");
    EXPECT_EQ(g.RowData(3), 1);
    EXPECT_EQ(g.RowData(4), 1);
    lookAt(*r, QStringLiteral("sheep_reports_8_flock_sales.png"));
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_SheepReports, GeneticsSummaryOfTheEwesAgainstTheRams)
{
    ASSERT_NO_FATAL_FAILURE(make(kSheepLambsKeptFlock));
    const long ram = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK0123450009'"));
    db->Execute(QStringLiteral("UPDATE Livestock SET LSSireID = %1 WHERE LSDamID > 0").arg(ram));
    frmGenericAniReport* r = run(QStringLiteral("SFGN"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Reports->m_strRpt, "SFGN");
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_TRUE(g.Visible());
    ASSERT_GT(g.Rows(), 1) << shown.join('|').toStdString();
    // One row per ewe on the farm (the ram lamb is no ewe), one column per
    // ram; the ram against his own daughter shares a quarter.
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(shownRow(g, 0), "Ewe|Ewe|Ewe|Ram");
    EXPECT_EQ(shownRow(g, 1), "EarTag|Code|Sex|UK0123450009");
    EXPECT_EQ(shownRow(g, 2), "UK0123450001|UK0123450001|Ewe|0 %");
    EXPECT_EQ(shownRow(g, 3), "UK0123450002|UK0123450002|Ewe|0 %");
    EXPECT_EQ(shownRow(g, 4), "UK0123450101|450101|Ewe Lamb|25 %");
    lookAt(*r, QStringLiteral("sheep_reports_9_genetics_summary.png"));
    // The quarter is in the first band's green; no share is left selected.
    EXPECT_EQ(g.RowSel(), 2);
    g.Row(4);
    g.Col(3);
    EXPECT_EQ(g.CellForeColor(), 32768);
    EXPECT_EQ(ends, 0);
}

// The financial summary: per class (Store, Ewe Lamb, Ram Lamb, unclassified
// ("U/c Lamb" in the data set's sexes), Ewe, Gimmer, Ram) and in total, what
// was bought, what was sold and the margin, in the data set's currency.
struct FinanceCase {
    const char* scenario;
    const char* bought;
    const char* sold;
    const char* margin;
    const char* picture;
};

class frmReportTest_SheepFinance : public frmReportTest_SheepReports {
protected:
    // A case may stand for a program that had another data set open first:
    // the sheep record mode before the test comes back after it.
    void TearDown() override
    {
        frmReportTest_SheepReports::TearDown();
        xavora::g_intSheepRecordMode = sheepRecordModeBefore;
    }
    const int sheepRecordModeBefore = xavora::g_intSheepRecordMode;
    void runFinancialSummary(const FinanceCase& c)
    {
        ASSERT_NO_FATAL_FAILURE(make(c.scenario));
        giveTheFarmAName();
        frmGenericAniReport* r = run(QStringLiteral("SFIN"));
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->msgReport;
        EXPECT_TRUE(g.Visible());
        QStringList lines;
        for (long row = 0; row < g.Rows(); ++row)
            if (const QString line = shownRow(g, row); !line.isEmpty()) lines << line;
        const QStringList expected = {
            "Store|Ewe Lamb|Ram Lamb|U/c Lamb|Ewe|Gimmer|Ram|Total",
            "Costs :",
            c.bought,
            "Health Costs £ :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            "Feed Costs £ :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            "Sale Costs £ :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            QString::fromUtf8(c.bought).replace(QStringLiteral("Animals Bought £ :"), QStringLiteral("Totals :")),
            "Sales :",
            c.sold,
            "Other Sales £ :|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            QString::fromUtf8(c.sold).replace(QStringLiteral("Animals Sold £ :"), QStringLiteral("Totals :")),
            c.margin,
        };
        EXPECT_EQ(lines, expected) << shown.join('|').toStdString();
        lookAt(*r, QString::fromLatin1(c.picture));
        EXPECT_EQ(ends, 0);
    }
};

TEST_F(frmReportTest_SheepFinance, FinancialSummaryOfAFlockRecordedAsGroups)
{
    // Fifty ewes bought for 4000 and ten ewe lambs sold for 900.
    runFinancialSummary({kSheepGroupFlock, "Animals Bought £ :|0.00|0.00|0.00|0.00|4,000.00|0.00|0.00|4,000.00",
                         "Animals Sold £ :|0.00|900.00|0.00|0.00|0.00|0.00|0.00|900.00", "Gross Margin:|-3,100.00",
                         "sheep_reports_10_financial_summary.png"});
}

TEST_F(frmReportTest_SheepFinance, FinancialSummaryOfSheepRecordedOneByOne)
{
    // Two ewes at 150 and a ram at 400; the ewe lamb sold for 95.  A data
    // set of flocks alone opened before it leaves no mark: the recorded
    // sheep are this data set's.
    xavora::g_intSheepRecordMode = 1;
    runFinancialSummary({kSheepLambsFlock, "Animals Bought £ :|0.00|0.00|0.00|0.00|300.00|0.00|400.00|700.00",
                         "Animals Sold £ :|0.00|95.00|0.00|0.00|0.00|0.00|0.00|95.00", "Gross Margin:|-605.00",
                         "sheep_reports_11_financial_summary_recorded_sheep.png"});
}

} // namespace

} // namespace frmReportTest_SheepReports_tests

// The beef performance reports on the report screen over a small beef herd
// (two stores bought in, weighed, fed as a group and one of them sold with
// its carcass weight): the cost, sales, margin, profit and weight gain
// grids with their group-feed costs and totals rows, and the switch of the
// age columns between days and months.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace frmGenericAniReport_BeefPerformance_tests {

using xavtest::ReportScreenFixture;

class BeefPerformanceScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 12, 31);
        HerdFixture::SetFixtureGlobals(today);
        // Two stores bought on 1 March into "Stores", weighed on arrival and
        // in September; the group fed 500.00 of nuts over 100 days; the
        // first sold on 1 October with a carcass of 330 kg graded "R4L".
        const QByteArray scenario(
            "2024-03-01 purchase UK700001 sex=S dob=2023-03-01 type=B2 group=Stores price=600 seller=\"Hill Farm\"\n"
            "2024-03-01 purchase UK700002 sex=S dob=2023-04-01 type=B2 group=Stores price=500 seller=\"Hill Farm\"\n"
            "2024-03-01 weight UK700001 value=300\n"
            "2024-03-01 weight UK700002 value=250\n"
            "2024-03-02 groupfeed Stores feed=\"Beef Nuts\" qty=10 days=100 value=500\n"
            "2024-06-01 treatment UK700001 medicine=\"Wormer\" qty=1 days=1\n"
            "2024-09-01 weight UK700001 value=600\n"
            "2024-09-01 weight UK700002 value=500\n"
            "2024-10-01 sale UK700001 buyer=\"County Market\" price=1500 weight=610\n"
            "2024-10-02 weight UK700001 value=330 dead=Y grade=R4L\n");
        BuildScenarioHerd(scenario, today);
        form->resize(1280, 1024);
    }
    void open(const char* code, const char* title)
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(QString::fromLatin1(code), QStringLiteral("B"), today, today, QString(),
                                             vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                             QString(), QString(), QString(), QString(), QString(),
                                             QString::fromLatin1(title), QString());
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    // Runs the report on the beef stock type as the screen's own run does.
    void run()
    {
        form->cboType->Text(QStringLiteral("Beef Cattle"));
        ASSERT_TRUE(form->LoadData(true, false, false));
    }
    forms::FlexGrid& grid() { return *form->msgReport; }
    QString at(long row, long col) { return grid().TextMatrix(row, col); }
    // The row of an ear tag.
    long rowOf(const char* tag, long col)
    {
        for (long r = grid().FixedRows(); r < grid().Rows(); ++r)
            if (at(r, col) == QLatin1String(tag)) return r;
        return -1;
    }
};

TEST_F(BeefPerformanceScreen, CostPerformanceSharesOutTheGroupFeed)
{
    open("COST", "Cost Performance");
    run();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    const long a = rowOf("UK700001", 3), b = rowOf("UK700002", 3);
    ASSERT_GE(a, 1) << shown.join(u'|').toStdString();
    ASSERT_GE(b, 1);
    EXPECT_EQ(at(a, 14), "600.00");
    EXPECT_EQ(at(a, 12), "300.0");
    EXPECT_EQ(at(a, 9), "Hill Farm");
    // Each store had half of the group's animal-days.
    EXPECT_EQ(at(a, 15), "250.00");
    EXPECT_EQ(at(b, 15), "250.00");
    // The sale weighed it at 610 kg: (610 - 300) / 214 days.
    EXPECT_EQ(at(a, 19), "610.0");
    EXPECT_EQ(at(a, 20), "1.45");
    const long t = grid().Rows() - 1;
    EXPECT_EQ(grid().RowData(t), 1);
    EXPECT_EQ(at(t, 3), "2 Animals");
    EXPECT_EQ(at(t, 12), "275.0");
    xavtest::KeepScreenshot(*form, QStringLiteral("beef_cost_performance.png"));
    // The age in days, then in months again.
    xavora::g->g_blnDaysView = true;
    form->ReshowBeefPerformanceAges();
    EXPECT_EQ(grid().ColWidth(23), 600);
    EXPECT_EQ(grid().ColWidth(25), 0);
    xavora::g->g_blnDaysView = false;
    form->ReshowBeefPerformanceAges();
    EXPECT_EQ(grid().ColWidth(25), 600);
    // A second run gives the same figures and one averages row.
    run();
    EXPECT_EQ(at(rowOf("UK700001", 3), 15), "250.00");
    EXPECT_EQ(grid().RowData(grid().Rows() - 2), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

TEST_F(BeefPerformanceScreen, SalesMarginAndProfitOfTheAnimalSold)
{
    open("SALE", "Beef Animal Sale Performance");
    // On the criteria page: the beef stock type, any source and destination,
    // the dates of the sale; then "Show Report".
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
    form->cboType->Text(QStringLiteral("Beef Cattle"));
    EXPECT_EQ(form->cboEvent1->Text(), "ALL");
    EXPECT_EQ(form->cboEvent2->Text(), "ALL");
    EXPECT_EQ(form->cboADOEvent1->Text(), "Sale");
    EXPECT_EQ(form->cboStatus->Text(), "ANY");
    xavtest::KeepScreenshot(*form, QStringLiteral("beef_sales_criteria.png"));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    long a = rowOf("UK700001", 3);
    ASSERT_GE(a, 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(rowOf("UK700002", 3), -1);   // not sold
    EXPECT_EQ(at(a, 9), "County Market");
    EXPECT_EQ(at(a, 14), "1,500.00");
    EXPECT_EQ(at(a, 13), "330.00");
    EXPECT_EQ(at(a, 16), "54");            // 330 / 610
    EXPECT_EQ(at(a, 17), "R4L");
    EXPECT_EQ(at(a, 18), "250.00");
    const double treatment = at(a, 19).toDouble();
    EXPECT_EQ(at(a, 21), vb::Format(vb::Variant(1500 - 600 - 250 - treatment), QStringLiteral("#,##0.00")));
    EXPECT_EQ(at(grid().Rows() - 1, 3), "1 Animals");
    xavtest::KeepScreenshot(*form, QStringLiteral("beef_sales_performance.png"));

    Code(QStringLiteral("MARG"));
    run();
    a = rowOf("UK700001", 3);
    ASSERT_GE(a, 1);
    EXPECT_EQ(at(a, 9), "600.00");
    EXPECT_EQ(at(a, 11), "250.00");
    EXPECT_EQ(at(a, 17), "1,500.00");
    EXPECT_EQ(at(grid().Rows() - 1, 3), "1 Animals ");

    Code(QStringLiteral("PPR"));
    run();
    // The source line, then the sale line; the averages under them.
    ASSERT_GE(grid().Rows(), 5);
    EXPECT_EQ(at(1, 1), "S");
    EXPECT_EQ(at(1, 3), "UK700001");
    EXPECT_EQ(at(2, 1), "D");
    EXPECT_EQ(at(2, 3), "");
    EXPECT_EQ(at(2, 8), "County Market");
    EXPECT_EQ(at(2, 17), "250.00");
    EXPECT_EQ(at(3, 8), "Averages At Source");
    EXPECT_EQ(at(4, 8), "Averages At Destination");
    xavtest::KeepScreenshot(*form, QStringLiteral("beef_profit_performance.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

// A screen set up again for another report (as the benches set one screen
// up for code after code) sorts by the heading row of the new report: the
// dairy margins' second heading row is not kept for the one heading row of
// the cost performance.
TEST_F(BeefPerformanceScreen, SetUpAgainItSortsByTheNewReportsHeadingRow)
{
    open("DCPR", "Dairy Margins");
    open("COST", "Cost Performance");
    run();
    ASSERT_EQ(grid().FixedRows(), 1);
    ASSERT_EQ(at(1, 3), "UK700001");
    ASSERT_EQ(at(2, 3), "UK700002");
    // The purchase price heading clicked: the cheaper store first, the
    // totals row staying last.
    ASSERT_TRUE(xavtest::ClickCell(grid(), 0, 14));
    EXPECT_EQ(at(1, 3), "UK700002");
    EXPECT_EQ(at(2, 3), "UK700001");
    EXPECT_EQ(at(grid().Rows() - 1, 3), "2 Animals");
}

TEST_F(BeefPerformanceScreen, WeightGainOverTheLifetime)
{
    open("WEIG", "Animal Weight Gain");
    run();
    const long a = rowOf("UK700001", 3);
    ASSERT_GE(a, 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(at(a, 11), "300.0");
    // The live weight at the sale is the last; the carcass weight is no
    // live weighing.
    EXPECT_EQ(at(a, 22), "610.0");
    EXPECT_EQ(at(a, 18), "310.0");
    const long t = grid().Rows() - 1;
    EXPECT_EQ(grid().RowData(t), 1);
    EXPECT_EQ(at(t, 3), "2 Animals");
    EXPECT_EQ(at(t, 11), "275.0");
    xavtest::KeepScreenshot(*form, QStringLiteral("beef_weight_gain.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

// The margin records bounded by the invoice dates and the range on the
// margin, the sales records by the destination.
TEST_F(BeefPerformanceScreen, RecordsByInvoiceDatesDestinationAndRange)
{
    auto tags = [](jet::RecordsetPtr rs) {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QStringLiteral("LSEarTag")).Value());
        return out.join(u' ').toStdString();
    };
    auto selection = [] {
        auto s = std::make_unique<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
        s->Selection->LSIDType = QStringLiteral("B2");
        auto& r = *s->Returns;
        r.SourceData = r.PurchaseData = r.SaleData = r.DestinationData = r.LastLWeight = r.LastDWeight = true;
        r.LastSLWeight = true;
        return s;
    };
    const QString query = QStringLiteral("TEMP_ANI_SELECT_BASETESTPC");
    const vb::Variant none;
    const vb::Variant jan(vb::DateSerial(2024, 1, 1)), jun(vb::DateSerial(2024, 6, 30)), dec(vb::DateSerial(2024, 12, 31));
    struct Case {
        const char* what;
        const char* dateType;
        vb::Variant from, to;
        const char* range;
        const char* tags;
    } cases[] = {
        {"no bounds", "", none, none, "", "UK700001"},
        {"sold by June: no", "S", jan, jun, "", ""},
        {"sold by December", "E", jan, dec, "", "UK700001"},
        {"bought by June", "P", jan, jun, "", "UK700001"},
        {"bought after June: no", "P", jun, dec, "", ""},
        {"a date kind of neither invoice bounds nothing", "X", jun, jun, "", "UK700001"},
        {"margin of at least 1,000: no", "", none, none, ">1000", ""},
        {"margin up to 1,000", "", none, none, "<1000", "UK700001"},
    };
    CAniReports reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sel = selection();
        EXPECT_EQ(tags(reports.GetMarginReportData(query, *sel, QString::fromLatin1(c.range), c.from, c.to,
                                                   QString::fromLatin1(c.dateType))),
                  c.tags);
    }
    auto sel = selection();
    EXPECT_EQ(tags(reports.GetSalesPerfRecords(query, *sel, none, none, std::int32_t(Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'County Market'"))))), "UK700001");
    sel = selection();
    EXPECT_EQ(tags(reports.GetSalesPerfRecords(query, *sel, none, none, std::int32_t(Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'Hill Farm'"))))), "");
    // The cost records of both stores; a range on the total cost keeps one.
    sel = selection();
    EXPECT_EQ(tags(reports.GetCostPerfRecords(query, *sel)), "UK700001 UK700002");
    sel = selection();
    EXPECT_EQ(tags(reports.GetCostPerfRecords(query, *sel, QStringLiteral(">550"))), "UK700001");
    EXPECT_FALSE(db->TableExists(QStringLiteral("TEMP_COSTPERF_RECORDSTESTPC")));
}

// The records refuse a query name that could be anything but a name.
TEST_F(BeefPerformanceScreen, RecordsTakeAPlainQueryNameOnly)
{
    clsAniSelectSQL selection;
    selection.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
    CAniReports reports;
    try {
        reports.GetCostPerfRecords(QStringLiteral("X] ; DROP TABLE Livestock"), selection);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_TRUE(e.source.startsWith(QLatin1String("<3> CAniReports (UlvAnimals): GetCostPerfRecords|")))
            << e.source.toStdString();
    }
}

// The group-feed costs straight after the records are read from the
// animal numbers the records kept of their selection, which then go (or go
// with the reports object), and are those the saved query gives; for
// another query, or once read, they are the saved query's own.
TEST_F(BeefPerformanceScreen, GroupFeedCostsAfterTheRecordsAreThoseOfTheSelection)
{
    auto selection = [](const char* type) {
        auto s = std::make_unique<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
        s->Selection->LSIDType = QString::fromLatin1(type);
        auto& r = *s->Returns;
        r.SourceData = r.PurchaseData = r.SaleData = r.DestinationData = r.LastLWeight = r.LastDWeight = true;
        return s;
    };
    const QString query = QStringLiteral("TEMP_ANI_SELECT_BASETESTPC");
    const QString kept = QStringLiteral("TEMP_PERF_SELECTIONTESTPC");
    auto text = [](const std::shared_ptr<vb::Dictionary>& dic) {
        QStringList out;
        for (const vb::Variant& k : dic->Keys()) out << dic->Item(k).ToString();
        out.sort();
        return out.join(u' ').toStdString();
    };
    auto perfCosts = [&](CAniReports& reports, const QString& name) {
        std::shared_ptr<vb::Dictionary> dic;
        reports.GetPerfGroupFeedCosts(name, dic);
        return text(dic);
    };
    auto queryCosts = [&] {
        auto dic = std::make_shared<vb::Dictionary>();
        CAniReports().GetGroupFeedsRecords(0, query, {}, {}, &dic, true);
        return text(dic);
    };
    using Build = jet::RecordsetPtr (*)(CAniReports&, const QString&, clsAniSelectSQL&);
    const std::pair<const char*, Build> builders[] = {
        {"cost", [](CAniReports& r, const QString& q, clsAniSelectSQL& s) { return r.GetCostPerfRecords(q, s); }},
        {"sales", [](CAniReports& r, const QString& q, clsAniSelectSQL& s) { return r.GetSalesPerfRecords(q, s); }},
        {"margin", [](CAniReports& r, const QString& q, clsAniSelectSQL& s) { return r.GetMarginReportData(q, s); }},
        {"profit", [](CAniReports& r, const QString& q, clsAniSelectSQL& s) { return r.GetProfitPerfRecords(q, s); }},
    };
    for (const auto& [what, build] : builders) {
        SCOPED_TRACE(what);
        CAniReports reports;
        auto sel = selection("B2");
        build(reports, query, *sel);
        EXPECT_TRUE(db->TableExists(kept));
        // Each store had half of the group's 500.00.
        EXPECT_EQ(perfCosts(reports, query), "250 250");
        EXPECT_FALSE(db->TableExists(kept));
        EXPECT_EQ(queryCosts(), "250 250");
        EXPECT_EQ(perfCosts(reports, query), "250 250");
    }
    {
        // Another query than the records': that query's animals, none here.
        CAniReports reports;
        auto sel = selection("B2");
        reports.GetCostPerfRecords(query, *sel);
        const QString other = QStringLiteral("TEMP_ANI_SELECT_OTHERTESTPC");
        auto none = selection("B9");
        none->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBOTHERTESTPC");
        db->CreateQueryDef(other, none->sql());
        EXPECT_EQ(perfCosts(reports, other), "");
        EXPECT_TRUE(db->TableExists(kept));
        xavora::DAO_ADO->DBDeleteTempQuery(other);
    }
    // Records whose costs are never read keep their numbers no longer than
    // the reports object.
    EXPECT_FALSE(db->TableExists(kept));
}

// The scenario lines the beef herd is written from refuse a weighing
// without a weight, a group feed without its figures and a stock type that
// is no cattle type, naming the line.
TEST(BeefScenarioLines, BadLinesAreRefused)
{
    const char* bad[] = {
        "2024-03-01 weight UK1\n",
        "2024-03-01 weight UK1 value=heavy\n",
        "2024-03-01 weight UK1 value=300 colour=red\n",
        "2024-03-01 groupfeed Stores qty=10 days=100 value=500\n",
        "2024-03-01 groupfeed Stores feed=Nuts qty=10 days=-1 value=500\n",
        "2024-03-01 purchase UK1 sex=S dob=2023-03-01 type=S1\n",
        "2024-03-01 purchase UK1 sex=S dob=2023-03-01 type=B22\n",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            HerdFixture::ParseScenario(QString::fromLatin1(line));
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), HerdFixture::kScenarioError);
            EXPECT_TRUE(e.Description().startsWith(QLatin1String("Scenario line 1: ")));
        }
    }
    EXPECT_EQ(HerdFixture::ParseScenario(QStringLiteral("2024-03-01 weight UK1 value=330 dead=Y grade=R4L\n")).size(), 1u);
}

// The stock type the focus is in refused ("zzq" typed), then Show Report by a
// click, or the report's tab clicked: the criteria stay, no report is run on
// the text refused, and the focus stays in the box.  Run offscreen and under
// the pictures run at a real display.
class ReportScreenRefusals : public BeefPerformanceScreen {};

TEST_F(ReportScreenRefusals, ShowReportChecksTheBoxTheFocusIsIn)
{
    int beeps = 0;
    forms::SetBeepHandler([&beeps] { ++beeps; });
    open("SALE", "Beef Animal Sale Performance");
    form->activateWindow();
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"a click on Show Report", [this] { xavtest::Click(form->cmdCommit); }},
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"a click on the report's tab", [this] { xavtest::ClickTab(*form->tabRptView, QStringLiteral("REPORT")); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(xavtest::Click(form->cboType));
        QWidget* box = QApplication::focusWidget();
        ASSERT_TRUE(box && (box == form->cboType->widget() || form->cboType->widget()->isAncestorOf(box)));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("zzq"));
        QCoreApplication::processEvents();
        ASSERT_EQ(form->cboType->Text(), QStringLiteral("zzq"));
        const long rows = grid().Rows();
        beeps = 0;
        road.take();
        QCoreApplication::processEvents();
        EXPECT_GE(beeps, 1);
        EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
        EXPECT_TRUE(form->fraRptCriteria->Visible());
        EXPECT_EQ(grid().Rows(), rows) << "no report run on the text refused";
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == form->cboType->widget() || form->cboType->widget()->isAncestorOf(focus)))
            << "the focus is on " << xavtest::WidgetName(focus);
    }
    // The stock type chosen, Show Report shows the report.
    form->cboType->Text(QStringLiteral("Beef Cattle"));
    ASSERT_TRUE(xavtest::Click(form->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), QStringLiteral("REPORT"));
    EXPECT_GE(rowOf("UK700001", 3), 1);
    forms::SetBeepHandler({});
}

} // namespace frmGenericAniReport_BeefPerformance_tests

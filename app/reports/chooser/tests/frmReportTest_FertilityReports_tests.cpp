// The chooser's fertility analyses on a small herd, as a user reaches them
// by real clicks: the pregnancy rates' CuSum view by its period and
// lactation, a view that fails, the conception analysis by its lactation
// and assumed-pregnancy criteria.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace frmReportTest_FertilityReports_tests {

namespace {

// Three cows calved in the autumn of 2024: a first-calver served at day 49
// and found in calf; a second-calver served twice, the first service failed;
// a second-calver served at day 40 and never diagnosed.
const char* const kFertilityHerd = R"(
2023-01-10 purchase UK300001 sex=H dob=2022-06-01 mgt=1
2023-01-10 purchase UK300002 sex=C dob=2018-03-01 mgt=2
2023-01-10 purchase UK300003 sex=C dob=2019-03-01 mgt=3
2023-07-10 calving UK300003 calf=UK300031 sex=B
2023-08-01 calving UK300002 calf=UK300021 sex=B
2024-09-01 calving UK300001 calf=UK300011 sex=B
2024-09-05 calving UK300002 calf=UK300022 sex=B
2024-10-01 calving UK300003 calf=UK300032 sex=B
2024-10-20 service UK300001
2024-11-10 service UK300003
2024-11-30 service UK300002
2024-12-10 pd UK300001 result=+
2025-01-15 pd UK300002 result=-
2025-01-20 service UK300002
2025-03-01 pd UK300002 result=+
)";

// The three cows, and four more: a cow served 4 days into her
// submission window in October 2023 and found in calf; two cows served in
// their windows in March 2024, one of them returned 21 days on and held,
// the other held at once; a cow served 11 days after her window closed,
// found empty and served again 46 days on.
const char* const kSubmissionCows = R"(
2023-01-10 purchase UK300004 sex=C dob=2018-04-01 mgt=4
2023-01-10 purchase UK300005 sex=C dob=2018-05-01 mgt=5
2023-01-10 purchase UK300006 sex=C dob=2018-06-01 mgt=6
2023-01-10 purchase UK300007 sex=C dob=2018-07-01 mgt=7
2023-08-01 calving UK300004 calf=UK300041 sex=B
2023-10-05 service UK300004
2023-11-15 pd UK300004 result=+
2024-01-10 calving UK300005 calf=UK300051 sex=B
2024-01-20 calving UK300006 calf=UK300061 sex=B
2024-02-01 calving UK300007 calf=UK300071 sex=B
2024-03-05 service UK300005
2024-03-20 service UK300006
2024-03-26 service UK300005
2024-04-25 service UK300007
2024-05-01 pd UK300005 result=+
2024-05-10 pd UK300006 result=+
2024-06-01 pd UK300007 result=-
2024-06-10 service UK300007
2024-07-20 pd UK300007 result=+
)";

class frmReportTest_FertilityReports : public xavtest::ChooserReportScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(herd(), QStringLiteral("FR.VDF")));
    }
    virtual const char* herd() const { return kFertilityHerd; }
    frmGenericAniReport* run(const QString& code) { return runFrom(QStringLiteral("FER"), code); }
    // The box's text typed over, as a user does.
    static void typeInto(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        if (QWidget* f = xavtest::FocusIn(box->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(box, text);
        ASSERT_EQ(box->Text(), text);
    }
    // The performance chart's figures on day 100 (its axis label reads
    // " 100" in quotes): in calf and first served, rounded to a tenth,
    // joined by "|".
    static QString day100(frmGenericAniReport& r)
    {
        for (const auto& row : r.graReport->ChartData())
            if (row.size() > 2 && vb::NzStr(row[0]).remove(u'"').trimmed() == QLatin1String("100"))
                return QString::number(vb::CDbl(row[1]), 'f', 1).remove(QStringLiteral(".0")) + u'|' +
                       QString::number(vb::CDbl(row[2]), 'f', 1).remove(QStringLiteral(".0"));
        return QStringLiteral("no day 100");
    }
    // A click on the tick box itself, at the left of the control.
    static void tick(forms::CheckBox* box)
    {
        QWidget* w = box->widget();
        const bool was = box->Value() == 1;
        ASSERT_TRUE(xavtest::Click(w, QPoint(6, w->height() / 2)));
        ASSERT_NE(box->Value() == 1, was);
    }
    static void choose(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        xavtest::Press(box->widget(), Qt::Key_Home);
        for (int i = 0; i < 20 && box->Text() != text; ++i) xavtest::Press(box->widget(), Qt::Key_Down);
        ASSERT_EQ(box->Text(), text);
    }
};

// The pregnancy rates' CuSum lists the services of the period, one a row;
// unticking "Served (CuSum)" lists all of them, a lactation those of that
// lactation.
TEST_F(frmReportTest_FertilityReports, ThePregnancyRatesCuSumListsTheServices)
{
    frmGenericAniReport* r = run(QStringLiteral("FTPR"));
    ASSERT_NE(r, nullptr);
    struct Case {
        const char* change;
        QStringList rows;
    };
    const Case cases[] = {
        {"", {"2|30/11/24", "2|20/01/25"}},
        {"all dates", {"1|20/10/24", "3|10/11/24", "2|30/11/24", "2|20/01/25"}},
        {"lactation 1", {"1|20/10/24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string change = c.change;
        if (change == "all dates") {
            ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
            ASSERT_NO_FATAL_FAILURE(tick(r->chkUseDate));
        } else if (change == "lactation 1") {
            ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
            typeInto(r->cboADOEvent1, QStringLiteral("1"));
        }
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("SHCUSUM")));
        EXPECT_TRUE(r->flexReport->Visible());
        QStringList rows;
        for (long row = r->flexReport->FixedRows(); row < r->flexReport->Rows(); ++row)
            rows << shownRow(*r->flexReport, row);
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        if (change.empty()) {
            for (const QString& f : xavtest::LayoutFaults(*r, xavtest::ReportScreenOverlays()))
                ADD_FAILURE() << f.toStdString();
            xavtest::KeepScreenshot(*r, QStringLiteral("pregnancy_rates_cusum.png"));
        }
    }
    EXPECT_EQ(ends, 0);
}

// A view that fails tells its error in the program's box, and the screen
// and the program go on: the other views still open.
TEST_F(frmReportTest_FertilityReports, AFailingViewShowsItsErrorAndTheProgramGoesOn)
{
    frmGenericAniReport* r = run(QStringLiteral("FTPR"));
    ASSERT_NE(r, nullptr);
    // Services without their event types: the CuSum cannot read them.
    r->m_Reports->m_rsADORptData3 = r->m_Reports->m_rsADORptData1;
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("SHCUSUM")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error - 3265"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("GenericAniReport - tabRptView_Click | "))) << shown[0].toStdString();
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(r->Loaded());
    shown.clear();
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("RATESUMMARY")));
    EXPECT_TRUE(r->graReport->Visible());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

// The conception analysis builds by its lactation at calving and by
// "Assume PD+": the herd's in-calf and first-service figures by day 100
// of the fertility performance view, and the monthly 100-day in-calf rates.
TEST_F(frmReportTest_FertilityReports, TheConceptionAnalysisFollowsItsLactationAndAssumedPregnancies)
{
    frmGenericAniReport* r = run(QStringLiteral("FTCO"));
    ASSERT_NE(r, nullptr);
    struct Case {
        const char* lactation;
        bool assumePD;
        const char* day100;   // in calf, first served (per cent)
        const char* rate100;  // the 100-day in-calf rate of Dec-24 and Jan-25
    };
    // Dec-24: the first-calver and the second-calver served twice have
    // reached day 100; Jan-25: the third cow too.
    const Case cases[] = {
        {"ANY", false, "33.3|100", "50|33.3"},
        {"1", false, "100|100", "100|100"},
        {">=2", false, "0|100", "0|0"},
        {">=2", true, "50|100", nullptr},
        {"ANY", true, "66.7|100", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lactation) + (c.assumePD ? " assume PD+" : ""));
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
        if (r->cboADOEvent1->Text() != QLatin1String(c.lactation)) typeInto(r->cboADOEvent1, QString::fromLatin1(c.lactation));
        if ((r->chkEvent1->Value() == 1) != c.assumePD) ASSERT_NO_FATAL_FAILURE(tick(r->chkEvent1));
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("PERFORM")));
        EXPECT_EQ(day100(*r), c.day100);
        if (!c.rate100) continue;
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("100D")));
        QStringList rates;
        for (const auto& row : r->graReport->ChartData())
            if (row.size() > 2 && (vb::NzStr(row[0]) == QLatin1String("Dec-24") || vb::NzStr(row[0]) == QLatin1String("Jan-25")))
                rates << QString::number(vb::CDbl(row[2]), 'f', 1).remove(QStringLiteral(".0"));
        EXPECT_EQ(rates.join(u'|'), c.rate100);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

// The service analysis reads the same lactation box: the one interval
// between services (51 days, the second-calver's return) is the whole of
// the "49+" band where her lactation is chosen, and there is none in the
// first lactation.
TEST_F(frmReportTest_FertilityReports, TheServiceIntervalsFollowTheLactation)
{
    frmGenericAniReport* r = run(QStringLiteral("FTSH"));
    ASSERT_NE(r, nullptr);
    const std::pair<const char*, const char*> cases[] = {{"ANY", "100"}, {"1", ""}, {">=2", "100"}, {"2:15", "100"}};
    for (const auto& [lactation, band] : cases) {
        SCOPED_TRACE(lactation);
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
        if (r->cboADOEvent1->Text() != QLatin1String(lactation)) typeInto(r->cboADOEvent1, QString::fromLatin1(lactation));
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("INTERVALS")));
        QString shownBand = QStringLiteral("no 49+ band");
        for (const auto& row : r->graReport->ChartData())
            if (row.size() > 1 && vb::NzStr(row[0]) == QLatin1String("49+")) shownBand = vb::NzStr(row[1]);
        EXPECT_EQ(shownBand, band);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

class frmReportTest_FertilityReports_Submissions : public frmReportTest_FertilityReports {
protected:
    const char* herd() const override
    {
        static const QByteArray herd = QByteArray(kFertilityHerd) + kSubmissionCows;
        return herd.constData();
    }
};

// The conception analysis's reproductive efficiency and fertility
// efficiency views, worked by hand on the seven cows (working date
// 31/12/2025, the views' default dates: months from Oct-23, three-week
// periods ending 19/11/2025, waiting period 50 days).
//
// Reproductive efficiency, by month: the conception rate of the month's
// services times the submission rate of the month (cows served within 23
// days of their waiting period's end, counted 12 days after it, and failed
// services re-served at the next heat, counted at their return date).
//   Oct-23: UK300004 held (100 %); of the waiting periods of UK300002 and
//           UK300004 only hers was served in time (50 %): 50.
//   Mar-24: 2 of the 3 services held (67 %); UK300005 and UK300006 served
//           in time and UK300005's failed service re-served 21 days on,
//           3 of 3 (100 %): 67.
//   Apr-24: UK300007 served late and her service failed: 0 and 0.
//   Oct-24 to Jan-25: the three first cows' services hold in Oct-24 and
//           Jan-25 (100 %), fail in Nov-24, and none was served in time or
//           at the next heat (the only submissions, in Nov-24 and Dec-24,
//           are 0 %): 0 in every month. On those three cows alone the view
//           is 0 throughout.
// The rolling line is the sum of three months' efficiencies over 3 (months
// 1 and 2 take month 3's): 50 / 3 and 67 / 3; the reference line 33; the
// rate axis the largest figure raised to a multiple of 5: 70.
//
// Fertility efficiency, by three-week period (eligible past 50 days
// calved, first served in the period, served in it and held), rolling over
// three periods (periods 1 and 2 take period 3's): UK300001 eligible,
// served and held in period 1; UK300002 eligible from period 1, served in
// period 3 (failed) and 5 (held); UK300003 eligible from period 2, served in
// it and never diagnosed: open in every later period, or, assumed
// pregnant, done with. The rolling rates are drawn against the cows' axis
// (the chart holds rate x cows' axis top / rate axis top); read back here
// by the rate axis.
TEST_F(frmReportTest_FertilityReports_Submissions, TheEfficiencyViewsByMonthAndByThreeWeekPeriod)
{
    frmGenericAniReport* r = run(QStringLiteral("FTCO"));
    ASSERT_NE(r, nullptr);
    struct Case {
        bool assumePD;
        std::vector<const char*> efficiency;  // eligible|served|PD+|rolling served %|rolling PD+ %, points 1 on
        const char* axes;                     // cows' axis top|rate axis top
    };
    const Case cases[] = {
        {false,
         {"2|1|1|50|17", "2|1|0|50|17", "2|1|0|50|17", "2|0|0|33|0", "2|1|1|33|17", "1|0|0|20|20", "1|0|0|25|25"},
         "2|50"},
        {true, {"2|1|1|60|20", "2|1|0|60|20", "1|1|0|60|20", "1|0|0|50|0", "1|1|1|67|33"}, "2|70"},
    };
    // Not assumed pregnant, UK300003 stays eligible and open to the last
    // period; assumed, the periods after the fifth have no cow.
    const char* const lastPoints[] = {"1|0|0|0|0", "0|0|0|0|0"};
    // Month: rolling|reference|efficiency; every other month 0|33|0.
    const std::map<QString, QString> repro = {
        {"Oct-23", "16.67|33|50"}, {"Nov-23", "16.67|33|0"}, {"Dec-23", "16.67|33|0"},
        {"Mar-24", "22.33|33|67"}, {"Apr-24", "22.33|33|0"}, {"May-24", "22.33|33|0"}};
    // A figure to so many decimals, without trailing zeros (an empty cell
    // is 0).
    auto figure = [](const vb::Variant& v, int decimals) {
        QString t = QString::number(vb::NzDbl(v), 'f', decimals);
        if (decimals > 0) t.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assumePD ? "assume PD+" : "as diagnosed");
        if ((r->chkEvent1->Value() == 1) != c.assumePD) {
            ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
            ASSERT_NO_FATAL_FAILURE(tick(r->chkEvent1));
        }

        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("REPRO")));
        QStringList months, shownMonths, wanted;
        const chart::ChartGrid monthRows = r->graReport->ChartData();
        for (size_t i = 1; i < monthRows.size(); ++i) {
            const auto& row = monthRows[i];
            if (row.size() < 4) continue;
            const QString month = vb::NzStr(row[0]);
            months << month;
            shownMonths << month + u'|' + figure(row[1], 2) + u'|' + figure(row[2], 2) + u'|' + figure(row[3], 2);
            wanted << month + u'|' + (repro.count(month) ? repro.at(month) : QStringLiteral("0|33|0"));
        }
        ASSERT_EQ(months.size(), 24);
        EXPECT_EQ(months.front(), "Oct-23");
        EXPECT_EQ(months.back(), "Sep-25");
        EXPECT_EQ(shownMonths.join(u' ').toStdString(), wanted.join(u' ').toStdString());
        const auto& y = r->graReport->Plot().Axis(chart::VtChAxisIdY).ValueScale();
        EXPECT_EQ(y.Maximum(), 70);
        EXPECT_EQ(y.MajorDivision(), 14);

        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("EFFICIENCY")));
        const double cowsTop = r->graReport->Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum();
        const double ratesTop = r->graReport->Plot().Axis(chart::VtChAxisIdY2).ValueScale().Maximum();
        EXPECT_EQ(figure(cowsTop, 0) + u'|' + figure(ratesTop, 0), c.axes);
        QStringList points, labels;
        const chart::ChartGrid pointRows = r->graReport->ChartData();
        for (size_t i = 1; i < pointRows.size(); ++i) {
            const auto& row = pointRows[i];
            if (row.size() < 6) continue;
            labels << vb::NzStr(row[0]);
            QStringList cells;
            for (int k = 1; k <= 3; ++k) cells << figure(row[size_t(k)], 0);
            for (int k = 4; k <= 5; ++k) cells << figure(vb::NzDbl(row[size_t(k)]) * ratesTop / cowsTop, 0);
            points << cells.join(u'|');
        }
        ASSERT_EQ(labels.size(), 19);
        EXPECT_EQ(labels.front(), "06/11/24");
        EXPECT_EQ(labels.back(), "19/11/25");
        QStringList wantedPoints;
        for (const char* p : c.efficiency) wantedPoints << QString::fromLatin1(p);
        while (wantedPoints.size() < 19) wantedPoints << QString::fromLatin1(lastPoints[c.assumePD ? 1 : 0]);
        EXPECT_EQ(points.join(u' ').toStdString(), wantedPoints.join(u' ').toStdString());
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

} // namespace

} // namespace frmReportTest_FertilityReports_tests


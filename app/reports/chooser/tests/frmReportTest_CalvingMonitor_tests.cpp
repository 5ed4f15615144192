// The calving monitor (Fertility -> "Calving Pattern") on a small herd, as a
// user reaches it by real clicks, with its figures worked by hand: the
// monthly table behind the chart, the bar of May's cows calved opened by a
// click, and the due-to-calve list, as the screen opens and with the status,
// the group and the two days boxes (on the criteria tab, and above the list)
// each changed once.
//
// The chart's eighteen months run from twelve months before the working
// date's month to five after it (31/12/2025 here: Dec-24 to May-26) and count
// the calvings and due dates the fertility engine holds for the herd on the
// farm, whatever the days boxes say; the days boxes set only the window of
// the due-to-calve list (working date less the first, plus the second). The
// status and the group narrow the animals the chart looks up there; a cow
// sold or dead is no longer held there, and the selection gives a due date
// only to an animal on the farm, so "ANY" in place of "Alive" adds no calving
// of a sold cow to the chart and no cow sold in calf to the list.
#include "app/reports/chooser/frmReportTest.h"

#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/tests/ChartPoints.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace frmReportTest_CalvingMonitor_tests {

namespace {

// Working date 31/12/2025; gestation 283 days.
//   1 calved 10/04/24 (outside the months) and 03/05/25 (2nd calving: a cow
//     calved in May-25); served 01/07/25, PD+: due 10/04/26 (Apr-26).
//   2 calved 12/04/24 and 03/05/25, sold 01/10/25: off the farm.
//   3 calved 14/04/24, served 01/04/25, PD+, sold 02/10/25 in calf (she
//     would have been due 09/01/26).
//   4 a heifer in the heifers' group, served 25/03/25, PD+: due 02/01/26.
//   5 a heifer, served 10/11/24, PD+, calved 20/08/25 (her first: a heifer
//     calved in Aug-25), which moved her into the milking group.
//   6 calved 20/11/23 and 01/12/24, the first day of the chart's months.
const char* const kCalvingHerd = R"(
2023-01-10 purchase UK340001 sex=C dob=2019-03-01 mgt=1
2023-01-10 purchase UK340002 sex=C dob=2019-04-01 mgt=2
2023-01-10 purchase UK340003 sex=C dob=2020-04-01 mgt=3
2024-06-01 purchase UK340004 sex=H dob=2023-05-01 mgt=4 group=Heifers
2024-06-01 purchase UK340005 sex=H dob=2023-02-01 mgt=5 group=Heifers
2023-01-10 purchase UK340006 sex=C dob=2019-05-01 mgt=6
2023-11-20 calving UK340006 calf=UK340061 sex=B
2024-12-01 calving UK340006 calf=UK340062 sex=B
2024-04-10 calving UK340001 calf=UK340011 sex=B
2025-05-03 calving UK340001 calf=UK340012 sex=H
2025-07-01 service UK340001
2025-08-15 pd UK340001 result=+
2024-04-12 calving UK340002 calf=UK340021 sex=B
2025-05-03 calving UK340002 calf=UK340022 sex=H
2025-10-01 sale UK340002
2024-04-14 calving UK340003 calf=UK340031 sex=B
2025-04-01 service UK340003
2025-05-15 pd UK340003 result=+
2025-10-02 sale UK340003
2025-03-25 service UK340004
2025-05-10 pd UK340004 result=+
2024-11-10 service UK340005
2025-01-10 pd UK340005 result=+
2025-08-20 calving UK340005 calf=UK340051 sex=H
)";

class frmReportTest_CalvingMonitor : public xavtest::ChooserReportScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kCalvingHerd, QStringLiteral("CM.VDF")));
    }
    // The box's text typed over.
    static void typeInto(forms::TextBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        if (QWidget* f = xavtest::FocusIn(box->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(box, text);
        ASSERT_EQ(box->Text(), text);
        xavtest::Press(box->widget(), Qt::Key_Tab);
    }
    void openTab(frmGenericAniReport& r, const char* key)
    {
        ASSERT_TRUE(xavtest::ClickTab(*r.tabRptView, QString::fromLatin1(key)));
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedTab(r), QLatin1String(key));
    }
    // The shown rows of the plain grid from the given row on, joined by
    // new lines; a total row shows its text once.
    static QString rowsOf(frmGenericAniReport& r, long from)
    {
        QStringList out;
        for (long row = from; row < r.msgReport->Rows(); ++row) {
            QString line = shownRow(*r.msgReport, row);
            const QStringList cells = line.split(u'|');
            if (cells.size() > 1 && cells.count(cells.first()) == cells.size()) line = cells.first();
            if (!line.isEmpty()) out << line;
        }
        return out.join(u'\n');
    }
};

// The chart's months in the monthly table, Dec-24 to May-26.
const char* const kMonths =
    "Dec-24|Jan-25|Feb-25|Mar-25|Apr-25|May-25|Jun-25|Jul-25|Aug-25|Sep-25|Oct-25|Nov-25|Dec-25|Jan-26|Feb-26|Mar-26|"
    "Apr-26|May-26";
// Cows calved: Dec-24 cow 6, May-25 cow 1 (cow 2's calving of May is not
// counted: she is sold). Cows due: Apr-26 cow 1. Heifers calved: Aug-25
// heifer 5.
const char* const kCowsCalved = "Cows Calved|1|0|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0";
const char* const kCowsDue = "Cows Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0";
const char* const kHeifersCalved = "Heifers Calved|0|0|0|0|0|0|0|0|1|0|0|0|0|0|0|0|0|0";
// Heifers due: Jan-26 heifer 4, none in the milking group.
const char* const kHeifersDue = "M. Heifers Due|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0";
const char* const kNoHeifersDue = "M. Heifers Due|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

// The due-to-calve list's rows: code, name (the ear tag), service, sire and
// its breed ("??" for a sire that is no bull of the herd), PD date and
// status, due date.
const char* const kDue1 = "1|UK340001|01/07/25|Bull Alpha|??|15/08/25|+|10/04/26";
const char* const kDue4 = "4|UK340004|25/03/25|Bull Alpha|??|10/05/25|+|02/01/26";

struct Case {
    const char* name;
    const char* status;      // the status box, or nullptr to leave it
    const char* group;       // the group box, or nullptr to leave it
    const char* daysBefore;  // the days boxes, or nullptr to leave them
    const char* daysAfter;
    bool onPanel;            // the days typed in the list's panel, not on the criteria tab
    const char* heifersDue;  // the monthly table's heifers due row
    QString dueList;         // the list's rows and its total
};

const Case kCases[] = {
    // As it opens: alive animals, any group, the data set's 999 days before
    // and 20 after (07/04/2023 to 20/01/2026): heifer 4 only.
    {"AsItOpens", nullptr, nullptr, nullptr, nullptr, false, kHeifersDue, QString::fromLatin1(kDue4) + "\n1 Cow Listed"},
    // Any status: all as before, cows 2 and 3 being off the farm (cow 3
    // sold in calf is not listed).
    {"AnyStatus", "ANY", nullptr, nullptr, nullptr, false, kHeifersDue, QString::fromLatin1(kDue4) + "\n1 Cow Listed"},
    // The milking group: heifer 4 (heifers' group) leaves the chart and the
    // list; heifer 5 calved into the group, and the cows stay.
    {"MilkingGroup", nullptr, "Milking", nullptr, nullptr, false, kNoHeifersDue, QString()},
    // 0 days before, 100 after (31/12/2025 to 10/04/2026, both days
    // included): heifer 4 and cow 1, due on the last day; the chart as
    // before.
    {"DaysBoxes", nullptr, nullptr, "0", "100", false, kHeifersDue,
     QString::fromLatin1(kDue1) + "\n" + kDue4 + "\n2 Cows Listed"},
    // The same days typed in the boxes above the list after a run: the
    // report runs again when the focus moves on to the list.
    {"DaysBoxesAboveTheList", nullptr, nullptr, "0", "100", true, kHeifersDue,
     QString::fromLatin1(kDue1) + "\n" + kDue4 + "\n2 Cows Listed"},
};

TEST_F(frmReportTest_CalvingMonitor, FiguresWorkedByHandWithEachCriterionChanged)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        frmGenericAniReport* r = runFrom(QStringLiteral("FER"), QStringLiteral("CALM"));
        ASSERT_NE(r, nullptr);
        ASSERT_NO_FATAL_FAILURE(openTab(*r, "CRITERIA"));
        EXPECT_EQ(r->cboStatus->Text(), QStringLiteral("Alive"));
        EXPECT_EQ(r->cboPhysGroup->Text(), QStringLiteral("ANY"));
        EXPECT_EQ(r->txtEvent1->Text(), QStringLiteral("999"));
        EXPECT_EQ(r->txtEvent2->Text(), QStringLiteral("20"));
        if (c.status) ASSERT_NO_FATAL_FAILURE(chooseAndLeave(r->cboStatus, QString::fromLatin1(c.status)));
        if (c.group) ASSERT_NO_FATAL_FAILURE(chooseAndLeave(r->cboPhysGroup, QString::fromLatin1(c.group)));
        if (c.daysBefore && !c.onPanel) {
            ASSERT_NO_FATAL_FAILURE(typeInto(r->txtEvent1, QString::fromLatin1(c.daysBefore)));
            ASSERT_NO_FATAL_FAILURE(typeInto(r->txtEvent2, QString::fromLatin1(c.daysAfter)));
        }
        ASSERT_TRUE(xavtest::Click(r->cmdCommit));
        QCoreApplication::processEvents();
        EXPECT_NE(selectedTab(*r), QLatin1String("CRITERIA")) << shown.join('|').toStdString();
        if (c.onPanel) {
            ASSERT_NO_FATAL_FAILURE(openTab(*r, "DUEDETAIL"));
            ASSERT_NO_FATAL_FAILURE(typeInto(r->txtPMBCriteria1, QString::fromLatin1(c.daysBefore)));
            ASSERT_NO_FATAL_FAILURE(typeInto(r->txtPMBCriteria2, QString::fromLatin1(c.daysAfter)));
            ASSERT_TRUE(xavtest::ClickCell(*r->msgReport, 2, 1));
            QCoreApplication::processEvents();
            EXPECT_EQ(r->txtEvent1->Text().toStdString(), c.daysBefore);
            EXPECT_EQ(r->txtEvent2->Text().toStdString(), c.daysAfter);
        }

        ASSERT_NO_FATAL_FAILURE(openTab(*r, "CALMDETAIL"));
        EXPECT_EQ(rowsOf(*r, 0).toStdString(), QStringList({QString::fromLatin1(kMonths), kCowsCalved, kCowsDue,
                                                            kHeifersCalved, c.heifersDue})
                                                   .join(u'\n')
                                                   .toStdString());

        ASSERT_NO_FATAL_FAILURE(openTab(*r, "DUEDETAIL"));
        EXPECT_EQ(rowsOf(*r, 2).toStdString(), c.dueList.toStdString());

        // The bar of May-25's cows calved (series 1, month 6), clicked: cow
        // 1's second calving, and no calving of the sold cow 2.
        ASSERT_NO_FATAL_FAILURE(openTab(*r, "CALVPATTERN"));
        chart::MSChart& chart = *r->graReport;
        ASSERT_TRUE(chart.Visible());
        const QPoint at = xavtest::PointOnChart(chart, 1, 6);
        ASSERT_GE(at.x(), 0);
        ASSERT_TRUE(xavtest::Click(chart.widget(), at, true));
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedTab(*r), QLatin1String("CALMDRILLDOWN"));
        EXPECT_EQ(rowsOf(*r, 1).toStdString(), "1|UK340001|C|2|03/05/25|Calved\nTotal of 1 Animal");
        if (&c == &kCases[0]) lookAt(*r, QStringLiteral("calving_monitor_bar_drilldown.png"));

        EXPECT_TRUE(shown.filter(QStringLiteral("Error")).isEmpty()) << shown.join('|').toStdString();
        EXPECT_EQ(ends, 0);
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
}

} // namespace

} // namespace frmReportTest_CalvingMonitor_tests

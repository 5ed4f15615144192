// The chooser's event incidence reporter on a small herd, as a user reaches
// it by real clicks: its event group and event chosen, its figures.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>


namespace frmReportTest_HerdHealth_tests {

namespace {

// Two cows with mastitis cases and one lame.
const char* const kHerdHealthHerd = R"(
2024-01-10 purchase UK310001 sex=C dob=2019-03-01 mgt=1
2024-01-10 purchase UK310002 sex=C dob=2019-04-01 mgt=2
2025-03-01 calving UK310001 calf=UK310011 sex=B
2025-03-05 calving UK310002 calf=UK310021 sex=B
2025-05-01 mastitis UK310001 quarters=FL severity=mild
2025-06-10 mastitis UK310002 quarters=BR
2025-07-01 lameness UK310002 lesion=DD
)";

class frmReportTest_HerdHealth : public xavtest::ChooserReportScreenTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kHerdHealthHerd, QStringLiteral("HH.VDF"))); }
    // A box's item chosen by the arrow keys, from where it stands.
    static void choose(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down})
            for (int i = 0; i < 40 && box->Text() != text; ++i) xavtest::Press(box->widget(), key);
        ASSERT_EQ(box->Text(), text);
    }
};

// Each event group chosen in the group box leaves the event box on an event
// of that group (the one shown where the group holds it), so that "Show
// Report" runs: a group without events and back to "ANY" brings the report
// back; the group holding the event shown keeps it and its figures.
TEST_F(frmReportTest_HerdHealth, TheEventGroupLeavesAnEventToReportOn)
{
    frmGenericAniReport* r = runFrom(QStringLiteral("OTH"), QStringLiteral("HHA"));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->cboEvent1->Text(), "Mastitis");
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    ASSERT_NE(selectedTab(*r), "CRITERIA");
    const QString mastitis = shownFigures(*r);
    ASSERT_TRUE(mastitis.contains(QStringLiteral("May,5.89"))) << mastitis.toStdString();

    struct Case {
        const char* group;
        const char* event;   // "" where the group has no events
    };
    const Case cases[] = {{"FEED", ""}, {"ANY", "Castration"}, {"Livestock Observations", "Californian Mastitis Test"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
        choose(r->cboADOEvent1, QString::fromLatin1(c.group));
        EXPECT_EQ(r->cboEvent1->Text(), c.event);
        ASSERT_TRUE(xavtest::Click(r->cmdCommit));
        // With an event the report runs; without one the box asks for it.
        EXPECT_EQ(selectedTab(*r) != QLatin1String("CRITERIA"), *c.event != 0);
    }
    // The mastitis cases again, through the group that holds them.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(xavtest::Click(r->cboEvent1));
    if (QWidget* f = xavtest::FocusIn(r->cboEvent1->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r->cboEvent1, QStringLiteral("Mastitis"));
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("24MONTH")));
    EXPECT_EQ(shownFigures(*r), mastitis);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    choose(r->cboADOEvent1, QStringLiteral("Livestock Observations"));
    EXPECT_EQ(r->cboEvent1->Text(), "Mastitis") << "the group holds the event shown";
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}
} // namespace

} // namespace frmReportTest_HerdHealth_tests

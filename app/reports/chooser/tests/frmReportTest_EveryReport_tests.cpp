// Every report the chooser's animal groups offer, opened as a user opens it
// (group, report, Go) on one small herd: every view tab of its screen opens
// without an error, and each tick box of its criteria tab, ticked or
// cleared once, leaves the first view opening again without an error and
// the program running.  (A summary shown in the screen's viewer has no
// views to open.)
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/chooser/tests/EveryReportFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/TabStrip.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frmReportTest_EveryReport_tests {

namespace {

// The tick boxes of the criteria tab.
std::vector<forms::CheckBox*> tickBoxes(frmGenericAniReport& r)
{
    std::vector<forms::CheckBox*> out;
    for (forms::CheckBox* c : {r.chkLastCalved, r.chkDOB, r.chkUseDate, r.chkUseDate1, r.chkUseDate2, r.chkEvent1,
                               r.chkEvent2, r.chkEvent3, r.chkEvent4, r.chkPMBCriteria, r.chkPMBUseDates,
                               r.chkShowLast6WeeksOnly, r.chkVALDetailed, r.chkVALMedication, r.chkVALFertility})
        if (c && c->widget()->isVisible() && c->widget()->isEnabled()) out.push_back(c);
    return out;
}

class frmReportTest_EveryReport : public xavtest::EveryReportTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(frmReportTest_EveryReport, EveryTabOpensAndEveryTickBoxRuns)
{
    const QString group = QString::fromLatin1(GetParam());
    const QStringList codes = codesOf(group);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        frmGenericAniReport* r = runFrom(group, code);
        ASSERT_NE(r, nullptr);
        QStringList errors = errorsShown();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        // A summary stands in the screen's viewer, without view tabs.
        if (!r->tabRptView->widget()->isVisible()) {
            EXPECT_EQ(ends, 0);
            forms::Unload(*r);
            forms::Unload(*chooser);
            continue;
        }
        QStringList views;
        for (int i = 1; i <= r->tabRptView->Count(); ++i)
            if (r->tabRptView->Item(i)->Key() != QLatin1String("CRITERIA")) views << r->tabRptView->Item(i)->Key();
        for (const QString& key : views) ASSERT_NO_FATAL_FAILURE(openTab(*r, key));
        if (r->tabRptView->Count() > 0 && r->tabRptView->Item(1)->Key() == QLatin1String("CRITERIA")) {
            ASSERT_NO_FATAL_FAILURE(openTab(*r, QStringLiteral("CRITERIA")));
            for (forms::CheckBox* box : tickBoxes(*r)) {
                SCOPED_TRACE(box->Name().toStdString());
                if (selectedTab(*r) != QLatin1String("CRITERIA"))
                    ASSERT_NO_FATAL_FAILURE(openTab(*r, QStringLiteral("CRITERIA")));
                if (!box->widget()->isVisible() || !box->widget()->isEnabled()) continue;
                QWidget* w = box->widget();
                const bool was = box->Value() == 1;
                ASSERT_TRUE(xavtest::Click(w, QPoint(6, w->height() / 2)));
                EXPECT_NE(box->Value() == 1, was);
                if (!views.isEmpty()) ASSERT_NO_FATAL_FAILURE(openTab(*r, views.front()));
                errors = errorsShown();
                EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
            }
        }
        EXPECT_EQ(ends, 0);
        forms::Unload(*r);
        forms::Unload(*chooser);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, frmReportTest_EveryReport,
                         ::testing::ValuesIn(xavtest::kEveryReportGroups), xavtest::EveryReportGroupName);

} // namespace

} // namespace frmReportTest_EveryReport_tests

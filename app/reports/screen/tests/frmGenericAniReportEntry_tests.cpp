// The report screen opened from outside its own files: a screen shown
// modeless lives until it is unloaded, and as the screen object goes its
// Terminate logs the report's title.
#include "app/reports/screen/frmGenericAniReportEntry.h"

#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The tests open a report through the entry functions and find the resulting window among Qt's
// top-level widgets, because the show call hands back no pointer to it. Ending a screen takes two
// steps: Unload closes it, and the posted deferred delete, sent by hand, destroys the object.
class ReportEntryTest : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        // Both names now lead to one globals object, so the values set below through g are seen by
        // code that reads either.
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        g.g_strPCID = QStringLiteral("TESTPC");
        g.g_dtmToday = vb::DateSerial(2024, 6, 1);
        g.g_blnRPT = false;
        // The handler captures this fixture, so TearDown clears it before the fixture goes.
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        // An empty fertility list: the "Not Served" list shows with no cows.
        auto rs = std::make_shared<jet::ado::Recordset>();
        // The fields go in before Open, since an in-memory ADO recordset takes no new fields once
        // it is open.
        rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
        for (const char* f : {"Eartag", "Code", "PDResult"})
            rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarChar, 20);
        rs->Fields().Append(QStringLiteral("LactNo"), jet::ado::adBigInt);
        rs->Fields().Append(QStringLiteral("NoServes"), jet::ado::adBigInt);
        for (const char* f : {"LCDate", "LSDate", "PDDate", "DryDate", "DueDate"})
            rs->Fields().Append(QString::fromLatin1(f), jet::ado::adDate);
        rs->Open();
        g.g_rsFertilityData = rs;
        g.g_dicNotServed->RemoveAll();
    }
    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so unloading a screen inside the loop does
        // not disturb the walk. This catches screens left loaded when an assertion ends a test
        // early.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) forms::Unload(*r);
        // A null receiver delivers the deferred deletes of every object. It comes before the
        // globals are released because a screen still writes its title to the log as it is
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ErrorHandling::SetProgramEndHandler({});
        xavora::g->g_rsFertilityData.reset();
        ulvanimals::g.reset();
        MainScreenFixture::TearDown();
    }
    // Reads the working date from the globals, so it is called after SetUp.
    static frmGenericAniReportArgs notServed()
    {
        frmGenericAniReportArgs a;
        a.strRptIn = QStringLiteral("FTNS");
        a.dtmDateFromIn = a.dtmDateTo = vb::Variant(xavora::g->g_dtmToday);
        a.vntUseDateVal = vb::Variant(false);
        a.strRptTitleIn = QStringLiteral("Not Served");
        return a;
    }
    // Gives the first loaded report screen, or null. An unloaded screen awaiting deletion is
    // skipped, so null does not prove that the object has gone.
    static frmGenericAniReport* shownReport()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) return r;
        return nullptr;
    }
    int ends = 0;
};

TEST_F(ReportEntryTest, AScreenShownModelessLivesUntilItIsUnloaded)
{
    QStringList steps;
    ASSERT_TRUE(frmGenericAniReportShow(
        notServed(), [&] { steps << QStringLiteral("before"); }, [&] { steps << QStringLiteral("after"); }));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    // QPointer turns null when its object is destroyed, so it can still be tested after the
    // deletion below, where a plain pointer would dangle.
    QPointer<frmGenericAniReport> report = shownReport();
    ASSERT_TRUE(report) << "the screen outlives the call that showed it";
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTNS"));
    QApplication::processEvents();
    ASSERT_TRUE(report) << "and stays while the user reads it";

    forms::Unload(*report);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(report) << "unloaded, it goes";
    EXPECT_EQ(ends, 0);
}

TEST_F(ReportEntryTest, TheFertilityActionTableOpensWithoutANotice)
{
    // The fertility action table once told the user it was not available
    // yet and went; it is built now and shows like any other report.
    frmGenericAniReportArgs a = notServed();
    a.strRptIn = QStringLiteral("FTAT");
    forms::ScriptedDialogs dialogs;
    int notices = 0;
    // Unloading the notice lets a modal one end instead of holding up the test, and the count
    // records that it appeared.
    dialogs.WhileModal([&](forms::Form& notice) {
        ++notices;
        forms::Unload(notice);
    });
    int shown = 0;
    EXPECT_TRUE(frmGenericAniReportShow(a, [&] { ++shown; }, [&] { ++shown; }));
    // Both callbacks raise the same counter, so 2 means one call before and one after.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(notices, 0);
    frmGenericAniReport* report = shownReport();
    ASSERT_TRUE(report);
    forms::Unload(*report);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownReport(), nullptr);
}

TEST_F(ReportEntryTest, TerminateLogsTheTitleWhenTheScreenObjectGoes)
{
    xavora::pf->WriteLogFile(OVL_PROG_ENDING, QStringLiteral("Program Ending"));
    // This entry hands back the form, and the test shows it itself.
    forms::Form* report = frmGenericAniReportOpen(notServed());
    ASSERT_NE(report, nullptr);
    report->Show(forms::vbModeless);
    forms::Unload(*report);
    EXPECT_FALSE(log().contains(QStringLiteral("frmGenericAniReport Terminated"))) << "not before the object goes";
    // From here report points to a destroyed object, so the checks read the log alone. The logged
    // title is the strRptTitleIn passed by notServed().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(log().contains(QStringLiteral("<4>frmGenericAniReport Terminated - Not Served\r\n"))) << log().toStdString();
}

} // namespace

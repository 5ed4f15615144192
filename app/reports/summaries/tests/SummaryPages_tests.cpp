// The fertility and production summary pages run on a small herd data set:
// the farm block and figures on the page, the benchmarking run that sends
// its fields and leaves the page alone, the temporary queries gone after the
// run, and the report dates the designers keep.
#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptProductionSummary.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "app/main/UnattendedRuns.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/report/Controls.h"
#include "platform/vb/Format.h"

#include "app/tests/Screenshots.h"
#include "platform/report/Page.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Runs the two summary pages from start to finish on a small scripted herd and checks the labels,
// the fields sent to the benchmark sink and the saved queries left behind. SetUp builds the herd
// for 15 June 2024 and puts a recording sink in place of the current one; TearDown puts the old
// one back. Each test then sets the enterprise, in most cases a report date, and calls RunReport
// before it reads any figure. In an ordinary run the results end up in the labels, in a
// benchmarking run in the sent list.
class SummaryPages : public xavtest::UdderReportTables {
protected:
    void SetUp() override
    {
        UdderReportTables::SetUp();
        // A failed assertion inside a helper returns from that helper alone; the wrapper stops
        // SetUp as well, so no herd is built on a data set that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 6, 15));
        // This ID becomes the ending of the temporary query names that the tests look up, such as
        // TEMP_FERT_SUM_QPC1.
        xavora::g->g_strPCID = QStringLiteral("PC1");
        // Cattle carry their calves 283 days, as a data set's settings say.
        xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(283));
        // Three cows bought in 2022; two calve in September 2023 and are
        // served, one is in calf; all three are recorded in May and June.
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            "2022-01-10 purchase UK700001 sex=C dob=2019-03-01 mgt=1\n"
            "2022-01-10 purchase UK700002 sex=C dob=2019-04-01 mgt=2\n"
            "2022-01-10 purchase UK700003 sex=C dob=2020-05-01 mgt=3\n"
            "2022-09-01 calving UK700001 calf=UK710001 sex=B\n"
            "2022-09-01 calving UK700002 calf=UK710002 sex=B\n"
            "2023-09-01 calving UK700001 calf=UK720001 sex=B\n"
            "2023-09-01 calving UK700002 calf=UK720002 sex=B\n"
            "2023-10-01 calving UK700003 calf=UK720003 sex=B\n"
            "2023-10-20 service UK700001\n"
            "2023-11-10 service UK700002\n"
            "2024-01-10 pd UK700002 result=+\n"
            "2023-11-30 lameness UK700001 lesion=DD\n"
            "2024-05-10 milk UK700001 yield=30 fat=4.0 protein=3.2 cells=100\n"
            "2024-05-10 milk UK700002 yield=26 fat=4.2 protein=3.4 cells=250\n"
            "2024-05-10 milk UK700003 yield=22 fat=4.4 protein=3.5 cells=90\n"
            "2024-06-10 milk UK700001 yield=28 fat=4.1 protein=3.3 cells=120\n"
            "2024-06-10 milk UK700002 yield=24 fat=4.3 protein=3.4 cells=300\n"
            "2024-06-10 milk UK700003 yield=20 fat=4.5 protein=3.6 cells=80\n",
            xavora::g->g_dtmToday));
        sent.clear();
        // The sink is shared by the summary pages and is reached by reference, so the old one is
        // kept before it is overwritten. The new one captures this fixture and must not stay in
        // place once the fixture is destroyed.
        previousSink = rptSummaryPage::BenchmarkSink();
        rptSummaryPage::BenchmarkSink() = [this](const summarydata::BenchmarkValue& v) { sent.push_back(v); };
    }
    void TearDown() override
    {
        rptSummaryPage::BenchmarkSink() = previousSink;
        xavora::g_blnBenchmarkRun = false;
        UdderReportTables::TearDown();
    }
    // Looks through the saved query definitions one by one; the name must match exactly, including
    // its case.
    bool queryExists(const QString& name)
    {
        jet::QueryDefs& defs = db->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name() == name) return true;
        return false;
    }

    // The page as printed, kept with the test's pictures (150 dots an inch).
    static void keepPage(const rptSummaryPage& page, const QString& name)
    {
        const QString dir = xavtest::ArtefactsFolder();
        // Pictures are optional: without a folder, or when the run made no page, nothing is
        // written and the test goes on.
        if (dir.isEmpty() || page.Rpt().Pages().empty()) return;
        const report::Page& p = page.Rpt().Pages().front();
        // Page sizes are in twips, 1440 to the inch. Multiplying before dividing keeps the
        // whole-number result exact to the pixel: a width of 11906 gives 1240, whereas dividing
        // first would give 1200.
        QImage image(p.Width() * 150 / 1440, p.Height() * 150 / 1440, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The same ratio goes to the painter, so the page can draw in its own twips.
        painter.scale(150.0 / 1440, 150.0 / 1440);
        p.paint(painter);
        // The painter must let go of the image before it is saved.
        painter.end();
        image.save(QDir(dir).filePath(name));
    }

    std::vector<summarydata::BenchmarkValue> sent;
    std::function<void(const summarydata::BenchmarkValue&)> previousSink;
};

TEST_F(SummaryPages, TheFertilitySummaryFillsItsPage)
{
    rptFertilitySummary f;
    f.ThisEnterprise(QStringLiteral("B1"));
    f.ReportDate(vb::DateSerial(2024, 6, 15));
    f.RunReport();
    EXPECT_GT(f.EventCount(), 0u);
    EXPECT_EQ(f.LabelText(QStringLiteral("lblTitle2")), QStringLiteral("Herd Fertility Summary"));
    // Two dates are at work here: the report date of 15 June and the newest recording of 10 June.
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisRecDate")), QStringLiteral("15 Jun '24"));
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisYear")), QStringLiteral("10 Jun '24"));
    // Cow 3 calved for the first time.
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisCiM")), QStringLiteral("2"));
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisHiM")), QStringLiteral("1"));
    // (28 + 24 + 20) / 3 on the latest recording.
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisYCD")), QStringLiteral("24.0"));
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisASCR")), QStringLiteral("N/A"));
    EXPECT_EQ(f.LabelText(QStringLiteral("lblFertilityPerfHeader")),
              QStringLiteral("Figures assume cow is PD+ve after 50 days from service"));
    // Outside a benchmarking run nothing may reach the sink.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(f.Rpt().Pages().size(), 1u);
    keepPage(f, QStringLiteral("fertility_summary_page.png"));
    // The temporary query goes with the run; the selection's base query stays.
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_FERT_SUM_QPC1")));
    EXPECT_TRUE(queryExists(QStringLiteral("TEMP_FERT_SUM_SUBQPC1")));
}

TEST_F(SummaryPages, TheProductionSummaryFillsItsPage)
{
    rptProductionSummary p;
    p.ThisEnterprise(QStringLiteral("B1"));
    p.ReportDate(vb::DateSerial(2024, 6, 10));
    p.RunReport();
    EXPECT_EQ(p.LabelText(QStringLiteral("lblTitle2")), QStringLiteral("Herd Production Summary"));
    EXPECT_EQ(p.LabelText(QStringLiteral("lblThisRec")), QStringLiteral("10 Jun '24"));
    EXPECT_EQ(p.LabelText(QStringLiteral("lblLastRec")), QStringLiteral("10 May '24"));
    // 72 litres from three cows.
    EXPECT_EQ(p.LabelText(QStringLiteral("lblCurTYD")), QStringLiteral("72.0"));
    EXPECT_EQ(p.LabelText(QStringLiteral("lblCurYCD")), QStringLiteral("24.0"));
    // The May recording: (30 + 26 + 22) / 3.
    EXPECT_EQ(p.LabelText(QStringLiteral("lblPrevYCD")), QStringLiteral("26.0"));
    // Too few recordings for the three-recording column.
    EXPECT_EQ(p.LabelText(QStringLiteral("lbl3MthYCD")), QString());
    EXPECT_EQ(p.LabelText(QStringLiteral("lblThisCiM")), QStringLiteral("2"));
    EXPECT_EQ(p.LabelText(QStringLiteral("lblThisHiM")), QStringLiteral("1"));
    // One of the three in milk over 200,000 cells.
    EXPECT_EQ(p.LabelText(QStringLiteral("lblCurCellsml")), QStringLiteral("33.3"));
    EXPECT_EQ(p.Rpt().Pages().size(), 1u);
    keepPage(p, QStringLiteral("production_summary_page.png"));
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_FERT_SUM_QPC1")));
}

TEST_F(SummaryPages, ABenchmarkingRunSendsFieldsAndLeavesThePage)
{
    // The flag is set before the page object exists, so it holds for the whole life of the report.
    xavora::g_blnBenchmarkRun = true;
    rptProductionSummary p;
    p.ThisEnterprise(QStringLiteral("B1"));
    p.ReportDate(vb::DateSerial(2024, 6, 10));
    p.RunReport();
    // The labels still show the text they were designed with. An ordinary run on the same date
    // gives 24.0 and the title Herd Production Summary.
    EXPECT_EQ(p.LabelText(QStringLiteral("lblCurYCD")), QStringLiteral("0"));
    EXPECT_EQ(p.LabelText(QStringLiteral("lblTitle2")), QStringLiteral("Herd Summary"));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().section + sent.front().field, QStringLiteral("HD2"));
    EXPECT_TRUE(sent.front().isCount);
    EXPECT_EQ(sent.front().count, 2);
    // Gives the text of the first field that matches. The marker for a missing field differs from
    // an empty string, so a field sent empty can be told from one not sent at all. The list is
    // read at each call, so the same helper serves the second report below.
    auto value = [&](const char* section, const char* field) {
        for (const auto& v : sent)
            if (v.section == QLatin1String(section) && v.field == QLatin1String(field)) return v.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(value("PP", "2"), QStringLiteral("24.0"));
    EXPECT_EQ(value("PP", "42"), QString());   // no three recordings: sent empty

    // Emptied so that the front of the list is the first field of the fertility summary, not of
    // the production one.
    sent.clear();
    rptFertilitySummary f;
    f.ThisEnterprise(QStringLiteral("B1"));
    f.RunReport();
    EXPECT_EQ(f.LabelText(QStringLiteral("lblThisCiM")), QStringLiteral("0"));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().section + sent.front().field, QStringLiteral("HP94"));
    EXPECT_EQ(value("FP", "87"), QStringLiteral("N/A"));
}

TEST_F(SummaryPages, ExportWorksFromTheStartAndEmailOnceTheReportIsComplete)
{
    rptFertilitySummary f;
    f.ThisEnterprise(QStringLiteral("B1"));
    // Both start at the opposite of what is expected, so the test also fails if the print hook
    // does not run.
    bool emailDuringRun = true, exportDuringRun = false;
    // The hook runs while the detail section is being printed, which gives a look at the tools in
    // the middle of the run. It writes to locals by reference, so RunReport has to be called
    // before they go out of scope.
    f.Rpt().Detail().BeforePrint = [&](report::Section&) {
        emailDuringRun = f.ToolEnabled(QStringLiteral("Email"));
        exportDuringRun = f.ToolEnabled(QStringLiteral("Export"));
    };
    f.RunReport();
    EXPECT_TRUE(exportDuringRun);
    EXPECT_FALSE(emailDuringRun);
    EXPECT_TRUE(f.ToolEnabled(QStringLiteral("Email")));
}

TEST_F(SummaryPages, ReportDatesAndRepeatedRuns)
{
    rptFertilitySummary f;
    f.ReportDate(vb::DateSerial(2024, 7, 1));
    // The fertility summary brings a date in the future back to today, here 1 July to 15 June.
    // Earlier dates are kept as given, and the production summary below keeps even the future
    // date.
    EXPECT_EQ(f.ReportDate(), xavora::g->g_dtmToday);
    f.ReportDate(vb::DateSerial(2024, 5, 1));
    EXPECT_EQ(f.ReportDate(), vb::DateSerial(2024, 5, 1));
    rptProductionSummary p;
    p.ReportDate(vb::DateSerial(2024, 7, 1));
    EXPECT_EQ(p.ReportDate(), vb::DateSerial(2024, 7, 1));

    // Twice in a row: the same figures.
    f.ThisEnterprise(QStringLiteral("B1"));
    f.RunReport();
    // The first report object still exists while the second runs, so a repeat must not depend on
    // the first being closed. Both use 1 May, the last date given to the first.
    const QString first = f.LabelText(QStringLiteral("lblThisCiM")) + f.LabelText(QStringLiteral("lblThisYCD"));
    rptFertilitySummary again;
    again.ThisEnterprise(QStringLiteral("B1"));
    again.ReportDate(vb::DateSerial(2024, 5, 1));
    again.RunReport();
    EXPECT_EQ(again.LabelText(QStringLiteral("lblThisCiM")) + again.LabelText(QStringLiteral("lblThisYCD")), first);
}

} // namespace

// The dashboard drawn on a main-screen stand-in: the herd profile, the
// Warren rate gauge, the gauges of a data set without data, the lactation
// profile's mean/median switch and the drill-downs' routing.
#include "app/main/Dashboard.h"
#include "app/main/DashboardData.h"
#include "app/main/tests/DashboardFixture.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TabStrip.h"
#include "platform/report/Exports.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include <functional>
#include <map>

namespace {

using xavtest::DashboardTest;
using xavtest::FixedRecord;
using xavtest::Record1;

// Colours are packed with red in the lowest byte, then green, then blue: red 255 and green 126
// give 32511.
constexpr std::int32_t kAmber = 255 + 126 * 256;
constexpr std::int32_t kGrey = 192 + 192 * 256 + 192 * 65536;

// Record 2 with a due date from column 16. Given to a female of lactation 0, it moves her from the
// non-dairy animals to the in-calf maiden heifers.
QString DueDateRecord()
{
    return FixedRecord(49).Put(16, QStringLiteral("01/09/2026")).Text();
}

class DashboardBuild : public DashboardTest {
protected:
    void SetUp() override
    {
        DashboardTest::SetUp();
        // The mean/median switch outlives a test, and a click or a refresh flips it; the tests
        // count on the first build showing the median.
        xavora::LactationProfileMean() = false;
    }
    // Answers every dialog: a modal form is noted by name and unloaded, a
    // message box by its text.
    void Answering(forms::ScriptedDialogs& d, int n)
    {
        // Each queued answer serves one dialog, so n is the number of dialogs a step may raise.
        for (int i = 0; i < n; ++i)
            d.AnswerWith([this](const forms::DialogRequest& r) {
                if (r.kind == forms::DialogKind::ModalForm && r.form) {
                    shown << r.form->Name();
                    forms::Unload(*r.form);
                } else {
                    shown << r.prompt;
                }
                return forms::DialogAnswer{};
            });
    }
    QStringList shown;
};

// One herd and what the profile must say of it. The values are checked for all six sections,
// captions and tool tips only for the section numbers listed.
struct ProfileCase {
    const char* name;
    std::function<void(DashboardBuild&)> herd;
    std::vector<double> values;
    std::map<int, QString> captions;
    std::map<int, QString> toolTips;
};

TEST_F(DashboardBuild, HerdProfileCountsTheAnimalsOnTheFarm)
{
    const auto cows = [](DashboardBuild& t, int lact, int n) {
        for (int i = 0; i < n; ++i) t.AddAnimal(Record1(QStringLiteral("F"), lact));
    };
    // The percentages are of the milking herd, here 10 + 9 + 5 + 3 = 27: 3 / 27 is 11 %, 10 / 27
    // is 37 % and 5 / 27 is 19 %. Lactations 4 and 7 fall together in the last section, 1 + 2 = 3.
    // With no milking herd the percentages are 0 and the heifers' tip leaves its bracket out.
    const std::vector<ProfileCase> cases = {
        {"three in-calf maiden heifers and a milking herd of 27",
         [&](DashboardBuild& t) {
             for (int i = 0; i < 3; ++i) t.AddAnimal(Record1(QStringLiteral("F"), 0), DueDateRecord());
             cows(t, 1, 10);
             cows(t, 2, 9);
             cows(t, 3, 5);
             cows(t, 4, 1);
             cows(t, 7, 2);
         },
         {0, 3, 10, 9, 5, 3},
         {{0, "Non-Dairy"}, {1, "MH = 11%"}, {2, "L1 = 37%"}, {3, "L2 = 33%"}, {4, "L3 = 19%"}, {5, "L4+ = 11%"}},
         {{1, "There are 3 Maiden Heifers in-calf (11% of the current Milking Herd)"},
          {2, "There are 10 Heifers in their 1st Lactation"},
          {3, "There are 9 Cows in Lactation 2"},
          {5, "There are 3 Cows above Lactation 3"}}},
        {"one bull and nothing else",
         [](DashboardBuild& t) { t.AddAnimal(Record1(QStringLiteral("M"), -1)); },
         {1, 0, 0, 0, 0, 0},
         {{0, "Non-Dairy"}, {1, "MH = 0%"}, {2, "L1 = 0%"}, {5, "L4+ = 0%"}},
         {{0, "There is 1 animal (Bulls, Beef & other Youngstock)"},
          {1, "There are 0 Maiden Heifers in-calf"},
          {2, "There are 0 Heifers in their 1st Lactation"}}},
        {"one cow in her first lactation",
         [&](DashboardBuild& t) { cows(t, 1, 1); },
         {0, 0, 1, 0, 0, 0},
         {{2, "L1 = 100%"}},
         {{2, "There is 1 Heifer in its 1st Lactation"}}},
        {"a maiden heifer without a due date and a female without a lactation are non-dairy; the sold are left out",
         [&](DashboardBuild& t) {
             // Of these four the first two count as non-dairy; the cow sold and the bull dead add
             // to no section, so the total is 2.
             t.AddAnimal(Record1(QStringLiteral("F"), 0));
             t.AddAnimal(Record1(QStringLiteral("F"), -1));
             t.AddAnimal(Record1(QStringLiteral("F"), 2, QStringLiteral("SOLD")));
             t.AddAnimal(Record1(QStringLiteral("M"), -1, QStringLiteral("DEAD")));
         },
         {2, 0, 0, 0, 0, 0},
         {},
         {{0, "There are 2 animals (Bulls, Beef & other Youngstock)"}}},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the records once per test, not per case; without this the herds would
        // add up.
        xavora::g_dicMonthlyAnimalRecords.clear();
        c.herd(*this);
        xavora::LoadDashboard(*form);
        // The graph is read back from the cache, keyed by slot, title and kind. In each section
        // place 0 is the value, 1 the caption and 4 the tool tip.
        const vb::VariantArray secs = Cached(QStringLiteral("1|Herd Profile|SG"));
        ASSERT_EQ(secs.size(), 6u);
        for (size_t k = 0; k < 6; ++k) EXPECT_EQ(vb::CDbl(secs[k].ArrayRef()[0]), c.values[k]) << k;
        for (const auto& [k, caption] : c.captions)
            EXPECT_EQ(vb::CStr(secs[static_cast<size_t>(k)].ArrayRef()[1]), caption);
        for (const auto& [k, tip] : c.toolTips) EXPECT_EQ(vb::CStr(secs[static_cast<size_t>(k)].ArrayRef()[4]), tip);
    }
    xavtest::KeepScreenshot(*form, QStringLiteral("dashboard_herd_profile.png"));
    // The graph is on the screen under its title.
    EXPECT_EQ(form->Find<forms::Label>(QStringLiteral("lblsgherd1"))->Caption(), QStringLiteral("Herd Profile"));
    EXPECT_EQ(form->Find<forms::Label>(QStringLiteral("lblsgherd1"))->ToolTipText(),
              QStringLiteral("The current 'age' Profile of the whole herd"));
}

TEST_F(DashboardBuild, WarrenRateOfTheServiceIntervalsIsAmberBetweenItsThresholds)
{
    // 3 intervals below 18 days, 10 of 18-24, 5 of 25-35, 2 of 36-48, 4 longer.
    for (int i = 0; i < 3; ++i) AddService(17);
    // Alternates 18 and 24, the two ends of the range, and spreads the services over the months:
    // four in month 0 and three each in months 1 and 2.
    for (int i = 0; i < 10; ++i) AddService(i % 2 ? 18 : 24, i % 3);
    for (int i = 0; i < 5; ++i) AddService(30, 2);
    for (int i = 0; i < 2; ++i) AddService(40, 1);
    for (int i = 0; i < 4; ++i) AddService(60);
    // Were it counted, the tool tip below would say 25 serves instead of 24.
    AddService(21, 8);   // beyond the last window: left out
    xavora::LoadDashboard(*form);

    ASSERT_NE(xavora::DashboardGraph(4), nullptr);
    EXPECT_FALSE(xavora::DashboardGaugeHasNoData(4));
    const vb::VariantArray rv = Cached(QStringLiteral("4|Service interval|AG"));
    // Place 0 is the text of the current answer and places 1 to 6 are the colours of the bars, the
    // current one last.
    ASSERT_EQ(rv.size(), 7u);
    EXPECT_EQ(vb::CStr(rv[0]), QStringLiteral("0.40"));
    EXPECT_EQ(vb::CLng(rv[6]), kAmber);   // the current bar, at the arrow's head
    ASSERT_NE(xavora::DashboardCurrentAnswerLabel(4), nullptr);
    EXPECT_EQ(xavora::DashboardCurrentAnswerLabel(4)->Caption(), QStringLiteral("0.40"));
    EXPECT_EQ(form->Find<forms::Label>(QStringLiteral("lblsgFert3"))->ToolTipText(),
              QStringLiteral("The \"Warren Rate\" Service Interval Measure"));

    // The tool tips of the description the gauge was given.
    const auto graphs = xavora::dashboard::BuildSlotGraphs(xavora::dashboard::GatherFigures(false));
    const vb::VariantArray tips = graphs[3].gauge.ArrayRef()[4].ArrayRef();
    EXPECT_EQ(vb::CStr(tips[0]), QStringLiteral("The current Warren Rate = 0.40 (24 serves)"));
    // A month back the window leaves out the 11 services of month 0 (3 + 4 + 4), and 24 - 11 = 13
    // remain. Three months back it starts after month 2, and no service is left.
    EXPECT_EQ(vb::CStr(tips[1]), QStringLiteral("Warren Rate 1 month ago = 0.53 (13 serves)"));
    EXPECT_EQ(vb::CStr(tips[3]), QStringLiteral("Warren Rate 3 month ago = 0.00 (0 serves)"));
}

TEST_F(DashboardBuild, AnEmptyDataSetShowsEveryGaugeGreyWithNoData)
{
    xavora::LoadDashboard(*form);
    // Slots 3 to 9 are the gauges; 1, 2 and 10 are stacked graphs. The titles form part of the
    // cache key, so their double blanks count.
    const std::map<int, QString> gauges = {{3, "100d In-Calf Rate"},  {4, "Service interval"},
                                           {5, "Mastitis Incidence"}, {6, "SCC>200 Rate"},
                                           {7, "Lameness Incidence"}, {8, "Condition  Score  Change"},
                                           {9, "305d Yield"}};
    for (const auto& [slot, title] : gauges) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_NE(xavora::DashboardGraph(slot), nullptr);
        EXPECT_TRUE(xavora::DashboardGaugeHasNoData(slot));
        ASSERT_NE(xavora::DashboardCurrentAnswerLabel(slot), nullptr);
        EXPECT_EQ(xavora::DashboardCurrentAnswerLabel(slot)->Caption(), QStringLiteral("No Data"));
        const vb::VariantArray rv = Cached(QString::number(slot) + QLatin1Char('|') + title + QStringLiteral("|AG"));
        ASSERT_EQ(rv.size(), 7u);
        EXPECT_EQ(vb::CStr(rv[0]), QStringLiteral("No Data"));
        for (size_t k = 1; k < 7; ++k) EXPECT_EQ(vb::CLng(rv[k]), kGrey);
    }
    // The stacked graphs draw their zero captions.
    const vb::VariantArray services = Cached(QStringLiteral("2|No. Serves --> Conception|SG"));
    ASSERT_EQ(services.size(), 6u);
    EXPECT_EQ(vb::CStr(services[5].ArrayRef()[4]), QStringLiteral("0 Cows + Heifers required more than 5 services"));
    const vb::VariantArray profile = Cached(QStringLiteral("10|Lactation Profile (Median)|SG"));
    ASSERT_EQ(profile.size(), 4u);
    EXPECT_EQ(vb::CStr(profile[0].ArrayRef()[1]), QStringLiteral("C->1S=0"));
    // Ten slots make 11 entries because the lactation profile is cached twice, as median under 10
    // and as mean under 11.
    EXPECT_EQ(xavora::g_dicDashboardGraphs->Count(), 11);
    xavtest::KeepScreenshot(*form, QStringLiteral("dashboard_no_data.png"));
}

TEST_F(DashboardBuild, TheLactationProfileSwitchesBetweenMedianAndMean)
{
    for (int days : {20, 25}) {
        FixedRecord r2(49);
        // Columns 26 to 30 take the days from calving to first service and column 31 a count of 1.
        // The middle of 20 and 25 is 22.5: the median rounds it up to 23, the mean to the even 22,
        // so the two captions differ.
        r2.Right(26, 5, days).Put(31, QStringLiteral("1"));
        AddAnimal(Record1(QStringLiteral("F"), 2), r2.Text());
    }
    forms::Label* title = form->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    xavora::LoadDashboard(*form);
    EXPECT_EQ(title->Caption(), QStringLiteral("Lactation Profile (Median)"));
    EXPECT_EQ(vb::CStr(Cached(QStringLiteral("10|Lactation Profile (Median)|SG"))[0].ArrayRef()[1]), QStringLiteral("C->1S=23"));
    const vb::VariantArray mean = Cached(QStringLiteral("11|Lactation Profile (Mean)|SG"));
    ASSERT_EQ(mean.size(), 4u);
    EXPECT_EQ(vb::CStr(mean[0].ArrayRef()[1]), QStringLiteral("C->1S=22"));
    EXPECT_EQ(vb::CStr(mean[0].ArrayRef()[4]), QStringLiteral("The mean average No.of days from Calving --> 1st Service = 22"));

    title->Click();
    EXPECT_EQ(title->Caption(), QStringLiteral("Lactation Profile (Mean)"));
    title->Click();
    EXPECT_EQ(title->Caption(), QStringLiteral("Lactation Profile (Median)"));
    xavora::BuildDashboardGraphs(*form, false);   // a refresh switches it too
    EXPECT_EQ(title->Caption(), QStringLiteral("Lactation Profile (Mean)"));
    EXPECT_EQ(xavora::g_dicDashboardGraphs->Count(), 11);
}

// The herd summary's print shows the lactation profile the main screen
// shows, under its title: the median after the first build, the mean once
// the profile's title has been clicked.  The other statistic, cached beside
// it, prints neither its bars nor its figures (intervals of 20, 25 and 90
// days: a median of 25, a mean of 45).
TEST_F(DashboardBuild, TheHerdSummaryPrintsTheLactationProfileTheScreenShows)
{
    for (int days : {20, 25, 90}) {
        FixedRecord r2(49);
        r2.Right(26, 5, days).Put(31, QStringLiteral("1"));
        AddAnimal(Record1(QStringLiteral("F"), 2), r2.Text());
    }
    form->show();
    // The click below is real input, which needs the window to be shown and active.
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    xavora::LoadDashboard(*form);
    QCoreApplication::processEvents();
    forms::Label* title = form->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(xavora::g_dicDashboardGraphs->Count(), 11) << "the cache holds both statistics";
    struct Shown {
        const char* title;
        const char* shown;   // the controls' prefix on the page
        const char* other;
        const char* figure;  // the first interval, as printed
        const char* otherFigure;
    };
    // The order matters: the first build shows the median, and the one click in the second pass
    // turns it to the mean.
    const Shown cases[] = {{"Lactation Profile (Median)", "LPMed", "LPMean", "C->1S=25", "C->1S=45"},
                           {"Lactation Profile (Mean)", "LPMean", "LPMed", "C->1S=45", "C->1S=25"}};
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.title);
        if (QString::fromLatin1(c.shown) == QLatin1String("LPMean")) ASSERT_TRUE(xavtest::Click(title));
        ASSERT_EQ(title->Caption().toStdString(), c.title);
        rptHerdSummaryFS print;
        print.HeaderLines(rptHerdSummaryFS::HeaderLinesOf(form.get()));
        print.RunUnseen();
        ASSERT_EQ(print.Rpt().Pages().size(), 1u);
        QStringList printed, others;
        // Sorts the page's items by name. Neither LPMed nor LPMean begins with the other, so the
        // prefixes cannot be mixed up. For the other statistic, captions count as well as bars.
        for (const report::PageItem& it : print.Rpt().Pages().front().items()) {
            if (it.name.startsWith(QLatin1String("img") + QLatin1String(c.shown))) printed << it.name;
            if (it.name.startsWith(QLatin1String("img") + QLatin1String(c.other)) ||
                it.name.startsWith(QLatin1String("lbl") + QLatin1String(c.other)))
                others << it.name;
            if (it.name == QLatin1String("lbl") + QLatin1String(c.shown)) EXPECT_EQ(it.text.toStdString(), c.title);
        }
        EXPECT_FALSE(printed.isEmpty()) << "the profile shown is printed";
        EXPECT_TRUE(others.isEmpty()) << "the other statistic prints nothing: " << others.join(' ').toStdString();
        // The PDF as a reader shows it.
        report::PdfExport pdf;
        // The prefix in the name keeps the second pass from writing over the first file.
        pdf.FileName = dir.filePath(QStringLiteral("herd_summary_%1.pdf").arg(QLatin1String(c.shown)));
        pdf.Export(print.Rpt());
        QProcess text;
        // Needs the pdftotext program on the path. The last argument sends the text to standard
        // output; if the program cannot start or takes over 30 seconds, the wait returns false and
        // the test ends.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.FileName, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput());
        // An empty text would satisfy the check that the other figure is absent, so it is ruled
        // out first.
        ASSERT_FALSE(read.isEmpty()) << "pdftotext read nothing";
        // The title in two lines over the graph.
        EXPECT_TRUE(read.contains(QString::fromLatin1(c.title).section(QLatin1Char(' '), -1))) << read.toStdString();
        EXPECT_TRUE(read.contains(QLatin1String(c.figure))) << read.toStdString();
        EXPECT_FALSE(read.contains(QLatin1String(c.otherFigure))) << read.toStdString();
        const QString pictures = xavtest::ArtefactsFolder();
        if (!pictures.isEmpty())
            QFile::copy(pdf.FileName, QDir(pictures).filePath(QFileInfo(pdf.FileName).fileName()));
    }
}

// An empty expectation is checked too: it stands for no dialog, an unchanged report or no screen
// opened.
struct RouteCase {
    const char* control;
    bool viaTitleDoubleClick;
    QString shown;        // the notice or message shown; empty: nothing
    QString report;       // the last report recorded; empty: left as it was
    QString group;
    QString view;         // the view the report screen opened on; empty: none opened
};

// The report screen a drill-down left open, unloaded; its selected view's key
// (empty when none was open).
QString CloseOpenedReport(bool& ownerHidden, forms::Form& owner)
{
    QString view;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<forms::Form*>(w);
        if (!f || f->Name() != QLatin1String("frmGenericAniReport") || !f->isVisible()) continue;
        if (auto* tabs = f->Find<forms::TabStrip>(QStringLiteral("tabRptView")); tabs && tabs->SelectedItem())
            view = tabs->SelectedItem()->Key();
        forms::Unload(*f);
    }
    // Read after the unloading, so it tells whether the owner stays out of sight once the report
    // screen has gone.
    ownerHidden = !owner.isVisible();
    return view;
}

TEST_F(DashboardBuild, DrillDownsRouteEachGraphToItsReport)
{
    // Mastitis cases and cell counts, so that those two gauges have data.
    AddAnimal(Record1(QStringLiteral("F"), 2), FixedRecord(49).Right(5, 3, 1).Text(),
              FixedRecord(18).Put(7, QStringLiteral("11")).Text());
    xavora::LoadDashboard(*form);
    // picGraph counts from 0, so picGraph(1) and the title lblsgFert1 are both slot 2 and must
    // lead to the same report. picGraph(2), slot 3, has no data here and opens nothing.
    const std::vector<RouteCase> cases = {
        {"picGraph(1)", false, {}, "FTCO", "FER", "EFFICIENCY"},
        {"lblsgFert1", true, {}, "FTCO", "FER", "EFFICIENCY"},
        {"picGraph(4)", false, {}, "HHAZ", "MAS", "24MONTH"},
        {"lblsgMas1", true, {}, "HHAZ", "MAS", "24MONTH"},
        {"lblsgHlt1", false, {}, {}, {}, {}},   // lameness: no data, nothing opens
        {"picGraph(2)", false, {}, {}, {}, {}},
        {"picGraph(5)", false, "Cannot show report as their are no individual milk recordings on file!", {}, {}, {}},
        {"picGraph(9)", false, {}, "CALM", "FER", "CALVPATTERN"},
        // The herd summary: its print in the report screen (which opens on
        // its criteria tab, put away behind the print); the last report stays.
        {"picGraph(0)", false, {}, {}, {}, "CRITERIA"},
        {"picClientLogo", false, {}, {}, {}, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.control);
        // OLD marks the three values before each double-click: a route that records no report must
        // leave all three standing.
        xavora::g->g_strLastArea = QStringLiteral("OLD");
        xavora::g->g_LastReport = QStringLiteral("OLD");
        xavora::g->g_LastReportGroup = QStringLiteral("OLD");
        shown.clear();
        // The report screen of the case before may have hidden the main screen, so it is shown
        // again each time.
        form->show();
        forms::ScriptedDialogs dialogs;
        // Two answers are ready though a case expects one dialog at most, so an unexpected second
        // one lands in the list and fails the comparison.
        Answering(dialogs, 2);
        if (c.viaTitleDoubleClick)
            forms::Control::Raise(form->Find<forms::Label>(QLatin1String(c.control))->DblClick);
        else
            xavora::DashboardDblClick(*form, QLatin1String(c.control));
        EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(xavora::g->g_LastReport, c.report.isEmpty() ? QStringLiteral("OLD") : c.report);
        EXPECT_EQ(xavora::g->g_LastReportGroup, c.group.isEmpty() ? QStringLiteral("OLD") : c.group);
        EXPECT_EQ(xavora::g->g_strLastArea, c.report.isEmpty() ? QStringLiteral("OLD") : QStringLiteral("VET"));
        bool hidden = false;
        EXPECT_EQ(CloseOpenedReport(hidden, *form), c.view);
        // The report screen takes the main screen's place.
        EXPECT_EQ(hidden, !c.view.isEmpty());
    }
    // The table behind the routing.
    const auto& table = xavora::DashboardDrillDowns();
    // Place n belongs to slot n + 1. Place 6, lameness, can be checked only here, as its gauge had
    // no data to open a report with.
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[4].strFixedItem, QStringLiteral("Z"));
    EXPECT_EQ(table[4].strTab, QStringLiteral("24MONTH"));
    EXPECT_EQ(table[6].strReportCode, QStringLiteral("HHAL"));
    EXPECT_EQ(table[6].strFixedItem, QStringLiteral("L"));
    EXPECT_EQ(table[8].strTab, QStringLiteral("YIELDSUM"));
    EXPECT_TRUE(table[9].vntActionDate.IsEmpty());
}

// A double-click on a bar of a graph, or on the caption laid on it, opens
// the graph's report screen once.
TEST_F(DashboardBuild, ADoubleClickOnABarOpensOneReportScreen)
{
    for (int days : {20, 25}) {
        FixedRecord r2(49);
        r2.Right(26, 5, days).Put(31, QStringLiteral("1"));
        AddAnimal(Record1(QStringLiteral("F"), 2), r2.Text());
    }
    form->show();
    xavora::LoadDashboard(*form);
    QCoreApplication::processEvents();
    // Index 9 is slot 10, the lactation profile, which has bars because the two cows have
    // intervals.
    auto* receptor = form->Find<forms::Control>(QStringLiteral("picGraph"), 9);
    ASSERT_NE(receptor, nullptr);
    // Guarded pointers: if opening a report deleted a part, its pointer turns null and the check
    // at the head of the loop fails instead of touching freed memory.
    std::vector<QPointer<QWidget>> parts;
    // The parts the user can reach: those the window shows at their centre.
    for (QWidget* w : receptor->widget()->findChildren<QWidget*>()) {
        if (!w->objectName().contains(QLatin1String("_Section_")) || !w->isVisible() || w->size().isEmpty()) continue;
        // A part counts only if it is the topmost widget at its own centre; a bar whose centre
        // lies under its caption is left out, as a click there would reach the caption.
        if (w->window()->childAt(w->mapTo(w->window(), w->rect().center())) == w) parts.emplace_back(w);
    }
    ASSERT_GE(parts.size(), 2u) << "a bar and its caption";
    // Counts hidden report screens too, which CloseOpenedReport passes over.
    auto reportScreens = [] {
        int n = 0;
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String("frmGenericAniReport")) ++n;
        return n;
    };
    for (const QPointer<QWidget>& part : parts) {
        ASSERT_TRUE(part);
        SCOPED_TRACE(xavtest::WidgetName(part));
        ASSERT_TRUE(xavtest::Click(part, QPoint(-1, -1), true));
        EXPECT_EQ(reportScreens(), 1);
        bool hidden = false;
        EXPECT_EQ(CloseOpenedReport(hidden, *form), QStringLiteral("CALVPATTERN"));
        EXPECT_TRUE(hidden);
        EXPECT_EQ(reportScreens(), 0) << "no report screen stays open out of sight";
        // Goes over a copy, since unloading takes forms out of the live list. It clears what a
        // failed check left behind, so the next part starts from none.
        for (forms::Form* f : std::vector<forms::Form*>(forms::Form::Forms()))
            if (f->Name() == QLatin1String("frmGenericAniReport")) forms::Unload(*f);
        // The report had taken the main screen's place; the next click needs it back and drawn.
        form->show();
        QCoreApplication::processEvents();
    }
}

TEST_F(DashboardBuild, ABenchmarkingRunWritesTheFiguresAndDrawsNothing)
{
    for (int i = 0; i < 3; ++i) AddAnimal(Record1(QStringLiteral("F"), 0), DueDateRecord());
    std::map<QString, vb::Variant> fields;
    // The sink writes into the local map by reference, so it is taken out again before the test
    // ends. A field sent a second time is a failure.
    xavora::SetBenchmarkFieldSink([&](const QString& section, const QString& field, const vb::Variant& value) {
        EXPECT_EQ(section, QStringLiteral("HS"));
        EXPECT_FALSE(fields.count(field)) << field.toStdString();
        fields[field] = value;
    });
    xavora::g_blnBenchmarkRun = true;
    xavora::LoadDashboard(*form);
    // Put back at once, because the flag is global and keeps later builds from drawing.
    xavora::g_blnBenchmarkRun = false;
    xavora::SetBenchmarkFieldSink({});
    EXPECT_EQ(xavora::g_dicDashboardGraphs->Count(), 0);
    EXPECT_EQ(xavora::DashboardGraph(1), nullptr);
    // Counted before the lookups below, since reading a missing key with [] would add it to the
    // map.
    EXPECT_EQ(fields.size(), 62u);
    // Field 2 carries the in-calf maiden heifers, the three animals added above.
    EXPECT_EQ(vb::CLng(fields[QStringLiteral("2")]), 3);
    EXPECT_EQ(vb::CStr(fields[QStringLiteral("31")]), QStringLiteral("0.00"));
    EXPECT_TRUE(fields.count(QStringLiteral("104")));
    EXPECT_FALSE(xavora::LactationProfileMean());   // left as it was found
}

} // namespace

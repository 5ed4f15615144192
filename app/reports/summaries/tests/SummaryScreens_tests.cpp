// The herd summaries reached as a user reaches them: the dashboard's herd
// summary by a double click, the fertility action chart, the dashboard's
// print and the block summary from the report chooser, each shown in the
// report screen in the main screen's place.
#include "app/Globals.h"
#include "app/main/DashboardData.h"
#include "app/main/frmIntro.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"
#include "app/reports/summaries/rptFertilityActionChart.h"
#include "app/reports/summaries/rptHerdSummary.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the summaries through real clicks on the main screen and the report chooser, then draws
// the pages with made-up figures for pictures. A click opens a report screen and hides the main
// screen; closing the report brings up the chooser as a modal form, and leaving the chooser shows
// the main screen again. The answers for a modal form must be set before the step that opens it,
// since that step does not return until the form closes. Report screens are found among the
// application's top-level windows, so the fixture notes those already there before each test.
class SummaryScreens : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        // Report screens another test left open are not this test's.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w)) m_before << QPointer<frmGenericAniReport>(r);
    }
    // The report screen this test opened, activated as the window system
    // does when it is shown.
    frmGenericAniReport* reportScreen() const
    {
        // Takes the first report screen that is loaded and was not there at the start. Closed
        // screens may still be among the top-level widgets, and the Loaded check passes over them.
        // Activate is raised at each call, not just the first.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && !before(r)) {
                forms::Control::Raise(r->Activate);
                return r;
            }
        return nullptr;
    }
    bool before(const frmGenericAniReport* r) const
    {
        // A guarded pointer turns null when its screen is deleted, so a new screen that happens to
        // get the same address is not taken for an old one.
        for (const auto& p : m_before)
            if (p && p.data() == r) return true;   // a screen deleted since is no longer among them
        return false;
    }
    QList<QPointer<frmGenericAniReport>> m_before;
};

TEST_F(SummaryScreens, TheDashboardsHerdSummaryOpensItsPrint)
{
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    forms::Control* title = intro->Find<forms::Control>(xavora::dashboard::TitleLabelOfSlot(1));
    ASSERT_NE(title, nullptr);
    QTest::qWait(300);   // a second activation soon after the first would end the program
    // A double click on the graph's title opens what it shows.
    ASSERT_TRUE(xavtest::Click(title, true));
    // Lets queued work finish, so that the report screen is up before it is looked for.
    QCoreApplication::processEvents();
    frmGenericAniReport* screen = reportScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_Reports->m_strRpt, QStringLiteral("HOV"));
    EXPECT_FALSE(intro->Visible());
    xavtest::KeepScreenPicture(*screen, QStringLiteral("herd_summary_dashboard_print.png"));
    // Closing it: the report screen offers the chooser, which is left.
    forms::ScriptedDialogs dialogs;
    // The cast to a reference throws if some other form opens, so an unexpected dialog cannot pass
    // for the chooser.
    dialogs.WhileModal([](forms::Form& form) { EXPECT_TRUE(xavtest::Click(dynamic_cast<frmReportTest&>(form).cmdExit)); });
    screen->cmdAbandon_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(intro->Visible());
}

TEST_F(SummaryScreens, TheChooserRunsTheActionChartThePrintAndTheBlockSummary)
{
    // A one-page stand-in for the fertility summary (which has tests of its
    // own) in the block summary.
    const auto real = Xav_Functions_Vorlen::FertilitySummaryMaker();
    Xav_Functions_Vorlen::FertilitySummaryMaker() = [](vb::Date, const QString&, CShowProgress*, bool) {
        auto page = std::make_shared<DesignerWindow>(QStringLiteral("rptFertilitySummary"));
        designer::PrintDetailOnce(page->Rpt());
        return page;
    };
    // Puts the real maker back however the test ends, including the early return of a failed
    // ASSERT.
    struct Restore {
        Xav_Functions_Vorlen::SummaryMaker maker;
        ~Restore() { Xav_Functions_Vorlen::FertilitySummaryMaker() = maker; }
    } restore{real};
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    QTest::qWait(300);   // a second activation soon after the first would end the program
    struct Case {
        const char* group;
        const char* code;
        const char* shownAs;
        const char* picture;
    };
    // The code picked in the chooser is not always the one the report screen carries: HERDS is
    // shown as HOV, the same report the dashboard's double click opens, and BLOCK as ALLSUM.
    const std::vector<Case> cases = {{"FER", "FTAC", "FTAC", "herd_summary_fertility_action_chart.png"},
                                     {"SUM", "HERDS", "HOV", "herd_summary_print_from_chooser.png"},
                                     {"SUM", "BLOCK", "ALLSUM", "herd_summary_block_summary.png"}};
    // In the chooser: the report picked by clicks and run; the last time
    // round the chooser is left.
    auto pick = [](const Case* c) {
        // The pointer is copied into the handler and read later, when the chooser opens, so it
        // must point into the cases list, which stays unchanged until the test ends. A null
        // pointer means leave the chooser.
        return [c](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            if (!c) {
                EXPECT_TRUE(xavtest::Click(chooser.cmdExit));
                return;
            }
            // The group comes first, because the report is then picked from the list beside the
            // tree. Events are processed before the button is pressed so that the choice has taken
            // effect.
            EXPECT_TRUE(xavtest::ClickNode(*chooser.tvTreeView, QString::fromLatin1(c->group)));
            EXPECT_TRUE(xavtest::ClickListItem(*chooser.lvListView, QString::fromLatin1(c->code)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(xavtest::Click(chooser.cmdGoReport));
        };
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(pick(&cases[0]));
        // The main screen's reports button, pressed as the main screen's own tests press it.
        intro->cmdAdvancedReports->Value(true);
        // Only the chooser itself may have been asked for; a message box would appear here as
        // another kind, and its prompt is printed.
        for (const auto& r : dialogs.Asked())
            EXPECT_EQ(r.kind, forms::DialogKind::ModalForm) << r.prompt.toStdString();
    }
    // The first report was already picked when the chooser opened above. Each round checks the
    // report now showing, then closes it with the next choice lined up: round 0 sees FTAC and
    // picks HERDS, round 1 sees HOV and picks BLOCK, round 2 sees ALLSUM and leaves the chooser.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        QCoreApplication::processEvents();
        frmGenericAniReport* screen = reportScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_Reports->m_strRpt, QString::fromLatin1(c.shownAs));
        EXPECT_FALSE(intro->Visible());
        xavtest::KeepScreenPicture(*screen, QString::fromLatin1(c.picture));
        // Closing the report screen brings the chooser back.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(pick(i + 1 < cases.size() ? &cases[i + 1] : nullptr));
        screen->cmdAbandon_Click();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(intro->Visible());
}

// The whole first page of a report as printed, kept beside the screen
// pictures (the preview shows only its top).
void KeepPagePicture(const report::Report& rpt, const QString& name)
{
    // A folder named in the environment comes before the tests' usual one; if both are empty, no
    // picture is made.
    QString dir = qEnvironmentVariable("XAVORA_PICTURES");
    if (dir.isEmpty()) dir = xavtest::ArtefactsFolder();
    if (dir.isEmpty() || rpt.Pages().empty()) return;
    const report::Page& page = rpt.Pages().front();
    // Twelve twips to a pixel is 120 dots an inch, so a width of 11906 gives 992 pixels. The
    // painter below is scaled by the same twelfth.
    QImage image(page.Width() / 12, page.Height() / 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / 12, 1.0 / 12);
    page.paint(painter);
    painter.end();
    // Saving does not create folders, and the one from the environment may not exist yet.
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

// Figures for the pictures: every cell of a table counted from 1 a number.
vb::Variant numbers(int rows, int cols, double base)
{
    // One element more than the count, because index 0 is left unused in both the table and its
    // rows.
    vb::VariantArray t(size_t(rows) + 1);
    for (int r = 1; r <= rows; ++r) {
        vb::VariantArray row(size_t(cols) + 1);
        // Each cell differs from its neighbours, so a swapped row or column shows in the picture:
        // with a base of 20, row 2, column 3 holds 26.0.
        for (int c = 1; c <= cols; ++c) row[size_t(c)] = vb::Variant(QString::number(base + r * 1.5 + c, 'f', 1));
        t[size_t(r)] = vb::Variant(row);
    }
    return vb::Variant(t);
}

TEST_F(SummaryScreens, TheSummaryPagesWithTheirFigures)
{
    // The herd mastitis summary.
    rptHerdSummary herd;
    herd.ThisEnterprise(xavora::g_strFirstBovineType);
    herd.ThisRecordingDate(vb::DateSerial(2025, 11, 20));
    rptHerdSummary::Figures f;
    f.production = numbers(19, 4, 20);
    f.herd = numbers(7, 2, 30);
    f.infection = numbers(6, 4, 5);
    vb::VariantArray chart(4);
    // Row 1 holds the months, rows 2 and 3 the two series. Month numbers past 12 roll into the
    // next year, so the 18 columns run from 1 July 2024 to 1 December 2025. The first series
    // climbs steadily from 185 to 270; the second moves between 150 and 186, so the two lines are
    // easy to tell apart.
    for (int r = 1; r <= 3; ++r) {
        vb::VariantArray row(19);
        for (int m = 1; m <= 18; ++m)
            row[size_t(m)] = r == 1 ? vb::Variant(vb::Format(vb::Variant(vb::DateSerial(2024, 6 + m, 1)),
                                                             QStringLiteral("dd-mmm-yy")))
                                    : vb::Variant(QString::number(r == 2 ? 180 + 5 * m : 150 + 9 * (m % 5)));
        chart[size_t(r)] = vb::Variant(row);
    }
    f.chart = vb::Variant(chart);
    f.ntiLact = 0.92;
    f.ntiDry = 1.1;
    // The figures are handed over before the preview, which makes the page from them.
    herd.UseFigures(f);
    herd.ZoomSetting(-1);
    herd.ShowPreview();
    QCoreApplication::processEvents();
    EXPECT_EQ(herd.Rpt().Pages().size(), 1u);
    xavtest::KeepScreenPicture(herd, QStringLiteral("herd_summary_mastitis_page.png"));
    KeepPagePicture(herd.Rpt(), QStringLiteral("herd_summary_mastitis_page_whole.png"));
    forms::Unload(herd);

    // The dashboard's print of a dashboard with graphs.
    {
        // The shared pointer keeps the current graphs alive while a new dictionary takes their
        // place; they are put back at the end of the block.
        const auto saved = xavora::g_dicDashboardGraphs;
        xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
        // A segment is a value, its caption and its colour, in that order.
        auto seg = [](double v, const char* text, long colour) {
            return vb::Variant(vb::VariantArray{vb::Variant(v), vb::Variant(QString::fromLatin1(text)),
                                                vb::Variant(std::int32_t(colour))});
        };
        // A gauge has seven elements: the value as text, five band colours and the arrow's colour.
        auto gauge = [](const char* value, long arrow) {
            vb::VariantArray a{vb::Variant(QString::fromLatin1(value))};
            const long bands[] = {forms::RGB(255, 0, 0), forms::RGB(255, 126, 0), forms::RGB(0, 255, 0),
                                  forms::RGB(0, 255, 0), forms::RGB(255, 126, 0)};
            for (long b : bands) a.push_back(vb::Variant(std::int32_t(b)));
            a.push_back(vb::Variant(std::int32_t(arrow)));
            return vb::Variant(a);
        };
        // The key carries the graph's number, its title and its kind, parted by bars. Keys ending
        // in SG go with a list of segments, those ending in AG with a gauge.
        auto add = [](const char* key, const vb::Variant& v) {
            xavora::g_dicDashboardGraphs->Add(vb::Variant(QString::fromLatin1(key)), v);
        };
        add("1|Herd Profile|SG", vb::Variant(vb::VariantArray{seg(62, "Milking", forms::RGB(0, 112, 192)),
                                                              seg(18, "Dry", forms::RGB(146, 208, 80)),
                                                              seg(25, "Heifers", forms::RGB(255, 192, 0))}));
        add("2|No. Serves --> Conception|SG",
            vb::Variant(vb::VariantArray{seg(40, "1st %%", forms::RGB(0, 176, 80)), seg(30, "2nd %%", forms::RGB(146, 208, 80)),
                                         seg(20, "3rd %%", forms::RGB(255, 192, 0)), seg(10, "4th %%", forms::RGB(255, 0, 0))}));
        const char* gauges[][2] = {{"3|100d In-Calf Rate|AG", "48%"}, {"4|Service Interval|AG", "26"},
                                   {"5|Mastitis Incidence|AG", "31"}, {"6|SCC > 200 Rate|AG", "14%"},
                                   {"7|Lameness Incidence|AG", "22"}, {"8|Condition Score Change|AG", "-0.4"},
                                   {"9|305d Yield|AG", "8,450"}};
        const long arrows[] = {forms::RGB(0, 255, 0), forms::RGB(255, 126, 0), forms::RGB(255, 0, 0),
                               forms::RGB(0, 255, 0), forms::RGB(128, 128, 128), forms::RGB(255, 126, 0),
                               forms::RGB(0, 255, 0)};
        // Gauges and arrows are matched by position, so the two lists and this bound of 7 have to
        // change together.
        for (int i = 0; i < 7; ++i) add(gauges[i][0], gauge(gauges[i][1], arrows[i]));
        add("10|Lactation Profile (Median)|SG",
            vb::Variant(vb::VariantArray{seg(72, "C -> 1S", forms::RGB(0, 112, 192)), seg(41, "1S -> LS", forms::RGB(0, 176, 240)),
                                         seg(190, "LS -> Dry", forms::RGB(146, 208, 80)), seg(60, "Dry -> Due", forms::RGB(255, 192, 0))}));
        rptHerdSummaryFS print;
        print.HeaderLines({QStringLiteral("Herd Summary"), QStringLiteral("Data Source : Milk recording"),
                           QStringLiteral("Last Rec. : 20/11/2025"), QStringLiteral("Last Action : 15/12/2025")});
        // Builds the pages without showing a window, which is all the picture needs.
        print.RunUnseen();
        KeepPagePicture(print.Rpt(), QStringLiteral("herd_summary_dashboard_print_page.png"));
        xavora::g_dicDashboardGraphs = saved;
    }

    // The fertility action chart of three cows over four weeks.
    auto rs = std::make_shared<jet::ado::Recordset>();
    // This recordset lives in memory with no table behind it, so its fields must be added before
    // it is opened.
    for (const char* n : {"Code", "Event", "Planned", "DaysFromCalving"})
        rs->Fields().Append(QString::fromLatin1(n), jet::ado::adVarWChar, 20);
    rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("EventDate"), jet::ado::adDate);
    rs->Open();
    const vb::Date monday = vb::DateSerial(2025, 12, 15);
    // Days are counted from the Monday the chart starts on: -40 is 5 November 2025 and 24 is 8
    // January 2026. In these rows the events before that Monday are marked A and those after it P.
    // The rows of one cow stand together.
    const struct {
        int cow;
        const char* code;
        int day;
        const char* event;
        const char* planned;
    } rows[] = {{1, "101", -40, "C", "A"}, {1, "101", -12, "H", "A"}, {1, "101", 3, "S", "P"}, {1, "101", 24, "P", "P"},
                {2, "214", -20, "S", "A"}, {2, "214", 8, "+", "P"}, {2, "214", 20, "D", "P"}, {3, "37", -60, "S", "A"},
                {3, "37", 1, "C", "P"},    {3, "37", 22, "B", "P"}};
    for (const auto& r : rows) {
        // Names and values are paired by position, so both lists must keep the same order.
        rs->AddNew(QStringList{QStringLiteral("LSIDNo"), QStringLiteral("Code"), QStringLiteral("EventDate"),
                               QStringLiteral("Event"), QStringLiteral("Planned"), QStringLiteral("DaysFromCalving")},
                   vb::VariantArray{vb::Variant(std::int32_t(r.cow)), vb::Variant(QString::fromLatin1(r.code)),
                                    vb::Variant(vb::DateAdd(QStringLiteral("d"), r.day, monday)),
                                    vb::Variant(QString::fromLatin1(r.event)), vb::Variant(QString::fromLatin1(r.planned)),
                                    vb::Variant(QStringLiteral("55"))});
        rs->Update();
    }
    // Adding rows leaves the recordset on the last one; the chart is given it at the first.
    rs->MoveFirst();
    std::shared_ptr<jet::ado::Recordset> data = rs;
    rptFertilityActionChart actionChart;
    // Four weeks from 15 December run to 11 January, so the latest planned event, on 8 January,
    // still falls inside the chart.
    actionChart.rptFertilityActionReportSetUpParams(data, monday, QStringLiteral("frmIntro"), xavora::g_strFirstBovineType,
                                                    4, QString(), QStringLiteral("Breed"));
    actionChart.ZoomSetting(-1);
    actionChart.ShowPreview();
    QCoreApplication::processEvents();
    // The ten events belong to three cows, so the count is of animals, not of rows.
    EXPECT_EQ(actionChart.Cows(), 3);
    xavtest::KeepScreenPicture(actionChart, QStringLiteral("herd_summary_fertility_action_chart_rows.png"));
    KeepPagePicture(actionChart.Rpt(), QStringLiteral("herd_summary_fertility_action_chart_page.png"));
    forms::Unload(actionChart);
}

} // namespace

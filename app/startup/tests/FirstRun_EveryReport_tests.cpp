// Every animal report of the chooser, from the main screen by mouse: each is
// opened on a small herd with beef stores, recorded sheep, a flock,
// treatments and a vet action, laid out, then "Print Preview" is pressed, and
// in the preview the print tool and "Export" are clicked.  The print goes to
// the print seam, the export to a file of the program folder; a picture of
// each preview is kept.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/output/designers/rptGraph.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/PaintedTexts.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/report/Exports.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace FirstRun_EveryReport_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Thirty cows of the herd maker over two years (with their treatments), and
// after them beef stores
// weighed, fed and sold, two recorded sheep (the ewe lambing twins, one sold),
// a flock bought, lambing and sold, a cow bought, calving, fed with her group
// and lame.
const char kEveryReportLines[] =
    "2025-01-05 purchase UK300001 sex=C dob=2020-03-01 seller=\"Hill Farm\"\n"
    "2025-01-10 purchase UK700001 sex=S dob=2024-01-01 type=B2 group=Stores price=600 seller=\"Hill Farm\"\n"
    "2025-01-10 purchase UK700002 sex=S dob=2024-02-01 type=B2 group=Stores price=500 seller=\"Hill Farm\"\n"
    "2025-01-10 weight UK700001 value=300\n"
    "2025-01-10 weight UK700002 value=250\n"
    "2025-01-11 groupfeed Stores feed=\"Beef Nuts\" qty=10 days=100 value=500\n"
    "2025-02-01 sheep UK0123450001 sex=E dob=2022-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2025-02-01 sheep UK0123450009 sex=R dob=2021-03-01 breed=SUF seller=\"Ram Breeders\" price=400\n"
    "2025-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\" mark=UK0123\n"
    "2025-04-01 flock S1 move=born sex=L breed=TEX count=30\n"
    "2025-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2025-05-01 weight UK0123450101 value=18\n"
    "2025-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer=\"County Market\" price=900\n"
    "2025-07-01 weight UK0123450101 value=32.5\n"
    "2025-08-01 sale UK0123450101 buyer=\"County Market\" price=95\n"
    "2025-09-01 weight UK700001 value=600\n"
    "2025-09-01 weight UK700002 value=500\n"
    "2025-10-01 sale UK700001 buyer=\"County Market\" price=1500 weight=610\n"
    "2025-10-02 weight UK700001 value=330 dead=Y grade=R4L\n"
    "2025-11-01 calving UK300001 calf=UK400001 sex=H\n"
    "2025-11-02 groupfeed Milking feed=\"Dairy Nuts\" qty=100 days=30 value=900\n"
    "2025-12-20 lameness UK300001 lesion=DD\n";

// A chooser group of each report code (the first that lists it); with a
// text, the report is opened on its criteria, the text typed into its
// "Enterprise / Animal" box and the report shown.
struct Code {
    const char* group;
    const char* code;
    const char* typed = nullptr;
};

} // namespace

TEST_F(FirstRun, EveryAnimalReportOfTheChooserPreviewsPrintsAndExports)
{
    using namespace xavtest;
    HerdFixture::Options options = ScenarioFarm(kEveryReportLines);
    options.cows = 30;
    options.years = 2;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    frmIntro* intro = ShownMainScreen();
    ASSERT_NE(intro, nullptr);

    // Every box on the way is noted; a save dialog is given a file of the
    // program folder named after the code, the print dialog keeps the
    // report's printer.
    NotedBoxes boxes;
    QStringList& said = boxes.said;
    QString& exportFile = boxes.fileGiven;
    int& saveDialogs = boxes.saveDialogs;
    int& printDialogs = boxes.printDialogs;
    std::vector<report::PrintJob> printed;
    report::SetPrintHandler([&printed](const report::PrintJob& job) {
        printed.push_back(job);
        return true;
    });
    struct Seams {
        ~Seams() { report::SetPrintHandler({}); }
    } seamsGo;

    auto open = [&](const Code& c) -> frmGenericAniReport* {
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& chooser = dynamic_cast<frmReportTest&>(form);
                EXPECT_TRUE(ClickNode(*chooser.tvTreeView, QString::fromLatin1(c.group)));
                EXPECT_TRUE(ClickListItem(*chooser.lvListView, QString::fromLatin1(c.code)));
                EXPECT_TRUE(Click(c.typed ? chooser.cmdReportCriteria : chooser.cmdGoReport));
            });
            EXPECT_TRUE(Click(intro->cmdAdvancedReports));
        }
        frmGenericAniReport* r = xavtest::ShownReportScreen();
        if (r) {
            forms::Control::Raise(r->Activate);
            EXPECT_TRUE(WaitUntilActive(*r));
        }
        return r;
    };
    // The report screen closed by its close box: the chooser comes back on
    // it, and "Exit" there leaves the main screen.
    auto close = [&](frmGenericAniReport& r) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        // The close may unload the screen and free it: it is looked at only
        // while it is still there.
        const QPointer<frmGenericAniReport> screen(&r);
        r.close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(!screen || !screen->isVisible());
        EXPECT_TRUE(intro->isVisible()) << "the main screen comes back";
        if (screen && screen->Loaded()) forms::Unload(*screen);
        intro->Show();
        QCoreApplication::processEvents();
    };

    // (The lameness action list needs a mobility scoring session of the herd,
    // which the herd maker does not make: it is left out.)
    const Code codes[] = {
        {"FER", "FTSH"}, {"FER", "FTCO"},  {"FER", "FTPR"},  {"FER", "FTVA"},  {"FER", "CALM"},  {"NAP", "MMP"},
        {"NAP", "MCPS"}, {"NAP", "MBCS"},  {"LMN", "HLMOB"}, {"LMN", "MOLA"},  {"MAS", "MACON"},
        {"MAS", "HPMA"}, {"MAS", "HPSCC"}, {"MAS", "ISCC"},  {"MAS", "SCCAL"}, {"OTH", "HHA"},   {"JOH", "JFTD"},
        {"JOH", "JCSR"}, {"JOH", "JHSF"},  {"JOH", "JHSG"},  {"GAS", "COST"},  {"GAS", "SALE"},  {"GAS", "MARG"},
        {"GAS", "WEIG"}, {"GAS", "PPR"},   {"GAS", "CAF"},   {"GAS", "ANIR", "UK300001"}, {"GAS", "FEED"},  {"GAS", "MED"},
        {"GAS", "NOAHH"}, {"DPF", "DCPR"}, {"DPF", "DMPR"},  {"DPF", "DYPR"},  {"DPF", "DLLS"},  {"DPF", "DLHS"},
        {"DPF", "FIND"}, {"SHP", "SMVT"},  {"SHP", "SLAM"},  {"SHP", "SLDN"},  {"SHP", "SLDT"},  {"SHP", "SLSW"},
        {"SHP", "SFIN"}, {"SHP", "SSAL"},  {"SHP", "SEHS"},  {"SHP", "SSVP"},  {"SHP", "SFGN"},  {"SHP", "SMED"},
        {"SHP", "STM"},
    };
    int n = 0;
    // One code's run; a failure ends that code's run, the next one goes on.
    auto runCode = [&](const Code& c, frmGenericAniReport*& r) {
        r = open(c);
        ASSERT_NE(r, nullptr) << "the chooser opens the report screen: " << said.join('|').toStdString();
        if (c.typed) {
            ASSERT_TRUE(Click(r->cboType));
            if (QWidget* w = FocusIn(r->cboType->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            Type(r->cboType, QString::fromLatin1(c.typed));
            Press(r->cboType->widget(), Qt::Key_Tab);
        }
        // A report opened on its criteria, or one that waits for its
        // criteria to be confirmed, is shown by "Show Report".
        const bool onCriteria = r->tabRptView && r->tabRptView->SelectedItem() &&
                                r->tabRptView->SelectedItem()->Key() == QLatin1String("CRITERIA");
        if ((onCriteria || !r->cmdPrint->Enabled()) && r->cmdCommit->Visible() && r->cmdCommit->Enabled())
            Click(r->cmdCommit);
        QCoreApplication::processEvents();
        EXPECT_TRUE(said.isEmpty()) << "the report is shown without a word: " << said.join('|').toStdString();
        said.clear();
        ASSERT_TRUE(r->cmdPrint->Visible() && r->cmdPrint->Enabled()) << "Print Preview can be pressed";
        ASSERT_TRUE(Click(r->cmdPrint));
        QCoreApplication::processEvents();
        ReportDesigner* preview = xavtest::ShownPreview();
        EXPECT_TRUE(said.isEmpty()) << "previewed without a word: " << said.join('|').toStdString();
        said.clear();
        ASSERT_NE(preview, nullptr) << "a print preview shows";
        ASSERT_NE(preview->Preview(), nullptr);
        EXPECT_GT(preview->Preview()->PageCount(), 0);
        KeepScreenPicture(*preview, QStringLiteral("every_report_%1_%2.png")
                                        .arg(++n, 2, 10, QLatin1Char('0'))
                                        .arg(QLatin1String(c.code)));
        // Wholly on the screen, its title bar and close box in view.
        for (const QString& f : FrameFaults(*preview)) ADD_FAILURE() << f.toStdString();
        for (const QString& f : FrameFaults(*r)) ADD_FAILURE() << f.toStdString();
        // Every text of the print whole inside its box.
        for (const QString& f : TextsCutOff(preview->Report().Pages())) ADD_FAILURE() << f.toStdString();
        // Printed on the print seam.
        QToolButton* print = xavtest::PreviewTool(*preview->Preview(), QStringLiteral("Print..."));
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(Click(print));
        EXPECT_EQ(printDialogs, 1) << "the print dialog first";
        ASSERT_EQ(printed.size(), 1u) << "one print job";
        EXPECT_GT(printed.front().Pages ? printed.front().Pages->size() : 0u, 0u);
        // Exported to a file of the program folder.
        exportFile = home.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.code)));
        QToolButton* exporting = xavtest::PreviewTool(*preview->Preview(), QStringLiteral("Export"));
        ASSERT_NE(exporting, nullptr) << "the preview has its Export tool";
        ASSERT_TRUE(exporting->isEnabled());
        ASSERT_TRUE(Click(exporting));
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_GT(QFileInfo(exportFile).size(), 0) << exportFile.toStdString();
        EXPECT_TRUE(said.isEmpty()) << "printed and exported without a word: " << said.join('|').toStdString();
        // Closed by its close box: the report screen shows again.
        preview->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(xavtest::ShownPreview(), nullptr);
        EXPECT_TRUE(r->isVisible()) << "the report screen comes back";
    };
    for (const Code& c : codes) {
        SCOPED_TRACE(c.code);
        said.clear();
        printed.clear();
        saveDialogs = printDialogs = 0;
        frmGenericAniReport* r = nullptr;
        runCode(c, r);
        if (ReportDesigner* preview = xavtest::ShownPreview()) forms::Unload(*preview);
        QCoreApplication::processEvents();
        if (frmGenericAniReport* back = xavtest::ShownReportScreen()) close(*back);
        else if (r && r->Loaded()) close(*r);
        EXPECT_EQ(xavtest::ShownReportScreen(), nullptr);
    }
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_EveryReport_tests

namespace FirstRun_EveryReport_tests {

// The program started unattended on the herd in FARM.VDF, every message and
// dialog after the start noted in `said` (modal forms closed), and the
// Calving Monitor opened by the mouse from the advanced reports' chooser.
void OpenTheCalvingMonitor(QStringList& said, frmGenericAniReport*& r)
{
    using namespace xavtest;
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,31/12/2025")}));
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    forms::Dialogs::SetAnswerer([&said](const forms::DialogRequest& request) {
        said << (request.prompt.isEmpty() ? request.title : request.prompt);
        if (request.kind == forms::DialogKind::ModalForm && request.form) forms::Unload(*request.form);
        return forms::DialogAnswer{};
    });
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            EXPECT_TRUE(ClickNode(*chooser.tvTreeView, QStringLiteral("FER")));
            EXPECT_TRUE(ClickListItem(*chooser.lvListView, QStringLiteral("CALM")));
            EXPECT_TRUE(Click(chooser.cmdGoReport));
        });
        ASSERT_TRUE(Click(intro->cmdAdvancedReports));
    }
    r = xavtest::ShownReportScreen();
    ASSERT_NE(r, nullptr) << said.join('|').toStdString();
    forms::Control::Raise(r->Activate);
    EXPECT_TRUE(WaitUntilActive(*r));
}

// The calving monitor on a herd maker's 120 cows over three years (with the
// stores, sheep and flock above beside them), opened from the chooser on the
// working date the herd ends on: the months behind carry the herd's
// calvings, the months ahead the cows due, and the due-to-calve list holds
// the cows due in its window.  The dashboard's calving graph opens it on the
// same cows, not on the beef stores' stock type that heads the list.
TEST_F(FirstRun, TheCalvingMonitorShowsAHerdsCalvingsAndCowsDue)
{
    using namespace xavtest;
    HerdFixture::Options options;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kEveryReportLines);
    }
    options.scenarioFile = scenario;
    options.cows = 120;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    HerdFixture::Summary made;
    ASSERT_NO_THROW(made = HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                        home.filePath(QStringLiteral("FARM.VDF")), options));
    QStringList said;
    struct AnswererGoes {
        ~AnswererGoes() { forms::Dialogs::SetAnswerer({}); }
    } answererGoes;
    frmGenericAniReport* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheCalvingMonitor(said, r));
    frmIntro* intro = xavora::MainScreen();
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    EXPECT_EQ(r->tabRptView->SelectedItem()->Key(), QStringLiteral("CALVPATTERN"));

    // The month table: calved in the twelve months behind, due in those ahead.
    ASSERT_TRUE(ClickTab(*r->tabRptView, QStringLiteral("CALMDETAIL")));
    const vb::Variant& cells = r->m_varAnalysisCells;
    ASSERT_TRUE(cells.IsArray());
    long calved = 0, due = 0;
    for (int k = 1; k <= 18; ++k) {
        const vb::VariantArray& month = cells.ArrayRef()[size_t(k)].ArrayRef();
        calved += vb::CLng(month[2]) + vb::CLng(month[4]);
        due += vb::CLng(month[3]) + vb::CLng(month[5]);
    }
    EXPECT_GT(calved, 60) << "a year's calvings of 120 cows";
    EXPECT_GT(due, 30) << "the cows in calf";
    KeepScreenPicture(*r, QStringLiteral("calving_monitor_months.png"));
    ASSERT_TRUE(ClickTab(*r->tabRptView, QStringLiteral("DUEDETAIL")));
    EXPECT_GT(r->msgReport->Rows() - r->msgReport->FixedRows(), 1) << "cows due in the list's window";
    KeepScreenPicture(*r, QStringLiteral("calving_monitor_due.png"));
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        Click(r->cmdAbandon);
    }
    intro->Show();
    QCoreApplication::processEvents();

    // The dashboard's calving graph opens the same months.
    forms::Label* title = intro->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(Click(title->widget(), QPoint(-1, -1), true));
    QCoreApplication::processEvents();
    r = xavtest::ShownReportScreen();
    ASSERT_NE(r, nullptr) << "the calving graph opens its report";
    ASSERT_EQ(r->m_Reports->m_strRpt, QStringLiteral("CALM"));
    ASSERT_TRUE(r->m_varAnalysisCells.IsArray());
    long fromDashboard = 0;
    for (int k = 1; k <= 18; ++k) {
        const vb::VariantArray& month = r->m_varAnalysisCells.ArrayRef()[size_t(k)].ArrayRef();
        for (int row = 2; row <= 5; ++row) fromDashboard += vb::CLng(month[size_t(row)]);
    }
    EXPECT_EQ(fromDashboard, calved + due);
    KeepScreenPicture(*r, QStringLiteral("calving_monitor_from_the_dashboard.png"));
    // In the main screen's place, its title bar and close box in view.
    for (const QString& f : FrameFaults(*r)) ADD_FAILURE() << f.toStdString();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        Click(r->cmdAbandon);
    }
    EXPECT_EQ(ends, 0);
}

// The calving monitor's chart printed: "&Print Preview" on its calving
// pattern, and the page as a printer or a PDF draws it (at 1440 dots to the
// inch) carries every month's label, the value axis's figures and the
// legend's four entries at a size that can be read, each whole inside the
// chart and the paper; the preview draws them at the same size.
TEST_F(FirstRun, TheCalvingMonitorsChartPrintsItsAxesLabelsAndLegendWhole)
{
    using namespace xavtest;
    HerdFixture::Options options;
    options.cows = 60;
    options.years = 2;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    QStringList said;
    struct AnswererGoes {
        ~AnswererGoes() { forms::Dialogs::SetAnswerer({}); }
    } answererGoes;
    frmGenericAniReport* r = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheCalvingMonitor(said, r));
    ASSERT_EQ(r->tabRptView->SelectedItem()->Key(), QStringLiteral("CALVPATTERN"));
    ASSERT_TRUE(Click(r->cmdPrint));
    QCoreApplication::processEvents();
    auto* preview = dynamic_cast<rptGraph*>(xavtest::ShownPreview());
    ASSERT_NE(preview, nullptr) << "the chart's print preview: " << said.join('|').toStdString();
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    KeepScreenPicture(*preview, QStringLiteral("calving_monitor_print_preview.png"));
    // Zoomed in twice by the tool, the page scrolls from its left edge.
    for (int i = 0; i < 2; ++i) {
        QToolButton* zoomIn = xavtest::PreviewTool(*preview->Preview(), QStringLiteral("Zoom In"));
        ASSERT_NE(zoomIn, nullptr);
        ASSERT_TRUE(Click(zoomIn));
    }
    KeepScreenPicture(*preview, QStringLiteral("calving_monitor_print_preview_zoomed.png"));
    const auto& pages = preview->Report().Pages();
    ASSERT_FALSE(pages.empty());
    const report::Page& page = pages.front();
    if (const QString folder = ArtefactsFolder(); !folder.isEmpty()) {
        report::PdfExport pdf;
        pdf.FileName = QDir(folder).filePath(QStringLiteral("calving_monitor_print.pdf"));
        pdf.Export(pages);
    }

    // What the chart should show: its month labels and legend texts.
    const chart::ChartModel& chart = preview->graOne();
    QStringList months, legend;
    for (int row = 1; row <= chart.RowCount(); ++row) months << chart.ChartData()[row][0].ToString();
    for (int i = 1; i <= chart.ColumnCount(); ++i) legend << chart.Plot().SeriesCollection().Item(i).LegendText();
    ASSERT_EQ(months.size(), 18) << "eighteen months";
    ASSERT_EQ(legend, (QStringList{"Cows Calved", "Cows Due", "Heifers Calved", "M. Heifers Due"}));

    const QRectF paper(0, 0, page.Width(), page.Height());
    const std::vector<PaintedText> drawn =
        PaintedTexts(page.Width(), page.Height(), 1440, [&page](QPainter& p) { page.paint(p); });
    // The chart's box on the page: the drawn item of the chart.
    QRectF box;
    for (const report::PageItem& it : page.items())
        if (it.kind == report::ItemKind::Custom) box = QRectF(it.rect);
    ASSERT_FALSE(box.isEmpty()) << "the chart is on the page";
    auto check = [&](const QString& text) {
        SCOPED_TRACE(text.toStdString());
        int found = 0;
        for (const PaintedText& t : drawn) {
            if (t.text != text || !box.intersects(t.box)) continue;
            ++found;
            // 6 to 12 points high (a point is 20 twips).
            EXPECT_GE(t.box.height(), 120.0);
            EXPECT_LE(t.box.height(), 240.0 * 1.5);
            EXPECT_TRUE(paper.contains(t.box)) << "inside the paper";
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(t.box)) << "inside the chart";
        }
        EXPECT_GE(found, 1) << "drawn";
    };
    for (const QString& m : months) check(m);
    for (const QString& l : legend) check(l);
    int figures = 0;
    for (const PaintedText& t : drawn)
        if (box.intersects(t.box) && vb::IsNumeric(vb::Variant(t.text))) ++figures;
    EXPECT_GE(figures, 3) << "the value axis has its figures";

    // The preview shows the same page at its own zoom: the legend's first
    // entry is as high there as the page's own texts are.
    report::ReportPreview* view = preview->Preview();
    ASSERT_NE(view, nullptr);
    const double s = view->Zoom() * view->logicalDpiX() / 1440.0;
    const std::vector<PaintedText> shown =
        PaintedTexts(int(page.Width() * s), int(page.Height() * s), 96, [&](QPainter& p) {
            p.scale(s, s);
            page.paint(p);
        });
    bool legendShown = false;
    for (const PaintedText& t : shown)
        if (t.text == legend.front()) {
            legendShown = true;
            EXPECT_GE(t.box.height(), 120.0 * s) << "the legend is drawn as large in the preview";
        }
    EXPECT_TRUE(legendShown);
    if (const QString folder = ArtefactsFolder(); !folder.isEmpty())
        for (double zoom : {1.0, 2.5}) {
            view->setZoom(zoom);
            view->renderPage(1).save(QDir(folder).filePath(QStringLiteral("calving_monitor_preview_zoom_%1.png").arg(zoom)));
        }
    forms::Unload(*preview);
    QCoreApplication::processEvents();
    if (r->Loaded()) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        Click(r->cmdAbandon);
    }
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_EveryReport_tests

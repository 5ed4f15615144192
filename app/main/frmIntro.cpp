/*
 * Runs the program's main screen from its first showing to close-down. The constructor builds the
 * controls, and loading fills them with the open data set's client details, reminders and
 * dashboard. Menu clicks lead to other screens, and the names these leave in the shared globals
 * tell the next activation where to go back to. Unloading closes the data set, starts the program
 * again where wanted and quits. One static pointer holds the screen for the functions at the end,
 * and replaceable handlers stand in for restart, quit, clock and browser.
 */
#include "app/main/frmIntro.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/animals/frmAniSelectEntry.h"

#include "app/Globals.h"
#include "app/animals/frmNewSelectEntry.h"
#include "app/reports/chooser/frmReportTestEntry.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/backup/BackupPMain.h"
#include "app/main/Dashboard.h"
#include "app/main/Prenkel.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmScheduleEntry.h"
#include "app/main/frmVetNewRefreshEntry.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet.h"
#include "app/startup/VarSet_Reminders.h"
#include "platform/forms/Animation.h"
#include "app/ui/Resizer.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/ProgramRestart.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "app/ui/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "platform/vb/Error.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QUrl>

namespace {

using xavora::isOneOf;

// Handed out by reference so that the functions in namespace xavora can fill, replace and empty
// it. A form may still be held here after it was unloaded, which is why they test Loaded() as well
// as the pointer.
std::unique_ptr<frmIntro>& mainScreen()
{
    static std::unique_ptr<frmIntro> form;
    return form;
}

// Empty unless SetRestartProgramHandler has filled it; restartProgram then calls the handler in
// place of the real restart.
xavora::RestartProgramHandler& restartHandler()
{
    static xavora::RestartProgramHandler handler;
    return handler;
}

std::function<void()>& quitHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<qint64()>& tickSource()
{
    static std::function<qint64()> source;
    return source;
}

// Gives milliseconds from the first call on, so a single reading means nothing and two must be
// subtracted. Both have to come from the same source: a source put in between them would make the
// difference worthless.
qint64 tickCount()
{
    if (tickSource()) return tickSource()();
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

std::function<bool(const QString&)>& openUrlHandler()
{
    static std::function<bool(const QString&)> handler;
    return handler;
}

// Starts the program again from an argument list, never a command line.
void restartProgram(const QStringList& arguments)
{
    const QString program = QCoreApplication::applicationFilePath();
    bool started = false;
    if (restartHandler()) {
        started = restartHandler()(program, arguments);
    } else {
        started = xavora::RestartProgram(arguments);
        if (!started) ProgramLog::Write(QStringLiteral("Restart failed: ") + program);
    }
    if (started) ProgramLog::Write(QStringLiteral("Restarting with ") + arguments.join(QLatin1Char(' ')));
}

// A handler replaces the quit altogether. QCoreApplication::quit() asks the event loop to end and
// then returns, so the code after a call to this function still runs; Form_Activate therefore
// returns straight after it.
void quitProgram()
{
    if (quitHandler()) {
        quitHandler()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

// The product's web-site address shown under the dashboard.
const QString kWebsiteAddress = QStringLiteral("https://www.xavora.co.uk");

// One row of the menu table. The name is what buildControls later looks the button up by, so a
// renamed row needs the same change there; top is measured inside fraButtons.
struct MenuButton {
    const char* name;
    const char* caption;
    int top;
};
// One column, in tab order.
const MenuButton kMenuButtons[] = {
    {"cmdRefreshData", "Re&fresh Data", 30},
    {"cmdKeyHerdNotes", "&Key Herd Reminders", 693},
    {"cmdExternalLinks", "&Merge Additional Data", 1356},
    {"cmdHerdList", "View &Individual Cow", 2019},
    {"cmdEvents", "View  Events &Diary", 2682},
    {"cmdAdvancedReports", "View Advanced &Reports", 3345},
    {"cmdUserDefinedReports", "&User Designed Reports", 4008},
    {"cmdConfiguration", "Configura&tion", 4671},
    {"cmdCloseDown", "&Closedown", 5334},
    {"cmdHelp", "F1  Help", 6000},
    {"cmdExportSDZ", "Export for &OZR", 6666},
};

// Red sits in the lowest byte and blue in the highest, the reverse of Qt's own QRgb. rgb(255, 192,
// 128) gives 255 + 49152 + 8388608 = 8438015.
long rgb(int r, int g, int b) { return r + (g << 8) + (b << 16); }

// The dashboard's graph titles: white on dark slate.
const long kGraphTitleBack = rgb(47, 62, 78);

} // namespace

// The controls are built before the handlers are attached, since Form_Load, Form_Resize and the
// others use the control members without testing them. No data is read here; that waits for Load.
frmIntro::frmIntro() : forms::Form(QStringLiteral("frmIntro"))
{
    Caption(QStringLiteral("Options"));
    ScaleWidth(14565);
    ScaleHeight(10215);
    buildControls();
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Deactivate = [this] { Form_Deactivate(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    Resize = [this] { Form_Resize(); };
    // The main screen's help topic: the help file's first page.
    HelpContextID(1);
    // Ctrl+C: the configuration explorer, as "Configura&tion" opens it; the
    // help key (F1, and "F1  Help") its help page.
    KeyPreview(true);
    // With KeyPreview on, the form sees a key before the control that has the focus. Setting
    // KeyCode to 0 uses the key up, so that control does not act on it too.
    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == 126) {
            KeyCode = 0;
            Shared_Functions::ShowHelpPage(this, HelpContextID());
            return;
        }
        // Shift has to be exactly 2, so Ctrl+C matches and Ctrl+Shift+C does not.
        if (KeyCode == 67 && Shift == 2) {
            KeyCode = 0;
            frmConfigurationShow(static_cast<long>(Top()), static_cast<long>(Left()), false, 0, QStringLiteral("C"),
                                 QString(), QString(), QString(), QString(), false, this);
        }
    };
    // The link's own MouseMove turns it blue and underlined, and nothing tells it when the mouse
    // has left. Movement over the form, or over the status bar, therefore puts it back to black.
    MouseMove = [this](int, int, double, double) {
        lblWebsite->ForeColor(0);
        lblWebsite->FontUnderline(false);
    };
}

frmIntro::~frmIntro() = default;

void frmIntro::buildControls()
{
    imgXavora = Add<forms::Image>(QStringLiteral("imgXavora"));
    imgXavora->Move(150, 105, 2520, 1215);
    // The program's logo, the picture shipped with it.
    imgXavora->Stretch(true);
    imgXavora->Picture(ProgramPicture(QStringLiteral("Xavora"), 168, 81));
    picPracticeLogo = Add<forms::PictureBox>(QStringLiteral("picPracticeLogo"));
    picPracticeLogo->Move(45, 90, 2745, 1245);
    picPracticeLogo->Visible(false);

    fraButtons = Add<forms::Frame>(QStringLiteral("fraButtons"));
    fraButtons->Move(180, 1440, 2475, 7110);
    int tab = 0;
    // The menu buttons share one handler, which tells them apart by pointer. The tab numbers run
    // from 0 to 10 in table order, and Form_Load later uses them to work out how far a button
    // moves up.
    for (const auto& b : kMenuButtons) {
        auto* cmd = Add<forms::CommandButton>(QString::fromLatin1(b.name), fraButtons);
        cmd->Caption(QString::fromLatin1(b.caption));
        cmd->Move(0, b.top, 2490, 405);
        cmd->TabIndex(tab++);
        cmd->Click = [this, cmd] { menuClick(cmd); };
    }
    // Find goes by the names in kMenuButtons. These members are what menuClick compares with, so a
    // button without one could not be given a branch of its own there.
    cmdRefreshData = Find<forms::CommandButton>(QStringLiteral("cmdRefreshData"));
    cmdKeyHerdNotes = Find<forms::CommandButton>(QStringLiteral("cmdKeyHerdNotes"));
    cmdExternalLinks = Find<forms::CommandButton>(QStringLiteral("cmdExternalLinks"));
    cmdHerdList = Find<forms::CommandButton>(QStringLiteral("cmdHerdList"));
    cmdEvents = Find<forms::CommandButton>(QStringLiteral("cmdEvents"));
    cmdAdvancedReports = Find<forms::CommandButton>(QStringLiteral("cmdAdvancedReports"));
    cmdUserDefinedReports = Find<forms::CommandButton>(QStringLiteral("cmdUserDefinedReports"));
    cmdConfiguration = Find<forms::CommandButton>(QStringLiteral("cmdConfiguration"));
    cmdCloseDown = Find<forms::CommandButton>(QStringLiteral("cmdCloseDown"));
    cmdHelp = Find<forms::CommandButton>(QStringLiteral("cmdHelp"));
    cmdExportSDZ = Find<forms::CommandButton>(QStringLiteral("cmdExportSDZ"));
    // Stays hidden unless Form_Load finds the one user number it is shown for.
    cmdExportSDZ->Visible(false);
    cmdAdvancedReports->MouseDown = [this](int Button, int Shift, double, double) {
        // Shift with the right button: the action launcher for reports.
        if (Button == 2 && Shift == 1) xavora::ShowLauncher(this, QStringLiteral("RPT"), QStringLiteral("EXPR"), true);
    };

    picJointLogo = Add<forms::PictureBox>(QStringLiteral("picJointLogo"));
    picJointLogo->Move(45, 8565, 2745, 1215);

    fraSummaries = Add<forms::Frame>(QStringLiteral("fraSummaries"));
    fraSummaries->Move(2850, 0, 11655, 9780);
    fraReminders = Add<forms::Frame>(QStringLiteral("fraReminders"), fraSummaries);
    fraReminders->Move(120, 210, 11445, 5160);
    fraReminders->Caption(QStringLiteral("                     "));
    // A child of fraSummaries although it lies over the top edge of fraReminders, so its position
    // is measured from the outer frame.
    cmdUpdateSchedule = Add<forms::CommandButton>(QStringLiteral("cmdUpdateSchedule"), fraSummaries);
    cmdUpdateSchedule->Caption(QStringLiteral("Refresh"));
    cmdUpdateSchedule->Move(330, 180, 1080, 285);
    cmdUpdateSchedule->Click = [this] { cmdUpdateSchedule_Click(); };
    Label2 = Add<forms::Label>(QStringLiteral("Label2"), fraReminders);
    Label2->Caption(QStringLiteral("Reminders"));
    Label2->Move(1500, 0, 825, 195);
    msgSchedule = Add<forms::FlexGrid>(QStringLiteral("msgSchedule"), fraReminders);
    msgSchedule->Move(120, 330, 8655, 4725);
    msgSchedule->DblClick = [this] { msgSchedule_DblClick(); };
    msgSchedule->KeyPress = [this](int& KeyAscii) { msgSchedule_KeyPress(KeyAscii); };
    msgSchedule->MouseDown = [this](int Button, int Shift, double X, double Y) {
        msgSchedule_MouseDown(Button, Shift, X, Y);
    };
    fraClientInfo = Add<forms::Frame>(QStringLiteral("fraClientInfo"), fraReminders);
    fraClientInfo->Move(8850, 240, 2505, 4815);
    buildClientPanel();

    FraFarmOverview = Add<forms::Frame>(QStringLiteral("FraFarmOverview"), fraSummaries);
    FraFarmOverview->Move(120, 5370, 11445, 4305);
    picGraphholder = Add<forms::PictureBox>(QStringLiteral("picGraphholder"), FraFarmOverview);
    picGraphholder->Move(60, 120, 11325, 4125);
    // Left edges of the ten graphs, in the same order as the titles below. A graph and its title
    // share the left edge and the width, so a changed number here moves both.
    const int graphLeft[] = {120, 1605, 3030, 3960, 4965, 5895, 6900, 7830, 8835, 9765};
    const char* titles[] = {"lblsgherd1", "lblsgFert1", "lblsgFert2", "lblsgFert3", "lblsgMas1",
                            "lblsgMas2",  "lblsgHlt1",  "lblsgHlt2",  "lblsgMlk1",  "lblsgMlk2"};
    for (int i = 0; i < 10; ++i) {
        // The first, second and last graphs are the wide ones. The widths have to fit the left
        // edges: graph 0 ends at 120 + 1410 = 1530, and graph 1 starts at 1605.
        const int width = (i == 0 || i == 1 || i == 9) ? 1410 : 915;
        auto* pic = Add<forms::PictureBox>(QStringLiteral("picGraph"), picGraphholder, i);
        pic->Move(graphLeft[i], 900, width, 3165);
        picGraph.push_back(pic);
        auto* title = Add<forms::Label>(QString::fromLatin1(titles[i]), picGraphholder);
        title->Move(graphLeft[i], 300, width, 585);
        // White titles on a dark box of their own: on the holder's light
        // grey they could not be read.
        title->ForeColor(rgb(255, 255, 255));
        title->BackStyle(1);
        title->BackColor(kGraphTitleBack);
        title->WordWrap(true);
    }
    const struct {
        int index;
        const char* caption;
        int left, width;
        long colour;
    } headings[] = {{15, "Herd", 120, 1410, rgb(255, 192, 128)},
                    {1, "Fertility", 1605, 3270, rgb(192, 255, 192)},
                    {0, "Mastitis", 4965, 1845, rgb(255, 192, 255)},
                    {14, "Health", 6900, 1845, rgb(51, 238, 238)},
                    {13, "Milking", 8835, 2340, rgb(192, 192, 255)}};
    // A heading spans the graphs of its subject. Fertility starts at 1605 and is 3270 wide, so it
    // ends at 4875, which is also the right edge of the graph at 3960 with width 915.
    for (const auto& h : headings) {
        // The index is the label's number within the lblMisc control array, not its place on the
        // screen, which is why the numbers are out of order.
        auto* lbl = Add<forms::Label>(QStringLiteral("lblMisc"), picGraphholder, h.index);
        lbl->Caption(QString::fromLatin1(h.caption));
        lbl->Move(h.left, 60, h.width, 225);
        lbl->BackColor(h.colour);
        lbl->Alignment(2);
    }

    staStatus = Add<forms::StatusBar>(QStringLiteral("staStatus"));
    staStatus->Move(0, 9855, 14565, 375);
    // The panels are reached by key from here on, as in panels("CODE") below and "VER" in
    // Form_Load, so the keys must stay as they are while the order may change.
    auto& panels = staStatus->Panels();
    panels.Add(0, QStringLiteral("CODE"))->ToolTipText(QStringLiteral("DataSet Code currently in use."));
    panels.Add(0, QStringLiteral("NAME"))->ToolTipText(QStringLiteral("Data Set Name currently in use."));
    panels.Add(0, QStringLiteral("PROG"));
    panels.Add(0, QStringLiteral("CURACT"));
    // The date and the time are the bar's own, kept up to date while the
    // screen stays open.
    panels.Add(0, QStringLiteral("DATE"), QString(), forms::sbrDate);
    panels.Add(0, QStringLiteral("TIME"), QString(), forms::sbrTime);
    panels.Add(0, QStringLiteral("VER"));
    // The web-site link and the progress bar lie on the "PROG" panel, at 5850
    // across: the code and name panels take the width before it, so that the
    // date and the time stay in view.
    panels(QStringLiteral("CODE"))->Width(2100);
    panels(QStringLiteral("NAME"))->Width(3630);
    panels(QStringLiteral("PROG"))->Width(1950);
    staStatus->MouseMove = [this](int, int, double, double) {
        lblWebsite->ForeColor(0);
        lblWebsite->FontUnderline(false);
    };

    Picture1 = Add<forms::PictureBox>(QStringLiteral("Picture1"));
    Picture1->Move(5850, 9900, 1905, 285);
    lblWebsite = Add<forms::Label>(QStringLiteral("lblWebsite"), Picture1);
    lblWebsite->Move(30, 60, 1845, 240);
    lblWebsite->Caption(kWebsiteAddress);
    lblWebsite->MouseMove = [this](int, int, double X, double Y) {
        // The outermost edge of the label counts as outside. A mouse that leaves slowly passes X =
        // 0 and turns the link black again even before the surroundings report a movement.
        const bool over = X >= 1 && X <= 1694 && Y >= 1 && Y <= 284;
        lblWebsite->ForeColor(over ? rgb(0, 0, 255) : 0);
        lblWebsite->FontUnderline(over);
    };
    lblWebsite->Click = [this] { OpenWebsite(); };
    // Lies on the same spot as Picture1, so it starts hidden and leaves the web-site link in view.
    prgProgress = Add<forms::ProgressBar>(QStringLiteral("prgProgress"));
    prgProgress->Move(5850, 9900, 1635, 255);
    prgProgress->Visible(false);

    fraUpdating = Add<forms::Frame>(QStringLiteral("fraUpdating"));
    // The left edge of 24520 is far beyond the form's width of 14565. The frame waits there,
    // hidden, until showOverlayOver moves it on to the screen.
    fraUpdating->Move(24520, 1170, 7995, 3225);
    fraUpdating->Visible(false);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraUpdating);
    aniPie->Move(1860, 660, 1125, 975);
    lblMainText = Add<forms::Label>(QStringLiteral("lblMainText"), fraUpdating);
    lblMainText->Move(3120, 990, 1950, 960);
    lblMainText->Caption(QStringLiteral("Updating  ........."));
    lblMainText->WordWrap(true);

    fraData = Add<forms::Frame>(QStringLiteral("fraData"));
    fraData->Caption(QStringLiteral("Data Controls"));
    fraData->Move(24550, 4740, 2235, 1515);
    datReminders = Add<forms::Label>(QStringLiteral("datReminders"), fraData);
    datReminders->Caption(QStringLiteral("Reminders"));

    // Starts switched off; UpdateRefreshTimer switches it on when there is something to flash for.
    // At 500 ms a tick, bold and normal type make one full change a second.
    tmrUpdate = Add<forms::Timer>(QStringLiteral("tmrUpdate"));
    tmrUpdate->Interval(500);
    tmrUpdate->Enabled(false);
    tmrUpdate->OnTimer = [this] { RefreshTimerTick(); };
}

// ---- Loading ------------------------------------------------------------------

void frmIntro::Form_Load()
{
    auto& g = *xavora::g;
    // The last two arguments repeat the ScaleHeight and ScaleWidth set in the constructor, height
    // first. They are the design size to scale from, so both places have to be changed together.
    fobjResizer = modResize::CreateFormResizer(*this, nullptr, false, 10215, 14565);
    Icon(frmMenusForm()->Icon());
    g.strLastForm = QStringLiteral("frmIntro");
    const QString logo = os::appPath() + QStringLiteral("/Graphics/logo_practice.jpg");
    // The practice's logo is optional. Its box covers the program's own logo completely, so it is
    // made visible only after a picture was really read; a missing or unreadable file leaves the
    // program's logo in view.
    if (QFile::exists(logo)) {
        QPixmap pix(logo);
        if (!pix.isNull()) {
            picPracticeLogo->PaintPicture(pix, 0, 0, picPracticeLogo->Width(), picPracticeLogo->Height());
            picPracticeLogo->Visible(true);
        }
    }
    ReLoadXavoraData = false;
    // The screen can do without the import sources: a failure here leaves m_importSources empty
    // and loading goes on.
    try {
        m_importSources = xavora::pf->XavGetImportSourceADO();
    } catch (const std::exception&) {
        m_importSources.reset();
    }
    // m_commands owns these wrappers until releaseObjects clears the list. The help button gets a
    // style of its own, and the reminders' Refresh button is wrapped but given none.
    for (auto* cmd : {cmdKeyHerdNotes, cmdRefreshData, cmdUserDefinedReports, cmdExternalLinks, cmdHerdList,
                      cmdEvents, cmdAdvancedReports, cmdConfiguration, cmdCloseDown, cmdExportSDZ, cmdHelp,
                      cmdUpdateSchedule}) {
        auto w = std::make_unique<UlvCommand>();
        w->Client(cmd);
        if (cmd == cmdHelp) w->Use(QStringLiteral("MENUHELP"));
        else if (cmd != cmdUpdateSchedule) w->Use(QStringLiteral("MENU"));
        m_commands.push_back(std::move(w));
    }
    // Brings the panel's lower edge level with the grid's. With the design numbers, 4725 - (240 -
    // 330) = 4815, and 240 + 4815 = 330 + 4725 = 5055.
    fraClientInfo->Height(msgSchedule->Height() - (fraClientInfo->Top() - msgSchedule->Top()));
    m_grid = std::make_unique<ulvGrid>();
    m_grid->Client(msgSchedule);
    Caption(xavora::pf->SetTitle(QStringLiteral("Options")));
    staStatus->Panels()(QStringLiteral("VER"))->Text(QStringLiteral("Ver : ") + g.g_strProgVerNo);
    fraButtons->Width(cmdRefreshData->Width());
    // A benchmark run does without the client panel; a block report run still loads it.
    if (!xavora::g_blnBenchmarkRun) LoadClientPanel();
    // The reminders of the data set being opened, read afresh: whatever an
    // earlier screen of another data set left loaded is not shown.
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    // The recordset is kept in the globals, not in the form, so it outlives this method;
    // Form_Unload closes it.
    g.g_rsSchedule = VarSet::LoadReminders(true);
    fillReminderGrid();
    FormatIntroScheduleGrid();
    Data_Handling::LoadMainAddress();
    xavora::LoadDashboard(*this);
    if (QFile::exists(os::appPath() + QStringLiteral("/XavTestOutput.txt"))) WriteHerdCountsDump();
    // In an unattended run the whole work is done inside Load, so forms::Load returns when it is
    // finished. The steps below prepare the window for a user and are left out.
    if (xavora::g_blnBenchmarkRun || xavora::g_blnBlockReportRun) {
        unattendedRunWork();
        return;
    }
    modResize::ApplyRulesAndWake(*this);
    // Closes the column up by 40 for each place in the tab order, at which the gap between most
    // buttons shrinks from 663 to 623. At design size Help, tab 9, goes from 6000 to 5640. The
    // Refresh Data button has tab 0 and would not move, so it is not in the list.
    if (g.MY_USER_NO == QStringLiteral("2244")) {
        for (auto* cmd : {cmdKeyHerdNotes, cmdExternalLinks, cmdHerdList, cmdEvents, cmdAdvancedReports,
                          cmdUserDefinedReports, cmdConfiguration, cmdCloseDown, cmdHelp, cmdExportSDZ})
            cmd->Top(cmd->Top() - 40.0 * cmd->TabIndex());
        cmdExportSDZ->Visible(true);
    }
}

void frmIntro::Form_Resize()
{
    // Empty before Form_Load and again after releaseObjects, and a resize can arrive at either
    // time.
    if (fobjResizer) fobjResizer->resizeControls();
}

// ---- Activation -----------------------------------------------------------------

void frmIntro::Form_Activate()
{
    auto& g = *xavora::g;
    // Only an activation that follows a deactivation counts as a new one: the
    // window system may report one show more than once.
    if (!m_activated) {
        m_activated = true;
        // Set once and never renewed, so the 200 ms test below looks at the time since the very
        // first activation. With the first at 1000, a return at 1150 ends the program and one at
        // 1250 is an ordinary return.
        m_firstActivation = tickCount();
    } else if (m_deactivatedSince && tickCount() - m_firstActivation < 200) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Multiple Activation Detected - ") + g.g_strProgName +
                                          QStringLiteral(" cannot continue..."),
                                      forms::vbCritical, g.g_strProgName);
        m_deactivatedSince = false;
        quitProgram();
        return;
    }
    // Read before the flag is cleared on the next line; the other way round no activation would
    // ever count as a return.
    const bool fresh = m_deactivatedSince;
    m_deactivatedSince = false;
    // Done at every activation, fresh or not, because another screen may have changed the flags it
    // reads.
    UpdateRefreshTimer();
    if (!Visible() || !fresh || aReportScreenStillShown()) return;
    returnNavigation();
    // Comes after the navigation, so a reload asked for by another screen waits until the screens
    // opened on the way back have returned.
    if (ReLoadXavoraData) reloadOnRequest();
}

void frmIntro::Form_Deactivate() { m_deactivatedSince = true; }

// The report screen is recognised by its object name, so that form must keep the name
// "frmGenericAniReport" for this test to find it.
bool frmIntro::aReportScreenStillShown() const
{
    // The window system hands the main screen the activation when a window
    // goes while a report screen opened from it still stands (the events
    // diary, whose analysis hides itself for its print): the user has not
    // come back from the report, so the chooser is not opened over it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->objectName() == QLatin1String("frmGenericAniReport")) return true;
    return false;
}

// An empty function brings back the real clock. Set the source before the first activation, since
// the time stored then is compared with later readings.
void frmIntro::SetTickCountSource(std::function<qint64()> source) { tickSource() = std::move(source); }

namespace {

// True while the main screen brings up the screen a return leads to: the
// window system may activate the main screen again meanwhile (a closing
// window handing the activation back while the chooser loads), and that
// activation must not open a second one.
bool& returning()
{
    static bool on = false;
    return on;
}

} // namespace

void frmIntro::returnNavigation()
{
    if (returning()) return;
    returning() = true;
    // Clears the flag on every way out of this method, an exception included. The flag is static,
    // so if it stayed set, no later return would be followed for as long as the program runs.
    struct Done {
        ~Done() { returning() = false; }
    } done;
    auto& g = *xavora::g;
    // A screen entered from elsewhere takes precedence over the report rules below. The name is
    // cleared before the schedule is shown, so a new one set while it is up is not wiped.
    if (!g.g_strSysEntryRunFrom.isEmpty()) {
        if (g.g_strSysEntryRunFrom == QStringLiteral("frmSchedule")) {
            g.g_strSysEntryRunFrom.clear();
            xavora::ShowSchedule(this);
        } else {
            g.strLastForm = QStringLiteral("frmIntro");
            g.g_strSysEntryRunFrom.clear();
        }
        return;
    }
    // Back from a report: the report chooser again, on the area, group and
    // report left last.
    QString last = g.strLastForm;
    // Names containing "Report" count as reports, apart from the listed ones. "frmReportingModule"
    // leads back to the chooser, while "frmGenericAniReport-EMED", the events diary, simply leaves
    // the user on the main screen.
    const bool fromReport =
        g.g_strAutoRunMode == QStringLiteral("OZRI") ||
        isOneOf(last, {"rptGraph", "rptHerdSummary", "rptFertilityActionChart", "rptFertilityActionChart2"}) ||
        (last.contains(QStringLiteral("Report")) &&
         !isOneOf(last, {"frmGenericAniReport-EMED", "frmGenericAniReport-LREC", "frmNewSelect"}));
    if (fromReport) {
        // Points the chooser at the OZRI reports. The mode is then cleared, or every later return
        // would be taken for one from a report.
        if (g.g_strAutoRunMode == QStringLiteral("OZRI")) {
            g.g_strLastArea = QStringLiteral("BM");
            g.g_LastReportGroup = QStringLiteral("OZRI");
            g.g_LastReportArea = QStringLiteral("OZRI Reports");
            g.g_strAutoRunMode.clear();
        }
        frmReportTestShow(last == QStringLiteral("frmReportingModule") ? QStringLiteral("RPT|UD")
                                                                       : QStringLiteral("RPT"),
                          this);
        // Left with its Exit, the chooser hands the main screen the
        // activation back while this return is still going on, and that
        // activation is held back above: what the chooser left is followed
        // here instead.  A report it opened has hidden the main screen.
        if (!Visible()) return;
        // The chooser's window, gone, may have left no window the activation:
        // the window system is asked to give it back to the main screen.
        raise();
        activateWindow();
        // Read again, because the chooser and the screens behind it may have left a different
        // name; the launcher rules below must go by the new one.
        last = g.strLastForm;
    }
    // The one way out that leaves strLastForm as it stands.
    if (last == QStringLiteral("frmDataEntry-RECALCIP")) return;
    // Reset before the launcher opens, so the next activation does not follow the same return
    // twice. The local copy still holds the old name for the tests below.
    g.strLastForm = QStringLiteral("frmIntro");
    // Back from a screen the launcher opened: the launcher again.
    if (last == QStringLiteral("frmGenericAmendScreen") || last == QStringLiteral("frmMovePassEmail"))
        xavora::ShowLauncher(this, QStringLiteral("ACT"), QString(), false);
    else if (last == QStringLiteral("frmGenericAniReport-LREC"))
        xavora::ShowLauncher(this, QStringLiteral("ACT"), QStringLiteral("XavSL"), false);
}

// Refreshes the data set under an overlay. The label's text is kept first, because the overlay
// replaces it and hideOverlay needs the old one to put back.
void frmIntro::reloadOnRequest()
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString caption = lblMainText->Caption();
    showOverlayOver(fraSummaries->Top(), fraSummaries->Left(), fraSummaries->Width(), fraSummaries->Height(),
                    QStringLiteral("Refreshing ") + g.g_strProgName + QStringLiteral(" Data...."));
    // A failed refresh is logged, and the steps below still run, so the overlay and the wait
    // cursor do not stay on the screen.
    try {
        RefreshScreen(true, true);
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Refresh failed: ") + e.Description());
    }
    // With this flag off, the tick called next takes the branch that ends the flashing, without
    // waiting for the timer.
    g.g_blnSchUp = false;
    RefreshTimerTick();
    hideOverlay(caption);
    QApplication::restoreOverrideCursor();
    // Cleared after a failure too, so a refresh that went wrong is not tried again at every
    // return.
    ReLoadXavoraData = false;
}

// Lays the frame over the given area and centres the animation and the text in it by height. Over
// fraSummaries, 9780 high at design size, the 975 high animation gets a top of 4402.5. An empty
// caption leaves the text and its place alone.
void frmIntro::showOverlayOver(double top, double left, double width, double height, const QString& caption)
{
    fraUpdating->Move(left, top, width, height);
    aniPie->Top((height - aniPie->Height()) / 2);
    aniPie->Open(os::appPath() + xavora::g->g_strRotatePieLocation);
    aniPie->Play();
    if (!caption.isEmpty()) {
        lblMainText->Top((height - lblMainText->Height()) / 2);
        lblMainText->Caption(caption);
    }
    fraUpdating->Visible(true);
    fraUpdating->ZOrder(0);
    // The caller goes straight on to long work that keeps the event loop waiting, so the overlay
    // has to be painted now or it would not be seen.
    QCoreApplication::processEvents();
}

// 660 and 990 are the tops given in buildControls and have to follow any change there. The frame
// is hidden where it lies and not moved back.
void frmIntro::hideOverlay(const QString& caption)
{
    fraUpdating->Visible(false);
    aniPie->Stop();
    aniPie->Top(660);
    lblMainText->Caption(caption);
    lblMainText->Top(990);
}

void frmIntro::RefreshScreen(bool blnReload, bool blnParamsChanged)
{
    auto& g = *xavora::g;
    if (blnReload) {
        // The path is taken first, because the data set's name can no longer be asked for once
        // ClearOpenDataSet has run. The recordset is closed ahead of the data set it reads from.
        const QString path = xavora::g_dbDataSet ? xavora::g_dbDataSet->Name() : QString();
        if (g.g_rsSchedule) g.g_rsSchedule->Close();
        g.g_rsSchedule.reset();
        xavora::ClearOpenDataSet();
        // The data set's own benchmark parameters are kept either way until
        // the installation's benchmark settings are built.
        (void)blnParamsChanged;
        // Without an open data set there is nothing to fill the panels from, so they keep what
        // they showed.
        if (!VarSet::LoadDataSet(path)) return;
    }
    LoadClientPanel();
    xavora::LoadDashboard(*this);
    bool regenerate = true;
    Data_Handling::RefreshIntroReminders(regenerate);
    g.g_blnSchUp = false;
}

// ---- The flashing "Refresh" button -------------------------------------------------

void frmIntro::UpdateRefreshTimer()
{
    // Flashing needs g_blnGenerateSysRecs and at least one of the two other flags. Otherwise the
    // button goes back to plain type at once, so it cannot stop in its bold half.
    auto& g = *xavora::g;
    if (g.g_blnGenerateSysRecs && (g.g_blnStatsUp || g.g_blnSchUp)) {
        tmrUpdate->Enabled(true);
    } else {
        cmdUpdateSchedule->FontBold(false);
        cmdUpdateSchedule->FontItalic(false);
        tmrUpdate->Enabled(false);
        m_flash = false;
    }
}

void frmIntro::RefreshTimerTick()
{
    // Decides by g_blnSchUp: while it is set, the type changes between bold and normal at every
    // tick, and once it is off, the next tick restores normal type and stops the timer. With both
    // flags set, the first tick makes the button bold whatever it was before.
    auto& g = *xavora::g;
    if (g.g_blnStatsUp && g.g_blnSchUp) {
        if (m_flash) {
            cmdUpdateSchedule->FontBold(!cmdUpdateSchedule->FontBold());
        } else {
            cmdUpdateSchedule->FontBold(true);
            m_flash = true;
        }
    } else if (!g.g_blnSchUp) {
        cmdUpdateSchedule->FontBold(false);
        tmrUpdate->Enabled(false);
        m_flash = false;
    } else {
        cmdUpdateSchedule->FontBold(!cmdUpdateSchedule->FontBold());
        m_flash = true;
    }
}

// ---- Menu buttons ------------------------------------------------------------------

void frmIntro::menuClick(forms::CommandButton* button)
{
    // Every branch returns, so a button is handled once and the order of the tests does not
    // matter. Qt stacks override cursors, so each branch that sets the wait cursor must restore it
    // exactly once.
    auto& g = *xavora::g;
    if (button == cmdCloseDown) {
        CloseDown();
        return;
    }
    if (button == cmdHelp) return;   // its wrapper sends the help key
    if (button == cmdAdvancedReports || button == cmdUserDefinedReports) {
        // The report chooser is not opened without a current enterprise; the user gets the message
        // and stays here.
        if (xavora::g_strMainEnterprise.isEmpty()) {
            modResize::MsgBoxCenterOnForm(QStringLiteral("There is no current enterprise selected from this data.\r\n"
                                                         "Unable to enter the reports."),
                                          forms::vbInformation, g.g_strProgName);
            return;
        }
        // The report chooser: all reports, or the user-designed ones alone.
        frmReportTestShow(button == cmdAdvancedReports ? QStringLiteral("RPT") : QStringLiteral("RPT|UD"), this);
        return;
    }
    if (button == cmdKeyHerdNotes) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        xavora::ShowSchedule(this);
        QApplication::restoreOverrideCursor();
        return;
    }
    if (button == cmdRefreshData) {
        // The graphs are hidden by the first callback and shown by the second. Both hold a pointer
        // to this screen, so it has to outlive the refresh screen.
        frmVetNewRefreshShow({2, this, false, [this] { picGraphholder->Visible(false); },
                              [this](const frmVetNewRefreshDetails&) { picGraphholder->Visible(true); }});
        return;
    }
    if (button == cmdExportSDZ) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Refresh();
        bool saved = false;
        try {
            saved = Prenkel::ExportSDZ(QString(), g.MY_USER_NO == QStringLiteral("2244"));
        } catch (const vb::Error& e) {
            // Restored before the message box, as on the normal way out below, so that the user
            // does not answer it under a wait cursor.
            QApplication::restoreOverrideCursor();
            modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, g.g_strProgName);
            return;
        }
        QApplication::restoreOverrideCursor();
        // An export that returns False without an error gives no message.
        if (saved)
            modResize::MsgBoxCenterOnForm(QStringLiteral("File Saved Successfully"), forms::vbInformation,
                                          QStringLiteral("Export to OZR"));
        return;
    }
    if (button == cmdHerdList) {
        // The herd list, empty until the user searches.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The button is disabled so that a second click cannot ask for the list again. The
        // callback passed below undoes both this and the wait cursor, so frmAniSelectShowHerdList
        // has to call it.
        cmdHerdList->Enabled(false);
        frmAniSelectShowHerdList(this, [this] {
            QApplication::restoreOverrideCursor();
            cmdHerdList->Enabled(true);
        });
        return;
    }
    if (button == cmdExternalLinks) {
        xavora::ShowLauncher(this, QStringLiteral("ACT"), QStringLiteral("XavSL"), false);
        return;
    }
    if (button == cmdEvents) {
        // The events diary: the report screen's list of events, on its own.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmGenericAniReportArgs args;
        args.strRptIn = QStringLiteral("EMED");
        args.dtmDateFromIn = vb::Variant(vb::Date());
        args.dtmDateTo = vb::Variant(vb::Date());
        args.vntUseDateVal = vb::Variant(false);
        // Puts the cursor back and passes the error on unchanged; nothing is dealt with here.
        try {
            frmGenericAniReportShow(args, {}, {});
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    if (button == cmdConfiguration) {
        frmConfigurationShow(static_cast<long>(Top()), static_cast<long>(Left()), false, 0, QString(), QString(),
                             QString(), QString(), QString(), false, this);
        return;
    }
    // Reached only by a button added to kMenuButtons without a branch above; the present eleven
    // have one each.
    Public_Functions::ShowNotYetAvailable(this);
}

// ---- The web-site label ----------------------------------------------------------------

bool frmIntro::IsWebAddress(const QString& strAddress)
{
    // Text without a scheme is read by QUrl as a path and so has no host, which makes it fail
    // here. A mail or file address fails as well, either for want of a host or by its scheme.
    const QUrl url(strAddress.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

void frmIntro::SetOpenUrlHandler(std::function<bool(const QString&)> handler) { openUrlHandler() = std::move(handler); }

bool frmIntro::OpenWebsite()
{
    // Opens what the label shows and not the constant, so a caption changed while running is used,
    // and checked first.
    const QString address = lblWebsite->Caption().trimmed();
    if (!IsWebAddress(address)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("The web-site address '") + address +
                                          QStringLiteral("' is not a web address and cannot be opened."),
                                      forms::vbInformation, xavora::g->g_strProgName);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the call that starts the browser, which may take a while.
    QCoreApplication::processEvents();
    const bool opened = openUrlHandler() ? openUrlHandler()(address) : QDesktopServices::openUrl(QUrl(address));
    QApplication::restoreOverrideCursor();
    return opened;
}

// ---- Close-down ------------------------------------------------------------------------

void frmIntro::CloseDown()
{
    // Both flags would make Form_Unload leave out the restart, so a close-down asked for by the
    // user clears them first. The wait cursor set here has no restore of its own: Form_Unload
    // takes down every override cursor before it quits.
    xavora::g_blnSplitInProgress = false;
    xavora::g_blnHandedOver = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    forms::Unload(*this);
}

// Drops the wrappers while the controls they refer to still exist. The timer is stopped first, so
// no tick arrives during the unload.
void frmIntro::releaseObjects()
{
    tmrUpdate->Enabled(false);
    fobjResizer.reset();
    m_commands.clear();
    m_grid.reset();
    m_colMap.clear();
    m_importSources.reset();
}

void frmIntro::Form_Unload(int& /*Cancel*/)
{
    auto& g = *xavora::g;
    if (xavora::g_blnBenchmarkRun || xavora::g_blnBlockReportRun) {
        // An unattended run goes on with its next data set; this one's
        // reminders go with it.
        releaseObjects();
        if (g.g_rsSchedule) g.g_rsSchedule->Close();
        g.g_rsSchedule.reset();
        return;
    }
    m_closing = true;
    releaseObjects();
    // Closed before CloseDownDataSet, which closes the data set it belongs to.
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    g.g_rsSchedule.reset();
    // An error while closing is logged and shown, but does not keep the program open: the restart
    // and the quit below still follow.
    try {
        BackupPMain::CloseDownDataSet();
    } catch (const vb::Error& e) {
        ProgramLog::Write(QStringLiteral("Closedown failed: ") + e.Description());
        modResize::MsgBoxCenterOnForm(QStringLiteral("WARNING: An Error occurred during the shutdown process.") +
                                          QStringLiteral("\r\n\r\n(Err No:") + QString::number(e.Number()) +
                                          QStringLiteral(" - ") + e.Description() + QLatin1Char(')'),
                                      forms::vbCritical, g.g_strProgName);
    }
    Hide();
    // With either flag set the program quits without starting again.
    if (!xavora::g_blnSplitInProgress && !xavora::g_blnHandedOver) {
        if (g.g_blnAutoRunDataSet)
            ProgramLog::Write(QStringLiteral("Unload from AutoRun - Mode = ") + g.g_strAutoRunMode);
        if (!g.g_blnNoReloadOnClosedown) {
            // "/R" is passed at every restart and the others follow their flags: with both set the
            // new program gets "/R /G /U".
            QStringList arguments{QStringLiteral("/R")};
            if (g.g_blnRunGreyMode) arguments << QStringLiteral("/G");
            if (g.g_blnUpdate) arguments << QStringLiteral("/U");
            restartProgram(arguments);
        }
    }
    for (forms::Form* f : forms::Form::Forms()) {
        if (f->Name().compare(QStringLiteral("frmMenus"), Qt::CaseInsensitive) != 0) continue;
        // An error from the menu form is swallowed, because the quit below must still be reached.
        // The loop ends after this one form, so it does not go on through a list that the unload
        // may have changed.
        try {
            forms::Unload(*f);
        } catch (const vb::Error&) {
        }
        break;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    quitProgram();
}

namespace xavora {

void ShowMainScreen()
{
    // A screen that is already loaded is simply shown again. Otherwise a new one is made, and the
    // assignment destroys any unloaded form still held.
    auto& form = mainScreen();
    if (form && form->Loaded()) {
        form->Show();
        return;
    }
    form = std::make_unique<frmIntro>();
    forms::Load(*form);
    // A failed hook is reported, and the screen is shown all the same.
    if (!Public_Functions::HookIntroWindow(form.get()))
        modResize::MsgBoxCenterOnForm(QStringLiteral("Couldn't set window handler for intro"), forms::vbOKOnly,
                                      g->g_strProgName);
    form->Show();
}

// Loads the screen without showing it or hooking its window. In an unattended run the work happens
// inside forms::Load, so it is finished when this returns. The pointer stays owned by mainScreen()
// and must not be deleted.
frmIntro* LoadMainScreenUnseen()
{
    auto& form = mainScreen();
    if (form && form->Loaded()) return form.get();
    form = std::make_unique<frmIntro>();
    forms::Load(*form);
    return form.get();
}

void UnloadMainScreen()
{
    auto& form = mainScreen();
    // Unloaded before it is destroyed, so that Form_Unload can still use the form and its
    // controls.
    if (form && form->Loaded()) forms::Unload(*form);
    form.reset();
}

// Gives null for a form that is held but unloaded, so a caller never gets one whose wrappers have
// been released.
frmIntro* MainScreen()
{
    auto& form = mainScreen();
    return form && form->Loaded() ? form.get() : nullptr;
}

void SetRestartProgramHandler(RestartProgramHandler handler) { restartHandler() = std::move(handler); }

// An empty function brings back the real quit.
void SetQuitProgramHandler(std::function<void()> handler) { quitHandler() = std::move(handler); }

} // namespace xavora

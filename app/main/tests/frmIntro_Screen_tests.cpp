// The main screen on an opened data set: the client panel, the reminders
// grid and its done ticks, the activation guard, the web-site label and the
// flashing "Refresh" button.
#include "app/main/frmIntro.h"
#include "app/main/Prenkel.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmVetNewRefresh.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/modResize.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/os/Path.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Zip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QLayout>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Fixture for the main screen. Tests put their rows and globals in place first and then call
// show(), because the panel and the reminders grid are filled from the data set as the screen
// opens. The clock, the web-address opener and the beep are replaced through static hooks, so a
// test can steer time and see what the screen would have done.
class frmIntroScreen : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavora::g->g_dtmToday = vb::Today();
        // A second between activations unless a test says otherwise.
        frmIntro::SetTickCountSource([this] { return m_ticks += 1000; });
    }
    void TearDown() override
    {
        // These hooks are static and would outlive the test. The tick source captures this, and
        // the handlers set in the tests capture local variables, so all are emptied before the
        // base class tears down the rest.
        frmIntro::SetTickCountSource({});
        frmIntro::SetOpenUrlHandler({});
        forms::SetBeepHandler({});
        MainScreenFixture::TearDown();
    }
    // Adds one row to XavSchedule, day being counted from the working date: -3 is three days
    // overdue, 0 is due today, 60 lies far ahead. It returns the highest SchID as the id of the
    // new row, which relies on ids rising with each insert.
    long addReminder(int day, const QString& text, bool done = false, bool sys = false, const QString& type = {})
    {
        // SqlQuote lets a text such as "Tomorrow's order" stand in the statement despite its
        // apostrophe. All five values go into one arg call, so Qt replaces them in a single pass
        // and a percent sign in a text is not taken for another place marker.
        Run(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys, SchSysType) "
                           "VALUES (%1, 100, %2, %3, %4, %5)")
                .arg(ulvshared::SqlDate(xavora::g->g_dtmToday + day), ulvshared::SqlQuote(text),
                     done ? QStringLiteral("True") : QStringLiteral("False"),
                     sys ? QStringLiteral("True") : QStringLiteral("False"), ulvshared::SqlQuote(type)));
        return Long(QStringLiteral("SELECT MAX(SchID) FROM XavSchedule"));
    }
    // The grid row showing that text, -1 when none.
    static long rowOf(frmIntro& f, const QString& text)
    {
        // The column is looked up by field name, so the search does not depend on the column
        // order. Row 0 holds the headings, hence the start at 1; if two reminders have the same
        // text, the first is returned.
        const long col = f.ReminderColumn(QStringLiteral("SchDesc"));
        for (long r = 1; r < f.msgSchedule->Rows(); ++r)
            if (f.msgSchedule->TextMatrix(r, col) == text) return r;
        return -1;
    }
    // Grows by 1000 at each reading of the clock, so two activations are always further apart than
    // the 200 ms at which the screen ends the program.
    qint64 m_ticks = 0;
    static QString dmy(vb::Date d, const char* format) { return vb::ToQDate(d).toString(QString::fromLatin1(format)); }
};

TEST_F(frmIntroScreen, ShowsTheClientPanelAndTheRemindersDueSoon)
{
    // The star is Jet's wildcard: the client's own row is the one whose NARecType contains a ^.
    Run(QStringLiteral("UPDATE Customers SET NABusName = 'Veduz & Sons', NAName = 'Ann Veduz', NAWorkTel = '01234 5678' "
                       "WHERE NARecType LIKE '*^*'"));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("XavClientCom1"), QStringLiteral("Calves & heifers"));
    // The rows try each side of the rules: overdue and open is listed, overdue and done is not,
    // and 60 days ahead lies past the six weeks (42 days) the grid covers. The "UPD" row is a
    // system entry, which is coloured differently.
    addReminder(-3, QStringLiteral("Overdue worming"));
    addReminder(-3, QStringLiteral("Done last week"), true);
    addReminder(0, QStringLiteral("Vet visit today"));
    addReminder(1, QStringLiteral("Tomorrow's order"));
    addReminder(2, QStringLiteral("Update ready"), false, true, QStringLiteral("UPD"));
    addReminder(60, QStringLiteral("Far ahead"));

    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // Client panel: ampersands shown singly, whole texts kept in the tags.
    EXPECT_EQ(f->lblClient_FarmName->Caption(), QStringLiteral("Veduz && Sons"));
    // A single ampersand in a caption marks an access key, so the caption holds two for the one on
    // view. The tag keeps the name as it is stored, for code that needs the real text.
    EXPECT_EQ(f->lblClient_FarmName->Tag(), QStringLiteral("Veduz & Sons"));
    EXPECT_EQ(f->lblClient_name->Caption(), QStringLiteral("Ann Veduz"));
    EXPECT_EQ(f->lblClient_Comment1->Tag(), QStringLiteral("Calves & heifers"));
    EXPECT_FALSE(f->lnCom->Visible()) << "no second comment";
    EXPECT_EQ(f->lblClient_ref->Caption(), QStringLiteral("FARM"));
    EXPECT_EQ(f->lblClient_LastRec->Caption(), QStringLiteral("None"));
    EXPECT_EQ(f->lblClient_LastAct->Caption(), dmy(xavora::g->g_dtmToday, "dd/MM/yyyy"));
    EXPECT_EQ(f->staStatus->Panels()(QStringLiteral("CODE"))->Text(), QStringLiteral("Code : FARM"));
    EXPECT_EQ(f->staStatus->Panels()(QStringLiteral("VER"))->Text(), QStringLiteral("Ver : ") + xavora::g->g_strProgVerNo);
    // The dashboard's receptors are there by the names the dashboard looks for.
    for (const char* name : {"lblsgherd1", "lblsgMlk2", "picGraphholder", "FraFarmOverview"})
        EXPECT_NE(f->Find<forms::Control>(QString::fromLatin1(name)), nullptr) << name;
    // Find with a second argument looks up one element of a control array, here the picGraph with
    // index 9.
    EXPECT_NE(f->Find<forms::Control>(QStringLiteral("picGraph"), 9), nullptr);
    // Hidden here because MY_USER_NO is not the one that
    // TheCoMakersInstallationShowsTheExportButton sets.
    EXPECT_FALSE(f->cmdExportSDZ->Visible());
    EXPECT_NE(f->fobjResizer, nullptr);

    // Reminders: overdue and the next six weeks, headed and coloured.
    forms::FlexGrid& grid = *f->msgSchedule;
    // Columns are addressed by field name, so these checks survive a change of order. The total of
    // 11 includes columns the user never sees, such as SchID, which is kept in the grid at width
    // 0.
    const long colDate = f->ReminderColumn(QStringLiteral("SchDate"));
    const long colDesc = f->ReminderColumn(QStringLiteral("SchDesc"));
    EXPECT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.TextMatrix(0, colDate), QStringLiteral("Date"));
    EXPECT_EQ(grid.TextMatrix(0, f->ReminderColumn(QStringLiteral("GroupDesc"))), QStringLiteral("Type"));
    EXPECT_EQ(grid.TextMatrix(0, f->ReminderColumn(QStringLiteral("Complete"))), QStringLiteral("Done"));
    EXPECT_EQ(grid.TextMatrix(0, colDesc), QStringLiteral("Description"));
    EXPECT_EQ(grid.ColWidth(f->ReminderColumn(QStringLiteral("SchID"))), 0);
    QStringList shown;
    // The whole list is compared, not single entries, so the check covers the order by date and
    // the absence of "Done last week" and "Far ahead" as well.
    for (long r = 1; r < grid.Rows(); ++r) shown << grid.TextMatrix(r, colDesc);
    // The fertility parameters are system reminders written when the data set opens.
    EXPECT_EQ(shown, (QStringList{"Overdue worming", "Vet visit today", "Voluntary Waiting Period = 50 days",
                                  "Serve to PD Period = 42 days", "Assume PD+ after 50 days", "Tomorrow's order",
                                  "Update ready"}));
    const long today = rowOf(*f, QStringLiteral("Vet visit today"));
    EXPECT_EQ(grid.TextMatrix(today, colDate), dmy(xavora::g->g_dtmToday, "dd/MM/yy"));
    // Colours have red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. A value of -1
    // means that the cell has no colour of its own.
    EXPECT_EQ(grid.cellFormat(today, colDesc).foreColor, 0x0000FF) << "due today: red";
    EXPECT_EQ(grid.cellFormat(rowOf(*f, QStringLiteral("Tomorrow's order")), colDesc).foreColor, -1);
    const long upd = rowOf(*f, QStringLiteral("Update ready"));
    EXPECT_EQ(grid.cellFormat(upd, colDesc).foreColor, 0xFF0000) << "system entry: blue";
    EXPECT_EQ(grid.cellFormat(upd, colDesc).bold, 1);
    EXPECT_NE(grid.cellFormat(upd, colDate).bold, 1) << "bold only from the type column on";
    xavtest::KeepScreenshot(*f, QStringLiteral("main_screen.png"));
}

TEST_F(frmIntroScreen, AReminderDueTodayIsTickedDoneAndBack)
{
    // One reminder before and one after "Trim feet" keep it off the edges of the list, so a
    // selection that fell back to the first or last row would be noticed.
    addReminder(-1, QStringLiteral("Yesterday"));
    const long id = addReminder(0, QStringLiteral("Trim feet"));
    addReminder(3, QStringLiteral("Later"));
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    forms::FlexGrid& grid = *f->msgSchedule;
    const long colDone = f->ReminderColumn(QStringLiteral("Complete"));
    grid.Row(rowOf(*f, QStringLiteral("Trim feet")));

    // The key is passed by reference, and the handler sets it to 0 once it has dealt with it. Plus
    // ticks the current reminder and minus unticks it.
    int key = '+';
    grid.KeyPress(key);
    EXPECT_EQ(key, 0) << "the key is consumed";
    EXPECT_TRUE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = %1").arg(id)).ToBool());
    // The row is looked up again after each key, because the grid is filled anew and the reminder
    // need not be where it was.
    const long row = rowOf(*f, QStringLiteral("Trim feet"));
    ASSERT_GE(row, 1) << "a done entry of today stays listed";
    EXPECT_FALSE(grid.cellFormat(row, colDone).picture.isNull()) << "with the tick";
    EXPECT_EQ(grid.cellFormat(row, f->ReminderColumn(QStringLiteral("SchDesc"))).foreColor, -1) << "no longer red";
    EXPECT_EQ(grid.Row(), row) << "the same entry stays selected";
    xavtest::KeepScreenshot(*f, QStringLiteral("main_screen_reminder_done.png"));

    key = '-';
    grid.KeyPress(key);
    EXPECT_FALSE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = %1").arg(id)).ToBool());
    EXPECT_TRUE(grid.cellFormat(rowOf(*f, QStringLiteral("Trim feet")), colDone).picture.isNull());
    EXPECT_EQ(grid.Row(), rowOf(*f, QStringLiteral("Trim feet")));

    // A "Reporting Only" user: the lock routine refuses and nothing changes.
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        // Whatever the refusal asks gets a default answer, so no message box waits for a user. The
        // block ends the scripting before the flag is put back.
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        key = '+';
        grid.KeyPress(key);
    }
    xavora::g->g_blnRPT = false;
    // The minus key had left the entry unticked, so a False here means that the plus key did
    // nothing.
    EXPECT_FALSE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = %1").arg(id)).ToBool());
}

// One click on the "Done" cell of a reminder that is not the current row ticks
// that reminder (the click reaches the grid before it moves to the row).
TEST_F(frmIntroScreen, OneClickOnTheDoneCellTicksThatReminder)
{
    addReminder(0, QStringLiteral("Trim feet"));
    const long id = addReminder(1, QStringLiteral("Order straw"));
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    forms::FlexGrid& grid = *f->msgSchedule;
    // The current row is put on the other reminder on purpose. A handler that used the current row
    // instead of the clicked one would tick "Trim feet", and the query on the id of "Order straw"
    // would show it.
    grid.Row(rowOf(*f, QStringLiteral("Trim feet")));
    const long row = rowOf(*f, QStringLiteral("Order straw"));
    ASSERT_NE(row, grid.Row());
    const QRect cell = grid.cellRect(row, f->ReminderColumn(QStringLiteral("Complete")));
    // A cell scrolled out of view has an empty rectangle, and a click at its centre would hit
    // something else.
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = %1").arg(id)).ToBool());
    // The text is read at the grid's current row, not at the row found before the click, as the
    // tick may have refilled the list.
    EXPECT_EQ(grid.TextMatrix(grid.Row(), f->ReminderColumn(QStringLiteral("SchDesc"))), QStringLiteral("Order straw"));
}

// The dashboard's white graph titles stand on a box dark enough to read them
// (a contrast of at least 4.5 to 1 between the text and what is behind it).
TEST_F(frmIntroScreen, TheGraphTitlesCanBeRead)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // Pending layout and paint events are worked off first, so that the picture shows the finished
    // screen.
    QCoreApplication::processEvents();
    const QImage shot = f->grab().toImage();
    // Relative luminance as defined by WCAG: each channel is scaled to 0 to 1, made linear and
    // weighted. White gives 1 and black 0, so white on black reaches 1.05 / 0.05 = 21. For white
    // text the limit of 4.5 allows a background luminance of about 0.18 at most.
    auto luminance = [](QColor c) {
        auto lin = [](double v) { v /= 255.0; return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
    };
    for (const char* name : {"lblsgherd1", "lblsgFert1", "lblsgMas1", "lblsgMlk2"}) {
        SCOPED_TRACE(name);
        auto* title = f->Find<forms::Label>(QString::fromLatin1(name));
        ASSERT_NE(title, nullptr);
        // The label may lie inside several containers, so its corner is mapped to the form, whose
        // coordinates the grabbed picture uses.
        const QRect r(title->widget()->mapTo(f, QPoint(0, 0)), title->widget()->size());
        // Behind the text: the label's bottom right corner, below any line of text.
        const QColor back = shot.pixelColor(r.right() - 2, r.bottom() - 2);
        // The colour number has red in its lowest byte, the reverse of Qt's order, so the channels
        // are taken out one by one: 0x0000FF becomes (255, 0, 0).
        const QColor fore = QColor::fromRgb(title->ForeColor() & 0xFF, (title->ForeColor() >> 8) & 0xFF,
                                            (title->ForeColor() >> 16) & 0xFF);
        const double a = luminance(fore), b = luminance(back);
        // The lighter luminance always goes on top, so the ratio comes out the same whether the
        // text or the box is the lighter.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << back.name().toStdString();
    }
}

TEST_F(frmIntroScreen, ADoubleClickOnTheLactationProfileOpensTheCalvingMonitorOverTheHiddenMainScreen)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    f->resize(1280, 1024);
    QCoreApplication::processEvents();
    auto* title = f->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(xavtest::Click(title->widget(), QPoint(-1, -1), true));
    forms::Form* report = nullptr;
    // The report opens on its own and the test gets no pointer to it, so it is sought among the
    // top-level windows by name. The visibility check passes over a report form that is loaded but
    // not shown.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<forms::Form*>(w);
        if (form && form->Name() == QLatin1String("frmGenericAniReport") && form->isVisible()) report = form;
    }
    ASSERT_NE(report, nullptr);
    // The main screen is hidden and not unloaded, so f stays valid for the checks on its return.
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(xavora::g->g_LastReport, QStringLiteral("CALM"));
    EXPECT_EQ(xavora::g->g_strLastArea, QStringLiteral("VET"));
    // Shown where the main screen was, on the calving pattern.
    EXPECT_EQ(report->geometry().topLeft(), f->geometry().topLeft());
    auto* tabs = report->Find<forms::TabStrip>(QStringLiteral("tabRptView"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->SelectedItem(), nullptr);
    EXPECT_EQ(tabs->SelectedItem()->Key(), QStringLiteral("CALVPATTERN"));
    xavtest::KeepScreenshot(*report, QStringLiteral("dashboard_calving_drilldown.png"));
    // Closing it brings the main screen back, which offers the report chooser.
    QString chooser;
    forms::ScriptedDialogs dialogs;
    // The script has to be in place before the report is unloaded: closing it activates the main
    // screen, which then opens the chooser modally and would otherwise wait for a user.
    dialogs.WhileModal([&](forms::Form& modal) {
        chooser = modal.Name();
        forms::Unload(modal);
    });
    forms::Unload(*report);
    // Events are worked off here because the main screen's activation may still be waiting in the
    // queue.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(chooser, QStringLiteral("frmReportTest"));
}

// F1, as a key and as the "F1  Help" button, opens the main screen's help
// page, or says that there is none.
TEST_F(frmIntroScreen, F1OpensTheHelpPageAsAKeyAndAsAClick)
{
    modResize::InstallKeyboardHook();
    QStringList opened;
    // The opener notes the path in place of starting a browser, and returns true to report the
    // page as opened.
    Shared_Functions::SetHelpPageOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    // An ASSERT leaves the test early, so the clean-up sits in a destructor. It is declared after
    // the list that the opener writes to and therefore runs before that list is destroyed.
    struct Restore {
        ~Restore()
        {
            Shared_Functions::SetHelpPageOpener({});
            modResize::RemoveKeyboardHook();
        }
    } restore;
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    f->resize(1280, 1024);
    f->activateWindow();
    // The key test needs the window to be active, which the window system may grant only after a
    // moment.
    ASSERT_TRUE(xavtest::WaitUntilActive(*f));
    const QString missing = QStringLiteral("Sorry - the requested Help Page cannot be found! (Page %1)").arg(f->HelpContextID());
    {
        forms::ScriptedDialogs dialogs;
        // One answer for the key and one for the click. Both ways must lead to the same message,
        // which the count of two and the loop below check.
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        // The key is sent where a real one would go: to the control with the focus, or to the form
        // when none has it.
        QWidget* focus = f->focusWidget() ? f->focusWidget() : f;
        QTest::keyClick(focus, Qt::Key_F1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(xavtest::Click(f->cmdHelp));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        for (const forms::DialogRequest& r : dialogs.Asked()) EXPECT_EQ(r.prompt, missing);
    }
    // With the page in the program's help folder, both open it.
    const QString folder = QDir(os::appPath()).filePath(QStringLiteral("Help"));
    QDir().mkpath(folder);
    const QString page = QDir(folder).filePath(QStringLiteral("%1.htm").arg(f->HelpContextID()));
    {
        // The inner block closes the file when it ends, so the page is complete on disk before F1
        // is pressed again.
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }
    forms::ScriptedDialogs dialogs;
    QWidget* focus = f->focusWidget() ? f->focusWidget() : f;
    QTest::keyClick(focus, Qt::Key_F1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(xavtest::Click(f->cmdHelp));
    EXPECT_TRUE(dialogs.Asked().empty());
    ASSERT_EQ(opened.size(), 2);
    // Only the file names are compared, so a different spelling of the folder in the opened path
    // does not matter.
    for (const QString& p : opened) EXPECT_EQ(QFileInfo(p).fileName(), QFileInfo(page).fileName());
    // The first half of this test needs the page to be missing, so it must not be left for the
    // next run.
    QFile::remove(page);
}

// The logo area shows the program's logo.
// The web-site link and the progress bar lie on the status bar's "PROG"
// panel and leave the date, the time and the version in view.
TEST_F(frmIntroScreen, TheWebsiteLinkLiesOnTheStatusBarsProgressPanel)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    QWidget* area = f->clientArea();
    // Brings each widget into the coordinates of the client area. The link, the progress bar and
    // the panels have different parents, and their own positions could not be compared.
    auto rectOf = [&](const QWidget* w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
    QLayout* panels = f->staStatus->widget()->layout();
    // The panels are reached by their place in the layout, counted from 0: 2 is the "PROG" panel,
    // and 4 to 6 are the three that must stay in view. Adding or moving a panel means changing
    // these numbers.
    ASSERT_GE(panels->count(), 7);
    const QRect prog = rectOf(panels->itemAt(2)->widget());
    for (forms::Control* over : std::initializer_list<forms::Control*>{f->Picture1, f->prgProgress}) {
        const QRect r = rectOf(over->widget());
        EXPECT_GE(r.left(), prog.left()) << over->Name().toStdString();
        EXPECT_LE(r.right(), prog.right()) << over->Name().toStdString();
    }
    // The overlap is checked for the link alone; the loop above already holds the progress bar
    // within the "PROG" panel.
    for (int i : {4, 5, 6})
        EXPECT_FALSE(rectOf(f->Picture1->widget()).intersects(rectOf(panels->itemAt(i)->widget())))
            << "panel " << i + 1 << " hidden under the link";
}

// The date and the time of the status bar keep up with the clock while the
// screen stays open: what it showed when it opened (here an hour and a day
// before) gives way to the clock at the bar's next tick.
TEST_F(frmIntroScreen, TheStatusBarsDateAndTimeFollowTheClock)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    forms::Panel* date = f->staStatus->Panels()(QStringLiteral("DATE"));
    forms::Panel* time = f->staStatus->Panels()(QStringLiteral("TIME"));
    // 25 hours and not 24, so that the time differs as well as the date: 10:30 on the 15th becomes
    // 09:30 on the 14th. After exactly a day the time text would be the same and the wait below
    // could not see a change.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-25 * 3600);
    date->Text(earlier.toString(QStringLiteral("dd/MM/yyyy")));
    time->Text(earlier.toString(QStringLiteral("HH:mm")));
    // The bar's own timer is found as a child of its widget. Shortening its interval to 1 ms
    // brings the next tick at once, so the real update code runs without a long wait.
    QTimer* clock = f->staStatus->widget()->findChild<QTimer*>();
    ASSERT_NE(clock, nullptr);
    clock->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return time->Text() != earlier.toString(QStringLiteral("HH:mm")); }, 2000))
        << "the time stays at " << time->Text().toStdString();
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(date->Text(), now.toString(QStringLiteral("dd/MM/yyyy")));
    // The minute can turn between the bar's tick and this reading. With the clock at 10:31 a bar
    // that shows 10:30 is therefore accepted too.
    EXPECT_TRUE(time->Text() == now.toString(QStringLiteral("HH:mm")) ||
                time->Text() == now.addSecs(-60).toString(QStringLiteral("HH:mm")))
        << time->Text().toStdString();
}

TEST_F(frmIntroScreen, TheLogoAreaShowsTheProgramsLogo)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // An unloaded picture would be null; which picture it is stays unchecked.
    EXPECT_FALSE(f->imgXavora->Picture().isNull());
}

TEST_F(frmIntroScreen, SystemEntriesCannotBeTickedAndReportingUsersOnlyHearABeep)
{
    // The fourth argument makes this a system entry. It is due today, so its date is no reason for
    // refusing the tick.
    const long id = addReminder(0, QStringLiteral("Check movements"), false, true, QStringLiteral("CLO"));
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    forms::FlexGrid& grid = *f->msgSchedule;
    grid.Row(rowOf(*f, QStringLiteral("Check movements")));
    // ColPos gives the left edge of the "Done" column, and the 50 units added put the point just
    // inside it. The row acted on was selected beforehand.
    const double doneX = grid.ColPos(f->ReminderColumn(QStringLiteral("Complete"))) + 50;
    grid.MouseDown(1, 0, doneX, 300);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(Value(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = %1").arg(id)).ToBool());
    // The flag is global and is switched off straight after the double click. The counter runs on,
    // so 2 means one further beep for the reporting user.
    xavora::g->g_blnRPT = true;
    grid.DblClick();
    xavora::g->g_blnRPT = false;
    EXPECT_EQ(beeps, 2);
}

// The clock stands still while the screen is shown, so its first activation
// (by the window system or below) is at the starting tick either way.
TEST_F(frmIntroScreen, OnlyARepeatedActivationAfterADeactivationEndsTheProgram)
{
    qint64 now = 1000;
    frmIntro::SetTickCountSource([&] { return now; });
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // The same show reported again, with no deactivation between: not counted.
    now += 50;
    // Only 50 ms have gone by, well under the limit, yet nothing happens: without a deactivation
    // in between, a further activation is not counted at all.
    f->Form_Activate();
    f->Form_Activate();
    EXPECT_EQ(m_quits, 0);
    // Coming back after the 200 ms: fine.
    now += 200;
    // The deactivation makes the next activation count. The clock is at 1250, which is 250 ms
    // after the first activation and exactly 200 ms after the repeated ones, so the limit itself
    // still passes.
    f->Form_Deactivate();
    f->Form_Activate();
    EXPECT_EQ(m_quits, 0);
    // Each ordinary activation ends with the main screen's own name here, which is how a later one
    // can tell which screen was active in between.
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmIntro"));
}

TEST_F(frmIntroScreen, ASecondRealActivationWithin200msEndsTheProgram)
{
    qint64 now = 5000;
    frmIntro::SetTickCountSource([&] { return now; });
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // Fixes the starting tick at 5000, whether or not the window system has already activated the
    // screen. The next activation, at 5150, is 150 ms later and so below the limit.
    f->Form_Activate();
    now += 150;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // Without this call the second activation would be passed over, as the test before this one
    // shows.
    f->Form_Deactivate();
    f->Form_Activate();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Multiple Activation Detected - Xavora cannot continue..."));
    // The end of the program arrives as a count in the fixture, so the test run itself goes on.
    EXPECT_EQ(m_quits, 1);
}

TEST_F(frmIntroScreen, TheWebsiteLabelOpensOnlyWebAddresses)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    QStringList opened;
    // The handler notes the address in place of opening a browser, so an empty list proves that a
    // refused address went no further.
    frmIntro::SetOpenUrlHandler([&](const QString& a) {
        opened << a;
        return true;
    });
    // Accepted are http and https in either case of letters. Refused are other schemes, an address
    // with no scheme at all, a scheme with nothing after it, and an empty label.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {{"https://www.xavora.co.uk", true},
                 {"http://example.org/help?x=1", true},
                 {"HTTPS://EXAMPLE.ORG", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"www.xavora.co.uk", false},
                 {"ftp://example.org", false},
                 {"https://", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        // OpenWebsite takes its address from the label's caption, so the caption is what each case
        // changes.
        f->lblWebsite->Caption(QString::fromLatin1(c.address));
        forms::ScriptedDialogs dialogs;
        // An answer is queued only for a refusal. Pending must be back at 0 afterwards, so a
        // refusal without a message fails, as does an accepted address that does not open.
        if (!c.opens) dialogs.Answer(forms::vbOK);
        EXPECT_EQ(f->OpenWebsite(), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        EXPECT_EQ(dialogs.Pending(), 0) << "a refused address is told to the user";
    }
}

TEST_F(frmIntroScreen, RefreshButtonFlashesWhileRemindersAreStale)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    auto& g = *xavora::g;
    // Together these three flags put the screen into the state in which the button is to flash.
    // UpdateRefreshTimer then sets the timer by them.
    g.g_blnGenerateSysRecs = true;
    g.g_blnSchUp = true;
    g.g_blnStatsUp = false;
    f->UpdateRefreshTimer();
    // The tick is called directly, so the test need not wait for the timer. Each call swaps the
    // font between bold and normal, starting with bold.
    f->RefreshTimerTick();
    EXPECT_TRUE(f->cmdUpdateSchedule->FontBold());
    f->RefreshTimerTick();
    EXPECT_FALSE(f->cmdUpdateSchedule->FontBold());
    f->RefreshTimerTick();
    EXPECT_TRUE(f->cmdUpdateSchedule->FontBold());
    // The flag is cleared while the button is bold, the case in which stopping could leave it bold
    // for good.
    g.g_blnSchUp = false;
    f->RefreshTimerTick();
    EXPECT_FALSE(f->cmdUpdateSchedule->FontBold());
    g.g_blnGenerateSysRecs = false;
}

TEST_F(frmIntroScreen, ClientDetailsAreEditedAtVetLevelOneOnly)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    // Two gates guard the editor. Below level 1 there is just a beep; at level 1 a reporting-only
    // user gets a message. No modal script is queued for either, since neither may get as far as
    // the editor.
    xavora::g->g_intXavLevel = 0;
    f->ClientPanel_DblClick();
    EXPECT_EQ(beeps, 1);

    xavora::g->g_intXavLevel = 1;
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        f->ClientPanel_DblClick();
        EXPECT_EQ(dialogs.Asked().size(), 1u) << "refused before the editor opens";
    }
    xavora::g->g_blnRPT = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            // The cast is to a reference, so it throws if any form other than the client editor
            // comes up.
            auto& edit = dynamic_cast<frmVetNewRefresh&>(form);
            edit.txtBusName->Text(QStringLiteral("Veduz & Sons"));
            edit.txtCom2->Text(QStringLiteral("Second & last"));
            edit.txtTel1->Text(QStringLiteral("07700 900123"));
            // Setting a command button's Value to true presses it, as in Visual Basic. Saving also
            // closes the editor, which lets ClientPanel_DblClick return.
            edit.cmdSave->Value(true);
        });
        f->ClientPanel_DblClick();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NARecType LIKE '*^*'")),
              QStringLiteral("Veduz & Sons"));
    EXPECT_EQ(Text(QStringLiteral("SELECT NAWorkTel FROM Customers WHERE NARecType LIKE '*^*'")),
              QStringLiteral("07700 900123"));
    // The business name is stored twice, in Customers and in Control, and saving must keep the two
    // alike. The comments go to parameter fields. All of them hold a single ampersand; only the
    // caption doubles it.
    EXPECT_EQ(Text(QStringLiteral("SELECT CFBusinessName FROM Control")), QStringLiteral("Veduz & Sons"));
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("XavClientCom2")), QStringLiteral("Second & last"));
    EXPECT_EQ(f->lblClient_FarmName->Caption(), QStringLiteral("Veduz && Sons"));
    EXPECT_TRUE(f->lnCom->Visible());

    // Editing again offers the single ampersand and, saved unchanged, keeps it.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            auto& edit = dynamic_cast<frmVetNewRefresh&>(form);
            // If the editor were filled from the caption it would offer "Veduz && Sons", and each
            // save would add to the ampersands.
            EXPECT_EQ(edit.txtBusName->Text(), QStringLiteral("Veduz & Sons"));
            EXPECT_EQ(edit.txtCom2->Text(), QStringLiteral("Second & last"));
            edit.cmdSave->Value(true);
        });
        f->ClientPanel_DblClick();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NARecType LIKE '*^*'")),
              QStringLiteral("Veduz & Sons"));
    // Cancelling changes nothing.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            auto& edit = dynamic_cast<frmVetNewRefresh&>(form);
            // A different name is typed before cancelling, so the unchanged caption below shows
            // that Cancel dropped it.
            edit.txtBusName->Text(QStringLiteral("Other"));
            edit.cmdCancel->Value(true);
        });
        f->ClientPanel_DblClick();
    }
    EXPECT_EQ(f->lblClient_FarmName->Caption(), QStringLiteral("Veduz && Sons"));
    xavora::g->g_intXavLevel = 0;
}

TEST_F(frmIntroScreen, ALongNameIsCutWithTheWholeNameInItsToolTip)
{
    const QString longName = QStringLiteral("Bartholomew Fitzwilliam-Montgomery of Upper Wickham Farm");
    // The name is changed before the screen is shown, because the panel reads it on opening.
    Run(QStringLiteral("UPDATE Customers SET NAName = ") + ulvshared::SqlQuote(longName) +
        QStringLiteral(" WHERE NARecType LIKE '*^*'"));
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->lblClient_name->Caption().endsWith(QStringLiteral("...")));
    // The text is shortened until the label is no wider than 2415, so the number of letters kept
    // depends on the font. The tooltip and the tag still hold the whole name.
    EXPECT_LE(f->lblClient_name->Width(), 2415);
    EXPECT_EQ(f->lblClient_name->ToolTipText(), longName);
    EXPECT_EQ(f->lblClient_name->Tag(), longName);
}

} // namespace

namespace {

TEST_F(frmIntroScreen, MenuButtonsOpenWhatIsBuiltAndTellOfTheRest)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // An empty enterprise is what makes both report buttons refuse. It is a global, so a value
    // left by another test has to be cleared first.
    xavora::g_strMainEnterprise.clear();
    const struct {
        // A pointer to member lets the table name the buttons without a form; f->*(c.button) below
        // picks the button on the screen under test.
        forms::CommandButton* frmIntro::*button;
        const char* expected;   // the message, or "" for the not-yet-available notice
    } cases[] = {
        {&frmIntro::cmdAdvancedReports, "There is no current enterprise selected from this data.\r\nUnable to enter the reports."},
        {&frmIntro::cmdUserDefinedReports, "There is no current enterprise selected from this data.\r\nUnable to enter the reports."},
    };
    for (const auto& c : cases) {
        forms::CommandButton* button = f->*(c.button);
        SCOPED_TRACE(button->Name().toStdString());
        forms::ScriptedDialogs dialogs;
        if (*c.expected) {
            dialogs.Answer(forms::vbOK);
        } else {
            dialogs.WhileModal([](forms::Form& notice) {
                EXPECT_EQ(notice.Name(), QStringLiteral("frmNotYet"));
                forms::Unload(notice);
            });
        }
        button->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
        if (*c.expected) {
            EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.expected));
        }
    }
    EXPECT_TRUE(f->Visible());
    // Qt returns null when no override cursor is set, so this catches a busy cursor left behind
    // after a refusal.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(frmIntroScreen, TheReportButtonsOpenTheReportChooser)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    xavora::g->g_intBMLevel = 1;
    // With an enterprise set, the two buttons that refuse in the test above get through to the
    // chooser.
    xavora::g_strMainEnterprise = QStringLiteral("B1");
    const struct {
        forms::CommandButton* frmIntro::*button;
        const char* lastTab;
    } cases[] = {
        {&frmIntro::cmdAdvancedReports, "&Reports"},
        {&frmIntro::cmdUserDefinedReports, "&User Designed Reports"},
    };
    for (const auto& c : cases) {
        forms::CommandButton* button = f->*(c.button);
        SCOPED_TRACE(button->Name().toStdString());
        // The values are copied out while the chooser is open, because the script unloads it
        // before the checks run.
        QString name, caption, tab;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& chooser) {
            name = chooser.Name();
            caption = chooser.Caption();
            auto* tabs = chooser.Find<forms::TabStrip>(QStringLiteral("tabArea"));
            // The tabs are counted from 1, so Count() is the number of the last one. Both buttons
            // open the same form, and only this tab's caption tells which of them was pressed.
            tab = tabs->Item(tabs->Count())->Caption();
            forms::Unload(chooser);
        });
        button->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(name, QStringLiteral("frmReportTest"));
        EXPECT_TRUE(caption.contains(QStringLiteral(" - Select Report"))) << caption.toStdString();
        EXPECT_EQ(tab, QString::fromLatin1(c.lastTab));
    }
    EXPECT_TRUE(f->Visible());
}

TEST_F(frmIntroScreen, TheEventsDiaryButtonOpensTheReportScreenOnItsEventList)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // Searches the loaded forms by name and gives null when the report screen is not among them.
    // The cast on the last return is needed because both returns of a lambda must have the same
    // type.
    auto reportScreen = [] {
        for (forms::Form* form : forms::Form::Forms())
            if (form->Name() == QLatin1String("frmGenericAniReport")) return form;
        return static_cast<forms::Form*>(nullptr);
    };
    // No report screen may be loaded yet, or the one found after the click would say nothing about
    // the button.
    ASSERT_EQ(reportScreen(), nullptr);
    {
        // A notice the screen may show while a part of it is still to come
        // is closed; the screen itself opens modeless.
        forms::ScriptedDialogs dialogs;
        // The notice may or may not come, so whether this script was used is deliberately not
        // checked.
        dialogs.WhileModal([](forms::Form& notice) { forms::Unload(notice); });
        ASSERT_TRUE(xavtest::Click(f->cmdEvents));
    }
    forms::Form* report = reportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Visible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The screen is modeless and nothing else closes it, so it would stay loaded for the tests
    // that follow.
    forms::Unload(*report);
}

TEST_F(frmIntroScreen, MergeAdditionalDataOpensTheLauncherOnItsMergeList)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    QString caption, firstTitle;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& launcher) {
        EXPECT_EQ(launcher.Name(), QStringLiteral("frmNewSelect"));
        caption = launcher.Caption();
        firstTitle = launcher.Find<forms::FlexGrid>(QStringLiteral("msgStats"))->TextMatrix(0, 1);
        forms::Unload(launcher);
    });
    f->cmdExternalLinks->Value(true);
    // Pending at 0 proves that the launcher came up; had it not, the checks inside the script
    // would never have run.
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(caption.contains(QStringLiteral("Create / Merge Additional Data"))) << caption.toStdString();
    EXPECT_FALSE(firstTitle.isEmpty());
}

TEST_F(frmIntroScreen, TheCoMakersInstallationShowsTheExportButton)
{
    // The number is set before show(), as the button's visibility and the layout are read right
    // after the screen opens.
    xavora::g->MY_USER_NO = QStringLiteral("2244");
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->cmdExportSDZ->Visible());
    // Exact positions, here 6266 and below 653. A change to the spacing of these buttons has to be
    // repeated in this test.
    EXPECT_EQ(f->cmdExportSDZ->Top(), 6666 - 40 * 10);
    EXPECT_EQ(f->cmdRefreshData->Top(), 30);
    EXPECT_EQ(f->cmdKeyHerdNotes->Top(), 693 - 40);
}

TEST_F(frmIntroScreen, ExportForOzrZipsAReportingOnlyCopyAndReopens)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    const QString target = home(QStringLiteral("out/FARM.SDZ"));
    QDir().mkpath(home(QStringLiteral("out")));
    ASSERT_TRUE(Prenkel::ExportSDZ(target, true));
    ASSERT_NE(xavora::g_dbDataSet, nullptr) << "the data set is open again";
    // A mark left on the open data set would turn the user's own data into a reporting-only set,
    // so it may be found in the exported copy alone.
    EXPECT_NE(xavora::pf->GetParameterField(QStringLiteral("CFReportingOnly")), QStringLiteral("1"))
        << "only the exported copy is marked";
    const QString unpacked = home(QStringLiteral("unpacked"));
    QDir().mkpath(unpacked);
    os::zipExtract(target, unpacked);
    auto copy = jet::Database::Open(unpacked + QStringLiteral("/FARM.VDF"), ulvshared::DataSetPassword(), true);
    auto rs = copy->OpenRecordset(QStringLiteral("SELECT * FROM Parameters"), jet::dbOpenSnapshot);
    rs->Close();
    // GetParameterField reads the open data set by default. Passing the address of a handle as
    // last argument makes it read the unpacked copy instead.
    jet::DatabasePtr handle = copy;
    EXPECT_EQ(xavora::pf->GetParameterField(QStringLiteral("CFReportingOnly"), false, false, QString(), &handle),
              QStringLiteral("1"));
    copy->Close();
    // The export closes and reopens the data set, but the main screen must be the same object as
    // before, since pointers to it are still in use.
    EXPECT_EQ(xavora::MainScreen(), f);
}

// Where the user goes when the main screen is active again, by the screen
// that was active last.
TEST_F(frmIntroScreen, ReturningFromAScreenReopensTheChooserOrTheLauncher)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    auto& g = *xavora::g;
    g.g_intBMLevel = 1;
    xavora::g_strMainEnterprise = QStringLiteral("B1");
    // The part after the hyphen decides: the plain report screen and "-FTNS" lead to the chooser,
    // "-EMED" to nothing and "-LREC" to the launcher. "frmDataEntry-RECALCIP" is the one case
    // whose name is kept and not replaced by "frmIntro".
    const struct {
        const char* last;
        const char* opened;     // the modal form shown, "" for none
        const char* lastTab;    // the chooser's last tab
        const char* lastAfter;
    } cases[] = {
        {"frmGenericAniReport", "frmReportTest", "&Reports", "frmIntro"},
        {"frmGenericAniReport-FTNS", "frmReportTest", "&Reports", "frmIntro"},
        {"frmReportingModule", "frmReportTest", "&User Designed Reports", "frmIntro"},
        {"rptGraph", "frmReportTest", "&Reports", "frmIntro"},
        {"frmGenericAniReport-EMED", "", "", "frmIntro"},
        {"frmAniSelect", "", "", "frmIntro"},
        {"frmDataEntry-RECALCIP", "", "", "frmDataEntry-RECALCIP"},
        {"frmGenericAniReport-LREC", "frmNewSelect", "", "frmIntro"},
        {"frmMovePassEmail", "frmNewSelect", "", "frmIntro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        QString opened, tab;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            opened = form.Name();
            if (auto* tabs = form.Find<forms::TabStrip>(QStringLiteral("tabArea")))
                tab = tabs->Item(tabs->Count())->Caption();
            forms::Unload(form);
        });
        f->Form_Deactivate();
        // The name is written between the two calls, as a screen opened in the meantime would do.
        // The fixture's clock moves on by a second at each reading, so these quick activations do
        // not end the program.
        g.strLastForm = QString::fromLatin1(c.last);
        f->Form_Activate();
        EXPECT_EQ(opened, QString::fromLatin1(c.opened));
        EXPECT_EQ(tab, QString::fromLatin1(c.lastTab));
        // Where nothing is to open, the queued script rightly stays unused, so Pending is checked
        // only when a form came up.
        if (!opened.isEmpty()) EXPECT_EQ(dialogs.Pending(), 0);
        if (opened.isEmpty())
            EXPECT_EQ(g.strLastForm, QString::fromLatin1(c.lastAfter));
        // Puts the name back, so that one left standing by a row does not carry over into the
        // next.
        g.strLastForm = QStringLiteral("frmIntro");
    }
}

// Under a window manager the closing report screen may take the activation
// and hand it back to the main screen while the chooser is still coming up:
// the main screen opens the chooser once.
TEST_F(frmIntroScreen, AnActivationWhileTheChooserComesUpOpensNoSecondOne)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    auto& g = *xavora::g;
    g.g_intBMLevel = 1;
    xavora::g_strMainEnterprise = QStringLiteral("B1");
    int shown = 0;
    forms::ScriptedDialogs dialogs;
    // The script repeats, from inside the open chooser, the very state that opened it: a report as
    // last form, then a deactivation and an activation. Only one script is queued, and a second
    // chooser would raise the count above 1.
    dialogs.WhileModal([&](forms::Form& form) {
        ++shown;
        g.strLastForm = QStringLiteral("frmGenericAniReport");
        f->Form_Deactivate();
        f->Form_Activate();
        forms::Unload(form);
    });
    f->Form_Deactivate();
    g.strLastForm = QStringLiteral("frmGenericAniReport");
    EXPECT_NO_THROW(f->Form_Activate());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(frmIntroScreen, ReturningFromADiaryRunOrAReloadRequest)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    auto& g = *xavora::g;
    f->Form_Deactivate();
    // Names the main screen as the place a diary run was started from. The activation must clear
    // it, so that it is acted on once, and must replace the unfamiliar last form by its own name.
    g.g_strSysEntryRunFrom = QStringLiteral("frmIntro");
    g.strLastForm = QStringLiteral("frmSomething");
    f->Form_Activate();
    EXPECT_TRUE(g.g_strSysEntryRunFrom.isEmpty());
    EXPECT_EQ(g.strLastForm, QStringLiteral("frmIntro"));

    // A screen asks for the data set to be read again.
    addReminder(0, QStringLiteral("Added elsewhere"));
    // The reminder above went straight into the table, so the grid can show it only after reading
    // the data again. The request flag has to be down afterwards, or every later activation would
    // reload.
    f->ReLoadXavoraData = true;
    f->Form_Deactivate();
    f->Form_Activate();
    EXPECT_FALSE(f->ReLoadXavoraData);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_GE(rowOf(*f, QStringLiteral("Added elsewhere")), 1);
    // The frame is visible only during the reload; left standing it would cover a finished screen.
    EXPECT_FALSE(f->Find<forms::Control>(QStringLiteral("fraUpdating"))->Visible());
}

} // namespace

namespace {

TEST_F(frmIntroScreen, DataSourceAndFreshnessOfTheDates)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    // Red sits in the lowest byte here as well: the pale green comes to 0xC0FFC0 and the pale red
    // to 0xC0C0FF.
    const long green = 192 + (255 << 8) + (192 << 16), red = 255 + (192 << 8) + (192 << 16);
    const vb::Date today = vb::Today();
    // The rows sit on both sides of the limit: 42 days, exactly six weeks, is still green and 43
    // is red. A missing recording counts as red, and a code that is not listed is shown as it is,
    // with its ampersand doubled.
    const struct {
        const char* what;
        const char* source;
        const char* shown;
        double lastRecAgo;   // days before today; < 0: none
        double workingAgo;
        long recColour, actColour;
    } cases[] = {
        {"a listed source, fresh dates", "EDB", "Interherd", 1, 0, green, green},
        {"a trailing $ finds the same entry", "EDB$", "Interherd", 42, 42, green, green},
        {"a day over six weeks", "ICBF", "ICBF", 43, 43, red, red},
        {"an unlisted source by its code; no recording", "Q&Z", "Q&&Z", -1, 0, red, green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(QStringLiteral("UPDATE Control SET CFXavDataSource = ") + ulvshared::SqlQuote(QString::fromLatin1(c.source)));
        xavora::g_dtmLastMilkRecording = c.lastRecAgo < 0 ? vb::Date() : today - c.lastRecAgo;
        // The working date is moved back, not the clock. The panel compares it with the real day,
        // so workingAgo of 43 stands for data last worked on 43 days ago.
        xavora::g->g_dtmToday = today - c.workingAgo;
        // The panel is filled again directly, so one open screen serves all the rows.
        f->LoadClientPanel();
        EXPECT_EQ(f->lblClient_Datasource->Caption(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->picDataSourceLastDatesLastRec->BackColor(), c.recColour);
        EXPECT_EQ(f->picDataSourceLastDates->BackColor(), c.actColour);
        EXPECT_EQ(f->lblClient_LastRec->Caption(),
                  c.lastRecAgo < 0 ? QStringLiteral("None") : dmy(xavora::g_dtmLastMilkRecording, "dd/MM/yyyy"));
    }
    // The recording date is a global, so it goes back to empty for the tests that follow.
    xavora::g_dtmLastMilkRecording = vb::Date();
}

} // namespace

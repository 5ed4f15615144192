// A practice's unattended runs over its client data sets, from the login's
// Maintenance by mouse and keys: the national benchmarking run writes the
// benchmark file with a row per data set, and block reporting exports each
// data set's block summary into "Export\Block Reports".
#include "app/startup/tests/FirstRunFixture.h"

#include "app/backup/frmMaintenance.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/frmXavFixData.h"
#include "app/main/tests/ClientDataSets.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/os/Path.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace FirstRun_UnattendedRuns_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// The order matters: the benchmark test expects the file's rows to follow this list, and the block
// report test picks HILL, the middle one, so that neither the first nor the last data set run is
// the one opened.
const QStringList kClients{QStringLiteral("DALE"), QStringLiteral("HILL"), QStringLiteral("MOOR")};

// The program started on the folder of client data sets: the login.
frmLogin* startAtTheLogin()
{
    // The start form and its dialog script live only inside this function; the login is looked up
    // through LoginForm() and is still used by the caller after both are gone. If no login came up
    // the result is null, which both tests check before using it.
    frmDummyMain start;
    forms::ScriptedDialogs dialogs;
    EXPECT_TRUE(start.Form_Load(QStringList()));
    frmLogin* login = xavora::LoginForm();
    if (login) {
        login->Show();
        QCoreApplication::processEvents();
    }
    return login;
}

// The run screen's date set as the user steps it: a click on the day, the
// arrow keys until it reads the day wanted, Tab to the month and the year,
// each stepped the same way.
void typeRunDate(frmXavFixData& f, const QDate& wanted)
{
    QWidget* picker = f.dtpDate->widget();
    // Ten pixels in from the left edge lands on the day, the part the loop below begins with.
    ASSERT_TRUE(xavtest::Click(picker, QPoint(10, picker->height() / 2)));
    // Reads the box afresh at each call, so the loop compares with the date as it stands after the
    // last key press.
    auto shown = [&] { return vb::ToQDate(vb::CDate(f.dtpDate->Value())); };
    // Listed in the order Tab moves through the box, since the loop presses Tab once between one
    // part and the next.
    const std::function<int(const QDate&)> parts[] = {[](const QDate& d) { return d.day(); },
                                                      [](const QDate& d) { return d.month(); },
                                                      [](const QDate& d) { return d.year(); }};
    for (int part = 0; part < 3; ++part) {
        if (part > 0) xavtest::Press(picker, Qt::Key_Tab);
        // The limit of 40 ends the loop if the keys have no effect, and still leaves room for the
        // longest walk through a month, 30 steps from 1 to 31. With 28 shown and 31 wanted it
        // presses Up three times; with 2027 shown and 2025 wanted, Down twice.
        for (int i = 0; i < 40 && parts[part](shown()) != parts[part](wanted); ++i)
            xavtest::Press(picker, parts[part](shown()) < parts[part](wanted) ? Qt::Key_Up : Qt::Key_Down);
    }
    // Compares the whole date, so a day upset by stepping the month or the year afterwards is
    // noticed, as is a part that ran out of presses.
    EXPECT_EQ(shown(), wanted);
}

// Ticks every listed data set by a click on its tick cell.
void tickAll(frmXavFixData& f)
{
    // Heading rows are left out of the count. A failed ASSERT here leaves only this helper, not
    // the test, so the caller goes on to press Run with whatever has been ticked by then.
    ASSERT_EQ(f.msgData->Rows() - f.msgData->FixedRows(), kClients.size());
    for (long row = f.msgData->FixedRows(); row < f.msgData->Rows(); ++row) {
        // The click goes to one column and the result is read from another: kColTick is the cell
        // the user sees, kColTicked holds "Y" once the row is chosen.
        ASSERT_TRUE(xavtest::ClickCell(*f.msgData, row, frmXavFixData::kColTick)) << row;
        EXPECT_EQ(f.msgData->TextMatrix(row, frmXavFixData::kColTicked), QStringLiteral("Y")) << row;
    }
}

// One text per data set in the order of the grid, headings skipped, so that it can be compared
// with a list of as many "Completed" as there are clients.
QStringList progressColumn(const frmXavFixData& f)
{
    QStringList texts;
    for (long row = f.msgData->FixedRows(); row < f.msgData->Rows(); ++row)
        texts << f.msgData->TextMatrix(row, frmXavFixData::kColProgress);
    return texts;
}

void expectNoLayoutFaults(frmXavFixData& f)
{
    const QStringList faults = xavtest::LayoutFaults(f);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Maintenance, "Benchmarking": the three client data sets listed, ticked,
// the benchmark date typed, Run; each row ends "Completed"; the benchmark
// file is saved where the user chose, with a row per data set in every
// section, and zipped into the spool folder for the national statistics.
TEST_F(FirstRun, APracticeBenchmarksThreeClientDataSets)
{
    ASSERT_NO_THROW(xavtest::MakeClientDataSets(home, kClients));
    frmLogin* login = startAtTheLogin();
    ASSERT_NE(login, nullptr);
    // Set once the login is up and before Maintenance is clicked. The user number returns in two
    // names checked below, 251231XavBenchMark77.csv and XavBenchMark77.zip.
    xavora::g->g_intXavLevel = 2;   // a practice's installation
    xavora::g->MY_USER_NO = QStringLiteral("77");
    const QString target = home.filePath(QStringLiteral("Benchmark.csv"));
    // A failed ASSERT inside a handler leaves only that handler, so this flag tells the test
    // itself whether Run was really clicked.
    bool ran = false;
    forms::ScriptedDialogs dialogs;
    // The handlers are queued in the order the forms come up: Maintenance first, then the run
    // screen. A cast to a reference throws if a different form appears, so a changed order cannot
    // pass unnoticed.
    dialogs.WhileModal([&](forms::Form& form) {
        auto& m = dynamic_cast<frmMaintenance&>(form);
        (void)xavtest::WaitUntilActive(m);
        EXPECT_EQ(m.lblinit[4]->Caption(), QStringLiteral("Benchmarking"));
        ASSERT_TRUE(xavtest::Click(m.lblinit[4]));
        EXPECT_TRUE(m.fraInitialOptions->Visible()) << "the start page stays";
        // Clicking the label only makes the choice; Maintenance has to be closed before the run
        // screen takes its turn with the next handler.
        ASSERT_TRUE(xavtest::Click(m.cmdAbandon));
        EXPECT_FALSE(m.Loaded());
    });
    dialogs.WhileModal([&](forms::Form& form) {
        auto& f = dynamic_cast<frmXavFixData&>(form);
        (void)xavtest::WaitUntilActive(f);
        // The mode tells which run the shared screen was opened for: 5 here, 6 for block
        // reporting.
        EXPECT_EQ(f.Mode(), 5);
        EXPECT_EQ(f.HelpContextID(), 2020);
        EXPECT_FALSE(f.optReportOut[1]->Visible());
        expectNoLayoutFaults(f);
        typeRunDate(f, QDate(2025, 12, 31));
        tickAll(f);
        xavtest::KeepScreenshot(f, QStringLiteral("benchmarking_1_ticked.png"));
        // No wait follows, because the run is over when the click returns; the checks below read
        // the state it leaves behind.
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        ran = true;
        EXPECT_EQ(progressColumn(f), QStringList(kClients.size(), QStringLiteral("Completed")));
        EXPECT_EQ(f.lblStatus->Caption(), QString());
        EXPECT_TRUE(f.cmdRun->Enabled());
        expectNoLayoutFaults(f);
        xavtest::KeepScreenshot(f, QStringLiteral("benchmarking_2_done.png"));
        xavtest::KeepScreenPicture(f, QStringLiteral("benchmarking_run_done.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdExit));
        EXPECT_FALSE(f.Loaded());
    });
    // The name offered is built from the run date as yymmdd and the user number: 31/12/2025 and 77
    // give 251231XavBenchMark77.csv. The answer replaces it with the target path, which the test
    // reads afterwards.
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        EXPECT_EQ(r.kind, forms::DialogKind::SaveFile);
        EXPECT_EQ(r.fileName, QStringLiteral("251231XavBenchMark77.csv")) << r.fileName.toStdString();
        forms::DialogAnswer a;
        a.text = target;
        return a;
    });
    dialogs.AnswerWith([](const forms::DialogRequest& r) {
        EXPECT_TRUE(r.prompt.contains(QStringLiteral("national statistics"))) << r.prompt.toStdString();
        forms::DialogAnswer a;
        a.button = forms::vbYes;
        return a;
    });
    // Both forms and both dialogs come and go within this one click, so their handlers and answers
    // must be queued before it.
    ASSERT_TRUE(xavtest::Click(login->cmdMaintenance));
    ASSERT_TRUE(ran);
    // Nothing left pending proves that both forms appeared and that both questions were asked.
    EXPECT_EQ(dialogs.Pending(), 0);

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the benchmark file is written where the user chose";
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("[HERD DETAILS]"));
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("HerdPrefix,Date,LRDate,LADate,HD1,")));
    for (int i = 0; i < kClients.size(); ++i) {
        const QStringList cells = lines.value(2 + i).split(QLatin1Char(','));
        EXPECT_EQ(cells.value(0), kClients[i]) << "one row per data set, in the order of the run";
        EXPECT_EQ(cells.value(1), QStringLiteral("31/12/2025"));
        // Splitting keeps empty cells, so columns without a figure count towards the 254 too.
        EXPECT_EQ(cells.size(), 254);
    }
    EXPECT_TRUE(lines.value(5).isEmpty()) << "three rows, then the next section";
    EXPECT_EQ(lines.value(6), QStringLiteral("[HERD SUMMARY]"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("SPOOL/XavBenchMark77.zip")))) << "zipped for sending";
    EXPECT_FALSE(xavora::g_blnBenchmarkRun);
    EXPECT_EQ(xavora::g_dbDataSet, nullptr) << "every data set closed again";
    for (const QString& client : kClients)
        EXPECT_TRUE(log().contains(QStringLiteral("Shutting Down ") + client)) << "closed through the close-down";
    EXPECT_FALSE(log().contains(QStringLiteral("Errors: ")));
}

// Maintenance, "Block Reporting": Export chosen, the data sets ticked, the
// report date typed, Run; each data set's block summary is exported into
// "Export/Block Reports" and the user is told where, by the folder's own
// path.  The data set opened from the login afterwards shows its own
// reminders.
TEST_F(FirstRun, APracticeExportsTheBlockReportsOfItsClients)
{
    ASSERT_NO_THROW(xavtest::MakeClientDataSets(home, kClients));
    // Each client's own reminder, due.
    for (const QString& client : kClients) {
        // Written before the program starts, and closed again, so the run finds the reminders
        // already in the data sets. The text carries the client's name, which is how the end of
        // the test tells whose reminder is shown.
        jet::DatabasePtr db = jet::Database::Open(home.filePath(client + QStringLiteral(".VDF")), ulvshared::DataSetPassword());
        // Jet reads a date literal month first, so this is 1 December 2025, ahead of the report
        // date.
        db->Execute(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys) "
                                   "VALUES (#12/01/2025#, 100, 'Ring %1 about the herd test', False, False)")
                        .arg(client),
                    jet::dbFailOnError);
        db->Close();
    }
    frmLogin* login = startAtTheLogin();
    ASSERT_NE(login, nullptr);
    xavora::g->g_intXavLevel = 2;
    bool ran = false;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& m = dynamic_cast<frmMaintenance&>(form);
        (void)xavtest::WaitUntilActive(m);
        EXPECT_EQ(m.lblinit[6]->Caption(), QStringLiteral("Block Reporting"));
        ASSERT_TRUE(xavtest::Click(m.lblinit[6]));
        ASSERT_TRUE(xavtest::Click(m.cmdAbandon));
    });
    dialogs.WhileModal([&](forms::Form& form) {
        auto& f = dynamic_cast<frmXavFixData&>(form);
        (void)xavtest::WaitUntilActive(f);
        EXPECT_EQ(f.Mode(), 6);
        EXPECT_EQ(f.fraOptions->Caption(), QStringLiteral("Block Reporting"));
        EXPECT_EQ(f.lblDate->Caption(), QStringLiteral("Report Date"));
        EXPECT_EQ(f.HelpContextID(), 2022);
        expectNoLayoutFaults(f);
        // Print is clicked first so that Export is seen to be chosen by its own click and not by
        // having been set already.
        ASSERT_TRUE(xavtest::Click(f.optReportOut[0]));
        EXPECT_TRUE(f.optReportOut[0]->Value());
        ASSERT_TRUE(xavtest::Click(f.optReportOut[1]));
        EXPECT_TRUE(f.optReportOut[1]->Value()) << "Export";
        typeRunDate(f, QDate(2025, 12, 31));
        tickAll(f);
        xavtest::KeepScreenshot(f, QStringLiteral("block_reporting_1_ticked.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        ran = true;
        // "X" stands for the Export choice; it is still set when the run has ended, unlike the run
        // flag checked further down.
        EXPECT_EQ(xavora::g_strBlockReportOutput, QStringLiteral("X"));
        EXPECT_EQ(progressColumn(f), QStringList(kClients.size(), QStringLiteral("Completed")));
        EXPECT_EQ(f.lblStatus->Caption(), QString());
        xavtest::KeepScreenshot(f, QStringLiteral("block_reporting_2_done.png"));
        xavtest::KeepScreenPicture(f, QStringLiteral("block_reporting_run_done.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdExit));
    });
    // The message must name the folder with forward slashes and a closing slash inside the quotes.
    // It only needs acknowledging, so a default answer will do.
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        EXPECT_EQ(r.prompt, QStringLiteral("Reports saved to '") + home.filePath(QStringLiteral("Export/Block Reports")) +
                                QStringLiteral("/'."));
        return forms::DialogAnswer{};
    });
    ASSERT_TRUE(xavtest::Click(login->cmdMaintenance));
    ASSERT_TRUE(ran);
    EXPECT_EQ(dialogs.Pending(), 0);
    const QStringList reports =
        QDir(home.filePath(QStringLiteral("Export/Block Reports"))).entryList({QStringLiteral("*.PDF")}, QDir::Files);
    EXPECT_EQ(reports.size(), kClients.size()) << reports.join(QLatin1Char(' ')).toStdString();
    // The count alone would accept empty files; more than 1000 bytes shows that something was
    // written into each PDF.
    for (const QString& r : reports)
        EXPECT_GT(QFileInfo(home.filePath(QStringLiteral("Export/Block Reports/") + r)).size(), 1000) << r.toStdString();
    EXPECT_FALSE(xavora::g_blnBlockReportRun);
    // The run must leave no data set open, as the next step opens one from the same login.
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_FALSE(log().contains(QStringLiteral("Errors: ")));

    // The second client's tile, double-clicked on the login: its own reminders.
    clsBlockDisplay* tiles = login->DataSetTiles();
    ASSERT_NE(tiles, nullptr);
    int hill = 0;
    // Tiles are keyed by their number as text, starting at "1", and the same number picks the
    // picture control to click. 0 therefore means that HILL has no tile.
    for (int i = 1; i <= static_cast<int>(tiles->dicNotes().size()); ++i)
        if (tiles->Block(QString::number(i))->DataSetFileName() == QLatin1String("HILL")) hill = i;
    ASSERT_GT(hill, 0);
    forms::Control* tile = login->Find(QStringLiteral("PicDataHolder"), hill);
    ASSERT_NE(tile, nullptr);
    {
        // A fresh script with nothing queued: a dialog that comes up while the data set opens is
        // recorded, then reported below as a failure.
        forms::ScriptedDialogs opening;
        ASSERT_TRUE(xavtest::Click(tile->widget(), QPoint(-1, -1), true));
        QCoreApplication::processEvents();
        for (const auto& asked : opening.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("HILL"));
    QStringList shown;
    // The column is found by its field name, so the test does not depend on the column order; a
    // negative result means there is no such column.
    const long desc = intro->ReminderColumn(QStringLiteral("SchDesc"));
    ASSERT_GE(desc, 0);
    for (long r = 1; r < intro->msgSchedule->Rows(); ++r) shown << intro->msgSchedule->TextMatrix(r, desc);
    EXPECT_TRUE(shown.contains(QStringLiteral("Ring HILL about the herd test"))) << shown.join(u'|').toStdString();
    // Finding HILL's reminder is not enough: rows left over from another data set handled in the
    // run would show up here.
    for (const QString& other : {QStringLiteral("DALE"), QStringLiteral("MOOR")})
        EXPECT_FALSE(shown.contains(QStringLiteral("Ring ") + other + QStringLiteral(" about the herd test")))
            << "another data set's reminder: " << shown.join(u'|').toStdString();
    xavtest::KeepScreenPicture(*intro, QStringLiteral("block_reporting_then_a_client_opened.png"));
}

} // namespace FirstRun_UnattendedRuns_tests

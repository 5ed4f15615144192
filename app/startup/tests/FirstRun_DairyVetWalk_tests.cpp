// A dairy vet's visit to a 200-cow herd, by keys and mouse as a user goes:
// the login, the milk recording merged from the recording organisation's
// file, the Vets Action List and a fertility report with their dates typed,
// each previewed and exported to PDF, and a note of the visit in the herd's
// diary on a typed date.  Each screen is kept as a picture.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/animals/frmNewSelect.h"
#include "app/imports/readers/tests/CdlFile.h"
#include "app/main/frmIntro.h"
#include "app/main/frmReminderDetail.h"
#include "app/main/frmSchedule.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/frmLogin.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/tests/ShownReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/report/ReportPreview.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace FirstRun_DairyVetWalk_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Beside the herd maker's cows: a cow bought in with a vet action left open.
const char kWalkLines[] =
    "2025-06-01 purchase UK900001 sex=C dob=2021-03-01 seller=\"Hill Farm\"\n"
    "2025-11-20 vetaction UK900001 action=\"Lame left hind\"\n";

QStringList column(const QString& sql)
{
    QStringList out;
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    while (!rs->EOF_()) {
        out << vb::NzStr(rs->Fields(0L).Value());
        rs->MoveNext();
    }
    rs->Close();
    return out;
}

// The recording organisation's herd file of the herd's cows on the farm, a
// recording of each on 15/12/2025.
QString writeRecordingFile(const QDir& folder, long& cows)
{
    using namespace xavtest::cdl;
    QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                         Rec("091006", 20, {{1, xavtest::cdl::kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
    // The cows recorded in the herd's last month.
    const QString recorded = QStringLiteral(
        "FROM Livestock WHERE LSIDNo IN (SELECT MALSID FROM MilkAn WHERE MADate >= #12/01/2025#) ORDER BY LSEarTag");
    const QStringList tags = column(QStringLiteral("SELECT LSEarTag ") + recorded);
    const QStringList dobs = column(QStringLiteral("SELECT Format(LSDOB, 'yyyymmdd') ") + recorded);
    cows = tags.size();
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const QString line = QString::number(i + 1);
        lines << Animal(line, tags[i], dobs[i], {{19, QStringLiteral("HO")}});
        lines << Rec("990005", 20,
                     {{1, line}, {5, QStringLiteral("3.2")}, {6, QString::number(100 + i)}, {7, QStringLiteral("4.6")},
                      {8, QStringLiteral("4.1")}, {10, QStringLiteral("20251215")}, {14, QStringLiteral("1")},
                      {15, line}, {17, QStringLiteral("14.5")}, {19, QStringLiteral("12")}});
    }
    return WriteFile(folder, lines);
}

// A date typed into a date box as a user types it: a click on its day, the
// date, Tab.  The day clicked is selected first.
void typeDate(forms::DTPicker& box, const QString& typed)
{
    QWidget* w = box.widget();
    ASSERT_TRUE(xavtest::Click(w, QPoint(12, w->height() / 2)));
    const QLineEdit* line = box.edit()->findChild<QLineEdit*>();
    EXPECT_EQ(line->selectedText().size(), 2) << "the click selects the day: " << line->selectedText().toStdString();
    xavtest::Type(&box, typed);
    xavtest::Press(box.widget(), Qt::Key_Tab);
}

QString shown(const forms::DTPicker& box) { return vb::Format(box.Value(), QStringLiteral("dd/mm/yyyy")); }

} // namespace

TEST_F(FirstRun, ADairyVetsVisitToATwoHundredCowHerd)
{
    using namespace xavtest;
    HerdFixture::Options options = ScenarioFarm(kWalkLines);
    options.cows = 200;
    options.years = 2;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));

    // Every box on the way is noted; a file dialog is given the file asked
    // for, a save dialog the PDF kind.
    NotedBoxes boxes;
    QStringList& said = boxes.said;
    QString& fileGiven = boxes.fileGiven;

    // The login lists the farm; a click on it and Continue open it.
    frmDummyMain start;
    ASSERT_TRUE(start.Form_Load({QStringLiteral("/R")}));
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(WaitUntilActive(*login));
    ASSERT_GE(login->lstDataSets->ListCount(), 1);
    // The farm's tile.
    auto* tile = login->Find<forms::Label>(QStringLiteral("lblDataLine1"), 1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Caption(), QStringLiteral("Moor Farm"));
    ASSERT_TRUE(Click(tile));
    EXPECT_EQ(login->lstDataSets->ListIndex(), 0);
    KeepScreenPicture(*login, QStringLiteral("dairy_vet_01_login.png"));
    ASSERT_TRUE(Click(login->cmdContinue));
    frmIntro* intro = ShownMainScreen();
    ASSERT_NE(intro, nullptr) << said.join('|').toStdString();
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    said.clear();
    KeepScreenPicture(*intro, QStringLiteral("dairy_vet_02_main.png"));

    // The milk recording: "Merge Additional Data", the merge of the
    // recording organisation's file, the file chosen.
    long cows = 0;
    fileGiven = writeRecordingFile(QDir(home.path()), cows);
    ASSERT_FALSE(fileGiven.isEmpty());
    ASSERT_GE(cows, 100);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& f = dynamic_cast<frmNewSelect&>(form);
            (void)WaitUntilActive(f);
            long row = -1;
            for (long r = 0; r < f.msgStats->Rows(); ++r)
                if (f.msgStats->TextMatrix(r, 1) == QLatin1String("Merge CDL Milk Recording Data")) row = r;
            ASSERT_GE(row, 0) << "the launcher lists the recording merge";
            ASSERT_TRUE(ClickCell(*f.msgStats, row, 1));
            KeepScreenPicture(f, QStringLiteral("dairy_vet_03_merge.png"));
            ASSERT_TRUE(Click(f.cmdCommit));
            KeepScreenPicture(f, QStringLiteral("dairy_vet_04_merged.png"));
            ASSERT_TRUE(Click(f.cmdAbandon));
        });
        for (int i = 0; i < 6; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest& r) {
                forms::DialogAnswer a{forms::vbOK};
                if (r.kind == forms::DialogKind::OpenFile) a.text = fileGiven;
                else said << r.prompt;
                return a;
            });
        ASSERT_TRUE(Click(intro->cmdExternalLinks));
    }
    const QStringList merged = said;
    said.clear();
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #12/15/2025#")),
              QStringList{QString::number(cows)})
        << merged.join('|').toStdString();

    // A report from the chooser, its dates typed, shown, previewed and
    // exported to PDF; the PDF's pages are kept beside the pictures.
    auto run = [&](const char* group, const char* code, const std::function<void(frmReportTest&)>& criteria,
                   const std::function<void(frmGenericAniReport&)>& onScreen = {}) {
        SCOPED_TRACE(code);
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& chooser = dynamic_cast<frmReportTest&>(form);
                (void)WaitUntilActive(chooser);
                ASSERT_TRUE(ClickNode(*chooser.tvTreeView, QString::fromLatin1(group)));
                ASSERT_TRUE(ClickListItem(*chooser.lvListView, QString::fromLatin1(code)));
                criteria(chooser);
                KeepScreenPicture(chooser, QStringLiteral("dairy_vet_%1_chooser.png").arg(QLatin1String(code)));
                ASSERT_TRUE(Click(chooser.cmdGoReport));
            });
            ASSERT_TRUE(Click(intro->cmdAdvancedReports));
        }
        frmGenericAniReport* r = ShownReportScreen();
        ASSERT_NE(r, nullptr) << said.join('|').toStdString();
        forms::Control::Raise(r->Activate);
        (void)WaitUntilActive(*r);
        if (onScreen) onScreen(*r);
        if (!r->cmdPrint->Enabled() && r->cmdCommit->Visible() && r->cmdCommit->Enabled()) Click(r->cmdCommit);
        QCoreApplication::processEvents();
        KeepScreenPicture(*r, QStringLiteral("dairy_vet_%1_report.png").arg(QLatin1String(code)));
        ASSERT_TRUE(r->cmdPrint->Enabled()) << said.join('|').toStdString();
        ASSERT_TRUE(Click(r->cmdPrint));
        ReportDesigner* preview = ShownPreview();
        ASSERT_NE(preview, nullptr) << said.join('|').toStdString();
        KeepScreenPicture(*preview, QStringLiteral("dairy_vet_%1_preview.png").arg(QLatin1String(code)));
        fileGiven = home.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(code)));
        QToolButton* exporting = PreviewTool(*preview->Preview(), QStringLiteral("Export"));
        ASSERT_NE(exporting, nullptr);
        ASSERT_TRUE(Click(exporting));
        EXPECT_GT(QFileInfo(fileGiven).size(), 0);
        if (const QByteArray out = qgetenv("XAVORA_PICTURES"); !out.isEmpty())
            QFile::copy(fileGiven, QDir(QString::fromLocal8Bit(out)).filePath(QFileInfo(fileGiven).fileName()));
        preview->close();
        QCoreApplication::processEvents();
        CloseReportScreen(*r);
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        said.clear();
    };

    // The Vets Action List on the visit's day, typed over the working date.
    QString visit;
    run("FER", "FTVA", [&](frmReportTest& c) {
        ASSERT_TRUE(c.dtpEvent1 && c.dtpEvent1->Visible());
        typeDate(*c.dtpEvent1, QStringLiteral("31/12/2025"));
        visit = shown(*c.dtpEvent1);
    });
    EXPECT_EQ(visit, QStringLiteral("31/12/2025"));

    // The fertility performance of the cows calved in the year, its dates
    // typed on the report's criteria.
    QString calved;
    run("FER", "FTCO", [](frmReportTest&) {}, [&](frmGenericAniReport& r) {
        ASSERT_TRUE(ClickTab(*r.tabRptView, QStringLiteral("CRITERIA")));
        ASSERT_TRUE(r.dtpFrom->Visible() && r.dtpTo->Visible());
        typeDate(*r.dtpFrom, QStringLiteral("1/1/25"));
        typeDate(*r.dtpTo, QStringLiteral("31122025"));
        calved = shown(*r.dtpFrom) + QStringLiteral(" To ") + shown(*r.dtpTo);
        KeepScreenPicture(r, QStringLiteral("dairy_vet_FTCO_criteria.png"));
        ASSERT_TRUE(Click(r.cmdCommit));
    });
    EXPECT_EQ(calved, QStringLiteral("01/01/2025 To 31/12/2025"));

    // A note of the visit in the herd's diary, dated by typing: Key Herd
    // Reminders, a double-click on its add row, the date and the note typed,
    // Commit.
    ASSERT_TRUE(Click(intro->cmdKeyHerdNotes));
    frmSchedule* diary = xavora::ScheduleForm();
    ASSERT_NE(diary, nullptr) << said.join('|').toStdString();
    (void)WaitUntilActive(*diary);
    long addRow = -1;
    for (long r = 0; r < diary->msgSchedule->Rows(); ++r)
        if (diary->msgSchedule->TextMatrix(r, 0).contains(QLatin1String("***ADD"))) addRow = r;
    ASSERT_GE(addRow, 0);
    QString dated;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& d = dynamic_cast<frmReminderDetail&>(form);
            (void)WaitUntilActive(d);
            typeDate(*d.dtpScheduleDate, QStringLiteral("1/9/25"));
            dated = shown(*d.dtpScheduleDate);
            ASSERT_TRUE(Click(d.txtScheduleDescription));
            Type(d.txtScheduleDescription, QStringLiteral("Herd visit: UK900001 lame left hind"));
            KeepScreenPicture(d, QStringLiteral("dairy_vet_05_diary_note.png"));
            ASSERT_TRUE(Click(d.cmdCommit));
        });
        ASSERT_TRUE(ClickCell(*diary->msgSchedule, addRow, 3, true));
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << asked.prompt.toStdString();
    }
    EXPECT_EQ(dated, QStringLiteral("01/09/2025"));
    EXPECT_EQ(column(QStringLiteral("SELECT Format(SchDate, 'dd/mm/yyyy') FROM XavSchedule WHERE SchDesc LIKE 'Herd visit*'")),
              QStringList{QStringLiteral("01/09/2025")});
    KeepScreenPicture(*diary, QStringLiteral("dairy_vet_06_diary.png"));
    ASSERT_TRUE(Click(diary->cmdAbandon));

    // The main screen after the visit: the recording merged is its last.
    KeepScreenPicture(*intro, QStringLiteral("dairy_vet_07_main_after.png"));
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_DairyVetWalk_tests

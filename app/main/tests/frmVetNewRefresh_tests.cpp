// The data-refresh screen: the import helper's progress lines; "Refresh
// Data" from the main screen importing the farm's newer file into the open
// data set; "Add New Data" making a client data set from a farm's file; the
// farm's file chosen in the file dialog of its source; and what a refused
// or missing file, or a name already taken, leaves behind (nothing).
#include "app/main/frmVetNewRefresh.h"

#include "app/Globals.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/links/clients/tests/FarmFile.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/DataSetFileName.h"
#include "libs/shared/files/FileAndPath.h"
#include "app/ui/modAPITimers.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Colors.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

TEST(frmVetNewRefresh, ShowsTheImportHelpersProgressLines)
{
    frmVetNewRefresh screen;
    forms::Form& owner = screen;
    EXPECT_FALSE(screen.fraProgress->Visible());
    auto* progress = dynamic_cast<ulvanimals::ImportProgressOwner*>(&owner);
    ASSERT_NE(progress, nullptr);
    progress->UpdateProgress(QStringLiteral("Importing File..."), QStringLiteral("Stage 2 of 6: Checking Quality."));
    EXPECT_TRUE(screen.fraProgress->Visible());
    EXPECT_EQ(screen.lblProgressMajor->Caption(), "Importing File...");
    EXPECT_EQ(screen.lblProgressMinor->Caption(), "Stage 2 of 6: Checking Quality.");
}

namespace frmVetNewRefresh_tests {

class ClientData : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        // A second passes between the main screen's activations, as for a
        // user, so that its guard against multiple activations stays quiet.
        frmIntro::SetTickCountSource([this] { return m_ticks += 1000; });
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                                home(QStringLiteral("Blank.000"))));
        // The farm's herd has its location and belongs to the farm, as in a
        // data set in use.
        db->Execute(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGNAID, SLGDFalt) "
                                   "VALUES ('B1', 201, 'Cows', 0, True)"),
                    jet::dbFailOnError);
        db->Execute(QStringLiteral("UPDATE StockTypes SET STNAID = %1 WHERE STType = 'B1'").arg(xavora::g->g_lngHomeNAID),
                    jet::dbFailOnError);
    }
    void TearDown() override
    {
        MainScreenFixture::TearDown();
        frmIntro::SetTickCountSource({});
    }
    qint64 m_ticks = 0;
    static QString withFile(const char* text, const QString& file)
    {
        const QString t = QString::fromUtf8(text);
        return t.contains(QStringLiteral("%1")) ? t.arg(file) : t;
    }
    QString farmFile(const QStringList& lines, const QString& name = QStringLiteral("lough.txt")) const
    {
        const QString path = home(name);
        EXPECT_TRUE(xavtest::WriteFarmFile(path, lines));
        return path;
    }
    static long count(jet::Database& d, const QString& sql)
    {
        jet::RecordsetPtr rs = d.OpenRecordset(sql, jet::dbOpenSnapshot);
        const long n = rs->EOF_() ? 0 : vb::CLng(rs->Fields(0L).Value());
        rs->Close();
        return n;
    }
    static QString text(jet::Database& d, const QString& sql)
    {
        jet::RecordsetPtr rs = d.OpenRecordset(sql, jet::dbOpenSnapshot);
        const QString t = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return t;
    }
    static void typeInto(forms::TextBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        xavtest::Type(box, text);
    }
};

// "Re&fresh Data" on the main screen: the screen in its refresh mode over
// the hidden dashboard, the data set's own source chosen first; the farm's
// file typed in and "&Proceed" pressed import its cows into the open data
// set, the source is kept and the dashboard comes back.
TEST_F(ClientData, RefreshDataImportsTheFarmsNewerFileIntoTheOpenDataSet)
{
    using namespace xavtest;
    db->Execute(QStringLiteral("UPDATE Control SET CFXavDataSource = 'ICBF'"), jet::dbFailOnError);
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    const QString file = farmFile(FarmFileLines(3));
    const long before = count(*db, QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'"));
    EXPECT_EQ(before, 0);
    bool dashboardHidden = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& screen = dynamic_cast<frmVetNewRefresh&>(form);
            WaitUntilActive(screen);
            dashboardHidden = !intro->picGraphholder->Visible();
            EXPECT_EQ(screen.Caption(), QStringLiteral("Refresh Data"));
            EXPECT_TRUE(screen.fraImport->Visible());
            EXPECT_FALSE(screen.fraEdit->Visible());
            EXPECT_EQ(screen.cboSource->Text(), QStringLiteral("ICBF")) << "the data set's own source first";
            EXPECT_EQ(screen.txtDataSetName->Text(), QStringLiteral("FARM"));
            EXPECT_TRUE(screen.txtDataSetName->Locked());
            EXPECT_EQ(screen.cmdSave->Caption(), QStringLiteral("&Proceed"));
            typeInto(screen.txtFileLocation, file);
            KeepScreenPicture(screen, QStringLiteral("refresh_data.png"));
            ASSERT_TRUE(Click(screen.cmdSave));
            // Once the file is in, the screen shows what it did until closed.
            EXPECT_TRUE(screen.Imported());
            EXPECT_FALSE(screen.cmdSave->Enabled());
            EXPECT_EQ(screen.cmdCancel->Caption(), QStringLiteral("&Close"));
            ASSERT_TRUE(Click(screen.cmdCancel));
            EXPECT_FALSE(screen.Visible()) << "Close closes the screen";
            EXPECT_FALSE(screen.wasCancelled());
        });
        ASSERT_TRUE(Click(intro->cmdRefreshData));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << asked.prompt.toStdString();
    }
    EXPECT_TRUE(dashboardHidden) << "the dashboard is hidden while the screen shows";
    EXPECT_TRUE(intro->picGraphholder->Visible());
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'")), 3);
    EXPECT_EQ(text(*db, QStringLiteral("SELECT CFXavDataSource FROM Control")), QStringLiteral("ICBF"));
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_TRUE(log().contains(QStringLiteral("Refresh Data: FARM from lough.txt"))) << log().toStdString();
}

// What a stage bar or a quality gauge shows: the lower band's share of the
// bar (-1 when nothing is drawn) and its colour.
struct Drawn {
    int share = -1;
    long colour = 0, rest = 0;
};
Drawn drawnOn(forms::Form& screen, forms::PictureBox* box)
{
    const QString base = ulvshared::ReceptorPrefix(*box) + QStringLiteral("_Section_");
    auto* lower = screen.Find<forms::PictureBox>(base + QStringLiteral("0"));
    auto* upper = screen.Find<forms::PictureBox>(base + QStringLiteral("1"));
    if (!lower || !upper || !lower->Visible()) return {};
    // Each band's box is 10 twips taller than its band.
    const double band = lower->Height() - 10, rest = upper->Height() - 10;
    return {static_cast<int>(std::lround(band / (band + rest) * 100)), lower->BackColor(), upper->BackColor()};
}

// "Re&fresh Data" by mouse and keys: the screen opens on the quality of the
// open data set's records; the farm's file imported runs the six stage bars
// in their order while the gauges follow the import's rating, and once the
// file is in every bar is full and the gauges show the import's final rating.
TEST_F(ClientData, RefreshDataShowsTheImportsStagesAndTheQualityOfTheFarmsData)
{
    using namespace xavtest;
    db->Execute(QStringLiteral("UPDATE Control SET CFXavDataSource = 'ICBF'"), jet::dbFailOnError);
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    cImport_Functions rating;
    vb::Variant expectedAtOpen(vb::VariantArray(7));
    rating.CalculateDataQuality(ulvanimals::CountQualityOfCurrentData(1).data, expectedAtOpen);
    // The farm's six cows with their last calving, drying off, service,
    // milk recordings and a mobility score.
    QStringList lines = FarmFileLines(6);
    for (int n = 1; n <= 6; ++n) {
        const QString id = QString::number(500 + n);
        lines << FarmFileRecord("LAC", {{"ANIMALID", id}, {"LACTNO", "2"}, {"CALVEDATE", "20230910"},
                                        {"DRIEDDATE", "20240420"}});
        lines << FarmFileRecord("AIS", {{"ANIMALID", id}, {"AIDATE", "20231201"}, {"PEDIGREENAME", "Sire B"}});
        for (const char* date : {"20231015", "20231115", "20240115"})
            lines << FarmFileRecord("MMR", {{"ANIMALID", id}, {"RECDATE", date}, {"LACTNO", "2"}, {"YIELD", "31.5"},
                                            {"FAT", "4.1"}, {"PROTEIN", "3.3"}, {"SCC", "120"}});
        lines << FarmFileRecord("PDS", {{"ANIMALID", id}, {"PDDATE", "20240301"}, {"LOCOMOTION", "2"}});
    }
    const QString file = farmFile(lines);

    std::vector<int> stagesBegun;   // the stages in the order their bars began to fill
    bool partlyFilled = false;      // a bar seen between empty and full
    int gaugeDrawingsDuring = 0;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& screen = dynamic_cast<frmVetNewRefresh&>(form);
            WaitUntilActive(screen);
            EXPECT_TRUE(screen.fraStages->Visible());
            EXPECT_TRUE(screen.fraQuality->Visible());
            // Opened: the data set's own records rated; no stage begun.
            const vb::VariantArray& atOpen = expectedAtOpen.ArrayRef();
            EXPECT_EQ(drawnOn(screen, screen.picQualityGraph).share, vb::CInt(atOpen[1]));
            for (int i = 0; i < 5; ++i)
                EXPECT_NEAR(drawnOn(screen, screen.PicQuality[i]).share, vb::CInt(atOpen[static_cast<std::size_t>(i + 2)]), 1)
                    << "part " << i;
            EXPECT_EQ(drawnOn(screen, screen.PicQuality[5]).share, -1) << "the sixth gauge is never drawn";
            for (int stage = 1; stage <= 6; ++stage) EXPECT_EQ(screen.StagePercent(stage), -1);
            KeepScreenPicture(screen, QStringLiteral("refresh_data_quality_at_open.png"));

            typeInto(screen.txtFileLocation, file);
            // While the import runs, the screen is looked at as often as it
            // lets window events run.
            QTimer watch;
            watch.setInterval(0);
            int lastDrawn = 0;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                for (int stage = 1; stage <= 6; ++stage) {
                    const int p = screen.StagePercent(stage);
                    if (p >= 0 && std::find(stagesBegun.begin(), stagesBegun.end(), stage) == stagesBegun.end())
                        stagesBegun.push_back(stage);
                    if (p > 0 && p < 100) partlyFilled = true;
                }
                const int drawn = drawnOn(screen, screen.picQualityGraph).share;
                if (drawn != lastDrawn) ++gaugeDrawingsDuring;
                lastDrawn = drawn;
            });
            watch.start();
            ASSERT_TRUE(Click(screen.cmdSave));
            watch.stop();
            ASSERT_TRUE(screen.Imported());
            EXPECT_EQ(screen.lblProgressMajor->Caption(), QStringLiteral("Imported lough.txt"));
            EXPECT_EQ(screen.lblProgressMinor->Caption(), QStringLiteral("The Data Set is up to date."));
            for (int stage = 1; stage <= 6; ++stage) {
                EXPECT_EQ(screen.StagePercent(stage), 100) << stage;
                const Drawn bar = drawnOn(screen, screen.picProgressBar[stage - 1]);
                EXPECT_EQ(bar.share, 100) << stage;
                EXPECT_EQ(bar.colour, forms::RGB(0, 0, 255)) << "a full stage bar is blue";
            }
            // The import's final rating, drawn exactly.
            const vb::Variant final = screen.QualityShown();
            ASSERT_TRUE(final.IsArray());
            const vb::VariantArray& q = final.ArrayRef();
            ASSERT_EQ(q.size(), 7u);
            EXPECT_GT(vb::CInt(q[1]), vb::CInt(expectedAtOpen.ArrayRef()[1])) << "the file's rating, not the data set's";
            EXPECT_EQ(drawnOn(screen, screen.picQualityGraph).share, vb::CInt(q[1]));
            for (int i = 0; i < 5; ++i) {
                const Drawn part = drawnOn(screen, screen.PicQuality[i]);
                const int value = vb::CInt(q[static_cast<std::size_t>(i + 2)]);
                EXPECT_NEAR(part.share, value, 1) << "part " << i;
                if (value > 0) EXPECT_EQ(part.colour, forms::RGB(0, 255, 0)) << "part " << i;
                if (value < 100) EXPECT_EQ(part.rest, forms::RGB(255, 0, 0)) << "part " << i << ": the rest is red";
            }
            KeepScreenPicture(screen, QStringLiteral("refresh_data_imported.png"));
            ASSERT_TRUE(Click(screen.cmdCancel));
            EXPECT_FALSE(screen.Visible());
        });
        ASSERT_TRUE(Click(intro->cmdRefreshData));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << asked.prompt.toStdString();
    }
    EXPECT_EQ(stagesBegun, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "each stage in its turn";
    EXPECT_TRUE(partlyFilled);
    EXPECT_GT(gaugeDrawingsDuring, 0) << "the gauges move while the import rates the file";
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'")), 6);
}

// "Edit Client Details" (a double-click on the client panel at the vet
// level) shows the client's boxes alone, with "&Save".
TEST_F(ClientData, EditClientDetailsShowsOnlyTheClientsBoxes)
{
    using namespace xavtest;
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    xavora::g->g_intXavLevel = 1;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& form) {
        auto& screen = dynamic_cast<frmVetNewRefresh&>(form);
        WaitUntilActive(screen);
        EXPECT_EQ(screen.Caption(), QStringLiteral("Edit Client Details"));
        EXPECT_TRUE(screen.fraEdit->Visible());
        EXPECT_FALSE(screen.fraImport->Visible());
        EXPECT_EQ(screen.cmdSave->Caption(), QStringLiteral("&Save"));
        EXPECT_EQ(screen.txtUniqueClientRef->Text(), QStringLiteral("FARM"));
        KeepScreenPicture(screen, QStringLiteral("edit_client_details.png"));
        ASSERT_TRUE(Click(screen.cmdCancel));
    });
    intro->ClientPanel_DblClick();
    EXPECT_EQ(dialogs.Pending(), 0);
    xavora::g->g_intXavLevel = 0;
}

// A file the import refuses, one that is not there and one that is empty
// are told and logged, and the open data set keeps what it had.
TEST_F(ClientData, ARefusedFarmFileLeavesTheOpenDataSetAsItWas)
{
    QStringList updateFile = xavtest::FarmFileLines(2);
    updateFile[0] = xavtest::FarmFileRecord("FIL", {{"TYPE", "U"}, {"DATE", "20240601"}});
    const struct {
        const char* name;
        QString file;
        const char* said;   // the last message, after the import's own
    } cases[] = {
        {"an update file", farmFile(updateFile, QStringLiteral("update.txt")),
         "The Data Set was not refreshed.\r\n\r\nNo data was imported from the file."},
        {"no such file", home(QStringLiteral("none.txt")), "The Data Set was not refreshed.\r\n\r\nThe file '%1' was not found."},
        {"an empty file", farmFile({}, QStringLiteral("empty.txt")), "The Data Set was not refreshed.\r\n\r\nThe file '%1' is empty."},
    };
    QFile::resize(home(QStringLiteral("empty.txt")), 0);
    const long animals = count(*db, QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmVetNewRefresh screen;
        int mode = 2;
        ASSERT_TRUE(screen.SetUpParams(mode));
        screen.cboSource->ListIndex(screen.cboSource->ListCount() - 2);   // ICBF
        ASSERT_EQ(screen.cboSource->Text(), QStringLiteral("ICBF"));
        screen.txtFileLocation->Text(c.file);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(screen.ProceedWithImport());
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.LastAsked().prompt, withFile(c.said, c.file));
        EXPECT_TRUE(screen.wasCancelled());
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
        EXPECT_EQ(db->TransactionLevel(), 0);
    }
    EXPECT_EQ(log().count(QStringLiteral("Refresh Data refused")), 3) << log().toStdString();
}

// What the screen asks before it imports, in the order it asks.
TEST_F(ClientData, TheSourceTheFileAndTheNameAreAskedFor)
{
    const struct {
        int mode;
        int source;   // -1: none
        const char* file;
        const char* name;
        const char* said;
    } cases[] = {
        {2, -1, "x.txt", "", "Please choose the source of the farm's data."},
        {2, 0, "", "", "Please choose the farm's file."},
        {1, 0, "x.txt", "", "Please enter a name for the new Data Set."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        frmVetNewRefresh screen;
        int mode = c.mode;
        ASSERT_TRUE(screen.SetUpParams(mode));
        screen.cboSource->ListIndex(c.source);
        screen.txtFileLocation->Text(QString::fromLatin1(c.file));
        if (c.mode == 1) screen.txtDataSetName->Text(QString::fromLatin1(c.name));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(screen.ProceedWithImport());
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.said));
    }
    // The sources offered are the six the import engine reads, by name.
    frmVetNewRefresh screen;
    int mode = 1;
    ASSERT_TRUE(screen.SetUpParams(mode));
    QStringList offered;
    for (int i = 0; i < screen.cboSource->ListCount(); ++i) offered << screen.cboSource->List(i);
    EXPECT_EQ(offered, (QStringList{"CDL Import", "Interherd", "Uniform-Agri", "Westfalia", "ICBF", "Brisant"}));
    EXPECT_EQ(screen.cboSource->ListIndex(), -1);
    EXPECT_FALSE(screen.txtDataSetName->Locked());
    int none = 4;
    EXPECT_FALSE(screen.SetUpParams(none));
}

// "Add New Data" given a name the data-set list cannot hold, typed in and
// "&Proceed" clicked or its key pressed: refused with what it was set right
// to and why, the box showing the name set right, and nothing made or
// listed.  (Tabbed on to
// and pressed by Space as by a click.)
TEST_F(ClientData, AddNewDataRefusesANameTheDataSetListCannotHold)
{
    using namespace xavtest;
    const QString file = farmFile(FarmFileLines(2));
    const QString listFile = home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid));
    const QByteArray listBefore = QFile::exists(listFile) ? read(listFile) : QByteArray();
    const QStringList before = QDir(home(QString())).entryList({QStringLiteral("*.VDF")});
    const struct {
        const char* typed;
        const char* setRight;
        bool byKey;
    } cases[] = {
        {"LLŶN", "LLN", false},
        {"SMITH, SONS", "SMITH SONS", true},
        {"[FIELD", "FIELD", false},
        {"#X", "X", true},
        {"HILL.FARM", "HILLFARM", false},
        {"ŶŴ", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmVetNewRefresh screen;
        int mode = 1;
        ASSERT_TRUE(screen.SetUpParams(mode));
        screen.Show();
        ASSERT_TRUE(WaitUntilActive(screen));
        screen.cboSource->ListIndex(4);
        ASSERT_EQ(screen.cboSource->Text(), QStringLiteral("ICBF"));
        typeInto(screen.txtFileLocation, file);
        // Each letter a key press; one past ASCII as a keyboard layout gives
        // it, a key press carrying the letter.
        ASSERT_TRUE(Click(screen.txtDataSetName));
        if (QWidget* f = FocusIn(screen.txtDataSetName->widget()))
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                if (ch.unicode() < 0x80) QTest::keyClick(f, char(ch.unicode()));
                else QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        QCoreApplication::processEvents();
        ASSERT_EQ(screen.txtDataSetName->Text(), QString::fromUtf8(c.typed));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        if (c.byKey) {
            // Tab on to the button, then Space.
            for (int i = 0; i < 30 && QApplication::focusWidget() && QApplication::focusWidget() != screen.cmdSave->widget(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), screen.cmdSave->widget());
            QTest::keyClick(screen.cmdSave->widget(), Qt::Key_Space);
            QCoreApplication::processEvents();
        } else {
            ASSERT_TRUE(Click(screen.cmdSave));
        }
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  *c.setRight ? Temp_Shared_Stuff::DataSetNameSetRight(QString::fromUtf8(c.typed), QString::fromUtf8(c.setRight))
                              : Temp_Shared_Stuff::DataSetNameRule());
        EXPECT_EQ(screen.txtDataSetName->Text(), QString::fromUtf8(c.setRight));
        EXPECT_FALSE(screen.Imported());
        EXPECT_EQ(QDir(home(QString())).entryList({QStringLiteral("*.VDF")}), before);
        EXPECT_EQ(QFile::exists(listFile) ? read(listFile) : QByteArray(), listBefore);
        forms::Unload(screen);
    }
}

// "Add New Data" of a name of every kind, typed in and "&Proceed" clicked: a
// name the data-set list can hold (a space, a letter of its code page) is
// kept; one it cannot hold (a section heading's bracket, a comment's mark, a
// letter outside its code page) is set right, told, and made under that name
// at the next click.  Each data set has one line in the list, under its name,
// for its identity, and opens.
TEST_F(ClientData, AddNewDataMakesEachNameADataSetTheListHolds)
{
    using namespace xavtest;
    VarSet::CloseDataSet();
    db.reset();
    modAPITimers::KillUpdateTimers();
    const QString file = farmFile(FarmFileLines(2));
    const QString listFile = home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid));
    const QString longName = QStringLiteral("Lough ") + QString(244, QLatin1Char('F'));
    const struct {
        QString typed, named;
    } cases[] = {
        {QStringLiteral("[FIELD"), QStringLiteral("FIELD")},
        {QStringLiteral("#X"), QStringLiteral("X")},
        {QStringLiteral("LLŶN"), QStringLiteral("LLN")},
        {QStringLiteral("MY FARM"), QStringLiteral("MY FARM")},
        {QStringLiteral("O’BRIEN"), QStringLiteral("O’BRIEN")},
        // As long as a name may be: the box holds it whole.
        {QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QChar(0x20AC)),
         QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QChar(0x20AC))},
        {QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QLatin1Char('P')),
         QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QLatin1Char('P'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmVetNewRefresh screen;
        int mode = 1;
        ASSERT_TRUE(screen.SetUpParams(mode));
        screen.Show();
        ASSERT_TRUE(WaitUntilActive(screen));
        screen.cboSource->ListIndex(4);
        typeInto(screen.txtFileLocation, file);
        ASSERT_TRUE(Click(screen.txtDataSetName));
        screen.txtDataSetName->Text(c.typed);
        {
            forms::ScriptedDialogs dialogs;
            if (c.named != c.typed) {
                dialogs.Answer(forms::vbOK);
                ASSERT_TRUE(Click(screen.cmdSave));
                ASSERT_EQ(dialogs.Asked().size(), 1u) << screen.txtDataSetName->Text().toStdString();
                EXPECT_EQ(dialogs.LastAsked().prompt, Temp_Shared_Stuff::DataSetNameSetRight(c.typed, c.named));
                EXPECT_FALSE(screen.Imported());
                EXPECT_EQ(screen.txtDataSetName->Text(), c.named);
            }
            dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
            ASSERT_TRUE(Click(screen.cmdSave));
            std::string said;
            for (const auto& asked : dialogs.Asked()) said += asked.prompt.toStdString() + '\n';
            EXPECT_TRUE(screen.Imported()) << said;
        }
        if (screen.Loaded()) forms::Unload(screen);
        QString uid;
        EXPECT_TRUE(ulvshared::OpensAsDataSet(home(c.named + QStringLiteral(".VDF")), &uid));
        ASSERT_FALSE(uid.isEmpty());
        QStringList lines;
        for (const QString& line : vb::FromCp1252(read(listFile)).split(QStringLiteral("\r\n")))
            if (line.contains(uid, Qt::CaseInsensitive)) lines << line.section(QLatin1Char(','), 0, 0);
        EXPECT_EQ(lines, QStringList{c.named});
    }
    // The box holds what a name may hold; a longer name given to Add New
    // Data by itself is refused with the rule, before anything is made.
    Xav_Functions::ClientDataImport request;
    request.strSourceCode = QStringLiteral("ICBF");
    request.strFile = file;
    QString why;
    const QStringList before = QDir(home(QString())).entryList({QStringLiteral("*.VDF")});
    EXPECT_FALSE(Xav_Functions::AddNewClientData(longName, request, &why));
    EXPECT_EQ(why, QStringLiteral("Invalid Data Set Name - ") + longName + QStringLiteral("\r\n") +
                       Temp_Shared_Stuff::DataSetNameRule());
    EXPECT_EQ(QDir(home(QString())).entryList({QStringLiteral("*.VDF")}), before);
}

// "..." opens the file dialog of the source chosen: its filter, the program
// folder, the file that must exist; the file chosen goes into the box and a
// cancelled dialog leaves the box as it was.
TEST_F(ClientData, TheFarmsFileIsChosenInTheDialogOfItsSource)
{
    using namespace xavtest;
    frmVetNewRefresh screen;
    int mode = 1;
    ASSERT_TRUE(screen.SetUpParams(mode));
    screen.Show();
    WaitUntilActive(screen);
    screen.cboSource->ListIndex(5);
    ASSERT_EQ(screen.cboSource->Text(), QStringLiteral("Brisant"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(home(QStringLiteral("events.csv")));
        ASSERT_TRUE(Click(screen.cmdBrowse));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(screen.dlgFile->Filter, QStringLiteral("Data Files (*.txt;*.csv)|*.txt;*.csv"));
        EXPECT_EQ(screen.dlgFile->DialogTitle, QStringLiteral("Find Brisant File"));
        EXPECT_EQ(screen.dlgFile->Flags, 4096);
        EXPECT_EQ(screen.txtFileLocation->Text(), home(QStringLiteral("events.csv")));
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Cancel();
        ASSERT_TRUE(Click(screen.cmdBrowse));
        EXPECT_EQ(screen.txtFileLocation->Text(), home(QStringLiteral("events.csv")));
    }
    forms::Unload(screen);
}

// "Add New Data" with no data set open: a new client data set from the
// reference data set holding the farm's cows, its client details from the
// file's herd, its source the import; the data set is closed again.
TEST_F(ClientData, AddNewDataMakesAClientDataSetFromTheFarmsFile)
{
    // The login: no data set open, so no timers.
    VarSet::CloseDataSet();
    db.reset();
    modAPITimers::KillUpdateTimers();
    const QString file = farmFile(xavtest::FarmFileLines(4));
    Xav_Functions::ClientDataImport request;
    request.strSourceCode = QStringLiteral("ICBF");
    request.strFile = file;
    QStringList progress;
    request.progress = [&progress](const QString& major, const QString& minor) { progress << major + QLatin1Char('|') + minor; };
    QString why;
    {
        forms::ScriptedDialogs dialogs;
        const bool made = Xav_Functions::AddNewClientData(QStringLiteral("WALSH"), request, &why);
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
        ASSERT_TRUE(made) << why.toStdString();
    }
    EXPECT_EQ(xavora::g_dbDataSet, nullptr) << "closed again";
    EXPECT_FALSE(modAPITimers::ShutdownTimerRunning() || modAPITimers::UpdateTimerRunning()) << "with its timers";
    EXPECT_TRUE(progress.contains(QStringLiteral("Importing lough.txt...|Validating File (14%)"))) << progress.join(u'\n').toStdString();
    auto made = jet::Database::Open(home(QStringLiteral("WALSH.VDF")), ulvshared::DataSetPassword(), true);
    EXPECT_EQ(count(*made, QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'")), 4);
    EXPECT_EQ(text(*made, QStringLiteral("SELECT CFXavDataSource FROM Control")), QStringLiteral("ICBF"));
    EXPECT_EQ(text(*made, QStringLiteral("SELECT CFBusinessName FROM Control")), QStringLiteral("Lough Farm"));
    EXPECT_EQ(text(*made, QStringLiteral("SELECT NAName FROM Customers WHERE NARecType LIKE '*^*'")), QStringLiteral("Sean Walsh"));
    EXPECT_EQ(text(*made, QStringLiteral("SELECT NAWorkTel FROM Customers WHERE NARecType LIKE '*^*'")), QStringLiteral("021 555 0101"));
    EXPECT_FALSE(text(*made, QStringLiteral("SELECT CFXavUID FROM Control")).isEmpty()) << "it has its identity";
    made->Close();
    EXPECT_TRUE(log().contains(QStringLiteral("Add New Data: WALSH from lough.txt"))) << log().toStdString();
}

// A name taken or unfit, a source that is no import, a file missing or
// refused: told, logged, and no new data set is left behind.
TEST_F(ClientData, AddNewDataThatFailsLeavesNoDataSet)
{
    VarSet::CloseDataSet();
    db.reset();
    QStringList updateFile = xavtest::FarmFileLines(2);
    updateFile[0] = xavtest::FarmFileRecord("FIL", {{"TYPE", "U"}, {"DATE", "20240601"}});
    const QString good = farmFile(xavtest::FarmFileLines(2));
    const struct {
        const char* name;
        const char* dataSet;
        const char* source;
        QString file;
        const char* why;
    } cases[] = {
        {"a name taken", "FARM", "ICBF", good, "Data Set already exists - FARM"},
        {"a name with a folder", "..\\OTHER", "ICBF", good, "Invalid Data Set Name - ..\\OTHER\r\n%2"},
        {"a name with a letter the list cannot hold", "LLŶN", "ICBF", good, "Invalid Data Set Name - LLŶN\r\n%2"},
        {"a name with a comma", "SMITH, SONS", "ICBF", good, "Invalid Data Set Name - SMITH, SONS\r\n%2"},
        {"no import source", "NEW1", "OZR", good, "Please choose the source of the farm's data."},
        {"no such file", "NEW2", "ICBF", home(QStringLiteral("gone.txt")), "The file '%1' was not found."},
        {"an update file", "NEW3", "ICBF", farmFile(updateFile, QStringLiteral("update.txt")),
         "No data was imported from the file."},
        {"a recording archive that is none", "NEW4", "CDL", farmFile({QStringLiteral("MZ not a zip")}, QStringLiteral("CDL.EXE")),
         "Unable to Extract the CDL Data file."},
    };
    const QStringList before = QDir(home(QString())).entryList({QStringLiteral("*.VDF")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Xav_Functions::ClientDataImport request;
        request.strSourceCode = QString::fromLatin1(c.source);
        request.strFile = c.file;
        QString why;
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(Xav_Functions::AddNewClientData(QString::fromUtf8(c.dataSet), request, &why));
        EXPECT_EQ(why, withFile(c.why, c.file).replace(QStringLiteral("%2"), Temp_Shared_Stuff::DataSetNameRule()));
        EXPECT_EQ(QDir(home(QString())).entryList({QStringLiteral("*.VDF")}), before);
        EXPECT_FALSE(QFile::exists(home(QString::fromUtf8(c.dataSet) + QStringLiteral(".VDF-wal"))));
        EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    }
    EXPECT_EQ(log().count(QStringLiteral("Add New Data refused")), 8) << log().toStdString();
}

// The import type of each data source of the import-source list.
TEST(ClientDataSources, EachImportSourceHasItsImportType)
{
    const struct {
        const char* code;
        int type;
    } cases[] = {{"CDL", 3}, {"EDB", 9}, {"EDIDAP", 8}, {"WF-PAR", 4}, {"ICBF", 16}, {"BRSN", 20}, {"BRIS", 20},
                 {"icbf ", 16}, {"OZR", 0}, {"ORVEX$", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(Xav_Functions::ImportTypeOfSource(QString::fromLatin1(c.code)), c.type) << c.code;
}

} // namespace frmVetNewRefresh_tests

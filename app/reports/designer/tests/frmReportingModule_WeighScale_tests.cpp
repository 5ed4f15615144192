// The weigh-scale mode of the report designer screen on a small herd: the
// field map read at set-up, the CSV of the result grid written where the user
// chose, the map written back, and the ways out when nothing is written.
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/designer/tests/DesignerScreenFixture.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class WeighScaleScreen : public xavtest::DesignerScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpHerd("2022-01-10 purchase UK100003 sex=C dob=2021-02-01\n"
                                          "2022-01-10 purchase UK100001 sex=C dob=2019-04-01\n"
                                          "2022-01-10 purchase UK100002 sex=C dob=2020-03-01\n"));
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            if (r.kind != forms::DialogKind::SaveFile) {
                shown << r.prompt;
                return forms::DialogAnswer{forms::vbOK};
            }
            saveRequests.push_back(r);
            forms::DialogAnswer a;
            a.cancelled = chosen.isEmpty();
            a.text = chosen;
            return a;
        });
    }
    void TearDown() override
    {
        CloseScreen();
        forms::Dialogs::SetAnswerer({});
        ScratchDataSetTest::TearDown();
    }
    QString mapPath() const { return home.filePath(QStringLiteral("TTCSV.ULV")); }
    // The screen on the three cows' ear tags.
    void OpenWithReport()
    {
        form = std::make_unique<frmReportingModule>();
        forms::Load(*form);
        form->frmReportingModuleSetUpParams(QStringLiteral("B"), QStringLiteral("TTCSV.ULV"), false, false);
        const long at = frmReportingModule::FindItemByKey(*form->lvFrom, QStringLiteral("A38"));
        ASSERT_GT(at, 0);
        form->lvFrom->SelectedItem(form->lvFrom->ListItems().Item(static_cast<int>(at)));
        form->AddToPrint();
        form->SelectTab(QStringLiteral("REPORT"));
    }

    QStringList shown;
    std::vector<forms::DialogRequest> saveRequests;
    QString chosen;
};

TEST_F(WeighScaleScreen, TheExportWritesTheGridAndRemembersWhereItWent)
{
    vb::WriteTextLines(mapPath(), {QStringLiteral("#FILE SAVE"), QStringLiteral("LOCATION=C:\\Gone Away\\"),
                                   QStringLiteral("FILE=Last Week"), QStringLiteral("#FIELD MAP"),
                                   QStringLiteral("EarTag=Vid")});
    ASSERT_NO_FATAL_FAILURE(OpenWithReport());
    EXPECT_TRUE(form->WeighScaleMode());
    ASSERT_TRUE(form->m_dicTruTestMap->Exists(vb::Variant(QStringLiteral("EARTAG"))));
    form->txtRptTitle->Text(QStringLiteral("  "));

    QDir().mkpath(home.filePath(QStringLiteral("Scale")));
    chosen = os::toOriginal(home.filePath(QStringLiteral("Scale/Herd1.csv")));
    form->TruTestExport_Click();
    ASSERT_EQ(saveRequests.size(), 1u);
    // A blank title proposes "TruTestFile"; the folder that has gone is
    // replaced by the program's Export folder, made when missing.
    EXPECT_EQ(saveRequests[0].fileName, QStringLiteral("TruTestFile"));
    EXPECT_EQ(saveRequests[0].title, QStringLiteral("Save TruTest CSV File"));
    EXPECT_EQ(saveRequests[0].initDir, os::toOriginal(home.path()) + QStringLiteral("\\Export"));
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("Export"))).exists());

    QStringList lines = vb::ReadTextLines(home.filePath(QStringLiteral("Scale/Herd1.csv")));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"Herd1", "VID"}));
    QStringList tags = lines.mid(2);
    tags.sort();
    EXPECT_EQ(tags, QStringList({"UK100001", "UK100002", "UK100003"})) << "no total, spacer or hidden column";
    // The map remembers the new folder and name; the screen has closed.
    EXPECT_EQ(vb::ReadTextLines(mapPath()),
              QStringList({"#FILE SAVE", QStringLiteral("LOCATION=") + os::toOriginal(home.path()) + "\\Scale\\",
                           "FILE=Herd1", "#Field Map", "EARTAG=VID"}));
    EXPECT_FALSE(form->Loaded());
}

TEST_F(WeighScaleScreen, NothingIsWrittenWithoutAMapAChoiceOrRows)
{
    // No field map: told, and the screen stays a new report.
    ASSERT_NO_FATAL_FAILURE(OpenWithReport());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Unable to open Tru Test Field Map ULV file.")});
    EXPECT_FALSE(form->WeighScaleMode());
    // The dialog cancelled: no file, no map, the screen stays.
    form->TruTestExport_Click();
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_FALSE(QFile::exists(mapPath()));
    EXPECT_TRUE(form->Loaded());
    // A chosen name without a folder is refused.
    chosen = QStringLiteral("Herd1.csv");
    EXPECT_FALSE(form->ExportTruTestCSV());
    EXPECT_FALSE(QFile::exists(QStringLiteral("Herd1.csv")));
    // No rows: not even the dialog.
    form->m_rsRptData.reset();
    EXPECT_FALSE(form->ExportTruTestCSV());
    EXPECT_EQ(saveRequests.size(), 2u);
}

// Opened in the weigh-scale mode, the button reads "TruTest CSV" once the
// report shows, and a click on it writes the file and closes the screen.
TEST_F(WeighScaleScreen, AUserExportsWithTheTruTestButton)
{
    vb::WriteTextLines(mapPath(), {QStringLiteral("#FIELD MAP"), QStringLiteral("EarTag=Vid")});
    form = std::make_unique<frmReportingModule>();
    forms::Load(*form);
    form->frmReportingModuleSetUpParams(QStringLiteral("B"), QStringLiteral("TTCSV.ULV"), false, false);
    form->Show();
    const long at = frmReportingModule::FindItemByKey(*form->lvFrom, QStringLiteral("A38"));
    ASSERT_GT(at, 0);
    form->lvFrom->SelectedItem(form->lvFrom->ListItems().Item(static_cast<int>(at)));
    form->AddToPrint();
    form->SelectTab(QStringLiteral("REPORT"));
    ASSERT_EQ(form->cmdDelete->Caption(), QStringLiteral("TruTest CSV"));
    ASSERT_TRUE(form->cmdDelete->Enabled());
    xavtest::KeepScreenPicture(*form, QStringLiteral("frmReportingModule-weigh-scale.png"));
    form->txtRptTitle->Text(QStringLiteral("Herd2"));
    QDir().mkpath(home.filePath(QStringLiteral("Scale")));
    chosen = os::toOriginal(home.filePath(QStringLiteral("Scale/Herd2")));   // the extension comes from the dialog
    ASSERT_TRUE(xavtest::Click(form->cmdDelete));
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].fileName, QStringLiteral("Herd2"));
    const QStringList lines = vb::ReadTextLines(home.filePath(QStringLiteral("Scale/Herd2.CSV")));
    EXPECT_EQ(lines.mid(0, 2), QStringList({"Herd2", "VID"}));
    EXPECT_EQ(lines.size(), 5);
    EXPECT_FALSE(form->Loaded());
}

} // namespace

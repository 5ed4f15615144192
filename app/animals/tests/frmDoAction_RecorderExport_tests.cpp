// The Do Action dialog's recorder export on a scratch data set: a first
// export saved where the user chooses with its watermark, a re-output within
// six days, and the refusals (no dairy herd, a herd without animals, no
// organisation, a cancelled save, a reporting-only user), and Ctrl+O clearing
// the watermark.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/links/milkrecording/tests/RecorderExportFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Settings.h"
#include "platform/os/Files.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class DoActionRecorderExport : public xavtest::RecorderExportTest {
protected:
    void SetUp() override
    {
        xavtest::RecorderExportTest::SetUp();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::RecorderExportTest::TearDown();
    }
    static vb::Date date(const forms::DTPicker* p) { return vb::CDate(p->Value()); }
    static QString shortDate(int y, int m, int d) { return vb::FormatDateTime(vb::Variant(vb::DateSerial(y, m, d)), 2); }
    QString fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
    }
    int beeps = 0;
};

TEST_F(DoActionRecorderExport, FirstExportThenReOutputWithinSixDays)
{
    Cow(1);
    Recording(1, 1, "02/01/2021");     // the last recording more than 28 days back
    Move(6, 1, "03/15/2021");
    Recording(3, 1, "03/19/2021");     // yesterday's recording
    Use(20, 1, "03/17/2021");
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Export Recorder Data")));
    EXPECT_TRUE(dlg.fraRecorderExport->Visible());
    EXPECT_FALSE(dlg.cmdDelete->Visible());
    EXPECT_TRUE(dlg.cboSABOrganisation->Enabled()) << "no default organisation";
    EXPECT_TRUE(dlg.cboSABOrganisation->Text().isEmpty());
    EXPECT_EQ(dlg.cboSABHerds->Text(), QStringLiteral("123456 (Dairy Herd)"));
    EXPECT_FALSE(dlg.cboSABHerds->Enabled()) << "one herd only";
    EXPECT_EQ(date(dlg.dtpSABRecDate), vb::DateSerial(2021, 3, 19)) << "only yesterday has recordings";
    EXPECT_EQ(date(dlg.dtpSABRecsFrom), vb::DateSerial(2021, 2, 1));
    EXPECT_TRUE(dlg.dtpSABRecsFrom->Enabled()) << "a first export chooses records-from";
    EXPECT_FALSE(dlg.chkSABReOutput->Visible());

    dlg.cboSABOrganisation->Text(QStringLiteral("NMR"));
    const QString target = home.filePath(QStringLiteral("chosen.txt"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(target).Answer(forms::vbOK);
        dlg.cmdCommit_Click();
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        const forms::DialogRequest& save = dialogs.Asked()[0];
        EXPECT_EQ(save.kind, forms::DialogKind::SaveFile);
        EXPECT_EQ(save.title, QStringLiteral("Save NMR Export File"));
        EXPECT_EQ(save.fileName, QStringLiteral("ImpelPro.txt"));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("NMR Export Successfully Completed."));
    }
    EXPECT_FALSE(dlg.Loaded());
    EXPECT_EQ(fileText(target), QStringLiteral("123456,R,1,01/02/2021,1\n123456,M,1,15/03/2021,6\n"
                                               "123456,U,1,17/03/2021,20\n123456,R,1,19/03/2021,3\n"));
    EXPECT_EQ(Watermark(), QStringLiteral("6,3,20,") + shortDate(2021, 3, 19) + QStringLiteral(",0,0,0,") + shortDate(2021, 2, 1));
    EXPECT_EQ(Long("SELECT CFDefMRO FROM Control"), 1) << "the organisation becomes the default";
    EXPECT_TRUE(os::fileExists(home.filePath(QStringLiteral("Backup/NMR_chosen.001"))));

    // Two days on: the re-output sends the last file again with what changed since.
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 22);
    Use(21, 1, "03/18/2021");
    frmDoAction again;
    forms::Load(again);
    ASSERT_TRUE(again.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_EQ(again.cboSABOrganisation->Text(), QStringLiteral("NMR"));
    EXPECT_FALSE(again.cboSABOrganisation->Enabled());
    EXPECT_TRUE(again.chkSABReOutput->Visible());
    EXPECT_EQ(again.chkSABReOutput->Value(), 0);
    EXPECT_EQ(date(again.dtpSABRecsFrom), vb::DateSerial(2021, 3, 19)) << "the last export's recording date";
    EXPECT_FALSE(again.dtpSABRecsFrom->Enabled());
    again.chkSABReOutput->Value(1);
    EXPECT_EQ(date(again.dtpSABRecDate), vb::DateSerial(2021, 3, 19));
    EXPECT_FALSE(again.dtpSABRecDate->Enabled());
    EXPECT_EQ(date(again.dtpSABRecsFrom), vb::DateSerial(2021, 2, 1));
    EXPECT_TRUE(again.dtpSABRecsFrom->Enabled());
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(target).Answer(forms::vbOK);
        again.cmdCommit_Click();
    }
    EXPECT_TRUE(fileText(target).contains(QStringLiteral("123456,U,1,18/03/2021,21\n")));
    EXPECT_EQ(Watermark(), QStringLiteral("6,3,21,") + shortDate(2021, 3, 19) + QStringLiteral(",0,0,0,") + shortDate(2021, 2, 1))
        << "a re-output replaces the latest block and keeps the earlier one";
    EXPECT_TRUE(os::fileExists(home.filePath(QStringLiteral("Backup/NMR_chosen.002"))));
}

TEST_F(DoActionRecorderExport, WithoutADairyHerdItRefusesToOpen)
{
    Run("UPDATE StockTypes SET STBNoFlag = True");
    frmDoAction dlg;
    forms::Load(dlg);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("No Dairy Enterprises have been set.")));
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, ProceedRefusals)
{
    Run("UPDATE Control SET CFDefMRO = 4");
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAComment) VALUES (2, '@', 'Out Farm', 'UK777|777')");
    Run("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BH', 'Heifers', 2, False)");
    Cow(1);
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_EQ(dlg.cboSABOrganisation->Text(), QStringLiteral("CIS"));
    EXPECT_TRUE(dlg.cboSABHerds->Enabled());
    {
        // A herd whose enterprises hold no animals: the notice, then a beep and nothing asked.
        dlg.cboSABHerds->ListIndex(1);
        EXPECT_EQ(dlg.cboSABHerds->Text(), QStringLiteral("777 (Heifers)"));
        EXPECT_TRUE(dlg.lblDoAction(11)->Visible());
        forms::ScriptedDialogs none;
        dlg.cmdCommit_Click();
        EXPECT_TRUE(none.Asked().empty());
        EXPECT_EQ(beeps, 1);
    }
    dlg.cboSABHerds->ListIndex(0);
    EXPECT_FALSE(dlg.lblDoAction(11)->Visible());
    {
        // A cancelled save writes no watermark and leaves the dialog open.
        forms::ScriptedDialogs cancel;
        cancel.Cancel();
        dlg.cmdCommit_Click();
        ASSERT_EQ(cancel.Asked().size(), 1u);
        EXPECT_EQ(cancel.LastAsked().fileName, QStringLiteral("DodidIZA.txt"));
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_TRUE(Watermark().isEmpty());
        EXPECT_TRUE(os::fileExists(Animal_Functions::SABExportFilePath()));
    }
    {
        xavora::g->g_blnRPT = true;
        forms::ScriptedDialogs refused;
        refused.Answer(forms::vbOK);
        dlg.cmdCommit_Click();
        EXPECT_TRUE(refused.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
        EXPECT_TRUE(dlg.Loaded());
        xavora::g->g_blnRPT = false;
    }
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, AnOrganisationMustBeChosen)
{
    Cow(1);
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    dlg.cboSABOrganisation->Text(QStringLiteral("ACME"));
    forms::ScriptedDialogs none;
    dlg.cmdCommit_Click();
    EXPECT_TRUE(none.Asked().empty());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Long("SELECT CFDefMRO FROM Control"), 0);
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, CtrlOClearsTheWatermarkWithTheSystemPassword)
{
    os::setSettingsFile(home.filePath(QStringLiteral("settings.ini")));
    Cow(1);
    Animal_Functions::SaveSABExportParams("123456", 4, 4, 4, vb::DateSerial(2021, 3, 18), false, vb::Date(), false);
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    dlg.cboSABOrganisation->Text(QStringLiteral("UDF"));
    EXPECT_TRUE(dlg.chkSABReOutput->Visible());
    EXPECT_FALSE(dlg.dtpSABRecsFrom->Enabled());
    {
        forms::ScriptedDialogs dialogs;
        QString caption;
        dialogs.WhileModal([&caption](forms::Form& f) {
            auto& prompt = dynamic_cast<frmGetParams&>(f);
            caption = prompt.Caption();
            prompt.txtParamOne->Text(QStringLiteral("SUPER"));
            prompt.cmdCommit->Value(true);
        });
        int key = forms::vbKeyA + ('O' - 'A');
        dlg.KeyDown(key, forms::vbCtrlMask);
        EXPECT_TRUE(caption.contains(QStringLiteral("Clear UDF Export Parameters")));
    }
    EXPECT_TRUE(Watermark().isEmpty());
    EXPECT_FALSE(dlg.chkSABReOutput->Visible()) << "the herd is set up again as a first export";
    EXPECT_TRUE(dlg.dtpSABRecsFrom->Enabled());
    {
        forms::ScriptedDialogs none;   // without a watermark Ctrl+O asks nothing
        int key = forms::vbKeyA + ('O' - 'A');
        dlg.KeyDown(key, forms::vbCtrlMask);
        EXPECT_TRUE(none.Asked().empty());
    }
    forms::Unload(dlg);
    os::setSettingsFile({});
}

} // namespace

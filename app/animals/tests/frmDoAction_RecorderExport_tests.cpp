// The Do Action dialog's recorder export: on a scratch data set the refusals
// (no dairy herd, a herd without animals, no organisation) and Ctrl+O
// clearing the watermark; on a small fixture herd a failed export that writes
// its file and rejection log, a cancelled save, a first export saved where
// the user chooses with its watermark and backup, and a re-output within six
// days.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/links/milkrecording/tests/RecorderExportFixture.h"
#include "app/links/milkrecording/tests/RecorderExportHerd.h"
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

// Wraps the base fixture, which supplies the scratch data set and the helpers Run, Cow and Long,
// with a count of beeps. The dialog refuses some clicks with only a beep, so the count, together
// with an empty list of asked dialogs, tells a refusal from a click that did nothing.
class DoActionRecorderExport : public xavtest::RecorderExportTest {
protected:
    void SetUp() override
    {
        xavtest::RecorderExportTest::SetUp();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, and gtest destroys the fixture after each test. Left
        // in place, a beep in a later test would write to a dead object.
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
    // Starts at 0 for each test because gtest builds a new fixture each time. A check for 1
    // therefore also proves that loading and setting up the dialog did not beep.
    int beeps = 0;
};

TEST_F(DoActionRecorderExport, WithoutADairyHerdItRefusesToOpen)
{
    // With STBNoFlag True on each stock type none is left to count as a dairy enterprise. The next
    // test adds its second herd with the flag False.
    Run("UPDATE StockTypes SET STBNoFlag = True");
    frmDoAction dlg;
    forms::Load(dlg);
    forms::ScriptedDialogs dialogs;
    // Queued before the call because the message is shown inside frmDoActionSetUpParams, which
    // returns only after it is answered.
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("No Dairy Enterprises have been set.")));
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, ProceedRefusals)
{
    // Makes CIS the organisation already chosen when the dialog opens. The beep below must then
    // come from the empty herd, not from a missing organisation.
    Run("UPDATE Control SET CFDefMRO = 4");
    // Customer 2 and the stock type's STNAID 2 join to make the second herd. Its list entry, 777
    // (Heifers), takes the number from this comment field and the name from the stock type.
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
        // Nothing is queued here. The object is there to record what is asked, so that an empty
        // Asked() proves the refusal was silent.
        forms::ScriptedDialogs none;
        dlg.cmdCommit_Click();
        EXPECT_TRUE(none.Asked().empty());
        EXPECT_EQ(beeps, 1);
    }
    dlg.cboSABHerds->ListIndex(0);
    // The notice must follow the selection both ways: shown for the empty herd, hidden again for
    // the one that has the cow.
    EXPECT_FALSE(dlg.lblDoAction(11)->Visible());
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, AnOrganisationMustBeChosen)
{
    Cow(1);
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    // Typed text that matches no organisation, while the herd itself has an animal, so the
    // organisation is the one thing left to refuse.
    dlg.cboSABOrganisation->Text(QStringLiteral("ACME"));
    forms::ScriptedDialogs none;
    dlg.cmdCommit_Click();
    EXPECT_TRUE(none.Asked().empty());
    EXPECT_EQ(beeps, 1);
    // The refused click must not store a default organisation either; a stored 4 would bring up
    // CIS, as in the test above.
    EXPECT_EQ(Long("SELECT CFDefMRO FROM Control"), 0);
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExport, CtrlOClearsTheWatermarkWithTheSystemPassword)
{
    // Keeps whatever this test reads or writes in the settings inside its own scratch folder. It
    // is set before the dialog loads, and the last line of the test lifts it again.
    os::setSettingsFile(home.filePath(QStringLiteral("settings.ini")));
    Cow(1);
    // Saved before the dialog opens, so that choosing UDF is treated as a repeat export: the
    // re-output box shows and the start date is locked. The checks after Ctrl+O expect the reverse
    // of both.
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
        // KeyDown does not return until the password prompt closes, so the prompt is filled in
        // from this callback. The caption is copied out to be checked afterwards, and the
        // reference cast throws if some other form opens instead.
        dialogs.WhileModal([&caption](forms::Form& f) {
            auto& prompt = dynamic_cast<frmGetParams&>(f);
            caption = prompt.Caption();
            prompt.txtParamOne->Text(QStringLiteral("SUPER"));
            // Setting a command button's Value to True fires its Click event, as in VB.
            prompt.cmdCommit->Value(true);
        });
        // Gives the key code of the letter O: 65 + 14 = 79.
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

// Runs the dialog over a herd with real recordings. Its helpers give a comparable text even when
// there is nothing to read: "<missing>" for a file and an empty string for the watermark.
class DoActionRecorderExportHerd : public xavtest::RecorderExportHerdTest {
protected:
    static vb::Date date(const forms::DTPicker* p) { return vb::CDate(p->Value()); }
    QString fileText(const QString& path)
    {
        QFile f(os::nativePath(path));
        // Latin-1 turns each byte into one character, so the comparisons see the exact bytes, line
        // ends included.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
    }
    QString Watermark()
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = '98765BMSAB'"), jet::dbOpenSnapshot);
        // Before the first successful export there is no row, and reading a field at EOF would
        // fail.
        const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
};

TEST_F(DoActionRecorderExportHerd, AFailedExportWritesItsFileAndRejectionLog)
{
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_EQ(dlg.cboSABHerds->Text(), QStringLiteral("98765 (Dairy Herd)"));
    EXPECT_EQ(date(dlg.dtpSABRecDate), vb::DateSerial(2021, 3, 20)) << "today has recordings";
    // 28 days back from 20 March is 20 February, so a recording after that date is not taken as
    // the start. The window here runs 109 days.
    EXPECT_EQ(date(dlg.dtpSABRecsFrom), vb::DateSerial(2020, 12, 1)) << "the last recording more than 28 days back";
    dlg.cboSABOrganisation->Text(QStringLiteral("CIS"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        dlg.cmdCommit_Click();
        // Exactly one question means that a failed export stops before the save dialog.
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("CIS Export has Failed.")));
    }
    EXPECT_TRUE(dlg.Loaded());
    // The file is written to the working path even though the export failed. Its header pads herd
    // 98765 with zeros to twelve digits.
    EXPECT_TRUE(fileText(Animal_Functions::SABExportFilePath()).startsWith(
        QStringLiteral("000000098765,000000098765 Herd,01/12/2020,20/03/2021\r\n11,Calved,43,05/03/2021,")));
    const QString log = fileText(Animal_Functions::RejectedAnimalsLogPath());
    EXPECT_TRUE(log.startsWith(QStringLiteral("# FILE TYPE = CIS\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("|AB1|||N\r\n")));
    // Number 20 is logged twice, AB1 once with another letter. The next test gives two animals the
    // numbers 21 and 22 and gets past these rejections.
    EXPECT_EQ(log.count(QStringLiteral("|20|||D\r\n")), 2);
    EXPECT_TRUE(Watermark().isEmpty()) << "nothing is remembered of a failed export";
    forms::Unload(dlg);
}

TEST_F(DoActionRecorderExportHerd, FirstExportThenReOutputWithinSixDays)
{
    // Line numbers mended: only the added dry-offs are reported, as warnings.
    Run("UPDATE Livestock SET LSMgtCode = '21' WHERE LSEarTag = 'UK100004'");
    Run("UPDATE Livestock SET LSMgtCode = '22' WHERE LSEarTag = 'UK100002'");
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    dlg.cboSABOrganisation->Text(QStringLiteral("NMR"));
    const QString target = home.filePath(QStringLiteral("chosen.txt"));
    {
        // A cancelled save writes no watermark and leaves the dialog open.
        forms::ScriptedDialogs cancel;
        // The answers are used in the order the dialogs appear: the log viewer is closed, Yes goes
        // on despite the warnings, and the save dialog is cancelled.
        cancel.WhileModal([](forms::Form& log) { forms::Unload(log); }).Answer(forms::vbYes).Cancel();
        dlg.cmdCommit_Click();
        EXPECT_EQ(cancel.LastAsked().fileName, QStringLiteral("ImpelPro.txt"));
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_TRUE(Watermark().isEmpty());
        // The export is built at the working path before the user is asked where to save, so the
        // file exists even after a cancel.
        EXPECT_TRUE(os::fileExists(Animal_Functions::SABExportFilePath()));
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& log) { forms::Unload(log); }).Answer(forms::vbYes).AnswerText(target).Answer(forms::vbOK);
        // The same dialog is used again. As the cancel left no watermark, this still counts as a
        // first export.
        dlg.cmdCommit_Click();
        // The log is offered first (its viewer), then the question whether to go on.
        ASSERT_EQ(dialogs.Asked().size(), 4u);
        EXPECT_TRUE(dialogs.Asked()[1].prompt.startsWith(QStringLiteral("The animals shown have warnings attached.")));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("NMR Export Successfully Completed (with warnings)."));
    }
    EXPECT_FALSE(dlg.Loaded());
    const QString sent = fileText(target);
    // NMR dates have two-digit years, 01/12/20, where the CIS header above has 01/12/2020.
    EXPECT_TRUE(sent.contains(QStringLiteral("11,Dried off,55,01/12/20,,,,,,,\r\n")));
    EXPECT_TRUE(sent.contains(QStringLiteral("11,Recording,13,20/03/21,30.5,0,0,\r\n")));
    // The watermark ends with both dates of the window, the recording date first and the start
    // date last. The re-output below must come back to this same window.
    EXPECT_TRUE(Watermark().endsWith(QStringLiteral(",20/03/2021,0,0,0,01/12/2020"))) << Watermark().toStdString();
    EXPECT_TRUE(fileText(home.filePath(QStringLiteral("Backup/DodidIZA.CIS00"))).startsWith(QStringLiteral("# NMR File Backup\r\n")));
    const QString firstMark = Watermark();

    // Two days on: the re-output sends the last file again with what changed since.
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 22);
    // A new dialog is needed because the first unloaded itself on success, and its set-up has to
    // pick up the watermark just stored.
    frmDoAction again;
    forms::Load(again);
    ASSERT_TRUE(again.frmDoActionSetUpParams(QStringLiteral("SAB"), false, 0, QString(), 0));
    EXPECT_EQ(again.cboSABOrganisation->Text(), QStringLiteral("NMR"));
    EXPECT_TRUE(again.chkSABReOutput->Visible());
    again.chkSABReOutput->Value(1);
    // Ticking the box brings back the date of the last export, 20 March, although today is now 22
    // March.
    EXPECT_EQ(date(again.dtpSABRecDate), vb::DateSerial(2021, 3, 20));
    EXPECT_EQ(date(again.dtpSABRecsFrom), vb::DateSerial(2020, 12, 1));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& log) { forms::Unload(log); }).Answer(forms::vbYes).AnswerText(target).Answer(forms::vbOK);
        again.cmdCommit_Click();
    }
    EXPECT_FALSE(again.Loaded());
    // The file must match to the byte although the clock has moved two days, so today's date must
    // not find its way into it.
    EXPECT_EQ(fileText(target), sent) << "nothing changed since";
    EXPECT_EQ(Watermark(), firstMark) << "a re-output replaces the latest block and keeps the earlier one";
    // The first export's backup ended in 00 and this one ends in 01, so the earlier backup is not
    // overwritten.
    EXPECT_TRUE(fileText(home.filePath(QStringLiteral("Backup/DodidIZA.CIS01"))).startsWith(QStringLiteral("# NMR File Backup\r\n")));
}

} // namespace

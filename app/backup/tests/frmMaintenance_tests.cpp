// The maintenance screen's settings pages and the helpers behind them: the
// report parameters' defaults and their copies, the communications checks,
// the identity a listed data set is given before it is backed up, and the
// start page and the tab pages it opens.
#include "app/backup/frmMaintenance.h"

#include "app/backup/Xav_Functions.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/tests/RealInput.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <gtest/gtest.h>

namespace frmMaintenance_tests {

// Runs the maintenance form and the backup helpers against the fixture's settings and list files,
// then reads those files back to see what was written. The form tests share one path: load the
// form, open the tabs with showtabs(3), select a page, type into its boxes, press Save and compare
// the section's lines with what was typed. SetUp puts the shared globals in place before a form is
// loaded, because the panels on the start page depend on them. The helper tests skip the form and
// check a returned value together with the file it leaves behind.
class MaintenanceSettings : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        xavtest::BackupFixture::SetUp();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
    }
    // The lines of a settings file's section, in file order.
    QStringList section(const QString& file, const QString& name) const
    {
        QStringList out;
        bool in = false;
        // The split is on CRLF, so a file written with bare line feeds would come back as one line
        // and its sections would appear empty.
        for (const QString& line : QString::fromLatin1(read(home(file))).split(QStringLiteral("\r\n"))) {
            // Each bracketed line ends the section before it. The name must match exactly, case
            // included, and a missing section gives an empty list.
            if (line.startsWith(QLatin1Char('['))) {
                in = line == QLatin1Char('[') + name + QLatin1Char(']');
                continue;
            }
            // Blank lines are dropped, so the size of the result counts entries only.
            if (in && !line.isEmpty()) out << line;
        }
        return out;
    }
    QString settingsFile() const { return FileAndPath::IniFileName(INI_XavSETTINGS, true); }
    QString listFile() const { return FileAndPath::IniFileName(INI_FILEDATA, true); }
};

TEST_F(MaintenanceSettings, AnEmptyReportParameterSectionGetsItsFifteenDefaultsOnce)
{
    // The call both writes the defaults to the file and returns them, so the file and the
    // dictionary are checked separately.
    vb::DictionaryPtr d = Xav_Functions::GetBMParamsFromIni();
    const QStringList expected = {"BMVWP,42",         "BMSrv2PD,35",       "BMPredictDue,0",   "BMDryPLen,60",
                                  "BMFRNSB1,35",      "BMFRNSB2,62",       "BMFRNSrvLimit,200", "BMFRRet1,18",
                                  "BMFRRet2,24",      "BMFRPDLimit,60",    "BMFRDryDueBy,60",  "BMFRDryCalve1,305",
                                  "BMFRDryCalve2,600", "BMFRDue1,999",     "BMFRDue2,10"};
    // List equality covers order as well as content, so a default moved within the section fails
    // here.
    EXPECT_EQ(section(settingsFile(), QStringLiteral("bmparams")), expected);
    EXPECT_EQ(d->Count(), 15);
    EXPECT_FALSE(d->Exists(vb::Variant(QStringLiteral("DCTCure"))));
    // A section with lines is read as it is.
    const QString t = xavora::fp->addLineToIni(QStringLiteral("bmparams"), QStringLiteral("BMVWP"), INI_XavSETTINGS,
                                               QStringLiteral("50"));
    // addLineToIni only returns the text for the section; this call stores it.
    xavora::fp->updateini(QStringLiteral("bmparams"), t, INI_XavSETTINGS);
    d = Xav_Functions::GetBMParamsFromIni();
    // A dictionary item is the line split into parts: for "BMVWP,50", element 1 is "50".
    EXPECT_EQ(d->Item(vb::Variant(QStringLiteral("BMVWP"))).ArrayRef()[1].ToString(), QStringLiteral("50"));
    // Still fifteen: the new BMVWP line replaced the old one, and the second read added no
    // defaults.
    EXPECT_EQ(section(settingsFile(), QStringLiteral("bmparams")).size(), 15);
}

TEST_F(MaintenanceSettings, TheReportParameterPageCopiesItsRepeatedBoxesAndKeepsWhatIsClearedOnSave)
{
    frmMaintenance form;
    forms::Load(form);
    form.showtabs(3);
    form.SelectTab(QStringLiteral("BMPARAMS"));
    EXPECT_EQ(form.txtVWP->Text(), QStringLiteral("42"));
    EXPECT_FALSE(form.txtRFrom[2]->Enabled()) << "the Not Served from-box is a copy";
    form.txtVWP->Text(QStringLiteral("50"));
    // Only txtVWP was typed into; its change alone carries the 50 over to the disabled box.
    EXPECT_EQ(form.txtRFrom[2]->Text(), QStringLiteral("50"));
    form.txtRTo[7]->Text(QString());
    form.cmdCommit_Click();
    const QStringList lines = section(settingsFile(), QStringLiteral("bmparams"));
    EXPECT_TRUE(lines.contains(QStringLiteral("BMVWP,50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("BMFRDue2,10"))) << "an emptied box leaves its line";
    EXPECT_FALSE(form.cmdCommit->Enabled()) << "Save stays off after saving";
    EXPECT_EQ(form.m_strCurTabKey, QStringLiteral("BMPARAMS")) << "the page stays";
    forms::Unload(form);
}

// The page's days are the fertility parameters' own: each box refuses in
// words, as it is left and at Save, what those parameters cannot take, and a
// refused box saves nothing.
TEST_F(MaintenanceSettings, EachReportParameterDayRefusesInWordsWhatItsParameterCannotTake)
{
    frmMaintenance form;
    forms::Load(form);
    form.showtabs(3);
    form.SelectTab(QStringLiteral("BMPARAMS"));
    // An empty refusal marks a value the box must accept. 9999 is the top of the range and passes,
    // 10000 is one too many, and 5000000000 is also too large for a 32-bit integer.
    const struct { forms::TextBox* box; const char* text; const char* refusal; } cases[] = {
        {form.txtVWP, "10000", "Voluntary Waiting must be a whole number from 0 to 9999."},
        {form.txtServe2PD, "5000000000", "Service to PD must be a whole number from 0 to 9999."},
        {form.txtRTo[7], "1.5", "Due to Calve must be a whole number from 0 to 9999."},
        {form.txtRFrom[1], "-5", "Not Seen Bulling must be a whole number from 0 to 9999."},
        {form.txtDryPeriod, "9999", ""},
        {form.txtPredictDue, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.box->Text(QString::fromLatin1(c.text));
        // A new script for each case keeps Asked() to the dialogs of that case alone.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        bool cancel = false;
        c.box->Validate(cancel);
        // The first character of the refusal decides: an empty string gives 0, so cancel must stay
        // false.
        EXPECT_EQ(cancel, *c.refusal != 0);
        // Stops the test on a wrong count, since the next line reads element 0.
        ASSERT_EQ(dialogs.Asked().size(), *c.refusal ? 1u : 0u);
        if (*c.refusal) EXPECT_EQ(dialogs.Asked()[0].prompt, QString::fromLatin1(c.refusal));
    }
    // Save with a refused box saves nothing and names the box.
    form.txtServe2PD->Text(QStringLiteral("35"));
    form.txtRTo[7]->Text(QStringLiteral("10"));
    form.txtRFrom[1]->Text(QStringLiteral("35"));
    form.txtVWP->Text(QStringLiteral("50"));
    form.txtRTo[3]->Text(QStringLiteral("99999"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form.cmdCommit_Click();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Bulling/Return must be a whole number from 0 to 9999."));
    }
    QStringList lines = section(settingsFile(), QStringLiteral("bmparams"));
    // txtVWP holds a valid 50, yet the file keeps 42: one refused box holds back the valid ones
    // too.
    EXPECT_TRUE(lines.contains(QStringLiteral("BMVWP,42"))) << lines.join(u'|').toStdString();
    // A leading plus sign is accepted and is not stored: "+9999" is saved as 9999.
    form.txtRTo[3]->Text(QStringLiteral("+9999"));
    form.cmdCommit_Click();
    lines = section(settingsFile(), QStringLiteral("bmparams"));
    EXPECT_TRUE(lines.contains(QStringLiteral("BMVWP,50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("BMFRRet2,9999")));
    forms::Unload(form);
}

TEST_F(MaintenanceSettings, TheCommunicationsChecksFollowTheRulesOfEachBox)
{
    frmMaintenance form;
    forms::Load(form);
    struct Case {
        forms::TextBox* box;
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {form.txtDialPrefix, "ASK,9,", true}, {form.txtDialPrefix, "9,a", false}, {form.txtDialPrefix, "", true},
        {form.txtTelNo, "01234567", true},    {form.txtTelNo, "01234 567", false}, {form.txtTelNo, "", true},
        {form.txtHangupDelay, "5", true},     {form.txtHangupDelay, "five", false},
    };
    for (const Case& c : cases) {
        c.box->Text(QString::fromLatin1(c.text));
        // The check takes the name of the box and looks at the text it holds now, so the text has
        // to be set first.
        EXPECT_EQ(form.IsControlValid(c.box->Name()), c.passes) << c.box->Name().toStdString() << " " << c.text;
    }
    form.txtTelNo->Text(form.CommsPlaceholder());
    EXPECT_TRUE(form.IsControlValid(QStringLiteral("txtTelNo"))) << "the placeholder stands for an empty setting";
    form.txtServerPwd->Text(QStringLiteral("secret"));
    // The two entries differ only in the case of the last letter, which is enough to fail the
    // confirmation.
    form.txtServerPwdC->Text(QStringLiteral("secreT"));
    EXPECT_FALSE(form.IsControlValid(QStringLiteral("txtServerPwdC")));
    forms::Unload(form);
}

TEST_F(MaintenanceSettings, AListedDataSetWithoutIdentityGetsOneRegisteredUnderItsName)
{
    // The identity is blanked while the data set is still open; the next two lines then let go of
    // it before the helper runs.
    setIdentity(m_farm, QString());
    xavora::ClearOpenDataSet();
    db.reset();
    // Only HILL is listed, so the FARM line found later must come from the helper.
    registerDataSets({{QStringLiteral("HILL"), QStringLiteral("{HILL-UID}")}});
    const QString uid = Xav_Functions::EnsureDataSetIdentity(QStringLiteral("FARM"));
    ASSERT_FALSE(uid.isEmpty());
    EXPECT_EQ(Xav_Functions::EnsureDataSetIdentity(QStringLiteral("FARM")), uid) << "given once";
    // Looks the other way, from the data set to its listed name, and gives the file name with its
    // extension.
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));
    const QStringList security = section(listFile(), QStringLiteral("Security"));
    EXPECT_TRUE(security.contains(QStringLiteral("HILL,01/01/2020,,,,01/01/2020,01/01/2020,{HILL-UID}")))
        << "the other entries stay";
    // Two calls were made for FARM, so a single line shows that the second added nothing.
    EXPECT_EQ(security.filter(QStringLiteral("FARM,")).size(), 1);
    // The identity is the last field of the line. value(0) gives an empty string when no line
    // matched, so the check fails without reading past the end.
    EXPECT_TRUE(security.filter(QStringLiteral("FARM,")).value(0).endsWith(uid));
    // Names that reach outside the program folder are not data sets of the list.
    EXPECT_TRUE(Xav_Functions::EnsureDataSetIdentity(QStringLiteral("..\\FARM")).isEmpty());
    // A plain name with no data set behind it also gets an empty result.
    EXPECT_TRUE(Xav_Functions::EnsureDataSetIdentity(QStringLiteral("NONE")).isEmpty());
}

TEST_F(MaintenanceSettings, TheStartPageOpensAnEntrysTabsAndBackReturnsToIt)
{
    frmMaintenance form;
    forms::Load(form);
    EXPECT_TRUE(form.Caption().endsWith(QStringLiteral("Maintenance")));
    EXPECT_FALSE(form.cmdCommit->Enabled());
    EXPECT_EQ(form.cmdAbandon->Caption(), QStringLiteral("&Exit"));
    // This panel relies on the level of 2 given in SetUp.
    EXPECT_TRUE(form.picInit[4]->Visible()) << "benchmarking at level 2";
    EXPECT_EQ(form.lblinit[4]->Caption(), QStringLiteral("Benchmarking"));
    form.picInit_Click(0);
    EXPECT_TRUE(form.m_strCurTabKey.isEmpty()) << "the entry panel itself opens nothing";
    form.showtabs(3);
    // The count is settled first because the loop below fetches the tabs by position, from 1 up to
    // and including Count().
    ASSERT_EQ(form.tabMaintainOption->Count(), 5);
    QStringList keys;
    for (int i = 1; i <= form.tabMaintainOption->Count(); ++i) keys << form.tabMaintainOption->Item(i)->Key();
    EXPECT_EQ(keys, QStringList({"COMMS", "BMPARAMS", "SYSGEN", "INFDIE", "FERTEX"}));
    // showtabs opens the first tab by itself; no SelectTab call was made.
    EXPECT_EQ(form.m_strCurTabKey, QStringLiteral("COMMS"));
    EXPECT_EQ(form.cmdCommit->Caption(), QStringLiteral("&Save"));
    EXPECT_EQ(form.cmdAbandon->Caption(), QStringLiteral("&Back"));
    // One button has two roles, told apart by whether a tab page is open. Here COMMS is open, so
    // the click clears the key and shows the start page; the same click at the end finds no page
    // and closes the form.
    form.cmdAbandon_Click();
    EXPECT_TRUE(form.m_strCurTabKey.isEmpty());
    EXPECT_TRUE(form.fraInitialOptions->Visible());
    EXPECT_TRUE(form.Loaded()) << "Back leads to the start page; the form stays";
    form.cmdAbandon_Click();
    EXPECT_FALSE(form.Loaded()) << "Exit on the start page closes it";
}

// Closed by its Exit button, the screen ends once and says so in the log.
// The form's end runs after the screen's own part is gone (under the
// sanitizers, a handler that still reached into it was a finding).
TEST_F(MaintenanceSettings, ExitOnTheStartPageClosesTheScreenAndItsEndIsLoggedOnce)
{
    // (The screens' ends are logged once the program's end is.)
    xavora::pf->WriteLogFile(OVL_PROG_ENDING, QStringLiteral("Program Ending"));
    forms::ScriptedDialogs dialogs;
    bool shown = false;
    // The callback has to be in place before the screen is shown, because it runs while the screen
    // is modal and is what closes it.
    dialogs.WhileModal([&](forms::Form& form) {
        // A cast to a reference throws if some other form is on top, so the wrong window cannot be
        // clicked.
        auto& m = dynamic_cast<frmMaintenance&>(form);
        shown = true;
        (void)xavtest::WaitUntilActive(m);
        // The button is clicked through the input helper and not by calling its handler. A failed
        // ASSERT here leaves only the lambda, not the test.
        ASSERT_TRUE(xavtest::Click(m.cmdAbandon));
        EXPECT_FALSE(m.Loaded());
    });
    frmMaintenanceShow(frmMaintenanceLogin{});
    // Without this flag, a screen that never became modal would leave the checks in the callback
    // unrun and unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(log().count(QStringLiteral("frmMaintenance Terminated")), 1) << log().toStdString();
}

} // namespace frmMaintenance_tests

// A newcomer's mail, by real clicks and keys against small mail servers on
// the loopback address: the mail settings entered on the maintenance form,
// the farm's data set sent to the makers' office by e-mail and taken in on a
// second, fresh installation from the mail the office sends back, and a
// report e-mailed from its print preview arriving with its PDF.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/backup/frmEMailData.h"
#include "app/backup/frmMaintenance.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/frmLogin.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace FirstRun_Mail_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Two cows bought in, one calved.
const char kFirstRunMailHerd[] =
    "2023-01-10 purchase UK300001 sex=C dob=2020-03-01 mgt=1\n"
    "2023-01-10 purchase UK300002 sex=C dob=2020-04-01 mgt=2\n"
    "2024-09-01 calving UK300001 calf=UK300011 sex=H\n";

const QString kFirstRunMailLogin = QStringLiteral("123@data.xavora.example");
const QString kFirstRunMailPassword = QStringLiteral("Farm-Mail-Pw1");

// The farm's data set FARM made from the scenario in the folder.
void firstRunMailMakeFarm(const xavtest::ProgramFolder& folder)
{
    const QString scenario = folder.filePath(QStringLiteral("herd.txt"));
    os::replaceFile(scenario, kFirstRunMailHerd);
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.farmName = QStringLiteral("Moor Farm");
    options.endDate = vb::DateSerial(2024, 12, 31);
    HerdFixture::MakeHerdDataSet(folder.filePath(QStringLiteral("Blank.000")), folder.filePath(QStringLiteral("FARM.VDF")),
                                 options);
}

// The ear tags of the data set's animals, in order.
QStringList firstRunMailTags(const QString& file)
{
    QStringList tags;
    jet::DatabasePtr db = jet::Database::Open(file, ulvshared::DataSetPassword());
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT LSEarTag FROM Livestock ORDER BY LSEarTag"),
                                             jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) tags << rs->Fields(0L).Value().ToString();
    rs->Close();
    db->Close();
    return tags;
}

// A box's whole text replaced by typing, as a user selects it and types over it.
void firstRunMailTypeOver(forms::Control* box, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(box));
    if (QWidget* w = xavtest::FocusIn(box->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(box, text);
}

// The maintenance form opened from the login by its button; `act` runs while
// it shows and what it asks meanwhile goes to `said`, answered OK.
void firstRunMailOnMaintenance(frmLogin& login, const std::function<void(frmMaintenance&)>& act, QStringList& said)
{
    bool shown = false;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        if (r.kind == forms::DialogKind::ModalForm && r.form) {
            if (auto* m = dynamic_cast<frmMaintenance*>(r.form); m && !shown) {
                shown = true;
                xavtest::WaitUntilActive(*m);
                act(*m);
            }
            if (r.form->Loaded()) forms::Unload(*r.form);
            return a;
        }
        said << (r.prompt.isEmpty() ? r.title : r.prompt);
        return a;
    });
    struct FirstRunMailAnswererGoes {
        ~FirstRunMailAnswererGoes() { forms::Dialogs::SetAnswerer({}); }
    } goes;
    EXPECT_TRUE(xavtest::Click(login.cmdMaintenance));
    EXPECT_TRUE(shown) << "the maintenance form opens";
}

// The Comms page filled in as a newcomer does: broadband, the two servers,
// the account and its password twice, then Proceed.
void firstRunMailEnterSettings(frmMaintenance& m, const xavtest::LoopbackServer& smtp,
                               const xavtest::LoopbackServer& pop3, const QString& picture)
{
    ASSERT_TRUE(xavtest::Click(m.picInit[3]));
    ASSERT_NE(m.tabMaintainOption->SelectedItem(), nullptr);
    EXPECT_EQ(m.tabMaintainOption->SelectedItem()->Key(), QStringLiteral("COMMS"));
    if (m.chkNoDial->Value() != forms::vbChecked) ASSERT_TRUE(xavtest::Click(m.chkNoDial));
    EXPECT_EQ(m.chkNoDial->Value(), forms::vbChecked);
    firstRunMailTypeOver(m.txtIncMail, pop3.Address());
    firstRunMailTypeOver(m.txtOutMail, smtp.Address());
    firstRunMailTypeOver(m.txtServerAcc, kFirstRunMailLogin);
    firstRunMailTypeOver(m.txtServerPwd, kFirstRunMailPassword);
    firstRunMailTypeOver(m.txtServerPwdC, kFirstRunMailPassword);
    if (!picture.isEmpty()) {
        for (const QString& f : xavtest::LayoutFaults(m)) ADD_FAILURE() << f.toStdString();
        xavtest::KeepScreenPicture(m, picture);
    }
    ASSERT_TRUE(xavtest::Click(m.cmdCommit));
    const CEmailPUlv saved;
    EXPECT_EQ(saved.GetEmailPValue(CEmailPUlv::NODIAL), QStringLiteral("TRUE"));
    EXPECT_EQ(saved.GetEmailPValue(CEmailPUlv::SMTPHOST), smtp.Address());
    EXPECT_EQ(saved.GetEmailPValue(CEmailPUlv::POP3HOST), pop3.Address());
    EXPECT_EQ(saved.GetEmailPValue(CEmailPUlv::SMTPLOGIN), kFirstRunMailLogin);
    EXPECT_EQ(saved.GetEmailPValue(CEmailPUlv::OBSSMTPPWD), kFirstRunMailPassword);
}

// The transfer page, In or Out, with the mail entry chosen in its drive box.
void firstRunMailTransfer(frmMaintenance& m, bool out, const QString& entry, const QString& picture)
{
    ASSERT_TRUE(xavtest::Click(m.picInit[1]));
    ASSERT_TRUE(xavtest::ClickTab(*m.tabMaintainOption, QStringLiteral("TOTI")));
    ASSERT_TRUE(xavtest::Click(m.optTransfer[out ? 1 : 0]));
    forms::ComboBox* drives = out ? m.cboTranOutDrives : m.cboTranInDrives;
    ASSERT_TRUE(xavtest::Click(drives));
    drives->Text(QString());
    xavtest::Type(drives, entry);
    EXPECT_EQ(drives->Text(), entry);
    xavtest::KeepScreenPicture(m, picture);
    ASSERT_TRUE(xavtest::Click(m.cmdCommit));
}

} // namespace

// The mail settings typed on the maintenance form's Comms page; FARM sent by
// e-mail to the makers' office; the office sends it back to the user's
// transfer mailbox, and a second, fresh installation of the same user sets
// up its mail, collects it, and finds FARM put in place and listed.
TEST_F(FirstRun, ADataSetTravelsByMailToASecondInstallation)
{
    xavtest::LoopbackMailbox box;
    xavtest::LoopbackSmtpServer smtp(box);
    xavtest::LoopbackPop3Server pop3(box);
    ASSERT_TRUE(smtp.Start());
    ASSERT_TRUE(pop3.Start());
    smtp.RequireLogin(kFirstRunMailLogin, kFirstRunMailPassword);
    pop3.RequireLogin(kFirstRunMailLogin, kFirstRunMailPassword);
    ASSERT_NO_THROW(firstRunMailMakeFarm(home));
    home.MarkSetUp(QStringLiteral("FARM"));
    const QStringList tags = firstRunMailTags(home.filePath(QStringLiteral("FARM.VDF")));
    ASSERT_FALSE(tags.isEmpty());

    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R")}));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    // The installation's user number, which its licence gives.
    xavora::g->MY_USER_NO = QStringLiteral("123");

    QStringList said;
    firstRunMailOnMaintenance(*login, [&](frmMaintenance& m) {
        firstRunMailEnterSettings(m, smtp, pop3, QStringLiteral("FirstRun_MailSettings.png"));
    }, said);
    EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();

    firstRunMailOnMaintenance(*login, [&](frmMaintenance& m) {
        firstRunMailTransfer(m, true, QStringLiteral("Email Ulvor"), QStringLiteral("FirstRun_MailTransferOut.png"));
    }, said);
    EXPECT_EQ(said, QStringList{QStringLiteral("File Transferred Successfully")});
    said.clear();

    ASSERT_EQ(box.Count(), 1u);
    const auto sent = box.Messages().front();
    EXPECT_EQ(sent.recipients, QStringList{QStringLiteral("123.000000@data.xavora.example")});
    const EmailPMain::ReceivedMessage mail = EmailPMain::ParseMessage(sent.raw);
    QStringList names;
    for (const auto& a : mail.attachments) names << a.fileName;
    EXPECT_TRUE(names.contains(QStringLiteral("FARM.VDZ"))) << names.join('|').toStdString();
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty())
        << "the message went and its spool file with it";

    // The makers' office sends the data back to the user's transfer mailbox.
    {
        QByteArray back = sent.raw;
        back.replace("To: 123.000000@data.xavora.example", "To: 000000.000123@data.xavora.example");
        box.Remove({0});
        box.Add({QStringLiteral("office@data.xavora.example"), {QStringLiteral("000000.000123@data.xavora.example")}, back});
    }
    forms::Unload(*login);

    // A second computer of the same user: a fresh program folder, no data set.
    xavtest::ProgramFolder second;
    ASSERT_TRUE(second.CopyReferenceDataSet());
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        // No data set: the maintenance form first, left for now; then no
        // data set made from the blank data.
        dialogs.WhileModal([](forms::Form& f) { LeaveTheMaintenanceFormByHand(f); });
        dialogs.Answer(forms::vbNo);
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R")}));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->lstDataSets->ListCount(), 0);
    xavora::g->MY_USER_NO = QStringLiteral("123");
    firstRunMailOnMaintenance(*login, [&](frmMaintenance& m) { firstRunMailEnterSettings(m, smtp, pop3, QString()); }, said);
    firstRunMailOnMaintenance(*login, [&](frmMaintenance& m) {
        firstRunMailTransfer(m, false, QStringLiteral("From Ulvor"), QStringLiteral("FirstRun_MailTransferIn.png"));
    }, said);
    EXPECT_TRUE(said.contains(QStringLiteral("File Transferred Successfully"))) << said.join('|').toStdString();

    ASSERT_TRUE(QFile::exists(second.filePath(QStringLiteral("FARM.VDF"))));
    EXPECT_EQ(firstRunMailTags(second.filePath(QStringLiteral("FARM.VDF"))), tags);
    EXPECT_EQ(box.Count(), 0u) << "collected and deleted on the server";
    ASSERT_GE(login->lstDataSets->ListCount(), 1);
    EXPECT_TRUE(login->lstDataSets->List(0).startsWith(QStringLiteral("FARM")));
    xavtest::KeepScreenPicture(*login, QStringLiteral("FirstRun_MailArrived.png"));
}

namespace {

// The report screen and its print preview, from the first start on the herd
// (working date 31/12/2024) with the mail going to the server: "Dairy
// Margins" from the chooser and its print preview, whose Email button is
// given back.
struct FirstRunMailPreview {
    frmIntro* intro = nullptr;
    frmGenericAniReport* report = nullptr;
    forms::Form* preview = nullptr;
    QToolButton* email = nullptr;
};

void firstRunMailOpenPreview(const xavtest::ProgramFolder& home, const xavtest::LoopbackSmtpServer& smtp,
                             FirstRunMailPreview& out)
{
    ASSERT_NO_THROW(firstRunMailMakeFarm(home));
    {
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::NODIAL, QStringLiteral("TRUE"));
        e.SetEmailPValue(CEmailPUlv::SMTPHOST, smtp.Address());
        e.WriteEmailP();
    }
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,31/12/2024")}));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    out.intro = xavora::MainScreen();
    ASSERT_NE(out.intro, nullptr);
    if (out.intro->windowHandle()) (void)QTest::qWaitForWindowExposed(out.intro->windowHandle(), 2000);

    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            EXPECT_TRUE(xavtest::ClickNode(*c.tvTreeView, QStringLiteral("DPF")));
            EXPECT_TRUE(xavtest::ClickListItem(*c.lvListView, QStringLiteral("DCPR")));
            EXPECT_TRUE(xavtest::Click(c.cmdGoReport));
        });
        ASSERT_TRUE(xavtest::Click(out.intro->cmdAdvancedReports));
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) out.report = r;
    ASSERT_NE(out.report, nullptr);
    forms::Control::Raise(out.report->Activate);
    ASSERT_TRUE(xavtest::WaitUntilActive(*out.report));
    ASSERT_TRUE(xavtest::Click(out.report->cmdPrint));
    QApplication::processEvents();
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name().startsWith(QLatin1String("rpt")) && f->Loaded() && f->isVisible()) out.preview = f;
    ASSERT_NE(out.preview, nullptr) << "the print preview shows";
    ASSERT_TRUE(xavtest::WaitUntilActive(*out.preview));
    for (QToolBar* bar : out.preview->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Email"))
                out.email = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    ASSERT_NE(out.email, nullptr) << "the preview's Email button";
}

// The preview and the report closed as a user closes them: the main screen
// brings the chooser back, which is left by its exit.
void firstRunMailClosePreview(FirstRunMailPreview& p)
{
    if (p.preview && p.preview->Loaded()) forms::Unload(*p.preview);
    if (!p.report) return;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& form) { xavtest::Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
    EXPECT_TRUE(xavtest::Click(p.report->cmdAbandon));
    p.intro->Show();
    QCoreApplication::processEvents();
}

// The e-mail details form addressed and written as a user does.
void firstRunMailTypeDetails(frmEMailData& f)
{
    xavtest::WaitUntilActive(f);
    ASSERT_TRUE(xavtest::Click(f.cboTo));
    xavtest::Type(f.cboTo, QStringLiteral("vet@practice.example"));
    ASSERT_TRUE(xavtest::Click(f.txtFrom));
    xavtest::Type(f.txtFrom, QStringLiteral("farm@moor.example"));
    ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
    xavtest::Type(f.rtbBodyText, QStringLiteral("The margins for December"));
}

} // namespace

// "Dairy Margins" from the chooser, its print preview, the preview's Email
// with the address typed on the e-mail details form; the message arrives
// with the report's PDF.
TEST_F(FirstRun, AReportEmailedFromThePreviewArrivesWithItsPdf)
{
    xavtest::LoopbackMailbox box;
    xavtest::LoopbackSmtpServer smtp(box);
    ASSERT_TRUE(smtp.Start());
    FirstRunMailPreview p;
    ASSERT_NO_FATAL_FAILURE(firstRunMailOpenPreview(home, smtp, p));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = dynamic_cast<frmEMailData&>(shown);
            firstRunMailTypeDetails(f);
            xavtest::KeepScreenPicture(f, QStringLiteral("FirstRun_MailReport.png"));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        });
        dialogs.AnswerWith([](const forms::DialogRequest&) {
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        ASSERT_TRUE(xavtest::Click(p.email));
        QApplication::processEvents();
    }
    ASSERT_EQ(box.Count(), 1u);
    const auto sent = box.Messages().front();
    EXPECT_EQ(sent.recipients, QStringList{QStringLiteral("vet@practice.example")});
    const EmailPMain::ReceivedMessage mail = EmailPMain::ParseMessage(sent.raw);
    EXPECT_TRUE(mail.Header(QStringLiteral("subject")).contains(QStringLiteral("Dairy Margins")))
        << mail.Header(QStringLiteral("subject")).toStdString();
    ASSERT_EQ(mail.attachments.size(), 1u);
    EXPECT_TRUE(mail.attachments[0].fileName.endsWith(QStringLiteral(".PDF"), Qt::CaseInsensitive));
    EXPECT_TRUE(mail.attachments[0].data.startsWith("%PDF")) << "the report as a PDF";
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty());
    firstRunMailClosePreview(p);
}

// A server that refuses the address: the e-mail details form stays up with
// the address and the message typed, the failure told over it; sent again
// once the server takes it, the message goes once and the form closes.
TEST_F(FirstRun, AReportEmailThatTheServerRefusesKeepsTheMailWindowWithWhatWasTyped)
{
    xavtest::LoopbackMailbox box;
    xavtest::LoopbackSmtpServer smtp(box);
    ASSERT_TRUE(smtp.Start());
    smtp.RefuseRecipients(true);
    FirstRunMailPreview p;
    ASSERT_NO_FATAL_FAILURE(firstRunMailOpenPreview(home, smtp, p));
    QStringList told;
    bool stayed = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = dynamic_cast<frmEMailData&>(shown);
            firstRunMailTypeDetails(f);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            QApplication::processEvents();
            stayed = f.Loaded() && f.isVisible();
            EXPECT_TRUE(stayed) << "the mail window stays after the failure";
            EXPECT_EQ(f.cboTo->Text(), QStringLiteral("vet@practice.example"));
            EXPECT_EQ(f.txtFrom->Text(), QStringLiteral("farm@moor.example"));
            EXPECT_EQ(f.rtbBodyText->Text().trimmed(), QStringLiteral("The margins for December"));
            EXPECT_TRUE(f.cmdCommit->Enabled());
            EXPECT_EQ(box.Count(), 0u);
            // What was typed is kept, where no send takes it.
            const QStringList kept =
                QDir(home.filePath(QStringLiteral("SPOOL/Unsent"))).entryList({QStringLiteral("*.OUT")}, QDir::Files);
            ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
            EXPECT_TRUE(EmailPMain::ReadSpoolMessage(os::readFile(home.filePath(QStringLiteral("SPOOL/Unsent/") + kept[0])))
                            .body.startsWith(QStringLiteral("The margins for December")));
            if (!stayed) return;
            smtp.RefuseRecipients(false);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            QApplication::processEvents();
            EXPECT_FALSE(f.isVisible()) << "sent, the window closes";
        });
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            told << r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        ASSERT_TRUE(xavtest::Click(p.email));
        QApplication::processEvents();
    }
    ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The e-mail could not be sent:"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("Your message is kept in the folder SPOOL\\Unsent"))) << told[0].toStdString();
    EXPECT_EQ(box.Count(), 1u) << "sent once, the second time";
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty());
    firstRunMailClosePreview(p);
}

} // namespace FirstRun_Mail_tests

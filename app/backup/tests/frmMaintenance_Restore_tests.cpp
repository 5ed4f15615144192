// The maintenance screen's restores as a user runs them: a level of the
// internal backups brought back over the data set, a backup made in the
// documents folder restored from there; and a transfer in from the support
// office that cannot reach its mail server says so.
#include "app/backup/frmMaintenance.h"

#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/Xav_Functions.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/backup/tests/BusyPanelSeen.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/comms/CEmailPUlv.h"
#include "app/startup/VarSet.h"
#include "app/tests/OwnHomeFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frmMaintenance_Restore_tests {

class MaintenanceRestores : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        xavtest::BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        db.reset();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        // The documents folder of this test's own home, fresh for each test.
        ASSERT_TRUE(m_ownHome.isValid());
        m_documents = QDir(m_ownHome.documents()).filePath(QStringLiteral("Ulvor"));
    }
    void TearDown() override
    {
        os::resetDrives();
        xavtest::BackupFixture::TearDown();
    }
    // The maintenance screen on the page of the key given, as a user gets there.
    void openPage(frmMaintenance& form, const QString& key)
    {
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[1]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, key));
    }
    // Picks an entry of a list by typing its text, as a user does.
    void choose(forms::ComboBox* box, const QString& text)
    {
        ASSERT_TRUE(xavtest::Click(box));
        box->Text(QString());
        xavtest::Type(box, text);
    }
    void setCows(const QString& tag)
    {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES (") + ulvshared::SqlQuote(tag) + QLatin1Char(')'), jet::dbFailOnError);
        d->Close();
    }
    QStringList listed() const
    {
        QStringList names;
        for (const auto& e : VarSet::GetDataSetList()) names << e.name;
        return names;
    }
    xavtest::OwnHomeFolder m_ownHome;
    QString m_documents;
};

// A data set whose identity was emptied (as a conversion leaves it) gets one
// before it is restored; the level taken before has none, and still replaces
// the data set: the old value is back and no second data set appears.
TEST_F(MaintenanceRestores, AnInternalLevelReplacesTheDataSetItWasTakenOf)
{
    setIdentity(m_farm, QString());
    ASSERT_TRUE(BackupPInternal::BackupInternal(m_farm));  // level 00: the row "UK1"
    setCows(QStringLiteral("CHANGED"));
    ASSERT_EQ(listed(), QStringList{QStringLiteral("FARM")});

    frmMaintenance form;
    openPage(form, QStringLiteral("RESTORE"));
    ASSERT_TRUE(xavtest::Click(form.optRestoreInternal));
    EXPECT_EQ(form.cboIntResDataSets->Text(), QStringLiteral("FARM"));
    ASSERT_TRUE(form.cmdCommit->Enabled());
    // The busy panel covers the page while it asks, and is gone when the
    // outcome is told.
    forms::ScriptedDialogs dialogs;
    QStringList panel;
    for (int i = 0; i < 2; ++i)
        dialogs.AnswerWith([&](const forms::DialogRequest&) {
            panel << xavtest::BusyPanelSeen(form);
            xavtest::KeepScreenshot(form, QStringLiteral("frmMaintenance-internal-restore-%1.png").arg(panel.size()));
            return forms::DialogAnswer{forms::vbOK};
        });
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));
    EXPECT_EQ(panel, (QStringList{QStringLiteral("whole"), QStringLiteral("none")}));
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("About to restore FARM DataSet to - ")));
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("FARM DataSet Successfully Restored"));
    if (form.Loaded()) forms::Unload(form);

    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("FARM")}) << "no second tile";
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"))
        << "the restored data set is the one the list knows";
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
}

// A backup to the default place (the documents folder) is offered by the
// restore page, and restores the data set; the folder is found whatever the
// case of its name (as the backup writes into it).
TEST_F(MaintenanceRestores, ABackupInTheDocumentsFolderIsOfferedAndRestores)
{
    write(home(QStringLiteral("Blank.000")), "reference data");
    const QString ownCase = QFileInfo(m_documents).dir().filePath(QStringLiteral("ULVOR"));
    QDir().mkpath(ownCase);
    struct RemoveIt {
        QString path;
        ~RemoveIt() { QDir(path).removeRecursively(); }
    } removeIt{ownCase};
    m_documents = ownCase;
    {
        frmMaintenance form;
        openPage(form, QStringLiteral("BACKUP"));
        choose(form.cboBackUpDrives, QStringLiteral("My Documents\\Ulvor"));
        EXPECT_EQ(form.cboBackUpDrives->Text(), QStringLiteral("My Documents\\Ulvor"));
        forms::ScriptedDialogs dialogs;
        QString panel;
        dialogs.AnswerWith([&](const forms::DialogRequest&) {
            panel = xavtest::BusyPanelSeen(form);
            return forms::DialogAnswer{forms::vbOK};
        });
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Data Files Backed Up Successfully"));
        EXPECT_EQ(panel, QStringLiteral("none")) << "the busy panel is gone under the box";
        if (form.Loaded()) forms::Unload(form);
    }
    EXPECT_TRUE(QFile::exists(QDir(m_documents).filePath(QStringLiteral("XavSCONT000.001"))));
    EXPECT_TRUE(QFile::exists(QDir(m_documents).filePath(QStringLiteral("XavSBACK000.001"))));
    setCows(QStringLiteral("CHANGED"));

    frmMaintenance form;
    openPage(form, QStringLiteral("RESTORE"));
    ASSERT_TRUE(xavtest::Click(form.optRestoreExternal));
    EXPECT_NE(form.cboExtResDrives->Text(), QStringLiteral("NONE Available"));
    choose(form.cboExtResDrives, QStringLiteral("My Documents\\Ulvor"));
    ASSERT_TRUE(xavtest::Click(form.cboExtResLevel));   // leaving the drive box lists its backups
    EXPECT_TRUE(form.cboExtResLevel->Text().contains(QStringLiteral(" On "))) << form.cboExtResLevel->Text().toStdString();
    choose(form.cboExtResDataSets, QStringLiteral("FARM.VDF"));
    ASSERT_TRUE(form.cmdCommit->Enabled());
    forms::ScriptedDialogs dialogs;
    QString panel;
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        panel = xavtest::BusyPanelSeen(form);
        return forms::DialogAnswer{forms::vbOK};
    });
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Restored Successfully"));
    EXPECT_EQ(panel, QStringLiteral("none")) << "the busy panel is gone under the box";
    if (form.Loaded()) forms::Unload(form);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("FARM")});
}

// Data sets named as long as a name may be, in letters of one byte and of
// three: each is listed by the internal restore page and by a backup's list,
// and comes back by each, its later change undone.
TEST_F(MaintenanceRestores, DataSetsNamedAsLongAsANameMayBeAreListedAndRestored)
{
    write(home(QStringLiteral("Blank.000")), "reference data");
    const int longest = Temp_Shared_Stuff::kDataSetNameMaxLength;
    const QStringList names = {QString(longest, QChar(0x20AC)), QString(longest - 1, QLatin1Char('L')) + QLatin1Char('Z')};
    QList<QPair<QString, QString>> entries{{QStringLiteral("FARM"), QStringLiteral("UK1")}};
    setIdentity(m_farm, QStringLiteral("UK1"));
    for (int i = 0; i < names.size(); ++i) {
        const QString path = home(names[i] + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::copy(m_farm, path));
        setIdentity(path, QStringLiteral("UK9%1").arg(i));
        entries << qMakePair(names[i], QStringLiteral("UK9%1").arg(i));
        ASSERT_TRUE(BackupPInternal::BackupInternal(path));
    }
    registerDataSets(entries);
    auto change = [&](const QString& name) {
        auto d = jet::Database::Open(home(name + QStringLiteral(".VDF")), ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("UPDATE Cows SET Tag = 'CHANGED'"), jet::dbFailOnError);
        d->Close();
    };
    auto codes = [](forms::ComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->ListCount(); ++i) out << box->List(i).trimmed();
        return out;
    };
    {
        frmMaintenance form;
        openPage(form, QStringLiteral("BACKUP"));
        choose(form.cboBackUpDrives, QStringLiteral("My Documents\\Ulvor"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Data Files Backed Up Successfully"));
        if (form.Loaded()) forms::Unload(form);
    }

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The internal restore page.
        change(name);
        {
            frmMaintenance form;
            openPage(form, QStringLiteral("RESTORE"));
            ASSERT_TRUE(xavtest::Click(form.optRestoreInternal));
            EXPECT_TRUE(codes(form.cboIntResDataSets).contains(name)) << codes(form.cboIntResDataSets).join(',').toStdString();
            EXPECT_TRUE(codes(form.cboIntResDataSets).contains(QStringLiteral("FARM")));
            form.cboIntResDataSets->Text(name);
            ASSERT_TRUE(form.cmdCommit->Enabled());
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            EXPECT_EQ(dialogs.LastAsked().prompt, name + QStringLiteral(" DataSet Successfully Restored"));
            if (form.Loaded()) forms::Unload(form);
        }
        EXPECT_EQ(cows(home(name + QStringLiteral(".VDF"))), QStringList{QStringLiteral("UK1")});

        // A backup's list.
        change(name);
        {
            frmMaintenance form;
            openPage(form, QStringLiteral("RESTORE"));
            ASSERT_TRUE(xavtest::Click(form.optRestoreExternal));
            choose(form.cboExtResDrives, QStringLiteral("My Documents\\Ulvor"));
            ASSERT_TRUE(xavtest::Click(form.cboExtResLevel));
            EXPECT_TRUE(codes(form.cboExtResDataSets).contains(name + QStringLiteral(".VDF")))
                << codes(form.cboExtResDataSets).join(',').toStdString();
            form.cboExtResDataSets->Text(name + QStringLiteral(".VDF"));
            ASSERT_TRUE(form.cmdCommit->Enabled());
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Restored Successfully"));
            if (form.Loaded()) forms::Unload(form);
        }
        EXPECT_EQ(cows(home(name + QStringLiteral(".VDF"))), QStringList{QStringLiteral("UK1")});
        EXPECT_TRUE(listed().contains(name));
    }
    EXPECT_EQ(listed().size(), 3);
}

// Transfer In from the support office without an incoming mail server: the
// user is told what happened before the page is left.
TEST_F(MaintenanceRestores, ATransferFromTheOfficeWithoutAMailServerSaysSo)
{
    CEmailPUlv e;
    e.SetEmailPValue(CEmailPUlv::POP3HOST, QString());
    e.WriteEmailP();
    xavora::g->MY_USER_NO = QStringLiteral("123");
    xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));

    frmMaintenance form;
    openPage(form, QStringLiteral("TOTI"));
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    // Picked with the arrow keys: choosing it moves the focus on to Proceed.
    ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
    for (int i = 0; i < 10 && form.cboTranInDrives->Text() != QLatin1String("From Ulvor"); ++i)
        xavtest::Press(form.cboTranInDrives->widget(), Qt::Key_Down);
    ASSERT_EQ(form.cboTranInDrives->Text(), QStringLiteral("From Ulvor"));
    ASSERT_TRUE(form.cmdCommit->Enabled());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Transfer Failed\r\n\r\nNo incoming mail server is set up."));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical);
    if (form.Loaded()) forms::Unload(form);
}

// A transfer file whose data set was made with another password is refused
// for that cause, not called damaged; nothing is put in place or left behind.
TEST_F(MaintenanceRestores, ATransferWithAnotherPasswordIsRefusedForThatCause)
{
    QTemporaryDir work;
    const QString other = work.filePath(QStringLiteral("FARM.VDF"));
    {
        auto d = jet::Database::Create(other, QStringLiteral("another password"));
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Close();
    }
    const QString sent = work.filePath(QStringLiteral("FARM.VDZ"));
    os::zipAdd(sent, {other});
    const QByteArray before = read(m_farm);

    frmMaintenance form;
    openPage(form, QStringLiteral("TOTI"));
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(os::toOriginal(sent)).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdFind));
    ASSERT_EQ(dialogs.Asked().size(), 4u);
    EXPECT_TRUE(dialogs.Asked()[2].prompt.contains(QStringLiteral("cannot be opened with this installation's password")))
        << dialogs.Asked()[2].prompt.toStdString();
    EXPECT_FALSE(dialogs.Asked()[2].prompt.contains(QStringLiteral("damaged")));
    EXPECT_EQ(dialogs.Asked()[3].prompt, QStringLiteral("Transfer Failed"));
    if (form.Loaded()) forms::Unload(form);
    EXPECT_EQ(read(m_farm), before);
    EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_FALSE(exists(QStringLiteral("backup/tmpti.zip")));
}

// No test reaches the user's own folders: the home of the test program is
// its own, and the Documents, settings, data, cache and temporary folders
// are in it.
TEST(TestProgramHome, NoTestReachesTheUsersOwnFolders)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString own = QDir::cleanPath(QString::fromLocal8Bit(user->pw_dir));
    const QString home = QDir::cleanPath(QDir::homePath());
    EXPECT_NE(home, own);
    // The temporary folder is in the home too, so that what a test leaves
    // there goes with it.
    EXPECT_TRUE(QDir::cleanPath(QDir::tempPath()).startsWith(home + QLatin1Char('/'))) << QDir::tempPath().toStdString();
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation,
                                QStandardPaths::ConfigLocation, QStandardPaths::GenericConfigLocation,
                                QStandardPaths::AppDataLocation, QStandardPaths::GenericDataLocation,
                                QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation}) {
        const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
        EXPECT_TRUE(path.startsWith(home + QLatin1Char('/'))) << path.toStdString();
    }
}

// The spool folder, once made, is its owner's alone.
TEST_F(MaintenanceRestores, TheSpoolFolderIsItsOwnersAlone)
{
    Public_Functions::ClearSpoolOutFiles();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(home(QStringLiteral("SPOOL"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace frmMaintenance_Restore_tests

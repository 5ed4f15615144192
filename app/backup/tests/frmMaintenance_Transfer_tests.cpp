// The maintenance screen's transfers as a user runs them: a data set sent
// out to a drive, and taken in from it by a second installation; a damaged
// data set received is refused and the one in place stays as it was.
#include "app/backup/frmMaintenance.h"

#include "app/backup/ProgramUpdate.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/backup/tests/BusyPanelSeen.h"
#include "app/backup/tests/ReadOnlyFolder.h"
#include "app/backup/tests/MakersTestKey.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/comms/MakersSignature.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/LoopbackTransferMail.h"
#include "app/tests/LoopbackOutgoingMail.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/DataSetFileName.h"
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
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace frmMaintenance_Transfer_tests {

class MaintenanceTransfers : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stick.isValid());
        xavtest::BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        // A memory stick as drive E:.
        os::setRootMapping(QStringLiteral("E:"), m_stick.path());
        os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
    }
    void TearDown() override
    {
        os::resetDrives();
        os::removeRootMapping(QStringLiteral("E:"));
        xavtest::BackupFixture::TearDown();
    }
    // The maintenance screen on its transfer page, the way a user gets there.
    void openTransferPage(frmMaintenance& form)
    {
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[1]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("TOTI")));
    }
    QString stickDescription() const
    {
        return QStringLiteral("E: - ") + QDir(m_stick.path()).dirName();
    }
    // Each data set named goes out to the stick by the transfer page and comes
    // in on a second installation, listed under its name, with its rows.
    void goOutAndComeIn(const QStringList& names)
    {
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            frmMaintenance form;
            openTransferPage(form);
            ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
            form.cboTranOutDatasets->Text(name);
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            ASSERT_FALSE(dialogs.Asked().empty());
            EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Transferred Successfully"));
            if (form.Loaded()) forms::Unload(form);
            EXPECT_TRUE(QFile::exists(QDir(m_stick.path()).filePath(name + QStringLiteral(".VDZ"))));
        }

        xavtest::ProgramFolder second;
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            frmMaintenance form;
            openTransferPage(form);
            ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
            ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
            form.cboTranInDrives->Text(QString());
            xavtest::Type(form.cboTranInDrives, stickDescription());
            // The list's line of the transfer file, by its name.
            QString line;
            for (int i = 0; i < form.cboTranInDatasets->ListCount(); ++i)
                if (form.cboTranInDatasets->List(i).startsWith(name + QStringLiteral(" (Transfer - ")))
                    line = form.cboTranInDatasets->List(i);
            ASSERT_FALSE(line.isEmpty());
            form.cboTranInDatasets->Text(line);
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            ASSERT_EQ(dialogs.Asked().size(), 2u);
            EXPECT_EQ(dialogs.Asked()[0].prompt,
                      QStringLiteral("About to transfer ") + name + QStringLiteral(" DataSet from Drive E:\r\rDo you wish to proceed?"));
            EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("File Transferred Successfully"));
            if (form.Loaded()) forms::Unload(form);
            QStringList rows = cows(second.filePath(name + QStringLiteral(".VDF"))), want{name.left(3), QStringLiteral("UK1")};
            rows.sort();
            want.sort();
            EXPECT_EQ(rows, want);
        }
        EXPECT_TRUE(QDir(second.path()).entryList({QStringLiteral("*(1).VDF")}, QDir::Files).isEmpty());
    }
    QTemporaryDir m_stick;
};

TEST_F(MaintenanceTransfers, ADataSetGoesOutToADriveAndInOnASecondInstallation)
{
    {
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        EXPECT_EQ(form.cboTranOutDatasets->Text(), QStringLiteral("FARM"));
        EXPECT_EQ(form.cboTranOutDrives->Text(), stickDescription());
        EXPECT_FALSE(form.chkAddOtherFiles->Visible()) << "no other files go to a drive";
        xavtest::KeepScreenshot(form, QStringLiteral("frmMaintenance_TransferOut.png"));
        forms::ScriptedDialogs dialogs;
        QStringList panel;
        for (int i = 0; i < 2; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest&) {
                panel << xavtest::BusyPanelSeen(form);
                return forms::DialogAnswer{forms::vbOK};
            });
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Place a fresh disk in drive E\r\rPress OK to continue"));
        EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("File Transferred Successfully"));
        EXPECT_EQ(panel, (QStringList{QStringLiteral("whole"), QStringLiteral("none")})) << "the question is asked over the busy panel, the outcome told with it gone";
        if (form.Loaded()) forms::Unload(form);
    }
    const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    ASSERT_TRUE(QFile::exists(sent));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(sent) & others, QFileDevice::Permissions()) << "the transfer file is its owner's alone";
    EXPECT_EQ(os::zipList(sent).size(), 1);

    // A second, fresh installation takes it in.
    xavtest::ProgramFolder second;
    xavora::g->g_intXavLevel = 2;
    xavora::g->g_bIsFileDataValid = true;
    QString shown;
    {
        frmMaintenance form;
        form.m_login.pm_strDataToShow = &shown;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
        form.cboTranInDrives->Text(QString());
        xavtest::Type(form.cboTranInDrives, stickDescription());
        EXPECT_EQ(form.cboTranInDatasets->Text().section(QLatin1Char(' '), 0, 0), QStringLiteral("FARM"));
        EXPECT_TRUE(form.cmdCommit->Enabled());
        xavtest::KeepScreenshot(form, QStringLiteral("frmMaintenance_TransferIn.png"));
        forms::ScriptedDialogs dialogs;
        QStringList panel;
        for (int i = 0; i < 2; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest&) {
                panel << xavtest::BusyPanelSeen(form);
                return forms::DialogAnswer{forms::vbOK};
            });
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        EXPECT_EQ(panel, (QStringList{QStringLiteral("whole"), QStringLiteral("none")}));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].prompt,
                  QStringLiteral("About to transfer FARM DataSet from Drive E:\r\rDo you wish to proceed?"));
        EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("File Transferred Successfully"));
        if (form.Loaded()) forms::Unload(form);
    }
    EXPECT_EQ(shown, QStringLiteral("FARM"));
    EXPECT_EQ(cows(second.filePath(QStringLiteral("FARM.VDF"))), QStringList{QStringLiteral("UK1")});
}

// Data sets named with letters of the code page go out to a drive and come
// in on a second installation, each under its own name with its rows.
TEST_F(MaintenanceTransfers, DataSetsNamedInTheCodePageGoOutAndComeInUnderTheirOwnNames)
{
    goOutAndComeIn(makeDataSetsNamedInTheCodePage());
}

// Names as long as a name may be, in letters of one byte and of three: each
// is listed by transfer out and by transfer in, goes and comes whole.
TEST_F(MaintenanceTransfers, DataSetsNamedAsLongAsANameMayBeGoOutAndComeIn)
{
    const int longest = Temp_Shared_Stuff::kDataSetNameMaxLength;
    const QStringList names = makeDataSetsNamed({QString(longest, QChar(0x20AC)), QString(longest, QLatin1Char('L'))});
    {
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        QStringList shown;
        for (int i = 0; i < form.cboTranOutDatasets->ListCount(); ++i) shown << form.cboTranOutDatasets->List(i).trimmed();
        for (const QString& name : names) EXPECT_TRUE(shown.contains(name)) << shown.join(',').toStdString();
        if (form.Loaded()) forms::Unload(form);
    }
    goOutAndComeIn(names);
}

// A transfer in to a program folder that cannot be written says so in words,
// naming the folder as the program shows it, before anything is copied.
TEST_F(MaintenanceTransfers, ATransferInToAProgramFolderThatCannotBeWrittenIsToldInWords)
{
    os::zipAdd(QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ")), {m_farm});
    const QByteArray before = read(m_farm);
    xavora::ClearOpenDataSet();
    frmMaintenance form;
    openTransferPage(form);
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
    form.cboTranInDrives->Text(QString());
    xavtest::Type(form.cboTranInDrives, stickDescription());
    xavtest::ReadOnlyFolder readOnly(home(QString()));
    if (!readOnly.Mounted()) GTEST_SKIP() << "no folder can be mounted here";
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("The program's folder cannot be written:\r\n\r\n") +
                                             os::nativePath(os::appPath()) +
                                             QStringLiteral("\r\n\r\nNothing has been transferred in."));
    if (form.Loaded()) forms::Unload(form);
    EXPECT_EQ(read(m_farm), before);
}

// Find File opens where the transfer files are kept, as this system has the
// folder; a copy of the data set renamed on the other computer replaces it
// only when the user says so, and under its own name, with its list entry
// and its backup levels.
TEST_F(MaintenanceTransfers, ACopyUnderAnotherNameIsTakenInOnlyWhenTheUserSaysSo)
{
    setIdentity(m_farm, QStringLiteral("UK123"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123")}});
    write(home(QStringLiteral("FARM.b00")), "level 00");
    QDir().mkpath(home(QStringLiteral("backup")));
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("FARM2.VDF"));
    ASSERT_TRUE(QFile::copy(m_farm, copy));
    {
        auto d = jet::Database::Open(copy, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("UPDATE Cows SET Tag = 'UK2'"), jet::dbFailOnError);
        d->Close();
    }
    const QString arriving = QDir(m_stick.path()).filePath(QStringLiteral("FARM2.VDZ"));
    os::zipAdd(arriving, {copy});

    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbYes ? "replaced" : "kept");
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(arriving).Answer(forms::vbOK).Answer(answer).Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form.cmdFind));
        ASSERT_EQ(dialogs.Asked().size(), 4u);
        EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("Find Dataset To Transfer In"));
        EXPECT_EQ(dialogs.Asked()[0].initDir, os::nativePath(home(QStringLiteral("backup"))));
        EXPECT_TRUE(dialogs.Asked()[2].prompt.startsWith(
            QStringLiteral("The data set received\r\n\r\nFARM2.VDF\r\n\r\nis a copy of the data set FARM")))
            << dialogs.Asked()[2].prompt.toStdString();
        // Kept, nothing failed: the user is told that nothing was taken in.
        EXPECT_EQ(dialogs.Asked()[3].prompt, answer == forms::vbYes
                                                 ? QStringLiteral("File Transferred Successfully")
                                                 : QStringLiteral("Nothing has been taken in: the data set FARM stays as it was."));
        EXPECT_EQ(dialogs.Asked()[3].buttons & 0xF0, forms::vbInformation);
        EXPECT_EQ(cows(m_farm), QStringList{answer == forms::vbYes ? QStringLiteral("UK2") : QStringLiteral("UK1")});
        EXPECT_FALSE(exists(QStringLiteral("FARM2.VDF")));
        EXPECT_EQ(read(home(QStringLiteral("FARM.b00"))), QByteArray("level 00"));
        EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));
        EXPECT_FALSE(exists(QStringLiteral("backup/tmpti.zip")));
        EXPECT_TRUE(QDir(os::nativePath(home(QStringLiteral("Extract")))).isEmpty(QDir::Files | QDir::Hidden));
        if (form.Loaded()) forms::Unload(form);
    }
}

TEST_F(MaintenanceTransfers, ADamagedDataSetReceivedIsRefusedAndTheOneInPlaceStays)
{
    const QString bad = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    QTemporaryDir work;
    // A data set with a page torn, under the password it was made with.
    const QString damaged = work.filePath(QStringLiteral("FARM.VDF"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(XAVORA_SOURCE_DIR "/platform/jet/tests/data/compat/page4k.vdf"), damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(6 * 4096 + 100);
        f.write(QByteArray(32, '\x11'));
    }
    os::zipAdd(bad, {damaged});
    const QString password = ulvshared::DataSetPassword();
    ulvshared::SetDataSetPassword(QStringLiteral("herd-pass"));
    struct Restore {
        QString password;
        ~Restore() { ulvshared::SetDataSetPassword(password); }
    } restore{password};
    const QByteArray before = read(m_farm);

    frmMaintenance form;
    openTransferPage(form);
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(os::toOriginal(bad)).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdFind));
    ASSERT_GE(dialogs.Asked().size(), 4u);
    EXPECT_TRUE(dialogs.Asked()[2].prompt.contains(QStringLiteral("is damaged and cannot be used. Nothing has been changed.")))
        << dialogs.Asked()[2].prompt.toStdString();
    EXPECT_EQ(dialogs.Asked()[3].prompt, QStringLiteral("Transfer Failed"));
    ulvshared::SetDataSetPassword(password);
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    forms::Unload(form);
}

// The transfer of a file picked with Find File, answered OK at the question
// and at every message; what the user was shown.
std::vector<forms::DialogRequest> transferPicked(frmMaintenance& form, const QString& file, const QList<int>& answers = {})
{
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(os::toOriginal(file)).Answer(forms::vbOK);
    for (const int a : answers) dialogs.Answer(a);
    for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
    EXPECT_TRUE(xavtest::Click(form.cmdFind));
    return dialogs.Asked();
}

// A transfer file made of a folder (HILL/HILL.VDF) is taken in, its folder
// ignored (and a Mac's folder of resource forks beside it); one that holds two files of one name is refused with the reason,
// and one that holds no data set is not told a success.  Whatever the end,
// nothing of it stays in the extract area or the backup folder.
TEST_F(MaintenanceTransfers, AnArchiveWhoseDataSetSitsInAFolderIsTakenInOrRefusedWithTheReason)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("HILL"));
    const QString hill = work.filePath(QStringLiteral("HILL/HILL.VDF"));
    ASSERT_TRUE(QFile::copy(m_farm, hill));
    ASSERT_TRUE(QFile::copy(m_farm, work.filePath(QStringLiteral("HILL.VDF"))));
    os::replaceFile(work.filePath(QStringLiteral("HILL/NOTES.TXT")), "notes");
    // A folder compressed on a Mac: the archiver's own folder of each file's
    // resource fork beside it.
    QDir(work.path()).mkpath(QStringLiteral("__MACOSX/HILL"));
    os::replaceFile(work.filePath(QStringLiteral("__MACOSX/HILL/._HILL.VDF")), "resource fork");
    os::ZipAddOptions inFolders;
    inFolders.baseFolder = work.path();
    struct Case {
        const char* what;
        QStringList entries;
        bool placed;
        const char* told;   // the start of the message after the question
    };
    const Case cases[] = {
        {"in a folder", {QStringLiteral("HILL/HILL.VDF"), QStringLiteral("HILL/NOTES.TXT")}, true,
         "File Transferred Successfully"},
        {"compressed on a Mac", {QStringLiteral("HILL/HILL.VDF"), QStringLiteral("__MACOSX/HILL/._HILL.VDF")}, true,
         "File Transferred Successfully"},
        {"two of one name", {QStringLiteral("HILL.VDF"), QStringLiteral("HILL/HILL.VDF"), QStringLiteral("HILL/NOTES.TXT")}, false,
         "The archive received\r\n\r\nHILL.VDZ\r\n\r\ncannot be unpacked: it holds two files named HILL.VDF"},
        {"no data set", {QStringLiteral("HILL/NOTES.TXT")}, false,
         "Transfer Failed\r\n\r\nThe transfer file HILL.VDZ holds no data set: no data set has been taken in."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("HILL.VDZ"));
        QFile::remove(sent);
        QStringList files;
        for (const QString& e : c.entries) files << work.filePath(e);
        os::zipAdd(sent, files, inFolders);
        ASSERT_EQ(os::zipList(sent).first().name, c.entries.first());
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        const std::vector<forms::DialogRequest> asked = transferPicked(form, sent);
        ASSERT_GE(asked.size(), 3u);
        EXPECT_TRUE(asked[2].prompt.startsWith(QString::fromLatin1(c.told))) << asked[2].prompt.toStdString();
        if (!c.placed) EXPECT_EQ(asked.back().prompt.left(15), QStringLiteral("Transfer Failed"));
        EXPECT_EQ(exists(QStringLiteral("HILL.VDF")), c.placed);
        // The text files of a refused arrival stay out of the program folder.
        EXPECT_EQ(exists(QStringLiteral("NOTES.TXT")), c.placed && c.entries.contains(QStringLiteral("HILL/NOTES.TXT")));
        if (c.placed) EXPECT_EQ(cows(home(QStringLiteral("HILL.VDF"))), QStringList{QStringLiteral("UK1")});
        EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("Extract")))) << "the extract area goes with the work";
        EXPECT_FALSE(exists(QStringLiteral("backup/tmpti.zip")));
        if (form.Loaded()) forms::Unload(form);
        QFile::remove(home(QStringLiteral("HILL.VDF")));
        QFile::remove(home(QStringLiteral("NOTES.TXT")));
    }
}

// Each data set has an identity of its own.  An arrival that holds two copies
// of one data set (FARM.VDF and FARM2.VDF) asks about the second as about any
// copy under another name; declined, nothing is taken in and the user is told
// so, as information.
TEST_F(MaintenanceTransfers, TwoCopiesOfOneDataSetInOneArrivalAreAskedAbout)
{
    setIdentity(m_farm, QStringLiteral("UK123"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123")}});
    QTemporaryDir work;
    for (const char* name : {"FARM", "FARM2"}) {
        const QString copy = work.filePath(QString::fromLatin1(name) + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::copy(m_farm, copy));
        auto d = jet::Database::Open(copy, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("UPDATE Cows SET Tag = ") + ulvshared::SqlQuote(QString::fromLatin1(name)), jet::dbFailOnError);
        d->Close();
    }
    const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    os::zipAdd(sent, {work.filePath(QStringLiteral("FARM.VDF")), work.filePath(QStringLiteral("FARM2.VDF"))});

    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbYes ? "replaced" : "kept");
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        const std::vector<forms::DialogRequest> asked = transferPicked(form, sent, {answer});
        ASSERT_EQ(asked.size(), 4u);
        EXPECT_TRUE(asked[2].prompt.startsWith(
            QStringLiteral("The data set received\r\n\r\nFARM2.VDF\r\n\r\nis a copy of the data set FARM under another name.")))
            << asked[2].prompt.toStdString();
        EXPECT_EQ(asked[3].prompt, answer == forms::vbYes
                                       ? QStringLiteral("File Transferred Successfully")
                                       : QStringLiteral("Nothing has been taken in: the data set FARM stays as it was."));
        EXPECT_EQ(asked[3].buttons & 0xF0, forms::vbInformation);
        EXPECT_EQ(cows(m_farm), QStringList{answer == forms::vbYes ? QStringLiteral("FARM2") : QStringLiteral("UK1")});
        EXPECT_FALSE(exists(QStringLiteral("FARM2.VDF"))) << "no second data set of one identity";
        EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
        EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));
        if (form.Loaded()) forms::Unload(form);
    }
}

// A transfer file that holds a data set under a new name (a level of FARM
// taken before it had its identity, sent as FARM3) comes in as FARM3 and is
// registered in the data-set list with an identity of its own.
TEST_F(MaintenanceTransfers, ADataSetTakenInUnderANewNameIsRegisteredWithAnIdentityOfItsOwn)
{
    QTemporaryDir work;
    const QString level = work.filePath(QStringLiteral("FARM3.VDF"));
    setIdentity(m_farm, QString());
    ASSERT_TRUE(QFile::copy(m_farm, level));
    setIdentity(m_farm, QStringLiteral("UK123"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123")}});
    const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("FARM3.VDZ"));
    os::zipAdd(sent, {level});

    frmMaintenance form;
    openTransferPage(form);
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    const std::vector<forms::DialogRequest> asked = transferPicked(form, sent);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].prompt, QStringLiteral("File Transferred Successfully"));
    if (form.Loaded()) forms::Unload(form);
    const QString farm3 = home(QStringLiteral("FARM3.VDF"));
    ASSERT_TRUE(QFile::exists(farm3));
    QString uid;
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(farm3, &uid), QStringLiteral("FARM3.VDF"));
    EXPECT_FALSE(uid.isEmpty());
    EXPECT_NE(uid, QStringLiteral("UK123"));
    const QString list = QString::fromLatin1(read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid))));
    EXPECT_TRUE(list.contains(QStringLiteral("\nFARM3,"))) << list.toStdString();
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(m_farm), QStringLiteral("FARM.VDF"));
}

// A data set transferred in under a name the data-set list cannot hold is
// taken in under that name set right, listed and registered under it, and
// the user is told the name it now has; a name the list can hold (a space
// in it) is kept.
TEST_F(MaintenanceTransfers, ADataSetTakenInUnderANameTheListCannotHoldTakesItSetRight)
{
    setIdentity(m_farm, QString());
    const struct {
        const char* arriving;
        const char* placed;
    } cases[] = {{"SMITH, SONS", "SMITH SONS"}, {"LLŶN", "LLN"}, {"Top Field", "Top Field"},
                 {"[FIELD", "FIELD"},            {"#X", "X"},      {"O’BRIEN", "O’BRIEN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arriving);
        QTemporaryDir work;
        const QString name = QString::fromUtf8(c.arriving), placed = QString::fromUtf8(c.placed);
        const QString copy = work.filePath(name + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::copy(m_farm, copy));
        const QString sent = QDir(m_stick.path()).filePath(name + QStringLiteral(".VDZ"));
        os::zipAdd(sent, {copy});

        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        const std::vector<forms::DialogRequest> asked = transferPicked(form, sent);
        const bool kept = name == placed;
        ASSERT_EQ(asked.size(), kept ? 3u : 4u);
        if (!kept)
            EXPECT_TRUE(asked[2].prompt.startsWith(QStringLiteral("The data set received as '") + name +
                                                   QStringLiteral("' has been named '") + placed + QStringLiteral("'")))
                << asked[2].prompt.toStdString();
        EXPECT_EQ(asked.back().prompt, QStringLiteral("File Transferred Successfully"));
        if (form.Loaded()) forms::Unload(form);
        EXPECT_EQ(QFile::exists(home(name + QStringLiteral(".VDF"))), kept);
        const QString taken = home(placed + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::exists(taken));
        EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(taken), placed + QStringLiteral(".VDF"));
        const QString list = vb::FromCp1252(read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid))));
        EXPECT_TRUE(list.contains(QLatin1Char('\n') + placed + QLatin1Char(','))) << list.toStdString();
        EXPECT_FALSE(list.contains(name.left(4) + QLatin1Char('?'))) << list.toStdString();
    }
}

// A refused transfer names the file the user chose, never the working copy.
TEST_F(MaintenanceTransfers, ARefusedTransferNamesTheFileTheUserChose)
{
    const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    os::replaceFile(sent, QByteArray(4096, 'z'));
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "Find File" : "from the drive");
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        std::vector<forms::DialogRequest> asked;
        if (picked) {
            asked = transferPicked(form, sent);
        } else {
            ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
            form.cboTranInDrives->Text(QString());
            xavtest::Type(form.cboTranInDrives, stickDescription());
            forms::ScriptedDialogs dialogs;
            for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            // As with Find File: the question comes second.
            asked = dialogs.Asked();
            asked.insert(asked.begin(), forms::DialogRequest());
        }
        ASSERT_GE(asked.size(), 3u);
        const QString told = asked[2].prompt;
        EXPECT_TRUE(told.startsWith(QStringLiteral("The archive received\r\n\r\nFARM.VDZ\r\n\r\ncannot be unpacked")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("tmpti"), Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_FALSE(told.contains(QLatin1Char('\\'))) << told.toStdString();
        EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
        if (form.Loaded()) forms::Unload(form);
    }
}

} // namespace frmMaintenance_Transfer_tests

namespace frmMaintenance_Transfer_tests {

TEST_F(MaintenanceTransfers, ATransferMailIsSpooledWithItsCompanionsAndRefusedWithoutAUserNumber)
{
    xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
    xavora::g->ULVHQ_EADDRESS = vb::Variant(QStringLiteral("hq.example"));
    write(home(QStringLiteral("Orvex.Log")), "a log line\r\n");
    // The installation's settings go to the support office without their
    // passwords.
    write(home(QStringLiteral("xavsettings.ulv")), "[onfarm]\r\nServer Location=/srv\r\nOBSSMTPPWD=secret\r\n");
    QDir().mkpath(home(QStringLiteral("backup")));
    write(home(QStringLiteral("backup/FARM.VDZ")), "zipped");
    frmMaintenance form;
    openTransferPage(form);

    // No valid user number: nothing goes to the support office.
    xavora::g->MY_USER_NO = QStringLiteral("1");
    {
        const int level = xavora::g->g_intXavLevel;
        xavora::g->g_intXavLevel = 1;
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        xavora::g->g_intXavLevel = level;
        EXPECT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Ulvor"));
        EXPECT_TRUE(form.chkAddOtherFiles->Visible());
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form.AttemptTransferOut();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("You cannot send Data to Ulvor without a valid User Number!")));
        EXPECT_FALSE(QFile::exists(home(QStringLiteral("SPOOL/TRANSFER.OUT"))));
    }

    xavora::g->MY_USER_NO = QStringLiteral("123");
    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    xavtest::LoopbackMailbox& box = outgoing.box;
    EXPECT_TRUE(form.EmailTransfer(QStringLiteral("FARM"), 0, QString(), QString()));
    ASSERT_EQ(box.Count(), 1u);
    const xavtest::LoopbackMailbox::Message mail = box.Messages()[0];
    EXPECT_EQ(mail.mailFrom, QStringLiteral("123@hq.example"));
    EXPECT_EQ(mail.recipients, QStringList{QStringLiteral("123.7@hq.example")});
    const EmailPMain::ReceivedMessage received = EmailPMain::ParseMessage(mail.raw);
    EXPECT_TRUE(received.Header(QStringLiteral("subject")).isEmpty());
    QStringList attached;
    for (const EmailPMain::MailAttachment& a : received.attachments) attached << a.fileName;
    EXPECT_EQ(attached, (QStringList{QStringLiteral("FARM.VDZ"), QStringLiteral("Orvex.loz"), QStringLiteral("xavsettings.ulz")}));
    EXPECT_TRUE(mail.raw.contains("\r\nAttachments\r\n"));
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty());
    {
        const QString sent = home(QStringLiteral("sent"));
        os::zipExtractEntry(home(QStringLiteral("backup/xavsettings.ulz")), QStringLiteral("xavsettings.ulv"), sent);
        EXPECT_EQ(read(sent), QByteArray("[onfarm]\r\nServer Location=/srv\r\n"));
        EXPECT_FALSE(QFile::exists(home(QStringLiteral("backup/xavsettings.ulv")))) << "the working copy goes";
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Email Transfer FARM to 123.7@hq.example")));
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests

// Transfer mail collected from the makers' office: a data set that arrives
// by mail as a plain file is read whole first; a damaged one is refused and
// the data set in place stays as it was.
namespace frmMaintenance_Transfer_tests {

TEST_F(MaintenanceTransfers, ADamagedDataSetArrivingByMailIsRefusedAndTheOneInPlaceStays)
{
    xavtest::LoopbackTransferMail mail;
    ASSERT_TRUE(mail.Start());
    const QString damaged = home(QStringLiteral("arriving/FARM.VDF"));
    QDir().mkpath(home(QStringLiteral("arriving")));
    write(damaged, QByteArray(8192, 'x'));
    ASSERT_TRUE(mail.Arrives({damaged}));
    const QByteArray before = read(m_farm);

    frmMaintenance form;
    openTransferPage(form);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(form.EmailTransferIn());
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The data set received\r\n\r\nFARM.VDF\r\n\r\n")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("Nothing has been changed.")));
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("SPOOL/FARM.VDF.at")));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer refused (wrong password): FARM.VDF"))) << log().toStdString();
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests

// What a transfer mail brings: only a data set, an archive of one, the
// makers' signed update and the transfer's message are taken in; any other
// attachment stays in the spool folder, logged, and a data set that is open
// is never replaced.
namespace frmMaintenance_Transfer_tests {

class MailedTransfers : public MaintenanceTransfers {
protected:
    void SetUp() override
    {
        MaintenanceTransfers::SetUp();
        xavora::g->MY_USER_NO = QStringLiteral("123");
        xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
        xavora::g->ULVHQ_EADDRESS = vb::Variant(QStringLiteral("hq.example"));
        QDir().mkpath(home(QStringLiteral("arriving")));
    }
    // Starts a mail server for the installation's transfer mail, with the
    // communications settings pointing at it.
    void startMail()
    {
        m_box = std::make_unique<xavtest::LoopbackMailbox>();
        m_pop3 = std::make_unique<xavtest::LoopbackPop3Server>(*m_box);
        ASSERT_TRUE(m_pop3->Start());
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::POP3HOST, m_pop3->Address());
        e.SetEmailPValue(CEmailPUlv::SMTPLOGIN, QStringLiteral("123@hq.example"));
        e.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, QStringLiteral("pw"));
        e.WriteEmailP();
    }
    // A file to attach, written under its name in the folder "arriving".
    QString arriving(const QString& name, const QByteArray& content = {})
    {
        const QString path = home(QStringLiteral("arriving/") + name);
        if (!content.isNull()) write(path, content);
        return path;
    }
    // The support office's mail to this installation with the files attached.
    void mail(const QStringList& files)
    {
        EmailPMain::SpoolMessage m;
        m.to = QStringLiteral("7.000123@hq.example");
        m.from = QStringLiteral("office@hq.example");
        m.attachments = files;
        QByteArray raw;
        QString why;
        ASSERT_TRUE(EmailPMain::ComposeMessage(m, &raw, &why)) << why.toStdString();
        m_box->Add({m.from, {m.to}, raw});
    }
    std::unique_ptr<xavtest::LoopbackMailbox> m_box;
    std::unique_ptr<xavtest::LoopbackPop3Server> m_pop3;
};

TEST_F(MailedTransfers, OnlyTransfersAreTakenInAndTheProgramsOwnFilesStayAsTheyAre)
{
    startMail();
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("{farm}")}});
    write(home(QStringLiteral("xavsettings.ulv")), "[onfarm]\r\nServer Location=/srv\r\n");
    write(home(QStringLiteral("notes.txt")), "my notes");
    const QStringList own{FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid), QStringLiteral("EmailP.ulv"),
                          QStringLiteral("xavsettings.ulv"), QStringLiteral("notes.txt")};
    QMap<QString, QByteArray> before;
    QStringList files;
    for (const QString& name : own) {
        before[name] = read(home(name));
        ASSERT_FALSE(before[name].isEmpty()) << name.toStdString();
        files << arriving(name, "crafted by someone else\r\n");
    }
    // A data set new to this installation and the transfer's message come too.
    QFile::copy(m_farm, arriving(QStringLiteral("HERD.VDF")));
    files << arriving(QStringLiteral("HERD.VDF")) << arriving(QStringLiteral("Orvex.TranIn.message"), "Your data\r\n");
    mail(files);

    frmMaintenance form;
    openTransferPage(form);
    {
        // Told what stays, and kept for now.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        EXPECT_TRUE(form.EmailTransferIn()) << "every transfer was taken in";
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        for (const QString& name : own)
            EXPECT_TRUE(dialogs.LastAsked().prompt.contains(name + QStringLiteral(": not a transfer")))
                << dialogs.LastAsked().prompt.toStdString();
    }
    for (const QString& name : own) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(read(home(name)), before[name]);
        EXPECT_TRUE(exists(QStringLiteral("SPOOL/") + name + QStringLiteral(".at"))) << "it stays in the spool folder";
        EXPECT_TRUE(log().contains(QStringLiteral("Mailed file left in the spool folder (not a transfer): ") + name));
    }
    EXPECT_EQ(cows(home(QStringLiteral("HERD.VDF"))), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("SPOOL/HERD.VDF.at")));
    EXPECT_EQ(read(home(QStringLiteral("Orvex.TranIn.message"))), QByteArray("Your data\r\n"));
    {
        // The next collection tells them again; the user discards them.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbYes);
        EXPECT_FALSE(form.EmailTransferIn());
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Received by mail and not taken in:")));
    }
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.at")}, QDir::Files).isEmpty());
    for (const QString& name : own) EXPECT_EQ(read(home(name)), before[name]);
    forms::Unload(form);
}

// Runs only as the other program of the test below: opens the data set it is
// given and holds it open until told to write a row into it and close.
TEST(MailedTransfersOtherProgram, DISABLED_HoldsTheDataSetOpen)
{
    const QString path = qEnvironmentVariable("XAVORA_HELD_DATA_SET");
    const QDir told(qEnvironmentVariable("XAVORA_HELD_SIGNALS"));
    ASSERT_FALSE(path.isEmpty());
    auto held = jet::Database::Open(path, ulvshared::DataSetPassword());
    os::replaceFile(told.filePath(QStringLiteral("open")), "");
    QDeadlineTimer deadline(60000);
    while (!told.exists(QStringLiteral("write")) && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(told.exists(QStringLiteral("write")));
    held->Execute(QStringLiteral("INSERT INTO Cows VALUES ('") + QString::fromLatin1(os::readFile(told.filePath(QStringLiteral("write")))) +
                      QStringLiteral("')"),
                  jet::dbFailOnError);
    held->Close();
}

// Another program with the data set open, run as a process of its own.
class OtherProgram {
public:
    explicit OtherProgram(const QString& dataSet)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XAVORA_HELD_DATA_SET"), dataSet);
        env.insert(QStringLiteral("XAVORA_HELD_SIGNALS"), m_signals.path());
        for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=MailedTransfersOtherProgram.DISABLED_HoldsTheDataSetOpen")});
        QDeadlineTimer deadline(60000);
        while (!QFile::exists(m_signals.filePath(QStringLiteral("open"))) && !deadline.hasExpired() &&
               m_program.state() != QProcess::NotRunning)
            QThread::msleep(20);
    }
    bool Open() const { return QFile::exists(m_signals.filePath(QStringLiteral("open"))); }
    // Writes a cow into the data set and closes it; true when the program ended well.
    bool WriteAndClose(const QString& tag)
    {
        os::replaceFile(m_signals.filePath(QStringLiteral("write")), tag.toLatin1());
        return m_program.waitForFinished(60000) && m_program.exitStatus() == QProcess::NormalExit &&
               m_program.exitCode() == 0;
    }
    QByteArray Output() { return m_program.readAll(); }

private:
    QTemporaryDir m_signals;
    QProcess m_program;
};

// Refused because its data set is open, a mailed data set waits: each
// collection says so, and the first once the data set is closed takes it in,
// though the server holds the mail no longer.
TEST_F(MailedTransfers, AMailedDataSetNeverReplacesOneThatIsOpenAndWaitsUntilItIsClosed)
{
    setIdentity(m_farm, QStringLiteral("{farm}"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("{farm}")}});
    int written = 10;
    for (const bool zipped : {false, true}) {
        const QString name = zipped ? QStringLiteral("FARM.VDZ") : QStringLiteral("FARM.VDF");
        SCOPED_TRACE(name.toStdString());
        // The support office's copy of the data set, with a cow more.
        const QString office = zipped ? QStringLiteral("OFFICE2") : QStringLiteral("OFFICE1");
        const QString copy = arriving(QStringLiteral("FARM.VDF"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(m_farm, copy));
        {
            auto d = jet::Database::Open(copy, ulvshared::DataSetPassword());
            d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('") + office + QStringLiteral("')"), jet::dbFailOnError);
            d->Close();
        }
        QString sent = copy;
        if (zipped) {
            sent = arriving(name);
            QFile::remove(sent);
            os::zipAdd(sent, {copy});
        }
        startMail();
        mail({sent});
        const QString waiting = QStringLiteral("Received by mail and not taken in:\r\n\r\n") + name +
                                QStringLiteral(": would replace a data set that is open");
        frmMaintenance form;
        openTransferPage(form);
        {
            // Another program has the data set open and goes on writing to it.
            OtherProgram other(m_farm);
            ASSERT_TRUE(other.Open()) << other.Output().toStdString();
            for (int collection = 0; collection < 2; ++collection) {
                forms::ScriptedDialogs dialogs;
                dialogs.Answer(forms::vbNo);
                EXPECT_FALSE(form.EmailTransferIn());
                ASSERT_EQ(dialogs.Asked().size(), 1u);
                EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(waiting)) << dialogs.LastAsked().prompt.toStdString();
                EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("Discard them now?")));
                EXPECT_EQ(m_box->Count(), 0u) << "the mail is gone from the server";
                EXPECT_TRUE(exists(QStringLiteral("SPOOL/") + name + QStringLiteral(".at"))) << "what arrived waits";
            }
            const QString cow = QStringLiteral("UK") + QString::number(written++);
            ASSERT_TRUE(other.WriteAndClose(cow)) << other.Output().toStdString();
            const QStringList held = cows(m_farm);
            EXPECT_TRUE(held.contains(cow)) << "the other program's write is kept";
            EXPECT_FALSE(held.contains(office)) << "the data set was not replaced";
            EXPECT_TRUE(log().contains(QStringLiteral("Mailed file left in the spool folder (its data set is in use): ") + name));
        }
        // Closed now: the next collection takes in what waited.
        {
            forms::ScriptedDialogs dialogs;
            EXPECT_TRUE(form.EmailTransferIn());
            EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
        }
        EXPECT_TRUE(cows(m_farm).contains(office));
        EXPECT_FALSE(exists(QStringLiteral("SPOOL/") + name + QStringLiteral(".at")));
        forms::Unload(form);
    }
}

// An attachment whose name holds a folder is refused and the user told; the
// rest of its mail is taken in.
TEST_F(MailedTransfers, AnAttachmentNamedWithAFolderIsRefusedAndToldAndTheRestIsTakenIn)
{
    startMail();
    QFile::copy(m_farm, arriving(QStringLiteral("HERD.VDF")));
    os::zipAdd(arriving(QStringLiteral("EVIL.VDZ")), {arriving(QStringLiteral("HERD.VDF"))});
    EmailPMain::SpoolMessage m;
    m.to = QStringLiteral("7.000123@hq.example");
    m.from = QStringLiteral("office@hq.example");
    m.attachments = QStringList{arriving(QStringLiteral("EVIL.VDZ")), arriving(QStringLiteral("HERD.VDF"))};
    QByteArray raw;
    ASSERT_TRUE(EmailPMain::ComposeMessage(m, &raw, nullptr));
    ASSERT_TRUE(raw.contains("\"EVIL.VDZ\""));
    raw.replace("\"EVIL.VDZ\"", "\"../EVIL.VDZ\"");
    m_box->Add({m.from, {m.to}, raw});

    frmMaintenance form;
    openTransferPage(form);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_TRUE(form.EmailTransferIn());
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Received by mail and refused:\r\n\r\n../EVIL.VDZ\r\n\r\n")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(cows(home(QStringLiteral("HERD.VDF"))), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("EVIL.VDZ")));
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.at")}, QDir::Files).isEmpty());
    forms::Unload(form);
}

TEST_F(MailedTransfers, TheMakersUpdateByMailIsTakenOnlyWithTheirSignature)
{
    xavtest::MakersTestKey key;
    MakersSignature::SetMakersPublicKey(QString::fromLatin1(key.publicKey()));
    const QString staged = ProgramUpdate::ProgramFileName() + QStringLiteral(".tarn");
    const QString archive = arriving(QStringLiteral("Orvex.zip"));
    os::zipAdd(archive, {arriving(staged, "new program"), arriving(QStringLiteral("Orvex.tarn.message"), "NOUPDATE:false\r\n")});
    QFile::remove(home(QStringLiteral("arriving/Orvex.tarn.message")));

    // Unsigned: refused, with the reason, and nothing unpacked; the data set
    // that came with it is taken in all the same.
    startMail();
    QFile::copy(m_farm, arriving(QStringLiteral("HERD.VDF")));
    mail({archive, arriving(QStringLiteral("HERD.VDF"))});
    frmMaintenance form;
    openTransferPage(form);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);
        EXPECT_FALSE(form.EmailTransferIn());
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral(
            "Received by mail and not taken in:\r\n\r\nOrvex.zip: has not been installed: the file is not signed\r\n\r\n")))
            << dialogs.LastAsked().prompt.toStdString();
    }
    EXPECT_FALSE(exists(QStringLiteral("Update/") + staged));
    EXPECT_FALSE(exists(staged));
    EXPECT_FALSE(exists(QStringLiteral("Orvex.tarn.message")));
    EXPECT_EQ(cows(home(QStringLiteral("HERD.VDF"))), QStringList{QStringLiteral("UK1")});

    // Signed: unpacked into the update folder, for the next start.
    key.signFile(archive);
    startMail();
    mail({archive, MakersSignature::SignatureFileOf(archive)});
    {
        forms::ScriptedDialogs dialogs;
        EXPECT_TRUE(form.EmailTransferIn());
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(read(home(QStringLiteral("Update/") + staged)), QByteArray("new program"));
    EXPECT_FALSE(exists(staged));
    EXPECT_EQ(read(home(QStringLiteral("Orvex.tarn.message"))), QByteArray("NOUPDATE:false\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("SPOOL/Orvex.zip.at")));
    forms::Unload(form);
}

// A data set sent by mail leaves the mail already waiting in the spool
// folder: it takes a name of its own, goes first, and the waiting mail
// goes with it.
TEST_F(MailedTransfers, ADataSetSentByMailLeavesTheMailWaitingAndBothAreSent)
{
    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    xavtest::LoopbackMailbox& box = outgoing.box;
    QDir().mkpath(home(QStringLiteral("SPOOL")));
    write(home(QStringLiteral("SPOOL/TRANSFER.OUT")),
          "To: vet@practice.example\r\nFrom: 123@hq.example\r\nCc:\r\nSubject:Cows Not Served\r\n\r\nThe list\r\n");

    frmMaintenance form;
    openTransferPage(form);
    {
        const int level = xavora::g->g_intXavLevel;
        xavora::g->g_intXavLevel = 1;
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        xavora::g->g_intXavLevel = level;
    }
    ASSERT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Ulvor"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdCommit));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Transferred Successfully"));
    const auto sent = box.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].recipients, QStringList{QStringLiteral("123.7@hq.example")});
    EXPECT_TRUE(sent[0].raw.contains("FARM.VDZ"));
    EXPECT_EQ(sent[1].recipients, QStringList{QStringLiteral("vet@practice.example")});
    EXPECT_TRUE(sent[1].raw.contains("Cows Not Served"));
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty());
    forms::Unload(form);
}

// Data sets named with letters of the code page sent by mail and collected
// by a second installation: each comes in under its own name with its rows.
// One message bringing HILL, [HILL and #HILL, and a data set named longer
// than a file name's 200 bytes: the farm sent as HILL lands as HILL, the
// names set right land under free names, the long one under its name cut to
// the rule; each rename is told.
TEST_F(MailedTransfers, NamesSetRightInOneMessageNeverTakeAnothersNameAndAreTold)
{
    startMail();
    const QString tooLong(70, QChar(0x20AC));   // 210 bytes
    const QString cut = tooLong.left(Temp_Shared_Stuff::kDataSetNameMaxLength);
    const struct {
        QString name, uid, tag;
    } sent[] = {{QStringLiteral("#HILL"), QStringLiteral("UK81"), QStringLiteral("HASH")},
                {QStringLiteral("HILL"), QStringLiteral("UK82"), QStringLiteral("HILL")},
                {QStringLiteral("[HILL"), QStringLiteral("UK83"), QStringLiteral("BRACKET")},
                {tooLong, QStringLiteral("UK84"), QStringLiteral("LONG")}};
    QStringList files;
    for (const auto& d : sent) {
        const QString path = arriving(d.name + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::copy(m_farm, path));
        setIdentity(path, d.uid);
        auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("UPDATE Cows SET Tag = ") + ulvshared::SqlQuote(d.tag), jet::dbFailOnError);
        db->Close();
        files << path;
    }
    mail(files);

    frmMaintenance form;
    openTransferPage(form);
    forms::ScriptedDialogs dialogs;
    QStringList told;
    for (int i = 0; i < 3; ++i)
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            told << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });
    EXPECT_TRUE(form.EmailTransferIn());
    forms::Unload(form);
    EXPECT_EQ(dialogs.Pending(), 0) << told.join('\n').toStdString();

    EXPECT_EQ(cows(home(QStringLiteral("HILL.VDF"))), QStringList{QStringLiteral("HILL")});
    QStringList free{cows(home(QStringLiteral("HILL(1).VDF"))).value(0), cows(home(QStringLiteral("HILL(2).VDF"))).value(0)};
    free.sort();
    EXPECT_EQ(free, (QStringList{QStringLiteral("BRACKET"), QStringLiteral("HASH")}));
    EXPECT_EQ(cows(home(cut + QStringLiteral(".VDF"))), QStringList{QStringLiteral("LONG")});
    for (const QString& given : {QStringLiteral("[HILL"), QStringLiteral("#HILL"), tooLong}) {
        bool named = false;
        for (const QString& t : told)
            if (t.startsWith(QStringLiteral("The data set received as '") + given + QStringLiteral("' has been named '")))
                named = true;
        EXPECT_TRUE(named) << given.toStdString() << "\n" << told.join('\n').toStdString();
    }
    EXPECT_TRUE(told.join('\n').contains(QStringLiteral("' has been named '") + cut + QStringLiteral("'")));
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.at")}, QDir::Files).isEmpty());
}

TEST_F(MailedTransfers, DataSetsNamedInTheCodePageGoByMailAndComeInUnderTheirOwnNames)
{
    const QStringList names = makeDataSetsNamedInTheCodePage();
    std::vector<QByteArray> mails;
    {
        xavtest::LoopbackOutgoingMail outgoing;
        ASSERT_TRUE(outgoing.Start());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            frmMaintenance form;
            openTransferPage(form);
            const int level = xavora::g->g_intXavLevel;
            xavora::g->g_intXavLevel = 1;
            ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
            xavora::g->g_intXavLevel = level;
            ASSERT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Ulvor"));
            form.cboTranOutDatasets->Text(name);
            forms::ScriptedDialogs dialogs;
            dialogs.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(form.cmdCommit));
            ASSERT_EQ(dialogs.Asked().size(), 1u);
            EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Transferred Successfully"));
            forms::Unload(form);
        }
        for (const auto& m : outgoing.box.Messages()) mails.push_back(m.raw);
    }
    ASSERT_EQ(mails.size(), size_t(names.size()));

    // The second installation collects them.
    xavtest::ProgramFolder second;
    xavora::g->g_intXavLevel = 2;
    xavora::g->g_bIsFileDataValid = true;
    xavora::g->MY_USER_NO = QStringLiteral("123");
    xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
    xavora::g->ULVHQ_EADDRESS = vb::Variant(QStringLiteral("hq.example"));
    startMail();
    // Each as the office passes it on: addressed to this installation.
    for (QByteArray raw : mails) {
        raw.replace("123.7@hq.example", "7.000123@hq.example");
        m_box->Add({QStringLiteral("office@hq.example"), {QStringLiteral("7.000123@hq.example")}, raw});
    }
    frmMaintenance form;
    openTransferPage(form);
    // The files the sending side adds for the office wait in the spool folder.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo);
    EXPECT_TRUE(form.EmailTransferIn());
    forms::Unload(form);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = second.filePath(name + QStringLiteral(".VDF"));
        ASSERT_TRUE(QFile::exists(path)) << QDir(second.path()).entryList(QDir::Files).join(u',').toStdString();
        QStringList rows = cows(path), want{name.left(3), QStringLiteral("UK1")};
        rows.sort();
        want.sort();
        EXPECT_EQ(rows, want);
    }
}

// A data set sent by mail that cannot go says so, with the reason, and does
// not wait to go later: sent again once the server is there, it goes once.
TEST_F(MailedTransfers, ADataSetThatCannotBeSentByMailSaysWhyAndDoesNotGoLater)
{
    QDir().mkpath(home(QStringLiteral("SPOOL")));
    frmMaintenance form;
    openTransferPage(form);
    auto sendToTheOffice = [&] {
        const int level = xavora::g->g_intXavLevel;
        xavora::g->g_intXavLevel = 1;
        EXPECT_TRUE(xavtest::Click(form.optTransfer[1]));
        xavora::g->g_intXavLevel = level;
        EXPECT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Ulvor"));
        form.AttemptTransferOut();
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        sendToTheOffice();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Transfer Failed\r\n\r\nNo outgoing mail server is set up.\r\n\r\n"
                                                             "Your message is kept in the folder SPOOL\\Unsent as "
                                                             "TRANSFER.OUT. It is not sent later by itself."));
    }
    EXPECT_TRUE(QDir(home(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty())
        << "a mail told as failed does not wait";
    EXPECT_TRUE(exists(QStringLiteral("SPOOL/Unsent/TRANSFER.OUT"))) << "but it is kept";

    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    xavtest::LoopbackMailbox& box = outgoing.box;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        sendToTheOffice();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Transferred Successfully"));
    }
    ASSERT_EQ(box.Count(), 1u) << "the data set went once";
    EXPECT_EQ(box.Messages()[0].recipients, QStringList{QStringLiteral("123.7@hq.example")});
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests

// Data sets made to harm whoever opens them, arriving through each way a
// file comes in from outside: a restore from an outside archive, a transfer
// in from a drive, a transfer by mail, a server's copy for a synchronisation.
// Each holds triggers (the Jet format has none): one that empties tables and
// one that runs for ever.  Each is refused before anything of it runs, and
// the data set in place stays as it was.  (A linked file: the library's link
// tests.)  An archive whose entry expands past the limit writes nothing.
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/frmMaintenance.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/LoopbackTransferMail.h"
#include "app/tests/RealInput.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OutsideFiles_tests {

class OutsideFiles : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stick.isValid());
        xavtest::BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        os::setRootMapping(QStringLiteral("E:"), m_stick.path());
        os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
        m_before = read(m_farm);
    }
    void TearDown() override
    {
        os::resetDrives();
        os::removeRootMapping(QStringLiteral("E:"));
        xavtest::BackupFixture::TearDown();
    }

    // A data set holding cows and customers, with a trigger emptying the
    // customers whenever a cow is written and one that writes itself for
    // ever: as someone crafting it would make it.
    void Craft(const QString& path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto d = jet::Database::Create(path, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("CREATE TABLE Customers (CustName TEXT(40))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK9')"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Customers VALUES ('Hill Farm')"), jet::dbFailOnError);
        char* error = nullptr;
        const int rc = sqlite3_exec(d->handle(),
                                    "CREATE TRIGGER Wipe AFTER UPDATE ON Cows BEGIN DELETE FROM Customers; END;"
                                    "CREATE TRIGGER Again AFTER INSERT ON Customers BEGIN"
                                    " INSERT INTO Customers SELECT CustName FROM Customers; END;",
                                    nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        d->Close();
        long refused = 0;
        try {
            jet::CheckFileFromOutside(path, ulvshared::DataSetPassword());
        } catch (const vb::Error& e) {
            refused = e.Number();
        }
        EXPECT_EQ(refused, 3049) << "the check refuses the crafted file";
    }

    // A sound data set holding a cow, for an archive.
    void Sound(const QString& path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto d = jet::Database::Create(path, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("CREATE TABLE Cows (Tag TEXT(20))"), jet::dbFailOnError);
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK9')"), jet::dbFailOnError);
        d->Close();
    }

    // Nothing of an archive is left in the extract area.
    static QStringList Extracted()
    {
        return QDir(BackupPMain::ExtractFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The data set in place is the one that was there.
    void ExpectFarmAsItWas() const
    {
        EXPECT_EQ(read(m_farm), m_before);
        EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    }

    static bool AnyPromptSays(const forms::ScriptedDialogs& dialogs, const QString& words)
    {
        for (const auto& asked : dialogs.Asked())
            if (asked.prompt.contains(words, Qt::CaseInsensitive)) return true;
        return false;
    }

    // A restore from the archive puts nothing of it in place and leaves
    // nothing in the extract area.
    void ExpectRestoreRefused(const QString& zip) const
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        try {
            BackupPInternal::RestoreFromExternalZip(zip);
        } catch (const vb::Error&) {
        }
        EXPECT_FALSE(exists(QStringLiteral("HILL.VDF")));
        EXPECT_EQ(Extracted(), QStringList());
    }

    // The archive found on the drive by Transfer In's Find File is not taken
    // in, and the data set in place stays.
    void ExpectTransferInRefused(const QString& arriving)
    {
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(os::toOriginal(arriving)).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form.cmdFind));
        EXPECT_FALSE(AnyPromptSays(dialogs, QStringLiteral("File Transferred Successfully")));
        EXPECT_FALSE(exists(QStringLiteral("HILL.VDF")));
        EXPECT_EQ(Extracted(), QStringList());
        ExpectFarmAsItWas();
        if (form.Loaded()) forms::Unload(form);
    }

    void openTransferPage(frmMaintenance& form)
    {
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[1]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("TOTI")));
    }

    QTemporaryDir m_stick;
    QByteArray m_before;
};

TEST_F(OutsideFiles, ARestoreFromAnOutsideArchiveRefusesADataSetHoldingTriggers)
{
    const QString crafted = home(QStringLiteral("staging/HILL.VDF"));
    Craft(crafted);
    const QString zip = home(QStringLiteral("staging/hill.zip"));
    os::zipAdd(zip, {crafted});
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    try {
        BackupPInternal::RestoreFromExternalZip(zip);
    } catch (const vb::Error&) {
    }
    EXPECT_FALSE(exists(QStringLiteral("HILL.VDF"))) << "a refused file is not put in place";
    // A file refused for its code is told so.
    EXPECT_TRUE(AnyPromptSays(dialogs, QStringLiteral("carries code that this program does not write")));
    ExpectFarmAsItWas();
}

TEST_F(OutsideFiles, ATransferInFromADriveRefusesADataSetHoldingTriggers)
{
    QTemporaryDir work;
    const QString crafted = work.filePath(QStringLiteral("FARM.VDF"));
    Craft(crafted);
    const QString arriving = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    os::zipAdd(arriving, {crafted});

    frmMaintenance form;
    openTransferPage(form);
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(os::toOriginal(arriving)).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdFind));
    // A file refused for its code is told so.
    EXPECT_TRUE(AnyPromptSays(dialogs, QStringLiteral("carries code that this program does not write")));
    EXPECT_FALSE(AnyPromptSays(dialogs, QStringLiteral("File Transferred Successfully")));
    ExpectFarmAsItWas();
    if (form.Loaded()) forms::Unload(form);
}

TEST_F(OutsideFiles, ATransferByMailRefusesADataSetHoldingTriggers)
{
    xavtest::LoopbackTransferMail mail;
    ASSERT_TRUE(mail.Start());
    const QString crafted = home(QStringLiteral("arriving/FARM.VDF"));
    Craft(crafted);
    ASSERT_TRUE(mail.Arrives({crafted}));

    frmMaintenance form;
    openTransferPage(form);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(form.EmailTransferIn());
    ExpectFarmAsItWas();
    forms::Unload(form);
}

TEST_F(OutsideFiles, ASynchronisationRefusesAServerCopyHoldingTriggers)
{
    QTemporaryDir server;
    const QString copy = server.filePath(QStringLiteral("FARM.VDF"));
    Craft(copy);
    const QByteArray serverBefore = read(copy);
    try {
        Xav_Functions::VetSynchronise(m_farm, copy);
        ADD_FAILURE() << "the server's copy must be refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3049);
    }
    EXPECT_EQ(read(copy), serverBefore) << "nothing of the copy ran";
    EXPECT_EQ(QDir(server.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FARM.VDF")});
    ExpectFarmAsItWas();
}

// The limit stands lower here, so that a small data set passes it.
TEST_F(OutsideFiles, ARestoreOrTransferInOfAnEntryPastTheLimitWritesNothing)
{
    const QString sound = home(QStringLiteral("staging/HILL.VDF"));
    Sound(sound);
    ASSERT_GT(QFileInfo(sound).size(), 8 * 1024);
    const QString zip = home(QStringLiteral("staging/hill.zip"));
    os::zipAdd(zip, {sound});
    const os::detail::ZipEntryLimitForTests limit(8 * 1024);
    ExpectRestoreRefused(zip);

    QTemporaryDir work;
    const QString farm = work.filePath(QStringLiteral("FARM.VDF"));
    Sound(farm);
    const QString arriving = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    os::zipAdd(arriving, {farm});
    ExpectTransferInRefused(arriving);
}

// Entries each within the entry limit that pass the archive limit together
// are refused in every way an archive comes in (a restore, a transfer from a
// drive, one by mail): nothing is written and the data set in place stays.
// The limit stands lower here, so that two small data sets pass it.
TEST_F(OutsideFiles, EntriesPastTheArchiveLimitTogetherAreRefusedInEveryWayIn)
{
    QTemporaryDir work;
    const QString farm = work.filePath(QStringLiteral("FARM.VDF"));
    const QString hill = work.filePath(QStringLiteral("HILL.VDF"));
    Sound(farm);
    Sound(hill);
    const qint64 one = QFileInfo(farm).size();
    const os::detail::ZipArchiveLimitForTests limit(one + one / 2);
    const QString arriving = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    os::zipAdd(arriving, {farm, hill});

    {
        SCOPED_TRACE("restore");
        ExpectRestoreRefused(arriving);
        ExpectFarmAsItWas();
    }
    {
        SCOPED_TRACE("transfer from a drive");
        ExpectTransferInRefused(arriving);
    }
    {
        SCOPED_TRACE("transfer by mail");
        xavtest::LoopbackTransferMail mail;
        ASSERT_TRUE(mail.Start());
        ASSERT_TRUE(mail.Arrives({arriving}));
        frmMaintenance form;
        openTransferPage(form);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 6; ++i) dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(form.EmailTransferIn());
        EXPECT_FALSE(exists(QStringLiteral("HILL.VDF")));
        EXPECT_EQ(Extracted(), QStringList());
        ExpectFarmAsItWas();
        forms::Unload(form);
    }
}

// A mailed archive refused for its size or for what it holds is unpacked
// once: each later collection lists it with its reason and unpacks nothing
// (no refusal of an unpacking is told again), until the user discards it;
// an archive that arrives again under that name is tried afresh.
TEST_F(OutsideFiles, AMailedArchiveRefusedForItsSizeOrContentIsNotUnpackedAgainAndWaitsUntilDiscarded)
{
    QTemporaryDir work;
    const QString farm = work.filePath(QStringLiteral("FARM.VDF"));
    const QString hill = work.filePath(QStringLiteral("HILL.VDF"));
    Sound(farm);
    Sound(hill);
    const QString crafted = work.filePath(QStringLiteral("crafted/HILL.VDF"));
    Craft(crafted);
    const qint64 one = QFileInfo(farm).size();
    const os::detail::ZipArchiveLimitForTests limit(one + one / 2);
    const struct {
        const char* what;
        QString archive;
        QStringList entries;
        QString why;
    } cases[] = {
        {"too large", QStringLiteral("FARM.VDZ"), {farm, hill}, QStringLiteral("refused, it is too large to be unpacked")},
        {"foreign code", QStringLiteral("HILL.VDZ"), {crafted},
         QStringLiteral("refused, it carries code that this program does not write, and cannot be used")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString arriving = QDir(m_stick.path()).filePath(c.archive);
        os::zipAdd(arriving, c.entries);
        const QString stored = QStringLiteral("SPOOL/") + c.archive + QStringLiteral(".at");
        const QString listed = QStringLiteral("Received by mail and not taken in:\r\n\r\n") + c.archive +
                               QStringLiteral(": ") + c.why + QStringLiteral("\r\n");
        xavtest::LoopbackTransferMail mail;
        ASSERT_TRUE(mail.Start());
        frmMaintenance form;
        openTransferPage(form);
        for (int arrival = 0; arrival < 2; ++arrival) {
            SCOPED_TRACE(arrival);
            ASSERT_TRUE(mail.Arrives({arriving}));
            // Refused when it arrives: told why, then listed; kept.
            {
                forms::ScriptedDialogs dialogs;
                dialogs.Answer(forms::vbOK).Answer(forms::vbNo);
                EXPECT_FALSE(form.EmailTransferIn());
                ASSERT_EQ(dialogs.Asked().size(), 2u);
                EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(listed)) << dialogs.LastAsked().prompt.toStdString();
                EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("except those refused, which wait until "
                                                                               "discarded")));
            }
            // Collected again: listed with its reason, not unpacked.
            {
                forms::ScriptedDialogs dialogs;
                dialogs.Answer(forms::vbNo);
                EXPECT_FALSE(form.EmailTransferIn());
                ASSERT_EQ(dialogs.Asked().size(), 1u) << dialogs.Asked().front().prompt.toStdString();
                EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(listed)) << dialogs.LastAsked().prompt.toStdString();
                EXPECT_TRUE(exists(stored));
            }
            // Discarded: gone, with what was remembered of it.
            {
                forms::ScriptedDialogs dialogs;
                dialogs.Answer(forms::vbYes);
                EXPECT_FALSE(form.EmailTransferIn());
                EXPECT_EQ(dialogs.Asked().size(), 1u);
            }
            EXPECT_EQ(QDir(home(QStringLiteral("SPOOL"))).entryList(QDir::Files), QStringList());
            EXPECT_FALSE(exists(QStringLiteral("HILL.VDF")));
            EXPECT_EQ(Extracted(), QStringList());
            ExpectFarmAsItWas();
        }
        forms::Unload(form);
    }
}

} // namespace OutsideFiles_tests

// External backup sets: backups to a folder, to removable disks and to a
// fixed drive's root, the control files they leave, the list of backups and
// the restore of them, and the refusal of a data set that fails its check.
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/BackupPBackupSet.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/backup/tests/ReadOnlyFolder.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/files/FileAndPath.h"
#include "app/links/clients/Xav_Functions.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace BackupPBackupSet_tests {

QString reg(const char* name)
{
    return RegistryAccess::RegGetData(QString::fromLatin1(name), RegistryAccess::HKEY_LOCAL_MACHINE);
}

class BackupSets : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        xavtest::BackupFixture::SetUp();
        g_blnLegacyBackupNames = false;
        QDir().mkpath(home(QStringLiteral("media")));
        m_media = home(QStringLiteral("media")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        BackupPBackupDisk::SetDiskSpaceForTests({});
        os::resetDrives();
        os::resetRootMappings();
        g_blnLegacyBackupNames = false;
        xavtest::BackupFixture::TearDown();
    }
    // A folder standing for removable disk n in drive E.
    QString disk(int n) const
    {
        const QString f = home(QStringLiteral("disk%1").arg(n));
        QDir().mkpath(f);
        return f;
    }
    void insertDisk(int n) const
    {
        os::setRootMapping(QStringLiteral("E:\\"), disk(n));
        os::setDriveKind(QStringLiteral("E"), os::DriveKind::Removable);
    }
    QString m_media;
};

TEST_F(BackupSets, TheControlFileNamesTheBackupAndItsFiles)
{
    BackupPBackupSet set;
    set.GUID(QStringLiteral("{1A-2B-3C-4D-5E6F}"));
    set.DiskNoIncrement();
    EXPECT_EQ(set.ControlFile(false).split(QStringLiteral("\r\n")).mid(3),
              QStringList({"DISK: 1", "NEXT DISK: 2", "<FILELIST>", "</FILELIST>", ""}));
    EXPECT_EQ(set.ControlFileLen(), set.ControlFile(true).size());
    EXPECT_EQ(set.RootPath(), QStringLiteral("A:\\"));
    EXPECT_EQ(set.BackupSetNo(), QStringLiteral("000"));
}

// The whole road through a folder: backed up as set A, the data changed,
// restored from the set, the rows back as they were.
TEST_F(BackupSets, AFolderBackupOfSetARestoresTheDataSet)
{
    xavora::ClearOpenDataSet();
    setIdentity(m_farm, QStringLiteral("UK123456"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123456")}});
    write(home(QStringLiteral("DEMO1.VDF")), "demo");

    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|*.ULV"), m_media, QStringLiteral("a"), nothing,
                           QStringLiteral("-path=current")));
    EXPECT_FALSE(nothing);
    EXPECT_TRUE(dialogs.Asked().empty()) << "a folder is never asked for";
    EXPECT_EQ(set.FileList(), QStringList{QStringLiteral("FARM.VDF")}) << "demonstration data sets stay out";

    const QString control = m_media + QStringLiteral("XavSCONT000.001");
    ASSERT_TRUE(QFile::exists(control));
    ASSERT_TRUE(QFile::exists(m_media + QStringLiteral("XavSBACK000.001")));
    const QString text = QString::fromLatin1(read(control));
    EXPECT_TRUE(text.startsWith(set.GUID() + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nDISK: 1\r\nEND OF BACKUP SET\r\n<FILELIST>\r\nFARM.VDF\r\n</FILELIST>\r\n")))
        << text.toStdString();
    // A set holding a password-protected data set is for its owner only.
    EXPECT_EQ(QFileInfo(m_media + QStringLiteral("XavSBACK000.001")).permissions() & 0x0077, 0);

    const QDate today = QDate::currentDate();
    EXPECT_EQ(reg("BackupNextSet"), QStringLiteral("B"));
    EXPECT_EQ(reg("BackupLastIDA"), set.GUID());
    EXPECT_EQ(reg("BackupLastID"), set.GUID());
    EXPECT_EQ(reg("BackupDrive"), m_media);
    EXPECT_EQ(reg("BackupLastDate"), QStringLiteral("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year()));

    {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
        d->Close();
    }

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    std::shared_ptr<jet::ado::Recordset> rs;
    restore.RestoreGetRestores(rs, m_media);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CStr(rs->Fields(QStringLiteral("SetNo")).Value()), QStringLiteral("000"));
    EXPECT_TRUE(vb::CStr(rs->Fields(QStringLiteral("FullDescription")).Value()).startsWith(QStringLiteral("Set A -   On ")));
    std::shared_ptr<jet::ado::Recordset> choices;
    restore.RestoreGetFileList(choices, vb::CStr(rs->Fields(QStringLiteral("FileName")).Value()), m_media);
    QStringList codes;
    for (; !choices->EOF_(); choices->MoveNext()) codes << vb::CStr(choices->Fields(QStringLiteral("Code")).Value()).trimmed();
    EXPECT_EQ(codes, QStringList({"*.*", "FARM.VDF"}));

    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("FARM(1).VDF")));
    EXPECT_TRUE(log().contains(QStringLiteral("Full restore from External Backup On ") +
                               today.toString(QStringLiteral("MM-dd-yyyy"))));

    // One data set of the set, by name.
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("FARM.VDF"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Restored Successfully"));
    EXPECT_TRUE(log().contains(QStringLiteral("DataSet FARM.VDF restored from External Backup On ")));
    EXPECT_FALSE(exists(QStringLiteral("Extract"))) << "the extract area goes with the restore";
}

// A data set whose name holds a space, gone from the computer, comes back
// from its own backup under its own name, on its own line of the list.
TEST_F(BackupSets, ARestoreBringsADataSetBackUnderItsNameWithASpace)
{
    xavora::ClearOpenDataSet();
    const QString mine = home(QStringLiteral("MY FARM.VDF"));
    ASSERT_TRUE(QFile::copy(m_farm, mine));
    setIdentity(mine, QStringLiteral("UK55"));
    setIdentity(m_farm, QStringLiteral("UK1"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK1")}, {QStringLiteral("MY FARM"), QStringLiteral("UK55")}});
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|*.ULV"), m_media, QStringLiteral("a"), nothing, QStringLiteral("-path=current")));
    ASSERT_TRUE(QFile::remove(mine));

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    EXPECT_TRUE(QFile::exists(mine));
    EXPECT_FALSE(exists(QStringLiteral("MYFARM.VDF")));
    EXPECT_FALSE(exists(QStringLiteral("MY FARM(1).VDF")));
    EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(mine), QStringLiteral("MY FARM.VDF"));
    const QString list = QString::fromLatin1(read(home(FileAndPath::IniFileName(1, xavora::g->g_bIsFileDataValid))));
    EXPECT_EQ(list.count(QStringLiteral(",UK55")), 1) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("\nMY FARM,"))) << list.toStdString();
}

// Data sets named with letters of the code page beyond Latin-1 and beside
// it: the control file keeps their names, so each comes back under its own
// name with its rows, the whole set or one entry; a set whose list was
// written with "?" for those letters still restores them, and a full restore
// whose list names a file the set does not hold says which, not "successful".
TEST_F(BackupSets, DataSetsNamedInTheCodePageComeBackUnderTheirOwnNames)
{
    xavora::ClearOpenDataSet();
    const QStringList names = makeDataSetsNamedInTheCodePage();
    auto rowsOf = [&](const QString& name) { return cows(home(name + QStringLiteral(".VDF"))); };
    auto removeAll = [&] {
        for (const QString& n : names) ASSERT_TRUE(QFile::remove(home(n + QStringLiteral(".VDF"))));
    };
    auto allBack = [&] {
        for (const QString& n : names) {
            ASSERT_TRUE(exists(n + QStringLiteral(".VDF"))) << n.toStdString();
            QStringList rows = rowsOf(n), want{n.left(3), QStringLiteral("UK1")};
            rows.sort();
            want.sort();
            EXPECT_EQ(rows, want) << n.toStdString();
            EXPECT_EQ(Xav_Functions::GetRegisteredDatasetFile(home(n + QStringLiteral(".VDF"))), n + QStringLiteral(".VDF"));
        }
        for (const QString& f : QDir(home(QString())).entryList(QStringList{QStringLiteral("*.VDF")}, QDir::Files))
            EXPECT_FALSE(f.contains(QLatin1Char('?')) || f.contains(QStringLiteral("(1)"))) << f.toStdString();
    };

    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|*.ULV"), m_media, QStringLiteral("a"), nothing, QStringLiteral("-path=current")));
    const QString control = m_media + QStringLiteral("XavSCONT000.001");
    const QByteArray written = read(control);
    for (const char* bytes : {"\r\nO\x92" "BRIEN.VDF\r\n", "\r\nCAF\xC9.VDF\r\n", "\r\n\x80URO FARM.VDF\r\n"})
        EXPECT_TRUE(written.contains(bytes)) << bytes << "\n" << written.toStdString();

    // The list offers each under its name.
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    std::shared_ptr<jet::ado::Recordset> choices;
    restore.RestoreGetFileList(choices, QStringLiteral("XavSCONT000.001"), m_media);
    QStringList codes;
    for (; !choices->EOF_(); choices->MoveNext()) codes << vb::CStr(choices->Fields(QStringLiteral("Code")).Value()).trimmed();
    for (const QString& n : names) EXPECT_TRUE(codes.contains(n + QStringLiteral(".VDF"))) << codes.join(',').toStdString();

    // The whole set.
    removeAll();
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    allBack();

    // One entry.
    ASSERT_TRUE(QFile::remove(home(names[0] + QStringLiteral(".VDF"))));
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(names[0] + QStringLiteral(".VDF"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Restored Successfully"));
    allBack();

    // A list written before, with "?" for what Latin-1 lacks: its lines
    // still name the files, whole set or one entry.
    QByteArray old = written;
    old.replace('\x92', '?').replace('\x80', '?');
    write(control, old);
    removeAll();
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    allBack();
    ASSERT_TRUE(QFile::remove(home(names[0] + QStringLiteral(".VDF"))));
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("O?BRIEN.VDF"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("File Restored Successfully"));
    allBack();

    // A list naming a file the set lacks: what came back is in place, and
    // the one that did not is named.
    QByteArray lacking = written;
    lacking.replace("</FILELIST>", "GONE.VDF\r\n</FILELIST>");
    write(control, lacking);
    removeAll();
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    const QString told = dialogs.LastAsked().prompt;
    EXPECT_FALSE(told.contains(QStringLiteral("Successful"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\r\nGONE.VDF"))) << told.toStdString();
    allBack();
    EXPECT_TRUE(log().contains(QStringLiteral("not restored: GONE.VDF"))) << log().toStdString();
}

// A list written before every letter was kept has "?" only for a letter
// outside Latin-1: its line O?BRIEN.VDF stands for O\u2019BRIEN and O\u20ACBRIEN,
// never for O\u00D1BRIEN or O BRIEN.  One line restores one file: where two
// files fit it, neither comes back and the user is told which; the whole
// set brings each file for its own line.  Every data set is changed after
// the backup, and only what the restore names loses the change; the count
// of what came back is right.
TEST_F(BackupSets, AnEarlierListsLineRestoresTheOneFileItNames)
{
    xavora::ClearOpenDataSet();
    const QStringList names = makeDataSetsNamed({QStringLiteral("O\u2019BRIEN"), QStringLiteral("O\u20ACBRIEN"),
                                                 QStringLiteral("O\u00D1BRIEN"), QStringLiteral("O BRIEN")});
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|*.ULV"), m_media, QStringLiteral("a"), nothing, QStringLiteral("-path=current")));
    const QString control = m_media + QStringLiteral("XavSCONT000.001");
    const QByteArray written = read(control);
    QByteArray earlier = written;
    earlier.replace('\x92', '?').replace('\x80', '?');
    ASSERT_EQ(earlier.count("\nO?BRIEN.VDF\r"), 2) << earlier.toStdString();
    QByteArray oneLine = earlier;
    oneLine.replace(oneLine.indexOf("O?BRIEN.VDF\r\n"), int(qstrlen("O?BRIEN.VDF\r\n")), QByteArray());

    const QString ambiguous = QStringLiteral("The line O?BRIEN.VDF of the backup's list fits more than one of its data sets:");
    const struct {
        const char* what;
        QByteArray list;
        QString entry;
        bool restored;
        QString told;   // the message, or its first line
        QStringList back;
    } cases[] = {
        {"one earlier line fitting two files", earlier, QStringLiteral("O?BRIEN.VDF"), false, ambiguous, {}},
        {"an earlier line of a Latin-1 letter", earlier, QStringLiteral("O\u00D1BRIEN.VDF"), true,
         QStringLiteral("File Restored Successfully"), {names[2]}},
        {"an earlier line of a space", earlier, QStringLiteral("O BRIEN.VDF"), true,
         QStringLiteral("File Restored Successfully"), {names[3]}},
        {"the whole set, a line for each", earlier, QStringLiteral("*.*"), true, QStringLiteral("Full Restore Successful"),
         names},
        {"the whole set, one line for two", oneLine, QStringLiteral("*.*"), false,
         QStringLiteral("The restore is not complete. These files of the backup have not been restored:\r\n\r\nO?BRIEN.VDF"),
         {names[2], names[3]}},
        {"a line in the code page", written, names[0] + QStringLiteral(".VDF"), true,
         QStringLiteral("File Restored Successfully"), {names[0]}},
    };
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(control, c.list);
        for (const QString& n : names) {
            auto d = jet::Database::Open(home(n + QStringLiteral(".VDF")), ulvshared::DataSetPassword());
            d->Execute(QStringLiteral("UPDATE Cows SET Tag = 'LATER'"), jet::dbFailOnError);
            d->Close();
        }
        const size_t asked = dialogs.Asked().size();
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(restore.Restore(c.entry, QStringLiteral("000"), m_media), c.restored);
        ASSERT_EQ(dialogs.Asked().size(), asked + 1);
        const QString told = dialogs.LastAsked().prompt;
        EXPECT_TRUE(told == c.told || told.startsWith(c.told + QStringLiteral("\r\n"))) << told.toStdString();
        if (c.told == ambiguous)
            for (const QString& n : {names[0], names[1]})
                EXPECT_TRUE(told.contains(QStringLiteral("\r\n") + n + QStringLiteral(".VDF\r\n"))) << told.toStdString();
        for (const QString& n : names) {
            QStringList rows = cows(home(n + QStringLiteral(".VDF"))), want{n.left(3), QStringLiteral("UK1")};
            if (!c.back.contains(n)) want = QStringList{QStringLiteral("LATER"), QStringLiteral("LATER")};
            rows.sort();
            want.sort();
            EXPECT_EQ(rows, want) << n.toStdString();
        }
        EXPECT_TRUE(QDir(home(QString())).entryList({QStringLiteral("*(1).VDF")}, QDir::Files).isEmpty());
    }
}

// Two data sets whose names differ only by a letter that grows in capitals
// (\u00DF, "SS" in capitals) are two lines of the list as they are two files:
// one entry restores the one it names, the whole set both, each changed
// after the backup.
TEST_F(BackupSets, NamesThatOnlyCapitalsMakeAlikeAreTwoLines)
{
    xavora::ClearOpenDataSet();
    const QStringList names = makeDataSetsNamed({QStringLiteral("STRA\u00DFE"), QStringLiteral("STRASSE")});
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|*.ULV"), m_media, QStringLiteral("a"), nothing, QStringLiteral("-path=current")));
    const struct {
        QString entry;
        QString told;
        QStringList back;
    } cases[] = {
        {names[0] + QStringLiteral(".VDF"), QStringLiteral("File Restored Successfully"), {names[0]}},
        {names[1] + QStringLiteral(".VDF"), QStringLiteral("File Restored Successfully"), {names[1]}},
        {QStringLiteral("*.*"), QStringLiteral("Full Restore Successful"), names},
    };
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        for (const QString& n : names) {
            auto d = jet::Database::Open(home(n + QStringLiteral(".VDF")), ulvshared::DataSetPassword());
            d->Execute(QStringLiteral("UPDATE Cows SET Tag = 'LATER'"), jet::dbFailOnError);
            d->Close();
        }
        dialogs.Answer(forms::vbOK);
        EXPECT_TRUE(restore.Restore(c.entry, QStringLiteral("000"), m_media));
        EXPECT_EQ(dialogs.LastAsked().prompt, c.told);
        for (const QString& n : names) {
            QStringList rows = cows(home(n + QStringLiteral(".VDF"))), want{n.left(3), QStringLiteral("UK1")};
            if (!c.back.contains(n)) want = QStringList{QStringLiteral("LATER"), QStringLiteral("LATER")};
            rows.sort();
            want.sort();
            EXPECT_EQ(rows, want) << n.toStdString();
        }
    }
}

// A restore into a program folder that cannot be written says so in words,
// naming the folder as the program shows it, and nothing else is asked.
TEST_F(BackupSets, ARestoreIntoAProgramFolderThatCannotBeWrittenIsToldInWords)
{
    xavora::ClearOpenDataSet();
    QTemporaryDir media;
    ASSERT_TRUE(media.isValid());
    const QString place = media.path() + QLatin1Char('/');
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = true;
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF"), place, QStringLiteral("a"), nothing, QStringLiteral("-path=current")));
    const QByteArray before = read(m_farm);

    xavtest::ReadOnlyFolder readOnly(home(QString()));
    if (!readOnly.Mounted()) GTEST_SKIP() << "no folder can be mounted here";
    const size_t asked = dialogs.Asked().size();
    dialogs.Answer(forms::vbOK);
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    EXPECT_FALSE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), place));
    ASSERT_EQ(dialogs.Asked().size(), asked + 1);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The program's folder cannot be written:\r\n\r\n") +
                                              os::nativePath(os::appPath()) + QStringLiteral("\r\n\r\nNothing has been restored."));
    EXPECT_EQ(read(m_farm), before);
}

// The backup's working archive (every data set, whole) goes when the backup
// ends, however it ends: written to the media, cancelled at the disk prompt,
// or stopped by a fault of the media.  So does a restore's extract area,
// restored or refused.
TEST_F(BackupSets, NoWorkingFileOutlivesABackupOrARestoreHoweverItEnds)
{
    xavora::ClearOpenDataSet();
    struct Case {
        const char* what;
        bool removable;
        int answer;       // at the disk prompt
        bool mediaFault;  // the media cannot be read for its space
        bool done;
    };
    const Case cases[] = {
        {"written to a folder", false, forms::vbOK, false, true},
        {"cancelled at the disk prompt", true, forms::vbCancel, false, false},
        {"a fault of the media", true, forms::vbOK, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackupPBackupDisk::SetDiskSpaceForTests({});
        if (c.mediaFault)
            BackupPBackupDisk::SetDiskSpaceForTests([](const QString&, std::int64_t&, std::int64_t&) {
                vb::Raise(57, QStringLiteral("GetDiskSpace"), QStringLiteral("Device I/O error"));
            });
        if (c.removable) insertDisk(1);
        BackupPBackupSet set;
        set.MyDocumentsSet(!c.removable);
        bool nothing = false;
        forms::ScriptedDialogs dialogs;
        // The disk prompt answered as the case says; a fault is given up.
        for (int i = 0; i < 4; ++i) dialogs.AnswerWith([&c](const forms::DialogRequest& r) {
            forms::DialogAnswer a;
            a.button = r.prompt.startsWith(QStringLiteral("Insert Disk ")) ? c.answer
                       : r.prompt.startsWith(QStringLiteral("There is a fault")) ? forms::vbCancel
                                                                                : forms::vbOK;
            return a;
        });
        EXPECT_EQ(set.Backup(QStringLiteral("*.VDF"), c.removable ? QStringLiteral("e") : m_media, QString(), nothing),
                  c.done);
        EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral("backup")))) << "the zip was made";
        EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
    }
    BackupPBackupDisk::SetDiskSpaceForTests({});

    // Restored, and refused (the backup's data set is no data set).
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "restored");
        if (refused) {
            const QString staged = home(QStringLiteral("staging/FARM.VDF"));
            QDir().mkpath(home(QStringLiteral("staging")));
            write(staged, QByteArray(5000, '\x5a'));
            QFile::remove(m_media + QStringLiteral("XavSBACK000.001"));
            os::zipAdd(m_media + QStringLiteral("XavSBACK000.001"), {staged});
        }
        BackupPBackupSet restore;
        restore.MyDocumentsSet(true);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media), !refused);
        EXPECT_FALSE(exists(QStringLiteral("Extract")));
        EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
        EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    }
}

// A backup whose data set is damaged (or is no data set at all) is refused
// whole: the data set in place stays as it was, and the user is told.
TEST_F(BackupSets, ADataSetThatFailsItsCheckIsRefusedAndTheOneInPlaceStays)
{
    xavora::ClearOpenDataSet();
    const QByteArray before = read(m_farm);
    const QString staged = home(QStringLiteral("staging/FARM.VDF"));
    QDir().mkpath(home(QStringLiteral("staging")));
    write(staged, QByteArray("SQLite format 3") + QByteArray(5000, '\x5a'));
    const QString zip = home(QStringLiteral("staging/bad.zip"));
    os::zipAdd(zip, {staged});
    QFile::copy(zip, m_media + QStringLiteral("XavSBACK000.001"));
    write(m_media + QStringLiteral("XavSCONT000.001"),
          "{1-2-3-4-5}\r\n05-03-2009\r\n14:22:10\r\nDISK: 1\r\nEND OF BACKUP SET\r\n<FILELIST>\r\nFARM.VDF\r\n</FILELIST>\r\n");

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    // The cause named: the file does not open with the installation's password.
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The data set FARM.VDF in this backup\r\n")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("cannot be opened with this installation's password")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Nothing has been changed.")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("File Was Not Restored")));
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(log().contains(QStringLiteral("Full restore from External Backup")));
}

// A backup whose archive cannot be extracted is not restored: the user is
// told, nothing is logged, and nothing stays in the extract area.
TEST_F(BackupSets, AFailedExtractionShowsFileWasNotRestoredAndLogsNothing)
{
    xavora::ClearOpenDataSet();
    const QByteArray before = read(m_farm);
    write(m_media + QStringLiteral("XavSBACK000.001"), QByteArray(3000, '\x33'));
    write(m_media + QStringLiteral("XavSCONT000.001"),
          "{1-2-3-4-5}\r\n05-03-2009\r\n14:22:10\r\nDISK: 1\r\nEND OF BACKUP SET\r\n<FILELIST>\r\nFARM.VDF\r\n</FILELIST>\r\n");
    const QString logBefore = log();

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(restore.Restore(QStringLiteral("FARM.VDF"), QStringLiteral("000"), m_media));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    // The cause is named before the system's words.
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The backup cannot be unpacked: ")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("\r\n\r\nFile Was Not Restored")));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical);
    EXPECT_EQ(log(), logBefore);
    EXPECT_EQ(read(m_farm), before);
    EXPECT_TRUE(QDir(os::nativePath(BackupPMain::ExtractFolder())).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip"))) << "the joined archive goes when the restore ends";
}

// A backup's archive holding files its control file does not list (crafted,
// or made otherwise): a full restore brings back only what the list names.
// An entry past the size limit is refused, and the user told why.
TEST_F(BackupSets, OnlyWhatTheFileListNamesIsRestoredAndAnEntryTooLargeIsNamed)
{
    xavora::ClearOpenDataSet();
    setIdentity(m_farm, QStringLiteral("UK123456"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK123456")}});
    QDir().mkpath(home(QStringLiteral("staging")));
    const QString staged = home(QStringLiteral("staging/FARM.VDF"));
    QFile::copy(m_farm, staged);
    {
        auto d = jet::Database::Open(staged, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('UK2')"), jet::dbFailOnError);
        d->Close();
    }
    write(home(QStringLiteral("staging/NOTES.TXT")), "from the backup");
    write(home(QStringLiteral("staging/BMAR01.ULV")), "report");
    const QString zip = home(QStringLiteral("staging/set.zip"));
    os::zipAdd(zip, {staged, home(QStringLiteral("staging/NOTES.TXT")), home(QStringLiteral("staging/BMAR01.ULV"))});
    QFile::copy(zip, m_media + QStringLiteral("XavSBACK000.001"));
    write(m_media + QStringLiteral("XavSCONT000.001"),
          "{1-2-3-4-5}\r\n05-03-2009\r\n14:22:10\r\nDISK: 1\r\nEND OF BACKUP SET\r\n<FILELIST>\r\nFARM.VDF\r\n</FILELIST>\r\n");
    write(home(QStringLiteral("NOTES.TXT")), "the user's own");

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    }
    EXPECT_EQ(cows(m_farm), (QStringList{QStringLiteral("UK1"), QStringLiteral("UK2")}));
    EXPECT_EQ(read(home(QStringLiteral("NOTES.TXT"))), QByteArray("the user's own"));
    EXPECT_FALSE(exists(QStringLiteral("Advanced Reports/BMAR01.ULV")));
    EXPECT_TRUE(log().contains(QStringLiteral("NOTES.TXT not restored (the backup's file list does not name it)")));
    EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
    // Asked for by name, a file the list does not name is not restored either.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(restore.Restore(QStringLiteral("NOTES.TXT"), QStringLiteral("000"), m_media));
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("File Was Not Restored")));
    }
    EXPECT_EQ(read(home(QStringLiteral("NOTES.TXT"))), QByteArray("the user's own"));

    // Past the limit of an entry: the cause is named.
    const os::detail::ZipEntryLimitForTests limit(8 * 1024);
    ASSERT_GT(QFileInfo(staged).size(), 8 * 1024);
    const QByteArray before = read(m_farm);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The backup cannot be unpacked: ")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("too large"))) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("File Was Not Restored")));
    EXPECT_EQ(read(m_farm), before);
    EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
}

// A backup set keeps the report definitions and pictures in their folders,
// as the backup tab asks; a full restore brings them back there.
TEST_F(BackupSets, ReportDefinitionsAndPicturesComeBackFromABackupSetIntoTheirFolders)
{
    xavora::ClearOpenDataSet();
    QDir().mkpath(home(QStringLiteral("Advanced Reports")));
    QDir().mkpath(home(QStringLiteral("Graphics")));
    write(home(QStringLiteral("Advanced Reports/BMAR01.ULV")), "report");
    write(home(QStringLiteral("Graphics/LOGO.JPG")), "logo");
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    bool nothing = false;
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF|Advanced Reports\\*.ULV|Graphics\\*.JPG"), m_media, QString(),
                               nothing, QStringLiteral("-path=current")));
    }
    QFile::remove(home(QStringLiteral("Advanced Reports/BMAR01.ULV")));
    QFile::remove(home(QStringLiteral("Graphics/LOGO.JPG")));

    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
    EXPECT_EQ(read(home(QStringLiteral("Advanced Reports/BMAR01.ULV"))), QByteArray("report"));
    EXPECT_EQ(read(home(QStringLiteral("Graphics/LOGO.JPG"))), QByteArray("logo"));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("Extract")));
}

// An archive bigger than a disk goes across several: each disk asked for,
// a disk already used for this backup refused, and the restore joins the
// slices into the same archive byte for byte.
TEST_F(BackupSets, ABackupAcrossRemovableDisksJoinsAgainOnRestore)
{
    // Files that do not compress: a chain of digests.
    QByteArray block = "seed";
    for (int i = 0; i < 40; ++i) {
        QByteArray content;
        for (int j = 0; j < 16; ++j) content += block = QCryptographicHash::hash(block, QCryptographicHash::Sha512);
        write(home(QStringLiteral("N%1.TXT").arg(i)), content);
    }
    BackupPBackupDisk::SetDiskSpaceForTests([](const QString&, std::int64_t& cluster, std::int64_t& free) {
        cluster = 512;
        free = 8 * 1024;
    });
    insertDisk(1);
    QStringList prompts;
    int requests = 0, wanted = 1;
    forms::ScriptedDialogs dialogs;
    // One answer a prompt: enough for every disk.
    for (int i = 0; i < 40; ++i) dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        prompts << r.prompt;
        ++requests;
        if (r.prompt.startsWith(QStringLiteral("Insert Disk ")))
            wanted = r.prompt.mid(12).section(QLatin1Char(' '), 0, 0).toInt();
        // The first disk is put in again when the second is asked for.
        if (requests != 2) insertDisk(wanted);
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        return a;
    });
    bool nothing = false;
    BackupPBackupSet set;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.TXT"), QStringLiteral("e"), QStringLiteral("B"), nothing));
    const QString crlf = QStringLiteral("\r\n");
    ASSERT_GE(prompts.size(), 4);
    EXPECT_EQ(prompts[0], QStringLiteral("Insert Disk 1 of Set B Into Drive E:\\") + crlf +
                              QStringLiteral("WARNING: All old Ulvor backup files on disk will be deleted."));
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("Insert Disk 2 of Set B")));
    EXPECT_EQ(prompts[2], QStringLiteral("This disk has already been used for this backup.") + crlf +
                              QStringLiteral("Please replace it with the next one."));
    const long disks = set.DiskNo();
    ASSERT_GE(disks, 3);
    EXPECT_EQ(reg("BackupLastIDB"), set.GUID());
    EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip"))) << "the working archive goes with the backup";
    QByteArray joined;
    for (int n = 1; n <= disks; ++n) {
        const QString ext = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        joined += read(disk(n) + QStringLiteral("/XavSBACK000.") + ext);
        const QStringList lines = QString::fromLatin1(read(disk(n) + QStringLiteral("/XavSCONT000.") + ext)).split(crlf);
        EXPECT_EQ(lines[4], n == disks ? QStringLiteral("END OF BACKUP SET") : QStringLiteral("NEXT DISK: %1").arg(n + 1));
    }
    // The slices joined are the whole archive of the files backed up.
    write(home(QStringLiteral("joined.zip")), joined);
    EXPECT_TRUE(os::zipTest(home(QStringLiteral("joined.zip"))));
    EXPECT_EQ(os::zipList(home(QStringLiteral("joined.zip"))).size(), 40);
    QFile::remove(home(QStringLiteral("joined.zip")));

    // The restore asks for each disk in turn; a disk of another backup is refused.
    QList<QByteArray> files;
    for (int i = 0; i < 40; ++i) {
        files << read(home(QStringLiteral("N%1.TXT").arg(i)));
        QFile::remove(home(QStringLiteral("N%1.TXT").arg(i)));
    }
    write(disk(99) + QStringLiteral("/XavSCONT000.002"), "{OTHER}\r\n");
    // The room of the disks was the backup's; the restore has the room of
    // the program folder's disk.
    BackupPBackupDisk::SetDiskSpaceForTests({});
    insertDisk(1);
    prompts.clear();
    requests = 0;
    forms::ScriptedDialogs restoring;
    for (int i = 0; i < 40; ++i) restoring.AnswerWith([&](const forms::DialogRequest& r) {
        prompts << r.prompt;
        ++requests;
        forms::DialogAnswer a;
        a.button = forms::vbRetry;
        if (r.prompt.startsWith(QStringLiteral("Please insert disk "))) {
            const int n = r.prompt.mid(19).section(QLatin1Char(' '), 0, 0).toInt();
            insertDisk(n == 2 && requests == 1 ? 99 : n);
        } else {
            a.button = forms::vbOK;
        }
        return a;
    });
    BackupPBackupSet restore;
    ASSERT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), QStringLiteral("e")));
    ASSERT_GE(prompts.size(), 2);
    EXPECT_EQ(prompts[1], QStringLiteral("Please insert disk 2 in Drive E:\\") + crlf +
                              QStringLiteral("Disk is from wrong backup set."));
    EXPECT_EQ(prompts.last(), QStringLiteral("Full Restore Successful"));
    // The slices joined again into the archive: every file back as it was,
    // and the joined archive gone with the restore.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(read(home(QStringLiteral("N%1.TXT").arg(i))), files[i]) << i;
    EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
}

// A folder has no disk to change: a backup it has no room for is told the
// room it needs and the room free, and leaves no part of itself there (no
// slice, no control file asking for disk 2); the backup already there stays
// whole and restorable, whether the new one was refused before anything was
// written or the disk filled while it was written.
TEST_F(BackupSets, AFolderWithoutRoomIsToldSoAndKeepsNoPartOfTheBackup)
{
    // Files that do not compress: a chain of digests.
    QByteArray block = "seed";
    auto files = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            QByteArray content;
            for (int j = 0; j < 16; ++j) content += block = QCryptographicHash::hash(block, QCryptographicHash::Sha512);
            write(home(QStringLiteral("N%1.TXT").arg(i)), content);
        }
    };
    files(0, 20);
    bool nothing = false;
    {
        forms::ScriptedDialogs dialogs;
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        ASSERT_TRUE(set.Backup(QStringLiteral("*.TXT"), m_media, QString(), nothing));
    }
    const QByteArray oldSlice = read(m_media + QStringLiteral("XavSBACK000.001"));
    const QByteArray oldControl = read(m_media + QStringLiteral("XavSCONT000.001"));
    files(20, 80);

    struct Case {
        const char* what;
        bool fillsWhileWriting;   // the figure says there is room, the disk fills
    };
    for (const Case c : {Case{"no room to begin with", false}, Case{"the disk fills while writing", true}}) {
        SCOPED_TRACE(c.what);
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        int asked = 0;
        BackupPBackupDisk::SetDiskSpaceForTests([&](const QString&, std::int64_t& cluster, std::int64_t& free) {
            cluster = 512;
            free = 8 * 1024;
            if (!c.fillsWhileWriting) return;
            // Every file written from here on stops at 16 KB, as on a full disk.
            free = 100 * 1024 * 1024;
            if (asked++) return;
            rlimit small = before;
            small.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        });
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        const bool done = set.Backup(QStringLiteral("*.TXT"), m_media, QString(), nothing);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousSignal);
        BackupPBackupDisk::SetDiskSpaceForTests({});
        EXPECT_FALSE(done);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const QString told = dialogs.LastAsked().prompt;
        EXPECT_TRUE(told.startsWith(QStringLiteral("There is not enough room on ") + m_media +
                                    QStringLiteral(" for this backup.\r\nIt needs ")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral(" is free there."))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("disk"), Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_FALSE(QFile::exists(m_media + QStringLiteral("XavSBACK000.002")));
        EXPECT_FALSE(QFile::exists(m_media + QStringLiteral("XavSCONT000.002")));
        EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
        // The backup already there stays whole, however the new one failed,
        // and restores what it held.
        EXPECT_EQ(QDir(m_media).entryList({QStringLiteral("XavS*")}, QDir::Files),
                  QStringList({"XavSBACK000.001", "XavSCONT000.001"}));
        EXPECT_EQ(read(m_media + QStringLiteral("XavSBACK000.001")), oldSlice) << "the backup there stays";
        EXPECT_EQ(read(m_media + QStringLiteral("XavSCONT000.001")), oldControl);
        const QByteArray first = read(home(QStringLiteral("N0.TXT")));
        write(home(QStringLiteral("N0.TXT")), "changed");
        dialogs.Answer(forms::vbOK);
        BackupPBackupSet restore;
        restore.MyDocumentsSet(true);
        EXPECT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Full Restore Successful"));
        EXPECT_EQ(read(home(QStringLiteral("N0.TXT"))), first);
    }

    // A fixed drive's root has no disk to change either: asked for once, as
    // ever, then told the room, and nothing of the set is left there.
    const QString fixed = home(QStringLiteral("fixed"));
    QDir().mkpath(fixed);
    os::setRootMapping(QStringLiteral("F:\\"), fixed);
    os::setDriveKind(QStringLiteral("F"), os::DriveKind::Fixed);
    BackupPBackupDisk::SetDiskSpaceForTests([](const QString&, std::int64_t& cluster, std::int64_t& free) {
        cluster = 512;
        free = 8 * 1024;
    });
    forms::ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
    BackupPBackupSet set;
    EXPECT_FALSE(set.Backup(QStringLiteral("*.TXT"), QStringLiteral("F"), QString(), nothing));
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Insert Disk 1 Into Drive F:\\"));
    EXPECT_TRUE(dialogs.Asked()[1].prompt.startsWith(QStringLiteral("There is not enough room on F:\\ for this backup.")))
        << dialogs.Asked()[1].prompt.toStdString();
    EXPECT_TRUE(QDir(fixed).entryList(QDir::Files).isEmpty()) << QDir(fixed).entryList(QDir::Files).join(' ').toStdString();
}

// A folder's backup replaces the one there only once it is whole: the older
// backup's files go, the new one's keep their own names and restore.
TEST_F(BackupSets, AFolderBackupReplacesTheOlderOneOnceWhole)
{
    forms::ScriptedDialogs dialogs;
    bool nothing = false;
    write(home(QStringLiteral("A.TXT")), "first");
    {
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        ASSERT_TRUE(set.Backup(QStringLiteral("*.TXT"), m_media, QString(), nothing));
    }
    // An older backup's second disk, and what a stopped backup left.
    write(m_media + QStringLiteral("XavSBACK000.002"), "older");
    write(m_media + QStringLiteral("XavSCONT000.002"), "{OLD}\r\n");
    write(m_media + QStringLiteral("XavSBACK000.001.new"), "stopped");
    write(home(QStringLiteral("A.TXT")), "second");
    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    ASSERT_TRUE(set.Backup(QStringLiteral("*.TXT"), m_media, QString(), nothing));
    EXPECT_EQ(QDir(m_media).entryList({QStringLiteral("XavS*")}, QDir::Files),
              QStringList({"XavSBACK000.001", "XavSCONT000.001"}));
    EXPECT_TRUE(QString::fromLatin1(read(m_media + QStringLiteral("XavSCONT000.001"))).startsWith(set.GUID()));

    write(home(QStringLiteral("A.TXT")), "changed");
    dialogs.Answer(forms::vbOK);
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    EXPECT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(read(home(QStringLiteral("A.TXT"))), QByteArray("second"));
}

// A folder (a stick) with room for one backup set: the next backup, of the
// same set letter too, asks whether the older backup goes first; No keeps
// it as it was and writes nothing, Yes removes it and writes the new one.
TEST_F(BackupSets, AFolderWithRoomForOneSetAsksWhetherTheOlderOneGoesFirst)
{
    QByteArray block = "seed";
    auto fill = [&] {
        QByteArray content;
        for (int j = 0; j < 1024; ++j) content += block = QCryptographicHash::hash(block, QCryptographicHash::Sha512);
        write(home(QStringLiteral("HERD.TXT")), content);
        return content;
    };
    const QByteArray first = fill();
    // Room for one set and a half: what is written there takes its room.
    const std::int64_t capacity = 64 * 1024 * 3 / 2;
    BackupPBackupDisk::SetDiskSpaceForTests([&](const QString&, std::int64_t& cluster, std::int64_t& free) {
        cluster = 512;
        free = capacity;
        for (const QFileInfo& f : QDir(m_media).entryInfoList(QDir::Files | QDir::Hidden)) free -= (f.size() + 511) / 512 * 512;
    });
    bool nothing = false;
    {
        forms::ScriptedDialogs dialogs;
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        ASSERT_TRUE(set.Backup(QStringLiteral("*.TXT"), m_media, QStringLiteral("a"), nothing));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    const QByteArray oldSlice = read(m_media + QStringLiteral("XavSBACK000.001"));
    const QByteArray oldControl = read(m_media + QStringLiteral("XavSCONT000.001"));
    const QByteArray second = fill();
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer == forms::vbYes ? "Yes" : "No");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(answer);
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        EXPECT_EQ(set.Backup(QStringLiteral("*.TXT"), m_media, QStringLiteral("a"), nothing), answer == forms::vbYes);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const forms::DialogRequest asked = dialogs.LastAsked();
        EXPECT_TRUE(asked.prompt.startsWith(QStringLiteral("There is not enough room on ") + m_media +
                                            QStringLiteral(" for this backup beside the older backup there.\r\nIt needs ")))
            << asked.prompt.toStdString();
        EXPECT_TRUE(asked.prompt.endsWith(QStringLiteral("Do you wish to replace the older backup? It is removed first: "
                                                         "if this backup then fails, there will be no backup there.")))
            << asked.prompt.toStdString();
        EXPECT_EQ(asked.buttons, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2);
        EXPECT_EQ(QDir(m_media).entryList(QDir::Files | QDir::Hidden), QStringList({"XavSBACK000.001", "XavSCONT000.001"}));
        EXPECT_EQ(read(m_media + QStringLiteral("XavSBACK000.001")) == oldSlice, answer == forms::vbNo);
        EXPECT_EQ(read(m_media + QStringLiteral("XavSCONT000.001")) == oldControl, answer == forms::vbNo);
        EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
    }
    write(home(QStringLiteral("HERD.TXT")), "changed");
    BackupPBackupDisk::SetDiskSpaceForTests({});
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    EXPECT_TRUE(restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media));
    EXPECT_EQ(read(home(QStringLiteral("HERD.TXT"))), second);
    EXPECT_NE(first, second);
}

// A restore is told in words when the program folder's disk has not the room
// it needs, before anything is unpacked, and in the same words when the disk
// fills while it works, to the byte (the log cannot grow either).  Either way
// the data set in place stays as it was and no working file is left: a
// backup set's restore and an outside archive's.
TEST_F(BackupSets, ARestoreWithoutRoomIsToldInWordsAlsoWhenTheDiskFillsOnTheWay)
{
    xavora::ClearOpenDataSet();
    {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        QByteArray block = "seed";
        d->BeginTrans();
        for (int i = 0; i < 3000; ++i) {
            block = QCryptographicHash::hash(block, QCryptographicHash::Sha1);
            d->Execute(QStringLiteral("INSERT INTO Cows VALUES ('") + QString::fromLatin1(block.toHex().left(20)) +
                           QStringLiteral("')"),
                       jet::dbFailOnError);
        }
        d->CommitTrans();
        d->Close();
    }
    bool nothing = false;
    {
        forms::ScriptedDialogs dialogs;
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF"), m_media, QString(), nothing));
    }
    const QString outside = home(QStringLiteral("media/outside.zip"));
    os::zipAdd(outside, {m_farm});
    {
        auto d = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows WHERE Tag <> 'UK1'"), jet::dbFailOnError);
        d->Close();
    }
    const QByteArray inPlace = read(m_farm);
    ASSERT_GT(QFileInfo(m_farm).size(), 64 * 1024);

    struct Case {
        const char* what;
        bool setRestore;
        // 0: no room to begin with; -1: the disk fills from the start (the
        // figure says there is room); n: it fills after the nth look at it.
        int fillsAtCheck;
    };
    for (const Case c : {Case{"a set, no room", true, 0}, Case{"a set, fills while joined", true, -1},
                         Case{"a set, fills while unpacked", true, 2}, Case{"an archive, no room", false, 0},
                         Case{"an archive, fills while unpacked", false, -1}}) {
        SCOPED_TRACE(c.what);
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        int looked = 0;
        // Every file written from then on stops at 48 KB, as on a full disk.
        auto fill = [&] {
            rlimit small = before;
            small.rlim_cur = 48 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        };
        BackupPBackupDisk::SetDiskSpaceForTests([&](const QString&, std::int64_t& cluster, std::int64_t& free) {
            cluster = 512;
            free = c.fillsAtCheck == 0 ? 100 * 1024 : 100 * 1024 * 1024;
            if (c.fillsAtCheck > 0 && ++looked == c.fillsAtCheck) fill();
        });
        // The disk filled to the byte: not even the log can grow.
        if (c.fillsAtCheck != 0) {
            xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
            write(home(QStringLiteral("Orvex.Log")), QByteArray(64 * 1024, 'x') + "\r\n");
        }
        if (c.fillsAtCheck < 0) fill();
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 4; ++i) dialogs.Answer(forms::vbOK);
        bool done = true;
        if (c.setRestore) {
            BackupPBackupSet restore;
            restore.MyDocumentsSet(true);
            done = restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media);
        } else {
            done = BackupPInternal::RestoreFromExternalZip(outside);
        }
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousSignal);
        BackupPBackupDisk::SetDiskSpaceForTests({});
        EXPECT_FALSE(done);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const QString told = dialogs.LastAsked().prompt;
        if (c.fillsAtCheck == 0) {
            EXPECT_TRUE(told.startsWith(QStringLiteral("There is not enough room on ") + os::nativePath(os::appPath()) +
                                        QStringLiteral(" for this restore.\r\nIt needs ")))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(QStringLiteral(" is free there.\r\n\r\nNothing has been restored."))) << told.toStdString();
        } else {
            EXPECT_EQ(told, QStringLiteral("There is not enough room on ") + os::nativePath(os::appPath()) +
                                QStringLiteral(" for this restore.\r\n\r\nNothing has been restored."));
        }
        EXPECT_EQ(read(m_farm), inPlace) << "the data set in place stays as it was";
        EXPECT_FALSE(exists(QStringLiteral("backup/tmp.zip")));
        EXPECT_FALSE(exists(QStringLiteral("Extract")));
        for (const QString& name : QDir(home(QString())).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
    }
}

// A disk that fills once one data set of a full restore is back: the words
// say which came back, and the one after it stays as it was.
TEST_F(BackupSets, ADiskThatFillsAfterADataSetIsBackSaysWhichCameBack)
{
    xavora::ClearOpenDataSet();
    setIdentity(m_farm, QStringLiteral("UK1"));
    const QString hill = home(QStringLiteral("HILL.VDF"));
    ASSERT_TRUE(QFile::copy(m_farm, hill));
    setIdentity(hill, QStringLiteral("UK2"));
    registerDataSets({{QStringLiteral("FARM"), QStringLiteral("UK1")}, {QStringLiteral("HILL"), QStringLiteral("UK2")}});
    {
        forms::ScriptedDialogs dialogs;
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        bool nothing = false;
        ASSERT_TRUE(set.Backup(QStringLiteral("*.VDF"), m_media, QString(), nothing));
    }
    for (const QString& path : {m_farm, hill}) {
        auto d = jet::Database::Open(path, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM Cows"), jet::dbFailOnError);
        d->Close();
    }
    const QByteArray farmBefore = read(m_farm), hillBefore = read(hill);

    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Every file written after the first data set is registered stops at 1 KB.
    BackupPMain::SetCloseDownMomentHook([&](const QString& moment) {
        if (moment != QLatin1String("Registered")) return;
        rlimit small = before;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    BackupPBackupSet restore;
    restore.MyDocumentsSet(true);
    const bool done = restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), m_media);
    BackupPMain::SetCloseDownMomentHook({});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(done);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    const bool farmBack = cows(m_farm) == QStringList{QStringLiteral("UK1")};
    const bool hillBack = cows(hill) == QStringList{QStringLiteral("UK1")};
    ASSERT_NE(farmBack, hillBack) << "one came back before the disk filled";
    EXPECT_EQ(read(farmBack ? hill : m_farm), farmBack ? hillBefore : farmBefore) << "the other stays as it was";
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("There is not enough room on ") + os::nativePath(os::appPath()) +
                                              QStringLiteral(" for this restore.\r\n\r\nOnly these have been restored:\r\n\r\n") +
                                              (farmBack ? QStringLiteral("FARM.VDF") : QStringLiteral("HILL.VDF")));
    EXPECT_FALSE(exists(QStringLiteral("Extract")));
}

// What the kind of drive decides before anything is written.
TEST_F(BackupSets, TheDriveDecidesTheSetNumberOrRefuses)
{
    const QString fixed = home(QStringLiteral("fixed"));
    QDir().mkpath(fixed);
    os::setRootMapping(QStringLiteral("F:\\"), fixed);
    os::setDriveKind(QStringLiteral("F"), os::DriveKind::Fixed);
    write(fixed + QStringLiteral("/XavSBACK000.001"), "x");
    write(fixed + QStringLiteral("/XavSCONT001.001"), "{OLD}\r\n");
    write(home(QStringLiteral("Orvex.ULV")), "settings");

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    bool nothing = false;
    BackupPBackupSet set;
    ASSERT_TRUE(set.Backup(QStringLiteral("*.ULV"), QStringLiteral("F"), QString(), nothing));
    EXPECT_EQ(set.BackupSetNo(), QStringLiteral("002"));
    EXPECT_EQ(dialogs.Asked().front().prompt, QStringLiteral("Insert Disk 1 Into Drive F:\\"));
    EXPECT_TRUE(QFile::exists(fixed + QStringLiteral("/XavSCONT002.001")));
    EXPECT_TRUE(QFile::exists(fixed + QStringLiteral("/XavSBACK000.001"))) << "a fixed drive is never cleared";
    EXPECT_TRUE(reg("BackupLastID").isEmpty()) << "a backup outside the cycle writes no registry value";

    // Cancel at the first prompt: nothing written, no message.
    dialogs.Answer(forms::vbCancel);
    const size_t asked = dialogs.Asked().size();
    EXPECT_FALSE(set.Backup(QStringLiteral("*.ULV"), QStringLiteral("F"), QString(), nothing));
    EXPECT_EQ(dialogs.Asked().size(), asked + 1);

    // Only demonstration data sets: nothing to do, no disk asked for.
    write(home(QStringLiteral("DEMO2.VDF")), "demo");
    EXPECT_FALSE(set.Backup(QStringLiteral("DEMO*.VDF"), QStringLiteral("F"), QString(), nothing));
    EXPECT_TRUE(nothing);
    EXPECT_EQ(dialogs.Asked().size(), asked + 1);

    // A RAM drive is refused with its message.
    os::setRootMapping(QStringLiteral("R:\\"), fixed);
    os::setDriveKind(QStringLiteral("R"), os::DriveKind::RamDisk);
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(set.Backup(QStringLiteral("*.ULV"), QStringLiteral("R"), QString(), nothing));
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("You cannot backup to R:\\ because it\r\nis a RAM drive")));
}

// The list of backups on a place: labels by the registry's identities, the
// legacy names when nothing else is there, and the data sets of one backup.
TEST_F(BackupSets, TheRestoreListLabelsTheBackupsFound)
{
    RegistryAccess::RegSetData(QStringLiteral("BackupLastIDB"), QStringLiteral("{B}"), RegistryAccess::HKEY_LOCAL_MACHINE);
    RegistryAccess::RegSetData(QStringLiteral("BackupLastID"), QStringLiteral("{B}"), RegistryAccess::HKEY_LOCAL_MACHINE);
    const QByteArray body = "\r\n03-05-2009\r\n14:22:10\r\nDISK: 1\r\nEND OF BACKUP SET\r\n<FILELIST>\r\nHILL.vdf\r\nBlank.000\r\nFARM.VDF\r\n</FILELIST>\r\nIGNORED.VDF\r\n";
    write(m_media + QStringLiteral("SCONT012.001"), "{B}" + body);
    write(m_media + QStringLiteral("SCONT013.001"), "{OLD}" + body);

    BackupPBackupSet set;
    set.MyDocumentsSet(true);
    std::shared_ptr<jet::ado::Recordset> rs;
    set.RestoreGetRestores(rs, m_media);
    EXPECT_TRUE(g_blnLegacyBackupNames);
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << vb::CStr(rs->Fields(QStringLiteral("SetNo")).Value()) + QLatin1Char('|') +
                    vb::CStr(rs->Fields(QStringLiteral("FullDescription")).Value());
    EXPECT_EQ(rows, QStringList({"012|Set B -   On 05/03/2009 at 14:22:10", "013|Backed Up On 05/03/2009 at 14:22:10"}));

    std::shared_ptr<jet::ado::Recordset> choices;
    set.RestoreGetFileList(choices, QStringLiteral("SCONT012.001"), m_media);
    QStringList codes;
    for (; !choices->EOF_(); choices->MoveNext()) codes << vb::CStr(choices->Fields(QStringLiteral("Code")).Value()).trimmed();
    EXPECT_EQ(codes, QStringList({"*.*", "FARM.VDF", "HILL.vdf"}));

    // The next restore ends the legacy names, whatever its outcome.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbCancel);
    EXPECT_FALSE(set.Restore(QStringLiteral("*.*"), QStringLiteral("099"), m_media));
    EXPECT_FALSE(g_blnLegacyBackupNames);
}

// A system call's failure as the program's error, with the system's message.
TEST(BackupDllCallError, TheSystemsCodeGivesTheProgramsError)
{
    const struct {
        int code;
        long number;
    } cases[] = {{ENOENT, 53}, {EACCES, 70}, {EROFS, 70}, {ENOSPC, 61}, {EIO, 57}, {ENXIO, 71}, {EBADF, 52}};
    for (const auto& c : cases) {
        try {
            BackupPMain::RaiseDllCallError(true, c.code);
            ADD_FAILURE() << "nothing raised for " << c.code;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.code;
            EXPECT_EQ(e.Source(), QStringLiteral("<3>DLL Call Error: %1").arg(c.code));
            EXPECT_FALSE(e.Description().isEmpty());
        }
    }
    EXPECT_NO_THROW(BackupPMain::RaiseDllCallError(false, ENOENT));
    EXPECT_NO_THROW(BackupPMain::RaiseDllCallError(true, 0));
}

TEST_F(BackupSets, AWholeFileCopyAndADiskOfTheLastBackup)
{
    const QString source = home(QStringLiteral("FARM.VDZ"));
    write(source, QByteArray(100000, 'x') + "end");
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    BackupPBackupDisk copier;
    ASSERT_TRUE(copier.WriteWholeFile(source, m_media + QStringLiteral("FARM.VDZ")));
    EXPECT_EQ(read(m_media + QStringLiteral("FARM.VDZ")), read(source));
    EXPECT_EQ(QFileInfo(m_media + QStringLiteral("FARM.VDZ")).permissions() & 0x0077, 0) << "an owner-only file stays so";
    EXPECT_THROW(copier.WriteWholeFile(home(QStringLiteral("none.VDZ")), m_media + QStringLiteral("none.VDZ")), vb::Error);
    EXPECT_FALSE(QFile::exists(m_media + QStringLiteral("none.VDZ")));

    // A removable disk that holds the last backup of the cycle is not cleared.
    RegistryAccess::RegSetData(QStringLiteral("BackupLastID"), QStringLiteral("{LAST}"), RegistryAccess::HKEY_LOCAL_MACHINE);
    insertDisk(1);
    write(disk(1) + QStringLiteral("/XavSCONT000.001"), "{LAST}\r\n");
    write(home(QStringLiteral("Orvex.ULV")), "settings");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbCancel);
    bool nothing = false;
    BackupPBackupSet set;
    EXPECT_FALSE(set.Backup(QStringLiteral("*.ULV"), QStringLiteral("E"), QStringLiteral("A"), nothing));
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].prompt,
              QStringLiteral("This disk was used for your last backup.\r\nPlease replace it with another one."));
    EXPECT_TRUE(QFile::exists(disk(1) + QStringLiteral("/XavSCONT000.001")));
    EXPECT_EQ(reg("BackupLastID"), QStringLiteral("{LAST}")) << "an unfinished backup writes no registry value";
}

} // namespace BackupPBackupSet_tests

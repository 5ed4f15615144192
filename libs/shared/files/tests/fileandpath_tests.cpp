/*
 * Exercises FileAndPath on real files: names and folders, locks, data sets and their backups, zip
 * archives, the help file, started programs, the offline update pack and the save dialogs. The
 * fixture points XAVORA_HOME and the settings store at a temporary folder and binds the library's
 * globals, so the methods work there and not on the user's data. Paths go in with backslashes,
 * built from app, and results are checked through native() on the disk itself. Messages are
 * answered by a ScriptedDialogs object, whose scripted answers and recorded requests show both
 * what was asked and how often.
 */
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/os/Zip.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QDateTime>
#include "libs/shared/state/SharedEnums.h"
#include "libs/shared/state/CallerApplication.h"

namespace {

// A program folder of its own (XAVORA_HOME), its own settings store and the
// library bound to a fresh global state.
struct FileAndPathFixture : ::testing::Test {
    QTemporaryDir dir;
    QString app;  // the program folder in the system's form, no trailing "\"
    QByteArray oldHome;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    // Built with the fixture, before SetUp binds the globals, and destroyed after TearDown has
    // dropped them; neither its construction nor its destruction can count on ulvshared::g or pf.
    FileAndPath fp;

    void SetUp() override
    {
        oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", dir.path().toLocal8Bit());
        // Settings such as the data-set password are stored here, so a test that changes them does
        // not touch the user's own store.
        os::setSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
        g->g_strProgName = QStringLiteral("Xavora");
        ulvshared::g = g;
        ulvshared::pf = std::make_shared<PublicFunctions>();
        app = os::toOriginal(dir.path());
    }
    void TearDown() override
    {
        ulvshared::g.reset();
        ulvshared::pf.reset();
        os::setSettingsFile({});
        qputenv("XAVORA_HOME", oldHome);
    }
    QString native(const QString& rel) const { return dir.filePath(rel); }
    // Makes the parent folders as needed and replaces an existing file. A failed ASSERT in here
    // leaves this helper alone, not the test that called it.
    void write(const QString& rel, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(native(rel)).path());
        QFile f(native(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A data set of the identity uid (Control.CFXavUID).
    void dataSet(const QString& rel, const char* uid)
    {
        // Any file of that name goes first, so a test can make the same data set again with
        // another identity.
        QFile::remove(native(rel));
        jet::DatabasePtr db = jet::Database::Create(native(rel), ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Control VALUES ('") + QString::fromLatin1(uid) + QStringLiteral("')"),
                    jet::dbFailOnError);
        // Closed before returning, because the tests go on to move, compare or delete the file.
        db->Close();
    }
    // Names come in the order the archive lists them; a test that does not fix that order has to
    // sort them.
    QStringList entries(const QString& rel)
    {
        QStringList names;
        for (const os::ZipEntry& e : os::zipList(native(rel))) names << e.name;
        return names;
    }
};

} // namespace

// ---- Paths and names ------------------------------------------------------------

TEST_F(FileAndPathFixture, SplitPathGivesNameFolderAndExtension)
{
    // withExt decides whether an extension is asked for. Without it C:\Data\Farm.VDF keeps
    // "Farm.VDF" as its name, with it the name is "Farm" and the extension "VDF". A wildcard name
    // or extension comes back empty, and a dot in a folder name, as in Data.old, starts no
    // extension.
    struct Case {
        const char* in;
        bool withExt;
        const char* name;
        const char* folder;
        const char* ext;
    } cases[] = {
        {"C:\\Data\\Farm.VDF", true, "Farm", "C:\\Data\\", "VDF"},
        {"C:\\Data\\Farm.VDF", false, "Farm.VDF", "C:\\Data\\", ""},
        {"C:\\Data\\*.VDF", true, "", "C:\\Data\\", "VDF"},
        {"C:\\Data.old\\Farm", true, "Farm", "C:\\Data.old\\", ""},
        {"Farm.V*", true, "Farm", "", ""},
        {"Farm", true, "Farm", "", ""},
    };
    for (const Case& c : cases) {
        // ext starts empty and is not passed when withExt is false, hence the empty extension
        // expected in that case.
        QString name, folder, ext;
        fp.splitpath(QString::fromLatin1(c.in), name, &folder, c.withExt ? &ext : nullptr);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.in;
        EXPECT_EQ(folder, QString::fromLatin1(c.folder)) << c.in;
        EXPECT_EQ(ext, QString::fromLatin1(c.ext)) << c.in;
    }
}

TEST_F(FileAndPathFixture, NameHelpers)
{
    // Blanks around a replaced character go with it: "A / B" gives "A_B" and not "A _ B".
    EXPECT_EQ(FileAndPath::CleanStringForFileName("A / B"), "A_B");
    EXPECT_EQ(FileAndPath::CleanStringForFileName("Herd [2]"), "Herd (2)");
    EXPECT_EQ(FileAndPath::CleanStringForFileName("a:b"), "a_b");
    EXPECT_EQ(FileAndPath::CleanStringForFileName("x * y?z\\w <\"|>"), "x_y_z_w <\"|>");

    EXPECT_EQ(FileAndPath::ShortName(vb::Variant(QStringLiteral("C:\\Data\\Farm.VDF"))), "Farm");
    EXPECT_EQ(FileAndPath::ShortName(vb::Variant(QStringLiteral("Farm.VDF"))), "Farm");
    EXPECT_EQ(FileAndPath::ShortName(vb::Variant(QString())), "");
    // A name without a dot raises error 5, though an empty one just gives an empty result; callers
    // must expect the error for names without an extension.
    EXPECT_EQ(xavtest::ErrorOf([] { FileAndPath::ShortName(vb::Variant(QStringLiteral("abc"))); }), 5);

    EXPECT_EQ(FileAndPath::AddDirSeperator("C:\\Data"), "C:\\Data\\");
    EXPECT_EQ(FileAndPath::AddDirSeperator("C:\\Data\\"), "C:\\Data\\");
    // An empty path is not left empty: it becomes "\".
    EXPECT_EQ(FileAndPath::AddDirSeperator(""), "\\");
}

TEST_F(FileAndPathFixture, CopyNameSkipsNamesInUse)
{
    write("x/Farm.SDZ", "1");
    EXPECT_EQ(fp.GetCopyNameNoOverwrite("C:\\x\\Farm.SDZ", app + "\\x"), "Farm(1).SDZ");
    write("x/Farm(1).SDZ", "1");
    EXPECT_EQ(fp.GetCopyNameNoOverwrite("C:\\x\\Farm.SDZ", app + "\\x"), "Farm(2).SDZ");
    EXPECT_EQ(fp.GetCopyNameNoOverwrite("C:\\x\\Herd.SDZ", app + "\\x"), "Herd.SDZ");
    EXPECT_EQ(fp.GetCopyNameNoOverwrite("C:\\x\\Notes", app + "\\x"), "Notes");
}

TEST_F(FileAndPathFixture, FilesAndFolders)
{
    // The relative path is taken from the program folder, and the levels in between are made as
    // well.
    fp.checkBackupDir("backup\\a\\b");
    EXPECT_TRUE(QDir(native("backup/a/b")).exists());
    // The backup folders hold the farm's data: their owner's alone.
    for (const char* folder : {"backup", "backup/a", "backup/a/b"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(native(folder)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }

    write("backup/one.txt", "1");
    write("backup/two.log", "2");
    // Two files are counted although the folder "a" lies beside them: sub-folders do not count.
    EXPECT_EQ(fp.GetFilesInDirCount(app + "\\backup"), 2);
    EXPECT_EQ(fp.GetFilesInDirCount(app + "\\backup", "*.log"), 1);
    // The name is matched without regard to case, even on a file system that tells ONE.TXT from
    // one.txt.
    EXPECT_TRUE(fp.FileExists(app + "\\backup\\ONE.TXT").ToBool());
    EXPECT_FALSE(fp.FileExists(app + "\\backup\\three.txt").ToBool());

    EXPECT_TRUE(fp.moveFile("one.txt", app + "\\backup", app + "\\backup\\a"));
    EXPECT_TRUE(QFile::exists(native("backup/a/one.txt")));
    EXPECT_FALSE(QFile::exists(native("backup/one.txt")));
    {
        // Kept in its own block so that this script is gone before the next one is made.
        forms::ScriptedDialogs script;
        script.Answer(forms::vbOK);
        EXPECT_FALSE(fp.moveFile("gone.txt", app + "\\backup", app + "\\backup\\a"));
        EXPECT_EQ(script.LastAsked().prompt, "There was an error moving file" + app + "\\backup\\gone.txt to " +
                                                 app + "\\backup\\a\\gone.txt");
    }

    // A folder holding a sub-folder cannot go; its files are deleted all the same.
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    // At this point "backup" holds two.log and the folder "a". The file is deleted, the folder
    // cannot be, and one message tells of it.
    fp.removeBackupDir("backup");
    EXPECT_FALSE(QFile::exists(native("backup/two.log")));
    EXPECT_TRUE(QDir(native("backup")).exists());
    EXPECT_EQ(script.Asked().size(), 1u);
    // This folder is empty, so it goes without a message; the one scripted answer was used up
    // above.
    fp.removeBackupDir("backup\\a\\b");
    EXPECT_FALSE(QDir(native("backup/a/b")).exists());
    fp.removeBackupDir("nothing here");  // a missing folder is left alone
}

// ---- Locks ----------------------------------------------------------------------

TEST_F(FileAndPathFixture, LockFilesExcludeAndAreRemovedOnClose)
{
    QString path;
    // Without a folder of its own the lock file is made in the program folder, and path is filled
    // with that folder, closing "\" included.
    const std::int32_t h = fp.LockFileOpen("Farm.lck", &path);
    EXPECT_EQ(path, app + "\\");
    ASSERT_NE(h, 0);
    EXPECT_TRUE(QFile::exists(native("Farm.lck")));
    // Zero is the answer for a lock already held, so a caller must test for it before using the
    // handle.
    EXPECT_EQ(fp.LockFileOpen("Farm.lck"), 0);

    EXPECT_EQ(fp.LockFileClose(h), 0);
    EXPECT_FALSE(QFile::exists(native("Farm.lck")));
    const std::int32_t again = fp.LockFileOpen("Farm.lck");
    EXPECT_NE(again, 0);
    EXPECT_EQ(fp.LockFileClose(again), 0);

    // An unknown handle is handed straight back, while a successful close gives 0; a result other
    // than 0 means nothing was closed.
    EXPECT_EQ(fp.LockFileClose(12345), 12345);
    // A file left behind by a holder that ended blocks nobody.
    write("Old.lck", "");
    // The lock rests on a living holder and not on the file being there, so a leftover file can be
    // taken over.
    const std::int32_t old = fp.LockFileOpen("Old.lck");
    EXPECT_NE(old, 0);
    fp.LockFileClose(old);
}

TEST_F(FileAndPathFixture, DataFileNamesAfterAnInterruptedBackup)
{
    const QString folder = app + "\\";
    // name goes in as found in the folder and comes out as the name to use, and restart tells the
    // caller to read its list again. A name without the A_BAK_ prefix passes unchanged, with
    // restart set to false.
    QString name = "Farm.VDF";
    bool restart = true;
    EXPECT_TRUE(fp.CheckDataFileName(folder, name, restart));
    EXPECT_EQ(name, "Farm.VDF");
    EXPECT_FALSE(restart);

    // Only the prefixed file, a data set: it is moved back.
    dataSet("A_BAK_Farm.VDF", "{FARM}");
    // A half-written result of the interrupted run; it must go when the prefixed original is moved
    // back.
    write("Backup/Compacting/Farm.VDF", "half");
    name = "A_BAK_Farm.VDF";
    EXPECT_TRUE(fp.CheckDataFileName(folder, name, restart));
    EXPECT_EQ(name, "Farm.VDF");
    EXPECT_FALSE(restart);
    EXPECT_TRUE(QFile::exists(native("Farm.VDF")));
    EXPECT_FALSE(QFile::exists(native("A_BAK_Farm.VDF")));
    EXPECT_FALSE(QFile::exists(native("Backup/Compacting/Farm.VDF")));
    // The lock taken for the move has been given up, and its file removed, by the time the method
    // returns.
    EXPECT_FALSE(QFile::exists(native("Farm.lck")));

    // Both, of one identity: the prefixed copy goes and the list is built again.
    dataSet("A_BAK_Farm.VDF", "{FARM}");
    // Farm.VDF from the step before is still there with the identity {FARM}, so the prefixed file
    // is a spare copy of it. Deleting it makes the caller's list outdated, hence restart.
    name = "A_BAK_Farm.VDF";
    EXPECT_TRUE(fp.CheckDataFileName(folder, name, restart));
    EXPECT_TRUE(restart);
    EXPECT_EQ(name, "Farm.VDF");
    EXPECT_FALSE(QFile::exists(native("A_BAK_Farm.VDF")));

    // A file of the user's under the prefixed name, beside the data set or
    // not (a text, a data set of another identity): left as it is, logged.
    for (const char* rel : {"A_BAK_Farm.VDF", "A_BAK_Notes.VDF"}) {
        // Neither text opens as a data set. The first has Farm.VDF beside it, the second has no
        // Notes.VDF, and none may be created from it.
        write(rel, "the user's");
        name = QString::fromLatin1(rel);
        restart = false;
        EXPECT_FALSE(fp.CheckDataFileName(folder, name, restart)) << rel;
        EXPECT_EQ(name, "");
        // The text is ten bytes long, so the size shows that the file was not replaced.
        EXPECT_EQ(QFile(native(rel)).size(), 10) << rel;
        EXPECT_FALSE(QFile::exists(native("Notes.VDF")));
        QFile::remove(native(rel));
    }
    dataSet("A_BAK_Farm.VDF", "{OTHER}");
    name = "A_BAK_Farm.VDF";
    // Two data sets of different identity both stay: deleting or moving either would lose
    // somebody's data.
    EXPECT_FALSE(fp.CheckDataFileName(folder, name, restart));
    EXPECT_TRUE(QFile::exists(native("A_BAK_Farm.VDF")));
    QString identity;
    // Farm.VDF must still be the one with {FARM}; its being there would not show that it was left
    // alone.
    EXPECT_TRUE(ulvshared::OpensAsDataSet(native("Farm.VDF"), &identity));
    EXPECT_EQ(identity, "{FARM}");
    QFile::remove(native("A_BAK_Farm.VDF"));

    // The prefixed name is gone by the time the lock is taken.
    name = "A_BAK_Farm.VDF";
    EXPECT_FALSE(fp.CheckDataFileName(folder, name, restart));
    // The name came from a list that no longer fits the folder, so the caller gets no name and is
    // told to read the list again.
    EXPECT_TRUE(restart);
    EXPECT_EQ(name, "");

    // A prefixed name without a dot is an error kept inside.
    name = "A_BAK_Farm";
    restart = false;
    EXPECT_FALSE(fp.CheckDataFileName(folder, name, restart));
    EXPECT_EQ(name, "");
}

// The prefixed file may belong to a backup still running, so it is not moved until Farm.lck is
// free. The lock is named after the data set without its prefix.
TEST_F(FileAndPathFixture, DataFileNameWaitsForTheBackupLock)
{
    dataSet("A_BAK_Farm.VDF", "{FARM}");
    auto holder = std::make_unique<os::LockFile>();
    ASSERT_TRUE(holder->tryAcquire(native("Farm.lck")));
    // The timer fires only if the waiting method lets Qt handle events, since both run on this
    // thread; a wait that merely slept would never see the lock released.
    QTimer::singleShot(1500, [&] { holder->release(); });

    forms::Label label;
    QStringList shown;
    label.Change = [&] { shown << label.Caption(); };
    QString name = "A_BAK_Farm.VDF";
    bool restart = false;
    EXPECT_TRUE(fp.CheckDataFileName(app + "\\", name, restart, &label));
    EXPECT_EQ(name, "Farm.VDF");
    // The lock is released after 1.5 seconds, so the last text shown is the one for one full
    // second of waiting.
    EXPECT_EQ(label.Caption(), "Waiting for backup of 'Farm.VDF' to end (1s)....");
    EXPECT_TRUE(QFile::exists(native("Farm.VDF")));
}

// ---- Data-set files and the password ------------------------------------------

TEST_F(FileAndPathFixture, DataSetPasswordIsAnInstallationSetting)
{
    // Read while nothing is stored in this test's settings, so it is the built-in value that must
    // come back once the stored one is deleted.
    const QString standard = ulvshared::DataSetPassword();
    EXPECT_FALSE(standard.isEmpty());
    ulvshared::SetDataSetPassword("another");
    EXPECT_EQ(ulvshared::DataSetPassword(), "another");
    os::deleteSetting("Xavora", "DataSets", "Password");
    EXPECT_EQ(ulvshared::DataSetPassword(), standard);
}

TEST_F(FileAndPathFixture, BackupWithVersionNumberLeavesOnlyTheArchive)
{
    {
        // Closed in its own block, so the connection opened below is the only one during the
        // backup.
        auto db = jet::Database::Create(native("Farm.VDF"), ulvshared::DataSetPassword());
        db->Execute("CREATE TABLE Control (CtlID LONG)");
        db->Execute("INSERT INTO Control (CtlID) VALUES (7)");
        db->Close();
    }
    // A program still has the data set open and has just written to it: the
    // backup holds that write too.
    auto open = jet::Database::Open(native("Farm.VDF"), ulvshared::DataSetPassword());
    open->Execute("INSERT INTO Control (CtlID) VALUES (8)");
    g->g_strCurrentDataSet = "Farm";
    // Each part of the version is widened to six digits to form the archive's name: 7.4.051 gives
    // .000007.000004.000051.
    g->g_strDataVerNo = "7.4.051";
    QString out = "unchanged";
    ASSERT_TRUE(fp.BackupData_With_VersionNo(out, app + "\\Farm.VDF"));
    open->Close();
    EXPECT_EQ(out, app + "\\backup\\Farm.000007.000004.000051");
    // Just the archive may remain in the folder; the copy made to be packed must be gone.
    EXPECT_EQ(QDir(native("backup")).entryList(QDir::Files), QStringList{"Farm.000007.000004.000051"});
    EXPECT_EQ(entries("backup/Farm.000007.000004.000051"), QStringList{"Farm.VDF"});

    // The copy inside is the data set, readable with the data-set password.
    QDir().mkpath(native("restored"));
    os::zipExtract(native("backup/Farm.000007.000004.000051"), native("restored"));
    auto back = jet::Database::Open(native("restored/Farm.VDF"), ulvshared::DataSetPassword());
    // 7 and 8 add up to 15; a backup without the row just written would give 7.
    EXPECT_EQ(back->Query("SELECT Sum(CtlID) FROM Control").rows.at(0).at(0).ToLong(), 15);
    back->Close();

    // A data file that cannot be read leaves nothing behind and raises.
    write("Bad.VDF", "not a data set");
    out = "unchanged";
    // The error reaches the caller, out keeps its old value, and the backup folder still holds
    // just the earlier archive.
    EXPECT_NE(xavtest::ErrorOf([&] { fp.BackupData_With_VersionNo(out, app + "\\Bad.VDF"); }), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(QDir(native("backup")).entryList(QDir::Files), QStringList{"Farm.000007.000004.000051"});
}

TEST_F(FileAndPathFixture, NewDatabaseAndSupportingFiles)
{
    // True means that a new database was made. A file already there or a folder that does not
    // exist gives false and no error.
    EXPECT_TRUE(fp.CreateNewDatabase(app + "\\Export.mdb"));
    EXPECT_FALSE(fp.CreateNewDatabase(app + "\\Export.mdb"));  // already there
    EXPECT_FALSE(fp.CreateNewDatabase(app + "\\no such folder\\x.mdb"));

    QList<SupportingFile> list;
    // The folder is passed without its closing "\" and comes back with it. The list is filled anew
    // at each call, as its size going from two back to one further down shows.
    fp.GetSupportingFilesList(app, "Farm.VDF", list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].folder, app + "\\");
    EXPECT_EQ(list[0].name, "Farm.VDF");

    // With this set, JohnesCDB.mdb is listed beside a data set in the program folder, although no
    // such file was made here. It is not listed for another folder, nor when it is itself the file
    // asked for, in whatever case it is written.
    g->conOZRIM = 1;
    fp.GetSupportingFilesList(app + "\\", "Farm.VDF", list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].name, "JohnesCDB.mdb");
    fp.GetSupportingFilesList(app + "\\", "johnescdb.mdb", list);
    EXPECT_EQ(list.size(), 1);
    fp.GetSupportingFilesList(app + "\\Other", "Farm.VDF", list);
    EXPECT_EQ(list.size(), 1);
}

// ---- Zip archives and programs ------------------------------------------------------

TEST_F(FileAndPathFixture, ZipFileNamesItsArchiveAndAddsOrReplaces)
{
    write("a/x.sdf", "sdf");
    write("a/x.txt", "txt");
    write("a/y.txt", "y");
    QDir().mkpath(native("out"));
    {
        // Without an archive path the archive goes to "backup" under the
        // current folder, not to the program's backup folder.
        QDir().mkpath(native("cwd/Backup"));
        // The current folder belongs to the whole process, so it is put back before any check on
        // the result.
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(native("cwd")));
        const bool made = fp.zipfile(app + "\\a\\x.sdf");
        QDir::setCurrent(before);
        EXPECT_TRUE(made);
        // The archive's extension follows the source: x.sdf is packed as x.SDZ, whereas x.txt
        // below gives x.zip.
        EXPECT_EQ(entries("cwd/Backup/x.SDZ"), QStringList{"x.sdf"});
        EXPECT_FALSE(QFile::exists(native("backup/x.SDZ")));
        EXPECT_TRUE(QFileInfo(native("backup")).isDir());  // made all the same
    }
    // A path ending in "\" names just the folder, and the archive takes its name from the source
    // file.
    EXPECT_TRUE(fp.zipfile(app + "\\a\\x.txt", vb::Variant(app + "\\out\\")));
    EXPECT_EQ(entries("out/x.zip"), QStringList{"x.txt"});

    const QString archive = app + "\\out\\Both.001";
    // Several sources are joined by "|". An archive path with a file name is used as given,
    // whatever its extension.
    EXPECT_TRUE(fp.zipfile(app + "\\a\\x.txt|" + app + "\\a\\y.txt", vb::Variant(archive)));
    EXPECT_EQ(entries("out/Both.001"), (QStringList{"x.txt", "y.txt"}));
    // The last argument adds to the archive, which grows from two entries to three; the same call
    // without it starts a new archive holding x.sdf alone.
    EXPECT_TRUE(fp.zipfile(app + "\\a\\x.sdf", vb::Variant(archive), {}, true));
    EXPECT_EQ(entries("out/Both.001").size(), 3);
    EXPECT_TRUE(fp.zipfile(app + "\\a\\x.sdf", vb::Variant(archive)));
    EXPECT_EQ(entries("out/Both.001"), QStringList{"x.sdf"});

    // Wildcards and exclusions; any other switch is refused with a message.
    EXPECT_TRUE(fp.zipfile(app + "\\a\\*.*", vb::Variant(archive), "-exclude=x.*"));
    EXPECT_EQ(entries("out/Both.001"), QStringList{"y.txt"});
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(fp.zipfile(app + "\\a\\y.txt", vb::Variant(archive), "-del"));
    EXPECT_TRUE(script.LastAsked().prompt.contains("Unknown zip switch: -del"));
    EXPECT_FALSE(fp.zipfile(app + "\\a\\missing.txt", vb::Variant(archive)));
    // One message for the refused switch and one for the source file that is not there.
    EXPECT_EQ(script.Asked().size(), 2u);
}

// A zip file that cannot be written (the disk full) is told under the
// program's title, naming the file as this computer names it and the cause,
// and no outside program that is not there.
TEST_F(FileAndPathFixture, AZipFileThatCannotBeWrittenIsToldWithItsFileAndCause)
{
    QByteArray big;
    // The numbers jump about (0, 7919, 15838, ...), so the text packs badly and the archive still
    // runs past the 4 KB limit set below.
    for (int i = 0; i < 20000; ++i) big += QByteArray::number(i * 7919 % 104729) + ' ';
    write("a/x.txt", big);
    QDir().mkpath(native("backup"));
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    // Writing past the file-size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with EFBIG, an error the method can report.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered, so the old one can be set again afterwards.
    rlimit full = before;
    full.rlim_cur = 4096;   // every file stops at 4 KB, as on a full disk
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool made = fp.zipfile(app + "\\a\\x.txt", vb::Variant(app + "\\backup\\tmpi.zip"));
    // Limit and signal go back before the checks, as the limit holds for any file this process
    // writes, not just the archive.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(made);
    ASSERT_EQ(script.Asked().size(), 1u);
    const forms::DialogRequest told = script.LastAsked();
    EXPECT_EQ(told.title, QStringLiteral("Xavora"));
    EXPECT_TRUE(told.prompt.startsWith("The zip file " + native("backup/tmpi.zip") + " could not be written.\r\n\r\n"))
        << told.prompt.toStdString();
    EXPECT_TRUE(told.prompt.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << told.prompt.toStdString();
    EXPECT_FALSE(told.prompt.contains("PKZIP")) << told.prompt.toStdString();
    // The path in the message is the one this computer uses, with "/", so no "\" may appear in it.
    EXPECT_FALSE(told.prompt.contains('\\')) << told.prompt.toStdString();
}

TEST_F(FileAndPathFixture, UnzipAndUnpackOneEntry)
{
    write("a/x.txt", "xx");
    write("a/y.txt", "yy");
    ASSERT_TRUE(fp.zipfile(app + "\\a\\x.txt|" + app + "\\a\\y.txt", vb::Variant(app + "\\p.zip")));
    QDir().mkpath(native("out"));
    // An older file of the same name is there already; unpacking replaces it without asking.
    write("out/x.txt", "old");
    EXPECT_TRUE(fp.UnZipFile(app + "\\p.zip", app + "\\out"));
    EXPECT_EQ(os::readFile(native("out/x.txt")), "xx");
    EXPECT_TRUE(QFile::exists(native("out/y.txt")));

    // The entry is found without regard to case, and the last argument is the full name of the new
    // file, not a folder, so it can be unpacked under another name.
    EXPECT_TRUE(fp.UnPackFromZip(app + "\\p.zip", "Y.TXT", app + "\\out\\renamed.hlp"));
    EXPECT_EQ(os::readFile(native("out/renamed.hlp")), "yy");
    // An archive that does not exist gives plain false here, whereas an entry not found in an
    // existing archive shows a message below.
    EXPECT_FALSE(fp.UnPackFromZip(app + "\\none.zip", "y.txt", app + "\\out\\z"));

    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(fp.UnPackFromZip(app + "\\p.zip", "absent.txt", app + "\\out\\z"));
    // Told with a message even though the silent argument is true; together with the entry not
    // found that makes the two answers scripted.
    EXPECT_FALSE(fp.UnZipFile(app + "\\none.zip", app + "\\out", true));
    EXPECT_EQ(script.Asked().size(), 2u);

    // A destination that cannot be written to: False without a message.
    EXPECT_FALSE(fp.UnPackFromZip(app + "\\p.zip", "y.txt", app + "\\nowhere\\z"));
    // The destination is an existing folder and so cannot be written as a file.
    EXPECT_FALSE(fp.UnPackFromZip(app + "\\p.zip", "y.txt", app + "\\out"));
    EXPECT_EQ(script.Asked().size(), 2u);

    // An error of the member's own: False when silent, else raised again with
    // the member named in the source and the number's standard text.
    EXPECT_FALSE(fp.UnZipFile(app + "\\p.zip", app + "\\nowhere", true));
    EXPECT_EQ(script.Asked().size(), 2u);
    const vb::Error e = xavtest::ErrorRaised([&] { fp.UnZipFile(app + "\\p.zip", app + "\\nowhere"); });
    EXPECT_EQ(e.Number(), 76);
    EXPECT_EQ(e.Source(), "<3>DLLFilePathUnZipFile|Path not found: " + app + "\\nowhere");
    EXPECT_EQ(e.Description(), vb::ErrorDescription(76));
    EXPECT_EQ(script.Asked().size(), 2u);
    // The destination folder is not made on the caller's behalf.
    EXPECT_FALSE(QFileInfo::exists(native("nowhere")));
}

TEST_F(FileAndPathFixture, CompareFileWithZipByCrc)
{
    write("help.hlp", "help text");
    write("other.hlp", "other");
    ASSERT_TRUE(fp.zipfile(app + "\\help.hlp", vb::Variant(app + "\\pack.shf")));
    write("bad.shf", "not a zip");
    const QString file = app + "\\help.hlp", pack = app + "\\pack.shf";
    // True means "nothing to replace" rather than "equal": it is also the answer when there is no
    // archive. Without an entry name the file's CRC is looked for in the whole archive; with one,
    // that entry alone counts, in any case of letters. A file that is absent gives true if the
    // archive holds the entry, so a caller must check for the file itself.
    struct Case {
        QString file, zip, entry;
        bool expected;
        const char* why;
    } cases[] = {
        {file, app + "\\none.shf", {}, true, "no archive: nothing to do"},
        {app + "\\gone.hlp", pack, {}, true, "no file and no entry name"},
        {file, pack, {}, true, "same CRC somewhere in the archive"},
        {app + "\\other.hlp", pack, {}, false, "CRC not in the archive"},
        {file, pack, "HELP.hlp", true, "entry matches"},
        {app + "\\other.hlp", pack, "help.hlp", false, "entry differs"},
        {app + "\\gone.hlp", pack, "help.hlp", true, "absent file, archive holds the entry"},
        {app + "\\gone.hlp", pack, "nvl.shf", false, "absent file, archive lacks the entry"},
        {file, pack, "nvl.shf", true, "present file, archive lacks the entry"},
    };
    for (const Case& c : cases) EXPECT_EQ(fp.CompareFileWithZip(c.file, c.zip, c.entry), c.expected) << c.why;

    // An archive that cannot be read is never taken for a match.
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    // No archive gives true, but an archive that cannot be read gives false, with or without an
    // entry name.
    EXPECT_FALSE(fp.CompareFileWithZip(file, app + "\\bad.shf"));
    EXPECT_FALSE(fp.CompareFileWithZip(file, app + "\\bad.shf", "help.hlp"));

    EXPECT_TRUE(fp.CompareFilesCRC32(file, file));
    EXPECT_FALSE(fp.CompareFilesCRC32(file, app + "\\other.hlp"));
    // A file that is not there equals nothing, and no error is raised for it.
    EXPECT_FALSE(fp.CompareFilesCRC32(file, app + "\\gone.hlp"));
}

// The program's application object as the library reads it: its help file.
struct HelpFileApp : ulvshared::CallerApplication {
    // The test sets the path before UnPackHelpFile asks for it through CallerGlobal.
    QString file;
    QString HelpFile() const override { return file; }
};

// A help file brought up to date from the brand's entry of the help pack.
struct HelpPack : FileAndPathFixture {
    std::shared_ptr<HelpFileApp> caller = std::make_shared<HelpFileApp>();
    vb::ObjectPtr savedCaller;
    void SetUp() override
    {
        // The base goes first: app, native() and zipfile all depend on what it sets up.
        FileAndPathFixture::SetUp();
        savedCaller = ulvshared::CallerGlobal;
        // The library finds the application object through this global; the former one is kept so
        // that TearDown can put it back.
        ulvshared::CallerGlobal = caller;
        caller->file = app + "\\Help\\Xavora.hlp";
        QDir().mkpath(native("Help"));
        // The entry is chosen by brand: BP_OZRI takes OZR.shf and BP_NORVELL takes NVL.shf, both
        // from SHFS.shf in the program folder.
        write("src/OZR.shf", "ozri help");
        write("src/NVL.shf", "norvell help");
        ASSERT_TRUE(fp.zipfile(app + "\\src\\OZR.shf|" + app + "\\src\\NVL.shf", vb::Variant(app + "\\SHFS.shf")));
    }
    void TearDown() override
    {
        ulvshared::CallerGlobal = savedCaller;
        FileAndPathFixture::TearDown();
    }
    QByteArray help() { return os::readFile(native("Help/Xavora.hlp")); }
};

// The start of the failure message, up to the open bracket. The test adds the error's description
// and ")", so a failure without an error of its own ends in "()".
const QString kHelpFailed = QStringLiteral("There was an error setting up the help file,\r\nhelp may not be available or up to date\r\n(");

TEST_F(HelpPack, TheBrandsEntryReplacesAMissingOrDifferentHelpFile)
{
    // Any dialog not scripted fails the test at once.
    forms::ScriptedDialogs script;
    // Other brands do nothing, whatever is there.
    fp.UnPackHelpFile(BP_NONE);
    fp.UnPackHelpFile(BP_POGRIN);
    EXPECT_FALSE(QFileInfo::exists(native("Help/Xavora.hlp")));

    fp.UnPackHelpFile(BP_OZRI);
    EXPECT_EQ(help(), "ozri help");
    // Up to date: left alone.
    const QDateTime written = QFileInfo(native("Help/Xavora.hlp")).lastModified();
    // The pack's entry and the help file agree now, so nothing may be written; the unchanged
    // modification time shows it.
    fp.UnPackHelpFile(BP_OZRI);
    EXPECT_EQ(QFileInfo(native("Help/Xavora.hlp")).lastModified(), written);
    // Another brand's help, or a help file changed: the entry replaces it.
    fp.UnPackHelpFile(BP_NORVELL);
    EXPECT_EQ(help(), "norvell help");
    write("Help/Xavora.hlp", "edited");
    fp.UnPackHelpFile(BP_NORVELL);
    EXPECT_EQ(help(), "norvell help");
    EXPECT_TRUE(script.Asked().empty());

    // A pack without the brand's entry leaves a help file there as it is.
    QFile::remove(native("SHFS.shf"));
    ASSERT_TRUE(fp.zipfile(app + "\\src\\NVL.shf", vb::Variant(app + "\\SHFS.shf")));
    write("Help/Xavora.hlp", "edited");
    // The entry cannot be compared, but a help file is there, so it is kept and nothing is said.
    // The next test has the same pack without a help file, and then a message appears.
    fp.UnPackHelpFile(BP_OZRI);
    EXPECT_EQ(help(), "edited");
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(HelpPack, AHelpFileThatCannotBeSetUpIsTold)
{
    // The cases run in order on one folder and build on each other: the first deletes the pack,
    // the second makes one with just the other brand's entry, and the third takes the application
    // object away, which TearDown restores.
    struct Case {
        const char* why;
        std::function<void()> arrange;
        QString description;
        std::size_t zipMessages;   // the zip run's own message before
    } cases[] = {
        {"no pack and no help file", [&] { QFile::remove(native("SHFS.shf")); }, {}, 0},
        {"the entry missing and no help file", [&] {
             QFile::remove(native("SHFS.shf"));
             ASSERT_TRUE(fp.zipfile(app + "\\src\\NVL.shf", vb::Variant(app + "\\SHFS.shf")));
         }, {}, 1},
        {"no application object", [&] { ulvshared::CallerGlobal.reset(); }, vb::ErrorDescription(91), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        forms::ScriptedDialogs script;
        // Answers are needed for the zip run's own messages and for the final one: with
        // zipMessages at 1 the loop runs for i = 0 and 1 and scripts two.
        for (std::size_t i = 0; i <= c.zipMessages; ++i) script.Answer(forms::vbOK);
        fp.UnPackHelpFile(BP_OZRI);
        ASSERT_EQ(script.Asked().size(), c.zipMessages + 1);
        EXPECT_EQ(script.LastAsked().prompt, kHelpFailed + c.description + ")");
        EXPECT_EQ(script.LastAsked().title, "Xavora");
        EXPECT_EQ(script.LastAsked().buttons, forms::vbOKOnly | forms::vbInformation);
        EXPECT_FALSE(QFileInfo::exists(native("Help/Xavora.hlp")));
    }
}

// Locks a folder against deleting the files in it: no write permission, and
// for a user whom that does not stop, the append-only flag.  False when
// neither stops a delete here.
static bool lockAgainstDeletes(const QString& folder, bool on)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!on) {
        ::chmod(path.constData(), 0755);
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            int flags = 0;
            // The flag has to be cleared before the probe is removed, because an append-only
            // folder refuses deletes even to a privileged user.
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL)) {
                flags &= ~FS_APPEND_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
        QFile::remove(folder + "/probe");
        return true;
    }
    const QString probe = folder + "/probe";
    // Tries a real delete instead of judging by permissions: true when the probe could not be
    // removed. The probe must exist beforehand, or unlink would fail merely for want of a file and
    // look like a lock.
    auto blocked = [&] {
        QFile f(probe);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
        return ::unlink(QFile::encodeName(probe).constData()) != 0;
    };
    blocked();   // the probe made, then gone
    // Made while the folder can still be written to; after the chmod an ordinary user could not
    // create it.
    QFile(probe).open(QIODevice::WriteOnly);
    ::chmod(path.constData(), 0555);
    // Enough for an ordinary user. A privileged one is not held back by the mode, and the delete
    // has then gone through.
    if (blocked()) return true;
    ::chmod(path.constData(), 0755);
    // The delete just tried took the probe with it, so it is made again for the second attempt.
    QFile(probe).open(QIODevice::WriteOnly);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    bool set = false;
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_APPEND_FL;
            // Setting the flag needs both the privilege and a file system that supports it; if
            // either is lacking, set stays false.
            set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    if (set && blocked()) return true;
    // Permissions, flag and probe are put back before reporting failure, so a skipped test leaves
    // a folder that can be cleaned up.
    lockAgainstDeletes(folder, false);
    return false;
}

TEST_F(HelpPack, AnOpenHelpFileOffersRetry)
{
    write("Help/Xavora.hlp", "old help");
    // Without a way to refuse the delete the help file would simply be replaced and no question
    // would come, so the test is skipped.
    if (!lockAgainstDeletes(native("Help"), true)) GTEST_SKIP() << "no way to stop a delete here";
    const QString prompt = QStringLiteral("There was an error setting up the help file,\r\nPlease check the help is not "
                                          "open and click 'Retry'\r\nIf you click 'Cancel' help may not be available "
                                          "or up to date");
    {
        // Cancel: the old help stays.
        forms::ScriptedDialogs script;
        // After Cancel the method gives up at once: one question, and the old file untouched.
        script.Answer(forms::vbCancel);
        fp.UnPackHelpFile(BP_OZRI);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.LastAsked().prompt, prompt);
        EXPECT_EQ(script.LastAsked().buttons, forms::vbRetryCancel | forms::vbInformation);
        EXPECT_EQ(help(), "old help");
    }
    // Retry once the help is closed: the member starts again and succeeds.
    forms::ScriptedDialogs script;
    // The first Retry finds the folder still locked and leads to a second question. That answer
    // unlocks the folder before returning Retry, so the third attempt succeeds after two questions
    // in all.
    script.Answer(forms::vbRetry).AnswerWith([&](const forms::DialogRequest&) {
        lockAgainstDeletes(native("Help"), false);
        return forms::DialogAnswer{forms::vbRetry};
    });
    fp.UnPackHelpFile(BP_OZRI);
    // Unlocked once more in case the second answer was never asked for; otherwise the temporary
    // folder could not be removed.
    lockAgainstDeletes(native("Help"), false);
    EXPECT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(help(), "ozri help");
}

TEST_F(FileAndPathFixture, ShellProgRunsWaitsAndReports)
{
    EXPECT_EQ(FileAndPath::PKZipPath(), app);

    QString out = "before";
    EXPECT_TRUE(fp.ShellProg("/bin/sh -c \"echo one; echo two\"", true, &out));
    // The output comes back with CR LF between lines and no line end after the last, while
    // backup/std.out keeps the program's own bytes.
    EXPECT_EQ(out, "one\r\ntwo");
    EXPECT_EQ(os::readFile(native("backup/std.out")), "one\ntwo\n");

    out = "before";
    // With the second argument false the caller's text is left alone, even though a place for it
    // is passed.
    EXPECT_TRUE(fp.ShellProg("/bin/sh -c \"exit 0\"", false, &out));
    EXPECT_EQ(out, "before");

    // Text on the command line is never read by a shell.
    EXPECT_TRUE(fp.ShellProg("/bin/echo \"a; touch " + native("hacked") + "\"", true, &out));
    EXPECT_FALSE(QFile::exists(native("hacked")));

    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    out = "before";
    // Fails with exit code 3 after two lines on the error output. The message gives the code after
    // the command and joins the lines with ";", and out keeps its earlier value.
    const QString failing = "/bin/sh -c \"echo bad >&2; echo worse >&2; exit 3\"";
    EXPECT_FALSE(fp.ShellProg(failing, true, &out));
    EXPECT_EQ(out, "before");
    EXPECT_EQ(script.LastAsked().prompt, "There was an error while running program " + failing + ": 3\r\nbad;worse");
    // A program that cannot be started has a message of its own, distinct from that of one that
    // ran and failed.
    EXPECT_FALSE(fp.ShellProg(app + "\\no-such-program x", true, &out));
    EXPECT_EQ(script.LastAsked().prompt,
              "<3>DLLFilePath: ShellProg: CreateProcess Error - Cannot run the following Command:\r\n\r\n" + app +
                  "\\no-such-program x");
}

// ---- Offline update pack ----------------------------------------------------------

TEST_F(FileAndPathFixture, OfflineUpdatePackIsBuiltAndCheckedOnArrival)
{
    write("orvex.ulv", "settings");
    write("help.hlp", "help");
    // This file travels under another name: the pack holds it as orvex.tarn, as its content
    // "program" in the spool folder shows further down.
    write("orvex.exe", "program");
    write("ulvshared.dll", "library");
    // Not packed, but gone after the pack has been made. The second run below gets as far as its
    // question without it.
    write("do.it", "");
    QDir().mkpath(native("drive"));
    os::setRootMapping("E:", native("drive"));
    // The drive mapping is removed by the destructor, so an ASSERT that ends the test early does
    // not leave E: mapped for others.
    struct Unmap {
        ~Unmap() { os::removeRootMapping("E:"); }
    } unmap;

    bool silent = false;
    {
        forms::ScriptedDialogs script;
        script.Answer(forms::vbOK);
        // The drive letter is accepted with blanks around it, and without a colon.
        EXPECT_TRUE(fp.CreateOfflineUpdate(" E ", &silent).IsEmpty());
        EXPECT_EQ(script.LastAsked().prompt.toStdString(), "The update was created successfully.");
    }
    EXPECT_FALSE(silent);
    QStringList names = entries("drive/OrvexUI.zip");
    // Sorted without regard to case, so the check does not depend on the order in which files were
    // added.
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{"help.hlp", "orvex.tarn", "Orvex.tarn.message", "orvex.ulv", "OrvexUI.sha256",
                                  "ulvshared.dll"}));
    // The renamed program, the message file and the archive in the backup folder are working files
    // and must be gone once the pack is on the drive.
    for (const char* left : {"orvex.tarn", "Orvex.tarn.message", "do.it", "backup/OrvexUI.zip"})
        EXPECT_FALSE(QFile::exists(native(left))) << left;

    // A pack already on the drive, and the answer No.
    const QByteArray before = os::readFile(native("drive/OrvexUI.zip"));
    {
        forms::ScriptedDialogs script;
        script.Answer(forms::vbNo);
        // Answering No sets silent to true, so the caller knows that nothing more need be said.
        // The pack on the drive stays byte for byte, while the new one remains in the backup
        // folder.
        fp.CreateOfflineUpdate("E", &silent);
        EXPECT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.LastAsked().prompt, "Replace Existing File?");
    }
    EXPECT_TRUE(silent);
    EXPECT_EQ(os::readFile(native("drive/OrvexUI.zip")), before);
    EXPECT_TRUE(QFile::exists(native("backup/OrvexUI.zip")));
    EXPECT_FALSE(QFile::exists(native("orvex.tarn")));

    // Unpacked when every file matches its digest.
    EXPECT_TRUE(fp.UnPackOfflineUpdate(app + "\\drive\\OrvexUI.zip", app + "\\spool"));
    EXPECT_EQ(os::readFile(native("spool/Orvex.tarn.message")), "NOUPDATE:false\r\n");
    EXPECT_EQ(os::readFile(native("spool/orvex.tarn")), "program");

    // A changed file, or a file slipped in, refuses the whole pack.
    struct Tamper {
        const char* name;
        QByteArray content;
        const char* says;
    } tampers[] = {{"orvex.ulv", "changed", "A file of the update has been changed: orvex.ulv"},
                   {"evil.dll", "new", "The update holds a file that is not on its list: evil.dll"}};
    for (const Tamper& t : tampers) {
        QFile::remove(native("bad.zip"));
        QFile::copy(native("drive/OrvexUI.zip"), native("bad.zip"));
        write(QString("t/") + t.name, t.content);
        // Added after the digest list was made, which stays as it was: orvex.ulv no longer matches
        // its digest, and evil.dll is not listed at all.
        os::zipAdd(native("bad.zip"), {native(QString("t/") + t.name)});
        forms::ScriptedDialogs script;
        script.Answer(forms::vbOK);
        EXPECT_FALSE(fp.UnPackOfflineUpdate(app + "\\bad.zip", app + "\\refused"));
        EXPECT_TRUE(script.LastAsked().prompt.endsWith(t.says)) << script.LastAsked().prompt.toStdString();
        // The target folder is not even made, so the files are checked before any of them is
        // unpacked there.
        EXPECT_FALSE(QDir(native("refused")).exists());
    }
}

// ---- Save-file dialog ------------------------------------------------------------

TEST_F(FileAndPathFixture, SaveDialogThroughTheControl)
{
    forms::CommonDialog cd;
    forms::ScriptedDialogs script;
    // One answer for each dialog to come, in order: a chosen file, then Cancel.
    script.AnswerText(app + "\\out.csv").Cancel();
    EXPECT_EQ(fp.SaveFileAndPathLocation(cd, "herd.csv", "CSV", {}, "CSV File|*.CSV"), app + "\\out.csv");
    const forms::DialogRequest& r = script.Asked().at(0);
    EXPECT_EQ(r.kind, forms::DialogKind::SaveFile);
    // No title was passed, so the dialog shows the default one.
    EXPECT_EQ(r.title, "Save File");
    EXPECT_EQ(r.fileName, "herd.csv");
    EXPECT_EQ(r.flags, 2);
    // Switched on by the method itself and still set on the caller's control afterwards.
    EXPECT_TRUE(cd.CancelError);
    // Cancel gives an empty result even with the silent argument false; it does not count as an
    // error.
    EXPECT_EQ(fp.SaveFileAndPathLocation(cd, "herd.csv", "CSV", "Export", "CSV File|*.CSV", "1", {}, 2, false), "");

    // A filter index that is not a number: empty when silent, else the
    // error, and no dialog either way.
    const std::size_t asked = script.Asked().size();
    EXPECT_EQ(fp.SaveFileAndPathLocation(cd, {}, "txt", {}, "All Files|*.*", "x"), "");
    // With the silent argument false, the "x" raises error 13, a type mismatch, before any dialog
    // opens.
    EXPECT_EQ(xavtest::ErrorOf([&] {
                  fp.SaveFileAndPathLocation(cd, {}, "txt", {}, "All Files|*.*", "x", {}, 2, false);
              }),
              13);
    EXPECT_EQ(script.Asked().size(), asked);
}

TEST_F(FileAndPathFixture, SaveDialogOfItsOwn)
{
    forms::ScriptedDialogs script;
    script.AnswerText(app + "\\bench").AnswerText(app + "\\b.txt").Cancel();
    // The user typed a name without an extension, so the default one is added: "bench" becomes
    // "bench.CSV". The next answer, b.txt, already has one and keeps it although CSV is the
    // default.
    EXPECT_EQ(fp.SaveFileAndPathLocationX(nullptr, "bench", "CSV", {}, "CSV File|*.CSV", "1", app + "\\spool", 0),
              app + "\\bench.CSV");
    EXPECT_EQ(script.LastAsked().flags, 2621446);
    EXPECT_TRUE(script.LastAsked().centred);
    EXPECT_EQ(fp.SaveFileAndPathLocationX(nullptr, {}, "CSV", "Benchmark"), app + "\\b.txt");
    EXPECT_EQ(script.LastAsked().initDir, app + "\\spool");  // kept from the earlier call
    EXPECT_EQ(script.LastAsked().title, "Benchmark");
    // Cancelled, and called with nothing but the null first argument: the result is empty.
    EXPECT_EQ(fp.SaveFileAndPathLocationX(nullptr), "");

    // A filter index that is not a number: empty when silent, else the error.
    EXPECT_EQ(fp.SaveFileAndPathLocationX(nullptr, {}, "txt", {}, "All Files|*.*", "x"), "");
    // Same rule as for the dialog through the control: error 13 reaches the caller once silent is
    // false.
    EXPECT_EQ(xavtest::ErrorOf([&] {
                  fp.SaveFileAndPathLocationX(nullptr, {}, "txt", {}, "All Files|*.*", "x", {}, 2, false);
              }),
              13);
}

// Recording disks: which kinds of file a search looks for, the search of the
// removable drives, the unpacking of archive programs (never run) and the
// copying of plain files into the spool folder.
#include "app/links/milkrecording/RecordingDisk.h"

#include "app/links/milkrecording/tests/RecordingMedia.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <set>

using xavtest::MediumDrive;

namespace {

// Gathers the numbers of the rows, 1 to 9, that have a medium name; an empty name marks a row as
// not in use. Returning a set lets a test compare all rows at once, so a row switched on by
// mistake fails as well as a missing one.
std::set<int> rowsInUse(const NMR_Handling::RecordingFileTable& t)
{
    std::set<int> out;
    for (int n = 1; n <= 9; ++n)
        if (!t.row(n).mediumName.isEmpty()) out.insert(n);
    return out;
}

TEST(RecordingFileTable, TheKindsInUseFollowTheLoadKindSwitchesAndList)
{
    // With an empty list the load kind and the switches choose the rows. With a list its words
    // choose them, whatever their case or the spaces round them: the sixth case has the Milk Link
    // switch on, yet row 6 stays off. Kind 4 passes over both and uses row 5 alone.
    struct Case {
        const char* what;
        int kind;
        bool restrict;
        const char* herd;
        bool milkLink;
        const char* kinds;
        bool exclNMR, exclUDF;
        std::set<int> rows;
    } cases[] = {
        {"the load screen's cattle search: CDL programs alone", 1, false, "123456", false, "", true, true, {8}},
        {"previous lactations, both excluded", 3, false, "123456", false, "", true, true, {8}},
        {"results, everything allowed", 2, false, "123456", false, "", false, false, {1, 2, 3, 7, 8, 9}},
        {"recordings with the Milk Link switch, no herd number", 1, false, "", true, "", false, false, {1, 6, 8}},
        {"the restriction leaves the member disk alone", 2, true, "123456", false, "", false, false, {1}},
        {"a list switches kinds on; MILKLINK switches nothing", 1, false, "42", true, " udf, cdl ,milklink", false,
         false, {3, 4, 8}},
        {"exclude-UDF still takes the UDF rows out of a list", 1, false, "42", false, "UDF,NMR", false, true, {1}},
        {"unknown words are ignored", 1, false, "42", false, "TEXEL,ZZZ", false, false, {}},
        {"a flock load uses the flock row whatever the list says", 4, false, "42", true, "NMR,CDL,UDF", false, false,
         {5}},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps rows filled by an earlier case out of the comparison.
        NMR_Handling::RecordingFileTable t;
        NMR_Handling::BuildRecordingFileTable(t, c.kind, c.restrict, QString::fromLatin1(c.herd), c.milkLink,
                                              QString::fromLatin1(c.kinds), c.exclNMR, c.exclUDF);
        EXPECT_EQ(rowsInUse(t), c.rows) << c.what;
        EXPECT_EQ(t.flock, c.kind == 4) << c.what;
        // One label and pattern pair for every row in use.
        EXPECT_EQ(t.filter.count(QChar(0)), 2 * static_cast<int>(c.rows.size())) << c.what;
    }
}

// The filter is one string of label, NUL, pattern, NUL for each row in use, in rising row order:
// here rows 1, 2, 3, 7, 8 and 9. The herd number 123456 becomes the UDF pattern 123456.DAT. A
// Johne's results file fits two rows, since its pattern also stands after the semicolon in the
// OZRI row.
TEST(RecordingFileTable, TheFilterPairsFollowTheRowsWithTheHerdNumberInTheUdfNames)
{
    NMR_Handling::RecordingFileTable t;
    NMR_Handling::BuildRecordingFileTable(t, 2, false, QStringLiteral("123456"), false, QString(), false, false);
    const QChar nul(0);
    const QString expected =
        QStringLiteral("NMR/CIS") + nul + "DSMEMBER.EXE" + nul + "Results" + nul + "RESULTS.CSV" + nul + "UDF" + nul +
        "123456.DAT" + nul + "OZRI Results" + nul + "RESULTSOZRI.CSV;*JOHNESRESULTS*.CSV" + nul + "CDL" + nul +
        "CDL*.EXE" + nul + "Johne's Results" + nul + "*JOHNESRESULTS*.CSV" + nul;
    EXPECT_EQ(t.filter, expected);
    // The spool name is fixed while the pattern has wildcards: CDL*.EXE names the program searched
    // for, CDL.DAT the data file expected from it.
    EXPECT_EQ(t.row(8).spoolName, "CDL.DAT");
    EXPECT_EQ(t.row(9).spoolName, "JOHNESRESULTS.CSV");
}

// The members code, placed, error and message are filled by UnpackNMRDisk and live through the
// whole test. Unpack() resets only the first two, so a message from one call is still there at the
// next unless the test clears it; some tests rely on this to show that a call left the message
// alone.
class RecordingDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        xavora::g->g_strPCID = QStringLiteral("PC1");
        xavora::g_strLoadSourceName = QStringLiteral("Recording Disk");
        os::resetDrives();
    }
    // The load source name is a global that outlives the fixture, so it is emptied for the tests
    // that follow.
    void TearDown() override { xavora::g_strLoadSourceName.clear(); }
    // Gives the path only and does not make the folder; a test that puts something there
    // beforehand calls mkpath itself.
    QString spool(const QString& name = {}) const
    {
        return name.isEmpty() ? home.filePath(QStringLiteral("SPOOL")) : home.filePath(QStringLiteral("SPOOL/") + name);
    }
    // The load screen's cattle search (CDL programs only) or another search.
    bool Unpack(int kind, int mode, bool report = true, bool exclude = true, bool milkLink = false)
    {
        code = 0;
        placed.clear();
        return NMR_Handling::UnpackNMRDisk(kind, code, placed, QStringLiteral("123456"), false, milkLink, error, message,
                                           nullptr, mode, report, 0, QString(), exclude, exclude);
    }
    static QByteArray Cdl() { return QByteArrayLiteral("990001,DD002\r\n990002,1\r\n"); }

    xavtest::ProgramFolder home;
    int code = 0;
    QString placed, message;
    bool error = false;
};

TEST_F(RecordingDisk, ACdlProgramOnAStickIsUnpackedFromBehindItsStubReplacingAnOlderFile)
{
    const QByteArray stub = xavtest::ProgramStub();
    // The archive's offsets counted from its own start, or from the start of the program.
    const QByteArray programs[] = {stub + xavtest::MakeZip({{"CDL.DAT", Cdl()}}),
                                   stub + xavtest::MakeZip({{"CDL.DAT", Cdl()}}, quint32(stub.size()))};
    for (const QByteArray& program : programs) {
        MediumDrive stick(QStringLiteral("R"));
        ASSERT_TRUE(stick.Put(QStringLiteral("Cdl0412.exe"), program));
        QDir().mkpath(spool());
        // The older content differs from Cdl(), so the byte comparison below proves that the file
        // was replaced.
        ASSERT_TRUE(xavtest::WriteBytes(spool(QStringLiteral("CDL.DAT")), "an older file"));
        ASSERT_TRUE(Unpack(1, NMR_Handling::kSearchDrivesOnly));
        EXPECT_EQ(code, 8);
        // For an unpacked archive the place is a full path with backslashes, not just a file name.
        EXPECT_EQ(placed, os::toOriginal(home.path()) + QStringLiteral("\\SPOOL\\CDL.DAT"));
        EXPECT_EQ(xavtest::ReadBytes(placed), Cdl());
        EXPECT_FALSE(error);
        EXPECT_TRUE(message.isEmpty());
        // Only the data file is left in the spool folder: no copy of the archive.
        EXPECT_EQ(QDir(spool()).entryList(QDir::Files), QStringList{QStringLiteral("CDL.DAT")});
    }
}

TEST_F(RecordingDisk, ChosenFilesFitTheRowsInUseWhateverTheirCase)
{
    QTemporaryDir downloads;
    const QString exe = QDir(downloads.path()).filePath(QStringLiteral("cdl.exe"));
    ASSERT_TRUE(xavtest::WriteBytes(exe, xavtest::MakeZip({{"CDL.DAT", Cdl()}})));   // a plain zip
    // This file holds the same good archive as the other, so only its name, which does not fit
    // CDL*.EXE, can be the cause of the refusal.
    const QString other = QDir(downloads.path()).filePath(QStringLiteral("herd.exe"));
    ASSERT_TRUE(xavtest::WriteBytes(other, xavtest::MakeZip({{"CDL.DAT", Cdl()}})));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(exe);
        ASSERT_TRUE(Unpack(1, NMR_Handling::kSearchDialogOnly, false));
        EXPECT_EQ(code, 8);
        const forms::DialogRequest& r = dialogs.LastAsked();
        EXPECT_EQ(r.kind, forms::DialogKind::OpenFile);
        EXPECT_EQ(r.title, "Open Recording Disk File");
        // The NUL-separated pair of the table reaches the dialog with a bar between label and
        // pattern, and without the closing NUL.
        EXPECT_EQ(r.filter, "CDL|CDL*.EXE") << "the CDL row alone";
        EXPECT_EQ(r.filterIndex, 1);
        // Canonical paths are compared because one folder can be spelled in several ways, for
        // instance through a symbolic link.
        EXPECT_EQ(QFileInfo(r.initDir).canonicalFilePath(), QFileInfo(home.path()).canonicalFilePath())
            << "no drive searched: the program folder";
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(other);
        // A marker text shows that a refused choice, and the cancelled dialog after it, write no
        // message of their own.
        message = QStringLiteral("kept");
        EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDialogOnly, false));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(message, "kept");
        EXPECT_FALSE(error);
    }
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Cancel();
        EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDialogOnly, false));
        EXPECT_EQ(message, "kept");
    }
}

TEST_F(RecordingDisk, NotExactlyOneFileFoundReportsNothingFoundOrOpensTheDialog)
{
    // Both files fit a row once nothing is excluded, DSMEMBER.EXE the member disk and CDL1.EXE the
    // CDL row. Two matches are treated like none: nothing is unpacked, and the message says that
    // no files were found.
    MediumDrive stick(QStringLiteral("R"));
    const QByteArray zip = xavtest::MakeZip({{"CDL.DAT", Cdl()}});
    ASSERT_TRUE(stick.Put(QStringLiteral("DSMEMBER.EXE"), zip));
    ASSERT_TRUE(stick.Put(QStringLiteral("CDL1.EXE"), zip));
    EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesOnly, true, false));
    EXPECT_EQ(message, "No Recording Disk files have been found.\r\n"
                       "Please insert/attach the recording data media and try again.");
    EXPECT_FALSE(os::fileExists(spool(QStringLiteral("CDL.DAT"))));

    // Unpack() does not empty the message, so without this the text of the call before would fail
    // the check.
    message.clear();
    EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesOnly, false, false));
    EXPECT_TRUE(message.isEmpty()) << "not reported";

    forms::ScriptedDialogs dialogs;
    dialogs.Cancel();
    // Reporting is on, yet the message stays empty: in this mode the dialog takes the place of the
    // report.
    EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesThenDialog, true, false));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(QFileInfo(dialogs.LastAsked().initDir).canonicalFilePath(), QFileInfo(stick.folder()).canonicalFilePath())
        << "the dialog opens on the drive searched";
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(error);
}

TEST_F(RecordingDisk, OnlyTheFirstFlockFileIsCopiedUnderItsOwnName)
{
    MediumDrive stick(QStringLiteral("R"));
    // The second file is put on the stick first, so the choice must follow the names and not the
    // order of writing. The contents differ to show which file was copied.
    ASSERT_TRUE(stick.Put(QStringLiteral("flock2.txt"), "second"));
    ASSERT_TRUE(stick.Put(QStringLiteral("FLOCK1.TXT"), "first"));
    ASSERT_TRUE(Unpack(4, NMR_Handling::kSearchDrivesOnly, true, false));
    // The code for a flock file is 6 although its row in the table is 5, so a code must not be
    // used as a row number.
    EXPECT_EQ(code, 6);
    // A flock file is reported by its bare name, unlike the full path given for an unpacked
    // CDL.DAT.
    EXPECT_EQ(placed, "FLOCK1.TXT");
    EXPECT_EQ(xavtest::ReadBytes(spool(QStringLiteral("FLOCK1.TXT"))), "first");
    EXPECT_FALSE(os::fileExists(spool(QStringLiteral("flock2.txt"))));
}

TEST_F(RecordingDisk, OnlyReadyRemovableAndDiscDrivesAreSearched)
{
    MediumDrive fixed(QStringLiteral("Q"), os::DriveKind::Fixed);
    ASSERT_TRUE(fixed.Put(QStringLiteral("CDL1.EXE"), xavtest::MakeZip({{"CDL.DAT", Cdl()}})));
    EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesOnly));
    // The fixed drive is still attached with a file that fits. Were it searched too, there would
    // be two matches and this call would fail.
    MediumDrive disc(QStringLiteral("S"), os::DriveKind::CdRom);
    ASSERT_TRUE(disc.Put(QStringLiteral("CDL1.EXE"), xavtest::MakeZip({{"CDL.DAT", Cdl()}})));
    EXPECT_TRUE(Unpack(1, NMR_Handling::kSearchDrivesOnly));
}

TEST_F(RecordingDisk, AnArchiveWithAnEntryOutsideTheSpoolFolderIsRefusedWhole)
{
    // The names leave the folder by a parent step, a path from the root, a detour through a
    // subfolder and a drive letter. In the third, sub/.. comes back to SPOOL and the next .. leads
    // out of it.
    const char* unsafe[] = {"../escaped.txt", "/tmp/escaped.txt", "sub/../../escaped.txt", "C:/escaped.txt"};
    for (const char* name : unsafe) {
        MediumDrive stick(QStringLiteral("R"));
        // CDL.DAT stands before the bad entry, so all names have to be checked before anything is
        // written; otherwise it would already lie in the spool folder.
        ASSERT_TRUE(stick.Put(QStringLiteral("CDL1.EXE"),
                              xavtest::MakeSelfExtractingProgram(xavtest::MakeZip(
                                  {{"CDL.DAT", Cdl()}, {QByteArray(name), QByteArrayLiteral("not wanted")}}))));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        message.clear();
        EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesOnly)) << name;
        EXPECT_TRUE(error) << name;
        ASSERT_EQ(dialogs.Asked().size(), 1u) << name;
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Unsafe entry name"))) << name;
        // Told as a zip file that could not be unpacked, under the program's
        // own title, naming no outside program.
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("The zip file "))) << name;
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral(" could not be unpacked.\r\n\r\n"))) << name;
        EXPECT_EQ(dialogs.LastAsked().title, xavora::g->g_strProgName) << name;
        EXPECT_FALSE(os::fileExists(spool(QStringLiteral("CDL.DAT")))) << name << ": nothing is unpacked";
        // Both names with parent steps would land here, one level above SPOOL.
        EXPECT_FALSE(os::fileExists(home.filePath(QStringLiteral("escaped.txt")))) << name;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/escaped.txt"))) << name;
    }
}

TEST_F(RecordingDisk, AFailedUnpackingOfAUdfDiskAsksForTheHerdNumber)
{
    MediumDrive stick(QStringLiteral("R"));
    ASSERT_TRUE(stick.Put(QStringLiteral("CDL1.EXE"), "MZ a program with no archive in it"));
    // The number in this name is not the herd number 123456 that Unpack() passes, which is the
    // situation the message explains. The failure itself comes from CDL1.EXE, which has no archive
    // in it, and is told in a dialog; the advice comes back in the message.
    ASSERT_TRUE(stick.Put(QStringLiteral("654321.DAT"), "udf herd file"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Unpack(1, NMR_Handling::kSearchDrivesOnly));
    EXPECT_TRUE(error);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Not a valid zip file")));
    EXPECT_EQ(message, "\r\n\r\nUDF style files have been found on the disk.\r\n"
                       "Please ensure you have set the Herd Number of the\r\n"
                       "associated address of the selected enterprise.\r\n\r\n"
                       "This can be found through the Customers / Suppliers area of configuration.\r\n\r\n"
                       "To load a different MRO disk please insert it in the drive and press OK, \r\n"
                       "otherwise press Cancel.");

    // Previous lactations with no EXL file: that is said first.
    message.clear();
    // The same scripted dialogs serve both calls, so the second failure needs an answer of its
    // own. Comparing the whole message also shows that the herd number advice is not added to it.
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Unpack(3, NMR_Handling::kSearchDrivesOnly));
    EXPECT_EQ(message, "\r\nUDF Load:\r\n"
                       "No UDF style previous lactation files (EXL*.TXT) have been found on the disk.\r\n"
                       "If loading from a UDF disk please ensure that this file is present.");
}

TEST_F(RecordingDisk, ACopyThatKeepsFailingEndsAfterFiveTries)
{
    MediumDrive stick(QStringLiteral("R"));
    ASSERT_TRUE(stick.Put(QStringLiteral("RESULTS.CSV"), "results"));
    // A folder stands where the copy must go.
    ASSERT_TRUE(QDir().mkpath(spool(QStringLiteral("RESULTS.CSV/inside"))));
    // The working folder belongs to the whole process, so it must be the same after a failed load
    // as before it.
    const QString current = QDir::currentPath();
    code = 0;
    // Called directly because Unpack() always passes a herd number and an empty list of kinds, and
    // this search is for the results file alone.
    EXPECT_FALSE(NMR_Handling::UnpackNMRDisk(2, code, placed, QString(), false, false, error, message, nullptr,
                                             NMR_Handling::kSearchDrivesOnly, true, 0, QStringLiteral("RESULTS"),
                                             false, false));
    EXPECT_TRUE(error);
    EXPECT_EQ(message, "UnpackNMRDisk has created errors after 5 attempts.\r\n"
                       "Please check the file exists on the disk and try again.");
    EXPECT_EQ(QDir::currentPath(), current);
}

TEST_F(RecordingDisk, AMemberDiskIsPresentWhenAnyDriveHoldsOne)
{
    // With true, MILKLINKCOWS.CSV counts as a member disk too; with false only DSMEMBER.EXE does,
    // in any case of the letters. The last two checks show the difference on the same drive.
    EXPECT_FALSE(NMR_Handling::IsNMRDiskPresent(true));
    MediumDrive first(QStringLiteral("R")), second(QStringLiteral("S"));
    MediumDrive fixed(QStringLiteral("Q"), os::DriveKind::Fixed);
    ASSERT_TRUE(fixed.Put(QStringLiteral("DSMEMBER.EXE"), "x"));
    EXPECT_FALSE(NMR_Handling::IsNMRDiskPresent(true)) << "a fixed drive is no recording medium";
    // On the first drive of two: the later, empty drive does not hide it.
    ASSERT_TRUE(first.Put(QStringLiteral("dsmember.exe"), "x"));
    EXPECT_TRUE(NMR_Handling::IsNMRDiskPresent(false));
    // Emptying the first drive leaves the second as the only place where a file can be found.
    ASSERT_TRUE(QFile::remove(first.filePath(QStringLiteral("dsmember.exe"))));
    ASSERT_TRUE(second.Put(QStringLiteral("MILKLINKCOWS.CSV"), "x"));
    EXPECT_FALSE(NMR_Handling::IsNMRDiskPresent(false));
    EXPECT_TRUE(NMR_Handling::IsNMRDiskPresent(true));
}

TEST_F(RecordingDisk, TheOpenFileDialogFallsBackToItsDefaultsAndCutsTheAnswerAtANul)
{
    forms::ScriptedDialogs dialogs;
    // The NUL is joined on as a QChar of its own; what follows it must reach neither the returned
    // path nor the file name.
    dialogs.AnswerText(QStringLiteral("/data/CDL1.EXE") + QChar(0) + QStringLiteral("junk"));
    QString name;
    // Empty title and filter, index 0 and a folder that does not exist each get a default: index 0
    // becomes 1, and the dialog opens in the program folder.
    EXPECT_EQ(NMR_Handling::ShowOpenFileDialog(QString(), QString(), nullptr, 0, QStringLiteral("Z:\\nowhere"), name),
              "/data/CDL1.EXE");
    EXPECT_EQ(name, "CDL1.EXE");
    const forms::DialogRequest& r = dialogs.LastAsked();
    EXPECT_EQ(r.title, "Open File");
    EXPECT_EQ(r.filter, "All Files (*.*)|*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(QFileInfo(r.initDir).canonicalFilePath(), QFileInfo(home.path()).canonicalFilePath());
    dialogs.Cancel();
    // The name still holds CDL1.EXE from the first call, so a cancelled dialog must empty it as
    // well as return an empty path. An index other than 0, here 2, is passed on as it is.
    EXPECT_TRUE(NMR_Handling::ShowOpenFileDialog(QString(), QString(), nullptr, 2, QString(), name).isEmpty());
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(dialogs.LastAsked().filterIndex, 2);
}

} // namespace

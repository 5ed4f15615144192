/*
 * Runs FileAndPath's settings-file methods on a temporary folder and compares the raw lines on
 * disk with what is expected. An edit takes two steps: addLineToIni or removeLineFromIni hands
 * back the text of one section, and updateini writes that text into the file. Which file is used
 * and what its header and seal hold depend on the global Declarations in ulvshared::g, so the
 * fixture binds a fresh one before a test and drops it afterwards. The data-set list is the
 * special case: it carries a checksum section, lives under two names depending on
 * g_bIsFileDataValid, and is kept private to its owner.
 */
#include "libs/shared/state/Declarations.h"
#include "libs/shared/digests/FileSeal.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The same folder is held in two forms: dir gives the path for direct checks on disk, and folder
// gives the backslash form with its closing "\" that the methods under test are handed.
struct SettingsFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    void SetUp() override
    {
        // The program name ends up in the first header line, as in "#Saved From Xavora SV".
        g->g_strProgName = QStringLiteral("Xavora");
        // Flavour 2 together with g_bIsFileDataValid gives the data-set list a real seal; the
        // placeholder test below shows that flavour 0 does not.
        g->g_ProgConFlag(2);
        ulvshared::g = g;
        folder = os::toOriginal(dir.path()) + QStringLiteral("\\");
    }
    void TearDown() override { ulvshared::g.reset(); }
    QStringList lines(const QString& name) { return vb::ReadTextLines(dir.filePath(name)); }
};
} // namespace

// The three calls on one object answer false, true, false: false while the file is being made,
// true at the next call, false again after that. The result therefore cannot be read as "the file
// exists".
TEST_F(SettingsFixture, NewFilesGetTheirHeaderLines)
{
    FileAndPath fp;
    QString p = folder;
    EXPECT_FALSE(fp.checkIniExists(INI_BENCHDATA, &p));
    EXPECT_EQ(lines("benchmark.ulv"),
              (QStringList{"#Saved From Xavora SV", "#Orvex Data Version :7.4.051",
                           "#Benchmark Control Data Version :0.0.001", "#Benchmark Settings Follow"}));
    EXPECT_TRUE(fp.checkIniExists(INI_BENCHDATA, &p));
    EXPECT_FALSE(fp.checkIniExists(INI_BENCHDATA, &p));

    // While the data is not marked valid, the list goes to filedata.tmp instead of filedata.ulv.
    // Its six lines are four header lines and then the checksum section, so mid(4) picks the last
    // two.
    g->g_bIsFileDataValid = false;
    fp.checkIniExists(INI_FILEDATA, &p);
    const QStringList fd = lines("filedata.tmp");
    ASSERT_EQ(fd.size(), 6);
    EXPECT_EQ(fd.mid(4), (QStringList{"[checksum]", "PROVISONAL FILEDATA"}));
}

// A newcomer's favourite reports are marked as kept on this computer (" RV")
// unless their folder is the server location, at any vet module level; the
// other settings files keep the level's marker.
TEST_F(SettingsFixture, FavouritesAreMarkedAsServerCopyOnlyInTheServerLocation)
{
    // The program folder is found through XAVORA_HOME, so it has to point at the folder where the
    // loop writes xavsettings.ulv; the value is put back after the loop because it belongs to the
    // whole process.
    const QByteArray oldHome = qgetenv("XAVORA_HOME");
    qputenv("XAVORA_HOME", dir.path().toLocal8Bit());
    // A null server leaves the [onfarm] section out, "here" stands for the test folder, and other
    // text becomes C:\Other\. The last two fields are the first lines expected in favreports.ulv
    // and benchmark.ulv.
    struct Case { int level; const char* server; const char* favourites; const char* bench; };
    const QString here = folder;
    const Case cases[] = {
        {0, nullptr, "#Saved From Xavora RV", "#Saved From Xavora SV"},
        {0, "elsewhere", "#Saved From Xavora RV", "#Saved From Xavora SV"},
        {0, "here", "#Saved From Xavora SV", "#Saved From Xavora SV"},
        {2, "here", "#Saved From Xavora SV", "#Saved From Xavora SV"},
        {1, nullptr, "#Saved From Xavora RV", "#Saved From Xavora RV"},
        {4, "here", "#Saved From Xavora SV", "#Saved From Xavora SV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << (c.server ? c.server : "-"));
        // The marker is looked for in newly made files, so both go before each case; otherwise the
        // header left by the case before would be read.
        QDir(dir.path()).remove(QStringLiteral("favreports.ulv"));
        QDir(dir.path()).remove(QStringLiteral("benchmark.ulv"));
        QStringList settings{"#Saved From Xavora SV", "#Orvex Data Version :7.4.051", "#XavSettings Data Version :0.0.001",
                             "#Vet Settings Follow"};
        if (c.server) {
            // For {0, "here"} the line becomes "Server Location," plus the very folder passed to
            // checkIniExists, and the favourites get SV. For {0, "elsewhere"} the two folders
            // differ and they get RV, while the benchmark file has SV both times.
            const QString server = QLatin1String(c.server) == QLatin1String("here") ? here : QStringLiteral("C:\\Other\\");
            settings << "[onfarm]" << QStringLiteral("Server Location,") + server;
        }
        vb::WriteTextLines(dir.filePath("xavsettings.ulv"), settings);
        g->g_intXavLevel = c.level;
        FileAndPath fp;
        QString p = folder;
        fp.checkIniExists(INI_FAVREPORTS, &p);
        // The call takes the folder through a pointer it could write to, so the second call starts
        // from a fresh value.
        p = folder;
        fp.checkIniExists(INI_BENCHDATA, &p);
        // value(0) yields an empty string when there are no lines, so a file that was not made
        // shows up as a failed comparison and not as an index out of range.
        EXPECT_EQ(lines("favreports.ulv").value(0), QString::fromLatin1(c.favourites));
        EXPECT_EQ(lines("benchmark.ulv").value(0), QString::fromLatin1(c.bench));
    }
    qputenv("XAVORA_HOME", oldHome);
}

// The file on disk carries version 0.0.002, which counts as old. One answer is scripted for two
// calls: the first shows the message and returns true, the second returns false without asking
// again.
TEST_F(SettingsFixture, OldVersionIsReportedOncePerFolder)
{
    vb::WriteTextLines(dir.filePath("xavsettings.ulv"),
                       {"#Saved From Xavora SV", "#Orvex Data Version :7.4.051", "#XavSettings Data Version :0.0.002",
                        "#Vet Settings Follow"});
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    FileAndPath fp;
    QString p = folder;
    EXPECT_TRUE(fp.checkIniExists(INI_XavSETTINGS, &p));
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("Your XavSettings is old!"));
    EXPECT_FALSE(fp.checkIniExists(INI_XavSETTINGS, &p));
}

TEST_F(SettingsFixture, SectionsAreAddedReplacedAndRead)
{
    FileAndPath fp;
    QString p = folder;
    // For a section not yet in the file, the text returned is the heading, a blank line and the
    // new entry, joined by CR LF. It reaches the disk through the updateini call that follows.
    const QString t = fp.addLineToIni("misc", "X", INI_BENCHDATA, "1", &p);
    EXPECT_EQ(t, QStringLiteral("[misc]\r\n\r\nX,1"));
    fp.updateini("misc", t, INI_BENCHDATA, &p);
    fp.updateini("other", fp.addLineToIni("other", "A", INI_BENCHDATA, "9", &p), INI_BENCHDATA, &p);
    // The key X is already there, so its line is replaced: X,1 becomes X,2,3,4, and commas within
    // the value simply make more fields.
    fp.updateini("misc", fp.addLineToIni("misc", "X", INI_BENCHDATA, "2,3,4", &p), INI_BENCHDATA, &p);
    // A rewritten section moves to the end of the file, which is why [other] now stands before
    // [misc]. The empty first line belongs to the expected result.
    EXPECT_EQ(lines("benchmark.ulv"),
              (QStringList{"", "#Saved From Xavora SV", "#Orvex Data Version :7.4.051",
                           "#Benchmark Control Data Version :0.0.001", "#Benchmark Settings Follow", "[other]", "A,9",
                           "[misc]", "", "X,2,3,4"}));
    fp.updateini("misc", fp.addLineToIni("misc", "B", INI_BENCHDATA, "7", &p), INI_BENCHDATA, &p);
    auto d = fp.GetIniSectionDictionary("misc", INI_BENCHDATA, &p, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Count(), 2);
    // Index 0 of an entry's array is its key, so X,2,3,4 fills four places and index 3 is "4". B,7
    // has two fields of its own, yet its array is four long as well.
    EXPECT_EQ(d->Item(QStringLiteral("B")).ArrayRef().size(), 4u);
    EXPECT_EQ(d->Item(QStringLiteral("X")).ArrayRef()[3].ToString(), QStringLiteral("4"));
    // Like an addition, a removal returns the remaining text of the section, ready to be passed to
    // updateini.
    const QString removed = fp.removeLineFromIni("misc", "X", INI_BENCHDATA, &p);
    EXPECT_EQ(removed, QStringLiteral("[misc]\r\n\r\nB,7"));
}

TEST_F(SettingsFixture, DataSetListIsRewrittenWithItsChecksumSection)
{
    g->g_bIsFileDataValid = true;
    FileAndPath fp;
    QString p = folder;
    fp.updateini("DataSets", fp.addLineToIni("DataSets", "Farm1", INI_FILEDATA, "x", &p), INI_FILEDATA, &p);
    fp.updateini("DataSets", fp.addLineToIni("DataSets", "Farm2", INI_FILEDATA, "y", &p), INI_FILEDATA, &p);
    const QString file = dir.filePath("filedata.ulv");
    QStringList l = lines("filedata.ulv");
    // Two rewrites leave one checksum section: the old one is replaced, not followed by another.
    EXPECT_EQ(l.count("[checksum]"), 1);
    // Of the last seven lines the first six are compared here; the seventh is the seal, checked
    // separately below.
    EXPECT_EQ(l.mid(l.size() - 7, 6), (QStringList{"[DataSets]", "", "Farm1,x", "Farm2,y", "", "[checksum]"}));
    // The last line is the seal of everything before it, as the reader checks it.
    QString body, seal;
    ASSERT_TRUE(ulvshared::ReadSumFile(body, seal, file));
    EXPECT_EQ(seal, l.last());
    EXPECT_EQ(ulvshared::ReadChecksumWords(seal), ulvshared::CalcCRC16(body));
    EXPECT_TRUE(ulvshared::IsFileSealValid(file));

    // A line changed behind the program's back is found out ...
    l[l.indexOf("Farm1,x")] = QStringLiteral("Farm1,z");
    // The old seal line goes back unchanged under a changed entry, so the CRC of the body no
    // longer agrees with it.
    vb::WriteTextLines(file, l);
    EXPECT_FALSE(ulvshared::IsFileSealValid(file));
    // ... and every rewrite seals the list afresh.
    fp.updateini("DataSets", fp.removeLineFromIni("DataSets", "Farm2", INI_FILEDATA, &p), INI_FILEDATA, &p);
    EXPECT_TRUE(ulvshared::IsFileSealValid(file));
    // The rewrite starts from the lines on disk, so Farm1,z is carried over and covered by the new
    // seal.
    EXPECT_EQ(lines("filedata.ulv").count("Farm1,z"), 1);

    // The version rewrite reseals too, in any flavour.
    vb::WriteTextLines(file, {"#FileData Data Version :0.0.003", "[DataSets]", "Farm1,x", "[checksum]", "xxxxx"});
    // The list starts with version 0.0.003 and "xxxxx" in place of a seal; the call must bring the
    // version to 0.0.004 and put a real seal there in the same rewrite.
    fp.UpdateIniVersionNumber(INI_FILEDATA, &p);
    EXPECT_EQ(lines("filedata.ulv").first(), QStringLiteral("#FileData Data Version :0.0.004"));
    EXPECT_TRUE(ulvshared::IsFileSealValid(file));
}

// Every settings file reads back the letters it was given, in the code page
// it is written in, also where their bytes could pass for UTF-8; the list
// stays sealed.
TEST_F(SettingsFixture, SettingsFilesReadBackTheLettersTheyWereGiven)
{
    g->g_bIsFileDataValid = true;
    FileAndPath fp;
    QString p = folder;
    const QString names[] = {QStringLiteral("JOS\u00c9\u2019S FARM"), QStringLiteral("\u00e9FARM")};
    for (const std::int32_t ini : {INI_FILEDATA, INI_XavSETTINGS, INI_FAVREPORTS, INI_BENCHDATA}) {
        for (const QString& name : names) {
            fp.updateini("Security", fp.addLineToIni("Security", name, ini, name + QStringLiteral(" \u00c2\u00b0"), &p),
                         ini, &p);
            // The second name is added to a section that already holds the first, so the file's
            // accented text is read and written again, not just written once.
            vb::DictionaryPtr d = fp.GetIniSectionDictionary("Security", ini, &p);
            ASSERT_TRUE(d && d->Exists(vb::Variant(name))) << ini << " " << name.toStdString();
            EXPECT_EQ(d->Item(vb::Variant(name)).ArrayRef()[1].ToString(), name + QStringLiteral(" \u00c2\u00b0"));
            if (ini == INI_FILEDATA) EXPECT_TRUE(ulvshared::IsFileSealValid(dir.filePath("filedata.ulv"))) << name.toStdString();
        }
    }
}

// The data-set list names the farms: it is written readable by its owner
// alone, however the program's file mask is set, and stays so when rewritten.
TEST_F(SettingsFixture, DataSetListIsReadableByItsOwnerAlone)
{
    // Files made as under the usual mask, which lets everyone read them.
    struct Mask {
        // The destructor puts the process-wide mask back even when an ASSERT leaves the test
        // early.
        mode_t old = ::umask(022);
        ~Mask() { ::umask(old); }
    } mask;
    for (bool valid : {false, true}) {
        g->g_bIsFileDataValid = valid;
        FileAndPath fp;
        QString p = folder;
        fp.updateini("DataSets", fp.addLineToIni("DataSets", "Farm1", INI_FILEDATA, "x", &p), INI_FILEDATA, &p);
        const QString file = dir.filePath(valid ? "filedata.ulv" : "filedata.tmp");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // Masking with 0777 drops the file-type bits that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << valid;
        ::chmod(QFile::encodeName(file).constData(), 0644);
        // The mode was just loosened to 0644, so this rewrite shows that 0600 is set again and not
        // merely when the file is first made.
        fp.updateini("DataSets", fp.addLineToIni("DataSets", "Farm2", INI_FILEDATA, "y", &p), INI_FILEDATA, &p);
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << valid;
    }
    // Other settings files are not private.
    FileAndPath fp;
    QString p = folder;
    fp.checkIniExists(INI_BENCHDATA, &p);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("benchmark.ulv")).constData(), &st), 0);
    // 0666 less the mask 022 gives 0644, the ordinary mode of a new file.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A real seal needs both conditions, and each case fails one of them: flavour 0 with valid data,
// then flavour 2 with data not marked valid. Either way the last line stays "xxxxx".
TEST_F(SettingsFixture, DataSetListKeepsThePlaceholderUnlessValidInTheVetProgram)
{
    struct Case {
        std::int16_t flavour;
        bool valid;
        const char* file;
    };
    const Case cases[] = {{0, true, "filedata.ulv"}, {2, false, "filedata.tmp"}};
    for (const Case& c : cases) {
        auto other = std::make_shared<Declarations>();
        other->g_ProgConFlag(c.flavour);
        other->g_bIsFileDataValid = c.valid;
        // This replaces the fixture's global state for the case; TearDown resets whatever is bound
        // at the end.
        ulvshared::g = other;
        FileAndPath fp;
        QString p = folder;
        fp.updateini("DataSets", fp.addLineToIni("DataSets", "Farm1", INI_FILEDATA, "x", &p), INI_FILEDATA, &p);
        EXPECT_EQ(lines(c.file).last(), QStringLiteral("xxxxx")) << c.flavour;
        if (!c.valid) {
            // The version rewrite must not turn the placeholder into a seal while the data is not
            // valid.
            fp.UpdateIniVersionNumber(INI_FILEDATA, &p);
            EXPECT_EQ(lines(c.file).last(), QStringLiteral("xxxxx")) << c.flavour;
        }
    }
}

// Just the version line changes, from 0.0.000 to 0.0.001; the section keeps its place, unlike one
// written by updateini.
TEST_F(SettingsFixture, UpdateVersionRewritesTheVersionLine)
{
    vb::WriteTextLines(dir.filePath("benchmark.ulv"),
                       {"#Saved From Xavora SV", "#Benchmark Control Data Version :0.0.000", "", "[a]", "k,v"});
    FileAndPath fp;
    QString p = folder;
    // Set beforehand to show that the version rewrite clears it.
    g->g_blnUpdateFileData = true;
    fp.UpdateIniVersionNumber(INI_BENCHDATA, &p);
    EXPECT_EQ(lines("benchmark.ulv"),
              (QStringList{"#Saved From Xavora SV", "#Benchmark Control Data Version :0.0.001", "", "[a]", "k,v"}));
    EXPECT_FALSE(g->g_blnUpdateFileData.ToBool());
    // No working copy may be left beside the file.
    EXPECT_FALSE(QFile::exists(dir.filePath("benchmark.ulv.tmp")));
}

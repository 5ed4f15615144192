// The recording load screen: its modes, the recording file choice, and a
// cattle recording disk found on a memory stick, unpacked and loaded into a
// fresh data set through the user's clicks and keys.
#include "app/imports/dialogs/frmNMRLoad.h"

#include "app/imports/readers/tests/CdlFile.h"
#include "app/imports/loaders/tests/LoaderDataSet.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "app/links/milkrecording/RecordingDisk.h"
#include "app/links/milkrecording/tests/RecordingMedia.h"
#include "app/tests/RealInput.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using xavtest::MediumDrive;
using xavtest::cdl::Animal;
using xavtest::cdl::kHerd;
using xavtest::cdl::Rec;

namespace {

// Held once because the tests expect the same wording after the set-up, on the shown screen, and
// again after a Proceed that found nothing.
const QString kInsertMedia =
    QStringLiteral("Please insert/attach recording data media to PC and click 'Proceed' or select 'Find File'.");

// The set-up flags by name; those not named are off.
struct SetUp {
    // "B1" leads to the cattle modes in the tests below; the sheep tests put "S1" here instead.
    QString enterprise = QStringLiteral("B1");
    bool prevLacts = false, bcms = false, niHerd = false, orvex = false, interherd = false, ozri = false,
         westfalia = false, generic = false, cdl = false, edidap = false, recordings = false, ctsDirect = false,
         limited = false, lely = false, breedPlan = false, genericAnimal = false, usageCsv = false;
};

// Spells the named flags out in the parameter order of the set-up call. They are nearly all plain
// bools, so a swapped pair would still compile and quietly choose another mode. The two literal
// false values are the flags that change nothing in the screen.
void SetUpScreen(frmNMRLoad& f, const SetUp& s)
{
    f.frmNMRLoadSetUpParams(s.enterprise, s.prevLacts, false, s.bcms, s.niHerd, s.orvex, s.interherd, s.ozri, false,
                            s.westfalia, s.generic, s.cdl, s.edidap, s.recordings, s.ctsDirect, s.limited, s.lely,
                            s.breedPlan, s.genericAnimal, s.usageCsv);
}

// Gives each test an import data set, an empty load source name and a beep counter. The name and
// the beep handler live outside the fixture, so they are put back in TearDown as well as set here.
class RecordingLoadScreen : public xavtest::ImportRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ImportRunTest::SetUp());
        os::resetDrives();
        // A flock set-up restores the name it found on opening, so one left over from an earlier
        // test would show up in the results.
        xavora::g_strLoadSourceName.clear();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it is replaced while the fixture still exists; a
        // later beep would otherwise count into a destroyed object.
        forms::SetBeepHandler({});
        xavora::g_strLoadSourceName.clear();
        ImportRunTest::TearDown();
    }
    // A herd file of three cows, UK123456100001 to 3, as a CDL export
    // program on the medium.
    static QByteArray CdlProgram()
    {
        QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                             Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
        // The cow's number is both her key in the file and the last digit of her tag, so cow 2
        // becomes UK123456100002. The fixed prefix leaves room for one digit: a tenth cow would
        // get a tag one character too long.
        for (int cow = 1; cow <= 3; ++cow) {
            const QString n = QString::number(cow);
            lines << Animal(n, QStringLiteral("UK12345610000") + n, QStringLiteral("20170301"),
                            {{3, QStringLiteral("20180101")}, {4, QStringLiteral("1")}, {19, QStringLiteral("HO")}});
        }
        // Join puts line ends between the records and the extra one closes the last, so the final
        // record ends like the others.
        const QByteArray data = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
        // The entry name matters: the Proceed test looks for SPOOL/CDL.DAT after unpacking.
        return xavtest::MakeSelfExtractingProgram(xavtest::MakeZip({{"CDL.DAT", data}}));
    }
    // The test framework builds a new fixture for each test, so the count starts at zero without a
    // reset.
    int beeps = 0;
};

// Several cases set two choices together to pin which wins: a sheep enterprise with the BCMS flag
// is still a flock disk, CTS Direct goes before plain BCMS, and BCMS goes before CDL. Find File is
// expected on for the two disk modes, while the recordings file mode has neither Find File nor an
// immediate start.
TEST_F(RecordingLoadScreen, TheSetUpChoosesTheModeItsNameAndWhetherItStartsAtOnce)
{
    struct Case {
        const char* what;
        ::SetUp s;
        frmNMRLoad::Mode mode;
        const char* name;
        bool findFile, atOnce;
    };
    // Starts from the default flags and lets the case change what it needs. The type is written
    // ::SetUp because inside a test body the plain name finds the fixture's SetUp method.
    auto with = [](auto set) {
        ::SetUp s;
        set(s);
        return s;
    };
    const Case cases[] = {
        {"sheep, generic file", with([](::SetUp& s) { s.enterprise = "S1"; s.generic = true; }),
         frmNMRLoad::Mode::GenericFile, "Generic File Import", false, true},
        {"sheep", with([](::SetUp& s) { s.enterprise = "S1"; s.bcms = true; }), frmNMRLoad::Mode::SheepFlockDisk,
         "Sheep Flock Disk", true, false},
        {"sheep usage merge", with([](::SetUp& s) { s.enterprise = "S1"; s.usageCsv = true; }),
         frmNMRLoad::Mode::UsageCsvMerge, "Usage Merge CSV File", false, true},
        {"CTS direct", with([](::SetUp& s) { s.bcms = s.ctsDirect = true; }), frmNMRLoad::Mode::CTSDirect, "CTS Direct",
         false, true},
        {"BCMS before the rest", with([](::SetUp& s) { s.bcms = s.cdl = true; }), frmNMRLoad::Mode::BCMS, "BCMS File",
         false, true},
        {"Interherd", with([](::SetUp& s) { s.interherd = s.ozri = true; }), frmNMRLoad::Mode::Interherd,
         "Interherd File", false, true},
        {"CDL", with([](::SetUp& s) { s.cdl = true; }), frmNMRLoad::Mode::CDL, "CDL File", false, true},
        {"recordings file", with([](::SetUp& s) { s.recordings = true; }), frmNMRLoad::Mode::RecordingsFile,
         "Recordings File", false, false},
        {"generic animal file", with([](::SetUp& s) { s.genericAnimal = true; }), frmNMRLoad::Mode::GenericAnimal,
         "Generic Animal File", false, true},
        {"nothing asked: a recording disk", ::SetUp{}, frmNMRLoad::Mode::RecordingDisk, "Recording Disk", true, false},
    };
    for (const Case& c : cases) {
        // A fresh screen for each case, so no control keeps a state from the mode before.
        frmNMRLoad f;
        SetUpScreen(f, c.s);
        EXPECT_EQ(f.LoadMode(), c.mode) << c.what;
        EXPECT_EQ(xavora::g_strLoadSourceName, QString::fromLatin1(c.name)) << c.what;
        // The caption is built around the source name: "CDL File" gives "Xavora - CDL File Load".
        EXPECT_EQ(f.Caption(), QStringLiteral("Xavora - ") + QString::fromLatin1(c.name) + QStringLiteral(" Load"))
            << c.what;
        EXPECT_EQ(f.cmdFindFile->Enabled(), c.findFile) << c.what;
        EXPECT_EQ(f.StartsAtOnce(), c.atOnce) << c.what;
        if (c.mode == frmNMRLoad::Mode::RecordingDisk) EXPECT_EQ(f.rtbNMR->Text(), kInsertMedia);
        forms::Unload(f);
    }
}

TEST_F(RecordingLoadScreen, ClosingAfterAFlockSetUpRestoresTheNameInForce)
{
    // Differs from both names the two set-ups below write, so a restored name can be told from one
    // newly set.
    xavora::g_strLoadSourceName = QStringLiteral("CDL File");
    {
        frmNMRLoad f;
        ::SetUp s;
        s.enterprise = QStringLiteral("S1");
        SetUpScreen(f, s);
        EXPECT_EQ(xavora::g_strLoadSourceName, "Sheep Flock Disk");
        // Abandon is called without the screen ever having been shown; the name must come back
        // even so.
        f.Abandon();
    }
    EXPECT_EQ(xavora::g_strLoadSourceName, "CDL File");
    {
        // The name is "CDL File" again at this point, so finding "Recording Disk" afterwards
        // proves that this set-up wrote it and that closing did not undo it.
        frmNMRLoad f;
        SetUpScreen(f, ::SetUp{});
        f.Abandon();
    }
    EXPECT_EQ(xavora::g_strLoadSourceName, "Recording Disk") << "other set-ups leave the screen's name";
}

TEST_F(RecordingLoadScreen, ABcmsSetUpClosesOnActivationHavingDoneNothing)
{
    frmNMRLoad f;
    ::SetUp s;
    s.bcms = true;
    SetUpScreen(f, s);
    // No answer is scripted, since no question is expected; the list of asked dialogs is checked
    // to be empty once the screen has closed.
    forms::ScriptedDialogs dialogs;
    const long animals = Count(QStringLiteral("Livestock"));
    // Modeless, so that Show returns and the test can wait for the close itself. The wait also
    // runs the event loop, which the activation may need.
    f.Show(forms::vbModeless);
    // Activated at once offscreen; under a window manager when it gives the focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Loaded(); }, 5000));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
}

TEST_F(RecordingLoadScreen, TheRecordingFileChoiceByMouseAndKeys)
{
    frmNMRLoad f;
    ::SetUp s;
    s.recordings = true;
    SetUpScreen(f, s);
    f.Show(forms::vbModeless);
    // Lets the pending show and layout events run before the controls are read or clicked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.fraRecordings->Visible());
    EXPECT_FALSE(f.fraNMR->Visible());
    EXPECT_EQ(f.cboRecordingFile->Text(), "CDL");
    EXPECT_TRUE(f.cboRecordingFile->Enabled());
    EXPECT_TRUE(f.chkBulkTank->Enabled());
    EXPECT_EQ(f.chkBulkTank->Caption(), "Load Last Bulk Tank Recording");
    EXPECT_FALSE(f.cmdFindFile->Enabled());
    // The form's own flag and the Qt widget are both checked, as a click obeys the widget's state.
    EXPECT_FALSE(f.cmdFindFile->widget()->isEnabled());
    xavtest::KeepScreenPicture(f, QStringLiteral("recording_load_file_choice.png"));

    // Bulk tank without the previous recordings: the red note.
    ASSERT_TRUE(xavtest::Click(f.chkBulkTank));
    EXPECT_TRUE(f.lblBulkTank->Visible());
    ASSERT_TRUE(xavtest::Click(f.chkPrevLacts));
    // With the previous recordings ticked as well, the note goes and the caption changes from the
    // last bulk tank recording to all of them. The bulk tank box itself stays ticked, which the
    // EDI-DAP step below relies on.
    EXPECT_FALSE(f.lblBulkTank->Visible());
    EXPECT_EQ(f.chkBulkTank->Caption(), "Load All Bulk Tank Recordings");

    // Down to EDI-DAP: no bulk tank for it.
    ASSERT_TRUE(xavtest::Click(f.cboRecordingFile->widget()));
    // The click may have opened the drop-down list, which would take the Down key meant for the
    // box. Escape closes it first; if no list opened, the pointer is null and nothing is sent.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    xavtest::Press(f.cboRecordingFile->widget(), Qt::Key_Down);
    EXPECT_EQ(f.cboRecordingFile->Text(), "EDI-DAP");
    EXPECT_FALSE(f.chkBulkTank->Enabled());
    // The box was ticked earlier, so this shows that choosing EDI-DAP clears the tick too and does
    // not just grey it out.
    EXPECT_EQ(f.chkBulkTank->Value(), 0);
    EXPECT_TRUE(f.chkPrevLacts->Enabled());
    xavtest::Press(f.cboRecordingFile->widget(), Qt::Key_Up);
    EXPECT_EQ(f.cboRecordingFile->Text(), "CDL");
    EXPECT_TRUE(f.chkBulkTank->Enabled());

    // Text that names no kind: Proceed off, and the focus is kept with a beep.
    f.cboRecordingFile->Text(QStringLiteral("Parlour"));
    EXPECT_FALSE(f.cmdProceed->Enabled());
    EXPECT_FALSE(f.chkPrevLacts->Enabled());
    bool cancel = false;
    // Validate is called directly instead of moving the focus away. Cancel goes in false and must
    // come back true, which is how the box refuses to let the focus leave.
    f.cboRecordingFile->Validate(cancel);
    EXPECT_TRUE(cancel);
    // The counter has run since the start of the test, so exactly one also means that none of the
    // earlier steps beeped.
    EXPECT_EQ(beeps, 1);

    f.cboRecordingFile->Text(QStringLiteral("Lely"));
    EXPECT_TRUE(f.cmdProceed->Enabled());
    // Escape on the list closes the list, not the screen; elsewhere it closes the choice.
    xavtest::Press(f.cboRecordingFile->widget(), Qt::Key_Escape);
    ASSERT_TRUE(f.Loaded());
    // The click moves on to a control other than the list, and succeeds because "Lely" has made
    // the check box available again after the unknown text had switched it off.
    ASSERT_TRUE(xavtest::Click(f.chkPrevLacts));
    xavtest::Press(f.chkPrevLacts->widget(), Qt::Key_Escape);
    EXPECT_FALSE(f.Loaded());
}

TEST_F(RecordingLoadScreen, ACattleRecordingDiskOnAStickLoadsItsHerdThroughProceed)
{
    // The drive exists from here on but holds no file, which gives the first Proceed something to
    // search and nothing to find.
    MediumDrive stick(QStringLiteral("R"));
    frmNMRLoad f;
    SetUpScreen(f, ::SetUp{});
    f.Show(forms::vbModeless);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.rtbNMR->Text(), kInsertMedia);
    xavtest::KeepScreenPicture(f, QStringLiteral("recording_load_waiting.png"));

    // Nothing on the stick yet: the screen says so and waits.
    {
        // Kept in its own block so that this scripted answer and its record are gone before the
        // second Proceed is watched.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(f.cmdProceed));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, "No Recording Disk files have been found.\r\n"
                                              "Please insert/attach the recording data media and try again.");
        // The buttons value carries the icon together with the buttons, so it is masked to test
        // the exclamation icon alone.
        EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbExclamation, forms::vbExclamation);
        ASSERT_TRUE(f.Loaded());
        // A search that finds nothing must leave the same screen ready for another try, with the
        // three buttons on and the prompt back, because the next step clicks Proceed on it again.
        EXPECT_TRUE(f.cmdProceed->Enabled());
        EXPECT_TRUE(f.cmdFindFile->Enabled());
        EXPECT_TRUE(f.cmdAbandon->Enabled());
        EXPECT_EQ(f.rtbNMR->Text(), kInsertMedia);
    }

    // The stick goes in.
    ASSERT_TRUE(stick.Put(QStringLiteral("CDL0412.EXE"), CdlProgram()));
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(xavtest::Click(f.cmdProceed));
    // No dialog is expected during the load; any that appears is reported with its own text, which
    // tells more than a failed count.
    for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    EXPECT_FALSE(f.Loaded()) << "the screen closes when the load is done";
    // The first record written by CdlProgram is 990001, so these six characters show that the
    // program was unpacked into the spool folder with its contents intact.
    EXPECT_EQ(xavtest::ReadBytes(home.filePath(QStringLiteral("SPOOL/CDL.DAT"))).left(6), "990001");
    // The asterisk is the wildcard of this SQL dialect. The prefix is the three cows' tags without
    // their last digit, so other animals in the data set do not disturb the count.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), 3);
    EXPECT_EQ(HerdListTags(QStringLiteral("recording_load_herd.png")).filter(QStringLiteral("UK12345610000")).size(), 3);
    // A level of zero means that the load left no transaction open on the connection.
    EXPECT_EQ(db->TransactionLevel(), 0);
}

TEST_F(RecordingLoadScreen, FindFileCancelledClosesTheScreenAndAChosenCdlProgramIsLoaded)
{
    {
        frmNMRLoad f;
        SetUpScreen(f, ::SetUp{});
        f.Show(forms::vbModeless);
        QCoreApplication::processEvents();
        forms::ScriptedDialogs dialogs;
        dialogs.Cancel();
        // The button is worked by keyboard here and by mouse in the second half, so both ways into
        // Find File are covered.
        f.cmdFindFile->widget()->setFocus();
        xavtest::Press(f.cmdFindFile->widget(), Qt::Key_Space);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().title, "Open Recording Disk File");
        EXPECT_FALSE(f.Loaded());
    }
    // The folder is deleted when this object goes out of scope, so it has to outlive the load that
    // reads the program from it.
    QTemporaryDir downloads;
    const QString program = QDir(downloads.path()).filePath(QStringLiteral("cdl.exe"));
    ASSERT_TRUE(xavtest::WriteBytes(program, CdlProgram()));
    frmNMRLoad f;
    SetUpScreen(f, ::SetUp{});
    f.Show(forms::vbModeless);
    QCoreApplication::processEvents();
    forms::ScriptedDialogs dialogs;
    // The scripted answer stands for the path picked in the file dialog; it must be in place
    // before the click, which asks for it.
    dialogs.AnswerText(program);
    ASSERT_TRUE(xavtest::Click(f.cmdFindFile));
    ASSERT_EQ(dialogs.Asked().size(), 1u) << "unpacked once; CDL.DAT is not a program to unpack again";
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), 3);
}

// A herd as a spreadsheet program saves it: as its plain CSV (in the
// Windows code page), as "CSV UTF-8" (the byte-order mark first) and as
// UTF-8 without the mark (LF lines, as other programs save it).
struct SavedForm {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    QByteArray (*bytes)(const QStringList& lines);
    bool everyCharacter;   // holds characters past the code page
};
// The forms differ in encoding, mark and line ends, while the lines passed in stay the same. The
// code page form cannot hold every Unicode letter, so its flag is false and the test leaves out
// the cow whose name needs more.
const SavedForm kSavedForms[] = {
    {"CodePage", [](const QStringList& l) { return vb::ToCp1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); },
     false},
    {"Utf8WithMark",
     [](const QStringList& l) { return "\xEF\xBB\xBF" + (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); },
     true},
    {"Utf8", [](const QStringList& l) { return (l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }, true},
};

// Joins the load screen fixture with the saved form as parameter, so the test body runs once for
// each entry of the table.
class SpreadsheetFileLoad : public RecordingLoadScreen, public ::testing::WithParamInterface<SavedForm> {};

// The generic animal file saved in each form, chosen on the load screen: the
// same animals, names and dates each time; the heading before the mark is
// found, no name is read as its UTF-8 bytes, and a name of the 40 characters
// the herd keeps is kept whole.  A UTF-8 file keeps letters past the code
// page too.
TEST_P(SpreadsheetFileLoad, TheGenericAnimalFileGivesTheSameHerdInEachForm)
{
    // Forty characters, of which nine are not ASCII: eight take two bytes in UTF-8 and the curly
    // apostrophe takes three, making 50 bytes. A limit counted in bytes would therefore cut the
    // name short, though it fits when counted in characters.
    const QString longName = QStringLiteral("Gwenll\u00efan Si\u00e2n D\u00e1ith\u00ed O\u2019Br\u00ed\u00e9n-Pr\u00ffce No\u00ebl");
    ASSERT_EQ(longName.size(), 40);
    // The curly apostrophe and the euro sign are in the Windows code page but not in Latin-1, so a
    // reader that mixed up the two would spoil these names. The first cow alone has a DATE ON and
    // a SOURCE; the others leave both fields empty.
    QStringList lines = {QStringLiteral("EARTAG,DOB,SEX,PED NAME,DATE ON,SOURCE"),
                         QStringLiteral("UK123456100001,14/03/2019,F,O\u2019Brien\u2019s Zo\u00eb,21/04/2020,Pen-y-Bryn"),
                         QStringLiteral("UK123456100002,15/03/2019,F,") + longName + QStringLiteral(",,"),
                         QStringLiteral("UK123456100003,16/03/2019,M,Caf\u00e9 \u00a3 \u20ac,,")};
    if (GetParam().everyCharacter) lines << QStringLiteral("UK123456100004,17/03/2019,F,Ll\u0177r Ff\u0175rn,,");
    QTemporaryDir downloads;
    const QString path = QDir(downloads.path()).filePath(QStringLiteral("herd.csv"));
    ASSERT_TRUE(xavtest::WriteBytes(path, GetParam().bytes(lines)));

    frmNMRLoad f;
    ::SetUp s;
    s.genericAnimal = true;
    SetUpScreen(f, s);
    // This mode starts at once, so the answer to the file question has to be scripted before Show;
    // afterwards would be too late.
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(path);
    f.Show(forms::vbModeless);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Loaded(); }, 20000));
    ASSERT_GE(dialogs.Asked().size(), 1u);
    // Entry 0 is the file choice. Anything asked after it is unexpected and fails the test with
    // its wording.
    for (std::size_t i = 1; i < dialogs.Asked().size(); ++i) ADD_FAILURE() << dialogs.Asked()[i].prompt.toStdString();

    struct Cow {
        const char* tag;
        QString name;
        vb::Date dob;
    };
    // The file writes the day first, so 14/03/2019 is 14 March. With days above 12, none of these
    // dates of birth would make sense read month first.
    std::vector<Cow> cows = {{"UK123456100001", QStringLiteral("O\u2019Brien\u2019s Zo\u00eb"), vb::DateSerial(2019, 3, 14)},
                             {"UK123456100002", longName, vb::DateSerial(2019, 3, 15)},
                             {"UK123456100003", QStringLiteral("Caf\u00e9 \u00a3 \u20ac"), vb::DateSerial(2019, 3, 16)}};
    if (GetParam().everyCharacter)
        cows.push_back({"UK123456100004", QStringLiteral("Ll\u0177r Ff\u0175rn"), vb::DateSerial(2019, 3, 17)});
    // Checked before the single rows, so that a lost, doubled or extra animal shows even when the
    // expected ones are right.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), long(cows.size()));
    for (const Cow& c : cows) {
        SCOPED_TRACE(c.tag);
        // Starts with a space because it is appended straight after the column name in the queries
        // below.
        const QString where = QStringLiteral(" FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(c.tag));
        EXPECT_EQ(Text(QStringLiteral("SELECT LSName") + where), c.name);
        EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT LSDOB") + where)), c.dob);
    }
    // The first cow's DATE ON, 21/04/2020, has to arrive as the date of her movement record. The
    // join finds that record through her tag, as the test does not know her number in the herd.
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT MoveDate FROM Movements INNER JOIN Livestock ON MoveLSID = LSIDNo "
                                             "WHERE LSEarTag = 'UK123456100001' AND MoveType = 'M' AND MoveIDType LIKE 'P*'"))),
              vb::DateSerial(2020, 4, 21))
        << "bought on the farm";
    EXPECT_EQ(db->TransactionLevel(), 0);
}

// The form's name becomes the end of the test's name, which may hold only letters, digits and
// underscores; hence names such as Utf8WithMark.
INSTANTIATE_TEST_SUITE_P(SavedBySpreadsheets, SpreadsheetFileLoad, ::testing::ValuesIn(kSavedForms),
                         [](const ::testing::TestParamInfo<SavedForm>& i) { return std::string(i.param.name); });

// A sheep flock disk: the flock file on the stick is copied to the spool
// folder and the flock loaded from there.
class RecordingLoadFlockScreen : public xavtest::LoaderDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoaderDataSetTest::SetUp());
        os::resetDrives();
    }
    void TearDown() override
    {
        // The flock set-up writes this global name, so it is emptied here and does not reach the
        // next test.
        xavora::g_strLoadSourceName.clear();
        LoaderDataSetTest::TearDown();
    }
    // The load screen set up for the sheep enterprise and shown.
    static void ShowFlockLoad(frmNMRLoad& f)
    {
        ::SetUp s;
        s.enterprise = QStringLiteral("S1");
        SetUpScreen(f, s);
        f.Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
};

TEST_F(RecordingLoadFlockScreen, TheFlockFileOnTheStickIsCopiedAndLoaded)
{
    MediumDrive stick(QStringLiteral("R"));
    // The right and left tags are separate columns that the load joins: UK0123 and 45 make
    // UK012345, the tag looked up at the end.
    ASSERT_TRUE(stick.Put(QStringLiteral("Flock0412.txt"),
                          "FlockBookNo,RightEarTag,LeftEarTag,DoB,Sex,Breed,Group\r\n"
                          "F1,UK0123,45,20200310,F,T,Ewes\r\n"
                          "F2,UK0124,46,20190305,M,T,Rams\r\n"));
    frmNMRLoad f;
    ShowFlockLoad(f);
    EXPECT_EQ(f.Caption(), "Xavora - Sheep Flock Disk Load");
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(xavtest::Click(f.cmdProceed));
    for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    EXPECT_FALSE(f.Loaded());
    // The spool copy keeps the file's own name, unlike the cattle disk, whose program is unpacked
    // to CDL.DAT.
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("SPOOL/Flock0412.txt"))));
    EXPECT_GT(AnimalByTag(QStringLiteral("UK012345")), 0);
    EXPECT_GT(AnimalByTag(QStringLiteral("UK012446")), 0);
    EXPECT_TRUE(LockFree());
}

// A flock file the load cannot read: the screen shows the load's message
// alone, and the data set keeps every row.
TEST_F(RecordingLoadFlockScreen, AFlockFileWithoutFlockBookNumbersIsToldAndWritesNothing)
{
    MediumDrive stick(QStringLiteral("R"));
    // The row itself is well formed; the heading merely lacks the FlockBookNo column, so the
    // refusal must come from reading the headings.
    ASSERT_TRUE(stick.Put(QStringLiteral("Flock0412.txt"), "RightEarTag,LeftEarTag,DoB,Sex\r\nUK0123,45,20200310,F\r\n"));
    frmNMRLoad f;
    ShowFlockLoad(f);
    // Taken after the screen is up, so that the comparison covers what Proceed does and not the
    // opening of the screen.
    const QString before = Dump();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(f.cmdProceed));
    // Exactly one dialog: a second, general message after the load's own would fail here.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The heading line of the flock file names no FlockBookNo column."));
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(LockFree());
}

} // namespace

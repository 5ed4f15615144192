// The milk-recorder export's lists and watermark on a scratch data set: the
// organisations, the export herds and their refusals, the default
// organisation, the watermark written, moved on, re-output, split, tested and
// cleared, a herd number too long for it, and the rotating file backups.
#include "app/links/milkrecording/MilkRecorderExport.h"

#include "app/links/milkrecording/tests/RecorderExportFixture.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/utilities/Public_Functions.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <gtest/gtest.h>

namespace MilkRecorderExport_tests {

namespace {

using namespace Animal_Functions;

// An empty subclass of the shared fixture, so these tests run under a suite name of their own; the
// fixture builds a new data set for each test.
class MilkRecorderExport : public xavtest::RecorderExportTest {};

// Collects one field of each row as trimmed text. It moves to the first row itself, so a caller
// can read several columns of one recordset in turn, and it leaves the recordset at its end.
QStringList column(const SABRecordsetPtr& rs, const char* name)
{
    QStringList out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(QString::fromLatin1(name)).Value()).trimmed();
    return out;
}

TEST_F(MilkRecorderExport, OrganisationsAndHerds)
{
    // True adds the "None" entry and false leaves it out. The codes skip 3, so a code is not a
    // position in the list: 4 is CIS, though it stands third among the real organisations.
    EXPECT_EQ(column(GetMROListRS(true), "FullDescription"), (QStringList{"None", "NMR", "UDF", "CIS", "OZRI"}));
    EXPECT_EQ(column(GetMROListRS(false), "Code"), (QStringList{"1", "2", "4", "5"}));

    // A second dairy enterprise under the same herd number joins that herd;
    // one whose keeper has no herd number is no export herd.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAComment) VALUES (2, '@', 'Out Farm', 'UK999')");
    // BH is kept by customer 1, whose NAComment ends in |123456, so it shares BD's herd. BX is
    // kept by customer 2, whose NAComment has no bar part; it is passed over without failing the
    // load.
    Run("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BH', 'Heifers', 1, False)");
    Run("INSERT INTO StockTypes (STType, STName, STNAID, STBNoFlag) VALUES ('BX', 'Other', 2, False)");
    SABHerdDictionary herds;
    ASSERT_TRUE(LoadSABHerds(herds));
    ASSERT_EQ(herds.size(), 1u);
    auto rs = GetSABHerdsRS(herds);
    EXPECT_EQ(column(rs, "Code"), QStringList{"123456"});
    EXPECT_EQ(column(rs, "Enterprises"), QStringList{"BD|BH"});
    EXPECT_EQ(column(rs, "FullDescription"), QStringList{"123456 (BD, BH)"});
    Run("DELETE FROM StockTypes WHERE STType = 'BH'");
    // The dictionary still holds BD and BH from the first load, so this also shows that loading
    // replaces the old content. With one enterprise left, the description shows its name in place
    // of the codes.
    ASSERT_TRUE(LoadSABHerds(herds));
    EXPECT_EQ(column(GetSABHerdsRS(herds), "FullDescription"), QStringList{"123456 (Dairy Herd)"});

    // The argument is a bar-separated list of enterprise codes, the same form as the Enterprises
    // column. One animal in one listed enterprise is enough.
    EXPECT_FALSE(EnterprisesHaveAnimals("BD|BB"));
    Cow(1, "BB");
    EXPECT_TRUE(EnterprisesHaveAnimals("BD|BB"));
    EXPECT_FALSE(EnterprisesHaveAnimals("BD"));

    Recording(1, 1, "03/19/2021");
    Recording(2, 1, "03/19/2021");
    // Both recordings belong to animal 1, so the count is of rows on that date, not of animals.
    EXPECT_EQ(CountMilkRecordingsOnDate(vb::DateSerial(2021, 3, 19)), 2);
    EXPECT_EQ(CountMilkRecordingsOnDate(vb::DateSerial(2021, 3, 20)), 0);
}

TEST_F(MilkRecorderExport, HerdsRefusedWithTheReason)
{
    // Each case breaks the set-up with one statement and names the message it must give. The
    // Customers change is not undone by the loop, so that case has to stay last; its blank after
    // the bar counts as no herd number.
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE StockTypes SET STBNoFlag = True", "No Dairy Enterprises have been set.\r\rPlease goto configuration add a dairy enterprise."},
        {"UPDATE Customers SET NAComment = 'UK123456| '",
         "Herd Number Not Set.\r\rPlease goto configuration and enter your Herd Number\ragainst your home address."},
    };
    for (const Case& c : cases) {
        // Puts the flags back to BD False and BB True, so the first case, which sets them all to
        // True, does not decide the outcome of the second.
        Run("UPDATE StockTypes SET STBNoFlag = (STType = 'BB')");
        Run(QString::fromLatin1(c.sql));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        SABHerdDictionary herds;
        EXPECT_FALSE(LoadSABHerds(herds));
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message));
        EXPECT_TRUE(herds.empty());
    }
}

TEST_F(MilkRecorderExport, WatermarkRoundTrip)
{
    // The expected dates go through the same short-date format as the stored text. A watermark is
    // eight comma-separated fields: three identities and a date for the latest export, then the
    // same for the one before.
    const QString d1 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 1, 10)), 2);
    const QString d2 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 2, 10)), 2);
    const QString d3 = vb::FormatDateTime(vb::Variant(vb::DateSerial(2021, 3, 18)), 2);
    const QString from = vb::FormatDateTime(vb::Variant(vb::DateSerial(2020, 12, 1)), 2);
    // Starts true so that the first split has to clear it; an untouched flag would fail the check.
    bool found = true;
    long ids[6];
    vb::Date last, prevFrom, out;
    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    EXPECT_FALSE(found);
    EXPECT_FALSE(GetSABExportParams("123456", false, out));
    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, true);
    EXPECT_TRUE(found) << "the full-herd flag counts as a watermark";

    // First export: zero identities become the tables' largest.
    Move(7, 1, "01/05/2021");
    Use(40, 1, "01/05/2021");
    SaveSABExportParams("123456", 0, 0, 0, vb::DateSerial(2021, 1, 10), true, vb::DateSerial(2020, 12, 1), false);
    // Movement 7 and usage 40 are the largest present and there is no milk recording, so 0,0,0 is
    // stored as 7,0,40. The second block has zero identities and carries only the 1 December date.
    EXPECT_EQ(Watermark(), QStringLiteral("7,0,40,") + d1 + QStringLiteral(",0,0,0,") + from);
    EXPECT_TRUE(GetSABExportParams("123456", true, out)) << "no export before the latest";
    EXPECT_EQ(out, vb::DateSerial(2021, 1, 10));

    // A normal export moves the latest block into second place...
    SaveSABExportParams("123456", 9, 3, 44, vb::DateSerial(2021, 2, 10), false, vb::Date(), false);
    // Identities other than zero are stored as passed, even though the tables hold only 7 and 40.
    // The second block is now filled, so the call that asks for a first export returns false.
    EXPECT_EQ(Watermark(), QStringLiteral("9,3,44,") + d2 + QStringLiteral(",7,0,40,") + d1);
    EXPECT_FALSE(GetSABExportParams("123456", true, out));
    // ...and a re-output replaces the latest block, keeping the earlier one.
    SaveSABExportParams("123456", 12, 5, 50, vb::DateSerial(2021, 3, 18), false, vb::Date(), true);
    // The February block 9,3,44 is gone: a re-output overwrites it, and January's 7,0,40 stays as
    // the point before the latest export.
    EXPECT_EQ(Watermark(), QStringLiteral("12,5,50,") + d3 + QStringLiteral(",7,0,40,") + d1);

    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    EXPECT_TRUE(found);
    EXPECT_EQ((std::vector<long>(ids, ids + 6)), (std::vector<long>{12, 5, 50, 7, 0, 40}));
    EXPECT_EQ(last, vb::DateSerial(2021, 3, 18));
    EXPECT_EQ(prevFrom, vb::DateSerial(2021, 1, 10));

    // Recent: less than 6 days before the working date (or after it).
    EXPECT_TRUE(WasSABExportRecent("123456"));
    // The last export is dated 18 March. On the fixture's 20 March it is 2 days old, on the 24th
    // exactly 6 and no longer recent, and on the 1st it lies 17 days ahead, which still counts as
    // recent.
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 24);
    EXPECT_FALSE(WasSABExportRecent("123456"));
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 1);
    EXPECT_TRUE(WasSABExportRecent("123456"));
    // A herd without a watermark is not recent.
    EXPECT_FALSE(WasSABExportRecent("654321"));
}

TEST_F(MilkRecorderExport, ClearingNeedsTheSystemPassword)
{
    // This setting outlasts the test object, so the last line of the test resets it; otherwise
    // later tests would point into a deleted folder.
    os::setSettingsFile(home.filePath("settings.ini"));
    SaveSABExportParams("123456", 1, 1, 1, vb::DateSerial(2021, 3, 18), false, vb::Date(), false);
    const QString before = Watermark();
    // Fills in the password form while it is open. The text must be set before the commit button
    // is pressed, and the reference cast throws if some other form is shown.
    auto type = [](forms::ScriptedDialogs& dialogs, const char* typed) {
        dialogs.WhileModal([typed](forms::Form& f) {
            auto& dlg = dynamic_cast<frmGetParams&>(f);
            dlg.txtParamOne->Text(QString::fromLatin1(typed));
            dlg.cmdCommit->Value(true);
        });
    };
    bool recent = true;
    {
        // The inner block ends this script before the next one is made. A wrong password brings up
        // a message, hence the queued OK; the accepted one below needs none.
        forms::ScriptedDialogs dialogs;
        type(dialogs, "WRONG");
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(ClearSABExportParams("123456", "NMR", recent, nullptr));
        EXPECT_EQ(Watermark(), before);
        EXPECT_TRUE(recent) << "left alone when not cleared";
    }
    forms::ScriptedDialogs dialogs;
    type(dialogs, "SUPER");
    EXPECT_TRUE(ClearSABExportParams("123456", "NMR", recent, nullptr));
    EXPECT_EQ(Long("SELECT Count(*) FROM Parameters WHERE PRMName = '123456BMSAB'"), 1) << "the row stays, empty";
    EXPECT_TRUE(Watermark().isEmpty());
    EXPECT_FALSE(recent);
    vb::Date out;
    // The emptied row reads the same as no row at all: no watermark.
    EXPECT_FALSE(GetSABExportParams("123456", false, out));
    os::setSettingsFile({});
}

TEST_F(MilkRecorderExport, WatermarkDatesAreDayFirstAndOldValuesStillRead)
{
    // The first save of a herd: the new block, then zeros and the earlier date.
    SaveSABExportParams("123456", 120, 455, 3001, vb::DateSerial(2021, 3, 10), true, vb::DateSerial(2021, 2, 1), false);
    // Written out as literals to pin day before month: 10/03/2021 is 10 March, and swapped fields
    // would read as 3 October.
    EXPECT_EQ(Watermark(), "120,455,3001,10/03/2021,0,0,0,01/02/2021");
    // Without movements, recordings and usage zero identities stay zero; no earlier date leaves the field empty.
    Run("DELETE FROM Parameters");
    // This save also creates the row that the UPDATE below rewrites.
    SaveSABExportParams("123456", 0, 0, 0, vb::DateSerial(2021, 3, 10), false, vb::Date(), false);
    EXPECT_EQ(Watermark(), "0,0,0,10/03/2021,0,0,0,");

    // A value written in the short form of earlier versions (two-digit years) reads the same.
    Run("UPDATE Parameters SET PRMValue = '9,3,44,18/03/21,7,0,40,10/01/21' WHERE PRMName = '123456BMSAB'");
    bool found = false;
    long ids[6];
    vb::Date last, prevFrom;
    SplitSABExportParams("123456", found, ids[0], ids[1], ids[2], last, ids[3], ids[4], ids[5], prevFrom, false);
    EXPECT_TRUE(found);
    EXPECT_EQ(last, vb::DateSerial(2021, 3, 18));
    EXPECT_EQ(prevFrom, vb::DateSerial(2021, 1, 10));
    vb::Date out;
    EXPECT_TRUE(GetSABExportParams("123456", false, out));
    EXPECT_EQ(out, vb::DateSerial(2021, 3, 18));
    SaveSABExportParams("123456", 10, 4, 45, vb::DateSerial(2021, 3, 25), false, vb::Date(), false);
    // The old block is moved as text, not parsed and formatted again, so 18/03/21 keeps its
    // two-digit year beside the new four-digit date.
    EXPECT_EQ(Watermark(), "10,4,45,25/03/2021,9,3,44,18/03/21");
}

TEST_F(MilkRecorderExport, AHerdNumberTooLongForItsWatermarkIsRefused)
{
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    // PRMName holds 15 characters and the BMSAB suffix takes 5, which leaves 10 for the herd
    // number. Outer spaces are not counted, so this one fits, while 11 digits would need 16.
    EXPECT_TRUE(SABHerdNumberFits(" 1234567890 "));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_FALSE(SABHerdNumberFits("12345678901"));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("longer than 10 characters")) << dialogs.LastAsked().prompt.toStdString();

    // The export itself refuses the herd before anything is written.
    long move = 0, ma = 0, use = 0;
    // Starts true so the check below proves that the export resets it: a herd number that is too
    // long is a failure, but not reported as a rejection.
    bool rejected = true, warnings = true;
    EXPECT_FALSE(WriteSABExportFile(nullptr, "12345678901", vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 3, 20), move,
                                    ma, use, true, QString(), rejected, warnings, "BD", false, false, "CIS"));
    EXPECT_FALSE(rejected);
    EXPECT_FALSE(QFile::exists(os::nativePath(SABExportFilePath())));
    // Saving directly does not shorten the name, which could match another herd's row; it throws.
    EXPECT_ANY_THROW(SaveSABExportParams("12345678901", 1, 1, 1, vb::DateSerial(2021, 3, 20), false, vb::Date(), false));
}

TEST_F(MilkRecorderExport, DefaultOrganisationAndALockRefusedThreeTimes)
{
    int asked = 0;
    // The callback holds a reference to the local counter, so it must be removed before the test
    // returns, as the last line does.
    SetMROPrompt([&](forms::Form*, const SABRecordsetPtr& list) {
        ++asked;
        EXPECT_EQ(list->RecordCount(), 4) << "offered without None";
        return asked == 1 ? 0L : 4L;  // the first prompt is abandoned
    });
    QString code, caption;
    GetDefaultMROLink(nullptr, code, caption, true);
    EXPECT_EQ(code, "MRO");
    EXPECT_EQ(caption, "&Milk Recorder Link");
    EXPECT_EQ(asked, 0) << "the prompt is skipped";

    // The lock refused each time: asked three times, then as when skipped.
    xavora::g->g_blnRPT = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
        GetDefaultMROLink(nullptr, code, caption, false);
        EXPECT_EQ(code, "MRO");
        // Call 1 returns 0 and is simply asked again; calls 2, 3 and 4 choose code 4 and are each
        // refused by the lock, which makes four prompts but three messages.
        EXPECT_EQ(asked, 4) << "one abandoned prompt and three answers";
        EXPECT_EQ(dialogs.Asked().size(), 3u) << "each refusal is shown by the lock";
    }
    EXPECT_EQ(Long("SELECT CFDefMRO FROM Control"), 0);

    xavora::g->g_blnRPT = false;
    // Set to 1 so that the next prompt is number 2 and answers 4 at once.
    asked = 1;
    GetDefaultMROLink(nullptr, code, caption, false);
    EXPECT_EQ(code, "CIS");
    EXPECT_EQ(caption, "&CIS Sabre Link");
    EXPECT_EQ(Long("SELECT CFDefMRO FROM Control"), 4);
    // The prompt would still answer 4, so getting NMR shows that a stored default is used in its
    // place.
    Run("UPDATE Control SET CFDefMRO = 1");
    GetDefaultMROLink(nullptr, code, caption, false);
    EXPECT_EQ(code, "NMR");
    EXPECT_EQ(caption, "&NMR Sabre Link");
    SetMROPrompt({});
}

TEST_F(MilkRecorderExport, TenBackupsRotateAroundAGap)
{
    const QString folder = os::appPath() + QStringLiteral("\\Backup\\");
    auto path = [&](const char* name) { return os::nativePath(folder + QString::fromLatin1(name)); };
    // ASSERT_TRUE leaves only this lambda when the file cannot be opened; the test itself goes on.
    auto write = [](const QString& p, const QByteArray& text) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The marker keeps a missing file distinct from an empty one in the comparisons.
    auto read = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QString saved = home.filePath("saved.txt");

    // A saved copy that does not exist makes no backup.
    BackupSABExportFile(saved, "CIS");
    EXPECT_FALSE(QFile::exists(path("DodidIZA.CIS00")));

    write(saved, "000000098765,000000098765 Herd,01/02/2021,20/03/2021\r\n11,Recording,13,20/03/2021\r\n");
    BackupSABExportFile(saved, "CIS");
    const QByteArray first = read(path("DodidIZA.CIS00"));
    EXPECT_TRUE(first.startsWith("# CIS File Backup\r\n# File Details: \r\n# Header Line:\r\n"));
    EXPECT_TRUE(first.endsWith("# Sold: None\r\n\r\n# File Contents:\r\n\r\n000000098765,000000098765 Herd,01/02/2021,"
                               "20/03/2021\r\n11,Recording,13,20/03/2021\r\n"));
    EXPECT_FALSE(QFile::exists(path("DodidIZA.CIS01")));

    // A gap: 00 and 02 present, 01 missing; a number of 10 or more is never touched.
    write(path("DodidIZA.CIS02"), "two");
    write(path("DodidIZA.CIS12"), "twelve");
    write(saved, "second\r\n");
    BackupSABExportFile(saved, "NMR");
    // Files are copied upwards from the highest: 02 goes to 03, the missing 01 leaves 02 as it
    // was, and 00 goes to 01. That is why "two" is found twice.
    EXPECT_EQ(read(path("DodidIZA.CIS01")), first);
    EXPECT_EQ(read(path("DodidIZA.CIS02")), "two");
    EXPECT_EQ(read(path("DodidIZA.CIS03")), "two");
    EXPECT_EQ(read(path("DodidIZA.CIS12")), "twelve");
    // The organisation changes the heading only; the file name keeps its CIS extension for NMR
    // too.
    EXPECT_TRUE(read(path("DodidIZA.CIS00")).startsWith("# NMR File Backup\r\n"));

    // All ten present: the oldest goes, each moves up one, the new file is 00.
    for (int n = 0; n <= 9; ++n) write(path(QStringLiteral("DodidIZA.CIS%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData()),
                                       QByteArray::number(n));
    BackupSABExportFile(saved, "CIS");
    // Slot n now holds what n - 1 held, so 09 contains "8" and the old "9" is gone.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(read(path(QStringLiteral("DodidIZA.CIS%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData())),
                  QByteArray::number(n - 1));
    EXPECT_TRUE(read(path("DodidIZA.CIS00")).endsWith("# File Contents:\r\n\r\nsecond\r\n"));
    EXPECT_FALSE(QFile::exists(path("DodidIZA.CIS10")));
}

} // namespace

} // namespace MilkRecorderExport_tests

// The main screen loaded unseen by the unattended runs: each data set's work
// is handed on, the data set stays open on unloading, and the diagnostic
// dump of the month-end herd counts.
#include "app/main/UnattendedRuns.h"
#include "app/main/tests/MainScreenFixture.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the main screen unseen, as the benchmarking and block report runs do, and checks what work
// is handed on and which count files are written. Handlers stand in for the two kinds of work and
// note each call as text in m_calls, with dates as serial numbers. A test sets the global run
// flags, output and message first, then loads and unloads the screen, and looks at the calls or
// files afterwards. The last test calls the file writer directly, without the screen.
class UnattendedRuns : public xavtest::MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        xavora::SetHerdSummariesHandler([this](vb::Date working, vb::Date lastRec) {
            m_calls << QStringLiteral("summaries %1 %2").arg(working.serial).arg(lastRec.serial);
        });
        xavora::SetBlockSummaryHandler([this](forms::Form*, vb::Date report, const QString& out, const QString& file) {
            m_calls << QStringLiteral("block %1 %2 [%3]").arg(report.serial).arg(out, file);
        });
    }
    void TearDown() override
    {
        // The handlers point to this fixture and the run flags are global, so both are cleared
        // here. The base class follows, as it may still have to unload a screen that a failed test
        // left loaded.
        xavora::SetHerdSummariesHandler({});
        xavora::SetBlockSummaryHandler({});
        xavora::SetMonthlyRecordsProvider({});
        xavora::g_blnBenchmarkRun = xavora::g_blnBlockReportRun = false;
        xavora::g_strRunMessage.clear();
        xavora::g_strBlockReportOutput.clear();
        MainScreenFixture::TearDown();
    }
    // Loads and unloads the main screen unseen, as a run does for one data set.
    void loadAndUnload()
    {
        // A failed assertion here ends only this helper, and the calling test goes on.
        frmIntro* f = xavora::LoadMainScreenUnseen();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->Visible());
        xavora::UnloadMainScreen();
        EXPECT_EQ(xavora::MainScreen(), nullptr);
        EXPECT_NE(xavora::g_dbDataSet, nullptr) << "the run goes on with the data set open";
        // Unloading the screen in a run must neither restart the program nor end it.
        EXPECT_TRUE(m_restarts.isEmpty());
        EXPECT_EQ(m_quits, 0);
    }
    QStringList m_calls;
};

TEST_F(UnattendedRuns, EachRunHandsOnItsWorkUnlessTheDataSetHasAProblem)
{
    // Three different dates show which one each run passes on: 30/06/2025 is 45838, 20/06/2025 is
    // 45828 and 01/07/2025 is 45839.
    xavora::g->g_dtmToday = vb::DateSerial(2025, 6, 30);
    xavora::g_dtmBenchmarkMilkRecording = vb::DateSerial(2025, 6, 20);
    xavora::g_dtmBlockRunDate = vb::DateSerial(2025, 7, 1);
    // The name starts with the user number and a hyphen, which the export file name leaves out,
    // and has characters that cannot stand in a file name: "Hill/../Top:Farm" becomes
    // "Hill_.._Top_Farm".
    xavora::g->g_strCurrentDataSet = QStringLiteral("77-Hill/../Top:Farm");
    xavora::g->MY_USER_NO = QStringLiteral("77");
    const QString exportFile =
        os::appPath() + QStringLiteral("/Export/Block Reports/Hill_.._Top_Farm.PDF");
    const struct {
        const char* what;
        bool benchmark;
        const char* output;
        const char* message;
        QString expected;   // empty: nothing handed on
    } cases[] = {
        {"benchmarking", true, "", "", QStringLiteral("summaries 45838 45828")},
        {"benchmarking a data set too old", true, "", "Data too old: 01/01/2020", QString()},
        {"block reports printed", false, "P", "", QStringLiteral("block 45839 P []")},
        {"block reports exported", false, "X", "", QStringLiteral("block 45839 X [") + exportFile + QLatin1Char(']')},
        {"block reports after an error", false, "X", "Error on running Processes", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list grows with each run, so it is emptied to keep one case's calls out of the next.
        m_calls.clear();
        // Exactly one of the two run flags is set in each case.
        xavora::g_blnBenchmarkRun = c.benchmark;
        xavora::g_blnBlockReportRun = !c.benchmark;
        xavora::g_strBlockReportOutput = QString::fromLatin1(c.output);
        xavora::g_strRunMessage = QString::fromLatin1(c.message);
        loadAndUnload();
        // The whole list is compared, so a second call or one from the other kind of run fails
        // too. A run message, whatever its text, means an empty list.
        EXPECT_EQ(m_calls, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
    EXPECT_TRUE(QDir(os::appPath() + QStringLiteral("/Export/Block Reports")).exists());
    EXPECT_FALSE(log().contains(QStringLiteral("Ended")));
}

TEST_F(UnattendedRuns, BlockReportNamesStayInsideTheReportFolder)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {{"Hill Farm", "Hill Farm"},
                 {"../../etc/passwd", "_.._etc_passwd"},
                 {"C:\\Windows\\x", "C__Windows_x"},
                 {"a|b<c>d?e*f\"g", "a_b_c_d_e_f_g"},
                 {"..", "DataSet"},
                 {"", "DataSet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Separators and reserved characters each become an underscore and dots in front are
        // dropped: "../../etc/passwd" gives "_.._etc_passwd". When nothing is left, as with "..",
        // the name is "DataSet".
        EXPECT_EQ(xavora::BlockReportFileName(QStringLiteral("/prog"), QString::fromLatin1(c.caption)),
                  QStringLiteral("/prog/Export/Block Reports/") + QString::fromLatin1(c.name) + QStringLiteral(".PDF"));
    }
}

// A first month record: ear tag, management code, sex, lactation, days on
// the farm, dry days, days in milk at their fixed positions.
QString record(const char* tag, const char* code, char sex, int lact, int days, int dry, int milk)
{
    // Starts as 179 blanks. Each part replaces exactly its own width, which keeps the later
    // positions right; a number of three digits would push them along.
    QString r(179, QLatin1Char(' '));
    r.replace(0, 19, QString::fromLatin1(tag).leftJustified(19));
    r.replace(38, 6, QString::fromLatin1(code).leftJustified(6));
    r[73] = QLatin1Char(sex);
    // A negative lactation leaves the two places blank, which is not the same as lactation 0.
    if (lact >= 0) r.replace(146, 2, QString::number(lact).rightJustified(2));
    r.replace(173, 2, QString::number(days).rightJustified(2));
    r.replace(175, 2, QString::number(dry).rightJustified(2));
    r.replace(177, 2, QString::number(milk).rightJustified(2));
    return r;
}

TEST_F(UnattendedRuns, TheHerdCountsDumpWhenItsMarkerFileIsThere)
{
    xavora::FirstMonthRecords records;
    // The list under an animal's number runs by month, the current one first: 30 days in month 0
    // and none in month 1.
    records[11] = {record("UK1", "C1", 'F', 2, 30, 10, 20), record("UK1", "C1", 'F', 2, 0, 0, 0)};
    records[12] = {record("UK2", "B1", 'M', -1, 31, 0, 0)};
    records[13] = {record("UK3", "H1", 'f', 0, 28, 0, 0)};
    records[14] = {record("UK4", "X1", 'X', -1, 15, 0, 0)};
    xavora::SetMonthlyRecordsProvider([records] { return records; });
    xavora::g_blnBenchmarkRun = true;
    // The message stops the work from being handed on, but the dump is still written.
    xavora::g_strRunMessage = QStringLiteral("Data too old: 01/01/2020");
    const QString folder = os::appPath();
    // The marker only has to exist; it is empty.
    write(folder + QStringLiteral("/XavTestOutput.txt"), "");
    loadAndUnload();
    QStringList lines = QString::fromLatin1(read(folder + QStringLiteral("/XavRawData.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 14) << "the header and 13 month ends";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Month End,L1+ Days Herd,L1+ Head Herd,")));
    // Taken from the program's own month end, since this test sets no working date.
    const QString monthEnd0 = vb::ToQDate(xavora::g->GetReportMonthEnd(0)).toString(QStringLiteral("dd/MM/yyyy"));
    // Pairs of days and head: UK1 gives 30 on the farm, 20 in milk and 10 dry, the male UK2 31,
    // and UK3 with lactation 0 gives 28. UK4 with sex X appears only in the total: 30 + 31 + 28 +
    // 15 = 104 days for 4 head.
    EXPECT_EQ(lines[1], monthEnd0 + QStringLiteral(",30,1,20,1,10,1,31,1,28,1,104,4"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0"))) << "no days on farm, no counts";
    // The detail file needs a marker of its own.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/XavRawDataDetail.csv")));

    write(folder + QStringLiteral("/XavTestOutputDetail.txt"), "");
    loadAndUnload();
    lines = QString::fromLatin1(read(folder + QStringLiteral("/XavRawDataDetail.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Four animals in month 0 and UK1 again in month 1. Lines go by month and then by animal, so
    // UK1's second record comes last.
    ASSERT_EQ(lines.size(), 1 + 5) << "one line per animal and month whose record is not blank";
    // The tag and code keep their padding of 19 and 6 characters.
    EXPECT_EQ(lines[1], QStringLiteral("11,UK1                ,C1    ,") + monthEnd0 + QStringLiteral(",30,1,20,1,10,1,0,0,0,0,30,1"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("12,UK2"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("11,UK1"))) << "month 1: days 0, all values 0";
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0")));
}

// The counts files are for spreadsheets: an ear tag beyond Latin-1 is written
// in their code page, not lost.
TEST_F(UnattendedRuns, TheHerdCountsDetailKeepsAnEarTagAsWritten)
{
    xavora::FirstMonthRecords records;
    records[11] = {record("", "C1", 'F', 2, 30, 10, 20)};
    // Put in afterwards because record() takes Latin-1 text, which has neither the curly
    // apostrophe nor the euro sign. Padding to 19 keeps the other positions in place.
    records[11][0].replace(0, 19, QStringLiteral("O\u2019B \u20AC1").leftJustified(19));
    const QString folder = os::appPath();
    // The month ends only have to be dates here; the last argument asks for the detail file as
    // well, with no marker needed.
    xavora::WriteHerdCountsFiles(folder, records, [](int m) { return vb::DateSerial(2024, 1, 31) - m; }, true);
    QFile f(folder + QStringLiteral("/XavRawDataDetail.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = vb::FromCp1252(f.readAll());
    // The line break in front shows that the tag stands in a line of its own after the header.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n11,O\u2019B \u20AC1"))) << text.toStdString();
}

} // namespace

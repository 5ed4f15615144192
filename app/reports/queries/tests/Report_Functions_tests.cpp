// Chart set-up, reset and scrubbing, the calved-and-due chart's scale, the
// mail transfer file, and money amounts in words.
#include "app/reports/queries/Report_Functions.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/SelectionColumns.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/selection/SelectionServices.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace Report_Functions_tests {

namespace {

using namespace Report_Functions;

// Builds chart data counted from 1: row 0 and cell 0 of each row are empty fillers. The row {Jan,
// 1.0, 2.0} ends up as a[1], with its label in a[1][1] and its first value in a[1][2].
ChartArray months(std::initializer_list<std::vector<vb::Variant>> rows)
{
    ChartArray a{{}};
    for (const auto& r : rows) {
        std::vector<vb::Variant> row{vb::Variant()};
        row.insert(row.end(), r.begin(), r.end());
        a.push_back(row);
    }
    return a;
}

// A selection whose rows are put in the numbers' order (each animal one row)
// is cut down as its grouped form is, to the same statement; an order by
// anything else is not read so.
TEST(SelectionColumnsTest, TheNumbersOrderIsCutAsTheGrouping)
{
    // Breed is read just for column B and SG just for Y, so keeping XLSIDNo and Y leaves the Breed
    // join with no reader.
    const QString body = QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Breed.BrdDesc AS B, iif(isnull(SG.X), 0, SG.X) AS Y "
                                        "FROM (Livestock LEFT JOIN Breed ON Breed.BrdCode = Livestock.LSBreed) LEFT JOIN SG ON "
                                        "SG.N = Livestock.LSGroup WHERE Livestock.LSDeleteInd <> 'R' ");
    const QStringList columns{QStringLiteral("XLSIDNo"), QStringLiteral("Y")};
    const QString grouped = SelectionColumnsSQL(body + QStringLiteral("GROUP BY    Livestock.LSIDNo"), columns);
    // An empty answer stands for a statement that is not cut down. It is ruled out first, since
    // the comparison with the ordered form would otherwise also pass on two empty texts.
    ASSERT_FALSE(grouped.isEmpty());
    EXPECT_FALSE(grouped.contains(QStringLiteral("Breed")));
    EXPECT_EQ(SelectionColumnsSQL(body + QStringLiteral("ORDER BY    Livestock.LSIDNo"), columns), grouped);
    EXPECT_EQ(SelectionColumnsSQL(body + QStringLiteral("ORDER BY Livestock.LSEarTag"), columns), QString());
    // A statement that has both a grouping and an order is not cut down either, even though both
    // name the same column.
    EXPECT_EQ(SelectionColumnsSQL(body + QStringLiteral("GROUP BY Livestock.LSIDNo ORDER BY Livestock.LSIDNo"), columns),
              QString());
}

// A selection that reads its usage table first, joined to its animal, is cut
// down as the one with the table joined after the animals: the table nothing
// kept reads goes.
TEST(SelectionColumnsTest, AUsageTableReadFirstIsCutAsOneJoinedAfterTheAnimals)
{
    // UAC is the one value the outer list takes from this subquery, as column N, so keeping or
    // dropping N decides whether the subquery is needed.
    const QString usage = QStringLiteral("(SELECT Livestock.LSIDNo AS XLSID, Count(Usage.UseID) AS UAC FROM Livestock LEFT JOIN "
                                         "Usage ON Livestock.LSIDNo = Usage.UseLSID GROUP BY Livestock.LSIDNo)");
    const QString list = QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, UA1.UAC AS N, iif(isnull(SG.X), 0, SG.X) AS Y FROM ");
    const QString rest = QStringLiteral(" LEFT JOIN SG ON SG.N = Livestock.LSGroup WHERE Livestock.LSDeleteInd <> 'R' "
                                        "ORDER BY    Livestock.LSIDNo");
    // Both statements share the column list and the tail and differ in the join alone: here the
    // usage table leads with an INNER JOIN, below it follows the animals with a LEFT JOIN.
    const QString first = list + QStringLiteral("(") + usage + QStringLiteral(" AS UA1 INNER JOIN Livestock ON Livestock.LSIDNo = UA1.XLSID)") + rest;
    const QString after = list + QStringLiteral("(Livestock LEFT JOIN ") + usage + QStringLiteral(" AS UA1 ON UA1.XLSID = Livestock.LSIDNo)") + rest;
    // The rewritten text must match to the letter, as it is compared as a string and not by the
    // rows it returns.
    EXPECT_EQ(aniselect::UsageTableJoinedAfterTheAnimals(first), after);
    const QString cut = SelectionColumnsSQL(first, {QStringLiteral("XLSIDNo"), QStringLiteral("Y")});
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_FALSE(cut.contains(QStringLiteral("Usage")));
    EXPECT_EQ(cut, SelectionColumnsSQL(after, {QStringLiteral("XLSIDNo"), QStringLiteral("Y")}));
    // With N kept the usage table has to stay. The text AS UA1 ON occurs in the second form and
    // not in the first, so finding it shows that the join was moved before the cut.
    EXPECT_TRUE(SelectionColumnsSQL(first, {QStringLiteral("XLSIDNo"), QStringLiteral("N")}).contains(QStringLiteral("AS UA1 ON")));
}

TEST(ChartSetUpTest, ScalesTitlesLegendAndTag)
{
    xavora::CreateGlobalObjects();
    chart::MSChart c;
    // One settings object serves both calls, so a field not assigned again, such as LegendText1,
    // goes into the second call with its first value.
    ChartSetUp s;
    s.ChartData = months({{QStringLiteral("Jan"), 1.0, 2.0}, {QStringLiteral("Feb"), 3.0, 4.0}});
    s.Title = QStringLiteral("Served");
    s.YAxisTitle = QStringLiteral("%");
    s.ValueScaleAuto = 0;
    s.ValueScaleMax = 0;
    s.ShowLegend = 0;
    s.LegendText1 = QStringLiteral("never set");
    SetUpChart(c, s);
    EXPECT_EQ(c.Tag(), QStringLiteral("1"));
    EXPECT_EQ(c.TitleText(), QStringLiteral("Served"));
    // This is a reference, so the checks after the second call read the axis as that call left it.
    const auto& y = c.Plot().Axis(chart::VtChAxisIdY);
    EXPECT_FALSE(y.ValueScale().Auto());
    EXPECT_EQ(y.ValueScale().Maximum(), 0) << "a fixed scale 0 to 0 is set unchanged";
    EXPECT_EQ(y.AxisTitle().TextLayout().Orientation(), 2);
    // ShowY2Axis has not been set at this point, and the second axis is expected to be hidden; the
    // second call turns it on.
    EXPECT_TRUE(c.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide());
    EXPECT_NE(c.Plot().SeriesCollection(1).LegendText(), QStringLiteral("never set")) << "hidden legend: no texts";

    // The first call left the tag at 1. A tag of DISABLED must survive the set-up instead of being
    // overwritten.
    c.Tag(QStringLiteral("DISABLED"));
    // vbTrue is -1, so 1 fails a comparison with vbTrue yet still counts as true when turned into
    // a bool. That is how the maximum of 25 gets set while Auto ends up true.
    s.ValueScaleAuto = 1;   // true, but not exactly true
    s.ValueScaleMax = 25;
    s.ValueScaleMajor = 5;
    s.ShowLegend = vbTrue;
    s.LegendLocation = 1;
    s.LegendText2 = QStringLiteral("Heifers");
    s.ShowY2Axis = vbTrue;
    s.Y2AxisTitle = QStringLiteral("Rate");
    SetUpChart(c, s);
    EXPECT_EQ(c.Tag(), QStringLiteral("DISABLED"));
    EXPECT_EQ(y.ValueScale().Maximum(), 25) << "a flag of 1 is a fixed scale";
    EXPECT_EQ(y.ValueScale().MajorDivision(), 5);
    EXPECT_TRUE(y.ValueScale().Auto()) << "then written to Auto as it stands";
    // The text left out while the legend was hidden is applied now that ShowLegend is vbTrue.
    EXPECT_EQ(c.Plot().SeriesCollection(1).LegendText(), QStringLiteral("never set"));
    EXPECT_EQ(c.Plot().SeriesCollection(2).LegendText(), QStringLiteral("Heifers"));
    EXPECT_EQ(c.Legend().Location().LocationType(), 1);
    EXPECT_FALSE(c.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide());
    EXPECT_EQ(c.Plot().Axis(chart::VtChAxisIdY2).AxisTitle().Text(), QStringLiteral("Rate"));
}

TEST(ChartSetUpTest, ScrubBlanksZeroBarsAndZeroesBlankLines)
{
    chart::MSChart c;
    c.chartType(chart::VtChChartType2dCombination);
    ChartSetUp s;
    s.ChartType = chart::VtChChartType2dCombination;
    s.ChartData = months({{QStringLiteral("Jan"), 0.0, vb::Variant(), 0.0, 0.0},
                          {QStringLiteral("Feb"), 5.0, 2.0, vb::Variant(QString()), 0.0}});
    s.DontSetGraphData = 0;
    SetUpChart(c, s);
    // Series types are set after SetUpChart, and the cells are then filled again, so the scrub
    // below starts from known zeros and blanks whatever the set-up did to them.
    for (int series = 1; series <= 4; ++series) c.Plot().SeriesCollection(series).SeriesType(chart::VtChSeriesType2dBar);
    c.Plot().SeriesCollection(3).SeriesType(chart::VtChSeriesType2dLine);
    // Row 0 and column 0 of the grid hold the headings and the month labels, so cell(1, 2) is
    // January's value in series 2.
    c.ChartData(chart::ChartGrid{{vb::Variant(), vb::Variant(QString()), vb::Variant(QString()), vb::Variant(QString()), vb::Variant(QString())},
                                 {vb::Variant(QStringLiteral("Jan")), 0.0, vb::Variant(), 0.0, 0.0},
                                 {vb::Variant(QStringLiteral("Feb")), 5.0, 2.0, vb::Variant(), 0.0}});
    // Array column k is series k - 1; the series type is read one column on,
    // so the line type of series 3 governs array column 3 (series 2).
    ScrubChartData(c, QStringLiteral(" 5"));   // a blank before the number excludes nothing
    EXPECT_TRUE(c.cellIsBlank(1, 1)) << "a bar cell holding 0 becomes empty";
    EXPECT_EQ(c.cell(1, 2), 0) << "an empty cell of a line-typed column becomes 0";
    // Series 4 is array column 5, the one " 5" would exclude if it were read as a number; its 0
    // still goes blank.
    EXPECT_TRUE(c.cellIsBlank(1, 4));
    EXPECT_EQ(c.cell(2, 1), 5);

    // Excluded numbers count array columns with the label as column 1, so "2" names series 1, and
    // its 0 stays.
    c.ChartData(chart::ChartGrid{{vb::Variant(), vb::Variant(QString())}, {vb::Variant(QStringLiteral("Jan")), 0.0}});
    ScrubChartData(c, QStringLiteral("2"));
    EXPECT_FALSE(c.cellIsBlank(1, 1)) << "an excluded column is left alone";
}

TEST(ChartSetUpTest, ResetPutsSeriesBackAndSizesOnlyFromNumbers)
{
    chart::MSChart c;
    // Width and left start at values unlike the ones asked for, so the checks can tell a changed
    // size from one left alone.
    c.Width(3000);
    c.Left(100);
    c.chartType(chart::VtChChartType2dCombination);
    c.ChartData(chart::ChartGrid{{vb::Variant(), vb::Variant(QString()), vb::Variant(QString())},
                                 {vb::Variant(QStringLiteral("Jan")), 1.0, 1.0}});
    for (int series : {1, 2}) c.Plot().SeriesCollection(series).SeriesType(chart::VtChSeriesType2dLine);
    c.Plot().SeriesCollection(1).SecondaryAxis(true);
    // Index -1 addresses all points of the series at once, so the reset has to clear the label
    // setting made for the series as a whole.
    c.Plot().SeriesCollection(1).DataPoints(-1).DataPointLabel().LocationType(chart::VtChLabelLocationTypeAbove);
    // Sizes come in as text: "5000" becomes the new width, while an empty text means no change.
    ResetChart(c, false, false, true, false, QString(), QStringLiteral("5000"), QString());
    EXPECT_EQ(c.Width(), 5000);
    EXPECT_EQ(c.Left(), 100) << "an empty left text leaves the left";
    EXPECT_FALSE(c.Enabled());
    EXPECT_FALSE(c.Plot().SeriesCollection(1).SecondaryAxis());
    EXPECT_EQ(c.Plot().SeriesCollection(1).DataPoints(-1).DataPointLabel().LocationType(), chart::VtChLabelLocationTypeNone);
    // The lines of the last graph are gone: the next graph's months of
    // nought are tidied as the chart type's own series, not as those lines.
    for (int series : {1, 2}) EXPECT_EQ(c.Plot().SeriesCollection(series).SeriesType(), chart::VtChSeriesType2dBar);
    ChartSetUp s;
    s.ChartType = chart::VtChChartType2dCombination;
    s.ChartData = months({{QStringLiteral("Jan"), 0.0, 0.0}, {QStringLiteral("Feb"), 4.0, 0.0}});
    SetUpChart(c, s);
    // Both January zeros go blank, as zeros of bar series do. Had the line type outlived the
    // reset, they would have stayed 0.
    for (int series : {1, 2}) EXPECT_TRUE(c.cellIsBlank(1, series)) << series;
    EXPECT_EQ(c.cell(2, 1), 4);
}

// The scale's maximum lies above the largest value in each case, so the tallest bar does not touch
// the top. A largest value of 10 gives 12 in 6 divisions of 2, and 20 gives 25 in 5 divisions of
// 5. Even 0 gives a maximum of 1, which keeps the axis from having no height.
TEST(ChartSetUpTest, CalvedDueScale)
{
    const struct { double largest, max; int major; } cases[] = {
        {0, 1, 1}, {9, 10, 10}, {10, 12, 6}, {19, 20, 10}, {20, 25, 5}, {49, 50, 10}, {50, 60, 10},
    };
    for (const auto& c : cases) {
        double max = 0;
        int major = 0;
        Animal_Reports::CalvedDueScale(c.largest, max, major);
        EXPECT_EQ(max, c.max) << c.largest;
        EXPECT_EQ(major, c.major) << c.largest;
    }
    chart::MSChart chart;
    ChartArray data{{}};
    // Month 3 stacks 4 + 3 + 2 + 1 = 10 and each other month comes to 1. The scale must follow the
    // height of the whole stack, so 10 leads to the maximum of 12 found in the table above.
    for (int m = 1; m <= 18; ++m)
        data.push_back({vb::Variant(), vb::Variant(QStringLiteral("M%1").arg(m)), vb::Variant(m == 3 ? 4.0 : 1.0),
                        vb::Variant(m == 3 ? 3.0 : 0.0), vb::Variant(m == 3 ? 2.0 : 0.0), vb::Variant(m == 3 ? 1.0 : 0.0)});
    Animal_Reports::DrawCalvedDueChart(chart, data);
    EXPECT_EQ(chart.Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum(), 12) << "largest total 10";
    EXPECT_TRUE(chart.Stacking());
    EXPECT_EQ(chart.Legend().Location().LocationType(), chart::VtChLocationTypeRight);
    EXPECT_EQ(chart.Plot().SeriesCollection(4).LegendText(), QStringLiteral("M. Heifers Due"));
}

// Points XAVORA_HOME at a temporary directory of the test's own, so the spool starts empty and the
// first free name is known. The variable belongs to the whole process, so it is put back after
// each test.
class TransferFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        old = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one; either way
        // the variable is removed here.
        if (old.isEmpty()) qunsetenv("XAVORA_HOME");
        else qputenv("XAVORA_HOME", old);
    }
    // The directory goes, with its files, when the fixture is destroyed, which is after TearDown
    // has restored the variable.
    QTemporaryDir home;
    QByteArray old;
};

TEST_F(TransferFileTest, TheMessageTakesTheNextFreeNameAndItsLayout)
{
    TransferMessage m;
    m.To = QStringLiteral("a@b.example");
    m.From = QStringLiteral("c@d.example");
    m.Attachment = QStringLiteral("/x/Report.PDF");
    // The body mixes the three kinds of line end: CR LF, a lone LF and a lone CR.
    m.Body = QStringLiteral("Line one\r\nLine\ntwo\rThree");
    // Just the path is kept from the result; the file itself stays on disk, which the second
    // message relies on.
    const QString first = WriteTransferFile(m).path;
    EXPECT_TRUE(first.endsWith(QStringLiteral("SPOOL/TRANSFER.OUT")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lone CR before Three becomes a full CR LF, and the last line gets one too. Cc is written
    // even when it is empty, unlike Subject.
    EXPECT_EQ(f.readAll(), QByteArray("To: a@b.example\r\nFrom: c@d.example\r\nCc:\r\nX-ulvor-attachment: /x/Report.PDF\r\n"
                                      "X-ulvor-charset: UTF-8\r\n\r\nLine one\r\nLinetwo\r\nThree\r\n"))
        << "no Subject line without a subject; a lone LF inside a line is dropped";
    m.Subject = QStringLiteral("Farm - Report");
    m.Attachment2 = QStringLiteral("/x/Second.PDF");
    // TRANSFER.OUT is still waiting, so the number 1 goes into the next name.
    const QString second = WriteTransferFile(m).path;
    EXPECT_TRUE(second.endsWith(QStringLiteral("SPOOL/TRANSFER1.OUT")));
    EXPECT_TRUE(QFile::exists(first)) << "a waiting message is left alone";
    QFile g(second);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray text = g.readAll();
    EXPECT_TRUE(text.contains("Subject:Farm - Report\r\n"));
    EXPECT_TRUE(text.contains("X-ulvor-attachment: /x/Second.PDF\r\n"));
}

// Sessions writing their messages at the same moment each get a file of
// their own, holding their own message: none is written over another's.
TEST_F(TransferFileTest, MessagesWrittenAtOnceEachGetANameOfTheirOwn)
{
    constexpr int kWriters = 8;
    for (int round = 0; round < 20; ++round) {
        // The vector has its full size before the threads start, so each writes to its own element
        // and needs no lock.
        std::vector<EmailPMain::SpoolMessageFile> made(kWriters);
        // Works as a starting gate: each thread counts itself in and waits until all 8 are there,
        // so that the calls overlap as much as possible. Twenty rounds give a clash more chances
        // to show.
        std::atomic<int> ready{0};
        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i] {
                TransferMessage m;
                m.To = QStringLiteral("writer%1@b.example").arg(i);
                m.Attachment = QStringLiteral("/x/Report.PDF");
                ++ready;
                while (ready < kWriters) std::this_thread::yield();
                made[size_t(i)] = WriteTransferFile(m);
            });
        // All writers must have finished before their results are read.
        for (std::thread& t : writers) t.join();
        QStringList names;
        for (int i = 0; i < kWriters; ++i) {
            names << made[size_t(i)].path;
            // The result holds the lock together with the path, so each lock must still be held
            // while its result lives in the vector.
            EXPECT_TRUE(made[size_t(i)].lock.isHeld());
            // Each writer has its own address on the first line, so a file overwritten by another
            // session would show the wrong number.
            EXPECT_TRUE(os::readFile(made[size_t(i)].path).startsWith(QStringLiteral("To: writer%1@b.example\r\n").arg(i).toLatin1()))
                << "round " << round << ": " << made[size_t(i)].path.toStdString();
        }
        names.removeDuplicates();
        ASSERT_EQ(names.size(), kWriters) << "round " << round;
        for (EmailPMain::SpoolMessageFile& f : made) {
            // Removing the files and releasing the locks frees the names, so the next round
            // competes for the same ones again.
            QFile::remove(f.path);
            f.lock.release(true);
        }
    }
}

TEST_F(TransferFileTest, AHeaderValueWithALineBreakIsRefused)
{
    // Pointers to members let one loop put the bad value in each field in turn: 5 fields with 2
    // kinds of line break make 10 calls.
    const struct { const char* what; QString TransferMessage::*field; } cases[] = {
        {"To", &TransferMessage::To},       {"From", &TransferMessage::From},
        {"Cc", &TransferMessage::Cc},       {"Subject", &TransferMessage::Subject},
        {"attachment", &TransferMessage::Attachment},
    };
    for (const auto& c : cases)
        for (const char* brk : {"\r", "\n"}) {
            TransferMessage m;
            // A valid attachment is set first, so the field under test holds the one bad value; in
            // the attachment case the next line overwrites it.
            m.Attachment = QStringLiteral("/x/a.pdf");
            // Written as it stands, the text after the break would begin a header line of its own,
            // here a Bcc.
            m.*c.field = QStringLiteral("x") + QLatin1String(brk) + QStringLiteral("Bcc: someone@else.example");
            try {
                WriteTransferFile(m);
                ADD_FAILURE() << c.what << " was accepted";
            } catch (const vb::Error& e) {
                // 5 is Visual Basic's number for an invalid procedure call or argument. The
                // description has to name the field, so the user can tell which value to correct.
                EXPECT_EQ(e.number, 5);
                EXPECT_TRUE(e.description.contains(QLatin1String(c.what))) << e.description.toStdString();
            }
        }
    // Passes when the spool directory is missing as well as when it exists without files, so the
    // check does not depend on when the directory is made.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("SPOOL"))).exists() &&
                 !QDir(home.filePath(QStringLiteral("SPOOL"))).entryList(QDir::Files).isEmpty())
        << "nothing written";
}

// Only is added when there are no pence, and one pound takes the singular. The word and comes
// before a last part under a hundred if something larger precedes it: 1000005 has it, 21 and 100
// do not.
TEST(AmountInWordsTest, PoundsAndPence)
{
    const struct { double amount; const char* words; } cases[] = {
        {1234.56, "One Thousand Two Hundred and Thirty Four Pounds 56p"},
        {1000005, "One Million and Five Pounds Only"},
        {100, "One Hundred Pounds Only"},
        {0.5, "Zero Pounds 50p"},
        {2000, "Two Thousand Pounds Only"},
        {1, "One Pound Only"},
        {21, "Twenty One Pounds Only"},
        {1.999, "One Pound 00p"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(vb::Currency::FromDouble(c.amount)), QString::fromLatin1(c.words)) << c.amount;
}

} // namespace

// A report whose query cannot be opened shows the error box and comes back
// without lines; the program is not ended.  Silent, nothing is shown.
TEST(ReportRecordsetTest, AQueryThatFailsShowsTheBoxAndTheProgramGoesOn)
{
    xavora::CreateGlobalObjects();
    bool ended = false;
    // The handler records the call instead of ending the program. It refers to a local variable,
    // so it must be taken out again before the test returns.
    ErrorHandling::SetProgramEndHandler([&] { ended = true; });
    forms::ScriptedDialogs dialogs;
    // One answer is enough: the first call shows one box and the silent one shows none.
    dialogs.Answer(forms::vbOK);
    std::shared_ptr<jet::ado::Recordset> rs;
    QString error;
    EXPECT_FALSE(Report_Functions::OpenReportRS(rs, QStringLiteral("SELECT Nothing FROM NoSuchTable"), false, false, false, &error));
    // This has to be a fatal check, since the next line reads the last box and needs one to exist.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QLatin1String("OpenReportADORecordset")));
    EXPECT_FALSE(error.isEmpty());
    // The last argument is the silent flag. The failure is still reported through the return
    // value, so a caller has to check that in either mode.
    EXPECT_FALSE(Report_Functions::OpenReportRS(rs, QStringLiteral("SELECT Nothing FROM NoSuchTable"), false, false, true));
    EXPECT_EQ(dialogs.Asked().size(), 1u) << "silent: no box";
    EXPECT_FALSE(ended);
    // Clears the handler so that later tests do not call into a variable that no longer exists.
    ErrorHandling::SetProgramEndHandler({});
}

} // namespace Report_Functions_tests

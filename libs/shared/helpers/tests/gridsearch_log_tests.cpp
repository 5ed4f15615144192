// The grid search and the program log.
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/forms/cGridSearch.h"

#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a grid with the headings in row 0 and no fixed columns. rows[0] lands in grid row 1, so
// the row numbers expected by the tests count from 1. The size is set before any text, since a
// cell has to exist to be written.
std::shared_ptr<forms::FlexGridModel> makeGrid(const QStringList& headings, const std::vector<QStringList>& rows)
{
    auto grid = std::make_shared<forms::FlexGridModel>();
    grid->Cols(long(headings.size()));
    grid->FixedCols(0);
    grid->FixedRows(1);
    grid->Rows(long(rows.size()) + 1);
    for (int c = 0; c < headings.size(); ++c) grid->TextMatrix(0, c, headings[c]);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid->TextMatrix(long(r) + 1, c, rows[r][c]);
    return grid;
}

TEST(GridSearch, TypeAheadAndFindNext)
{
    auto grid = makeGrid({"Name", "Other"}, {{"Ambrose", "x"}, {"Bramble", "y"}, {"Carl", "amber"}});
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = -1, col = -1;
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("bra"), row, col));
    EXPECT_EQ(row, 2);
    // Without the find-next flag the search begins again at the top: row 1 is found although the
    // last match was in row 2.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    // The last flag continues behind the current match, and "Bramble" contains "amb" in its
    // middle.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col, false, true));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    // After the last match of the first column, the next column, without wrapping the first.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col, false, true));
    // This match is "amber" in row 3, the only one of the second column.
    EXPECT_EQ(col, 1);
    // A search that finds nothing sets the position back to the first data row and column.
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("zzz"), row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);

    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("C?rl"), row, col)) << "wildcards in the contains test";
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("ar"), row, col, true)) << "exact match needs the whole cell";
    // The exact test ignores blanks round the text and the case of letters.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral(" carl "), row, col, true));

    search.SearchByRow = false;
    EXPECT_FALSE(search.SearchByRow);
}

TEST(GridSearch, FindPrevious)
{
    auto grid = makeGrid({"Name"}, {{"Ann"}, {"Anna"}, {"Bob"}, {"Annie"}});
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = 0, col = 0;
    // Asserted, because the later steps each go on from the match before.
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col));
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, true));
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, true));
    EXPECT_EQ(row, 4);
    // Going back from row 4 passes over "Bob" and stops at row 2.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, false, true));
    EXPECT_EQ(row, 2);
}

TEST(GridSearch, AnimalIdentityMode)
{
    // The first row holds "12" inside its line number and its tag, and as its whole name; the
    // third row has it as its whole line number.
    auto grid = makeGrid({"Line No", "Ear Tag", "Name"},
                         {{"120", "UK 123456 700012", "12"}, {"7", "UK 123456 700034", "Daisy"}, {"12", "X", "Y"}});
    cGridSearch search;
    search.AnimalIDSearch = true;
    search.SearchGrid(grid);
    std::int32_t row = 0, col = 0;
    // A whole match wins over an earlier partial one, so row 3 is found before "120" in row 1.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("12"), row, col));
    EXPECT_EQ(row, 3) << "the whole number first";
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("700034"), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("Daisy"), row, col)) << "the Name column is not searched";

    // Now no searched cell is exactly "12"; the name in row 1 is, but names are not looked at.
    grid->TextMatrix(3, 0, QStringLiteral("5"));
    cGridSearch second;
    second.AnimalIDSearch = true;
    second.SearchGrid(grid);
    EXPECT_TRUE(second.DoGridSearch(QStringLiteral("12"), row, col));
    EXPECT_EQ(row, 1) << "then the contains test finds 120";
    EXPECT_EQ(col, 0);
}

TEST(GridSearch, HiddenColumnsAndEmptyText)
{
    auto grid = makeGrid({"A", "B"}, {{"x", "y"}});
    // A width of 0 hides a column, and hidden columns are not searched.
    grid->ColWidth(0, 0);
    grid->ColWidth(1, 0);
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = 77, col = 88;
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("x"), row, col));
    EXPECT_FALSE(search.DoGridSearch(QString(), row, col));
    // With no column to search or no text, the position is not touched. This differs from a search
    // that ran and found nothing, which sets it to row 1, column 0.
    EXPECT_EQ(row, 77);
    EXPECT_EQ(col, 88);
    // Widened after SearchGrid was called, so the widths are looked at when the search runs.
    grid->ColWidth(1, 900);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("y"), row, col));
    EXPECT_EQ(col, 1);
}

// Points the program's home folder, read from an environment variable, at a temporary folder, so
// the log is written there and vanishes with the fixture. The old value is kept and put back in
// TearDown, because the environment is shared by every test in the process.
struct ProgramLog : ::testing::Test {
    QTemporaryDir dir;
    QByteArray oldHome;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    void SetUp() override
    {
        oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XAVORA_HOME", oldHome); }
    QString logFile() const { return QDir(dir.path()).filePath(QStringLiteral("Orvex.Log")); }
    QStringList lines() const { return vb::ReadTextLines(logFile()); }
    // Writes a log of one line and a marker file beside it with the day number on which the log
    // was started. The age is read from this marker, so a test can make a log as old as it likes
    // without changing file times.
    void makeOldLog(int daysOld)
    {
        vb::WriteTextLines(logFile(), {QStringLiteral("<0>old line")});
        QFile marker(logFile() + QStringLiteral(".created"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(QByteArray::number(vb::Int(vb::Today().serial) - daysOld, 'f', 0));
    }
};

TEST_F(ProgramLog, LinesByControlNumber)
{
    PublicFunctions pf;
    // The ending line names the data set and its version, which are taken from g.
    pf.Setg(g);
    g->g_strCurrentDataSet = QStringLiteral("HOMEFARM");
    g->g_strDataVerNo = QStringLiteral("7.6");
    pf.WriteLogFile(OVL_CLOSE_LOG_FILE, QStringLiteral("nothing yet"));
    EXPECT_FALSE(QFile::exists(logFile())) << "closing an unopened log creates nothing";

    // The order of these calls is the point of the test. The start and end calls change which
    // control numbers are accepted: of the nine lines sent from here on, "too late", "not yet" and
    // "never" are dropped and six are written.
    pf.WriteLogFile(OVL_ONLY_BEFORE_START, QStringLiteral("before"));
    pf.WriteLogFile(OVL_PROG_STARTING, QStringLiteral("Start"));
    pf.WriteLogFile(OVL_ONLY_BEFORE_START, QStringLiteral("too late"));
    pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("not yet"));
    pf.WriteLogFile(OVL_ONLY_IF_DEBUG, QStringLiteral("never"));
    pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("event"));
    pf.WriteLogFile(OVL_PROG_ENDING, QStringLiteral("End"));
    pf.WriteLogFile(OVL_CLOSE_LOG_FILE, QStringLiteral("sending"));
    // Accepted because the end has been logged, and written even though the log was closed in
    // between.
    pf.WriteLogFile(OVL_ONLY_AFTER_END, QStringLiteral("closing form"));

    const QStringList got = lines();
    // Asserted, because the lines are read by index below.
    ASSERT_EQ(got.size(), 6) << got.join(QLatin1Char('|')).toStdString();
    // The number in angle brackets is the control number the line was sent with.
    EXPECT_EQ(got[0], QStringLiteral("<3>before"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<1>Start On \\d\\d-\\d\\d-\\d{4} At \\d\\d:\\d\\d:\\d\\d$")).match(got[1]).hasMatch()) << got[1].toStdString();
    EXPECT_EQ(got[2], QStringLiteral("<0>event"));
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("<2>End: Data=HOMEFARM|7.6: On "))) << got[3].toStdString();
    EXPECT_EQ(got[4], QStringLiteral("<6>sending"));
    EXPECT_EQ(got[5], QStringLiteral("<4>closing form"));
    // Read as raw bytes, because reading line by line would hide which line ending was written.
    EXPECT_TRUE(vb::FromCp1252([&] { QFile f(logFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }()).contains(QStringLiteral("\r\n")));
}

TEST_F(ProgramLog, RenewedAfterThirtyDays)
{
    // Thirty days is the last age at which the log is continued; at 31 it is begun anew and the
    // old line is gone.
    makeOldLog(30);
    {
        PublicFunctions pf;
        pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("appended"));
    }
    EXPECT_EQ(lines(), (QStringList{"<0>old line", "<0>appended"}));

    makeOldLog(31);
    {
        // A new object opens the log for itself, so it meets the file that makeOldLog has just
        // written.
        PublicFunctions pf;
        pf.WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("fresh"));
    }
    EXPECT_EQ(lines(), (QStringList{"<0>fresh"}));
    PublicFunctions pf;
    vb::Date created;
    // The 1 asks for the date of creation, which has to move on with the renewed log, or it would
    // be renewed again at the next start.
    pf.GetFileWrittenTime(logFile(), 1, created);
    EXPECT_EQ(created, vb::Today()) << "the renewed log starts today";
}

} // namespace

// The udder-health lists on a bound grid: the monthly cow performance
// summary's columns and total line, and the action list's recording-date
// headings, status groups and total line.
#include "libs/animals/reports/tests/MastitisScreen.h"

#include "platform/vb/Date.h"

namespace CReports_UdderHealthLists_tests {

namespace {

using namespace mastitistest;

// Fills a grid with data rows, runs the two udder-health formatters and checks headings, widths,
// inserted status headers, the tabbed total line and the calls made to the screen. Rows are given
// as maps from column number to text, and recording dates as a recordset that the action list
// formatter searches and leaves on the recording in use. The counters in events add up over a
// test, so the expected number of totals grows with each formatter call that asks for them. A sort
// is imitated by binding the cows again in the new order and calling
// FormatUdderHealthActionListReport2 with the sorted column.
class UdderHealthLists : public ScreenTest {
protected:
    // The bound grid: two fixed rows and a data row per list of cells
    // (column number to text).
    void bind(long cols, const std::vector<std::map<long, QString>>& rows)
    {
        // The row count is set before the fixed rows so that the two heading rows exist. The first
        // entry of rows lands on grid row 2, and an empty list leaves the headings alone.
        auto& g = grid();
        g.Cols(cols);
        g.Rows(2 + static_cast<long>(rows.size()));
        g.FixedRows(2);
        for (size_t i = 0; i < rows.size(); ++i)
            for (const auto& [c, text] : rows[i]) g.TextMatrix(2 + static_cast<long>(i), c, text);
    }
    // Recording dates, newest first.
    static std::shared_ptr<jet::ado::Recordset> recordings(std::initializer_list<int> days)
    {
        using namespace jet::ado;
        // The days fall in May 2024 and are stored as given, so the caller has to list them newest
        // first.
        auto rs = std::make_shared<Recordset>();
        rs->Fields().Append(QStringLiteral("Code"), adDate);
        rs->Fields().Append(QStringLiteral("FullDescription"), adVarWChar, 30);
        rs->Open();
        for (int d : days) {
            rs->AddNew();
            rs->Fields(QStringLiteral("Code")) = vb::Variant(vb::DateSerial(2024, 5, d));
            rs->Fields(QStringLiteral("FullDescription")) = vb::Variant(QStringLiteral("Recording %1").arg(d));
            rs->Update();
        }
        // Adding leaves the last, oldest recording current, so the set is moved back to the
        // newest. ADO needs a record for this, and the callers pass at least one day.
        rs->MoveFirst();
        return rs;
    }
    QStringList column(const char* key) const
    {
        // Starts below the fixed rows, so headings are left out but inserted status headers are
        // included.
        QStringList out;
        for (long i = grid().FixedRows(); i < grid().Rows(); ++i) out << cell(i, key);
        return out;
    }
};

TEST_F(UdderHealthLists, PerformanceSummaryLayoutAndTotal)
{
    // The 38 columns run from 0 to 37. The first row has a numeric animal and counts as a cow.
    bind(38, {{{0, "5"}, {2, "Daisy"}}, {{0, "ALL"}}});
    r.FormatMonthlyCowPerformanceReport();
    const auto& g = grid();
    EXPECT_EQ(r.m_dicDef->Count(), 38);
    EXPECT_EQ(col("CalvingDate"), 5);
    EXPECT_EQ(col("DueDateSort"), 37);
    EXPECT_EQ(g.TextMatrix(1, col("CMCasesToDate")), QStringLiteral("Number of CM Cases"));
    EXPECT_EQ(g.TextMatrix(1, col("MilkValue")), QStringLiteral("Milk Value"));
    EXPECT_EQ(g.ColWidth(col("MilkValue")), 0);
    EXPECT_EQ(g.ColWidth(col("EstDryDate")), 0);
    EXPECT_EQ(g.ColWidth(col("AnimalID")), 1600);
    EXPECT_EQ(g.TextMatrix(0, 8), QStringLiteral("Lactation to date"));
    EXPECT_EQ(g.TextMatrix(0, 24), QStringLiteral("Current Recording"));
    // The caption of column 24 does not run on into column 25, which has none.
    EXPECT_EQ(g.TextMatrix(0, 25), QString());
    EXPECT_TRUE(g.MergeRow(0));
    EXPECT_EQ(g.cellFormat(2, col("AnimalID")).alignment, 7);
    EXPECT_EQ(g.cellFormat(2, col("PDResult")).alignment, 4);
    // One cow: the "ALL" row is no cow; 38 cells, the hidden first empty.
    const QStringList cells = r.m_strTotalLine.split(u'\t');
    ASSERT_EQ(cells.size(), 38);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[37], QStringLiteral("1 Cow Listed"));
    EXPECT_EQ(events->totals, 1);
    // Fourteen pairs, each a shown column followed by its sort column, such as 5 and 6 for the
    // calving date and 36 and 37 for the due date.
    EXPECT_EQ(events->wrapper.links,
              QStringLiteral("2,3,5,6,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,28,29,30,31,33,34,36,37"));
    EXPECT_TRUE(g.Redraw());
}

TEST_F(UdderHealthLists, PerformanceSummaryWithoutCows)
{
    // Data rows without a numeric animal: still counted as none, plural.
    bind(38, {{{0, "ALL"}}});
    r.FormatMonthlyCowPerformanceReport();
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(1), QStringLiteral("0 Cows Listed"));
    // No data rows at all: no total line, the totals still asked for.
    bind(38, {});
    // The total line of the call before has to be emptied, and the count of 2 shows that this
    // report asks for totals even without rows.
    r.FormatMonthlyCowPerformanceReport();
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_EQ(events->totals, 2);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("Code"));
}

// The chosen recording's date heads the current column and the next older ones fill the columns
// after it: choosing 10 gives 10/05/24 and 05/05/24, and the last two stay empty because nothing
// older is left. "Recording 7" is not in the set, so no date is shown and the set stands on its
// first record again.
TEST_F(UdderHealthLists, ActionListDateHeadings)
{
    struct Case {
        const char* chosen;
        const char* current, *minus1, *minus2, *minus3;
        const char* standsOn;
    } cases[] = {{"Recording 20", "20/05/24", "15/05/24", "10/05/24", "05/05/24", "Recording 20"},
                 {"Recording 5", "05/05/24", "", "", "", "Recording 5"},
                 {"Recording 10", "10/05/24", "05/05/24", "", "", "Recording 10"},
                 {"Recording 7", "", "", "", "", "Recording 20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        bind(41, {});
        // Made anew for each case, because the formatter moves the recordset.
        auto rs = recordings({20, 15, 10, 5});
        r.FormatUdderHealthActionListReport(rs, QString::fromLatin1(c.chosen));
        EXPECT_EQ(grid().TextMatrix(1, col("SCCCurrent")), QString::fromLatin1(c.current));
        EXPECT_EQ(grid().TextMatrix(1, col("SCCMinus1")), QString::fromLatin1(c.minus1));
        EXPECT_EQ(grid().TextMatrix(1, col("SCCMinus2")), QString::fromLatin1(c.minus2));
        EXPECT_EQ(grid().TextMatrix(1, col("SCCMinus3")), QString::fromLatin1(c.minus3));
        EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()), QString::fromLatin1(c.standsOn));
    }
    // Without data rows: layout, links and fixed sort columns, no totals.
    EXPECT_EQ(r.m_dicDef->Count(), 41);
    EXPECT_EQ(grid().TextMatrix(0, col("CMCases")), QStringLiteral("CM History"));
    EXPECT_EQ(grid().TextMatrix(1, col("Over200Count")), QStringLiteral("Counts > 200K (+Absent)"));
    EXPECT_EQ(grid().ColWidth(col("CMTLF")), 0);
    // Unlike the performance summary, the action list does not ask for totals when there are no
    // data rows.
    EXPECT_EQ(events->totals, 0);
    EXPECT_EQ(events->wrapper.fixed, (std::pair<long, long>{39, 1}));
    EXPECT_EQ(events->wrapper.links, QStringLiteral("2,3,31,32,29,30,27,28,14,15,16,17,19,20,22,23,25,26,37,38,34,35"));
}

TEST_F(UdderHealthLists, ActionListStatusGroups)
{
    // Cows of groups 1, 1, 2, 5 and 7, as the report query orders them.
    auto cows = [] {
        // Column 32 takes the group number by which the headers are formed; columns 0 and 1 both
        // take the cow's number, so the cows can be told apart from the header rows.
        std::vector<std::map<long, QString>> rows;
        const std::pair<const char*, const char*> list[] = {{"1", "1"}, {"2", "1"}, {"3", "2"}, {"4", "5"}, {"5", "7"}};
        for (const auto& [id, group] : list)
            rows.push_back({{0, QString::fromLatin1(id)}, {1, QString::fromLatin1(id)}, {32, QString::fromLatin1(group)}});
        return rows;
    };
    bind(41, cows());
    auto rs = recordings({20});
    r.FormatUdderHealthActionListReport(rs, QStringLiteral("Recording 20"));
    // Each change of group puts a header row, "SD", above its cows, which places headers on rows
    // 2, 5, 7 and 9. Group 7 falls under the "Other" heading.
    EXPECT_EQ(column("LSIDNo"), (QStringList{"SD", "1", "2", "SD", "3", "SD", "4", "SD", "5"}));
    EXPECT_EQ(cell(2, "LSMgtCode"), QStringLiteral("2 Chronically Infected Cows"));
    // The header text is repeated across the row because a merged grid row joins neighbouring
    // cells that hold the same text.
    EXPECT_EQ(cell(2, "SubSort1"), QStringLiteral("2 Chronically Infected Cows"));
    EXPECT_EQ(cell(2, "AnimalIDSort"), QStringLiteral("2 Chronically Infected Cows"));
    EXPECT_EQ(cell(5, "LSMgtCode"), QStringLiteral("1 Newly Infected Cow - Lactation Period Origin"));
    EXPECT_EQ(cell(7, "LSMgtCode"), QStringLiteral("1 Cow with SCC > 200K not in other categories"));
    EXPECT_EQ(cell(9, "LSMgtCode"), QStringLiteral("1 Other Cow - Problem in Selection if seen!!"));
    EXPECT_EQ(grid().RowData(2), 5);
    EXPECT_EQ(grid().cellFormat(2, 5).bold, 1);
    EXPECT_TRUE(grid().MergeRow(2));
    // Nine rows but five cows: the header rows are not counted. The 40 tabs make one cell for each
    // of the 41 columns.
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(1), QStringLiteral("5 Cows Listed"));
    EXPECT_EQ(r.m_strTotalLine.count(u'\t'), 40);
    EXPECT_EQ(events->totals, 1);

    // Sorted descending by status (headers and totals removed first): the
    // same headers in the reverse order.
    auto reversed = cows();
    std::reverse(reversed.begin(), reversed.end());
    bind(41, reversed);
    // Headers follow the order found in the grid, so the group of two cows now comes last with its
    // header on row 8.
    r.FormatUdderHealthActionListReport2(col("CurrentStatus"));
    EXPECT_EQ(column("LSIDNo"), (QStringList{"SD", "5", "SD", "4", "SD", "3", "SD", "2", "1"}));
    EXPECT_EQ(cell(8, "LSMgtCode"), QStringLiteral("2 Chronically Infected Cows"));

    // Sorted by another column: no headers, the total line only.
    bind(41, cows());
    // The sort column decides whether headers are made: outside the status order the groups would
    // be scattered.
    r.FormatUdderHealthActionListReport2(col("CurrentYield"));
    EXPECT_EQ(column("LSIDNo"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(40), QStringLiteral("5 Cows Listed"));
    EXPECT_EQ(events->totals, 3);
}

} // namespace

} // namespace CReports_UdderHealthLists_tests

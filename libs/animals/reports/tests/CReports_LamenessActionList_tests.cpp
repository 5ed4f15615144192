// The lameness action list on a bound hierarchical grid: its columns and
// score-date headings, the status groups in either order, no groups in any
// other order, and the total line.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace CReports_LamenessActionList_tests {

namespace {

struct WrapperSpy : CReportsGridWrapper {
    QString links;
    long fixedCol = -1, fixedCount = 0;
    void SortLinks(const QString& s) override { links = s; }
    void SetFixedSortColumns(long c, long n) override { fixedCol = c, fixedCount = n; }
};

struct ScreenSpy : CReportsEvents {
    WrapperSpy wrapper;
    int totals = 0;
    void Helper_AddTotals() override { ++totals; }
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvflexReport") ? &wrapper : nullptr;
    }
};

class CReports_LamenessList : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        flex.FillStyle(forms::flexFillRepeat);
        r.m_flexReport = &flex;
        r.HelperClass(screen);
    }
    // The bound grid: two fixed rows and one row per cow {id, code, status
    // sort}, in the order given (columns 0, 1 and 25 of the list).
    void bind(const std::vector<std::tuple<int, const char*, int>>& cows)
    {
        flex.Cols(32);
        flex.Rows(2 + long(cows.size()));
        flex.FixedRows(2);
        long row = 2;
        for (const auto& [id, code, status] : cows) {
            flex.TextMatrix(row, 0, QString::number(id));
            flex.TextMatrix(row, 1, QString::fromLatin1(code));
            flex.TextMatrix(row, 25, QString::number(status));
            flex.RowData(row++, 0);
        }
    }
    static vb::Variant dates(std::initializer_list<int> days)
    {
        vb::VariantArray a{vb::Variant(0)};
        for (int d : days) a.push_back(vb::Variant(vb::DateSerial(2025, 6, d)));
        return vb::Variant(a);
    }
    // Each row as its code, a group header as "[5] text".
    QStringList rows() const
    {
        QStringList out;
        for (long i = flex.FixedRows(); i < flex.Rows(); ++i)
            out << (flex.RowData(i) ? QStringLiteral("[%1] %2").arg(flex.RowData(i)).arg(flex.TextMatrix(i, 1))
                                    : flex.TextMatrix(i, 1));
        return out;
    }

    forms::FlexGrid flex;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
};

TEST_F(CReports_LamenessList, LayoutHeadingsAndScoreDates)
{
    struct Case {
        std::initializer_list<int> days;
        long current, minus1, minus2, minus3;   // widths
        const char* currentHeading;
        const char* minus1Heading;
    } cases[] = {{{20, 13, 6, 1}, 800, 800, 800, 800, "20/06/25", "13/06/25"},
                 {{20, 13}, 800, 800, 0, 0, "20/06/25", "13/06/25"},
                 {{}, 0, 0, 0, 0, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentHeading);
        bind({});
        flex.Clear();
        vb::Variant d = dates(c.days);
        r.FormatLamenessActionList(d);
        EXPECT_EQ(flex.ColWidth(col("ScoreCurrent")), c.current);
        EXPECT_EQ(flex.ColWidth(col("ScoreMinus1")), c.minus1);
        EXPECT_EQ(flex.ColWidth(col("ScoreMinus2")), c.minus2);
        EXPECT_EQ(flex.ColWidth(col("ScoreMinus3")), c.minus3);
        EXPECT_EQ(flex.TextMatrix(1, col("ScoreCurrent")), QString::fromLatin1(c.currentHeading));
        EXPECT_EQ(flex.TextMatrix(1, col("ScoreMinus1")), QString::fromLatin1(c.minus1Heading));
        if (c.minus2 == 0) EXPECT_EQ(flex.TextMatrix(1, col("ScoreMinus2")), QString());
    }
    // The column map and fixed layout do not depend on the dates.
    ASSERT_EQ(r.m_dicDef->Count(), 32);
    EXPECT_EQ(col("LSIDNo"), 0);
    EXPECT_EQ(col("CurrentLameSort"), 25);
    EXPECT_EQ(col("SubSort2"), 31);
    EXPECT_EQ(flex.TextMatrix(1, col("LastScoreLastLact")), QStringLiteral("Last Score - Last Lact"));
    EXPECT_EQ(flex.ColWidth(col("LastMastitisDate")), 850);
    EXPECT_EQ(flex.ColWidth(col("NameSort")), 0);
    EXPECT_EQ(flex.TextMatrix(0, col("CodeSort")), QStringLiteral("Animal ID"));
    EXPECT_EQ(flex.TextMatrix(0, col("NameSort")), QStringLiteral(" "));
    EXPECT_EQ(flex.TextMatrix(0, col("ScoreMinus1Sort")), QStringLiteral("Score History"));
    EXPECT_EQ(flex.TextMatrix(0, col("ScoreCurrentSort")), QStringLiteral(" "));
    EXPECT_TRUE(flex.MergeRow(0));
    EXPECT_EQ(flex.RowHeight(1), 750);
    EXPECT_EQ(screen->wrapper.links, QStringLiteral("3,4,1,2,6,7,22,23,11,12,14,15,16,17,18,19,20,21,24,25,27,28"));
    EXPECT_EQ(screen->wrapper.fixedCol, 29);
    EXPECT_EQ(screen->wrapper.fixedCount, 2);
    // No cow rows: no grouping, no total line, no totals raised.
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_EQ(screen->totals, 0);
    EXPECT_TRUE(flex.Redraw());
}

TEST_F(CReports_LamenessList, GroupsByStatusAndTotals)
{
    // In status order, as the builder hands them.
    bind({{11, "11", 0}, {12, "12", 0}, {13, "13", 0}, {14, "14", 1}, {15, "15", 3}, {16, "16", 4}, {17, "17", 4}});
    vb::Variant d = dates({20, 13});
    r.FormatLamenessActionList(d);
    EXPECT_EQ(rows(), QStringList({"[5] 3 Chronically Lame Cows", "11", "12", "13", "[5] 1 Newly Lame Cow", "14",
                                   "[5] 1 Cow of Uncertain Status", "15", "[5] 2 Sound Cows", "16", "17"}));
    EXPECT_EQ(flex.TextMatrix(2, 0), QStringLiteral("SD"));
    EXPECT_EQ(flex.TextMatrix(2, 0 + 2), QStringLiteral("3 Chronically Lame Cows"));
    EXPECT_TRUE(flex.MergeRow(2));
    EXPECT_EQ(flex.cellFormat(3, col("Name")).alignment, 7);
    EXPECT_EQ(flex.cellFormat(3, col("LactNo")).alignment, 7);
    EXPECT_EQ(flex.cellFormat(3, col("LameQuarters")).alignment, 1);
    EXPECT_EQ(screen->totals, 1);
    const QStringList cells = r.m_strTotalLine.split(u'\t');
    ASSERT_EQ(cells.size(), 32);
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], QStringLiteral("7 Cows Listed"));
    EXPECT_EQ(cells[31], QStringLiteral("7 Cows Listed"));

    // Another order: no group rows, the total line and totals all the same.
    bind({{16, "16", 4}, {11, "11", 0}});
    r.FormatLamenessActionList2(col("DaysInMilk"));
    EXPECT_EQ(rows(), QStringList({"16", "11"}));
    EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(1), QStringLiteral("2 Cows Listed"));
    EXPECT_EQ(screen->totals, 2);

    // Descending by status: Sound first, each group with its header.
    bind({{16, "16", 4}, {14, "14", 1}, {11, "11", 0}, {12, "12", 0}});
    r.FormatLamenessActionList2(col("CurrentLameStatus"));
    EXPECT_EQ(rows(), QStringList({"[5] 1 Sound Cow", "16", "[5] 1 Newly Lame Cow", "14",
                                   "[5] 2 Chronically Lame Cows", "11", "12"}));
    EXPECT_TRUE(flex.Redraw());

    // All sound: one header.
    bind({{16, "16", 4}, {17, "17", 4}, {18, "18", 4}});
    r.FormatLamenessActionList2(col("CurrentLameStatus"), false);
    EXPECT_EQ(rows(), QStringList({"[5] 3 Sound Cows", "16", "17", "18"}));
}

} // namespace

} // namespace CReports_LamenessActionList_tests

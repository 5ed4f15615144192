// The mastitis contribution analysis: when a tab is drawn, the month table,
// the share charts, and the case lines behind a bar with their age column.
#include "libs/animals/reports/tests/MastitisScreen.h"

namespace CReports_MastitisContribution_tests {

namespace {

using namespace mastitistest;

// Holds the month figures, the bar clicked, the drill-down code and the animals for
// FormatMastitisContribution. A test edits them and then calls draw(); the case lines go straight
// into the report and must be there before a drill-down.
class MastitisContribution : public ScreenTest {
protected:
    MastitisContribution() : months(18, 10)
    {
        // Column 6 is a second label, for the recording figures in the columns after it. Writing
        // "R1" beside the "m1" of column 1 shows which of the two labels a table row or chart
        // used.
        for (int i = 1; i <= 18; ++i) months.at(i, 6) = QStringLiteral("R%1").arg(i);
    }
    void draw(const QString& key, bool force = true)
    {
        vb::Variant d = months.variant();
        r.FormatMastitisContribution(p1, p2, code, dic, d, key, force);
    }
    // Case lines: animal, type, period, level, case date sort, comment.
    void caseLines(const std::vector<std::tuple<long, const char*, long, const char*, long, const char*>>& rows)
    {
        // The order must match the field names below, where the level comes last although it is
        // fourth in the tuple. What the tuple does not give is the same on every line, such as an
        // age of 1000 days or 32 months and a cell count of 350.
        std::vector<std::vector<vb::Variant>> values;
        for (const auto& [id, type, period, level, day, comment] : rows)
            values.push_back({vb::Variant(int(id)), vb::Variant(type), vb::Variant(int(period)),
                              vb::Variant(QStringLiteral("01/02/24")), vb::Variant(int(day)), vb::Variant(2),
                              vb::Variant(QStringLiteral("40")), vb::Variant(40), vb::Variant(1000), vb::Variant(32),
                              vb::Variant(comment), vb::Variant(350), vb::Variant(level)});
        r.m_rsADORptData = lines({"LSIDNo", "CaseType$", "CaseMonth", "CaseDate$", "CaseDateSort", "LactationNumber",
                                  "DaysCalved$", "DaysCalvedSort", "AgeDays", "AgeMonths", "Comment$", "SCC",
                                  "CaseLevel$"},
                                 values);
    }
    // Selecting the tab matters as well as drawing it: the age columns are reduced to one only
    // while the drill-down tab is the selected one.
    void openDrillTab()
    {
        screen.tabs->Add(0, QStringLiteral("MACONDRILLDOWN"), QStringLiteral("&Details"));
        screen.tabs->SelectedItem(screen.tabs->Item(QStringLiteral("MACONDRILLDOWN")));
    }

    Table months;
    long p1 = -1, p2 = 0;
    QString code;
    vb::DictionaryPtr dic = animals({11, 12});
};

TEST_F(MastitisContribution, TabIsDrawnAgainOnlyWhenForced)
{
    draw(QStringLiteral("CLINICAL"));
    const int inits = events->inits;
    draw(QStringLiteral("CLINICAL"), false);
    EXPECT_EQ(events->inits - inits, 2);
    EXPECT_EQ(events->graphs.size(), 1u);
    // A key naming no tab resets the chart and leaves the case columns mapped.
    draw(QStringLiteral("CRITERIA"), false);
    EXPECT_EQ(events->resets, 2);
    EXPECT_EQ(events->graphs.size(), 1u);
    // These 20 columns are those of the case list, whose total line is checked at cell 19.
    EXPECT_EQ(r.m_dicDef->Count(), 20);
    r.m_bTabSimulating = true;
    // While simulating, the repeated unforced call draws as well, so the graphs go from 1 to 3
    // while the resets stay at 2.
    draw(QStringLiteral("SCC"), false);
    draw(QStringLiteral("SCC"), false);
    EXPECT_EQ(events->graphs.size(), 3u);
    EXPECT_EQ(events->resets, 2);
}

TEST_F(MastitisContribution, DetailTable)
{
    months.at(1, 2) = 1;
    months.at(1, 3) = 2;
    months.at(1, 4) = 3;
    months.at(1, 5) = 4;
    months.at(1, 7) = 5;
    months.at(1, 8) = 6;
    // Only the recording label of month 2 is cleared. Its 7 clinical cases must still be shown and
    // totalled, while the 8 in column 7 must not appear.
    months.at(2, 6) = QString();   // no recording in the month
    months.at(2, 2) = 7;
    months.at(2, 7) = 8;
    draw(QStringLiteral("MACONDETAIL"));
    const auto& g = grid();
    ASSERT_EQ(r.m_dicDef->Count(), 19);
    // Here the months run forwards, Month1 in column 1, the opposite of the mastitis analysis
    // table.
    EXPECT_EQ(col("Month1"), 1);
    EXPECT_EQ(col("Month18"), 18);
    ASSERT_EQ(g.Rows(), 20);
    struct Case {
        long row;
        const char* caption;
        const char* month1;
        const char* month2;
    } cases[] = {{1, "Mastitis Contribution", "Mastitis Contribution", "Mastitis Contribution"},
                 {2, "Month", "m1", "m2"},
                 {3, "Dry First", "1", "7"},
                 {7, "Total", "10", "7"},
                 {10, "Month", "R1", ""},
                 {11, "Dry Origin", "5", ""},
                 {13, "Total", "11", ""},
                 {15, "SCC Legacy", "SCC Legacy", "SCC Legacy"},
                 {19, "Total", "0", ""}};
    // Month 1 totals 1 + 2 + 3 + 4 = 10 clinical cases and 5 + 6 = 11 in the next block. A
    // recorded month without figures totals "0", but a month with no recording label stays blank
    // even in the total. Section headings repeat their caption across the months so that the
    // merged row reads as one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(g.TextMatrix(c.row, 0), QString::fromLatin1(c.caption));
        EXPECT_EQ(g.TextMatrix(c.row, 1), QString::fromLatin1(c.month1));
        EXPECT_EQ(g.TextMatrix(c.row, 2), QString::fromLatin1(c.month2));
    }
    EXPECT_EQ(g.RowData(9), 6);
    // The row data tells the kinds of row apart: 2 for a total, 4 for the row between a total and
    // the next heading, 6 for the heading.
    EXPECT_EQ(g.RowData(7), 2);
    EXPECT_EQ(g.RowData(8), 4);
    EXPECT_TRUE(g.MergeRow(9));
    EXPECT_EQ(g.cellFormat(13, 4).foreColor, 0xFF0000);
    EXPECT_EQ(g.cellFormat(13, 0).underline, 0);
    EXPECT_EQ(g.cellFormat(12, 4).alignment, 7);
    EXPECT_FALSE(events->wrapper.allowSort);
    EXPECT_TRUE(g.Visible());
    EXPECT_FALSE(screen.graReport->Visible());
}

TEST_F(MastitisContribution, ShareCharts)
{
    // One case against two gives 33 and 67, whole per cents that still add up to 100. The second
    // figure is put in column 4 of the table and comes out as series 2 of the chart.
    months.at(3, 2) = 1;
    months.at(3, 4) = 2;
    months.at(4, 9) = 1;
    months.at(4, 6) = QString();
    struct Case {
        const char* tab;
        int row;
        const char* label, *first, *second, *axis;
        int seriesType;   // of series 1 after drawing
    } cases[] = {{"CLINICAL", 3, "m3", "33", "67", "Cases %", 1},
                 {"CLINICAL", 5, "m5", "0", "0", "Cases %", 1},
                 {"SCC", 4, "????", "100", "0", "%", 1},
                 {"SUBCLINICAL", 1, "R1", "0", "0", "%", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        draw(QString::fromLatin1(c.tab));
        EXPECT_EQ(chartCell(events->graphs.back(), c.row, 1), QString::fromLatin1(c.label));
        EXPECT_EQ(chartCell(events->graphs.back(), c.row, 2), QString::fromLatin1(c.first));
        EXPECT_EQ(chartCell(events->graphs.back(), c.row, 3), QString::fromLatin1(c.second));
        EXPECT_EQ(setting("CHARTYAXISTITLE"), QString::fromLatin1(c.axis));
        // The scale is fixed at 100 whatever the shares are, so that the tabs can be compared.
        EXPECT_EQ(setting("CHARTVALUESCALEMAX"), QStringLiteral("100"));
        EXPECT_EQ(setting("CHARTVALUESCALEMAJORY2"), QStringLiteral("20"));
        EXPECT_EQ(screen.graReport->Plot().SeriesCollection().Item(1).SeriesType(), c.seriesType);
        EXPECT_TRUE(screen.graReport->Stacking());
        EXPECT_FALSE(grid().Visible());
    }
    EXPECT_EQ(screen.graReport->Plot().SeriesCollection().Item(2).DataPoints(-1).Brush().FillColor().Green(), 255);
}

TEST_F(MastitisContribution, DrillDownLinesOfTheBar)
{
    // Bar 18 shows period 1 and bar 17 period 2, that is 19 less the bar. The clinical lines of
    // period 1 both belong to animal 11 and the subclinical ones to animal 12, so two listed lines
    // make a total of one animal.
    caseLines({{11, "C", 1, "D1", 100, "Hard quarter"},
               {11, "C", 1, "LR", 101, ""},
               {12, "C", 2, "L1", 102, ""},
               {99, "C", 1, "D1", 103, ""},   // no details: passed over
               {12, "S", 1, "DO", 104, ""},
               {12, "S", 1, "LO", 105, ""}});
    openDrillTab();
    struct Case {
        const char* code;
        long series, bar;
        const char* levels;
        const char* total;
        long typeWidth, sccWidth, commentWidth;
    } cases[] = {{"CD1", 1, 18, "1st case Dry", "Total of 1 Animal", 2000, 0, 2500},
                 {"C", -1, 18, "1st case Dry,Recurrent case Lactation", "Total of 1 Animal", 2000, 0, 2500},
                 {"C", -1, 17, "1st case Lactation", "Total of 1 Animal", 2000, 0, 2500},
                 {"S", -1, 18, "Dry Origin,Lactation Origin", "Total of 1 Animal", 1500, 650, 0},
                 {"LLL", 1, 18, "", "Total of 0 Animals", 1500, 650, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        code = QString::fromLatin1(c.code);
        p1 = c.series;
        p2 = c.bar;
        draw(QStringLiteral("MACONDRILLDOWN"));
        QStringList levels;
        for (long i = grid().FixedRows(); i < grid().Rows(); ++i) levels << cell(i, "CaseLevel");
        EXPECT_EQ(levels.join(u','), QString::fromLatin1(c.levels));
        // The total line is written even when nothing is listed, as "Total of 0 Animals" for LLL.
        // The text is read from the last of the 20 cells, and the id cell stays empty.
        EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(19), QString::fromLatin1(c.total));
        EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(0), QString());
        EXPECT_EQ(grid().ColWidth(col("CaseLevel")), c.typeWidth);
        // Clinical lists show the comment and hide the cell count; subclinical lists do the
        // reverse.
        EXPECT_EQ(grid().ColWidth(col("SCC")), c.sccWidth);
        EXPECT_EQ(grid().ColWidth(col("Comment")), c.commentWidth);
    }
    // The loop ended on a code without lines, so the two clinical lines are drawn again before
    // their cells are read.
    code = QStringLiteral("C");
    p1 = -1;
    p2 = 18;
    draw(QStringLiteral("MACONDRILLDOWN"));
    EXPECT_EQ(cell(1, "Comment"), QStringLiteral("Hard quarter"));
    // The second sort key numbers the lines as they are listed, and the first holds the sortable
    // case date, 101 for the second line.
    EXPECT_EQ(cell(1, "SubSort2"), QStringLiteral("1"));
    EXPECT_EQ(cell(2, "SubSort2"), QStringLiteral("2"));
    EXPECT_EQ(cell(2, "SubSort1"), QStringLiteral("101"));
    EXPECT_EQ(cell(1, "CaseDate"), QStringLiteral("01/02/24"));
    EXPECT_EQ(events->wrapper.links, QStringLiteral("1,2,3,4,7,8,12,13"));
    EXPECT_EQ(events->wrapper.fixed, (std::pair<long, long>{17, 2}));
    EXPECT_EQ(events->wrapper.sortedBy, QStringLiteral("3"));
    EXPECT_TRUE(grid().Visible());
}

TEST_F(MastitisContribution, AgeColumnInDaysOrMonths)
{
    caseLines({{11, "C", 1, "D1", 100, ""}});
    code = QStringLiteral("C");
    p2 = 18;
    // Drawn while another tab is selected: both ages stay shown.
    draw(QStringLiteral("MACONDRILLDOWN"));
    EXPECT_EQ(grid().ColWidth(col("AgeM")), 700);
    EXPECT_EQ(grid().ColWidth(col("AgeD")), 700);

    openDrillTab();
    // The days or months choice is a global that the report reads when it lays out the columns, so
    // it has to be set before the call.
    ulvanimals::g->g_blnDaysView = true;
    draw(QStringLiteral("MACONDRILLDOWN"));
    EXPECT_EQ(grid().ColWidth(col("AgeM")), 0);
    EXPECT_EQ(grid().ColWidth(col("AgeD")), 700);
    EXPECT_EQ(cell(1, "AgeD"), QStringLiteral("1000"));
    ulvanimals::g->g_blnDaysView = false;
    // This call takes no data and switches the age columns of the grid already drawn, so a change
    // of view needs no new drill-down.
    r.FormatMastitisContribution2();
    EXPECT_EQ(grid().ColWidth(col("AgeM")), 700);
    EXPECT_EQ(grid().ColWidth(col("AgeD")), 0);
    EXPECT_TRUE(grid().Redraw());
}

} // namespace

} // namespace CReports_MastitisContribution_tests

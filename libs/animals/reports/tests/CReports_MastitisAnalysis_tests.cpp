// The herd mastitis analysis: when a tab is drawn, the month table's columns,
// rows and notice, the charts' series, scales and sizes per tab, and the case
// lines a chart point lists.
#include "libs/animals/reports/tests/MastitisScreen.h"

#include "platform/vb/Date.h"

namespace CReports_MastitisAnalysis_tests {

namespace {

using namespace mastitistest;

// Holds what FormatMastitisAnalysis is given: eight figure tables, a flag for missing recordings,
// the chart point clicked, the drill-down code and the animals. A test changes these members first
// and then calls draw(); a change made after a draw shows up at the next one.
class MastitisAnalysis : public ScreenTest {
protected:
    // The sizes are rows by columns, and at() counts both from 1. Six tables have a row per month;
    // severity and origin have 7 rows, one per point of the rolling charts. Column 1 is the label,
    // so monthly with 5 columns carries four series.
    MastitisAnalysis()
        : monthly(18, 5), quarterly(18, 5), severity(7, 6), origin(7, 5), detail(18, 27), lact(18, 4), dry(18, 4),
          overall(18, 4)
    {
    }
    // Forcing is the default, so a test that draws the same tab twice gets two drawings; pass
    // false to exercise the rule that an unchanged tab is left alone.
    void draw(const QString& key, bool force = true)
    {
        // The variants follow the order of the report's parameters, not that of the members:
        // quarterly goes first and monthly sixth. They are built anew on each call, which is how
        // edits to the tables reach the report.
        vb::Variant d1 = quarterly.variant(), d2 = severity.variant(), d3 = detail.variant(), d4 = lact.variant(),
                    d5 = dry.variant(), d6 = monthly.variant(), d7 = origin.variant(), d8 = overall.variant();
        r.FormatMastitisAnalysis(noRecordings, p1, p2, code, dic, d1, d2, d3, d4, d5, d6, d7, d8, key, force);
    }
    // Case lines: animal, type, month, level, cases, recording day, calving day.
    void caseLines(const std::vector<std::tuple<long, const char*, long, const char*, long, long, long>>& rows)
    {
        // The values of a line must stand in the same order as the field names given to lines()
        // below. A tuple leaves two of them out: the date text is made from the month (14 gives
        // "m14") and the lactation number is fixed at 3.
        std::vector<std::vector<vb::Variant>> values;
        for (const auto& [id, type, month, level, cases, rec, calved] : rows)
            values.push_back({vb::Variant(int(id)), vb::Variant(type), vb::Variant(int(month)),
                              vb::Variant(QStringLiteral("m%1").arg(month)), vb::Variant(int(rec)), vb::Variant(3),
                              vb::Variant(int(calved)), vb::Variant(level), vb::Variant(int(cases))});
        // The lines go into the report itself rather than through draw(), so they must be set
        // before a drill-down is drawn. One call is enough for several draws with different codes
        // and points.
        r.m_rsADORptData = lines({"LSIDNo", "Type$", "Month", "RecordingDate$", "RecordingDateSort", "LactationNumber",
                                  "CalvedDateLong", "Level$", "Cases"},
                                 values);
    }
    // Joins all cells with bars, so an empty row still shows its width: 19 empty cells give 18
    // bars.
    QString row(long r0) const
    {
        QStringList cells;
        for (long c = 0; c < grid().Cols(); ++c) cells << grid().TextMatrix(r0, c);
        return cells.join(u'|');
    }
    // Looks for an exact caption in column 0 from the heading row down and returns the first hit,
    // or -1. The tests use the -1 to show that a row was not written, and otherwise find rows by
    // caption so that they do not depend on row numbers.
    long rowOf(const QString& caption) const
    {
        for (long i = 0; i < grid().Rows(); ++i)
            if (grid().TextMatrix(i, 0) == caption) return i;
        return -1;
    }

    Table monthly, quarterly, severity, origin, detail, lact, dry, overall;
    bool noRecordings = false;
    // The series and the point of the chart that a drill-down starts from; a series of -1 takes in
    // every series at the point.
    long p1 = -1, p2 = 0;
    QString code;
    // Case lines of an animal outside this dictionary are not listed, which the drill-down test
    // uses with animal 99.
    vb::DictionaryPtr dic = animals({11, 12});
};

TEST_F(MastitisAnalysis, TabIsDrawnAgainOnlyWhenForcedOrSimulated)
{
    draw(QStringLiteral("CMAC"));
    ASSERT_EQ(events->resets, 1);
    ASSERT_EQ(events->graphs.size(), 1u);

    // The same tab unforced: only the five chart-constant events.
    const int inits = events->inits;
    draw(QStringLiteral("CMAC"), false);
    EXPECT_EQ(events->inits - inits, 5);
    EXPECT_EQ(events->resets, 1);
    EXPECT_EQ(events->graphs.size(), 1u);
    EXPECT_EQ(events->scrubs.size(), 1u);

    // Forced (a return from a drill-down): drawn again.
    draw(QStringLiteral("CMAC"), true);
    EXPECT_EQ(events->graphs.size(), 2u);
    EXPECT_EQ(events->scrubs, (std::vector<int>{0, 0}));

    // Stepping through tabs: every call draws, without a reset, and the tab
    // drawn last stays "CMAC".
    r.m_bTabSimulating = true;
    // Neither call forces, and the second repeats the tab of the first, yet both draw: the graph
    // count goes from 2 to 4. The reset count stays at the 2 reached by the two CMAC drawings.
    draw(QStringLiteral("LOCM"), false);
    draw(QStringLiteral("LOCM"), false);
    EXPECT_EQ(events->graphs.size(), 4u);
    EXPECT_EQ(events->resets, 2);
    r.m_bTabSimulating = false;
    // This tells whether the simulated tabs were remembered. Had LOCM been stored as the last tab
    // drawn, the unforced CMAC would count as a change and add a fifth graph.
    draw(QStringLiteral("CMAC"), false);
    EXPECT_EQ(events->graphs.size(), 4u);

    // No key: the selected tab.
    screen.tabs->Add(0, QStringLiteral("MAS"), QStringLiteral("Severity and Origin"));
    screen.tabs->SelectedItem(screen.tabs->Item(QStringLiteral("MAS")));
    // With an empty key the report has to take the key from the tab strip, so the tab must be
    // added and selected before this call.
    draw(QString(), false);
    EXPECT_EQ(events->resizer, 1);
}

TEST_F(MastitisAnalysis, ColumnMapFollowsTheTab)
{
    draw(QStringLiteral("MADETAIL"));
    EXPECT_EQ(r.m_dicDef->Count(), 19);
    // The months run backwards across the table: month n sits in column 19 - n, so Month18 comes
    // first and Month1 last, after the caption in column 0.
    EXPECT_EQ(col("Month18"), 1);
    EXPECT_EQ(col("Month1"), 18);
    for (const char* key : {"CMAC", "CRITERIA"}) {
        draw(QString::fromLatin1(key));
        // Both a chart tab and a key without a table get the 14 columns of the case list, so the
        // drill-down's column names can be looked up after either.
        EXPECT_EQ(r.m_dicDef->Count(), 14) << key;
        EXPECT_EQ(col("DaysInMilkSort"), 13);
    }
}

TEST_F(MastitisAnalysis, DetailTableRowsAndColumns)
{
    for (int i = 1; i <= 18; ++i) {
        // The count equals its row number, so a figure in the grid shows which month it was read
        // from.
        detail.at(i, 2) = i;                                   // affected cows
        for (int c = 19; c <= 23; ++c) detail.at(i, c) = c - 18; // severities 1..5
        for (int c = 24; c <= 27; ++c) detail.at(i, c) = 1;      // origins
        detail.at(i, 6) = QStringLiteral("9.50");
        detail.at(i, 11) = 4;
        dry.at(i, 2) = QStringLiteral("0.50");
    }
    // Only the label is cleared and the figures of the row stay. What is missing from column 3
    // later on is therefore left out because of the label, not for want of data.
    detail.at(3, 1) = QString();   // a month without data
    draw(QStringLiteral("MADETAIL"));
    const auto& g = grid();

    EXPECT_EQ(g.ColWidth(0), 3185);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("m1"));
    EXPECT_EQ(g.ColWidth(3), 0);   // the month without a label is hidden
    EXPECT_EQ(g.ColWidth(18), 800);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("Clinical Mastitis Analysis"));
    EXPECT_EQ(g.RowData(1), 5);
    EXPECT_EQ(g.cellFormat(1, 10).bold, 1);

    const long affected = rowOf(QStringLiteral("Number of Affected Cows"));
    EXPECT_EQ(g.TextMatrix(affected, 2), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(affected, 3), QString());   // no label, no count
    const long total = rowOf(QStringLiteral("Total Qtr Cases"));
    // The five severities add up to 1 + 2 + 3 + 4 + 5 = 15. Unlike the affected cows above, this
    // sum is not held back by the empty label; the zero column width is what keeps it from view.
    EXPECT_EQ(g.TextMatrix(total, 3), QStringLiteral("15"));   // written into the hidden cell too
    EXPECT_EQ(g.cellFormat(total, 5).foreColor, 0xFF0000);
    EXPECT_EQ(g.cellFormat(total, 0).underline, 1);
    EXPECT_EQ(g.TextMatrix(rowOf(QStringLiteral("Total Cow Cases")), 18), QStringLiteral("4"));
    // The latest month has no rolling index, the two latest no cures.
    const long index = rowOf(QStringLiteral("Quarter Case Rate (cases / 100 cows)"));
    // Every month was given 9.50 here and 4 cures, the latest ones too, so the blanks checked at
    // columns 17 and 18 come from the report and not from the data.
    EXPECT_EQ(g.TextMatrix(index, 17), QStringLiteral("9.50"));
    EXPECT_EQ(g.TextMatrix(index, 18), QString());
    const long cures = rowOf(QStringLiteral("All Mastitis Cures"));
    EXPECT_EQ(g.TextMatrix(cures, 16), QStringLiteral("4"));
    EXPECT_EQ(g.TextMatrix(cures, 17), QString());
    EXPECT_EQ(g.TextMatrix(rowOf(QStringLiteral("Dry Period Origin Rate")), 18), QStringLiteral("0.50"));
    // Ends with one empty row after the last figures; right-aligned months.
    EXPECT_EQ(rowOf(QStringLiteral("Overall Period Origin Risk")), g.Rows() - 2);
    EXPECT_EQ(row(g.Rows() - 1), QString(18, u'|'));
    EXPECT_EQ(g.cellFormat(affected, 5).alignment, 7);
    EXPECT_FALSE(events->wrapper.allowSort);
    EXPECT_EQ(events->wrapper.cleared, -1);
    EXPECT_TRUE(g.Visible());
    EXPECT_FALSE(screen.graReport->Visible());
}

TEST_F(MastitisAnalysis, DetailTableWithoutRecordingsOrLabels)
{
    // With no label at all the table would have no visible month. The first month column then
    // stays open at 800 under the heading "Data", and the next one is closed.
    for (int i = 1; i <= 18; ++i) detail.at(i, 1) = QString();
    noRecordings = true;
    draw(QStringLiteral("MADETAIL"));
    const auto& g = grid();
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Data"));
    EXPECT_EQ(g.ColWidth(1), 800);
    EXPECT_EQ(g.ColWidth(2), 0);
    const long heading = rowOf(QStringLiteral("Mastitis Apparent Cure Rates"));
    const QString notice = QStringLiteral("*** No Cure Rates Available as No Official Recordings on File ***");
    // The notice is written into the month cells from the first to the last, because merging a row
    // joins neighbouring cells that hold the same text.
    EXPECT_EQ(g.TextMatrix(heading, 1), notice);
    EXPECT_EQ(g.TextMatrix(heading, 18), notice);
    EXPECT_TRUE(g.MergeRow(heading));
    EXPECT_EQ(g.cellFormat(heading, 9).foreColor, 255);
    EXPECT_EQ(g.cellFormat(heading, 9).alignment, 4);
    // The cure rows are not added at all, rather than left blank: after the heading come one empty
    // row and then the next section.
    EXPECT_EQ(rowOf(QStringLiteral("All Mastitis Cures")), -1);
    EXPECT_EQ(g.TextMatrix(heading + 1, 0), QString());
    EXPECT_EQ(g.TextMatrix(heading + 2, 0), QStringLiteral("Clinical Mastitis Origin"));
}

TEST_F(MastitisAnalysis, ChartSeriesPerTab)
{
    // The same cell gets a different value in each table, so a tab that reads the wrong one shows
    // 7 where 4 is due, or the reverse.
    monthly.at(2, 3) = 4;
    quarterly.at(2, 3) = 7;
    struct Case {
        const char* tab;
        const char* axis;
        const char* value;   // row 2, series 2
    } cases[] = {{"CMAC", "Number of Cow Cases", "4"}, {"CMAQ", "Number of Quarter Cases", "7"}};
    for (const Case& c : cases) {
        draw(QString::fromLatin1(c.tab));
        EXPECT_EQ(setting("CHARTYAXISTITLE"), QString::fromLatin1(c.axis));
        // Column 1 of the chart data is the label, so series 2 is read from column 3.
        EXPECT_EQ(chartCell(events->graphs.back(), 2, 3), QString::fromLatin1(c.value));
        EXPECT_EQ(chartCell(events->graphs.back(), 18, 1), QStringLiteral("m18"));
        EXPECT_EQ(setting("CHARTLEGENDTEXT4"), QStringLiteral("Lactation Period Origin (Recurrent)"));
        EXPECT_TRUE(screen.graReport->Stacking());
        // In the chart control, point -1 stands for the whole series, so this is the colour of all
        // its bars.
        EXPECT_EQ(screen.graReport->Plot().SeriesCollection().Item(2).DataPoints(-1).Brush().FillColor().Red(), 255);
        EXPECT_FALSE(grid().Visible());
    }
}

TEST_F(MastitisAnalysis, RollingChartsSideBySide)
{
    // The changed label ties the first chart to the severity table; the default label could have
    // come from either.
    severity.at(7, 1) = QStringLiteral("MAR");
    draw(QStringLiteral("MAS"));
    ASSERT_EQ(events->graphs.size(), 2u);
    EXPECT_EQ(setting("CHART", 0), QStringLiteral("graReport"));
    EXPECT_EQ(setting("CHARTTITLE", 0), QStringLiteral("Rolling 12-Month Severity Analysis (Qtr Case)"));
    EXPECT_EQ(chartCell(events->graphs[0], 7, 1), QStringLiteral("MAR"));
    EXPECT_EQ(setting("CHART", 1), QStringLiteral("graReport1"));
    EXPECT_EQ(setting("CHARTLEGENDTEXT4", 1), QStringLiteral("Lct Origin (Rec)"));
    // The two charts share a width of 10000: 5000 - 180 = 4820 for each. The second starts at 120
    // + 4820 + 120 = 5060 and ends at 9880, which leaves the same 120 at the right edge.
    EXPECT_EQ(screen.graReport->Width(), 10000 / 2 - 180);
    EXPECT_EQ(screen.graReport1->Width(), 10000 / 2 - 180);
    EXPECT_EQ(screen.graReport1->Left(), 120 + 4820 + 120);
    EXPECT_EQ(screen.graReport->ColumnCount(), 5);
    EXPECT_EQ(screen.graReport1->ColumnCount(), 4);
}

TEST_F(MastitisAnalysis, RateChartScales)
{
    // A spike only stretches the rate axis by a tenth.
    const double rates[] = {0.2, 0.3, 4.0, 0.35};
    // In the three rate tables column 2 is the rate, column 3 the number at risk and column 4 the
    // reference rate. Rows 1 to 4 of the lactation rates hold the spike of 4.0 among ordinary
    // values, and the rest are 0.3.
    for (int i = 1; i <= 18; ++i) {
        lact.at(i, 2) = QString::number(i <= 4 ? rates[i - 1] : 0.3);
        lact.at(i, 3) = QStringLiteral("0");
        lact.at(i, 4) = QStringLiteral("0.167");
        dry.at(i, 2) = QStringLiteral("0.00");
        dry.at(i, 3) = QStringLiteral("0");
        dry.at(i, 4) = QStringLiteral("1.00");
        overall.at(i, 2) = QStringLiteral("0.10");
        overall.at(i, 3) = QString::number(i == 5 ? 20 : 10);
        overall.at(i, 4) = QStringLiteral("0.25");
    }
    struct Case {
        const char* tab;
        const char* max, *major, *maxY2, *title, *legend1;
    } cases[] = {
        {"LOCM", "1", "5", "1", "Lactation Origin CM Rates", "Lact. Rate"},
        // The dry rate axis reaches the reference rate; no cow at risk keeps 0.
        {"DOCM", "1", "5", "0", "Dry Period Origin CM Rates", "Dry Period Rate"},
        {"OOCM", "1", "5", "20", "Overall CM Rates", "Overall Rate"},
    };
    for (const Case& c : cases) {
        draw(QString::fromLatin1(c.tab));
        SCOPED_TRACE(c.tab);
        // For LOCM the axis ends at 1 although one rate is 4.0, so it does not follow the largest
        // value. The number at risk is 0 throughout for both LOCM and DOCM, yet their second axes
        // end at 1 and 0.
        EXPECT_EQ(setting("CHARTVALUESCALEMAX"), QString::fromLatin1(c.max));
        EXPECT_EQ(setting("CHARTVALUESCALEMAJOR"), QString::fromLatin1(c.major));
        EXPECT_EQ(setting("CHARTVALUESCALEMAXY2"), QString::fromLatin1(c.maxY2));
        EXPECT_EQ(setting("CHARTTITLE"), QString::fromLatin1(c.title));
        EXPECT_EQ(setting("CHARTLEGENDTEXT1"), QString::fromLatin1(c.legend1));
        auto& s = screen.graReport->Plot().SeriesCollection();
        EXPECT_EQ(s.Item(1).SeriesType(), 6);
        EXPECT_EQ(s.Item(2).SeriesType(), 1);
        EXPECT_EQ(s.Item(2).Position().Order(), 3);
    }
    // The risks are read against the rate axis: 20 of 20 cows reaches 1.
    EXPECT_EQ(chartCell(events->graphs.back(), 5, 3), QStringLiteral("1"));
    // The largest number at risk, 20, is drawn at the top of the rate axis, 1, so 10 cows come out
    // at 10 / 20 = 0.5.
    EXPECT_EQ(chartCell(events->graphs.back(), 1, 3), QStringLiteral("0.5"));
    // Drawn again, the same: the caller's array is untouched.
    draw(QStringLiteral("OOCM"));
    EXPECT_EQ(chartCell(events->graphs.back(), 5, 3), QStringLiteral("1"));
    // If the scaled numbers were written back, this cell would hold 1 instead of 20, and the next
    // drawing would scale figures that had been scaled already.
    EXPECT_EQ(vb::NzStr(overall.at(5, 3)), QStringLiteral("20"));

    // This key shows neither a chart nor the table, so whatever the tab before it displayed has to
    // be hidden.
    draw(QStringLiteral("CCCM"));
    EXPECT_FALSE(screen.graReport->Visible());
    EXPECT_FALSE(grid().Visible());
}

TEST_F(MastitisAnalysis, DrillDownListsTheLinesOfThePoint)
{
    // Recording and calving days are plain date serials, so subtracting 9 puts the calving on 22
    // January; a calving of 0 stands for none.
    const long jan = static_cast<long>(vb::DateSerial(2024, 1, 31).serial);
    caseLines({{11, "C", 14, "DR", 1, jan, jan - 9},
               {11, "C", 14, "D1", 2, jan, jan - 9},
               {12, "C", 14, "DR", 1, jan, 0},
               {12, "C", 13, "DR", 1, jan, jan - 40},
               {99, "C", 14, "DR", 1, jan, jan},   // no details: passed over
               {11, "S", 2, "MI", 1, jan, jan - 9},
               {12, "S", 13, "XX", 1, jan, jan - 9},
               {12, "S", 14, "SE", 1, jan, jan - 9}});
    struct Case {
        const char* code;
        long series, point;
        const char* rows;   // levels of the listed lines
        long dateWidth, typeWidth;
        const char* total;
    } cases[] = {
        {"CDR", 2, 5, "Dry Period Origin (Recurrent),Dry Period Origin (Recurrent)", 0, 2735,
         "Total of 2 Animals (2 Cases)"},
        {"LD1", 1, 5, "Dry Period Origin (1st)", 900, 2735, "Total of 1 Animal (1 Case)"},
        {"C", -1, 5, "Dry Period Origin (Recurrent),Dry Period Origin (1st),Dry Period Origin (Recurrent)", 0, 2735,
         "Total of 2 Animals (3 Cases)"},
        // A rolling point: months 2 to 13; an unknown level repeats the one before.
        {"SMI", -1, 6, "Mild,Mild", 900, 935, "Total of 2 Animals (2 Cases)"},
    };
    // Point 5 of a monthly chart is month 19 - 5 = 14, which leaves out the DR line of month 13.
    // The totals count listed lines and not their case numbers: the D1 line carries 2 cases, yet
    // LD1 ends in "1 Case" and C in "3 Cases".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        code = QString::fromLatin1(c.code);
        p1 = c.series;
        p2 = c.point;
        draw(QStringLiteral("MADRILLDOWN"));
        QStringList levels;
        for (long i = grid().FixedRows(); i < grid().Rows(); ++i) levels << cell(i, "Level");
        EXPECT_EQ(levels.join(u','), QString::fromLatin1(c.rows));
        EXPECT_EQ(grid().ColWidth(col("RecordingDate")), c.dateWidth);
        EXPECT_EQ(grid().ColWidth(col("Level")), c.typeWidth);
        EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(1), QString::fromLatin1(c.total));
        EXPECT_EQ(r.m_strTotalLine.split(u'\t').value(0), QString());
        // The total line has a cell per column, parted by tabs: 13 tabs make 14 cells. The first
        // belongs to the animal's id and stays empty.
        EXPECT_EQ(r.m_strTotalLine.count(u'\t'), 13);
        // The caller's code is as it was.
        EXPECT_EQ(code, QString::fromLatin1(c.code));
    }
    EXPECT_EQ(events->wrapper.links, QStringLiteral("1,2,3,4,7,8,12,13"));
    EXPECT_EQ(events->wrapper.sortedBy, QStringLiteral("3"));

    // Days in milk from the month's date and the calving; none without a calving.
    code = QStringLiteral("CDR");
    p1 = 2;
    p2 = 5;
    draw(QStringLiteral("MADRILLDOWN"));
    // The day of calving counts as day 1: from 22 to 31 January is 9 days, shown as 10.
    EXPECT_EQ(cell(1, "DaysInMilk"), QStringLiteral("10"));
    EXPECT_EQ(cell(1, "Name"), QStringLiteral("Cow 11"));
    EXPECT_EQ(cell(1, "Breed"), QStringLiteral("HO"));
    EXPECT_EQ(cell(2, "DaysInMilk"), QString());
    EXPECT_TRUE(events->wrapper.allowSort);
}

TEST_F(MastitisAnalysis, DrillDownWithoutLines)
{
    // The one line is of month 3, while point 5 asks for month 14, so the report has lines but
    // none that fit.
    caseLines({{11, "C", 3, "DR", 1, 0, 0}});
    code = QStringLiteral("OL1");
    p1 = 1;
    p2 = 5;
    draw(QStringLiteral("MADRILLDOWN"));
    const auto& g = grid();
    // One row is added to carry the notice. It runs from Name to the last column and leaves the id
    // empty, and with no animal listed there is no total line and no sorting.
    ASSERT_EQ(g.Rows(), g.FixedRows() + 1);
    EXPECT_EQ(cell(1, "Name"), QStringLiteral("No Drilldown Data Available"));
    EXPECT_EQ(cell(1, "DaysInMilkSort"), QStringLiteral("No Drilldown Data Available"));
    EXPECT_EQ(cell(1, "LSIDNo"), QString());
    EXPECT_EQ(g.RowData(1), 5);
    EXPECT_EQ(g.cellFormat(1, col("Code")).foreColor, 255);
    EXPECT_EQ(r.m_strTotalLine, QString());
    EXPECT_FALSE(events->wrapper.allowSort);
}

} // namespace

} // namespace CReports_MastitisAnalysis_tests

// The report screen's side of the mastitis analyses: their tabs, the chart
// clicks that open the case lines behind a point, the way back, and the ages
// of the contribution's case lines in days or months.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

namespace {

using xavtest::ReportScreenFixture;

// Feeds the mastitis views with made-up arrays and case lines instead of running an analysis, so a
// test sets its data on the form first and then calls ShowMastitisData or a chart click on the
// helper.
class MastitisScreen : public ReportScreenFixture {
protected:
    GenericAnimalReportsHelper& helper() { return *form->m_ReportsHelper; }
    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
        return keys;
    }
    // Dereferences the selected tab directly, so call it only once the tabs are built and one is
    // selected.
    QString selected() const { return form->tabRptView->SelectedItem()->Key(); }
    // An array of rows 1..rows and columns 1..cols, labels "m1".., zeros.
    static vb::Variant table(int rows, int cols)
    {
        // Slot 0 of the outer array and of every row is an empty filler, which makes rows and
        // columns count from 1. table(18, 5) gives 19 outer entries, and entry 5 holds: empty,
        // "m5", 0, 0, 0, 0.
        vb::VariantArray outer{vb::Variant()};
        for (int r = 1; r <= rows; ++r) {
            vb::VariantArray row{vb::Variant(), QStringLiteral("m%1").arg(r)};
            for (int c = 2; c <= cols; ++c) row.emplace_back(0);
            outer.emplace_back(std::move(row));
        }
        return vb::Variant(std::move(outer));
    }
    // Builds an in-memory recordset of case lines. A row's values are matched to the fields by
    // position, so a row must not hold more values than there are fields.
    static std::shared_ptr<jet::ado::Recordset> lines(const std::vector<const char*>& fields,
                                                      const std::vector<std::vector<vb::Variant>>& rows)
    {
        using namespace jet::ado;
        auto rs = std::make_shared<Recordset>();
        std::vector<QString> names;
        for (const char* f : fields) {
            QString n = QString::fromLatin1(f);
            // A trailing "$" marks a text field and is cut off the name: "Level$" becomes a text
            // field Level, while "Cases" stays an integer field.
            const bool text = n.endsWith(QLatin1Char('$'));
            if (text) n.chop(1);
            rs->Fields().Append(n, text ? adVarWChar : adInteger, 30, adFldIsNullable);
            names.push_back(n);
        }
        rs->Open();
        for (const auto& row : rows) {
            rs->AddNew();
            for (size_t i = 0; i < row.size(); ++i) rs->Fields(names[i]) = row[i];
            rs->Update();
        }
        return rs;
    }
    // Registers an animal under its number, the same number a case line carries in LSIDNo; that is
    // how the drill-down grid comes to show "Bella" for the lines of animal 3.
    void animal(long id, const char* name)
    {
        if (!form->m_dicReportData) form->m_dicReportData = std::make_shared<vb::Dictionary>();
        form->m_dicReportData->SetItem(
            static_cast<std::int32_t>(id),
            vb::Variant(vb::VariantArray{0, name, name, QString::number(id), QString::number(id), "F", "HO", 0}));
    }
};

// Checks the mapping from a clicked point to a kind of case line by itself, through a static
// function that needs no tabs or data. With flags 0 the series comes back as clicked; with flags 1
// it comes back as -1 and the kind covers more: SCC series 2, point 3 gives "LCL" and 2 without
// the flag, "L" and -1 with it.
TEST_F(MastitisScreen, DrillDownSelectionOfAChartPoint)
{
    struct Case {
        const char* code;
        const char* view;
        bool second;
        long series, point;
        int flags;
        const char* kind;   // nullptr: the point opens nothing
        long seriesOut;
    } cases[] = {
        {"HPMA", "CMAC", false, 2, 5, 0, "CDR", 2},
        {"HPMA", "CMAC", false, 3, 5, 1, "CL1", -1},
        {"HPMA", "LOCM", false, 1, 4, 0, "LL1", 1},
        {"HPMA", "OOCM", false, 1, 4, 0, "OL1D1", 1},
        {"HPMA", "DOCM", false, 2, 4, 0, nullptr, 0},   // the cows at risk
        {"HPMA", "MAS", false, 5, 6, 0, "SUN", 5},
        {"HPMA", "MAS", true, 1, 2, 0, "VD1", 1},
        {"HPMA", "MAS", false, 1, 7, 0, nullptr, 0},     // the reference bar
        {"HPMA", "MADETAIL", false, 1, 1, 0, nullptr, 0},
        {"MACON", "CLINICAL", false, 2, 18, 0, "CL1", 2},
        {"MACON", "SUBCLINICAL", false, 1, 3, 0, "SDO", 1},
        {"MACON", "SCC", false, 2, 3, 0, "LCL", 2},
        {"MACON", "SCC", false, 2, 3, 1, "L", -1},
        {"MACON", "SCC", false, 2, 0, 0, nullptr, 0},
        {"MACON", "MACONDETAIL", false, 1, 3, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        QString kind;
        long series = 0, point = 0;
        const bool opens = GenericAnimalReportsHelper::MastitisDrillDown(
            QString::fromLatin1(c.code), QString::fromLatin1(c.view), c.second, c.series, c.point, c.flags, kind,
            series, point);
        SCOPED_TRACE(std::string(c.code) + " " + c.view);
        EXPECT_EQ(opens, c.kind != nullptr);
        // For a point that opens nothing only the return value counts; the three outputs are not
        // looked at.
        if (!c.kind) continue;
        EXPECT_EQ(kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(series, c.seriesOut);
        EXPECT_EQ(point, c.point);
    }
}

// Walks one form through chart, case list and back, then through the second chart of another view.
// The steps build on each other: the second half relies on the first drill-down having been
// closed.
TEST_F(MastitisScreen, AnalysisTabsDrillDownAndBack)
{
    Code(QStringLiteral("HPMA"));
    form->BuildReportTabs();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "CMAC", "MAS", "LOCM", "DOCM", "OOCM", "MADETAIL"}));
    // The row counts set the number of chart points: 18 for the monthly views, 7 for the rolling
    // ones. Only m_varAnalysisCells3 gets 27 columns, picked out by comparing addresses.
    for (vb::Variant* d : {&form->m_varAnalysisCells, &form->m_varAnalysisCells6, &form->m_varAnalysisCells3})
        *d = table(18, d == &form->m_varAnalysisCells3 ? 27 : 5);
    form->m_varAnalysisCells2 = table(7, 6);
    form->m_varAnalysisCells7 = table(7, 5);
    for (vb::Variant* d : {&form->m_varAnalysisCells4, &form->m_varAnalysisCells5, &form->m_varAnalysisCells8})
        *d = table(18, 4);
    animal(3, "Bella");
    // The two lines differ only in month, so a list of one case proves that the click filters by
    // month. Months are numbered back from the right end of the chart: point 5 of 18 is month 19 -
    // 5 = 14, and the line of month 13 belongs to point 6.
    form->m_Reports->m_rsADORptData =
        lines({"LSIDNo", "Type$", "Month", "RecordingDate$", "RecordingDateSort", "LactationNumber", "CalvedDateLong",
               "Level$", "Cases"},
              {{3, "C", 14, "m5", 0, 2, 0, "DR", 1}, {3, "C", 13, "m6", 0, 2, 0, "DR", 1}});
    // Starting on the criteria tab makes the next check meaningful: ShowMastitisData itself has to
    // move on to the first chart.
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("CRITERIA")));

    helper().ShowMastitisData();
    EXPECT_EQ(selected(), "CMAC");
    EXPECT_EQ(form->graReport->RowCount(), 18);
    EXPECT_FALSE(form->graReport1->Visible());

    // The dry-period recurrent cases of the fifth month.
    helper().ChartPointClicked(2, 5);
    EXPECT_EQ(tabKeys().last(), "MADRILLDOWN");
    EXPECT_EQ(selected(), "MADRILLDOWN");
    forms::FlexGrid& grid = *form->msgReport;
    // One case line, then the screen's total row.
    EXPECT_EQ(grid.TextMatrix(1, 1), "Bella");
    // The total is the last grid row, told from the case lines by a RowData of 1. The same text is
    // kept in m_strTotalLine, whose parts are separated by tabs, with part 1 matching grid column
    // 1.
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 1), "Total of 1 Animal (1 Case)");
    EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    EXPECT_EQ(form->m_Reports->m_strTotalLine.split(u'\t').value(1), "Total of 1 Animal (1 Case)");
    EXPECT_EQ(form->m_strDrillDownKind, "CDR");

    // Back: the drill-down tab goes, the chart is drawn again.
    EXPECT_FALSE(form->ReturnFromDrillDown());
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "CMAC", "MAS", "LOCM", "DOCM", "OOCM", "MADETAIL"}));
    EXPECT_EQ(selected(), "CMAC");
    EXPECT_TRUE(form->graReport->Visible());
    // False above meant that a drill-down was closed and its chart restored; with none open any
    // more the same call returns true.
    EXPECT_TRUE(form->ReturnFromDrillDown());

    // The second chart of the rolling view takes clicks too.
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("MAS")));
    EXPECT_TRUE(form->graReport1->Visible());
    // The first argument picks the second chart. Point 7 is the last of the seven rows given to
    // the rolling view's arrays, and it must leave the tab as it is.
    helper().PointChosen(true, 2, 7);   // the reference bar: nothing
    EXPECT_EQ(selected(), "MAS");
    helper().PointChosen(true, 2, 1);
    EXPECT_EQ(selected(), "MADRILLDOWN");
    EXPECT_EQ(form->m_strDrillDownKind, "VDR");
}

// Covers what the contribution adds to the drill-down: the total line that was there before comes
// back afterwards, and the age column can be switched while the case lines are shown.
TEST_F(MastitisScreen, ContributionTabsDrillDownAndAges)
{
    Code(QStringLiteral("MACON"));
    form->BuildReportTabs();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "CLINICAL", "SUBCLINICAL", "SCC", "MACONDETAIL"}));
    form->m_varAnalysisCells = table(18, 10);
    animal(4, "Clover");
    // The single line has CaseMonth 1, the latest month, so it is the last point, 19 - 18 = 1,
    // that has to be clicked to list it.
    form->m_Reports->m_rsADORptData =
        lines({"LSIDNo", "CaseType$", "CaseMonth", "CaseDate$", "CaseDateSort", "LactationNumber", "DaysCalved$",
               "DaysCalvedSort", "AgeDays", "AgeMonths", "Comment$", "SCC", "CaseLevel$"},
              {{4, "C", 1, "01/03/21", 44256, 2, "30", 30, 900, 29, "", 0, "D1"}});
    helper().ShowMastitisData();
    EXPECT_EQ(selected(), "CLINICAL");
    // A marker text: the drill-down overwrites the total line with its own, and the return must
    // bring this one back.
    form->m_Reports->m_strTotalLine = QStringLiteral("kept");

    helper().PointChosen(false, 1, 18);
    EXPECT_EQ(selected(), "MACONDRILLDOWN");
    forms::FlexGrid& grid = *form->msgReport;
    EXPECT_EQ(grid.TextMatrix(1, 1), "Clover");
    EXPECT_EQ(form->m_Reports->m_strTotalLine.split(u'\t').value(1), "Total of 1 Animal");
    // Read once before SwitchAH, so the checks hold for either starting setting and do not depend
    // on what the switch does to the global. One age column is 700 wide and the other is hidden by
    // width 0; if days show first, column 15 starts at 700 and column 14 takes over after the
    // switch.
    const bool days = xavora::g->g_blnDaysView;
    const long ageM = 14, ageD = 15;
    EXPECT_EQ(grid.ColWidth(days ? ageD : ageM), 700);
    EXPECT_EQ(grid.ColWidth(days ? ageM : ageD), 0);
    bool keep = false;
    form->SwitchAH(keep);
    EXPECT_EQ(grid.ColWidth(days ? ageM : ageD), 700);
    EXPECT_EQ(grid.ColWidth(days ? ageD : ageM), 0);

    EXPECT_FALSE(form->ReturnFromDrillDown());
    EXPECT_EQ(selected(), "CLINICAL");
    EXPECT_EQ(form->m_Reports->m_strTotalLine, "kept");
}

} // namespace
